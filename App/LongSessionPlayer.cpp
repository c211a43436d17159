#include "App/LongSessionPlayer.h"

#include <algorithm>
#include <cmath>

#include "App/PlayGate.h"
#include "App/ScreenTouch.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/sound/SoundManager.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SettingsData.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/ui/menus/MenuItem.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::App {

namespace {
// Controls a player leaves alone in a self-playing run: they undo the park, not play it.
bool Forbidden(const std::string& name) {
    for (const char* word : {"Remove", "Reset", "Delete", "Logout", "Quit", "Exit"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// A control a player reads as "close": by its name, or by its label in the player's language.
bool Closes(const Engine::GameObject* go) {
    const std::string& name = go->name();
    if (name == "CloseButton" || name == "Close" || name == "Cancel" || name == "CancelButton" || name == "BackButton")
        return true;
    auto* label = go->GetComponentInChildren<Engine::UI::Text>();
    if (!label || label->text().empty()) return false;
    for (const char* key : {"MENU_CLOSE", "PLACEMENT_CANCEL", "QUITGAME_CANCEL"})
        if (label->text() == VModules::Localization::Localization::GetTranslation(key)) return true;
    return false;
}

// Inside the window: a finger cannot reach a control that lies off it.
bool InWindow(Engine::Vector2 at) {
    auto* camera = Engine::Camera::main();
    if (!camera) return false;
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(camera->pixelWidth()) && at.y < static_cast<float>(camera->pixelHeight());
}

bool Under(const Engine::GameObject* go, const Engine::GameObject* root) {
    for (const Engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

std::string NameOf(const Engine::GameObject* go) {
    const Engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->name() + "/" + go->name() : go->name();
}

ParksSystem::IParksManager* Parks() {
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    return context ? context->container()->TryResolve<ParksSystem::IParksManager>() : nullptr;
}

// Where a world point shows in the window (y down), if it shows at all.
bool OnScreen(Engine::Vector3 world, Engine::Vector2& at) {
    auto* camera = Engine::Camera::main();
    if (!camera) return false;
    const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    at = {screen.x, h - screen.y};
    // Clear of the edges, where the HUD sits.
    return at.x > w * 0.1f && at.x < w * 0.9f && at.y > h * 0.15f && at.y < h * 0.85f;
}
}  // namespace

LongSessionPlayer::LongSessionPlayer(double frameStep, unsigned long long seed, PlayGate* gate)
    : m_follower(frameStep),
      m_gate(gate),
      m_random(seed),
      m_framesPerLook(std::max(1L, std::lround(kLookSeconds / frameStep))),
      m_quietFrames(std::max(1L, std::lround(kTutorialQuietSeconds / frameStep))) {
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &LongSessionPlayer::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::ShowFinished>(this, &LongSessionPlayer::OnShowFinished);
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &LongSessionPlayer::OnMascotPlaced);
}

LongSessionPlayer::~LongSessionPlayer() = default;

void LongSessionPlayer::Log(const std::string& line) const {
    BFTLogger::Log("[Player] frame " + std::to_string(m_frame) + ": " + line);
}

void LongSessionPlayer::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (!m_ownTurn) return;
    const std::string reason(Currencies::ToString(e.reason));
    const std::string currency(Currencies::ToString(e.currency));
    if (e.delta < 0) Log("pays " + std::to_string(-e.delta) + " " + currency + " (" + reason + ")");
    // Visitors' payments come every few frames: only what the player earns by acting is told.
    else if (e.delta > 0 && reason.find("Income") == std::string::npos && reason != "ExitShop")
        Log("gains " + std::to_string(e.delta) + " " + currency + " (" + reason + ")");
}

void LongSessionPlayer::BeforeFrame() {
    ++m_frame;
    if (m_musicCheckAt >= 0 && m_frame >= m_musicCheckAt) CheckParkMusic();
    if (!m_queue.empty()) {
        SDL_Event e = m_queue.front();
        m_queue.pop_front();
        SDL_PushEvent(&e);
        return;
    }
    const auto& guide = Tutorial::GuideManager::inst();
    bool asked = guide.isShowing() || guide.isTextShowing;
    // A guide that asks and takes no answer is a dead end: the player tells
    // it once and plays on under it.
    if (asked && m_ownTurn) {
        const long taps = m_follower.Taps();
        if (taps != m_tapsWhenAsked) m_tapsWhenAsked = taps, m_askedUnanswered = 0;
        if (++m_askedUnanswered == m_quietFrames) {
            Log("the tutorial asks and nothing on screen answers it: the player plays on");
            if (m_gate) m_gate->DeadEnd("the tutorial asks and nothing on screen answers it", m_frame);
        }
        if (m_askedUnanswered >= m_quietFrames) asked = false;
    } else {
        m_askedUnanswered = 0;
    }
    if (!m_ownTurn || asked || m_follower.Busy()) {
        m_follower.BeforeFrame();
        if (m_ownTurn) return;
        // The tutorial has had its say once it has been answered and then asked nothing for a while.
        m_tutorialQuiet = !asked && m_follower.Idle() ? m_tutorialQuiet + 1 : 0;
        if (m_tutorialQuiet >= m_quietFrames && (m_follower.Taps() > 0 || m_frame > 3 * m_quietFrames)) {
            m_ownTurn = true;
            m_nextLook = m_frame;
            Log("the tutorial asks nothing more: the player plays on its own");
        }
        return;
    }
    if (m_frame < m_nextLook) return;
    m_nextLook = m_frame + m_framesPerLook;
    const auto screens = OpenScreens();
    NoteScreens(screens);
    if (screens.empty() && PlaceWonMascot()) return;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (!m_stuck.count(it->name)) {
            ActInScreen(*it);
            return;
        }
    if (m_frame < m_watchUntil) return;
    ActInPark();
}

std::vector<LongSessionPlayer::Screen> LongSessionPlayer::OpenScreens() const {
    std::vector<Screen> menus, popups;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (auto* popup = go->GetComponent<Popups::BasePopup>()) {
            if (popup->IsShown())
                popups.push_back({popup->Type() == Popups::Popup::Unknown ? go->name() : Popups::ToString(popup->Type()), go});
        } else if (auto* controller = go->GetComponent<Menu::MenuController>()) {
            // One side-menu page at a time, the one its controller has open.
            // Its tabs and close button lie beside the page, in the side menus' container.
            if (auto* page = controller->MenuActive() ? controller->ActiveElement() : nullptr)
                menus.push_back({"menu " + page->gameObject()->name(),
                                 controller->m_mainContainerRoot ? controller->m_mainContainerRoot : page->gameObject()});
        } else if (auto* plate = go->GetComponent<ParksSystem::ParkExpansionUIPlate>()) {
            // An area's price plate stands over the park until confirmed or cancelled.
            if (plate->ShowingPreview()) menus.push_back({"the expansion plate", go});
        }
    }
    std::vector<Screen> screens;
    if (auto* parks = Parks(); parks && parks->InWorldMap()) screens.push_back({"world map", nullptr});
    // Popups lie over the side menus; the last shown on top.
    screens.insert(screens.end(), menus.begin(), menus.end());
    screens.insert(screens.end(), popups.begin(), popups.end());
    return screens;
}

void LongSessionPlayer::NoteScreens(const std::vector<Screen>& now) {
    std::vector<std::string> names;
    for (const auto& s : now) names.push_back(s.name);
    for (const auto& name : m_shown)
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            Log("closes " + name);
            ++m_closed;
            m_tapsIn.erase(name);
            m_closeTries.erase(name);
            m_stuck.erase(name);
        }
    for (const auto& name : names)
        if (std::find(m_shown.begin(), m_shown.end(), name) == m_shown.end()) {
            Log("opens " + name);
            ++m_opened;
            m_screensSeen.insert(name);
            m_openedAt[name] = m_frame;
            // A few taps inside before it is closed: the seed says how many.
            m_tapsIn[name] = -static_cast<int>(1 + m_random() % 3);
        }
    m_shown = std::move(names);
}

std::vector<LongSessionPlayer::Target> LongSessionPlayer::VisibleControls(Engine::GameObject* root) const {
    std::vector<Target> found;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy() || !TakesTouches(go)) continue;
        if (root && !Under(go, root)) continue;
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        if (!rect) continue;
        const Engine::Vector2 at = rect->ScreenRect().center();
        if (!InWindow(at) || TouchTargetAt(at) != go) continue;  // off the screen, or covered
        found.push_back({go, NameOf(go), at});
    }
    return found;
}

template <class T>
const T* LongSessionPlayer::Pick(const std::vector<T>& options, const std::string& scope) {
    if (options.empty()) return nullptr;
    std::vector<const T*> fresh;
    for (const auto& o : options)
        if (!m_tapped.count(scope + "/" + o.name)) fresh.push_back(&o);
    if (!fresh.empty()) return fresh[m_random() % fresh.size()];
    return &options[m_random() % options.size()];
}

void LongSessionPlayer::ActInScreen(const Screen& top) {
    std::vector<Target> controls;
    if (top.root) controls = VisibleControls(top.root);
    else
        for (auto& c : VisibleControls(nullptr))
            if (c.name.find("EnterIslandButton") != std::string::npos || Closes(c.object)) controls.push_back(c);
    // A screen with nothing to tap (a spinner, a show) ends by itself: it is given its time.
    if (controls.empty() && m_frame - m_openedAt[top.name] < kSelfClosingLooks * m_framesPerLook) return;
    int& taps = m_tapsIn[top.name];
    if (taps < 0) {
        std::vector<Target> inside;
        for (auto& c : controls)
            if (!Closes(c.object) && !Forbidden(c.name)) inside.push_back(c);
        if (const Target* t = Pick(inside, top.name)) {
            ++taps;
            Tap(*t, top.name, "in " + top.name);
            return;
        }
    }
    // Done with it: closed as a player closes it.
    int& tries = m_closeTries[top.name];
    if (++tries > kCloseTries) {
        Log(top.name + " does not close");
        m_stuck.insert(top.name);
        if (m_gate) m_gate->ScreenStuck(top.name, m_frame);
        return;
    }
    // The screen's own close first: of the closes inside it, the one nearest its root (a plate
    // opened inside, like the handbook's message, has a close of its own deeper down).
    const Target* close = nullptr;
    auto depth = [](const Target& t) { return std::count(t.name.begin(), t.name.end(), '/'); };
    for (auto& c : controls)
        if ((Closes(c.object) || (!top.root && c.name.find("EnterIslandButton") != std::string::npos)) &&
            (!close || depth(c) < depth(*close)))
            close = &c;
    // A dialog without a close is left through its one button (a result's continue).
    if (!close && top.root)
        for (auto& c : controls)
            if (c.name == "Panel/Button") {
                close = &c;
                break;
            }
    // A page may hide its own close while something of it stands over the park
    // (a preview with its confirmation): a cancel or close anywhere on screen ends it.
    std::vector<Target> anywhere;
    if (!close)
        for (auto& c : (anywhere = VisibleControls(nullptr)))
            if (Closes(c.object)) {
                close = &c;
                break;
            }
    if (close) Tap(*close, top.name, "to close " + top.name);
    else Log("finds no way to close " + top.name);
}

void LongSessionPlayer::ActInPark() {
    switch (m_random() % 10) {
        case 6:
        case 7:
            if (TapRide()) return;
            break;
        case 8:
            if (TapLike()) return;
            break;
        case 9: {
            const long seconds = 3 + static_cast<long>(m_random() % 6);
            m_watchUntil = m_frame + seconds * m_framesPerLook;
            Log("watches the park for " + std::to_string(seconds) + " s");
            return;
        }
        default:
            break;
    }
    std::vector<Target> controls;
    for (auto& c : VisibleControls(nullptr))
        if (!Forbidden(c.name) && !Closes(c.object)) controls.push_back(c);
    if (const Target* t = Pick(controls, "park")) Tap(*t, "park", "on the park screen");
}

bool LongSessionPlayer::TapRide() {
    std::vector<Target> rides;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        bool ride = false;
        for (const auto& c : go->components())
            if (dynamic_cast<IRideTapTarget*>(c.get())) ride = true;
        Engine::Vector2 at;
        if (ride && OnScreen(go->transform()->position(), at) && !TouchTargetAt(at)) rides.push_back({go, go->name(), at});
    }
    const Target* t = Pick(rides, "ride");
    if (t) Tap(*t, "ride", "a ride in the park");
    return t != nullptr;
}

bool LongSessionPlayer::TapLike() {
    std::vector<Target> likes;
    int n = 0;
    for (ILikeTapTarget* like : LikeTapTargets::AllShowing()) {
        Engine::Vector2 at;
        if (OnScreen(like->TapPosition(), at) && !TouchTargetAt(at)) likes.push_back({nullptr, "like " + std::to_string(n++), at});
    }
    if (likes.empty()) return false;
    Tap(likes[m_random() % likes.size()], "like", "a visitor's like bubble");
    return true;
}

void LongSessionPlayer::Tap(const Target& target, const std::string& scope, const std::string& why) {
    const int x = static_cast<int>(std::lround(target.at.x)), y = static_cast<int>(std::lround(target.at.y));
    for (const SDL_Event& e : Engine::LeftClickEvents(x, y)) m_queue.push_back(e);
    m_tapped.insert(scope + "/" + target.name);
    Log("taps " + target.name + " at " + Pixel(target.at) + ", " + why);
    SDL_PushEvent(&m_queue.front());
    m_queue.pop_front();
}

namespace {
Engine::DI::Container* BaseParksContainer() {
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    return context ? context->container() : nullptr;
}

// The mascot placement over the park, if one is being placed.
ParksSystem::DecorationPlacement* MascotBeingPlaced() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* placement = go->GetComponent<ParksSystem::DecorationPlacement>();
        if (placement && placement->m_isMascot && placement->IsActive) return placement;
    }
    return nullptr;
}
}  // namespace

bool LongSessionPlayer::PlaceWonMascot() {
    if (auto* placement = MascotBeingPlaced()) {
        auto* confirmation = placement->m_confirmation;
        auto tapButton = [&](VModules::Buttons::VButtonUI* button, const std::string& why) {
            if (!button) return false;
            for (auto& c : VisibleControls(nullptr))
                if (c.object == button->gameObject()) {
                    Tap(c, "mascot", why);
                    return true;
                }
            return false;
        };
        if (confirmation && confirmation->IsConfirmEnabled() && tapButton(confirmation->confirmButton, "to put the mascot down"))
            return true;
        // Spots around where it stands now, a little further each time.
        static constexpr float kSpots[][2] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {4, 4}, {-4, -4}, {5, -2}, {-5, 2}};
        Engine::Vector2 from, to;
        const Engine::Vector3 at = placement->transform()->position();
        if (m_mascotSpotsTried < static_cast<int>(std::size(kSpots))) {
            const auto& d = kSpots[m_mascotSpotsTried++];
            if (OnScreen(at, from) && OnScreen({at.x + d[0], at.y + d[1], at.z}, to)) {
                Drag(from, to, "the mascot to a free spot");
                return true;
            }
            return true;  // that spot lies off the screen: the next look tries another
        }
        m_mascotGivenUp = true;
        if (confirmation && tapButton(confirmation->cancelButton, "the mascot finds no free spot")) return true;
        return false;
    }
    if (m_mascotGivenUp) return false;
    auto* container = BaseParksContainer();
    auto* actions = container ? container->TryResolve<Actions::IPlayerActions>() : nullptr;
    const Config* config = Config::Instance();
    if (!actions || !config || !config->HasData()) return false;
    for (const auto& row : config->Mascots()) {
        auto place = actions->PlaceMascot(row.id);
        if (!place->Query().Allowed()) continue;
        m_mascotSpotsTried = 0;
        Log("places " + row.id + " from the collection");
        return place->Execute().Done();
    }
    return false;
}

void LongSessionPlayer::Drag(Engine::Vector2 from, Engine::Vector2 to, const std::string& why) {
    const int x0 = static_cast<int>(std::lround(from.x)), y0 = static_cast<int>(std::lround(from.y));
    m_queue.push_back(Engine::MouseEvent(SDL_MOUSEMOTION, x0, y0));
    m_queue.push_back(Engine::MouseEvent(SDL_MOUSEBUTTONDOWN, x0, y0));
    // A finger moves over a few frames, not in one jump.
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        m_queue.push_back(Engine::MouseEvent(SDL_MOUSEMOTION, static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
                                             static_cast<int>(std::lround(from.y + (to.y - from.y) * t)), true));
    }
    m_queue.push_back(Engine::MouseEvent(SDL_MOUSEBUTTONUP, static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.y))));
    Log("drags " + why + " from " + Pixel(from) + " to " + Pixel(to));
    SDL_PushEvent(&m_queue.front());
    m_queue.pop_front();
}

void LongSessionPlayer::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    ++m_mascotsPlaced;
    Log("puts " + std::string(e.mascot ? e.mascot->id : "a mascot") + " down in the park");
}

void LongSessionPlayer::OnShowFinished(const GameEvents::ShowFinished&) {
    ++m_showsEnded;
    Log("watches a show end");
    // The park's music is asked for at once; a second is left for it to start.
    m_musicCheckAt = m_frame + m_framesPerLook;
}

void LongSessionPlayer::CheckParkMusic() {
    m_musicCheckAt = -1;
    auto* sound = Sound::SoundManager::Instance();
    ParksSystem::ParkLayout* layoutObject = nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* layout = go->GetComponent<ParksSystem::ParkLayout>()) layoutObject = layout;
    if (!sound || !layoutObject) return;
    auto* context = BaseParksContainer();
    auto* player = context ? context->TryResolve<Progress::IPlayerService>() : nullptr;
    // With the music switched off nothing plays, and nothing has to come back.
    if (player && !player->Settings().musicEnabled) return;
    if (sound->CurrentMusic() == layoutObject->m_musicPlaylist) {
        Log("hears the park music (" + sound->CurrentMusic() + ") back");
        return;
    }
    Log("hears " + sound->CurrentMusic() + " where the park music should be back");
    if (m_gate) m_gate->DeadEnd("after a show the park music did not come back (playing: " + sound->CurrentMusic() + ")", m_frame);
}

void LongSessionPlayer::Finish() {
    std::string seen;
    for (const auto& s : m_screensSeen) seen += (seen.empty() ? "" : ", ") + s;
    Log("opened " + std::to_string(m_opened) + " screens and closed " + std::to_string(m_closed) +
        "; screens seen: " + (seen.empty() ? std::string("none") : seen) + "; mascots placed: " + std::to_string(m_mascotsPlaced) +
        "; shows ended: " + std::to_string(m_showsEnded));
}

}  // namespace Bustlefield::App

/*
 * Plays the tutorial by itself, with SDL mouse events sent as if a player made them. BeforeFrame
 * runs once a frame: it either sends one queued event or, with the queue empty, calls Watch. Watch
 * picks the one thing on screen that wants an answer, lets it stand for some frames, then has Plan
 * or PlanDrag fill the queue. The frame counter is the only clock, and the finders share cached
 * references because a search walks every object of the world. What a tap met is remembered
 * between looks: a shortage of currency, or a camera that has to return to the first ride.
 */
#include "App/GuideFollower.h"
#include "App/ScreenTouch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/DI/Context.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/ui/PopupControllers.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/parks/worldmap/WorldMapObjects.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::App {


// The waits are kept as whole frames, so `frameStep` must be above zero. At 1/60 s a wait of half
// a second would be 30 frames. The floor of one frame keeps a long step from rounding a wait to
// zero, with which Watch would tap without waiting.
GuideFollower::GuideFollower(double frameStep)
    : m_framesPerLook(std::max(1L, std::lround(kLookSeconds / frameStep))),
      m_framesPerRead(std::max(1L, std::lround(kReadSeconds / frameStep))),
      m_framesPerIdle(std::max(1L, std::lround(kIdleSeconds / frameStep))) {}

// Finds where a tap in the guide's hole takes effect, and sets `what` on every path for the log.
// The middle wins when something there takes touches; otherwise it is the nearest target whose own
// centre lies in the hole.
Engine::Vector2 GuideFollower::TapPointIn(const Engine::Rect& hole, std::string& what) {
    const Engine::Vector2 centre = hole.center();
    if (auto* hit = TouchTargetAt(centre)) {
        what = hit->name();
        return centre;
    }
    Engine::GameObject* best = nullptr;
    Engine::Vector2 bestAt = centre;
    float bestDistance = 0;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy() || !TakesTouches(go)) continue;
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        if (!rect) continue;
        const Engine::Vector2 at = rect->ScreenRect().center();
        // The target must also be what a touch at its centre reaches: with another object over it,
        // the tap would go to that one.
        if (!hole.Contains(at) || TouchTargetAt(at) != go) continue;
        const float dx = at.x - centre.x, dy = at.y - centre.y;
        // The squared distance orders the candidates just as the distance would, without a root.
        const float distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = go;
            bestAt = at;
            bestDistance = distance;
        }
    }
    if (best) {
        what = best->name();
        return bestAt;
    }
    // Nothing of the interface there: the touch goes to the park below.
    what = "the park";
    return centre;
}

// Returns the active object's T, from `cache` while that one is still active, else by a walk over
// the world. A miss stores null, so every further call walks again until something is found;
// callers that run each frame put a cheap test before it or space their calls.
template <class T>
T* GuideFollower::FindShown(Engine::Ref<Engine::Component>& cache) {
    auto* found = dynamic_cast<T*>(cache.Get());
    if (found && found->gameObject()->activeInHierarchy()) return found;
    // An inactive find must be dropped here, or it would be returned if the walk had nothing to
    // look at.
    found = nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if ((found = go->GetComponent<T>())) break;
    cache = Engine::Ref<Engine::Component>(found);
    return found;
}

// The guide manager's flag is tested first, which spares the walk over the world while no text is
// asked for.
Tutorial::TextTutorialPopup* GuideFollower::ShownTextPopup() {
    if (!Tutorial::GuideManager::inst().isTextShowing) return nullptr;
    return FindShown<Tutorial::TextTutorialPopup>(m_textPopup);
}

namespace {
// A popup's close: its close button, or the button labelled with the close text (the task board's).
bool IsCloseButton(const Engine::GameObject* go) {
    if (go->name() == "CloseButton") return true;
    auto* label = go->GetComponentInChildren<Engine::UI::Text>();
    // The label is compared with the translated text, so the match follows the language on show.
    return label && !label->text().empty() && label->text() == VModules::Localization::Tr(TextKeys::MENU_CLOSE);
}
}  // namespace

// Returns the button that dismisses the topmost popup and leaves that popup's name in m_popupName
// for Watch's log. Null while a text tutorial is up, since Watch answers that by its own button.
Engine::GameObject* GuideFollower::ShownPopupClose() {
    // A text asked for but not yet shown waits behind the popup on top: that one is closed first.
    if (Tutorial::GuideManager::inst().isTextShowing && ShownTextPopup()) return nullptr;
    auto* controller = dynamic_cast<Popups::PopupController*>(m_popups.Get());
    if (!controller) {
        // The controller belongs to the park scene's container, so there may be none yet; the
        // lookup is then repeated at the next call.
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        controller = context ? context->container()->TryResolve<Popups::PopupController>() : nullptr;
        m_popups = Engine::Ref<Engine::Component>(controller);
    }
    if (!controller || !controller->m_root || !controller->IsAnyPopupActive()) return nullptr;
    // The last one shown lies on top.
    Engine::GameObject* close = nullptr;
    // The loop does not stop at the first match: a later shown popup overwrites `close`, which is
    // how the last one wins.
    for (auto* popup : controller->m_root->GetComponentsInChildren<Popups::BasePopup>())
        if (popup->IsShown()) {
            const auto buttons = popup->gameObject()->GetComponentsInChildren<VModules::Buttons::VButtonUI>();
            for (auto* button : buttons)
                if (IsCloseButton(button->gameObject())) {
                    close = button->gameObject();
                    m_popupName = popup->gameObject()->name();
                }
            // A notice with one answer only (a welcome) is answered with it.
            if (buttons.size() == 1 && (!close || m_popupName != popup->gameObject()->name())) {
                // Reached when this popup gave no close button of its own. With `close` set,
                // m_popupName tells which popup it came from; with `close` null, the name may be
                // left from an earlier look and is not consulted.
                close = buttons.front()->gameObject();
                m_popupName = popup->gameObject()->name();
            }
        }
    return close;
}

Engine::GameObject* GuideFollower::ShownBoxShow() {
    // While no show is being watched, the search runs on every 30th frame only. Once m_looking is
    // Show it must run each frame: a null in between would make Watch see a change and start its
    // wait over.
    if (!m_seesShowsThrough || (m_frameNo % 30 != 0 && m_looking != Looking::Show)) return nullptr;
    auto* view = FindShown<Gacha::GachaOpenSequenceView>(m_show);
    return view && view->m_root && view->m_root->activeInHierarchy() ? view->m_root : nullptr;
}

// Two steps lead home from the world map: the island's enter button, then the confirmation. The
// confirmation is looked for first, because the test for visible popups below would end the search
// before the islands.
Engine::GameObject* GuideFollower::WayBackControl() {
    if (!Engine::SceneManager::GetSceneByName(k::Scenes::WORLD_MAP).isLoaded) return nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (auto* confirm = go->GetComponent<ParksSystem::GoToPersistentParkConfirmationPopup>())
            if (confirm->IsShown() && confirm->m_confirmButton && confirm->m_confirmButton->gameObject()->activeInHierarchy())
                return confirm->m_confirmButton->gameObject();
    }
    if (Popups::BasePopup::AnyVisible()) return nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        auto* island = go->activeInHierarchy() ? go->GetComponent<ParksSystem::WorldMapIsland>() : nullptr;
        if (island && island->BalloonShown() && island->EnterButton() && island->EnterButton()->gameObject()->activeInHierarchy())
            return island->EnterButton()->gameObject();
    }
    return nullptr;
}

// A menu already cached and active is returned on every frame, so Watch can count its wait;
// without one, the world is searched on every 60th frame.
Menu::UpgradeMenu* GuideFollower::IdleUpgradeMenu() {
    auto* menu = dynamic_cast<Menu::UpgradeMenu*>(m_menu.Get());
    if (!menu || !menu->gameObject()->activeInHierarchy()) {
        if (m_frameNo % 60 != 0) return nullptr;
        menu = FindShown<Menu::UpgradeMenu>(m_menu);
    }
    return menu && menu->m_closeButton && menu->m_closeButton->gameObject()->activeInHierarchy() ? menu : nullptr;
}

// Watches a purchase that failed for want of currency, from the moment Watch sets m_shortageSeen
// until the plate stops showing its preview.
ParksSystem::ParkExpansionUIPlate* GuideFollower::AffordablePlate() {
    if (!m_shortageSeen) return nullptr;
    auto* plate = FindShown<ParksSystem::ParkExpansionUIPlate>(m_plate);
    if (!plate || !plate->ShowingPreview()) {
        m_shortageSeen = false;  // bought or given up: nothing left to watch
        return nullptr;
    }
    if (!plate->m_confirmButton || !plate->Target()) return nullptr;
    auto* project = Engine::DI::ProjectContext::Existing();
    auto* ledger = project ? project->container()->TryResolve<Currencies::IPlayerCurrencyManager>() : nullptr;
    // A balance equal to the cost is enough: at a cost of 500, 499 still waits and 500 returns the
    // plate.
    if (!ledger || ledger->GetCurrency(plate->Target()->Currency) < plate->ExpansionCost()) return nullptr;
    return plate;
}

// Events planned for the old game must not land in the new one. m_seen is cleared because it is
// compared by address alone, and a new object may get the address of an old one.
void GuideFollower::GameRestarted() {
    m_queue.clear();
    m_looking = Looking::Nothing;
    m_seen = nullptr;
    m_seenPage = -1;
    m_frames = 0;
    m_tapsOnIt = 0;
}

void GuideFollower::BeforeFrame() {
    ++m_frameNo;
    if (!m_queue.empty()) {
        // SDL_PushEvent copies the event, so a local one will do. One event a frame lets the game
        // see the press and the release in different frames.
        SDL_Event e = m_queue.front();
        m_queue.pop_front();
        SDL_PushEvent(&e);
        return;
    }
    Watch();
}

// The cases below stand in order of priority: each is tried only while `looking` is still Nothing,
// so moving one changes which of two things shown together is answered.
void GuideFollower::Watch() {
    Looking looking = Looking::Nothing;
    const void* seen = nullptr;
    int page = -1;
    Engine::Rect hole;
    Tutorial::TextTutorialPopup* text = nullptr;
    auto& guide = Guider::GuideManager::inst();
    if (guide.isShowing()) {
        // The first target that still exists is the one tapped.
        for (const auto& target : guide.targets())
            if (auto* rect = target.Get()) {
                looking = Looking::Guide;
                seen = guide.guide();
                hole = rect->ScreenRect();
                break;
            }
    }
    // The guide's overlay lies above every popup: a text is read only without one.
    if (looking == Looking::Nothing && (text = ShownTextPopup()) && text->m_nextButton) {
        looking = Looking::Text;
        seen = text;
        // The popup object stays the same when its page turns, so the page is part of what is
        // compared: a new page gets its full reading time and a fresh count of taps.
        page = text->Index();
    }
    ParksSystem::ParkExpansionUIPlate* plate = nullptr;
    Engine::GameObject* close = nullptr;
    // The guide led to the world map and asks nothing there: the way back is its park's island.
    Engine::GameObject* wayBack = nullptr;
    if (looking == Looking::Nothing && (wayBack = WayBackControl())) {
        looking = Looking::WayBack;
        seen = wayBack;
    }
    if (looking == Looking::Nothing && (close = ShownPopupClose())) {
        looking = Looking::Popup;
        seen = close;
    }
    // A box-opening show covers the park: it is hurried by taps, then left by its continue button.
    Engine::GameObject* show = nullptr;
    if (looking == Looking::Nothing && (show = ShownBoxShow())) {
        looking = Looking::Show;
        seen = show;
    }
    if (looking == Looking::Nothing && (plate = AffordablePlate())) {
        looking = Looking::Purchase;
        seen = plate;
    }
    // The panel is closed only after at least one planned tap, so one that was open before the
    // follower did anything is left alone.
    Menu::UpgradeMenu* menu = nullptr;
    // A purchase waiting for its gold keeps the panel (its plate lies in it).
    if (looking == Looking::Nothing && m_taps > 0 && !m_shortageSeen && (menu = IdleUpgradeMenu())) {
        looking = Looking::Menu;
        seen = menu;
    }
    // Once the panel has gone and the camera has settled.
    if (looking == Looking::Nothing && m_lookBackPending) looking = Looking::LookBack;
    // Anything new starts at zero frames and is not tapped on the frame it appears.
    if (looking != m_looking || seen != m_seen || page != m_seenPage) {
        m_looking = looking;
        m_seen = seen;
        m_seenPage = page;
        m_frames = 0;
        m_tapsOnIt = 0;
        return;
    }
    if (looking == Looking::Nothing) return;
    ++m_frames;
    const long wait = looking == Looking::Text ? m_framesPerRead : looking == Looking::Menu ? m_framesPerIdle : m_framesPerLook;
    // Tries are spaced evenly: with a wait of 30, they come at frames 30, 60 and 90. Frames spent
    // sending queued events do not count, as Watch does not run in them.
    if (m_frames < wait * (m_tapsOnIt + 1)) return;
    // A popup's one button may turn its pages before it closes (an emotion tutorial's): it gets more taps.
    const int budget = looking == Looking::Popup ? kTapsPerPopup : kTapsPerTarget;
    // With the budget spent, nothing more is tapped until what is seen changes.
    if (m_tapsOnIt >= budget) return;
    if (m_tapsOnIt + 1 == budget)
        BFTLogger::Log("[GuideFollower] the last try on what is shown: the taps so far did not take");
    ++m_tapsOnIt;
    if (looking == Looking::Guide) {
        std::string what;
        const Engine::Vector2 at = TapPointIn(hole, what);
        // The first guided tap fixes the world point that later look-backs return to. Taps count y
        // from the top and the camera from the bottom, hence the flip: on a screen 1080 high, y
        // 200 becomes 880.
        if (!m_firstRideKnown)
            if (auto* camera = Engine::Camera::main()) {
                m_firstRide = camera->ScreenToWorldPoint({at.x, static_cast<float>(camera->pixelHeight()) - at.y, 0});
                m_firstRideKnown = true;
            }
        Plan(at, what + " in the guide's hole");
        // Lets the Popup case tell a popup caused by this tap from one that came up later.
        m_lastGuideTap = m_frameNo;
        return;
    }
    auto centreOf = [](Engine::Component* c) {
        auto* rect = c->gameObject()->GetComponent<Engine::UI::RectTransform>();
        return rect ? rect->ScreenRect().center() : Engine::Vector2{};
    };
    if (looking == Looking::Popup) {
        // Just after a guided tap it is the shortage that tap met: the purchase waits for the gold.
        if (m_frameNo - m_lastGuideTap <= kShortageFrames) m_shortageSeen = true;
        auto* rect = close->GetComponent<Engine::UI::RectTransform>();
        if (rect) Plan(rect->ScreenRect().center(), "the close button of " + m_popupName +
                                                        ", a popup the tutorial did not ask for");
        // A popup may have framed something else (its step moved the camera): the park is looked at again after.
        m_lookBackPending = m_firstRideKnown;
        return;
    }
    if (looking == Looking::Menu) {
        Plan(centreOf(menu->m_closeButton), "the close button of the upgrade panel: the tutorial asks nothing more there");
        // Without a known first ride there is nothing to go back to, so no look-back is asked for.
        m_lookBackPending = m_firstRideKnown;
        return;
    }
    if (looking == Looking::Show) {
        // The close button is preferred, and the middle of the show is tapped while there is none.
        // Only the tap count is reset below, not m_frames, so the wait is already over at the next
        // look and the tapping goes on quickly.
        Engine::GameObject* target = nullptr;
        for (auto* button : show->GetComponentsInChildren<VModules::Buttons::VButtonUI>())
            if (button->gameObject()->activeInHierarchy() && IsCloseButton(button->gameObject())) target = button->gameObject();
        if (target) Plan(centreOf(target->GetComponent<VModules::Buttons::VButtonUI>()), "the continue button of the box-opening show");
        else if (auto* rect = show->GetComponent<Engine::UI::RectTransform>()) Plan(rect->ScreenRect().center(), "the box-opening show, to hurry it on");
        // A show takes more than one tap: the next look taps again.
        m_tapsOnIt = 0;
        return;
    }
    if (looking == Looking::WayBack) {
        Plan(centreOf(wayBack->GetComponent<VModules::Buttons::VButtonUI>()), wayBack->name() + " on the world map, back to the park");
        return;
    }
    if (looking == Looking::LookBack) {
        // Cleared before the drags are planned, so one request gives one look-back, even when no
        // camera is found.
        m_lookBackPending = false;
        LookBackAtTheFirstRide();
        return;
    }
    if (looking == Looking::Purchase) {
        // m_shortageSeen stays set here: AffordablePlate drops it once the preview is gone, so a
        // tap that did not take can be tried again.
        Plan(centreOf(plate->m_confirmButton), "the expansion's confirm button again: the balance covers " +
                                                   std::to_string(plate->ExpansionCost()) + " now");
        // The upgrade panel that held the plate goes with the purchase: the park is looked at again after.
        m_lookBackPending = m_firstRideKnown;
        return;
    }
    // Only the Text case gets this far, the others having returned above, so `text` is not null.
    auto* button = text->m_nextButton->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!button) return;
    Plan(button->ScreenRect().center(), text->m_nextButton->gameObject()->name() + " of the text tutorial " +
                                            std::string(Tutorial::ToString(text->CurrentStep())) + ", page " +
                                            std::to_string(text->Index() + 1));
}

// Projects the remembered point and plans all strokes from that one projection, counting on the
// park to move as far as the pointer does. An offset of 4 pixels or less on both axes is left as
// it is.
void GuideFollower::LookBackAtTheFirstRide() {
    auto* camera = Engine::Camera::main();
    if (!m_firstRideKnown || !camera) return;
    const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    const Engine::Vector3 screen = camera->WorldToScreenPoint(m_firstRide);
    const Engine::Vector2 centre{w / 2, h / 2};
    Engine::Vector2 shift{centre.x - screen.x, centre.y - (h - screen.y)};
    // A few strokes through the middle of the screen, each at most half of it long.
    for (int stroke = 0; stroke < 4 && (std::abs(shift.x) > 4 || std::abs(shift.y) > 4); ++stroke) {
        // On a screen 1920 wide with the ride at x 2460, the shift is -1500. The first stroke is
        // cut to -960 and runs from 1440 to 480; the second takes the remaining -540, from 1230 to
        // 690.
        const Engine::Vector2 step{std::clamp(shift.x, -w / 2, w / 2), std::clamp(shift.y, -h / 2, h / 2)};
        PlanDrag({centre.x - step.x / 2, centre.y - step.y / 2}, {centre.x + step.x / 2, centre.y + step.y / 2},
                 "the park, back to the first ride");
        shift = shift - step;
    }
}

// Only queues the drag, so several calls in a row play one after another. Each takes 21 frames: a
// move, the press, 12 steps, 6 repeats of the last step and the release.
void GuideFollower::PlanDrag(Engine::Vector2 from, Engine::Vector2 to, const std::string& what) {
    constexpr int kSteps = 12;
    auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = pixel(from.x), y0 = pixel(from.y);
    m_queue.push_back(Engine::MouseEvent(SDL_MOUSEMOTION, x0, y0));
    m_queue.push_back(Engine::MouseEvent(SDL_MOUSEBUTTONDOWN, x0, y0));
    SDL_Event e{};
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        e = Engine::MouseEvent(SDL_MOUSEMOTION, pixel(from.x + (to.x - from.x) * t), pixel(from.y + (to.y - from.y) * t), true);
        m_queue.push_back(e);
    }
    // Held still a moment before the release, so the park does not glide on.
    for (int i = 0; i < 6; ++i) m_queue.push_back(e);
    e = Engine::MouseEvent(SDL_MOUSEBUTTONUP, pixel(to.x), pixel(to.y));
    m_queue.push_back(e);
    BFTLogger::Log("[GuideFollower] drags " + Pixel(from) + " to " + Pixel(to) + " over " + what);
}

// Needs an empty queue, which BeforeFrame ensures by calling Watch only then: the front sent below
// must be this click's own move, not an older event.
void GuideFollower::Plan(Engine::Vector2 at, const std::string& what) {
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    for (const SDL_Event& e : Engine::LeftClickEvents(x, y)) m_queue.push_back(e);
    // Counts clicks, not drags; Watch reads it before it closes an upgrade panel.
    ++m_taps;
    BFTLogger::Log("[GuideFollower] taps " + Pixel(at) + " on " + what);
    // The move goes out this frame; press and release on the next two.
    SDL_PushEvent(&m_queue.front());
    m_queue.pop_front();
}

}  // namespace Bustlefield::App

#include "App/LongSessionPlayer.h"

#include <cstring>

#include "Game/core/events/PopupEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/PlayGate.h"
#include "App/ScreenTouch.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/KindCast.h"
#include "Engine/Core/World.h"
#include "Engine/Window/Window.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UI.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SettingsData.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/park_features/seasonal/SeasonalParksHUD.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/buildings/placed/Building.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/ui/BasePopup.h"
#include "Game/online/ResetGameTipPopup.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/types/MascotIds.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/park_features/cinema/Cinema.h"
#include "Game/buildings/services/VIPBuilding.h"
#include "Game/economy/offers/OfferViews.h"
#include "Game/screens/hud/OfferHUDController.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/park_features/concert/StarConcert.h"
#include "Game/park_features/staff/StaffMembers.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/ui/menus/MenuItem.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "Game/events/park_features/BigShowEvents.h"

namespace Bustlefield::App {

namespace {
Engine::DI::Container* BaseParksContainer();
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
    // The concert's result is left by starting the concert: it has no close of its own.
    if (name == "StartConcertButton") return true;
    auto* label = go->GetComponentInChildren<Engine::UI::Text>();
    if (!label || label->text().empty()) return false;
    for (const char* key : {"MENU_CLOSE", "PLACEMENT_CANCEL", "QUITGAME_CANCEL"})
        if (label->text() == VModules::Localization::Localization::GetTranslation(key)) return true;
    return false;
}

// Inside the window: a finger cannot reach a control that lies off it. The first scene
// has no camera yet, and its canvas (the no-connection tip) is tapped on the window all the same.
bool InWindow(Engine::Vector2 at) {
    float w = 0, h = 0;
    if (auto* camera = Engine::Camera::main()) {
        w = static_cast<float>(camera->pixelWidth());
        h = static_cast<float>(camera->pixelHeight());
    } else if (auto* window = Engine::Window::Main()) {
        w = static_cast<float>(window->width());
        h = static_cast<float>(window->height());
    }
    return at.x >= 0 && at.y >= 0 && at.x < w && at.y < h;
}

bool Under(const Engine::GameObject* go, const Engine::GameObject* root) {
    for (const Engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// How many parents lie between an object and `root` (from the top of its tree when root is null).
int DepthUnder(const Engine::GameObject* go, const Engine::GameObject* root) {
    int depth = 0;
    for (const Engine::Transform* t = go->transform()->parent(); t && t->gameObject() != root; t = t->parent()) ++depth;
    return depth;
}

std::string NameOf(const Engine::GameObject* go) {
    const Engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->name() + "/" + go->name() : go->name();
}

// Why a screen shows no close a finger can reach: the first active close under its root (then
// anywhere), and what stands over it or that it lies off the window.
std::string WhyNoClose(const Engine::GameObject* root) {
    for (const Engine::GameObject* within : {root, static_cast<const Engine::GameObject*>(nullptr)}) {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
            if (!go->activeInHierarchy() || !TakesTouches(go) || !Closes(go) || (within && !Under(go, within))) continue;
            auto* rect = go->GetComponent<Engine::UI::RectTransform>();
            if (!rect) continue;
            const Engine::Vector2 at = rect->ScreenRect().center();
            if (!InWindow(at)) return " (its " + NameOf(go) + " lies off the window at " + Pixel(at) + ")";
            const Engine::GameObject* over = TouchTargetAt(at);
            const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(at);
            return " (" + NameOf(go) + " at " + Pixel(at) + " lies under " +
                   (over ? NameOf(over) : hit ? NameOf(hit) + ", which takes no tap" : std::string("nothing")) + ")";
        }
        if (!within) break;
    }
    return " (no control on screen reads as a close)";
}

// The openers of the screens the player seeks out, with the screen each opens.
struct Opener {
    const char* control;
    const char* screen;
};
constexpr Opener kOpeners[] = {
    {"MenuMain/CollectionButton", "CollectionScreen"},
    {"MenuMain/SettingsButton", "Settings"},
    {"MenuMain/ShopButton", "Shop"},
    {"MenuMain/HowToPlayButton", "Tutorial"},
    // The friend referral: the stages, the friends who joined and the invite.
    {"MenuMain/FriendReferralButton", "FriendReferralMenu"},
    {"SafeArea/MenuButton", "menu MenuMain"},
    {"CurrencyBar/SoftCurrencyButton", "CurrencyInfo"},
    // The VIP club's tile in the shop, listed while the club is open to join.
    {"shop_item_vip_club/PriceButton", "VIPPassesPopUp"},
};

// The first scene's tip (no server time: "当前网络异常" and its retry) is put on screen
// directly, without the popup layer that the scene does not have yet: the player
// sees it all the same, and answers it.
bool ShownWithoutItsLayer(const Popups::BasePopup* popup) {
    return dynamic_cast<const Online::ResetGameTipPopup*>(popup) && popup->gameObject()->activeInHierarchy();
}

ParksSystem::IParksManager* Parks() {
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    return context ? context->container()->TryResolve<ParksSystem::IParksManager>() : nullptr;
}

}  // namespace

LongSessionPlayer::LongSessionPlayer(double frameStep, unsigned long long seed, PlayGate* gate, double runSeconds)
    : m_follower(frameStep),
      m_gate(gate),
      m_random(seed),
      m_framesPerLook(std::max(1L, std::lround(kLookSeconds / frameStep))),
      m_quietFrames(std::max(1L, std::lround(kTutorialQuietSeconds / frameStep))) {

    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &LongSessionPlayer::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &LongSessionPlayer::OnRewardedPurchase);
    const double midway = runSeconds > 0 ? runSeconds / 2 : kUnboundedRestartSeconds[0];
    const double later = runSeconds > 0 ? runSeconds * 3 / 4 : kUnboundedRestartSeconds[1];
    m_restarts.push_back({std::lround(midway / frameStep), {0, "midway"}});
    m_restarts.push_back({std::lround(later / frameStep), {kAwaySeconds, "two hours of server time later"}});
    // A short run keeps its time for the main park's screens: only a long one goes shopping on the map.
    const double buying = runSeconds <= 0 ? kUnboundedRestartSeconds[1] + 5 * 60
                          : runSeconds >= kBuyParksMinRunSeconds ? runSeconds * kBuyParksAfterShare
                                                                 : -1;
    m_buyParksFrom = buying < 0 ? std::numeric_limits<long>::max() : std::lround(buying / frameStep);
    // A short run keeps to the main park's days; a long one lives through the special park's week.
    if (runSeconds <= 0) m_calendarFrom = std::lround(kCalendarMinRunSeconds / frameStep);
    else if (runSeconds >= kCalendarMinRunSeconds) m_calendarFrom = std::lround(runSeconds * kCalendarFromShare / frameStep);
    m_subscriptions.Listen<GameEvents::ShowFloatingMessage>(this, &LongSessionPlayer::OnFloatingMessage);
    m_subscriptions.Listen<GameEvents::ShowFinished>(this, &LongSessionPlayer::OnShowFinished);
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &LongSessionPlayer::OnMascotPlaced);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &LongSessionPlayer::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &LongSessionPlayer::OnTutorialStarted);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &LongSessionPlayer::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::VisitorEnteredAttraction>(this, &LongSessionPlayer::OnRideBoarded);
}

// A park left takes its running steps with it: they begin again in the next park that runs them.
void LongSessionPlayer::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    for (auto it = m_stepsStarted.begin(); it != m_stepsStarted.end();)
        it = Tutorial::TutorialController::IsStepCompleted(it->first) ? std::next(it) : m_stepsStarted.erase(it);
}

void LongSessionPlayer::OnTutorialStarted(const GameEvents::TutorialStarted& e) { m_stepsStarted[e.step] = m_frame; }

void LongSessionPlayer::CheckTutorialRecord() {
    // A step that began in the run's last half minute may rightly still be on screen.
    const long grace = std::lround(kTutorialEndGraceSeconds * static_cast<double>(m_framesPerLook) / kLookSeconds);
    std::string reached, running, waiting;
    for (const auto& [step, frame] : m_stepsStarted) {
        const std::string name(Tutorial::ToString(step));
        if (Tutorial::TutorialController::IsStepCompleted(step)) {
            reached += (reached.empty() ? "" : ", ") + name;
            m_stepsReached.push_back(step);
        } else if (m_frame - frame <= grace) {
            running += (running.empty() ? "" : ", ") + name;
        } else if ((step == Tutorial::TutorialStep::CollectionScreen && !OwnsUnplacedMascot()) ||
                   step == Tutorial::TutorialStep::MascotPlacement || step == Tutorial::TutorialStep::LaunchFireworks) {
            // A step that blocks nothing and waits for the player to reach its feature is no dead
            // end while the feature is still ahead: the collection's step waits for a mascot at
            // level 1 (several boxes' shards), the placement step for that mascot placed, the
            // launch for fireworks bought. Owning an unplaced mascot and not placing it is one.
            waiting += (waiting.empty() ? "" : ", ") + name;
        } else {
            Log("the tutorial step " + name + " began at frame " + std::to_string(frame) + " and is not in the save");
            if (m_gate) m_gate->DeadEnd("the tutorial step " + name + " began and was never finished", m_frame);
        }
    }
    Log("tutorial steps reached and saved: " + (reached.empty() ? std::string("none") : reached) +
        (running.empty() ? std::string() : "; still running at the end: " + running) +
        (waiting.empty() ? std::string() : "; waiting for the player at the end: " + waiting));
}

void LongSessionPlayer::CheckSavedTutorial(const std::vector<Tutorial::TutorialStep>& saved) {
    std::string missing;
    for (Tutorial::TutorialStep step : m_stepsReached)
        if (std::find(saved.begin(), saved.end(), step) == saved.end())
            missing += (missing.empty() ? "" : ", ") + std::string(Tutorial::ToString(step));
    if (missing.empty()) {
        Log("the save on the disk holds the " + std::to_string(m_stepsReached.size()) + " tutorial steps reached");
        return;
    }
    Log("the save on the disk lacks tutorial steps the play finished: " + missing);
    if (m_gate) m_gate->DeadEnd("the save on the disk lacks the finished tutorial steps " + missing, m_frame);
}

const std::vector<LongSessionPlayer::HudButton>& LongSessionPlayer::HudButtons() {
    // The world map first: while it is about to open by itself other popups are not opened.
    static const std::vector<HudButton> buttons{
        {"SafeArea/WorldMapButton", "GoToWorldMapConfirmationPopup", ""},
        {"TaskBoardHUD/TaskBoardButton", "TaskBoard", ""},
        {"TaskBoardStandCanvas/OpenTaskBoardButton", "TaskBoard", ""},
        {"CurrencyBar/SoftCurrencyButton", "CurrencyInfo", ""},
        {"CurrencyBar/SpecialCurrencyButton", "CurrencyInfo", ""},
        {"CurrencyBar/StarButton", "CurrencyInfo", ""},
        {"BoostButtons/InvestorHUD", "Investor", ""},
        {"BoostButtons/RocketHUD", "Rocket", ""},
        // Shows past five main-park areas; it opens the platform's conversation, not a screen of ours.
        {"BoostButtons/CustomerHUD", LongSessionPlayer::kPlatformConversation, ""},
        {"OpenGiftHUD/Button", "OpenGift", ""},
        {"ExtendGiftHUD/Button", "ExtendGift", ""},
        {"UnlockBuildGiftHUD/Button", "UnlockBuildGift", ""},
        {"SafeArea/MenuButton", "menu MenuMain", ""},
        // It reopens the build menu on its last tab (Decorations at first): any of its tabs answers it.
        {"MenuMain/BuildButton", "menu MenuTabBuildingContent*", "menu MenuMain"},
        {"BoostButtons/ReportButton", "ReportAndTrophiesPopup", ""},
        {"ParkInfoButtons/MainParkInfoButton", "Tutorial", ""},
        {"ParkInfoButtons/SpecialParkInfoButton", "SpecialParkGoals", ""},
        // Special parks only: the revenue boosters' page of the shop.
        {"SideLeftButtons/RevenueBoosterButton", "Shop", ""},
        {"MenuMain/HackEventOffersButton", "HackEventOffer", "menu MenuMain"},
        // Shows once the VIP club's area is open, while no pass runs.
        {"VIPHUD/VIPButton", "VIPPassesPopUp", ""},
        // Shows once the piggy bank's jar is full.
        {"PiggyBankHUD/PiggyBankButton", "PiggyPankPopUp", ""},
    };
    return buttons;
}

void LongSessionPlayer::OnFloatingMessage(const GameEvents::ShowFloatingMessage& e) {
    if (m_hudWaiting) m_hudAnswer = e.customString.empty() ? e.key : e.customString;
}

bool LongSessionPlayer::TapHudButton(const std::string& screen, Engine::GameObject* root) {
    if (m_hudWaiting) return false;
    // A popup still fading in is no screen yet, but a HUD popup asked for now waits behind it.
    if (screen.empty() && Popups::BasePopup::AnyVisible()) return false;
    const auto controls = VisibleControls(root);
    for (const auto& button : HudButtons()) {
        if (m_hudTapped.count(button.control) || screen != button.in) continue;
        // The map leaves the park: not while a new ride there waits for its first rider.
        if (button.control == std::string_view("SafeArea/WorldMapButton") && RideBuildHoldsVisit()) continue;
        for (const auto& c : controls)
            if (c.name == button.control) {
                m_hudTapped.insert(button.control);
                m_hudWaiting = &button;
                m_hudWaitUntil = m_frame + kHudAnswerLooks * m_framesPerLook;
                m_hudAnswer.clear();
                Tap(c, screen.empty() ? "park" : screen, std::string("a HUD button that opens ") + button.opens);
                return true;
            }
    }
    return false;
}

bool LongSessionPlayer::PlatformOpened(std::string_view opens) {
    if (opens != kPlatformConversation) return false;
    const auto* publisher = Engine::Publisher::EmulatedPublisher::Current();
    if (!publisher) return false;
    const auto& events = publisher->Events();
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.method == "openWxCustomer"; });
}

void LongSessionPlayer::CheckHudAnswer(const std::vector<std::string>& names) {
    if (!m_hudWaiting) return;
    const HudButton& button = *m_hudWaiting;
    // A screen named with a trailing "*" is any screen whose name begins so.
    const std::string_view opens(button.opens);
    const bool anyOf = !opens.empty() && opens.back() == '*';
    const auto answers = [&](const std::string& name) {
        return anyOf ? name.rfind(opens.substr(0, opens.size() - 1), 0) == 0 : name == opens;
    };
    if (std::any_of(names.begin(), names.end(), answers) || PlatformOpened(button.opens)) {
        Log(std::string(button.control) + " opened " + button.opens + " as it should");
    } else if (!m_hudAnswer.empty()) {
        Log(std::string(button.control) + " answered with the text \"" + m_hudAnswer + "\"");
    } else if (m_frame >= m_hudWaitUntil) {
        Log(std::string(button.control) + " opened nothing, where it should open " + button.opens);
        if (m_gate) m_gate->DeadEnd(std::string("the HUD button ") + button.control + " opened nothing (it opens " + button.opens + ")", m_frame);
    } else {
        return;
    }
    m_hudWaiting = nullptr;
}


std::optional<LongSessionPlayer::Restart> LongSessionPlayer::RestartDue(long frame) {
    if (frame == 0) return std::nullopt;
    // A player quits from the park: a screen open (or a tap under way) is finished first.
    // A HUD button tapped and not yet answered counts as a tap under way: its popup may be opening.
    if (!m_shown.empty() || !m_queue.empty() || m_follower.Busy() || m_hudWaiting) return std::nullopt;
    if (frame % m_framesPerLook == 0)
        if (auto calendar = CalendarRestartDue()) return calendar;
    // A run too short to hold a restart past its first frame plays without one.
    if (m_restarts.empty() || frame < m_restarts.front().first) return std::nullopt;
    Restart due = m_restarts.front().second;
    m_restarts.pop_front();
    Log("quits the game and starts it again (" + due.why + ")");
    return due;
}

void LongSessionPlayer::GameRestarted() {
    for (const auto& name : m_shown) Log(name + " went with the game that quit");
    m_shown.clear();
    m_queue.clear();
    m_follower.GameRestarted();
    m_tapsIn.clear();
    m_closeTries.clear();
    m_watchUntil = 0;
    m_askedUnanswered = 0;
    m_nextLook = m_frame;
    // A build menu or preview left open went with the old game; what the save holds goes on.
    for (auto& [park, build] : m_rideBuilds)
        if (build.step == RideStep::Menu || build.step == RideStep::Preview) build = RideBuild{};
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
    WatchRideTokens();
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
        if (!asked && m_follower.Idle() && SeeShowThrough()) {
            m_tutorialQuiet = 0;
            return;
        }
        // The tutorial has had its say once it has been answered and then asked nothing for a while;
        // the expansion step waiting for the balance to cover its area has not had its say yet.
        const bool expansionWaits = Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::TreeMovement);
        m_tutorialQuiet = !asked && !expansionWaits && m_follower.Idle() ? m_tutorialQuiet + 1 : 0;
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
    NoteCoverage();
    NoteRideBuildLook();
    CheckHudAnswer(m_shown);
    // A HUD button awaited is given its looks before anything else is tapped; a screen that
    // came up before its popup (a tutorial's, a notice) is answered first, as a player would,
    // and the popup waiting behind it gets its looks again once that screen is gone.
    if (m_hudWaiting) {
        if (screens.empty()) return;
        m_hudWaitUntil = m_frame + kHudAnswerLooks * m_framesPerLook;
    }
    if (LeaveWhileRewardsShow(screens)) return;
    if (VisitSpecialPark(screens)) return;
    if (VisitPersistentPark(screens)) return;
    if (BuildRideThroughMenu(screens)) return;
    if (m_mascotTapped && !m_mascotPanelSeen) CheckMascotPanel();
    if (m_staffCheckAt >= 0 && m_frame >= m_staffCheckAt) CheckStaffAtWork();
    if (screens.empty() && (TapHall() || TapVIPBuilding() || TapOfferButton() || RecruitStaff() || PlaceWonMascot() || LookAtPlacedMascot() || RenovateOrLaunchShow())) return;
    // On its way to a mascot's Place button, the player keeps to that road before the menu's other buttons.
    if (!screens.empty() && !m_stuck.count(screens.back().name) && PlaceFromCollection(screens.back())) return;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (!m_stuck.count(it->name)) {
            if (!TapHudButton(it->name, it->root)) ActInScreen(*it);
            return;
        }
    if (TapHudButton("", nullptr)) return;
    if (m_frame < m_watchUntil) return;
    ActInPark();
}

std::vector<LongSessionPlayer::Screen> LongSessionPlayer::OpenScreens() const {
    std::vector<Screen> menus, popups;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (auto* popup = Engine::FirstComponentOf<Popups::BasePopup>(go)) {
            if (popup->IsShown() || ShownWithoutItsLayer(popup))
                popups.push_back({popup->Type() == Popups::Popup::Unknown ? go->name() : Popups::ToString(popup->Type()), go});
        } else if (auto* controller = Engine::FirstComponentOf<Menu::MenuController>(go)) {
            // One side-menu page at a time, the one its controller has open.
            // Its tabs and close button lie beside the page, in the side menus' container.
            if (auto* page = controller->MenuActive() ? controller->ActiveElement() : nullptr)
                menus.push_back({"menu " + page->gameObject()->name(),
                                 controller->m_mainContainerRoot ? controller->m_mainContainerRoot : page->gameObject()});
        } else if (auto* show = Engine::FirstComponentOf<Gacha::GachaOpenSequenceView>(go)) {
            // The box-opening show covers the park while it plays.
            if (show->m_root && show->m_root->activeInHierarchy()) popups.push_back({kShowScreen, show->m_root});
        } else if (auto* plate = Engine::FirstComponentOf<ParksSystem::ParkExpansionUIPlate>(go)) {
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

void LongSessionPlayer::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!e.active) m_hiddenSinceLook.insert(Popups::ToString(e.type));
}

void LongSessionPlayer::NoteScreens(const std::vector<Screen>& now) {
    std::vector<std::string> names;
    for (const auto& s : now) names.push_back(s.name);
    std::set<std::string> hidden;
    hidden.swap(m_hiddenSinceLook);
    std::set<std::string> closedNow;
    // Screens that were not open at the last look: a screen closed now gave way to one of them.
    std::set<std::string> newcomers;
    for (const auto& name : names)
        if (std::find(m_shown.begin(), m_shown.end(), name) == m_shown.end()) newcomers.insert(name);
    for (const auto& name : m_shown)
        if (std::find(names.begin(), names.end(), name) == names.end() || hidden.count(name)) {
            closedNow.insert(name);
            Log("closes " + name);
            ++m_closed;
            // Closed by a tap inside it that opened another screen (it gave way to it), not by its close
            // (a paged popup showing its next page comes back as itself and is not counted).
            const auto inside = m_insideTapAt.find(name);
            const bool other = std::any_of(newcomers.begin(), newcomers.end(), [&](const std::string& n) { return n != name; });
            if (other && inside != m_insideTapAt.end() && m_frame - inside->second <= 2 * m_framesPerLook) m_gaveWayAt[name] = m_frame;
            m_tapsIn.erase(name);
            m_closeTries.erase(name);
            m_stuck.erase(name);
        }
    for (const auto& name : names)
        if (std::find(m_shown.begin(), m_shown.end(), name) == m_shown.end() || closedNow.count(name)) {
            Log("opens " + name);
            ++m_opened;
            m_screensSeen.insert(name);
            m_coverage.ScreenOpened(name);
            m_openedAt[name] = m_frame;
            // A few taps inside before it is closed: the seed says how many.
            m_tapsIn[name] = -static_cast<int>(1 + m_random() % 3);
            // A screen that gave way to another and comes straight back when that one closes (a
            // page and its info page) would trade places with it for good: the second time back,
            // it is closed without more taps inside.
            const auto gaveWay = m_gaveWayAt.find(name);
            const bool back = gaveWay != m_gaveWayAt.end() && m_frame - gaveWay->second <= kComeBackLooks * m_framesPerLook;
            int& comebacks = m_comebacks[name];
            comebacks = back ? comebacks + 1 : 0;
            if (comebacks >= 2) {
                m_tapsIn[name] = 0;
                Log(name + " is back again: the player closes it");
            }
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
    if (top.name == kShowScreen) {
        // The show is hurried by taps on it, as a player taps through it, and left by its continue at the end.
        for (auto& c : controls)
            if (c.name.find("CloseButton") != std::string::npos) {
                Tap(c, top.name, "to close " + top.name);
                return;
            }
        auto* rect = top.root->GetComponent<Engine::UI::RectTransform>();
        if (rect) Tap({top.root, "the show", rect->ScreenRect().center()}, top.name, "to hurry the show on");
        return;
    }
    if (!top.root) {
        // On the world map the player goes back into its own park: a park bought and travelled to
        // would leave the screens its run must see behind.
        auto* parks = Parks();
        std::string island = parks ? parks->CurrentParkId().value_or("") : std::string();
        // Leaving the persistent park it bought, the player heads home; late in its run it may buy one.
        if (m_persistentVisit == Visit::Leaving) island = "main";
        else if (m_persistentVisit == Visit::None)
            if (std::string park = PersistentParkToBuy(); !park.empty()) island = park;
        const std::string own = "IslandCanvas " + island + "/EnterIslandButton";
        for (auto& c : VisibleControls(nullptr))
            if (c.name == own || Closes(c.object)) controls.push_back(c);
    }
    // A screen with nothing to tap (a spinner, a show) ends by itself: it is given its time.
    if (controls.empty() && m_frame - m_openedAt[top.name] < kSelfClosingLooks * m_framesPerLook) return;
    // The way back chosen on the world map is confirmed: a cancel there would leave the player
    // on the map with one close try fewer, and a map it could not leave.
    // The park it chose on the map is bought, and its way to the map (for a park to buy, or out of a bought one) taken.
    if ((top.name == "BuyPersistentParkConfirmation" && m_persistentVisit == Visit::None && !PersistentParkToBuy().empty()) ||
        (top.name == "GoToWorldMapConfirmationPopup" &&
         (m_leavingForMap || m_persistentVisit == Visit::Leaving || (m_persistentVisit == Visit::None && !PersistentParkToBuy().empty()))))
        for (auto& c : controls)
            if (!Closes(c.object) && c.name.find("Button") != std::string::npos) {
                if (top.name == "BuyPersistentParkConfirmation") {
                    m_persistentPark = PersistentParkToBuy();
                    m_persistentVisit = Visit::Entering;
                    Log("buys the park " + m_persistentPark + " on the world map");
                }
                Tap(c, top.name, top.name == "BuyPersistentParkConfirmation" ? "to buy the park" : "to go to the world map");
                return;
            }
    if (top.name == "GoToPersistentParkConfirmation" && (m_closeTries["world map"] > 0 || m_persistentVisit == Visit::Leaving))
        for (auto& c : controls)
            if (!Closes(c.object) && c.name.find("Button") != std::string::npos) {
                Tap(c, top.name, "to go back to its park");
                return;
            }
    if (AnswerNoConnectionTip(top, controls)) return;
    if (m_playEverything && BuyInShop(top)) return;
    int& taps = m_tapsIn[top.name];
    // Inside a special park it means to stay in, the player answers the way back with its close.
    if (top.name == "NavigateMainParkConfirmation" && m_visit == Visit::Inside) taps = 0;
    if (PlaceFromCollection(top)) return;
    if (top.root && FollowRunningStep(top)) return;
    if (top.root && SeekUnseen(top.root, top.name)) return;
    if (taps < 0) {
        std::vector<Target> inside;
        for (auto& c : controls)
            if (!Closes(c.object) && !Forbidden(c.name)) inside.push_back(c);
        // On the progress screen a reached milestone is claimed before anything else is tried.
        std::vector<Target> claims;
        if (top.name == "ReportAndTrophiesPopup")
            for (auto& c : inside)
                if (c.name.find("ClaimButton") != std::string::npos) claims.push_back(c);
        if (!claims.empty()) inside = claims;
        if (const Target* t = Pick(inside, top.name)) {
            ++taps;
            m_insideTapAt[top.name] = m_frame;
            Tap(*t, top.name, "in " + top.name);
            return;
        }
    }
    // Done with it: closed as a player closes it, with no more taps inside (a tap
    // there may open a plate again, over the close just uncovered).
    taps = 0;
    int& tries = m_closeTries[top.name];
    if (++tries > kCloseTries) {
        Log(top.name + " does not close");
        m_stuck.insert(top.name);
        if (m_gate) m_gate->ScreenStuck(top.name, m_frame);
        return;
    }
    // The screen's own close first: of the closes inside it, the one nearest its root (a plate
    // opened inside, like the handbook's message, has a close of its own deeper down; while
    // the plate covers the screen's close, the plate's is the only one and goes first).
    const Target* close = nullptr;
    auto depth = [&top](const Target& t) { return DepthUnder(t.object, top.root); };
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
    else Log("finds no way to close " + top.name + WhyNoClose(top.root));
}

namespace {
template <class T>
T* Find() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

Engine::GameObject* ParkButton() {
    auto* hud = Find<ParkFeatures::ParksHUDController>();
    auto* element = hud ? hud->CurrentButton() : nullptr;
    return element && element->m_button ? element->m_button->gameObject() : nullptr;
}
}  // namespace

bool LongSessionPlayer::TapControl(Engine::GameObject* control, const std::string& scope, const std::string& why) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rect = control->GetComponent<Engine::UI::RectTransform>();
    if (!rect) return false;
    const Engine::Vector2 at = rect->ScreenRect().center();
    if (!InWindow(at) || TouchTargetAt(at) != control) return false;
    Tap({control, NameOf(control), at}, scope, why);
    return true;
}

bool LongSessionPlayer::VisitSpecialPark(const std::vector<Screen>& screens) {
    auto* parks = Parks();
    const ParksSystem::ParkInfo* current = parks ? parks->CurrentPark() : nullptr;
    if (!current || parks->InWorldMap()) return false;
    const std::string top = screens.empty() ? std::string() : screens.back().name;
    if (current->parkType == ParksSystem::ParkType::Special) {
        if (m_visit == Visit::None || m_visit == Visit::Entering) {
            m_visit = Visit::Inside;
            m_looksInside = 0;
            // How long it plays there is the seed's: a short visit or a long one.
            if (m_playEverything) m_specialParkLooks = kSpecialParkLooks / 2 + static_cast<int>(m_random() % (2 * kSpecialParkLooks));
            Log("enters the special park " + current->id + " for " + std::to_string(m_specialParkLooks) + " looks");
        }
        if (m_visit == Visit::Inside && m_calendar == Calendar::Open) ++m_goalLooks;
        if (m_visit == Visit::Inside && ++m_looksInside >= m_specialParkLooks && !RideBuildHoldsVisit() && !CalendarHoldsVisit())
            m_visit = Visit::Leaving;
        if (screens.empty() && ClaimGoals()) return true;
        if (m_visit != Visit::Leaving) return false;
        if (top == Popups::ToString(Popups::Popup::NavigateMainParkConfirmation)) {
            auto* confirm = Find<ParkFeatures::NavigateMainParkConfirmationPopup>();
            return confirm && TapControl(confirm->m_okButton->gameObject(), top, "to go back to the main park");
        }
        return screens.empty() && TapControl(ParkButton(), "park", "to leave the special park");
    }
    if (m_visit == Visit::Leaving || (m_visit == Visit::Inside && current->parkType == ParksSystem::ParkType::Main)) {
        m_visit = Visit::Done;
        Log("leaves the special park for the main park");
        return false;
    }
    // Taken out of the special park before its visit was over (its results, say): it goes back in.
    if (m_visit == Visit::Done && CalendarHoldsVisit()) m_visit = Visit::None;
    if (m_visit != Visit::None && m_visit != Visit::Entering) return false;
    const std::string& special = parks->SpecialParkAvailable();
    if (current->parkType != ParksSystem::ParkType::Main || special.empty() || !parks->IsParkOpened(special)) return false;
    if (top == Popups::ToString(Popups::Popup::SpecialParkWelcome)) {
        auto* welcome = Find<ParkFeatures::SpecialParkWelcomePopup>();
        if (welcome && welcome->ShowsOpen() && TapControl(welcome->m_okButton->gameObject(), top, "to enter the special park")) {
            m_visit = Visit::Entering;
            return true;
        }
        return false;
    }
    return screens.empty() && TapControl(ParkButton(), "park", "to visit the open special park");
}

namespace {
// The available special park's record in the save (null while none is announced).
Progress::ParkData* SpecialParkRecord(const std::string& parkId) {
    auto* container = BaseParksContainer();
    auto* player = container ? container->TryResolve<Progress::IPlayerService>() : nullptr;
    if (parkId.empty() || !player || !player->IsPlayerDataLoaded()) return nullptr;
    const auto& parks = player->Progress().parksData;
    const auto* entry = parks ? parks->TryGet(parkId) : nullptr;
    return entry ? entry->get() : nullptr;
}

double SecondsUntil(Engine::DateTime when) { return (when - Clock::ServerTimerManager::PublishedDateTime()).TotalSeconds(); }
}  // namespace

bool LongSessionPlayer::CalendarHoldsVisit() const {
    if (m_calendar != Calendar::Open && m_calendar != Calendar::Finishing) return false;
    // The finish is met inside: the player stays until the park ends and its results take it out.
    if (m_finishIn == FinishIn::SpecialPark) return true;
    return !m_goalClaimed && m_goalLooks < kGoalLooksAtMost;
}

bool LongSessionPlayer::ClaimGoals() {
    auto* parks = Parks();
    auto* record = SpecialParkRecord(parks ? parks->CurrentParkId().value_or("") : std::string());
    if (!record) return false;
    const bool waiting = record->listGoalsToClaim && !record->listGoalsToClaim->empty();
    if (m_claimTappedAt >= 0 && !waiting) {
        m_claimTappedAt = -1;
        if (!m_goalClaimed) Log("claims the goals reached in " + parks->CurrentParkId().value_or("") + " with " + std::to_string(record->tokens) + " tokens");
        m_goalClaimed = true;
    }
    // A claim under way (its reward presentation) is waited for.
    if (!waiting || (m_claimTappedAt >= 0 && m_frame - m_claimTappedAt < 10 * m_framesPerLook)) return false;
    auto* hud = Find<ParkFeatures::SpecialParksHUD>();
    if (!hud || !hud->m_claimRewardsButton) return false;
    if (!TapControl(hud->m_claimRewardsButton->gameObject(), "park", "to claim the goals reached (" + std::to_string(record->tokens) + " tokens)"))
        return false;
    m_claimTappedAt = m_frame;
    return true;
}

std::optional<LongSessionPlayer::Restart> LongSessionPlayer::CalendarRestartDue() {
    if (!m_playEverything || !m_ownTurn || m_calendar == Calendar::Over || m_frame < m_calendarFrom) return std::nullopt;
    auto* parks = Parks();
    if (!parks || parks->InWorldMap()) return std::nullopt;
    const std::string special = parks->SpecialParkAvailable();
    const Progress::ParkData* record = SpecialParkRecord(special);
    const ParksSystem::ParkInfo* current = parks->CurrentPark();
    if (!current) return std::nullopt;
    switch (m_calendar) {
        case Calendar::Announced: {
            if (!record || SecondsUntil(record->parkFinishDate) <= 0) return std::nullopt;
            // Where the finish is to find the player, and how long before (or, away, after) it it comes back.
            const auto draw = m_random() % 3;
            m_finishIn = draw == 0 ? FinishIn::SpecialPark : draw == 1 ? FinishIn::MainPark : FinishIn::Away;
            m_finishLead = 30 + static_cast<double>(m_random() % 270);
            m_calendar = Calendar::Open;
            const double untilOpen = SecondsUntil(record->parkStartDate);
            if (untilOpen <= 0) return std::nullopt;  // open already: played as it is
            const double away = std::ceil(untilOpen) + 60 + static_cast<double>(m_random() % 600);
            Log("stays away until the special park " + special + " has opened (" + std::to_string(std::lround(away)) + " s)");
            return Restart{away, "until the special park opens"};
        }
        case Calendar::Open: {
            if (!record) {
                m_calendar = Calendar::Over;  // ended without the player's restart (a short week)
                return std::nullopt;
            }
            if (CalendarHoldsVisit() && m_finishIn != FinishIn::SpecialPark) return std::nullopt;
            if (m_finishIn == FinishIn::SpecialPark
                    ? (current->parkType != ParksSystem::ParkType::Special || (!m_goalClaimed && m_goalLooks < kGoalLooksAtMost))
                    : current->parkType != ParksSystem::ParkType::Main)
                return std::nullopt;
            const double untilFinish = SecondsUntil(record->parkFinishDate);
            const double away = m_finishIn == FinishIn::Away ? untilFinish + m_finishLead : untilFinish - m_finishLead;
            m_calendar = Calendar::Finishing;
            if (away <= 0) return std::nullopt;
            const char* where = m_finishIn == FinishIn::SpecialPark ? "in the special park"
                                : m_finishIn == FinishIn::MainPark  ? "in the main park"
                                                                    : "while away";
            Log("stays away until the special park " + special + " is about to end; its finish comes " + where + " (" +
                std::to_string(std::lround(m_finishLead)) + " s " + (m_finishIn == FinishIn::Away ? "after" : "before") + ")");
            return Restart{std::ceil(away), std::string("until the special park's end, met ") + where};
        }
        case Calendar::Finishing:
            if (special.empty() || !record) {
                m_calendar = Calendar::Over;
                Log("lived through the special park's week");
            }
            return std::nullopt;
        case Calendar::Over:
            break;
    }
    return std::nullopt;
}

std::string LongSessionPlayer::PersistentParkToBuy() const {
    if (m_frame < m_buyParksFrom) return {};
    auto* parks = Parks();
    auto* container = BaseParksContainer();
    auto* islands = container ? container->TryResolve<ParksSystem::IWorldMapIslandsManager>() : nullptr;
    auto* ledger = container ? container->TryResolve<Currencies::IPlayerCurrencyManager>() : nullptr;
    if (!parks || !islands || !ledger || !parks->Parks()) return {};
    std::string cheapest;
    int64_t lowest = 0;
    for (const auto& [id, park] : *parks->Parks()) {
        // A park whose island the map has not shown yet is for sale too (its record comes with the first look).
        const auto state = islands->GetIslandState(id);
        if (park.parkType != ParksSystem::ParkType::Persistent ||
            (state != ParksSystem::WorldMapIslandState::ForSale && state != ParksSystem::WorldMapIslandState::Unknown))
            continue;
        const auto info = islands->GetParkIslandInfo(id);
        if (ledger->GetCurrency(info.currency) < info.cost || (!cheapest.empty() && info.cost >= lowest)) continue;
        cheapest = id;
        lowest = info.cost;
    }
    return cheapest;
}

bool LongSessionPlayer::VisitPersistentPark(const std::vector<Screen>& screens) {
    auto* parks = Parks();
    if (!parks || parks->InWorldMap()) return false;
    const std::string current = parks->CurrentParkId().value_or("");
    const ParksSystem::ParkInfo* park = parks->CurrentPark();
    // A park for sale it can pay for: the player goes to the world map to buy it.
    if (m_persistentVisit == Visit::None) {
        if (!park || park->parkType != ParksSystem::ParkType::Main || !screens.empty() || PersistentParkToBuy().empty()) return false;
        for (const auto& c : VisibleControls(nullptr))
            if (c.name == "SafeArea/WorldMapButton") {
                Tap(c, "park", "to buy a park for sale on the world map");
                return true;
            }
        return false;
    }
    if (m_persistentVisit == Visit::Entering && current == m_persistentPark) {
        m_persistentVisit = Visit::Inside;
        m_persistentLooks = 0;
        Log("enters the persistent park " + current);
    }
    if (m_persistentVisit == Visit::Inside && current == m_persistentPark && ++m_persistentLooks >= kSpecialParkLooks &&
        !RideBuildHoldsVisit()) {
        m_persistentVisit = Visit::Leaving;
        Log("leaves the persistent park " + current + " for the main park");
    }
    if (m_persistentVisit == Visit::Leaving && current == "main") {
        // Back home: a later look at the map may buy the next park for sale.
        m_persistentVisit = Visit::None;
        Log("is back in the main park");
        return false;
    }
    if (m_persistentVisit != Visit::Leaving || !screens.empty()) return false;
    for (const auto& c : VisibleControls(nullptr))
        if (c.name == "SafeArea/WorldMapButton") {
            Tap(c, "park", "to leave the persistent park for the world map");
            return true;
        }
    return false;
}

bool LongSessionPlayer::OpenProgressScreen() {
    // The goal screens the HUD leads to, once each as soon as its button shows:
    // the task board, the season pass and a special park's leaderboard.
    static const std::pair<const char*, const char*> kScreens[] = {
        {"TaskBoardButton", "TaskBoard"}, {"PassButton", "Pass"}, {"LeaderboardButton", "Leaderboard"}};
    // A tap the game did not answer (a notice that must come first holds other popups back)
    // is tried again a while later, not at every look.
    constexpr long kRetryLooks = 20;
    const auto controls = VisibleControls(nullptr);
    for (const auto& [button, screen] : kScreens) {
        if (m_screensSeen.count(screen)) continue;
        auto last = m_progressTaps.find(screen);
        if (last != m_progressTaps.end() && m_frame - last->second < kRetryLooks * m_framesPerLook) continue;
        for (const auto& c : controls)
            if (c.object->name() == button) {
                m_progressTaps[screen] = m_frame;
                Tap(c, "park", "to open " + std::string(screen));
                return true;
            }
    }
    return false;
}

bool LongSessionPlayer::OwnsUnplacedMascot() const {
    auto* container = BaseParksContainer();
    auto* player = container ? container->TryResolve<Progress::IPlayerService>() : nullptr;
    const Config* config = Config::Instance();
    if (!player || !player->IsPlayerDataLoaded() || !config || !config->HasData()) return false;
    const auto& progress = player->Progress();
    for (const auto& row : config->Mascots())
        if (progress.GetMascotLevel(row.id) >= 1 && !(progress.currentParkData && progress.currentParkData->IsMascotPlaced(row))) return true;
    return false;
}

bool LongSessionPlayer::LacksAMascot() const {
    auto* container = BaseParksContainer();
    auto* player = container ? container->TryResolve<Progress::IPlayerService>() : nullptr;
    const Config* config = Config::Instance();
    if (!player || !player->IsPlayerDataLoaded() || !config || !config->HasData()) return false;
    for (const auto& row : config->Mascots())
        if (player->Progress().GetMascotLevel(row.id) < 1) return true;
    return false;
}

bool LongSessionPlayer::OwnedUnplacedMascotCard(Engine::GameObject* button) const {
    auto* parent = button && button->transform()->parent() ? button->transform()->parent()->gameObject() : nullptr;
    auto* card = parent ? parent->GetComponent<Collection::MascotCollectionItem>() : nullptr;
    auto* container = BaseParksContainer();
    auto* player = container ? container->TryResolve<Progress::IPlayerService>() : nullptr;
    const Config* config = Config::Instance();
    if (!card || !player || !player->IsPlayerDataLoaded() || !config || !config->HasData()) return false;
    const auto& progress = player->Progress();
    if (progress.GetMascotLevel(card->ElementId()) < 1) return false;
    // On its way to place one mascot, the player opens that one's card.
    if (!m_mascotToPlace.empty() && Mascot::CurrentMascotId(card->ElementId()) != m_mascotToPlace) return false;
    for (const auto& row : config->Mascots())
        if (row.id == card->ElementId()) return !(progress.currentParkData && progress.currentParkData->IsMascotPlaced(row));
    return false;
}

bool LongSessionPlayer::FollowRunningStep(const Screen& top) {
    // The collection's step waits for a mascot placed from its card: the player
    // who opened the collection while it runs does what the step asks.
    const auto started = m_stepsStarted.find(Tutorial::TutorialStep::CollectionScreen);
    if (started == m_stepsStarted.end() || Tutorial::TutorialController::IsStepCompleted(started->first)) return false;
    if (!OwnsUnplacedMascot()) {
        // No mascot to place yet: the mascot chest opened the shop at its boxes, and one is bought (or taken free).
        // A box bought from the shop is bought on its content plate; a mascot's first level takes a few.
        constexpr int kMascotBoxes = 8;
        if (top.name == "GachaContentInfo") {
            for (const auto& c : VisibleControls(top.root))
                if (c.name == "Panel/Button" && m_seekTries["mascot box bought"] < kMascotBoxes) {
                    ++m_seekTries["mascot box bought"];
                    Tap(c, top.name, "to buy a mascot box, as the running tutorial step CollectionScreen asks");
                    return true;
                }
            return false;
        }
        if (top.name != "Shop") return false;
        const auto controls = VisibleControls(top.root);
        for (const char* wanted : {"GachaShopItem/FreeButton", "GachaShopItem/GemsButton"})
            for (const auto& c : controls) {
                if (c.name != wanted || m_seekTries[c.name] >= kMascotBoxes) continue;
                // Only a box of the mascot tab gives a mascot.
                auto* tile = c.object->transform()->parent() ? c.object->transform()->parent()->gameObject()->GetComponent<Gacha::GachaShopItemElement>() : nullptr;
                const Config* config = Config::Instance();
                bool mascotBox = false;
                if (tile && config)
                    for (const auto& box : config->GachaBoxes())
                        if (box.id == tile->GachaBoxId()) mascotBox = box.shopCategory == Shops::ShopCategory::MascotGacha;
                if (!mascotBox) continue;
                ++m_seekTries[c.name];
                Tap(c, top.name, "for a mascot, as the running tutorial step CollectionScreen asks");
                return true;
            }
        // Opened elsewhere than at its mascot boxes, the shop is paged through to them.
        for (const auto& c : controls)
            if (c.name == "Panel/NextPage" && m_seekTries["shop page for a mascot"] < 3 * kSeekTries) {
                ++m_seekTries["shop page for a mascot"];
                Tap(c, top.name, "to the shop's mascot boxes, as the running tutorial step CollectionScreen asks");
                return true;
            }
        return false;
    }
    return TapTowardsPlaceButton(top, "", "as the running tutorial step CollectionScreen asks");
}

bool LongSessionPlayer::TapTowardsPlaceButton(const Screen& top, const std::string& triesKey, const std::string& why) {
    if (top.name != "CollectionScreen" && top.name != "MascotsCollectionItem") return false;
    for (const char* wanted : {"PlaceButton", "MascotCard/CardButton", "Tabs/MascotsTab"})
        for (const auto& c : VisibleControls(top.root)) {
            const bool match = std::string(wanted).find('/') == std::string::npos
                                   ? c.name.size() >= std::strlen(wanted) && c.name.compare(c.name.size() - std::strlen(wanted), std::string::npos, wanted) == 0
                                   : c.name == wanted;
            if (!match || m_seekTries[triesKey + c.name] >= kSeekTries) continue;
            // Of the mascot cards, one of a mascot the player owns and has not placed: only its detail offers Place.
            if (c.name == "MascotCard/CardButton" && !OwnedUnplacedMascotCard(c.object)) continue;
            ++m_seekTries[triesKey + c.name];
            Tap(c, top.name, why);
            return true;
        }
    return false;
}

namespace {
ParksSystem::DecorationPlacement* MascotBeingPlaced();
}  // namespace

bool LongSessionPlayer::PlaceFromCollection(const Screen& top) {
    if (m_mascotToPlace.empty() || !top.root) return false;
    // Once its Place button was tapped, the placement over the park takes over: the menu left
    // open over it is closed.
    if (MascotBeingPlaced()) {
        if (top.name == "menu MenuMain")
            for (const auto& c : VisibleControls(top.root))
                if (Closes(c.object)) {
                    Tap(c, top.name, "to close the menu over " + m_mascotToPlace + " being placed");
                    return true;
                }
        return false;
    }
    const std::string key = "to place " + m_mascotToPlace + ": ";
    if (top.name == "menu MenuMain") {
        for (const auto& c : VisibleControls(top.root))
            if (c.name == "MenuMain/CollectionButton" && m_seekTries[key + c.name] < kSeekTries) {
                ++m_seekTries[key + c.name];
                Tap(c, top.name, "to the collection, to place " + m_mascotToPlace + " from its card");
                return true;
            }
        return false;
    }
    return TapTowardsPlaceButton(top, key, "to place " + m_mascotToPlace + " from its card");
}

bool LongSessionPlayer::SeekUnseen(Engine::GameObject* root, const std::string& scope) {
    auto* parks = Parks();
    if (!parks) return false;
    const auto controls = VisibleControls(root);
    // Until the world map has been announced every popup request waits for it:
    // the player answers its call first.
    if (parks->IsWorldMapPendingToPopUp()) {
        for (const auto& c : controls)
            if (c.name == "SafeArea/WorldMapButton" && m_seekTries[c.name] < kSeekTries) {
                ++m_seekTries[c.name];
                Tap(c, scope, "to see the world map that calls");
                return true;
            }
        return false;
    }
    // The collection's step, once a mascot can be placed, is followed to the collection through the menu.
    const auto collectionStep = m_stepsStarted.find(Tutorial::TutorialStep::CollectionScreen);
    if (collectionStep != m_stepsStarted.end() && !Tutorial::TutorialController::IsStepCompleted(collectionStep->first) &&
        OwnsUnplacedMascot()) {
        for (const char* wanted : {"SafeArea/MenuButton", "MenuMain/CollectionButton"})
            for (const auto& c : controls) {
                const std::string tries = std::string("step's collection via ") + wanted;
                if (c.name != wanted || m_seekTries[tries] >= kSeekTries) continue;
                ++m_seekTries[tries];
                Tap(c, scope, "to the collection, to place a mascot as the running tutorial step CollectionScreen asks");
                return true;
            }
    }
    const bool menuNeeded = !m_screensSeen.count("CollectionScreen") || !m_screensSeen.count("Settings") || !m_screensSeen.count("Shop") ||
                            !m_screensSeen.count("Tutorial") || !m_screensSeen.count("FriendReferralMenu");
    for (const Opener& opener : kOpeners) {
        // The main menu is sought again while a screen behind it is unseen, even once the
        // menu itself was seen (the HUD's own round may have opened it for its build tab).
        const bool mainMenu = std::string(opener.screen) == "menu MenuMain";
        if (mainMenu ? !menuNeeded : m_screensSeen.count(opener.screen) > 0) continue;
        for (const auto& c : controls) {
            if (c.name != opener.control || m_seekTries[c.name] >= kSeekTries) continue;
            ++m_seekTries[c.name];
            Tap(c, scope, std::string("to see ") + opener.screen);
            return true;
        }
    }
    return false;
}

void LongSessionPlayer::ActInPark() {
    // A chest a running tutorial step points at comes first, as the step's text asks.
    if (TapChest()) return;
    if (OpenProgressScreen()) return;
    if (SeekUnseen(nullptr, "park")) return;
    switch (m_random() % 10) {
        case 5:
            if (TapPlacedBuilding()) return;
            break;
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
    // A new ride waiting for its first rider holds the player in the park: what leaves it is not tapped.
    const bool held = RideBuildHoldsVisit();
    Engine::GameObject* leave = held ? ParkButton() : nullptr;
    for (auto& c : VisibleControls(nullptr))
        if (!Forbidden(c.name) && !Closes(c.object) && !(held && (c.name == "SafeArea/WorldMapButton" || c.object == leave)))
            controls.push_back(c);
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
        if (ride && InPlayArea(go->transform()->position(), at) && !TouchTargetAt(at)) rides.push_back({go, go->name(), at});
    }
    const Target* t = Pick(rides, "ride");
    if (t) Tap(*t, "ride", "a ride in the park");
    return t != nullptr;
}

bool LongSessionPlayer::TapPlacedBuilding() {
    // What the player can tap in the park besides the rides: stands, decorations, fans, vaults,
    // huts, shows, trophies. A tap on one opens its upgrade panel (or offers it for sale); one
    // off the screen is looked at first, as a player drags the park over to it.
    std::vector<Target> placed;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* building = go->GetComponent<ParkBuildings::Building>();
        if (!building || !go->GetComponent<ParksSystem::Draggable>()) continue;
        bool ride = false;
        for (const auto& c : go->components())
            if (dynamic_cast<IRideTapTarget*>(c.get())) ride = true;
        if (!ride) placed.push_back({go, "building " + building->GetBuildingId(), {}});
    }
    const Target* t = Pick(placed, "building");
    if (!t) return false;
    Target target = *t;
    const Engine::Vector3 position = target.object->transform()->position();
    if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
        Log("looks over to " + target.name);
        // Where the park's bounds let the camera go: the building may still lie off the screen or under a control.
        if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) return true;
    }
    Tap(target, "building", "a building placed in the park");
    return true;
}

bool LongSessionPlayer::TapChest() {
    using Tutorial::TutorialStep;
    using Tutorial::TutorialStepState;
    Engine::GameObject* chest = nullptr;
    bool forMascot = false;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if ((go->GetComponent<Gacha::PedestalBuildingGachaBox>() && TutorialStepState::IsStepActive(TutorialStep::AttractionChest)) ||
            (go->GetComponent<Gacha::MascotGachaBox>() && TutorialStepState::IsStepActive(TutorialStep::MascotBox))) {
            chest = go;
            break;
        }
        // The collection's step waits for a mascot: without one the mascot chest leads to the shop's mascot boxes.
        if (go->GetComponent<Gacha::MascotGachaBox>() && TutorialStepState::IsStepActive(TutorialStep::CollectionScreen) &&
            !OwnsUnplacedMascot() && m_seekTries["mascot chest"] < kSeekTries && m_seekTries["mascot chest look"] < 3 * kSeekTries) {
            forMascot = true;
            chest = go;
            break;
        }
    }
    if (!chest) return false;
    Target target{chest, "chest " + chest->name(), {}};
    const Engine::Vector3 position = chest->transform()->position();
    if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
        if (forMascot) ++m_seekTries["mascot chest look"];
        Log("looks over to " + target.name);
        if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) return true;
    }
    if (forMascot) ++m_seekTries["mascot chest"];
    Tap(target, "chest", forMascot ? "the mascot chest, for a mascot the collection's step can place" : "a chest that hands out its box");
    return true;
}

bool LongSessionPlayer::TapHall() {
    // The park's own halls (the cinema) open their popup on a tap: one open in the park whose
    // popup has not been seen yet is looked over to and tapped, a few tries at most.
    struct Hall {
        const char* screen;
        bool (*is)(Engine::GameObject*);
    };
    // Until the world map has been announced every popup request waits for it.
    if (auto* parks = Parks(); !parks || parks->IsWorldMapPendingToPopUp()) return false;
    static const Hall kHalls[] = {
        {"Cinema", [](Engine::GameObject* go) { return go->GetComponent<ParkFeatures::Cinema>() != nullptr; }},
        // The stage opens its popup while idle (it shows when the tuning record offers concerts).
        {"Concert", [](Engine::GameObject* go) {
             auto* stage = go->GetComponent<ParkFeatures::StarConcert>();
             return stage && stage->State() == ParkBuildings::AttractionState::Inactive;
         }},
    };
    for (const Hall& hall : kHalls) {
        if (m_screensSeen.count(hall.screen)) continue;
        const std::string key = std::string("hall ") + hall.screen;
        if (m_seekTries[key] >= 4 * kSeekTries) continue;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
            if (!go->activeInHierarchy() || !hall.is(go)) continue;
            ++m_seekTries[key];
            Target target{go, key, {}};
            Engine::Vector3 position = go->transform()->position();
            // A hall near the top of the park is tapped on its lower half, clear of the HUD's band.
            if (Engine::Vector2 at; !InPlayArea(position, at))
                if (Engine::Vector3 lower{position.x, position.y - 0.8f, position.z}; InPlayArea(lower, at)) position = lower;
            if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
                // The controls that follow the park's points settle after the camera: the tap waits a look.
                VEventManager::EventManager::Instance().Raise(GameEvents::CameraMove{
                    .pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
                Engine::Vector2 at;
                const bool seen = InPlayArea(position, at);
                auto* cover = seen ? TouchTargetAt(at) : nullptr;
                Log("looks over to " + key + (!seen ? " (off the screen)" : cover ? " (under " + cover->name() + ")" : ""));
                return true;
            }
            Tap(target, "hall", std::string("to see ") + hall.screen);
            return true;
        }
    }
    return false;
}

bool LongSessionPlayer::TapOfferButton() {
    if (m_hudWaiting) return false;
    if (auto* parks = Parks(); !parks || parks->IsWorldMapPendingToPopUp()) return false;
    // A running tutorial step holds the offers' popups back until it ends: not while one runs.
    for (const auto& [step, frame] : m_stepsStarted)
        if (Tutorial::TutorialStepState::IsStepActive(step)) return false;
    auto* container = BaseParksContainer();
    auto* hud = container ? container->TryResolve<Screens::OfferHUDController>() : nullptr;
    auto* views = container ? container->TryResolve<Shops::IOffersViewFactory>() : nullptr;
    if (!hud || !views) return false;
    const auto controls = VisibleControls(nullptr);
    for (const auto& [offerId, element] : hud->Buttons()) {
        if (m_offersTapped.count(offerId) || !element || !element->m_offerButton) continue;
        const Popups::Popup popup = views->GetPopupTypeByOfferId(offerId);
        for (const auto& c : controls) {
            if (c.object != element->m_offerButton->gameObject()) continue;
            m_offersTapped.insert(offerId);
            m_offerControl = c.name;
            m_offerOpens = Popups::ToString(popup);
            m_offerHud = HudButton{m_offerControl.c_str(), m_offerOpens.c_str(), ""};
            m_hudWaiting = &m_offerHud;
            m_hudWaitUntil = m_frame + kHudAnswerLooks * m_framesPerLook;
            m_hudAnswer.clear();
            m_coverage.FeatureReached(PlayCoverage::kOfferButtons);
            Tap(c, "park", "the HUD button of the offer " + offerId + ", which opens " + m_offerOpens);
            return true;
        }
    }
    return false;
}

bool LongSessionPlayer::TapVIPBuilding() {
    // The VIP club's building opens the passes (or the running pass's status) on a tap: once the
    // club's area is open it is looked over to and tapped once, a few looks at most.
    if (m_vipBuildingTapped || m_seekTries["vip building"] >= 4 * kSeekTries) return false;
    if (auto* parks = Parks(); !parks || parks->IsWorldMapPendingToPopUp()) return false;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        auto* club = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::VIPClubDraggable>() : nullptr;
        if (!club || !club->IsTappable()) continue;
        ++m_seekTries["vip building"];
        Target target{go, "the VIP club's building", {}};
        const Engine::Vector3 position = go->transform()->position();
        if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
            // The controls that follow the park's points settle after the camera: the tap waits a look.
            VEventManager::EventManager::Instance().Raise(GameEvents::CameraMove{.pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
            Engine::Vector2 at;
            const bool seen = InPlayArea(position, at);
            auto* cover = seen ? TouchTargetAt(at) : nullptr;
            Log("looks over to " + target.name + (!seen ? " (off the screen)" : cover ? " (under " + NameOf(cover) + ")" : ""));
            return true;
        }
        m_vipBuildingTapped = true;
        Tap(target, "building", "to see the VIP club");
        return true;
    }
    return false;
}

bool LongSessionPlayer::TapLike() {
    std::vector<Target> likes;
    int n = 0;
    for (ILikeTapTarget* like : LikeTapTargets::AllShowing()) {
        Engine::Vector2 at;
        if (InPlayArea(like->TapPosition(), at) && !TouchTargetAt(at)) likes.push_back({nullptr, "like " + std::to_string(n++), at});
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
    // A text field tapped is typed into through the platform's text input, as a
    // player with a keyboard does, and the entry ended with Return.
    if (target.object && target.object->GetComponent<Engine::UI::InputField>()) {
        // A park's name in the language on show, as its player would write it.
        const auto language = VModules::Localization::Localization::language();
        const bool english = language && language->name.find("English") != std::string::npos;
        const std::string typed = target.name.find("Code") != std::string::npos ? "BUSTLE2026" : english ? "Sunny Park" : "阳光乐园 Sunny";
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strncpy(text.text.text, typed.c_str(), sizeof(text.text.text) - 1);
        m_queue.push_back(text);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_RETURN;
        m_queue.push_back(key);
        key.type = SDL_KEYUP;
        m_queue.push_back(key);
        Log("types \"" + typed + "\" into " + target.name + " and presses Return");
    }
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
            if (InPlayArea(at, from) && InPlayArea({at.x + d[0], at.y + d[1], at.z}, to)) {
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
    // The collection shows the mascots of the park the player is in.
    auto* parks = Parks();
    const auto parkId = parks ? parks->CurrentParkId() : std::nullopt;
    auto ofThisPark = [&](const std::string& mascotId) {
        if (!parkId) return false;
        for (const auto& content : config->ParksContent())
            if (content.id == *parkId)
                return std::find(content.mascotIds.begin(), content.mascotIds.end(), mascotId) != content.mascotIds.end();
        return false;
    };
    for (const auto& row : config->Mascots()) {
        if (m_mascotsLeftUnplaced.count(row.id) || !ofThisPark(row.id)) continue;
        // Asked only: a player places it from its card in the collection, reached through the menu.
        if (!actions->PlaceMascot(row.id)->Query().Allowed()) continue;
        if (m_mascotToPlace != row.id) {
            m_mascotToPlace = row.id;
            m_collectionTrips = 0;
        }
        if (m_collectionTrips >= kCollectionTrips) {
            Log("finds no way to the Place button of " + row.id + " in the collection");
            m_mascotsLeftUnplaced.insert(row.id);
            m_mascotToPlace.clear();
            continue;
        }
        for (const auto& c : VisibleControls(nullptr))
            if (c.name == "SafeArea/MenuButton") {
                ++m_collectionTrips;
                m_mascotSpotsTried = 0;
                // Each trip taps its way afresh.
                for (auto it = m_seekTries.begin(); it != m_seekTries.end();)
                    it = it->first.rfind("to place ", 0) == 0 ? m_seekTries.erase(it) : std::next(it);
                Tap(c, "park", "to the menu's collection, to place " + row.id + " from its card");
                return true;
            }
        return false;
    }
    // The collection's step waits for a mascot put down from its card. The tutorial's own
    // box is handed out only while its step runs, so a player who let it pass buys a mascot
    // box in the shop, as the collection's "get more" invites (a few, until a mascot is won).
    // A player who has played a while buys them too, to collect and place each mascot it
    // does not own yet (a few boxes at most: the gems have other uses).
    const bool forStep = Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::CollectionScreen);
    const bool forPark = m_frame >= kMascotlessLooks * m_framesPerLook && !OwnsUnplacedMascot() && LacksAMascot();
    if (m_mascotBoxesBought < kMascotBoxesAtMost && (forStep || forPark)) {
        auto buy = actions->BuyWithCurrency(kMascotBoxItem);
        const auto query = buy->Query();
        if (query.Allowed()) {
            ++m_mascotBoxesBought;
            Log(std::string("buys ") + kMascotBoxItem +
                (forStep ? ": the collection's step waits for a mascot and none is won" : ": some mascot is not collected yet"));
            return buy->Execute().Done();
        }
        // Asked again at later looks: the gems may come.
        if (!m_mascotBoxRefusalSaid) Log(std::string("cannot buy ") + kMascotBoxItem + " yet for a mascot: " + query.refusalTextId);
        m_mascotBoxRefusalSaid = true;
    }
    return false;
}

bool LongSessionPlayer::LookAtPlacedMascot() {
    if (m_mascotsPlaced == 0 || m_mascotPanelSeen || m_seekTries["placed mascot"] >= 4 * kSeekTries) return false;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* mascot = go->GetComponent<Mascot::Mascot>();
        if (!mascot || !mascot->Info() || MascotBeingPlaced()) continue;
        ++m_seekTries["placed mascot"];
        Target target{go, "placed mascot", {}};
        const Engine::Vector3 position = go->transform()->position();
        if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
            VEventManager::EventManager::Instance().Raise(GameEvents::CameraMove{
                .pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
            Log("looks over to the placed " + mascot->MascotId());
            return true;
        }
        m_mascotTapped = true;
        Tap(target, "mascot", "to see what the placed " + mascot->MascotId() + " does");
        return true;
    }
    return false;
}

void LongSessionPlayer::CheckMascotPanel() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* menu = go->GetComponent<Menu::UpgradeMenu>();
        if (!menu || menu->Shows() != Menu::UpgradeMenu::Showing::Mascot) continue;
        m_mascotPanelSeen = true;
        const bool shown = menu->m_mascotStats && menu->m_mascotStats->gameObject()->activeInHierarchy();
        const int figures = shown ? menu->m_mascotStats->ItemCount() : 0;
        if (figures > 0) {
            Log("sees " + menu->ShownMascotId() + "'s effect in its panel's stats bar (" + std::to_string(figures) + " figures)");
            return;
        }
        Log("sees no effect in the panel of the placed " + menu->ShownMascotId());
        if (m_gate) m_gate->DeadEnd("a placed mascot's upgrade panel shows no effect in its stats bar", m_frame);
        return;
    }
}

bool LongSessionPlayer::RecruitStaff() {
    // The magical girl is recruited in the handbook for the park's soft currency: once the player
    // can pay her price, it recruits her as the handbook's unlock button does (its intent).
    if (m_staffRecruited) return false;
    auto* container = BaseParksContainer();
    auto* player = container ? container->TryResolve<Progress::IPlayerService>() : nullptr;
    const Config* config = Config::Instance();
    if (!player || !player->IsPlayerDataLoaded() || !config || !config->HasData()) return false;
    if (player->Progress().currentParkId.value_or("") != Staff::kStaffPark) return false;
    if (Staff::StaffUnlocked(player, Staff::kMagicGirlId)) {
        m_staffRecruited = true;
        return false;
    }
    for (const auto& row : config->Staff()) {
        if (row.id != Staff::kMagicGirlId) continue;
        auto* ledger = container->TryResolve<Currencies::IPlayerCurrencyManager>();
        auto* actions = container->TryResolve<Actions::IPlayerActions>();
        if (!ledger || !ledger->IsCurrentParkAvailable() || !actions) return false;
        const auto currency = ledger->GetCurrencyWithType(row.currencyType);
        auto recruit = actions->UnlockHandbookEntry(row.id, true, currency, row.unlockCost);
        if (!recruit->Query().Allowed()) return false;
        m_staffRecruited = true;
        Log("recruits " + row.id + " in the handbook");
        const bool done = recruit->Execute().Done();
        // Her first turn starts at once; a few looks let her reach her ride.
        if (done) m_staffCheckAt = m_frame + 5 * m_framesPerLook;
        return done;
    }
    return false;
}

void LongSessionPlayer::CheckStaffAtWork() {
    m_staffCheckAt = -1;
    Staff::StaffMagicalGirl* girl = nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* found = go->GetComponent<Staff::StaffMagicalGirl>()) girl = found;
    // Left for another park (or the world map) since: she works only in the main park, looked for again later.
    if (!girl) {
        if (++m_staffLooks < kStaffLooksAtMost) m_staffCheckAt = m_frame + 10 * m_framesPerLook;
        return;
    }
    if (!girl->Working()) {
        Log(std::string(Staff::kMagicGirlId) + (girl->Resting() ? " rests between her turns" : " waits for an open ride"));
        return;
    }
    ParkBuildings::Attraction* ride = nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* a = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::Attraction>() : nullptr)
            if (a->GetBuildingId() == girl->CurrentBuild()) ride = a;
    if (ride && ride->TicketPriceMultiplier() == 2 && ride->ServerTimeFactor() == 2) {
        Log("sees " + std::string(Staff::kMagicGirlId) + " at work over " + girl->CurrentBuild() + ", its ticket and speed doubled");
        return;
    }
    Log("sees " + std::string(Staff::kMagicGirlId) + " over " + girl->CurrentBuild() + " without its ticket and speed doubled");
    if (m_gate) m_gate->DeadEnd("the magical girl works at a ride that does not run doubled", m_frame);
}

bool LongSessionPlayer::RenovateOrLaunchShow() {
    auto* container = BaseParksContainer();
    auto* actions = container ? container->TryResolve<Actions::IPlayerActions>() : nullptr;
    auto* ledger = container ? container->TryResolve<Currencies::IPlayerCurrencyManager>() : nullptr;
    if (!actions || !ledger || !ledger->IsCurrentParkAvailable()) return false;
    if (auto* parks = Parks(); !parks || parks->IsWorldMapPendingToPopUp()) return false;
    // The park's music is listened for first: a show launched at once would play its own.
    if (m_musicCheckAt >= 0) return false;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        auto* show = go->activeInHierarchy() ? go->GetComponent<ParkFeatures::BigShow>() : nullptr;
        if (!show || !show->Config()) continue;
        if (!show->Renovated()) {
            if (m_frame < m_nextShowUpgradeAt || show->ModuleMaxLevelReached()) continue;
            auto upgrade = actions->UpgradeModule(show->Id(), show->CurrentModuleId());
            const auto q = upgrade->Query();
            // The park's own upgrades come first: a step of the renovation only from a balance twice its price.
            if (!q.Allowed() || ledger->GetCurrency(q.currency) < 2 * q.price) continue;
            m_nextShowUpgradeAt = m_frame + 30 * m_framesPerLook;
            Log("renovates " + show->Id() + ": " + upgrade->Describe());
            return upgrade->Execute().Done();
        }
        if (show->State() != ParkFeatures::ShowStates::Ready || !show->ButtonsEnabled()) continue;
        for (Engine::GameObject* button : {show->m_launchButton, show->m_adButton}) {
            if (!button || !button->activeInHierarchy()) continue;
            const std::string key = "show " + show->Id();
            if (m_seekTries[key] >= 4 * kSeekTries) continue;
            ++m_seekTries[key];
            Target target{button, key, {}};
            const Engine::Vector3 position = button->transform()->position();
            if (!InPlayArea(position, target.at) || TouchTargetAt(target.at)) {
                VEventManager::EventManager::Instance().Raise(GameEvents::CameraMove{
                    .pos = {position.x, position.y, 0}, .immediately = true, .tempUnlockBounds = false});
                Log("looks over to " + key);
                return true;
            }
            Tap(target, "show", button == show->m_launchButton ? "to launch the show" : "to launch the show after an advertisement");
            return true;
        }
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
    m_mascotToPlace.clear();
    Log("puts " + std::string(e.mascot ? e.mascot->id : "a mascot") + " down in the park");
}

void LongSessionPlayer::OnShowFinished(const GameEvents::ShowFinished&) {
    ++m_showsEnded;
    // The next show of that building may be launched again, once its cooldown is over.
    for (auto it = m_seekTries.begin(); it != m_seekTries.end();)
        it = it->first.rfind("show ", 0) == 0 ? m_seekTries.erase(it) : std::next(it);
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

bool LongSessionPlayer::SeeShowThrough() {
    if (m_frame < m_nextLook || !m_queue.empty()) return false;
    m_nextLook = m_frame + m_framesPerLook;
    std::vector<Screen> shows;
    for (const auto& screen : OpenScreens())
        if (screen.name == kShowScreen) shows.push_back(screen);
    if (shows.empty() && std::find(m_shown.begin(), m_shown.end(), kShowScreen) == m_shown.end()) return false;
    NoteScreens(shows);
    if (shows.empty()) return false;
    ActInScreen(shows.back());
    return true;
}

bool LongSessionPlayer::BuyInShop(const Screen& top) {
    if (!top.root || top.name != "Shop") return false;
    auto* parks = Parks();
    const std::string key = (parks ? parks->CurrentParkId().value_or("") : std::string()) + "/" + top.name;
    if (m_shopsBoughtIn.count(key)) return false;
    // What the shop sells: packs for money, boxes for gems or free; the seed picks one.
    std::vector<Target> items;
    for (const auto& c : VisibleControls(top.root))
        if (c.name.size() >= 12 && (c.name.compare(c.name.size() - 12, 12, "/PriceButton") == 0 || c.name == "GachaShopItem/GemsButton" ||
                                    c.name == "GachaShopItem/FreeButton"))
            items.push_back(c);
    if (items.empty()) return false;  // a page with nothing for sale: the player pages on as usual
    m_shopsBoughtIn.insert(key);
    const Target& item = items[m_random() % items.size()];
    Tap(item, top.name, "to buy in the shop of " + key.substr(0, key.find('/')));
    return true;
}

void LongSessionPlayer::OnRewardedPurchase(const GameEvents::CurrencyChanged& e) {
    using Currencies::CurrencyReason;
    // A purchase's rewards, a special park's goals and a tournament's rewards are presented one by one.
    if (!m_playEverything || !m_ownTurn || e.delta <= 0 ||
        (e.reason != CurrencyReason::Offer && e.reason != CurrencyReason::Purchase && e.reason != CurrencyReason::ParkGoals &&
         e.reason != CurrencyReason::Tournament))
        return;
    if (m_leaveForMapUntil >= m_frame) return;  // one decision per purchase's rewards
    // One seed in three leaves as soon as it can, the rewards still on show.
    if (m_random() % 3 != 0) return;
    m_leaveForMapUntil = m_frame + kLeaveTries * m_framesPerLook;
    Log("leaves for the world map while its rewards are presented");
}

bool LongSessionPlayer::LeaveWhileRewardsShow(const std::vector<Screen>& screens) {
    if (m_leavingForMap && (screens.empty() || screens.front().name == "world map")) m_leavingForMap = false;  // on the map, or back
    if (m_leaveForMapUntil < m_frame) return false;
    auto* parks = Parks();
    if (!parks || parks->InWorldMap()) return false;
    for (const auto& c : VisibleControls(nullptr))
        if (c.name == "SafeArea/WorldMapButton") {
            m_leaveForMapUntil = -1;
            m_leavingForMap = true;
            Tap(c, "park", "to leave for the world map while the rewards are presented");
            return true;
        }
    return false;  // covered by a screen still: its close comes first, the map at the next look
}

bool LongSessionPlayer::AnswerNoConnectionTip(const Screen& top, const std::vector<Target>& controls) {
    if (!top.root || !ShownWithoutItsLayer(top.root->GetComponent<Popups::BasePopup>())) return false;
    // Its one button asks for the server time again: a player taps it every few seconds until
    // the connection is back and the game goes on; it is no screen that will not close.
    if (m_frame < m_tipRetryAt) return true;
    for (const auto& c : controls)
        if (!Forbidden(c.name)) {
            m_tipRetryAt = m_frame + kTipRetryLooks * m_framesPerLook;
            Tap(c, top.name, "to try the connection again");
            return true;
        }
    return false;
}

std::vector<std::string> LongSessionPlayer::ScreenCatalogue() {
    std::vector<std::string> screens;
    for (const auto& button : HudButtons())
        if (button.opens != std::string_view(kPlatformConversation)) screens.push_back(button.opens);
    for (const Opener& opener : kOpeners) screens.push_back(opener.screen);
    // The goal screens, the map's and the special park's ways in and out.
    for (const char* screen : {"Pass", "Leaderboard", "world map", "SpecialParkWelcome", "NavigateMainParkConfirmation",
                               "SpecialParkResults", "TournamentRewards", "GoToPersistentParkConfirmation", "BuyPersistentParkConfirmation"})
        screens.push_back(screen);
    return screens;
}

void LongSessionPlayer::NoteBindings() {
    const auto note = [&](const std::string& context, const Engine::DI::Container* container) {
        if (!container) return;
        for (const auto& b : container->DescribeBindings()) {
            std::string key = context + ": " + b.concreteName;
            if (b.built) m_bindingsBuilt.insert(key);
            if (m_bindingsMet.insert(key).second) m_bindingCatalogue.push_back(std::move(key));
        }
    };
    if (auto* project = Engine::DI::ProjectContext::Existing()) note("project", project->container());
    for (const auto& scene : Engine::SceneManager::LoadedScenes())
        if (auto* context = Engine::DI::SceneContext::ForScene(scene.handle)) note(scene.name, context->container());
}

void LongSessionPlayer::NoteCoverage() {
    // Contexts come and go with their scenes (a box-opening show, a park's level): every look.
    NoteBindings();
    // Every minute of looks is enough: a park is played for minutes, a building stands for good.
    if (m_coverageLooks++ % 60 != 0) return;
    auto* parks = Parks();
    if (!parks || parks->InWorldMap()) return;
    if (auto park = parks->CurrentParkId()) m_coverage.ParkPlayed(*park);
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        if (auto* building = go->GetComponent<ParkBuildings::Building>()) {
            m_coverage.BuildingStands(building->GetBuildingId());
            if (auto* mascot = dynamic_cast<Mascot::Mascot*>(building); mascot && mascot->ActionCyclesPlayed() > 0)
                m_coverage.FeatureReached(PlayCoverage::kMascotAnimations);
        }
        if (auto* festival = go->GetComponent<ParkFeatures::FireworksFestival>(); festival && festival->SkipPanelShown() > 0)
            m_coverage.FeatureReached(PlayCoverage::kFireworksSkipPanel);
    }
}

void LongSessionPlayer::Finish() {
    // A last look: what the final taps closed is noted before the summary.
    if (m_ownTurn) NoteScreens(OpenScreens());
    m_coverageLooks = 0;
    NoteCoverage();
    for (const auto& line : m_coverage.Lines()) Log(line);
    Log(PlayCoverage::Line("installer bindings built", m_bindingCatalogue, m_bindingsBuilt));
    CheckTutorialRecord();
    std::string seen;
    for (const auto& s : m_screensSeen) seen += (seen.empty() ? "" : ", ") + s;
    Log("opened " + std::to_string(m_opened) + " screens and closed " + std::to_string(m_closed) +
        "; screens seen: " + (seen.empty() ? std::string("none") : seen) + "; mascots placed: " + std::to_string(m_mascotsPlaced) +
        "; shows ended: " + std::to_string(m_showsEnded));
}

}  // namespace Bustlefield::App

/*
 * Sets up a park level and steers its special-park popups. Initialize registers the event
 * listeners, announces the level's objects, requests the popups due at the start and then reports
 * that loading has ended. Later checks come from the offers event and from the two countdown
 * callbacks, and they lead either to a results request, a goals request or a delayed welcome. The
 * flags for a stopped park and for popups already asked keep these overlapping triggers from
 * requesting the same thing twice, and popup events clear the results flag again. The welcome runs
 * as a routine, which reads a shared alive flag before it touches the manager.
 */
#include "Game/parks/ParkLevelManager.h"

#include <algorithm>

#include "Game/core/IAsyncProcessor.h"
#include "Game/core/IParkLogicControl.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/IParksLoader.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/ui/Modal.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kAppHomeShow = "app_home_show";
}  // namespace

// A welcome routine still waiting sees false, or a dead weak pointer, and ends before it reads
// m_deps of a destroyed manager.
ParkLevelManager::~ParkLevelManager() { *m_alive = false; }

// Unloaded player data, a missing id and an empty id all give the main park, so callers get a
// usable id even before the save is there.
std::string ParkLevelManager::SavedCurrentParkId() const {
    if (!m_deps.playerService || !m_deps.playerService->IsPlayerDataLoaded()) return ParkConstants::MAIN_PARK_ID;
    auto& id = m_deps.playerService->Progress().currentParkId;
    return id && !id->empty() ? *id : std::string(ParkConstants::MAIN_PARK_ID);
}

void ParkLevelManager::Initialize() {
    auto& bus = EventManager::Instance();
    // The empty subscription set doubles as the "not yet registered" mark, so a second call adds
    // no duplicate listeners. The set-up below the block still runs on each call.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParkLevelManager::OnParkExpanded);
        m_subscriptions.Listen<GameEvents::VisitorExitedPark>(this, &ParkLevelManager::OnVisitorExitedPark);
        m_subscriptions.Listen<GameEvents::VisitorForgotten>(this, &ParkLevelManager::OnVisitorForgotten);
        m_subscriptions.Listen<GameEvents::OffersAvailableInSessionProcessedEvent>(this, &ParkLevelManager::OnOffersProcessed);
        m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &ParkLevelManager::OnParkStopped);
        m_subscriptions.Listen<Popups::PopupNotShown>(this, &ParkLevelManager::OnPopupNotShown);
        m_subscriptions.Listen<Popups::PopupStatusHidden>(this, &ParkLevelManager::OnPopupHidden);
        m_subscriptions.Listen<Popups::PopupRequestRefused>(this, &ParkLevelManager::OnPopupRefused);
        if (m_deps.parksManager) {
            m_deps.parksManager->ParkAnnouncementCountdownFinished().Add(
                this, [this](const std::string& id) { OnAnnouncementCountdownFinished(id); });
            m_deps.parksManager->ParkCountdownFinished().Add(this, [this](const std::string& id) { OnCountdownFinished(id); });
        }
    }

    ParkBuildings::WishingWell* wishingWell = nullptr;
    // An exception from the lookup must not abort the level's start: the well is announced as null
    // and the loading stages below are still reported as finished.
    try {
        if (m_deps.wishingWells) wishingWell = m_deps.wishingWells->TutorialWishingWell();
    } catch (const std::exception& ex) {
        BFTLogger::LogError(std::string("wishingwell error:") + ex.what());
        wishingWell = nullptr;
    }
    bus.Raise(SetupLevelParkEvent{.entrance = m_deps.entrance,
                                  .wishingWell = wishingWell,
                                  .piggyBank = m_deps.piggyBank,
                                  .bigShow = m_deps.bigShow,
                                  .fireworksFestival = m_deps.fireworksFestival,
                                  .pedestalBuildingGachaBox = m_deps.pedestalBuildingGachaBox,
                                  .countVisitors = m_deps.countVisitors});

    const bool switched = m_deps.parksLoader && m_deps.parksLoader->SwitchedParkInUserSession();
    bool mainWelcomePending = false;
    if (SavedCurrentParkId() == ParkConstants::MAIN_PARK_ID && m_deps.playerService &&
        m_deps.playerService->IsPlayerDataLoaded()) {
        auto& park = m_deps.playerService->Progress().currentParkData;
        // A missing park record does not count as a pending welcome; the record must exist and its
        // flag must still be unset.
        mainWelcomePending = park && !park->welcomePopupShown;
    }
    // When neither condition holds, no check is made here, and the first one comes with the offers
    // event or a countdown.
    if (switched || mainWelcomePending) CheckParkPopupToShow();
    // A returning player (the park's first ride built in an earlier run) is
    // greeted once at the first level of a run; showing the welcome marks it,
    // and the park's first crowd follows at its next start.
    if (!switched && mainWelcomePending && BuiltFirstRide()) {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::Welcome, .force = false, .reason = Popups::PopupReason::Welcome});
    }

    Loading::ReportDownloadProgress(1.0f);
    bus.Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "ParkLevelScene"});
    bus.Raise(ApplicationEvents::FinishAppLoadingTime{});
    if (auto* tj = m_deps.reports) tj->TJCustomEvent(kAppHomeShow);
    BFTLogger::Log("[ParkLevelManager] level of park " + SavedCurrentParkId() + " is set up");
}

// A save without a list of completed tutorials counts as "not built", the same as player data that
// is not loaded.
bool ParkLevelManager::BuiltFirstRide() const {
    if (!m_deps.playerService || !m_deps.playerService->IsPlayerDataLoaded()) return false;
    const auto& done = m_deps.playerService->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), Tutorial::TutorialStep::BuildAttraction) != done->end();
}

void ParkLevelManager::Dispose() {
    // The countdown callbacks were added together with the subscriptions, so the same test decides
    // whether they have to be removed.
    if (!m_subscriptions.Empty()) {
        m_subscriptions.Clear();
        if (m_deps.parksManager) {
            m_deps.parksManager->ParkAnnouncementCountdownFinished().Remove(this);
            m_deps.parksManager->ParkCountdownFinished().Remove(this);
        }
    }
    if (m_deps.asyncProcessor) m_deps.asyncProcessor->StopRoutine(m_welcomeRoutine);
    m_welcomeRoutine.reset();
    m_parkStopped = false;
    m_resultsAsked = false;
    *m_alive = false;
}

// Inside a special park the choice is between its results, once it has ended, and its goals on a
// first visit. Elsewhere the check concerns the available special park: results if it has ended, a
// delayed welcome if it is open and unvisited. A stopped park asks for nothing, since it is
// already waiting for a popup.
void ParkLevelManager::CheckParkPopupToShow() {
    if (m_parkStopped || !m_deps.parksManager) return;
    const std::string current = SavedCurrentParkId();
    const ParkInfo* park = nullptr;
    if (auto* parks = m_deps.parksManager->Parks()) {
        auto it = parks->find(current);
        if (it != parks->end()) park = &it->second;
    }
    if (park && park->parkType == ParkType::Special) {
        if (m_deps.parksManager->IsParkCloseConditionAccomplished(current)) {
            ShowSpecialParkResults();
            return;
        }
        // Any id other than the main park's comes from a loaded save, so a special park found
        // under such an id implies that the player service is present.
        auto& record = m_deps.playerService->Progress().currentParkData;
        if ((record && record->welcomePopupShown) || m_specialParkGoalsAsked) return;
        m_specialParkGoalsAsked = true;
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::SpecialParkGoals,
            .force = false,
            .reason = Popups::PopupReason::ParksSystem,
            .metadata = Popups::MakeMetadata(
                {{ParkConstants::PARK_ID, current}, {ParkConstants::SOURCE_POPUP, Popups::Popup::Unknown}})});
        return;
    }
    const std::string& available = m_deps.parksManager->SpecialParkAvailable();
    // Persistent parks show no popups about the special park. A current park that is not in the
    // registry has a null entry and passes this test, so it is treated like the main park.
    if ((park && park->parkType == ParkType::Persistent) || available.empty()) return;
    if (m_deps.parksManager->IsParkCloseConditionAccomplished(available)) {
        // The results request is handed over as the loader's callback because the player is in
        // another park, where the special park's UI has to be loaded first. Without a loader it is
        // made directly.
        if (m_deps.parksLoader)
            m_deps.parksLoader->LoadParkUI(available, [this] { ShowSpecialParkResults(); });
        else
            ShowSpecialParkResults();
        return;
    }
    // The offers event can bring this check back several times in one level; the flag lets it
    // schedule the welcome only once.
    if (IsParkOpenedAndNotVisited(available) && !m_specialParkWelcomePopupShowed) {
        if (m_deps.parksLoader) m_deps.parksLoader->LoadParkUI(available, nullptr);
        StartDelayedWelcome(available);
        m_specialParkWelcomePopupShowed = true;
    }
}

void ParkLevelManager::ShowSpecialParkResults() {
    if (!m_deps.parksManager || m_resultsAsked) return;
    // Set before the calls below, so a handler that leads back here while they run returns at
    // once.
    m_resultsAsked = true;
    const std::string available = m_deps.parksManager->SpecialParkAvailable();
    // The park logic stops only if the player stands in the finished park. In any other park play
    // goes on behind the results popup.
    if (SavedCurrentParkId() == available && m_deps.gameManager)
        m_deps.gameManager->StopParkLogic(Popups::Popup::SpecialParkResults, false);
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::SpecialParkResults,
                                 .force = false,
                                 .reason = Popups::PopupReason::ParksSystem,
                                 .metadata = Popups::MakeMetadata({{ParkConstants::PARK_ID, available}})});
}

void ParkLevelManager::OnPopupHidden(const Popups::PopupStatusHidden& e) {
    if (e.type == Popups::Popup::SpecialParkResults) m_resultsAsked = false;
}

void ParkLevelManager::OnPopupRefused(const Popups::PopupRequestRefused& e) {
    if (e.type == Popups::Popup::SpecialParkResults) m_resultsAsked = false;
}

void ParkLevelManager::OnPopupNotShown(const Popups::PopupNotShown& e) {
    if (e.type != Popups::Popup::SpecialParkResults) return;
    m_resultsAsked = false;
    const std::string current = SavedCurrentParkId();
    BFTLogger::LogError("[ParkLevelManager] the results of the special park could not be shown in park " + current +
                        "; the park goes on without them");
    // Stopped for the results inside the finished park: play on in the main
    // park, whose level start offers the results again.
    if (m_parkStopped && current != ParkConstants::MAIN_PARK_ID && m_deps.parksLoader)
        m_deps.parksLoader->LoadPark(ParkConstants::MAIN_PARK_ID);
}

// The window includes its start and excludes its finish. With a start at 10:00 and a finish at
// 12:00, 10:00 passes and 12:00 does not. A park without a saved record counts as not opened.
bool ParkLevelManager::IsParkOpenedAndNotVisited(const std::string& parkId) const {
    if (!m_deps.playerService || !m_deps.playerService->IsPlayerDataLoaded()) return false;
    auto& progress = m_deps.playerService->Progress();
    auto* entry = progress.parksData ? progress.parksData->TryGet(parkId) : nullptr;
    if (!entry || !*entry) return false;
    const auto now = m_deps.serverTimerManager ? m_deps.serverTimerManager->GetCurrentDateTime() : Engine::DateTime();
    return now >= (*entry)->parkStartDate && now < (*entry)->parkFinishDate && !(*entry)->parkVisited;
}

void ParkLevelManager::StartDelayedWelcome(const std::string& parkId) {
    if (!m_deps.asyncProcessor) return;
    // At most one welcome waits at a time: a new request ends the earlier routine and starts the
    // half-second delay again.
    m_deps.asyncProcessor->StopRoutine(m_welcomeRoutine);
    m_welcomeRoutine = m_deps.asyncProcessor->StartRoutine(DelayedLoadSpecialParkUIWelcome(parkId, m_alive));
}

// Both parameters are taken by value because the coroutine outlives the caller's expressions; a
// reference to the id could dangle after the first wait.
Engine::Routine ParkLevelManager::DelayedLoadSpecialParkUIWelcome(std::string parkId, std::weak_ptr<bool> alive) {
    co_await Engine::Wait::Seconds(0.5f);
    for (;;) {
        // Repeated after each wait, since the manager can be disposed of or destroyed while the
        // routine is suspended. The test has to come before m_deps is read. Nothing suspends
        // between the last pass and the request below, so the result still holds there.
        auto a = alive.lock();
        if (!a || !*a) co_return;
        if (!m_deps.modalManager || !m_deps.modalManager->Busy()) break;
        co_await Engine::Wait::NextFrame();
    }
    auto& bus = EventManager::Instance();
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::SpecialParkWelcome,
        .force = false,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata(
            {{ParkConstants::PARK_ID, parkId}, {ParkConstants::ENTRY_SOURCE, std::string(ParkConstants::ENTRY_FORCED_POPUP)}})});
}

void ParkLevelManager::OnAnnouncementCountdownFinished(const std::string&) {
    if (!m_deps.parksManager) return;
    const ParkInfo* current = m_deps.parksManager->CurrentPark();
    const std::string& available = m_deps.parksManager->SpecialParkAvailable();
    // The welcome is offered only from the main park. The callback's own id is ignored, and the
    // park the manager reports as available is used instead.
    if (!current || current->parkType != ParkType::Main || available.empty()) return;
    if (!m_deps.parksManager->IsParkCloseConditionAccomplished(available) && IsParkOpenedAndNotVisited(available)) {
        if (m_deps.parksLoader) m_deps.parksLoader->LoadParkUI(available, nullptr);
        StartDelayedWelcome(available);
    }
}

void ParkLevelManager::OnCountdownFinished(const std::string& parkId) {
    auto current = m_deps.parksManager ? m_deps.parksManager->CurrentParkId() : std::nullopt;
    // A player inside the finished park needs no further UI load, so the results are requested at
    // once. For another park, or when no current park is set, the load comes first.
    if (current && *current == parkId) {
        ShowSpecialParkResults();
        return;
    }
    if (m_deps.parksLoader)
        m_deps.parksLoader->LoadParkUI(parkId, [this] { ShowSpecialParkResults(); });
    else
        ShowSpecialParkResults();
}

// Only the selection and the food visitor are released on exit. The ghost and graveyard records
// may still refer to this visitor and are released in OnVisitorForgotten.
void ParkLevelManager::OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e) {
    auto* session = m_deps.session;
    if (!e.visitor || !session) return;
    if (session->SelectedVisitor() == e.visitor) session->UnselectAll();
    if (session->FoodVisitor() == e.visitor) session->SetFoodVisitor(nullptr);
}

// Releases all four references the session may hold. Each is compared separately because one
// visitor can fill several roles, and a role held by someone else must stay untouched.
void ParkLevelManager::OnVisitorForgotten(const GameEvents::VisitorForgotten& e) {
    auto* session = m_deps.session;
    if (!e.visitor || !session) return;
    if (session->SelectedVisitor() == e.visitor) session->UnselectAll();
    if (session->FoodVisitor() == e.visitor) session->SetFoodVisitor(nullptr);
    if (session->GhostVisitor() == e.visitor) session->SetGhostVisitor(nullptr);
    if (session->GraveyardVisitor() == e.visitor) session->SetGraveyardVisitor(nullptr);
}

}  // namespace Bustlefield::ParksSystem

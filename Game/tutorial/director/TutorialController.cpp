/*
 * Drives the tutorial from level set-up to the last recorded step. A park set-up event leads to
 * BuildProcessors, which fills m_processors with the unfinished steps. Tick then moves those that
 * may start into m_activeTutorials and runs them. A processor's Complete raises TutorialFinished,
 * and the handler here records the step, saves, and drops the processor from both lists into
 * m_retired, which keeps it alive until the next Tick. The static queries answer through
 * s_instance, so they need a constructed director.
 */
#include "Game/tutorial/director/TutorialController.h"

#include "VModules/Buttons/Feedbacks.h"

#include "Game/buildings/services/PiggyBank.h"
#include "Game/economy/gacha/chests/ParkChests.h"

#include <algorithm>

#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/TjManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

// Neither records nor saves: OnTutorialFinished does both on hearing the event. The flag is
// cleared first, so listeners already see this processor as inactive.
void TutorialProcessor::Complete() {
    SetIsActive(false);
    EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = step});
}

// The order is the priority: Tick asks the processors in this sequence, and a blocking step holds
// back those behind it. BuildProcessors also relies on UpgradeAttraction, UpgradeModule and
// Upgrade following one another. An enumerator left out, such as Decorations or Placeholder, gets
// no processor from that loop.
const std::vector<TutorialStep>& TutorialController::TutorialSteps() {
    using S = TutorialStep;
    static const std::vector<TutorialStep> steps{
        S::BuildAttraction, S::OpenAttraction, S::UpgradeAttraction, S::UpgradeModule, S::Upgrade, S::TreeMovement,
        S::Tooltip, S::Task, S::WishingWell, S::MadEmotion, S::SuperExcitedEmotion, S::SickEmotion, S::FoodStand,
        S::NoFood, S::AttractionChest, S::MascotBox, S::CollectionScreen, S::MascotPlacement, S::Fireworks,
        S::LaunchFireworks, S::PhotoBooth, S::ThrillEmotion, S::StarvingEmotion, S::Ghost, S::SpookedEmotion,
        S::Graveyard, S::SpaceVisitorEnter, S::SpaceDecorations, S::SpaceEntranceUpgrades, S::PiggyBank, S::BigShow,
        S::Tournament, S::WinterParkColdEmotion,
    };
    return steps;
}

TutorialController::TutorialController() = default;

TutorialController::~TutorialController() {
    // Cleared only while it still points here, so an old director that goes late does not wipe out
    // its successor.
    if (s_instance == this) s_instance = nullptr;
}

// Dispose may run a second time through the IDisposable interface; by then the subscriptions and
// lists are empty, so the repeat changes nothing.
void TutorialController::OnDestroy() {
    Dispose();
    if (s_instance == this) s_instance = nullptr;
}

// Stores borrowed pointers and makes this director the one the static queries answer for; with two
// directors, the one constructed last wins.
void TutorialController::Construct(Config* config, Popups::ModalManager* modalManager, IAsyncProcessor* asyncProcessor,
                                   Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                                   Session::ParkSession* session, Shops::IAdsService* ads) {
    m_config = config;
    m_ads = ads;
    m_modalManager = modalManager;
    m_asyncProcessor = asyncProcessor;
    m_playerService = playerService;
    m_parksManager = parksManager;
    m_session = session;
    s_instance = this;
}

void TutorialController::Initialize() {
    // A filled subscription set doubles as the "already initialised" mark, so a second call does
    // not register the handlers twice.
    if (!m_subscriptions.Empty()) return;
    // The hooks installed from here on are global and capture no director. They go through
    // s_instance on each call, so they give an answer even when it is null.
    TutorialStepState::SetActiveQuery(&TutorialController::IsStepActive);
    TutorialStepState::SetCompletedQuery(&TutorialController::IsStepCompleted);
    // A button label's feedback may point the guide at its button, once modules have been taught.
    VModules::Buttons::VButtonTextColorFeedback::s_upgradeModuleCompleted = [] {
        return TutorialController::IsStepCompleted(TutorialStep::UpgradeModule);
    };
    VModules::Buttons::VButtonTextColorFeedback::s_showTutorialMask = [](Engine::UI::RectTransform* rect) {
        VEventManager::EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{
            {.m_rect = rect ? rect->transform() : nullptr, .m_worldObj = false, .m_rectSize_x = 0, .m_rectSize_y = 0,
             .m_showHand = true, .m_handtop = false, .m_tutorailText = ""}});
    };
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &TutorialController::OnSetupLevelPark);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TutorialController::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::TutorialPopupNotShown>(this, &TutorialController::OnTutorialPopupNotShown);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &TutorialController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &TutorialController::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &TutorialController::OnParkStopped);
    m_subscriptions.Listen<GameEvents::CompleteAllTutorials>(this, &TutorialController::OnCompleteAllTutorials);
}

void TutorialController::Dispose() {
    // Hooks are taken down only by a director that had subscribed, so one that was never
    // initialised leaves another's hooks alone.
    if (!m_subscriptions.Empty()) {
        TutorialStepState::SetActiveQuery(nullptr);
        TutorialStepState::SetCompletedQuery(nullptr);
        VModules::Buttons::VButtonTextColorFeedback::s_upgradeModuleCompleted = nullptr;
        VModules::Buttons::VButtonTextColorFeedback::s_showTutorialMask = nullptr;
        m_subscriptions.Clear();
    }
    // After unsubscribing, so that an event raised by a terminating processor no longer reaches
    // these handlers.
    TerminateAll();
    // No later Tick can be counted on to release them.
    m_retired.clear();
}

// ---- the record ------------------------------------------------------------------------------
bool TutorialController::Completed(TutorialStep step) const {
    if (step == TutorialStep::None) return true;
    // Until the player data is loaded, every step but None counts as unfinished. BuildProcessors
    // therefore needs loaded data, or it would set up steps the player has already done.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    return Progress::ListContains(m_playerService->Progress().completedTutorials, step);
}

// Adds the step at most once and creates the list on first use. It changes memory only; saving is
// up to the caller.
void TutorialController::Record(TutorialStep step) {
    if (!m_playerService) return;
    auto& done = m_playerService->Progress().completedTutorials;
    if (!done) done.emplace();
    if (std::find(done->begin(), done->end(), step) == done->end()) done->push_back(step);
}

// Changes memory only, like Record; a list that does not exist yet stays absent.
void TutorialController::Unrecord(TutorialStep step) {
    if (!m_playerService) return;
    auto& done = m_playerService->Progress().completedTutorials;
    if (done) done->erase(std::remove(done->begin(), done->end(), step), done->end());
}

bool TutorialController::IsStepCompleted(TutorialStep step) {
    // Answered before the instance check, so None counts as completed even with no director; other
    // steps then count as not completed.
    if (step == TutorialStep::None) return true;
    return s_instance && s_instance->Completed(step);
}

// Goes by membership in m_activeTutorials, not by the processor's own flag. Between Complete
// clearing that flag and OnTutorialFinished removing the processor, the step still counts as
// active here.
bool TutorialController::IsStepActive(TutorialStep step) {
    if (!s_instance) return false;
    return std::any_of(s_instance->m_activeTutorials.begin(), s_instance->m_activeTutorials.end(),
                       [step](const auto& p) { return p->step == step; });
}

bool TutorialController::IsStartActive(TutorialStep step) {
    if (!s_instance) return false;
    for (const auto& p : s_instance->m_activeTutorials)
        if (p->step == step) return p->CanStart();
    return false;
}

void TutorialController::StepCompleted(TutorialStep step) {
    // The early return for a recorded step also spares a needless save.
    if (!s_instance || IsStepCompleted(step)) return;
    s_instance->Record(step);
    if (s_instance->m_playerService) s_instance->m_playerService->Save(kSaveReason, false);
}

void TutorialController::ResetEmotionsTutorial() {
    if (!s_instance) return;
    for (TutorialStep step : {TutorialStep::MadEmotion, TutorialStep::SickEmotion, TutorialStep::ThrillEmotion,
                              TutorialStep::StarvingEmotion, TutorialStep::SuperExcitedEmotion, TutorialStep::SpookedEmotion})
        s_instance->Unrecord(step);
}

void TutorialController::TutorailTJCustomeEvent(const std::string& tid, const std::string& status) {
    // A milestone, not a fault: at info level, so that a healthy run logs no errors.
    BFTLogger::Log(std::string(status == "1" ? "开始" : "完成") + " 第" + tid + " 引导");
    if (auto* tj = Qn::TjManager::Instance())
        tj->TJCustomEvent("user_tutorial", Qn::TextMap{{"tid", tid}, {"tutorial_status", status}});
}

// ---- the processors --------------------------------------------------------------------------
std::shared_ptr<TutorialProcessor> TutorialController::GetProcessor(TutorialStep step) {
    const int value = static_cast<int>(step);
    // Keeps None (0) and TutorialsCount (40) away from the factory. A null result, from here or
    // from the factory, makes BuildProcessors skip the step.
    if (value < 1 || value > 39 || !m_factory) return nullptr;
    // emotionSettings is not filled in here and stays null, which the context defines as using the
    // game's own settings.
    TutorialProcessorContext context;
    context.config = m_config;
    context.modalManager = m_modalManager;
    context.asyncProcessor = m_asyncProcessor;
    context.playerService = m_playerService;
    context.parksManager = m_parksManager;
    context.session = m_session;
    context.ads = m_ads;
    context.delaySeconds = m_delaySecondsExpansionTutorials;
    context.level = m_level;
    return m_factory(step, context);
}

void TutorialController::TerminateAll() {
    // Every active processor is in the full list too: each is terminated once.
    auto processors = std::move(m_processors);
    // The lists are emptied before the first Terminate, so code reached from there finds no
    // half-ended processors. The clear also gives the moved-from vector a definite empty state.
    m_processors.clear();
    m_activeTutorials.clear();
    for (auto& p : processors) {
        p->Terminate();
        // Kept rather than released, because one of them may still be on the call stack when a
        // rebuild is asked for.
        m_retired.push_back(p);
    }
}

void TutorialController::Retire(const std::shared_ptr<TutorialProcessor>& processor) { m_retired.push_back(processor); }

void TutorialController::OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e) {
    TutorialLevelObjects level;
    level.entrance = e.entrance;
    level.wishingWell = e.wishingWell;
    level.piggyBank = e.piggyBank;
    // The same object is handed over twice, as its concrete type and as the face its step asks;
    // the pedestal's box below likewise.
    level.piggyBankFeature = e.piggyBank;
    level.bigShow = e.bigShow;
    level.fireworksFestival = e.fireworksFestival;
    level.pedestalBuildingGachaBox = e.pedestalBuildingGachaBox;
    level.pedestalBox = e.pedestalBuildingGachaBox;
    BuildProcessors(level);
}

void TutorialController::BuildProcessors(const TutorialLevelObjects& level) {
    // Stored before processors are made, because GetProcessor copies m_level into each context.
    m_level = level;
    TerminateAll();
    for (TutorialStep step : TutorialSteps()) {
        if (Completed(step)) continue;
        auto processor = GetProcessor(step);
        if (!processor) continue;
        // Runs before the processor joins the list, so Setup cannot find itself in m_processors.
        processor->Setup();
        m_processors.push_back(std::move(processor));
    }
    if (m_processors.empty()) {
        BFTLogger::Log("[TutorialController] no tutorial step left to run");
        gameObject()->SetActive(false);
        return;
    }
    // A player who left between the upgrade steps sees the earlier ones again, from the ride's upgrade on.
    std::vector<TutorialStep> replays;
    // Looks at the first remaining step only. If UpgradeAttraction is done and UpgradeModule is
    // first, the run becomes UpgradeAttraction, UpgradeModule and so on; if Upgrade is first, both
    // earlier steps come back before it. A replayed step precedes the front one in the list, so it
    // has no processor yet and cannot appear twice.
    if (m_processors.front()->step == TutorialStep::UpgradeModule)
        replays = {TutorialStep::UpgradeAttraction};
    else if (m_processors.front()->step == TutorialStep::Upgrade)
        replays = {TutorialStep::UpgradeAttraction, TutorialStep::UpgradeModule};
    std::vector<std::shared_ptr<TutorialProcessor>> front;
    for (TutorialStep step : replays) {
        auto processor = GetProcessor(step);
        if (!processor) continue;
        // Done once a processor exists, so a step without one keeps its record. Without this,
        // IsStepCompleted would call the replayed step finished while it runs again.
        Unrecord(step);
        processor->Setup();
        front.push_back(std::move(processor));
    }
    m_processors.insert(m_processors.begin(), front.begin(), front.end());
    // A director put away by an earlier park comes back when this level has steps to run.
    gameObject()->SetActive(true);
    std::string names;
    for (const auto& p : m_processors) names += (names.empty() ? "" : ", ") + std::string(ToString(p->step));
    BFTLogger::Log("[TutorialController] steps to run: " + names);
}

void TutorialController::Tick() {
    // First in the frame, when the handlers that finished these processors have returned.
    m_retired.clear();
    if (!m_parkInitialized) return;
    // While an active step blocks, no processor is asked to start, not even one earlier in the
    // list.
    const bool blocked = std::any_of(m_activeTutorials.begin(), m_activeTutorials.end(),
                                     [](const auto& p) { return p->IsBlocking(); });
    if (!blocked) {
        // Every processor is asked, active or not; the list may change under a start answer.
        auto processors = m_processors;
        for (const auto& p : processors) {
            // Drops processors that an earlier one's start in this same loop has finished or
            // replaced.
            if (std::find(m_processors.begin(), m_processors.end(), p) == m_processors.end()) continue;
            if (!p->CanStart() || p->IsActive()) continue;
            // Flag and active list are both set before TutorialStarted is raised, so a listener
            // that calls IsStepActive gets true.
            p->SetIsActive(true);
            BFTLogger::Log("[TutorialController] step " + std::string(ToString(p->step)) + " starts");
            m_activeTutorials.push_back(p);
            EventManager::Instance().Raise(GameEvents::TutorialStarted{.step = p->step});
            // Holds back the processors behind this one; steps already active go on running below.
            if (p->IsBlocking()) break;
        }
    }
    // By index over the live list: a processor that finishes leaves it, and the one behind moves up.
    for (size_t i = 0; i < m_activeTutorials.size(); ++i) {
        // The copied pointer keeps the processor alive through Process, even when it completes
        // there and leaves both lists.
        auto p = m_activeTutorials[i];
        p->Process();
    }
}

void TutorialController::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    auto it = std::find_if(m_activeTutorials.begin(), m_activeTutorials.end(),
                           [&](const auto& p) { return p->step == e.step; });
    // A finish for a step that is not running is ignored: nothing is recorded or saved.
    if (it == m_activeTutorials.end()) return;
    // A copy of the pointer, because the iterator may not outlast the calls that follow.
    auto processor = *it;
    Record(e.step);
    BFTLogger::Log("[TutorialController] step " + std::string(ToString(e.step)) + " is done");
    // Record and save come before Terminate, so the progress is handed over before the step tears
    // itself down.
    if (m_playerService) m_playerService->Save(kSaveReason, false);
    processor->Terminate();
    Retire(processor);
    m_processors.erase(std::remove(m_processors.begin(), m_processors.end(), processor), m_processors.end());
    if (m_processors.empty()) {
        if (m_playerService) m_playerService->AnalyticsUserData().tutorial_finished = true;
        gameObject()->SetActive(false);
    }
    // Searched again by value instead of erasing through the iterator, since Terminate may have
    // led to changes in the list.
    m_activeTutorials.erase(std::remove(m_activeTutorials.begin(), m_activeTutorials.end(), processor),
                            m_activeTutorials.end());
}

// Only the running step that asked hears it: a step not begun yet asks when it begins.
void TutorialController::OnTutorialPopupNotShown(const GameEvents::TutorialPopupNotShown& e) {
    // Walks a copy, so an answer that starts or ends steps cannot upset the loop.
    for (const auto& p : std::vector<std::shared_ptr<TutorialProcessor>>(m_activeTutorials))
        if (p->step == e.step) {
            BFTLogger::Log("[TutorialController] step " + std::string(ToString(e.step)) + " asks for its popup again");
            p->OnPopupNotShown();
        }
}

// This flag gates Tick alone. Stopping or uninitialising the park pauses the steps, with
// processors and active list kept as they are.
void TutorialController::OnParkInitialised(const GameEvents::ParkInitialised&) { m_parkInitialized = true; }
void TutorialController::OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_parkInitialized = false; }
void TutorialController::OnParkStopped(const GameEvents::ParkStoppedEvent&) { m_parkInitialized = false; }

void TutorialController::OnCompleteAllTutorials(const GameEvents::CompleteAllTutorials&) {
    // A copy, because each TutorialFinished raised below erases from the live list.
    const auto active = m_activeTutorials;
    for (int value = 0; value <= static_cast<int>(TutorialStep::TutorialsCount); ++value) {
        const auto step = static_cast<TutorialStep>(value);
        Record(step);
        // Running steps end by the usual route, which terminates, removes and saves. The step is
        // recorded already, and the handler's own Record adds no duplicate.
        for (const auto& p : active)
            if (p->step == step) EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = step});
    }
}

}  // namespace Bustlefield::Tutorial

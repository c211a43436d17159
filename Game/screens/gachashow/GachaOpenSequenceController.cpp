/*
 * Drives one show as a state machine. Initialize puts it in BoxAppears and hands the view a
 * callback; each call of that callback runs TransitionToNextState, which derives the next state
 * from the current one and passes it to the view. The current state, its data and the step index
 * live in the show held by the model, so the controller itself keeps little more than m_closed.
 * Close ends a running show once, after the summary or when the park goes away.
 */
#include "Game/screens/gachashow/GachaOpenSequenceController.h"

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;
using States = GachaOpenSequenceStates;
using StepType = GachaOpenSequenceStepType;

namespace {
constexpr const char* kAmbience = "Ambience";
constexpr float kFadeSeconds = 0.5f;

// Wraps a single step in a list, the form in which state data carries steps. The result is never
// null, but it is empty for an index outside the show. The step is shared, not copied, so a later
// change to it is seen through the list too.
std::shared_ptr<std::vector<GachaOpenSequenceStepPtr>> OneStep(const GachaOpenSequence& show, int32_t index) {
    auto list = std::make_shared<std::vector<GachaOpenSequenceStepPtr>>();
    if (show.listGachaOpenSequenceStepData && index >= 0 && index < show.StepCount())
        list->push_back((*show.listGachaOpenSequenceStepData)[static_cast<size_t>(index)]);
    return list;
}

// Maps what a reward did to the state that presents it. Shard gains of mascots and buildings share
// IncreaseShards, so the step's own data has to tell them apart there.
std::optional<States> StateOfStep(StepType type) {
    switch (type) {
        case StepType::JustIncreaseShardsOnMascot: return States::IncreaseShards;
        case StepType::UnlockMascot: return States::ShowMascotUnlocked;
        case StepType::LevelUpMascot: return States::ShowMascotLevelUp;
        case StepType::ConversionToCurrency: return States::ShowConvertToCoins;
        case StepType::UpdateCurrency: return States::ShowCurrencyUpdated;
        case StepType::JustIncreaseShardsOnBuilding: return States::IncreaseShards;
        case StepType::UnlockBuilding: return States::ShowBuildingUnlocked;
        case StepType::LevelUpBuilding: return States::ShowBuildingLevelUp;
        case StepType::Unknown: break;
    }
    return std::nullopt;
}
}  // namespace

GachaOpenSequenceController::GachaOpenSequenceController(GachaOpenSequenceModel* model, IGachaOpenSequenceView* view)
    : m_model(model), m_view(view) {}

// The pointer is borrowed from the model and read afresh on each call, because the setup
// controller can reset the current show between two view reports.
GachaOpenSequence* GachaOpenSequenceController::Show() const {
    return m_model ? m_model->currentGachaOpenSequence.get() : nullptr;
}

void GachaOpenSequenceController::Initialize() {
    auto* show = Show();
    if (!show || !m_view) {
        // Nothing to play: the scene is let go at once so that the sequence behind it goes on.
        BFTLogger::LogError("[GachaOpenSequenceController] Initialize: no show to play", "Gacha");
        // Set before the event goes out, so that a later Close returns early and raises no second
        // finish event.
        m_closed = true;
        EventManager::Instance().Raise(GameEvents::GachaOpenSequenceFinishedEvent{.gachaBoxId = std::string()});
        return;
    }
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &GachaOpenSequenceController::OnParkUninitialised);
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceStartedEvent{.gachaBoxId = show->gachaBoxId});
    // State and data are in place before the view is called, so a view that reports its end at
    // once already finds BoxAppears to move on from.
    show->currentState = States::BoxAppears;
    show->currentStateData = GachaOpenSequenceStateData{show->StepCount(), nullptr};
    m_view->ViewStateFinished = [this] { TransitionToNextState(); };
    m_view->Setup(show->gachaVisualType);
    m_view->ShowViewState(show->currentState, show->currentStateData);
    EventManager::Instance().Raise(
        GameEvents::SoundFadeRequest{.bus = kAmbience, .duration = kFadeSeconds, .from = 1.f, .to = 0.f});
}

void GachaOpenSequenceController::TransitionToNextState() {
    auto* show = Show();
    if (!show || m_closed) return;
    const int32_t n = show->StepCount();
    // A reference, so the increment below advances the index kept in the show. It starts at -1,
    // which makes the first increment land on step 0.
    int32_t& i = show->gachaOpenSequenceStepIndexToExecute;
    GachaOpenSequenceStateData data = show->currentStateData;
    States next = show->currentState;
    switch (show->currentState) {
        case States::BoxAppears:
            next = States::BoxOpens;
            data = {n, nullptr};
            break;
        case States::BoxOpens:
            next = States::ExtractNextReward;
            data = {n, nullptr};
            break;
        // The loop of the show. With n = 2, the first pass moves i from -1 to 0 and passes a count
        // of 2 with step 0; the second moves it to 1 and passes 1 with step 1; the third reaches
        // 2, which is past the end, so the summary gets a count of 0 and the whole list.
        case States::ExtractNextReward:
            ++i;
            if (i < n) {
                next = States::RewardPopsOut;
                data = {n - i, OneStep(*show, i)};
            } else {
                next = States::ShowSumUp;
                data = {0, show->listGachaOpenSequenceStepData};
            }
            break;
        case States::RewardPopsOut: {
            const auto* step = show->Step(i);
            const auto state = step ? StateOfStep(step->stepType) : std::nullopt;
            if (!state) {
                BFTLogger::LogError("[GachaOpenSequenceController] TransitionToNextState: stepData with unsupported stepType", "Gacha");
                return;
            }
            next = *state;
            // This card is out of the box now, so it no longer counts as left: with n = 3 and i =
            // 0 the count goes from 3 to 2.
            data = {n - i - 1, OneStep(*show, i)};
            break;
        }
        case States::IncreaseShards:
        case States::ShowMascotUnlocked:
        case States::ShowMascotLevelUp:
        case States::ShowBuildingUnlocked:
        case States::ShowBuildingLevelUp:
        case States::ShowConvertToCoins:
        case States::ShowCurrencyUpdated:
            // Marked before the state data is built. The index stays put here; only
            // ExtractNextReward advances it, so each step gets one card and one effect.
            if (auto* step = show->Step(i)) step->executed = true;
            next = States::ExtractNextReward;
            data = {n - i - 1, OneStep(*show, i)};
            break;
        case States::ShowSumUp:
        case States::Unknown:
            // Unknown serves as the end mark: it is never shown, and below it leads to Close.
            next = States::Unknown;
            break;
    }
    // Stored before the view is called, so a report made from inside ShowViewState continues from
    // the new state and not from the old one.
    show->currentState = next;
    show->currentStateData = data;
    if (next != States::Unknown) m_view->ShowViewState(next, show->currentStateData);
    else Close();
}

void GachaOpenSequenceController::Close() {
    if (m_closed) return;
    m_closed = true;
    // Copied out first, because the setup controller's handler of the finish event resets the
    // current show.
    const std::string boxId = Show() ? Show()->gachaBoxId : std::string();
    Dispose();
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceFinishedEvent{.gachaBoxId = boxId});
}

// Detaches the view and brings the ambience back, mirroring the fade in Initialize. It raises no
// finish event by itself; that is left to Close.
void GachaOpenSequenceController::Dispose() {
    m_subscriptions.Clear();
    if (m_view) m_view->ViewStateFinished = nullptr;
    EventManager::Instance().Raise(
        GameEvents::SoundFadeRequest{.bus = kAmbience, .duration = kFadeSeconds, .from = 0.f, .to = 1.f});
}

void GachaOpenSequenceController::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // Cleared before Close, whose event makes the setup controller ask for the scene to be
    // unloaded.
    if (m_view) m_view->Clear();
    // The rewards were credited before the show began: a show cut by leaving the park ends here,
    // so that its scene does not stay over the next park and the reward sequence goes on.
    Close();
}

}  // namespace Bustlefield::Gacha

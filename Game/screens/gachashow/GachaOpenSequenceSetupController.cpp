/*
 * Turns game events into queued shows and moves the queue along. OnSetupGachaResultSequence makes
 * one step per reward item; the recording handlers then fill the step that RecordingStep points
 * at, and OnRewardApplied moves that pointer until the last step closes the recording. For
 * playing, OnTriggerStart makes the front of the queue current and loads the scene, whose
 * controller reads the show from the shared model, and OnSequenceFinished removes it again. Two
 * subscription sets keep these halves apart: one lasts from Initialize to Dispose, the other only
 * as long as a recording.
 */
#include "Game/screens/gachashow/GachaOpenSequenceSetupController.h"

#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;
using StepType = GachaOpenSequenceStepType;

namespace {
constexpr const char* kTag = "Gacha";
}

GachaOpenSequenceSetupController::GachaOpenSequenceSetupController(GachaOpenSequenceModel* model, Progress::IPlayerService* playerService,
                                                                   Currencies::IPlayerCurrencyManager* ledger,
                                                                   ParkBuildings::IBuildingsManager* buildings)
    : m_model(model), m_playerService(playerService), m_ledger(ledger), m_buildings(buildings) {
    LoadScene = [](const std::string& name) { AssetsHelper::LoadSceneTask(name, nullptr, false); };
    UnloadScene = [](const std::string& name, std::function<void(bool)> back) { AssetsHelper::UnloadScene(name, std::move(back)); };
}

void GachaOpenSequenceSetupController::Initialize() {
    // A second call while subscribed does nothing; otherwise each event would be handled twice,
    // and one trigger would load the scene twice. After Dispose the set is empty and Initialize
    // works again.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::SetupGachaResultSequenceEvent>(this, &GachaOpenSequenceSetupController::OnSetupGachaResultSequence);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &GachaOpenSequenceSetupController::OnTriggerStart);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceFinishedEvent>(this, &GachaOpenSequenceSetupController::OnSequenceFinished);
    m_subscriptions.Listen<GameEvents::ClearGachaOpenSequenceEvent>(this, &GachaOpenSequenceSetupController::OnClear);
    m_subscriptions.Listen<AssetsEvents::RestarLoadAssetsSceneEvents>(this, &GachaOpenSequenceSetupController::OnRestartLoadScene);
    // A reset drops what was queued: the rewards are credited already, only their showing is lost.
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &GachaOpenSequenceSetupController::OnRetryConnection);
}

void GachaOpenSequenceSetupController::Dispose() {
    m_subscriptions.Clear();
    m_recordingSubscriptions.Clear();
    m_recording = false;
    // This member is the only strong owner of the old token, as the unload callback holds just a
    // weak pointer, so replacing it makes that pointer expire. The fresh token serves unloads
    // started after another Initialize.
    m_alive = std::make_shared<int>(0);  // an unload still under way calls back nothing
}

// ---- recording ---------------------------------------------------------------------------------
void GachaOpenSequenceSetupController::OnSetupGachaResultSequence(const GameEvents::SetupGachaResultSequenceEvent& e) {
    if (!m_model) return;
    auto show = std::make_shared<GachaOpenSequence>();
    show->gachaBoxId = e.gachaBoxId;
    show->gachaVisualType = e.gachaVisualType;
    m_model->listGachaOpenSequenceRequests.push_back(show);
    if (m_recording) {
        BFTLogger::LogError("[GachaOpenSequenceSetupController] OnSetupGachaResultSequenceEvent: there was another gacha recording sequence", kTag);
        return;
    }
    // Queue, recording slot and current slot share one object, so steps filled in later are seen
    // through each of them.
    m_model->gachaOpenSequenceRecordingData = show;
    // A size of 1 means the queue was empty before this box, so its show is next. Otherwise the
    // current show stays, and this one becomes current in OnTriggerStart.
    if (m_model->listGachaOpenSequenceRequests.size() == 1) m_model->currentGachaOpenSequence = show;
    if (e.gachaResult)
        for (const auto& item : e.gachaResult->listRewardItems) {
            // Steps are filled by position, not by id, so their order must match the order in
            // which the rewards are applied.
            auto step = std::make_shared<GachaOpenSequenceStepData>(item.rewardInfo ? item.rewardInfo->Id : std::string());
            // Conversion is tested first, so an item with a conversion rate counts as a conversion
            // even if its reward type is Currency. Items that match neither test get their type
            // from the shard and level events.
            if (item.rewardConversionRate) step->stepType = StepType::ConversionToCurrency;
            else if (item.rewardInfo && item.rewardInfo->rewardType == Rewards::RewardType::Currency) step->stepType = StepType::UpdateCurrency;
            step->mascotId = item.mascotId;
            step->buildingId = item.buildingId;
            show->listGachaOpenSequenceStepData->push_back(std::move(step));
        }
    // A box that drew nothing has nothing to wait for: its show is complete as it stands.
    if (show->StepCount() == 0) {
        m_model->gachaOpenSequenceRecordingData.reset();
        return;
    }
    // Opened only once the steps exist, so the first event already finds step 0 to fill. Balance
    // changes outside a recording never reach these handlers.
    m_recording = true;
    m_recordingSubscriptions.Listen<GameEvents::CurrencyChanged>(this, &GachaOpenSequenceSetupController::OnCurrencyChanged);
    m_recordingSubscriptions.Listen<Mascot::UpdateMascotShardsProgressionEvent>(this, &GachaOpenSequenceSetupController::OnMascotShards);
    m_recordingSubscriptions.Listen<Mascot::UpdateMascotLevelEvent>(this, &GachaOpenSequenceSetupController::OnMascotLevel);
    m_recordingSubscriptions.Listen<Rewards::RewardAppliedEvent>(this, &GachaOpenSequenceSetupController::OnRewardApplied);
    m_recordingSubscriptions.Listen<ParkBuildings::UpdateBuildingShardsProgressionEvent>(this, &GachaOpenSequenceSetupController::OnBuildingShards);
    m_recordingSubscriptions.Listen<ParkBuildings::UpdateBuildingShardsLevelEvent>(this, &GachaOpenSequenceSetupController::OnBuildingLevel);
}

// The gate of the recording handlers: they do nothing on null. A non-null result also proves that
// the model and the recording slot are set, which OnRewardApplied relies on.
GachaOpenSequenceStepData* GachaOpenSequenceSetupController::RecordingStep() const {
    if (!m_recording || !m_model || !m_model->gachaOpenSequenceRecordingData) return nullptr;
    const auto& show = *m_model->gachaOpenSequenceRecordingData;
    return show.Step(show.gachaOpenSequenceStepIndexToSetup);
}

void GachaOpenSequenceSetupController::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    auto* step = RecordingStep();
    if (!step) return;
    // The balance is read after the change, so the earlier one is derived by taking the delta off.
    const int64_t now = m_ledger ? m_ledger->GetCurrency(e.currency) : 0;
    if (!step->currencyBeforeStep) step->currencyBeforeStep.emplace();
    if (!step->currencyAfterStep) step->currencyAfterStep.emplace();
    // Only the first change of a currency sets its starting balance, while each change moves the
    // final one. If a step brings 100 to 150 and then to 170, it records 100 before and 170 after,
    // not 150 and 170.
    if (!step->currencyBeforeStep->contains(e.currency)) step->currencyBeforeStep->insert_or_assign(e.currency, now - e.delta);
    step->currencyAfterStep->insert_or_assign(e.currency, now);
}

void GachaOpenSequenceSetupController::OnMascotShards(const Mascot::UpdateMascotShardsProgressionEvent& e) {
    auto* step = RecordingStep();
    if (!step) return;
    // The level is the player's current one, or 0 while player data is not loaded, and it goes
    // into both records. OnMascotLevel replaces it when the reward also changes the level.
    const int32_t level = m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().GetMascotLevel(e.mascotId) : 0;
    step->stepType = StepType::JustIncreaseShardsOnMascot;
    // With a total of 12 and a delta of 5 the step goes from 7 to 12 shards. Both records and the
    // type are overwritten whole, so a level event for the same reward must come after this one to
    // keep its unlock or level-up.
    step->progressionBeforeStep = ShardsProgressionData{level, e.totalShards - e.deltaShards};
    step->progressionAfterStep = ShardsProgressionData{level, e.totalShards};
}

void GachaOpenSequenceSetupController::OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e) {
    auto* step = RecordingStep();
    if (!step) return;
    // Level 0 means the mascot was not owned yet: 0 to 1 is an unlock, 2 to 3 a level-up. This
    // replaces the plain shard gain set by OnMascotShards.
    step->stepType = e.previousLevel == 0 ? StepType::UnlockMascot : StepType::LevelUpMascot;
    // Created only if absent, so shard counts already recorded for this step survive and just the
    // levels change.
    if (!step->progressionBeforeStep) step->progressionBeforeStep.emplace();
    if (!step->progressionAfterStep) step->progressionAfterStep.emplace();
    step->progressionBeforeStep->level = e.previousLevel;
    step->progressionAfterStep->level = e.newLevel;
}

void GachaOpenSequenceSetupController::OnBuildingShards(const ParkBuildings::UpdateBuildingShardsProgressionEvent& e) {
    auto* step = RecordingStep();
    if (!step) return;
    const int32_t before = e.totalShards - e.deltaShards;
    step->stepType = StepType::JustIncreaseShardsOnBuilding;
    // Unlike for mascots, the level is worked out from each shard count, so the two records can
    // differ in level before any level event arrives. Without a buildings manager both levels are
    // 0.
    step->progressionBeforeStep = ShardsProgressionData{m_buildings ? m_buildings->GetShardsLevel(e.buildingId, before) : 0, before};
    step->progressionAfterStep = ShardsProgressionData{m_buildings ? m_buildings->GetShardsLevel(e.buildingId, e.totalShards) : 0, e.totalShards};
}

void GachaOpenSequenceSetupController::OnBuildingLevel(const ParkBuildings::UpdateBuildingShardsLevelEvent& e) {
    auto* step = RecordingStep();
    if (!step) return;
    // Any level below 1 counts as not yet unlocked: 0 to 1 is an unlock, 1 to 2 a level-up. As
    // with mascots, this has to follow the shard event, which would reset the type.
    step->stepType = e.previousLevel < 1 ? StepType::UnlockBuilding : StepType::LevelUpBuilding;
    if (!step->progressionBeforeStep) step->progressionBeforeStep.emplace();
    if (!step->progressionAfterStep) step->progressionAfterStep.emplace();
    step->progressionBeforeStep->level = e.previousLevel;
    step->progressionAfterStep->level = e.newLevel;
}

void GachaOpenSequenceSetupController::OnRewardApplied(const Rewards::RewardAppliedEvent&) {
    auto* step = RecordingStep();
    if (!step) return;
    // Marked before the index moves on, after which RecordingStep would return the next step.
    step->setup = true;
    auto& show = *m_model->gachaOpenSequenceRecordingData;
    // With 3 steps the index goes 1, 2, 3, and the third applied reward closes the recording.
    if (++show.gachaOpenSequenceStepIndexToSetup == show.StepCount()) CloseRecording();
}

void GachaOpenSequenceSetupController::CloseRecording() {
    m_recordingSubscriptions.Clear();
    m_recording = false;
    // Drops only the recording slot; a queued show lives on through the queue's own pointer.
    if (m_model) m_model->gachaOpenSequenceRecordingData.reset();
}

// ---- playing -----------------------------------------------------------------------------------
void GachaOpenSequenceSetupController::OnTriggerStart(const GameEvents::GachaOpenSequenceTriggerStartEvent&) {
    if (!m_model || m_model->listGachaOpenSequenceRequests.empty()) {
        EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent{});
        return;
    }
    // Set before loading, because the scene's controller reads the current show in its Initialize.
    // The show stays at the front of the queue until it has finished.
    m_model->currentGachaOpenSequence = m_model->listGachaOpenSequenceRequests.front();
    BFTLogger::Log("[GachaOpenSequence] the show of box " + m_model->currentGachaOpenSequence->gachaBoxId + " starts", kTag);
    if (LoadScene) LoadScene(kSceneName);
}

void GachaOpenSequenceSetupController::OnSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent&) {
    if (!m_model) return;
    // The front is the show that just played, since new shows are only added at the back.
    if (!m_model->listGachaOpenSequenceRequests.empty()) m_model->listGachaOpenSequenceRequests.pop_front();
    m_model->currentGachaOpenSequence.reset();
    if (!UnloadScene) return;
    // The finish trigger waits for a successful unload, so the reward sequence does not go on
    // while the scene is still up. The callback captures just the weak token and never touches the
    // controller itself.
    UnloadScene(kSceneName, [alive = std::weak_ptr<int>(m_alive)](bool succeeded) {
        if (!succeeded || alive.expired()) return;
        EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent{});
    });
}

void GachaOpenSequenceSetupController::OnClear(const GameEvents::ClearGachaOpenSequenceEvent&) {
    if (!m_model) return;
    // Only the queue and the current slot are emptied. A recording under way keeps its show
    // through its own pointer and goes on filling it.
    m_model->listGachaOpenSequenceRequests.clear();
    m_model->currentGachaOpenSequence.reset();
}

void GachaOpenSequenceSetupController::OnRestartLoadScene(const AssetsEvents::RestarLoadAssetsSceneEvents& e) {
    // The event's parkId is compared with a scene name here, so reloads of other scenes are
    // ignored. Queue and current show stay as they are, and the reloaded scene gets the same show.
    if (e.parkId == kSceneName && LoadScene) LoadScene(kSceneName);
}

void GachaOpenSequenceSetupController::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    // Recording stops before the model is emptied, so no later balance or shard event looks for a
    // step. The main subscriptions stay, which lets the next box be recorded as usual.
    m_recordingSubscriptions.Clear();
    m_recording = false;
    if (m_model) m_model->Dispose();
}

}  // namespace Bustlefield::Gacha

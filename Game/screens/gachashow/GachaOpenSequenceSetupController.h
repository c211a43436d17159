#pragma once
// Records each box opening into a show and plays the queued shows one per
// trigger of the reward-open sequence.
//
// The box service raises SetupGachaResultSequenceEvent once a box is rolled
// and before its first reward is applied, then applies the rewards in result
// order, each ending with one RewardAppliedEvent. While a recording is open
// the balance, shard and level events fill the step of the reward being
// applied; the last RewardAppliedEvent closes it, so the price the box
// service books afterwards is in no step. The rewards themselves were
// credited (and saved by their granter) before any show plays: a show that
// is cut short loses nothing.
//
// GachaOpenSequenceTriggerStartEvent loads the scene "GachaOpeningSequence"
// for the first queued show (or answers at once with an empty queue);
// GachaOpenSequenceFinishedEvent drops that show, unloads the scene and then
// raises GachaOpenSequenceTriggerFinishEvent so that the sequence goes on.
#include <functional>
#include <memory>
#include <string>

#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/events/economy/MascotEvents.h"

namespace GameEvents {
struct SetupGachaResultSequenceEvent;
struct GachaOpenSequenceTriggerStartEvent;
struct GachaOpenSequenceFinishedEvent;
struct ClearGachaOpenSequenceEvent;
struct CurrencyChanged;
}  // namespace GameEvents
namespace Bustlefield::AssetsEvents { struct RestarLoadAssetsSceneEvents; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Mascot { struct UpdateMascotShardsProgressionEvent; struct UpdateMascotLevelEvent; }
namespace Bustlefield::Rewards { struct RewardAppliedEvent; }
namespace Bustlefield::ParkBuildings {
struct UpdateBuildingShardsProgressionEvent;
struct UpdateBuildingShardsLevelEvent;
class IBuildingsManager;
}  // namespace Bustlefield::ParkBuildings
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::Gacha {

class GachaOpenSequenceModel;
struct GachaOpenSequenceStepData;

class GachaOpenSequenceSetupController : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    static constexpr const char* kSceneName = "GachaOpeningSequence";

    GachaOpenSequenceSetupController(GachaOpenSequenceModel* model, Progress::IPlayerService* playerService,
                                     Currencies::IPlayerCurrencyManager* ledger, ParkBuildings::IBuildingsManager* buildings);

    void Initialize() override;
    void Dispose() override;

    // How the show scene is loaded and unloaded; the asset helper's unless a test sets them.
    std::function<void(const std::string&)> LoadScene;
    std::function<void(const std::string&, std::function<void(bool)>)> UnloadScene;

    bool Recording() const { return m_recording; }

    void OnSetupGachaResultSequence(const GameEvents::SetupGachaResultSequenceEvent& e);
    void OnTriggerStart(const GameEvents::GachaOpenSequenceTriggerStartEvent& e);
    void OnSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent& e);
    void OnClear(const GameEvents::ClearGachaOpenSequenceEvent& e);
    void OnRestartLoadScene(const AssetsEvents::RestarLoadAssetsSceneEvents& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnMascotShards(const Mascot::UpdateMascotShardsProgressionEvent& e);
    void OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e);
    void OnRewardApplied(const Rewards::RewardAppliedEvent& e);
    void OnBuildingShards(const ParkBuildings::UpdateBuildingShardsProgressionEvent& e);
    void OnBuildingLevel(const ParkBuildings::UpdateBuildingShardsLevelEvent& e);
    // The step of the reward being applied, or null when no recording is open.
    GachaOpenSequenceStepData* RecordingStep() const;
    void CloseRecording();

    GachaOpenSequenceModel* m_model;
    Progress::IPlayerService* m_playerService;
    Currencies::IPlayerCurrencyManager* m_ledger;
    ParkBuildings::IBuildingsManager* m_buildings;
    bool m_recording = false;
    VEventManager::Subscriptions m_subscriptions;
    VEventManager::Subscriptions m_recordingSubscriptions;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Gacha

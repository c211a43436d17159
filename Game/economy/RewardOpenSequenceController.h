#pragma once
// Collects the rewards a granter applies between its start and finish events
// and then shows them one after the other: a configured reward through the
// claim effect (PlayRewardVFXEvent, answered by RewardVFXFinishedEvent), a
// gacha box through the box-opening scene. Every finish event saves.
// There is no time-out, and nothing waits on a scene that is gone: a reward
// that no presenter (RewardClaimVFX, in the park's level) hears is passed over
// (it is credited already, only its showing is lost), and a sequence whose park
// is left ends there. A sequence that ends, shown or not, raises
// RewardOpenSequenceShownEvent, which frees the modal queues.
#include <deque>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/types/CurrencyReason.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEvents.h"

namespace GameEvents { struct GachaOpenSequenceTriggerFinishEvent; struct ParkUninitialised; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Rewards {

class IRewardsProvider;
struct RewardAppliedEvent;
struct RewardOpenSequenceStartProcessEvent;
struct RewardOpenSequenceFinishProcessEvent;
struct RewardVFXFinishedEvent;

class RewardOpenSequenceController : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    static constexpr const char* kSaveReason = "获得奖励";
    static constexpr const char* kParkGoalsTitle = "SPECIAL_PARK_REWARD_REACHED";

    RewardOpenSequenceController(IRewardsProvider* rewardsManager, Progress::IPlayerService* playerService)
        : m_rewardsManager(rewardsManager), m_playerService(playerService) {}

    void Initialize() override;
    void Dispose() override;

    bool IsStarted() const { return m_rewardOpenSequenceStarted; }
    bool IsProcessing() const { return m_processingRewardSequence; }
    size_t QueuedCount() const { return m_listRewardsSequence.size(); }

private:
    void OnStart(const RewardOpenSequenceStartProcessEvent& e);
    void OnFinish(const RewardOpenSequenceFinishProcessEvent& e);
    void OnRewardApplied(const RewardAppliedEvent& e);
    void OnVFXFinished(const RewardVFXFinishedEvent& e);
    void OnGachaSequenceFinished(const GameEvents::GachaOpenSequenceTriggerFinishEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void ShowNext();
    void Clear();
    // Clears the sequence and, when one was under way, tells that it is over.
    void End(const char* why);

    IRewardsProvider* m_rewardsManager;
    Progress::IPlayerService* m_playerService;
    Currencies::CurrencyReason m_rewardSequenceCurrencyReason{};
    bool m_rewardOpenSequenceStarted = false;
    bool m_processingRewardSequence = false;
    std::deque<std::string> m_listRewardsSequence;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards

#pragma once
// Collects the rewards a granter applies between its start and finish events
// and then shows them one after the other: a configured reward through the
// claim effect (PlayRewardVFXEvent, answered by RewardVFXFinishedEvent), a
// gacha box through the box-opening scene. Every finish event saves.
// There is no time-out: a presenter (RewardClaimVFX) must be listening while
// a sequence is shown.
#include <deque>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/types/CurrencyReason.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents { struct GachaOpenSequenceTriggerFinishEvent; }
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
    void ShowNext();
    void Clear();

    IRewardsProvider* m_rewardsManager;
    Progress::IPlayerService* m_playerService;
    Currencies::CurrencyReason m_rewardSequenceCurrencyReason{};
    bool m_rewardOpenSequenceStarted = false;
    bool m_processingRewardSequence = false;
    std::deque<std::string> m_listRewardsSequence;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards

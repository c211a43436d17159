#include "Game/economy/RewardOpenSequenceController.h"

#include "Game/core/events/RewardEffectEvents.h"
#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/localization/Localization.h"
#include "Game/core/events/RewardEvents.h"
#include "Game/core/events/RewardSequenceEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

using VEventManager::EventManager;

void RewardOpenSequenceController::Initialize() {
    if (!m_subscriptions.Empty()) return;
    m_listRewardsSequence.clear();
    m_subscriptions.Listen<RewardOpenSequenceStartProcessEvent>(this, &RewardOpenSequenceController::OnStart);
    m_subscriptions.Listen<RewardOpenSequenceFinishProcessEvent>(this, &RewardOpenSequenceController::OnFinish);
    m_subscriptions.Listen<RewardAppliedEvent>(this, &RewardOpenSequenceController::OnRewardApplied);
    m_subscriptions.Listen<RewardVFXFinishedEvent>(this, &RewardOpenSequenceController::OnVFXFinished);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceTriggerFinishEvent>(this, &RewardOpenSequenceController::OnGachaSequenceFinished);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &RewardOpenSequenceController::OnRetryConnection);
}

void RewardOpenSequenceController::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    Clear();
}

void RewardOpenSequenceController::OnStart(const RewardOpenSequenceStartProcessEvent& e) {
    // A second granter joins the sequence that is already running.
    if (m_rewardOpenSequenceStarted || m_processingRewardSequence) return;
    m_rewardOpenSequenceStarted = true;
    m_processingRewardSequence = true;
    m_rewardSequenceCurrencyReason = e.currencyReason;
}

void RewardOpenSequenceController::OnRewardApplied(const RewardAppliedEvent& e) {
    // Rewards out of an opened box are shown by the box-opening scene itself.
    if (!m_rewardOpenSequenceStarted || e.currencyReason == Currencies::CurrencyReason::Gacha) return;
    m_listRewardsSequence.push_back(e.rewardId);
}

void RewardOpenSequenceController::OnFinish(const RewardOpenSequenceFinishProcessEvent& e) {
    if (m_rewardOpenSequenceStarted && e.rewardOpenSequenceFinish) {
        m_rewardOpenSequenceStarted = false;
        ShowNext();
    }
    if (m_playerService) m_playerService->Save(kSaveReason);
}

void RewardOpenSequenceController::ShowNext() {
    auto& bus = EventManager::Instance();
    while (!m_listRewardsSequence.empty()) {
        std::string id = std::move(m_listRewardsSequence.front());
        m_listRewardsSequence.pop_front();
        if (id.empty()) continue;
        auto reward = m_rewardsManager ? m_rewardsManager->GetReward(id) : nullptr;
        if (!reward || reward->rewardType == RewardType::Gacha) {
            GameEvents::GachaOpenSequenceTriggerStartEvent start;
            bus.Raise(start);
            return;
        }
        std::string title = m_rewardSequenceCurrencyReason == Currencies::CurrencyReason::ParkGoals
                                ? ::Localization::GetText(kParkGoalsTitle)
                                : std::string();
        PlayRewardVFXEvent play{.listRewardId = {id}, .title = std::move(title), .secondsDelay = 0.f};
        bus.Raise(play);
        return;
    }
    m_processingRewardSequence = false;
    RewardOpenSequenceShownEvent shown;
    bus.Raise(shown);
}

void RewardOpenSequenceController::OnVFXFinished(const RewardVFXFinishedEvent&) {
    if (m_processingRewardSequence && !m_rewardOpenSequenceStarted) ShowNext();
}

void RewardOpenSequenceController::OnGachaSequenceFinished(const GameEvents::GachaOpenSequenceTriggerFinishEvent&) {
    if (m_processingRewardSequence && !m_rewardOpenSequenceStarted) ShowNext();
}

void RewardOpenSequenceController::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { Clear(); }

void RewardOpenSequenceController::Clear() {
    m_listRewardsSequence.clear();
    m_rewardOpenSequenceStarted = false;
    m_processingRewardSequence = false;
}

}  // namespace Bustlefield::Rewards

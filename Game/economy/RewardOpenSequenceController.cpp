/*
 * Collects the ids of rewards applied between a start and a finish event, then has them shown one
 * at a time. m_rewardOpenSequenceStarted is up while ids are collected; m_processingRewardSequence
 * stays up until the last one has been shown. OnFinish makes the first call to ShowNext, and after
 * that each finished event, from the claim effect or from a box opening, brings the next.
 * RewardOpenSequenceShownEvent goes out when the queue runs dry or when End cuts a sequence short,
 * while Dispose clears without a word.
 */
#include "Game/economy/RewardOpenSequenceController.h"

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

using VEventManager::EventManager;

void RewardOpenSequenceController::Initialize() {
    // A second call would register each handler twice, and one finished event would then take two
    // rewards off the queue.
    if (!m_subscriptions.Empty()) return;
    m_listRewardsSequence.clear();
    m_subscriptions.Listen<RewardOpenSequenceStartProcessEvent>(this, &RewardOpenSequenceController::OnStart);
    m_subscriptions.Listen<RewardOpenSequenceFinishProcessEvent>(this, &RewardOpenSequenceController::OnFinish);
    m_subscriptions.Listen<RewardAppliedEvent>(this, &RewardOpenSequenceController::OnRewardApplied);
    m_subscriptions.Listen<RewardVFXFinishedEvent>(this, &RewardOpenSequenceController::OnVFXFinished);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceTriggerFinishEvent>(this, &RewardOpenSequenceController::OnGachaSequenceFinished);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &RewardOpenSequenceController::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &RewardOpenSequenceController::OnParkUninitialised);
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
    // The first granter's reason holds for the whole sequence and decides the title in ShowNext.
    m_rewardSequenceCurrencyReason = e.currencyReason;
}

// The reward has been applied by now; the queue only decides what is shown, so dropping an id
// later takes nothing from the player.
void RewardOpenSequenceController::OnRewardApplied(const RewardAppliedEvent& e) {
    // Rewards out of an opened box are shown by the box-opening scene itself.
    if (!m_rewardOpenSequenceStarted || e.currencyReason == Currencies::CurrencyReason::Gacha) return;
    m_listRewardsSequence.push_back(e.rewardId);
    // Its coins fly to the counter when its tile is shown; the counter holds it back until then.
    auto reward = m_rewardsManager && !e.rewardId.empty() ? m_rewardsManager->GetReward(e.rewardId) : nullptr;
    // Only the first currency is announced, the same one whose coins the claim effect launches.
    // Amounts of 0 or less announce nothing.
    if (reward && reward->rewardType == RewardType::Currency && reward->Currency)
        if (const int64_t amount = reward->GetCurrency(*reward->Currency); amount > 0)
            EventManager::Instance().Raise(ClaimedCurrencyQueuedEvent{.currency = *reward->Currency, .amount = amount});
}

// A finish event without its flag leaves the sequence open for more rewards. The save happens in
// either case, even with no sequence running.
void RewardOpenSequenceController::OnFinish(const RewardOpenSequenceFinishProcessEvent& e) {
    if (m_rewardOpenSequenceStarted && e.rewardOpenSequenceFinish) {
        // Collecting has to end before the first reward is shown, because OnVFXFinished and
        // OnGachaSequenceFinished ignore their events while this flag is up.
        m_rewardOpenSequenceStarted = false;
        ShowNext();
    }
    if (m_playerService) m_playerService->Save(kSaveReason);
}

// Returns as soon as one reward is taken up and waits for its finished event. With "", a and b
// queued, the first call skips the empty id and plays a, the end of a plays b, and the end of b
// finds the queue empty and closes the sequence.
void RewardOpenSequenceController::ShowNext() {
    auto& bus = EventManager::Instance();
    while (!m_listRewardsSequence.empty()) {
        // Taken off the queue before any event is raised, since a handler may come back into this
        // class and change the queue.
        std::string id = std::move(m_listRewardsSequence.front());
        m_listRewardsSequence.pop_front();
        if (id.empty()) continue;
        auto reward = m_rewardsManager ? m_rewardsManager->GetReward(id) : nullptr;
        // An id the manager does not know is treated like a box, as is any id when there is no
        // manager. The sequence then waits for OnGachaSequenceFinished.
        if (!reward || reward->rewardType == RewardType::Gacha) {
            GameEvents::GachaOpenSequenceTriggerStartEvent start;
            bus.Raise(start);
            return;
        }
        // An empty title keeps the effect's ribbon hidden.
        std::string title = m_rewardSequenceCurrencyReason == Currencies::CurrencyReason::ParkGoals
                                ? ::Localization::GetText(kParkGoalsTitle)
                                : std::string();
        PlayRewardVFXEvent play{.listRewardId = {id}, .title = std::move(title), .secondsDelay = 0.f};
        bus.Raise(play);
        // The presenter sets this flag on the event itself. Without a presenter no finished event
        // would follow and the sequence would stand still, so the loop goes on to the next id.
        if (play.presenterListening) return;
        BFTLogger::Log("[RewardSequence] no presenter shows the reward " + id + " (no park level is up); the next one follows");
    }
    // Lowered before the event, so that a listener can start a new sequence from inside it;
    // OnStart would ignore it otherwise.
    m_processingRewardSequence = false;
    RewardOpenSequenceShownEvent shown;
    bus.Raise(shown);
}

// Presentations also run outside a sequence, and their ends must not move anything. While rewards
// are being shown, the end of any presentation counts.
void RewardOpenSequenceController::OnVFXFinished(const RewardVFXFinishedEvent&) {
    if (m_processingRewardSequence && !m_rewardOpenSequenceStarted) ShowNext();
}

void RewardOpenSequenceController::OnGachaSequenceFinished(const GameEvents::GachaOpenSequenceTriggerFinishEvent&) {
    if (m_processingRewardSequence && !m_rewardOpenSequenceStarted) ShowNext();
}

void RewardOpenSequenceController::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { End("the game starts again"); }

// The presenter goes with the level; a box-opening show stays, but the rewards
// still waiting would be shown over the next scene.
void RewardOpenSequenceController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    End(e.goingToWorldMap ? "the park is left for the world map" : "the park is left");
}

// The flags and the count are read before Clear wipes them. With nothing under way it stays
// silent, so no listener hears of an end without a start.
void RewardOpenSequenceController::End(const char* why) {
    const bool underWay = m_rewardOpenSequenceStarted || m_processingRewardSequence;
    const size_t dropped = m_listRewardsSequence.size();
    Clear();
    if (!underWay) return;
    BFTLogger::Log(std::string("[RewardSequence] the sequence ends: ") + why + "; " + std::to_string(dropped) +
                   " reward(s) credited and not shown");
    // Raised last, when the state is already reset and a listener may start the next sequence.
    RewardOpenSequenceShownEvent shown;
    EventManager::Instance().Raise(shown);
}

// The currency reason is left as it is, since the next OnStart overwrites it before it is read.
void RewardOpenSequenceController::Clear() {
    m_listRewardsSequence.clear();
    m_rewardOpenSequenceStarted = false;
    m_processingRewardSequence = false;
}

}  // namespace Bustlefield::Rewards

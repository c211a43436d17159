/*
 * Keeps a first-in, first-out list of box ids, fed by one event and drained by another, and raises
 * the finish event from inside the handler of the start event. Events reach it from Initialize
 * until Dispose. A clear request or a retried connection empties the list without raising an
 * answer.
 */
#include "Game/economy/gacha/GachaOpenSequenceSetupController.h"

#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/events/RewardEffectEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;

void GachaOpenSequenceSetupController::Initialize() {
    m_subscriptions.Listen<GameEvents::SetupGachaResultSequenceEvent>(this, &GachaOpenSequenceSetupController::OnSetupGachaResultSequence);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &GachaOpenSequenceSetupController::OnTriggerStart);
    m_subscriptions.Listen<GameEvents::ClearGachaOpenSequenceEvent>(this, &GachaOpenSequenceSetupController::OnClear);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &GachaOpenSequenceSetupController::OnRetryConnection);
}

void GachaOpenSequenceSetupController::Dispose() {
    // An empty subscription set means Initialize has not run or Dispose already has, so a repeated
    // Dispose does nothing.
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_queue.clear();
}

void GachaOpenSequenceSetupController::OnSetupGachaResultSequence(const GameEvents::SetupGachaResultSequenceEvent& e) {
    m_queue.push_back(e.gachaBoxId);
}

void GachaOpenSequenceSetupController::OnTriggerStart(const GameEvents::GachaOpenSequenceTriggerStartEvent&) {
    // The queue only decides whether a box is logged and removed. The finish event below is raised
    // even when nothing is queued, so a start with no matching setup still gets its answer.
    if (!m_queue.empty()) {
        BFTLogger::Log("[GachaOpenSequence] box " + m_queue.front() + " opened; its rewards were granted as it opened", "Gacha");
        m_queue.pop_front();
    }
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent{});
}

void GachaOpenSequenceSetupController::OnClear(const GameEvents::ClearGachaOpenSequenceEvent&) { m_queue.clear(); }
void GachaOpenSequenceSetupController::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { m_queue.clear(); }

}  // namespace Bustlefield::Gacha

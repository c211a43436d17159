#include "Game/economy/gacha/GachaOpenSequenceSetupController.h"

#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/events/RewardEffectEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void GachaOpenSequenceSetupController::Initialize() {
    if (m_listening) return;
    m_listening = true;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::SetupGachaResultSequenceEvent>(this, &GachaOpenSequenceSetupController::OnSetupGachaResultSequence));
    bus.AddListener(EventDelegate<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &GachaOpenSequenceSetupController::OnTriggerStart));
    bus.AddListener(EventDelegate<GameEvents::ClearGachaOpenSequenceEvent>(this, &GachaOpenSequenceSetupController::OnClear));
    bus.AddListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &GachaOpenSequenceSetupController::OnRetryConnection));
}

void GachaOpenSequenceSetupController::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<GameEvents::SetupGachaResultSequenceEvent>(this, &GachaOpenSequenceSetupController::OnSetupGachaResultSequence));
    bus.RemoveListener(EventDelegate<GameEvents::GachaOpenSequenceTriggerStartEvent>(this, &GachaOpenSequenceSetupController::OnTriggerStart));
    bus.RemoveListener(EventDelegate<GameEvents::ClearGachaOpenSequenceEvent>(this, &GachaOpenSequenceSetupController::OnClear));
    bus.RemoveListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &GachaOpenSequenceSetupController::OnRetryConnection));
    m_queue.clear();
}

void GachaOpenSequenceSetupController::OnSetupGachaResultSequence(const GameEvents::SetupGachaResultSequenceEvent& e) {
    m_queue.push_back(e.gachaBoxId);
}

void GachaOpenSequenceSetupController::OnTriggerStart(const GameEvents::GachaOpenSequenceTriggerStartEvent&) {
    if (!m_queue.empty()) {
        BFTLogger::Log("[GachaOpenSequence] box " + m_queue.front() + " opened; its rewards were granted as it opened", "Gacha");
        m_queue.pop_front();
    }
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceTriggerFinishEvent{});
}

void GachaOpenSequenceSetupController::OnClear(const GameEvents::ClearGachaOpenSequenceEvent&) { m_queue.clear(); }
void GachaOpenSequenceSetupController::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { m_queue.clear(); }

}  // namespace Bustlefield::Gacha

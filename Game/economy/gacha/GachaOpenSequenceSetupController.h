#pragma once
// The start of a box-opening show for the reward-open sequence. Each rolled
// box (SetupGachaResultSequenceEvent) is queued; when the sequence reaches a
// box (GachaOpenSequenceTriggerStartEvent) the next queued box is taken and
// the sequence is told to go on (GachaOpenSequenceTriggerFinishEvent). This
// build has no box-opening scene: the rewards of a box are granted by the box
// service as it opens, so nothing is left to play and the answer comes at
// once; without it the sequence would wait for ever and show no later reward.
#include <deque>
#include <memory>
#include <string>

#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents {
class SetupGachaResultSequenceEvent;
class GachaOpenSequenceTriggerStartEvent;
class ClearGachaOpenSequenceEvent;
}  // namespace GameEvents
namespace Bustlefield::Lifecycle { class RetryConnectionEvent; }

namespace Bustlefield::Gacha {

class GachaResult;

class GachaOpenSequenceSetupController : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    void Initialize() override;
    void Dispose() override;
    size_t Queued() const { return m_queue.size(); }

    void OnSetupGachaResultSequence(const GameEvents::SetupGachaResultSequenceEvent& e);
    void OnTriggerStart(const GameEvents::GachaOpenSequenceTriggerStartEvent& e);
    void OnClear(const GameEvents::ClearGachaOpenSequenceEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

private:
    std::deque<std::string> m_queue;  // box ids, in opening order
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Gacha

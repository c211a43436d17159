#pragma once
// The slots of a queue, sampled once along the line drawn on the same object:
// one slot every m_step units along each segment, never on the line's last
// point, and never closer than half a step to the slot before (so a segment
// that starts where the last one ended is not doubled, and a line starting
// at the object's origin has its first slot one step along). Offsets are
// fixed when the object is created: moving the object moves the queue,
// turning it later does not.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine { class LineRenderer; }

namespace Bustlefield::ParkBuildings {

class QueuePath : public Engine::Behaviour {
public:
    Engine::LineRenderer* m_line = nullptr;  // looked up on this object when empty
    float m_step = 0.8f;

    void Awake() override;
    // Samples the line again (Awake does it once).
    void SampleSlots();

    int Slots() const { return static_cast<int>(m_slotsPosition.size()); }
    Engine::Vector3 GetSlotPosition(int index) const;
    // Out-of-range indices read busy, so nothing advances past either end.
    bool IsSlotBusy(int index) const;
    void SetSlotBusy(int index, bool busy);
    const std::vector<Engine::Vector3>& SlotOffsets() const { return m_slotsPosition; }

private:
    std::vector<Engine::Vector3> m_slotsPosition;
    std::vector<bool> m_slotBusy;
    Engine::Ref<Engine::GameObject> m_object;
};

}  // namespace Bustlefield::ParkBuildings

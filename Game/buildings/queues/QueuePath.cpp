/*
 * Turns a drawn line into evenly spaced queue slots and keeps a busy flag for each. Awake samples
 * the line into offsets with the object's rotation already applied, and GetSlotPosition adds the
 * object's current position on top. Offsets and flags are parallel lists, so SampleSlots rebuilds
 * both together.
 */
#include "Game/buildings/queues/QueuePath.h"

#include <cmath>

#include "Engine/Render/LineRenderer.h"

namespace Bustlefield::ParkBuildings {

namespace {
constexpr float kDegenerateSegment = 0.00001f;  // shorter segments have no direction

Engine::Vector3 Rotated(Engine::Vector3 p, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

void QueuePath::Awake() { SampleSlots(); }

void QueuePath::SampleSlots() {
    m_object = gameObject();
    m_slotsPosition.clear();
    if (!m_line && gameObject()) m_line = gameObject()->GetComponent<Engine::LineRenderer>();
    // The step is a divisor below, so a step of zero or less leaves the queue without slots, as a
    // missing line does.
    if (m_line && m_step > 0) {
        const float rotation = transform() ? transform()->rotation() : 0.f;
        const auto& points = m_line->positions();
        Engine::Vector3 last{0, 0, 0};  // the origin stands for the slot before the first
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Engine::Vector3 a = Rotated(points[i], rotation);
            const Engine::Vector3 b = Rotated(points[i + 1], rotation);
            const Engine::Vector3 d{b.x - a.x, b.y - a.y, 0};
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // A point repeated on the line has no direction; the zero vector avoids dividing by
            // almost nothing.
            const Engine::Vector3 u = length > kDegenerateSegment ? d / length : Engine::Vector3{0, 0, 0};
            const float n = length / m_step;
            // With a step of 0.8, a first segment of length 2 from the origin gives n = 2.5, so h
            // runs 0, 1, 2. The distance test drops the candidate at 0, and slots land at 0.8 and
            // 1.6.
            for (int h = 0; static_cast<float>(h) < n; ++h) {
                const Engine::Vector3 candidate{a.x + u.x * static_cast<float>(h) * m_step,
                                                a.y + u.y * static_cast<float>(h) * m_step, 0};
                const float dx = candidate.x - last.x, dy = candidate.y - last.y;
                if (std::sqrt(dx * dx + dy * dy) > m_step * 0.5f) {
                    m_slotsPosition.push_back(candidate);
                    last = candidate;
                }
            }
        }
    }
    // Sampling again frees every slot, including those that were in use.
    m_slotBusy.assign(m_slotsPosition.size(), false);
}

Engine::Vector3 QueuePath::GetSlotPosition(int index) const {
    if (index < 0 || index >= Slots()) return transform() ? transform()->position() : Engine::Vector3{};
    const Engine::Vector3 origin = transform() ? transform()->position() : Engine::Vector3{};
    return m_slotsPosition[static_cast<size_t>(index)] + origin;
}

bool QueuePath::IsSlotBusy(int index) const {
    if (index < 0 || index >= Slots()) return true;
    return m_slotBusy[static_cast<size_t>(index)];
}

void QueuePath::SetSlotBusy(int index, bool busy) {
    if (index < 0 || index >= Slots()) return;
    m_slotBusy[static_cast<size_t>(index)] = busy;
}

}  // namespace Bustlefield::ParkBuildings

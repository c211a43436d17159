/*
 * Reads the current transforms of the festival and the slots on request and keeps only x and y,
 * caching nothing.
 */
#include "Game/park_features/fireworks/FireworksFestivalZone.h"

#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"

namespace Bustlefield::ParkFeatures {

std::vector<Engine::Vector2> FireworksFestivalZone::GetPositions() const {
    std::vector<Engine::Vector2> points;
    // With a null festival the first point is a slot's, and with no slots either the list is
    // empty.
    if (m_festival) {
        const auto p = m_festival->transform()->position();
        points.push_back({p.x, p.y});
    }
    for (auto* slot : ParksSystem::SlotsManager::GetAllExpandedSlots(false)) {
        // Null slots leave no gap, so a point's index need not match its slot's.
        if (!slot) continue;
        const auto p = slot->transform()->position();
        points.push_back({p.x, p.y});
    }
    return points;
}

}  // namespace Bustlefield::ParkFeatures

/*
 * Maps a mascot effect to the boost kind a building accepts and adds it to the building's boosts;
 * the marker check reads a boost list, so it depends on the influence type the event carried.
 */
#include "Game/buildings/modules/RideBoosts.h"

#include <algorithm>

#include "Game/events/buildings/BuildingEvents.h"

namespace Bustlefield::ParkBuildings {

std::optional<BoostType> RideBoostKind(Gacha::MascotEffect effect, BuildingType type, BuildingCategory category) {
    switch (effect) {
        case Gacha::MascotEffect::BoostBusVisitors:
            if (type == BuildingType::Entrance) return BoostType::BoostBusVisitors;
            return std::nullopt;
        // Ride income and entrance tickets both end up as TicketPrice; the building decides which
        // of the two can reach it.
        case Gacha::MascotEffect::BoostIncomeRides:
            if (category == BuildingCategory::Attraction) return BoostType::TicketPrice;
            return std::nullopt;
        case Gacha::MascotEffect::BoostTicketEntrance:
            if (type == BuildingType::Entrance) return BoostType::TicketPrice;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool ApplyBoostEffect(IBoostable& target, const GameEvents::BoostEffectUpdatedEvent& e, const std::string& buildingId,
                      BuildingType type, BuildingCategory category) {
    if (!e.effectReceiverId.empty() && e.effectReceiverId != buildingId) return false;
    auto kind = RideBoostKind(e.effect, type, category);
    // False both for another receiver and for an effect this building does not take; in either
    // case the target is untouched.
    if (!kind) return false;
    target.AddBoost(e.effectApplierId, *kind, e.influenceType, e.value);
    return true;
}

bool ShowsBoostMarker(const std::vector<BoostInfo>& boosts, bool rideOpen) {
    if (!rideOpen) return false;
    return std::any_of(boosts.begin(), boosts.end(),
                       [](const BoostInfo& b) { return b.influenceType == InfluenceType::Attraction; });
}

}  // namespace Bustlefield::ParkBuildings

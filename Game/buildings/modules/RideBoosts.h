#pragma once
// How a ride or the entrance turns a mascot's or trophy's effect into a boost
// of its stat block, and when a ride shows its boost marker. The ride
// components call these with their own building's facts.
#include <optional>
#include <string>
#include <vector>

#include "Game/buildings/Boosts.h"
#include "Game/types/BuildingCategory.h"
#include "Game/types/BuildingType.h"
#include "Game/types/MascotEffect.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace GameEvents { struct BoostEffectUpdatedEvent; }

namespace Bustlefield::ParkBuildings {

// The boost kind a building of this type and category takes for an effect;
// nothing when it takes none (bus visitors and entrance tickets go to the
// entrance only, ride income to rides of category Attraction only).
std::optional<BoostType> RideBoostKind(Gacha::MascotEffect effect, BuildingType type, BuildingCategory category);

// Adds the boost the effect maps to on `target` when the event is meant for
// this building (an empty receiver means every building). True when a boost
// was added.
bool ApplyBoostEffect(IBoostable& target, const GameEvents::BoostEffectUpdatedEvent& e, const std::string& buildingId,
                      BuildingType type, BuildingCategory category);

// The ride's boost marker shows while some boost comes from a source that
// influences attractions and the ride is open.
bool ShowsBoostMarker(const std::vector<BoostInfo>& boosts, bool rideOpen);

}  // namespace Bustlefield::ParkBuildings

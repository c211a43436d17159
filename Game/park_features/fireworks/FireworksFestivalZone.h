#pragma once
// Where the fireworks burst: the festival's own position, then every slot of
// the level (inactive ones too), in slot order. A plain object of the level.
#include <vector>

#include "Engine/Core/Math.h"

namespace Bustlefield::ParkFeatures {

class FireworksFestival;

class FireworksFestivalZone {
public:
    explicit FireworksFestivalZone(FireworksFestival* festival) : m_festival(festival) {}
    // A new list each call.
    std::vector<Engine::Vector2> GetPositions() const;
    FireworksFestival* Festival() const { return m_festival; }

private:
    FireworksFestival* m_festival;
};

}  // namespace Bustlefield::ParkFeatures

#pragma once
// Temporary boosts that mascots, trophies and other sources put on a
// building, and the face of everything that can carry them (the stat block,
// rides, food stands).
#include <string>
#include <utility>
#include <vector>

#include "Game/types/BoostType.h"
#include "Game/types/InfluenceType.h"

namespace Bustlefield::ParkBuildings {

using InfluenceType = Gacha::InfluenceType;

struct BoostInfo {
    std::string boostApplierId;  // the mascot, trophy or other source
    BoostType boostType = BoostType::None;
    InfluenceType influenceType = InfluenceType::Unknown;
    float value = 1.0f;  // multiplier; 1 changes nothing

    bool operator==(const BoostInfo&) const = default;
};

class IBoostable {
public:
    virtual ~IBoostable() = default;
    virtual void AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType,
                          float value) = 0;
    virtual void RemoveBoost(const std::string& boostApplierId, BoostType boostType) = 0;
    virtual const std::vector<BoostInfo>& GetBoostsInfo() const = 0;
};

}  // namespace Bustlefield::ParkBuildings

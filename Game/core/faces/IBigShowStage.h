#pragma once
// A show building as the upgrade panel sees it: the module of its current
// stage (renovation, then improvement once renovated) is the one it upgrades.
#include <string>

namespace Bustlefield::ParkFeatures {

class IBigShowStage {
public:
    virtual ~IBigShowStage() = default;
    virtual std::string CurrentStageModuleId() const = 0;
    virtual bool Renovated() const = 0;
};

}  // namespace Bustlefield::ParkFeatures

#pragma once
// A show building as the upgrade panel sees it: the module of its current
// stage (renovation, then improvement once renovated) is the one it upgrades.
#include <cstdint>
#include <string>

namespace Bustlefield::ParkFeatures {

class IBigShowStage {
public:
    virtual ~IBigShowStage() = default;
    virtual std::string CurrentStageModuleId() const = 0;
    virtual bool Renovated() const = 0;
};

}  // namespace Bustlefield::ParkFeatures

namespace Bustlefield::ParkFeatures {

// A reward road shown by the upgrade panel above a show building's upgrade
// button: the renovation road while the building is not renovated, the
// improvement road afterwards.
class IBigShowRoadView {
public:
    virtual ~IBigShowRoadView() = default;
    virtual bool ForRenovation() const = 0;
    virtual void ShowRoad(bool show) = 0;
    // The road of the building's current stage, its items from the lowest level to the highest.
    virtual void CreateMilestones(const IBigShowStage& bigShow) = 0;
    // The fill up to the current module level; percentage is the stat text shown beside it.
    virtual void SetRoadProgress(int32_t currentModuleLevel, const std::string& percentage, bool isRenovated, bool fromUpgrade) = 0;
};

}  // namespace Bustlefield::ParkFeatures

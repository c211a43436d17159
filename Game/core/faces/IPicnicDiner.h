#pragma once
// The side of a visitor that eats at a picnic table: the table seats it (it
// eats faster by the table's boost and holds still), takes the boost back when
// it leaves, and kicks it when the table is put away. A component beside the
// visitor's body answers it (its eating condition).
namespace Bustlefield::ParkBuildings {

class IBuildingAura;

class IPicnicDiner {
public:
    virtual ~IPicnicDiner() = default;
    virtual void UsePicnicTable(IBuildingAura* table, float boostSpeed) = 0;
    virtual void LeavePicnicTable() = 0;
    // Drops the meal's effect and leaves the table.
    virtual void ForceLeaveTable() = 0;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// Placing a freely placed building (a decoration, a food stand, a service) at
// a cell of the current park: its placement confirmation, the lack-of-currency
// popup (as the stored action) and tests all place through it. The object is
// named by its scene name ("Decoration_bench_3"), the cell by its snapped
// position, so the action needs no scene.
//
// Query: Unavailable without the player's data or the catalogue, for a
// building the park does not offer as a freely placed one, or without an
// object name; AlreadyDone when the object already stands in the park's
// decorations; free for a first free building or a stored copy; otherwise the
// copy's repeat price in the park's currency of its type (Unavailable without
// the ledger), NotEnoughCurrency when the balance does not cover it.
//
// Execute: uses the free build, takes a stored copy back or pays; grants a
// first placement's stars once per id in the main park; writes the position,
// the decoration entry, the count and the unlock; raises BuildingPlaced with
// the object's name (`bought` when the copy was paid for, which the
// publisher's statistics report as a purchase), then saves "摆放装饰".
#include <cstdint>
#include <string>

#include "Engine/Core/Math.h"
#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/types/BuildingType.h"
#include "Game/types/CurrencyReason.h"

namespace Bustlefield::ParkBuildings { class BuildingInfo; }

namespace Bustlefield::Actions {

class PlaceDecoration : public IPlayerAction {
public:
    using Source = CopySource;

    PlaceDecoration(ActionContext ctx, std::string buildingId, std::string objectName, Engine::Vector3 cell);

    std::string Describe() const override;
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& BuildingId() const { return m_buildingId; }
    const std::string& ObjectName() const { return m_objectName; }
    Source Origin() const;
    // The stars the last Execute granted (0: none, or already granted for this id).
    int64_t StarsGranted() const { return m_starsGranted; }

    // The ledger's reason for paying a building of that type.
    static Currencies::CurrencyReason PaymentReason(ParkBuildings::BuildingType type);

private:
    const ParkBuildings::BuildingInfo* Info() const;
    int64_t Price(const ParkBuildings::BuildingInfo& info) const;
    void GrantFirstPlacementStars();

    ActionContext m_ctx;
    std::string m_buildingId;
    std::string m_objectName;
    Engine::Vector3 m_cell;
    int64_t m_starsGranted = 0;
};

}  // namespace Bustlefield::Actions

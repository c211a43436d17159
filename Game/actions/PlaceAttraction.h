#pragma once
// Building an attraction of the current park in one of its slots: the build
// menu's confirmation, the self-playing players and tests all place a ride
// through it. The slot is named by its number in the level ("Slot 3" is 3), so
// nothing on the way reads a selection back.
//
// Query: Unavailable without the player's data, the ledger or the catalogue,
// for a building the current park does not offer as an attraction or one
// without a save record (a ride still locked behind its cards is refused by
// its build-menu card, which offers the cards instead); AlreadyDone when the
// ride is placed or under construction, or when the slot holds another
// building; NotEnoughCurrency when the balance does not cover its price. A
// ride on the player's first-free list is free.
//
// Execute: pays (or uses the free build), starts the construction in the save
// record (the main park's first ride is built at once), raises BuildingPlaced
// with the slot (`bought` unless it was the free build), then saves. The slots manager puts the ride in the slot: the
// preview stays as the ride, or, with the build menu closed, the ride loads.
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::ParkBuildings { class BuildingInfo; }
class IParkActionTarget;

namespace Bustlefield::Actions {

class PlaceAttraction : public IPlayerAction {
public:
    // `feedback`: where the park-action feedback of the placement shows (the ride's object), or none.
    PlaceAttraction(ActionContext ctx, std::string buildingId, int32_t slotNumber, IParkActionTarget* feedback = nullptr);

    std::string Describe() const override;
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& BuildingId() const { return m_buildingId; }
    int32_t SlotNumber() const { return m_slotNumber; }

    // The ride is on the player's first-free list: placing it costs nothing.
    bool IsFree() const;

    // The save's name of a slot ("Slot 3").
    static std::string SlotName(int32_t slotNumber);

private:
    const ParkBuildings::BuildingInfo* Info() const;

    ActionContext m_ctx;
    std::string m_buildingId;
    int32_t m_slotNumber = 0;
    IParkActionTarget* m_feedback = nullptr;
};

}  // namespace Bustlefield::Actions

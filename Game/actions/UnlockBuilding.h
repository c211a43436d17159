#pragma once
// Unlocking a placed but locked building of the current park with its unlock
// price (the fireworks festival's lock, and the lack popup once the missing
// currency is bought). Query() prices it from the catalogue in the currency
// its row names (AlreadyDone once its record is unlocked). Execute() pays with
// the unlock reason, opens the record and raises `BuildingUnlocked` once,
// which the building's own view hears.
//
//   auto unlock = actions->UnlockBuilding("fireworks_festival");
//   if (unlock->Query().Allowed()) unlock->Execute();
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class UnlockBuilding : public IPlayerAction {
public:
    UnlockBuilding(ActionContext ctx, std::string buildingId) : m_ctx(std::move(ctx)), m_buildingId(std::move(buildingId)) {}

    std::string Describe() const override { return "unlock " + m_buildingId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    ActionContext m_ctx;
    std::string m_buildingId;
};

}  // namespace Bustlefield::Actions

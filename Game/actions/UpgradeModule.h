#pragma once
// Upgrading one module of a placed building by one level: the upgrade panel's
// button, the lack popup once the missing currency is bought, the tests.
// Query() prices the next level in the module's currency; the last entry of a
// module's cost list is never charged (AlreadyDone). Execute() pays with the
// building type's reason, raises the module's level in the save, lets the
// placed building recompute (found by id, so the panel need not be open),
// and raises `BuildingUpgraded` once (which the publisher's statistics hear).
//
//   Actions::UpgradeModule upgrade(ctx, "ride_carousel", "ride_carousel_ticket");
//   if (upgrade.Query().Allowed()) upgrade.Execute();
#include <cstdint>
#include <string>
#include <vector>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/types/BuildingType.h"
#include "Game/types/CurrencyReason.h"

namespace Bustlefield::Actions {

// The price of a level is the catalogue's rule (`ParkBuildings::ModuleLevelPrice`), which the panel shows too.
namespace UpgradePricing {
// Why an upgrade payment of a building of this type is made.
Currencies::CurrencyReason Reason(ParkBuildings::BuildingType type, bool bigShowRenovated);
}  // namespace UpgradePricing

class UpgradeModule : public IPlayerAction {
public:
    UpgradeModule(ActionContext ctx, std::string buildingId, std::string moduleId)
        : m_ctx(std::move(ctx)), m_buildingId(std::move(buildingId)), m_moduleId(std::move(moduleId)) {}

    std::string Describe() const override { return "upgrade " + m_buildingId + "/" + m_moduleId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& BuildingId() const { return m_buildingId; }
    const std::string& ModuleId() const { return m_moduleId; }

private:
    ActionContext m_ctx;
    std::string m_buildingId;
    std::string m_moduleId;
};

}  // namespace Bustlefield::Actions

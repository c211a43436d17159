/*
 * Raises one module of a building by a level and charges for it in a single step. Query() walks
 * from the park's save to the building's record and the saved module, matches it with the
 * catalogue's module, and prices the level. Execute() fetches the same objects again and hands the
 * ledger a callback that does the upgrade, so the save, the placed building and the events change
 * within the payment. The payment's reason comes from the building's type through
 * UpgradePricing::Reason().
 */
#include "Game/actions/UpgradeModule.h"

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/placed/Building.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/faces/IBigShowStage.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Currencies::CurrencyReason;
using Currencies::CurrencyType;
using ParkBuildings::BuildingType;

namespace {
constexpr const char* kTag = "Actions";
}

namespace UpgradePricing {

// The renovated flag matters for a big show only. Types without a case of their own are paid for
// as attractions, so a new type that needs another reason must be added here.
CurrencyReason Reason(BuildingType type, bool bigShowRenovated) {
    switch (type) {
        case BuildingType::Entrance: return CurrencyReason::EntranceUpgrade;
        case BuildingType::Food: return CurrencyReason::ShopUpgrade;
        case BuildingType::Fireworks: return CurrencyReason::FireworksFestival;
        case BuildingType::WishingWell: return CurrencyReason::WishingWell;
        case BuildingType::Picnic:
        case BuildingType::Bench:
        case BuildingType::Toilet: return CurrencyReason::ServiceUpgrade;
        case BuildingType::BigShow: return bigShowRenovated ? CurrencyReason::BigShowImprove : CurrencyReason::BigShowRenovate;
        default: return CurrencyReason::AttractionUpgrade;
    }
}

}  // namespace UpgradePricing

// The refusals run from missing data to the last level, the evolution limits and the balance. With
// five cost entries, levels 0 to 3 can be upgraded and level 4 is AlreadyDone. The size is made
// signed before 1 is taken off, so an empty list gives -1 and level 0 already counts as the last,
// where an unsigned size would wrap to a huge limit.
ActionQuery UpgradeModule::Query() const {
    if (!m_ctx.playerService || !m_ctx.playerService->IsPlayerDataLoaded() || !m_ctx.ledger || !m_ctx.buildings)
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    auto park = m_ctx.playerService->Progress().currentParkData;
    // Each lookup passes a null on to the next, so a missing park, record or module ends as a null
    // `saved` and is refused once below.
    auto record = park ? park->GetBuildingData(m_buildingId) : nullptr;
    auto saved = record ? record->GetModuleById(m_moduleId) : nullptr;
    auto module = m_ctx.buildings->GetModule(m_moduleId);
    if (!saved || !module || !m_ctx.buildings->GetBuilding(m_buildingId)) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto currency = m_ctx.ledger->GetCurrencyWithType(module->currencyType());
    // The last cost entry is never charged: that level is the module's last.
    if (saved->level >= static_cast<int32_t>(module->levelupCost().size()) - 1)
        return ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, currency);
    // Locked until an evolution, or held at the current evolution's limit.
    if (record->evolutionLevel < module->unlockEvolution() || !m_ctx.buildings->ModuleCanUpgrade(module.get(), saved.get()))
        return ActionQuery::Refuse(ActionRefusal::Unavailable, 0, currency);
    auto evolution = m_ctx.buildings->GetEvolutionByLevel(m_buildingId, record->evolutionLevel);
    // The saved level is the one before the upgrade, so the price has to be worked out while it is
    // still unraised.
    const int64_t price = ParkBuildings::ModuleLevelPrice(module->levelupCost(), saved->level,
                                                          module->currencyType() == CurrencyType::Soft, module->shouldReset(),
                                                          evolution.get());
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult UpgradeModule::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    // Query() has just found the park, record, module and row, so they are not checked again. The
    // scene's building was not part of that check and may be null.
    auto park = m_ctx.playerService->Progress().currentParkData;
    auto record = park->GetBuildingData(m_buildingId);
    auto saved = record->GetModuleById(m_moduleId);
    auto module = m_ctx.buildings->GetModule(m_moduleId);
    const auto* row = m_ctx.buildings->GetBuilding(m_buildingId);
    auto* building = m_ctx.findPlacedBuilding ? m_ctx.findPlacedBuilding(m_buildingId) : nullptr;
    // The cast gives null both for a missing building and for one that is no big show. A big show
    // that is not found in the scene is therefore paid for with the renovation reason.
    const auto* show = dynamic_cast<const ParkFeatures::IBigShowStage*>(building);
    const CurrencyReason reason = UpgradePricing::Reason(row->type, show && show->Renovated());

    // The upgrade runs inside the payment, before the ledger announces the change: its done event carries
    // the ride and the module's reason that the payment's report names.
    auto& bus = VEventManager::EventManager::Instance();
    // The callback holds these locals by reference, so it must run before this call returns and
    // must not be kept for later.
    const bool paid = m_ctx.ledger->TrySpendCurrency(q.currency, q.price, reason, [&] {
        bus.Raise(GameEvents::BuildingBeforeUpgraded{.buildingId = m_buildingId});
        // The order matters: the first event is heard at the old level, the building recomputes
        // from the new one, and the last event reports it. Going from level 2, BuildingUpgraded
        // carries 3.
        saved->level += 1;
        if (building) building->OnUpgrade();
        bus.Raise(GameEvents::BuildingUpgraded{.buildingId = m_buildingId,
                                               .buildingConfig = row,
                                               .moduleId = m_moduleId,
                                               .moduleInfo = module.get(),
                                               .rideId = row->analyticsId,
                                               .upgradeReason = module->analyticsReason(),
                                               .evolutionLevel = record->evolutionLevel,
                                               .level = saved->level});
    });
    // The level rises only inside the callback, so there is nothing to roll back here.
    if (!paid) {
        BFTLogger::LogError("[UpgradeModule] " + Describe() + ": the ledger refused " + std::to_string(q.price) + " " +
                                std::string(Currencies::ToString(q.currency)) + ": nothing upgraded",
                            kTag);
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
    }
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions

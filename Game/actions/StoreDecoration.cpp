/*
 * Puts one free-standing building back into storage by changing the park's saved data first and
 * telling the rest of the game afterwards. Query() decides from the catalogue row and the park
 * whether the object can go, and Execute() relies on that answer before it touches anything. The
 * record, the park's decoration data and the session's counters are all updated before
 * BuildingRemoved is raised, and the save is asked for last.
 */
#include "Game/actions/StoreDecoration.h"

#include <algorithm>
#include <memory>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using ParkBuildings::BuildingCategory;

namespace {
constexpr const char* kTag = "[StoreDecoration] ";

}  // namespace

StoreDecoration::StoreDecoration(ActionContext ctx, std::string buildingId, std::string objectName, bool predefined,
                                 Engine::Ref<ParkBuildings::Building> placed)
    : m_ctx(ctx),
      m_buildingId(std::move(buildingId)),
      m_objectName(std::move(objectName)),
      m_predefined(predefined),
      m_placed(std::move(placed)) {}

std::string StoreDecoration::Describe() const { return "store " + m_buildingId + " (" + m_objectName + ")"; }

const ParkBuildings::BuildingInfo* StoreDecoration::Info() const { return m_ctx.InfoOf(m_buildingId); }

// Two kinds of object are tracked in opposite ways: a player's decoration stands while the park
// lists it as placed, a predefined one while the stashed list does not name it.
bool StoreDecoration::StandsInPark() const {
    const auto* park = m_ctx.CurrentPark();
    if (!park) return false;
    if (!m_predefined) return park->IsDecorationObjectPlaced(m_objectName);
    // A predefined object stands until it is remembered as stashed.
    const auto& stashed = park->predefinedStashedBuildings;
    // A park without a stashed list has had no predefined object put away, so the object counts as
    // standing.
    return !stashed || std::find(stashed->begin(), stashed->end(), m_objectName) == stashed->end();
}

ActionQuery StoreDecoration::Query() const {
    const auto* info = Info();
    const bool freeStanding =
        info && (info->category() == BuildingCategory::Services || info->category() == BuildingCategory::Decoration);
    // freeStanding is already false when the catalogue has no entry, so the test of removable is
    // reached only with a valid info. An empty object name is refused because the park finds the
    // object by that name.
    if (!m_ctx.CurrentPark() || !freeStanding || !info->RawBuildingConfig().removable || m_objectName.empty())
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (!StandsInPark()) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
    return ActionQuery::Allow(0, Currencies::Currency::Gold);
}

ActionResult StoreDecoration::Execute() {
    // An allowed answer proves that the park and the catalogue entry exist, which is why both are
    // used below without another null check.
    const ActionQuery q = Query();
    if (!q.Allowed()) {
        BFTLogger::Log(std::string(kTag) + Describe() + " refused: " + q.refusalTextId);
        return ActionResult::From(q);
    }
    auto* park = m_ctx.CurrentPark();
    const auto& row = Info()->RawBuildingConfig();
    // The record belongs to the building id, not to the single object, so copies add up: storing
    // two of them takes storedAmount from 0 to 2. Without a record the object is still stored in
    // the park.
    if (auto record = park->GetBuildingData(m_buildingId)) {
        record->stored = true;
        ++record->storedAmount;
    }
    park->SetDecorationStored(m_buildingId, m_objectName, m_predefined);
    park->DecreaseBuildingCount(m_buildingId);
    auto& analytics = m_ctx.playerService->AnalyticsUserData();
    // The session is created on first use, and its counters start from zero.
    if (!analytics.session) analytics.session = std::make_shared<Analytics::AnalyticsSession>();
    auto& session = *analytics.session;
    // The counter follows the row's build-menu tab, not the category tested in Query(). A row
    // under another tab is stored without being counted.
    if (row.menuTabId == "MENU_SHOPS") ++session.shops_stashed;
    else if (row.menuTabId == "MENU_SERVICES") ++session.services_stashed;
    else if (row.menuTabId == "MENU_DECORATIONS") ++session.decorations_stashed;
    BFTLogger::Log(std::string(kTag) + Describe(), "Decorations");

    // The building pointer is null when no scene building was handed in or it has gone since, so
    // listeners must be ready for that and can go by the object's name. The slot index is -1
    // because the object occupies no slot.
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingRemoved{.buildings = &row,
                                                                              .building = m_placed.Get(),
                                                                              .slotIndex = -1,
                                                                              .onConflict = false,
                                                                              .objectName = m_objectName});
    m_ctx.playerService->Save(Progress::SaveReason::STASH_ATTRACTION, false);
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions

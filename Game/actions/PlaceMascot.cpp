/*
 * Starts placing an unlocked mascot by checking the park, the configuration row and the mascot's
 * level, then raising an event that carries the row. Execute asks Query again, so a stale earlier
 * answer cannot start a placement.
 */
#include "Game/actions/PlaceMascot.h"

#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/MascotIds.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

// The id is mapped once here, so the row lookup, the level check and the log text all use the same
// one.
PlaceMascot::PlaceMascot(ActionContext ctx, std::string mascotId)
    : m_ctx(ctx), m_mascotId(::Bustlefield::Mascot::CurrentMascotId(mascotId)) {}

std::string PlaceMascot::Describe() const { return "place mascot " + m_mascotId; }

const VModules::GameConfiguration::ConfigLoader::Mascots* PlaceMascot::Row() const {
    const Config* config = m_ctx.config;
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Mascots())
        if (row.id == m_mascotId) return &row;
    return nullptr;
}

ActionQuery PlaceMascot::Query() const {
    auto* park = m_ctx.CurrentPark();
    const auto* row = Row();
    // A missing row must be caught before its decoration is read; the later checks rely on both
    // park and row.
    if (!park || !row || row->decoration.empty()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (m_ctx.playerService->Progress().GetMascotLevel(m_mascotId) < 1) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    if (park->IsMascotPlaced(*row)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
    return ActionQuery::Allow(0, Currencies::Currency::Gold);
}

ActionResult PlaceMascot::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) {
        BFTLogger::Log("[PlaceMascot] " + Describe() + " refused: " + q.refusalTextId);
        return ActionResult::From(q);
    }
    // Query has just passed, so Row() finds the mascot again and the event does not carry null.
    VEventManager::EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = Row()});
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions

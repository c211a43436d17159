#include "Game/actions/ActionContext.h"

#include "Engine/DI/Container.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Actions {

ActionContext ActionContext::From(Engine::DI::Container& container) {
    ActionContext ctx;
    ctx.playerService = container.TryResolve<Progress::IPlayerService>();
    ctx.ledger = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    ctx.config = container.TryResolve<Config>();
    ctx.session = container.TryResolve<Session::ParkSession>();

    ctx.buildings = container.TryResolve<ParkBuildings::IBuildingsManager>();
    ctx.clock = container.TryResolve<Clock::IServerTimerManager>();
    return ctx;
}

}  // namespace Bustlefield::Actions

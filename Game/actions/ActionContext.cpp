/*
 * Gathers the services an action needs into one plain struct and answers the questions about the
 * current park that actions share. The struct holds raw pointers and owns no service, so the
 * services must outlive each copy of it. Lookups in the save go through the loaded check first,
 * while catalogue lookups and the time depend only on their own service.
 */
#include "Game/actions/ActionContext.h"

#include "Engine/Core/World.h"
#include "Engine/DI/Container.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/placed/Building.h"
#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IAreaOffers.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IAchievementBoardManager.h"
#include "Game/core/faces/IPassClaims.h"
#include "Game/core/faces/ITaskBoardClaims.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"

namespace Bustlefield::Actions {

namespace {

// The selected building when it is the one asked for (the usual case: its
// panel is open), else the first placed, active copy in a loaded scene.
ParkBuildings::Building* FindPlaced(Session::ParkSession* session, const std::string& id) {
    if (session)
        if (auto* selected = session->SelectedBuilding(); selected && selected->GetBuildingId() == id) return selected;
    auto& world = Engine::World::Instance();
    for (const auto& scene : world.Scenes())
        for (auto* root : world.RootObjects(scene.id))
            for (auto* building : root->GetComponentsInChildren<ParkBuildings::Building>())
                if (building->GetBuildingId() == id) return building;
    return nullptr;
}

}  // namespace

// Services are resolved once, here; one bound to the container later is not seen by a context
// already built.
ActionContext ActionContext::From(Engine::DI::Container& container) {
    ActionContext ctx;
    ctx.playerService = container.TryResolve<Progress::IPlayerService>();
    ctx.ledger = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    ctx.config = container.TryResolve<Config>();
    ctx.session = container.TryResolve<Session::ParkSession>();
    ctx.buildings = container.TryResolve<ParkBuildings::IBuildingsManager>();
    ctx.expansions = container.TryResolve<ParksSystem::IAreaOffers>();
    ctx.islands = container.TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ctx.clock = container.TryResolve<Clock::IServerTimerManager>();
    ctx.rewards = container.TryResolve<Rewards::IRewardsManager>();
    ctx.taskClaims = container.TryResolve<Tasks::ITaskBoardClaims>();
    ctx.achievements = container.TryResolve<Progression::IAchievementBoardManager>();
    ctx.passClaims = container.TryResolve<Tasks::IPassClaims>();
    // Captures the session pointer by value, since ctx is a local that is gone or moved once From
    // returns. The scenes are searched at each call, so buildings placed later are found too.
    ctx.findPlacedBuilding = [session = ctx.session](const std::string& id) { return FindPlaced(session, id); };
    ctx.showRewardedAd = [ads = container.TryResolve<Shops::IAdsService>()](const std::string& placement,
                                                                             std::function<void()> onSuccess) {
        // Without the service onSuccess is dropped and never runs, so whatever the caller grants
        // in it is not granted.
        if (ads) ads->OpenAD(placement, std::move(onSuccess));
        else BFTLogger::LogError("[Actions] no advertisement service in this context: the " + placement + " ad is not shown");
    };
    return ctx;
}

// The save keeps ownership: use the pointer at once and do not store it, as the current park can
// change. It is also null when a loaded save holds no park data.
Progress::ParkData* ActionContext::CurrentPark() const {
    // Progress() is read only after the loaded check; keep this order.
    if (!playerService || !playerService->IsPlayerDataLoaded()) return nullptr;
    return playerService->Progress().currentParkData.get();
}

// Decided by the park id alone, not by the park data; a save without an id is compared as an empty
// string.
bool ActionContext::InMainPark() const {
    return playerService && playerService->IsPlayerDataLoaded() &&
           playerService->Progress().currentParkId.value_or("") == Progress::kMainParkId;
}

// The shared pointer keeps the record alive for its holder, even if the park lets go of it.
std::shared_ptr<Progress::BuildingsData> ActionContext::RecordOf(const std::string& buildingId) const {
    auto* park = CurrentPark();
    return park ? park->GetBuildingData(buildingId) : nullptr;
}

// Searches the list from the front, skipping null entries. The row still belongs to its list
// entry, so the pointer is good only as long as that entry lives.
const ParkBuildings::BuildingInfo* ActionContext::InfoOf(const std::string& buildingId) const {
    const auto* list = buildings ? buildings->BuildingsCurrentPark() : nullptr;
    if (!list) return nullptr;
    for (const auto& entry : *list)
        if (entry && entry->id() == buildingId) return entry.get();
    return nullptr;
}

// The fallback is a static call and needs no clock object, so a context built by hand without a
// clock still gets a date.
Engine::DateTime ActionContext::Now() const {
    return clock ? clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

}  // namespace Bustlefield::Actions

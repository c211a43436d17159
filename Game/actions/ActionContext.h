#pragma once
// The services an action works with, gathered once from the container of the
// caller (a screen, a tutorial step, a test). A missing service reads as null:
// the action then refuses with Unavailable instead of failing.
//
//   auto ctx = Actions::ActionContext::From(container);
//   Actions::UpgradeModule upgrade(ctx, buildingId, moduleId);
//
// A test builds one by hand with its fakes; the two functions have working
// defaults from From() (the placed-building lookup over the loaded scenes, the
// publisher's rewarded advertisements).
#include <functional>
#include <memory>
#include <string>

namespace Engine::DI { class Container; }
namespace Engine { class DateTime; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; class BuildingsData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Session { class ParkSession; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; class Building; class BuildingInfo; }
namespace Bustlefield::ParksSystem { class IAreaOffers; class IWorldMapIslandsManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::Tasks { class ITaskBoardClaims; class IPassClaims; }
namespace Bustlefield::Progression { class IAchievementBoardManager; }
class Config;

namespace Bustlefield::Actions {

struct ActionContext {
    Progress::IPlayerService* playerService = nullptr;
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Config* config = nullptr;
    Session::ParkSession* session = nullptr;
    // The buildings catalogue of the current park: what a building costs and whether it is offered.
    ParkBuildings::IBuildingsManager* buildings = nullptr;
    ParksSystem::IAreaOffers* expansions = nullptr;
    ParksSystem::IWorldMapIslandsManager* islands = nullptr;
    // Server time for the records' dates; null reads the published time.
    Clock::IServerTimerManager* clock = nullptr;
    // The reward catalogue: what a shop item costs and gives, and the granting of it.
    Rewards::IRewardsManager* rewards = nullptr;
    // The task board's claims (null outside the base parks' context).
    Tasks::ITaskBoardClaims* taskClaims = nullptr;
    Progression::IAchievementBoardManager* achievements = nullptr;
    // The season pass's claims and levels (null where no pass service is bound).
    Tasks::IPassClaims* passClaims = nullptr;

    // The placed building of that id in the running level (null when none is
    // placed or no level runs): an upgrade bought with the panel closed still
    // lets the building recompute.
    std::function<ParkBuildings::Building*(const std::string& buildingId)> findPlacedBuilding;
    // Shows a rewarded advertisement of the placement; onSuccess runs only when it was watched to the end.
    std::function<void(const std::string& placement, std::function<void()> onSuccess)> showRewardedAd;

    static ActionContext From(Engine::DI::Container& container);

    // ---- what every action reads; each is null or false before the save is loaded ----
    // The loaded save's current park.
    Progress::ParkData* CurrentPark() const;
    bool InMainPark() const;
    // The current park's save record of a building.
    std::shared_ptr<Progress::BuildingsData> RecordOf(const std::string& buildingId) const;
    // The current park's catalogue row of a building.
    const ParkBuildings::BuildingInfo* InfoOf(const std::string& buildingId) const;
    // The server time for records' dates: the clock's, or the published time without one.
    Engine::DateTime Now() const;
};

}  // namespace Bustlefield::Actions

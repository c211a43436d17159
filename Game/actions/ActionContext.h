#pragma once
// The services an action works with, gathered once from the container of the
// caller (a screen, a tutorial step, a test). A missing service reads as null:
// the action then refuses with Unavailable instead of failing.
//
//   auto ctx = Actions::ActionContext::From(container);
//   Actions::UpgradeModule upgrade(ctx, buildingId, moduleId);
namespace Engine::DI { class Container; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Session { class ParkSession; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }
class Config;

namespace Bustlefield::Actions {

struct ActionContext {
    Progress::IPlayerService* playerService = nullptr;
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Config* config = nullptr;
    Session::ParkSession* session = nullptr;

    // ---- placing, decorating, buying and claiming ----
    // The buildings catalogue of the current park: what a building costs and whether it is offered.
    ParkBuildings::IBuildingsManager* buildings = nullptr;
    // Server time for the records' dates; null reads the published time.
    Clock::IServerTimerManager* clock = nullptr;

    static ActionContext From(Engine::DI::Container& container);
};

}  // namespace Bustlefield::Actions

#pragma once
// The handbook's records: one per visitor and staff row of the configuration,
// locked until the player owns enough shards of the named building (visitors)
// or a level of the named mascot (staff), then put to use for free, for park
// currency or by a real-money purchase. The ids in use are kept in the save
// (ProgressData.unlockVisitor, unlockStaff); a visitor put to use is recruited
// by the spawner, a staff member by the park.
#include <memory>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/types/OrderedMap.h"
#include "Game/screens/handbook/HandBookVisitorInfo.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"

namespace Qn { class IStatisticsReports; }

class Config;
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Mascot { class IMascotsManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace GameEvents {
struct ParkInitialised; struct UnlockNewAttractionEvent; struct UnlockNewMascotEvent; struct PriceBuyhandbookEvent;
struct ItemPurchased;
}

namespace Bustlefield::Visitors {

class IVisitorAndStaffManager {
public:
    using Records = Progress::OrderedMap<std::string, std::shared_ptr<HandBookVisitorInfo>>;
    virtual ~IVisitorAndStaffManager() = default;
    virtual const Records& GetVisitorInfos() const = 0;
    virtual const Records& GetStaffInfos() const = 0;
    // Some unlocked entry not in use can be bought now with the park currency it asks.
    virtual bool CheckCanUseVisitorAndStaff() const = 0;
};

class VisitorAndStaffManager : public IVisitorAndStaffManager {
public:
    using Interfaces = Engine::DI::Interfaces<IVisitorAndStaffManager>;
    static constexpr const char* kVisitorSaveReason = "解锁新游客";
    static constexpr const char* kStaffSaveReason = "解锁新员工";
    static constexpr const char* kVipVisitorId = "VipVisitor";
    static constexpr const char* kDogTeamId = "DogTeam";
    static constexpr const char* kLeopardId = "Leopard";

    VisitorAndStaffManager(Config* config, Progress::IPlayerService* player, Clock::IServerTimerManager* clock,
                           IAsyncProcessor* async, Currencies::IPlayerCurrencyManager* ledger,
                           ParkBuildings::IBuildingsManager* buildings, Mascot::IMascotsManager* mascots,
                           Shop::PurchaseManagerService* purchases);
    ~VisitorAndStaffManager() override;

    void Initialize();
    void Dispose();

    const Records& GetVisitorInfos() const override { return m_visitorInfos; }
    const Records& GetStaffInfos() const override { return m_staffInfos; }
    bool CheckCanUseVisitorAndStaff() const override;

    void ProcessConfig();
    // Puts an entry to use: save list, recruitment, save, notices. Nothing for an id already in use.
    void UnlockNewHandbookItem(const std::string& id, bool isStaff);
    bool VisitorUnlockForBuildShards(const std::string& buildId) const;
    // Without a mascots service every mascot is at level 0: staff tied to one stay locked.
    bool StaffUnlockForMascotShards(const std::string& mascotId) const;
    bool CheckSufficient(const HandBookVisitorInfo& info) const;
    void Process();

    bool ConfigLoaded() const { return m_configLoaded; }

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnUnlockNewAttraction(const GameEvents::UnlockNewAttractionEvent& e);
    void OnUnlockNewMascot(const GameEvents::UnlockNewMascotEvent& e);
    void OnPriceBuy(const GameEvents::PriceBuyhandbookEvent& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void Report(const char* type, const std::string& id) const;

    bool m_configLoaded = false;
    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_clock;
    IAsyncProcessor* m_asyncProcessor;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    Mascot::IMascotsManager* m_mascotsManager;
    Shop::PurchaseManagerService* m_purchaseManager;
    Records m_visitorInfos;
    Records m_staffInfos;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Visitors

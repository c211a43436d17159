#pragma once
// The park-action counter: how often each configured park action happened.
// Counts are never saved; they are rebuilt from the saved park records once
// both the configuration and the player data are in place, and then advanced
// live. So far the counter knows the area actions (ParkExpansion and
// ParkSpecificExpansion), the ones the expansion prices and rewards scale by.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/progression/IParkActionsService.h"
#include "Game/progression/ParkAction.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace GameEvents { class ParkExpanded; class BuildingPlaced; class AdSeenEvent; class BuildingUpgraded; class LikeCollectedEvent; }
namespace Bustlefield::Configs { class ConfigLoadedEvent; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }

namespace Bustlefield::Progression {

class ParkActionsService : public IParkActionsService,
                           public Engine::DI::IInitializable,
                           public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IParkActionsService>;
    ParkActionsService(Config* config, Progress::IPlayerService* playerService);
    ~ParkActionsService() override;

    void Initialize() override;
    void Dispose() override;

    CallbackList<>& OnParkActionsProcessed() override { return m_onProcessed; }
    CallbackList<const ParkActionsRow&, IParkActionTarget*>& OnParkActionTriggered() override { return m_onTriggered; }
    const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const override { return m_timesTriggered; }
    const std::map<std::string, const MultipliersRow*>& Multipliers() const override { return m_multipliers; }
    const std::map<std::string, std::vector<std::shared_ptr<ParkActionMultiplier>>>& ParkActionMultipliers() const override {
        return m_ladders;
    }
    void SetCurrentPark(const std::string& parkId) override { m_currentParkId = parkId; }

    // The number made of the digits of an area id, in order ("main_area_12" gives 12); 0 without digits.
    static int NumberInId(const std::string& id);

private:
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&);
    void OnPlayerDataLoaded();
    void Process();
    void ProcessConfig();
    void ProcessParkActions();
    void FillPlain(const std::string& parkId, ParkAction kind, int total);
    void FillSpecificExpansions(const std::string& parkId, const Progress::ParkData& park);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void CheckDefinedParkAction(ParkAction kind, int levelToCheck, IParkActionTarget* target);
    // Rows whose non-empty attraction, building, trophy and mascot filters all name idToCheck, whose
    // product is none or idToCheck, whose level is 0 or levelToCheck and whose park is none or the current one.
    void CheckDefinedParkAction(ParkAction kind, const std::string& idToCheck, int levelToCheck, IParkActionTarget* target);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnAdSeen(const GameEvents::AdSeenEvent& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnLikeCollected(const GameEvents::LikeCollectedEvent& e);

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    CallbackList<> m_onProcessed;
    CallbackList<const ParkActionsRow&, IParkActionTarget*> m_onTriggered;
    bool m_tablesBuilt = false;
    std::map<std::string, const ParkActionsRow*> m_parkActions;
    std::map<std::string, int32_t> m_timesTriggered;
    std::map<std::string, const MultipliersRow*> m_multipliers;
    std::map<std::string, std::vector<std::shared_ptr<ParkActionMultiplier>>> m_ladders;
    std::map<ParkAction, std::vector<const ParkActionsRow*>> m_byType;
    bool m_configLoaded = false;
    bool m_playerDataLoaded = false;
    std::string m_currentParkId;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<int> m_alive;
};

}  // namespace Bustlefield::Progression

#include "Game/parks/actions/ParkActionsService.h"

#include <cctype>
#include <optional>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progression {

using VEventManager::EventManager;

ParkActionsService::ParkActionsService(Config* config, Progress::IPlayerService* playerService)
    : m_config(config), m_playerService(playerService) {}

ParkActionsService::~ParkActionsService() { Dispose(); }

int ParkActionsService::NumberInId(const std::string& id) {
    long long n = 0;
    bool any = false;
    for (unsigned char c : id)
        if (std::isdigit(c) && n < 100000000) {
            n = n * 10 + (c - '0');
            any = true;
        }
    return any ? static_cast<int>(n) : 0;
}

void ParkActionsService::Initialize() {
    if (!m_subscriptions.Empty()) return;
    m_alive = std::make_shared<int>(0);
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &ParkActionsService::OnConfigLoaded);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParkActionsService::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &ParkActionsService::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::AdSeenEvent>(this, &ParkActionsService::OnAdSeen);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &ParkActionsService::OnBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::LikeCollectedEvent>(this, &ParkActionsService::OnLikeCollected);
    if (m_playerService) {
        auto& loaded = m_playerService->PlayerDataLoaded();
        auto previous = loaded;
        std::weak_ptr<int> alive = m_alive;
        loaded = [previous, alive, this] {
            if (previous) previous();
            if (!alive.expired()) OnPlayerDataLoaded();
        };
    }
    // A holder that already has its document will not announce it again.
    if (m_config && m_config->HasData()) m_configLoaded = true;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerDataLoaded = true;
    Process();
}

void ParkActionsService::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_alive.reset();
    m_subscriptions.Clear();
}

void ParkActionsService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    Process();
}

void ParkActionsService::OnPlayerDataLoaded() {
    m_playerDataLoaded = true;
    Process();
}

void ParkActionsService::Process() {
    if (!m_configLoaded || !m_config || !m_config->HasData()) return;
    if (!m_tablesBuilt) ProcessConfig();
    if (m_playerDataLoaded && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        // One rebuild per load of the player data: a later configuration event must not count the save twice.
        m_playerDataLoaded = false;
        ProcessParkActions();
    }
}

void ParkActionsService::ProcessConfig() {
    m_tablesBuilt = true;
    m_parkActions.clear();
    m_timesTriggered.clear();
    m_multipliers.clear();
    m_ladders.clear();
    m_byType.clear();
    for (int kind = 0; kind <= static_cast<int>(ParkAction::PurchaseAvailable); ++kind)
        m_byType[static_cast<ParkAction>(kind)];
    for (const auto& row : m_config->ParkActions()) {
        if (m_parkActions.count(row.id)) {
            BFTLogger::LogError("[ParkActionsService] the park actions sheet repeats the id " + row.id + "; its first row is kept");
            continue;
        }
        m_parkActions[row.id] = &row;
        m_byType[row.type].push_back(&row);
        m_timesTriggered[row.id] = 0;
    }
    for (const auto& row : m_config->Multipliers()) {
        if (m_multipliers.count(row.id)) continue;
        m_multipliers[row.id] = &row;
        auto ladder = std::make_shared<ParkActionMultiplier>();
        ladder->multiplierId = row.id;
        ladder->listMultipliers = ParkActionMultiplier::Cumulative(row.multipliers);
        m_ladders[row.parkActionId].push_back(std::move(ladder));
    }
}

void ParkActionsService::FillPlain(const std::string& parkId, ParkAction kind, int total) {
    for (const auto* row : m_byType[kind]) {
        if (!row->parkId.empty() && row->parkId != parkId) continue;
        if (!row->attraction.empty() || !row->trophy.empty() || !row->mascot.empty() || !row->building.empty()) continue;
        int32_t& count = m_timesTriggered[row->id];
        if (row->level < 1)
            count += total;
        else if (total >= row->level)
            count += 1;
    }
}

void ParkActionsService::FillSpecificExpansions(const std::string& parkId, const Progress::ParkData& park) {
    for (const auto* row : m_byType[ParkAction::ParkSpecificExpansion]) {
        if (!row->parkId.empty() && row->parkId != parkId) continue;
        // Without another filter the row's own id is its key: "park_specific_" + an open area's id.
        std::string key = !row->attraction.empty() ? row->attraction
                          : !row->trophy.empty()   ? row->trophy
                          : !row->mascot.empty()   ? row->mascot
                          : !row->building.empty() ? row->building
                                                   : row->id;
        if (!park.unlockedAreas) continue;
        for (const auto& area : *park.unlockedAreas) {
            if ("park_specific_" + area != key) continue;
            const int v = NumberInId(area);
            int32_t& count = m_timesTriggered[row->id];
            if (row->level < 1)
                count += v - 1;
            else if (v >= row->level)
                count += 1;
        }
    }
}

void ParkActionsService::ProcessParkActions() {
    const auto& parks = m_playerService->Progress().parksData;
    if (parks)
        for (const auto& [parkId, park] : *parks) {
            if (!park) continue;
            const int open = park->unlockedAreas ? static_cast<int>(park->unlockedAreas->size()) : 0;
            FillPlain(parkId, ParkAction::ParkExpansion, open);
            FillSpecificExpansions(parkId, *park);
        }
    BFTLogger::Log("[ParkActionsService] counts rebuilt from the save");
    m_onProcessed.Invoke();
}

void ParkActionsService::CheckDefinedParkAction(ParkAction kind, int levelToCheck, IParkActionTarget* target) {
    // An area trigger names no building, attraction, trophy, mascot or product.
    CheckDefinedParkAction(kind, std::string(), levelToCheck, target);
}

void ParkActionsService::CheckDefinedParkAction(ParkAction kind, const std::string& idToCheck, int levelToCheck,
                                                IParkActionTarget* target) {
    auto rows = m_byType.find(kind);
    if (rows == m_byType.end() || rows->second.empty()) return;
    auto names = [&idToCheck](const std::string& filter) { return filter.empty() || filter == idToCheck; };
    std::vector<const ParkActionsRow*> matched;
    for (const auto* row : rows->second) {
        if (!names(row->attraction) || !names(row->building) || !names(row->trophy) || !names(row->mascot)) continue;
        if (row->purchase != Shops::Purchase::None && (idToCheck.empty() || Shops::ToString(row->purchase) != idToCheck)) continue;
        if (row->level != 0 && row->level != levelToCheck) continue;
        if (!row->parkId.empty() && row->parkId != m_currentParkId) continue;
        matched.push_back(row);
    }
    for (const auto* row : matched) {
        m_timesTriggered[row->id] += 1;
        m_onTriggered.Invoke(*row, target);
    }
}

void ParkActionsService::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!m_tablesBuilt || !e.building || e.building->category != ParkBuildings::BuildingCategory::Attraction) return;
    CheckDefinedParkAction(ParkAction::AttractionBought, e.building->id, 0, e.actionTarget);
}

void ParkActionsService::OnAdSeen(const GameEvents::AdSeenEvent& e) {
    if (m_tablesBuilt) CheckDefinedParkAction(ParkAction::AdSeen, std::string(), e.level, nullptr);
}

void ParkActionsService::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (!m_tablesBuilt || !e.buildingConfig) return;
    using ParkBuildings::BuildingCategory;
    using ParkBuildings::BuildingType;
    const auto& row = *e.buildingConfig;
    std::optional<ParkAction> kind;
    if (row.type == BuildingType::Food) {
        kind = ParkAction::UpgradeShop;
    } else if (row.type == BuildingType::Entrance) {
        // The module's stat decides; it is read from the modules sheet.
        ParkBuildings::ModuleStat stat{};
        if (m_config && m_config->HasData())
            for (const auto& module : m_config->Modules())
                if (module.id == e.moduleId) stat = module.statModified;
        if (stat == ParkBuildings::ModuleStat::EntryTicket) kind = ParkAction::UpgradeEntranceTicket;
        else if (stat == ParkBuildings::ModuleStat::BusCapacity) kind = ParkAction::UpgradeBusCapacity;
    } else if (row.category == BuildingCategory::Services || row.category == BuildingCategory::Decoration) {
        if (row.type == BuildingType::Picnic || row.type == BuildingType::Bench || row.type == BuildingType::RestArea)
            kind = ParkAction::UpgradeService;
    } else if (row.category == BuildingCategory::Attraction) {
        kind = ParkAction::UpgradeAttraction;
    }
    if (kind) CheckDefinedParkAction(*kind, e.buildingId, 0, nullptr);
}

void ParkActionsService::OnLikeCollected(const GameEvents::LikeCollectedEvent& e) {
    if (!m_tablesBuilt) return;
    CheckDefinedParkAction(ParkAction::CollectLike, std::string(), 0, nullptr);
    switch (e.likeType) {
        case Visitors::LikeType::Funny: CheckDefinedParkAction(ParkAction::CollectLikeFunny, std::string(), 0, nullptr); break;
        case Visitors::LikeType::Thrill: CheckDefinedParkAction(ParkAction::CollectLikeThrill, std::string(), 0, nullptr); break;
        case Visitors::LikeType::Cute: CheckDefinedParkAction(ParkAction::CollectLikeCute, std::string(), 0, nullptr); break;
        default: break;
    }
}

void ParkActionsService::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    if (!m_tablesBuilt) return;
    CheckDefinedParkAction(ParkAction::ParkExpansion, e.level, e.actionTarget);
    CheckDefinedParkAction(ParkAction::ParkSpecificExpansion, NumberInId(e.id), e.actionTarget);
}

}  // namespace Bustlefield::Progression

/*
 * Counts how often the park actions defined in the configuration have happened, and tells
 * listeners when one happens. Initialize subscribes to game events; once the configuration and the
 * player data are both ready, Process builds the lookup tables and derives starting counts from
 * the save. From then on the event handlers turn game events into an action kind, an id and a
 * level, which are matched against the rows to raise counts. Some handlers also write tallies into
 * the current park's save data, which a later rebuild reads. A connection retry empties tables and
 * counts, and both inputs must then arrive again.
 */
#include "Game/parks/actions/ParkActionsService.h"

#include <cctype>
#include <optional>

#include "Game/config/BuildingContentRows.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progression {

using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;

namespace {

// Decides by building type alone. Digest uses it to choose which saved buildings count as services
// and OnBuildingUpgraded to choose which upgrades do, so both must keep sharing this one test.
bool IsServiceType(BuildingType type) {
    return type == BuildingType::Picnic || type == BuildingType::Bench || type == BuildingType::RestArea;
}

// 1 + the levels of every saved module: a building that was never upgraded stands at 1.
int32_t UpgradeLevel(const Progress::BuildingsData& record) {
    int32_t u = 1;
    // Modules at levels 2 and 3 give 1 + 2 + 3 = 6; null module entries add nothing.
    if (record.modules)
        for (const auto& [id, module] : *record.modules)
            if (module) u += module->level;
    return u;
}

// Supplies readable names for the error log. The switch has no default, so a value outside the
// listed kinds falls through to "Unknown".
std::string_view KindName(ParkAction kind) {
    switch (kind) {
        case ParkAction::None: return "None";
        case ParkAction::AttractionBought: return "AttractionBought";
        case ParkAction::AttractionEvolution: return "AttractionEvolution";
        case ParkAction::ParkExpansion: return "ParkExpansion";
        case ParkAction::AdSeen: return "AdSeen";
        case ParkAction::GhostVanished: return "GhostVanished";
        case ParkAction::AliensDuplicated: return "AliensDuplicated";
        case ParkAction::LaunchFireworks: return "LaunchFireworks";
        case ParkAction::LaunchBigShows: return "LaunchBigShows";
        case ParkAction::OpenSmallChest: return "OpenSmallChest";
        case ParkAction::OpenMediumChest: return "OpenMediumChest";
        case ParkAction::OpenBigChest: return "OpenBigChest";
        case ParkAction::WatchCinemaMovie: return "WatchCinemaMovie";
        case ParkAction::LevelUpMascot: return "LevelUpMascot";
        case ParkAction::GiveHat: return "GiveHat";
        case ParkAction::UpgradeBusCapacity: return "UpgradeBusCapacity";
        case ParkAction::UpgradeEntranceTicket: return "UpgradeEntranceTicket";
        case ParkAction::UpgradeShop: return "UpgradeShop";
        case ParkAction::GiveFood: return "GiveFood";
        case ParkAction::UpgradeService: return "UpgradeService";
        case ParkAction::UpgradeAttraction: return "UpgradeAttraction";
        case ParkAction::LevelUpTrophy: return "LevelUpTrophy";
        case ParkAction::CollectLike: return "CollectLike";
        case ParkAction::CollectLikeCute: return "CollectLikeCute";
        case ParkAction::CollectLikeFunny: return "CollectLikeFunny";
        case ParkAction::CollectLikeThrill: return "CollectLikeThrill";
        case ParkAction::AttractionOpened: return "AttractionOpened";
        case ParkAction::AttractionEvolutionOpened: return "AttractionEvolutionOpened";
        case ParkAction::AttractionConstructionOpened: return "AttractionConstructionOpened";
        case ParkAction::OpenChest: return "OpenChest";
        case ParkAction::ParkSpecificExpansion: return "ParkSpecificExpansion";
        case ParkAction::PurchaseAvailable: return "PurchaseAvailable";
    }
    return "Unknown";
}

}  // namespace

ParkActionsService::ParkActionsService(Config* config, Progress::IPlayerService* playerService)
    : m_config(config), m_playerService(playerService) {}

ParkActionsService::~ParkActionsService() { Dispose(); }

// Joins the digits found anywhere in the id into one number, so "area_12" gives 12 and "a1b2"
// gives 12 as well. An id without digits gives 0.
int ParkActionsService::NumberInId(const std::string& id) {
    long long n = 0;
    bool any = false;
    // Digits stop being taken once n reaches 100000000, which keeps the result at 999999999 or
    // less and therefore within a 32-bit int.
    for (unsigned char c : id)
        if (std::isdigit(c) && n < 100000000) {
            n = n * 10 + (c - '0');
            any = true;
        }
    return any ? static_cast<int>(n) : 0;
}

// The products whose availability Digest asks about during a rebuild. A row naming a product
// outside this list finds no entry in the dictionary, so the rebuild leaves its count alone.
const std::vector<Shops::Purchase>& ParkActionsService::AvailabilityProducts() {
    using Shops::Purchase;
    static const std::vector<Purchase> products{
        Purchase::RollercoasterOffer,           Purchase::RollercoasterOfferB,           Purchase::Rollercoaster_Cheap_iOS,
        Purchase::Rollercoaster_Supercheap_iOS, Purchase::RollercoasterB_Cheap_iOS,      Purchase::RollercoasterB_Supercheap_iOS,
        Purchase::TowerOffer,                   Purchase::Tower_Cheap_iOS,               Purchase::Tower_Supercheap_iOS,
        Purchase::VolcanoOffer,                 Purchase::VolcanoOffer_Cheap_iOS};
    return products;
}

void ParkActionsService::Initialize() {
    // Existing subscriptions mean the service is already running; a second call would register the
    // handlers twice and count each event double.
    if (!m_subscriptions.Empty()) return;
    // A fresh token is made before the player-data callback is chained with it; Dispose releases
    // this service's hold on it.
    m_alive = std::make_shared<int>(0);
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &ParkActionsService::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &ParkActionsService::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &ParkActionsService::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::EvolutionStarted>(this, &ParkActionsService::OnEvolutionStarted);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParkActionsService::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::AdSeenEvent>(this, &ParkActionsService::OnAdSeen);
    m_subscriptions.Listen<GameEvents::GhostVanished>(this, &ParkActionsService::OnGhostVanished);
    m_subscriptions.Listen<GameEvents::AliensDuplicated>(this, &ParkActionsService::OnAliensDuplicated);
    m_subscriptions.Listen<GameEvents::BuildingOpened>(this, &ParkActionsService::OnBuildingOpened);
    m_subscriptions.Listen<GameEvents::EvolutionPopupHidden>(this, &ParkActionsService::OnEvolutionPopupHidden);
    m_subscriptions.Listen<GameEvents::FireworksLaunch>(this, &ParkActionsService::OnFireworksLaunch);
    m_subscriptions.Listen<GameEvents::ShowStarted>(this, &ParkActionsService::OnShowStarted);
    m_subscriptions.Listen<GameEvents::SetupGachaResultSequenceEvent>(this, &ParkActionsService::OnGachaResult);
    m_subscriptions.Listen<GameEvents::CinemaRewardClaimed>(this, &ParkActionsService::OnCinemaRewardClaimed);
    m_subscriptions.Listen<Mascot::UpdateMascotLevelEvent>(this, &ParkActionsService::OnMascotLevel);
    m_subscriptions.Listen<GameEvents::MascotGaveHat>(this, &ParkActionsService::OnMascotGaveHat);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &ParkActionsService::OnBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::FoodStandGaveFoodEvent>(this, &ParkActionsService::OnFoodGiven);
    m_subscriptions.Listen<GameEvents::TrophyTierUpdateEvent>(this, &ParkActionsService::OnTrophyTier);
    m_subscriptions.Listen<GameEvents::LikeCollectedEvent>(this, &ParkActionsService::OnLikeCollected);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &ParkActionsService::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::PremiumRideAvailableEvent>(this, &ParkActionsService::OnPremiumRideAvailable);
    m_subscriptions.Listen<GameEvents::SpecialParkFinished>(this, &ParkActionsService::OnSpecialParkFinished);
    if (m_playerService) {
        Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
    }
    // A holder that already has its document will not announce it again.
    if (m_config && m_config->HasData()) m_configLoaded = true;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerDataLoaded = true;
    // Needed because both inputs may have been ready before the subscriptions existed, in which
    // case no further event would start the build.
    Process();
}

// Empty subscriptions mark a service that is not running, so repeated calls, including the one
// from the destructor, do nothing. Tables and counts are left in place.
void ParkActionsService::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_alive.reset();
    m_subscriptions.Clear();
}

void ParkActionsService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    Process();
}

// When the save arrives before the configuration, Process returns early and this flag stays set,
// so the later configuration event completes the rebuild.
void ParkActionsService::OnPlayerDataLoaded() {
    m_playerDataLoaded = true;
    Process();
}

void ParkActionsService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    // Everything goes, so the configuration and the save that arrive again count from nothing.
    m_parkActions.clear();
    m_timesTriggered.clear();
    for (auto& [kind, rows] : m_byType) rows.clear();
    m_byType.clear();
    m_multipliers.clear();
    // The ladders are disposed before the map lets go of them, since they are shared pointers and
    // another holder could keep one alive.
    for (auto& [id, ladders] : m_ladders)
        for (auto& ladder : ladders)
            if (ladder) ladder->Dispose();
    m_ladders.clear();
    // With this flag down, live events are ignored by the matching methods until Process has built
    // the tables again.
    m_tablesBuilt = false;
    m_configLoaded = false;
    m_playerDataLoaded = false;
}

// Can be called from any of the inputs in any order: it does only the steps whose data is present.
// The tables come first because the rebuild walks m_byType and relies on the counts that
// ProcessConfig sets to zero.
void ParkActionsService::Process() {
    if (!m_configLoaded || !m_config || !m_config->HasData()) return;
    if (!m_tablesBuilt) ProcessConfig();
    if (m_playerDataLoaded && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        // One rebuild per load of the player data: a later configuration event must not count the save twice.
        m_playerDataLoaded = false;
        ProcessParkActions();
    }
}

// The tables hold the addresses of configuration rows, not copies, so those rows must stay in
// place for as long as the tables are used.
void ParkActionsService::ProcessConfig() {
    m_tablesBuilt = true;
    m_parkActions.clear();
    m_timesTriggered.clear();
    m_multipliers.clear();
    m_ladders.clear();
    m_byType.clear();
    // Gives a list, possibly empty, to each numeric value from 0 through PurchaseAvailable. A kind
    // numbered after it would not be covered by this loop.
    for (int kind = 0; kind <= static_cast<int>(ParkAction::PurchaseAvailable); ++kind)
        m_byType[static_cast<ParkAction>(kind)];
    for (const auto& row : m_config->ParkActions()) {
        // Ids key the counts, so a second row with the same id would share the first one's count
        // and be raised twice by one event.
        if (m_parkActions.count(row.id)) {
            BFTLogger::LogError("[ParkActionsService] the park actions sheet repeats the id " + row.id + "; its first row is kept");
            continue;
        }
        m_parkActions[row.id] = &row;
        m_byType[row.type].push_back(&row);
        // An explicit zero entry makes an action that has not happened yet present in the map, and
        // gives the rebuild its starting value.
        m_timesTriggered[row.id] = 0;
    }
    // A repeated multiplier id is skipped without a log line and its first row is kept. One park
    // action can own several ladders, which are appended in sheet order.
    for (const auto& row : m_config->Multipliers()) {
        if (m_multipliers.count(row.id)) continue;
        m_multipliers[row.id] = &row;
        auto ladder = std::make_shared<ParkActionMultiplier>();
        ladder->multiplierId = row.id;
        ladder->listMultipliers = ParkActionMultiplier::Cumulative(row.multipliers);
        m_ladders[row.parkActionId].push_back(std::move(ladder));
    }
}

// ---- rebuild --------------------------------------------------------------------------------------

ParkActionsService::ParkAnalyzedData ParkActionsService::Digest(const std::string& parkId, const Progress::ParkData& park,
                                                                 const Progress::ProgressData& progress) const {
    // Reduces one park's save, plus the player-wide mascots and trophies, to the totals and per-id
    // dictionaries that the fill step reads. It changes neither the save nor the counts.
    ParkAnalyzedData d;
    if (park.attractionBuildings)
        for (const auto& row : *park.attractionBuildings) {
            if (!row) continue;
            auto record = park.GetBuildingData(row->id);
            if (!record) continue;
            const bool bought = record->IsBought();
            // An attraction that is not bought is recorded as 0, whatever its saved level, so a
            // row that tests for a value above zero does not take it as bought.
            const int32_t e = bought ? record->evolutionLevel : 0;
            d.attractionsEvolutionLevel[row->id] = e;
            int32_t o = 0;
            if (record->opened) {
                d.totalAttractionOpenedInPark += 1;
                d.totalAttractionConstructionOpenedInPark += 1;
                // While an evolution is running or waits to be reopened, visitors still have the
                // previous level. An opened attraction at level 3 that is evolving gives o = 2, so
                // one opened evolution; once reopened it gives o = 3 and two.
                o = record->evolving || !record->reopened ? e - 1 : e;
                d.totalAttractionEvolutionOpenedInPark += o - 1;
            }
            d.attractionsOpenedLevel[row->id] = o;
            if (bought) {
                d.totalAttractionsBoughtInPark += 1;
                // Level 1 is the purchase itself, so an attraction at level 3 adds one bought and
                // two evolutions.
                d.totalAttractionEvolutionsInPark += e - 1;
            }
            const int32_t u = UpgradeLevel(*record);
            d.attractionsUpgrades[row->id] = u;
            d.totalAttractionUpgradesInPark += u;
        }
    if (progress.mascotProgression)
        for (const auto& [id, mascot] : *progress.mascotProgression) {
            const int32_t level = mascot ? mascot->level : 0;
            d.mascotsEvolutionLevel[id] = level;
            if (level >= 1) d.totalMascotsEvolutions += level;
        }
    if (progress.trophiesProgression)
        for (const auto& [id, trophy] : *progress.trophiesProgression) {
            const int32_t t = trophy ? trophy->GetLevel() : 0;
            // Stored one higher than the tier because FillWithDictionary takes 1 off again: tier 2
            // is stored as 3 and adds 2 to a row naming this trophy without a level, the same as
            // it adds to the total.
            d.trophiesEvolutionLevel[id] = t + 1;
            if (t >= 1) d.totalTrophiesEvolutions += t;
        }
    if (park.buildingsData)
        for (const auto& [key, record] : *park.buildingsData) {
            if (!record) continue;
            // Keyed by the key of the saved buildings map. Types other than services and food are
            // passed over here; attractions were already taken from their own list above.
            if (IsServiceType(record->type)) {
                const int32_t u = UpgradeLevel(*record);
                d.servicesUpgrades[key] = u;
                d.totalServicesUpgradesInPark += u;
            } else if (record->type == BuildingType::Food) {
                const int32_t u = UpgradeLevel(*record);
                d.shopsUpgrades[key] = u;
                d.totalShopsUpgradesInPark += u;
            }
        }
    // Asked of the shop only when some row counts a product's availability.
    const auto rows = m_byType.find(ParkAction::PurchaseAvailable);
    if (rows != m_byType.end() && !rows->second.empty())
        for (auto product : AvailabilityProducts())
            d.purchasesAvailable[std::string(Shops::ToString(product))] = PurchaseAvailable(product, parkId) ? 1 : 0;
    return d;
}

// Adds to m_timesTriggered without clearing it, so it depends on the zeros left by ProcessConfig.
// The player service is used unchecked, because Process has already verified that it exists and is
// loaded.
void ParkActionsService::ProcessParkActions() {
    auto& progress = m_playerService->Progress();
    // Advertisements are the player's, not a park's: once, and no restricted row takes them.
    if (!m_byType[ParkAction::AdSeen].empty())
        FillParkAction(std::string(), ParkAction::AdSeen, m_playerService->Ads().ads_seen_to_show_ads_popup, nullptr, false);
    if (progress.parksData)
        for (const auto& [parkId, park] : *progress.parksData) {
            if (!park) continue;
            const auto d = Digest(parkId, *park, progress);
            const auto& p = *park;
            // Built even when no area is unlocked: an empty dictionary is a silent miss for the
            // fill step, while a null one would be logged as an error. Area "north_3" becomes the
            // entry "park_specific_north_3" with the value 3.
            Dictionary specific;
            if (p.unlockedAreas)
                for (const auto& area : *p.unlockedAreas) specific["park_specific_" + area] = NumberInId(area);
            FillParkAction(parkId, ParkAction::ParkExpansion, p.unlockedAreas ? static_cast<int32_t>(p.unlockedAreas->size()) : 0,
                           nullptr, false);
            FillParkAction(parkId, ParkAction::ParkSpecificExpansion, 0, &specific, false);
            // The same dictionary serves this call and the next, and the last argument changes how
            // it is read. For an attraction at level 3, a row naming it without a level gets 1
            // here for being bought and 2 from the next call for its evolutions.
            FillParkAction(parkId, ParkAction::AttractionBought, d.totalAttractionsBoughtInPark, &d.attractionsEvolutionLevel, true);
            FillParkAction(parkId, ParkAction::AttractionEvolution, d.totalAttractionEvolutionsInPark, &d.attractionsEvolutionLevel, false);
            FillParkAction(parkId, ParkAction::GhostVanished, p.ghostsVanished, nullptr, false);
            FillParkAction(parkId, ParkAction::AliensDuplicated, p.aliensDuplicated, nullptr, false);
            FillParkAction(parkId, ParkAction::AttractionOpened, d.totalAttractionOpenedInPark, &d.attractionsOpenedLevel, false);
            FillParkAction(parkId, ParkAction::AttractionEvolutionOpened, d.totalAttractionEvolutionOpenedInPark,
                           &d.attractionsOpenedLevel, false);
            // Shares the opened levels with the two calls above but asks only whether the level is
            // above zero, so later evolutions do not add to the construction count.
            FillParkAction(parkId, ParkAction::AttractionConstructionOpened, d.totalAttractionConstructionOpenedInPark,
                           &d.attractionsOpenedLevel, true);
            FillParkAction(parkId, ParkAction::LaunchFireworks, p.launchFireworks, nullptr, false);
            FillParkAction(parkId, ParkAction::LaunchBigShows, p.launchBigShows, nullptr, false);
            FillParkAction(parkId, ParkAction::OpenChest, p.openChest, nullptr, false);
            FillParkAction(parkId, ParkAction::OpenSmallChest, p.openSmallChest, nullptr, false);
            FillParkAction(parkId, ParkAction::OpenMediumChest, p.openMediumChest, nullptr, false);
            FillParkAction(parkId, ParkAction::OpenBigChest, p.openBigChest, nullptr, false);
            FillParkAction(parkId, ParkAction::WatchCinemaMovie, p.watchCinemaMovie, nullptr, false);
            // Mascot levels and trophy tiers are player-wide: a row restricted to this park takes them here,
            // an unrestricted row once below (not once per park in the save, which a new park would change).
            FillParkAction(parkId, ParkAction::LevelUpMascot, d.totalMascotsEvolutions, &d.mascotsEvolutionLevel, false,
                           Rows::RestrictedOnly);
            // Stays null when the park has no hat tallies yet; a row that names a mascot is then
            // logged and left unchanged, while an unnamed row still uses the plain total.
            const Dictionary* hats = p.giveHatData ? &*p.giveHatData : nullptr;
            FillParkAction(parkId, ParkAction::GiveHat, p.giveHat, hats, false);
            FillParkAction(parkId, ParkAction::UpgradeBusCapacity, p.upgradeBusCapacity, nullptr, false);
            FillParkAction(parkId, ParkAction::UpgradeEntranceTicket, p.upgradeEntranceTicket, nullptr, false);
            FillParkAction(parkId, ParkAction::UpgradeShop, d.totalShopsUpgradesInPark, &d.shopsUpgrades, false);
            // Null until the first food tally is saved, with the same effect as for hats on rows
            // that name a stand.
            const Dictionary* food = p.giveFoodData ? &*p.giveFoodData : nullptr;
            FillParkAction(parkId, ParkAction::GiveFood, p.giveFood, food, false);
            FillParkAction(parkId, ParkAction::UpgradeService, d.totalServicesUpgradesInPark, &d.servicesUpgrades, false);
            FillParkAction(parkId, ParkAction::UpgradeAttraction, d.totalAttractionUpgradesInPark, &d.attractionsUpgrades, false);
            FillParkAction(parkId, ParkAction::LevelUpTrophy, d.totalTrophiesEvolutions, &d.trophiesEvolutionLevel, false,
                           Rows::RestrictedOnly);
            FillParkAction(parkId, ParkAction::CollectLike, p.collectLike, nullptr, false);
            FillParkAction(parkId, ParkAction::CollectLikeCute, p.collectLikeCute, nullptr, false);
            FillParkAction(parkId, ParkAction::CollectLikeFunny, p.collectLikeFunny, nullptr, false);
            FillParkAction(parkId, ParkAction::CollectLikeThrill, p.collectLikeThrill, nullptr, false);
            FillParkAction(parkId, ParkAction::PurchaseAvailable, 0, &d.purchasesAvailable, true);
        }
    {
        // Digest needs a park argument, but only its mascot and trophy figures are read here, so a
        // default park is enough. The empty park id goes with the unrestricted rows selected
        // below.
        static const Progress::ParkData kNoPark;
        const auto d = Digest(std::string(), kNoPark, progress);
        FillParkAction(std::string(), ParkAction::LevelUpMascot, d.totalMascotsEvolutions, &d.mascotsEvolutionLevel, false,
                       Rows::UnrestrictedOnly);
        FillParkAction(std::string(), ParkAction::LevelUpTrophy, d.totalTrophiesEvolutions, &d.trophiesEvolutionLevel, false,
                       Rows::UnrestrictedOnly);
    }
    BFTLogger::Log("[ParkActionsService] counts rebuilt from the save");
    // Raised after the last fill, so listeners never read counts that are only partly rebuilt.
    m_onProcessed.Invoke();
}

void ParkActionsService::FillParkAction(const std::string& parkId, ParkAction kind, int32_t total, const Dictionary* dictionary,
                                        bool singleEvent, Rows rows) {
    // The caller runs this once per saved park, so an unrestricted row sums over parks: totals of
    // 4 and 3 add 7 to it, while a row restricted to the first park takes only the 4.
    for (const auto* row : m_byType[kind]) {
        if (rows == Rows::RestrictedOnly && row->parkId.empty()) continue;
        if (rows == Rows::UnrestrictedOnly && !row->parkId.empty()) continue;
        // An empty parkId argument therefore shuts out every restricted row, which the player-wide
        // calls rely on.
        if (!row->parkId.empty() && row->parkId != parkId) continue;
        // Only the first filled column is used, in this order: attraction, trophy, mascot,
        // building. A row that fills two of them is looked up by the earlier one.
        const std::string* key = !row->attraction.empty() ? &row->attraction
                                 : !row->trophy.empty()   ? &row->trophy
                                 : !row->mascot.empty()   ? &row->mascot
                                 : !row->building.empty() ? &row->building
                                                          : nullptr;
        if (key) {
            FillWithDictionary(*row, *key, dictionary, singleEvent);
        } else if (kind == ParkAction::ParkSpecificExpansion) {
            // These rows carry their area in their own id, which has to equal the key built from
            // the area name in ProcessParkActions.
            FillWithDictionary(*row, row->id, dictionary, singleEvent);
        } else if (row->purchase != Shops::Purchase::None) {
            // Uses the same text conversion as the keys written by Digest, so the two must change
            // together.
            FillWithDictionary(*row, std::string(Shops::ToString(row->purchase)), dictionary, singleEvent);
        } else {
            int32_t& count = m_timesTriggered[row->id];
            // Without a level the whole total is added. With one, reaching it counts once: for
            // level 5, a park at 6 adds 1 and a park at 3 adds nothing.
            if (row->level < 1) count += total;
            else if (total >= row->level) count += 1;
        }
    }
}

void ParkActionsService::FillWithDictionary(const ParkActionsRow& row, const std::string& key, const Dictionary* dictionary,
                                            bool singleEvent) {
    if (!dictionary) {
        BFTLogger::LogError("can't fill park action " + row.id + " of type " + std::string(KindName(row.type)) +
                            " with no dictionary data");
        return;
    }
    const int32_t* v = dictionary->TryGet(key);
    // An id the save does not mention is normal for something not yet owned or done, so it passes
    // without a log line, unlike a missing dictionary.
    if (!v) return;
    int32_t& count = m_timesTriggered[row.id];
    // With a stored value of 4, a single-event call adds 1, a row without a level adds 3, a row
    // for level 3 adds 1 and a row for level 5 adds nothing. The 1 is taken off because evolution
    // and upgrade levels start at 1.
    if (singleEvent) {
        if (*v > 0) count += 1;
    } else if (row.level < 1) {
        count += *v - 1;
    } else if (*v >= row.level) {
        count += 1;
    }
}

// ---- live ------------------------------------------------------------------------------------------

Progress::ParkData* ParkActionsService::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& progress = m_playerService->Progress();
    // The save's own current park comes first; the lookup by m_currentParkId is used only when
    // that pointer is empty.
    if (progress.currentParkData) return progress.currentParkData.get();
    if (!progress.parksData || m_currentParkId.empty()) return nullptr;
    const auto* park = progress.parksData->TryGet(m_currentParkId);
    return park ? park->get() : nullptr;
}

bool ParkActionsService::PurchaseAvailable(Shops::Purchase purchase, const std::string& parkId) const {
    // An installed check replaces the default completely. The default ignores parkId and reports
    // nothing as available until the player data is loaded.
    if (m_purchaseAvailable) return m_purchaseAvailable(purchase, parkId);
    // By default a product is available until it is recorded as bought.
    return m_playerService && m_playerService->IsPlayerDataLoaded() && !m_playerService->Purchases().IsPurchased(purchase);
}

// Matches a live event against the rows of one kind. Empty columns accept anything, but a filled
// one must equal idToCheck, so an event sent with an empty id reaches only rows that name nothing.
void ParkActionsService::CheckDefinedParkAction(ParkAction kind, const std::string& idToCheck, int levelToCheck,
                                                IParkActionTarget* target) {
    if (!m_tablesBuilt) return;
    auto rows = m_byType.find(kind);
    if (rows == m_byType.end() || rows->second.empty()) return;
    auto names = [&idToCheck](const std::string& filter) { return filter.empty() || filter == idToCheck; };
    std::vector<const ParkActionsRow*> matched;
    for (const auto* row : rows->second) {
        if (!names(row->attraction) || !names(row->building) || !names(row->trophy) || !names(row->mascot)) continue;
        if (row->purchase != Shops::Purchase::None && Shops::ToString(row->purchase) != idToCheck) continue;
        // Equality counts a level once as it is passed: for level 3, events at 2, 3 and 4 add one.
        // The rebuild uses "at least" instead, because it sees only the level reached in the end.
        // An event sent with level 0 matches only rows without a level.
        if (row->level != 0 && row->level != levelToCheck) continue;
        if (!row->parkId.empty() && row->parkId != m_currentParkId) continue;
        // Matches are gathered first, so a listener that changes m_byType during a callback cannot
        // invalidate the loop that is running.
        matched.push_back(row);
    }
    for (const auto* row : matched) {
        // Raised before the callback, so a listener that reads the count already sees this event
        // included.
        m_timesTriggered[row->id] += 1;
        m_onTriggered.Invoke(*row, target);
    }
}

// Availability is a state and not a tally, so counts are set to 1 or 0 and never added to; hearing
// twice that a product is available still leaves 1.
void ParkActionsService::CheckPurchaseAvailableParkAction(Shops::Purchase purchase, bool justPurchased) {
    if (!m_tablesBuilt) return;
    const auto& rows = m_byType[ParkAction::PurchaseAvailable];
    std::vector<const ParkActionsRow*> matched;
    for (const auto* row : rows) {
        if (row->purchase != Shops::Purchase::None && row->purchase != purchase) continue;
        if (!row->parkId.empty() && row->parkId != m_currentParkId) continue;
        matched.push_back(row);
    }
    for (const auto* row : matched) {
        // A purchase goes straight to 0 without asking PurchaseAvailable, so the result does not
        // depend on whether the save has recorded it yet. Listeners are called only in the
        // available case.
        if (!justPurchased && PurchaseAvailable(row->purchase, m_currentParkId)) {
            m_timesTriggered[row->id] = 1;
            m_onTriggered.Invoke(*row, nullptr);
        } else {
            m_timesTriggered[row->id] = 0;
        }
    }
}

void ParkActionsService::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!e.building || e.building->category != BuildingCategory::Attraction) return;
    // Level 0 means that a row which sets a level is not matched by a placement.
    CheckDefinedParkAction(ParkAction::AttractionBought, e.building->id, 0, e.actionTarget);
}

void ParkActionsService::OnEvolutionStarted(const GameEvents::EvolutionStarted& e) {
    CheckDefinedParkAction(ParkAction::AttractionEvolution, e.buildingId, e.evolutionStep,
                           e.actionTarget);
}

void ParkActionsService::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    CheckDefinedParkAction(ParkAction::ParkExpansion, std::string(), e.level, e.actionTarget);
    // Live, the specific row is found by its level, which must equal the number in the area's id:
    // expanding "north_3" matches a row with level 3. The rebuild finds the same row by its id
    // instead.
    CheckDefinedParkAction(ParkAction::ParkSpecificExpansion, std::string(), NumberInId(e.id), e.actionTarget);
}

void ParkActionsService::OnAdSeen(const GameEvents::AdSeenEvent& e) {
    CheckDefinedParkAction(ParkAction::AdSeen, std::string(), e.level, nullptr);
}

void ParkActionsService::OnGhostVanished(const GameEvents::GhostVanished& e) {
    // The ghost itself has already added to the park's saved count.
    const auto* park = CurrentPark();
    CheckDefinedParkAction(ParkAction::GhostVanished, std::string(), park ? park->ghostsVanished : 0, e.target);
}

void ParkActionsService::OnAliensDuplicated(const GameEvents::AliensDuplicated& e) {
    // The saved count is only read here, not raised, and serves as the level. Without a current
    // park it is 0, so rows that set a level are not matched.
    const auto* park = CurrentPark();
    CheckDefinedParkAction(ParkAction::AliensDuplicated, std::string(), park ? park->aliensDuplicated : 0, e.target);
}

void ParkActionsService::OnBuildingOpened(const GameEvents::BuildingOpened& e) {
    if (!e.building || e.building->category != BuildingCategory::Attraction) return;
    // A first opening is level 1. Later levels arrive through OnEvolutionPopupHidden, which passes
    // the new level and leaves the construction kind alone.
    CheckDefinedParkAction(ParkAction::AttractionOpened, e.building->id, 1, e.actionTarget);
    CheckDefinedParkAction(ParkAction::AttractionConstructionOpened, e.building->id, 1, e.actionTarget);
}

void ParkActionsService::OnEvolutionPopupHidden(const GameEvents::EvolutionPopupHidden& e) {
    CheckDefinedParkAction(ParkAction::AttractionOpened, e.buildingId, e.newLevel, e.actionTarget);
    CheckDefinedParkAction(ParkAction::AttractionEvolutionOpened, e.buildingId, e.newLevel, e.actionTarget);
}

void ParkActionsService::OnFireworksLaunch(const GameEvents::FireworksLaunch&) {
    // The tally goes into the save first, so the next rebuild finds it. With no current park the
    // live count can still rise, but nothing is saved.
    if (auto* park = CurrentPark()) ++park->launchFireworks;
    CheckDefinedParkAction(ParkAction::LaunchFireworks, std::string(), 0, nullptr);
}

void ParkActionsService::OnShowStarted(const GameEvents::ShowStarted&) {
    if (auto* park = CurrentPark()) ++park->launchBigShows;
    CheckDefinedParkAction(ParkAction::LaunchBigShows, std::string(), 0, nullptr);
}

void ParkActionsService::OnGachaResult(const GameEvents::SetupGachaResultSequenceEvent& e) {
    using Gacha::GachaVisualType;
    auto* park = CurrentPark();
    if (park) ++park->openChest;
    // A sized chest counts twice, once here and once under its size; a result without a size
    // counts only here.
    CheckDefinedParkAction(ParkAction::OpenChest, std::string(), 0, nullptr);
    switch (e.gachaVisualType) {
        case GachaVisualType::GachaMascotSmall:
        case GachaVisualType::GachaAttractionSmall:
        case GachaVisualType::GachaAttractionSmallWinter:
            if (park) ++park->openSmallChest;
            CheckDefinedParkAction(ParkAction::OpenSmallChest, std::string(), 0, nullptr);
            break;
        case GachaVisualType::GachaMascotMedium:
        case GachaVisualType::GachaAttractionMedium:
        case GachaVisualType::GachaAttractionMediumWinter:
            if (park) ++park->openMediumChest;
            CheckDefinedParkAction(ParkAction::OpenMediumChest, std::string(), 0, nullptr);
            break;
        case GachaVisualType::GachaMascotBig:
        case GachaVisualType::GachaAttractionBig:
        case GachaVisualType::GachaAttractionBigWinter:
            if (park) ++park->openBigChest;
            CheckDefinedParkAction(ParkAction::OpenBigChest, std::string(), 0, nullptr);
            break;
        default:  // the road boxes have no size
            break;
    }
}

void ParkActionsService::OnCinemaRewardClaimed(const GameEvents::CinemaRewardClaimed&) {
    if (auto* park = CurrentPark()) ++park->watchCinemaMovie;
    CheckDefinedParkAction(ParkAction::WatchCinemaMovie, std::string(), 0, nullptr);
}

void ParkActionsService::OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e) {
    CheckDefinedParkAction(ParkAction::LevelUpMascot, e.mascotId, 0, nullptr);
}

void ParkActionsService::OnMascotGaveHat(const GameEvents::MascotGaveHat& e) {
    if (auto* park = CurrentPark()) {
        ++park->giveHat;
        // The per-mascot dictionary appears with the first hat; until then the rebuild passes a
        // null one for this park.
        if (!park->giveHatData) park->giveHatData.emplace();
        ++(*park->giveHatData)[e.mascotId];
    }
    CheckDefinedParkAction(ParkAction::GiveHat, e.mascotId, 0, nullptr);
}

void ParkActionsService::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (!e.buildingConfig) return;
    const auto& row = *e.buildingConfig;
    std::optional<ParkAction> kind;
    // Food and entrance are told apart by type before the category tests, so neither can be taken
    // for a service or an attraction.
    if (row.type == BuildingType::Food) {
        kind = ParkAction::UpgradeShop;
    } else if (row.type == BuildingType::Entrance) {
        // The module's stat decides; it is read from the modules sheet.
        std::optional<ParkBuildings::ModuleStat> stat;
        // The scan does not stop at a match, so with repeated module ids the last one decides. No
        // match leaves stat empty, and the upgrade is then not counted.
        if (m_config && m_config->HasData())
            for (const auto& module : m_config->Modules())
                if (module.id == e.moduleId) stat = module.statModified;
        auto* park = CurrentPark();
        if (stat == ParkBuildings::ModuleStat::EntryTicket) {
            kind = ParkAction::UpgradeEntranceTicket;
            // Entrance upgrades need their own saved tallies because Digest sums module levels
            // only for attractions, services and food; those three are therefore not tallied in
            // this handler.
            if (park) ++park->upgradeEntranceTicket;
        } else if (stat == ParkBuildings::ModuleStat::BusCapacity) {
            kind = ParkAction::UpgradeBusCapacity;
            if (park) ++park->upgradeBusCapacity;
        }
    } else if (row.category == BuildingCategory::Services || row.category == BuildingCategory::Decoration) {
        if (IsServiceType(row.type)) kind = ParkAction::UpgradeService;
    } else if (row.category == BuildingCategory::Attraction) {
        kind = ParkAction::UpgradeAttraction;
    }
    // Stays empty for an entrance module with another stat, or for a decoration that is not a
    // service type, and the event then counts for nothing.
    if (kind) CheckDefinedParkAction(*kind, e.buildingId, 0, nullptr);
}

void ParkActionsService::OnFoodGiven(const GameEvents::FoodStandGaveFoodEvent& e) {
    if (auto* park = CurrentPark()) {
        ++park->giveFood;
        if (!park->giveFoodData) park->giveFoodData.emplace();
        ++(*park->giveFoodData)[e.foodStandId];
    }
    CheckDefinedParkAction(ParkAction::GiveFood, e.foodStandId, 0, nullptr);
}

void ParkActionsService::OnTrophyTier(const GameEvents::TrophyTierUpdateEvent& e) {
    // A null trophy becomes an empty id, which still matches rows that name no trophy.
    CheckDefinedParkAction(ParkAction::LevelUpTrophy, e.trophy ? e.trophy->id : std::string(), 0, nullptr);
}

void ParkActionsService::OnLikeCollected(const GameEvents::LikeCollectedEvent& e) {
    // The visitor keeps the park's total of likes; the kinds are tallied here.
    auto* park = CurrentPark();
    CheckDefinedParkAction(ParkAction::CollectLike, std::string(), 0, nullptr);
    // The general kind has been checked above, so a like of another type still counts there and
    // only the per-type tally is left out.
    switch (e.likeType) {
        case Visitors::LikeType::Funny:
            if (park) ++park->collectLikeFunny;
            CheckDefinedParkAction(ParkAction::CollectLikeFunny, std::string(), 0, nullptr);
            break;
        case Visitors::LikeType::Thrill:
            if (park) ++park->collectLikeThrill;
            CheckDefinedParkAction(ParkAction::CollectLikeThrill, std::string(), 0, nullptr);
            break;
        case Visitors::LikeType::Cute:
            if (park) ++park->collectLikeCute;
            CheckDefinedParkAction(ParkAction::CollectLikeCute, std::string(), 0, nullptr);
            break;
        default:
            break;
    }
}

void ParkActionsService::OnItemPurchased(const GameEvents::ItemPurchased& e) { CheckPurchaseAvailableParkAction(e.purchaseId, true); }

void ParkActionsService::OnPremiumRideAvailable(const GameEvents::PremiumRideAvailableEvent& e) {
    CheckPurchaseAvailableParkAction(e.purchase, false);
}

void ParkActionsService::OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e) {
    // Clears only the rows restricted to the finished park, so they can be earned again from zero;
    // unrestricted rows keep what that park added. No listener is called.
    for (const auto& [id, row] : m_parkActions)
        if (row->parkId == e.parkId) m_timesTriggered[id] = 0;
}

}  // namespace Bustlefield::Progression

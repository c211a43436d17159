#pragma once
// The park-action counter: how often each configured park action happened.
//
// Counts are derived, never saved as such: once both the configuration and the
// player data are in place they are rebuilt from every park's saved record
// (its areas, rides, modules, the park's own tallies, the player-wide mascot
// levels and trophy tiers), then advanced live by 18 game events and set by
// two purchase events. A live trigger whose source the save does not already
// hold (fireworks launched, chests opened, ...) also adds to the current
// park's saved tally, so the next rebuild gives the same count again.
//
// What callers may rely on:
// - every configured row id has a count from the moment the tables exist;
// - OnParkActionTriggered runs after the row's count changed, once per row, in
//   sheet order; the matching rows are collected before the first announcement;
// - OnParkActionsProcessed runs once per rebuild, after every count is filled;
// - a game reset (RetryConnectionEvent) drops the tables and both flags, so the
//   next configuration and player data build and count afresh (never on top).
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/types/ParkAction.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/OrderedMap.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/events/economy/MascotEvents.h"

class Config;
namespace GameEvents {
struct ParkExpanded; struct BuildingPlaced; struct AdSeenEvent; struct BuildingUpgraded; struct LikeCollectedEvent;
struct EvolutionStarted; struct GhostVanished; struct AliensDuplicated; struct BuildingOpened; struct EvolutionPopupHidden;
struct FireworksLaunch; struct ShowStarted; struct SetupGachaResultSequenceEvent; struct CinemaRewardClaimed;
struct MascotGaveHat; struct FoodStandGaveFoodEvent; struct TrophyTierUpdateEvent; struct ItemPurchased;
struct PremiumRideAvailableEvent; struct SpecialParkFinished;
}  // namespace GameEvents
namespace Bustlefield::Mascot { struct UpdateMascotLevelEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; class ProgressData; }

namespace Bustlefield::Progression {

class ParkActionsService : public IParkActionsService,
                           public Engine::DI::IInitializable,
                           public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IParkActionsService>;
    // Whether a product can still be bought in a park (a purchase-availability row counts 1 while it can).
    using PurchaseAvailability = std::function<bool(Shops::Purchase, const std::string& parkId)>;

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
    bool TablesBuilt() const { return m_tablesBuilt; }

    // Replaces the default availability test (the product is not yet recorded as bought).
    void SetPurchaseAvailability(PurchaseAvailability test) { m_purchaseAvailable = std::move(test); }

    // The number made of the digits of an area id, in order ("main_area_12" gives 12); 0 without digits.
    static int NumberInId(const std::string& id);

    // The products whose availability the rebuild counts, in the order it checks them.
    static const std::vector<Shops::Purchase>& AvailabilityProducts();

private:
    // One park digested for the rebuild: the per-building levels and the park's totals.
    struct ParkAnalyzedData {
        Progress::OrderedMap<std::string, int32_t> attractionsEvolutionLevel, attractionsOpenedLevel, attractionsUpgrades;
        int32_t totalAttractionEvolutionsInPark = 0, totalAttractionsBoughtInPark = 0, totalAttractionOpenedInPark = 0,
                totalAttractionEvolutionOpenedInPark = 0, totalAttractionConstructionOpenedInPark = 0,
                totalAttractionUpgradesInPark = 0;
        Progress::OrderedMap<std::string, int32_t> mascotsEvolutionLevel;
        int32_t totalMascotsEvolutions = 0;
        Progress::OrderedMap<std::string, int32_t> trophiesEvolutionLevel;
        int32_t totalTrophiesEvolutions = 0;
        Progress::OrderedMap<std::string, int32_t> shopsUpgrades, servicesUpgrades;
        int32_t totalShopsUpgradesInPark = 0, totalServicesUpgradesInPark = 0;
        Progress::OrderedMap<std::string, int32_t> purchasesAvailable;
    };
    using Dictionary = Progress::OrderedMap<std::string, int32_t>;
    // Which rows of a pass take part: all of them, only those restricted to the park, or only unrestricted ones.
    enum class Rows { All, RestrictedOnly, UnrestrictedOnly };

    void OnConfigLoaded(const Configs::ConfigLoadedEvent&);
    void OnPlayerDataLoaded();
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&);
    void Process();
    void ProcessConfig();
    void ProcessParkActions();
    ParkAnalyzedData Digest(const std::string& parkId, const Progress::ParkData& park, const Progress::ProgressData& progress) const;
    void FillParkAction(const std::string& parkId, ParkAction kind, int32_t total, const Dictionary* dictionary, bool singleEvent,
                        Rows rows = Rows::All);
    void FillWithDictionary(const ParkActionsRow& row, const std::string& key, const Dictionary* dictionary, bool singleEvent);

    // Counts every matching row once and announces it.
    void CheckDefinedParkAction(ParkAction kind, const std::string& idToCheck, int levelToCheck, IParkActionTarget* target);
    void CheckPurchaseAvailableParkAction(Shops::Purchase purchase, bool justPurchased);
    bool PurchaseAvailable(Shops::Purchase purchase, const std::string& parkId) const;
    // The current park's saved record, where live triggers keep the tallies the rebuild reads.
    Progress::ParkData* CurrentPark() const;

    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnEvolutionStarted(const GameEvents::EvolutionStarted& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnAdSeen(const GameEvents::AdSeenEvent& e);
    void OnGhostVanished(const GameEvents::GhostVanished& e);
    void OnAliensDuplicated(const GameEvents::AliensDuplicated& e);
    void OnBuildingOpened(const GameEvents::BuildingOpened& e);
    void OnEvolutionPopupHidden(const GameEvents::EvolutionPopupHidden& e);
    void OnFireworksLaunch(const GameEvents::FireworksLaunch& e);
    void OnShowStarted(const GameEvents::ShowStarted& e);
    void OnGachaResult(const GameEvents::SetupGachaResultSequenceEvent& e);
    void OnCinemaRewardClaimed(const GameEvents::CinemaRewardClaimed& e);
    void OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e);
    void OnMascotGaveHat(const GameEvents::MascotGaveHat& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnFoodGiven(const GameEvents::FoodStandGaveFoodEvent& e);
    void OnTrophyTier(const GameEvents::TrophyTierUpdateEvent& e);
    void OnLikeCollected(const GameEvents::LikeCollectedEvent& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnPremiumRideAvailable(const GameEvents::PremiumRideAvailableEvent& e);
    void OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e);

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
    PurchaseAvailability m_purchaseAvailable;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<int> m_alive;
};

}  // namespace Bustlefield::Progression

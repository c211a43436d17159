#pragma once
// The saved progress of one park: its building records, what stands in which
// slot and what is stored, placed and stashed decorations with their
// positions, the open areas, tokens, goals, boosters, piggy bank, vaults, big
// shows, the park-action starting values and the daily investor and rocket
// counters. Setup brings the park's building records and row copies up to
// date with the configuration each time the park becomes current.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/types/ParkGoal.h"
#include "Game/types/WorldMapIslandState.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ObjectPosition.h"
#include "Game/persistence/ParkCatalogue.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/types/EmotionCriticalState.h"

namespace VModules::GameConfiguration::ConfigLoader {
class Mascots;
class Trophies;
}  // namespace VModules::GameConfiguration::ConfigLoader

namespace Bustlefield::Progress {

struct ParkDataFormatter;

class ParkData {
public:
    // Invoked by SetAttractionPlaced for every building placed; the progress
    // record listens while this park is current. Not stored.
    std::function<void(const std::string&)> BuildingUnlocked;

    Map<std::shared_ptr<BuildingsData>> buildingsData;
    Map<std::string> placedBuildings;   // building id -> slot name ("Slot 3")
    Map<std::string> storedBuildings;   // building id -> slot it came from
    Map<std::shared_ptr<ObjectPosition>> objectPositions;  // object name -> position
    Map<std::string> decorations;       // object name -> template name
    Map<int32_t> stashedDecorations;    // building id -> stashed copies
    List<std::string> predefinedStashedBuildings;
    // Copies of the configuration's rows as they were when the park took them.
    // A kept row is never changed in place (a changed row is a new row), which
    // lets the save reuse the bytes it wrote for a row still in the list.
    List<std::shared_ptr<const BuildingsRow>> decorationBuildings;
    List<std::shared_ptr<const BuildingsRow>> attractionBuildings;
    Text parkName;
    int32_t cinemaCycle = 0;
    List<std::string> gainedCinemaRewards;  // reward id per board index, "" where none
    List<std::string> unlockedAreas;
    Map<int32_t> fansRotations;
    bool shouldCameraNotFollowVisitors = false;
    Time parkStartDate;
    Time parkFinishDate;
    bool parkVisited = false;
    bool welcomePopupShown = false;
    int32_t ghostsVanished = 0;
    int32_t aliensDuplicated = 0;
    int32_t totalBuilderHuts = 0;
    Time parkLastSession;
    int32_t tokens = 0;
    float tokensBoosterMultiplier = 1.0f;
    List<std::string> tokenBoostersBought;
    Map<int32_t> tokensWonByParkAction;
    List<std::shared_ptr<ParksSystem::ParkGoal>> listGoalsToClaim;
    int32_t daysOpened = 0;
    int32_t totalVisitorsThroughEntrance = 0;
    List<std::shared_ptr<ParksSystem::ExpirationParkRevenueBooster>> parkRevenueBoosters;
    int32_t piggyAcumulatedGems = 0;
    int32_t piggyOpenedTimes = 0;
    bool piggyShown = false;
    Time piggyLastEmotionTime;
    Visitors::EmotionCriticalState piggyLastEmotion{};
    float parkIncomePerMinute = 0.0f;
    List<std::string> goldenVaultsPurchasesIdsAlreadyBought;
    int32_t moneyVaultsBuildingBought = 1;
    int32_t goldenVaultsBuildingBought = 0;
    Map<int32_t> bigShowProgress;
    List<std::string> enabledShow;
    Map<Time> bigShowDate;
    Map<float> bigShowMultiplier;
    List<std::string> bigShowsStarted;
    int64_t bigShowTotalCurrency = 0;
    int64_t bigShowTotalCombos = 0;
    Text firstBigShowRenovated;
    bool bigShowLaunched = false;
    bool isFirstShow = true;
    int32_t launchFireworks = 0;
    int32_t launchBigShows = 0;
    int32_t openChest = 0;
    int32_t openSmallChest = 0;
    int32_t openMediumChest = 0;
    int32_t openBigChest = 0;
    int32_t watchCinemaMovie = 0;
    int32_t upgradeBusCapacity = 0;
    int32_t upgradeEntranceTicket = 0;
    int32_t collectLike = 0;
    int32_t collectLikeCute = 0;
    int32_t collectLikeFunny = 0;
    int32_t collectLikeThrill = 0;
    int32_t giveHat = 0;
    int32_t giveFood = 0;
    Map<int32_t> giveFoodData;
    Map<int32_t> giveHatData;
    List<std::string> addStarBuilds;
    ParksSystem::WorldMapIslandState islandState = ParksSystem::WorldMapIslandState::ForSale;
    int32_t buildingIDCounter = 0;
    int32_t investorCount = 0;  // investor visits today (at most 3)
    Time investorDateTime;
    int32_t rocketCount = 0;
    Time rocketDateTime;
    Time rocketStopTime;
    int32_t watchAdOpenGachaCount = 0;  // not used: the gacha counter is global
    Time watchAdOpenGachaDateTime;
    // A fireworks launch paid for (counted, reloading) whose show has not
    // started: the boost its wheel draws (doubled once bought), 0 for none;
    // the show's start clears it in the step that adds its revenue booster.
    int32_t fireworksPendingBoost = 0;
    bool fireworksPendingDoubled = false;

    ParkData();

    // Set-up, each time the park becomes current.
    void Setup(const IProgressConfig* config, const IParkBuildingsCatalogue* buildingsManager, const std::string& parkId);
    void FillBuildingsByPark(const std::string& parkId);
    void UpdateBuildingsCount();

    // Buildings in slots.
    std::shared_ptr<BuildingsData> GetBuildingData(const std::string& id) const;
    void UnlockBuilding(const std::string& id);
    bool IsBuildingBought(const std::string& buildingId) const;
    void SetAttractionPlaced(const std::string& buildingId, bool placed, const std::string& slot);
    void SetAttractionStored(const std::string& buildingId, const std::string& slot);
    bool IsAttractionPlaced(const std::string& buildingId) const;
    bool IsAttractionStored(const std::string& buildingId) const;
    int32_t GetPlacedBuildingsCount() const;
    std::vector<std::string> GetPlacedAttractionIDs() const;
    // The building that stands in a slot while the saved buildings are placed
    // (a second building in the same slot moves to storage); empty when none.
    std::optional<std::string> GetBuildingForSlot(const std::string& slot);

    // Counts of placed instances (run time only).
    void IncreaseBuildingCount(const std::string& buildingId);
    void DecreaseBuildingCount(const std::string& buildingId);
    int32_t GetBuildingsCount(const std::string& buildingId) const;
    const std::set<std::string>* GetPlacedDecorationIDs() const {
        return m_placedDecorationIDs ? &*m_placedDecorationIDs : nullptr;
    }

    // Modules.
    int32_t GetModuleLevel(const std::string& attractionId, const std::string& moduleId) const;
    int32_t GetModuleMaxLevelByStats(const std::string& attractionId, const std::string& moduleId) const;
    int32_t GetBuildingLevel(const std::string& attractionId) const;
    std::shared_ptr<const CatalogueModule> GetModuleByStat(const std::string& buildingId, ParkBuildings::ModuleStat stat) const;

    // Decorations, mascots and trophies.
    bool IsDecorationStored(const std::string& buildingId) const;
    int32_t GetDecorationStoredAmount(const std::string& buildingId) const;
    void SetDecorationStored(const std::string& buildingId, const std::string& buildingName, bool predefined);
    void RemoveBuilding(const std::string& buildingName);
    void DecreaseDecorationStored(const std::string& buildingId);
    // Whether a placed object of that name stands in the park.
    bool IsDecorationObjectPlaced(const std::string& decorationObjectName) const;
    // Whether the mascot's or trophy's placed object (the row's decoration
    // object name) stands in the park.
    bool IsMascotPlaced(const VModules::GameConfiguration::ConfigLoader::Mascots& mascot) const;
    bool IsTrophyPlaced(const VModules::GameConfiguration::ConfigLoader::Trophies& trophy) const;
    int32_t GetDecorationStar(const std::string& key) const;
    int32_t GetAllDecorationStar() const;

    // Areas and cinema.
    bool IsAreaUnlocked(const std::string& expansionId) const;
    void UnlockArea(const std::string& areaId);
    void ClaimCinemaReward(const std::string& id, int32_t rewardIndex);
    bool IsCinemaRewardClaimed(const std::string& id, int32_t rewardIndex) const;

    // The named-value form (the JSON writer and reader use it): every named
    // value in its order; reading takes the names in any order, and a missing
    // or mistyped value is a logged warning and an empty field.
    void GetObjectData(nlohmann::ordered_json& info) const;
    static ParkData FromNamedValues(const nlohmann::ordered_json& info);

    // Stars per placed or stashed copy of a decoration, in table order.
    const OrderedMap<std::string, int32_t>& BuildsStar() const { return m_buildsStar; }

private:
    friend struct ParkDataFormatter;
    // The save's bytes of each kept row as last written, in list order. The
    // entry holds its row, so no other row can be made at that address while
    // the bytes are kept. Not stored; only the save's writer uses it.
    struct WrittenRow {
        std::shared_ptr<const BuildingsRow> row;
        std::vector<uint8_t> bytes;
    };
    mutable std::vector<WrittenRow> m_writtenDecorationRows;
    mutable std::vector<WrittenRow> m_writtenAttractionRows;

    std::optional<OrderedMap<std::string, int32_t>> m_buildingsCount;
    std::optional<std::set<std::string>> m_placedDecorationIDs;
    const IProgressConfig* m_config = nullptr;
    const IParkBuildingsCatalogue* m_buildingsManager = nullptr;
    OrderedMap<std::string, int32_t> m_buildsStar;
};

}  // namespace Bustlefield::Progress

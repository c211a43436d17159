#pragma once
// The build menu's shared rules: a further copy's price, whether a building
// is listed, and which buildings deserve a badge. The build-menu buttons, the
// menu tabs and the main menu's build button all ask the same answers, so
// they live here once. Usable between Setup and Clear (the build menu's
// controller brackets its context with them).
#include <cstdint>
#include <string>
#include <vector>

class Config;
namespace Bustlefield::Progress { class IPlayerService; class BuildingsData; class ParkData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkBuildings { class BuildingInfo; class IBuildingsManager; }

namespace Bustlefield::Menu {

class BuildingsHelper {
public:
    static void Setup(Config* config, Progress::IPlayerService* playerService,
                      ParkBuildings::IBuildingsManager* buildingsManager,
                      Currencies::IPlayerCurrencyManager* playerCurrencyManager);
    static void Clear();
    static bool IsSetUp() { return s_playerService && s_buildingsManager; }

    // The next copy's price: the unlock cost times its multiplier to the power
    // of the copies placed in the current park.
    static int64_t GetPriceMultiplier(const ParkBuildings::BuildingInfo& buildingInfo);
    // price x priceMultiplier^timesCount in single precision, rounded by the
    // building-price rounding; price itself for a multiplier or count <= 0.
    static int64_t GetPriceMultiplier(int64_t price, float priceMultiplier, int32_t timesCount);

    static bool ShowBuildingItemInMenu(const ParkBuildings::BuildingInfo& buildingInfo,
                                       const Progress::BuildingsData* buildingsData);
    static bool IsUnlockedAndAvailableInMenu(const ParkBuildings::BuildingInfo* buildingInfo);
    static bool ShouldNotify(const ParkBuildings::BuildingInfo* buildingInfo);
    static bool IsFirstFree(const ParkBuildings::BuildingInfo* buildingInfo);

    static std::vector<const ParkBuildings::BuildingInfo*> GetNotifiedBuildings(const std::string& menuTabId);
    static bool ShouldNotifyByCategoriesFilter(const std::string& menuTabId);
    static bool ShouldNotifyBuildButton() { return NotifyBuildButton(); }
    static bool NotifyBuildButton();
    static bool NotifyCanBuildButton();

    // The current park's save record of a building; null without one.
    static const Progress::BuildingsData* Record(const std::string& buildingId);
    static Progress::ParkData* CurrentParkData();
    static Progress::IPlayerService* PlayerService() { return s_playerService; }

private:
    static inline Config* s_config = nullptr;
    static inline Progress::IPlayerService* s_playerService = nullptr;
    static inline ParkBuildings::IBuildingsManager* s_buildingsManager = nullptr;
    static inline Currencies::IPlayerCurrencyManager* s_playerCurrencyManager = nullptr;
};

}  // namespace Bustlefield::Menu

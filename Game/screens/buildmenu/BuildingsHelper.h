#pragma once
// The build menu's shared rules: a further copy's price, whether a building
// is listed, and which buildings deserve a badge. The build-menu buttons, the
// menu tabs and the main menu's build button all ask the same answers, so
// they live here once. The build menu's controller builds one from its
// services and hands it to its tabs and cards; one built without services
// answers as if nothing were loaded (nothing listed, no badge, prices rounded
// to whole coins).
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
    BuildingsHelper() = default;
    BuildingsHelper(Config* config, Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager,
                    Currencies::IPlayerCurrencyManager* playerCurrencyManager)
        : m_config(config), m_playerService(playerService), m_buildingsManager(buildingsManager),
          m_playerCurrencyManager(playerCurrencyManager) {}
    bool IsSetUp() const { return m_playerService && m_buildingsManager; }
    // One without services, for a card or tab made outside a build menu.
    static const BuildingsHelper& Unset() {
        static const BuildingsHelper unset;  // immutable
        return unset;
    }

    // The next copy's price: the unlock cost times its multiplier to the power
    // of the copies placed in the current park.
    int64_t GetPriceMultiplier(const ParkBuildings::BuildingInfo& buildingInfo) const;
    // price x priceMultiplier^timesCount in single precision, rounded by the
    // building-price rounding; price itself for a multiplier or count <= 0.
    int64_t GetPriceMultiplier(int64_t price, float priceMultiplier, int32_t timesCount) const;

    bool ShowBuildingItemInMenu(const ParkBuildings::BuildingInfo& buildingInfo,
                                const Progress::BuildingsData* buildingsData) const;
    bool IsUnlockedAndAvailableInMenu(const ParkBuildings::BuildingInfo* buildingInfo) const;
    bool ShouldNotify(const ParkBuildings::BuildingInfo* buildingInfo) const;
    bool IsFirstFree(const ParkBuildings::BuildingInfo* buildingInfo) const;

    std::vector<const ParkBuildings::BuildingInfo*> GetNotifiedBuildings(const std::string& menuTabId) const;
    bool ShouldNotifyByCategoriesFilter(const std::string& menuTabId) const;
    bool ShouldNotifyBuildButton() const { return NotifyBuildButton(); }
    bool NotifyBuildButton() const;
    bool NotifyCanBuildButton() const;

    // The current park's save record of a building; null without one.
    const Progress::BuildingsData* Record(const std::string& buildingId) const;
    Progress::ParkData* CurrentParkData() const;
    Progress::IPlayerService* PlayerService() const { return m_playerService; }

private:
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
};

}  // namespace Bustlefield::Menu

#include "Game/screens/buildmenu/BuildingsHelper.h"

#include <cmath>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/RoundNumberUtils.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Menu {

using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingInfo;
using ParkBuildings::BuildingShowInMenu;
using ParkBuildings::BuildingState;

namespace {
bool Contains(const Progress::List<std::string>& list, const std::string& id) {
    if (!list) return false;
    for (const auto& s : *list)
        if (s == id) return true;
    return false;
}
}  // namespace

void BuildingsHelper::Setup(Config* config, Progress::IPlayerService* playerService,
                            ParkBuildings::IBuildingsManager* buildingsManager,
                            Currencies::IPlayerCurrencyManager* playerCurrencyManager) {
    s_config = config;
    s_playerService = playerService;
    s_buildingsManager = buildingsManager;
    s_playerCurrencyManager = playerCurrencyManager;
}

void BuildingsHelper::Clear() {
    s_config = nullptr;
    s_playerService = nullptr;
    s_buildingsManager = nullptr;
    s_playerCurrencyManager = nullptr;
}

Progress::ParkData* BuildingsHelper::CurrentParkData() {
    if (!s_playerService || !s_playerService->IsPlayerDataLoaded()) return nullptr;
    return s_playerService->Progress().currentParkData.get();
}

const Progress::BuildingsData* BuildingsHelper::Record(const std::string& buildingId) {
    auto* park = CurrentParkData();
    if (!park) return nullptr;
    return park->GetBuildingData(buildingId).get();
}

int64_t BuildingsHelper::GetPriceMultiplier(int64_t price, float priceMultiplier, int32_t timesCount) {
    if (priceMultiplier <= 0.f || timesCount <= 0) return price;
    const float product = std::pow(priceMultiplier, static_cast<float>(timesCount)) * static_cast<float>(price);
    const auto* settings = s_config ? s_config->SettingsConfig() : nullptr;
    // Without rounding digits the price is only rounded to whole coins (0 digits would round it to 0).
    if (!settings || settings->roundBuildingPricePow10Digits <= 0) return std::llround(static_cast<double>(product));
    return RoundNumberUtils::RoundValue(product, settings->roundBuildingPriceInitValue, settings->roundBuildingPricePow10Digits);
}

int64_t BuildingsHelper::GetPriceMultiplier(const BuildingInfo& b) {
    auto* park = CurrentParkData();
    return GetPriceMultiplier(b.unlockCost(), b.priceMultiplier(), park ? park->GetBuildingsCount(b.id()) : 0);
}

bool BuildingsHelper::ShowBuildingItemInMenu(const BuildingInfo& b, const Progress::BuildingsData* data) {
    switch (b.showInMenu()) {
        case BuildingShowInMenu::Show: return true;
        case BuildingShowInMenu::Hide: return false;
        case BuildingShowInMenu::ShowOnlyIfOwned:
            if (b.category() == BuildingCategory::Attraction) return data && data->IsBoughtOrBuilding();
            return b.State == BuildingState::Unlocked || (data && !data->locked);
    }
    return false;
}

bool BuildingsHelper::IsUnlockedAndAvailableInMenu(const BuildingInfo* b) {
    if (!b) return false;
    const auto* data = Record(b->id());
    if (!data) return false;
    return ShowBuildingItemInMenu(*b, data) && b->State == BuildingState::Unlocked;
}

bool BuildingsHelper::ShouldNotify(const BuildingInfo* b) {
    if (!IsUnlockedAndAvailableInMenu(b) || !b->shouldNotify()) return false;
    return !Contains(s_playerService->Progress().notifiedBuildingsButtons, b->id());
}

bool BuildingsHelper::IsFirstFree(const BuildingInfo* b) { return ShouldNotify(b) && b->firstFree(); }

std::vector<const BuildingInfo*> BuildingsHelper::GetNotifiedBuildings(const std::string& menuTabId) {
    std::vector<const BuildingInfo*> found;
    const auto* list = s_buildingsManager ? s_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!list) return found;
    for (const auto& b : *list) {
        if (!b || b->showInMenu() == BuildingShowInMenu::Hide || b->menuTabId() != menuTabId) continue;
        if (ShouldNotify(b.get())) found.push_back(b.get());
    }
    if (!found.empty()) VEventManager::EventManager::Instance().Raise(GameEvents::UpdateMainMenuNotificationEvent());
    return found;
}

bool BuildingsHelper::ShouldNotifyByCategoriesFilter(const std::string& menuTabId) {
    return !GetNotifiedBuildings(menuTabId).empty();
}

bool BuildingsHelper::NotifyBuildButton() {
    const auto* list = s_buildingsManager ? s_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!list) return false;
    for (const auto& b : *list)
        if (b && b->showInMenu() != BuildingShowInMenu::Hide && ShouldNotify(b.get())) return true;
    return false;
}

bool BuildingsHelper::NotifyCanBuildButton() {
    if (ParksSystem::SlotsManager::FullSlot()) return false;
    const auto* list = s_buildingsManager ? s_buildingsManager->BuildingsCurrentPark() : nullptr;
    auto* park = CurrentParkData();
    if (!list || !park || !s_playerCurrencyManager) return false;
    for (const auto& b : *list) {
        if (!b || b->State != BuildingState::Unlocked || b->category() != BuildingCategory::Attraction ||
            b->showInMenu() == BuildingShowInMenu::Hide)
            continue;
        if (!park->IsAttractionStored(b->id()) && park->IsAttractionPlaced(b->id())) continue;
        const auto currency = s_playerCurrencyManager->GetCurrencyWithType(b->currencyType());
        return s_playerCurrencyManager->GetCurrency(currency) >= GetPriceMultiplier(*b);
    }
    return false;
}

}  // namespace Bustlefield::Menu

/*
 * Answers the build menu's questions from the loaded save, the current park's building list and
 * the settings: what a further copy costs, whether a building is listed and whether it earns a
 * badge. The badge answers build on each other, from Record through ShowBuildingItemInMenu and
 * IsUnlockedAndAvailableInMenu to ShouldNotify, so a change to the listing rule also moves the
 * badges. Nothing is cached here; a call reads the save and the building states afresh.
 */
#include "Game/screens/buildmenu/BuildingsHelper.h"

#include <cmath>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/buildings/BuildingEvents.h"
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

// The pointer is borrowed from the progress data and can be null, so the methods here fetch it
// again and test it instead of keeping it.
Progress::ParkData* BuildingsHelper::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

const Progress::BuildingsData* BuildingsHelper::Record(const std::string& buildingId) const {
    auto* park = CurrentParkData();
    if (!park) return nullptr;
    return park->GetBuildingData(buildingId).get();
}

// With a price of 100, a multiplier of 1.5 and 2 copies the product is 225 before rounding. With 0
// copies the early return hands back 100 as it is, past the rounding settings too.
int64_t BuildingsHelper::GetPriceMultiplier(int64_t price, float priceMultiplier, int32_t timesCount) const {
    if (priceMultiplier <= 0.f || timesCount <= 0) return price;
    // A float holds whole numbers exactly only up to 16,777,216, so moving this product to double
    // would shift some large prices.
    const float product = std::pow(priceMultiplier, static_cast<float>(timesCount)) * static_cast<float>(price);
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Without rounding digits the price is only rounded to whole coins (0 digits would round it to 0).
    if (!settings || settings->roundBuildingPricePow10Digits <= 0) return std::llround(static_cast<double>(product));
    return RoundNumberUtils::RoundValue(product, settings->roundBuildingPriceInitValue, settings->roundBuildingPricePow10Digits);
}

// Without a loaded park the count is 0 and the answer is the unlock cost itself.
int64_t BuildingsHelper::GetPriceMultiplier(const BuildingInfo& b) const {
    auto* park = CurrentParkData();
    return GetPriceMultiplier(b.unlockCost(), b.priceMultiplier(), park ? park->GetBuildingsCount(b.id()) : 0);
}

bool BuildingsHelper::ShowBuildingItemInMenu(const BuildingInfo& b, const Progress::BuildingsData* data) const {
    switch (b.showInMenu()) {
        case BuildingShowInMenu::Show: return true;
        case BuildingShowInMenu::Hide: return false;
        case BuildingShowInMenu::ShowOnlyIfOwned:
            // A ride needs a record that is bought or building; other categories also pass on an
            // Unlocked state alone, without a record.
            if (b.category() == BuildingCategory::Attraction) return data && data->IsBoughtOrBuilding();
            return b.State == BuildingState::Unlocked || (data && !data->locked);
    }
    return false;
}

// A building without a save record fails here even when its state is Unlocked, so it gets no badge
// although a tab may list it.
bool BuildingsHelper::IsUnlockedAndAvailableInMenu(const BuildingInfo* b) const {
    if (!b) return false;
    const auto* data = Record(b->id());
    if (!data) return false;
    return ShowBuildingItemInMenu(*b, data) && b->State == BuildingState::Unlocked;
}

bool BuildingsHelper::ShouldNotify(const BuildingInfo* b) const {
    if (!IsUnlockedAndAvailableInMenu(b) || !b->shouldNotify()) return false;
    // m_playerService needs no null test here: the check above passes only with a Record, and
    // Record needs a loaded player service.
    return !Contains(m_playerService->Progress().notifiedBuildingsButtons, b->id());
}

bool BuildingsHelper::IsFirstFree(const BuildingInfo* b) const { return ShouldNotify(b) && b->firstFree(); }

std::vector<const BuildingInfo*> BuildingsHelper::GetNotifiedBuildings(const std::string& menuTabId) const {
    std::vector<const BuildingInfo*> found;
    const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!list) return found;
    for (const auto& b : *list) {
        if (!b || b->showInMenu() == BuildingShowInMenu::Hide || b->menuTabId() != menuTabId) continue;
        if (ShouldNotify(b.get())) found.push_back(b.get());
    }
    // Asking has a side effect: any find raises this event, also when the question came through
    // ShouldNotifyByCategoriesFilter.
    if (!found.empty()) VEventManager::EventManager::Instance().Raise(GameEvents::UpdateMainMenuNotificationEvent());
    return found;
}

bool BuildingsHelper::ShouldNotifyByCategoriesFilter(const std::string& menuTabId) const {
    return !GetNotifiedBuildings(menuTabId).empty();
}

// Covers all tabs at once, stops at the first find and, unlike GetNotifiedBuildings, raises no
// event.
bool BuildingsHelper::NotifyBuildButton() const {
    const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!list) return false;
    for (const auto& b : *list)
        if (b && b->showInMenu() != BuildingShowInMenu::Hide && ShouldNotify(b.get())) return true;
    return false;
}

bool BuildingsHelper::NotifyCanBuildButton() const {
    if (ParksSystem::SlotsManager::FullSlot()) return false;
    const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    auto* park = CurrentParkData();
    if (!list || !park || !m_playerCurrencyManager) return false;
    for (const auto& b : *list) {
        if (!b || b->State != BuildingState::Unlocked || b->category() != BuildingCategory::Attraction ||
            b->showInMenu() == BuildingShowInMenu::Hide)
            continue;
        // A ride standing in the park is passed over, while one that is marked as stored stays a
        // candidate.
        if (!park->IsAttractionStored(b->id()) && park->IsAttractionPlaced(b->id())) continue;
        const auto currency = m_playerCurrencyManager->GetCurrencyWithType(b->currencyType());
        return m_playerCurrencyManager->GetCurrency(currency) >= GetPriceMultiplier(*b);
    }
    return false;
}

}  // namespace Bustlefield::Menu

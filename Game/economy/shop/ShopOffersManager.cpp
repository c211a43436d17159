/*
 * Decides whether a product or a shop row may be offered. A product runs through a chain of rule
 * groups, and the first group that names it gives the answer, so the order of the tests matters.
 * Progress, ads data, park and settings are read anew on each call and nothing is cached, which
 * means an answer holds only for the moment it is given. A shop row is judged by its id alone,
 * without player data.
 */
#include "Game/economy/shop/ShopOffersManager.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/AdsManager.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/types/MascotIds.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Shops {

using P = Purchase;

namespace {
constexpr const char* kMainPark = "main";

bool OneOf(Purchase p, std::initializer_list<Purchase> list) { return std::find(list.begin(), list.end(), p) != list.end(); }

// The list itself may be absent, and an absent list holds nothing.
bool Holds(const Progress::List<std::string>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
}  // namespace

ShopOffersManager::ShopOffersManager(Progress::IPlayerService* playerService, Config* config,
                                     ParksSystem::ICurrentParkProvider* currentPark, VipClub vip)
    : m_playerService(playerService), m_config(config), m_currentPark(currentPark), m_vip(std::move(vip)) {}

bool ShopOffersManager::IsPurchaseAreaUnlocked(const Progress::ParkData& parkData, const std::string& areaId) {
    return parkData.IsAreaUnlocked(areaId);
}

// The first settings entry that lists the product decides which building to ask about, even if its
// id differs from the fallback. The fallback is used only when no entry lists the product.
bool ShopOffersManager::PremiumBought(const Progress::ParkData& park, Purchase purchase, const char* fallbackId) {
    for (const auto& info : ParksSystem::SlotsManager::PremiumSlotsSettingsList().elements)
        if (std::find(info.purchases.begin(), info.purchases.end(), purchase) != info.purchases.end())
            return park.IsBuildingBought(info.buildingId);
    return park.IsBuildingBought(fallbackId);
}

// There is no fallback for the area: a product without an expansion in the settings counts as
// locked.
bool ShopOffersManager::PremiumAreaUnlocked(const Progress::ParkData& park, Purchase purchase) {
    const auto area = ParksSystem::SlotsManager::PremiumSlotsSettingsList().GetExpansionId(purchase);
    return area && IsPurchaseAreaUnlocked(park, *area);
}

bool ShopOffersManager::HoldsPanda(const Progress::ProgressData& progress) {
    // The catalogue's id, or the bare name an older save may still hold.
    if (!progress.mascotProgression) return false;
    // An entry counts by its id alone, whatever progress is stored with it.
    for (const auto& [id, data] : *progress.mascotProgression)
        if (Mascot::CurrentMascotId(id) == Mascot::kPandaMascotId) return true;
    return false;
}

bool ShopOffersManager::IsAvailable(Purchase purchase, const Progress::ParkData* parkToCheck) const {
    // Until the player's data is loaded, no product is available, whichever group it belongs to.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    auto& progress = m_playerService->Progress();
    // A park passed in takes precedence over the current one. The result can still be null, so
    // each rule that uses it tests it first.
    const Progress::ParkData* park = parkToCheck ? parkToCheck : progress.currentParkData.get();
    if (AdsManager::IsNoAdsPurchase(purchase))
        return !AdsManager::IsRemoveAdsPurchased() && m_playerService->Ads().remove_ads_offer_active;
    // Has to be refused explicitly, because the end of the chain answers true for whatever no rule
    // names.
    if (purchase == P::None) return false;
    // The variants share one rule, and unlike the tower and the volcano it has no area test. One
    // placed building gives false, two give true as long as the ride is not bought.
    if (OneOf(purchase, {P::RollercoasterOffer, P::RollercoasterOfferB, P::Rollercoaster_Cheap_iOS, P::RollercoasterB_Cheap_iOS,
                         P::Rollercoaster_Supercheap_iOS, P::RollercoasterB_Supercheap_iOS}))
        return park && park->GetPlacedBuildingsCount() >= 2 && !PremiumBought(*park, purchase, kRollercoasterId);
    if (OneOf(purchase, {P::HelipadOffer, P::Helipad_Cheap_iOS, P::Helipad_Supercheap_iOS})) {
        const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
        // A park without a list of areas counts as having none. With a threshold of 3 in the
        // settings, 2 areas are too few and 3 are enough; without settings there is no threshold
        // and the answer is false.
        const int32_t areas = park && park->unlockedAreas ? static_cast<int32_t>(park->unlockedAreas->size()) : 0;
        const auto current = m_currentPark ? m_currentPark->CurrentParkId() : std::nullopt;
        return m_playerService->AnalyticsUserData().ingame_sessions >= 1 && settings && areas >= settings->helicopterUnlockArea &&
               current.value_or("") == kMainPark;
    }
    if (OneOf(purchase, {P::TowerOffer, P::Tower_Cheap_iOS, P::Tower_Supercheap_iOS}))
        return park && !PremiumBought(*park, purchase, kTowerId) && PremiumAreaUnlocked(*park, purchase);
    if (OneOf(purchase, {P::VolcanoOffer, P::VolcanoOffer_Cheap_iOS}))
        return park && !PremiumBought(*park, purchase, kVolcanoId) && PremiumAreaUnlocked(*park, purchase);
    // Ownership of the mascot is read from the mascot progression, while the cake and the slide
    // below are looked up among the unlocked buildings.
    if (purchase == P::Offer_Panda_GIGI)
        return progress.passFinish && !HoldsPanda(progress);
    if (purchase == P::Offer_Panda_Cake) return progress.passFinish && !Holds(progress.unlockedBuildings, kPandaCakeId);
    if (purchase == P::Offer_Panda_Slide) return progress.passFinish && !Holds(progress.unlockedBuildings, kPandaSlideId);
    return true;
}

bool ShopOffersManager::IsAvailable(const std::string& shopId) const {
    if (shopId != kVipClubShopId) return true;
    // Calling an empty std::function throws, so each is tested first. An unset expansionReached
    // reads as not reached, which keeps the row hidden.
    const bool reached = m_vip.expansionReached && m_vip.expansionReached();
    const bool acquired = m_vip.acquired && m_vip.acquired();
    return reached && !acquired;
}

}  // namespace Bustlefield::Shops

#pragma once
// The live offers and the shop catalogue as the popups and tiles read them:
// which offers are on sale now, when a timed one ends, the shop's rows by
// park, the tile factory and the delivery of a bought offer's contents.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/Popup.h"

namespace VModules::GameConfiguration::ConfigLoader {
class Offers;
class Shop;
}  // namespace VModules::GameConfiguration::ConfigLoader
namespace Engine { class GameObject; class Transform; }
namespace Bustlefield::Rewards { class RewardInfo; }
namespace Bustlefield::OfflineIncome { class IOfflineIncomeManager; }

namespace Bustlefield::Shops {

using OffersRow = VModules::GameConfiguration::ConfigLoader::Offers;
using ShopRow = VModules::GameConfiguration::ConfigLoader::Shop;

class IOffersService {
public:
    virtual ~IOffersService() = default;
    // Called after each processing of a park's offers (the park id).
    virtual Progression::CallbackList<const std::string&>& OnOffersUpdated() = 0;
    // The offers that may pop up by themselves now.
    virtual Progression::CallbackList<const std::vector<const OffersRow*>&>& OnAutoTriggerOffersAvailable() = 0;
    // An active offer with a HUD button was (re)made available.
    virtual Progression::CallbackList<const OffersRow&>& OnOfferBecomesAvailable() = 0;
    // An offer left the sale; the flag is false on every removal.
    virtual Progression::CallbackList<const OffersRow&, bool>& OnOfferBecomesUnavailable() = 0;
    // An active offer that shows at once on its trigger was triggered.
    virtual Progression::CallbackList<const OffersRow&>& OnAutoTriggerOfferShown() = 0;

    // The offers on sale in the current park, highest priority first.
    virtual const std::vector<const OffersRow*>& GetActiveOffers() const = 0;
    virtual const std::vector<const OffersRow*>& GetPendingOffers() const = 0;
    // The row with that id; null for an id the catalogue does not hold.
    virtual const OffersRow* GetOfferConfigById(const std::string& id) const = 0;
    // The rows selling this product, in sheet order (empty when none).
    virtual std::vector<const OffersRow*> GetOfferConfigByPurchaseId(Purchase purchase) const = 0;
    // The rows whose former product (historic price) is this one.
    virtual std::vector<const OffersRow*> GetOffersByPurchaseId(Purchase purchase) const = 0;
    virtual void CheckIfCanTriggerOffers() = 0;
    virtual void RemoveAutoTriggeredOfferForever(const std::string& offerId) = 0;
    virtual void OnOfferPurchased(const std::string& offerId) = 0;
    // The end of the offer's sale (minimum date-time when it has none yet).
    virtual Engine::DateTime GetOfferEndTime(const OffersRow& offer) const = 0;
    virtual double GetOfferDuration(const OffersRow& offer) const = 0;
    virtual void OnOfferSeenInStore(const OffersRow& offer) = 0;
    virtual bool HaveUnseenActiveOffers() const = 0;
    virtual int32_t TimesOfferPurchased(const std::string& offerId) const = 0;
    virtual bool WasOfferExpired(const std::string& offerId) const = 0;
    virtual void ResetStarterAppearences(const std::string& parkId) = 0;
    // The offer has a relative timer or a fixed window.
    virtual bool IsOfferTimed(const OffersRow& offer) const = 0;
};

// Presents the live offers as popups and delivers what a bought offer contains.
class IOffersManager {
public:
    virtual ~IOffersManager() = default;
    // The offline income of the parks' context, asked before a visit's wave starts (held weakly: that context ends first).
    virtual void SetOfflineIncome(std::weak_ptr<OfflineIncome::IOfflineIncomeManager> offlineIncome) = 0;
    // The queue of offers waiting to open (for the developer tools).
    virtual std::vector<const OffersRow*> DebugGetAvailableOffers() const = 0;
    virtual void OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) = 0;
};

class OfferButtonElement;

// Maps an offer to its popup and to its HUD button.
class IOffersViewFactory {
public:
    virtual ~IOffersViewFactory() = default;
    // Asks for the offer's popup (reason Offer); an offer without a known template asks for Unknown.
    virtual void CreateOfferPopup(const std::string& offerId, bool force) = 0;
    // A new HUD button for the offer, under parent; null when its row names no known button.
    virtual OfferButtonElement* CreateOfferButtonElement(const std::string& offerId, Engine::Transform* parent) = 0;
    // The popup the offer's row names, or Unknown.
    virtual Popups::Popup GetPopupTypeByOfferId(const std::string& offerId) const = 0;
};

// The shop's read-only catalogue for the current park.
class IShopService {
public:
    virtual ~IShopService() = default;
    // Null before the configuration has loaded and after a reset.
    virtual const std::map<std::string, const ShopRow*>* ShopItems() const = 0;
    virtual const std::vector<ShopCategory>& GetShopCategories() const = 0;
    virtual std::vector<const ShopRow*> GetShopElements(const std::vector<Purchase>& purchases) const = 0;
    virtual std::vector<const ShopRow*> GetShopItemsByCategoryInCurrentPark(ShopCategory category) const = 0;
    virtual std::vector<const ShopRow*> GetShopItemsByCurrencyRewardInCurrentPark(Currencies::Currency currency) const = 0;
    virtual std::vector<const ShopRow*> GetShopItemsCurrentPark() const = 0;
};

// Makes the tile of a shop row under parent; null when no tile can sell the row.
class IShopItemsFactory {
public:
    virtual ~IShopItemsFactory() = default;
    virtual Engine::GameObject* Create(const ShopRow& row, Engine::Transform* parent) = 0;
};

}  // namespace Bustlefield::Shops

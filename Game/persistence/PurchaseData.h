#pragma once
// The purchases the player made, by the names of the purchase enumeration.
#include <map>

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Game/persistence/IData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/types/shop/Purchase.h"

namespace Bustlefield::Progress {

// The name of a purchase member ("OfferNoAds"); the number as text for a
// number that no member has.
std::string PurchaseName(Shops::Purchase purchase);
// Every member in the enumeration's order.
const std::vector<Shops::Purchase>& AllPurchases();

class PurchaseData : public IData {
public:
    List<std::string> purchases;            // non-consumables, each once
    List<std::string> consumablePurchases;  // one entry per purchase
    // Publisher orders whose contents this save holds as delivered: an order
    // replayed after a stop between that save and the platform's clearing is
    // only reported again, never delivered twice.
    List<std::string> deliveredOrders;
    std::map<Shops::Purchase, std::string> lookupTable;  // not stored; rebuilt by OnInit

    void OnInit(const Clock::IServerTimerManager& timer) override;

    // The named-value form (the JSON writer and reader use it): every named
    // value in its order; reading takes the names in any order, and a missing
    // or mistyped value is a logged warning and an empty field.
    void GetObjectData(nlohmann::ordered_json& info) const;
    static PurchaseData FromNamedValues(const nlohmann::ordered_json& info);

    void AddNonConsumablePurchase(Shops::Purchase purchase);
    void AddConsumablePurchase(Shops::Purchase purchase);
    bool IsPurchased(Shops::Purchase purchase) const;
    bool IsOrderDelivered(const std::string& orderId) const;
    void AddDeliveredOrder(const std::string& orderId);
};

}  // namespace Bustlefield::Progress

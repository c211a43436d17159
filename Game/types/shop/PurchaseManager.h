#pragma once
// The real-money purchase entry as every screen and service sees it: the one
// instance is reachable statically, so a buy button needs no injection.
//
// Delivery contract: a service that delivers what an order bought (an offer,
// a golden vault, the pass) first asks IsOrderDelivered(orderId) (an order is
// delivered once, whichever feature hears it first) and, delivering it, calls
// ReportOrderDelivered(orderId) before it grants anything, instead of telling
// the publisher itself. The order is recorded in the save and is reported and
// cleared on the platform only after the save that holds the delivery is on
// the disk; an order nobody delivered stays on the platform's list and is
// replayed at the next start.
#include <functional>
#include <string>

#include "Game/types/shop/Purchase.h"

namespace Bustlefield::Shop {

class PurchaseManager {
public:
    virtual ~PurchaseManager() {
        if (s_instance == this) s_instance = nullptr;
    }
    // The running manager, or null before the project context has built one.
    static PurchaseManager* Instance() { return s_instance; }

    // Starts a real-money purchase: the save-version check, the payment order,
    // then the delivery; every outcome is told to the player.
    virtual void MakePurchase(Shops::Purchase purchase, bool isOffer) = 0;
    virtual bool IsItemPurchased(Shops::Purchase purchase) const = 0;
    // Hands the platform the lost-order handler and asks it to replay the
    // orders it holds as paid but undelivered; each is delivered once.
    virtual void GetLostTradeInfoList() = 0;
    // `onReported` runs once the platform has been told (the owner's own log line).
    virtual void ReportOrderDelivered(const std::string& orderId, std::function<void()> onReported = {}) = 0;
    // The order was delivered already, in this run or in a saved earlier one.
    virtual bool IsOrderDelivered(const std::string& orderId) const = 0;

    // True while a purchase is under way (a pause then is the payment sheet, not the player leaving).
    bool m_purchaseInProgress = false;

protected:
    PurchaseManager() { s_instance = this; }

private:
    static inline PurchaseManager* s_instance = nullptr;
};

}  // namespace Bustlefield::Shop

#pragma once
// The real-money purchase entry as the core services see it.
namespace Bustlefield::Shop {

class PurchaseManager {
public:
    virtual ~PurchaseManager() = default;
    // Hands the platform the lost-order handler and asks it to replay the
    // orders it holds as paid but undelivered; each is delivered once.
    virtual void GetLostTradeInfoList() = 0;
    // True while a purchase is under way (a pause then is the payment sheet, not the player leaving).
    bool m_purchaseInProgress = false;
};

}  // namespace Bustlefield::Shop

#pragma once
// The real-money purchase entry as the core services see it.
namespace Bustlefield::Shop {

class PurchaseManager {
public:
    virtual ~PurchaseManager() = default;
    // True while a purchase is under way (a pause then is the payment sheet, not the player leaving).
    bool m_purchaseInProgress = false;
};

}  // namespace Bustlefield::Shop

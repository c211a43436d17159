#pragma once
// The shop's fixed offer rules, as the slots, the shop screen and the lack
// popups ask them: may a real-money product (or a shop row) be offered now.
#include <string>

#include "Game/types/shop/Purchase.h"

namespace Bustlefield::Progress { class ParkData; }

namespace Bustlefield::Shops {

class IShopOffers {
public:
    virtual ~IShopOffers() = default;
    // May the product be offered for this park's record; null asks for the current park's.
    virtual bool IsAvailable(Purchase purchase, const Progress::ParkData* parkToCheck = nullptr) const = 0;
    // May the shop row with this id be offered.
    virtual bool IsAvailable(const std::string& shopId) const = 0;
};

}  // namespace Bustlefield::Shops

#pragma once
// One sellable real-money product, as the game reads it wherever a price is
// shown or paid.
#include <cstdint>
#include <string>

namespace Bustlefield::Shop {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1 };

struct ShopItemData {
    std::string gameItemId;  // the name of a purchase enumerator ("Gems1")
    std::string storeItemId;
    std::string payId;  // the publisher's pay id, decimal digits
    ProductType productType = ProductType::Consumable;
    std::string pricePoint;  // the price as invariant text ("6")
    std::string priceCurrencyCode = "\xEF\xBF\xA5";  // "￥"
};

}  // namespace Bustlefield::Shop

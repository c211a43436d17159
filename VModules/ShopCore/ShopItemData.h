#pragma once
// One sellable real-money product, as the game reads it wherever a price is
// shown or paid. Built once per module initialisation and then read-only.
#include <cstdint>
#include <string>

#include "VModules/ShopCore/Decimal.h"

namespace VModules::ShopCore {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ShopItemData {
    std::string gameItemId;  // the name of a purchase enumerator ("Gems1")
    std::string storeItemId;
    std::string payId;  // the publisher's pay id, decimal digits
    ProductType productType = ProductType::Consumable;
    std::string transactionId;
    std::string pricePoint;  // invariant text of the inventory price ("6")
    Decimal price;           // charged and shown
    std::string priceCurrencyCode;
    std::string priceString;
    Decimal pricePointDecimal;  // the inventory price
};

}  // namespace VModules::ShopCore

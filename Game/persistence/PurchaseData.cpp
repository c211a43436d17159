/*
 * Keeps purchases and delivered orders as text in separate lists. Adding a purchase stores its
 * name, and IsPurchased turns the value into a name the same way before searching. That search
 * covers the non-consumable list only, so AddConsumablePurchase alone never makes it true.
 */
#include "Game/persistence/PurchaseData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Progress {


std::string PurchaseName(Shops::Purchase purchase) {
    auto name = Shops::ToString(purchase);
    return name.empty() ? std::to_string(static_cast<int32_t>(purchase)) : std::string(name);
}

const std::vector<Shops::Purchase>& AllPurchases() {
    static const std::vector<Shops::Purchase> all = [] {
        std::vector<Shops::Purchase> v;
        // The index itself becomes the member, so the members must run from 0 without gaps, one
        // for each entry of kPurchaseNames.
        for (size_t i = 0; i < std::size(Shops::kPurchaseNames); ++i) v.push_back(static_cast<Shops::Purchase>(i));
        return v;
    }();
    return all;
}

void PurchaseData::OnInit(const Clock::IServerTimerManager&) {
    if (!purchases) purchases.emplace();
    if (!consumablePurchases) consumablePurchases.emplace();
    if (!deliveredOrders) deliveredOrders.emplace();
    // Cleared first because emplace leaves an existing key's old name in place.
    lookupTable.clear();
    for (auto p : AllPurchases()) lookupTable.emplace(p, PurchaseName(p));
}

void PurchaseData::AddNonConsumablePurchase(Shops::Purchase purchase) {
    const auto name = PurchaseName(purchase);
    if (!purchases) purchases.emplace();
    if (std::find(purchases->begin(), purchases->end(), name) != purchases->end()) return;
    purchases->push_back(name);
    BFTLogger::Log("放入已购买列表中");
}

void PurchaseData::AddConsumablePurchase(Shops::Purchase purchase) {
    if (!consumablePurchases) consumablePurchases.emplace();
    // Repeats are kept: buying the same item twice leaves two entries.
    consumablePurchases->push_back(PurchaseName(purchase));
}

bool PurchaseData::IsPurchased(Shops::Purchase purchase) const {
    // The table is filled by OnInit; before it, the member's own name answers.
    auto it = lookupTable.find(purchase);
    const std::string name = it != lookupTable.end() ? it->second : PurchaseName(purchase);
    return ListContains(purchases, name);
}

bool PurchaseData::IsOrderDelivered(const std::string& orderId) const {
    return !orderId.empty() && ListContains(deliveredOrders, orderId);
}

void PurchaseData::AddDeliveredOrder(const std::string& orderId) {
    // IsOrderDelivered answers false for an empty id, so without the first test each such call
    // would append an empty entry.
    if (orderId.empty() || IsOrderDelivered(orderId)) return;
    if (!deliveredOrders) deliveredOrders.emplace();
    deliveredOrders->push_back(orderId);
}

}  // namespace Bustlefield::Progress

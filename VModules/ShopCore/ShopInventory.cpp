/*
 * Reads the product catalogue from JSON, checks it, and turns its entries into the products the
 * game sells. FromJson settles each entry's price through OnAfterDeserialize and gives up the
 * whole catalogue at the first entry that is not an object or has no readable price. Blank ids,
 * duplicates and refused stores pass it; they surface when a caller asks IsValid, which works from
 * the inventory through the entries down to their store ids. ToRuntimeData then picks the id for
 * one store, and a factory adds price and currency through MakeShopItemData.
 */
#include "VModules/ShopCore/ShopInventory.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

namespace VModules::ShopCore {

namespace {

// An empty string counts as blank, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values that UTF-8 bytes give where char
// is signed.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string ToString(AppStore store) {
    switch (store) {
        case AppStore::NotSpecified: return "NotSpecified";
        case AppStore::GooglePlay: return "GooglePlay";
        case AppStore::AppleAppStore: return "AppleAppStore";
        case AppStore::fake: return "fake";
    }
    // FromJson casts any integer to the enum, so unnamed values do arrive here; store 3 comes out
    // as "3".
    return std::to_string(static_cast<int>(store));
}

std::string ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable: return "Consumable";
        case ProductType::NonConsumable: return "NonConsumable";
        case ProductType::Subscription: return "Subscription";
    }
    return std::to_string(static_cast<int>(type));
}

bool StoreId::IsValid(std::vector<std::string>& errors) const {
    // The list may already hold errors from earlier checks, so the verdict compares sizes instead
    // of testing for empty.
    const size_t before = errors.size();
    if (IsBlank(m_id)) errors.push_back("Invalid id");
    if (m_store == AppStore::fake || m_store == AppStore::NotSpecified) errors.push_back("Invalid store");
    return errors.size() == before;
}

// Uses the same two fields as operator==, so equal ids hash alike. An empty id on GooglePlay gives
// (0 * 397) ^ 1 = 1.
size_t StoreId::Hash() const {
    const size_t idHash = m_id.empty() ? 0 : std::hash<std::string>{}(m_id);
    return (idHash * 397) ^ static_cast<size_t>(m_store);
}

bool ShopInventoryItemData::IsValid(std::vector<std::string>& errors) const {
    const size_t before = errors.size();
    if (IsBlank(gameItemId)) errors.push_back("Invalid Game Item Id");
    if (productType == ProductType::Subscription) errors.push_back("Subscriptions are not supported at this moment");
    if (storeIds.empty()) {
        errors.push_back("No Store Ids specified");
        return false;
    }
    for (size_t i = 0; i < storeIds.size(); ++i) {
        std::vector<std::string> own;
        if (!storeIds[i].IsValid(own))
            for (const auto& e : own) errors.push_back(fmt::format("StoreId at index {0}: {1}", i, e));
    }
    // Two lists keep it to one error per store. With three GooglePlay ids the first enters seen,
    // the second enters reported and adds the error, and the third adds nothing.
    std::vector<AppStore> seen, reported;
    for (const auto& id : storeIds) {
        if (std::find(seen.begin(), seen.end(), id.store()) == seen.end()) {
            seen.push_back(id.store());
        } else if (std::find(reported.begin(), reported.end(), id.store()) == reported.end()) {
            reported.push_back(id.store());
            errors.push_back(fmt::format("The {0} '{1}' is used in more than one {2}", "store", ToString(id.store()), "StoreId"));
        }
    }
    return errors.size() == before;
}

// The first id for the store wins; an entry without one gives nullopt. The price text is written
// anew from the decimal, so a differing pricePoint is not passed on.
std::optional<StoreSpecificShopItem> ShopInventoryItemData::ToRuntimeData(AppStore store) const {
    auto it = std::find_if(storeIds.begin(), storeIds.end(), [store](const StoreId& id) { return id.store() == store; });
    if (it == storeIds.end()) return std::nullopt;
    return StoreSpecificShopItem{gameItemId, it->id(), productType, priceDecimalPoint.ToString(), priceDecimalPoint, payId};
}

void ShopInventoryItemData::OnBeforeSerialize() {
    if (!priceDecimalPoint.IsZero()) pricePoint = priceDecimalPoint.ToString();
}

bool ShopInventoryItemData::OnAfterDeserialize() {
    // A non-zero decimal wins and the text stays as read, even if the two differ. With a zero
    // decimal, the text "6" makes the price 6.
    if (!priceDecimalPoint.IsZero()) return true;
    auto parsed = Decimal::Parse(pricePoint);
    if (!parsed) return false;
    priceDecimalPoint = *parsed;
    return true;
}

bool ShopInventory::IsValid(std::vector<std::string>& errors) const {
    const size_t before = errors.size();
    const auto& list = items();
    if (list.empty()) {
        errors.push_back("There are no items");
        return false;
    }
    // Only entries that pass their own check are compared with each other, so a faulty entry
    // reports its own errors and no clashes.
    std::vector<const ShopInventoryItemData*> sound;
    for (size_t i = 0; i < list.size(); ++i) {
        std::vector<std::string> own;
        if (list[i].IsValid(own)) {
            sound.push_back(&list[i]);
            continue;
        }
        for (const auto& e : own)
            errors.push_back(IsBlank(list[i].gameItemId) ? fmt::format("Item at index {0}: {1}", i, e)
                                                         : "Item " + list[i].gameItemId + ": " + e);
    }
    std::vector<std::string> ids;
    for (const auto* item : sound) {
        // Each repeat adds an error, so three entries with one id give two.
        if (std::find(ids.begin(), ids.end(), item->gameItemId) != ids.end())
            errors.push_back("There's more than one item with Game Item Id " + item->gameItemId);
        else
            ids.push_back(item->gameItemId);
    }
    // Store ids in order of first appearance, with the entries that carry them.
    std::vector<std::pair<StoreId, std::vector<const ShopInventoryItemData*>>> byStoreId;
    for (const auto* item : sound)
        for (const auto& id : item->storeIds) {
            auto it = std::find_if(byStoreId.begin(), byStoreId.end(), [&id](const auto& e) { return e.first == id; });
            if (it == byStoreId.end()) byStoreId.push_back({id, {item}});
            else if (std::find(it->second.begin(), it->second.end(), item) == it->second.end()) it->second.push_back(item);
        }
    // Consumables may share a store id; it becomes an error once one of the entries is
    // NonConsumable. A Consumable and a NonConsumable with the same id on GooglePlay give one
    // error, two Consumables none.
    for (const auto& [id, entries] : byStoreId) {
        const bool nonConsumable = std::any_of(entries.begin(), entries.end(),
                                               [](const auto* e) { return e->productType == ProductType::NonConsumable; });
        if (entries.size() > 1 && nonConsumable)
            errors.push_back(fmt::format("The StoreId {0} on {1} appears on more than one {2} item", id.id(), ToString(id.store()),
                                         ToString(ProductType::NonConsumable)));
    }
    return errors.size() == before;
}

std::optional<ShopInventory> ShopInventory::FromJson(const std::string& text, std::vector<std::string>* errors) {
    auto note = [errors](std::string e) {
        if (errors) errors->push_back(std::move(e));
    };
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // turns into an error.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        note("the inventory is not a JSON object");
        return std::nullopt;
    }
    const nlohmann::json* list = nullptr;
    // The presence of m_items decides: if it is there but not an array, the call fails without
    // trying m_inventory.
    if (auto it = doc.find("m_items"); it != doc.end()) list = &*it;
    else if (auto old = doc.find("m_inventory"); old != doc.end()) list = &*old;
    auto items = std::make_shared<std::vector<ShopInventoryItemData>>();
    // Having neither key is no failure here; the result is an empty inventory, which IsValid
    // refuses.
    if (!list) return ShopInventory(items);
    if (!list->is_array()) {
        note("the inventory's item list is not an array");
        return std::nullopt;
    }
    // The first key holding a string wins. A missing key or another type gives an empty string,
    // not an error.
    auto text_of = [](const nlohmann::json& e, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (auto it = e.find(key); it != e.end() && it->is_string()) return it->get<std::string>();
        return std::string();
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        if (!e.is_object()) {
            note(fmt::format("inventory entry {} is not an object", i));
            return std::nullopt;
        }
        ShopInventoryItemData item;
        item.gameItemId = text_of(e, {"gameItemId"});
        item.pricePoint = text_of(e, {"pricePoint"});
        item.payId = text_of(e, {"payId"});
        if (auto type = e.find("productType"); type != e.end() && type->is_number_integer())
            item.productType = static_cast<ProductType>(type->get<int>());
        if (auto dec = e.find("priceDecimalPoint"); dec != e.end() && dec->is_object())
            if (auto data = dec->find("data"); data != dec->end() && data->is_array()) {
                std::vector<int32_t> words;
                // Going through int64 lets a word written as unsigned keep its 32 bits: 2147483648
                // becomes -2147483648. If FromWords gives nothing, the decimal stays zero and the
                // text decides the price.
                for (const auto& w : *data)
                    if (w.is_number_integer()) words.push_back(static_cast<int32_t>(w.get<int64_t>()));
                if (auto d = Decimal::FromWords(words)) item.priceDecimalPoint = *d;
            }
        if (auto ids = e.find("storeIds"); ids != e.end() && ids->is_array())
            for (const auto& id : *ids) {
                if (!id.is_object()) continue;
                // Starting from fake means an id without a store number is kept here and refused
                // by IsValid. If both keys hold integers, m_store wins.
                int store = static_cast<int>(AppStore::fake);
                for (const char* key : {"store", "m_store"})
                    if (auto s = id.find(key); s != id.end() && s->is_number_integer()) store = s->get<int>();
                item.storeIds.emplace_back(text_of(id, {"id", "m_id"}), static_cast<AppStore>(store));
            }
        // Has to follow the reading of both price forms, because it fills a zero decimal from the
        // text.
        if (!item.OnAfterDeserialize()) {
            note(fmt::format("inventory entry {} has no readable price: \"{}\"", i, item.pricePoint));
            return std::nullopt;
        }
        items->push_back(std::move(item));
    }
    return ShopInventory(items);
}

// The price is what the factory charges, while pricePointDecimal keeps the inventory's figure; the
// two may differ.
ShopItemData MakeShopItemData(const StoreSpecificShopItem& item, std::string transactionId, Decimal price,
                              std::string currencyCode, std::string priceString) {
    ShopItemData data;
    data.gameItemId = item.gameItemId;
    data.storeItemId = item.storeItemId;
    data.payId = item.payId;
    data.productType = item.productType;
    data.pricePoint = item.pricePoint;
    data.pricePointDecimal = item.pricePointDecimal;
    data.transactionId = std::move(transactionId);
    data.price = price;
    data.priceCurrencyCode = std::move(currencyCode);
    data.priceString = std::move(priceString);
    return data;
}

// An inventory price of 6 gives the price string "￥ 6". The currency code is that same sign, not a
// letter code, and the transaction id is the same for every product, so it cannot tell purchases
// apart.
std::optional<ShopItemData> ShopItemDataFactoryFake::Create(const StoreSpecificShopItem& item) {
    // The device's number format is the invariant one in this build.
    return MakeShopItemData(item, "FAKE_TRANSACTION_ID", item.pricePointDecimal, kCurrencySign,
                            std::string(kCurrencySign) + " " + item.pricePointDecimal.ToString());
}

}  // namespace VModules::ShopCore

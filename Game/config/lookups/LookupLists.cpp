/*
 * Turns small JSON resources into typed lists and answers lookups on them by key. LoadLookupList
 * parses the text and calls the Read overload that fits the list's type; Read fills the list
 * through a Reader, which checks each field's JSON type and logs a mismatch without stopping.
 * Errors thus have two levels: a bad field or element costs only itself, while an exception
 * empties the whole list. The lookups then scan the filled vectors, and pointers they return point
 * into the list, so the caller must keep the list alive. SpriteListFactory adds a cache by path,
 * which LoadLookupList itself does not have.
 */
#include "Game/config/lookups/LookupLists.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>

#include "Engine/Assets/Resources.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using nlohmann::json;

// The first successful load is kept in the mutable m_sprite, so later calls on this reference
// return the same sprite. A null result is not remembered: the next call loads again. A copy taken
// before the first call does its own loading.
std::shared_ptr<Engine::Sprite> SpriteRef::Get() const {
    if (m_address.empty()) return nullptr;
    if (!m_sprite) m_sprite = Engine::Sprite::Load(m_address);
    return m_sprite;
}

namespace {

constexpr const char* kTag = "Lists";

// Field readers: a missing key leaves the default; a mistyped value is an
// error that the caller logs.
struct Reader {
    // Only a reference: the parsed document must outlive the Reader. LoadLookupList keeps its root
    // alive until Read has returned.
    const json& object;
    // Start of each logged message: the path plus the element's position for list entries, the
    // bare path for GameTemplates.
    std::string where;

    // Null means the key is absent. An explicit JSON null is found like any other value, so it
    // reaches the type check and is logged as mistyped.
    const json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // Logs and returns, throwing nothing, so the element's other fields are still read. A text
    // under "hat" in the third entry gives "Configs/Lists/HatList elements[2] 'hat': expected an
    // integer".
    void Fail(const char* key, const char* expected) const {
        BFTLogger::LogError(where + " '" + key + "': expected " + expected, kTag);
    }
    // Leaves out untouched on a missing or mistyped key; Sprite and Asset rely on this to end up
    // with an empty address.
    void Text(const char* key, std::string& out) const {
        if (const json* v = Find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else Fail(key, "a text");
        }
    }
    // Stores the address without loading anything; the sprite is fetched by SpriteRef::Get. Unlike
    // the plain readers this one always assigns out, so a missing or mistyped key replaces an
    // earlier value with an empty reference.
    void Sprite(const char* key, SpriteRef& out) const {
        std::string address;
        Text(key, address);
        out = SpriteRef(address);
    }
    // Assigns out in every case too: without a usable text the reference is built from an empty
    // address.
    void Asset(const char* key, Engine::Assets::AssetReference& out) const {
        std::string address;
        Text(key, address);
        out = Engine::Assets::AssetReference(address);
    }
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Fail(key, "true or false");
        }
    }
    // Serves plain integers and enums alike, through the cast. The number is not compared with the
    // enumerators, so a value without a name is stored as it is. A JSON 2.0 counts as a float and
    // is refused.
    template <class T>
    void Int(const char* key, T& out) const {
        if (const json* v = Find(key)) {
            if (v->is_number_integer()) out = static_cast<T>(v->get<int32_t>());
            else Fail(key, "an integer");
        }
    }
    // Appends while it checks, so entries before the first bad one stay: [3, "x", 5] logs once and
    // leaves just 3.
    template <class T>
    void IntList(const char* key, std::vector<T>& out) const {
        if (const json* v = Find(key)) {
            if (!v->is_array()) return Fail(key, "a list of integers");
            for (const json& e : *v) {
                if (!e.is_number_integer()) return Fail(key, "a list of integers");
                out.push_back(static_cast<T>(e.get<int32_t>()));
            }
        }
    }
    // Static so that the ColorList reader can use it on bare array entries, without a Reader. Sets
    // out only on success. Components are passed on unscaled: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    static bool ColorOf(const json& v, Engine::Color& out) {
        // The upper limit also keeps the loop below inside the four slots of c.
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
        // The last 1 is the alpha of a colour given with three components.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].get<float>();
        }
        out = Engine::Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    void Color(const char* key, Engine::Color& out) const {
        if (const json* v = Find(key)) {
            if (!ColorOf(*v, out)) Fail(key, "a colour [r, g, b(, a)]");
        }
    }
    void Vector2(const char* key, Engine::Vector2& out) const {
        if (const json* v = Find(key)) {
            // The order of the tests matters: indexing a const json array past its end is
            // undefined, so the array and size checks must come before the element checks.
            if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return Fail(key, "a size [x, y]");
            out = Engine::Vector2((*v)[0].get<float>(), (*v)[1].get<float>());
        }
    }
    void Vector(const char* key, Engine::Vector3& out) const {
        if (const json* v = Find(key)) {
            // All three components are checked before anything is assigned, so a bad one leaves
            // the whole vector at its default instead of half changed.
            if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
                return Fail(key, "a vector [x, y, z]");
            }
            out = Engine::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        }
    }
};

// Calls `read(Reader)` for every object of the array under `key`.
template <class F>
void ForEachElement(const json& root, const char* key, const std::string& path, F&& read) {
    auto it = root.find(key);
    // A missing list is not an error here: it stays empty without a log.
    if (it == root.end()) return;
    if (!it->is_array()) {
        BFTLogger::LogError(path + ": '" + key + "' is not a list", kTag);
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& element = (*it)[i];
        // Zero-based position in the file. It can differ from the index in the filled list,
        // because skipped elements take no slot there.
        std::string where = path + " " + key + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            BFTLogger::LogError(where + " is not an object", kTag);
            continue;
        }
        // The Reader is a temporary that lives for this call only, so the callback must copy what
        // it wants to keep.
        read(Reader{element, where});
    }
}

// The Read overloads append, so they expect a freshly built list. An element with failed fields is
// still added with its defaults: a building entry without a "type" is stored under the enum's zero
// value.
void Read(const json& root, const std::string& path, BuildingSettingsList& list) {
    ForEachElement(root, "m_list", path, [&](const Reader& r) {
        BuildingTypeSettings e;
        r.Int("type", e.type);
        r.Sprite("sprite", e.sprite);
        r.Color("color", e.color);
        list.m_list.push_back(e);
    });
}

void Read(const json& root, const std::string& path, BuildingsList& list) {
    // std::pair deduces const char* for both keys although the literals differ in length, which
    // gives the two pairs one common type to loop over.
    for (auto [key, side] : {std::pair{"m_leftSide", &list.m_leftSide}, std::pair{"m_rightSide", &list.m_rightSide}}) {
        // Copies the pointer into a variable of the lambda's own, since before C++20 a structured
        // binding cannot be captured directly.
        ForEachElement(root, key, path, [&, side = side](const Reader& r) {
            BuildingsList::BuildingInfo e;
            r.Asset("asset", e.asset);
            r.Text("id", e.id);
            r.Vector("offset", e.offset);
            side->push_back(e);
        });
    }
}

void Read(const json& root, const std::string& path, TemplateList& list) {
    // Keeps the part after the last slash: "Configs/Lists/Foo" gives "Foo". Without a slash, npos
    // + 1 wraps to 0 and the whole path is the name.
    list.name = path.substr(path.find_last_of('/') + 1);
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        auto e = std::make_shared<ObjectTemplate>();
        r.Asset("asset", e->asset);
        // The JSON key is "id", but the value lands in the template's name. It is dropped with the
        // template when the asset key is not valid.
        r.Text("id", e->name);
        // An element without a template stays empty: Check reports it.
        list.elements.push_back(e->asset.RuntimeKeyIsValid() ? e : nullptr);
    });
}

void Read(const json& root, const std::string& path, SpriteList& list) {
    list.name = path.substr(path.find_last_of('/') + 1);
    auto it = root.find("elements");
    // Stricter than the lists read by ForEachElement: a missing or mistyped list throws.
    // LoadLookupList catches it, logs it and resets the list, the name set above included.
    if (it == root.end() || !it->is_array()) throw std::runtime_error("no \"elements\" list");
    for (const auto& element : *it) {
        // An empty or non-text entry stays an empty element: Check reports it.
        const std::string address = element.is_string() ? element.get<std::string>() : std::string();
        // Sprites are loaded here, while the list is read, not on first use as with SpriteRef. The
        // null for an empty address keeps later elements at their positions.
        list.elements.push_back(address.empty() ? nullptr : Engine::Sprite::Load(address));
    }
}

void Read(const json& root, const std::string& path, CollectionHeaderSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        CollectionHeaderElement e;
        r.Int("rarity", e.rarity);
        r.Sprite("background", e.background);
        r.Text("localization", e.localization);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, ColorList& list) {
    auto it = root.find("m_colors");
    if (it == root.end()) return;
    if (!it->is_array()) return BFTLogger::LogError(path + ": 'm_colors' is not a list", kTag);
    // Entries are arrays, which ForEachElement would skip as non-objects, hence the separate loop.
    // A bad colour takes no slot: if the second of three is bad, the third ends up at index 1.
    for (const json& v : *it) {
        Engine::Color c;
        if (Reader::ColorOf(v, c)) list.m_colors.push_back(c);
        else BFTLogger::LogError(path + ": a colour is not [r, g, b(, a)]", kTag);
    }
}

void Read(const json& root, const std::string& path, HandObjectList& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        HandObjectElement e;
        r.Int("handObject", e.handObject);
        r.Sprite("sprite", e.sprite);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, HatList& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        HatElement e;
        r.Int("hat", e.hat);
        r.Sprite("sprite", e.sprite);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, ModuleStatIconsList& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        MouduleStatIcon e;
        r.Int("stat", e.stat);
        r.Sprite("sprite", e.sprite);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, MultipleSpriteList& list) {
    ForEachElement(root, "m_spriteListElementList", path, [&](const Reader& r) {
        SpriteListElement e;
        r.Text("id", e.id);
        // Read by hand because the entries become SpriteRefs. A bad entry is logged and the rest
        // still read, unlike IntList, which stops at the first one.
        if (const json* sprites = r.Find("elements")) {
            if (!sprites->is_array()) {
                r.Fail("elements", "a list of sprite addresses");
            } else {
                for (const json& s : *sprites) {
                    if (s.is_string()) e.elements.emplace_back(s.get<std::string>());
                    else r.Fail("elements", "a list of sprite addresses");
                }
            }
        }
        // Added even when its sprite list was missing or mistyped; GetElement then finds nothing
        // in it and moves on.
        list.m_spriteListElementList.push_back(e);
    });
}

void Read(const json& root, const std::string& path, TrophiesKeyArtSpriteLists& list) {
    // The cast selects the base class overload. Without it the call would resolve to this same
    // function and recurse without end.
    Read(root, path, static_cast<MultipleSpriteList&>(list));
}

void Read(const json& root, const std::string& path, PremiumSlotsSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        PremiumSlotInfo e;
        r.Text("buildingId", e.buildingId);
        r.Text("expansionId", e.expansionId);
        r.Text("shopId", e.shopId);
        r.IntList("purchases", e.purchases);
        r.Bool("isSpecialAttraction", e.isSpecialAttraction);
        r.Int("popup", e.popup);
        r.Int("popupReason", e.popupReason);
        r.IntList("bundlePurchase", e.bundlePurchase);
        r.Vector("premiumOffset", e.premiumOffset);
        r.Sprite("gridDefaultSprite", e.gridDefaultSprite);
        r.Sprite("gridPremiumSprite", e.gridPremiumSprite);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, OfferTemplatesVisualSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        auto e = std::make_shared<OfferPopupTemplate>();
        r.Text("name", e->name);
        // Without a usable "type" the popup stays Unknown.
        r.Int("type", e->type);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, OfferButtonsVisualSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        auto e = std::make_shared<OfferButtonTemplate>();
        r.Text("name", e->name);
        // Without a usable "size" the button keeps 200 by 150.
        r.Vector2("size", e->size);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, ReportTabsColorSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        ReportColorElement e;
        r.Int("variant", e.variant);
        r.Color("color", e.color);
        // An entry without "tabIndex" counts for tab 0.
        r.Int("tabIndex", e.tabIndex);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, ShardsRaritySettings& list) {
    ForEachElement(root, "m_list", path, [&](const Reader& r) {
        ShardsSettings e;
        r.Int("rarity", e.rarity);
        r.Color("barColor", e.barColor);
        r.Color("textColor", e.textColor);
        r.Sprite("mascotProgressIcon", e.mascotProgressIcon);
        r.Sprite("attractionProgressIcon", e.attractionProgressIcon);
        list.m_list.push_back(e);
    });
}

void Read(const json& root, const std::string& path, ShopHeaderSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        ShopHeaderElement e;
        r.Int("category", e.category);
        r.Sprite("background", e.background);
        r.Text("localization", e.localization);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, TrophyCollectionHeaderSettings& list) {
    ForEachElement(root, "elements", path, [&](const Reader& r) {
        TrophyCollectionHeaderElement e;
        r.Int("category", e.category);
        r.Sprite("background", e.background);
        r.Text("localization", e.localization);
        list.elements.push_back(e);
    });
}

void Read(const json& root, const std::string& path, TrophyTierSettings& list) {
    ForEachElement(root, "m_list", path, [&](const Reader& r) {
        TierSettings e;
        r.Int("tier", e.tier);
        r.Int("order", e.order);
        r.Color("barColor", e.barColor);
        r.Color("textColor", e.textColor);
        list.m_list.push_back(e);
    });
}

void Read(const json& root, const std::string& path, GameTemplates& t) {
    // The fields sit directly in the root object, not in a list, so the root itself serves as the
    // one element.
    Reader r{root, path};
    r.Asset("goldCollectParticles", t.goldCollectParticles);
    r.Asset("gemsCollectParticles", t.gemsCollectParticles);
    r.Asset("visitorArrow", t.visitorArrow);
    r.Asset("tokensCollectParticles", t.tokensCollectParticles);
    r.Asset("tokensCollectParticlesUI", t.tokensCollectParticlesUI);
    r.Asset("parkExpansionParticles", t.parkExpansionParticles);
    r.Asset("attractionUpgrade", t.attractionUpgrade);
    r.Asset("attractionConstructionFinished", t.attractionConstructionFinished);
    r.Asset("attractionEvolveReveal", t.attractionEvolveReveal);
    r.Asset("coldVisitor", t.coldVisitor);
    r.Asset("emotionAnim", t.emotionAnim);
    r.Asset("emotionChangeEffect", t.emotionChangeEffect);
}

// Takes the field to compare as a pointer to member, so one scan serves lists with different
// element and key types. The result points into the vector and is valid only while that vector
// lives unchanged; null means no match.
template <class Element, class Key, class Member>
const Element* FirstWith(const std::vector<Element>& list, Member member, const Key& key) {
    for (const Element& e : list)
        if (e.*member == key) return &e;
    return nullptr;
}

// NameOf indexes this by the enumerator's number, so the order is part of the meaning: 1 prints
// "Balloon". Only log texts use it.
constexpr std::array<std::string_view, 8> kHandObjectNames{"None",      "Balloon",    "Shield",  "Lollipop",
                                                           "Scepter",   "Microphone", "Lantern", "Fork"};
// Indexed by number in the same way: 3 prints "Cosmonaut".
constexpr std::array<std::string_view, 9> kHatNames{"None",  "Cowboy", "Pirate",    "Cosmonaut", "CatEars",
                                                    "Crown", "Wizard", "WinterHat", "Panda"};

template <size_t N, class E>
std::string NameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative value turns into a huge index, so the single comparison below covers both ends.
    // With the nine hat names, 4 gives "CatEars" and 12 gives "12".
    auto i = static_cast<size_t>(value);
    return i < N ? std::string(names[i]) : std::to_string(static_cast<int32_t>(value));
}

}  // namespace

// Never returns null, so callers can query the result without a check, even after a failure. Each
// call reads and parses the resource anew.
template <class List>
std::shared_ptr<const List> LoadLookupList(const std::string& resourcePath) {
    auto list = std::make_shared<List>();
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        BFTLogger::LogError("No list at " + resourcePath, kTag);
        return list;
    }
    try {
        json root = json::parse(*text);
        // The Read overloads look up keys in root, so an array or a bare value is turned away
        // before they run.
        if (!root.is_object()) throw std::runtime_error("not a JSON object");
        Read(root, resourcePath, *list);
    } catch (const std::exception& e) {
        // Reached for parse errors and for exceptions out of Read. The reset that follows drops
        // whatever was already filled in, so callers see no half-read list.
        BFTLogger::LogError("The list " + resourcePath + " cannot be read: " + e.what(), kTag);
        *list = List();
    }
    return list;
}

// The header only declares the template and the Read overloads are local to this file, so each
// list type used elsewhere must be instantiated here. A new list needs a Read overload and a line
// in this block, or its users fail to link.
template std::shared_ptr<const BuildingSettingsList> LoadLookupList(const std::string&);
template std::shared_ptr<const BuildingsList> LoadLookupList(const std::string&);
template std::shared_ptr<const CollectionHeaderSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const ColorList> LoadLookupList(const std::string&);
template std::shared_ptr<const HandObjectList> LoadLookupList(const std::string&);
template std::shared_ptr<const HatList> LoadLookupList(const std::string&);
template std::shared_ptr<const ModuleStatIconsList> LoadLookupList(const std::string&);
template std::shared_ptr<const TrophiesKeyArtSpriteLists> LoadLookupList(const std::string&);
template std::shared_ptr<const PremiumSlotsSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const OfferTemplatesVisualSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const OfferButtonsVisualSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const ReportTabsColorSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const ShardsRaritySettings> LoadLookupList(const std::string&);
template std::shared_ptr<const ShopHeaderSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const TrophyCollectionHeaderSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const TrophyTierSettings> LoadLookupList(const std::string&);
template std::shared_ptr<const GameTemplates> LoadLookupList(const std::string&);
template std::shared_ptr<const TemplateList> LoadLookupList(const std::string&);
template std::shared_ptr<const SpriteList> LoadLookupList(const std::string&);

std::shared_ptr<Engine::Sprite> SpriteListFactory::GetSprite(const std::string& elementId) const {
    // A list that is already set is used as it is, and the path is not loaded.
    if (!spriteList) {
        // Read once a run per list, however many cards and tiles ask it.
        static std::map<std::string, std::shared_ptr<const SpriteList>> loaded;
        // The first request for a path inserts a null entry, which the next line fills through the
        // reference. As LoadLookupList gives an empty list on failure, a broken file is cached too
        // and not read again.
        auto& list = loaded[m_spriteListPath];
        if (!list) list = LoadLookupList<SpriteList>(m_spriteListPath);
        // Keeps the shared list in the factory, so its later calls skip the map.
        spriteList = list;
    }
    auto sprite = spriteList->GetElement(elementId);
    if (!sprite) BFTLogger::LogErrorOnce("No sprite " + elementId + " in " + m_spriteListPath, kTag);
    return sprite;
}

// Goes through GetSprite, so asking for the address also loads the list if needed and logs an
// unknown id. The empty string stands for no sprite.
std::string SpriteListFactory::GetSpriteAddress(const std::string& elementId) const {
    auto sprite = GetSprite(elementId);
    return sprite ? sprite->name() : std::string();
}

// Null when the type is not listed.
const BuildingTypeSettings* BuildingSettingsList::GetSettings(Bustlefield::ParkBuildings::BuildingType type) const {
    return FirstWith(m_list, &BuildingTypeSettings::type, type);
}

const BuildingsList::BuildingInfo* BuildingsList::GetBuildingInfo(std::string_view id, bool left) const {
    const auto& side = left ? m_leftSide : m_rightSide;
    for (const auto& e : side)
        if (e.id == id) return &e;
    return nullptr;
}

const CollectionHeaderElement* CollectionHeaderSettings::GetSettings(Bustlefield::Gacha::Rarity rarity) const {
    return FirstWith(elements, &CollectionHeaderElement::rarity, rarity);
}

std::shared_ptr<Engine::Sprite> HandObjectList::GetElement(Bustlefield::Visitors::HandObjectType handObject) const {
    // A listed hand object without a sprite address also answers null, but without the log: that
    // is kept for entries that are missing altogether.
    if (const auto* e = FirstWith(elements, &HandObjectElement::handObject, handObject)) return e->sprite.Get();
    BFTLogger::LogError("can't find hand object " + NameOf(kHandObjectNames, handObject));
    return nullptr;
}

std::shared_ptr<Engine::Sprite> HatList::GetElement(Bustlefield::Visitors::HatType hat) const {
    if (const auto* e = FirstWith(elements, &HatElement::hat, hat)) return e->sprite.Get();
    // Logged on every failed call, not just the first.
    BFTLogger::LogError("can't find hat " + NameOf(kHatNames, hat));
    return nullptr;
}

std::shared_ptr<Engine::Sprite> ModuleStatIconsList::GetElement(Bustlefield::ParkBuildings::ModuleStat stat) const {
    // Null can mean two things here: no entry for the stat, or an entry with an empty sprite
    // reference.
    if (const auto* e = FirstWith(elements, &MouduleStatIcon::stat, stat)) return e->sprite.Get();
    return nullptr;
}

std::shared_ptr<Engine::Sprite> MultipleSpriteList::GetElement(std::string_view id, std::string_view tierName) const {
    for (const auto& list : m_spriteListElementList) {
        // Goes on to later elements with the same id when one has no fitting address, which
        // FirstWith could not do, as it stops at the first id.
        if (list.id != id) continue;
        // Matches any part of the address: with "Cup_Silver" and "Cup_Gold", the tier "Gold" picks
        // the second. An empty tierName is contained in every address and picks the first
        // non-empty reference; without the empty() test, a blank entry would match it and give
        // null.
        for (const auto& sprite : list.elements)
            if (!sprite.empty() && sprite.address().find(tierName) != std::string::npos) return sprite.Get();
    }
    return nullptr;
}

// The optional tells "no slot sells this" apart from a slot whose expansionId was left empty in
// the file.
std::optional<std::string> PremiumSlotsSettings::GetExpansionId(Bustlefield::Shops::Purchase purchase) const {
    for (const auto& e : elements)
        for (auto p : e.purchases)
            if (p == purchase) return e.expansionId;
    return std::nullopt;
}

// Exact comparison, so an empty id finds the first slot that has no expansionId.
const PremiumSlotInfo* PremiumSlotsSettings::GetPremiumRideInfo(std::string_view expansionId) const {
    for (const auto& e : elements)
        if (e.expansionId == expansionId) return &e;
    return nullptr;
}

// Returns a copy, so unlike the pointer lookups the result does not depend on the list's lifetime.
Engine::Color ReportTabsColorSettings::GetColor(int32_t tabIndex, Bustlefield::Progression::ReportColorVariant variant) const {
    for (const auto& e : elements)
        if (e.variant == variant && e.tabIndex == tabIndex) return e.color;
    return Engine::Color::White();
}

const ShardsSettings* ShardsRaritySettings::GetSettings(Bustlefield::Gacha::Rarity rarity) const {
    return FirstWith(m_list, &ShardsSettings::rarity, rarity);
}

const ShopHeaderElement* ShopHeaderSettings::GetSettings(Bustlefield::Shops::ShopCategory category) const {
    return FirstWith(elements, &ShopHeaderElement::category, category);
}

const TrophyCollectionHeaderElement* TrophyCollectionHeaderSettings::GetSettings(
    Bustlefield::Progression::TrophyCategory category) const {
    return FirstWith(elements, &TrophyCollectionHeaderElement::category, category);
}

const TierSettings* TrophyTierSettings::GetSettings(Bustlefield::Progression::TrophyTier tier) const {
    return FirstWith(m_list, &TierSettings::tier, tier);
}

// Reverse of GetOrderWithTier as long as orders are unique; if two tiers share an order, the one
// listed first wins.
Bustlefield::Progression::TrophyTier TrophyTierSettings::GetTierWithOrderNumber(int32_t order) const {
    if (const auto* e = FirstWith(m_list, &TierSettings::order, order)) return e->tier;
    return Bustlefield::Progression::TrophyTier::Unknown;
}

// A 0 does not prove the tier is absent: an entry without a usable "order" keeps 0 as well. Use
// GetSettings to tell the two apart.
int32_t TrophyTierSettings::GetOrderWithTier(Bustlefield::Progression::TrophyTier tier) const {
    if (const auto* e = GetSettings(tier)) return e->order;
    return 0;
}

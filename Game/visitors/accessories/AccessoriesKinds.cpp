// The visitor's accessory components as template files write them
// (Data/Templates/README.md, "Visitors").
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/visitors/accessories/AccessoryVisuals.h"
#include "Game/visitors/accessories/LikeVisuals.h"
#include "Game/visitors/accessories/MusicalNoteVisuals.h"
#include "Game/visitors/accessories/VisitorLike.h"

namespace Bustlefield::Visitors {

namespace {

using Engine::GameObject;
using Engine::SceneFiles::FieldError;
namespace Kinds = Engine::SceneFiles::ComponentKinds;

// An item's index in this table is cast straight to its enum value in Elements, so the names must
// stand in the order of Food with no gaps: "Pizza" is at index 8 and becomes the Food of value 8.
// A new food needs its name here at the matching place, or template files cannot name it.
constexpr const char* kFoodNames[] = {"None",       "Popcorn",  "Burger", "IceCream", "Sushi",  "Coconut",
                                     "GlowPotion", "Cupcakes", "Pizza",  "HotCoco",  "PandaCake"};
// Bound to HatType by position in the same way: "Cowboy" gives 1 and "Panda" gives 8.
constexpr const char* kHatNames[] = {"None", "Cowboy", "Pirate", "Cosmonaut", "CatEars", "Crown", "Wizard", "WinterHat", "Panda"};

// No object gives a null slot, which the visuals' setters skip. An object without a SpriteRenderer
// is a template mistake and throws, with the object's name in the message.
Engine::SpriteRenderer* Slot(GameObject* go) {
    if (!go) return nullptr;
    auto* slot = go->GetComponent<Engine::SpriteRenderer>();
    if (!slot) throw FieldError(fmt::format("'{}' has no SpriteRenderer", go->name()));
    return slot;
}

// "<item>=<sprite>" or "<item>=<sprite>@<x>,<y>": one element of a picture slot.
template <class Item, size_t N>
std::vector<SlotElement<Item>> Elements(const std::vector<std::string>& entries, const char* const (&names)[N]) {
    std::vector<SlotElement<Item>> out;
    for (const auto& entry : entries) {
        // The first '=' splits the entry, so the sprite part may hold further ones.
        const auto eq = entry.find('=');
        if (eq == std::string::npos) throw FieldError(fmt::format("\"{}\" is not <item>=<sprite>[@x,y]", entry));
        const std::string name = entry.substr(0, eq);
        auto it = std::find(std::begin(names), std::end(names), name);
        if (it == std::end(names)) throw FieldError(fmt::format("'{}' is no item of this slot", name));
        SlotElement<Item> e;
        e.type = static_cast<Item>(it - std::begin(names));
        std::string rest = entry.substr(eq + 1);
        // The first '@' starts the place, so a sprite address cannot contain that character.
        // Without a place the position stays at zero.
        if (const auto at = rest.find('@'); at != std::string::npos) {
            float x = 0, y = 0;
            if (std::sscanf(rest.c_str() + at + 1, "%f,%f", &x, &y) != 2)
                throw FieldError(fmt::format("\"{}\": the place is not x,y", entry));
            e.position = {x, y, 0};
            // Cuts the place off, so that only the sprite address is left in rest.
            rest.resize(at);
        }
        e.sprite = rest;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

// The defaults given here repeat the member initialisers of the components; change both together,
// so that a component made in code and one made from a template agree.
void RegisterAccessoriesKinds() {
    Kinds::Register<VisitorLike>("VisitorLike");
    Kinds::Register<LikeVisuals>("LikeVisuals")
        .Ref("anchor", [](LikeVisuals& v, GameObject* go) { v.m_anchor = go ? go->transform() : nullptr; })
        .Vec3("anchorOffset", {0, 1.1f, 0}, [](LikeVisuals& v, Engine::Vector3 p) { v.m_anchorOffset = p; })
        .Int("order", 40, [](LikeVisuals& v, int o) { v.m_order = o; })
        .TextList("elements", [](LikeVisuals& v, const std::vector<std::string>& list) {
            // Matched to LikeType by index, like the tables above. The shared parser also accepts
            // a place here, but LikeElement has no field for it, so only type and sprite are
            // copied.
            constexpr const char* kLikeNames[] = {"None", "Funny", "Thrill", "Cute"};
            v.m_elements.clear();
            for (const auto& e : Elements<LikeType>(list, kLikeNames)) v.m_elements.push_back({e.type, e.sprite});
        });
    Kinds::Register<MusicalNoteVisuals>("MusicalNoteVisuals")
        .Vec3("anchorOffset", {0, 1.4f, 0}, [](MusicalNoteVisuals& v, Engine::Vector3 p) { v.m_anchorOffset = p; })
        .Int("order", 42, [](MusicalNoteVisuals& v, int o) { v.m_order = o; });
    Kinds::Register<FoodVisuals>("FoodVisuals")
        .Ref("visual", [](FoodVisuals& v, GameObject* go) { v.m_visual = Slot(go); })
        .TextList("elements", [](FoodVisuals& v, const std::vector<std::string>& list) { v.m_elements = Elements<Food>(list, kFoodNames); });
    Kinds::Register<HatVisuals>("HatVisuals")
        .Ref("visual", [](HatVisuals& v, GameObject* go) { v.m_visual = Slot(go); })
        .TextList("elements", [](HatVisuals& v, const std::vector<std::string>& list) { v.m_elements = Elements<HatType>(list, kHatNames); });
    Kinds::Register<GlassesVisuals>("GlassesVisuals").Ref("visual", [](GlassesVisuals& v, GameObject* go) { v.m_visual = Slot(go); });
    // Glasses are drawn at faceOrder + 1, so the default 20 puts them at 21, under the like bubble
    // (40) and the musical note (42).
    Kinds::Register<VisitorAccessoryVisuals>("VisitorAccessoryVisuals")
        .Text("glassesSettings", "Regular", [](VisitorAccessoryVisuals& v, const std::string& s) { v.m_glassesSettingsName = s; })
        .Int("faceOrder", 20, [](VisitorAccessoryVisuals& v, int o) { v.m_faceOrder = o; });
}

}  // namespace Bustlefield::Visitors

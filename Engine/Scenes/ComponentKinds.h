#pragma once
// The registry of component kinds that scene and template files name
// (Data/Scenes, Data/Templates). A kind is a name ("SpriteRenderer",
// "ParkLevelInstaller"), the component type it adds and its fields, each with
// a name, a type and a default. The reader adds the component, sets every
// field the file writes, gives every other field its default, and sets
// references once the whole tree exists.
//
// Each library registers its own kinds once, before the first file is read
// (engine kinds: Engine::SceneKinds::RegisterEngineKinds; game kinds from
// the game's own libraries):
//
//   ComponentKinds::Register<SpriteRenderer>("SpriteRenderer")
//       .Asset("sprite", "", [](SpriteRenderer& r, const std::string& a) { ... })
//       .Colour("color", Color::White(), [](SpriteRenderer& r, Color c) { r.SetColor(c); });
//
// A setter that cannot take a value it was given (a reference to an object
// without the component it needs) throws FieldError; the reader logs it with
// the file, the object path and the field, and goes on. Registering a name
// again replaces the earlier kind. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine::SceneFiles {

// A setter refused its value; the message says why.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The component of kind T a field refers to on that object; none for no object,
// a FieldError naming the object when it lacks one.
template <class T>
T* Need(GameObject* go, const char* kind) {
    if (!go) return nullptr;
    if (auto* c = go->GetComponent<T>()) return c;
    throw FieldError(go->name() + " has no " + kind);
}

enum class FieldType {
    Bool,
    Int,
    Float,
    Text,
    Enum,           // one name of a fixed list, handed to the setter as its index
    Vector2,
    Vector3,
    Color,
    Asset,          // an asset address (sprites, clips, ...), kept inside Data/
    Template,       // an object-template address, served by the asset catalogue
    Reference,      // an object of the same file, by path ("Areas/Area 2/Slot 5")
    ReferenceList,  // several of them
    Points,         // a point list ([[x, y], [x, y, z], ...]), e.g. queue and exit paths
    Tiles,          // a tile layer: a legend of tile names and one text row per line of cells
    TextList,
    Calls,          // an event list: calls of methods on objects of the same file, set once the tree exists
};

const char* FieldTypeName(FieldType type);

// A tile layer as written: row 0 is the top line of cells; the cell of
// column c in row r is (originX + c, originY + rows - 1 - r), so the text
// reads the way the map looks. A blank (or a character the legend maps to
// "") leaves the cell empty.
struct TileRows {
    int originX = 0;
    int originY = 0;
    std::map<char, std::string> legend;
    std::vector<std::string> rows;

    // Every painted cell, bottom row first, left to right.
    void ForEachCell(const std::function<void(int x, int y, const std::string& tile)>& fn) const;
    bool operator==(const TileRows&) const = default;
};

// An event list as a file writes it: each call names an object of the same
// file, a method of one of its component kinds (or "GameObject.SetActive")
// and the method's argument. Calling the list runs them in order; a call
// whose object or component has gone since is skipped with a warning.
class CallList {
public:
    void Add(std::function<void()> call) { m_calls.push_back(std::move(call)); }
    void Invoke() const;
    size_t size() const { return m_calls.size(); }
    bool empty() const { return m_calls.empty(); }

private:
    std::vector<std::function<void()>> m_calls;
};

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color,
                                std::vector<Vector3>, TileRows, GameObject*, std::vector<GameObject*>,
                                std::vector<std::string>, CallList>;

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Int;
    FieldValue defaultValue;
    std::vector<std::string> enumNames;
    std::function<void(Component&, const FieldValue&)> set;
};

// A method an event list may call on a component of the kind; its argument
// (none, or a value of one of the plain field types) is written with the call.
struct MethodDef {
    std::string name;
    bool takesArgument = false;
    FieldType argumentType = FieldType::Bool;
    std::function<void(Component&, const FieldValue&)> call;
};

struct KindDef {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // Adds a new component of the kind to the object.
    std::function<Component*(GameObject&)> add;
    // The object's first component of the kind (field overrides of template instances).
    std::function<Component*(GameObject&)> find;
    std::vector<FieldDef> fields;
    std::vector<MethodDef> methods;

    const FieldDef* Field(const std::string& fieldName) const;
    const MethodDef* Method(const std::string& methodName) const;
};

template <class T>
class KindBuilder {
public:
    explicit KindBuilder(KindDef& def) : m_def(def) {}

    KindBuilder& Bool(const std::string& name, bool def, std::function<void(T&, bool)> set) {
        return Add<bool>(name, FieldType::Bool, def, std::move(set));
    }
    KindBuilder& Int(const std::string& name, int def, std::function<void(T&, int)> set) {
        return Add<int>(name, FieldType::Int, def, std::move(set));
    }
    KindBuilder& Float(const std::string& name, float def, std::function<void(T&, float)> set) {
        return Add<float>(name, FieldType::Float, def, std::move(set));
    }
    KindBuilder& Text(const std::string& name, std::string def, std::function<void(T&, const std::string&)> set) {
        return Add<std::string>(name, FieldType::Text, std::move(def), std::move(set));
    }
    // The empty address means none.
    KindBuilder& Asset(const std::string& name, std::string def, std::function<void(T&, const std::string&)> set) {
        return Add<std::string>(name, FieldType::Asset, std::move(def), std::move(set));
    }
    KindBuilder& Template(const std::string& name, std::function<void(T&, const std::string&)> set) {
        return Add<std::string>(name, FieldType::Template, std::string(), std::move(set));
    }
    KindBuilder& Enum(const std::string& name, std::vector<std::string> names, int def, std::function<void(T&, int)> set) {
        Add<int>(name, FieldType::Enum, def, std::move(set));
        m_def.fields.back().enumNames = std::move(names);
        return *this;
    }
    KindBuilder& Vec2(const std::string& name, Vector2 def, std::function<void(T&, Vector2)> set) {
        return Add<Vector2>(name, FieldType::Vector2, def, std::move(set));
    }
    KindBuilder& Vec3(const std::string& name, Vector3 def, std::function<void(T&, Vector3)> set) {
        return Add<Vector3>(name, FieldType::Vector3, def, std::move(set));
    }
    KindBuilder& Colour(const std::string& name, Color def, std::function<void(T&, Color)> set) {
        return Add<Color>(name, FieldType::Color, def, std::move(set));
    }
    KindBuilder& Points(const std::string& name, std::vector<Vector3> def,
                        std::function<void(T&, const std::vector<Vector3>&)> set) {
        return Add<std::vector<Vector3>>(name, FieldType::Points, std::move(def), std::move(set));
    }
    KindBuilder& Tiles(const std::string& name, std::function<void(T&, const TileRows&)> set) {
        return Add<TileRows>(name, FieldType::Tiles, TileRows{}, std::move(set));
    }
    // Null by default; a setter may be handed null.
    KindBuilder& Ref(const std::string& name, std::function<void(T&, GameObject*)> set) {
        return Add<GameObject*>(name, FieldType::Reference, nullptr, std::move(set));
    }
    KindBuilder& RefList(const std::string& name, std::function<void(T&, const std::vector<GameObject*>&)> set) {
        return Add<std::vector<GameObject*>>(name, FieldType::ReferenceList, {}, std::move(set));
    }
    KindBuilder& TextList(const std::string& name, std::function<void(T&, const std::vector<std::string>&)> set) {
        return Add<std::vector<std::string>>(name, FieldType::TextList, {}, std::move(set));
    }
    // An event list; empty by default. The setter is handed the calls once the tree exists.
    KindBuilder& Calls(const std::string& name, std::function<void(T&, const CallList&)> set) {
        return Add<CallList>(name, FieldType::Calls, CallList{}, std::move(set));
    }
    // A method event lists may call: without an argument, or with one of a plain type
    // (Bool, Int, Float, Text) handed to `call` as that type.
    KindBuilder& Method(const std::string& name, std::function<void(T&)> call) {
        MethodDef m;
        m.name = name;
        m.call = [call = std::move(call)](Component& c, const FieldValue&) { call(static_cast<T&>(c)); };
        return AddMethod(std::move(m));
    }
    template <class V>
    KindBuilder& Method(const std::string& name, FieldType argumentType, std::function<void(T&, V)> call) {
        MethodDef m;
        m.name = name;
        m.takesArgument = true;
        m.argumentType = argumentType;
        m.call = [call = std::move(call)](Component& c, const FieldValue& v) {
            if (auto* value = std::get_if<std::decay_t<V>>(&v)) call(static_cast<T&>(c), *value);
        };
        return AddMethod(std::move(m));
    }

private:
    KindBuilder& AddMethod(MethodDef m) {
        for (auto& existing : m_def.methods)
            if (existing.name == m.name) {
                existing = std::move(m);
                return *this;
            }
        m_def.methods.push_back(std::move(m));
        return *this;
    }
    template <class V, class Setter>
    KindBuilder& Add(const std::string& name, FieldType type, V def, Setter set) {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.defaultValue = FieldValue(std::move(def));
        f.set = [set = std::move(set)](Component& c, const FieldValue& v) {
            if (auto* value = std::get_if<V>(&v)) set(static_cast<T&>(c), *value);
        };
        for (auto& existing : m_def.fields)
            if (existing.name == name) {
                existing = std::move(f);
                return *this;
            }
        m_def.fields.push_back(std::move(f));
        return *this;
    }
    KindDef& m_def;
};

namespace ComponentKinds {

KindDef& RegisterRaw(const std::string& kind, std::type_index type, std::function<Component*(GameObject&)> add,
                     std::function<Component*(GameObject&)> find);

// Registers (or replaces) a kind; behaviours get an "enabled" field (default true).
template <class T>
KindBuilder<T> Register(const std::string& kind) {
    static_assert(std::is_base_of_v<Component, T>, "a kind adds a component");
    KindDef& def = RegisterRaw(
        kind, std::type_index(typeid(T)), [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
        [](GameObject& go) -> Component* { return go.GetComponent<T>(); });
    KindBuilder<T> builder(def);
    if constexpr (std::is_base_of_v<Behaviour, T>)
        builder.Bool("enabled", true, [](T& b, bool on) { static_cast<Behaviour&>(b).SetEnabled(on); });
    return builder;
}

// Null for a name nobody registered.
const KindDef* Find(const std::string& kind);
bool Has(const std::string& kind);
// Registered names, sorted.
std::vector<std::string> Names();
void Unregister(const std::string& kind);

}  // namespace ComponentKinds

}  // namespace Engine::SceneFiles

/*
 * Keeps the table of component kinds by name, and walks tile layers and event lists. RegisterRaw
 * creates or resets an entry, a builder then fills in its fields and methods, and Find hands the
 * entry out.
 */
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneFiles {

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Bool: return "a boolean";
        case FieldType::Int: return "a whole number";
        case FieldType::Float: return "a number";
        case FieldType::Text: return "a text";
        case FieldType::Enum: return "one of its names";
        case FieldType::Vector2: return "[x, y]";
        case FieldType::Vector3: return "[x, y] or [x, y, z]";
        case FieldType::Color: return "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
        case FieldType::Asset: return "an asset address";
        case FieldType::Template: return "a template address";
        case FieldType::Reference: return "an object path of this file";
        case FieldType::ReferenceList: return "a list of object paths of this file";
        case FieldType::Points: return "a list of points";
        case FieldType::Tiles: return "a tile layer {\"legend\", \"rows\"}";
        case FieldType::TextList: return "a list of texts";
        case FieldType::Calls: return "a list of calls {\"target\", \"call\", \"argument\"}";
    }
    // Every enumerator returns above, so only a value cast from outside the enum gets here.
    return "a value";
}

void TileRows::ForEachCell(const std::function<void(int, int, const std::string&)>& fn) const {
    const int height = static_cast<int>(rows.size());
    // r is signed because it counts down past 0; with no rows it starts at -1 and the loop never
    // runs.
    for (int r = height - 1; r >= 0; --r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        for (size_t c = 0; c < row.size(); ++c) {
            auto it = legend.find(row[c]);
            if (it == legend.end() || it->second.empty()) continue;
            fn(originX + static_cast<int>(c), originY + (height - 1 - r), it->second);
        }
    }
}

// The pointer leads into the fields vector, so adding a field or registering the kind again can
// invalidate it.
const FieldDef* KindDef::Field(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodDef* KindDef::Method(const std::string& methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

void CallList::Invoke() const {
    // A call may change the list's owner; run a copy.
    auto calls = m_calls;
    // A call added during the run is not in the copy and waits for the next Invoke.
    for (const auto& call : calls) call();
}

namespace ComponentKinds {

namespace {
// Nodes of a map stay where they are, so builders may keep a reference while
// other kinds register.
std::map<std::string, KindDef>& Registry() {
    // Built on first use, so registration works even during another file's static initialisation.
    static std::map<std::string, KindDef> kinds;
    return kinds;
}
}  // namespace

KindDef& RegisterRaw(const std::string& kind, std::type_index type, std::function<Component*(GameObject&)> add,
                     std::function<Component*(GameObject&)> find) {
    KindDef& def = Registry()[kind];
    // Drops the fields and methods of an earlier registration; the entry keeps its address.
    def = KindDef{};
    def.name = kind;
    def.type = type;
    def.add = std::move(add);
    def.find = std::move(find);
    return def;
}

// Uses find, because operator[] would insert an empty kind for an unknown name.
const KindDef* Find(const std::string& kind) {
    auto& r = Registry();
    auto it = r.find(kind);
    return it == r.end() ? nullptr : &it->second;
}

bool Has(const std::string& kind) { return Find(kind) != nullptr; }

// The map iterates in key order, which sorts the names.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& [name, def] : Registry()) out.push_back(name);
    return out;
}

// Pointers from Find to this kind dangle afterwards; an unknown name changes nothing.
void Unregister(const std::string& kind) { Registry().erase(kind); }

}  // namespace ComponentKinds

}  // namespace Engine::SceneFiles

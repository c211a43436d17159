/*
 * Turns JSON scene and template files into GameObject trees, and can build them under a throwaway
 * holder just to count their errors. Text passes through ReadFile and ParseDocument, which settle
 * the top-level shape, and then to a Reader that lives for one load and holds what its steps
 * share: pending references, lookup scopes, cached templates and the stack of open template
 * addresses. A load counts the objects first, builds the tree with inactive roots, fills in the
 * scope, resolves references by path and wakes the roots last. In another order, paths would be
 * looked up in an unfinished tree, or components would wake with unset fields. A mistake inside a
 * node is logged and counted while the rest of the tree is still built.
 */
#include "Engine/Scenes/SceneFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneFiles {

using nlohmann::json;

namespace {

// Returns the one stored check by reference, so SetTemplateAddressCheck assigns through the same
// function that Convert reads. A function-local static is constructed on first use, so it exists
// even when set during another file's static initialization. It is empty until set and must be
// tested before it is called.
std::function<bool(const std::string&)>& TemplateCheck() {
    static std::function<bool(const std::string&)> check;
    return check;
}

// ParseDocument refuses a file whose "format" is any other number, before anything in it is looked
// at.
constexpr int kFormat = 1;
// Nesting of children, so that a hostile file cannot exhaust the stack.
constexpr int kMaxObjectDepth = 200;

// The error_code overload makes a missing or unreadable path come back as false where the plain
// overload could throw.
bool IsFile(const std::string& relative) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Paths::Data(relative), ec);
}

// Set while the object count reads ahead: the build that follows reads the
// same files and reports what is wrong with them, once.
thread_local int t_quiet = 0;

// Empty parts are left out together with their separator, so a whole-file error reads
// "[SceneFiles] file: what". This only logs; inside a load Reader::Error is the one that also
// counts.
void LogError(const std::string& file, const std::string& path, const std::string& field, const std::string& what) {
    if (t_quiet) return;
    std::string line = "[SceneFiles] " + file;
    if (!path.empty()) line += ": " + path;
    if (!field.empty()) line += ": " + field;
    Log::Error(line + ": " + what);
}

// A value as it stands in the file, cut short for a log line.
std::string Quote(const json& v) {
    // Containers are summed up and not dumped, so a wrong value with thousands of entries still
    // makes a short log line.
    if (v.is_array()) return "a list of " + std::to_string(v.size());
    if (v.is_object()) return "an object";
    // The text is cut before it is dumped, so a huge one is never escaped in full. The cut may
    // split a multi-byte character, and the replace handler then writes a substitute where a plain
    // dump would throw. A 61-byte text shows its first 57 bytes and "...".
    if (v.is_string() && v.get_ref<const std::string&>().size() > 60)
        return json(v.get_ref<const std::string&>().substr(0, 57)).dump(-1, ' ', false, json::error_handler_t::replace) +
               "...";
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    // Escaping can lengthen a text that passed the test above, so the written form is measured
    // again.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// Gives the same form of path that Scope::Find takes apart: "" and "Door" give "Door", "Door" and
// "Sign" give "Door/Sign".
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// ---- values ---------------------------------------------------------------------

bool Number(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is tested on the double because converting a value beyond float's range is
    // undefined. 1e39 is refused here, as the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Fills out in order and leaves entries past the list's length alone, so callers preset them with
// defaults. On failure out may be partly written, which is why callers pass a local array and copy
// from it only on true. The array must hold maxCount floats.
bool Numbers(const json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!Number(v[i], out[i])) return false;
    return true;
}

// The caller picks the z a two-number list gets: positions pass 0 and scales pass 1. out is
// untouched when this returns false.
bool ReadVector3(const json& v, Vector3& out, float defaultZ) {
    float n[3] = {0, 0, defaultZ};
    if (!Numbers(v, 2, 3, n)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

// Returns -1 for a character that is no hex digit, so the caller can test for a negative result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#RRGGBB", "#RRGGBBAA", or a list of three or four numbers. Alpha starts at 1 and keeps
// that value when the file does not give it.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Only 7 or 9 characters pass, which leaves three or four whole digit pairs after the "#".
        // The loop below relies on that to stay inside both s and c.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {1, 1, 1, 1};
        // i steps over digit pairs while k counts channels. "#FF8000" gives FF = 255/255 = 1, 80 =
        // 128/255 or about 0.502, and 00 = 0, with alpha still 1.
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    if (!Numbers(v, 3, 4, c)) return false;
    // A channel past 1 is no colour the renderer can draw: it would wrap or
    // saturate differently on every backend.
    for (float channel : c)
        if (!(channel >= 0.f && channel <= 1.f)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Why a name cannot name an object, or nothing: paths are made of names
// joined by "/", so a name holding one, or one that cannot be written
// between two, could never be found again.
std::optional<std::string> BadName(const std::string& name) {
    // The search also finds nothing in an empty text, so an empty name is refused here along with
    // one made of spaces and tabs.
    if (name.find_first_not_of(" \t") == std::string::npos) return "an object name is not blank";
    if (name.find('/') != std::string::npos) return "an object name holds no \"/\"";
    // The bytes are read as unsigned because a signed char would make the bytes of non-ASCII UTF-8
    // characters negative, and so below 0x20. Read this way, accented names pass.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f) return "an object name holds no control character";
    return std::nullopt;
}

// Both operands are results of earlier capped sums or small counts, so at worst this adds 2^60 to
// 2^60 and gets 2^61, which fits before the minimum brings it back to 2^60. Without the cap,
// templates that multiply level by level could wrap round to a small total that passes the limit.
uint64_t AddCapped(uint64_t a, uint64_t b) {
    constexpr uint64_t kCeiling = uint64_t(1) << 60;  // far past the limit; no sum can wrap
    return std::min(kCeiling, a + b);
}

// The object at a path; ambiguous when some segment names several siblings.
struct Resolved {
    GameObject* object = nullptr;
    bool ambiguous = false;
};

// Returns the first direct child of that name, or null. ambiguous is set when a second one turns
// up and is not cleared otherwise, so the flag carries over from one path segment to the next.
GameObject* Child(GameObject* parent, const std::string& name, bool& ambiguous) {
    GameObject* found = nullptr;
    for (auto* t : parent->transform()->children()) {
        if (t->gameObject()->name() != name) continue;
        if (found) {
            ambiguous = true;
            break;
        }
        found = t->gameObject();
    }
    return found;
}

// Where paths of one file are looked up: the scene's roots, or a template
// instance's root ("" or "." is the root itself).
struct Scope {
    // Used only for log lines; for an instance it names both the template file and the place where
    // the instance is written.
    std::string file;
    // Filled once the scene's roots are all built, just before references are resolved. While the
    // tree is being built a scope finds nothing.
    std::vector<GameObject*> roots;  // scene files
    // When set, paths start at this object's children and roots is ignored.
    GameObject* root = nullptr;      // template files

    // Walks the path one segment at a time. In a scene "Door/Sign" matches "Door" among the roots
    // and "Sign" among its children. In a template both are looked up below the root, whose own
    // name is never part of the path, so renaming an instance leaves its inner paths intact.
    Resolved Find(const std::string& path) const {
        Resolved r;
        if (root && (path.empty() || path == ".")) {
            r.object = root;
            return r;
        }
        // Without a root there is no object that an empty path could stand for.
        if (path.empty()) return r;
        size_t start = 0;
        GameObject* cur = nullptr;
        bool first = true;
        // The comparison includes the end of the text, so "Door/" yields a last, empty segment.
        // Files cannot give an object an empty name, so such a path finds nothing instead of
        // passing for "Door".
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (first && !root) {
                for (auto* g : roots)
                    if (g->name() == part) {
                        // cur is null when the scan begins, so finding it set means a second root
                        // has this name. The first one stays the result.
                        if (cur) {
                            r.ambiguous = true;
                            break;
                        }
                        cur = g;
                    }
            } else {
                cur = Child(first ? root : cur, part, r.ambiguous);
            }
            first = false;
            // A fresh result is returned so that an ambiguity noted in an earlier segment is
            // dropped when the path leads nowhere.
            if (!cur) return Resolved{};
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        r.object = cur;
        return r;
    }
};

// A reference, reference list or call list read from a file but not yet set, because the object it
// names may be built later. The JSON value is a copy, while component, kind, field and scope are
// plain pointers that must stay valid until ResolveReferences has run.
struct PendingReference {
    Component* component;
    const KindDef* kind;
    const FieldDef* field;
    json value;
    const Scope* scope;  // where the paths are looked up
    std::string file, path;  // where the value is written (for log lines)
};

// Holds the state of one load and is made anew for each. The caller opens a scope with NewScope,
// checks WithinLimit, calls BuildObject for the roots, stores them in the scope and then calls
// ResolveReferences. errors is final only after that last step, as unresolved paths add to it.
class Reader {
public:
    int errors = 0;
    // Counts the GameObjects created. An instance is counted through its template's root, since
    // both are the same object.
    int objects = 0;

    // Counts the error even when logging is silenced. WithinLimit calls LogError directly instead,
    // so its callers report that error themselves.
    void Error(const std::string& file, const std::string& path, const std::string& field, const std::string& what) {
        ++errors;
        LogError(file, path, field, what);
    }

    // ---- fields ---------------------------------------------------------------

    // The file's value as the field's type; nothing (and the reason) when it is not one.
    std::optional<FieldValue> Convert(const FieldDef& f, const json& v, std::string& why) {
        auto wrong = [&]() -> std::optional<FieldValue> {
            why = std::string("expected ") + FieldTypeName(f.type) + ", got " + Quote(v);
            return std::nullopt;
        };
        switch (f.type) {
            case FieldType::Bool:
                if (!v.is_boolean()) return wrong();
                return FieldValue(v.get<bool>());
            case FieldType::Int: {
                if (v.is_number_integer()) {
                    // Unsigned values are compared as uint64_t, because one past the int64_t range
                    // would turn negative if read as signed and could slip under the maximum.
                    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                               : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                                  v.get<int64_t>() > std::numeric_limits<int>::max()))
                        return wrong();
                    return FieldValue(static_cast<int>(v.get<int64_t>()));
                }
                float n;
                // A whole number written with a fraction is taken, so 3.0 gives 3, while 3.5
                // differs from its floor and is refused. The bound stays below 2^31 so that the
                // cast to int is defined.
                if (Number(v, n) && std::floor(n) == n && std::fabs(n) < 2147483520.f) return FieldValue(static_cast<int>(n));
                return wrong();
            }
            case FieldType::Float: {
                float n;
                if (!Number(v, n)) return wrong();
                return FieldValue(n);
            }
            case FieldType::Text:
                if (!v.is_string()) return wrong();
                return FieldValue(v.get<std::string>());
            case FieldType::Enum: {
                if (!v.is_string()) return wrong();
                const auto& s = v.get_ref<const std::string&>();
                // The field's value is the position of the name in enumNames, so the second name
                // gives 1. The order of that list must therefore agree with what the field's
                // setter expects. Matching is exact, including case.
                for (size_t i = 0; i < f.enumNames.size(); ++i)
                    if (f.enumNames[i] == s) return FieldValue(static_cast<int>(i));
                std::string names;
                for (const auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
                why = "expected one of " + names + ", got " + Quote(v);
                return std::nullopt;
            }
            case FieldType::Vector2: {
                float n[2];
                if (!Numbers(v, 2, 2, n)) return wrong();
                return FieldValue(Vector2{n[0], n[1]});
            }
            case FieldType::Vector3: {
                Vector3 out;
                if (!ReadVector3(v, out, 0)) return wrong();
                return FieldValue(out);
            }
            case FieldType::Color: {
                Color c;
                if (ReadColor(v, c)) return FieldValue(c);
                // A list of three or four numbers has the right shape, so its trouble is the
                // range, and the message says so. [1.5, 0, 0] ends up here, while [1, 0] or a
                // misspelt hex text gets the general message below.
                if (v.is_array() && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }) &&
                    (v.size() == 3 || v.size() == 4)) {
                    why = "a colour channel goes from 0 to 1, got " + v.dump().substr(0, 60);
                    return std::nullopt;
                }
                return wrong();
            }
            case FieldType::Asset:
            case FieldType::Template: {
                if (!v.is_string()) return wrong();
                std::string address = v.get<std::string>();
                // An empty address has to be let through before the next test, because
                // IsSafeAddress refuses empty texts.
                if (address.empty()) return FieldValue(address);
                if (!IsSafeAddress(address)) {
                    why = "the address " + Quote(v) + " leaves Data/";
                    return std::nullopt;
                }
                // A template address must have a file, or else be accepted by the installed check,
                // which is asked only when the file is missing. For an asset just the form of the
                // address is tested, so a missing asset file goes unnoticed at this point.
                if (f.type == FieldType::Template && !TemplateFileExists(address) &&
                    !(TemplateCheck() && TemplateCheck()(address))) {
                    why = "no template at address " + Quote(v);
                    return std::nullopt;
                }
                return FieldValue(address);
            }
            case FieldType::TextList: {
                if (!v.is_array()) return wrong();
                std::vector<std::string> out;
                for (const auto& e : v) {
                    // One entry of another type refuses the whole list; nothing is taken in part.
                    if (!e.is_string()) return wrong();
                    out.push_back(e.get<std::string>());
                }
                return FieldValue(std::move(out));
            }
            case FieldType::Points: {
                if (!v.is_array()) return wrong();
                // Tested before reserve, so that an oversized list is refused before memory is set
                // aside for it.
                if (v.size() > kMaxPoints) {
                    why = std::to_string(v.size()) + " points, more than " + std::to_string(kMaxPoints);
                    return std::nullopt;
                }
                std::vector<Vector3> out;
                out.reserve(v.size());
                for (const auto& e : v) {
                    Vector3 p;
                    // One point is appended per good entry, so out.size() in the message is the
                    // index of the entry being read.
                    if (!ReadVector3(e, p, 0)) {
                        why = "point " + std::to_string(out.size()) + ": expected [x, y] or [x, y, z], got " + Quote(e);
                        return std::nullopt;
                    }
                    out.push_back(p);
                }
                return FieldValue(std::move(out));
            }
            case FieldType::Tiles: return ConvertTiles(v, why);
            case FieldType::Reference:
            case FieldType::ReferenceList:
            // SetFields sets these types aside before it calls Convert, so they arrive here only
            // as the argument of a call, where they are refused.
            case FieldType::Calls: break;  // set once the tree exists
        }
        return wrong();
    }

    // Reads a tile map as a whole: the first mistake refuses the field, and no partly read map
    // reaches the component. All three keys may be left out, and tiles then keeps its initial
    // value for them.
    std::optional<FieldValue> ConvertTiles(const json& v, std::string& why) {
        if (!v.is_object()) {
            why = std::string("expected ") + FieldTypeName(FieldType::Tiles) + ", got " + Quote(v);
            return std::nullopt;
        }
        TileRows tiles;
        for (const auto& [key, value] : v.items()) {
            if (key == "origin") {
                float n[2];
                // [2.0, 0] passes and [2.5, 0] does not. Within a million either way a float holds
                // whole numbers exactly, so the casts below lose nothing.
                if (!Numbers(value, 2, 2, n) || std::floor(n[0]) != n[0] || std::floor(n[1]) != n[1] ||
                    std::fabs(n[0]) > 1e6f || std::fabs(n[1]) > 1e6f) {
                    why = "origin: expected whole cells [x, y], got " + Quote(value);
                    return std::nullopt;
                }
                tiles.originX = static_cast<int>(n[0]);
                tiles.originY = static_cast<int>(n[1]);
            } else if (key == "legend") {
                if (!value.is_object()) {
                    why = "legend: expected {\"character\": \"tile name\"}, got " + Quote(value);
                    return std::nullopt;
                }
                for (const auto& [ch, name] : value.items()) {
                    // A key that is not one byte long becomes 0 and fails the range test below.
                    // That covers an empty key, "ab", and a non-ASCII character, which takes
                    // several bytes in UTF-8.
                    unsigned char c = ch.size() == 1 ? static_cast<unsigned char>(ch[0]) : 0;
                    if (c < 0x20 || c > 0x7e) {
                        why = "legend: a key is one printable ASCII character, not " + json(ch).dump();
                        return std::nullopt;
                    }
                    if (!name.is_string() ||
                        (!name.get_ref<const std::string&>().empty() && !IsSafeAddress(name.get_ref<const std::string&>()))) {
                        why = "legend \"" + ch + "\": expected a tile name inside Data/, got " + Quote(name);
                        return std::nullopt;
                    }
                    tiles.legend[ch[0]] = name.get<std::string>();
                }
            } else if (key == "rows") {
                if (!value.is_array()) {
                    why = "rows: expected a list of texts, got " + Quote(value);
                    return std::nullopt;
                }
                if (value.size() > kMaxTileRows) {
                    why = "rows: " + std::to_string(value.size()) + " rows, more than " + std::to_string(kMaxTileRows);
                    return std::nullopt;
                }
                for (const auto& row : value) {
                    // Good rows are appended one by one, so the number collected so far is the
                    // index of this row.
                    std::string label = "rows[" + std::to_string(tiles.rows.size()) + "]";
                    if (!row.is_string()) {
                        why = label + ": expected a text, got " + Quote(row);
                        return std::nullopt;
                    }
                    const auto& text = row.get_ref<const std::string&>();
                    // Length is counted in bytes, which equals cells because the rows accept just
                    // the ASCII characters a legend can define, and the space.
                    if (text.size() > kMaxTileRowCells) {
                        why = label + ": " + std::to_string(text.size()) + " cells, more than " +
                              std::to_string(kMaxTileRowCells);
                        return std::nullopt;
                    }
                    tiles.rows.push_back(text);
                }
            } else {
                why = "unknown key \"" + key + "\" (origin, legend, rows)";
                return std::nullopt;
            }
        }
        // Runs after all keys are read, so it does not matter whether the legend or the rows come
        // first. With a legend holding only "#", the row "# x" is refused at column 2. A space
        // needs no legend entry.
        for (size_t r = 0; r < tiles.rows.size(); ++r)
            for (size_t c = 0; c < tiles.rows[r].size(); ++c) {
                char ch = tiles.rows[r][c];
                if (ch != ' ' && !tiles.legend.count(ch)) {
                    why = "rows[" + std::to_string(r) + "] column " + std::to_string(c) + ": '" + std::string(1, ch) +
                          "' is not in the legend";
                    return std::nullopt;
                }
            }
        return FieldValue(std::move(tiles));
    }

    void Set(Component& c, const KindDef& kind, const FieldDef& f, const FieldValue& value, const std::string& file,
             const std::string& path) {
        // A setter may reject a value by throwing. The exception becomes one counted error here,
        // so a single bad field does not end the load.
        try {
            f.set(c, value);
        } catch (const std::exception& e) {
            Error(file, path, kind.name + "." + f.name, e.what());
        }
    }

    // Sets the fields written in the object (every key but "kind"); the
    // others take their defaults unless this only overrides a template's.
    void SetFields(Component& c, const KindDef& kind, const json& fields, const Scope& refScope, const std::string& file,
                   const std::string& path, bool applyDefaults) {
        // Marks, by position in kind.fields, the fields that got a value from the file, so that
        // the loop at the end gives defaults to the rest.
        std::vector<bool> written(kind.fields.size(), false);
        for (const auto& [key, value] : fields.items()) {
            if (key == "kind") continue;
            // Field must return a pointer into kind.fields, because the position used for written
            // is worked out from its distance to the start of that vector.
            const FieldDef* f = kind.Field(key);
            if (!f) {
                Error(file, path, kind.name + "." + key, "no such field");
                continue;
            }
            // A value that cannot be taken leaves the field at its default;
            // a reference holds its default until the tree exists.
            const size_t index = static_cast<size_t>(f - kind.fields.data());
            if (f->type == FieldType::Reference || f->type == FieldType::ReferenceList || f->type == FieldType::Calls) {
                // Only the shape is checked here, as paths cannot be resolved yet. A single
                // reference may be null, a list entry may not. ResolveReferences and AddCall read
                // these values without testing their types, so a looser check here would make them
                // throw.
                bool ok = f->type == FieldType::Reference ? (value.is_string() || value.is_null()) : value.is_array();
                if (ok && f->type == FieldType::ReferenceList)
                    for (const auto& e : value) ok = ok && e.is_string();
                if (ok && f->type == FieldType::Calls)
                    for (const auto& e : value)
                        ok = ok && e.is_object() && e.contains("target") && e["target"].is_string() && e.contains("call") &&
                             e["call"].is_string();
                if (!ok) {
                    Error(file, path, kind.name + "." + key,
                          std::string("expected ") + FieldTypeName(f->type) + ", got " + Quote(value));
                    continue;
                }
                // The field is not marked as written, so it receives its default now. That default
                // stays in place if the path later turns out to lead nowhere.
                m_references.push_back({&c, &kind, f, value, &refScope, file, path});
                continue;
            }
            std::string why;
            auto converted = Convert(*f, value, why);
            if (!converted) {
                Error(file, path, kind.name + "." + key, why);
                continue;
            }
            // Marked before the setter runs, so a value the setter rejects by throwing is not
            // followed by the default.
            written[index] = true;
            Set(c, kind, *f, *converted, file, path);
        }
        if (!applyDefaults) return;
        for (size_t i = 0; i < kind.fields.size(); ++i)
            if (!written[i]) Set(c, kind, kind.fields[i], kind.fields[i].defaultValue, file, path);
    }

    // Sets the waiting references in the order they were recorded. A template's own values are
    // recorded before the overrides of its instance, so when both set the same field the override
    // is set last and wins. The scopes must have their roots by now.
    void ResolveReferences() {
        // Setters may add references of their own in theory; walk by index.
        for (size_t i = 0; i < m_references.size(); ++i) {
            PendingReference& p = m_references[i];
            const std::string field = p.kind->name + "." + p.field->name;
            // A path that finds nothing is a counted error. One that fits several objects is only
            // a warning, and the first match is used, so it does not make a file count as broken.
            auto lookup = [&](const std::string& path) -> GameObject* {
                Resolved r = p.scope->Find(path);
                if (!r.object) {
                    Error(p.file, p.path, field, "no object at path \"" + path + "\"");
                    return nullptr;
                }
                if (r.ambiguous)
                    Log::Warning("[SceneFiles] " + p.file + ": " + p.path + ": " + field + ": the path \"" + path +
                                 "\" names several objects; the first is used");
                return r.object;
            };
            if (p.field->type == FieldType::Calls) {
                CallList calls;
                bool ok = true;
                // AddCall stands before "&& ok" so that it runs for each entry even after one has
                // failed, and all mistakes of the list are reported in one load. The list is set
                // only when none failed.
                for (size_t c = 0; c < p.value.size(); ++c) ok = AddCall(p, field + "[" + std::to_string(c) + "]", p.value[c], lookup, calls) && ok;
                if (ok) Set(*p.component, *p.kind, *p.field, FieldValue(std::move(calls)), p.file, p.path);
                continue;
            }
            if (p.field->type == FieldType::Reference) {
                GameObject* target = p.value.is_null() ? nullptr : lookup(p.value.get<std::string>());
                // A written null sets the field to no object, whereas a path that was not found
                // leaves the field as it was.
                if (!p.value.is_null() && !target) continue;
                Set(*p.component, *p.kind, *p.field, FieldValue(target), p.file, p.path);
            } else {
                std::vector<GameObject*> targets;
                bool ok = true;
                for (const auto& e : p.value) {
                    GameObject* t = lookup(e.get<std::string>());
                    // The loop carries on after a miss so that further missing paths are logged as
                    // well. A single miss keeps the whole list from being set, so no null ends up
                    // among the targets.
                    ok = ok && t;
                    targets.push_back(t);
                }
                if (ok) Set(*p.component, *p.kind, *p.field, FieldValue(std::move(targets)), p.file, p.path);
            }
        }
        m_references.clear();
    }

    // One call of an event list: {"target": path, "call": "Kind.Method" or "GameObject.SetActive",
    // "argument": value}. The object is held weakly and its component looked up when called,
    // so a call never reaches an object that has gone.
    template <class Lookup>
    bool AddCall(const PendingReference& p, const std::string& field, const json& entry, Lookup& lookup, CallList& calls) {
        // SetFields has already checked that both keys exist and hold texts, which is what allows
        // reading them without a test.
        const std::string& path = entry["target"].get_ref<const std::string&>();
        const std::string& call = entry["call"].get_ref<const std::string&>();
        // Splits at the first dot: "Door.Open" gives the kind "Door" and the method "Open".
        // "Door", ".Open" and "Door." are refused because one half is missing.
        const size_t dot = call.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
            Error(p.file, p.path, field, "expected \"Kind.Method\", got " + Quote(entry["call"]));
            return false;
        }
        const std::string kindName = call.substr(0, dot), methodName = call.substr(dot + 1);
        // Null means that no argument was written, which differs from an argument written as null.
        const json* argument = entry.contains("argument") ? &entry["argument"] : nullptr;
        for (const auto& [key, value] : entry.items())
            if (key != "target" && key != "call" && key != "argument") {
                Error(p.file, p.path, field, "no such key \"" + key + "\" in a call");
                return false;
            }
        GameObject* target = lookup(path);
        if (!target) return false;
        Ref<GameObject> weak(target);
        // Put together now and copied into the calls below, because the pending reference it is
        // made from is cleared long before a call runs.
        const std::string where = p.file + ": " + p.path + ": " + field;
        // Handled before the registry is asked, so in a call this name always means the object
        // itself and never a component kind.
        if (kindName == "GameObject") {
            if (methodName != "SetActive") {
                Error(p.file, p.path, field, "GameObject has no method \"" + methodName + "\" (SetActive only)");
                return false;
            }
            if (!argument || !argument->is_boolean()) {
                Error(p.file, p.path, field, "GameObject.SetActive takes a boolean argument");
                return false;
            }
            const bool on = argument->get<bool>();
            calls.Add([weak, on, where] {
                if (auto* go = weak.Get()) go->SetActive(on);
                else Log::Warning("[SceneFiles] " + where + ": the called object has gone");
            });
            return true;
        }
        const KindDef* kind = ComponentKinds::Find(kindName);
        if (!kind) {
            Error(p.file, p.path, field, "unknown component kind \"" + kindName + "\"");
            return false;
        }
        const MethodDef* method = kind->Method(methodName);
        if (!method) {
            Error(p.file, p.path, field, kindName + " has no method \"" + methodName + "\"");
            return false;
        }
        // Tests now that the component is there, so that a wrong target shows up at load. The
        // component found is not kept, since it may be gone by the time of the call.
        if (!kind->find(*target)) {
            Error(p.file, p.path, field, "the object at \"" + path + "\" has no " + kindName);
            return false;
        }
        FieldValue value;
        if (method->takesArgument) {
            if (!argument) {
                Error(p.file, p.path, field, call + " takes an argument");
                return false;
            }
            // Convert needs a field description, so one is made with just its type set. Arguments
            // thereby follow the same rules as field values.
            FieldDef type;
            type.type = method->argumentType;
            std::string why;
            auto converted = Convert(type, *argument, why);
            if (!converted) {
                Error(p.file, p.path, field, "argument: " + why);
                return false;
            }
            value = std::move(*converted);
        } else if (argument) {
            Error(p.file, p.path, field, call + " takes no argument");
            return false;
        }
        // The kind is looked up again when called: the registry may have replaced it since.
        calls.Add([weak, kindName, methodName, value, where] {
            GameObject* go = weak.Get();
            // Each step gives null when the one before it did, so the single test of m covers an
            // object that has gone, a kind no longer registered, a removed component and a missing
            // method.
            const KindDef* k = go ? ComponentKinds::Find(kindName) : nullptr;
            Component* c = k ? k->find(*go) : nullptr;
            const MethodDef* m = c ? k->Method(methodName) : nullptr;
            if (!m) {
                Log::Warning("[SceneFiles] " + where + ": the called " + kindName + "." + methodName + " has gone");
                return;
            }
            m->call(*c, value);
        });
        return true;
    }

    // ---- objects --------------------------------------------------------------

    void AddComponents(GameObject& go, const json& list, const Scope& scope, const std::string& path) {
        // Adds the components in file order. A bad entry is logged and skipped, and the ones after
        // it are still added. Paths in their fields are looked up in the scope passed in, which
        // for components written on an instance is that of the outer file.
        if (!list.is_array()) {
            Error(scope.file, path, "components", "expected a list, got " + Quote(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            std::string slot = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("kind") || !c["kind"].is_string()) {
                Error(scope.file, path, slot, "expected {\"kind\": name, fields...}, got " + Quote(c));
                continue;
            }
            const std::string& kindName = c["kind"].get_ref<const std::string&>();
            const KindDef* kind = ComponentKinds::Find(kindName);
            if (!kind) {
                Error(scope.file, path, slot, "unknown component kind \"" + kindName + "\"");
                continue;
            }
            Component* added = nullptr;
            try {
                // The fields are set right after the component is added, while the root above it
                // is still inactive. When adding throws or gives null, there is nothing to set and
                // the loop moves on.
                added = kind->add(go);
            } catch (const std::exception& e) {
                Error(scope.file, path, slot, kindName + " could not be added: " + e.what());
            }
            if (added) SetFields(*added, *kind, c, scope, scope.file, path, true);
        }
    }

    // The transform values written on an object node.
    void ApplyObjectValues(GameObject& go, const json& node, const Scope& scope, const std::string& path,
                           bool& active) {
        // Only keys that are present change anything, so on an instance the template's values stay
        // where the node is silent. active is handed back and not applied, because the caller
        // decides when the object may wake.
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean())
                active = it->get<bool>();
            else
                Error(scope.file, path, "active", "expected a boolean, got " + Quote(*it));
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (it->is_string())
                go.SetTag(it->get<std::string>());
            else
                Error(scope.file, path, "tag", "expected a text, got " + Quote(*it));
        }
        if (auto it = node.find("layer"); it != node.end()) {
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31)
                go.SetLayer(it->get<int>());
            else
                Error(scope.file, path, "layer", "expected a layer from 0 to 31, got " + Quote(*it));
        }
        Transform* t = go.transform();
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 p;
            if (ReadVector3(*it, p, 0))
                t->SetLocalPosition(p);
            else
                Error(scope.file, path, "position", "expected [x, y] or [x, y, z], got " + Quote(*it));
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            float r;
            if (Number(*it, r))
                t->SetLocalRotation(r);
            else
                Error(scope.file, path, "rotation", "expected degrees about z, got " + Quote(*it));
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 s;
            float uniform;
            // A plain number scales all axes, so 2 gives (2, 2, 2). [2, 3] gives (2, 3, 1): z
            // defaults to 1 because 0 would flatten the object.
            if (Number(*it, uniform))
                t->SetLocalScale({uniform, uniform, uniform});
            else if (ReadVector3(*it, s, 1))
                t->SetLocalScale(s);
            else
                Error(scope.file, path, "scale", "expected a number, [x, y] or [x, y, z], got " + Quote(*it));
        }
    }

    // Builds one object node (and its children) under the parent; the object
    // is left inactive when it is a root of this build, so that nothing wakes
    // before its fields are set. Null when the node builds nothing.
    GameObject* BuildObject(const json& node, Transform* parent, const Scope& scope, const std::string& parentPath,
                            bool isRoot, bool* activeOut) {
        if (!node.is_object()) {
            Error(scope.file, parentPath, "", "an object entry must be {\"name\": ...}, got " + Quote(node));
            return nullptr;
        }
        // A node without a usable name is an error, but a plain object is still built under this
        // one.
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            name = it->get<std::string>();
        else
            Error(scope.file, Join(parentPath, "?"), "name", "every object has a name");
        // Returning here drops the node with all its children, as no path could lead to or through
        // it.
        if (auto why = BadName(name)) {
            Error(scope.file, Join(parentPath, Quote(json(name))), "name", *why);
            return nullptr;
        }
        const std::string path = Join(parentPath, name);
        // An unknown key is counted as an error, which exposes misspellings, and the object is
        // built all the same.
        for (const auto& [key, value] : node.items()) {
            static const char* const known[] = {"name",  "active",     "tag",      "layer",    "position", "rotation",
                                                "scale", "components", "children", "template", "overrides"};
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
                std::end(known))
                Error(scope.file, path, key, "no such object key");
        }
        // Tested before the level is added, so the deepest object allowed stands at level 200.
        // Levels inside template instances count too, because BuildInstance comes back through
        // this method for the template's root.
        if (m_depth >= kMaxObjectDepth) {
            Error(scope.file, path, "children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        // Takes the level off again on every way out of this method, including the early return
        // for instances and an exception.
        struct Deeper {
            int& d;
            explicit Deeper(int& depth) : d(depth) { ++d; }
            ~Deeper() { --d; }
        } deeper(m_depth);
        if (node.contains("template")) return BuildInstance(node, parent, scope, path, isRoot, activeOut);
        if (node.contains("overrides")) Error(scope.file, path, "overrides", "only a template instance has overrides");

        GameObject* go = GameObject::Create(name, parent);
        ++objects;
        // Must come before the components are added. Descendants need no such step, as they are
        // created below an object that is already inactive.
        if (isRoot) go->SetActive(false);
        bool active = true;
        ApplyObjectValues(*go, node, scope, path, active);
        if (auto it = node.find("components"); it != node.end()) AddComponents(*go, *it, scope, path);
        BuildChildren(*go, node, scope, path);
        Finish(*go, isRoot, active, activeOut);
        return go;
    }

    void BuildChildren(GameObject& go, const json& node, const Scope& scope, const std::string& path) {
        auto it = node.find("children");
        if (it == node.end()) return;
        if (!it->is_array()) {
            Error(scope.file, path, "children", "expected a list, got " + Quote(*it));
            return;
        }
        // The list of children is read afresh for each node, so a node is compared with those just
        // built and, on an instance, with those the template brought along. When names clash, the
        // first object stays and the later node is skipped.
        for (const auto& child : *it)
            if (Unique(child, go.transform()->children(), scope, path)) BuildObject(child, go.transform(), scope, path, false, nullptr);
    }

    // The name a node's object will carry: its own, or its template root's.
    std::string NodeName(const json& node) {
        // An empty result means that no usable name could be found, and Unique then leaves the
        // matter to the build.
        if (!node.is_object()) return {};
        if (auto it = node.find("name"); it != node.end()) return it->is_string() ? it->get<std::string>() : std::string();
        auto t = node.find("template");
        if (t == node.end() || !t->is_string() || !IsSafeAddress(t->get_ref<const std::string&>())) return {};
        // Reads quietly, because the build will open the same file soon and report what is wrong
        // with it.
        DocumentPtr doc = Template(t->get<std::string>(), false);
        if (!doc) return {};
        const json& root = doc->json()["root"];
        auto n = root.find("name");
        return n != root.end() && n->is_string() ? n->get<std::string>() : std::string();
    }

    // False, with an error, when an object already under the parent carries
    // the node's name: a path to either would name both.
    template <class Siblings>
    bool Unique(const json& node, const Siblings& siblings, const Scope& scope, const std::string& parentPath) {
        const std::string name = NodeName(node);
        if (name.empty()) return true;  // refused by the build, with its own error
        for (const auto* sibling : siblings) {
            const GameObject* g = Object(sibling);
            if (g && g->name() == name) {
                Error(scope.file, Join(parentPath, name), "name",
                      "another object under the same parent is already named " + Quote(json(name)));
                return false;
            }
        }
        return true;
    }
    // This pair lets Unique run over the children of a transform as well as over a list of root
    // objects.
    static const GameObject* Object(const Transform* t) { return t->gameObject(); }
    static const GameObject* Object(const GameObject* g) { return g; }

    // A root is not switched on here. Its wanted state goes back to the caller, which applies it
    // after references are resolved. Other objects get theirs at once, which wakes nothing while
    // the root above them is inactive.
    void Finish(GameObject& go, bool isRoot, bool active, bool* activeOut) {
        if (isRoot) {
            if (activeOut) *activeOut = active;
        } else {
            go.SetActive(active);
        }
    }

    // A template instance: the template's root with the instance's values,
    // overrides, components and children on top.
    GameObject* BuildInstance(const json& node, Transform* parent, const Scope& outer, const std::string& path,
                              bool isRoot, bool* activeOut) {
        const json& addressValue = node["template"];
        if (!addressValue.is_string()) {
            Error(outer.file, path, "template", "expected a template address, got " + Quote(addressValue));
            return nullptr;
        }
        const std::string address = addressValue.get<std::string>();
        if (!IsSafeAddress(address)) {
            Error(outer.file, path, "template", "the address " + Quote(addressValue) + " leaves Data/Templates");
            return nullptr;
        }
        // The stack holds the templates being built around this one. If A contains B and B
        // contains A, the stack is A, B when A comes up again, and the message reads "A -> B ->
        // A". Without this test the build would go round until the depth limit stopped it.
        if (std::find(m_templateStack.begin(), m_templateStack.end(), address) != m_templateStack.end()) {
            std::string chain;
            for (const auto& a : m_templateStack) chain += a + " -> ";
            Error(outer.file, path, "template", "a cycle of template instances: " + chain + address);
            return nullptr;
        }
        if (static_cast<int>(m_templateStack.size()) >= kMaxTemplateDepth) {
            Error(outer.file, path, "template",
                  "template instances nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
            return nullptr;
        }
        DocumentPtr doc = Template(address);
        // The reader has logged why the file failed. This adds where the instance stands, and as a
        // failed read is cached, later instances of that address log only this line.
        if (!doc) {
            Error(outer.file, path, "template", "no readable template at address \"" + address + "\"");
            return nullptr;
        }
        // The address is on the stack just while the template's own content is built. Children
        // written on the instance come after the pop, so an instance of A may hold another
        // instance of A without being taken for a cycle.
        m_templateStack.push_back(address);
        // The reference stays good while nested instances add more scopes, because a deque does
        // not move its elements when it grows at the end.
        Scope& inner = m_scopes.emplace_back();
        inner.file = doc->file() + " (instance " + path + " of " + outer.file + ")";
        bool templateActive = true;
        // Built as a root whatever the instance is, so that it stays inactive until the instance's
        // own values are on it, and so that the template's active state comes back in
        // templateActive.
        GameObject* go = BuildObject(doc->json()["root"], parent, inner, "", true, &templateActive);
        m_templateStack.pop_back();
        if (!go) return nullptr;
        // Has to be set before ApplyOverrides, which looks up paths in this scope. References
        // recorded during the build hold the scope's address and see the root once they are
        // resolved.
        inner.root = go;
        if (auto it = node.find("name"); it != node.end() && it->is_string()) go->SetName(it->get<std::string>());
        // The template's state applies unless the instance writes "active" itself.
        bool active = templateActive;
        ApplyObjectValues(*go, node, outer, path, active);
        // Overrides come before the instance's own components and children, so they reach what the
        // template built and not what this node is about to add.
        if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*it, inner, outer, path);
        if (auto it = node.find("components"); it != node.end()) AddComponents(*go, *it, outer, path);
        BuildChildren(*go, node, outer, path);
        Finish(*go, isRoot, active, activeOut);
        return go;
    }

    // [{"path": "Sign", "kind": "SpriteRenderer", "fields": {...}}, {"path": "Door", "active": false}]
    void ApplyOverrides(const json& list, const Scope& inner, const Scope& outer, const std::string& path) {
        if (!list.is_array()) {
            Error(outer.file, path, "overrides", "expected a list, got " + Quote(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& o = list[i];
            std::string slot = "overrides[" + std::to_string(i) + "]";
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                Error(outer.file, path, slot, "expected {\"path\": ..., \"kind\": ..., \"fields\": {...}}, got " + Quote(o));
                continue;
            }
            const std::string target = o["path"].get<std::string>();
            // For log lines: the object's path as seen from the outer file. An instance at "Hall"
            // and the target "Sign" give "Hall/Sign"; "" and "." mean the instance's root and give
            // "Hall".
            const std::string where = target.empty() || target == "." ? path : path + "/" + target;
            Resolved r = inner.Find(target);
            if (!r.object) {
                Error(outer.file, path, slot, "the template has no object at path \"" + target + "\"");
                continue;
            }
            for (const auto& [key, value] : o.items())
                if (key != "path" && key != "kind" && key != "fields" && key != "active")
                    Error(outer.file, where, slot + "." + key, "no such override key (path, kind, fields, active)");
            if (auto a = o.find("active"); a != o.end()) {
                if (a->is_boolean())
                    r.object->SetActive(a->get<bool>());
                else
                    Error(outer.file, where, slot + ".active", "expected a boolean, got " + Quote(*a));
            }
            if (!o.contains("kind")) {
                if (o.contains("fields")) Error(outer.file, where, slot, "fields are overridden on a component \"kind\"");
                continue;
            }
            if (!o["kind"].is_string()) {
                Error(outer.file, where, slot + ".kind", "expected a component kind, got " + Quote(o["kind"]));
                continue;
            }
            const std::string kindName = o["kind"].get<std::string>();
            const KindDef* kind = ComponentKinds::Find(kindName);
            if (!kind) {
                Error(outer.file, where, slot + ".kind", "unknown component kind \"" + kindName + "\"");
                continue;
            }
            // An override changes a component the template already has and never adds one. Adding
            // is done through "components" on the instance.
            Component* c = kind->find(*r.object);
            if (!c) {
                Error(outer.file, where, slot + ".kind", "the object has no " + kindName);
                continue;
            }
            auto f = o.find("fields");
            if (f == o.end()) continue;
            if (!f->is_object()) {
                Error(outer.file, where, slot + ".fields", "expected {\"field\": value}, got " + Quote(*f));
                continue;
            }
            // Values written in the outer file: its paths are the outer file's.
            SetFields(*c, *kind, *f, outer, outer.file, where, false);
        }
    }

    // Read once per load. The count reads ahead quietly and keeps its copies
    // apart, so that the build still reports what is wrong with a file.
    DocumentPtr Template(const std::string& address, bool log = true) {
        // Quiet and reporting reads have separate caches. With a shared one, a broken file first
        // met by the count would be cached as null, and the build would never log the reason.
        // Failed reads are cached too, so a missing file is opened once per cache.
        auto& cache = log ? m_templates : m_peeked;
        auto it = cache.find(address);
        if (it != cache.end()) return it->second;
        if (!log) ++t_quiet;
        DocumentPtr doc = ReadTemplateFile(address);
        if (!log) {
            --t_quiet;
            m_peeked[address] = doc;
            return doc;
        }
        m_templates[address] = doc;
        return doc;
    }

    // ---- the object limit ---------------------------------------------------

    // The template instance of the counted file that builds the most.
    struct Heaviest {
        uint64_t objects = 0;
        // An empty address means that no instance has been recorded.
        std::string path, address;
    };

    // How many objects a node builds, template contents included, counted
    // without building anything. Instances the build refuses (a cycle, too
    // deep, no readable template) count for nothing, as they build nothing.
    uint64_t CountNode(const json& node, const std::string& parentPath, int depth, Heaviest* heaviest) {
        if (!node.is_object() || depth > kMaxObjectDepth) return 0;
        std::string name = "?";
        if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
        const std::string path = Join(parentPath, name);
        uint64_t n = 1;
        auto t = node.find("template");
        if (t != node.end()) {
            // This replaces the 1 above instead of adding to it, because the instance node and the
            // template's root are one object. A template with a root and two children counts 3,
            // and its instance with one child of its own counts 4.
            n = t->is_string() ? CountTemplate(t->get<std::string>()) : 0;
            // A refused instance builds none of its own children either, so they are not counted.
            if (n == 0) return 0;
        }
        if (auto c = node.find("children"); c != node.end() && c->is_array())
            for (const auto& child : *c) n = AddCapped(n, CountNode(child, path, depth + 1, heaviest));
        // n includes the children written on the instance, so when one instance stands inside
        // another, the outer one has more and is recorded. Between equals the first stays.
        // CountTemplate passes null, which limits the record to instances written in the counted
        // file itself.
        if (heaviest && t != node.end() && n > heaviest->objects) *heaviest = {n, path, t->get<std::string>()};
        return n;
    }

    uint64_t CountTemplate(const std::string& address) {
        // These are the same refusals as in BuildInstance and must stay in step with them, or the
        // count would differ from what gets built.
        if (!IsSafeAddress(address) ||
            std::find(m_templateStack.begin(), m_templateStack.end(), address) != m_templateStack.end() ||
            static_cast<int>(m_templateStack.size()) >= kMaxTemplateDepth)
            return 0;
        // What a template builds depends on how deep it stands (the depth limit
        // cuts it short), so the count is kept per depth.
        const auto key = std::make_pair(address, m_templateStack.size());
        // Keeps counting cheap where building would not be. If each template of a chain holds ten
        // instances of the next, the total grows tenfold per level, while each file is walked once
        // per depth.
        if (auto it = m_counts.find(key); it != m_counts.end()) return it->second;
        DocumentPtr doc = Template(address, false);
        uint64_t n = 0;
        if (doc) {
            m_templateStack.push_back(address);
            n = CountNode(doc->json()["root"], "", 0, nullptr);
            m_templateStack.pop_back();
        }
        m_counts[key] = n;
        return n;
    }

    // False, with one error naming the instance that fans out, when the nodes
    // would build more objects than one load may.
    bool WithinLimit(const Document& document) {
        // Finishes before any object is created, so a refused load leaves nothing to clean up. A
        // total equal to the limit is still accepted.
        Heaviest heaviest;
        uint64_t total = 0;
        if (document.kind() == DocumentKind::Scene) {
            for (const auto& node : document.json()["objects"]) total = AddCapped(total, CountNode(node, "", 0, &heaviest));
        } else {
            total = CountNode(document.json()["root"], "", 0, &heaviest);
        }
        if (total <= kMaxObjects) return true;
        std::string what = "would build " + std::to_string(total) + " objects, more than the " +
                           std::to_string(kMaxObjects) + " one load may build";
        if (!heaviest.address.empty()) {
            what += "; the instance of template \"" + heaviest.address + "\" alone builds " + std::to_string(heaviest.objects);
            // Down through the instances that alone break the limit, to the
            // template whose own instances fan out: that is the file to mend.
            const auto stack = m_templateStack;
            // Suppose the limit were 1000, C built 100 objects, B held twenty C (2001 in all) and
            // A held one B (2002). The search starts at A, finds B above the limit and moves to
            // it, then finds C below the limit and stops. The message names B and its place in A's
            // file.
            std::string address = heaviest.address, inFile, atPath;
            uint64_t builds = heaviest.objects;
            for (int level = 0; level < kMaxTemplateDepth; ++level) {
                DocumentPtr doc = Template(address, false);
                if (!doc) break;
                // Each step goes on the stack so that the count below sees the depth and the
                // cycles that hold at that place.
                m_templateStack.push_back(address);
                Heaviest inner;
                CountNode(doc->json()["root"], "", 0, &inner);
                if (inner.address.empty() || inner.objects <= kMaxObjects) break;
                address = inner.address;
                inFile = doc->file();
                atPath = inner.path;
                builds = inner.objects;
            }
            // The loop may stop at any level, so the saved stack is put back for the build that
            // follows.
            m_templateStack = stack;
            if (!inFile.empty())
                what += "; the template that fans out is \"" + address + "\": its instance at " + inFile + ": " + atPath +
                        " builds " + std::to_string(builds);
            LogError(document.file(), heaviest.path, "template", what);
        } else
            LogError(document.file(), "", "", what);
        return false;
    }

    // The reference stays valid as further scopes are added. The caller must set roots or root on
    // it after building and before ResolveReferences.
    Scope& NewScope(const std::string& file) {
        Scope& s = m_scopes.emplace_back();
        s.file = file;
        return s;
    }

private:
    std::vector<PendingReference> m_references;
    // Addresses of the templates now being built or counted, outermost first. It serves both the
    // cycle test and the depth limit, so pushes and pops must match.
    std::vector<std::string> m_templateStack;
    std::deque<Scope> m_scopes;  // stable addresses: pending references point at them
    // Read with errors logged, for the build. A null entry stands for a file that could not be
    // read.
    std::map<std::string, DocumentPtr> m_templates;
    // Read quietly, for counting and for finding names ahead of the build.
    std::map<std::string, DocumentPtr> m_peeked;
    std::map<std::pair<std::string, size_t>, uint64_t> m_counts;
    // How many BuildObject calls are open, across template borders.
    int m_depth = 0;

public:
    // The template being instantiated, so that an instance of itself is a cycle.
    void EnterTemplate(const std::string& address) { m_templateStack.push_back(address); }
};

std::string AfterPrefix(const std::string& what) {
    // nlohmann's messages start with "[json.exception.parse_error.101] ".
    auto close = what.find("] ");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 2 skips the bracket and the space, and a message of another form is returned whole.
    return what.rfind("[json.exception", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
}

DocumentPtr ReadFile(const std::string& relative, DocumentKind kind) {
    const std::string full = Paths::Data(relative);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        LogError(relative, "", "", "no such file");
        return nullptr;
    }
    auto size = std::filesystem::file_size(full, ec);
    if (ec) {
        LogError(relative, "", "", "cannot be read: " + ec.message());
        return nullptr;
    }
    // Tested before the buffer is allocated, so the file's size cannot force a huge allocation.
    // Shifting right by 20 turns bytes into megabytes: 8388608 would print as 8.
    if (size > kMaxFileBytes) {
        LogError(relative, "", "", std::to_string(size) + " bytes, more than the " +
                                       std::to_string(kMaxFileBytes >> 20) + " MB a scene or template file may hold");
        return nullptr;
    }
    // Binary mode keeps the bytes as they are. On Windows, text mode turns line ends of two
    // characters into one, and the read would then yield fewer bytes than file_size promised and
    // fail.
    std::ifstream in(full, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // The read must deliver the full size, so a file that shrinks in between is reported as
    // unreadable. An empty file passes here and is refused by ParseDocument as invalid JSON.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        LogError(relative, "", "", "cannot be read");
        return nullptr;
    }
    return ParseDocument(text, kind, relative);
}

}  // namespace

// ---- addresses ------------------------------------------------------------------

bool IsSafeAddress(std::string_view address) {
    // Judges the text alone and does not touch the disk. An address is made of names joined by
    // "/", none of them empty, "." or "..", and without control characters, backslash or colon.
    // "Props/Door" passes, while "../x", "/x", "a//b", "a/" and "C:x" do not.
    if (address.empty() || address.size() > 1024) return false;
    size_t start = 0;
    while (true) {
        size_t slash = address.find('/', start);
        std::string_view part = address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string SceneFile(const std::string& name) { return "Scenes/" + name + ".json"; }
// Instantiate cuts this prefix and suffix off again to get the address back, so both places must
// change together.
std::string TemplateFile(const std::string& address) { return "Templates/" + address + ".json"; }
// The form of the name is checked first, so a refused name never becomes a path on disk.
bool SceneFileExists(const std::string& name) { return IsSafeAddress(name) && IsFile(SceneFile(name)); }
bool TemplateFileExists(const std::string& address) { return IsSafeAddress(address) && IsFile(TemplateFile(address)); }

DocumentPtr ReadSceneFile(const std::string& name) {
    if (!IsSafeAddress(name)) {
        // The name comes from the caller and need not be valid UTF-8. The replace handler keeps
        // dump from throwing on it.
        LogError("Scenes/", "", "", "the scene name " + json(name).dump(-1, ' ', false, json::error_handler_t::replace) +
                                        " leaves Data/Scenes");
        return nullptr;
    }
    return ReadFile(SceneFile(name), DocumentKind::Scene);
}

DocumentPtr ReadTemplateFile(const std::string& address) {
    if (!IsSafeAddress(address)) {
        LogError("Templates/", "", "", "the address " + json(address).dump(-1, ' ', false, json::error_handler_t::replace) +
                                           " leaves Data/Templates");
        return nullptr;
    }
    return ReadFile(TemplateFile(address), DocumentKind::Template);
}

// Also serves text that did not come from disk: file is a label for log lines, and Instantiate
// reads a template's address from it. Returns null, with one logged reason, unless the top level
// has the right shape.
DocumentPtr ParseDocument(std::string_view text, DocumentKind kind, const std::string& file) {
    auto doc = std::make_shared<json>();
    try {
        *doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        LogError(file, "", "", "not valid JSON: " + AfterPrefix(e.what()));
        return nullptr;
    }
    if (!doc->is_object()) {
        LogError(file, "", "", "the file is one JSON object");
        return nullptr;
    }
    auto format = doc->find("format");
    // The type is tested before the value is read. 1.0 is refused as well, because JSON numbers
    // with a fraction are not stored as integers.
    if (format == doc->end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        LogError(file, "", "format", "expected format " + std::to_string(kFormat));
        return nullptr;
    }
    const char* body = kind == DocumentKind::Scene ? "objects" : "root";
    auto it = doc->find(body);
    // Later code indexes "objects" or "root" without looking whether they exist, and relies on
    // this test for it.
    if (it == doc->end() || (kind == DocumentKind::Scene ? !it->is_array() : !it->is_object())) {
        LogError(file, "", body,
                 kind == DocumentKind::Scene ? "a scene file lists its objects" : "a template file has one root object");
        return nullptr;
    }
    // An unknown key at the top is logged, but the document is still returned, and the key adds
    // nothing to the error count of a load.
    for (const auto& [key, value] : doc->items())
        if (key != "format" && key != body && key != "comment")
            LogError(file, "", key, std::string("no such key (format, ") + body + ", comment)");
    return std::make_shared<Document>(kind, file, std::move(doc));
}

// ---- building ---------------------------------------------------------------------

BuildReport BuildScene(const Document& document) {
    BuildReport report;
    if (document.kind() != DocumentKind::Scene) {
        LogError(document.file(), "", "", "is not a scene file");
        report.errors = 1;
        return report;
    }
    Reader reader;
    // Refusal is flagged apart from ordinary errors, which still leave a partly built scene in
    // report.roots.
    if (!reader.WithinLimit(document)) {
        report.errors = 1;
        report.refused = true;
        return report;
    }
    Scope& scope = reader.NewScope(document.file());
    std::vector<bool> active;
    for (const auto& node : document.json()["objects"]) {
        bool on = true;
        // Compares the node with the roots built so far, so the first of two roots with the same
        // name is kept.
        if (!reader.Unique(node, report.roots, scope, "")) continue;
        if (GameObject* go = reader.BuildObject(node, nullptr, scope, "", true, &on)) {
            // Both lists grow together, so active[i] always belongs to roots[i], also after nodes
            // that built nothing.
            report.roots.push_back(go);
            active.push_back(on);
        }
    }
    // Must come before the next line, because scene paths start from this list and it is empty
    // until now.
    scope.roots = report.roots;
    reader.ResolveReferences();
    // Waking one root runs code that may destroy another one in the list, hence the test just
    // before each is switched on.
    for (size_t i = 0; i < report.roots.size(); ++i)
        if (active[i] && !report.roots[i]->IsDestroyed()) report.roots[i]->SetActive(true);
    report.errors = reader.errors;
    report.objects = reader.objects;
    return report;
}

GameObject* Instantiate(const Document& document, Transform* parent, int* errors) {
    if (document.kind() != DocumentKind::Template) {
        LogError(document.file(), "", "", "is not a template file");
        if (errors) *errors = 1;
        return nullptr;
    }
    Reader reader;
    Scope& scope = reader.NewScope(document.file());
    const std::string prefix = "Templates/", suffix = ".json";
    const std::string& f = document.file();
    // "Templates/Props/Door.json" has a prefix of 10 characters and a suffix of 5, which leaves
    // "Props/Door". It must be on the stack before the count and the build, so that both recognise
    // an instance of the template inside itself. A document with another kind of label skips this.
    if (f.rfind(prefix, 0) == 0 && f.size() > prefix.size() + suffix.size() &&
        f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        reader.EnterTemplate(f.substr(prefix.size(), f.size() - prefix.size() - suffix.size()));
    if (!reader.WithinLimit(document)) {
        if (errors) *errors = 1;
        return nullptr;
    }
    bool on = true;
    GameObject* go = reader.BuildObject(document.json()["root"], parent, scope, "", true, &on);
    // go is null when the root could not be built; nothing is switched on then, and errors says
    // why the result is null.
    scope.root = go;
    reader.ResolveReferences();
    if (go && on) go->SetActive(true);
    if (errors) *errors = reader.errors;
    return go;
}

int CheckDocument(const Document& document) {
    // Built under an inactive holder: every field is set and every reference
    // resolved as a load does it, but no component wakes, joins the physics
    // world or hears an event before the holder goes.
    GameObject* holder = GameObject::Create("SceneFiles check");
    holder->SetActive(false);
    int errors = 0;
    if (document.kind() == DocumentKind::Template) {
        // Instantiate switches the object on at its end, but below the inactive holder that has no
        // effect on its components.
        Instantiate(document, holder->transform(), &errors);
    } else {
        Reader reader;
        if (!reader.WithinLimit(document)) {
            errors = 1;
        } else {
            Scope& scope = reader.NewScope(document.file());
            std::vector<GameObject*> roots;
            for (const auto& node : document.json()["objects"]) {
                bool on = true;
                if (!reader.Unique(node, roots, scope, "")) continue;
                if (GameObject* go = reader.BuildObject(node, holder->transform(), scope, "", true, &on)) roots.push_back(go);
            }
            // The roots hang under the holder here, yet paths still start at them as in a real
            // load, because Find goes by this list and not by the parents.
            scope.roots = roots;
            reader.ResolveReferences();
            errors = reader.errors;
        }
    }
    // Takes the whole tree with it at once, so nothing of the check is left when the next file is
    // built.
    GameObject::DestroyImmediate(holder);
    return errors;
}

CheckReport CheckAllFiles() {
    CheckReport report;
    namespace fs = std::filesystem;
    const struct {
        const char* folder;
        DocumentKind kind;
    } folders[] = {{"Scenes", DocumentKind::Scene}, {"Templates", DocumentKind::Template}};
    for (const auto& f : folders) {
        const fs::path root = fs::path(Paths::DataDir()) / f.folder;
        std::error_code ec;
        std::vector<std::string> names;  // sorted: the same order on every machine
        // A folder that does not exist sets ec, the loop does not run and the folder counts as
        // having no files.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json" && it->is_regular_file(ec))
                names.push_back(it->path().lexically_relative(root).generic_string());
        std::sort(names.begin(), names.end());
        for (const auto& relative : names) {
            // Cuts off the 5 characters of ".json", so "Props/Door.json" becomes the address
            // "Props/Door".
            const std::string name = relative.substr(0, relative.size() - 5);
            DocumentPtr doc = f.kind == DocumentKind::Scene ? ReadSceneFile(name) : ReadTemplateFile(name);
            ++report.files;
            // A file that cannot be read or parsed has no document to check and counts as one
            // error, which puts it on the broken list.
            const int errors = doc ? CheckDocument(*doc) : 1;
            if (errors > 0) report.broken.push_back(std::string(f.folder) + "/" + relative);
        }
    }
    if (report.broken.empty()) {
        Log::Info("[SceneFiles] checked " + std::to_string(report.files) + " scene and template files: all load");
    } else {
        std::string list;
        for (const auto& b : report.broken) list += (list.empty() ? "" : ", ") + b;
        Log::Error("[SceneFiles] checked " + std::to_string(report.files) + " scene and template files: " +
                   std::to_string(report.broken.size()) + " do not load cleanly (" + list + ")");
    }
    return report;
}

// Builds nothing, but reads the templates involved and logs the error when the limit is passed.
bool WithinObjectLimit(const Document& document) {
    Reader reader;
    return reader.WithinLimit(document);
}

// Applies to later loads and replaces the earlier check; an empty function switches it off. It can
// make a template field accept an address that has no file, but an instance in a file still needs
// a readable template.
void SetTemplateAddressCheck(std::function<bool(const std::string&)> check) { TemplateCheck() = std::move(check); }

}  // namespace Engine::SceneFiles

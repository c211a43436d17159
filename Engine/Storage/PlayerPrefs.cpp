/*
 * Keeps typed preferences in one in-memory map and mirrors it to a JSON file. Calls that read or
 * change entries take the store's mutex and then run LoadLocked, which reads the file once and
 * sets `loaded`. Changes only mark the store dirty; Save turns the map into text and hands it to
 * the atomic write. UseFolder and ResetForTests drop the map and clear `loaded`, so the next
 * access reads the file again.
 */
#include "Engine/Storage/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Storage/AtomicFile.h"

namespace Engine {
namespace {

using Value = std::variant<std::string, int, float>;
using json = nlohmann::json;

// Written into the document by Serialise; LoadLocked looks only at "entries".
constexpr int kFormat = 1;

// The mutex guards every other field. `dirty` means the map holds something Save still has to
// write.
struct Store {
    std::mutex mutex;
    std::string folder;  // empty: the engine's persistent folder
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

// The caller holds the mutex, which is not recursive, so code already under the lock must use this
// and not FilePath().
std::string PathLocked(const Store& s) {
    const std::string& folder = s.folder.empty() ? Paths::PersistentDir() : s.folder;
    return folder + "/" + PlayerPrefs::kFileName;
}

// Logs either outcome and returns nothing: loading goes on even when the file could not be moved.
void KeepAside(const std::string& path) {
    std::string error;
    const std::string aside = Storage::KeepAside(path, &error);
    if (!aside.empty()) Log::Warning(fmt::format("preferences kept aside as {}", aside));
    else Log::Error(fmt::format("preferences: {} could not be kept aside: {}", path, error));
}

// JSON has no literal for these values and the library would write null, which FloatFromJson
// refuses, so they are stored as text.
json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return f;
}

bool FloatFromJson(const json& j, float& out) {
    // Integers pass as well, so a hand-edited {"float":2} reads as 2.0.
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        const auto& t = j.get_ref<const std::string&>();
        if (t == "nan") out = std::nanf("");
        else if (t == "inf") out = INFINITY;
        else if (t == "-inf") out = -INFINITY;
        else return false;
        return true;
    }
    return false;
}

// Reads one stored entry; false when it has no known shape.
bool EntryFromJson(const json& j, Value& out) {
    // Exactly one member, its name giving the type: {"int":3} passes, while {"int":3,"float":1} is
    // refused.
    if (!j.is_object() || j.size() != 1) return false;
    auto only = j.begin();
    const std::string& type = only.key();
    const json& v = only.value();
    if (type == "string" && v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (type == "int" && v.is_number_integer()) {
        auto n = v.get<long long>();
        // Refused, not wrapped: 2147483648 is one above INT_MAX and makes the entry malformed.
        if (n < INT_MIN || n > INT_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (type == "float") {
        float f;
        if (!FloatFromJson(v, f)) return false;
        out = f;
        return true;
    }
    return false;
}

void LoadLocked(Store& s) {
    if (s.loaded) return;
    // Set before reading, so a missing or broken file is tried once and not again on each call;
    // the store then simply starts empty.
    s.loaded = true;
    s.values.clear();
    s.dirty = false;
    const std::string path = PathLocked(s);
    auto read = Storage::ReadFile(path);
    if (read.Missing()) return;
    if (!read.Ok()) {
        // Unreadable: move it away so a later Save cannot destroy what is in it.
        Log::Error(fmt::format("preferences could not be read ({}); starting empty", read.error));
        KeepAside(path);
        return;
    }
    // With exceptions switched off, bad text gives a discarded value, which is tested below.
    json doc = json::parse(read.contents, nullptr, false);
    const json* entries = nullptr;
    if (!doc.is_discarded() && doc.is_object()) {
        auto it = doc.find("entries");
        // Points into `doc`, which must therefore outlive the loop below.
        if (it != doc.end() && it->is_object()) entries = &*it;
    }
    if (!entries) {
        Log::Error(fmt::format("preferences file {} is corrupt; starting empty", path));
        KeepAside(path);
        return;
    }
    int bad = 0;
    for (const auto& [key, entry] : entries->items()) {
        Value v;
        if (EntryFromJson(entry, v)) {
            s.values.emplace(key, std::move(v));
        } else {
            ++bad;
            Log::Error(fmt::format("preferences: entry \"{}\" is malformed and was skipped", key));
        }
    }
    if (bad > 0) {
        // The good entries are kept; the original file, bad entries included,
        // stays beside it for recovery and the next Save writes a clean one.
        KeepAside(path);
        // Needed when every entry was bad: Save skips a clean, empty store and would otherwise
        // write no new file.
        s.dirty = true;
    }
}

// There is no conversion between types: after SetInt(key, 3), GetFloat(key) gives the default. The
// result is copied out while the lock is held, since a reference into the map could be changed by
// another thread.
template <class T>
T GetTyped(const std::string& key, const T& def) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void SetValue(const std::string& key, Value v) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    // Setting int 3 over int 3 leaves the store clean; float 3 over int 3 replaces both value and
    // type. NaN never equals itself, so setting it always marks the store dirty.
    if (it != s.values.end() && it->second.index() == v.index()) {
        if (it->second == v) return;  // unchanged: no needless rewrite on Save
    }
    s.values[key] = std::move(v);
    s.dirty = true;
}

std::string Serialise(const std::map<std::string, Value>& values) {
    json entries = json::object();
    for (const auto& [key, v] : values) {
        if (const auto* text = std::get_if<std::string>(&v)) entries[key] = {{"string", *text}};
        else if (const auto* n = std::get_if<int>(&v)) entries[key] = {{"int", *n}};
        else entries[key] = {{"float", FloatToJson(std::get<float>(v))}};
    }
    json doc = {{"format", kFormat}, {"entries", std::move(entries)}};
    try {
        // dump throws when a string holds invalid UTF-8. The fallback alters only the text
        // written; the map keeps the original bytes until the file is loaded again.
        return doc.dump(1, '\t');
    } catch (const json::type_error&) {
        // A value that is not valid UTF-8 cannot be stored as JSON text as is.
        Log::Warning("preferences: a value is not valid UTF-8; invalid bytes are replaced on save");
        return doc.dump(1, '\t', false, json::error_handler_t::replace);
    }
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetTyped<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { SetValue(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetValue(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.values.erase(key) > 0) s.dirty = true;
}

// Loads first, because only then is it known whether there is anything to clear. The file itself
// stays until Save writes it with no entries.
void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

// The lock is held through the disk write, so other preference calls wait and no change can slip
// in between Serialise and clearing `dirty`.
bool PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    const std::string path = PathLocked(s);
    // A clean store is still written when it has values but its file has gone; a clean, empty one
    // creates no file.
    if (!s.dirty && (s.values.empty() || Storage::FileExists(path))) return true;
    std::error_code ec;
    // The atomic write needs an existing folder. The error code is not looked at here, as a folder
    // that is still absent makes the write below fail and be reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto result = Storage::WriteFileAtomic(path, Serialise(s.values));
    if (!result.ok) {
        Log::Error(fmt::format("preferences not saved: {}", result.error));
        // `dirty` stays set, so the next Save tries again.
        return false;
    }
    s.dirty = false;
    return true;
}

std::string PlayerPrefs::FilePath() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return PathLocked(s);
}

void PlayerPrefs::UseFolder(const std::string& folder) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

// Unlike UseFolder, this keeps the chosen folder.
void PlayerPrefs::ResetForTests() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace Engine

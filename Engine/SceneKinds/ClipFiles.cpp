/*
 * Builds animation clips from JSON files and makes them loadable by address. ClipOfField is the
 * way in for a scene field: it has EnsureClipEntry register a loader in the catalogue if needed,
 * then loads the clip, at which point the loader reads the file and hands its text to ParseClip.
 * Problems inside a file are logged through Fail and give null, which ClipOfField turns into a
 * FieldError.
 */
#include "Engine/SceneKinds/ClipFiles.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/Animation.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"

namespace Engine::SceneKinds {

using nlohmann::json;

namespace {

void Fail(const std::string& file, const std::string& why) { Log::Error("[Clips] " + file + ": " + why); }

// Appends as it goes, so `out` may hold some keys when it returns false; ParseClip then drops the
// whole clip. An empty list is refused, and the order of the times is not checked.
bool ReadKeys(const json& list, std::vector<Keyframe>& out) {
    if (!list.is_array() || list.empty()) return false;
    for (const auto& k : list) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return false;
        out.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    return true;
}

// The property names a curve may use, matched exactly and with case. A name missing here makes
// ParseClip refuse the file, so a newly supported property has to be added to this list too.
const char* const kProperties[] = {"localPosition.x", "localPosition.y", "localPosition.z", "localScale.x", "localScale.y",
                                   "localScale.z", "localRotation", "color.r", "color.g", "color.b", "color.a",
                                   "active", "enabled"};

bool KnownProperty(const std::string& p) {
    for (const char* k : kProperties)
        if (p == k) return true;
    return false;
}

}  // namespace

// All or nothing: the first part that does not fit is logged and the result is null, so a
// half-filled clip is never returned. `file` serves for messages and for the default name; nothing
// is read from disk here.
std::shared_ptr<AnimationClip> ParseClip(const std::string& text, const std::string& file) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(file, "not a JSON object");
        return nullptr;
    }
    // A missing "format" counts as 0 and is refused like an unknown one.
    if (doc.value("format", 0) != 1) {
        Fail(file, "\"format\" must be 1");
        return nullptr;
    }
    // The name for a clip that gives none: "Clips/walk.json" becomes "walk".
    const std::string stem = std::filesystem::path(file).stem().string();
    const auto name = doc.find("name");
    if (name != doc.end() && !name->is_string()) {
        Fail(file, "\"name\" is not a text");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(name != doc.end() ? name->get<std::string>() : stem);
    // Without the key the clip keeps the wrap mode it was made with, while an unknown mode is an
    // error and not a silent default.
    if (const auto wrap = doc.find("wrapMode"); wrap != doc.end()) {
        static const std::pair<const char*, WrapMode> modes[] = {
            {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
        bool found = false;
        for (auto& [n, m] : modes)
            if (wrap->is_string() && wrap->get<std::string>() == n) {
                clip->SetWrapMode(m);
                found = true;
            }
        if (!found) {
            Fail(file, "\"wrapMode\" is none of Once, Loop, PingPong, ClampForever");
            return nullptr;
        }
    }
    if (const auto length = doc.find("length"); length != doc.end()) {
        if (!length->is_number() || length->get<float>() <= 0) {
            Fail(file, "\"length\" is not a positive number");
            return nullptr;
        }
        clip->SetLength(length->get<float>());
    }
    if (const auto curves = doc.find("curves"); curves != doc.end()) {
        if (!curves->is_array()) {
            Fail(file, "\"curves\" is not a list");
            return nullptr;
        }
        for (size_t i = 0; i < curves->size(); ++i) {
            const json& c = (*curves)[i];
            const std::string where = "curve " + std::to_string(i);
            std::vector<Keyframe> keys;
            // The two defaults differ on purpose of the test: a missing "property" yields null and
            // fails, a missing "path" yields a text and passes. is_object comes first because
            // value() throws on anything else.
            if (!c.is_object() || !c.value("property", json()).is_string() || !c.value("path", json("")).is_string()) {
                Fail(file, where + " needs a text \"property\" (and \"path\" when it names a child)");
                return nullptr;
            }
            // Indexing a const json needs the key to exist, which the test above has established.
            const std::string property = c["property"].get<std::string>();
            if (!KnownProperty(property)) {
                Fail(file, where + ": unknown property \"" + property + "\"");
                return nullptr;
            }
            if (!ReadKeys(c.value("keys", json()), keys)) {
                Fail(file, where + ": \"keys\" must be a list of [time, value] pairs");
                return nullptr;
            }
            clip->SetCurve(c.value("path", std::string()), property, std::move(keys), c.value("stepped", false));
        }
    }
    if (const auto sprites = doc.find("sprites"); sprites != doc.end()) {
        if (!sprites->is_array()) {
            Fail(file, "\"sprites\" is not a list");
            return nullptr;
        }
        for (size_t i = 0; i < sprites->size(); ++i) {
            const json& s = (*sprites)[i];
            const std::string where = "sprite curve " + std::to_string(i);
            std::vector<std::pair<float, std::string>> keys;
            // An entry that is no object becomes a null list, so `ok` turns false before value()
            // could be called on it.
            const json list = s.is_object() ? s.value("keys", json()) : json();
            bool ok = list.is_array() && !list.empty() && s.value("path", json("")).is_string();
            if (ok)
                for (const auto& k : list) {
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string()) {
                        ok = false;
                        break;
                    }
                    // The sprite stays an address here; whether a picture exists for it is not
                    // checked while parsing.
                    keys.emplace_back(k[0].get<float>(), k[1].get<std::string>());
                }
            if (!ok) {
                Fail(file, where + ": \"keys\" must be a list of [time, sprite address] pairs");
                return nullptr;
            }
            clip->SetSpriteCurve(s.value("path", std::string()), std::move(keys));
        }
    }
    if (const auto events = doc.find("events"); events != doc.end()) {
        if (!events->is_array()) {
            Fail(file, "\"events\" is not a list");
            return nullptr;
        }
        // Only "time" and "function" are required. The three parameters fall back to an empty
        // text, 0 and 0, so a handler cannot tell a missing one from one given as such.
        for (const auto& e : *events) {
            if (!e.is_object() || !e.value("time", json()).is_number() || !e.value("function", json()).is_string()) {
                Fail(file, "an event needs a number \"time\" and a text \"function\"");
                return nullptr;
            }
            AnimationEvent event;
            event.time = e["time"].get<float>();
            event.functionName = e["function"].get<std::string>();
            event.stringParameter = e.value("string", std::string());
            event.floatParameter = e.value("float", 0.f);
            event.intParameter = e.value("int", 0);
            clip->AddEvent(std::move(event));
        }
    }
    return clip;
}

// True means that the catalogue has an entry, not that the clip is good: the file's contents are
// first looked at when the loader runs. An address already registered is accepted as it is,
// whatever its prefix.
bool EnsureClipEntry(const std::string& address) {
    if (Assets::Catalogue::Contains(address)) return true;
    if (address.rfind(kClipsPrefix, 0) != 0 || !SceneFiles::IsSafeAddress(address)) return false;
    const std::string relative = address + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Paths::Data(relative), ec)) return false;
    // The loader captures the path by value because it runs after this function's locals are gone.
    Assets::Catalogue::Register<AnimationClip>(address, [relative]() -> std::shared_ptr<AnimationClip> {
        std::error_code error;
        const auto size = std::filesystem::file_size(Paths::Data(relative), error);
        // The size is checked before the buffer is made, so an oversized file costs no memory.
        if (error || size > SceneFiles::kMaxFileBytes) {
            Fail(relative, error ? "cannot be read: " + error.message() : "too large for a clip");
            return nullptr;
        }
        std::ifstream in(Paths::Data(relative), std::ios::binary);
        std::string text(static_cast<size_t>(size), '\0');
        // Exactly `size` bytes must arrive; a file that has become shorter since it was measured
        // counts as unreadable.
        if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
            Fail(relative, "cannot be read");
            return nullptr;
        }
        return ParseClip(text, relative);
    });
    return true;
}

// An empty address is a field left unset and gives null without an error. For any other address
// the result is a clip or a FieldError, so null has that one meaning for the caller.
std::shared_ptr<AnimationClip> ClipOfField(const std::string& address) {
    if (address.empty()) return nullptr;
    // The result can be ignored, as the Contains test that follows covers both an old entry and a
    // new one.
    EnsureClipEntry(address);
    if (!Assets::Catalogue::Contains(address))
        throw SceneFiles::FieldError("no animation clip at address \"" + address + "\"");
    auto clip = Assets::LoadNow<AnimationClip>(address);
    if (!clip) throw SceneFiles::FieldError("\"" + address + "\" is no animation clip");
    return clip;
}

}  // namespace Engine::SceneKinds

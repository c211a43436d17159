#include "VModules/Localization/Preferences.h"

#include "Engine/Storage/PlayerPrefs.h"

namespace VModules::Localization::Preferences {

namespace {
// The device's preference store. A language choice is rare, so it is written
// out at once rather than left for the next save of the store.
Backend DefaultBackend() {
    Backend b;
    b.get = [](const std::string& key) -> std::optional<std::string> {
        if (!Engine::PlayerPrefs::HasKey(key)) return std::nullopt;
        return Engine::PlayerPrefs::GetString(key);
    };
    b.set = [](const std::string& key, const std::string& value) {
        Engine::PlayerPrefs::SetString(key, value);
        Engine::PlayerPrefs::Save();
    };
    b.remove = [](const std::string& key) {
        Engine::PlayerPrefs::DeleteKey(key);
        Engine::PlayerPrefs::Save();
    };
    return b;
}

Backend& Current() {
    static Backend backend = DefaultBackend();
    return backend;
}
}  // namespace

bool HasKey(const std::string& key) { return Current().get(key).has_value(); }

std::string GetString(const std::string& key, const std::string& fallback) {
    auto v = Current().get(key);
    return v ? *v : fallback;
}

void SetString(const std::string& key, const std::string& value) { Current().set(key, value); }

void DeleteKey(const std::string& key) { Current().remove(key); }

void SetBackend(Backend backend) {
    if (!backend.get || !backend.set || !backend.remove) backend = DefaultBackend();
    Current() = std::move(backend);
}

void ResetBackend() {
    Current() = DefaultBackend();
}

}  // namespace VModules::Localization::Preferences

#pragma once
// The module's access to the key-value preference store, kept behind these
// few functions so that the store behind them can change in one place.
#include <functional>
#include <optional>
#include <string>

namespace VModules::Localization::Preferences {

bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);

// The store behind the functions above; tests and the application may swap it.
struct Backend {
    std::function<std::optional<std::string>(const std::string&)> get;
    std::function<void(const std::string&, const std::string&)> set;
    std::function<void(const std::string&)> remove;
};
void SetBackend(Backend backend);
// Back to the device's preference store.
void ResetBackend();

}  // namespace VModules::Localization::Preferences

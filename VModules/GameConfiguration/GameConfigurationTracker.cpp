/*
 * Keeps the player's configuration variant as a small JSON record in the preference store and
 * copies it into analytics dictionaries. The record is read on the first call of UserData and held
 * in memory from then on; each change is written back at once.
 */
#include "VModules/GameConfiguration/GameConfigurationTracker.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace VModules::GameConfiguration {

void GameConfigurationUserData::Populate(std::map<std::string, std::string>& dictionary) const {
    dictionary["config"] = config;
    dictionary[UserData_GameConfigurationModule::VERSION_KEY] = UserData_GameConfigurationModule::VERSION_VALUE;
}

std::string GameConfigurationUserData::ToJson() const { return nlohmann::json{{"config", config}}.dump(); }

GameConfigurationUserData GameConfigurationUserData::FromJson(const std::string& text) {
    GameConfigurationUserData data;
    // With exceptions switched off, malformed text gives a discarded value, for which is_object()
    // is false.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        auto it = j.find("config");
        if (it != j.end() && it->is_string()) data.config = it->get<std::string>();
    } else if (!text.empty()) {
        Engine::Log::Error("GameConfigurationTracker: stored user data is not JSON; starting anew");
    }
    return data;
}

GameConfigurationUserData& GameConfigurationTracker::UserData() {
    if (!m_loaded) {
        // Set before the lookup, so a missing key is not asked for again.
        m_loaded = true;
        if (Engine::PlayerPrefs::HasKey(PREFS_KEY))
            m_userData = GameConfigurationUserData::FromJson(Engine::PlayerPrefs::GetString(PREFS_KEY));
    }
    return m_userData;
}

void GameConfigurationTracker::SetCurrentConfig(const std::string& config) {
    // Going through UserData() runs the first load before the assignment; a later call then cannot
    // read the store over the new value.
    UserData().config = config;
    Engine::PlayerPrefs::SetString(PREFS_KEY, m_userData.ToJson());
    Engine::PlayerPrefs::Save();
}

}  // namespace VModules::GameConfiguration

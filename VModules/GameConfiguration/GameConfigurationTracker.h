#pragma once
// The module's analytics user data: which configuration variant the player
// got, with the module's version. Kept as JSON in the preference store.
#include <map>
#include <string>

namespace VModules::GameConfiguration {

struct UserData_GameConfigurationModule {
    static constexpr const char* VERSION_KEY = "game_configuration_module_version";
    static constexpr const char* VERSION_VALUE = "1.6.8";
};

class GameConfigurationUserData {
public:
    std::string config = "UNDEFINED";

    bool IsValid() const { return !config.empty(); }
    void InitializeUserData() {}
    void Populate(std::map<std::string, std::string>& dictionary) const;

    std::string ToJson() const;
    // A stored text that is not this record leaves the defaults.
    static GameConfigurationUserData FromJson(const std::string& text);
};

class GameConfigurationTracker {
public:
    static constexpr const char* PREFS_KEY = "GameConfigurationModule_Analytics_UserData";

    void Initialize() {}
    // Keeps the variant name and saves the user data at once.
    void SetCurrentConfig(const std::string& config);

    // The user data as last stored (read from the store on first use).
    GameConfigurationUserData& UserData();

private:
    bool m_loaded = false;
    GameConfigurationUserData m_userData;
};

}  // namespace VModules::GameConfiguration

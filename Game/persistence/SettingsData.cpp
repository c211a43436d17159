/*
 * Converts the device settings to and from one JSON object and fills in the values of a first
 * start. FromJson begins with the constructor's defaults and overwrites a field only when its
 * member has the expected type, so one bad member doesn't cost the others. OnInit fills the
 * install date and install_version only while they are unset or empty. ToJson and FromJson must
 * spell the member names alike, or a written value is lost on the next load.
 */
#include "Game/persistence/SettingsData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Application.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Progress::Data {

namespace {
// The engine is asked for its version on the first call, not during static initialisation. The
// setter and the getter share this one text, so a version set later replaces it for the whole
// process.
std::string& Version() {
    static std::string version = Engine::Application::version();
    return version;
}

// Null stands for an unset text and ReadText turns it back into one, so unset and empty stay
// distinct.
nlohmann::json TextJson(const Text& t) { return t ? nlohmann::json(*t) : nlohmann::json(nullptr); }

void ReadText(const nlohmann::json& json, const char* name, Text& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    // A null member clears the field, while an absent one leaves it as it was.
    if (it->is_null()) field.reset();
    else if (it->is_string()) field = it->get<std::string>();
    else BFTLogger::LogWarning(fmt::format("[SettingsData] {} is not a text; the default is kept", name));
}

void ReadBool(const nlohmann::json& json, const char* name, bool& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (it->is_boolean()) field = it->get<bool>();
    else BFTLogger::LogWarning(fmt::format("[SettingsData] {} is not a boolean; the default is kept", name));
}
}  // namespace

void SettingsData::SetApplicationVersion(std::string version) { Version() = std::move(version); }
const std::string& SettingsData::ApplicationVersion() { return Version(); }

void SettingsData::OnInit(const Clock::IServerTimerManager& timer) {
    if (!deviceInstallDate || deviceInstallDate->empty()) {
        const auto now = timer.GetCurrentDateTime();
        // Zero padding keeps the width fixed: 5 March 2024 gives "2024-03-05".
        deviceInstallDate = fmt::format("{:04}-{:02}-{:02}", now.Year(), now.Month(), now.Day());
    }
    // A version already recorded is kept, so an update of the application doesn't change it.
    if (!install_version || install_version->empty()) install_version = ApplicationVersion();
}

nlohmann::ordered_json SettingsData::ToJson() const {
    nlohmann::ordered_json j;
    j["deviceInstallDate"] = TextJson(deviceInstallDate);
    j["musicEnabled"] = musicEnabled;
    j["soundsEnabled"] = soundsEnabled;
    j["install_version"] = TextJson(install_version);
    j["currentLanguageId"] = TextJson(currentLanguageId);
    j["versionCode"] = versionCode;
    return j;
}

SettingsData SettingsData::FromJson(const nlohmann::json& json) {
    SettingsData s;
    if (!json.is_object()) {
        BFTLogger::LogWarning("[SettingsData] the settings are not a JSON object; defaults are used");
        return s;
    }
    ReadText(json, "deviceInstallDate", s.deviceInstallDate);
    ReadBool(json, "musicEnabled", s.musicEnabled);
    ReadBool(json, "soundsEnabled", s.soundsEnabled);
    ReadText(json, "install_version", s.install_version);
    ReadText(json, "currentLanguageId", s.currentLanguageId);
    if (auto it = json.find("versionCode"); it != json.end()) {
        // A number written as 3.0 is parsed as floating point and fails this test, so versionCode
        // stays 0.
        if (it->is_number_integer()) s.versionCode = it->get<int32_t>();
        else BFTLogger::LogWarning("[SettingsData] versionCode is not an integer; the default is kept");
    }
    return s;
}

}  // namespace Bustlefield::Progress::Data

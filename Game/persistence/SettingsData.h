#pragma once
// The device settings, kept in their own file as JSON.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Game/persistence/SaveTypes.h"
#include "Game/persistence/VersionedData.h"

namespace Bustlefield::Progress::Data {

class SettingsData : public VersionedData {
public:
    Text deviceInstallDate;  // "yyyy-MM-dd" of the first start on this device
    bool musicEnabled = true;
    bool soundsEnabled = true;
    Text install_version;
    Text currentLanguageId;

    // The application version written into a new install's record.
    static void SetApplicationVersion(std::string version);
    static const std::string& ApplicationVersion();

    void OnInit(const Clock::IServerTimerManager& timer) override;

    // One JSON object of the six fields by name; a missing member keeps the
    // constructor's value.
    nlohmann::ordered_json ToJson() const;
    static SettingsData FromJson(const nlohmann::json& json);

    bool operator==(const SettingsData& o) const {
        return versionCode == o.versionCode && deviceInstallDate == o.deviceInstallDate && musicEnabled == o.musicEnabled &&
               soundsEnabled == o.soundsEnabled && install_version == o.install_version &&
               currentLanguageId == o.currentLanguageId;
    }
};

}  // namespace Bustlefield::Progress::Data

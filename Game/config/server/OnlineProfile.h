#pragma once
// The player's online profile on the maker's profile service, and the
// service's face as the remote configuration loader uses it: fetch and store
// requests whose outcomes arrive later through handler lists.
#include <cstdint>
#include <optional>
#include <string>

#include "Game/config/IServerConfigLoader.h"

namespace Bustlefield::Online {

struct OnlineProfile {
    std::string configClientId;
    std::string configInstallDate;
    std::string configInstallCountry;
    std::string lastDeviceId;
    std::string lastResetProgressDate;
    int32_t numberTimesResetProgress = 0;
    bool accountMarkedForDeletion = false;
};

class IOnlineProfileService {
public:
    virtual ~IOnlineProfileService() = default;
    virtual void GetOnlineProfile() = 0;
    virtual void SetOnlineProfile(const std::string& configClientId, const std::string& configInstallDate,
                                  const std::string& configInstallCountry, const std::string& lastDeviceId,
                                  const std::string& lastResetProgressDate, int32_t numberTimesResetProgress,
                                  bool accountMarkedForDeletion) = 0;
    virtual std::optional<OnlineProfile> CurrentOnlineProfile() const = 0;

    // Outcomes: the fetched profile (nothing when the player has none), a
    // failed fetch, the stored profile, a failed store.
    Configs::Notice<const std::optional<OnlineProfile>&> GetOnlineProfileSucceded;
    Configs::Notice<> GetOnlineProfileError;
    Configs::Notice<const OnlineProfile&> SetOnlineProfileSucceeded;
    Configs::Notice<> SetOnlineProfileError;
};

}  // namespace Bustlefield::Online

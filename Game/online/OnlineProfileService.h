#pragma once
// The player's profile on the maker's profile service. The service keeps the
// request that is under way but has no server behind it in this edition: a
// fetch or store sends nothing and no outcome is ever raised, so a caller
// waiting on one waits for ever (the remote configuration loader does).
#include <optional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/config/server/OnlineProfile.h"

namespace Bustlefield::Online {

class OnlineProfileService : public IOnlineProfileService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IOnlineProfileService>;

    void Initialize() override;
    void Dispose() override;

    void GetOnlineProfile() override;
    void SetOnlineProfile(const std::string& configClientId, const std::string& configInstallDate,
                          const std::string& configInstallCountry, const std::string& lastDeviceId,
                          const std::string& lastResetProgressDate, int32_t numberTimesResetProgress,
                          bool accountMarkedForDeletion) override;
    std::optional<OnlineProfile> CurrentOnlineProfile() const override { return m_currentProfile; }

    bool FetchUnderWay() const { return m_fetching; }
    const std::optional<OnlineProfile>& PendingStore() const { return m_pendingStore; }
    int RetryCount() const { return m_retries; }

private:
    bool m_fetching = false;
    std::optional<OnlineProfile> m_pendingStore;
    std::optional<OnlineProfile> m_currentProfile;
    int m_retries = 0;
};

// The host the connection checks would ping; handed to the configuration
// loader, which keeps it without using it.
class PingService {
public:
    explicit PingService(std::string pingHostURL) : m_pingHostURL(std::move(pingHostURL)) {}
    const std::string& PingHostURL() const { return m_pingHostURL; }

private:
    std::string m_pingHostURL;
};

}  // namespace Bustlefield::Online

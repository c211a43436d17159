#pragma once
// The game's loader of a configuration document from the maker's
// configuration service, keyed by the client id of the player's online
// profile (made on the device on the first run).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Engine/Net/Http.h"
#include "Game/config/IServerConfigLoader.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/config/server/OnlineProfile.h"

namespace Bustlefield::Online {
class PingService;
}

namespace Bustlefield::Configs::Server {

struct ConfigLoaderResponse {
    std::string response;
    int64_t statusCode = 0;
    bool resolvedOnClient = false;
    ConfigLoaderResponse(std::string response, int64_t statusCode, bool resolvedOnClient)
        : response(std::move(response)), statusCode(statusCode), resolvedOnClient(resolvedOnClient) {}
};

class OnlineProfileConfigLoader : public IServerConfigLoader {
public:
    static constexpr int64_t ACCOUNT_MARKED_FOR_DELETION_STATUS = -9999;
    static constexpr int REQUEST_TIMEOUT = 5;  // seconds

    OnlineProfileConfigLoader(std::shared_ptr<Online::IOnlineProfileService> onlineProfileService,
                              std::shared_ptr<Online::PingService> pingService,
                              std::shared_ptr<Clock::IServerTimerManager> serverTimerManager);
    ~OnlineProfileConfigLoader() override;

    Notice<>& ConfigLoaded() override { return m_configLoaded; }
    Notice<int64_t>& ErrorLoadingConfig() override { return m_errorLoadingConfig; }
    Notice<bool>& ConfigClientIdResolvedOnClient() override { return m_clientIdResolved; }
    void Load() override;

    // The geolocation address (path "/feeder/geo"): the edition's web services unless set.
    static std::string GEO_SERVER_URL();
    static void SetGeoServerUrl(std::optional<std::string> url) { s_geoUrl = std::move(url); }

    std::optional<std::string> ConfigClientId() const;
    std::optional<std::string> ConfigInstallDate() const;
    std::optional<std::string> ConfigInstallCountry() const;

    // Whether a run of the loader is still waiting (tests).
    bool ListenersAdded() const { return m_listenersAdded; }

protected:
    // Completes later with the client id response.
    virtual Engine::Task<ConfigLoaderResponse> GetConfigClientId() = 0;
    // Downloads the document; completes with its status (200 when loaded).
    virtual Engine::Task<int64_t> LoadRemoteConfigFromProvider() = 0;

    // The country code from the geolocation service, or nothing.
    Engine::Task<std::optional<std::string>> GetCountry();
    Engine::Net::HttpClient& Client();

    std::shared_ptr<Online::IOnlineProfileService> m_onlineProfileService;
    std::shared_ptr<Online::PingService> m_pingService;
    std::shared_ptr<Clock::IServerTimerManager> m_serverTimerManager;
    bool m_listenersAdded = false;

public:
    // Requests go through this client (tests may use one of their own).
    void SetClient(Engine::Net::HttpClient* client) { m_client = client; }

private:
    void AddListeners();
    void RemoveListeners();
    void OnProfileFetched(const std::optional<Online::OnlineProfile>& profile);
    void OnProfileStored(const Online::OnlineProfile& profile);
    void OnFailed();
    void ResolveFirstProfile();
    void LoadRemoteConfig();

    Notice<> m_configLoaded;
    Notice<int64_t> m_errorLoadingConfig;
    Notice<bool> m_clientIdResolved;
    Engine::Net::HttpClient* m_client = nullptr;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    static inline std::optional<std::string> s_geoUrl;
};

class VeltoConfigLoader : public OnlineProfileConfigLoader {
public:
    static constexpr const char* BFT_APP_ID_DEVELOPMENT = "1001";
    static constexpr const char* BFT_APP_ID_QA = "1002";
    static constexpr const char* BFT_APP_ID_PRODUCTION = "1003";
    static constexpr const char* BALANCE_URL_DEVELOPMENT = "https://config-dev.bustlefield.invalid/configuration-feeder";
    static constexpr const char* BALANCE_URL_PRODUCTION = "https://config.bustlefield.invalid/configuration-feeder";
    static constexpr int REQUEST_TIMEOUT = 5;

    using OnlineProfileConfigLoader::OnlineProfileConfigLoader;

    static std::string AppId();
    // The service's base address by build configuration (tests may point it elsewhere).
    static std::string BalanceURL();
    static void SetBalanceUrl(std::optional<std::string> url) { s_balanceUrl = std::move(url); }

    // Where a downloaded document's text is kept ("config.dat" in the
    // persistent folder unless replaced).
    using ConfigSaver = std::function<void(const std::string& text)>;
    void SetConfigSaver(ConfigSaver saver) { m_saveConfig = std::move(saver); }
    // The client id draw: 1 to 2^63 - 1, uniform (tests fix it).
    using IdDraw = std::function<int64_t()>;
    void SetIdDraw(IdDraw draw) { m_drawId = std::move(draw); }
    static int64_t DrawClientId();
    // The device's system name and version sent with the document request
    // (the installer passes the device's own).
    void SetPlatform(std::string osName, std::string osVersion) {
        m_osName = std::move(osName);
        m_osVersion = std::move(osVersion);
    }

    Engine::Task<ConfigLoaderResponse> GetConfigClientId() override;
    Engine::Task<int64_t> LoadRemoteConfigFromProvider() override;
    // The document request; the result's status is 200 once a document is read.
    Engine::Task<ConfigLoaderResponse> LoadConfig();
    // The document request's address for a profile (nothing without a client id).
    std::optional<std::string> ConfigUrl() const;

private:
    ConfigSaver m_saveConfig;
    IdDraw m_drawId;
    std::string m_osName;
    std::string m_osVersion;
    static inline std::optional<std::string> s_balanceUrl;
};

}  // namespace Bustlefield::Configs::Server

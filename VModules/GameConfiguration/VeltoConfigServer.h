#pragma once
// The module's loader of a configuration document from the maker's
// configuration service: log in for a client id and the service's data
// version, download the document when the cached one is older, and fall back
// to the cached document and then to the built-in one.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Net/Http.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "VModules/GameConfiguration/ADataLoader.h"

namespace VModules::GameConfiguration::ConfigLoader {

enum class EServerType : int32_t { DEVELOPMENT = 0, PRODUCTION = 1 };

struct ConfigServerData {
    std::string serverName;
    std::string appId;
    EServerType serverType = EServerType::DEVELOPMENT;
    bool Equals(const ConfigServerData& other) const {
        return appId == other.appId && serverType == other.serverType;
    }
};

class VeltoConfigServerSettings : public EditorGoodies::IValidatable {
public:
    int32_t requestTimeout = 4;  // seconds
    std::vector<ConfigServerData> serverOptions;
    std::string selectedServerAppId;
    EServerType selectedServerType = EServerType::DEVELOPMENT;
    int32_t selectedIndex = 0;
    // Base addresses of the service (their path ends in "/configuration-feeder").
    std::string developmentUrl = "https://config-dev.bustlefield.invalid/configuration-feeder";
    std::string productionUrl = "https://config.bustlefield.invalid/configuration-feeder";

    std::string BaseUrl() const {
        return selectedServerType == EServerType::DEVELOPMENT ? developmentUrl : productionUrl;
    }
    bool IsValid(std::vector<std::string>& errors) const override;
};

// "NetworkError: ..." / "HttpError: ..." for a failed response (with the
// address appended when given); empty for a success.
std::string DescribeRequestFailure(const Engine::Net::HttpResponse& response, const std::string& url = {});
// Percent-encodes a query value.
std::string EscapeQueryValue(const std::string& value);

class VeltoConfigServerLoginController : public std::enable_shared_from_this<VeltoConfigServerLoginController> {
public:
    static constexpr const char* CACHED_CLIENT_ID_KEY = "VELTO_CACHED_CLIENT_ID";

    std::function<void(const std::string& clientId, const std::string& dataVersion)> OnLogin;
    std::function<void(int32_t code, const std::string& message)> OnLoginError;
    std::string clientId;
    std::string dataVersion;

    explicit VeltoConfigServerLoginController(std::shared_ptr<const VeltoConfigServerSettings> settings)
        : m_settings(std::move(settings)) {}

    // Takes the cached client id or asks the service for one, then asks for
    // the service's data version.
    void Login();
    void CreateClientId();
    void DownloadConfigVersion();

private:
    std::chrono::milliseconds Timeout() const;
    std::shared_ptr<const VeltoConfigServerSettings> m_settings;
};

class VeltoConfigServerDataLoader : public ADataLoader {
public:
    static constexpr const char* CACHED_GAME_CONFIG_KEY = "VELTO_CACHED_GAME_CONFIG ";
    static constexpr const char* CACHED_DATA_VERSION_KEY = "VELTO_CACHED_DATA_VERSION";

    std::function<void()> OnConfigDataLoadError;
    std::shared_ptr<VeltoConfigServerSettings> m_configServerSettings;
    std::shared_ptr<GeneratedFileSettings> m_fileSettings;

    template <class T>
    void LoadAsync(std::function<void(std::shared_ptr<T>)> onLoaded) {
        Prepare(std::make_unique<JsonDataParser<T>>(std::move(onLoaded), m_tracker));
        Login();
    }
    template <class T>
    void LoadCachedDataAsync(std::function<void(std::shared_ptr<T>)> onLoaded) {
        Prepare(std::make_unique<JsonDataParser<T>>(std::move(onLoaded), m_tracker));
        if (!TryLoadCachedData()) ReportLoadError();
    }
    template <class T>
    void LoadDefaultDataAsync(std::function<void(std::shared_ptr<T>)> onLoaded) {
        Prepare(std::make_unique<JsonDataParser<T>>(std::move(onLoaded), m_tracker));
        if (!TryLoadDefaultData()) ReportLoadError();
    }

    void ClearConfigCache();
    void ClearUserCache();
    bool IsValid(std::vector<std::string>& errors) const override;

    const std::string& ClientId() const { return m_clientId; }
    const std::string& DataVersion() const { return m_dataVersion; }

private:
    void Prepare(std::unique_ptr<IGenericServerDataParser> parser);
    void Login();
    void OnLogin(const std::string& clientId, const std::string& dataVersion);
    void OnLoginError(int32_t code, const std::string& message);
    void LoadConfigFromServer();
    void OnConfigDownloadFailed(int32_t code, const std::string& message);
    bool TryLoadCachedData();
    bool TryLoadDefaultData();
    void ReportLoadError();

    std::unique_ptr<IGenericServerDataParser> m_dataParser;
    std::string m_clientId;
    std::string m_dataVersion;
    std::string m_cachedDataVersion;
    std::shared_ptr<VeltoConfigServerLoginController> m_loginController;
    // Answers that arrive after the loader is gone are dropped.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace VModules::GameConfiguration::ConfigLoader

/*
 * Obtains a configuration document in steps, each started by the outcome of the one before. Load
 * asks the profile service for the player's profile; when there is none, a client id and a country
 * are resolved and a new profile is stored first. The base class drives these steps and raises the
 * final notice, while the derived class supplies the id and the download. Listeners on the profile
 * service must stay registered from Load until the download starts or a failure is reported. The
 * request's address is built from the service's current profile, so one has to exist before the
 * download.
 */
#include "Game/config/server/VeltoConfigLoader.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Random.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/config/lookups/ApplicationSettings.h"
#include "Game/core/log/BFTLogger.h"
#include "VModules/GameConfiguration/VeltoConfigServer.h"

namespace Bustlefield::Configs::Server {

using Engine::Task;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResponse;
using VModules::GameConfiguration::ConfigLoader::EscapeQueryValue;

namespace {
constexpr const char* kConfigTag = "Configs";
constexpr const char* kGeoTag = "GeoLocation";
}  // namespace

// ---- Profile road ------------------------------------------------------------

OnlineProfileConfigLoader::OnlineProfileConfigLoader(std::shared_ptr<Online::IOnlineProfileService> onlineProfileService,
                                                     std::shared_ptr<Online::PingService> pingService,
                                                     std::shared_ptr<Clock::IServerTimerManager> serverTimerManager)
    : m_onlineProfileService(std::move(onlineProfileService)),
      m_pingService(std::move(pingService)),
      m_serverTimerManager(std::move(serverTimerManager)) {}

// The handlers hold a plain pointer to this loader and the service is shared, so it can outlive
// the loader; they must be gone before the loader is.
OnlineProfileConfigLoader::~OnlineProfileConfigLoader() { RemoveListeners(); }

std::string OnlineProfileConfigLoader::GEO_SERVER_URL() {
    // The override is static, so it applies to every loader until it is set back to nothing.
    if (s_geoUrl) return *s_geoUrl;
    return Engine::Net::CurrentWebServiceAddresses().geolocationUrl;
}

Engine::Net::HttpClient& OnlineProfileConfigLoader::Client() {
    // The client set through SetClient is not owned here and must stay alive while the loader uses
    // it.
    return m_client ? *m_client : Engine::Net::HttpClient::Shared();
}

std::optional<std::string> OnlineProfileConfigLoader::ConfigClientId() const {
    if (!m_onlineProfileService) return std::nullopt;
    // Nothing means there is no service or no profile; a profile with a blank id gives an empty
    // string instead. ConfigUrl refuses both.
    if (auto profile = m_onlineProfileService->CurrentOnlineProfile()) return profile->configClientId;
    return std::nullopt;
}
std::optional<std::string> OnlineProfileConfigLoader::ConfigInstallDate() const {
    if (!m_onlineProfileService) return std::nullopt;
    if (auto profile = m_onlineProfileService->CurrentOnlineProfile()) return profile->configInstallDate;
    return std::nullopt;
}
std::optional<std::string> OnlineProfileConfigLoader::ConfigInstallCountry() const {
    if (!m_onlineProfileService) return std::nullopt;
    if (auto profile = m_onlineProfileService->CurrentOnlineProfile()) return profile->configInstallCountry;
    return std::nullopt;
}

void OnlineProfileConfigLoader::AddListeners() {
    // A second Load during a pending run asks for the profile again but doesn't register the
    // handlers twice.
    if (m_listenersAdded || !m_onlineProfileService) return;
    m_listenersAdded = true;
    auto& s = *m_onlineProfileService;
    s.GetOnlineProfileSucceded.Add(this, [this](const std::optional<Online::OnlineProfile>& p) { OnProfileFetched(p); });
    s.GetOnlineProfileError.Add(this, [this] { OnFailed(); });
    s.SetOnlineProfileSucceeded.Add(this, [this](const Online::OnlineProfile& p) { OnProfileStored(p); });
    s.SetOnlineProfileError.Add(this, [this] { OnFailed(); });
}

void OnlineProfileConfigLoader::RemoveListeners() {
    // Calling this with nothing registered does nothing, so failure paths and the destructor can
    // both call it.
    if (!m_listenersAdded || !m_onlineProfileService) return;
    m_listenersAdded = false;
    auto& s = *m_onlineProfileService;
    s.GetOnlineProfileSucceded.Remove(this);
    s.GetOnlineProfileError.Remove(this);
    s.SetOnlineProfileSucceeded.Remove(this);
    s.SetOnlineProfileError.Remove(this);
}

void OnlineProfileConfigLoader::Load() {
    if (!m_onlineProfileService) {
        BFTLogger::LogError("No online profile service; the configuration is not loaded", kConfigTag);
        m_errorLoadingConfig.Invoke(0);
        return;
    }
    // Registered before the request, so that an outcome raised during the call itself is heard as
    // well.
    AddListeners();
    m_onlineProfileService->GetOnlineProfile();
}

void OnlineProfileConfigLoader::OnFailed() {
    // The run ends here for a failed fetch and a failed store alike; both are reported as status
    // 0.
    RemoveListeners();
    m_errorLoadingConfig.Invoke(0);
}

void OnlineProfileConfigLoader::OnProfileFetched(const std::optional<Online::OnlineProfile>& profile) {
    if (profile) {
        // A marked account stops before any configuration request, and its negative status keeps
        // it apart from HTTP statuses and from the general failure 0.
        if (profile->accountMarkedForDeletion) {
            RemoveListeners();
            m_errorLoadingConfig.Invoke(ACCOUNT_MARKED_FOR_DELETION_STATUS);
            return;
        }
        LoadRemoteConfig();
        return;
    }
    // No profile exists yet. The listeners stay registered, because the store that follows reports
    // its outcome through them.
    ResolveFirstProfile();
}

// The stored profile passed in is not used: ConfigUrl reads the id, date and country back from the
// service's current profile.
void OnlineProfileConfigLoader::OnProfileStored(const Online::OnlineProfile&) { LoadRemoteConfig(); }

void OnlineProfileConfigLoader::ResolveFirstProfile() {
    // The outer optional of country tells whether the lookup has ended, the inner one whether it
    // found a country. With a single optional, a failed lookup would look like one still running
    // and the profile would not be stored.
    struct Both {
        std::optional<ConfigLoaderResponse> id;
        std::optional<std::optional<std::string>> country;
    };
    auto both = std::make_shared<Both>();
    std::weak_ptr<int> alive = m_alive;
    // Called after each of the two answers, in whichever order they come. The first call finds the
    // other half missing and returns; the second goes on. The weak pointer expires with the
    // loader, so a late answer doesn't touch a destroyed object.
    auto whenBoth = [this, alive, both] {
        if (alive.expired() || !both->id || !both->country) return;
        const ConfigLoaderResponse& id = *both->id;
        // Without an id no profile can be made, so the run ends with the status that came with the
        // empty id. A missing country is tolerated and stored as an empty string.
        if (id.response.empty()) {
            RemoveListeners();
            m_errorLoadingConfig.Invoke(id.statusCode);
            return;
        }
        // Handlers learn how the id was made before the store is requested, so at this point the
        // profile may still fail to be stored.
        m_clientIdResolved.Invoke(id.resolvedOnClient);
        Engine::DateTime now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime() : Engine::DateTime();
        const std::string installDate = Engine::Invariant::Format(now, "yyyy-MM-dd");
        m_onlineProfileService->SetOnlineProfile(id.response, installDate, both->country->value_or(std::string()),
                                                 std::string(), std::string(), 0, false);
    };
    GetConfigClientId().Then([both, whenBoth](const Task<ConfigLoaderResponse>& t) {
        // A failed task is turned into an empty id with status 0, which whenBoth reports as an
        // error instead of waiting forever.
        both->id = t.IsSucceeded() ? t.Result() : ConfigLoaderResponse(std::string(), 0, false);
        whenBoth();
    });
    GetCountry().Then([both, whenBoth](const Task<std::optional<std::string>>& t) {
        both->country = t.IsSucceeded() ? t.Result() : std::optional<std::string>();
        whenBoth();
    });
}

void OnlineProfileConfigLoader::LoadRemoteConfig() {
    // Success is told only once a document has really been read.
    RemoveListeners();
    std::weak_ptr<int> alive = m_alive;
    // Only status 200 counts as success. A 404 reaches the error handlers as 404, and a failed
    // task as 0.
    LoadRemoteConfigFromProvider().Then([this, alive](const Task<int64_t>& t) {
        if (alive.expired()) return;
        const int64_t status = t.IsSucceeded() ? t.Result() : 0;
        if (status == 200)
            m_configLoaded.Invoke();
        else
            m_errorLoadingConfig.Invoke(status);
    });
}

Task<std::optional<std::string>> OnlineProfileConfigLoader::GetCountry() {
    Task<std::optional<std::string>> result;
    const std::string url = GEO_SERVER_URL();
    BFTLogger::Log("Getting geolocation " + url, kGeoTag);
    HttpRequest request;
    request.url = url;
    request.timeout = std::chrono::seconds(REQUEST_TIMEOUT);
    // The callback captures the pending result and the address but not the loader, so it can
    // complete after the loader is gone.
    Client().SendAsync(std::move(request)).Then([result, url](const Task<HttpResponse>& t) mutable {
        const HttpResponse& response = t.Result();
        if (!response.Succeeded()) {
            BFTLogger::LogError("Couldn't reach " + url, kGeoTag);
            result.Complete(std::nullopt);
            return;
        }
        BFTLogger::Log("Detected country: " + response.body, kGeoTag);
        // The body is passed on unchanged as the country; ConfigUrl escapes it later.
        result.Complete(response.body);
    });
    return result;
}

// ---- The game's loader ---------------------------------------------------------

std::string VeltoConfigLoader::AppId() {
    // Development and QA have separate ids here, although BalanceURL sends both to the same
    // address.
    switch (ApplicationSettings::configuration) {
        case Configuration::Development: return BFT_APP_ID_DEVELOPMENT;
        case Configuration::QA: return BFT_APP_ID_QA;
        default: return BFT_APP_ID_PRODUCTION;
    }
}

std::string VeltoConfigLoader::BalanceURL() {
    if (s_balanceUrl) return *s_balanceUrl;
    switch (ApplicationSettings::configuration) {
        case Configuration::Development:
        case Configuration::QA: return BALANCE_URL_DEVELOPMENT;
        default: return BALANCE_URL_PRODUCTION;
    }
}

int64_t VeltoConfigLoader::DrawClientId() {
    // 63 random bits, never 0: uniform over 1 .. 2^63 - 1.
    for (;;) {
        // Both halves are held in 64 bits so that the shift keeps the upper one. With high
        // 0x80000000 and low 5, the mask clears the sign bit and leaves 5; with low 0 it leaves 0,
        // and the loop draws again.
        const uint64_t high = Engine::Random::NextUInt();
        const uint64_t low = Engine::Random::NextUInt();
        const auto id = static_cast<int64_t>(((high << 32) | low) & 0x7FFFFFFFFFFFFFFFull);
        if (id != 0) return id;
    }
}

Task<ConfigLoaderResponse> VeltoConfigLoader::GetConfigClientId() {
    // A draw set through SetIdDraw replaces the random one.
    const int64_t id = m_drawId ? m_drawId() : DrawClientId();
    // A drawn value outside the range (a test's draw) gives no id.
    if (id < 1) return Task<ConfigLoaderResponse>::FromResult(ConfigLoaderResponse(std::string(), 0, true));
    return Task<ConfigLoaderResponse>::FromResult(ConfigLoaderResponse(std::to_string(id), 200, true));
}

Task<int64_t> VeltoConfigLoader::LoadRemoteConfigFromProvider() {
    BFTLogger::Log("Client id: " + ConfigClientId().value_or(std::string()), kConfigTag);
    Task<int64_t> result;
    LoadConfig().Then([result](const Task<ConfigLoaderResponse>& t) mutable {
        // Only the status is passed on; the document itself has already been handed to the saver
        // in LoadConfig.
        result.Complete(t.IsSucceeded() ? t.Result().statusCode : 0);
    });
    return result;
}

std::optional<std::string> VeltoConfigLoader::ConfigUrl() const {
    auto clientId = ConfigClientId();
    if (!clientId || clientId->empty()) return std::nullopt;
    const std::string installDate = ConfigInstallDate().value_or(std::string());
    const std::optional<std::string> country = ConfigInstallCountry();
    // The country parameter is sent even when unknown: "DE" gives "&coordinate.country=DE", while
    // an empty or missing country gives the bare name without "=".
    std::string countryPart = "&coordinate.country";
    if (country && !country->empty()) countryPart += "=" + EscapeQueryValue(*country);
    return BalanceURL() + "/config?coordinate.appId=" + EscapeQueryValue(AppId()) +
           "&protocolVersion=2.0&coordinate.appVersion=" + EscapeQueryValue(Engine::Application::version()) +
           "&coordinate.clientId=" + EscapeQueryValue(*clientId) +
           "&coordinate.installationDate=" + EscapeQueryValue(installDate) +
           "&coordinate.platform=" + EscapeQueryValue(m_osName) + countryPart +
           "&coordinate.osVersion=" + EscapeQueryValue(m_osVersion);
}

Task<ConfigLoaderResponse> VeltoConfigLoader::LoadConfig() {
    auto url = ConfigUrl();
    if (!url) {
        BFTLogger::LogError("Client id is not set. Config wouldn't be loaded", kConfigTag);
        return Task<ConfigLoaderResponse>::FromResult(ConfigLoaderResponse(std::string(), 0, false));
    }
    Task<ConfigLoaderResponse> result;
    HttpRequest request;
    request.url = *url;
    request.timeout = std::chrono::seconds(REQUEST_TIMEOUT);
    // Copied so that the callback doesn't need the loader; a saver set later applies only to later
    // requests.
    ConfigSaver saver = m_saveConfig;
    Client().SendAsync(std::move(request)).Then([result, saver](const Task<HttpResponse>& t) mutable {
        const HttpResponse& response = t.Result();
        int64_t status = response.status;
        if (status == 200 && response.Succeeded()) {
            using VModules::GameConfiguration::ConfigLoader::ConfigData;
            try {
                // Parsed before saving, so text that can't be read throws here and doesn't replace
                // the stored document.
                auto document = ConfigData::FromJson(response.body);
                if (saver)
                    saver(response.body);
                else
                    Engine::Storage::WritePersistentFile("config.dat", response.body);
                std::string version;
                if (!document->version.empty())
                    version = document->version.front().name + " (" + std::to_string(document->version.front().patch) + ")";
                BFTLogger::Log("Config saved [" + document->variant + "] version=" + version, kConfigTag);
            } catch (const std::exception& e) {
                BFTLogger::LogError(std::string("Server Config parsing exception: ") + e.what(), kConfigTag);
                BFTLogger::LogError("Config: " + response.body, kConfigTag);
                // An exception from parsing or from the saver turns the 200 into 0, so callers
                // don't take the document as loaded.
                status = 0;
            }
        } else if (status == 200) {
            // A 200 whose transfer did not succeed is also lowered to 0. Other statuses pass
            // through unchanged.
            status = 0;
        }
        result.Complete(ConfigLoaderResponse(std::string(), status, false));
    });
    return result;
}

}  // namespace Bustlefield::Configs::Server

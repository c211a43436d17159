/*
 * Gets the configuration document from the server, with local copies to fall back on. The login
 * controller first makes sure there is a client id, then asks for the current data version; the
 * loader compares that with the cached version and either parses the cached document or downloads
 * a new one. A failure at any of these steps leads to the cached document, then to the built-in
 * one, and the load error is reported when neither reads. Prepare has to run before Login, since
 * it hands over the parser and reads the cached version.
 */
#include "VModules/GameConfiguration/VeltoConfigServer.h"

#include <cctype>
#include <cstdio>

#include "Engine/Core/Application.h"
#include "VModules/GameConfiguration/WebRequestHelper.h"

namespace VModules::GameConfiguration::ConfigLoader {

using Engine::PlayerPrefs;
using Engine::Net::HttpRequest;
using Engine::Net::HttpResponse;

bool VeltoConfigServerSettings::IsValid(std::vector<std::string>& errors) const {
    errors.clear();
    if (serverOptions.empty()) errors.emplace_back("At least 1 server option has to be set");
    if (IsBlank(selectedServerAppId)) errors.emplace_back("the selected server option has to have 'appId' defined");
    return errors.empty();
}

std::string DescribeRequestFailure(const HttpResponse& response, const std::string& url) {
    // An answer that neither failed nor succeeded as the caller needs it (an empty body) has its own text, without the address.
    if (!response.IsTransportError() && !response.IsHttpError())
        return "Download didn't succeed, but also didn't failed correctly: " + response.error;
    // The login requests pass no address, so the suffix appears for the document download only.
    std::string message = (response.IsTransportError() ? "NetworkError: " : "HttpError: ") + response.error;
    if (!url.empty()) message += " :: url: " + url;
    return message;
}

std::string EscapeQueryValue(const std::string& value) {
    std::string out;
    // The loop works on bytes, so a multi-byte UTF-8 character becomes several escapes; a space
    // becomes %20. Unsigned values keep std::isalnum defined and the hexadecimal form at two
    // digits.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

namespace {
// Shared by the version request and the document request, which differ in the data version they
// pass; the document request also appends the client id.
std::string ConfigQuery(const std::string& appId, const std::string& dataVersion) {
    return "/config?coordinate.appId=" + EscapeQueryValue(appId) +
           "&protocolVersion=2.0&coordinate.appVersion=" + EscapeQueryValue(Engine::Application::version()) +
           "&coordinate.dataVersion=" + EscapeQueryValue(dataVersion);
}
}  // namespace

// ---- Login -------------------------------------------------------------------

std::chrono::milliseconds VeltoConfigServerLoginController::Timeout() const {
    // The fallback covers this value only: the requests below use m_settings unchecked, so the
    // controller needs settings before Login is called.
    return std::chrono::seconds(m_settings ? m_settings->requestTimeout : 4);
}

// A stored client id skips the creation request and goes straight to the version request.
void VeltoConfigServerLoginController::Login() {
    clientId = PlayerPrefs::GetString(CACHED_CLIENT_ID_KEY);
    if (clientId.empty())
        CreateClientId();
    else
        DownloadConfigVersion();
}

void VeltoConfigServerLoginController::CreateClientId() {
    HttpRequest request;
    request.method = "POST";
    request.url = m_settings->BaseUrl() + "/clientId?appId=" + EscapeQueryValue(m_settings->selectedServerAppId);
    request.timeout = Timeout();
    // The callback holds a weak pointer, so an answer that arrives after the controller is gone is
    // dropped. This needs the controller to be owned by a shared_ptr; otherwise the weak pointer
    // is empty and no answer is handled.
    std::weak_ptr<VeltoConfigServerLoginController> weak = weak_from_this();
    WebRequestHelper::StartWebRequest(std::move(request), [weak](const HttpResponse& response) {
        auto self = weak.lock();
        if (!self) return;
        // An empty id is refused because Login would take it for no id at all on the next run.
        if (!response.Succeeded() || response.body.empty()) {
            // An answer without a client id is the third kind: neither a failed nor a usable download.
            const std::string message = DescribeRequestFailure(response);
            if (self->OnLoginError) self->OnLoginError(response.status, message);
            return;
        }
        self->clientId = response.body;
        // Saved before the version request starts, so a failure there does not cost the new id.
        PlayerPrefs::SetString(CACHED_CLIENT_ID_KEY, self->clientId);
        PlayerPrefs::Save();
        self->DownloadConfigVersion();
    });
}

void VeltoConfigServerLoginController::DownloadConfigVersion() {
    HttpRequest request;
    request.url = m_settings->BaseUrl() + ConfigQuery(m_settings->selectedServerAppId, "0.0.0");
    request.timeout = Timeout();
    std::weak_ptr<VeltoConfigServerLoginController> weak = weak_from_this();
    WebRequestHelper::StartWebRequest(std::move(request), [weak](const HttpResponse& response) {
        auto self = weak.lock();
        if (!self) return;
        if (!response.Succeeded()) {
            if (self->OnLoginError) self->OnLoginError(response.status, DescribeRequestFailure(response));
            return;
        }
        self->dataVersion = response.body;
        if (self->OnLogin) self->OnLogin(self->clientId, self->dataVersion);
    });
}

// ---- Document --------------------------------------------------------------

bool VeltoConfigServerDataLoader::IsValid(std::vector<std::string>& errors) const {
    errors.clear();
    // The detailed messages are collected here and dropped; the caller gets one summary line for
    // each invalid part. Null settings count as invalid.
    std::vector<std::string> inner;
    if (!m_configServerSettings || !m_configServerSettings->IsValid(inner))
        errors.emplace_back("Invalid Config Server Settings");
    if (!m_fileSettings || !m_fileSettings->IsValid(inner)) errors.emplace_back("Invalid File settings");
    return errors.empty();
}

void VeltoConfigServerDataLoader::Prepare(std::unique_ptr<IGenericServerDataParser> parser) {
    m_cachedDataVersion = PlayerPrefs::GetString(CACHED_DATA_VERSION_KEY);
    m_dataParser = std::move(parser);
}

void VeltoConfigServerDataLoader::Login() {
    if (!m_configServerSettings) {
        // Takes the same path as a failed login, so the cached or built-in document can still be
        // loaded.
        OnLoginError(0, "no configuration service settings");
        return;
    }
    // The member keeps the controller alive while its requests run, since their callbacks hold it
    // only weakly.
    m_loginController = std::make_shared<VeltoConfigServerLoginController>(m_configServerSettings);
    // The callbacks capture a bare `this`, so they test this token first and do nothing once
    // m_alive has been released.
    std::weak_ptr<int> alive = m_alive;
    m_loginController->OnLogin = [this, alive](const std::string& clientId, const std::string& dataVersion) {
        if (!alive.expired()) OnLogin(clientId, dataVersion);
    };
    m_loginController->OnLoginError = [this, alive](int32_t code, const std::string& message) {
        if (!alive.expired()) OnLoginError(code, message);
    };
    m_loginController->Login();
}

void VeltoConfigServerDataLoader::OnLogin(const std::string& clientId, const std::string& dataVersion) {
    m_clientId = clientId;
    m_dataVersion = dataVersion;
    // HasKey is tested before TryLoadCachedData because that method goes on to the built-in
    // document when nothing is cached, and its success would skip the download.
    if (m_cachedDataVersion == m_dataVersion && PlayerPrefs::HasKey(CACHED_GAME_CONFIG_KEY) && TryLoadCachedData())
        return;
    LoadConfigFromServer();
}

void VeltoConfigServerDataLoader::OnLoginError(int32_t code, const std::string& message) {
    Engine::Log::Error("Login Error: " + std::to_string(code) + " :: " + message);
    if (!TryLoadCachedData()) ReportLoadError();
}

void VeltoConfigServerDataLoader::LoadConfigFromServer() {
    HttpRequest request;
    request.url = m_configServerSettings->BaseUrl() + ConfigQuery(m_configServerSettings->selectedServerAppId,
                                                                  m_dataVersion) +
                  "&coordinate.clientId=" + EscapeQueryValue(m_clientId);
    // No time-out of the loader's own: the longest the engine allows.
    request.timeout = std::chrono::minutes(5);
    // Copied before the request is moved away, as the callback needs the address for its messages.
    const std::string url = request.url;
    std::weak_ptr<int> alive = m_alive;
    WebRequestHelper::StartWebRequest(std::move(request), [this, alive, url](const HttpResponse& response) {
        if (alive.expired()) return;
        if (!response.Succeeded()) {
            OnConfigDownloadFailed(response.status, DescribeRequestFailure(response, url));
            return;
        }
        // Only a document that reads is cached, so a broken download never
        // replaces a good cached one.
        if (!m_dataParser || !m_dataParser->ParseAndReport(response.body)) {
            OnConfigDownloadFailed(response.status, "the downloaded document does not read :: url: " + url);
            return;
        }
        PlayerPrefs::SetString(CACHED_GAME_CONFIG_KEY, response.body);
        // Document and version are stored together, so the comparison in OnLogin speaks about the
        // text that is really cached.
        PlayerPrefs::SetString(CACHED_DATA_VERSION_KEY, m_dataVersion);
        PlayerPrefs::Save();
    });
}

// Serves both a failed request and a document that does not parse. The error is logged even when a
// local copy then loads.
void VeltoConfigServerDataLoader::OnConfigDownloadFailed(int32_t code, const std::string& message) {
    Engine::Log::Error("Couldn't load game config from server: erroCorde = " + std::to_string(code) + " :: " + message);
    if (!TryLoadCachedData()) ReportLoadError();
}

// True when either the cached or the built-in document was parsed. Without a parser both attempts
// fail.
bool VeltoConfigServerDataLoader::TryLoadCachedData() {
    if (!PlayerPrefs::HasKey(CACHED_GAME_CONFIG_KEY)) return TryLoadDefaultData();
    if (m_dataParser && m_dataParser->ParseAndReport(PlayerPrefs::GetString(CACHED_GAME_CONFIG_KEY))) return true;
    // A cached text that no longer reads: the built-in document is next.
    Engine::Log::Error("Cached game config does not read; trying the built-in one");
    return TryLoadDefaultData();
}

bool VeltoConfigServerDataLoader::TryLoadDefaultData() {
    // Declared outside the conditional so that the reference below stays valid. With these
    // defaults the path is "Configs/GameConfig".
    GeneratedFileSettings defaults;
    const GeneratedFileSettings& settings = m_fileSettings ? *m_fileSettings : defaults;
    auto text = Engine::Resources::LoadText(GeneratedFileSettings::GetResourcePath(settings.m_configName));
    if (!text) return false;
    return m_dataParser && m_dataParser->ParseAndReport(*text);
}

void VeltoConfigServerDataLoader::ReportLoadError() {
    if (OnConfigDataLoadError) OnConfigDataLoadError();
}

// The version read by Prepare stays in memory, but with the document key gone the HasKey test in
// OnLogin leads to a download.
void VeltoConfigServerDataLoader::ClearConfigCache() {
    PlayerPrefs::DeleteKey(CACHED_GAME_CONFIG_KEY);
    PlayerPrefs::DeleteKey(CACHED_DATA_VERSION_KEY);
    PlayerPrefs::Save();
}

// Drops the client id only; the cached document and its version stay.
void VeltoConfigServerDataLoader::ClearUserCache() { PlayerPrefs::DeleteKey(VeltoConfigServerLoginController::CACHED_CLIENT_ID_KEY); }

}  // namespace VModules::GameConfiguration::ConfigLoader

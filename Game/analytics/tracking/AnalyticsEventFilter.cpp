/*
 * Holds a table of event names with their country lists and answers, name by name, whether an
 * event is to be held back for the player's country. The filter takes the table from the
 * configuration and the country from the player's analytics record, and drops nothing before the
 * player data is there. The geolocation helper supplies that country: it asks a web service and
 * writes the answer into the same record, where the filter reads it at its next check.
 */
#include "Game/analytics/tracking/AnalyticsEventFilter.h"

#include <algorithm>

#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"

namespace Bustlefield::Analytics {

AnalyticsEventFilter::AnalyticsEventFilter(Progress::IPlayerService* playerService, const Config* config)
    : m_playerService(playerService), m_config(config) {}

void AnalyticsEventFilter::Initialize() {
    // A second call would add the listener and the chained callback again, so it ends here.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &AnalyticsEventFilter::OnConfigLoaded);
    if (m_playerService) Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataPublished(); });
    // The configuration and the player data may both be there before this call, so their state is
    // read directly instead of waiting for the next notice.
    if (m_config && m_config->HasData()) Rebuild();
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_initialized = true;
}

void AnalyticsEventFilter::Dispose() {
    m_subscriptions.Clear();
    m_alive.reset();
}

void AnalyticsEventFilter::Rebuild() {
    m_eventsToCountries.clear();
    if (!m_config || !m_config->HasData()) return;
    // When an id occurs twice, the list of the later row replaces the earlier one.
    for (const auto& row : m_config->AnalyticsFilter()) m_eventsToCountries[row.id] = row.exceptCountries;
}

bool AnalyticsEventFilter::ShouldFilterOutEvent(const std::string& eventName) const {
    if (!m_initialized) return false;
    auto it = m_eventsToCountries.find(eventName);
    if (it == m_eventsToCountries.end()) return false;
    const std::string country =
        m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->AnalyticsUserData().countryCode.value_or("") : std::string();
    // The list names the countries that pass, whatever the field is called: with "DE" and "FR"
    // listed, "DE" is sent, while "US" and the empty text of an unknown country are filtered out.
    return std::find(it->second.begin(), it->second.end(), country) == it->second.end();
}

GeolocationHelper::GeolocationHelper(Progress::IPlayerService* playerService) : m_playerService(playerService) {}

void GeolocationHelper::Initialize() {
    if (m_listening || !m_playerService) return;
    m_listening = true;
    Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataPublished(); });
}

void GeolocationHelper::OnPlayerDataPublished() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || m_inFlight) return;
    const auto& code = m_playerService->AnalyticsUserData().countryCode;
    if (code && !code->empty()) return;
    const std::string url = Engine::Net::CurrentWebServiceAddresses().geolocationUrl;
    m_inFlight = true;
    std::weak_ptr<int> alive = m_alive;
    Engine::Net::HttpClient::Shared().Get(url, [this, alive, url](const Engine::Net::HttpResponse& response) {
        // The answer can arrive after the helper is disposed or destroyed, so the weak pointer is
        // checked before any member is touched.
        if (alive.expired()) return;
        // Cleared ahead of the error check, so that after a transport error the next publication
        // of the player data can ask again.
        m_inFlight = false;
        if (response.IsTransportError()) {
            BFTLogger::LogWarning("Couldn't reach " + url, "Analytics");
            return;
        }
        // The player data may have been unloaded while the request ran, so it is checked again
        // before the write.
        if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
        m_playerService->AnalyticsUserData().countryCode = response.body;
        BFTLogger::Log("Detected country: " + response.body, "Analytics");
    });
}

}  // namespace Bustlefield::Analytics

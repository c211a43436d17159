#pragma once
// Which analytics events may be sent where. An event named in the
// configuration's analyticsFilter sheet is sent only in the countries listed
// for it; every other event always passes. Until the player data is
// published nothing is filtered. The country code comes from the
// geolocation service (GeolocationHelper) once per run: while it is still
// unknown, every listed event is dropped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Analytics {

class AnalyticsEventFilter : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    AnalyticsEventFilter(Progress::IPlayerService* playerService, const Config* config);
    void Initialize() override;
    void Dispose() override;
    bool ShouldFilterOutEvent(const std::string& eventName) const;
    // The table from the configuration (the bus's ConfigLoadedEvent calls it).
    void Rebuild();
    void OnPlayerDataPublished() { m_initialized = true; }

private:
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&) { Rebuild(); }
    Progress::IPlayerService* m_playerService = nullptr;
    const Config* m_config = nullptr;
    std::map<std::string, std::vector<std::string>> m_eventsToCountries;
    bool m_initialized = false;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Fills the player's country code from the geolocation service of the web
// services, once per publication of the player data while it is still empty.
class GeolocationHelper : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    explicit GeolocationHelper(Progress::IPlayerService* playerService);
    void Initialize() override;
    void Dispose() override { m_alive.reset(); }
    void OnPlayerDataPublished();
    bool RequestInFlight() const { return m_inFlight; }

private:
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_inFlight = false;
    bool m_listening = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Analytics

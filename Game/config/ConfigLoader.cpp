/*
 * Runs Config::Load during Initialize and again when the server loader first reports, then
 * unsubscribes.
 */
#include "Game/config/ConfigLoader.h"

#include "Game/config/Config.h"

namespace Bustlefield::Configs {

ConfigLoader::~ConfigLoader() {
    // The handler captures `this`, and the shared server loader may outlive this object.
    if (m_serverConfigLoader) m_serverConfigLoader->ConfigLoaded().Remove(this);
}

void ConfigLoader::Initialize() {
    if (m_serverConfigLoader) {
        // Subscribed before Load so that a report raised inside Load is heard.
        m_serverConfigLoader->ConfigLoaded().Add(this, [this] { OnConfigLoaded(); });
        m_serverConfigLoader->Load();
    }
    Config::Load();
}

void ConfigLoader::OnConfigLoaded() {
    if (m_serverConfigLoader) m_serverConfigLoader->ConfigLoaded().Remove(this);
    Config::Load();
}

}  // namespace Bustlefield::Configs

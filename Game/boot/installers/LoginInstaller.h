#pragma once
// The "Login" scene context's installer (parent: the project context). Lives
// until "BaseParks" replaces "Login".
//
// In order: the statistics event "app_loading_show" is sent; then
// MigrationManager and LoginProcessor (with the login settings as its
// explicit argument) are bound to their interfaces, single, created at start.
#include <string>

#include "Engine/DI/Context.h"
#include "Game/boot/startup/Startup.h"

namespace Bustlefield::Installers {

class LoginInstaller : public Engine::DI::MonoInstaller {
public:
    static constexpr const char* LoadingShowEvent = "app_loading_show";

    // Set on the "Login" scene.
    Startup::LoginSettings m_loginSettings;
    // The save-choice and lost-connection popups' templates, also set on the
    // scene; the installer binds nothing from them (the popup layers open both).
    std::string m_saveGamePopupTemplate;
    std::string m_loseConnectionPopupTemplate;

    void InstallBindings(Engine::DI::Container& container) override;
};

}  // namespace Bustlefield::Installers

#pragma once
// The "Init" scene context's installer (parent: the project context, which
// this scene's context brings into being). Lives until "Login" replaces "Init".
//
// In order: InitProcessor to its interfaces, single, created at start (its
// initialise hook runs the init step: splash, guest login, admission); then
// the fetch of the edition's remote tuning record starts as a routine on the
// installer's own object.
#include "Engine/DI/Context.h"

namespace Bustlefield::Installers {

class InitInstaller : public Engine::DI::MonoInstaller {
public:
    void InstallBindings(Engine::DI::Container& container) override;
};

}  // namespace Bustlefield::Installers

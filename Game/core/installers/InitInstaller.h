#pragma once
// The "Init" scene context's installer (parent: the project context, which
// this scene's context brings into being). Lives until "Login" replaces "Init".
//
// Its bindings, in order: InitProcessor to its interfaces, single, created at
// start (its initialise hook runs the init step); then it starts the fetch of
// the edition's remote tuning record as a routine on its own object. Neither
// is in the game yet, so the context holds no binding of its own today.
#include "Engine/DI/Context.h"

namespace Bustlefield::Installers {

class InitInstaller : public Engine::DI::MonoInstaller {
public:
    void InstallBindings(Engine::DI::Container&) override {}
};

}  // namespace Bustlefield::Installers

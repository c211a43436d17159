#pragma once
// The project context the game runs with. Registered once at start-up, it is
// built when the first scene with a context ("Init") opens: one persistent
// object with the project installer, the configuration holder, the player
// object, the session, the routine runner, the loading tips and the sound
// player. The interface parts of the object (loading screen, system popup
// layer and its modal queue) are added by the caller's function, which also
// may adjust the installer's fields.
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Game/boot/installers/ProjectInstaller.h"

namespace Bustlefield::Installers {

using ProjectContextParts = std::function<void(ProjectInstaller& installer, Engine::GameObject* contextObject)>;

void UseGameProjectContext(ProjectContextParts addParts = {});

}  // namespace Bustlefield::Installers

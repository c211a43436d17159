#pragma once
// What each scene of the game is made of (there is no editor: scenes are
// built in code), and the project context's object.
#include "Game/config/Config.h"

namespace Bustlefield::Startup {

// Registers the game's scenes with the scene manager and the project
// context's builder; call once before the first scene loads. A built-in
// configuration loader (the start's prefetch) replaces the holder's own read.
void InstallGameScenes(Config::AssetLoader builtInConfig = {});

// Registers the component kinds that the game's scene and template files name
// (the engine's and the game's); InstallGameScenes calls it.
void RegisterGameSceneKinds();

// Loads the first scene; the chain goes on by itself from there.
void StartGame();

// After a started game has quit and the world was reset: forgets what its run
// left in this process beyond the world (the scenes registered, the project
// context's builder, the configuration, the platform bridges and the first
// scenes' checks), so that InstallGameScenes and StartGame start it again as a
// new process would, reading the same save folder: a restart in-process. The
// web services' addresses are kept (their server outlives a restart).
void ForgetStartedGame();

}  // namespace Bustlefield::Startup

#pragma once
// The engine's component kinds for scene and template files: sprites,
// cameras, grids and tilemaps, line renderers, particle effects, animation
// clip players and animators, rigid bodies and colliders, the UI canvas
// elements and scene injection contexts. Each kind's fields and defaults are
// listed beside its registration (one file per engine area) and in
// Data/Scenes/README.md.
namespace Engine::SceneKinds {

// Registers every engine kind; calling it again changes nothing.
void RegisterEngineKinds();

void RegisterRenderKinds();
void RegisterPictureKinds();
void RegisterPhysicsKinds();
void RegisterUIKinds();
void RegisterDIKinds();
void RegisterSplineKinds();

}  // namespace Engine::SceneKinds

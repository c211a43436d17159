#pragma once
// Which scene stands on which: a scene whose objects use what another scene's
// objects serve (a level on the parks' scene, through its injection context)
// stands on that scene, which then never closes before it. World::DestroyScene
// closes the scenes standing on a scene first, newest first, while what they
// use still stands (the scene manager does so with each one's unloaded notice),
// and World::Reset tears them down before their bases. An entry goes when
// either scene closes.
#include <vector>

namespace Engine {

// Refused (false) for an unknown scene, the persistent one, or a base that
// stands on the scene however far down; a base of -1 forgets the scene's.
bool SetSceneBase(int sceneId, int baseSceneId);
// The scene the scene stands on, or -1.
int SceneBase(int sceneId);
// The scenes standing on the scene directly, newest first.
std::vector<int> ScenesStandingOn(int sceneId);

}  // namespace Engine

#pragma once
// What the game's features ask of the sound player: an effect by sound id.
// The project context binds the one sound player to it; a component takes it
// in its Construct method, so a test can hand in a recorder instead.
#include <string>

namespace Engine {
class Transform;
}

namespace Bustlefield::Sound {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Plays an effect once, unless the player turned sounds off.
    virtual void PlaySound(const std::string& soundID) = 0;
    // The same at an object (there is no positional sound).
    virtual void Play3DSound(const std::string& soundID, Engine::Transform* tran) = 0;
};

}  // namespace Bustlefield::Sound

#pragma once
// Window mouse events as SDL's queue carries them: what the headless player
// and the tests push so that a tap reaches the game through its real input path.
#include <SDL.h>

#include <array>

namespace Engine {

// A left-button event of that type (SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or
// SDL_MOUSEBUTTONUP) at a window pixel (y down); a motion with the button held
// says so in its state.
inline SDL_Event MouseEvent(Uint32 type, int x, int y, bool buttonHeld = false) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// A left click: the pointer moves there, presses and releases (a frame each when pushed one per frame).
inline std::array<SDL_Event, 3> LeftClickEvents(int x, int y) {
    return {MouseEvent(SDL_MOUSEMOTION, x, y), MouseEvent(SDL_MOUSEBUTTONDOWN, x, y), MouseEvent(SDL_MOUSEBUTTONUP, x, y)};
}

}  // namespace Engine

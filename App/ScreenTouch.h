#pragma once
// What a self-playing player sees of the interface: which objects answer a
// finger, which one a touch at a window pixel reaches, and how to name a pixel
// in the log. Main thread only.
#include <string>

#include "Engine/Core/Math.h"

namespace Engine { class GameObject; }

namespace Bustlefield::App {

// An object that answers a finger itself (a button, a tappable label), with an enabled handler.
bool TakesTouches(const Engine::GameObject* go);
// The object under a window pixel (y down) that answers the finger: the hit itself or one of its parents.
Engine::GameObject* TouchTargetAt(Engine::Vector2 at);
// "(x, y)" in whole pixels.
std::string Pixel(Engine::Vector2 p);
// Where a world point shows in the window (y down); true when it shows clear of the edges, where the HUD sits.
bool InPlayArea(Engine::Vector3 world, Engine::Vector2& at);

}  // namespace Bustlefield::App

#include "App/ScreenTouch.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"

namespace Bustlefield::App {

namespace {
// What the casts of a component answer depends on its type alone, and the
// player's looks ask them of every component on screen (a cross-cast between
// libraries compares type names): each type is cast once and its answers kept
// by its type's record. Main thread only, as the player.
struct TouchTraits {
    bool handler = false;        // takes a click, a press or a release
    bool isBehaviour = false;
    std::ptrdiff_t behaviour = 0;  // where its Behaviour lies from the component
};
const TouchTraits& TraitsOf(Engine::Component* c) {
    static std::unordered_map<const std::type_info*, TouchTraits> known;
    const std::type_info* type = &typeid(*c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    TouchTraits traits;
    if (auto* b = dynamic_cast<Engine::Behaviour*>(c)) {
        traits.isBehaviour = true;
        traits.behaviour = reinterpret_cast<const char*>(b) - reinterpret_cast<const char*>(c);
    }
    traits.handler = dynamic_cast<Engine::UI::IPointerClickHandler*>(c) || dynamic_cast<Engine::UI::IPointerDownHandler*>(c) ||
                     dynamic_cast<Engine::UI::IPointerUpHandler*>(c);
    return known.emplace(type, traits).first->second;
}
}  // namespace

bool TakesTouches(const Engine::GameObject* go) {
    for (const auto& c : go->components()) {
        const TouchTraits& traits = TraitsOf(c.get());
        if (traits.isBehaviour &&
            !reinterpret_cast<const Engine::Behaviour*>(reinterpret_cast<const char*>(c.get()) + traits.behaviour)->enabled())
            continue;
        if (traits.handler) return true;
    }
    return false;
}

Engine::GameObject* TouchTargetAt(Engine::Vector2 at) {
    for (Engine::GameObject* go = Engine::UI::EventSystem::Current().Raycast(at); go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (TakesTouches(go)) return go;
    return nullptr;
}

std::string Pixel(Engine::Vector2 p) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "(%d, %d)", static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    return buffer;
}

bool InPlayArea(Engine::Vector3 world, Engine::Vector2& at) {
    auto* camera = Engine::Camera::main();
    if (!camera) return false;
    const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    at = {screen.x, h - screen.y};
    return at.x > w * 0.1f && at.x < w * 0.9f && at.y > h * 0.15f && at.y < h * 0.85f;
}

}  // namespace Bustlefield::App

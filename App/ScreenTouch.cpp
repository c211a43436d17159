#include "App/ScreenTouch.h"

#include <cmath>
#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"

namespace Bustlefield::App {

bool TakesTouches(const Engine::GameObject* go) {
    for (const auto& c : go->components()) {
        auto* b = dynamic_cast<Engine::Behaviour*>(c.get());
        if (b && !b->enabled()) continue;
        if (dynamic_cast<Engine::UI::IPointerClickHandler*>(c.get()) || dynamic_cast<Engine::UI::IPointerDownHandler*>(c.get()) ||
            dynamic_cast<Engine::UI::IPointerUpHandler*>(c.get()))
            return true;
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

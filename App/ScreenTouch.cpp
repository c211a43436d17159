#include "App/ScreenTouch.h"

#include <cmath>
#include <cstdio>

#include "Engine/Core/GameObject.h"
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

}  // namespace Bustlefield::App

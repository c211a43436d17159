#include "Game/services/sceneutils/RenderersVisibility.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::ParkBuildings {

void RenderersVisibility::SetSprites(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::SpriteRenderer*> sprites;
    for (auto* go : objects) {
        auto* sprite = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
        if (!sprite) {
            BFTLogger::LogError(fmt::format("{} {}: a listed object has no sprite", "[RenderersVisibility]", name()));
            continue;
        }
        sprites.push_back(sprite);
    }
    SetSpriteRenderers(std::move(sprites));
}

void RenderersVisibility::SetSpriteRenderers(std::vector<Engine::SpriteRenderer*> sprites) {
    StopCounting();
    m_listSpriteRenderers.clear();
    for (auto* s : sprites)
        if (s) {
            m_listSpriteRenderers.emplace_back(s);
            s->AddVisibleCount(&m_visibleListed);
        }
    m_eventsBased = m_listSpriteRenderers.empty();
    m_lastFrame = -1;
}

RenderersVisibility::~RenderersVisibility() { StopCounting(); }

void RenderersVisibility::StopCounting() {
    // Those gone already took themselves off the count.
    for (const auto& ref : m_listSpriteRenderers)
        if (auto* sprite = ref.Get()) sprite->RemoveVisibleCount(&m_visibleListed);
    m_visibleListed = 0;
}

void RenderersVisibility::Awake() { m_eventsBased = m_listSpriteRenderers.empty(); }

bool RenderersVisibility::IsVisible() {
    if (m_eventsBased) return m_isVisible;
    const int frame = Engine::Time::frameCount();
    if (m_lastFrame == frame) return m_isVisible;
    m_isVisible = m_visibleListed > 0;
    m_lastFrame = frame;
    return m_isVisible;
}

}  // namespace Bustlefield::ParkBuildings

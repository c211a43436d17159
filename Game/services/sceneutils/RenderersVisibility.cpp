/*
 * Answers whether an object is on screen from a count that its listed sprites keep, or from its
 * own renderer's notices when the list is empty. The list and the counter's address change only
 * between StopCounting and StartCounting, so no sprite goes on counting into an old place.
 */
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
            // Null entries end up here too. If no entry has a sprite, the list stays empty and the
            // probe answers from notices.
            BFTLogger::LogError(fmt::format("{} {}: a listed object has no sprite", "[RenderersVisibility]", name()));
            continue;
        }
        sprites.push_back(sprite);
    }
    SetSpriteRenderers(std::move(sprites));
}

void RenderersVisibility::SetSpriteRenderers(std::vector<Engine::SpriteRenderer*> sprites) {
    // Must come before the clear, as the old sprites are reached through the list.
    StopCounting();
    m_listSpriteRenderers.clear();
    for (auto* s : sprites)
        if (s) m_listSpriteRenderers.emplace_back(s);
    StartCounting();
    m_answer->eventsBased = m_listSpriteRenderers.empty();
    // Forgets the frame of the last answer, so the next ask reads the new count.
    m_answer->lastFrame = -1;
}

void RenderersVisibility::AnswerInto(VisibleAnswer* kept) {
    VisibleAnswer* to = kept ? kept : &m_ownAnswer;
    if (to == m_answer) return;
    // The sprites count into the new place from scratch; the rest carries over.
    StopCounting();
    // The old record is marked first, so it stays unmarked after the probe moves on.
    m_answer->answering = false;
    *to = *m_answer;
    m_answer = to;
    m_answer->answering = kept != nullptr;
    StartCounting();
}

RenderersVisibility::~RenderersVisibility() {
    StopCounting();
    m_answer->answering = false;
}

void RenderersVisibility::StopCounting() {
    // Those gone already took themselves off the count.
    for (const auto& ref : m_listSpriteRenderers)
        if (auto* sprite = ref.Get()) sprite->RemoveVisibleCount(&m_answer->visibleListed);
    m_answer->visibleListed = 0;
}

void RenderersVisibility::StartCounting() {
    for (const auto& ref : m_listSpriteRenderers)
        if (auto* sprite = ref.Get()) sprite->AddVisibleCount(&m_answer->visibleListed);
}

void RenderersVisibility::Awake() { m_answer->eventsBased = m_listSpriteRenderers.empty(); }

bool RenderersVisibility::IsVisible() { return m_answer->Now(Engine::Time::frameCount()); }

}  // namespace Bustlefield::ParkBuildings

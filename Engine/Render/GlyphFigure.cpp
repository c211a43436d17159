#include "Engine/Render/GlyphFigure.h"

#include "Engine/Render/GlyphSprites.h"

namespace Engine {

void GlyphFigure::Awake() {
    m_awake = true;
    Rebuild();
}

void GlyphFigure::RebuildIfAwake() {
    if (m_awake) Rebuild();
}

void GlyphFigure::Rebuild() {
    // The old parts go at the end of the frame; the new ones draw from the next.
    for (auto& part : m_parts)
        if (GameObject* go = part.Get()) GameObject::Destroy(go);
    m_parts.clear();
    for (GameObject* go : GlyphSprites::BuildFigure(transform(), GlyphSprites::ComposeFigure(m_body, m_hat, m_hand),
                                                    m_sortingLayer, m_sortingOrder))
        m_parts.emplace_back(go);
}

std::vector<GameObject*> GlyphFigure::parts() const {
    std::vector<GameObject*> out;
    for (auto& part : m_parts)
        if (GameObject* go = part.Get()) out.push_back(go);
    return out;
}

}  // namespace Engine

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
    for (GameObject* part : m_parts) GameObject::Destroy(part);
    m_parts = GlyphSprites::BuildFigure(transform(), GlyphSprites::ComposeFigure(m_body, m_hat, m_hand), m_sortingLayer,
                                        m_sortingOrder);
}

}  // namespace Engine

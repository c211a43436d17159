/*
 * Keeps handles to the renderers under the object and asks them for visibility, searching again
 * when the list is unset or holds a dead handle.
 */
#include "Game/visitors/body/RenderersVisibility.h"

#include "Engine/Render/Renderer.h"

namespace Bustlefield::Visitors {

void RenderersVisibility::Gather() {
    m_renderers.clear();
    if (gameObject())
        for (auto* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) m_renderers.emplace_back(r);
    // An empty search leaves this false, so the next query searches again.
    m_gathered = !m_renderers.empty();
}

bool RenderersVisibility::IsVisible() {
    if (!m_gathered) Gather();
    bool visible = false;
    bool lost = false;
    for (const auto& ref : m_renderers) {
        auto* r = ref.Get();
        if (!r) {
            lost = true;
            continue;
        }
        // No early return here: the loop has to reach every handle to notice a dead one.
        if (r->isVisible()) visible = true;
    }
    if (lost) {
        Gather();
        for (const auto& ref : m_renderers)
            if (auto* r = ref.Get(); r && r->isVisible()) return true;
    }
    return visible;
}

}  // namespace Bustlefield::Visitors

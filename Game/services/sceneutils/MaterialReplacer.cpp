/*
 * Swaps materials on child renderers and remembers what they had. The defaults are recorded again
 * on every push and dropped when the last material is popped.
 */
#include "Game/services/sceneutils/MaterialReplacer.h"

#include <algorithm>

namespace Bustlefield::Utilities {

void MaterialReplacer::PushMaterial(std::shared_ptr<Engine::Material> material) {
    // The originals go back first, or the previous pushed material would be recorded as the
    // default. Over M, pushing A then B records M both times; popping B shows A, and popping A
    // brings back M.
    if (!m_pushedMaterials.empty()) RestoreDefaults();
    m_pushedMaterials.push_back(material);
    Replace(material, m_defaultMaterials.empty());
}

void MaterialReplacer::PopMaterial(const std::shared_ptr<Engine::Material>& material) {
    auto it = std::find(m_pushedMaterials.begin(), m_pushedMaterials.end(), material);
    if (it != m_pushedMaterials.end()) m_pushedMaterials.erase(it);
    if (m_pushedMaterials.empty()) {
        RestoreDefaults();
        return;
    }
    // Popping a material from lower in the stack just shows the top one again.
    Replace(m_pushedMaterials.back(), false);
}

void MaterialReplacer::Replace(const std::shared_ptr<Engine::Material>& material, bool recordDefaults) {
    if (!gameObject()) return;
    for (auto* renderer : gameObject()->GetComponentsInChildren<Engine::Renderer>(false)) {
        if (renderer->gameObject()->CompareTag(DontReplaceTag)) continue;
        if (recordDefaults) m_defaultMaterials[renderer] = {Engine::Ref<Engine::Renderer>(renderer), renderer->sharedMaterial()};
        if (material) renderer->SetSharedMaterial(material);
    }
}

void MaterialReplacer::RestoreDefaults() {
    for (auto& [key, recorded] : m_defaultMaterials)
        if (auto* renderer = recorded.renderer.Get()) renderer->SetSharedMaterial(recorded.material);
    m_defaultMaterials.clear();
}

}  // namespace Bustlefield::Utilities

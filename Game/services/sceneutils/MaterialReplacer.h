#pragma once
// Temporary material replacement over an object's renderers: pushed materials
// stack, the last one shows, and popping the last restores what the renderers
// had before the first push. Bound to scene events; no code calls it.
#include <map>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"

namespace Bustlefield::Utilities {

class MaterialReplacer : public Engine::Behaviour {
public:
    // Objects with this tag keep their own material.
    static constexpr const char* DontReplaceTag = "Dont replace material";

    void PushMaterial(std::shared_ptr<Engine::Material> material);
    void PopMaterial(const std::shared_ptr<Engine::Material>& material);
    bool HasDeafultMaterials() const { return !m_defaultMaterials.empty(); }

    const std::vector<std::shared_ptr<Engine::Material>>& PushedMaterials() const { return m_pushedMaterials; }

private:
    void Replace(const std::shared_ptr<Engine::Material>& material, bool recordDefaults);
    void RestoreDefaults();

    // Keyed by the renderer's address; the handle tells whether it still exists.
    struct Recorded {
        Engine::Ref<Engine::Renderer> renderer;
        std::shared_ptr<Engine::Material> material;
    };
    std::map<const Engine::Renderer*, Recorded> m_defaultMaterials;
    std::vector<std::shared_ptr<Engine::Material>> m_pushedMaterials;
};

}  // namespace Bustlefield::Utilities

#pragma once
// Raises or lowers the drawing order of every sprite and particle renderer
// under an object: a ride's wagon trigger does it for what passes through,
// a dragged decoration for itself while selected.
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"

namespace Bustlefield::Utilities {

class SpriteLayerReplacer : public Engine::Behaviour {
public:
    // Trails are part of the group when set (the render layer has no trail renderer yet).
    bool hasTrail = false;

    void Awake() override;
    // Collects the renderers among the children, inactive ones included.
    void Collect();

    void ChangeSortingOrder(int value);
    void ChangeOrderUp(int value) { ChangeSortingOrder(value); }
    // Raise once by `value` (add) or undo that raise (not add), whatever value is then given.
    void ChangeOrderUp(bool add, int value);
    // Lower once by `value` (not add) or undo that lowering (add).
    void ChangeOrderDown(bool add, int value);
    void PushLayersUp(int value) { ChangeOrderUp(true, value); }
    void PopLayersAfterUp() { ChangeOrderUp(false, 0); }
    void PopLayersDown(int value) { ChangeOrderDown(false, value); }
    void PushLayersAfterDown() { ChangeOrderDown(true, 0); }
    void Dispose() { m_spriteRenderers.clear(); }

    bool IsRaised() const { return m_pushed; }
    bool IsLowered() const { return m_poped; }

private:
    std::vector<Engine::Ref<Engine::Renderer>> m_trailRenderers;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_spriteRenderers;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystemRenderers;
    bool m_pushed = false;
    bool m_poped = false;
    int m_deltaValueUp = 0;
    int m_deltaValueDown = 0;
};

// Moves a group of sprite renderers to a new order while keeping their
// offsets from the main sprite.
class RelativeSortingOrder : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> m_mainSprite;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_spriteRenderers;

    // Fills the renderer list from the children (inactive included) when it is empty.
    void Awake() override;
    void ChangeSortingOrder(int value);

private:
    int m_cachedValue = 0;
};

}  // namespace Bustlefield::Utilities

/*
 * Applies simple conditions to scene objects: renderer visibility, build configuration and elapsed
 * time.
 */
#include "Game/services/sceneutils/SceneObjectBehaviours.h"

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Utilities {

void VisibilityChanger::Start() {
    auto* renderer = GetComponent<Engine::Renderer>();
    // Sets the state before any notice has come; without a renderer the list starts hidden.
    SetListActive(renderer && renderer->isVisible());
}

void VisibilityChanger::SetListActive(bool active) {
    for (auto& entry : m_list)
        if (auto* go = entry.Get()) go->SetActive(active);
}

void ObjectDeactivator::Apply(Configuration buildConfiguration) {
    // A listed configuration leaves the object untouched; nothing here switches it back on.
    if (HasConfiguration(m_configurations, buildConfiguration)) return;
    if (!m_threatAsButton) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* button = GetComponent<Engine::UI::Selectable>())
        button->interactable = false;
    else
        BFTLogger::LogError("Button not found", "Gameplay");
}

void DestroyByTime::Awake() { Engine::GameObject::Destroy(gameObject(), m_timer); }

}  // namespace Bustlefield::Utilities

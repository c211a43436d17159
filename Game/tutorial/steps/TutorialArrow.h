#pragma once
// The arrow a step puts over its target: an instance of the shared
// "visitorArrow" effect template, owned by the step that made it.
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Bustlefield::Tutorial {

class TutorialArrow {
public:
    // Address of the arrow's built-in template (named by the shared effect templates).
    static constexpr const char* kTemplateAddress = "Prefabs/Effects/VisitorArrow";

    // A new arrow at the world position under the parent; a second show without a hide keeps only the newest.
    void Show(Engine::Vector3 position, Engine::Transform* parent);
    // Destroys the arrow shown last.
    void Hide();
    Engine::GameObject* Current() const;

    // Puts the arrow's template in the asset catalogue (once per run).
    static void RegisterTemplate();

private:
    Engine::Ref<Engine::GameObject> m_arrow;
};

}  // namespace Bustlefield::Tutorial

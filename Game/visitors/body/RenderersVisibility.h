#pragma once
// Whether any renderer of an object (its own or its children's) was seen by a
// camera in the last visibility pass. Figures rebuild their part objects, so
// the list is gathered again whenever a gathered renderer has died, or when
// none had been found yet.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Engine { class Renderer; }

namespace Bustlefield::Visitors {

class RenderersVisibility : public Engine::Behaviour {
public:
    bool IsVisible();
    // Forgets the gathered renderers (after the object's pictures changed).
    void Refresh() { m_gathered = false; }

private:
    void Gather();
    std::vector<Engine::Ref<Engine::Renderer>> m_renderers;
    bool m_gathered = false;
};

}  // namespace Bustlefield::Visitors

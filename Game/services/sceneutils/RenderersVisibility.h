#pragma once
// The cached on-screen test shared by placed buildings and visitors.
#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Engine { class SpriteRenderer; }

namespace Bustlefield::ParkBuildings {

// Whether an object is on screen: from its own renderer's notices when it
// lists no sprites, otherwise whether any listed sprite was seen, checked at
// most once per frame.
class RenderersVisibility : public Engine::Behaviour {
public:
    void SetSprites(const std::vector<Engine::GameObject*>& objects);
    void SetSpriteRenderers(std::vector<Engine::SpriteRenderer*> sprites);
    bool EventsBased() const { return m_eventsBased; }

    bool IsVisible();
    // Where IsVisible reads its answer (a crowd's pass asks for the line ahead).
    const void* AnswerAddress() const { return &m_eventsBased; }

    ~RenderersVisibility() override;
    void Awake() override;
    void OnBecameVisible() override { m_isVisible = true; }
    void OnBecameInvisible() override { m_isVisible = false; }

private:
    void StopCounting();
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_listSpriteRenderers;
    bool m_eventsBased = true;
    bool m_isVisible = false;
    int32_t m_lastFrame = -1;
    // How many listed sprites (each time it is listed) are alive and visible,
    // kept by the sprites themselves: the answer reads no sprite.
    int m_visibleListed = 0;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// The cached on-screen test shared by placed buildings and visitors.
#include <cstdint>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Engine { class SpriteRenderer; }

namespace Bustlefield::ParkBuildings {

// What the test answers from, and the answer itself. The probe keeps its own,
// or writes into one its owner keeps on the lines it reads every frame (a
// visitor), so that asking reads no line of the probe.
struct VisibleAnswer {
    // How many listed sprites (each time it is listed) are alive and visible,
    // kept by the sprites themselves: the answer reads no sprite.
    int visibleListed = 0;
    int32_t lastFrame = -1;
    bool eventsBased = true;
    bool isVisible = false;
    // Kept outside the probe: whether the probe still answers into it (it
    // stops when it goes, or takes its answer back).
    bool answering = false;

    // Fixed at the first ask of a frame (events-based: the last notice).
    bool Now(int frame) {
        if (eventsBased) return isVisible;
        if (lastFrame == frame) return isVisible;
        isVisible = visibleListed > 0;
        lastFrame = frame;
        return isVisible;
    }
};

// Whether an object is on screen: from its own renderer's notices when it
// lists no sprites, otherwise whether any listed sprite was seen, checked at
// most once per frame.
class RenderersVisibility : public Engine::Behaviour {
public:
    RenderersVisibility() = default;
    // The answer may point at this probe's own record: a copy would answer into the original's.
    RenderersVisibility(const RenderersVisibility&) = delete;
    RenderersVisibility& operator=(const RenderersVisibility&) = delete;
    void SetSprites(const std::vector<Engine::GameObject*>& objects);
    void SetSpriteRenderers(std::vector<Engine::SpriteRenderer*> sprites);
    bool EventsBased() const { return m_answer->eventsBased; }

    bool IsVisible();
    // The answer is kept in `kept` from now on, carried over as it stands
    // (null: in the probe's own again), marked answering while the probe lives
    // and keeps it there. The keeper takes it back before it goes, as the
    // listed sprites write into it.
    void AnswerInto(VisibleAnswer* kept);

    ~RenderersVisibility() override;
    void Awake() override;
    void OnBecameVisible() override { m_answer->isVisible = true; }
    void OnBecameInvisible() override { m_answer->isVisible = false; }

private:
    void StopCounting();
    void StartCounting();
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_listSpriteRenderers;
    VisibleAnswer m_ownAnswer;
    VisibleAnswer* m_answer = &m_ownAnswer;
};

}  // namespace Bustlefield::ParkBuildings

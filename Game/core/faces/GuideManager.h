#pragma once
// The tutorial's guide overlay, as other features ask it whether it is showing.
// The tutorial's guide (Game/tutorial/mask) registers its overlay here while it
// shows; the overlay is held weakly, so an overlay destroyed with its scene
// reads as gone.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::Tutorial {

class GuideManager {
public:
    static GuideManager& inst() {
        static GuideManager g;
        return g;
    }
    // A guide mask is on screen.
    bool isShowing() const { return m_forced || static_cast<bool>(m_overlay); }
    // The overlay now shown, or none (the guide's own bookkeeping).
    void SetOverlay(Engine::Component* overlay) { m_overlay = Engine::Ref<Engine::Component>(overlay); }
    Engine::Component* Overlay() const { return m_overlay.Get(); }
    // Stands in for an overlay where no guide is built (tests of the features that hold back).
    void SetMaskShowing(bool showing) { m_forced = showing; }
    // A text tutorial is on screen.
    bool isTextShowing = false;
    // A guide or a text tutorial is on screen: the popup layer refuses every
    // popup then, and what would raise one waits for it to go.
    bool OnScreen() const { return isShowing() || isTextShowing; }

private:
    Engine::Ref<Engine::Component> m_overlay;
    bool m_forced = false;
};

}  // namespace Bustlefield::Tutorial

#pragma once
// The tutorial's guide overlay, as other features ask it whether it is showing.
namespace Bustlefield::Tutorial {

class GuideManager {
public:
    static GuideManager& inst() {
        static GuideManager g;
        return g;
    }
    // A guide mask is on screen.
    bool isShowing() const { return m_masks > 0; }
    void SetMaskShowing(bool showing) { m_masks = showing ? 1 : 0; }
    // A text tutorial is on screen.
    bool isTextShowing = false;

private:
    int m_masks = 0;
};

}  // namespace Bustlefield::Tutorial

/*
 * Routes both tab buttons through ProcessTabClick, with tap listeners held only while the
 * component is enabled.
 */
#include "Game/ui/widgets/CollectionTabController.h"

#include "Engine/Render/Animation.h"
#include "Game/ui/PopupSounds.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Collection {

void CollectionTabController::ProcessTabClick(bool left) {
    if (left == m_leftSelected) return;
    if (!ChangeTabAvailable()) {
        for (const auto& action : showNotAbleToOpenMessage)
            if (action) action();
        return;
    }
    // The clip name is recorded even on an object without an Animation.
    m_playedClip = left ? m_leftAnimationClip : m_rightAnimationClip;
    if (auto* animation = GetComponent<Engine::Animation>()) animation->Play(m_playedClip);
    for (const auto& action : left ? onLeftButtonClicked : onRightButtonClicked)
        if (action) action();
    // Set after the actions, so an action calling IsLeftSelected still sees the side being left.
    m_leftSelected = left;
    Popups::PlayPopupSound("UIselect");
}

void CollectionTabController::OnEnable() {
    // Cleared first, so a repeated enable does not register the buttons twice.
    m_taps.Clear();
    m_taps.Listen(m_leftButton, [this] { OnLeftClicked(); });
    m_taps.Listen(m_rightButton, [this] { OnRightClicked(); });
}

void CollectionTabController::OnDisable() {
    m_taps.Clear();
}

}  // namespace Bustlefield::Collection

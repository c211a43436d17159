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
    m_playedClip = left ? m_leftAnimationClip : m_rightAnimationClip;
    if (auto* animation = GetComponent<Engine::Animation>()) animation->Play(m_playedClip);
    for (const auto& action : left ? onLeftButtonClicked : onRightButtonClicked)
        if (action) action();
    m_leftSelected = left;
    Popups::PlayPopupSound("UIselect");
}

void CollectionTabController::OnEnable() {
    if (m_leftButton && !m_leftListener) m_leftListener = m_leftButton->OnTap().AddListener([this] { OnLeftClicked(); });
    if (m_rightButton && !m_rightListener) m_rightListener = m_rightButton->OnTap().AddListener([this] { OnRightClicked(); });
}

void CollectionTabController::OnDisable() {
    if (m_leftButton && m_leftListener) m_leftButton->OnTap().RemoveListener(m_leftListener);
    if (m_rightButton && m_rightListener) m_rightButton->OnTap().RemoveListener(m_rightListener);
    m_leftListener = m_rightListener = 0;
}

}  // namespace Bustlefield::Collection

/*
 * Shows one reusable like bubble over a visitor and passes taps on it to that visitor. The first
 * type with an element builds the bubble; later calls swap its sprite and switch it on or off,
 * which also adds it to or removes it from the tap targets.
 */
#include "Game/visitors/accessories/LikeVisuals.h"

#include "Engine/Render/Renderer.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

void LikeButtonPanel::OnLikeTapped() {
    if (m_visitor) m_visitor->OnCollectLike();
}

void LikeVisuals::SetLikeObject(LikeType type) {
    // The elements in order: the one of the type shows; those before it hide an existing bubble.
    for (const auto& element : m_elements) {
        if (element.type == type) {
            if (!m_likeObj) InstantiateLikeObj();
            ChangeSprite(element);
            if (m_likeObj) m_likeObj->SetActive(true);
            return;
        }
        if (m_likeObj) m_likeObj->SetActive(false);
    }
    // Reached when no element has the type, which is the usual way to hide for None; with an empty
    // element list it is the only place that hides.
    if (m_likeObj) m_likeObj->SetActive(false);
}

void LikeVisuals::InstantiateLikeObj() {
    Engine::Transform* anchor = m_anchor;
    if (!anchor) {
        // The made point is stored in m_anchor, so it is created once and then used like an anchor
        // from the template.
        auto* point = Engine::GameObject::Create("LikeAnchor", transform());
        point->transform()->SetLocalPosition(m_anchorOffset);
        anchor = m_anchor = point->transform();
    }
    auto* bubble = Engine::GameObject::Create("Like", anchor);
    // Stays inactive while it is put together; SetLikeObject activates it once the sprite is set.
    bubble->SetActive(false);
    bubble->transform()->SetLocalPosition({0, 0, 0});
    auto* image = bubble->AddComponent<Engine::SpriteRenderer>();
    image->SetSortingOrder(m_order);
    m_likeButtonPanel = bubble->AddComponent<LikeButtonPanel>();
    m_likeButtonPanel->m_likeImage = image;
    m_likeButtonPanel->SetLikeButtonMethod(GetComponent<VisitorGeneric>());
    m_likeObj = Engine::Ref<Engine::GameObject>(bubble);
}

void LikeVisuals::ChangeSprite(const LikeElement& element) {
    if (m_likeButtonPanel && m_likeButtonPanel->GetLikeImage()) m_likeButtonPanel->GetLikeImage()->SetSprite(element.visual);
}

}  // namespace Bustlefield::Visitors

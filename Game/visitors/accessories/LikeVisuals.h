#pragma once
// The like bubble over a visitor: made on its first like as a child of the
// anchor, showing the picture of the like's type, hidden for None. The bubble
// is tappable (it registers as a like tap target while it shows); a tap
// collects the visitor's like.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Game/core/faces/IVisitorLike.h"
#include "Game/core/faces/TouchTargets.h"

namespace Engine { class SpriteRenderer; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

struct LikeElement {
    LikeType type = LikeType::None;
    std::string visual;  // sprite address
};

// On the bubble: the tap that collects the visitor's like.
class LikeButtonPanel : public Engine::Behaviour, public ILikeTapTarget {
public:
    Engine::SpriteRenderer* m_likeImage = nullptr;
    float m_tapRadius = 0.6f;

    void SetLikeButtonMethod(VisitorGeneric* visitor) { m_visitor = visitor; }
    Engine::SpriteRenderer* GetLikeImage() const { return m_likeImage; }
    VisitorGeneric* Visitor() const { return m_visitor; }

    Engine::Vector3 TapPosition() const override { return transform()->position(); }
    float TapRadius() const override { return m_tapRadius; }
    void OnLikeTapped() override;

    void OnEnable() override { LikeTapTargets::Add(this); }
    void OnDisable() override { LikeTapTargets::Remove(this); }
    // The wiring to the visitor goes with the bubble.
    void OnDestroy() override {
        LikeTapTargets::Remove(this);
        m_visitor = nullptr;
    }

private:
    VisitorGeneric* m_visitor = nullptr;
};

class LikeVisuals : public Engine::Behaviour, public ILikeBubble {
public:
    Engine::Transform* m_anchor = nullptr;  // none: a point m_anchorOffset above the visitor
    Engine::Vector3 m_anchorOffset{0, 1.1f, 0};
    std::vector<LikeElement> m_elements;
    int m_order = 40;  // drawn over the visitor's own pictures

    void SetLikeObject(LikeType likeObjectType) override;
    void InstantiateLikeObj();
    void ChangeSprite(const LikeElement& element);

    Engine::GameObject* LikeObject() const { return m_likeObj.Get(); }
    LikeButtonPanel* ButtonPanel() const { return m_likeButtonPanel; }

private:
    Engine::Ref<Engine::GameObject> m_likeObj;
    LikeButtonPanel* m_likeButtonPanel = nullptr;
};

}  // namespace Bustlefield::Visitors

#pragma once
// A park's token count beside its icon; a gain can bump the icon. The HUD's
// total and the goals popup's rows and total are each one of these.
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine { class Animation; class AnimationClip; }
namespace Engine::UI { class Text; class Image; }

namespace Bustlefield::ParkFeatures {

class ParksTokenItem : public Engine::Behaviour {
public:
    static constexpr const char* kIconSprite = "UI/Currencies/Star";
    static constexpr const char* kIconScaleClip = "TokenIconScale";
    // The count's colour while the icon bumps.
    static constexpr Engine::Color kGainColor{1.f, 0.85f, 0.3f, 1.f};

    Engine::UI::Text* m_tokensText = nullptr;
    Engine::UI::Image* m_icon = nullptr;
    Engine::Animation* m_iconScaleAnimation = nullptr;

    // An item of the given size under parent: the icon at its left, the count beside it.
    static ParksTokenItem* Build(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                                 int fontSize);
    static std::shared_ptr<Engine::AnimationClip> IconScaleClip();

    void SetTokens(int tokens, bool iconScaleAnimation);
    // How often the icon's bump was started (the HUD's tests read it).
    int IconAnimationsStarted() const { return m_animationsStarted; }

private:
    int m_animationsStarted = 0;
};

}  // namespace Bustlefield::ParkFeatures

/*
 * Builds an icon with a token count beside it and plays a short bump of the icon on request.
 * SetTokens writes the number and may start the clip, whose events at its two ends colour the
 * count and then turn it white again.
 */
#include "Game/park_features/seasonal/ParksTokenItem.h"

#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/ui/widgets/Toggles.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;

// The icon is a square as high as the item, and the count starts 8 units to its right. At a size
// of 240 by 56 the icon is centred at x 28 and the text begins at 64.
ParksTokenItem* ParksTokenItem::Build(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                                      int fontSize) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* item = go->AddComponent<ParksTokenItem>();
    auto* icon = CreateUIObject("Icon", go->transform());
    auto* iconRect = icon->GetComponent<RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = {0, 0.5f};
    iconRect->pivot = {0.5f, 0.5f};
    iconRect->sizeDelta = {size.y, size.y};
    iconRect->anchoredPosition = {size.y / 2, 0};
    item->m_icon = icon->AddComponent<Engine::UI::Image>();
    item->m_icon->sprite = kIconSprite;
    item->m_icon->preserveAspect = true;
    item->m_icon->raycastTarget = false;
    auto* label = CreateUIObject("Tokens", go->transform());
    auto* labelRect = label->GetComponent<RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->SetOffsetMin({size.y + 8, 0});
    labelRect->SetOffsetMax({0, 0});
    item->m_tokensText = label->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(item->m_tokensText);
    item->m_tokensText->fontSize = fontSize;
    item->m_tokensText->alignment = Engine::UI::TextAnchor::MiddleLeft;
    item->m_tokensText->raycastTarget = false;
    item->m_iconScaleAnimation = go->AddComponent<Engine::Animation>();
    // The bump belongs to a gain, so it must not run just because the item appears.
    item->m_iconScaleAnimation->playAutomatically = false;
    item->m_iconScaleAnimation->AddClip(IconScaleClip());
    // The clip relays its start and its end: the count glows while its icon bumps.
    auto* relay = go->AddComponent<UIWidgets::AnimUIEvent>();
    auto* text = item->m_tokensText;
    relay->m_eventStart.AddListener([text] { text->color = kGainColor; });
    relay->m_eventStop.AddListener([text] { text->color = Engine::Color::White(); });
    return item;
}

std::shared_ptr<Engine::AnimationClip> ParksTokenItem::IconScaleClip() {
    // A short bump of the icon that ends at its resting size.
    auto clip = std::make_shared<Engine::AnimationClip>(kIconScaleClip);
    clip->SetLength(0.4f);
    clip->SetWrapMode(Engine::WrapMode::Once);
    // The path must match the name of the icon object made in Build, or the curve has nothing to
    // move.
    clip->SetCurve("Icon", "localScale.x", {{0, 1}, {0.15f, 1.35f}, {0.4f, 1}});
    clip->SetCurve("Icon", "localScale.y", {{0, 1}, {0.15f, 1.35f}, {0.4f, 1}});
    clip->AddEvent({0.f, "InvokeStart", "", 0, 0});
    // Placed at the clip's full length, when the scale is back at 1, so the count keeps its gain
    // colour for the whole bump.
    clip->AddEvent({0.4f, "InvokeStop", "", 0, 0});
    return clip;
}

// Rewinding first lets a gain that arrives during a bump start it from the beginning. The text is
// set whether or not the clip plays.
void ParksTokenItem::SetTokens(int tokens, bool iconScaleAnimation) {
    if (iconScaleAnimation && m_iconScaleAnimation) {
        m_iconScaleAnimation->Rewind(kIconScaleClip);
        if (m_iconScaleAnimation->Play(kIconScaleClip)) ++m_animationsStarted;
    }
    if (m_tokensText) m_tokensText->SetText(std::to_string(tokens));
}

}  // namespace Bustlefield::ParkFeatures

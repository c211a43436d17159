/*
 * Turns a highlight request into a framed hole with a hand and a text beside it, and takes them
 * away again. `Build` makes the objects once; the requests then arrive as events while the
 * component is enabled. For a show request, `PlaceMask` first moves the mask rectangle over the
 * target, any guide already showing is taken down, and the hand and the text are laid out from the
 * mask's centre and height. `GuideManager` gets the result last, with the mask rectangle as its
 * target. The layout depends on that order, since each step reads positions set by the one before.
 */
#include "Game/tutorial/mask/TutorialMask.h"

#include <algorithm>

#include "Engine/Render/Renderer.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using Engine::Vector2;
using Engine::UI::RectTransform;
using VEventManager::EventManager;

namespace {
const Vector2 kHandSize{150, 150};
const Vector2 kTextSize{620, 150};

// The rectangle's pivot point in canvas units.
Vector2 CanvasPoint(const Engine::Transform* t) {
    const auto* rt = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    const Engine::Rect r = rt->CanvasRect();
    // A rectangle at x 100, 200 wide, with pivot 0.5 gives x 200. For a zero-sized marker the
    // pivot adds nothing, so the result is the marker's own position.
    return {r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
}

// Laid out from the lower-left corner of a parent stretched over the canvas.
RectTransform* CornerRect(Engine::GameObject* go, Vector2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    // Equal anchors make `sizeDelta` the real size and `anchoredPosition` an offset from the
    // corner, which the arithmetic in `PlaceMask` and the show method counts on.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = size;
    return rt;
}
}  // namespace

TutorialMask* TutorialMask::Build(Engine::Transform* canvas) {
    auto* root = Engine::UI::CreateUIObject("TutorialMask", canvas);
    root->GetComponent<RectTransform>()->Stretch();
    // Kept inactive until the component's references are filled in, so that it is not enabled, and
    // listening for requests, with empty ones.
    root->SetActive(false);
    auto* mask = Engine::UI::CreateUIObject("Mask", root->transform());
    CornerRect(mask, {0, 0});
    auto* center = Engine::UI::CreateUIObject("Center", mask->transform());
    center->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    auto* hand = Engine::UI::CreateUIObject("Hand", root->transform());
    CornerRect(hand, kHandSize);
    auto* handImage = hand->AddComponent<Engine::UI::Image>();
    handImage->sprite = kHandUpSprite;
    handImage->preserveAspect = true;
    handImage->raycastTarget = false;  // a touch on the hand inside the hole still reaches the target
    hand->SetActive(false);
    // A child of the hand, so it moves with it; the show method pins it to the hand's far end.
    auto* textPos = Engine::UI::CreateUIObject("TextPos", hand->transform());
    textPos->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    auto* textObj = Engine::UI::CreateUIObject("Text", root->transform());
    CornerRect(textObj, kTextSize);
    auto* text = textObj->AddComponent<Engine::UI::Text>();
    text->fontSize = 40;
    textObj->SetActive(false);

    auto* component = root->AddComponent<TutorialMask>();
    component->m_mask = mask->GetComponent<RectTransform>();
    component->m_hand = hand->GetComponent<RectTransform>();
    component->m_text = text;
    component->m_maskCenter = center->transform();
    component->m_textPos = textPos->transform();
    root->SetActive(true);
    return component;
}

void TutorialMask::OnEnable() {
    m_subscriptions.Listen<GameEvents::ShowTutorialMaskRequest>(this, &TutorialMask::ShowTutorailGuidMask);
    m_subscriptions.Listen<GameEvents::HideTutorialMaskRequest>(this, &TutorialMask::HideTutorailGuidMask);
}

void TutorialMask::OnDisable() {
    m_subscriptions.Clear();
}

// Every check that can fail comes before the first write to the mask, so a false result leaves the
// earlier rectangle unmoved.
bool TutorialMask::PlaceMask(const GameEvents::ShowTutorialMaskRequest& e) {
    RectTransform* mask = m_mask.Get();
    Engine::Transform* target = e.m_rect;
    if (!mask || !target) {
        BFTLogger::LogError("[TutorialMask] a highlight was asked for without a target");
        return false;
    }
    Engine::UI::Canvas* canvas = mask->canvas();
    if (e.m_worldObj) {
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera || !canvas) {
            BFTLogger::LogError("[TutorialMask] a park object's highlight without a park camera");
            return false;
        }
        // The object's point on the screen, in the canvas's units.
        const Engine::Vector3 vp = camera->WorldToViewportPoint(target->position());
        const Vector2 size = canvas->size();
        mask->pivot = {0.5f, 0.5f};
        mask->sizeDelta = e.m_rectSize();
        mask->transform()->SetLocalScale({1, 1, 1});
        // The viewport point runs from 0 to 1 across the view: (0.25, 0.5) on a 1920 by 1080
        // canvas gives (480, 540). With the middle pivot set above, the hole is centred there.
        mask->anchoredPosition = {vp.x * size.x, vp.y * size.y};
        return true;
    }
    const auto* rect = target->gameObject()->GetComponent<RectTransform>();
    if (!rect) {
        BFTLogger::LogError("[TutorialMask] an interface highlight on an object that is no interface element: " +
                            target->gameObject()->name());
        return false;
    }
    // The element's own rectangle as the screen shows it (its scale included), whatever canvas it is on.
    const Engine::Rect screen = rect->ScreenRect();
    // Screen pixels divided by the scale factor give canvas units; without a canvas the two count
    // as equal.
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    const float screenHeight = Engine::UI::ScreenSize().y;
    const Vector2 size{screen.width / s, screen.height / s};
    // `ScreenRect` counts y down from the top and the canvas counts it up, so the lower edge is
    // found from the screen's height. With scale 2, height 1080 and a rectangle at (200, 100)
    // sized 300 by 80, the size is 150 by 40 and the corner (100, 450).
    const Vector2 corner{screen.x / s, (screenHeight - screen.y - screen.height) / s};
    mask->pivot = rect->pivot;
    mask->sizeDelta = size;
    // The measured size already includes the element's scale; a scale left on the mask would count
    // it twice.
    mask->transform()->SetLocalScale({1, 1, 1});
    // Adding the pivot's share of the size keeps the corner in place for any pivot. In the example
    // above, pivot 0.5 gives (175, 470).
    mask->anchoredPosition = {corner.x + rect->pivot.x * size.x, corner.y + rect->pivot.y * size.y};
    return true;
}

void TutorialMask::ShowTutorailGuidMask(const GameEvents::ShowTutorialMaskRequest& e) {
    if (!PlaceMask(e)) {
        // Better no guide than one framing the wrong place.
        HideTutorailGuidMask(GameEvents::HideTutorialMaskRequest());
        return;
    }
    // Must come before the layout below: hiding switches the hand and the text off, and a request
    // that wants neither must not inherit them from the last one. It also returns them to their
    // own parent, whose corner their positions are counted from.
    if (Guider::GuideManager::inst().isShowing()) HideTutorailGuidMask(GameEvents::HideTutorialMaskRequest());

    RectTransform* mask = m_mask.Get();
    RectTransform* hand = m_hand.Get();
    Engine::UI::Text* text = m_text.Get();
    const float halfHeight = mask->sizeDelta.y / 2;
    const Vector2 center = CanvasPoint(m_maskCenter.Get());
    // Beyond the hole's edge: above it when the hand points from above, below it otherwise.
    const Vector2 edge{center.x, center.y + (e.m_handtop ? halfHeight : -halfHeight)};
    // The pivot lies on the side facing the hole, so the hand grows away from it. With the centre
    // at y 400 and a hole 100 high, a hand above spans 450 to 600 and one below spans 200 to 350.
    const Vector2 awayPivot{0.5f, e.m_handtop ? 0.f : 1.f};
    if (e.m_showHand && hand) {
        // The canvas draws no rotation: the picture itself points the right way.
        hand->transform()->SetLocalRotation(e.m_handtop ? 180.f : 0.f);
        if (auto* image = hand->GetComponent<Engine::UI::Image>()) image->sprite = e.m_handtop ? kHandDownSprite : kHandUpSprite;
        hand->pivot = awayPivot;
        hand->anchoredPosition = edge;
        if (auto* at = m_textPos.Get() ? m_textPos->gameObject()->GetComponent<RectTransform>() : nullptr) {
            // The hand's far end.
            at->anchorMin = at->anchorMax = {0.5f, e.m_handtop ? 1.f : 0.f};
            at->anchoredPosition = {0, 0};
        }
        hand->gameObject()->SetActive(true);
    }
    if (!e.m_tutorailText.empty() && text) {
        auto* rt = text->rectTransform();
        Vector2 pivot = awayPivot;
        // Read after the hand is placed, because the marker moves with it. Without a hand the text
        // starts right at the hole's edge.
        Vector2 at = e.m_showHand && hand ? CanvasPoint(m_textPos.Get()) : edge;
        // Over a button at the screen's edge the line would run off it: kept inside, and
        // beyond the hole's other edge when there is no room past the hand.
        if (auto* own = gameObject()->GetComponent<RectTransform>()) {
            const Engine::Rect canvasRect = own->CanvasRect();
            const float half = rt->sizeDelta.x / 2, height = rt->sizeDelta.y;
            // A 620 wide text on a 1080 wide canvas keeps its middle between 310 and 770. A canvas
            // no wider than the text centres it instead, which also keeps the lower limit of
            // `std::clamp` from exceeding the upper one.
            at.x = canvasRect.width <= 2 * half ? canvasRect.width / 2 : std::clamp(at.x, half, canvasRect.width - half);
            // With a canvas 1920 high, a 150 high text starting at 1800 would end at 1950, so it
            // hangs from the hole's lower edge instead. The branch for a hand below mirrors this
            // at the canvas's bottom.
            if (e.m_handtop && at.y + height > canvasRect.height) {
                pivot.y = 1.f;
                at.y = center.y - halfHeight;
            } else if (!e.m_handtop && at.y - height < 0) {
                pivot.y = 0.f;
                at.y = center.y + halfHeight;
            }
        }
        rt->pivot = pivot;
        rt->anchoredPosition = at;
        text->SetText(e.m_tutorailText);
        text->gameObject()->SetActive(true);
    }
    BFTLogger::Log(std::string("[TutorialMask] highlights ") + (e.m_worldObj ? "park object " : "interface element ") +
                   e.m_rect->gameObject()->name());
    // The hole follows the mask rectangle, not the target itself. The hand and the text are both
    // handed over even when not asked for; the unwanted one is simply inactive.
    Guider::GuideManager::inst()
        .SetGuide({mask})
        .SetGuideContent({hand, text ? text->rectTransform() : nullptr})
        .ShowGuide(true);
}

void TutorialMask::HideTutorailGuidMask(const GameEvents::HideTutorialMaskRequest&) {
    auto& guide = Guider::GuideManager::inst();
    // A hide request with no guide up does nothing, so repeated requests, or a failed placement
    // before any guide, are harmless.
    if (!guide.isShowing()) return;
    if (auto* hand = m_hand.Get()) hand->gameObject()->SetActive(false);
    if (auto* text = m_text.Get()) text->gameObject()->SetActive(false);
    guide.HideGuide();
}

}  // namespace Bustlefield::Tutorial

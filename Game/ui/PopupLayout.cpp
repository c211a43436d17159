#include "Game/ui/PopupLayout.h"

#include "Engine/UI/TextOutline.h"

#include <memory>

#include "Engine/Audio/Audio.h"
#include "Engine/Render/Animation.h"
#include "Game/ui/ButtonSound.h"
#include "VModules/Buttons/ButtonStyles.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/ProceduralPolygons/Styles.h"
#include "VModules/SafeArea/SafeArea.h"
#include "VModules/UIGoodies/UIGradient.h"

namespace Bustlefield::Popups {

using namespace Engine::UI;
namespace PP = VModules::ProceduralPolygons;
namespace Buttons = VModules::Buttons;

namespace {
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// The dialog's looks: a cream panel with a brown outline and a soft shadow,
// a green button that darkens while pressed.
constexpr float kPanelRounding = 36;
constexpr float kButtonRounding = 40;
const Engine::Color kPanelColor{0.97f, 0.93f, 0.82f, 1};
const Engine::Color kPanelOutline{0.55f, 0.36f, 0.18f, 1};
const Engine::Color kButtonOutline{0.12f, 0.36f, 0.12f, 1};
const Engine::Color kShadow{0, 0, 0, 0.35f};

std::shared_ptr<const Buttons::ColorStyle> ButtonLook(Engine::Color body) {
    auto bodyStyle = std::make_shared<PP::BodyStyle>();
    bodyStyle->body = PP::BodySettings::Colored(body);
    auto poly = std::make_shared<PP::ProceduralPolygonStyle>();
    poly->bodyStyle = bodyStyle;
    auto look = std::make_shared<Buttons::ColorStyle>();
    look->backgroundStyle = poly;
    return look;
}

const std::shared_ptr<const Buttons::ColorStyle>& RestingLook() {
    // Dark enough that the white label reads on it (above 3:1).
    static const auto look = ButtonLook({0.24f, 0.62f, 0.22f, 1});
    return look;
}
const std::shared_ptr<const Buttons::ColorStyle>& PressedLook() {
    static const auto look = ButtonLook({0.18f, 0.48f, 0.16f, 1});
    return look;
}

// Every corner of a four-cornered shape rounded by the same radius.
std::shared_ptr<const PP::RoundingStyle> Rounded(float radius) {
    auto style = std::make_shared<PP::RoundingStyle>();
    style->cornersRoundings.assign(4, PP::RoundingStyle::CornerRounding{.isPercentage = false, .value = radius});
    return style;
}

// The dialog's panel: cream body, brown outline, soft shadow below, round corners.
const std::shared_ptr<const PP::ProceduralPolygonStyle>& PanelLook() {
    static const auto look = [] {
        auto body = std::make_shared<PP::BodyStyle>();
        body->body = PP::BodySettings::Colored(kPanelColor);
        auto stroke = std::make_shared<PP::StrokeStyle>();
        stroke->stroke = PP::StrokeSettings::Colored(kPanelOutline, 6, PP::OutlinePosition::Inside);
        auto shadow = std::make_shared<PP::ShadowStyle>();
        shadow->shadow = PP::ShadowSettings::Custom(0, 12, -90, kShadow, PP::LineWidth::Custom(10, PP::OutlinePosition::Outside));
        auto style = std::make_shared<PP::ProceduralPolygonStyle>();
        style->bodyStyle = body;
        style->strokeStyle = stroke;
        style->shadowStyle = shadow;
        return std::shared_ptr<const PP::ProceduralPolygonStyle>(style);
    }();
    return look;
}

// The button's pill corners, on its background and on its flare alike.
const std::shared_ptr<const Buttons::RoundingStyle>& ButtonRounding() {
    static const auto look = [] {
        auto style = std::make_shared<Buttons::RoundingStyle>();
        style->backgroundStyle = Rounded(kButtonRounding);
        style->flareStyle = Rounded(kButtonRounding * 0.6f);
        return std::shared_ptr<const Buttons::RoundingStyle>(style);
    }();
    return look;
}

// A pressed button's corners tighten a little.
const std::shared_ptr<const Buttons::RoundingStyle>& PressedRounding() {
    static const auto look = [] {
        auto style = std::make_shared<Buttons::RoundingStyle>();
        style->backgroundStyle = Rounded(kButtonRounding * 0.75f);
        style->flareStyle = Rounded(kButtonRounding * 0.45f);
        return std::shared_ptr<const Buttons::RoundingStyle>(style);
    }();
    return look;
}

// The shine flattens while the button is held; the release runs the same clip back.
const std::shared_ptr<Engine::AnimationClip>& PressClip() {
    static const auto clip = [] {
        auto c = std::make_shared<Engine::AnimationClip>("ButtonPress");
        c->SetLength(0.08f);
        c->SetWrapMode(Engine::WrapMode::ClampForever);
        c->SetCurve("Flare", "localScale.y", {{0, 1}, {0.08f, 0.8f}});
        return c;
    }();
    return clip;
}

// A pressed button's label sinks a little into it; a disabled one loses its shine.
const std::shared_ptr<const Buttons::SizeStyle>& RestingSize() {
    static const auto look = std::make_shared<const Buttons::SizeStyle>();
    return look;
}
const std::shared_ptr<const Buttons::SizeStyle>& PressedSize() {
    static const auto look = [] {
        auto style = std::make_shared<Buttons::SizeStyle>();
        style->contentSize = 0.92f;
        return std::shared_ptr<const Buttons::SizeStyle>(style);
    }();
    return look;
}
const std::shared_ptr<const Buttons::CompositionStyle>& ShiningComposition() {
    static const auto look = std::make_shared<const Buttons::CompositionStyle>();
    return look;
}
const std::shared_ptr<const Buttons::CompositionStyle>& DullComposition() {
    static const auto look = [] {
        auto style = std::make_shared<Buttons::CompositionStyle>();
        style->hasFlare = false;
        return std::shared_ptr<const Buttons::CompositionStyle>(style);
    }();
    return look;
}
}  // namespace

DialogLayout BuildDialog(const std::string& name, Engine::Transform* parent, const std::string& titleText,
                         const std::string& buttonText) {
    DialogLayout d;
    d.root = CreateUIObject(name, parent);
    Rect(d.root)->Stretch();
    // Notches and gesture bars: the dialog keeps inside the safe rectangle.
    auto* safe = d.root->AddComponent<VModules::SafeArea::SafeAreaContainer>();
    safe->m_hasTopSafeArea = safe->m_hasBottomSafeArea = true;

    auto* panelObj = CreateUIObject("Panel", d.root->transform());
    Rect(panelObj)->sizeDelta = {860, 620};
    d.panel = panelObj->AddComponent<PP::ProceduralPolygon>();
    d.panel->raycastTarget = true;  // the panel keeps taps off what lies below
    d.panel->SetCorners(PP::RoundedCorners(0));
    // Every dialog wears the same two shared looks: its corners and its body, outline and shadow.
    auto* corners = panelObj->AddComponent<PP::RoundingStylizer>();
    corners->m_proceduralPolygon = d.panel;
    corners->SetStyle(Rounded(kPanelRounding));
    auto* look = panelObj->AddComponent<PP::ProceduralPolygonStylizer>();
    look->m_proceduralPolygon = d.panel;
    look->SetStyle(PanelLook());

    auto* titleObj = CreateUIObject("Title", panelObj->transform());
    auto* tr = Rect(titleObj);
    tr->anchorMin = tr->anchorMax = {0.5f, 1};
    tr->anchoredPosition = {0, -70};
    tr->sizeDelta = {780, 90};
    d.title = titleObj->AddComponent<Text>();
    d.title->SetText(titleText);
    d.title->fontSize = 52;
    d.title->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);

    auto* msgObj = CreateUIObject("Desc", panelObj->transform());
    auto* mr = Rect(msgObj);
    mr->anchoredPosition = {0, 20};
    mr->sizeDelta = {780, 260};
    d.message = msgObj->AddComponent<Text>();
    d.message->fontSize = 40;
    d.message->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);

    auto button = BuildButton("Button", panelObj->transform(), buttonText, true);
    auto* br = Rect(button.button->gameObject());
    br->anchorMin = br->anchorMax = {0.5f, 0};
    br->anchoredPosition = {0, 100};
    d.button = button.button;
    d.buttonLabel = button.label;
    return d;
}

ButtonLayout BuildButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                         bool respondToBackButton) {
    constexpr float kButtonLabelMargin = 12;
    ButtonLayout b;
    // Built inactive so that every part is in place when the button wakes.
    auto* btnObj = CreateUIObject(name, parent);
    btnObj->SetActive(false);
    Rect(btnObj)->sizeDelta = {360, 120};
    auto* background = btnObj->AddComponent<PP::ProceduralPolygon>();
    background->raycastTarget = true;
    background->SetCorners(PP::RoundedCorners(0));
    background->SetStrokeSettings(PP::StrokeSettings::Colored(kButtonOutline, 4, PP::OutlinePosition::Inside));
    // The shine over the button's upper half.
    auto* flareObj = CreateUIObject("Flare", btnObj->transform());
    auto* fr = Rect(flareObj);
    fr->anchorMin = {0.06f, 0.52f};
    fr->anchorMax = {0.94f, 0.9f};
    fr->sizeDelta = {0, 0};
    auto* flare = flareObj->AddComponent<PP::ProceduralPolygon>();
    flare->raycastTarget = false;
    flare->SetCorners(PP::RoundedCorners(0));
    flare->SetBodySettings(PP::BodySettings::Colored({1, 1, 1, 0.22f}));
    auto* rounding = btnObj->AddComponent<Buttons::RoundingStylizer>();
    rounding->m_background = background;
    rounding->m_flare = flare;
    rounding->SetStyle(ButtonRounding());
    auto* composition = btnObj->AddComponent<Buttons::CompositionStylizer>();
    composition->m_background = background;
    composition->m_flare = flare;
    composition->SetStyle(ShiningComposition());
    auto* dulled = btnObj->AddComponent<Buttons::CompositionStyleFeedback>();
    dulled->m_onDisable = DullComposition();
    auto* gradient = btnObj->AddComponent<VModules::UIGoodies::UIGradient>();
    gradient->blendMode(VModules::UIGoodies::UIGradient::BlendMode::Multiply);
    gradient->bottomLeftColor({190, 190, 190, 255});
    gradient->bottomRightColor({190, 190, 190, 255});
    auto* colors = btnObj->AddComponent<Buttons::ColorStylizer>();
    colors->m_background = background;
    colors->SetStyle(RestingLook());
    auto* pressed = btnObj->AddComponent<Buttons::ColorStyleFeedback>();
    pressed->m_onPress = PressedLook();
    auto* tightened = btnObj->AddComponent<Buttons::RoundingStyleFeedback>();
    tightened->m_onPress = PressedRounding();
    auto* clips = btnObj->AddComponent<Engine::Animation>();
    clips->playAutomatically = false;
    auto* flattened = btnObj->AddComponent<Buttons::AnimationFeedback>();
    flattened->m_onPress = {.clip = PressClip(), .speed = 1};
    flattened->m_onRelease = {.clip = PressClip(), .speed = -1};
    // A tap answers the finger with a short buzz, and with a click from the button's own
    // source while the sound switch is on.
    auto* buzz = btnObj->AddComponent<Buttons::VibrationFeedback>();
    buzz->m_onTap = true;
    auto* source = btnObj->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    btnObj->AddComponent<Buttons::AudioFeedback>();
    btnObj->AddComponent<ButtonSound>()->m_tapClip = kButtonTapClip;
    b.button = btnObj->AddComponent<Buttons::VButtonUI>();
    b.button->m_respondToBackButton = respondToBackButton;
    auto* labelObj = CreateUIObject("Label", btnObj->transform());
    Rect(labelObj)->Stretch();
    b.label = labelObj->AddComponent<Text>();
    b.label->SetText(text);
    b.label->fontSize = 44;
    // Room on both sides: a long word ("Evolve", "Park report") shrinks to fit inside the edge band, never onto it.
    b.label->margin = kButtonLabelMargin;
    // A band in the button's own edge colour: the label reads on its green, its gloss and a dulled grey.
    SetOutline(b.label, kButtonOutline);
    // The label is the button's content: it covers the button and sinks while pressed.
    auto* content = labelObj->AddComponent<VModules::UIGoodies::RectangleScaler>();
    auto* sizes = btnObj->AddComponent<Buttons::SizeStylizer>();
    sizes->m_content = content;
    sizes->SetStyle(RestingSize());
    auto* sinking = btnObj->AddComponent<Buttons::SizeStyleFeedback>();
    sinking->m_onPress = PressedSize();
    btnObj->SetActive(true);
    return b;
}

Engine::GameObject* BuildLayerRoot(const std::string& name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(name, sortingOrder);
    return canvas->gameObject();
}

}  // namespace Bustlefield::Popups

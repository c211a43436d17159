#include "Game/ui/PopupLayout.h"

#include <memory>

#include "VModules/Buttons/ButtonStyles.h"
#include "VModules/Buttons/Feedbacks.h"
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
    static const auto look = ButtonLook({0.42f, 0.80f, 0.36f, 1});
    return look;
}
const std::shared_ptr<const Buttons::ColorStyle>& PressedLook() {
    static const auto look = ButtonLook({0.30f, 0.62f, 0.26f, 1});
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
    d.panel->SetCorners(PP::RoundedCorners(kPanelRounding));
    d.panel->SetBodySettings(PP::BodySettings::Colored(kPanelColor));
    d.panel->SetStrokeSettings(PP::StrokeSettings::Colored(kPanelOutline, 6, PP::OutlinePosition::Inside));
    d.panel->SetShadowSettings(PP::ShadowSettings::Custom(0, 12, -90, kShadow, PP::LineWidth::Custom(10, PP::OutlinePosition::Outside)));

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
    ButtonLayout b;
    // Built inactive so that every part is in place when the button wakes.
    auto* btnObj = CreateUIObject(name, parent);
    btnObj->SetActive(false);
    Rect(btnObj)->sizeDelta = {360, 120};
    auto* background = btnObj->AddComponent<PP::ProceduralPolygon>();
    background->raycastTarget = true;
    background->SetCorners(PP::RoundedCorners(kButtonRounding));
    background->SetStrokeSettings(PP::StrokeSettings::Colored(kButtonOutline, 4, PP::OutlinePosition::Inside));
    auto* gradient = btnObj->AddComponent<VModules::UIGoodies::UIGradient>();
    gradient->blendMode(VModules::UIGoodies::UIGradient::BlendMode::Multiply);
    gradient->bottomLeftColor({190, 190, 190, 255});
    gradient->bottomRightColor({190, 190, 190, 255});
    auto* colors = btnObj->AddComponent<Buttons::ColorStylizer>();
    colors->m_background = background;
    colors->SetStyle(RestingLook());
    auto* pressed = btnObj->AddComponent<Buttons::ColorStyleFeedback>();
    pressed->m_onPress = PressedLook();
    b.button = btnObj->AddComponent<Buttons::VButtonUI>();
    b.button->m_respondToBackButton = respondToBackButton;
    auto* labelObj = CreateUIObject("Label", btnObj->transform());
    Rect(labelObj)->Stretch();
    b.label = labelObj->AddComponent<Text>();
    b.label->SetText(text);
    b.label->fontSize = 44;
    btnObj->SetActive(true);
    return b;
}

Engine::GameObject* BuildLayerRoot(const std::string& name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(name, sortingOrder);
    return canvas->gameObject();
}

}  // namespace Bustlefield::Popups

#include "Game/ui/PopupLayout.h"

namespace Bustlefield::Popups {

using namespace Engine::UI;

namespace {
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
}  // namespace

DialogLayout BuildDialog(const std::string& name, Engine::Transform* parent, const std::string& titleText,
                         const std::string& buttonText) {
    DialogLayout d;
    d.root = CreateUIObject(name, parent);
    Rect(d.root)->Stretch();

    auto* panelObj = CreateUIObject("Panel", d.root->transform());
    Rect(panelObj)->sizeDelta = {860, 620};
    d.panel = panelObj->AddComponent<Image>();
    d.panel->color = Engine::Color(0.97f, 0.93f, 0.82f, 1);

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

    auto* btnObj = CreateUIObject("Button", panelObj->transform());
    auto* br = Rect(btnObj);
    br->anchorMin = br->anchorMax = {0.5f, 0};
    br->anchoredPosition = {0, 100};
    br->sizeDelta = {360, 120};
    auto* btnImage = btnObj->AddComponent<Image>();
    btnImage->color = Engine::Color(0.36f, 0.74f, 0.32f, 1);
    d.button = btnObj->AddComponent<Button>();
    auto* labelObj = CreateUIObject("Label", btnObj->transform());
    Rect(labelObj)->Stretch();
    d.buttonLabel = labelObj->AddComponent<Text>();
    d.buttonLabel->SetText(buttonText);
    d.buttonLabel->fontSize = 44;
    return d;
}

Engine::GameObject* BuildLayerRoot(const std::string& name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(name, sortingOrder);
    return canvas->gameObject();
}

}  // namespace Bustlefield::Popups

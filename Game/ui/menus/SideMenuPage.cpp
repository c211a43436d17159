/*
 * Builds a side-menu page in code and refreshes its title each time it opens. Build makes the
 * hidden frame, adds the page component and lets Dress put in the title, the close button and the
 * page's id. The title stays without text until OnOpen, which the controller calls after showing
 * the page. The close button goes over the bus, so it reaches the page through the controller by
 * id.
 */
#include "Game/ui/menus/SideMenuPage.h"

#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;
namespace PP = VModules::ProceduralPolygons;

// This is also where the title gets its first text, since Dress stores only the key. An empty key
// leaves the title untouched.
void SideMenuPage::OnOpen() {
    ++m_openCount;
    // The language may have changed since the page was last open.
    if (m_title && !m_titleKey.empty()) Popups::Localize(m_title, m_titleKey);
}

Engine::GameObject* SideMenuPage::BuildFrame(Engine::Transform* parent, const std::string& name) {
    auto* root = CreateUIObject(name, parent);
    // The frame starts inactive so that components added to it wait for the controller to show the
    // page.
    root->SetActive(false);
    auto* rect = root->GetComponent<RectTransform>();
    rect->anchorMin = {1, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {1, 0.5f};
    // Below the HUD's top row of buttons, 140 px from the top and 20 from the bottom.
    rect->sizeDelta = {520, -160};
    // The anchors span the parent's full height, so -160 makes the page 160 shorter, 80 at each
    // end around the centred pivot. Moving it down by 60 turns that into 80 + 60 = 140 above and
    // 80 - 60 = 20 below. The right edge sits 20 inside the parent's.
    rect->anchoredPosition = {-20, -60};
    auto* panel = root->AddComponent<PP::ProceduralPolygon>();
    panel->raycastTarget = true;  // taps on the page stay off the park
    panel->SetCorners(PP::RoundedCorners(28));
    panel->SetBodySettings(PP::BodySettings::Colored({0.97f, 0.93f, 0.82f, 1}));
    panel->SetStrokeSettings(PP::StrokeSettings::Colored({0.55f, 0.36f, 0.18f, 1}, 5, PP::OutlinePosition::Inside));
    return root;
}

SideMenuPage* SideMenuPage::Build(Engine::Transform* parent, MenuElement id, const std::string& titleKey) {
    auto* root = BuildFrame(parent, std::string("Menu") + std::string(ToString(id)));
    auto* page = root->AddComponent<SideMenuPage>();
    Dress(page, id, titleKey);
    return page;
}

void SideMenuPage::Dress(SideMenuPage* page, MenuElement id, const std::string& titleKey) {
    Engine::Transform* root = page->transform();
    auto* titleObj = CreateUIObject("Title", root);
    auto* tr = titleObj->GetComponent<RectTransform>();
    tr->anchorMin = tr->anchorMax = {0.5f, 1};
    tr->anchoredPosition = {0, -60};
    tr->sizeDelta = {460, 80};
    auto* title = titleObj->AddComponent<Text>();
    title->fontSize = 44;
    title->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);

    auto close = Popups::BuildButton("Close", root, VModules::Localization::Tr(TextKeys::MENU_CLOSE), false);
    Popups::Localize(close.label, TextKeys::MENU_CLOSE);
    auto* cr = close.button->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {0.5f, 0};
    cr->anchoredPosition = {0, 90};
    // VButtonMenuCloser starts with m_autoAddListener false and reads it in OnEnable. On an active
    // object that could run as soon as the component is added, before the flag is set below, and
    // the tap would never be hooked. Keeping the button inactive until the id and flag are in
    // place avoids this.
    close.button->gameObject()->SetActive(false);
    auto* closer = close.button->gameObject()->AddComponent<VButtonMenuCloser>();
    closer->m_element = id;
    closer->m_autoAddListener = true;
    close.button->gameObject()->SetActive(true);

    // Must be the same id the closer got above, because CloseMenu compares the two before it
    // closes the page.
    page->m_id = id;
    page->m_titleKey = titleKey;
    page->m_title = title;
}

}  // namespace Bustlefield::Menu

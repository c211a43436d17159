/*
 * Builds the HUD's park button and the portal's look in code and offers them, along with the four
 * special-park popups, as prefabs under fixed catalogue addresses. Registration only hands over
 * builder functions, so an object comes into being when the catalogue calls one with a parent. The
 * settings functions turn the rows of the parks sheet into lookup lists, which pair a row's own
 * template name with one of these addresses, or a park id with its popups. An address must be
 * registered by the time something is created through those lists.
 */
#include "Game/park_features/seasonal/SeasonalParkTemplates.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/config/ParksRows.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/types/ParkType.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Popups::Popup;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Makes a 260 by 170 root with the button in the middle, the header 66 above it and the countdown
// 66 below. The element on the root keeps pointers to these children, and the HUD controller works
// through them. The caption is only a start: the controller replaces it with the name of the park
// the button leads to, if that park has a name key.
Engine::GameObject* BuildParkButton(Engine::Transform* parent) {
    auto* root = CreateUIObject("ParkHUDButton", parent);
    root->GetComponent<RectTransform>()->sizeDelta = {260, 170};
    auto* element = root->AddComponent<ParksSystem::ParksHUDButtonElement>();
    auto button = Popups::BuildButton("Button", root->transform(), Tr(TextKeys::STR_PARK_PORTAL_NAME), false);
    auto* rect = button.button->GetComponent<RectTransform>();
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {240, 90};
    element->m_button = button.button;
    auto line = [root](const char* name, float y) {
        auto* go = CreateUIObject(name, root->transform());
        auto* r = go->GetComponent<RectTransform>();
        r->anchoredPosition = {0, y};
        r->sizeDelta = {260, 40};
        auto* t = go->AddComponent<Text>();
        t->fontSize = 26;
        return t;
    };
    element->m_headerText = line("Header", 66);
    element->m_headerObject = element->m_headerText->gameObject();
    // The timer element is put on the object of the text it rewrites, so switching m_timerObject
    // off takes both away.
    auto* timerText = line("Countdown", -66);
    element->m_timerObject = timerText->gameObject();
    element->m_timerElement = element->m_timerObject->AddComponent<UIWidgets::TimerElement>();
    element->m_timerElement->m_text = timerText;
    return root;
}

// Both looks are built up front at the same spot, each scaled by 2.6, so a change of state swaps
// groups and creates nothing.
Engine::GameObject* BuildPortalVisuals(Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("ParkPortalVisuals", parent);
    auto* element = root->AddComponent<ParksSystem::ParkPortalVisualElement>();
    auto group = [root](const char* name, const char* sprite) {
        auto* go = Engine::GameObject::Create(name, root->transform());
        go->transform()->SetLocalScale({2.6f, 2.6f, 1});
        auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(std::string(sprite));
        renderer->SetSortingOrder(5);
        return go;
    };
    element->m_alreadyOpenVisuals = group("AlreadyOpen", "prefab_park_portal");
    element->m_soonOpenVisuals = group("SoonOpen", "prefab_park_portal_soon");
    element->ShowOpenVisuals(false);
    return root;
}

// P needs a kTemplateAddress and a static Build whose result is never null, because it is
// dereferenced at once to get from the component to its object.
template <class P>
void RegisterPopup() {
    Engine::Assets::Catalogue::RegisterPrefab(P::kTemplateAddress,
                                              [](Engine::Transform* parent) { return P::Build(parent)->gameObject(); });
}
}  // namespace

void RegisterSpecialParkTemplates() {
    RegisterPopup<SpecialParkWelcomePopup>();
    RegisterPopup<SpecialParkGoalsPopup>();
    RegisterPopup<SpecialParkResultsPopup>();
    RegisterPopup<NavigateMainParkConfirmationPopup>();
    Engine::Assets::Catalogue::RegisterPrefab(kParkButtonTemplate, &BuildParkButton);
    Engine::Assets::Catalogue::RegisterPrefab(kPortalVisualsTemplate, &BuildPortalVisuals);
}

std::vector<Popups::PopupInfo> SpecialParkPopupInfos() {
    return {{Popup::SpecialParkWelcome, SpecialParkWelcomePopup::kTemplateAddress},
            {Popup::SpecialParkGoals, SpecialParkGoalsPopup::kTemplateAddress},
            {Popup::SpecialParkResults, SpecialParkResultsPopup::kTemplateAddress},
            {Popup::NavigateMainParkConfirmation, NavigateMainParkConfirmationPopup::kTemplateAddress}};
}

// Rows may share a template name or leave it empty. Rows naming A, A, nothing and B give two
// entries, A and B, both leading to kParkButtonTemplate.
std::shared_ptr<ParksSystem::ParksHUDButtonsVisualSettings> ParkButtonSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows) {
    auto settings = std::make_shared<ParksSystem::ParksHUDButtonsVisualSettings>();
    for (const auto& row : rows)
        if (!row.hudButtonTemplate.empty() && !settings->GetElement(row.hudButtonTemplate))
            settings->templates.push_back({row.hudButtonTemplate, kParkButtonTemplate});
    return settings;
}

// Filters as the button list does, but on parkPortalTemplate: a row without a portal name adds no
// entry.
std::shared_ptr<ParksSystem::ParksPortalVisualSettings> PortalSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows) {
    auto settings = std::make_shared<ParksSystem::ParksPortalVisualSettings>();
    for (const auto& row : rows)
        if (!row.parkPortalTemplate.empty() && !settings->GetElement(row.parkPortalTemplate))
            settings->templates.push_back({row.parkPortalTemplate, kPortalVisualsTemplate});
    return settings;
}

std::shared_ptr<ParksSystem::ParksPopupProviderSettings> ParkPopupSettings(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows) {
    auto settings = std::make_shared<ParksSystem::ParksPopupProviderSettings>();
    // A park that is not special still gets an entry, with an empty popup list, so each row's id
    // is present in the result.
    for (const auto& row : rows) {
        ParksSystem::ParkPopupsData data{row.id, {}};
        if (row.parkType == ParksSystem::ParkType::Special) data.popups = SpecialParkPopupInfos();
        settings->popupsData.push_back(std::move(data));
    }
    return settings;
}

}  // namespace Bustlefield::ParkFeatures

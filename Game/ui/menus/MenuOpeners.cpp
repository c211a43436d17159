#include "Game/ui/menus/MenuOpeners.h"

#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Menu {

using VEventManager::EventManager;

void PlainButtonHook::OnEnable() {
    m_button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    if (m_button && !m_listener) m_listener = m_button->onClick.AddListener([this] { OnClick(); });
}

void PlainButtonHook::OnDisable() {
    if (m_button && m_listener) m_button->onClick.RemoveListener(m_listener);
    m_listener = 0;
}

void ButtonMenuOpener::OnClick() {
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = m_element, .switchingMenu = false});
}

void ButtonPopupOpener::OnClick() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = m_popup,
                                                            .force = m_force,
                                                            .reason = PopupReason::Screen,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void VButtonMenuHook::OnEnable() {
    if (!m_autoAddListener) return;
    m_button = Engine::Ref<VModules::Buttons::VButtonUI>(GetComponent<VModules::Buttons::VButtonUI>());
    if (m_button && !m_listener) m_listener = m_button->OnTap().AddListener([this] { OnTapped(); });
}

void VButtonMenuHook::OnDisable() {
    if (m_button && m_listener) m_button->OnTap().RemoveListener(m_listener);
    m_listener = 0;
}

void VButtonMenuOpener::OpenElement() {
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = m_element, .switchingMenu = false});
}

void VButtonMenuCloser::CloseElement() {
    EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = m_element, .switchingMenu = false});
}

void VButtonPopupOpener::Awake() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { OpenPopup(); });
}

void VButtonPopupOpener::OpenPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = m_popup, .force = false, .reason = m_reason, .metadata = nullptr, .forcedSiblingIndex = -1});
}

void VButtonAnalyticsPopupOpener::OpenPopup() {
    EventManager::Instance().Raise(
        ParksSystem::AnalyticAddTempParamsEvent{.key = temporaryAnalyticKey, .value = temporaryAnalyticContent});
    VButtonPopupOpener::OpenPopup();
}

namespace {
void RaiseOpenShop(Shops::ShopCategory category) {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popup::Shop,
                                 .force = true,
                                 .reason = PopupReason::Shop,
                                 .metadata = Popups::MakeMetadata({{"shopCategory", category}}),
                                 .forcedSiblingIndex = -1});
}
}  // namespace

void VButtonShopOpener::Awake() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { Open(); });
}

void VButtonShopOpener::Open() {
    if (!m_reason.empty())
        EventManager::Instance().Raise(
            ParksSystem::AnalyticAddTempParamsEvent{.key = "openShopReason", .value = m_reason});
    RaiseOpenShop(m_category);
}

void ButtonShopOpener::OnEnable() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>(); button && !m_listener)
        m_listener = button->OnTap().AddListener([this] { Open(); });
}

void ButtonShopOpener::OnDisable() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>(); button && m_listener) button->OnTap().RemoveListener(m_listener);
    m_listener = 0;
}

void ButtonShopOpener::Open() { RaiseOpenShop(m_category); }

void VButtonAnalyticsShopOpener::Awake() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { OpenShop(); });
}

void VButtonAnalyticsShopOpener::OpenShop() {
    auto& bus = EventManager::Instance();
    bus.Raise(ParksSystem::AnalyticAddTempParamsEvent{.key = temporaryAnalyticKey, .value = temporaryAnalyticContent});
    bus.Raise(Popups::OpenPopupRequest{.popup = Popup::Shop,
                                       .force = true,
                                       .reason = PopupReason::Shop,
                                       .metadata = Popups::MakeMetadata({{"shopCategory", m_shopCategory}}),
                                       .forcedSiblingIndex = -1});
}

}  // namespace Bustlefield::Menu

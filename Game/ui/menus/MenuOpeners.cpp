/*
 * Turns button taps into requests on the event bus; nothing here opens or closes a page itself.
 * Components that hook in OnEnable keep their listener in a TapSubscriptions member and drop it in
 * OnDisable, while those that hook in Awake add it once and keep it through later disables. The
 * shop openers share RaiseOpenShop, so their requests differ only in the category and the optional
 * report value.
 */
#include "Game/ui/menus/MenuOpeners.h"

#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Menu {

using VEventManager::EventManager;

void PlainButtonHook::OnEnable() {
    m_button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    // Clearing before listening keeps a single listener even if OnEnable runs twice without a
    // disable between; otherwise one tap would raise two requests. If the object has no Button,
    // Listen ignores the null and the component stays idle.
    m_taps.Clear();
    m_taps.Listen(m_button.Get(), [this] { OnClick(); });
}

void PlainButtonHook::OnDisable() {
    m_taps.Clear();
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
    // The flag is read only here, so it has to be set before the component is enabled; a later
    // change takes effect at the next enable. When it is off, OnDisable just clears an empty list.
    if (!m_autoAddListener) return;
    m_button = Engine::Ref<VModules::Buttons::VButtonUI>(GetComponent<VModules::Buttons::VButtonUI>());
    m_taps.Clear();
    m_taps.Listen(m_button.Get(), [this] { OnTapped(); });
}

void VButtonMenuHook::OnDisable() {
    m_taps.Clear();
}

void VButtonMenuOpener::OpenElement() {
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = m_element, .switchingMenu = false});
}

// MenuController acts on this only if the open page has the same id, so m_element must match the
// page the button belongs to.
void VButtonMenuCloser::CloseElement() {
    EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = m_element, .switchingMenu = false});
}

void VButtonPopupOpener::Awake() {
    // The lambda calls a virtual method, so this one hook also serves VButtonAnalyticsPopupOpener,
    // whose override adds its metadata. An override of Awake that left out this call would lose
    // the tap.
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { OpenPopup(); });
}

void VButtonPopupOpener::OpenPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = m_popup, .force = false, .reason = m_reason, .metadata = nullptr, .forcedSiblingIndex = -1});
}

// The button's analytics value rides in the request; the popup's report reads it there.
void VButtonAnalyticsPopupOpener::OpenPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = m_popup,
                                                            .force = false,
                                                            .reason = m_reason,
                                                            .metadata = Popups::MakeMetadata({{temporaryAnalyticKey, temporaryAnalyticContent}}),
                                                            .forcedSiblingIndex = -1});
}

namespace {
// `analyticKey` and `analyticValue`, when given, ride in the request for the shop's report.
void RaiseOpenShop(Shops::ShopCategory category, const std::string& analyticKey = {}, const std::string& analyticValue = {}) {
    // The category is always in the metadata, Unknown included. A report pair is added only for a
    // non-empty key: the reason "event" gives two entries, shopCategory and the reason, while no
    // key gives just the first. An empty value under a non-empty key is still sent.
    auto metadata = Popups::MakeMetadata({{"shopCategory", category}});
    if (!analyticKey.empty()) (*metadata)[analyticKey] = analyticValue;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popup::Shop, .force = true, .reason = PopupReason::Shop, .metadata = metadata, .forcedSiblingIndex = -1});
}
}  // namespace

void VButtonShopOpener::Awake() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { Open(); });
}

void VButtonShopOpener::Open() {
    // The test is needed here because the key is a constant: RaiseOpenShop skips empty keys, not
    // empty values, so an empty reason would otherwise be sent.
    if (m_reason.empty())
        RaiseOpenShop(m_category);
    else
        RaiseOpenShop(m_category, Shops::OPEN_SHOP_REASON, m_reason);
}

void ButtonShopOpener::OnEnable() {
    m_taps.Clear();
    // The button is looked up again at each enable, so no pointer to it is held between.
    m_taps.Listen(GetComponent<VModules::Buttons::VButtonUI>(), [this] { Open(); });
}

void ButtonShopOpener::OnDisable() {
    m_taps.Clear();
}

void ButtonShopOpener::Open() { RaiseOpenShop(m_category); }

void VButtonAnalyticsShopOpener::Awake() {
    if (auto* button = GetComponent<VModules::Buttons::VButtonUI>()) button->OnTap().AddListener([this] { OpenShop(); });
}

void VButtonAnalyticsShopOpener::OpenShop() {
    // With an empty key the content is dropped and the shop opens with its category alone.
    RaiseOpenShop(m_shopCategory, temporaryAnalyticKey, temporaryAnalyticContent);
}

}  // namespace Bustlefield::Menu

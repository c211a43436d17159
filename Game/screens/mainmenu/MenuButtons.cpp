/*
 * Holds the shop badge, two buttons that ask for popups, and the two controllers that decide where
 * those buttons show. The popup buttons share their tap handling through MenuTapButton and differ
 * in the request that OnTapped raises. The badge and the controllers listen to events or services
 * and work out visibility again from current state. Handlers are added to a service under `this`
 * as the key, so they must be removed from that same service before its pointer is replaced or
 * cleared.
 */
#include "Game/screens/mainmenu/MenuButtons.h"

#include "Engine/UI/UI.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
// A menu-styled button with a caption that follows the language.
VModules::Buttons::VButtonUI* CaptionedButton(const char* name, Engine::Transform* parent, VModules::Localization::TextKey key) {
    // The text is set once for the current language, and Localize ties the label to the same key
    // for later changes.
    auto b = Popups::BuildButton(name, parent, VModules::Localization::Tr(key), false);
    Popups::Localize(b.label, key);
    return b.button;
}
}  // namespace

// ---- shop badge --------------------------------------------------------------------------------
ShopButtonNotificationIcon* ShopButtonNotificationIcon::Build(Engine::GameObject* button) {
    auto* badge = button->AddComponent<ShopButtonNotificationIcon>();
    auto* icon = Popups::AddDot(button->transform(), {166, 46});
    auto* caption = Popups::AddText("Caption", icon->transform(), {160, 30}, {-70, 30}, 20);
    caption->color = Engine::Color(0.3f, 0.08f, 0.04f, 1);  // dark: it is read over the button's green and its gloss
    badge->m_notificationIcon = icon;
    badge->m_notificationLocalizeText = caption->gameObject()->AddComponent<Popups::LocalizedLabel>();
    badge->m_notificationLocalizeText->m_text = caption;
    // The dot is hidden rather than the button, so the badge component on the button stays active
    // and can show the dot again.
    icon->SetActive(false);
    return badge;
}

void ShopButtonNotificationIcon::Construct(Shops::IOffersService* offersService) {
    // Must run before the pointer changes, since Unsubscribe removes the handler from the service
    // still held in m_offersService.
    Unsubscribe();
    m_offersService = offersService;
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &ShopButtonNotificationIcon::OnPopupStatusChanged);
    m_subscriptions.Listen<Shops::UpdateFreeMascotGachaBoxInShopEvent>(this, &ShopButtonNotificationIcon::OnFreeMascotBox);
    m_subscriptions.Listen<Shops::UpdateFreeAttractionGachaBoxInShopEvent>(this, &ShopButtonNotificationIcon::OnFreeAttractionBox);
    if (m_offersService) m_offersService->OnOfferBecomesAvailable().Add(this, [this](const Shops::OffersRow&) { UpdateNotificationIcon(); });
    // Offers may already be unseen at injection, so the first look does not wait for an event.
    UpdateNotificationIcon();
}

void ShopButtonNotificationIcon::Unsubscribe() {
    m_subscriptions.Clear();
    if (m_offersService) m_offersService->OnOfferBecomesAvailable().Remove(this);
}

void ShopButtonNotificationIcon::OnDestroy() {
    Unsubscribe();
    // Cleared only after Unsubscribe, which needs the pointer to take the handler off.
    m_offersService = nullptr;
}

void ShopButtonNotificationIcon::OnFreeMascotBox(const Shops::UpdateFreeMascotGachaBoxInShopEvent& e) {
    // The dot does not change here; the flag counts from the next UpdateNotificationIcon.
    m_hasFreeMascotGachaBoxInShop = e.hasFreeGachaBoxInShop;
}

void ShopButtonNotificationIcon::OnFreeAttractionBox(const Shops::UpdateFreeAttractionGachaBoxInShopEvent& e) {
    m_hasFreeAttractionGachaBoxInShop = e.hasFreeGachaBoxInShop;
}

// Two sources feed one dot. A free box alone shows the free-items text; a free box together with
// an unseen offer shows the offer text; with neither, the dot is hidden.
void ShopButtonNotificationIcon::UpdateNotificationIcon() {
    const bool freeBox = m_hasFreeMascotGachaBoxInShop || m_hasFreeAttractionGachaBoxInShop;
    const bool unseenOffers = m_offersService && m_offersService->HaveUnseenActiveOffers();
    const bool show = freeBox || unseenOffers;
    if (m_notificationIcon) m_notificationIcon->SetActive(show);
    // A hidden dot keeps its old caption, which is chosen again the next time the dot shows.
    if (!show || !m_notificationLocalizeText) return;
    m_notificationLocalizeText->m_identifier = unseenOffers ? m_offerAvailableText : m_freeItemsText;
    // Changing m_identifier only names the text; Refresh is called to put it on the label.
    m_notificationLocalizeText->Refresh();
}

// ---- offer buttons -----------------------------------------------------------------------------
void MenuTapButton::OnEnable() {
    // Starts from an empty list, so enabling again does not stack a second tap handler.
    m_taps.Clear();
    m_taps.Listen(m_tapButton, [this] { OnTapped(); });
}

void MenuTapButton::OnDisable() {
    m_taps.Clear();
}

RevenueBoosterButton* RevenueBoosterButton::Build(Engine::Transform* parent) {
    auto* button = CaptionedButton("RevenueBoosterButton", parent, TextKeys::MENU_REVENUE_BOOSTERS);
    Engine::GameObject* obj = button->gameObject();
    const bool was = obj->activeSelf();
    // OnEnable hooks m_tapButton, so the object is switched off until that field is set. Its
    // former state is then restored, and a button that was inactive before stays so.
    obj->SetActive(false);
    auto* c = obj->AddComponent<RevenueBoosterButton>();
    c->m_tapButton = button;
    obj->SetActive(was);
    return c;
}

void RevenueBoosterButton::OnTapped() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Shop,
        .force = true,
        .reason = Popups::PopupReason::Shop,
        .metadata = Popups::MakeMetadata({{"shopCategory", Shops::ShopCategory::RevenueBoosters}}),
        .forcedSiblingIndex = -1});
}

HackEventOffersButton* HackEventOffersButton::Build(Engine::Transform* parent) {
    auto* button = CaptionedButton("HackEventOffersButton", parent, TextKeys::MENU_HACK_EVENT_OFFER);
    Engine::GameObject* obj = button->gameObject();
    const bool was = obj->activeSelf();
    // Same order as in RevenueBoosterButton::Build: the tap target must be set before OnEnable can
    // run.
    obj->SetActive(false);
    auto* c = obj->AddComponent<HackEventOffersButton>();
    c->m_tapButton = button;
    obj->SetActive(was);
    return c;
}

void HackEventOffersButton::OnTapped() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::HackEventOffer,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::Screen,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void HackEventOffersVisibility::Construct(Shops::IDoubleOfferManager* doubleOffers) {
    m_doubleOffers = doubleOffers;
    // The page may have been enabled before injection, when Refresh had no manager and hid the
    // button; this look corrects that. A page that is not enabled waits for OnEnable.
    if (isActiveAndEnabled()) Refresh();
}

void HackEventOffersVisibility::Refresh() {
    if (!m_button) return;
    // Both slots are required: a park with only "slot_hack_1" gives false, and so does a missing
    // manager.
    const bool sold = m_doubleOffers && m_doubleOffers->CurrentParkHasSlot("slot_hack_1") && m_doubleOffers->CurrentParkHasSlot("slot_hack_2");
    // SetActive is called only on a real change, so a repeated look leaves the button alone.
    if (m_button->activeSelf() != sold) m_button->SetActive(sold);
}

void HackEventOffersVisibility::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &HackEventOffersVisibility::OnParkInitialised);
    // Looks at once, because a park may have started while the page was disabled and not
    // listening.
    Refresh();
}

void HackEventOffersVisibility::OnDisable() { m_subscriptions.Clear(); }

// ---- left column -------------------------------------------------------------------------------
SideLeftButtonController* SideLeftButtonController::Build(Engine::Transform* hud) {
    auto* column = CreateUIObject("SideLeftButtons", hud);
    auto* rect = column->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {24, 120};
    rect->sizeDelta = {220, 90};
    // Kept inactive until the booster button is in place, so the controller is enabled only when
    // complete.
    column->SetActive(false);
    auto* c = column->AddComponent<SideLeftButtonController>();
    auto* booster = RevenueBoosterButton::Build(column->transform());
    auto* r = booster->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {220, 90};
    c->m_revenueBoosterButton = booster->gameObject();
    // Special parks only: nothing shows before the first park is made current.
    c->m_revenueBoosterButton->SetActive(false);
    column->SetActive(true);
    return c;
}

void SideLeftButtonController::Construct(ParksSystem::IParksManager* parksManager) {
    // Taken off the old manager before the pointer is replaced; afterwards the handler could no
    // longer be reached.
    if (m_parksManager && m_listening) m_parksManager->CurrentParkUpdated().Remove(this);
    m_listening = false;
    m_parksManager = parksManager;
    // When the column is already active, its own OnEnable ran without a manager and returned
    // early, so it is called by hand here.
    if (gameObject()->activeInHierarchy()) OnEnable();
}

void SideLeftButtonController::OnEnable() {
    // m_listening keeps the handler to one registration, whether the call comes from the engine or
    // from Construct.
    if (!m_parksManager || m_listening) return;
    m_parksManager->CurrentParkUpdated().Add(this, [this] { OpenButtonsByPark(); });
    m_listening = true;
}

void SideLeftButtonController::OnDisable() {
    if (m_parksManager && m_listening) m_parksManager->CurrentParkUpdated().Remove(this);
    m_listening = false;
}

void SideLeftButtonController::OnDestroy() {
    // Goes first, while m_parksManager still points at the manager that holds the handler.
    OnDisable();
    m_parksManager = nullptr;
}

void SideLeftButtonController::OpenButtonsByPark() {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    // No manager or no current park hides the button, just as a park of another type does. Only
    // the button is switched, so the column stays active and goes on listening.
    if (m_revenueBoosterButton) m_revenueBoosterButton->SetActive(park && park->parkType == ParksSystem::ParkType::Special);
}

}  // namespace Bustlefield::Menu

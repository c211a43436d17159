/*
 * Builds the two festival popups in code and hands one chosen wheel item from the first to the
 * second. The spinner popup waits for the wheel's FireworksSpinner event and sends the item
 * pointer along as metadata of an open request. The result popup moves that same object into its
 * own panel and destroys it when it hides. The boost, the doubling and the launch go out as
 * events, while the plate and the price colour also follow events coming in. Each popup's OnHide
 * drops the subscriptions made for that showing.
 */
#include "Game/park_features/fireworks/FireworksPopups.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// The text is left empty: SetupSpinnerItem fills it once the item's boost is known.
Engine::UI::Text* Label(Engine::Transform* parent, const char* name, Engine::Vector2 at, int size) {
    auto* go = Engine::UI::CreateUIObject(name, parent);
    auto* rect = go->GetComponent<Engine::UI::RectTransform>();
    rect->anchoredPosition = at;
    rect->sizeDelta = {300, 70};
    auto* text = go->AddComponent<Engine::UI::Text>();
    text->fontSize = size;
    return text;
}
}  // namespace

// ---- spinner popup ----

FireworksSpinnerPopup* FireworksSpinnerPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("FireworksSpinnerPopup", parent, Tr(TextKeys::STR_FIREWORKS_FESTIVAL_NAME), "");
    // Switched off before the popup component is added, so the fields below are filled in before
    // the popup is shown.
    layout.root->SetActive(false);
    // The wheel closes the popup itself.
    if (layout.button) layout.button->gameObject()->SetActive(false);
    auto* popup = layout.root->AddComponent<FireworksSpinnerPopup>();
    auto* wheel = Engine::UI::CreateUIObject("Spinner", layout.panel->transform());
    // Items stand 140 apart, so a window of 760 shows a little over five of them at a time.
    wheel->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {760, 160};
    popup->m_spinner = wheel->AddComponent<FireworksFestivalSpinner>();
    // The strip's items slide past the wheel's window: what lies outside it is not drawn.
    wheel->AddComponent<Engine::UI::RectMask2D>();
    auto* strip = Engine::UI::CreateUIObject("Strip", wheel->transform());
    auto* stripRect = strip->GetComponent<Engine::UI::RectTransform>();
    // The strip's width is more than looks: the wheel's Place reads it to decide how far from the
    // pointer the chosen item starts.
    stripRect->sizeDelta = {760, 130};
    popup->m_spinner->m_spinnerRoot = stripRect;
    // The pointer over the strip's origin, where the chosen item stops.
    auto* pointer = Engine::UI::CreateUIObject("Pointer", wheel->transform());
    auto* pointerRect = pointer->GetComponent<Engine::UI::RectTransform>();
    pointerRect->sizeDelta = {8, 160};
    pointer->AddComponent<Engine::UI::Image>()->color = Engine::Color(1, 0.2f, 0.2f, 1);
    return popup;
}

// Takes the saved boost from the metadata and starts the wheel with it. A missing key becomes 0,
// which RunSpinner takes as a request to draw by itself. Without settings the lap is empty, so the
// wheel has no items and starts no spin.
void FireworksSpinnerPopup::OnShow() {
    m_subscriptions.Listen<GameEvents::FireworksSpinner>(this, &FireworksSpinnerPopup::OnSpinnerStopped);
    if (!m_spinner) return;
    const auto* saved = MetadataValue<int32_t>(kBoostKey);
    const int32_t result = saved ? *saved : 0;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Handed over before RunSpinner, which plays the spin's sound at once.
    m_spinner->m_sounds = m_sounds;
    m_spinner->RunSpinner(m_fireworksBoostFactory, m_config ? m_config->FireworksBoosts() : BoostRows{},
                          settings ? settings->fireworksBoostIncomeSpinnerList : std::vector<int32_t>{},
                          settings ? static_cast<float>(settings->fireworksSpinnerDuration) : 0.0f,
                          settings ? settings->fireworksSpinnerImpulse : 0.0f, result);
}

// Hiding may clear the wheel before the request goes out. The item in the event survives that,
// because the wheel records it as chosen before raising the event and its clean-up spares the
// chosen item. The pointer goes into a std::any, which matches types exactly, so the reader has to
// ask for the same pointer type.
void FireworksSpinnerPopup::OnSpinnerStopped(const GameEvents::FireworksSpinner& e) {
    HidePopup();
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::FireworksSpinnerResult,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{FireworksSpinnerResultPopup::kSpinnerItemKey, std::any(e.spinnerItem)}}),
        .forcedSiblingIndex = -1});
}

// When the popup is hidden in mid-spin, Clear also stops the wheel, so no result is announced
// afterwards. At that point no item is recorded as chosen yet and the whole strip is destroyed.
void FireworksSpinnerPopup::OnHide() {
    m_subscriptions.Clear();
    if (m_spinner) m_spinner->Clear();
}

// ---- result popup ----

FireworksSpinnerResultPopup* FireworksSpinnerResultPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("FireworksSpinnerResultPopup", parent, Tr(TextKeys::STR_FIREWORKS_FESTIVAL_NAME),
                                      Tr(TextKeys::FIREWORKS_FESTIVAL_BUTTON_LAUNCH));
    layout.root->SetActive(false);
    auto* popup = layout.root->AddComponent<FireworksSpinnerResultPopup>();
    auto* panel = layout.panel->transform();
    // The dialog's launch button doubles as the close button: its tap runs through OnClose to
    // OnTap, which hides the popup and raises FireworksRunEvent.
    popup->m_closeButton = layout.button;
    auto* placeholder = Engine::UI::CreateUIObject("SpinnerItem", panel);
    auto* placeholderRect = placeholder->GetComponent<Engine::UI::RectTransform>();
    placeholderRect->anchoredPosition = {0, 130};
    // As wide as one place on the strip. The placeholder only lends its position, rotation and
    // scale to the chosen item and is then switched off.
    placeholderRect->sizeDelta = {FireworksFestivalSpinnerItem::kWidth, 120};
    popup->m_spinnerItem = placeholder;
    popup->m_boostFromText = Label(panel, "BoostFrom", {-180, 20}, 40);
    popup->m_boostDoubleText = Label(panel, "BoostDouble", {180, 20}, 40);
    // The two boosts sit on the cream panel itself: written in its ink.
    for (auto* boost : {popup->m_boostFromText, popup->m_boostDoubleText}) boost->color = Engine::Color(0.35f, 0.25f, 0.15f, 1);
    // The gems button and its price are children of this plate, so a single SetActive on it shows
    // or hides the whole offer.
    auto* plate = Engine::UI::CreateUIObject("ResultPlate", panel);
    plate->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, -70};
    popup->m_spinnerResultPlate = plate;
    auto gems = Popups::BuildButton("GemsButton", plate->transform(), Tr(TextKeys::FIREWORKS_RESULT_POPUP_DOUBLE_IT), false);
    gems.button->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, 0};
    // The label moves up and the price below moves down, so that both fit on the one button.
    if (gems.label) gems.label->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, 20};
    popup->m_gemsButton = gems.button;
    popup->m_currencyItem = Currencies::CurrencyItem::Build(gems.button->transform(), Currencies::CurrencyType::Hard, true,
                                                            Currencies::CurrencyIconPosition::Left);
    if (auto* r = popup->m_currencyItem->GetComponent<Engine::UI::RectTransform>()) r->anchoredPosition = {0, -30};
    return popup;
}

std::string FireworksSpinnerResultPopup::BoostText(int32_t boost) {
    return "x<size=120%>" + std::to_string(boost) + "</size=120%>";
}

// The price in hard currency, or 0 when there is no configuration. OnSetup shows it and
// UpdatePriceColour compares with it, so both use the same number.
int64_t FireworksSpinnerResultPopup::DoublingPrice() const {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->fireworksSpinnerDoubleBoostPrice : 0;
}

// Prepares the popup from its metadata. Subscriptions and the plate's first state come before
// SetupSpinnerItem, which raises an event: a plate event sent in reply finds the popup listening
// and is not overwritten here.
void FireworksSpinnerResultPopup::OnSetup() {
    if (const auto* item = MetadataValue<FireworksFestivalSpinnerItem*>(kSpinnerItemKey))
        m_fireworksFestivalSpinnerItem = *item;
    // A repeated setup must not listen twice, or one tap would raise its event twice. OnHide
    // empties the subscriptions, so the next setup after it listens again.
    if (m_subscriptions.Empty()) {
        m_taps.Listen(m_gemsButton, [this] { OnGemsButton(); });
        m_taps.Listen(m_closeButton, [this] { OnClose(); });
        m_subscriptions.Listen<GameEvents::FireworksEnableResultPlateEvent>(this, &FireworksSpinnerResultPopup::OnEnablePlate);
        m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &FireworksSpinnerResultPopup::OnCurrencyChanged);
    }
    // The offer is hidden only when the key is present and true; a missing key counts as not
    // doubled.
    const auto* doubled = MetadataValue<bool>(kDoubledKey);
    if (m_spinnerResultPlate) m_spinnerResultPlate->SetActive(!(doubled && *doubled));
    if (m_currencyItem && m_playerCurrencyManager) {
        m_currencyItem->SetCurrency(m_playerCurrencyManager->CurrentPark().HardCurrency());
        m_currencyItem->SetCurrencyValue(DoublingPrice());
    }
    UpdatePriceColour();
    SetupSpinnerItem();
}

void FireworksSpinnerResultPopup::UpdatePriceColour() {
    if (!m_currencyItem || !m_playerCurrencyManager) return;
    // Holding exactly the price is enough: with a price of 20, a balance of 20 gets the sufficient
    // colour and 19 the other one.
    const bool short_ = m_playerCurrencyManager->CurrentPark().HardCurrencyAmount() < DoublingPrice();
    m_currencyItem->SetCurrencyTextColor(short_ ? m_notSufficientColor : m_sufficientColor);
}

void FireworksSpinnerResultPopup::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdatePriceColour(); }

// Shows the item's boost and its double, reports the boost and moves the item into the panel. A
// boost of 3 gives 3 and 6 in the two texts, but the event carries the plain 3, since doubling is
// asked for separately by OnGemsButton. Without an item nothing is reported.
void FireworksSpinnerResultPopup::SetupSpinnerItem() {
    auto* item = m_fireworksFestivalSpinnerItem.Get();
    if (!item) return;
    const int32_t boost = item->Boost();
    if (m_boostFromText) m_boostFromText->SetText(BoostText(boost));
    if (m_boostDoubleText) m_boostDoubleText->SetText(BoostText(boost * 2));
    EventManager::Instance().Raise(GameEvents::FireworksSetIncomeBoostEvent{.boost = boost});
    if (!m_spinnerItem) return;
    // The chosen item takes the placeholder's place.
    auto* t = item->transform();
    auto* at = m_spinnerItem->transform();
    // The item becomes a sibling of the placeholder, not its child, so switching the placeholder
    // off at the end leaves the item visible.
    t->SetParent(at->parent(), false);
    t->SetLocalPosition(at->localPosition());
    t->SetLocalRotation(at->localRotation());
    t->SetLocalScale(at->localScale());
    auto* rect = item->GetComponent<Engine::UI::RectTransform>();
    auto* placeRect = m_spinnerItem->GetComponent<Engine::UI::RectTransform>();
    // On the strip the anchored position was the item's index times its width; the placeholder's
    // replaces it.
    if (rect && placeRect) rect->anchoredPosition = placeRect->anchoredPosition;
    m_spinnerItem->SetActive(false);
}

// Only asks for the doubling. The balance is not compared here and the texts are not touched; the
// popup changes when OnEnablePlate is called.
void FireworksSpinnerResultPopup::OnGemsButton() {
    EventManager::Instance().Raise(GameEvents::FireworksMultiplySpinnerBoostEvent{.multiplier = 2});
}

// The boost is read again only when the plate is switched off, so the item must already carry its
// new boost when that event is raised. For an item changed from 3 to 6 the first text then shows
// 6.
void FireworksSpinnerResultPopup::OnEnablePlate(const GameEvents::FireworksEnableResultPlateEvent& e) {
    if (m_spinnerResultPlate) m_spinnerResultPlate->SetActive(e.enable);
    // The festival changed the item's boost: the texts follow.
    if (auto* item = m_fireworksFestivalSpinnerItem.Get(); item && !e.enable && m_boostFromText)
        m_boostFromText->SetText(BoostText(item->Boost()));
}

void FireworksSpinnerResultPopup::OnTap() {
    HidePopup();
    EventManager::Instance().Raise(GameEvents::FireworksRunEvent());
}

// Listening ends first, so events raised during the hiding no longer reach this popup. The item
// still exists when the hide event is raised and is destroyed after it: the result popup is the
// item's last owner. Clearing the reference keeps a later setup without metadata from using it.
void FireworksSpinnerResultPopup::OnHide() {
    m_subscriptions.Clear();
    m_taps.Clear();
    EventManager::Instance().Raise(GameEvents::FireworksHideResultPopupEvent());
    if (auto* item = m_fireworksFestivalSpinnerItem.Get()) Engine::GameObject::Destroy(item->gameObject());
    m_fireworksFestivalSpinnerItem = nullptr;
}

}  // namespace Bustlefield::ParkFeatures

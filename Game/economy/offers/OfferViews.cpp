/*
 * Turns an offer id into screen output: a request to open the offer's popup, or a HUD button
 * placed under a given parent. Both paths fetch the offer's row from the offers service, then look
 * up the row's template in a visual settings list. The button path builds the widget tree first
 * and attaches the row afterwards. A tap raises an event carrying that row, so opening the offer
 * is left to whoever handles the event.
 */
#include "Game/economy/offers/OfferViews.h"

#include "Engine/UI/UI.h"
#include "Game/config/OffersRows.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Shops {

// ---- the HUD button ----------------------------------------------------------------------------------
OfferButtonElement* OfferButtonElement::Build(Engine::Transform* parent, const std::string& name, const std::string& labelKey) {
    auto* root = Engine::UI::CreateUIObject(name, parent);
    // The root stays inactive until the element's fields are filled, because OnEnable subscribes
    // to taps only if m_offerButton is already set.
    root->SetActive(false);
    auto* rect = root->GetComponent<Engine::UI::RectTransform>();
    rect->sizeDelta = {200, 150};
    auto b = Popups::BuildButton("Button", root->transform(), "", false);
    auto* br = b.button->GetComponent<Engine::UI::RectTransform>();
    // Point anchors keep the children at a fixed size: the button hangs from the top edge and the
    // timer stands on the bottom one. At the default height of 150, the button takes 100 and the
    // timer 40, which leaves a gap of 10.
    br->anchorMin = br->anchorMax = br->pivot = {0.5f, 1};
    br->anchoredPosition = {0, 0};
    br->sizeDelta = {200, 100};
    b.label->fontSize = 26;
    Popups::Localize(b.label, labelKey);
    auto* timerObj = Engine::UI::CreateUIObject("Timer", root->transform());
    auto* tr = timerObj->GetComponent<Engine::UI::RectTransform>();
    tr->anchorMin = tr->anchorMax = tr->pivot = {0.5f, 0};
    tr->sizeDelta = {200, 40};
    auto* text = timerObj->AddComponent<Engine::UI::Text>();
    text->fontSize = 24;
    auto* element = root->AddComponent<OfferButtonElement>();
    element->m_timerObject = timerObj;
    element->m_timerElement = timerObj->AddComponent<UIWidgets::TimerElement>();
    element->m_timerElement->m_text = text;
    element->m_offerButton = b.button;
    // The countdown line starts hidden, and SetTimer does not reveal it; a timed offer also needs
    // ShowTimer(true).
    timerObj->SetActive(false);
    root->SetActive(true);
    return element;
}

void OfferButtonElement::ShowTimer(bool show) {
    if (m_timerObject) m_timerObject->SetActive(show);
}

void OfferButtonElement::SetTimer(Clock::IServerTimerManager* serverTimerManager, Engine::DateTime date, bool isUtc) {
    if (m_timerElement) m_timerElement->SetTimer(serverTimerManager, date, isUtc, 1.f);
}

void OfferButtonElement::OnEnable() {
    // A filled m_taps means the tap is already subscribed, so a repeated enable cannot make one
    // tap raise the event twice.
    if (!m_offerButton || !m_taps.Empty()) return;
    m_taps.Listen(m_offerButton, [this] {
        // The row is read at tap time, so Setup may run after the button is enabled; until then a
        // tap does nothing.
        if (m_offer)
            VEventManager::EventManager::Instance().Raise(
                GameEvents::OpenOfferEvent{.offer = m_offer, .autoTrigger = false});
    });
}

void OfferButtonElement::OnDisable() {
    // Emptying the subscriptions is also what lets the next OnEnable subscribe again.
    m_taps.Clear();
}

// ---- the factory -------------------------------------------------------------------------------------
OffersViewFactory::OffersViewFactory(IOffersService* offersService, std::string templatesPath, std::string buttonsPath)
    : m_offersService(offersService), m_templatesPath(std::move(templatesPath)), m_buttonsPath(std::move(buttonsPath)) {}

const ::OfferTemplatesVisualSettings* OffersViewFactory::OfferTemplatesVisualSettings() const {
    // The list is held in a mutable member so that this const getter can fill it; while the
    // pointer is null, each call tries the load again.
    if (!m_templates) m_templates = LoadLookupList<::OfferTemplatesVisualSettings>(m_templatesPath);
    return m_templates.get();
}

const ::OfferButtonsVisualSettings* OffersViewFactory::OfferButtonsVisualSettings() const {
    if (!m_buttons) m_buttons = LoadLookupList<::OfferButtonsVisualSettings>(m_buttonsPath);
    return m_buttons.get();
}

// A missing service, row, list or template entry all give Unknown.
Popups::Popup OffersViewFactory::GetPopupTypeByOfferId(const std::string& offerId) const {
    const OffersRow* offer = m_offersService ? m_offersService->GetOfferConfigById(offerId) : nullptr;
    if (!offer) return Popups::Popup::Unknown;
    const auto* list = OfferTemplatesVisualSettings();
    const auto found = list ? list->GetElement(offer->offerTemplate) : nullptr;
    return found ? found->type : Popups::Popup::Unknown;
}

void OffersViewFactory::CreateOfferPopup(const std::string& offerId, bool force) {
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = GetPopupTypeByOfferId(offerId),
                                                                           .force = force,
                                                                           .reason = Popups::PopupReason::Offer,
                                                                           .metadata = nullptr,
                                                                           .forcedSiblingIndex = -1});
}

OfferButtonElement* OffersViewFactory::CreateOfferButtonElement(const std::string& offerId, Engine::Transform* parent) {
    const OffersRow* offer = m_offersService ? m_offersService->GetOfferConfigById(offerId) : nullptr;
    if (!offer) return nullptr;
    const auto* list = OfferButtonsVisualSettings();
    const auto found = list ? list->GetElement(offer->buttonTemplate) : nullptr;
    if (!found) return nullptr;
    OfferButtonElement* element = OfferButtonElement::Build(parent, found->name, offer->title);
    if (!element) return nullptr;
    // The configured size replaces the root's 200 by 150 only; the button and timer keep their own
    // sizes. A height of 120, for example, would make them overlap by 20.
    if (auto* rect = element->GetComponent<Engine::UI::RectTransform>()) rect->sizeDelta = found->size;
    // The element keeps a pointer to the row, not a copy, so the row must outlive the button or be
    // replaced through Setup.
    element->Setup(*offer);
    return element;
}

}  // namespace Bustlefield::Shops

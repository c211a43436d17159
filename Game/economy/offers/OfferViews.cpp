#include "Game/economy/offers/OfferViews.h"

#include "Engine/UI/UI.h"
#include "Game/config/OffersRows.h"
#include "Game/economy/events/OfferEvents.h"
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
    root->SetActive(false);
    auto* rect = root->GetComponent<Engine::UI::RectTransform>();
    rect->sizeDelta = {200, 150};
    auto b = Popups::BuildButton("Button", root->transform(), "", false);
    auto* br = b.button->GetComponent<Engine::UI::RectTransform>();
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
    if (!m_offerButton || m_listener >= 0) return;
    m_listener = m_offerButton->OnTap().AddListener([this] {
        if (m_offer)
            VEventManager::EventManager::Instance().Raise(
                GameEvents::OpenOfferEvent{.offer = m_offer, .autoTrigger = false});
    });
}

void OfferButtonElement::OnDisable() {
    if (m_offerButton && m_listener >= 0) m_offerButton->OnTap().RemoveListener(m_listener);
    m_listener = -1;
}

// ---- the templates -----------------------------------------------------------------------------------
std::shared_ptr<const OfferVisualSettings> OfferVisualSettings::Default() {
    static const std::shared_ptr<const OfferVisualSettings> settings = [] {
        using Popups::Popup;
        auto s = std::make_shared<OfferVisualSettings>();
        s->popupTemplates = {
            {"popup_offer_starter_pack", Popup::OfferStarterPack},
            {"popup_offer_no_ads", Popup::OfferNoAds},
            {"popup_offer_one_time", Popup::OfferOneTime},
            {"popup_offer_lacksoft", Popup::OfferOneTime},
            {"popup_offer_time_limited", Popup::OfferTimeLimited},
            {"popup_offer_halloween", Popup::OfferTimeLimited},
            {"popup_offer_progression_10", Popup::OfferTimeLimited},
            {"popup_offer_progression_13", Popup::OfferTimeLimited},
            {"popup_offer_progression_16", Popup::OfferTimeLimited},
            {"popup_offer_progression_18", Popup::OfferTimeLimited},
            {"popup_offer_builders_hut", Popup::OfferBuildersHut},
            {"popup_offer_rides_bundle", Popup::RidesBundleOffer},
            // The VIP club's two passes, side by side.
            {"popup_offer_vip_club", Popup::VIPPassesPopUp},
        };
        for (const char* name : {"button_offer_starter_pack", "button_offer_no_ads", "button_offer_halloween",
                                 "button_offer_time_limited", "button_offer_one_time"}) {
            s->buttonTemplates[name] = [name = std::string(name)](Engine::Transform* parent, const std::string& labelKey) {
                return OfferButtonElement::Build(parent, name, labelKey);
            };
        }
        return s;
    }();
    return settings;
}

// ---- the factory -------------------------------------------------------------------------------------
OffersViewFactory::OffersViewFactory(IOffersService* offersService, std::shared_ptr<const OfferVisualSettings> settings)
    : m_offersService(offersService), m_settings(settings ? std::move(settings) : OfferVisualSettings::Default()) {}

Popups::Popup OffersViewFactory::GetPopupTypeByOfferId(const std::string& offerId) const {
    const OffersRow* offer = m_offersService ? m_offersService->GetOfferConfigById(offerId) : nullptr;
    if (!offer) return Popups::Popup::Unknown;
    const auto it = m_settings->popupTemplates.find(offer->offerTemplate);
    return it == m_settings->popupTemplates.end() ? Popups::Popup::Unknown : it->second;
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
    const auto it = m_settings->buttonTemplates.find(offer->buttonTemplate);
    if (it == m_settings->buttonTemplates.end() || !it->second) return nullptr;
    OfferButtonElement* element = it->second(parent, offer->title);
    if (element) element->Setup(*offer);
    return element;
}

}  // namespace Bustlefield::Shops

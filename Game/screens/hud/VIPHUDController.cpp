/*
 * Builds a corner button whose visibility is driven by a toggle event and whose tap raises an
 * event to open an offer. The toggle subscription lasts from Awake to OnDestroy, while the tap
 * hook is renewed at each OnEnable and dropped at OnDisable. The controller sits on a holder
 * object and switches only the button below it, so hiding the button does not disable the
 * controller.
 */
#include "Game/screens/hud/VIPHUDController.h"

#include "Engine/UI/UI.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using VEventManager::EventManager;

VIPHUDController* VIPHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("VIPHUD", hud);
    // The holder stays inactive while it is put together, so Awake and OnEnable run only at the
    // last SetActive(true), when m_vipButton is already there to be hooked.
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    // Left of the gift buttons, below the park's info button.
    rect->anchoredPosition = {-260, -300};
    rect->sizeDelta = {200, 100};
    auto* controller = holder->AddComponent<VIPHUDController>();
    auto b = Popups::BuildButton("VIPButton", holder->transform(), VModules::Localization::Tr(TextKeys::VIP_OFFER_BUTTON_TEXT), false);
    Popups::Localize(b.label, "VIP_OFFER_BUTTON_TEXT");
    auto* br = b.button->GetComponent<Engine::UI::RectTransform>();
    br->anchorMin = br->anchorMax = br->pivot = {0.5f, 1};
    br->anchoredPosition = {0, 0};
    br->sizeDelta = {200, 100};
    controller->m_vipButton = b.button;
    controller->m_vipButtonObject = b.button->gameObject();
    controller->m_vipButtonObject->SetActive(false);
    holder->SetActive(true);
    return controller;
}

void VIPHUDController::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Shops::IOffersService>()); }

bool VIPHUDController::ButtonShown() const { return m_vipButtonObject && m_vipButtonObject->activeSelf(); }

void VIPHUDController::Awake() {
    // The Empty() check keeps OnToggle from being registered twice.
    if (m_subscriptions.Empty()) m_subscriptions.Listen<Shops::ToggleVIPButtonHUD>(this, &VIPHUDController::OnToggle);
}

void VIPHUDController::OnEnable() {
    // Clearing first keeps it at one hook however often the HUD is enabled, so one tap opens the
    // offer once.
    m_taps.Clear();
    m_taps.Listen(m_vipButton, [this] { OnTap(); });
}

void VIPHUDController::OnDisable() {
    m_taps.Clear();
}

void VIPHUDController::OnDestroy() {
    OnDisable();
    m_subscriptions.Clear();
}

void VIPHUDController::OnToggle(const Shops::ToggleVIPButtonHUD& e) {
    // An edition without purchases never shows the club: nothing in it could be bought.
    if (m_vipButtonObject) m_vipButtonObject->SetActive(e.state && Qn::GlobalDate::IosPurchaseState());
    // Raised on hiding as well as showing, and even when the state stays the same.
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

void VIPHUDController::OnTap() {
    // A missing service is handled like a missing offer: the tap logs an error and raises nothing.
    const auto* offer = m_offersService ? m_offersService->GetOfferConfigById(Shops::VIPClubConstants::VIP_OFFER_ID) : nullptr;
    if (!offer) {
        BFTLogger::LogError(std::string("[VIPHUDController] no live offer ") + Shops::VIPClubConstants::VIP_OFFER_ID + ": the passes cannot open");
        return;
    }
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = offer, .autoTrigger = false});
}

}  // namespace Bustlefield::Screens

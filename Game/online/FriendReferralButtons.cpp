/*
 * Builds two buttons that open the friend-referral popup and keeps a reward notification current
 * on each. Taps on either one go through a single function that raises a popup request on the
 * event manager, with a flag telling which button was used. Both read the referral manager when
 * enabled and afterwards follow UpdateFriendReferralVisualsEvent, so a change that happens while
 * they are disabled is picked up at the next enable. The HUD entry also drives an animator, whose
 * entry state reports back through an event so that the notification flag is applied again.
 */
#include "Game/online/FriendReferralButtons.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/online/FriendReferral.h"
#include "Game/online/FriendReferralPopup.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Online {

// Only raises a request: the popup is named by its enum value, and fromHud travels in the metadata
// under the popup's own key.
void OpenFriendReferralPopup(bool fromHud) {
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::FriendReferralMenu,
        .force = false,
        .reason = Popups::PopupReason::FriendReferral,
        .metadata = Popups::MakeMetadata({{FriendReferralPopup::OPENED_FROM_HUD, fromHud}})});
}

// ---- the attraction's button --------------------------------------------------------------------

FriendReferralAttractionButton* FriendReferralAttractionButton::Build(Engine::Transform* parent) {
    auto* holder = Engine::UI::CreateUIObject("FriendReferralAttractionButton", parent);
    // Kept inactive while it is put together, so that Awake and OnEnable run on a holder that is
    // already placed.
    holder->SetActive(false);
    Popups::Place(holder, {300, 100}, {});
    auto* self = holder->AddComponent<FriendReferralAttractionButton>();
    holder->SetActive(true);
    return self;
}

void FriendReferralAttractionButton::Awake() {
    // A second Awake returns here, otherwise it would stack another button and mark on the same
    // object.
    if (m_openFriendReferralPopupButton) return;
    auto b = Popups::BuildButton("OpenButton", transform(),
                                 VModules::Localization::Tr(TextKeys::ATTRACTION_FRIEND_REFERRAL_INVITE_BUTTON), false);
    Popups::Localize(b.label, TextKeys::ATTRACTION_FRIEND_REFERRAL_INVITE_BUTTON);
    Popups::Place(b.button->gameObject(), {300, 100}, {});
    b.button->gameObject()->SetActive(true);
    m_openFriendReferralPopupButton = b.button;
    m_notification = Popups::AddDot(b.button->transform(), {136, 36});
}

// A component created by this name has not gone through Build, which is why Awake makes the child
// objects.
void RegisterFriendReferralKinds() {
    Engine::SceneFiles::ComponentKinds::Register<FriendReferralAttractionButton>("FriendReferralAttractionButton");
}

void FriendReferralAttractionButton::OnEnable() {
    // Clearing first keeps a repeated enable from leaving two tap handlers, which would request
    // the popup twice.
    m_taps.Clear();
    m_taps.Listen(m_openFriendReferralPopupButton, [] { OpenFriendReferralPopup(false); });
    m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralAttractionButton::OnVisuals);
    // Events raised while disabled were not heard, so the mark is set from the manager's present
    // answer; without a manager it is hidden.
    SetNotificationActive(m_friendReferralManager && m_friendReferralManager->RewardsAvailableToClaim());
}

void FriendReferralAttractionButton::OnDisable() {
    m_taps.Clear();
    m_subscriptions.Clear();
}

// Before Awake has made the mark this does nothing; the value is not stored, but OnEnable asks the
// manager again.
void FriendReferralAttractionButton::SetNotificationActive(bool active) {
    if (m_notification) m_notification->SetActive(active);
}

void FriendReferralAttractionButton::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    SetNotificationActive(e.rewardAvailable);
}

// ---- the HUD's entry ----------------------------------------------------------------------------

void FriendReferralButtonHUDEntryTriggerState::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) {
    VEventManager::EventManager::Instance().Raise(GameEvents::FriendReferralEntryTriggerStateEvent{});
}

FriendReferralHUDController* FriendReferralHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("FriendReferralHUD", hud);
    // The holder becomes active only after m_button and m_animator are set, because OnEnable
    // listens on the first and writes to the second.
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->sizeDelta = {200, 100};
    auto* self = holder->AddComponent<FriendReferralHUDController>();
    auto b = Popups::BuildButton("FriendReferralButton", holder->transform(),
                                 VModules::Localization::Tr(TextKeys::POPUP_FRIEND_REFERRAL_TITLE), false);
    Popups::Localize(b.label, TextKeys::POPUP_FRIEND_REFERRAL_TITLE);
    Popups::Place(b.button->gameObject(), {200, 100}, {});
    self->m_button = b.button;
    self->m_friendReferralButton = b.button->gameObject();
    // Hidden from the start: the visibility check keeps it so.
    self->m_friendReferralButton->SetActive(false);
    // Its animation: an idle entry state and a notifying state while "ShowNotification" holds.
    auto controller = std::make_shared<Engine::AnimatorController>("FriendReferralHUD");
    controller->AddState(kEntryState);
    controller->AddState("Notification");
    controller->AddParameter(kShowNotification, Engine::AnimatorControllerParameterType::Bool);
    // The two transitions mirror each other on one flag: setting it true moves Entry to
    // Notification, and setting it false moves back, which enters Entry again and runs its state
    // behaviour.
    controller->AddTransition(kEntryState, "Notification", {{Engine::AnimatorConditionMode::If, kShowNotification, 0}});
    controller->AddTransition("Notification", kEntryState, {{Engine::AnimatorConditionMode::IfNot, kShowNotification, 0}});
    controller->AddStateBehaviour(kEntryState, std::make_shared<FriendReferralButtonHUDEntryTriggerState>());
    self->m_animator = holder->AddComponent<Engine::Animator>();
    self->m_animator->SetController(controller);
    holder->SetActive(true);
    return self;
}

void FriendReferralHUDController::OnEnable() {
    // Guards against double registration. OnDisable resets the flag, so each enable after a
    // disable subscribes afresh.
    if (!m_listenersAdded) {
        m_listenersAdded = true;
        if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { CheckIfFriendReferralIsActive(false); });
        m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &FriendReferralHUDController::OnParkExpanded);
        m_subscriptions.Listen<GameEvents::UpdateFriendReferralVisualsEvent>(this, &FriendReferralHUDController::OnVisuals);
        m_subscriptions.Listen<GameEvents::FriendReferralEntryTriggerStateEvent>(this, &FriendReferralHUDController::OnEntryState);
        m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &FriendReferralHUDController::OnParkUninitialised);
        m_taps.Listen(m_button, [] { OpenFriendReferralPopup(true); });
    }
    // Outside the guard on purpose: the notification is refreshed at every enable, even when the
    // listeners are already in place.
    m_notificationActive = m_friendReferralManager && m_friendReferralManager->RewardsAvailableToClaim();
    ApplyNotification();
}

void FriendReferralHUDController::OnDisable() {
    // OnDestroy also comes through here, so after an ordinary disable the second call ends at
    // once.
    if (!m_listenersAdded) return;
    m_listenersAdded = false;
    // The park callback captures this and is registered under it as key; left in place, it would
    // call into a destroyed controller.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_subscriptions.Clear();
    m_taps.Clear();
}

void FriendReferralHUDController::SetNotificationActive(bool active) {
    m_notificationActive = active;
    ApplyNotification();
}

// Copies the remembered value to the animator. Keeping it in m_notificationActive lets it be
// applied again later without asking the manager.
void FriendReferralHUDController::ApplyNotification() {
    if (m_animator) m_animator->SetBool(kShowNotification, m_notificationActive);
}

void FriendReferralHUDController::OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e) {
    SetNotificationActive(e.rewardAvailable);
}

// Writes the remembered value each time the entry state begins: with true the transition to
// Notification can fire, with false the animator stays in Entry.
void FriendReferralHUDController::OnEntryState(const GameEvents::FriendReferralEntryTriggerStateEvent&) { ApplyNotification(); }

void FriendReferralHUDController::OnParkExpanded(const GameEvents::ParkExpanded&) { CheckIfFriendReferralIsActive(false); }

void FriendReferralHUDController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    CheckIfFriendReferralIsActive(e.goingToWorldMap);
}

void FriendReferralHUDController::CheckIfFriendReferralIsActive(bool /*goingToWorldMap*/) {
    if (!m_friendReferralButton) return;
    // The game offers the referral from the main menu; its HUD entry stays hidden
    // whatever the park, its unlocked areas or the way out.
    m_friendReferralButton->SetActive(false);
}

}  // namespace Bustlefield::Online

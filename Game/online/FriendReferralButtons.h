#pragma once
// The two openers of the friend-referral popup besides the main menu's: the
// button at the park's referral attraction and the HUD's referral entry,
// each with its notification (a mark, or the entry's "ShowNotification"
// animation flag) while a referral reward waits to be claimed.
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Animator.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents {
struct UpdateFriendReferralVisualsEvent;
struct FriendReferralEntryTriggerStateEvent;
struct ParkExpanded;
struct ParkUninitialised;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Online {

class IFriendReferralManager;

// Asks for the referral popup; fromHud is the analytics' "OpenedFromHUD".
void OpenFriendReferralPopup(bool fromHud);

// The level files' name of the attraction's button ("FriendReferralAttractionButton").
void RegisterFriendReferralKinds();

// The button standing at the referral attraction: a tap opens the popup.
class FriendReferralAttractionButton : public Engine::Behaviour, public Engine::DI::Injectable<FriendReferralAttractionButton> {
public:
    static constexpr const char* OPENED_FROM_HUD = "OpenedFromHUD";

    VModules::Buttons::VButtonUI* m_openFriendReferralPopupButton = nullptr;
    Engine::GameObject* m_notification = nullptr;

    // The button with its mark, built over the attraction's place in the park.
    static FriendReferralAttractionButton* Build(Engine::Transform* parent);
    void Construct(IFriendReferralManager* manager) { m_friendReferralManager = manager; }
    // A level file names only the component: it builds its button and mark itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetNotificationActive(bool active);
    bool NotificationActive() const { return m_notification && m_notification->activeSelf(); }

private:
    void OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e);
    IFriendReferralManager* m_friendReferralManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
    Popups::TapSubscriptions m_taps;
};

// The HUD's referral entry: it opens the popup and animates a notification.
class FriendReferralHUDController : public Engine::Behaviour, public Engine::DI::Injectable<FriendReferralHUDController> {
public:
    static constexpr const char* kShowNotification = "ShowNotification";
    static constexpr const char* kEntryState = "Entry";

    Engine::Animator* m_animator = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::GameObject* m_friendReferralButton = nullptr;
    bool m_notificationActive = false;

    // The entry under the HUD, with its animator and the entry-state hook.
    static FriendReferralHUDController* Build(Engine::Transform* hud);
    void Construct(Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                   IFriendReferralManager* manager) {
        m_playerService = playerService;
        m_parksManager = parksManager;
        m_friendReferralManager = manager;
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void SetNotificationActive(bool active);
    void CheckIfFriendReferralIsActive(bool goingToWorldMap);

private:
    void ApplyNotification();
    void OnVisuals(const GameEvents::UpdateFriendReferralVisualsEvent& e);
    void OnEntryState(const GameEvents::FriendReferralEntryTriggerStateEvent&);
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    IFriendReferralManager* m_friendReferralManager = nullptr;
    bool m_listenersAdded = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The hook on the HUD entry's entry state: each entry raises FriendReferralEntryTriggerStateEvent.
class FriendReferralButtonHUDEntryTriggerState : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

}  // namespace Bustlefield::Online

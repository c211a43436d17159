/*
 * Drives the dots on a build-menu button by polling rules instead of tracking state. Build
 * attaches the component and its dots, and the owner then sets the tab id and m_rules. Events and
 * a timer in Update both lead to UpdateNotification, which asks the rules afresh and switches the
 * dots on or off. Until m_rules yields a menu, the dots stay hidden.
 */
#include "Game/screens/mainmenu/NotificationIconController.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/screens/buildmenu/MenuTabs.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;

namespace {
Engine::GameObject* Dot(Engine::Transform* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 offset, Engine::Color colour) {
    auto* dot = CreateUIObject(name, parent);
    auto* rect = dot->GetComponent<RectTransform>();
    // With both anchors on one corner the dot keeps its fixed size, and the offset counts from
    // that corner: {1, 1} with {-14, -14} lies 14 units in from the top right.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = {36, 36};
    rect->anchoredPosition = offset;
    auto* image = dot->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;  // a mark, not a target: the button under it takes the tap
    dot->SetActive(false);
    return dot;
}
}  // namespace

NotificationIconController* NotificationIconController::Build(Engine::GameObject* button, bool canBuildMark) {
    const bool wasActive = button->activeSelf();
    // The button is inactive while the badge is put together; its former state comes back at the
    // end, so a hidden button stays hidden.
    button->SetActive(false);
    auto* badge = button->AddComponent<NotificationIconController>();
    badge->m_notificationIcon = Dot(button->transform(), "Notification", {1, 1}, {-14, -14}, Engine::Color(0.9f, 0.1f, 0.1f, 1));
    if (canBuildMark)
        badge->m_canBuild = Dot(button->transform(), "CanBuild", {0, 1}, {14, -14}, Engine::Color(0.2f, 0.8f, 0.25f, 1));
    button->SetActive(wasActive);
    return badge;
}

void NotificationIconController::Awake() {
    m_subscriptions.Listen<GameEvents::UpdateCanBuildNotificationEvent>(this, &NotificationIconController::UpdateCanBuildNotification);
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &NotificationIconController::OnSetupLevelPark);
}

void NotificationIconController::UpdateNotification() {
    auto* menu = m_rules.Get();
    if (m_notificationIcon) {
        bool show = false;
        if (menu) show = m_menuTabId.empty() ? menu->Rules().ShouldNotifyBuildButton() : menu->Rules().ShouldNotifyByCategoriesFilter(m_menuTabId);
        m_notificationIcon->SetActive(show);
    }
    UpdateCanBuild();
}

void NotificationIconController::UpdateCanBuildNotification(const GameEvents::UpdateCanBuildNotificationEvent&) { UpdateCanBuild(); }

void NotificationIconController::UpdateCanBuild() {
    if (!m_canBuild) return;
    auto* menu = m_rules.Get();
    m_canBuild->SetActive(menu && menu->Rules().NotifyCanBuildButton());
}

void NotificationIconController::Update() {
    m_sinceLook += Engine::Time::unscaledDeltaTime();
    // The count restarts from zero, so looks are at least a second apart. Unscaled time keeps them
    // coming when game time is slowed or stopped.
    if (m_sinceLook < kLookSeconds) return;
    m_sinceLook = 0;
    UpdateNotification();
}

}  // namespace Bustlefield::Menu

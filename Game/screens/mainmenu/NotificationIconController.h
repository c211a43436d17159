#pragma once
// The badge of the main menu's build button (no tab id) or of one build-menu
// tab (its tab id), with the optional can-build mark. The badge shows while
// some building of the current park shown in the menu deserves one (unlocked,
// marked to notify, not yet seen on its card); the mark while a free slot
// exists and the first unlocked ride not yet placed is affordable at its
// repeat price. Both are asked of the build menu's shared rules.
//
// It refreshes on UpdateNotification (its owner's events), on a park level's
// set-up, the mark alone on UpdateCanBuildNotificationEvent, and looks again
// once a second while enabled, so a building that the balance has just made
// affordable marks the button within a second without an event of its own.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace GameEvents { struct UpdateCanBuildNotificationEvent; }
namespace Bustlefield::ParksSystem { struct SetupLevelParkEvent; }
namespace Bustlefield::Menu::Tabs { class MenuTabsBuildingController; }

namespace Bustlefield::Menu {

class NotificationIconController : public Engine::Behaviour {
public:
    static constexpr float kLookSeconds = 1.0f;

    Engine::GameObject* m_notificationIcon = nullptr;
    Engine::GameObject* m_canBuild = nullptr;  // optional
    std::string m_menuTabId;                   // empty for the build button
    // The build menu whose rules answer (it owns them for its context's life).
    Engine::Ref<Tabs::MenuTabsBuildingController> m_rules;

    // A red dot (and, with canBuildMark, a green mark) in the top corners of a button.
    static NotificationIconController* Build(Engine::GameObject* button, bool canBuildMark);

    void AddCategoriesToFiler(const std::string& menuTabId) {
        if (menuTabId != m_menuTabId) m_menuTabId = menuTabId;
    }
    void UpdateNotification();
    void UpdateCanBuildNotification(const GameEvents::UpdateCanBuildNotificationEvent&);

    void Awake() override;
    void Update() override;
    void OnDestroy() override { m_subscriptions.Clear(); }

private:
    void UpdateCanBuild();
    void OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent&) { UpdateNotification(); }
    float m_sinceLook = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu

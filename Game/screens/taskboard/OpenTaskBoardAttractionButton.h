#pragma once
// The task board's stand in the main park: a button over the stand's world
// point that opens the board (not forced, reason TaskBoard), with the badge of
// the HUD button while a task or a road reward waits to be claimed. It shows
// where the HUD's task-board button does: once the first ride is built (the
// level holding it is the main park's). The level file places it
// (Data/Scenes/MainParkLevel.json, "TaskBoardStandCanvas").
#include "Engine/Core/GameObject.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Button; class Text; }
namespace GameEvents { struct BuildingPlaced; }

namespace Bustlefield::Tasks {

struct TaskAvailableToClaimUpdatedEvent;

class OpenTaskBoardAttractionButton : public Engine::Behaviour {
public:
    Engine::UI::Button* m_openTaskBoardPopupButton = nullptr;
    Engine::GameObject* m_notification = nullptr;
    Engine::UI::Text* m_label = nullptr;  // the board's name, in the current language
    Engine::GameObject* m_worldAnchor = nullptr;  // the stand the button stands over

    void SetNotificationActive(bool active);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void LateUpdate() override { PlaceOverAnchor(); }

    // The button's object is shown once the first ride is built.
    bool ButtonShown() const;
    void OnTap();

private:
    void Refresh();
    void PlaceOverAnchor();
    void OnAvailableToClaim(const TaskAvailableToClaimUpdatedEvent& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);

    bool m_firstRideBuilt = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The component kind the level files name.
void RegisterTaskBoardKinds();

}  // namespace Bustlefield::Tasks

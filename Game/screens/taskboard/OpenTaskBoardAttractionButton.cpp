/*
 * Keeps a UI button placed over a world object and shows it once an attraction has been built.
 * Enabling reads the tutorial record, subscribes to events, refreshes the button and asks for the
 * badge state; disabling undoes the subscriptions. A placed attraction sets the flag and refreshes
 * again, while LateUpdate keeps the position current. The registration at the end ties the
 * component's references to the names used in level files.
 */
#include "Game/screens/taskboard/OpenTaskBoardAttractionButton.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/Buildings.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/RectTransformExtensions.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using Tutorial::TutorialController;
using Tutorial::TutorialStep;
using VEventManager::EventManager;

void OpenTaskBoardAttractionButton::SetNotificationActive(bool active) {
    if (m_notification) m_notification->SetActive(active);
}

// Looks at the button object's own flag, so an inactive parent does not change the answer.
bool OpenTaskBoardAttractionButton::ButtonShown() const {
    return m_openTaskBoardPopupButton && m_openTaskBoardPopupButton->gameObject()->activeSelf();
}

void OpenTaskBoardAttractionButton::OnEnable() {
    // The subscription list doubles as the enabled mark: a second enable without a disable between
    // them adds no second set of handlers.
    if (!m_subscriptions.Empty()) return;
    // Placements are not heard while disabled, so the flag is taken afresh from the tutorial
    // record on enabling.
    m_firstRideBuilt = TutorialController::IsStepCompleted(TutorialStep::BuildAttraction);
    m_subscriptions.Listen<TaskAvailableToClaimUpdatedEvent>(this, &OpenTaskBoardAttractionButton::OnAvailableToClaim);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &OpenTaskBoardAttractionButton::OnBuildingPlaced);
    m_taps.Listen(m_openTaskBoardPopupButton, [this] { OnTap(); });
    Refresh();
    // The board answers with its current state.
    EventManager::Instance().Raise(TaskBoardNotificationReadyEvent{});
}

void OpenTaskBoardAttractionButton::OnDisable() {
    // OnDestroy calls this too, so it may run on a component that is already disabled.
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_taps.Clear();
}

void OpenTaskBoardAttractionButton::OnTap() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::TaskBoard, .force = false, .reason = Popups::PopupReason::TaskBoard});
}

void OpenTaskBoardAttractionButton::Refresh() {
    if (!m_openTaskBoardPopupButton) return;
    m_openTaskBoardPopupButton->gameObject()->SetActive(m_firstRideBuilt);
    if (m_label) Popups::Localize(m_label, TextKeys::STR_TASKBOARD);  // follows the settings' language button
    // Placing it here as well puts a newly shown button over the stand without waiting for the
    // next LateUpdate.
    PlaceOverAnchor();
}

void OpenTaskBoardAttractionButton::OnAvailableToClaim(const TaskAvailableToClaimUpdatedEvent& e) {
    SetNotificationActive(e.availableToClaim);
}

void OpenTaskBoardAttractionButton::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    // Just the first attraction matters. A shop, a placement without a building or a second ride
    // ends here and causes no refresh.
    if (m_firstRideBuilt || !e.building || e.building->category != ParkBuildings::BuildingCategory::Attraction) return;
    m_firstRideBuilt = true;
    Refresh();
}

// Runs from LateUpdate, so the button keeps up when the view or the anchor moves. If either
// reference is missing, the button stays where it is.
void OpenTaskBoardAttractionButton::PlaceOverAnchor() {
    if (m_openTaskBoardPopupButton && m_worldAnchor)
        Utilities::RectTransformExtensions::PlaceOverWorldPoint(
            m_openTaskBoardPopupButton->GetComponent<Engine::UI::RectTransform>(), m_worldAnchor->transform()->position());
}

void RegisterTaskBoardKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::Need;
    // Each name is a reference the level file can fill. Need picks the wanted component from the
    // referenced object, while the notification and the anchor are kept as whole objects.
    Engine::SceneFiles::ComponentKinds::Register<OpenTaskBoardAttractionButton>("OpenTaskBoardAttractionButton")
        .Ref("openTaskBoardPopupButton",
             [](OpenTaskBoardAttractionButton& b, GameObject* go) { b.m_openTaskBoardPopupButton = Need<Engine::UI::Button>(go, "Button"); })
        .Ref("label", [](OpenTaskBoardAttractionButton& b, GameObject* go) { b.m_label = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("notification", [](OpenTaskBoardAttractionButton& b, GameObject* go) { b.m_notification = go; })
        .Ref("worldAnchor", [](OpenTaskBoardAttractionButton& b, GameObject* go) { b.m_worldAnchor = go; });
}

}  // namespace Bustlefield::Tasks

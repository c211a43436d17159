/*
 * Builds the HUD's task-board and ranking buttons and decides when the first is visible.
 * Visibility comes from two facts, the current park's type and whether an attraction was built,
 * and Refresh applies them after Start, a park switch or a first attraction. Taps turn into popup
 * requests on the event bus, and a tutorial event makes the controller ask for a mask over its
 * button. The badge is a separate component on the button that follows the claim events by itself.
 */
#include "Game/screens/taskboard/TaskBoardHUDController.h"

#include "Engine/UI/UI.h"
#include "Game/config/Buildings.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using Tutorial::TutorialController;
using Tutorial::TutorialStep;
using VEventManager::EventManager;

// ---- badge ----------------------------------------------------------------------------------------

void TaskHudButtonNotificationController::SetNotificationActive(bool active) {
    // Changes the icon object alone; this component stays active and keeps listening after the
    // badge is hidden.
    if (m_notificationIcon) m_notificationIcon->SetActive(active);
}

void TaskHudButtonNotificationController::OnAvailableToClaim(const TaskAvailableToClaimUpdatedEvent& e) {
    SetNotificationActive(e.availableToClaim);
}

void TaskHudButtonNotificationController::OnEnable() {
    // Clearing first keeps a repeated enable from handling each event twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<TaskAvailableToClaimUpdatedEvent>(this, &TaskHudButtonNotificationController::OnAvailableToClaim);
    // Raised after the subscription, so that the reply finds this badge listening.
    EventManager::Instance().Raise(TaskBoardNotificationReadyEvent{});
}

void TaskHudButtonNotificationController::OnDisable() { m_subscriptions.Clear(); }

// ---- button ---------------------------------------------------------------------------------------

TaskBoardHUDController* TaskBoardHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("TaskBoardHUD", hud);
    // The holder stays inactive until everything is wired. OnEnable hooks taps on the buttons it
    // finds, so enabling the controller earlier would leave both without a handler.
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    // Anchors and pivot share the top left corner, so the position reads as 24 to the right and
    // 620 down from the parent's corner.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {24, -620};
    rect->sizeDelta = {220, 220};
    auto* c = holder->AddComponent<TaskBoardHUDController>();
    // Makes one button of the column. Each is 100 high; with y = 0 and y = -110 there is a gap of
    // 10, and the two take 210 of the holder's 220. Localize ties the label to the key, so its
    // text can follow a language change.
    auto button = [holder](const char* name, VModules::Localization::TextKey key, float y) {
        auto b = Popups::BuildButton(name, holder->transform(), VModules::Localization::Tr(key), false);
        Popups::Localize(b.label, key);
        auto* r = b.button->GetComponent<Engine::UI::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {0, y};
        r->sizeDelta = {220, 100};
        return b.button;
    };
    c->m_button = button("TaskBoardButton", TextKeys::STR_TASKBOARD, 0);
    c->m_taskBoardButton = c->m_button->gameObject();
    c->m_btnRank = button("RankButton", TextKeys::COMPETITOR_RANK_TAB, -110);
    c->m_RankButton = c->m_btnRank->gameObject();

    auto* dot = Engine::UI::CreateUIObject("Notification", c->m_taskBoardButton->transform());
    auto* dotRect = dot->GetComponent<Engine::UI::RectTransform>();
    // Anchored to the button's top right corner and moved 14 inwards on both axes.
    dotRect->anchorMin = dotRect->anchorMax = {1, 1};
    dotRect->sizeDelta = {36, 36};
    dotRect->anchoredPosition = {-14, -14};
    dot->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.9f, 0.1f, 0.1f, 1);
    dot->SetActive(false);
    // The badge sits on the button object, so it is enabled when the button appears and asks for
    // the claim state at that moment.
    c->m_notification = c->m_taskBoardButton->AddComponent<TaskHudButtonNotificationController>();
    c->m_notification->m_notificationIcon = dot;

    // Both buttons start hidden; Start makes the first decision through Refresh.
    c->m_taskBoardButton->SetActive(false);
    c->m_RankButton->SetActive(false);
    holder->SetActive(true);
    return c;
}

void TaskBoardHUDController::Construct(ParksSystem::IParksManager* parksManager, Progress::IPlayerService* playerService) {
    // Leaves the former manager before the pointer is replaced; afterwards there would be no way
    // to reach it, and its callback would still point here.
    if (m_listening && m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_parksManager = parksManager;
    m_playerService = playerService;
    // Injected after it was enabled: it listens for park switches from now on.
    if (m_listening && m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { Refresh(); });
}

// No manager or no current park counts as hidden. In the main park the button still waits for the
// first attraction.
bool TaskBoardHUDController::ButtonIsActive() const {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    return park && park->parkType == ParksSystem::ParkType::Main && m_buildAttractionTutorialFinished;
}

void TaskBoardHUDController::Refresh() {
    if (m_taskBoardButton) m_taskBoardButton->SetActive(ButtonIsActive());
    // Refresh keeps the ranking button hidden in every case, although its tap is hooked in
    // OnEnable.
    if (m_RankButton) m_RankButton->SetActive(false);
}

void TaskBoardHUDController::Start() {
    // Covers attractions built in earlier sessions. From here on the flag can just go from false
    // to true, through OnBuildingPlaced.
    m_buildAttractionTutorialFinished = TutorialController::IsStepCompleted(TutorialStep::BuildAttraction);
    Refresh();
}

void TaskBoardHUDController::OnTaskBoardButtonClick() {
    auto& bus = EventManager::Instance();
    // While the task step is open, the mask from OnLookTask may lie over this button, so it is
    // taken away before the popup is requested.
    if (!TutorialController::IsStepCompleted(TutorialStep::Task)) bus.Raise(GameEvents::HideTutorialMaskRequest{});
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::TaskBoard, .force = false, .reason = Popups::PopupReason::TaskBoard});
}

void TaskBoardHUDController::ShowRankingPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Ranking, .force = false, .reason = Popups::PopupReason::Ranking});
}

void TaskBoardHUDController::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    // The park is not checked here. An attraction placed outside the main park sets the flag but
    // leaves the button hidden; the refresh on the switch to the main park then shows it.
    if (m_buildAttractionTutorialFinished || !e.building || e.building->category != ParkBuildings::BuildingCategory::Attraction)
        return;
    m_buildAttractionTutorialFinished = true;
    Refresh();
}

void TaskBoardHUDController::OnLookTask(const GameEvents::LookTaskEvent&) {
    if (!m_taskBoardButton) return;
    // The mask gets the button's own transform as its target, marked as not a world object, with
    // the hand and a translated hint.
    EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = m_taskBoardButton->transform(),
                                                                        .m_worldObj = false,
                                                                        .m_showHand = true,
                                                                        .m_handtop = false,
                                                                        .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TAP_TO_SEE)}});
}

void TaskBoardHUDController::OnEnable() {
    // m_listening guards against hooking everything twice, and it tells Construct whether the park
    // handler is due.
    if (m_listening) return;
    m_listening = true;
    if (m_button) m_buttonListener = m_button->OnTap().AddListener([this] { OnTaskBoardButtonClick(); });
    if (m_btnRank) m_rankListener = m_btnRank->OnTap().AddListener([this] { ShowRankingPopup(); });
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &TaskBoardHUDController::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::LookTaskEvent>(this, &TaskBoardHUDController::OnLookTask);
    // The manager may not be injected yet. Then Construct adds this handler later; whichever of
    // the two runs second does it, so it is added once.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { Refresh(); });
}

void TaskBoardHUDController::OnDisable() {
    // OnDestroy comes through here as well, so a component that was already disabled returns at
    // once.
    if (!m_listening) return;
    m_listening = false;
    if (m_button) m_button->OnTap().RemoveAllListeners();
    if (m_btnRank) m_btnRank->OnTap().RemoveAllListeners();
    m_buttonListener = m_rankListener = 0;
    m_subscriptions.Clear();
    // The handler is registered under this pointer and captures it, so it has to go before the
    // component does.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
}

}  // namespace Bustlefield::Tasks

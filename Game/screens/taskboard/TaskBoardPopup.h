#pragma once
// The task board's screen: the popup with its countdown to the next task set,
// the road of point thresholds with its fill and reward tiles, the task slots
// with their progress bars and claim buttons, the paid refresh and the close
// button; and the factory of its slot views. It reads the board through
// ITaskBoardManager and talks to it only through the task-board events.
//
// One popup per opening (built on request, destroyed when hidden); the road
// items live as long as the popup unless the board moves on to a new road,
// the slot views until the slots are rebuilt. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/ITaskSlot.h"
#include "Game/progression/taskboard/TaskBoardRecords.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine { class Animation; }
namespace Engine::UI { class Text; class RectTransform; class CanvasGroup; class Canvas; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::BetterScrollRect { class VerticalScrollRectLayouter; class ScrollLayoutItem; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class VisualRewardElement; struct RewardOpenSequenceStartProcessEvent; }
namespace Bustlefield::UIWidgets { class TimerElement; class TaskRefreshAnimationHelper; class CurrencyTextColorChanger; }

namespace Bustlefield::Tasks {

class ITaskBoardManager;
struct NewTasksLoadedEvent;
struct TaskBoardRewardRoadUpdatedEvent;

// "current/complete": short K/M/B form while below, plain digits once complete.
class TaskProgressBar : public Engine::Behaviour {
public:
    Engine::UI::Text* m_text = nullptr;
    Engine::UI::RectTransform* m_fill = nullptr;

    void SetProgress(const TaskProgressionData& progress);
    void SetProgressionText(int current, int complete);
    void SetProgresBarSize(int current, int complete);
    static std::string ProgressionText(int current, int complete);
};

// One slot of the board: locked (its unlock text) or showing its task.
class TaskSlot : public Engine::Behaviour, public Progression::ITaskSlot {
public:
    static constexpr float kRefreshAnimationSeconds = 0.4f;

    Engine::GameObject* m_unlockedFace = nullptr;
    Engine::GameObject* m_lockedFace = nullptr;
    Engine::UI::Text* m_lockedText = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::GameObject* m_doneMark = nullptr;
    Engine::GameObject* m_progressContainer = nullptr;
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    // Takes the claim button's taps only once the task is complete (a state of its own would be reset on enable).
    Engine::UI::CanvasGroup* m_claimGroup = nullptr;
    Engine::UI::Text* m_claimText = nullptr;
    Engine::UI::Text* m_roadPointsText = nullptr;
    Engine::UI::Text* m_rewardText = nullptr;
    TaskProgressBar* m_progressBar = nullptr;
    UIWidgets::TaskRefreshAnimationHelper* m_refreshAnimation = nullptr;
    VModules::BetterScrollRect::ScrollLayoutItem* m_layoutItem = nullptr;

    void Setup(TaskBoardSlotsInfo* slotInfo, bool refreshedSlot);
    void SetNewTaskInfo() override;
    void SetOldTaskInfo();
    void SetTaskInfo(const TasksInfo* task, bool claimed);
    void SetClaimedVisuals();
    // Claims the slot's task through the claim action (the player's intents come from the popup).
    void OnClaimTapped();
    void SetActions(Actions::IPlayerActions* actions) { m_actions = actions; }
    TaskBoardSlotsInfo* Slot() const { return m_slot; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A slot view under parent, inactive until set up.
    static TaskSlot* Build(Engine::Transform* parent);

private:
    Engine::Routine RefreshAnimation();
    void SetLockedText();
    // The task's words: its description and the claim button's label.
    void SetTaskTexts(const TasksInfo& task);
    // The settings' language button chose another language: the slot's words in it.
    void OnLanguageChanged();

    TaskBoardSlotsInfo* m_slot = nullptr;
    bool m_showsOldTask = false;  // a refresh shows the old task until its animation swaps in the new
    Actions::IPlayerActions* m_actions = nullptr;
    Popups::TapSubscriptions m_taps;
};

// Creates a slot view from its template and sets it up; bound in the base-parks context.
class TaskSlotFactory {
public:
    virtual ~TaskSlotFactory() = default;
    virtual TaskSlot* Create(TaskBoardSlotsInfo* slot, bool refreshed, Engine::Transform* parent);
};

// One threshold of the road with the tile of its first reward.
class TaskRewardRoadItem : public Engine::Behaviour {
public:
    Engine::UI::Text* m_pointsText = nullptr;
    Engine::GameObject* m_exclusivePanel = nullptr;
    Engine::GameObject* m_availableToClaimObject = nullptr;
    Engine::GameObject* m_claimedMark = nullptr;
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    Engine::Transform* m_rewardParent = nullptr;
    Engine::Animation* m_availableToClaimAnimation = nullptr;  // the glow's pulse while the claim waits
    Engine::UI::Canvas* m_itemCanvas = nullptr;                // the item's own canvas
    // How far above the popup's canvas the item draws while it overrides the sorting.
    static constexpr int kOverrideSortingOrder = 5;
    static constexpr const char* kAvailableClip = "RoadRewardAvailable";

    void SetRoadPoints(int points);
    int GetRoadPoints() const { return m_roadPoints; }
    void SetRoadItemActive(bool active);
    bool IsActive() const { return m_isActive; }
    void SetActiveExclusivePanel(bool active);
    void SetRewardReached(bool reached, bool claimed);
    Engine::Transform* GetRewardParent() const { return m_rewardParent; }
    Rewards::VisualRewardElement* GetReward() const { return m_visualRewardElement; }
    void SetVisualRewardElement(Rewards::VisualRewardElement* element, std::string rewardId);
    const std::string& RewardId() const { return m_rewardId; }
    bool AvailableToClaim() const { return m_avilableToClaim; }
    // Claims the entry's reward through the claim action.
    void OnClaimTapped();
    void SetActions(Actions::IPlayerActions* actions) { m_actions = actions; }
    // Draws over the popup's own canvas (true) or within its order (false).
    void ChangeOverrideSortingLayer(bool overrideSorting);
    bool OverridesSorting() const { return m_overrideSorting; }
    bool AvailableAnimationPlaying() const;
    void Start() override;
    void OnDestroy() override;

    static TaskRewardRoadItem* Build(Engine::Transform* parent, float width);

private:
    Rewards::VisualRewardElement* m_visualRewardElement = nullptr;
    std::string m_rewardId;
    Actions::IPlayerActions* m_actions = nullptr;
    int m_roadPoints = 0;
    bool m_isActive = true;
    bool m_avilableToClaim = false;
    bool m_overrideSorting = false;
    Popups::TapSubscriptions m_taps;
    void PlayAvailableAnimation(bool play);
    void OnPopupStatus(const Popups::PopupStatusChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

// Where the road's fill ends and which points its text shows. The items are
// walked in list order (ascending thresholds), inactive ones skipped; the fill
// starts at startX and crosses a whole item per threshold reached, part of the
// next one by the share of the way to it.
struct RoadFill {
    float width = 0;
    int shownPoints = 0;
};
struct RoadThreshold {
    int points = 0;
    bool active = true;
};
RoadFill ComputeRoadFill(int points, const std::vector<RoadThreshold>& items, float itemWidth, float startX);

class TaskBoardPopup : public Popups::BasePopup, public Engine::DI::Injectable<TaskBoardPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/TaskBoardPopup";
    static constexpr float kRoadItemWidth = 150;
    static constexpr float kRoadLeftPadding = 20;

    TaskBoardPopup() { type = Popups::Popup::TaskBoard; }
    void Construct(ITaskBoardManager* taskBoard, Progress::IPlayerService* playerService, Clock::IServerTimerManager* clock,
                   Rewards::IRewardsViewFactory* rewardViews, TaskSlotFactory* slotFactory, Actions::IPlayerActions* actions);

    Engine::UI::Text* m_keyArtText = nullptr;
    UIWidgets::TimerElement* m_timer = nullptr;
    Engine::Transform* m_roadContainer = nullptr;
    Engine::UI::RectTransform* m_progressBarFill = nullptr;
    Engine::UI::Text* m_pointsText = nullptr;
    Engine::Transform* m_taskSlotsParent = nullptr;
    // Lays the slots out in a column inside the board's scroll view.
    VModules::BetterScrollRect::VerticalScrollRectLayouter* m_layouter = nullptr;
    VModules::Buttons::VButtonUI* m_refreshButton = nullptr;
    Engine::UI::Text* m_refreshPriceText = nullptr;
    // Colours the refresh price by whether the balance covers it.
    UIWidgets::CurrencyTextColorChanger* m_refreshPriceColor = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    float m_progressBarInitialWidth = 0;

    const std::vector<TaskSlot*>& Slots() const { return m_listTaskSlots; }
    const std::vector<TaskRewardRoadItem*>& RoadItems() const { return m_roadItems; }
    void OnCloseButton();
    void OnRefreshButton();
    // The fill and the points text from the saved road points.
    void UpdateProgressBar();
    void UpdateRoadItems(bool announce);

    static TaskBoardPopup* Build(Engine::Transform* parent);

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void SetupTimer();
    void SetupKeyArt();
    void BuildRoadItems();
    void DestroyRoadItems();
    void BuildSlots(bool refreshed);
    void LayOutSlots();
    Engine::Routine RoadRoutine(bool announce);
    void AddListeners();
    void RemoveListeners();
    void OnNewTasksLoaded(const NewTasksLoadedEvent&);
    void OnRewardSequenceStart(const Rewards::RewardOpenSequenceStartProcessEvent& e);
    void OnRoadUpdated(const TaskBoardRewardRoadUpdatedEvent&);
    // The road items draw over the popup unless another popup or a reward's flight is on top.
    void SetRoadItemsOverrideSorting(bool overrideSorting);

    ITaskBoardManager* m_taskBoard = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_clock = nullptr;
    Rewards::IRewardsViewFactory* m_rewardViews = nullptr;
    TaskSlotFactory* m_slotFactory = nullptr;
    std::vector<TaskSlot*> m_listTaskSlots;
    std::vector<VModules::BetterScrollRect::ScrollLayoutItem*> m_elements;
    bool m_slotsLaidOut = false;
    std::vector<TaskRewardRoadItem*> m_roadItems;
    // Whether the road draws over the popup now: items built while a popup or a flight is on top start under it too.
    bool m_roadOverSorting = true;
    Actions::IPlayerActions* m_actions = nullptr;  // the claims' intents, handed to the slots and road items
    VEventManager::Subscriptions m_subscriptions;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Tasks

/*
 * Builds and runs the task board dialog: a scrolling column of task slots, a reward road whose
 * fill grows with the player's points, a countdown and a refresh button. Build creates the
 * inactive object tree, Construct hands over the services, OnSetup fills the views from the board,
 * and OnShow lays out the slots, schedules the road update and starts listening. After that,
 * events drive the changes: new tasks rebuild the slots, a new road rebuilds the road items, and a
 * claimed task's reward refreshes the fill. Slots and road items send their claims through the
 * player actions they are given and show the claimed state once the claim is done.
 */
#include "Game/screens/taskboard/TaskBoardPopup.h"

#include <algorithm>

#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "VEventManager/EventManager.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// The slots' column: four slots of 200 with their gaps fill the view.
constexpr float kSlotsSpacing = 25;
// Comes to 875: 800 for the slots and 75 for the three gaps. The 200 has to stay equal to the slot
// height set in TaskSlot::Build, or four slots no longer fit exactly.
constexpr float kSlotsViewHeight = 4 * 200 + 3 * kSlotsSpacing;
// Accepts null, so views can switch parts that were not built without testing each one first.
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
// Accepts a null label, for the same reason as SetActive above.
void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
// Does not test go, and callers use the result directly, so it is meant for objects made with a
// RectTransform.
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize,
              Engine::Color color = Engine::Color(0.2f, 0.2f, 0.2f, 1)) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = Rect(go);
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = color;
    return text;
}
Engine::GameObject* AddBox(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size,
                           Engine::Color color) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = Rect(go);
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    go->AddComponent<Engine::UI::Image>()->color = color;
    return go;
}
// Replaces the first "{0}" only, so "Need {0} more" with "3" gives "Need 3 more". A text without
// the placeholder comes back unchanged.
std::string FormatTemplate(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

// ---- progress bar ---------------------------------------------------------------------------------

std::string TaskProgressBar::ProgressionText(int current, int complete) {
    // A finished task shows its goal on both sides in plain digits, so 1500 of 1000 reads
    // "1000/1000". This also covers a goal of 0, which reads "0/0" for a count of 0.
    if (current >= complete) return std::to_string(complete) + "/" + std::to_string(complete);
    // Counts below 1, negative ones included, are written as "0". The rest go through the short
    // number format.
    const std::string left = current < 1 ? std::string("0") : NumbersFormatter::ToKMB(current);
    return left + "/" + NumbersFormatter::ToKMB(complete);
}

void TaskProgressBar::SetProgress(const TaskProgressionData& progress) {
    SetProgressionText(progress.currentTaskValue, progress.completeTaskValue);
    SetProgresBarSize(progress.currentTaskValue, progress.completeTaskValue);
}

void TaskProgressBar::SetProgressionText(int current, int complete) { SetText(m_text, ProgressionText(current, complete)); }

void TaskProgressBar::SetProgresBarSize(int current, int complete) {
    // A goal of zero or less leaves the bar as it was, since the share below divides by it.
    if (!m_fill || complete <= 0) return;
    // The fill's left anchor stays at 0 and its size offset is 0, so the right anchor alone sets
    // the width: 3 of 4 gives 0.75, three quarters of the bar. The clamp keeps a count above the
    // goal from drawing past the end.
    m_fill->anchorMax.x = std::clamp(static_cast<float>(current) / static_cast<float>(complete), 0.0f, 1.0f);
}

// ---- slot -----------------------------------------------------------------------------------------

TaskSlot* TaskSlot::Build(Engine::Transform* parent) {
    // The slot stays inactive while its parts are put together. TaskSlotFactory::Create turns it
    // on before it calls Setup.
    auto* root = CreateUIObject("TaskSlot", parent);
    root->SetActive(false);
    Rect(root)->sizeDelta = {860, 200};
    root->AddComponent<Engine::UI::Image>()->color = Engine::Color(1, 0.96f, 0.86f, 1);
    auto* slot = root->AddComponent<TaskSlot>();
    slot->m_layoutItem = root->AddComponent<VModules::BetterScrollRect::ScrollLayoutItem>();

    // The slot has two faces stretched over the same area, and SetTaskInfo and Setup's locked
    // branch show one and hide the other.
    auto* locked = CreateUIObject("Locked", root->transform());
    Rect(locked)->Stretch();
    slot->m_lockedFace = locked;
    slot->m_lockedText = AddText(locked->transform(), "UnlockText", {0, 0}, {800, 80}, 36, Engine::Color(0.5f, 0.5f, 0.5f, 1));

    auto* face = CreateUIObject("Unlocked", root->transform());
    Rect(face)->Stretch();
    slot->m_unlockedFace = face;
    slot->m_description = AddText(face->transform(), "Description", {-130, 50}, {560, 70}, 34);
    slot->m_rewardText = AddText(face->transform(), "Reward", {-250, -55}, {300, 50}, 28);
    slot->m_roadPointsText = AddText(face->transform(), "RoadPoints", {-20, -55}, {140, 50}, 28, Engine::Color(0.1f, 0.5f, 0.8f, 1));

    auto* progress = CreateUIObject("Progress", face->transform());
    Rect(progress)->anchoredPosition = {-130, -5};
    Rect(progress)->sizeDelta = {560, 36};
    progress->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.8f, 0.78f, 0.72f, 1);
    auto* fill = CreateUIObject("Fill", progress->transform());
    auto* fillRect = Rect(fill);
    // Anchored to the left edge over the full height with no size of its own, which lets
    // TaskProgressBar set the width through anchorMax.x alone.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    fill->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.3f, 0.75f, 0.3f, 1);
    auto* bar = progress->AddComponent<TaskProgressBar>();
    bar->m_fill = fillRect;
    bar->m_text = AddText(progress->transform(), "Value", {0, 0}, {560, 36}, 26);
    slot->m_progressBar = bar;
    slot->m_progressContainer = progress;

    auto claim = Popups::BuildButton("ClaimButton", face->transform(), Tr(TextKeys::STR_REWARD), false);
    auto* claimRect = Rect(claim.button->gameObject());
    claimRect->anchoredPosition = {280, 0};
    claimRect->sizeDelta = {240, 110};
    slot->m_claimButton = claim.button;
    slot->m_claimGroup = claim.button->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    slot->m_claimText = claim.label;
    // Shares the claim button's position at x 280, so the button and the done mark have to take
    // turns: SetTaskInfo and SetClaimedVisuals switch them.
    slot->m_doneMark = AddBox(face->transform(), "Done", {280, 0}, {110, 110}, Engine::Color(0.3f, 0.75f, 0.3f, 1));
    AddText(slot->m_doneMark->transform(), "Check", {0, 0}, {110, 110}, 60, Engine::Color(1, 1, 1, 1))->SetText("✓");

    slot->m_refreshAnimation = root->AddComponent<UIWidgets::TaskRefreshAnimationHelper>();
    // The helper needs its way back to this slot, because RefreshAnimation goes through the helper
    // when the wait is over.
    slot->m_refreshAnimation->m_taskSlot = slot;
    return slot;
}

// Picks one of three starts: a locked slot shows how many expansions it still needs, a refreshed
// slot first shows its old task and changes later, and the rest show the current task at once. The
// slot info is kept as a pointer and read again on taps and language changes, so it has to outlive
// this view or be replaced by another Setup.
void TaskSlot::Setup(TaskBoardSlotsInfo* slotInfo, bool refreshedSlot) {
    m_slot = slotInfo;
    if (!m_slot) return;
    if (!m_slot->unlocked) {
        SetActive(m_unlockedFace, false);
        SetActive(m_lockedFace, true);
        SetLockedText();
    } else if (refreshedSlot) {
        if (m_slot->oldTaskAssigned) SetOldTaskInfo();
        // The refresh clip's event swaps in the new task.
        StartCoroutine(RefreshAnimation());
    } else {
        SetNewTaskInfo();
    }
    // Cleared first so that a second Setup does not leave two handlers on the button, which would
    // run the claim twice for one tap.
    m_taps.Clear();
    m_taps.Listen(m_claimButton, [this] { OnClaimTapped(); });
}

// The wait stands for the length of the refresh animation. The old task stays on the slot until it
// ends.
Engine::Routine TaskSlot::RefreshAnimation() {
    co_await Engine::Wait::Seconds(kRefreshAnimationSeconds);
    if (m_refreshAnimation) m_refreshAnimation->RefreshTaskInfoAnimationEvent();
}

void TaskSlot::SetLockedText() {
    if (m_slot)
        SetText(m_lockedText, FormatTemplate(Tr(TextKeys::EXPAND_N_TIMES_TO_UNLOCK), std::to_string(m_slot->expansionsNeeded)));
}

void TaskSlot::SetNewTaskInfo() {
    // Remembers which of the two tasks is on the slot, so that OnLanguageChanged translates the
    // one the player sees, even in the middle of a refresh.
    m_showsOldTask = false;
    if (m_slot) SetTaskInfo(m_slot->taskAssigned, m_slot->claimed);
}

void TaskSlot::SetOldTaskInfo() {
    m_showsOldTask = true;
    if (m_slot) SetTaskInfo(m_slot->oldTaskAssigned, m_slot->oldClaimed);
}

void TaskSlot::SetTaskTexts(const TasksInfo& task) {
    SetText(m_description, TrData(task.description));
    // The button's word follows the progress: the claim text once the task is complete, the reward
    // text until then.
    SetText(m_claimText, task.progressData.TaskCompleted() ? Tr(TextKeys::CINEMA_POPUP_CLAIM) : Tr(TextKeys::STR_REWARD));
}

void TaskSlot::OnLanguageChanged() {
    // Only the words: the faces, the claim's state and the refresh animation stay as they are.
    if (!m_slot) return;
    if (!m_slot->unlocked) {
        SetLockedText();
        return;
    }
    // A slot without a task gets no new words, as its description was left empty.
    if (const TasksInfo* task = m_showsOldTask ? m_slot->oldTaskAssigned : m_slot->taskAssigned) SetTaskTexts(*task);
}

void TaskSlot::OnEnable() {
    // The callback captures this and is registered under the same pointer, so OnDisable can remove
    // it. An inactive slot therefore does not react to a language change.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { OnLanguageChanged(); });
}

void TaskSlot::OnDisable() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

// Draws the unlocked face for a given task, old or new. Without a task only an empty face is left.
// A claimed task shows the done mark, and an open one shows its progress with a button that works
// only when the task is complete.
void TaskSlot::SetTaskInfo(const TasksInfo* task, bool claimed) {
    SetActive(m_unlockedFace, true);
    SetActive(m_lockedFace, false);
    if (!task) {
        // A slot the board could give no task: nothing to do or claim.
        SetText(m_description, "");
        SetActive(m_progressContainer, false);
        SetActive(m_doneMark, false);
        if (m_claimButton) m_claimButton->gameObject()->SetActive(false);
        return;
    }
    SetTaskTexts(*task);
    if (claimed) {
        SetClaimedVisuals();
    } else {
        const bool complete = task->progressData.TaskCompleted();
        SetActive(m_progressContainer, true);
        SetActive(m_doneMark, false);
        if (m_claimButton) {
            m_claimButton->gameObject()->SetActive(true);
            if (m_claimGroup) {
                // An unfinished task keeps its button in view, but dimmed to 0.6 and not
                // interactable. OnClaimTapped checks the slot again in case a tap still arrives.
                m_claimGroup->interactable = complete;
                m_claimGroup->alpha = complete ? 1.0f : 0.6f;
            }
            // Comes after the group has its new state, so that the button checks the current value
            // and not the one from the previous task.
            m_claimButton->CheckIsCanvasGroupInteractable();
        }
        SetText(m_roadPointsText, "+" + std::to_string(task->roadPoints));
        // Only a reward with a currency has an amount to write. Other rewards clear the label, so
        // no text from an earlier task remains.
        if (task->rewardInfo && task->rewardInfo->Currency)
            SetText(m_rewardText, Rewards::CurrencySpriteCode(*task->rewardInfo->Currency) + " " +
                                      NumbersFormatter::ToKMBBold(task->rewardInfo->GetCurrency(*task->rewardInfo->Currency)));
        else
            SetText(m_rewardText, "");
    }
    // Runs for claimed tasks too, although their progress container is hidden, so the bar's values
    // match the task in both cases.
    if (m_progressBar) m_progressBar->SetProgress(task->progressData);
}

void TaskSlot::SetClaimedVisuals() {
    SetActive(m_doneMark, true);
    if (m_claimButton) m_claimButton->gameObject()->SetActive(false);
    SetActive(m_progressContainer, false);
}

// Claims the slot's task by the slot's id. Without player actions, or when the claim is refused,
// it logs the reason and leaves the button in place, so the player can tap again.
void TaskSlot::OnClaimTapped() {
    if (!m_slot || !m_slot->IsAvailableToClaim()) return;
    if (!m_actions) {
        BFTLogger::LogError("[TaskSlot] no player intents: " + m_slot->id + " is not claimed", "TaskBoard");
        return;
    }
    auto claim = m_actions->ClaimTask(m_slot->id);
    const auto done = claim->Execute();
    if (!done.Done()) {
        BFTLogger::LogError("[TaskSlot] " + claim->Describe() + " was refused (" + done.refusalTextId + ")", "TaskBoard");
        return;
    }
    // Reached only when the claim is done, so the done mark does not appear for a claim that was
    // refused.
    SetClaimedVisuals();
}

void TaskSlot::OnDestroy() {
    // Removes the listener here as well as in OnDisable, because its callback holds a pointer to
    // this slot.
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    m_taps.Clear();
}

TaskSlot* TaskSlotFactory::Create(TaskBoardSlotsInfo* slot, bool refreshed, Engine::Transform* parent) {
    auto* view = TaskSlot::Build(parent);
    if (!view) return nullptr;
    // The view goes active before Setup, since Setup may start the refresh coroutine on it.
    view->gameObject()->SetActive(true);
    view->Setup(slot, refreshed);
    return view;
}

// ---- road item ------------------------------------------------------------------------------------

TaskRewardRoadItem* TaskRewardRoadItem::Build(Engine::Transform* parent, float width) {
    auto* root = CreateUIObject("RoadItem", parent);
    root->SetActive(false);
    auto* rect = Rect(root);
    // With anchor and pivot at the left middle, the item's x is its left edge measured from the
    // road's left edge. BuildRoadItems relies on this to place items by adding widths.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {width, 200};
    auto* item = root->AddComponent<TaskRewardRoadItem>();
    item->m_pointsText = AddText(root->transform(), "Points", {width / 2, -80}, {width, 40}, 28);
    auto* reward = CreateUIObject("Reward", root->transform());
    Rect(reward)->anchorMin = Rect(reward)->anchorMax = {0, 0.5f};
    Rect(reward)->anchoredPosition = {width / 2, 20};
    Rect(reward)->sizeDelta = {110, 110};
    item->m_rewardParent = reward->transform();
    item->m_exclusivePanel = AddBox(root->transform(), "Exclusive", {width / 2, 90}, {width - 10, 26}, Engine::Color(0.6f, 0.2f, 0.7f, 1));
    item->m_exclusivePanel->SetActive(false);
    item->m_availableToClaimObject = AddBox(root->transform(), "Available", {width / 2, 20}, {124, 124}, Engine::Color(1, 0.85f, 0.2f, 0.6f));
    item->m_availableToClaimObject->SetActive(false);
    // Moved to the first place among its siblings, so the glow is drawn behind the reward and not
    // over it.
    item->m_availableToClaimObject->transform()->SetSiblingIndex(0);
    auto claim = Popups::BuildButton("ClaimButton", root->transform(), Tr(TextKeys::CINEMA_POPUP_CLAIM), false);
    auto* claimRect = Rect(claim.button->gameObject());
    claimRect->anchorMin = claimRect->anchorMax = {0, 0.5f};
    claimRect->anchoredPosition = {width / 2, -80};
    claimRect->sizeDelta = {width - 10, 56};
    claim.label->fontSize = 24;
    Popups::Localize(claim.label, TextKeys::CINEMA_POPUP_CLAIM);
    item->m_claimButton = claim.button;
    item->m_claimButton->gameObject()->SetActive(false);
    item->m_claimedMark = AddBox(root->transform(), "Claimed", {width / 2 + 40, 60}, {40, 40}, Engine::Color(0.3f, 0.75f, 0.3f, 1));
    item->m_claimedMark->SetActive(false);
    // The glow pulses while the claim waits.
    item->m_availableToClaimAnimation = root->AddComponent<Engine::Animation>();
    // SetRewardReached decides when the pulse runs. It must not start by itself on an item that
    // has nothing to claim.
    item->m_availableToClaimAnimation->playAutomatically = false;
    {
        auto clip = std::make_shared<Engine::AnimationClip>(kAvailableClip);
        clip->SetLength(1.f);
        clip->SetWrapMode(Engine::WrapMode::Loop);
        // The curve finds its target by the child name "Available", so the name given to the
        // glow's box above must stay the same. The first and last keys are both 1, which lets the
        // loop repeat without a jump.
        clip->SetCurve("Available", "localScale.x", {{0, 1}, {0.5f, 1.08f}, {1, 1}});
        clip->SetCurve("Available", "localScale.y", {{0, 1}, {0.5f, 1.08f}, {1, 1}});
        item->m_availableToClaimAnimation->AddClip(clip);
    }
    // The item's own canvas, with the scaling of the popup's, so that it can draw over the popup.
    item->m_itemCanvas = root->AddComponent<Engine::UI::Canvas>();
    if (auto* outer = parent ? parent->gameObject()->GetComponentInParent<Engine::UI::Canvas>() : nullptr) {
        item->m_itemCanvas->scaleMode = outer->scaleMode;
        item->m_itemCanvas->referenceResolution = outer->referenceResolution;
        item->m_itemCanvas->matchWidthOrHeight = outer->matchWidthOrHeight;
    }
    item->ChangeOverrideSortingLayer(true);
    for (auto* go : {item->m_pointsText->gameObject(), reward, item->m_claimedMark})
        Rect(go)->anchorMin = Rect(go)->anchorMax = {0, 0.5f};
    return item;
}

// The threshold is kept as a number besides the label, because both the fill and the reached test
// read it back.
void TaskRewardRoadItem::SetRoadPoints(int points) {
    m_roadPoints = points;
    SetText(m_pointsText, std::to_string(points));
}

void TaskRewardRoadItem::SetRoadItemActive(bool active) {
    // UpdateProgressBar reads this flag, so the road's fill leaves out an item hidden through this
    // call.
    m_isActive = active;
    gameObject()->SetActive(active);
}

void TaskRewardRoadItem::SetActiveExclusivePanel(bool active) { SetActive(m_exclusivePanel, active); }

// The element may be null, when no tile could be made for the reward. The id is what gets claimed
// and what is looked up in the list of claimed rewards.
void TaskRewardRoadItem::SetVisualRewardElement(Rewards::VisualRewardElement* element, std::string rewardId) {
    m_visualRewardElement = element;
    m_rewardId = std::move(rewardId);
}

// Moves the item above the popup or back to the popup's own level. With an outer canvas at order
// 10, the item gets 10 plus kOverrideSortingOrder when raised and 10 when not.
void TaskRewardRoadItem::ChangeOverrideSortingLayer(bool overrideSorting) {
    m_overrideSorting = overrideSorting;
    if (!m_itemCanvas) return;
    // The search starts at the parent, because this object has a canvas of its own that would
    // otherwise be taken for the outer one.
    const auto* parent = transform()->parent();
    const auto* outer = parent ? parent->gameObject()->GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    const int base = outer ? outer->sortingOrder : 0;
    m_itemCanvas->sortingOrder = base + (overrideSorting ? kOverrideSortingOrder : 0);
}

bool TaskRewardRoadItem::AvailableAnimationPlaying() const {
    return m_availableToClaimAnimation && m_availableToClaimAnimation->IsPlaying(kAvailableClip);
}

void TaskRewardRoadItem::PlayAvailableAnimation(bool play) {
    if (!m_availableToClaimAnimation) return;
    if (play) {
        m_availableToClaimAnimation->Play(kAvailableClip);
        return;
    }
    // Back to its first frame, then still.
    m_availableToClaimAnimation->Rewind(kAvailableClip);
    // Sample applies the rewound first frame while the clip is still playing. Stopping first would
    // leave the glow at whatever size the pulse had reached.
    m_availableToClaimAnimation->Sample();
    m_availableToClaimAnimation->Stop();
    if (m_availableToClaimObject) m_availableToClaimObject->transform()->SetLocalScale({1, 1, 1});
}

void TaskRewardRoadItem::OnPopupStatus(const Popups::PopupStatusChanged& e) {
    if (e.type != Popups::Popup::GachaContentInfo) return;
    // A tile's detail opened or closed over the road: the pulse starts again where the claim waits.
    PlayAvailableAnimation(m_avilableToClaim);
}

// Puts the item in one of three states. Reached and unclaimed shows the button and the pulsing
// glow, reached and claimed shows the mark, and not reached shows neither, whatever claimed says.
void TaskRewardRoadItem::SetRewardReached(bool reached, bool claimed) {
    m_avilableToClaim = reached && !claimed;
    if (m_claimButton) m_claimButton->gameObject()->SetActive(m_avilableToClaim);
    SetActive(m_availableToClaimObject, m_avilableToClaim);
    PlayAvailableAnimation(m_avilableToClaim);
    SetActive(m_claimedMark, reached && claimed);
    if (m_visualRewardElement) {
        // The tile takes no taps while a claim waits, so they do not open its detail instead of
        // going to the claim.
        m_visualRewardElement->SetTappable(!m_avilableToClaim);
        m_visualRewardElement->SetClaimed(reached && claimed, false, true);
    }
}

void TaskRewardRoadItem::OnClaimTapped() {
    // The flag is cleared by SetRewardReached after a successful claim, so a second tap does not
    // send the same claim again.
    if (!m_avilableToClaim) return;
    if (!m_actions) {
        BFTLogger::LogError("[TaskRewardRoadItem] no player intents: " + m_rewardId + " is not claimed", "TaskBoard");
        return;
    }
    auto claim = m_actions->ClaimRoadReward(m_rewardId);
    const auto done = claim->Execute();
    if (!done.Done()) {
        BFTLogger::LogError("[TaskRewardRoadItem] " + claim->Describe() + " was refused (" + done.refusalTextId + ")", "TaskBoard");
        return;
    }
    // The item changes as soon as the claim is done, without waiting for the next UpdateRoadItems.
    SetRewardReached(true, true);
}

void TaskRewardRoadItem::Start() {
    // Dropping earlier taps keeps the button at one handler.
    m_taps.Clear();
    m_taps.Listen(m_claimButton, [this] { OnClaimTapped(); });
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &TaskRewardRoadItem::OnPopupStatus);
}

void TaskRewardRoadItem::OnDestroy() {
    // The tap handler captures this, so it has to go before the item does.
    m_taps.Clear();
    m_subscriptions.Clear();
}

// ---- popup ----------------------------------------------------------------------------------------

void TaskBoardPopup::Construct(ITaskBoardManager* taskBoard, Progress::IPlayerService* playerService,
                               Clock::IServerTimerManager* clock, Rewards::IRewardsViewFactory* rewardViews,
                               TaskSlotFactory* slotFactory, Actions::IPlayerActions* actions) {
    // The pointers are only stored here. OnSetup and the methods it calls read them, so Construct
    // has to come first.
    m_actions = actions;
    m_taskBoard = taskBoard;
    m_playerService = playerService;
    m_clock = clock;
    m_rewardViews = rewardViews;
    m_slotFactory = slotFactory;
}

TaskBoardPopup* TaskBoardPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("TaskBoardPopup", parent, Tr(TextKeys::STR_TASKBOARD), Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    // The board's own labels follow the settings' language button while it is open.
    Popups::Localize(layout.title, TextKeys::STR_TASKBOARD);
    Popups::Localize(layout.buttonLabel, TextKeys::MENU_CLOSE);
    Rect(layout.panel->gameObject())->sizeDelta = {960, 1560};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<TaskBoardPopup>();

    // The key art's caption: which road art the board shows.
    popup->m_keyArtText = AddText(panel, "KeyArt", {0, 640}, {800, 50}, 30, Engine::Color(0.45f, 0.25f, 0.1f, 1));
    // The countdown to the next task set.
    auto* timerText = layout.message;
    Rect(timerText->gameObject())->anchoredPosition = {0, 580};
    Rect(timerText->gameObject())->sizeDelta = {800, 50};
    timerText->fontSize = 32;
    popup->m_timer = timerText->gameObject()->AddComponent<UIWidgets::TimerElement>();
    popup->m_timer->m_text = timerText;
    popup->m_timer->m_descriptionStrId = "STR_TASKBOARD_REFRESH";

    // The road: thresholds side by side over the fill that grows with the points.
    auto* road = CreateUIObject("Road", panel);
    auto* roadRect = Rect(road);
    roadRect->anchoredPosition = {0, 440};
    roadRect->sizeDelta = {880, 220};
    auto* track = AddBox(road->transform(), "Track", {0, 20}, {880, 30}, Engine::Color(0.8f, 0.78f, 0.72f, 1));
    auto* fill = CreateUIObject("Fill", track->transform());
    auto* fillRect = Rect(fill);
    // Both anchors sit at the left edge, so sizeDelta.x is the fill's real width.
    // UpdateProgressBar grows it in the same units as the road items' widths, unlike the slots'
    // bars, which use a share of their parent.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->anchoredPosition = {0, 0};
    fillRect->sizeDelta = {0, 0};
    fill->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.2f, 0.6f, 0.9f, 1);
    popup->m_progressBarFill = fillRect;
    auto* items = CreateUIObject("Items", road->transform());
    Rect(items)->Stretch();
    popup->m_roadContainer = items->transform();
    popup->m_pointsText = AddText(panel, "Points", {0, 300}, {400, 50}, 34, Engine::Color(0.1f, 0.5f, 0.8f, 1));

    // The slots' column scrolls when it outgrows its view: the four slots of a full board just fit.
    auto* slots = CreateUIObject("Slots", panel);
    // Puts the top edge of the view at 270, just under the points label, whatever its height: with
    // 875 the centre lies at -167.5.
    Rect(slots)->anchoredPosition = {0, 270 - kSlotsViewHeight / 2};
    Rect(slots)->sizeDelta = {880, kSlotsViewHeight};
    auto* scroll = slots->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    auto* content = CreateUIObject("Content", slots->transform());
    scroll->content = Rect(content);
    auto* layouter = slots->AddComponent<VModules::BetterScrollRect::VerticalScrollRectLayouter>();
    layouter->m_spacing = {0, kSlotsSpacing};
    // Centres the slots: 880 of view less 860 of slot leaves 10 on each side.
    layouter->m_padding.left = 10;
    layouter->m_focusMode = VModules::BetterScrollRect::EFocusOption::NEVER;
    popup->m_layouter = layouter;
    popup->m_taskSlotsParent = content->transform();

    auto refresh = Popups::BuildButton("RefreshButton", panel, Tr(TextKeys::STR_REFRESH), false);
    Popups::Localize(refresh.label, TextKeys::STR_REFRESH);
    auto* refreshRect = Rect(refresh.button->gameObject());
    refreshRect->anchorMin = refreshRect->anchorMax = {0.5f, 0};
    refreshRect->anchoredPosition = {-220, 100};
    popup->m_refreshButton = refresh.button;
    popup->m_refreshPriceText = AddText(refresh.button->transform(), "Price", {0, -80}, {360, 40}, 26);
    popup->m_refreshPriceColor = popup->m_refreshPriceText->gameObject()->AddComponent<UIWidgets::CurrencyTextColorChanger>();
    popup->m_refreshPriceColor->m_text = popup->m_refreshPriceText;
    popup->m_refreshPriceColor->m_sufficientColor = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    auto* closeRect = Rect(layout.button->gameObject());
    closeRect->anchoredPosition = {220, 100};
    popup->m_closeButton = layout.button;
    refresh.button->gameObject()->SetActive(true);
    layout.button->gameObject()->SetActive(true);
    return popup;
}

void TaskBoardPopup::OnSetup() {
    // Kept for OnRoadUpdated, which gives the fill this width again when the road is replaced.
    if (m_progressBarFill) m_progressBarInitialWidth = m_progressBarFill->sizeDelta.x;
    SetupKeyArt();
    SetupTimer();
    // Road items from an earlier setup are used again, while the slots are rebuilt each time.
    if (m_roadItems.empty()) BuildRoadItems();
    BuildSlots(false);
    if (m_taskBoard) {
        SetText(m_refreshPriceText, Rewards::CurrencySpriteCode(m_taskBoard->GetRefreshTasksCurrency()) + " " +
                                        NumbersFormatter::ToKMBBold(m_taskBoard->GetRefreshTasksPrice()));
        if (m_refreshPriceColor) {
            m_refreshPriceColor->m_currency = m_taskBoard->GetRefreshTasksCurrency();
            m_refreshPriceColor->SetPrice(m_taskBoard->GetRefreshTasksPrice());
            m_refreshPriceColor->UpdateVisuals();
        }
    }
}

void TaskBoardPopup::SetupKeyArt() {
    const bool special = m_taskBoard && m_taskBoard->TaskBoardSpecialAttractionActive();
    SetText(m_keyArtText, special ? "★" : "");
}

void TaskBoardPopup::SetupTimer() {
    // Comes before the finish date is read here, and in OnSetup also before the slots are built,
    // so that both see the state after the check.
    if (m_taskBoard) m_taskBoard->CheckIfUpdateTimerAndTasks();
    if (m_timer && m_playerService && m_playerService->IsPlayerDataLoaded())
        m_timer->SetTimer(m_clock, m_playerService->Progress().currentTasksFinishDate, true, 1.0f);
}

void TaskBoardPopup::BuildRoadItems() {
    const auto* road = m_taskBoard ? m_taskBoard->CurrentRoad() : nullptr;
    if (!road || !m_roadContainer) return;
    const auto& entries = road->roadRewards;
    // The text lists the top threshold first: created from the last entry, the items run in ascending order.
    float x = kRoadLeftPadding;
    // The index is unsigned, so it is tested before it is lowered: three entries give 2, 1, 0 and
    // the loop ends without wrapping round. Thresholds listed as 300, 200, 100 become items 100,
    // 200, 300, the order that ComputeRoadFill needs.
    for (size_t i = entries.size(); i-- > 0;) {
        auto* item = TaskRewardRoadItem::Build(m_roadContainer, kRoadItemWidth);
        item->SetActions(m_actions);
        Rect(item->gameObject())->anchoredPosition = {x, 0};
        x += kRoadItemWidth;
        item->SetRoadPoints(entries[i].points);
        Rewards::VisualRewardElement* tile = nullptr;
        if (m_rewardViews) tile = m_rewardViews->CreateVisualReward(entries[i].FirstReward(), true, item->GetRewardParent());
        if (tile) {
            auto* tileRect = Rect(tile->gameObject());
            if (tileRect) {
                // Fits the tile to the 110 by 110 reward holder made in TaskRewardRoadItem::Build,
                // whatever size the factory gave it.
                tileRect->sizeDelta = {110, 110};
                tileRect->anchoredPosition = {0, 0};
            }
            tile->transform()->SetLocalScale({1, 1, 1});
        }
        item->SetVisualRewardElement(tile, entries[i].FirstReward());
        // Build raises a new item over the popup. This puts it at the road's current level
        // instead, in case the road is rebuilt while another popup or a reward's flight is over
        // it.
        item->ChangeOverrideSortingLayer(m_roadOverSorting);
        item->gameObject()->SetActive(true);
        m_roadItems.push_back(item);
    }
    if (!m_roadItems.empty()) {
        const bool special = m_taskBoard->TaskBoardSpecialAttractionActive();
        // The last item has the highest threshold. It carries the exclusive panel and shows only
        // while the special attraction is active. When hidden it also drops out of the fill's
        // calculation.
        m_roadItems.back()->SetActiveExclusivePanel(true);
        m_roadItems.back()->SetRoadItemActive(special);
    }
}

void TaskBoardPopup::DestroyRoadItems() {
    for (auto* item : m_roadItems)
        if (item) Engine::GameObject::Destroy(item->gameObject());
    // The list holds plain pointers, so it is emptied with the items. BuildRoadItems then adds the
    // new ones to an empty list.
    m_roadItems.clear();
}

void TaskBoardPopup::BuildSlots(bool refreshed) {
    // The layouter forgets the old slots before they go.
    if (m_layouter) m_layouter->RemoveAll();
    // These pointers belong to the slot views destroyed just below, so they must not be kept for
    // the next layout.
    m_elements.clear();
    for (auto* view : m_listTaskSlots)
        if (view) Engine::GameObject::Destroy(view->gameObject());
    m_listTaskSlots.clear();
    const auto* slots = m_taskBoard ? m_taskBoard->CurrentTaskSlots() : nullptr;
    if (!slots || !m_slotFactory || !m_taskSlotsParent) return;
    const bool adsRemoved = m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Ads().remove_ads_purchased;
    for (TaskBoardSlotsInfo* slot : *slots) {
        // When ads have been removed by purchase, the ad task counts as complete: 1 of 3 becomes 3
        // of 3. The slots are pointers, so this changes the board's own task, and it happens
        // before Create so that the new view already offers the claim.
        if (adsRemoved && slot->taskAssigned && slot->taskAssigned->id == TaskBoardManager::kWatchAdsTaskId)
            slot->taskAssigned->progressData.currentTaskValue = slot->taskAssigned->progressData.completeTaskValue;
        TaskSlot* view = m_slotFactory->Create(slot, refreshed, m_taskSlotsParent);
        if (!view) continue;  // no template: the slot is left out
        view->SetActions(m_actions);
        m_listTaskSlots.push_back(view);
        if (view->m_layoutItem) m_elements.push_back(view->m_layoutItem);
    }
    // A new set of slots has to be laid out again. If the column is not active yet, the call below
    // does nothing and OnShow makes up for it.
    m_slotsLaidOut = false;
    LayOutSlots();
}

// In one call, so the column is laid out once for the whole board. The
// column and its slots find their rectangles when they wake: a board set up
// before it shows lays its slots out as it shows.
void TaskBoardPopup::LayOutSlots() {
    // The flag keeps the same elements from being added twice when both BuildSlots and OnShow get
    // here. It stays false after an early return, so the next call tries again.
    if (m_slotsLaidOut || !m_layouter || !m_layouter->isActiveAndEnabled()) return;
    m_layouter->AddItem(m_elements);
    m_slotsLaidOut = true;
}

void TaskBoardPopup::OnShow() {
    LayOutSlots();
    StartCoroutine(RoadRoutine(false));
    AddListeners();
}

void TaskBoardPopup::OnHide() { RemoveListeners(); }

void TaskBoardPopup::OnDestroy() {
    RemoveListeners();
    // Only the pointers are dropped. The views are children of the popup's own objects and need no
    // separate destroy here.
    m_listTaskSlots.clear();
    m_roadItems.clear();
    BasePopup::OnDestroy();
}

Engine::Routine TaskBoardPopup::RoadRoutine(bool announce) {
    // Waits one frame, so the road is measured after the current frame's changes. OnRoadUpdated
    // relies on this to set the fill back first.
    co_await Engine::Wait::NextFrame();
    UpdateProgressBar();
    UpdateRoadItems(announce);
}

// Turns points into a fill width, giving each active item one full itemWidth however far apart the
// thresholds are. With thresholds 50, 100 and 200, a width of 100, a start of 20 and 120 points,
// two items are passed for 220, and 20 of the next 100 points add 20, which makes 240. Items must
// come in ascending order.
RoadFill ComputeRoadFill(int points, const std::vector<RoadThreshold>& items, float itemWidth, float startX) {
    RoadFill fill{startX, 0};
    int prev = 0;
    for (const auto& item : items) {
        // A hidden item adds no width and does not move prev, so the road ends at the last active
        // one.
        if (!item.active) continue;
        fill.shownPoints = item.points;
        if (points < item.points) {
            const int span = item.points - prev;
            if (span > 0) fill.width += itemWidth * static_cast<float>(points - prev) / static_cast<float>(span);
            break;
        }
        prev = item.points;
        fill.width += itemWidth;
    }
    // Caps the number at the last active threshold: with 200 as the top, 250 points show as 200,
    // while 120 stay 120. Without active items it is 0.
    fill.shownPoints = std::min(points, fill.shownPoints);
    return fill;
}

void TaskBoardPopup::UpdateProgressBar() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_progressBarFill) return;
    const int points = m_playerService->Progress().taskBoardRewardRoadPoints;
    // One width serves for the whole road, because BuildRoadItems gives the items the same one.
    const float w = m_roadItems.empty() ? 0 : Rect(m_roadItems.front()->gameObject())->sizeDelta.x;
    std::vector<RoadThreshold> items;
    for (auto* item : m_roadItems) items.push_back({item->GetRoadPoints(), item->IsActive()});
    // The start is measured from the fill's own left edge, so the padding before the first item
    // counts as filled from the beginning.
    const RoadFill fill = ComputeRoadFill(points, items, w, kRoadLeftPadding - m_progressBarFill->anchoredPosition.x);
    // The fill never shrinks here; a new road sets it back.
    if (fill.width > m_progressBarFill->sizeDelta.x) m_progressBarFill->sizeDelta.x = fill.width;
    SetText(m_pointsText, std::to_string(fill.shownPoints));
}

// Brings the items in line with the player's points and claimed rewards. When announcing, it
// raises an event for each item that is reached and unclaimed: at 120 points with thresholds 50,
// 100 and 200 and the first one claimed, only the second is announced, as number 2.
void TaskBoardPopup::UpdateRoadItems(bool announce) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto& progress = m_playerService->Progress();
    int n = 0;
    for (auto* item : m_roadItems) {
        // Counted before the early continue, so the number is the item's place on the road,
        // starting at 1 from the lowest threshold.
        ++n;
        if (progress.taskBoardRewardRoadPoints < item->GetRoadPoints()) {
            item->SetRewardReached(false, false);
            continue;
        }
        const bool claimed = Progress::ListContains(progress.currentTaskBoardRoadRewardsClaimed, item->RewardId());
        item->SetRewardReached(true, claimed);
        if (!claimed && announce)
            EventManager::Instance().Raise(
                TaskBoardRewardRoadReachedEvent{.rewardId = item->RewardId(), .rewardNumber = n});
    }
}

void TaskBoardPopup::AddListeners() {
    // Starting from an empty set means that showing the popup twice does not make it handle an
    // event twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<NewTasksLoadedEvent>(this, &TaskBoardPopup::OnNewTasksLoaded);
    m_subscriptions.Listen<Rewards::RewardOpenSequenceStartProcessEvent>(this, &TaskBoardPopup::OnRewardSequenceStart);
    m_subscriptions.Listen<TaskBoardRewardRoadUpdatedEvent>(this, &TaskBoardPopup::OnRoadUpdated);
    // A popup that starts hiding gives the road back its place over the popup; one shown over it takes it.
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, "road sorting", [this](const Popups::PopupStatusChanged& e) {
        // The board's own status is left out, as only other popups can cover the road.
        if (e.type != Popups::Popup::TaskBoard) SetRoadItemsOverrideSorting(!e.active);
    });
    // A reward's flight passes over the road, which takes its place back when the flight is over.
    m_subscriptions.Listen<Rewards::PlayRewardVFXEvent>(this, "road under a reward", [this](const Rewards::PlayRewardVFXEvent&) {
        SetRoadItemsOverrideSorting(false);
    });
    m_subscriptions.Listen<Rewards::PlayDynamicRewardVFXEvent>(this, "road under an amount", [this](const Rewards::PlayDynamicRewardVFXEvent&) {
        SetRoadItemsOverrideSorting(false);
    });
    m_subscriptions.Listen<Rewards::RewardVFXFinishedEvent>(this, "road over again", [this](const Rewards::RewardVFXFinishedEvent&) {
        SetRoadItemsOverrideSorting(true);
    });
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnCloseButton(); });
    m_taps.Listen(m_refreshButton, [this] { OnRefreshButton(); });
}

void TaskBoardPopup::RemoveListeners() {
    m_subscriptions.Clear();
    m_taps.Clear();
}

void TaskBoardPopup::SetRoadItemsOverrideSorting(bool overrideSorting) {
    // Remembered for items built later, since a rebuilt road has to take the level the old one
    // had.
    m_roadOverSorting = overrideSorting;
    for (auto* item : m_roadItems)
        if (item) item->ChangeOverrideSortingLayer(overrideSorting);
}

void TaskBoardPopup::OnNewTasksLoaded(const NewTasksLoadedEvent&) {
    SetupTimer();
    // Passing true lets slots with an old task show it first and change to the new one after the
    // animation.
    BuildSlots(true);
}

void TaskBoardPopup::OnRewardSequenceStart(const Rewards::RewardOpenSequenceStartProcessEvent& e) {
    // Other rewards do not start this update. It is also the one place that asks for reached road
    // rewards to be announced.
    if (e.currencyReason == Currencies::CurrencyReason::TaskCompletedReward) StartCoroutine(RoadRoutine(true));
}

void TaskBoardPopup::OnRoadUpdated(const TaskBoardRewardRoadUpdatedEvent&) {
    DestroyRoadItems();
    BuildRoadItems();
    SetupKeyArt();
    StartCoroutine(RoadRoutine(false));
    // UpdateProgressBar only widens the fill, so without this a road that needs 150 would keep the
    // 600 of the road before it. The routine started above waits a frame, so its update comes
    // after this reset.
    if (m_progressBarFill) m_progressBarFill->sizeDelta.x = m_progressBarInitialWidth;
}

void TaskBoardPopup::OnCloseButton() {
    auto& bus = EventManager::Instance();
    // While the tutorial's task step is open, closing the board reports that the tasks were looked
    // at, and does so before the popup hides.
    if (!Tutorial::TutorialController::IsStepCompleted(Tutorial::TutorialStep::Task)) bus.Raise(GameEvents::CompleLookTaskEvent{});
    HidePopup();
    bus.Raise(TaskBoardPopupClosedEvent{});
    bus.Raise(TaskBoardPressedEvent{.result = "close", .taskId = std::nullopt, .pointsGainedOnClaimTask = 0});
}

// The tap only raises the event and changes nothing on the board itself. The slots are rebuilt
// when NewTasksLoadedEvent arrives.
void TaskBoardPopup::OnRefreshButton() { EventManager::Instance().Raise(RefreshTasksButtonTappedEvent{}); }

}  // namespace Bustlefield::Tasks

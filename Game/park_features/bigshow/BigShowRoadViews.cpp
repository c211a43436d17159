/*
 * Builds two reward roads out of UI objects and fills them for a show's current stage.
 * BuildBigShowRoads creates both hidden; after Construct has supplied the services,
 * CreateMilestones lays out one item per milestone, and SetRoadProgress then moves the fill bar
 * and marks the reached items. The list m_roadItems ties these steps together: its size places the
 * next item, and its ascending order drives the walk of the bar. Progress set before the items
 * exist has no milestones to mark.
 */
#include "Game/park_features/bigshow/BigShowRoadViews.h"

#include <cfenv>
#include <cmath>

#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/park_features/bigshow/BigShowsManager.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;

namespace {
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// Both anchors land on one point, so sizeDelta is the real size of the rectangle and not an offset
// from its parent's size. The object must already carry a RectTransform.
RectTransform* Place(Engine::GameObject* go, Engine::Vector2 anchor, Engine::Vector2 pivot, Engine::Vector2 at, Engine::Vector2 size) {
    auto* r = Rect(go);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return r;
}
}  // namespace

// ---- one milestone ----

std::string BigShowRoadItem::MultiplierText(float multiplierValue) {
    // Halves go to the even neighbour (the default rounding mode of the machine).
    const auto percent = static_cast<long long>(std::nearbyint((static_cast<double>(multiplierValue) - 1.0) * 100.0));
    // 1.25 gives "+25%"; 1.125 comes to 12.5 and gives "+12%", while 1.375 comes to 37.5 and gives
    // "+38%".
    return "+" + std::to_string(percent) + "%";
}

// Changes the text only; whether the bonus is visible is decided in SetRewardReached.
void BigShowRoadItem::SetMultiplier(float multiplierValue) {
    if (m_multiplierText) m_multiplierText->SetText(MultiplierText(multiplierValue));
}

// The bonus shows only on a renovated building and only while the milestone is still ahead;
// reaching it hides the bonus again.
void BigShowRoadItem::SetRewardReached(bool reached, bool isRenovated, bool fromUpgrade) {
    m_reached = reached;
    if (m_visualRewardElement) m_visualRewardElement->SetClaimed(reached, false, fromUpgrade);
    if (m_multiplierContainer) m_multiplierContainer->SetActive(isRenovated && !reached);
}

// ---- a road ----

void BigShowRoadBase::Construct(Rewards::IRewardsViewFactory* rewardsViewFactory, IBigShowsManager* bigShowsManager,
                                Rewards::IRewardsManager* rewardsManager) {
    // Without the shows manager CreateRoadItems finds no road and leaves the list empty; without
    // the other two services the items appear but lack tiles or bonus texts.
    m_rewardsViewFactory = rewardsViewFactory;
    m_bigShowsManager = bigShowsManager;
    m_rewardsManager = rewardsManager;
}

void BigShowRoadBase::CreateMilestones(const IBigShowStage& bigShow) {
    if (m_fillProgressBar) {
        if (m_progressBarInitialWidth == 0) m_progressBarInitialWidth = m_fillProgressBar->sizeDelta.x;
        m_fillProgressBar->sizeDelta.x = m_progressBarInitialWidth;
    }
    CreateRoadItems(bigShow);
}

// The position comes from the number of items already in m_roadItems, so the caller must push each
// item before asking for the next. With the default sizes the third item sits at 20 + 2 * 110 =
// 240.
BigShowRoadItem* BigShowRoadBase::NewItem(int32_t level) {
    const auto index = static_cast<float>(m_roadItems.size());
    auto* go = CreateUIObject("RoadItem " + std::to_string(level), m_roadItemsContainer->transform());
    Place(go, {0, 0.5f}, {0, 0.5f}, {m_leftInset + index * m_itemWidth, 0}, {m_itemWidth, m_rewardsSize.y + 40});
    auto* item = go->AddComponent<BigShowRoadItem>();
    item->m_roadLevel = level;
    auto* parent = CreateUIObject("Reward", go->transform());
    Place(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, m_rewardsSize);
    item->m_rewardParent = parent->transform();
    auto* label = CreateUIObject("Level", go->transform());
    Place(label, {0.5f, 0}, {0.5f, 0}, {0, 0}, {m_itemWidth, 30});
    auto* levelText = label->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(levelText);
    levelText->fontSize = 24;
    levelText->SetText(std::to_string(level));
    auto* bonus = CreateUIObject("Multiplier", go->transform());
    Place(bonus, {0.5f, 1}, {0.5f, 1}, {0, 0}, {m_itemWidth, 30});
    item->m_multiplierContainer = bonus;
    item->m_multiplierText = bonus->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(item->m_multiplierText);
    item->m_multiplierText->fontSize = 24;
    item->m_multiplierText->color = Engine::Color(1, 0.85f, 0.2f, 1);
    // Stays hidden until SetRewardReached decides, since the renovation state is not known while
    // building.
    bonus->SetActive(false);
    return item;
}

void BigShowRoadBase::CreateRoadItems(const IBigShowStage& bigShow) {
    // Runs before the lookup, so a stage without a road ends with an empty row and not with the
    // previous building's items.
    RemoveRoadItems();
    const auto* road = m_bigShowsManager ? m_bigShowsManager->GetStageWithId(bigShow.CurrentStageModuleId()) : nullptr;
    if (!road || !m_roadItemsContainer) return;
    // From the last milestone to the first: a road listed from the highest level reads in ascending order.
    for (auto it = road->Milestones.rbegin(); it != road->Milestones.rend(); ++it) {
        auto* item = NewItem(it->level);
        // Only the first reward gets a tile, even where the milestone pays several; a milestone
        // without rewards keeps its level label alone.
        if (!it->rewards.empty() && m_rewardsViewFactory) {
            auto* tile = m_rewardsViewFactory->CreateVisualReward(it->rewards.front(), false, item->m_rewardParent);
            if (tile) {
                tile->ShowHighlighted(false);
                if (auto* r = tile->GetComponent<RectTransform>()) {
                    r->sizeDelta = m_rewardsSize;
                    r->anchoredPosition = {0, 0};
                }
                tile->transform()->SetLocalScale({1, 1, 1});
                item->m_visualRewardElement = tile;
            }
        }
        if (ShowsMultipliers() && m_rewardsManager && !it->rewards.empty()) {
            const auto reward = m_rewardsManager->GetReward(it->rewards.front());
            if (reward && reward->showMultiplierApplied > 0) item->SetMultiplier(reward->showMultiplierApplied);
        }
        m_roadItems.push_back(item);
    }
    // The bar is drawn over the items.
    if (m_fillProgressBar) m_fillProgressBar->transform()->SetAsLastSibling();
}

// The base call must come first, as the width is taken from the finished list. Five milestones
// give 20 * 2 + 110 * 5 = 590, wider than the 472 of the visible plate.
void BigShowRoadImprove::CreateRoadItems(const IBigShowStage& bigShow) {
    BigShowRoadBase::CreateRoadItems(bigShow);
    // The scroll content spans every item.
    if (m_roadItemsContainer)
        m_roadItemsContainer->sizeDelta.x = m_leftInset * 2 + m_itemWidth * static_cast<float>(m_roadItems.size());
}

void BigShowRoadBase::RemoveRoadItems() {
    for (auto* item : m_roadItems)
        if (item) Engine::GameObject::Destroy(item->gameObject());
    // Emptying the list also sends the next NewItem back to the left inset.
    m_roadItems.clear();
}

void BigShowRoadBase::SetRoadProgress(int32_t currentModuleLevel, const std::string& percentage, bool isRenovated, bool fromUpgrade) {
    // A frame later, once the panel's layout has settled.
    if (gameObject()->activeInHierarchy())
        StartCoroutine(ProgressRoutine(currentModuleLevel, percentage, isRenovated, fromUpgrade));
    else
        ApplyRoadProgress(currentModuleLevel, percentage, isRenovated, fromUpgrade);
}

// The text is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
Engine::Routine BigShowRoadBase::ProgressRoutine(int32_t level, std::string percentage, bool isRenovated, bool fromUpgrade) {
    co_await Engine::Wait::NextFrame();
    ApplyRoadProgress(level, percentage, isRenovated, fromUpgrade);
}

// Each passed milestone adds a full item width, and the next one adds the share of levels done
// towards it. With milestones 25 and 50, level 30 gives 20 + 110 for the first, then 5 * 100 / 25
// = 20 percent of 110, so x is 152. Past the last milestone the bar ends after the last item.
void BigShowRoadBase::ApplyRoadProgress(int32_t level, const std::string& percentage, bool isRenovated, bool fromUpgrade) {
    if (m_fillProgressBar) {
        const float w = m_itemWidth;
        // Measured from the bar's own left edge, so the result can be used directly as its width.
        float x = StartOffset() - m_fillProgressBar->anchoredPosition.x;
        int32_t previous = 0;
        for (auto* item : m_roadItems) {
            if (level < item->m_roadLevel) {
                // Multiplying before the integer division keeps the percentage: 1 level of 3 gives
                // 33, whereas dividing first would give 0. The condition keeps the divisor above
                // zero.
                const int32_t share = item->m_roadLevel > previous ? (level - previous) * 100 / (item->m_roadLevel - previous) : 0;
                x += w / 100 * static_cast<float>(share);
                break;
            }
            previous = item->m_roadLevel;
            x += w;
        }
        // Never shrinks until the road is built again.
        if (x > m_fillProgressBar->sizeDelta.x) m_fillProgressBar->sizeDelta.x = x;
    }
    if (m_currentRoadLevelText) m_currentRoadLevelText->SetText(percentage);
    CheckClaimedRewards(level, isRenovated, fromUpgrade);
}

void BigShowRoadBase::CheckClaimedRewards(int32_t level, bool isRenovated, bool fromUpgrade) {
    for (auto* item : m_roadItems) {
        if (item->m_roadLevel < level) {
            item->SetRewardReached(true, isRenovated, false);
            continue;
        }
        // The milestone at exactly this level is first set to unreached and then to reached, so
        // its tile receives the claim as a change. It alone passes fromUpgrade on: at level 50,
        // milestone 25 is marked with false and milestone 75 stays unreached.
        item->SetRewardReached(false, isRenovated, false);
        if (item->m_roadLevel == level) item->SetRewardReached(true, isRenovated, fromUpgrade);
    }
}

// ---- the panel's two roads ----

namespace {
template <class Road>
Road* BuildRoad(const std::string& name, Engine::Transform* parent, bool scrolls) {
    auto* root = CreateUIObject(name, parent);
    Place(root, {0.5f, 1}, {0.5f, 1}, {0, -710}, {472, 150});
    auto* plate = root->AddComponent<Engine::UI::Image>();
    plate->color = Engine::Color(0.1f, 0.1f, 0.2f, 0.35f);
    plate->raycastTarget = scrolls;  // a drag on the scrolling road moves it
    auto* road = root->AddComponent<Road>();
    auto* level = CreateUIObject("Progress", root->transform());
    Place(level, {0, 1}, {0, 1}, {10, 0}, {200, 30});
    road->m_currentRoadLevelText = level->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(road->m_currentRoadLevelText);
    road->m_currentRoadLevelText->fontSize = 24;
    auto* items = CreateUIObject("Items", root->transform());
    Place(items, {0, 0.5f}, {0, 0.5f}, {0, -10}, {472, 120});
    road->m_roadItemsContainer = Rect(items);
    auto* bar = CreateUIObject("Fill", items->transform());
    // The pivot at the left edge makes a growing width extend to the right. As a child of the
    // items container, the bar also scrolls with the items.
    Place(bar, {0, 0}, {0, 0}, {0, 0}, {0, 8});
    auto* fill = bar->AddComponent<Engine::UI::Image>();
    fill->color = Engine::Color(0.3f, 0.85f, 0.4f, 1);
    // Leaves the pointer to the plate behind, which takes the drags on the scrolling road.
    fill->raycastTarget = false;
    road->m_fillProgressBar = Rect(bar);
    root->SetActive(false);
    return road;
}
}  // namespace

void BuildBigShowRoads(Engine::Transform* parent) {
    BuildRoad<BigShowRoadRenovate>("BigShowRoadRenovate", parent, false);
    auto* improve = BuildRoad<BigShowRoadImprove>("BigShowRoadImprove", parent, true);
    auto* scroll = improve->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    // The scrolled content is the container whose width BigShowRoadImprove sets after each build.
    scroll->content = improve->m_roadItemsContainer;
    scroll->vertical = false;
    improve->m_scroll = scroll;
}

}  // namespace Bustlefield::ParkFeatures

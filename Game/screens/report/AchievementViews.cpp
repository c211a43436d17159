/*
 * Builds the achievement roads and keeps their bars, totals and claim buttons in step with the
 * board's counts. The page hands its services and a reward list to a road, which makes its
 * milestone items on the first show and reuses them later. One frame after a show, a coroutine
 * turns the road's count into a bar length through ComputeRoadProgress, then marks the milestones
 * as locked, claimable or claimed. A claim tap runs the action from the item itself and updates
 * that item without going back through the road. Services are held as raw pointers, so they have
 * to outlive the views.
 */
#include "Game/screens/report/AchievementViews.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IAchievementBoardManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Achievements {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Progression::AchievementType;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    return text;
}
// Replaces the first "{0}" with a and the first "{1}" with b. A placeholder the translated format
// lacks is skipped, so a translation may leave out either number.
std::string Fill2(std::string format, const std::string& a, const std::string& b) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, a);
    if (auto at = format.find("{1}"); at != std::string::npos) format.replace(at, 3, b);
    return format;
}
}  // namespace

// Expects thresholds in ascending order. With thresholds 10 and 30, a count of 20, w = 150 and
// start = 20, the first milestone is passed (20 + 150 = 170), the second is half way (10 of 20
// points, share 50, 75 more), so fill ends at 245, shownPoints at 20 and lastThreshold at 30.
RoadProgress ComputeRoadProgress(int count, const std::vector<RoadMilestone>& milestones, float w, float start) {
    RoadProgress p;
    p.fill = start;
    int previous = 0;
    int stoppedAt = 0;
    for (const auto& m : milestones) {
        // An inactive milestone adds no width and does not move `previous`, so the next share is
        // measured from the last active threshold passed.
        if (!m.active) continue;
        stoppedAt = m.threshold;
        if (count < m.threshold) {
            // `previous` was reached and m.threshold was not, so for a count of zero or more the
            // divisor is above zero.
            const float share = static_cast<float>(count - previous) * 100.0f / static_cast<float>(m.threshold - previous);
            p.fill += (w / 100.0f) * share;
            break;
        }
        previous = m.threshold;
        p.fill += w;
    }
    // A count of 50 on a road ending at 30 shows 30. Without an active milestone stoppedAt is
    // still 0, and so is the shown number.
    p.shownPoints = std::min(count, stoppedAt);
    // The walk above may have stopped early, so the road's end is looked up separately from the
    // back. It stays 0 when no milestone is active.
    for (auto it = milestones.rbegin(); it != milestones.rend(); ++it)
        if (it->active) {
            p.lastThreshold = it->threshold;
            break;
        }
    return p;
}

// ---- milestone -----------------------------------------------------------------------------------

void AchievementRewardRoadItem::Setup(AchievementType type, const Progression::AchievementRewardData& milestone,
                                      Actions::IPlayerActions* intents, Rewards::IRewardsViewFactory* rewardViews,
                                      Engine::Vector2 rewardsSize, Engine::Vector2 claimedKeyArtInset) {
    // Type, reward id and intents are stored before the tile is made, because OnClaimTapped needs
    // them even when no tile could be created.
    m_type = type;
    m_rewardId = milestone.reward;
    m_intents = intents;
    m_visualRewardElement = rewardViews ? rewardViews->CreateVisualReward(m_rewardId, true, m_rewardParent) : nullptr;
    if (!m_visualRewardElement) {
        BFTLogger::LogError("[AchievementRewardRoadItem] no reward tile for \"" + m_rewardId + "\" on the " + std::string(Progression::ToString(type)) + " road");
        return;
    }
    m_visualRewardElement->ShowHighlighted(false);
    auto* rect = m_visualRewardElement->GetComponent<RectTransform>();
    // The size and position below need a RectTransform, so a tile that came without one gets it
    // here.
    if (!rect) rect = m_visualRewardElement->gameObject()->AddComponent<RectTransform>();
    rect->sizeDelta = rewardsSize;
    rect->anchoredPosition = {0, 0};
    m_visualRewardElement->transform()->SetLocalScale({1, 1, 1});
    m_visualRewardElement->SetKeyArtClaimedOffset(claimedKeyArtInset.x, claimedKeyArtInset.y);
}

// The stored number is what the road compares with its count; the text just displays it and may be
// absent.
void AchievementRewardRoadItem::SetRoadPoints(int points, Engine::Color textColor) {
    m_roadPoints = points;
    SetText(m_roadPointsText, std::to_string(points));
    if (m_roadPointsText) m_roadPointsText->color = textColor;
}

// Maps two flags to three states: not reached is locked, reached and unclaimed is claimable,
// reached and claimed is done. Button, glow and the tile's tap handling follow the same stored
// flag, so they can't disagree.
void AchievementRewardRoadItem::SetRewardReached(bool reached, bool claimed) {
    m_avilableToClaim = reached && !claimed;
    if (m_claimRewardButton) m_claimRewardButton->gameObject()->SetActive(m_avilableToClaim);
    SetActive(m_availableToClaimObject, m_avilableToClaim);
    if (m_visualRewardElement) {
        // While it waits for its claim the tile is the claim's; otherwise it opens its own detail.
        m_visualRewardElement->SetTappable(!m_avilableToClaim);
        m_visualRewardElement->SetClaimed(reached && claimed, false, false);
    }
}

// The claim is built from the type and reward id that Setup stored, then executed at once on this
// call.
void AchievementRewardRoadItem::OnClaimTapped() {
    SetActive(m_roadRewardClaimedSparkles, true);
    if (!m_intents) {
        BFTLogger::LogError("[AchievementRewardRoadItem] no player intents in this context: " + m_rewardId + " is not claimed");
        return;
    }
    auto claim = m_intents->ClaimAchievement(m_type, m_rewardId);
    const auto result = claim->Execute();
    if (!result.Done())
        BFTLogger::LogError("[AchievementRewardRoadItem] " + claim->Describe() + " was refused (" + result.refusalTextId + ")");
    // Hides the button and glow right away, so a second tap can't start another claim before the
    // road next runs CheckClaimedRewards.
    SetRewardReached(true, true);
}

// Applies the stored flag instead of switching the glow on outright, so a locked or claimed
// milestone stays without one.
void AchievementRewardRoadItem::OnPopupStatus(const Popups::PopupStatusChanged& e) {
    if (e.type != Popups::Popup::GachaContentInfo) return;
    // The availability glow restarts when a tile's detail closes over it.
    SetActive(m_availableToClaimObject, m_avilableToClaim);
}

// Build leaves the sparkles object switched on, and this turns it off until a claim. Taps are
// cleared before listening so that the button holds a single handler.
void AchievementRewardRoadItem::Start() {
    SetActive(m_roadRewardClaimedSparkles, false);
    m_taps.Clear();
    m_taps.Listen(m_claimRewardButton, [this] { OnClaimTapped(); });
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &AchievementRewardRoadItem::OnPopupStatus);
}

// Both handlers point at this object, so they have to be dropped before it goes away.
void AchievementRewardRoadItem::OnDestroy() {
    m_taps.Clear();
    m_subscriptions.Clear();
}

// Makes the parts with no milestone data in them. SetRoadPoints and Setup must follow, and Setup
// needs the m_rewardParent made here to place its tile. The claim button and the glow start hidden
// until SetRewardReached decides on them.
AchievementRewardRoadItem* AchievementRewardRoadItem::Build(Engine::Transform* parent) {
    auto* go = CreateUIObject("RoadItem", parent);
    Rect(go)->sizeDelta = {kWidth, 200};
    auto* item = go->AddComponent<AchievementRewardRoadItem>();
    item->m_image = go->AddComponent<Engine::UI::Image>();
    item->m_roadPointsText = AddText(go->transform(), "Points", {0, 74}, {140, 40}, 28);
    auto* rewardParent = CreateUIObject("RewardParent", go->transform());
    Rect(rewardParent)->anchoredPosition = {0, 12};
    Rect(rewardParent)->sizeDelta = {100, 100};
    item->m_rewardParent = rewardParent->transform();
    auto claim = Popups::BuildButton("ClaimButton", go->transform(), Tr(TextKeys::CINEMA_POPUP_CLAIM), false);
    Rect(claim.button->gameObject())->sizeDelta = {140, 60};
    Rect(claim.button->gameObject())->anchoredPosition = {0, -60};
    item->m_claimRewardButton = claim.button;
    claim.button->gameObject()->SetActive(false);
    item->m_availableToClaimObject = AddText(go->transform(), "AvailableGlow", {0, 100}, {40, 30}, 20)->gameObject();
    item->m_availableToClaimObject->GetComponent<Text>()->SetText("!");
    item->m_availableToClaimObject->SetActive(false);
    item->m_roadRewardClaimedSparkles = CreateUIObject("Sparkles", go->transform());
    return item;
}

// ---- road ----------------------------------------------------------------------------------------

int AchieveMentReward::Count() const {
    // Without a board the road counts as 0, which leaves milestones above zero locked.
    if (!m_board) return 0;
    switch (m_type) {
        case AchievementType::Mascots: return m_board->GetMascotsNum();
        case AchievementType::Buildings: return m_board->GetBuindingsNum();
        case AchievementType::Trophies: return m_board->GetTrophiesNum();
        case AchievementType::None: break;
    }
    return 0;
}

void AchieveMentReward::Show(const std::vector<Progression::AchievementRewardData>& rewards, Progress::IPlayerService* playerService,
                             Progression::IAchievementBoardManager* board, Actions::IPlayerActions* intents,
                             Rewards::IRewardsViewFactory* rewardViews) {
    // A later call replaces the stored list and services but keeps the existing items, so their
    // thresholds and tiles stay as first built. Only the road's total and the claim states are
    // worked out again.
    m_rewards = rewards;
    m_playerService = playerService;
    m_board = board;
    m_intents = intents;
    m_rewardViews = rewardViews;
    if (m_rewardRoadItems.empty() && m_rewardRoadItemsContainer)
        for (size_t i = 0; i < m_rewards.size(); ++i) {
            auto* item = AchievementRewardRoadItem::Build(m_rewardRoadItemsContainer);
            // The first item sits at x = 95, the second at 245. The step equals the bar's growth
            // per passed milestone, and the 20 equals the default start in ComputeRoadProgress;
            // change these together or the bar no longer lines up with the items.
            Rect(item->gameObject())->anchoredPosition = {20 + AchievementRewardRoadItem::kWidth * (static_cast<float>(i) + 0.5f), 0};
            if (item->m_image) item->m_image->color = m_color;
            item->SetRoadPoints(m_rewards[i].point, m_ItemTextcolor);
            item->Setup(m_type, m_rewards[i], m_intents, m_rewardViews, m_rewardsSize, m_claimedRewardKeyArtSize);
            m_rewardRoadItems.push_back(item);
        }
    StartCoroutine(ShowRoutine());
}

// Bar, texts and claim states change a frame after Show returns, so code that reads them straight
// after Show still sees the earlier values.
Engine::Routine AchieveMentReward::ShowRoutine() {
    co_await Engine::Wait::NextFrame();
    SetCurrentRoadProgress();
    CheckClaimedRewards();
}

void AchieveMentReward::SetCurrentRoadProgress() {
    std::vector<RoadMilestone> milestones;
    // Thresholds are read back from the items, in the order they were built, not from m_rewards.
    for (auto* item : m_rewardRoadItems) milestones.push_back({item->RoadPoints(), item->IsActive()});
    const auto p = ComputeRoadProgress(Count(), milestones, AchievementRewardRoadItem::kWidth);
    // Build starts the bar at width 0 and the computed fill begins at 20, so the first show gives
    // even a count of 0 a short visible bar.
    if (m_fillProgressBar && p.fill > m_fillProgressBar->sizeDelta.x) m_fillProgressBar->sizeDelta = {p.fill, m_fillProgressBar->sizeDelta.y};
    SetText(m_currentRoadPointsText, std::to_string(p.shownPoints));
    // The total is the last reward's threshold, so m_rewards has to end with the road's highest
    // milestone. An empty list shows 0.
    const int last = m_rewards.empty() ? 0 : m_rewards.back().point;
    SetText(m_progressText, Fill2(Tr(TextKeys::ACHIEVEMENT_ROAD_PROGRESS), std::to_string(p.shownPoints), std::to_string(last)));
}

// A threshold equal to the count is reached: with a count of 30, milestones at 10 and 30 are
// reached and one at 50 is locked. The board is asked about claims just for reached milestones.
void AchieveMentReward::CheckClaimedRewards() {
    const int count = Count();
    for (auto* item : m_rewardRoadItems) {
        if (item->RoadPoints() > count) item->SetRewardReached(false, false);
        else item->SetRewardReached(true, m_board && m_board->IsClaimed(m_type, item->RewardId()));
    }
}

// Creates an empty road; milestones arrive with the first Show, which needs the items container
// made here. y is the road's offset inside the page.
AchieveMentReward* AchieveMentReward::Build(Engine::Transform* parent, AchievementType type, float y) {
    auto* go = CreateUIObject(std::string(Progression::ToString(type)) + "Road", parent);
    Rect(go)->anchoredPosition = {0, y};
    Rect(go)->sizeDelta = {920, 360};
    auto* road = go->AddComponent<AchieveMentReward>();
    road->m_type = type;
    // The title's text key is put together from the type's name, so a new road type needs a
    // matching "ACHIEVEMENT_ROAD_" entry.
    AddText(go->transform(), "Title", {-300, 150}, {300, 50}, 30)->SetText(TrData("ACHIEVEMENT_ROAD_" + std::string(Progression::ToString(type))));
    road->m_progressText = AddText(go->transform(), "Progress", {200, 150}, {400, 50}, 24);
    auto* track = CreateUIObject("Track", go->transform());
    Rect(track)->anchoredPosition = {0, 100};
    Rect(track)->sizeDelta = {920, 24};
    track->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.8f, 0.78f, 0.72f, 1);
    auto* fill = CreateUIObject("Fill", track->transform());
    auto* fillRect = Rect(fill);
    // Both x anchors are on the track's left edge, so sizeDelta.x is the bar's real width, and the
    // left pivot makes it grow to the right. The y anchors span the track, so a zero height delta
    // gives the full 24 units.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    fill->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.95f, 0.6f, 0.2f, 1);
    road->m_fillProgressBar = fillRect;
    road->m_currentRoadPointsText = AddText(go->transform(), "Points", {-430, 100}, {60, 40}, 24);
    auto* items = CreateUIObject("Items", go->transform());
    Rect(items)->anchorMin = Rect(items)->anchorMax = {0, 0.5f};
    Rect(items)->anchoredPosition = {0, -40};
    Rect(items)->sizeDelta = {920, 220};
    road->m_rewardRoadItemsContainer = items->transform();
    return road;
}

// ---- page ----------------------------------------------------------------------------------------

void ParkAchievementTabPopup::Construct(Rewards::IRewardsViewFactory* rewardViews, Progression::IAchievementBoardManager* board,
                                        Progress::IPlayerService* playerService, Actions::IPlayerActions* intents) {
    // Has to run before Show(true): the services are passed on to the roads there, and without a
    // board no road is filled.
    m_rewardViews = rewardViews;
    m_board = board;
    m_playerService = playerService;
    m_intents = intents;
}

// Hiding does nothing here, since the popup switches the page's object itself. A repeated show
// runs the roads again, which picks up counts and claims that changed in the meantime.
void ParkAchievementTabPopup::Show(bool visible) {
    if (!visible) return;
    if (!m_board) {
        BFTLogger::LogError("[ParkAchievementTabPopup] no achievement board in this context: the roads stay empty");
        return;
    }
    if (m_MacotsAchievement) m_MacotsAchievement->Show(m_board->GetMacotsAchievementReward(), m_playerService, m_board, m_intents, m_rewardViews);
    if (m_BuildingsAchievement) m_BuildingsAchievement->Show(m_board->GetBuildingsAchievementReward(), m_playerService, m_board, m_intents, m_rewardViews);
    if (m_TrophiesAchievement) m_TrophiesAchievement->Show(m_board->GetTrophiesAchievementReward(), m_playerService, m_board, m_intents, m_rewardViews);
}

ParkAchievementTabPopup* ParkAchievementTabPopup::Build(Engine::Transform* parent) {
    auto* go = CreateUIObject("AchievementTab", parent);
    Rect(go)->Stretch();
    auto* page = go->AddComponent<ParkAchievementTabPopup>();
    // Roads are 360 tall and placed 380 apart, which leaves a gap of 20 between them.
    page->m_MacotsAchievement = AchieveMentReward::Build(go->transform(), AchievementType::Mascots, 380);
    page->m_BuildingsAchievement = AchieveMentReward::Build(go->transform(), AchievementType::Buildings, 0);
    page->m_TrophiesAchievement = AchieveMentReward::Build(go->transform(), AchievementType::Trophies, -380);
    return page;
}

}  // namespace Bustlefield::Achievements

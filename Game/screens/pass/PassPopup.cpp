/*
 * Builds and runs the season pass popup: a scrolling track with a normal and a super reward per
 * level, a progress bar down its middle, and the buttons to claim, buy and look at theme items.
 * Build makes the fixed frame, EnsureHolders adds the level rows once the pass service is there,
 * OnShow wires taps and events and draws, and OnHide unwires them. Drawing reads the player's
 * loaded progress and the pass service; claims and level purchases go out as player actions. The
 * popup redraws when an action finishes or the service's events arrive.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/analytics/ReportedTJManager.h"
#include "Game/screens/pass/PassPopup.h"

#include <algorithm>

#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/progression/pass/IPassManager.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// Expects an object that has a RectTransform; the callers use the result without a null check.
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
// Accepts null, so drawing code can switch parts that have not been built.
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetButton(VModules::Buttons::VButtonUI* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
Text* AddText(Engine::Transform* parent, const std::string& name, const std::string& value, Engine::Vector2 at, Engine::Vector2 size,
              int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = Engine::Color(0.25f, 0.2f, 0.35f, 1);
    text->SetText(value);
    return text;
}
Engine::GameObject* AddBox(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, Engine::Color color) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    go->AddComponent<Image>()->color = color;
    return go;
}
// Position and size are set after BuildButton, so they replace whatever layout it gave the button.
VModules::Buttons::VButtonUI* AddButton(Engine::Transform* parent, const std::string& name, const std::string& label, Engine::Vector2 at,
                                        Engine::Vector2 size) {
    auto b = Popups::BuildButton(name, parent, label, false);
    auto* rect = Rect(b.button->gameObject());
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return b.button;
}
}  // namespace

// ---- a reward tile's holder -----------------------------------------------------------------

PassRewardItem* PassRewardItem::Build(Engine::Transform* parent, int index, bool isSuper, Engine::Vector2 at) {
    // The index counts from 0 but the names count from 1, so index 0 on the super track becomes
    // "SuperReward1".
    auto* go = CreateUIObject(std::string(isSuper ? "SuperReward" : "NormalReward") + std::to_string(index + 1), parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = {170, 170};
    auto* item = go->AddComponent<PassRewardItem>();
    item->m_isSuper = isSuper;
    // The reward's holder is made first, so the sparkles, lock, mark and claim button that follow
    // are drawn over the picture later put into it.
    auto* reward = CreateUIObject("Reward", go->transform());
    Rect(reward)->sizeDelta = {150, 150};
    item->m_rewardParent = reward->transform();
    item->m_sparkles = AddBox(go->transform(), "Sparkles", {70, 70}, {24, 24}, Engine::Color(1, 0.9f, 0.3f, 1));
    item->m_lock = AddBox(go->transform(), "Lock", {0, 0}, {170, 170}, Engine::Color(0.1f, 0.1f, 0.15f, 0.45f));
    item->m_unlock = AddBox(go->transform(), "Unlock", {0, -70}, {150, 12}, Engine::Color(0.3f, 0.85f, 0.4f, 1));
    // The lock's shade and the marks over the reward only show: a tap on a locked reward still
    // reaches its tile, which shows what it holds as an unlocked one does.
    for (auto* shade : {item->m_sparkles, item->m_lock, item->m_unlock}) shade->GetComponent<Image>()->raycastTarget = false;
    item->m_button = AddButton(go->transform(), "ClaimButton", Tr(TextKeys::PASS_CLAIM), {0, -60}, {150, 60});
    // The handler holds a plain pointer to the item, so it must not outlive it; OnDestroy clears
    // the taps for that reason.
    item->m_taps.Listen(item->m_button, [item] { item->OnClickClaim(); });
    return item;
}

void PassRewardItem::OnDestroy() {
    m_taps.Clear();
}

// Binds the holder to one level's data. The tile may be null: lock, mark and claim button still
// work without a picture. The closing UpdateItemState draws the state at once, so the fields must
// all be set before it.
void PassRewardItem::InitRewardItem(const Progression::PassRewardInfo& info, Rewards::VisualRewardElement* tile,
                                    Progress::IPlayerService* playerService, IPassManager* passManager) {
    _rewardInfo = info;
    m_visualRewardElement = tile;
    m_playerService = playerService;
    m_passManager = passManager;
    UpdateItemState();
}

// Works the state out afresh from the player's progress, so it can be called after any change.
// Without loaded data the tile keeps its last look.
void PassRewardItem::UpdateItemState() {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (!progress) return;
    // Reaching the threshold exactly is enough: with 50 points needed, 50 unlocks and 49 does not.
    // A super reward also needs the super track bought, however many points there are.
    isUnlock = progress->passToken >= _rewardInfo.points && (!m_isSuper || progress->pass_super_purchased);
    // A claim is recorded under the reward's id, not its level, and each track has its own list.
    const std::string& id = m_isSuper ? _rewardInfo.superRewards : _rewardInfo.normalRewards;
    const bool claimed =
        Progress::ListContains(m_isSuper ? progress->currentPassSuperRewardsClaimed : progress->currentPassNormalRewardsClaimed, id);
    SetRewardReached(isUnlock, claimed);
    SetActive(m_sparkles, m_isSuper);
}

// Draws one of three states. Not reached: the lock shows and there is no claim button. Reached and
// unclaimed: the button and the green mark show. Reached and claimed: lock, button and mark are
// all off and the picture gets its claimed look.
void PassRewardItem::SetRewardReached(bool reached, bool claimed) {
    SetActive(m_lock, !reached);
    m_avilableToClaim = reached && !claimed;
    SetButton(m_button, m_avilableToClaim);
    SetActive(m_unlock, m_avilableToClaim);
    if (m_visualRewardElement) {
        // While a reward can be claimed its picture ignores taps, leaving them to the claim
        // button; in the other two states a tap on the picture works again.
        m_visualRewardElement->SetTappable(!m_avilableToClaim);
        // The claimed look is only ever switched on here; nothing in this method takes it off
        // again.
        if (reached && claimed) m_visualRewardElement->SetClaimed(true, false, true);
    }
}

// Relies on the isUnlock worked out by the last UpdateItemState. A missing actions service is
// logged and leaves the reward unclaimed.
void PassRewardItem::OnClickClaim() {
    if (!isUnlock) return;
    if (!m_actions) {
        BFTLogger::LogError("a pass reward tile has no player actions: level " + std::to_string(_rewardInfo.level) + " stays unclaimed", "Pass");
        return;
    }
    // The claim action raises the tap for the pass service, which grants the reward.
    if (!m_actions->ClaimPassReward(_rewardInfo.level, m_isSuper)->Execute().Done()) return;
    // Reached only when the action reports done, so a refused claim keeps its button. The tile
    // turns claimed right away, without waiting for the service's update event.
    isClaim = true;
    SetRewardReached(true, true);
}

// ---- markers and level buttons --------------------------------------------------------------

void PassPoint::UpdateFinishState(int32_t point) { SetActive(finish, point >= finishPoint); }

// The old taps are cleared first, so enabling the object again does not stack a second handler.
// The callback is looked up at the moment of the tap, which lets the popup set it later and drop
// it on hide.
void PassUnlockLevel::OnEnable() {
    m_taps.Clear();
    m_taps.Listen(m_button, [this] {
            if (OnClickUnlockAction) OnClickUnlockAction(point);
        });
}

void PassUnlockLevel::OnDisable() {
    m_taps.Clear();
}

// ---- popup ----------------------------------------------------------------------------------

PassPopup* PassPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("PassPopup", parent, Tr(TextKeys::PASS_TITLE), Tr(TextKeys::MENU_CLOSE));
    // The root is switched off before the popup component is added, so the popup is put together
    // hidden.
    layout.root->SetActive(false);
    Rect(layout.panel->gameObject())->sizeDelta = {980, 1760};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<PassPopup>();
    // The dialog's own button serves as the close button; it is renamed, moved and resized rather
    // than built anew.
    popup->m_closeButton = layout.button;
    layout.button->gameObject()->SetName("CloseButton");
    Rect(layout.button->gameObject())->anchoredPosition = {300, 90};
    Rect(layout.button->gameObject())->sizeDelta = {280, 100};
    // The dialog's message text has no use here, so it is hidden instead of lying under the track.
    layout.message->gameObject()->SetActive(false);
    popup->m_passToken = AddText(panel, "Points", "", {-250, 720}, {400, 60}, 36);
    auto* timer = AddText(panel, "TimeLeft", "", {220, 720}, {440, 60}, 30);
    popup->m_timerElement = timer->gameObject()->AddComponent<UIWidgets::TimerElement>();
    popup->m_timerElement->m_text = timer;
    popup->m_timerElement->m_descriptionStrId = "PASS_TIME_LEFT";
    AddText(panel, "NormalTrack", Tr(TextKeys::PASS_NORMAL_TRACK), {-230, 630}, {300, 50}, 30);
    AddText(panel, "SuperTrack", Tr(TextKeys::PASS_SUPER_TRACK), {230, 630}, {300, 50}, 30);
    // The levels scroll inside a window between the track titles and the claim buttons, cut at its edges.
    auto* view = CreateUIObject("TrackView", panel);
    // The position is the window's centre, hence half the height below kViewTop. With a top of 600
    // and a height of 1000 the centre would be at 100.
    Rect(view)->anchoredPosition = {0, kViewTop - kViewHeight / 2};
    Rect(view)->sizeDelta = {900, kViewHeight};
    view->AddComponent<Engine::UI::RectMask2D>();
    view->AddComponent<Engine::UI::HitOnlyGraphic>();  // a drag between the tiles scrolls too
    auto* track = CreateUIObject("Track", view->transform());
    auto* trackRect = Rect(track);
    // Anchors and pivot at the top centre keep the first level at the window's upper edge while
    // the track grows downwards.
    trackRect->anchorMin = trackRect->anchorMax = trackRect->pivot = {0.5f, 1};
    // This is only a starting height; EnsureHolders enlarges it once the number of levels is
    // known.
    trackRect->sizeDelta = {900, kViewHeight};
    popup->m_track = track->transform();
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->content = trackRect;
    scroll->viewport = Rect(view);
    scroll->horizontal = false;
    popup->m_scroll = scroll;
    // The bar grows downwards from marker 0.
    auto* bar = AddBox(track->transform(), "PassProgress", {0, kBarTop}, {24, 0}, Engine::Color(0.3f, 0.7f, 1, 1));
    auto* barRect = Rect(bar);
    // With its pivot on its top edge the bar stays fixed at marker 0, and SetPassProgess only has
    // to change its height.
    barRect->anchorMin = barRect->anchorMax = {0.5f, 1};
    barRect->pivot = {0.5f, 1};
    popup->m_passProgress = barRect;
    // Each claim-all button shares its place with an "underway" text. RefreshTrackState shows at
    // most one of the two, so they never overlap.
    popup->m_normalRewardClaim = AddButton(panel, "NormalClaimAll", Tr(TextKeys::PASS_CLAIM_ALL), {-230, -520}, {300, 90});
    popup->m_normalUnderway = AddText(panel, "NormalUnderway", Tr(TextKeys::PASS_UNDERWAY), {-230, -520}, {300, 90}, 28)->gameObject();
    popup->m_superRewardClaim = AddButton(panel, "SuperClaimAll", Tr(TextKeys::PASS_CLAIM_ALL), {230, -520}, {300, 90});
    popup->m_superlUnderway = AddText(panel, "SuperUnderway", Tr(TextKeys::PASS_UNDERWAY), {230, -520}, {300, 90}, 28)->gameObject();
    popup->m_superRewardPay = AddButton(panel, "BuySuperButton", Tr(TextKeys::PASS_BUY_SUPER), {230, -630}, {320, 90});
    popup->m_goToTask = AddButton(panel, "GoToTaskButton", Tr(TextKeys::PASS_GO_TO_TASKS), {-300, -760}, {280, 100});
    popup->m_themeAttract = AddButton(panel, "ThemeAttractButton", Tr(TextKeys::PASS_THEME_ATTRACTION), {-390, -640}, {130, 80});
    popup->m_themeMascot = AddButton(panel, "ThemeMascotButton", Tr(TextKeys::PASS_THEME_MASCOT), {-240, -640}, {130, 80});
    popup->m_themeDecorat = AddButton(panel, "ThemeDecoratButton", Tr(TextKeys::PASS_THEME_DECORATION), {-90, -640}, {130, 80});
    return popup;
}

// Services are looked up with TryResolve, and the methods below test for missing ones before they
// use them. The statistics service is set here only, so calling Construct directly leaves it
// unset.
void PassPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<IPassManager>(), c.TryResolve<Clock::IServerTimerManager>(),
              c.TryResolve<Rewards::IRewardsViewFactory>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<Shop::PurchaseManagerService>(), c.TryResolve<Actions::IPlayerActions>());
    m_reports = c.TryResolve<Qn::IStatisticsReports>();
}

void PassPopup::Construct(Progress::IPlayerService* playerService, IPassManager* passManager, Clock::IServerTimerManager* clock,
                          Rewards::IRewardsViewFactory* rewardViews, Currencies::IPlayerCurrencyManager* currencies,
                          Shop::PurchaseManagerService* purchases, Actions::IPlayerActions* actions) {
    m_actions = actions;
    m_playerService = playerService;
    m_passManager = passManager;
    m_clock = clock;
    m_rewardViews = rewardViews;
    m_currencies = currencies;
    m_purchases = purchases;
}

// Gives a marker's height on the track, measured from the top edge, so values fall as the index
// rises. With kBarTop at -100 and a step of 200, marker 3 would sit at -700.
float PassPopup::MarkerY(int index) const { return kBarTop - kMarkerStep * static_cast<float>(index); }

// Builds the level rows once: a filled m_points makes later calls return at once, so the number of
// rows is fixed by the first successful call. OnSetup and OnShow both call it, so if the pass
// service was not there at setup, the rows are still made on show.
void PassPopup::EnsureHolders() {
    if (!m_passManager || !m_track || !m_points.empty()) return;
    const int32_t rows = m_passManager->GetPassRewardInfoLength();
    // There is one marker more than there are levels, because marker 0 is the start of the bar.
    // Three levels give markers 0 to 3, three tiles on each track and three buy buttons.
    for (int i = 0; i <= rows; ++i) {
        auto* go = CreateUIObject("Marker" + std::to_string(i), m_track);
        auto* rect = Rect(go);
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = {0, MarkerY(i)};
        rect->sizeDelta = {56, 56};
        go->AddComponent<Image>()->color = Engine::Color(0.85f, 0.85f, 0.9f, 1);
        auto* point = go->AddComponent<PassPoint>();
        point->finish = AddBox(go->transform(), "Finish", {0, 0}, {40, 40}, Engine::Color(0.3f, 0.7f, 1, 1));
        // Marker i belongs to level row i - 1, since the service counts rows from 0; marker 0 has
        // no row and takes threshold 0.
        point->finishPoint = i == 0 ? 0 : m_passManager->GetPassRewardInfo(i - 1).points;
        if (i > 0) AddText(go->transform(), "Level", std::to_string(m_passManager->GetPassRewardInfo(i - 1).level), {0, 0}, {56, 56}, 26);
        m_points.push_back(point);
    }
    for (int i = 0; i < rows; ++i) {
        const float y = MarkerY(i + 1);
        m_normalRewardItems.push_back(PassRewardItem::Build(m_track, i, false, {-230, y}));
        m_superRewardItems.push_back(PassRewardItem::Build(m_track, i, true, {230, y}));
        for (auto* item : {m_normalRewardItems.back(), m_superRewardItems.back()}) {
            // Build leaves the tile's anchors alone, so they are moved to the track's top here;
            // otherwise the height from MarkerY would be measured from another point than the
            // markers' own.
            auto* rect = Rect(item->gameObject());
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
        }
    }
    // The buy buttons come after every tile: drawn over them, they take their taps where a claimed
    // reward's picture reaches into the next level.
    for (int i = 0; i < rows; ++i) {
        const float y = MarkerY(i + 1);
        auto* go = CreateUIObject("UnlockLevel" + std::to_string(i + 1), m_track);
        auto* rect = Rect(go);
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = {0, y - 70};
        rect->sizeDelta = {150, 60};
        auto* unlock = go->AddComponent<PassUnlockLevel>();
        // The button carries the level's point threshold, not its number; that value travels
        // through the tap to BuyPassLevel.
        unlock->point = m_passManager->GetPassRewardInfo(i).points;
        unlock->m_button = AddButton(go->transform(), "BuyLevelButton", Tr(TextKeys::PASS_BUY_LEVEL), {0, 0}, {150, 60});
        m_unlockLevelBtns.push_back(unlock);
    }
    // Tall enough for the last level's tile and its buy button under it.
    if (auto* content = m_track->gameObject()->GetComponent<RectTransform>())
        content->sizeDelta = {content->sizeDelta.x, std::max(kViewHeight, -MarkerY(rows) + kLastRowBelow)};
}

void PassPopup::OnSetup() { EnsureHolders(); }

// Puts the popup into its live state: first-visit report, gift offer, taps, events, then a full
// draw. Without loaded player data the taps and events are still wired, but the parts that need
// progress stay as they were.
void PassPopup::OnShow() {
    EnsureHolders();
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto& bus = EventManager::Instance();
    // Without a clock the time is the earliest possible date, so the difference below cannot reach
    // a day and no gift is offered.
    const auto now = m_clock ? m_clock->GetCurrentDateTime() : Engine::DateTime::MinValue();
    if (progress && !progress->firstEnterPass) {
        // The flag is raised before the report goes out, so later openings with the same progress
        // do not report again. It reads true once the pass has been entered.
        progress->firstEnterPass = true;
        const auto& parks = progress->parksData;
        const auto* main = parks ? parks->TryGet(Progress::kMainParkId) : nullptr;
        // Each link may be absent: no parks, no main park or no area list all count as 0 areas.
        const size_t areas = main && *main && (*main)->unlockedAreas ? (*main)->unlockedAreas->size() : 0;
        const int64_t stars = m_currencies ? m_currencies->GetCurrency(Currencies::Currency::Star) : 0;
        Analytics::ReportedTJManager::TJ_Self_GetPanda(m_reports, static_cast<int64_t>(areas), stars);
    }
    // Offers the gift popup only to a player without the super track, and only a full day or more
    // after the stored time: 30 hours passes, 20 hours does not. The time is read here, not
    // renewed.
    if (progress && (now - progress->passGiftPopTimeFormPass).Days() >= 1 && !progress->pass_super_purchased)
        bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::PassGift,
                                           .force = true,
                                           .reason = Popups::PopupReason::ParksSystem,
                                           .metadata = Popups::MakeMetadata({{"From", std::string("Pass")}})});
    auto listen = [this](VModules::Buttons::VButtonUI* button, std::function<void()> action) {
        m_taps.Listen(button, std::move(action));
    };
    listen(m_closeButton, [this] { OnClose(); });
    listen(m_goToTask, [this] { OnBlickToTask(); });
    listen(m_themeAttract, [this] { OnButtonthemeAttract(); });
    listen(m_themeMascot, [this] { OnButtonThemeMascot(); });
    listen(m_themeDecorat, [this] { OnButtonthemeDecorat(); });
    listen(m_superRewardPay, [this] { OnButtonPayClick(); });
    listen(m_normalRewardClaim, [this] { OnButtonClaimNormalReward(); });
    listen(m_superRewardClaim, [this] { OnButtonClaimSuperReward(); });
    m_subscriptions.Listen<GameEvents::PassUpdateItemEvent>(this, &PassPopup::UpdateRewardItem);
    m_subscriptions.Listen<GameEvents::PassRewardFinishProcessEvent>(this, &PassPopup::UpdateRewardState);
    // The buy buttons get their callback on every show because OnHide takes it away.
    for (auto* unlock : m_unlockLevelBtns)
        if (unlock) unlock->OnClickUnlockAction = [this](int32_t point) { UseDiamondUnlockPoint(point); };
    bus.Raise(GameEvents::RefuseNowToPassPageEvent{.is_show = false});
    if (m_timerElement && progress) m_timerElement->SetTimer(m_clock, progress->passFinishTime, true, 1.f);
    if (m_passToken && progress) m_passToken->SetText(std::to_string(progress->passToken));
    // Must come before SetPassProgess, which picks the bar's segment from this level.
    realPassLevel = m_passManager ? m_passManager->GetCurrentTokenForLevel() : 0;
    RefreshTrackState();
    SetPassProgess();
    SetRewardItem();
    SetUnlockButtonoint();
}

// Undoes the wiring of OnShow, so a hidden popup neither reacts to taps nor redraws on the pass
// service's events. The rows and tiles stay for the next show.
void PassPopup::OnHide() {
    m_taps.Clear();
    m_subscriptions.Clear();
    for (auto* unlock : m_unlockLevelBtns)
        if (unlock) unlock->OnClickUnlockAction = nullptr;
}

// Sets the buttons under the two tracks. The normal side shows either claim-all or the underway
// text. The super side shows neither until the track is bought; the buy button is there instead,
// provided purchases are enabled.
void PassPopup::RefreshTrackState() {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (!progress || !m_passManager) return;
    const bool a = m_passManager->HasReardCanClaim(false);
    const bool b = m_passManager->HasReardCanClaim(true);
    const bool open = progress->pass_super_purchased;
    SetButton(m_superRewardPay, !open && Qn::GlobalDate::IosPurchaseState());
    SetButton(m_normalRewardClaim, a);
    SetActive(m_normalUnderway, !a);
    SetButton(m_superRewardClaim, open && b);
    SetActive(m_superlUnderway, open && !b);
}

// Fills the bar by whole steps for the levels passed plus a share of the current one. With
// thresholds 50 and 120, 85 points and level 2, the span is 70, the done part 35, and the bar ends
// one and a half steps below marker 0.
void PassPopup::SetPassProgess() {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (!progress || !m_passManager || !m_passProgress || m_points.empty()) return;
    const float token = static_cast<float>(progress->passToken);
    // Levels count from 1 while reward rows count from 0, so L - 1 is the current level's row and
    // L its marker. A level below 1 is treated as the first.
    const int L = std::clamp(realPassLevel, 1, static_cast<int>(m_points.size()) - 1);
    float height = 0;
    if (m_passManager->GetMaxLevelToken() > token) {
        float span = static_cast<float>(m_passManager->GetPassRewardInfo(L - 1).points);
        float done = token;
        // From level 2 on, the previous threshold is taken off both numbers so that only progress
        // within this level counts; level 1 starts from zero points.
        if (L > 1) {
            const float before = static_cast<float>(m_passManager->GetPassRewardInfo(L - 2).points);
            span -= before;
            done -= before;
        }
        // Two levels with the same threshold give a span of 0, which must not be divided by. The
        // clamp keeps the bar between the two markers.
        const float part = span > 0 ? std::clamp(done / span, 0.f, 1.f) : 0.f;
        height = (MarkerY(0) - MarkerY(L - 1)) + (MarkerY(L - 1) - MarkerY(L)) * part;
    } else {
        // At or beyond the last threshold the bar simply reaches the last marker, so surplus
        // points do not lengthen it.
        height = MarkerY(0) - MarkerY(static_cast<int>(m_points.size()) - 1);
    }
    m_passProgress->sizeDelta = {m_passProgress->sizeDelta.x, height};
    for (auto* point : m_points)
        if (point) point->UpdateFinishState(progress->passToken);
}

float PassPopup::BarHeight() const { return m_passProgress ? m_passProgress->sizeDelta.y : 0.f; }

// Creates the reward pictures and binds every holder to its level. It is the heavy part of the
// draw and runs on show; later changes go through UpdateTileStates, which creates nothing.
void PassPopup::SetRewardItem() {
    if (!m_passManager) return;
    const int32_t rows = m_passManager->GetPassRewardInfoLength();
    for (int32_t i = 0; i < rows; ++i) {
        const auto info = m_passManager->GetPassRewardInfo(i);
        for (auto [items, id] : {std::pair{&m_normalRewardItems, info.normalRewards}, {&m_superRewardItems, info.superRewards}}) {
            // The service's row count is read anew here, while the holders date from the first
            // build; rows beyond them are skipped.
            if (static_cast<size_t>(i) >= items->size()) continue;
            auto* holder = (*items)[static_cast<size_t>(i)];
            Rewards::VisualRewardElement* tile = m_rewardViews ? m_rewardViews->CreateVisualReward(id, true, holder->GetRewardParent()) : nullptr;
            if (tile) {
                tile->ShowHighlighted(false);
                // The tile fills its row's reward place (the template's own 220 by 260 ran into the next row
                // and covered its amount).
                if (auto* rect = tile->gameObject()->GetComponent<RectTransform>()) rect->Stretch();
                tile->transform()->SetLocalScale({1, 1, 1});
                tile->SetKeyArtClaimedOffset(m_claimedRewardKeyArtSize.x, m_claimedRewardKeyArtSize.y);
            }
            // The actions are handed over even when no picture could be made, so the reward can
            // still be claimed.
            holder->SetActions(m_actions);
            holder->InitRewardItem(info, tile, m_playerService, m_passManager);
        }
    }
}

void PassPopup::UpdateTileStates() {
    for (auto* item : m_normalRewardItems)
        if (item) item->UpdateItemState();
    for (auto* item : m_superRewardItems)
        if (item) item->UpdateItemState();
}

// Shows a single buy button at most. The service's level counts from 1 and the list from 0: level
// 3 shows the button at index 2, and 0 hides them all.
void PassPopup::SetUnlockButtonoint() {
    const int32_t next = m_passManager ? m_passManager->GetCurrentUnlockLevel() : 0;
    for (size_t i = 0; i < m_unlockLevelBtns.size(); ++i)
        if (m_unlockLevelBtns[i]) m_unlockLevelBtns[i]->gameObject()->SetActive(next == static_cast<int32_t>(i) + 1);
}

// The event's content is not used; everything is read again from progress. This is how a claim-all
// reaches the tiles, as ClaimTrack does not touch them itself.
void PassPopup::UpdateRewardItem(const GameEvents::PassUpdateItemEvent&) {
    RefreshTrackState();
    UpdateTileStates();
}

// Only the buttons under the tracks are refreshed here; the tiles are left as they are.
void PassPopup::UpdateRewardState(const GameEvents::PassRewardFinishProcessEvent&) { RefreshTrackState(); }

// Redraws everything that depends on the points after a level is bought, reusing the existing
// reward pictures. The level is read before the bar is drawn, as in OnShow.
void PassPopup::UpdatePassPopup() {
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    if (m_passToken && progress) m_passToken->SetText(std::to_string(progress->passToken));
    realPassLevel = m_passManager ? m_passManager->GetCurrentTokenForLevel() : 0;
    RefreshTrackState();
    SetPassProgess();
    UpdateTileStates();
    SetUnlockButtonoint();
}

// Takes the point threshold of the level, as stored on its buy button. The popup is redrawn only
// when the purchase is done at once.
void PassPopup::UseDiamondUnlockPoint(int32_t point) {
    if (!m_actions) {
        BFTLogger::LogError("the pass popup has no player actions: no level can be bought", "Pass");
        return;
    }
    // The action spends the gems and sets the points to the level's threshold, whatever they were; a
    // shortage opens the gems' lack popup, which holds the purchase and completes it once the gems are bought.
    if (Actions::Attempt(m_actions->BuyPassLevel(point), m_currencies, kLackGemsName).Done()) UpdatePassPopup();
}

void PassPopup::OnClose() { HidePopup(); }

void PassPopup::OnButtonPayClick() {
    if (!m_purchases) {
        BFTLogger::LogError("the pass popup has no purchase manager: the super track cannot be bought", "Pass");
        return;
    }
    // Only starts the purchase; nothing is redrawn here, and the super track opens once progress
    // has pass_super_purchased set.
    m_purchases->BuyProduct(Shops::Purchase::Pass_Super_Reward);
}

void PassPopup::OnButtonClaimNormalReward() { ClaimTrack(false); }

void PassPopup::OnButtonClaimSuperReward() { ClaimTrack(true); }

void PassPopup::ClaimTrack(bool isSuper) {
    if (!m_actions) {
        BFTLogger::LogError("the pass popup has no player actions: the track stays unclaimed", "Pass");
        return;
    }
    // The action raises the claim-all for the pass service, which answers with the tiles' update.
    m_actions->ClaimPassTrack(isSuper)->Execute();
}

// Asks for the task board first and then hides this popup; the request is forced and gives the
// pass as its reason.
void PassPopup::OnBlickToTask() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::TaskBoard, .force = true, .reason = Popups::PopupReason::Pass});
    HidePopup();
}

namespace {
// The collection's detail popups read the item to show from the request's metadata.
void OpenItemDetail(Popups::Popup popup, const char* key, std::string_view id) {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = popup,
                                 .force = true,
                                 .reason = Popups::PopupReason::Screen,
                                 .metadata = Popups::MakeMetadata({{key, std::string(id)}})});
}
}  // namespace

void PassPopup::OnButtonThemeMascot() {
    OpenItemDetail(Popups::Popup::MascotsCollectionItem, Popups::MetadataKeys::kMascotId, kThemeMascotId);
}

void PassPopup::OnButtonthemeAttract() {
    OpenItemDetail(Popups::Popup::BuildCollectionItem, Popups::MetadataKeys::kBuildingId, kThemeAttractionId);
}

void PassPopup::OnButtonthemeDecorat() {
    OpenItemDetail(Popups::Popup::BuildCollectionItem, Popups::MetadataKeys::kBuildingId, kThemeDecorationId);
}

}  // namespace Bustlefield::Tasks

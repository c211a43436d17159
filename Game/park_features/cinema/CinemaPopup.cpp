/*
 * Builds and runs the cinema popup: a column of reward plates with the top prize first, a
 * countdown, and a short cheer after a claim. The board comes from ICinemaManager, while a plate's
 * claimed state is read from the park record through CinemaServices. A tap leads to the plate's
 * Claim, which announces the press and has the reward applied; CinemaRewardClaimed then makes the
 * popup enable the next plate. Listeners are attached on show and enable and removed on hide and
 * disable. SetServices must precede SetReward on a plate, since the latter already uses the
 * services.
 */
#include "Game/park_features/cinema/CinemaPopup.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/economy/AdsManager.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/park_features/cinema/ICinemaManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using VEventManager::EventManager;

using VModules::Localization::Tr;

namespace {

constexpr float kPlateWidth = 900;
constexpr float kPlateHeight = 150;
constexpr float kTopPlateHeight = 190;
constexpr float kPlateGap = 16;
// How long the audience cheers after a claim.
constexpr float kHappySeconds = 1.5f;

// The three plate buttons share this size and position, so they overlap; SetClaimed shows at most
// one of them.
VModules::Buttons::VButtonUI* PlateButton(const char* name, Engine::Transform* parent, const std::string& label) {
    return Popups::AddButton(name, parent, label, {260, 100}, {300, 0});
}

// The watch button's screen icon, left of its label: in colour while the plate may be
// claimed, greyed while the button is off (a plate waiting its turn).
void AddWatchIcon(VModules::Buttons::VButtonUI* button) {
    auto* icon = CreateUIObject("Icon", button->transform());
    auto* rect = icon->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->anchoredPosition = {40, 0};
    rect->sizeDelta = {52, 52};
    auto* image = icon->AddComponent<Engine::UI::Image>();
    // The icon must not catch the tap meant for the button beneath it.
    image->raycastTarget = false;
    image->sprite = CinemaRewardPlate::kWatchIcon;
    auto* feedback = button->gameObject()->AddComponent<VModules::Buttons::VButtonIconFeedback>();
    feedback->m_image = image;
    feedback->m_normalSprite = CinemaRewardPlate::kWatchIcon;
    feedback->m_disabledSprite = CinemaRewardPlate::kWatchIconOff;
    // The label keeps clear of the icon.
    if (auto* label = button->GetComponentInChildren<Engine::UI::Text>()) {
        auto* lr = label->GetComponent<RectTransform>();
        lr->SetOffsetMin({72, lr->offsetMin().y});
    }
}
}  // namespace

// ---- services ---------------------------------------------------------------------------------

CinemaServices CinemaServices::From(Engine::DI::Container& c) {
    // A service that does not resolve stays null, and the code using it tests for that: without
    // rewardViews a plate has no picture, and without ads the watch button does nothing.
    CinemaServices s;
    s.cinema = c.TryResolve<ICinemaManager>();
    s.rewards = c.TryResolve<Rewards::IRewardsManager>();
    s.rewardViews = c.TryResolve<Rewards::IRewardsViewFactory>();
    s.player = c.TryResolve<Progress::IPlayerService>();
    s.currencies = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    s.clock = c.TryResolve<Clock::IServerTimerManager>();
    s.ads = c.TryResolve<Shops::IAdsService>();
    return s;
}

Progress::ParkData* CinemaServices::CurrentPark() const {
    if (!player || !player->IsPlayerDataLoaded()) return nullptr;
    return player->Progress().currentParkData.get();
}

// ---- plate ------------------------------------------------------------------------------------

CinemaRewardPlate* CinemaRewardPlate::Build(Engine::Transform* parent, bool top) {
    auto* go = CreateUIObject(top ? "TopPlate" : "Plate", parent);
    // Its buttons are bound when it is enabled: it comes on once they are in place.
    go->SetActive(false);
    go->GetComponent<RectTransform>()->sizeDelta = {kPlateWidth, top ? kTopPlateHeight : kPlateHeight};
    go->AddComponent<Engine::UI::Image>()->color =
        top ? Engine::Color(1.0f, 0.86f, 0.55f, 1) : Engine::Color(0.93f, 0.86f, 0.72f, 1);
    auto* plate = go->AddComponent<CinemaRewardPlate>();
    plate->m_rewardsContainer = CreateUIObject("Rewards", go->transform());
    Popups::Place(plate->m_rewardsContainer, {200, top ? 180.f : 140.f}, {-300, 0});
    plate->m_adsButton = PlateButton("AdsButton", go->transform(), Tr(TextKeys::POPUP_BUTTON_WATCH));
    AddWatchIcon(plate->m_adsButton);
    plate->m_claimButton = PlateButton("ClaimButton", go->transform(), Tr(TextKeys::CINEMA_POPUP_CLAIM));
    plate->m_freeButton = PlateButton("FreeButton", go->transform(), Tr(TextKeys::STR_FREE));
    go->SetActive(true);
    return plate;
}

void CinemaRewardPlate::SetReward(const std::string& rewardId, bool isFree, int32_t index) {
    RewardId = rewardId;
    m_index = index;
    if (VisualRewardElement) Engine::GameObject::Destroy(VisualRewardElement->gameObject());
    VisualRewardElement = nullptr;
    if (m_services.rewardViews && m_rewardsContainer) {
        VisualRewardElement = m_services.rewardViews->CreateVisualReward(rewardId, true, m_rewardsContainer->transform());
        if (VisualRewardElement) {
            VisualRewardElement->transform()->SetSiblingIndex(0);
            VisualRewardElement->transform()->SetLocalScale({0.55f, 0.55f, 1});
        }
    }
    // m_isFree decides which button shows, while m_isFreeOrigianlly keeps what the board said.
    // After a remove-ads purchase a watch plate has m_isFree true and the original false, which is
    // how OnClaimButtonTapped recognises a skipped advertisement.
    m_isFree = m_isFreeOrigianlly = isFree;
    m_noAdsPurchased = false;
    if (Shops::AdsManager::IsRemoveAdsPurchased()) {
        m_isFree = true;
        m_noAdsPurchased = true;
    }
    // Comes last because it reads the id and index for the claim and the free flags for the
    // button.
    SetClaimed(IsRewardClaimed());
}

// A claimed plate shows no button. Otherwise the flags pick one: not free gives the watch button,
// free by the board gives the claim button, and a remove-ads purchase gives the free button, even
// on a plate the board already marks free.
void CinemaRewardPlate::SetClaimed(bool claimed) {
    if (VisualRewardElement) VisualRewardElement->SetClaimed(claimed, false, true);
    if (m_adsButton) m_adsButton->gameObject()->SetActive(!claimed && !m_isFree);
    if (m_claimButton) m_claimButton->gameObject()->SetActive(!claimed && m_isFree && !m_noAdsPurchased);
    if (m_freeButton) m_freeButton->gameObject()->SetActive(!claimed && m_isFree && m_noAdsPurchased);
}

// Disables without hiding: a plate waiting its turn still shows the button SetClaimed chose for
// it.
void CinemaRewardPlate::SetClaimActive(bool active) {
    m_claimActive = active;
    for (auto* button : {m_adsButton, m_claimButton, m_freeButton})
        if (button) button->SetEnabled(active);
}

bool CinemaRewardPlate::IsRewardClaimed() const {
    const auto* park = m_services.CurrentPark();
    return park && park->IsCinemaRewardClaimed(RewardId, m_index);
}

void CinemaRewardPlate::OnAdsButtonTapped() {
    auto* ads = m_services.ads;
    if (!ads) return;
    // Only a watched advertisement claims; a failed one leaves the plate as it was.
    ads->OpenAD(kAdPlacement, [this] { Claim(true); });
}

void CinemaRewardPlate::OnClaimButtonTapped() {
    if (m_noAdsPurchased && !m_isFreeOrigianlly) EventManager::Instance().Raise(GameEvents::AdFreeWatchEvent());
    Claim(false);
}

void CinemaRewardPlate::Claim(bool fromAd) {
    if (IsRewardClaimed()) return;  // a second tap while the first claim is shown
    // Worked out before the press event, which carries it. It stays 0 unless an advertisement was
    // watched and the reward is the current park's soft currency: a reward of 500 such coins
    // reports 500 after an advertisement and 0 on a free claim.
    int64_t softCoinsFromAd = 0;
    if (fromAd && m_services.rewards && m_services.currencies) {
        const auto reward = m_services.rewards->GetReward(RewardId);
        if (reward && reward->rewardType == Rewards::RewardType::Currency && reward->Currency &&
            *reward->Currency == m_services.currencies->CurrentPark().SoftCurrency())
            softCoinsFromAd = reward->GetCurrency(*reward->Currency);
    }
    auto& bus = EventManager::Instance();
    // Must go out before ApplyReward: CinemaManager takes the index from this event and records
    // the applied reward under it. Sent later, the claim would land on the previously pressed
    // plate's index, or be refused if no plate had been pressed before.
    bus.Raise(GameEvents::CinemaRewardPressed{.isFree = m_isFree,
                                              .index = m_index,
                                              .visualRewardElement = VisualRewardElement,
                                              .softCoinsFromAd = softCoinsFromAd});
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Cinema});
    if (m_services.rewards)
        m_services.rewards->ApplyReward(RewardId, Currencies::CurrencyReason::Cinema, Popups::PopupReason::Cinema, {}, {},
                                        nullptr, fromAd ? Gacha::GachaOpenReason::Ads : Gacha::GachaOpenReason::Free);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    SetClaimed(true);
}

// The claim and free buttons share one handler, since both claim without an advertisement.
// OnDisable drops the taps, so a plate switched off and on again does not answer one tap twice.
void CinemaRewardPlate::OnEnable() {
    m_taps.Listen(m_adsButton, [this] { OnAdsButtonTapped(); });
    for (auto* button : {m_claimButton, m_freeButton})
        m_taps.Listen(button, [this] { OnClaimButtonTapped(); });
}

void CinemaRewardPlate::OnDisable() {
    m_taps.Clear();
}

// ---- popup ------------------------------------------------------------------------------------

CinemaPopup* CinemaPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("CinemaPopup", parent, Tr(TextKeys::CINEMA_HALL_TITLE), Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    auto* panel = layout.panel->transform();
    Popups::Place(layout.panel->gameObject(), {1000, 1180}, {0, 0});
    layout.message->SetText(Tr(TextKeys::CINEMA_HALL_INFO));
    Popups::Place(layout.message->gameObject(), {900, 60}, {0, 440});
    layout.message->fontSize = 30;
    auto* popup = layout.root->AddComponent<CinemaPopup>();
    popup->m_closeButton = layout.button;
    layout.button->gameObject()->SetName("CloseButton");
    popup->m_timer = Popups::AddText("Timer", panel, {900, 50}, {0, 380}, 32);
    popup->m_layouter = CreateUIObject("Plates", panel);
    Popups::Place(popup->m_layouter, {kPlateWidth, 760}, {0, -20});
    popup->m_visitorsHappy = Popups::AddText("VisitorsHappy", panel, {900, 50}, {0, -430}, 40)->gameObject();
    popup->m_visitorsHappy->GetComponent<Engine::UI::Text>()->SetText("\xF0\x9F\x98\x84\xF0\x9F\x8E\x89\xF0\x9F\x98\x84");
    popup->m_visitorsHappy->SetActive(false);
    return popup;
}

void CinemaPopup::OnShow() {
    // Must be set before UpdateVisuals, which returns at once while the view is off.
    m_viewEnabled = true;
    m_subscriptions.Listen<GameEvents::CinemaCycleUpdated>(this, &CinemaPopup::OnCycleUpdated);
    m_subscriptions.Listen<GameEvents::CinemaRewardClaimed>(this, &CinemaPopup::OnRewardClaimed);
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
    UpdateVisuals(false);
}

void CinemaPopup::OnHide() {
    m_viewEnabled = false;
    m_subscriptions.Clear();
    m_taps.Clear();
}

// The list of pictures is emptied too, since those elements sit under the plates and die with
// them.
void CinemaPopup::DestroyPlates() {
    for (auto it = m_plates.rbegin(); it != m_plates.rend(); ++it)
        if (*it) Engine::GameObject::Destroy((*it)->gameObject());
    m_plates.clear();
    m_listVisualRewardElements.clear();
}

void CinemaPopup::RefreshTimer() {
    if (!m_timer || !m_services.cinema) return;
    // An empty board also reports all claimed, so the second test keeps the countdown for a park
    // that offers nothing.
    if (m_services.cinema->AllRewardsClaimed() && !m_services.cinema->GetRewards().empty()) {
        m_timer->SetText(Tr(TextKeys::CINEMA_HALL_ALL_CLAIMED));
        return;
    }
    const Engine::DateTime now =
        m_services.clock ? m_services.clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
    const double left = std::max(0.0, (m_services.cinema->GetFinishDate() - now).TotalSeconds());
    m_timer->SetText(TimeFormatter::ApplyTemplate(Tr(TextKeys::CINEMA_HALL_NEXT_BOARD), TimeFormatter::ShortFormat(left)));
}

void CinemaPopup::UpdateVisuals(bool instantiateNewRewards) {
    if (!m_viewEnabled) return;
    m_timerRefresh = 0;
    RefreshTimer();
    EventManager::Instance().Raise(Rewards::StopRewardVFXEvent());
    if (m_visitorsHappy) m_visitorsHappy->SetActive(false);
    if (instantiateNewRewards || m_plates.empty()) {
        DestroyPlates();
        const auto* rewards = m_services.cinema ? &m_services.cinema->GetRewards() : nullptr;
        // The conditional yields a temporary copy of the list, which the const reference keeps
        // alive to the end of this block.
        const auto& free = m_services.cinema ? m_services.cinema->GetFreeRewardsIndex() : std::vector<int32_t>{};
        const int count = rewards ? static_cast<int>(rewards->size()) : 0;
        // The top prize first, board index 0 at the bottom.
        float y = 380;
        // y is the top edge of the next plate, starting at half the column's height of 760. With 5
        // rewards, index 4 spans 380 to 190 and is centred at 285; y drops by 190 + 16 to 174, so
        // index 3 is centred at 99 and y goes on to 8.
        for (int i = count - 1; i >= 0; --i) {
            const bool top = i == count - 1;
            auto* plate = CinemaRewardPlate::Build(m_layouter->transform(), top);
            const float height = top ? kTopPlateHeight : kPlateHeight;
            plate->GetComponent<RectTransform>()->anchoredPosition = {0, y - height / 2};
            y -= height + kPlateGap;
            plate->SetServices(m_services);
            const auto& reward = (*rewards)[static_cast<size_t>(i)];
            plate->SetReward(reward ? reward->Id : std::string(), std::find(free.begin(), free.end(), i) != free.end(), i);
            m_listVisualRewardElements.push_back(plate->VisualRewardElement);
            m_plates.push_back(plate);
        }
    }
    // Sent whether the plates were rebuilt or kept, with the elements in plate order, top prize
    // first; an entry is null where no picture was made.
    EventManager::Instance().Raise(
        GameEvents::CinemaRewardsShown{.listVisualRewardElements = m_listVisualRewardElements});
    UpdateClaimState();
}

void CinemaPopup::UpdateClaimState() {
    // Only the lowest unclaimed board index may be claimed.
    bool found = false;
    // The plates are stored top prize first, so walking backwards starts at board index 0. With 5
    // plates and indexes 0 and 1 claimed, index 2 is enabled and 0, 1, 3 and 4 are disabled; once
    // all are claimed, none is enabled.
    for (auto it = m_plates.rbegin(); it != m_plates.rend(); ++it) {
        CinemaRewardPlate* plate = *it;
        if (!plate) continue;
        const bool open = !found && !plate->IsRewardClaimed();
        if (open) found = true;
        plate->SetClaimActive(open);
    }
}

// A new cycle can bring other rewards, so the plates are rebuilt rather than reused.
void CinemaPopup::OnCycleUpdated(const GameEvents::CinemaCycleUpdated&) {
    m_listVisualRewardElements.clear();
    UpdateVisuals(true);
}

// Relies on CinemaManager recording the claim before it raises this event; otherwise
// UpdateClaimState would leave the same plate enabled. A claim during the cheer restarts its time.
void CinemaPopup::OnRewardClaimed(const GameEvents::CinemaRewardClaimed&) {
    UpdateClaimState();
    RefreshTimer();
    if (m_visitorsHappy) m_visitorsHappy->SetActive(true);
    m_happyLeft = kHappySeconds;
}

void CinemaPopup::Update() {
    // Unscaled time keeps the countdown and the cheer running even when the game's time scale is
    // zero.
    const float dt = Engine::Time::unscaledDeltaTime();
    m_timerRefresh -= dt;
    if (m_viewEnabled && m_timerRefresh <= 0) {
        m_timerRefresh = 1;
        RefreshTimer();
    }
    // The subtraction sits inside the test, so the hiding happens once, on the frame that reaches
    // or crosses zero: with half-second frames, 1.5 gets to 0 on the third. After that the first
    // test stops the counter.
    if (m_happyLeft > 0 && (m_happyLeft -= dt) <= 0 && m_visitorsHappy) m_visitorsHappy->SetActive(false);
}

}  // namespace Bustlefield::ParkFeatures

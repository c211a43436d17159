/*
 * Adapts an attraction to a board of rewards that can run out. The hall works only while rewards
 * are left to claim and seats are free; otherwise a barrier goes up and the queue is sent away.
 * Events about claims, cycles and park expansion lead to UpdateVisualState, which redraws the top
 * prize, the countdown and the open or closed look, then checks the barrier. The base class drives
 * the states, except that charging is held until something else moves the hall on.
 */
#include "Game/park_features/cinema/Cinema.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/park_features/cinema/ICinemaManager.h"
#include "Game/parks/ParkLayout.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using ParkBuildings::AttractionState;
using VEventManager::EventManager;

namespace {
// The picture a reward's tile shows (its template's key art), empty when the table names none.
std::string KeyArtOf(const Rewards::RewardInfo& reward) {
    // The first template with the reward's name wins, even if its art is empty; callers take an
    // empty text as no picture.
    for (const auto& visual : Rewards::RewardVisualsTable::Game().templates)
        if (visual.name == reward.template_) return visual.keyArt;
    return {};
}
}  // namespace

void Cinema::InjectFrom(Engine::DI::Container& container) {
    Attraction::InjectFrom(container);
    // Either may be missing and is then null, so the uses below check first.
    m_cinemaManager = container.TryResolve<ICinemaManager>();
    m_parkLayout = container.TryResolve<ParksSystem::ParkLayout>();
}

bool Cinema::AllClaimed() const {
    // Without a board the hall has nothing to show: it stays closed.
    return !m_cinemaManager || m_cinemaManager->AllRewardsClaimed();
}

bool Cinema::IsWorking() const { return Attraction::IsWorking() && !AllClaimed() && Load() != MaxLoad(); }

void Cinema::UpdateState(float deltaTime) {
    // A charging hall waits for its audience as long as it takes.
    if (State() == AttractionState::Charging) return;
    // Reached in the other states only. Charging therefore has no time limit here, and
    // OnCinemaPopupStatus has to move the hall on once nothing is left to claim.
    Attraction::UpdateState(deltaTime);
}

void Cinema::OnVisitorAdded(Visitors::VisitorGeneric* visitor) {
    // The base takes the visitor in first, so the barrier is judged by the load that results:
    // whoever fills the last seat closes the hall.
    Attraction::OnVisitorAdded(visitor);
    CheckIfPutBarrier();
}

void Cinema::OnTap() {
    // A hall being removed, or a park shown as an expansion preview, does not open the popup.
    if (IsBeingRemoved() || (m_parkLayout && m_parkLayout->IsParkExpansionPreview)) return;
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::Cinema, .force = true, .reason = Popups::PopupReason::Screen});
}

void Cinema::Start() {
    Attraction::Start();
    UpdateVisualState();
    // The visuals are set first; then an idle hall that can take visitors is moved out of
    // Inactive.
    if (IsWorking() && State() == AttractionState::Inactive) NextState();
}

void Cinema::OnEnable() {
    Attraction::OnEnable();
    m_cinemaSubscriptions.Listen<GameEvents::CinemaAllRewardsClaimed>(this, &Cinema::OnAllRewardsClaimed);
    m_cinemaSubscriptions.Listen<GameEvents::CinemaCycleUpdated>(this, &Cinema::OnCycleUpdated);
    m_cinemaSubscriptions.Listen<GameEvents::ParkExpanded>(this, &Cinema::OnParkExpanded);
    m_cinemaSubscriptions.Listen<Popups::PopupStatusChanged>(this, &Cinema::OnCinemaPopupStatus);
}

void Cinema::OnDisable() {
    m_cinemaSubscriptions.Clear();
    Attraction::OnDisable();
}

void Cinema::OnDestroy() {
    m_cinemaSubscriptions.Clear();
    Attraction::OnDestroy();
    m_cinemaManager = nullptr;
    m_parkLayout = nullptr;
}

void Cinema::Tick(float deltaTime) {
    Attraction::Tick(deltaTime);
    // The countdown reads again once a second.
    m_timerRefresh -= deltaTime;
    if (m_timer && m_timerRefresh <= 0) {
        m_timerRefresh = 1;
        m_timer->SetText(TimerText());
    }
}

std::string Cinema::TimerText() const {
    if (!m_cinemaManager) return {};
    // Without an injected timer manager the published server time is used, so the countdown does
    // not depend on the device clock being read here.
    const Engine::DateTime now =
        m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
    const double left = std::max(0.0, (m_cinemaManager->GetFinishDate() - now).TotalSeconds());
    return TimeFormatter::ShortFormat(left);
}

void Cinema::UpdateVisualState() {
    const auto* rewards = m_cinemaManager ? &m_cinemaManager->GetRewards() : nullptr;
    const bool allClaimed = AllClaimed();
    // The top prize is the board's last reward.
    std::shared_ptr<Rewards::RewardInfo> top;
    // Stays null without a manager, with an empty board or when everything is claimed; the picture
    // is then hidden and the amount blank.
    if (rewards && !rewards->empty() && !allClaimed) top = rewards->back();
    if (m_rewardPicture) {
        const std::string art = top ? KeyArtOf(*top) : std::string();
        m_rewardPicture->gameObject()->SetActive(!art.empty());
        if (!art.empty()) m_rewardPicture->SetSprite(art);
    }
    if (m_rewardAmount) m_rewardAmount->SetText(top ? Rewards::RewardClaimVFX::AmountText(*top) : std::string());
    m_timerRefresh = 0;
    if (m_timer) m_timer->SetText(TimerText());
    if (m_inactiveVisuals) m_inactiveVisuals->SetActive(allClaimed);
    if (m_activeVisuals) m_activeVisuals->SetActive(!allClaimed);
    CheckIfPutBarrier();
}

void Cinema::CheckIfPutBarrier() {
    const bool closed = Load() == MaxLoad() || AllClaimed();
    // Runs at every check while the hall is closed, not just when it closes, so visitors who
    // joined the queue in between are sent off too. This does not depend on a barrier object being
    // set.
    if (closed)
        if (auto* queue = m_buildingModule ? m_buildingModule->queueController : nullptr) queue->KickAllVisitors();
    if (m_barrier) m_barrier->SetActive(closed);
}

bool Cinema::BarrierShown() const { return m_barrier && m_barrier->activeSelf(); }

void Cinema::OnAllRewardsClaimed(const GameEvents::CinemaAllRewardsClaimed&) { UpdateVisualState(); }

void Cinema::OnCycleUpdated(const GameEvents::CinemaCycleUpdated&) { UpdateVisualState(); }

void Cinema::OnParkExpanded(const GameEvents::ParkExpanded&) { UpdateVisualState(); }

void Cinema::OnCinemaPopupStatus(const Popups::PopupStatusChanged& e) {
    // Acts when the cinema popup closes, not at the claim itself, so the service state begins
    // after the player has left the screen.
    if (e.type != Popups::Popup::Cinema || e.active) return;
    // The audience seated when the last reward went gets its show.
    if (State() == AttractionState::Charging && AllClaimed()) SetState(AttractionState::Service);
}

}  // namespace Bustlefield::ParkFeatures

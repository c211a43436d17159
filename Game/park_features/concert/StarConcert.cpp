/*
 * Runs a park stage that earns its star's ticket price while a concert is on. A
 * ChooseStarConcertEvents event, from the popup or from Start on a resumed concert, sets the
 * star's name and the Charging state, then asks the subscription service to report the end. The
 * matching SubscriptionExpired moves the stage to Exiting. The end time lives in the player's
 * progress, and the timer, the resume and the request all read it through FinishTime. Seating,
 * moods and state steps go through the Attraction base, with the star's name and the state
 * deciding what is changed or held back.
 */
#include "Game/park_features/concert/StarConcert.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/park_features/ConcertEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using ParkBuildings::AttractionState;
using VEventManager::EventManager;

// Built once on first use and kept for the whole run, so the pointers and references handed out by
// the functions below stay valid. The ticket text is written by hand beside its price: changing
// 1000 means changing "1K" too.
const std::vector<ConcertStar>& ConcertStars() {
    static const std::vector<ConcertStar> stars{
        {"Brumo", 25, 1000, "1K", TextKeys::CONCERT_STAR_BRUMO, "Glyphs/1F43B"},
        {"Tolvard", 30, 200, "200", TextKeys::CONCERT_STAR_TOLVARD, "Glyphs/1F98A"},
        {"Pimro", 25, 800, "800", TextKeys::CONCERT_STAR_PIMRO, "Glyphs/1F430"},
        {"Zorrel", 20, 2000, "2K", TextKeys::CONCERT_STAR_ZORREL, "Glyphs/1F98B"},
    };
    return stars;
}

// Returns null for an unknown or empty key; TicketPrice relies on that to fall back to the base
// price.
const ConcertStar* FindConcertStar(const std::string& key) {
    for (const auto& star : ConcertStars())
        if (key == star.key) return &star;
    return nullptr;
}

float ConcertStarsTotalWeight() {
    float total = 0;
    for (const auto& star : ConcertStars()) total += star.weight;
    return total;
}

// The weights add up to 25, 55, 80 and 100 in table order. So r = 55 gives Tolvard, r = 56 gives
// Pimro and r = 0 gives Brumo. Reordering the table changes which star a given r draws.
const ConcertStar& DrawConcertStar(float r) {
    float running = 0;
    for (const auto& star : ConcertStars()) {
        running += star.weight;
        if (running >= r) return star;
    }
    // Reached when r is above the total, for instance through float rounding; the last star is the
    // answer then.
    return ConcertStars().back();
}

namespace {
// The star objects' order on the stage.
constexpr const char* kStageOrder[] = {"Pimro", "Tolvard", "Brumo", "Zorrel"};
}  // namespace

void StarConcert::InjectFrom(Engine::DI::Container& container) {
    Attraction::InjectFrom(container);
    m_parkLayout = container.TryResolve<ParksSystem::ParkLayout>();
}

bool StarConcert::IsWorking() const {
    return Attraction::IsWorking() && Load() != MaxLoad() && State() == AttractionState::Charging;
}

int64_t StarConcert::TicketPrice() const {
    if (const auto* star = FindConcertStar(m_starConcertName))
        return star->ticketPrice * static_cast<int64_t>(TicketPriceMultiplier());
    // An unknown star (an older save's) takes the module's price.
    return Attraction::TicketPrice();
}

void StarConcert::OnTap() {
    // The popup opens from the idle state alone, so a tap during a concert or while the stage is
    // Exiting does nothing.
    if (IsBeingRemoved() || (m_parkLayout && m_parkLayout->IsParkExpansionPreview) || State() != AttractionState::Inactive) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Concert, .force = true, .reason = Popups::PopupReason::Concert});
}

void StarConcert::SetLoad(int load) {
    Attraction::SetLoad(load);
    const bool zorrel = m_starConcertName == "Zorrel";
    // Veils follow the load the base has just stored: with Zorrel and a load of 3, veils 0 to 2
    // are on and the rest off. For another star all of them go off.
    for (size_t i = 0; i < m_veils.size(); ++i)
        if (m_veils[i]) m_veils[i]->SetActive(static_cast<int>(i) < Load() && zorrel);
}

void StarConcert::SetVisitorMood(int index, const std::string& sprite) {
    // The audience shows the star's fans: Zorrel's group under their veil, Pimro's fan picture.
    if (m_starConcertName == "Zorrel") {
        Attraction::SetVisitorMood(index, m_ZorrelSprite);
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one.
        if (index >= 0 && static_cast<size_t>(index) < m_veils.size() && m_veils[static_cast<size_t>(index)])
            m_veils[static_cast<size_t>(index)]->SetActive(true);
        return;
    }
    Attraction::SetVisitorMood(index, m_starConcertName == "Pimro" ? m_pimrofanSprite : sprite);
}

void StarConcert::OnVisitorAdded(Visitors::VisitorGeneric* visitor) {
    Attraction::OnVisitorAdded(visitor);
    CheckIfPutBarrier();
}

bool StarConcert::TryAddVisitor(Visitors::VisitorGeneric* forcedVisitor) {
    if (State() == AttractionState::Inactive) return false;
    return Attraction::TryAddVisitor(forcedVisitor);
}

// With the base step skipped, Charging lasts until OnSubscriptionExpired changes the state. After
// that the base handles Exiting as usual.
void StarConcert::UpdateState(float deltaTime) {
    // A concert's audience comes in for as long as the star performs.
    if (State() == AttractionState::Charging) return;
    Attraction::UpdateState(deltaTime);
}

void StarConcert::Tick(float deltaTime) {
    Attraction::Tick(deltaTime);
    m_timerRefresh -= deltaTime;
    if (m_timer && m_timerRefresh <= 0) {
        m_timerRefresh = 1;
        // Past the end the difference is negative, so it is held at 0 until the state turns
        // Inactive and the text is emptied.
        const double left = std::max(0.0, (FinishTime() - Now()).TotalSeconds());
        m_timer->SetText(State() == AttractionState::Inactive ? std::string() : TimeFormatter::ShortFormat(left));
    }
}

Engine::DateTime StarConcert::FinishTime() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().starConcertFinishTime
                                                                    : Engine::DateTime();
}

void StarConcert::Start() {
    Attraction::Start();
    // The saved end is not erased when a concert finishes, so comparing it with the clock is what
    // tells a running concert from an old one.
    const bool running = m_playerService && m_playerService->IsPlayerDataLoaded() && Now() < FinishTime();
    if (running) {
        // With m_addTime false the saved end stays as it is: a concert with 100 seconds left
        // resumes with 100 seconds, not a full run.
        ChooseStarConcertStart(GameEvents::ChooseStarConcertEvents{
            .m_star = m_playerService->Progress().starConcertStarName.value_or(""), .m_addTime = false});
        UpdateVisualState(false);
    } else {
        ShowStar("");
        if (m_inactiveVisuals) m_inactiveVisuals->SetActive(true);
        if (m_activeVisuals) m_activeVisuals->SetActive(false);
        CheckIfPutBarrier();
    }
}

void StarConcert::OnEnable() {
    Attraction::OnEnable();
    m_concertSubscriptions.Listen<GameEvents::ChooseStarConcertEvents>(this, &StarConcert::ChooseStarConcertStart);
    m_concertSubscriptions.Listen<GameEvents::SubscriptionExpired>(this, &StarConcert::OnSubscriptionExpired);
}

void StarConcert::OnDisable() {
    m_concertSubscriptions.Clear();
    Attraction::OnDisable();
}

// The empty key matches no name, so next stays null and every star object is switched off.
void StarConcert::ShowStar(const std::string& key) {
    Engine::GameObject* next = nullptr;
    for (size_t i = 0; i < m_stars.size() && i < std::size(kStageOrder); ++i)
        if (key == kStageOrder[i]) next = m_stars[i];
    for (auto* star : m_stars)
        if (star) star->SetActive(star == next);
    m_curStar = next;
}

// The name and the state are set first because UpdateVisualState saves the name and picks the
// visuals from the state.
void StarConcert::ChooseStarConcertStart(const GameEvents::ChooseStarConcertEvents& e) {
    m_starConcertName = e.m_star;
    SetState(AttractionState::Charging);
    UpdateVisualState(e.m_addTime);
    ShowStar(e.m_star);
    BFTLogger::Log("[Concert] " + e.m_star + (e.m_addTime ? " starts a concert" : " performs again after a restart") +
                   ", ticket " + std::to_string(TicketPrice()));
}

void StarConcert::UpdateVisualState(bool addTime) {
    const bool charging = State() == AttractionState::Charging;
    if (m_inactiveVisuals) m_inactiveVisuals->SetActive(!charging);
    if (m_activeVisuals) m_activeVisuals->SetActive(charging);
    // The new end must be stored before the request below, which reads it back through FinishTime.
    // A resume skips this block and sends the saved end again.
    if (addTime && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        progress.starConcertStarName = m_starConcertName;
        progress.starConcertFinishTime = Now().AddSeconds(Qn::liveTuning.starConcertTime);
        m_playerService->Save("");
    }
    EventManager::Instance().Raise(
        GameEvents::SubscriptionRequest{.date = FinishTime(), .subscription = GameEvents::Subscription::Concert});
    // Zero makes the next Tick write the countdown at once instead of waiting out the current
    // second.
    m_timerRefresh = 0;
    CheckIfPutBarrier();
}

void StarConcert::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription != GameEvents::Subscription::Concert) return;
    BFTLogger::Log("[Concert] the concert of " + m_starConcertName + " ends");
    // The star's name is kept, so ticket price and audience pictures still follow this star while
    // the stage is Exiting.
    SetState(AttractionState::Exiting);
    ShowStar("");
    if (m_inactiveVisuals) m_inactiveVisuals->SetActive(true);
    if (m_activeVisuals) m_activeVisuals->SetActive(false);
    CheckIfPutBarrier();
}

// The stage is closed when full or when no concert is on, and closing also sends the waiting queue
// away. A stage without a building module or queue just shows its barrier.
void StarConcert::CheckIfPutBarrier() {
    const bool closed = Load() == MaxLoad() || State() != AttractionState::Charging;
    if (closed)
        if (auto* queue = m_buildingModule ? m_buildingModule->queueController : nullptr) queue->KickAllVisitors();
    if (m_barrier) m_barrier->SetActive(closed);
}

bool StarConcert::BarrierShown() const { return m_barrier && m_barrier->activeSelf(); }

}  // namespace Bustlefield::ParkFeatures

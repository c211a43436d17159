/*
 * Runs the timed revenue boosters of the current park and keeps their combined multiplier. The
 * boosters live in the park's saved data; m_parkRevenueBoosterExpiration indexes the ones with a
 * running timer by stored id. Timers work over the event bus: adding a booster or starting a park
 * raises a SubscriptionRequest, and the matching SubscriptionExpired removes the booster. A change
 * to the list has to be followed by UpdateCurrentRevenueBoosterMultiplier, which recomputes the
 * sum and tells listeners.
 */
#include "Game/economy/boosters/ParkRevenueBoosterService.h"

#include <algorithm>

#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/RewardType.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using ParksSystem::ExpirationParkRevenueBooster;
using ParksSystem::ParkRevenueBooster;
using VEventManager::EventManager;

namespace {
// A booster without a duration counts as 0 seconds, so a new one expires at the moment it is
// added.
float DurationSeconds(const ParkRevenueBooster& booster) { return booster.duration ? booster.duration->secondsValue : 0.0f; }
}  // namespace

ParkRevenueBoosterService::ParkRevenueBoosterService(Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService)
    : m_clock(clock), m_playerService(playerService) {}

// The event subscriptions point to this object, so they must go before it does.
ParkRevenueBoosterService::~ParkRevenueBoosterService() { Dispose(); }

void ParkRevenueBoosterService::Initialize() {
    m_currentMultiplier = MIN_MULTIPLIER_VALUE;
    m_parkRevenueBoosterExpiration.clear();
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ParkRevenueBoosterService::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &ParkRevenueBoosterService::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::SubscriptionExpired>(this, &ParkRevenueBoosterService::OnSubscriptionExpired);
    m_subscriptions.Listen<Rewards::ApplyBoosterRewardEvent>(this, &ParkRevenueBoosterService::OnApplyBoosterReward);
}

// Clears the index and the listeners only; the boosters themselves remain in the park data.
void ParkRevenueBoosterService::Dispose() {
    m_parkRevenueBoosterExpiration.clear();
    m_subscriptions.Clear();
}

// The expiry is part of the id: a booster "a" ending at tick 1000 is stored as "a_1000". Moving
// the expiry therefore changes the id, and both the timer and the index must be renewed under the
// new one.
std::string ParkRevenueBoosterService::StoredId(const ParkRevenueBooster& booster, Engine::DateTime expiry) {
    return booster.id.value_or("") + "_" + std::to_string(expiry.Ticks());
}

Progress::ParkData* ParkRevenueBoosterService::CurrentPark() const {
    return m_playerService ? m_playerService->Progress().currentParkData.get() : nullptr;
}

// Creates the list on first use, so even a query writes an empty list into the park data. Null
// means there is no current park. The pointer leads into that data and shouldn't be kept across a
// change of park.
IParkRevenueBoosterService::ActiveBoosters* ParkRevenueBoosterService::CurrentList() const {
    auto* park = CurrentPark();
    if (!park) return nullptr;
    if (!park->parkRevenueBoosters) park->parkRevenueBoosters.emplace();
    return &*park->parkRevenueBoosters;
}

const IParkRevenueBoosterService::ActiveBoosters* ParkRevenueBoosterService::ActiveParkRevenueBooster() const {
    return CurrentList();
}

void ParkRevenueBoosterService::SortList() const {
    auto* list = CurrentList();
    if (!list) return;
    // The comparison below dereferences both entries, so nulls have to go first.
    std::erase(*list, nullptr);  // a hole in a hand-edited save must not break the sort
    std::sort(list->begin(), list->end(),
              [](const auto& a, const auto& b) { return a->expirationDate < b->expirationDate; });
}

// Multipliers are added, not multiplied: boosters of 2 and 3 give 5, and a single 2 gives 2.
// Expiry dates are not checked here, so ended boosters must be off the list before the call.
void ParkRevenueBoosterService::UpdateCurrentRevenueBoosterMultiplier() {
    float total = 0.0f;
    bool any = false;
    if (auto* list = CurrentList())
        for (auto& active : *list)
            if (active && active->parkRevenueBooster) {
                total += active->parkRevenueBooster->revenueMultiplier;
                any = true;
            }
    if (!any) total = MIN_MULTIPLIER_VALUE;
    // The multiplier event fires only on a changed sum, the list event every time, because
    // extending a booster changes its end but not the sum.
    if (total != m_currentMultiplier) {
        m_currentMultiplier = total;
        m_multiplierUpdated.Invoke(total);
    }
    m_boostersUpdated.Invoke();
}

// Either extends a running booster of the same kind or adds a new one. The kind is the multiplier
// together with the fireworks flag; the id plays no part, so two differently named boosters of 2
// share one entry.
void ParkRevenueBoosterService::AddRevenueBooster(const ParkRevenueBooster& booster) {
    auto* list = CurrentList();
    if (!list) {
        BFTLogger::LogError("[ParkRevenueBoosterService] no current park to add the booster " + booster.id.value_or("") + " to");
        return;
    }
    auto& bus = EventManager::Instance();
    // A copy of its own, since the caller's booster may be a local that ends with the call.
    auto definition = std::make_shared<ParkRevenueBooster>(booster);
    std::shared_ptr<ExpirationParkRevenueBooster> target;
    for (auto& active : *list)
        if (active && active->parkRevenueBooster && active->parkRevenueBooster->revenueMultiplier == booster.revenueMultiplier &&
            active->parkRevenueBooster->fireworks == booster.fireworks) {
            target = active;
            break;
        }
    if (target) {
        // The same kind of boost again runs on after the one already running.
        const std::string oldId = target->id.value_or("");
        // The timer is known by the old id, so it is cancelled before the id is replaced below.
        bus.Raise(
            GameEvents::SubscriptionCancel{.subscription = GameEvents::Subscription::RevenueBooster, .id = oldId});
        m_parkRevenueBoosterExpiration.erase(oldId);
        // Counts from the old end, not from now: with 600 seconds left, another 3600 make 4200.
        target->expirationDate = target->expirationDate.AddSeconds(DurationSeconds(booster));
        target->id = StoredId(booster, target->expirationDate);
        target->parkRevenueBooster = definition;
    } else {
        const auto expiry = (m_clock ? m_clock->GetCurrentDateTimeUtc() : Engine::DateTime()).AddSeconds(DurationSeconds(booster));
        target = std::make_shared<ExpirationParkRevenueBooster>(StoredId(booster, expiry), definition, expiry);
        list->push_back(target);
    }
    const std::string id = target->id.value_or("");
    // The booster is indexed before its timer is requested, because OnSubscriptionExpired ignores
    // ids that are not in the index.
    m_parkRevenueBoosterExpiration[id] = target;
    SortList();
    UpdateCurrentRevenueBoosterMultiplier();
    bus.Raise(GameEvents::SubscriptionRequest{
        .date = target->expirationDate, .subscription = GameEvents::Subscription::RevenueBooster, .id = id});
    BFTLogger::Log("[ParkRevenueBoosterService] booster " + id + " runs; park multiplier " + std::to_string(m_currentMultiplier));
}

void ParkRevenueBoosterService::ClearRevenueBooster(const std::string& storedId) { Remove(storedId, /*cancelTimer=*/true); }

// An id that is not on the list changes nothing and raises no events. The timer is cancelled only
// for an early removal; after an expiry it has already fired.
void ParkRevenueBoosterService::Remove(const std::string& storedId, bool cancelTimer) {
    auto* list = CurrentList();
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& b) { return b && b->id.value_or("") == storedId; });
    if (it == list->end()) return;
    if (cancelTimer)
        EventManager::Instance().Raise(
            GameEvents::SubscriptionCancel{.subscription = GameEvents::Subscription::RevenueBooster, .id = storedId});
    m_parkRevenueBoosterExpiration.erase(storedId);
    list->erase(it);
    SortList();
    UpdateCurrentRevenueBoosterMultiplier();
}

// Takes up the boosters saved with the park: those still running are indexed and get a timer
// again, the rest are dropped together with null entries.
void ParkRevenueBoosterService::OnParkInitialised(const GameEvents::ParkInitialised&) {
    auto* list = CurrentList();
    if (list) {
        const auto now = m_clock ? m_clock->GetCurrentDateTimeUtc() : Engine::DateTime();
        auto& bus = EventManager::Instance();
        for (auto it = list->begin(); it != list->end();) {
            auto& active = *it;
            // The comparison is strict, so a booster ending exactly now counts as over.
            if (active && now < active->expirationDate) {
                const std::string id = active->id.value_or("");
                m_parkRevenueBoosterExpiration[id] = active;
                bus.Raise(GameEvents::SubscriptionRequest{.date = active->expirationDate,
                                                          .subscription = GameEvents::Subscription::RevenueBooster,
                                                          .id = id});
                ++it;
            } else {
                // Ended while the park was not loaded.
                it = list->erase(it);
            }
        }
    }
    // Also needed when the list is empty or there is no park, as it lifts the multiplier from the
    // 0 left by OnParkUninitialised to the minimum.
    UpdateCurrentRevenueBoosterMultiplier();
}

void ParkRevenueBoosterService::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    // The current park is only the fallback. The park named by the event is preferred when it is
    // found, since the current one may already be another.
    Progress::ParkData* left = CurrentPark();
    if (m_playerService) {
        auto& parks = m_playerService->Progress().parksData;
        if (parks)
            if (auto found = parks->find(e.parkId); found != parks->end() && found->second) left = found->second.get();
    }
    // Only the timers stop. The boosters stay in the park's data with fixed end dates, so their
    // time runs on while the park is away.
    if (left && left->parkRevenueBoosters)
        for (auto& active : *left->parkRevenueBoosters)
            if (active)
                EventManager::Instance().Raise(GameEvents::SubscriptionCancel{
                    .subscription = GameEvents::Subscription::RevenueBooster, .id = active->id.value_or("")});
    m_parkRevenueBoosterExpiration.clear();
    // No park is current until the next one starts: nothing is boosted in between.
    m_currentMultiplier = 0.0f;
}

void ParkRevenueBoosterService::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription != GameEvents::Subscription::RevenueBooster) return;
    // Timers of boosters that are not indexed, such as those of a park already left, are ignored.
    if (!m_parkRevenueBoosterExpiration.contains(e.id)) return;
    Remove(e.id, /*cancelTimer=*/false);
}

// Turns a revenue booster reward into a booster without fireworks, so it extends a running one of
// the same multiplier that has none either. Other reward types are left alone.
void ParkRevenueBoosterService::OnApplyBoosterReward(const Rewards::ApplyBoosterRewardEvent& e) {
    const auto* reward = e.boosterRewardInfo;
    if (!reward || reward->rewardType != Rewards::RewardType::RevenueBooster || !reward->booster) return;
    ParkRevenueBooster booster;
    booster.id = reward->Id;
    booster.revenueMultiplier = reward->booster->multiplier;
    booster.duration = reward->booster->duration;
    booster.fireworks = false;
    AddRevenueBooster(booster);
}

}  // namespace Bustlefield::ParkFeatures

/*
 * Runs the VIP pass, from its purchase through the daily gems to its end. The pass id and dates
 * live in the player's progress, while the status, the gems due and the end of the current VIP day
 * are kept in the manager. A purchase writes the dates and requests two timed subscriptions, one
 * for the whole pass and one for the current day, and their expiry events drive the later steps.
 * Gems due are a cached figure, so UpdateAvailableDailyGems has to run before
 * CollectAvailableDailyGems can pay anything. Entering the main park sets the status again from
 * the saved dates.
 */
#include "Game/economy/offers/VIPClub.h"

#include <algorithm>

#include "Game/config/ParksRows.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/shop/PurchaseManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;
using namespace VIPClubConstants;

namespace {
constexpr const char* kTag = "VIPClub";
constexpr const char* kMainPark = "main";

// Whole days from `from` to `to` (negative when `to` is earlier).
int64_t WholeDays(Engine::DateTime from, Engine::DateTime to) { return (to - from).Days(); }
}  // namespace

VIPClubManager::VIPClubManager(IDoubleOfferManager* doubleOffers, Progress::IPlayerService* playerService,
                               Clock::IServerTimerManager* timers, Currencies::IPlayerCurrencyManager* currencies,
                               ParksSystem::IParksManager* parksManager)
    : m_doubleOffers(doubleOffers), m_playerService(playerService), m_timers(timers), m_currencies(currencies), m_parksManager(parksManager) {}

// Drops the listeners, which are bound to this object and must not be called once it is gone.
VIPClubManager::~VIPClubManager() { Dispose(); }

void VIPClubManager::Initialize() {
    // A second call does nothing, so no handler is registered twice. After Dispose the list is
    // empty and the manager can be initialised again.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &VIPClubManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::SubscriptionExpired>(this, &VIPClubManager::OnSubscriptionExpired);
    m_subscriptions.Listen<ForceRemoveVIPStatus>(this, &VIPClubManager::OnForceRemove);
    m_subscriptions.Listen<ForceVIPDailyGems>(this, &VIPClubManager::OnForceDailyGems);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &VIPClubManager::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &VIPClubManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &VIPClubManager::OnParkUninitialised);
}

void VIPClubManager::Dispose() { m_subscriptions.Clear(); }

const std::vector<Purchase>& VIPClubManager::VIPPurchases() {
    using P = Purchase;
    // Built once, on the first call. OnItemPurchased ignores a purchase that is not in this list,
    // so a new pass has to be added here to take effect.
    static const std::vector<Purchase> passes{P::VIP_Pass_1,           P::VIP_Pass_2,           P::VIP_Pass_1_B,           P::VIP_Pass_2_B,
                                              P::VIP_Pass_1_Cheap_iOS, P::VIP_Pass_2_Cheap_iOS, P::VIP_Pass_1_B_Cheap_iOS, P::VIP_Pass_2_B_Cheap_iOS};
    return passes;
}

Engine::DateTime VIPClubManager::CurrentDate() const { return m_timers ? m_timers->GetCurrentDateTimeUtc() : Engine::DateTime{}; }

// Looks only at the saved pass id, where no value and an empty string both mean no pass. It does
// not look at the end date, so callers that need a running pass must compare that themselves.
bool VIPClubManager::HasPurchasedVIPPass() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& id = m_playerService->Progress().vipPassPurchasedId;
    return id && !id->empty();
}

// True only in a main park whose content names a VIP area that the player has unlocked. Anything
// absent on the way, from the park to its saved record, gives false.
bool VIPClubManager::IsVIPExpansionReached() const {
    if (!m_parksManager || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto* park = m_parksManager->CurrentPark();
    if (!park || park->parkType != ParksSystem::ParkType::Main) return false;
    const auto* contents = m_parksManager->ParksContent();
    if (!contents) return false;
    const auto content = contents->find(park->id);
    if (content == contents->end() || content->second.vipUnlockAreaId.empty()) return false;
    const auto& record = m_playerService->Progress().currentParkData;
    return record && record->IsAreaUnlocked(content->second.vipUnlockAreaId);
}

void VIPClubManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    const auto& passes = VIPPurchases();
    if (std::find(passes.begin(), passes.end(), e.purchaseId) == passes.end()) return;
    ProcessVIPPass(e.purchaseId, e.orderId, e.isLostOrder);
}

void VIPClubManager::ProcessVIPPass(Purchase purchase, const std::string& orderId, bool isLostOrder) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    // Checked before anything is changed, so an order already delivered neither restarts the pass
    // nor pays its rewards again.
    if (auto* purchases = Shop::PurchaseManager::Instance(); purchases && purchases->IsOrderDelivered(orderId)) return;
    // Gems due from an earlier pass are paid before its dates are replaced.
    CollectAvailableDailyGems();
    auto& p = m_playerService->Progress();
    // The pass starts now even if another is still running; days left on the earlier one are not
    // added.
    p.vipStartingDate = CurrentDate();
    const auto duration = m_doubleOffers ? m_doubleOffers->GetOfferStatusDurationByPriceIngame(purchase) : std::nullopt;
    if (!duration) BFTLogger::LogError("VIP pass " + std::string(ToString(purchase)) + " has no double offer with a duration", kTag);
    // With no duration found, 0 seconds are added, so the end equals the start and no gem day can
    // build up.
    p.vipEndingDate = p.vipStartingDate.AddSeconds(duration ? static_cast<double>(duration->secondsValue) : 0.0);
    // The default date lies before the start, which makes UpdateAvailableDailyGems count from the
    // start of the new pass.
    p.vipDailyGemsCollectDate = Engine::DateTime{};
    const auto passId = m_doubleOffers ? m_doubleOffers->GetOfferIdByPriceIngame(purchase) : std::nullopt;
    p.vipPassPurchasedId = passId;
    if (passId && m_doubleOffers) {
        m_doubleOffers->ProcessCustomRewards(*passId);
        m_doubleOffers->ProcessCommonRewards(*passId, Currencies::CurrencyReason::VIP, orderId, isLostOrder);
    }
    BFTLogger::Log("VIP pass " + passId.value_or("?") + " runs until " + std::to_string(p.vipEndingDate.ToUnixMilliseconds()), kTag);
    SetAcquired();
    // Recounts from the new dates, so that the cached figure no longer belongs to the earlier
    // pass.
    UpdateAvailableDailyGems();
}

// Gems due are the whole days since the last collection times the daily value. With a pass from 1
// May 10:00 to 31 May 10:00, last collected at 4 May 10:00, and now 6 May 12:00, two whole days
// have passed; at 50 gems a day that makes 100.
void VIPClubManager::UpdateAvailableDailyGems() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto& p = m_playerService->Progress();
    if (p.vipStartingDate == Engine::DateTime{}) return;
    const Engine::DateTime from = p.vipDailyGemsCollectDate < p.vipStartingDate ? p.vipStartingDate : p.vipDailyGemsCollectDate;
    // Days after the end of the pass earn nothing, however late the player returns.
    const Engine::DateTime to = std::min(CurrentDate(), p.vipEndingDate);
    const int64_t total = WholeDays(p.vipStartingDate, p.vipEndingDate);
    // A clock earlier than the starting point gives a negative count, which becomes 0. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const int64_t days = std::clamp<int64_t>(WholeDays(from, to), 0, std::max<int64_t>(total, 0));
    const int64_t available = static_cast<int64_t>(static_cast<int32_t>(p.dailyGemsValue * static_cast<int32_t>(days)));
    // Listeners hear of the figure only when it changes, so this method can be called freely.
    if (available == m_availableDailyGems) return;
    m_availableDailyGems = available;
    EventManager::Instance().Raise(VIPAvailableDailyGemsUpdated{.m_gems = available});
}

void VIPClubManager::CheckCurrentDayFinish() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto& p = m_playerService->Progress();
    const Engine::DateTime now = CurrentDate();
    // Once the pass is over there is no next day: the date is cleared and no further request is
    // raised, which ends the daily chain.
    if (now >= p.vipEndingDate) {
        m_currentVipDayFinishDate = Engine::DateTime{};
        return;
    }
    // VIP days turn over at the time of day at which the pass ends.
    Engine::DateTime finish = now.Date() + p.vipEndingDate.TimeOfDay();
    // If the pass ends at 10:00 and it is now 6 May 12:00, today's turn has gone by and the result
    // is 7 May 10:00; at 08:00 it would be 6 May 10:00. At exactly 10:00 the next day is taken, so
    // the request never names a moment already reached.
    if (now.TimeOfDay() >= p.vipEndingDate.TimeOfDay()) finish = finish.AddDays(1);
    m_currentVipDayFinishDate = finish;
    // When this day runs out, OnSubscriptionExpired calls this method again, and so each day
    // requests the next.
    EventManager::Instance().Raise(
        GameEvents::SubscriptionRequest{.date = finish,
                                        .subscription = GameEvents::Subscription::VIPCurrentDay,
                                        .id = VIP_CURRENT_DAY_SUBSCRIPTION_ID});
}

void VIPClubManager::CollectAvailableDailyGems() {
    if (m_availableDailyGems < 1 || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& p = m_playerService->Progress();
    // Moves to the last full day mark, not to the present moment, so the part of a day already
    // passed still counts. From a start at 1 May 10:00, collecting on 6 May at 12:00 stores 6 May
    // 10:00, and the two hours are kept.
    p.vipDailyGemsCollectDate = p.vipStartingDate.AddDays(static_cast<double>(WholeDays(p.vipStartingDate, CurrentDate())));
    if (m_currencies)
        m_currencies->ChangeCurrencyValue(m_currencies->CurrentPark().HardCurrency(), m_availableDailyGems, Currencies::CurrencyReason::VIPDaily);
    BFTLogger::Log("VIP daily gems collected: " + std::to_string(m_availableDailyGems), kTag);
    // Must come after the payment, which uses the cached figure. The recount then brings it down
    // before the collected callbacks run.
    UpdateAvailableDailyGems();
    m_dailyGemsCollected.Invoke();
}

bool VIPClubManager::TryGetNextAvailableDailyGemsTime(Engine::DateTime& next) const {
    next = Engine::DateTime{};
    // The status is tested as well because the day's date can stay set after the pass has been
    // taken away.
    if (m_status == VIPStates::Available || m_currentVipDayFinishDate == Engine::DateTime{}) return false;
    next = m_currentVipDayFinishDate;
    return true;
}

// Used both for a new purchase and for a saved pass found on entering the park. It leaves the pass
// dates as they are, so they have to be in place before the call.
void VIPClubManager::SetAcquired() {
    auto& bus = EventManager::Instance();
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        bus.Raise(GameEvents::SubscriptionRequest{.date = m_playerService->Progress().vipEndingDate,
                                                  .subscription = GameEvents::Subscription::VIP,
                                                  .id = VIP_SUBSCRIPTION_ID});
    CheckCurrentDayFinish();
    // Set before the two events below, so a handler that asks the manager for its status gets the
    // new one.
    m_status = VIPStates::Acquired;
    bus.Raise(ToggleVIPButtonHUD{.state = false});
    bus.Raise(VIPStatusChanged{.state = VIPStates::Acquired});
}

// Takes back the pass id and the perks, but leaves the dates and the cached gems alone, so gems
// earned before the end can still be collected. Without loaded player data the status and the
// button still change.
void VIPClubManager::SetAvailable() {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& p = m_playerService->Progress();
        p.vipPassPurchasedId.reset();
        p.buildingSpeed = 1.0f;
        p.parkGateId = std::string(Progress::kDefaultParkGateId);
    }
    m_status = VIPStates::Available;
    auto& bus = EventManager::Instance();
    bus.Raise(VIPStatusChanged{.state = VIPStates::Available});
    bus.Raise(ToggleVIPButtonHUD{.state = true});
}

void VIPClubManager::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription == GameEvents::Subscription::VIPCurrentDay) {
        // The finished day is counted first, then the next one is requested. Other kinds of
        // subscription fall through both branches untouched.
        UpdateAvailableDailyGems();
        CheckCurrentDayFinish();
    } else if (e.subscription == GameEvents::Subscription::VIP) {
        SetAvailable();
    }
}

void VIPClubManager::OnForceRemove(const ForceRemoveVIPStatus&) {
    if (m_status != VIPStates::Acquired) return;
    SetAvailable();
    // Ends the pass in the saved dates as well, since later gem counts are capped at this date.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Progress().vipEndingDate = CurrentDate();
    auto& bus = EventManager::Instance();
    // Both requests are withdrawn, so that neither is left waiting on the dates of the removed
    // pass.
    bus.Raise(GameEvents::SubscriptionCancel{.subscription = GameEvents::Subscription::VIP, .id = VIP_SUBSCRIPTION_ID});
    bus.Raise(GameEvents::SubscriptionCancel{.subscription = GameEvents::Subscription::VIPCurrentDay,
                                             .id = VIP_CURRENT_DAY_SUBSCRIPTION_ID});
}

// Makes one more day of gems due by shifting the pass back a day instead of changing the clock.
void VIPClubManager::OnForceDailyGems(const ForceVIPDailyGems&) {
    if (m_status != VIPStates::Acquired || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& p = m_playerService->Progress();
    p.vipStartingDate = p.vipStartingDate.AddDays(-1.0);
    // Compared with the start already moved. A start of 5 May and a collection on 6 May become 4
    // and 5 May, which adds a day to the count. A pass never collected from keeps its default date
    // and gains the day through its start.
    if (p.vipDailyGemsCollectDate > p.vipStartingDate) p.vipDailyGemsCollectDate = p.vipDailyGemsCollectDate.AddDays(-1.0);
    UpdateAvailableDailyGems();
}

void VIPClubManager::OnParkExpanded(const GameEvents::ParkExpanded&) {
    EventManager::Instance().Raise(
        ToggleVIPButtonHUD{.state = IsVIPExpansionReached() && m_status == VIPStates::Available});
}

void VIPClubManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    if (e.parkId != kMainPark || !IsVIPExpansionReached()) {
        EventManager::Instance().Raise(ToggleVIPButtonHUD{.state = false});
        return;
    }
    // Counted before the status is settled, so days earned while the player was away are included
    // even if the pass has ended since.
    UpdateAvailableDailyGems();
    // HasPurchasedVIPPass has to come first: it also makes sure that the player service exists and
    // is loaded before the end date is read. A pass that has run out goes to SetAvailable, which
    // clears its id.
    if (HasPurchasedVIPPass() && CurrentDate() < m_playerService->Progress().vipEndingDate)
        SetAcquired();
    else
        SetAvailable();
}

// Only hides the button. The status, dates and gems stay as they are for the next visit.
void VIPClubManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    EventManager::Instance().Raise(ToggleVIPButtonHUD{.state = false});
}

}  // namespace Bustlefield::Shops

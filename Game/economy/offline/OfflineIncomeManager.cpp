/*
 * Turns the time a player spends away from a park into an income offer. Event handlers lead to two
 * operations: leaving or pausing goes to SaveParkLastSession, which writes the stamp
 * parkLastSession, and coming back goes to UpdateValues, which measures from that stamp, lets
 * CheckOfflineIncome price the period and request the popup, then clears the stamp. MinValue in
 * parkLastSession stands for "no stamp". While the pending seconds are not zero the stamp is
 * frozen and no further period is counted; the OfflineIncomeCollected event ends that state.
 * Initialize must run before any of this happens, since everything is driven by its subscriptions.
 */
#include "Game/economy/offline/OfflineIncomeManager.h"

#include <algorithm>
#include <cmath>

#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::OfflineIncome {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "OfflineIncome";
constexpr const char* kCollectedSaveReason = "OfflineIncomeCollected";
}

OfflineIncomeManager::OfflineIncomeManager(Config* config, Progress::IPlayerService* playerService,
                                           Clock::IServerTimerManager* clock, MoneyVaults::IMoneyVaults* moneyVaults,
                                           ParksSystem::IParksManager* parksManager)
    : m_config(config), m_playerService(playerService), m_serverTimerManager(clock), m_moneyVaultsManager(moneyVaults),
      m_parksManager(parksManager) {}

OfflineIncomeManager::~OfflineIncomeManager() { Dispose(); }

void OfflineIncomeManager::Initialize() {
    m_subscriptions.Listen<ApplicationEvents::SessionStateChanged>(this, &OfflineIncomeManager::OnSessionStateChanged);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &OfflineIncomeManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &OfflineIncomeManager::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &OfflineIncomeManager::OnParkPreviewExpansion);
    m_subscriptions.Listen<GameEvents::WorldMapCloseEvent>(this, &OfflineIncomeManager::OnWorldMapClose);
    m_subscriptions.Listen<GameEvents::OfflineIncomeCollected>(this, &OfflineIncomeManager::OnOfflineIncomeCollected);
    m_subscriptions.Listen<GameEvents::MoneyVaultAppeared>(this, &OfflineIncomeManager::OnMoneyVaultAppeared);
    m_subscriptions.Listen<GameEvents::MoneyVaultDisappeared>(this, &OfflineIncomeManager::OnMoneyVaultDisappeared);
    m_subscriptions.Listen<GameEvents::ProgressConflictPopupPressedEvent>(this, &OfflineIncomeManager::OnProgressConflictPressed);
    m_subscriptions.Listen<GameEvents::SwapAccountEvent>(this, &OfflineIncomeManager::OnSwapAccount);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &OfflineIncomeManager::OnPopupStatusChanged);
}

// The destructor calls this as well, so it can run twice on one object.
void OfflineIncomeManager::Dispose() {
    m_subscriptions.Clear();
}

// The time one vault covers, not the player's whole cap: CheckOfflineIncome multiplies it by the
// vaults bought and adds the VIP time. Returns 0 until the config has data.
float OfflineIncomeManager::GetMaxTime() const {
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return s ? s->offlineIncomeMaxTime.secondsValue : 0.0f;
}

// Null without a player service, before the player data is loaded, or when no park is current. A
// non-null result therefore also proves m_playerService, which callers use without a check of
// their own. The progress data owns the park, so each method asks again instead of keeping the
// pointer.
Progress::ParkData* OfflineIncomeManager::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

bool OfflineIncomeManager::WishingWellDone() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    return Progress::ListContains(m_playerService->Progress().completedTutorials, Tutorial::TutorialStep::WishingWell);
}

// Does nothing while saving is prevented, without a park or without a clock. Otherwise it saves
// even when the stamp is left as it was, so a pending period reaches the save with its original
// start.
void OfflineIncomeManager::SaveParkLastSession() {
    auto* park = CurrentPark();
    if (!park || m_preventSaving || !m_serverTimerManager) return;
    // An income still waiting to be collected keeps the stamp it is counted from.
    if (m_pendingOfflineIncomeSecondsFromLastSession == 0) park->parkLastSession = m_serverTimerManager->GetCurrentDateTimeUtc();
    BFTLogger::Log("SaveParkLastSession: parkLastSession=" + Engine::Invariant::Format(park->parkLastSession), kTag);
    m_playerService->Save("活跃时间");
}

// MinValue means the park is being played without a leave stamp, so the quit has to write one. A
// stamp already there comes from a pause or belongs to an income not yet collected; replacing it
// with the present moment would shorten the period.
void OfflineIncomeManager::OnApplicationQuit() {
    auto* park = CurrentPark();
    if (!m_parkInitialized || !park || park->parkLastSession.Ticks() != Engine::DateTime::MinValue().Ticks()) return;
    SaveParkLastSession();
}

// Decides whether the time since the stamp counts as an absence. secondsAway is written only after
// the early checks pass, so read it only when the result is true. A period already pending answers
// false, which keeps a second popup from being requested for the same absence.
bool OfflineIncomeManager::CanTriggerOfflinePeriod(float& secondsAway) const {
    auto* park = CurrentPark();
    if (!park || m_pendingOfflineIncomeSecondsFromLastSession != 0 || !MoneyVaultsUnlocked()) return false;
    if (m_parksManager && m_parksManager->IsWorldMapPendingToPopUp()) return false;
    if (park->parkLastSession.Ticks() == Engine::DateTime::MinValue().Ticks() || !m_serverTimerManager) return false;
    const auto now = m_serverTimerManager->GetCurrentDateTimeUtc();
    // The difference is taken in whole ticks and divided as a double before narrowing, because a
    // float cannot hold tick counts exactly. A clock that stands behind the stamp gives negative
    // seconds, which do not pass a minimum of zero or more.
    secondsAway = static_cast<float>(static_cast<double>(now.Ticks() - park->parkLastSession.Ticks()) /
                                     Engine::TimeSpan::TicksPerSecond);
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    const float minTime = s ? s->offlineIncomeMinTime.secondsValue : 0.0f;
    // The comparison is strict: with a minimum of 300 s, an absence of exactly 300 s does not
    // count. Without settings the minimum is 0.
    return secondsAway > minTime;
}

// The return path. The order matters: the period and the day count both read the stamp, so it is
// cleared last. A park without a stamp has nothing to count and leaves early.
void OfflineIncomeManager::UpdateValues(bool paused) {
    if (paused) return;
    BFTLogger::Log("获取到了时间", kTag);
    float secondsAway = 0;
    if (CanTriggerOfflinePeriod(secondsAway)) CheckOfflineIncome(secondsAway);
    auto* park = CurrentPark();
    if (!park || park->parkLastSession.Ticks() == Engine::DateTime::MinValue().Ticks()) return;
    if (m_playerService && m_serverTimerManager) {
        const auto tos = m_playerService->Progress().tosAccepted.Ticks();
        const auto now = m_serverTimerManager->GetCurrentDateTimeUtc().Ticks();
        // Whole days since tosAccepted, so a day turns at the hour of acceptance and not at
        // midnight. Accepted Monday 18:00, left Tuesday 17:00 (day 0), back Tuesday 19:00 (day 1):
        // daysOpened grows.
        const auto days = [tos](int64_t at) {
            return static_cast<int64_t>(std::floor(static_cast<double>(at - tos) / Engine::TimeSpan::TicksPerDay));
        };
        // One return adds at most one day, however long the absence: leaving on day 2 and coming
        // back on day 9 adds 1, not 7.
        if (days(now) > days(park->parkLastSession.Ticks())) park->daysOpened += 1;
    }
    // An income waiting in its popup keeps its stamp in the save until the save that pays it:
    // a run that stops before the collection offers it again, never loses it.
    if (m_pendingOfflineIncomeSecondsFromLastSession == 0) park->parkLastSession = Engine::DateTime::MinValue();
}

// Prices an absence and requests the popup if there is something to show. The log text reads the
// clock without a check; UpdateValues comes here only after CanTriggerOfflinePeriod has found one,
// and a direct caller must have one too. Returns null without a park, without settings, or when
// the time or the park's rate is not positive.
std::shared_ptr<OfflineInfo> OfflineIncomeManager::CheckOfflineIncome(float secondsAway) {
    auto* park = CurrentPark();
    const auto* s = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!park || !s) return nullptr;
    const float pending = secondsAway;
    const float rate = park->parkIncomePerMinute;
    if (pending <= 0 || rate <= 0) {
        BFTLogger::Log("No offline income: " + Engine::Invariant::Format(pending) + " s away, the park earns " +
                           Engine::Invariant::Format(rate) + " per minute",
                       kTag);
        return nullptr;
    }

    const float maxTime = s->offlineIncomeMaxTime.secondsValue;
    const bool vip = isVipAcquired && isVipAcquired();
    const float vipTime = vip ? s->vipOfflineIncomeMaxTime.secondsValue : 0.0f;
    // Without a vault manager the player counts as having one ordinary vault and no golden one.
    const int32_t bought = m_moneyVaultsManager ? m_moneyVaultsManager->MoneyVaultsBought() : 1;
    const int32_t golden = m_moneyVaultsManager ? m_moneyVaultsManager->GoldenVaultsBought() : 0;
    // Two caps: this one is for a player who owns all vaults and limits the time the popup
    // displays; the next, for the vaults really bought, limits what is paid. VIP time is added
    // once to each, not per vault.
    const float maxSeconds = maxTime * static_cast<float>(s->maxMoneyVaults) + vipTime;
    const float maxSecondsForCurrentPlayer = maxTime * static_cast<float>(bought) + vipTime;
    const float clamped = pending < 0 ? 0.0f : std::min(pending, maxSecondsForCurrentPlayer);
    // Golden vaults cover the first minutes of an absence and ordinary time follows. VIP time is
    // not part of the golden minutes, so it is paid at the ordinary rate. Both minute counts round
    // up: 61 s away counts as 2 minutes.
    const int32_t goldenMinutes = static_cast<int32_t>(std::ceil(maxTime * static_cast<float>(golden) / 60.0f));
    const int32_t minutes = static_cast<int32_t>(std::ceil(clamped / 60.0f));
    const int32_t minsAway = minutes > goldenMinutes ? minutes - goldenMinutes : 0;
    // Example: 7200 s per vault, 2 vaults of which 1 golden, no VIP, 18000 s away. The time is
    // clamped to 14400 s, or 240 minutes, split into 120 golden and 120 ordinary. At 10 per
    // minute, modifier 0.5 and golden multiplier 2, that is 1200 + 600 = 1800. An absence of 90
    // minutes would be golden throughout: 900.
    const float income = rate * s->offlineModifier * static_cast<float>(std::min(goldenMinutes, minutes)) *
                             s->goldenVaultIncomeMultiplier +
                         rate * s->offlineModifier * static_cast<float>(minsAway);

    auto info = std::make_shared<OfflineInfo>();
    info->parkId = m_playerService->Progress().currentParkId.value_or("");
    info->maxSeconds = maxSeconds;
    info->maxSecondsForCurrentPlayer = maxSecondsForCurrentPlayer;
    info->unclampedSecondsPassed = pending;
    info->clampedSecondsPassed = clamped;
    info->regularIncome = static_cast<int64_t>(std::trunc(static_cast<double>(income)));
    using Engine::Invariant::Format;
    BFTLogger::Log("GetOfflineIncomeInfo: lastSession=" + Engine::Invariant::Format(park->parkLastSession) +
                       " pending=" + Format(pending) + " vaults=" + (MoneyVaultsUnlocked() ? "True" : "False") +
                       " now=" + Format(m_serverTimerManager->GetCurrentDateTimeUtc()) +
                       "\nSeconds passed (unclamped): " + Format(pending) + "\nSeconds passed (clamped): " + Format(clamped) +
                       "\nMax seconds: " + Format(maxSecondsForCurrentPlayer) + "\nMins away: " + Format(minsAway) +
                       "\nPark income per minute: " + Format(rate) + "\nOffline modifier: " + Format(s->offlineModifier) +
                       "\nGolden vaults income multiplier: " + Format(s->goldenVaultIncomeMultiplier) +
                       "\nIncome: " + Format(info->regularIncome),
                   kTag);

    // Fractions were cut off above, so an income below 1 became 0 and asks for no popup. When this
    // test fails nothing is set pending, and UpdateValues then clears the stamp.
    if (clamped > 0 && info->regularIncome > 0 && WishingWellDone()) {
        // Pending from here until the popup reports it collected (or closed itself).
        m_pendingOfflineIncomeSecondsFromLastSession = pending;
        EventManager::Instance().Raise(
            Popups::OpenPopupRequest{.popup = Popups::Popup::OfflineIncome,
                                     .force = false,
                                     .reason = Popups::PopupReason::ForcedPopup,
                                     .metadata = Popups::MakeMetadata({{CURRENT_OFFLINE_INFO, info}})});
    } else {
        BFTLogger::Log("No offline income popup (income " + Format(info->regularIncome) +
                           (WishingWellDone() ? ")" : ", tutorial step WishingWell not done)"),
                       kTag);
    }
    // The info is returned whether or not a popup was requested; a non-null result does not mean
    // that a period is pending.
    return info;
}

void OfflineIncomeManager::OnSessionStateChanged(const ApplicationEvents::SessionStateChanged& e) {
    if (!m_parkInitialized || e.shouldIgnore) return;
    if (e.paused) SaveParkLastSession();
    else UpdateValues(false);
}

// Saving is allowed again here and not when the old park ends, because the end of the old park
// itself calls SaveParkLastSession, which must still be held back after an account or save was
// replaced.
void OfflineIncomeManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    m_preventSaving = false;
    m_parkInitialized = true;
    if (!m_returnAtParkStart) return;
    m_returnAtParkStart = false;
    UpdateValues(false);
}

void OfflineIncomeManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // Must come before the pending seconds are reset below: while they are not zero the old stamp
    // is kept. The other way round, the stamp would become the present moment and the uncollected
    // period would be lost.
    SaveParkLastSession();
    // A popup asked for and never shown (the park was left first) would hold the period pending
    // for the rest of the run: no new period, no payment, and the live offers held back. The
    // stamp it is counted from stays in the save, so the next start of that park offers it again.
    if (m_pendingOfflineIncomeSecondsFromLastSession != 0 && !m_offlinePopupShowing) {
        BFTLogger::Log("the offline income popup was not shown before the park was left: it is offered again at the park's next start", kTag);
        m_pendingOfflineIncomeSecondsFromLastSession = 0;
    }
    m_parkInitialized = false;
    // The count belongs to one park's run. Starting again at 0 lets the next park's first vault be
    // recognised as number 1 in OnMoneyVaultAppeared.
    m_numMoneyVaultsUnlocked = 0;
    m_parkExpanded = false;
    m_returnAtParkStart = false;
}

// OnParkUninitialised reads this flag: a popup on screen can still report its collection, so its
// period stays pending, while one that never appeared gives its period up.
void OfflineIncomeManager::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (e.type == Popups::Popup::OfflineIncome) m_offlinePopupShowing = e.active;
}

// From here until the park is left, a first vault appearing is taken as a result of the expansion
// and not as a player's return.
void OfflineIncomeManager::OnParkPreviewExpansion(const GameEvents::ParkPreviewExpansionEvent&) { m_parkExpanded = true; }

void OfflineIncomeManager::OnWorldMapClose(const GameEvents::WorldMapCloseEvent&) {
    if (m_parkInitialized) UpdateValues(false);
}

// Ends the pending state. Without a pending period the report changes nothing, so a repeated one
// neither clears a newer stamp nor saves. With validPark false the popup paid nothing: the stamp
// is cleared in memory, but no save is made here.
void OfflineIncomeManager::OnOfflineIncomeCollected(const GameEvents::OfflineIncomeCollected& e) {
    const bool waited = m_pendingOfflineIncomeSecondsFromLastSession != 0;
    m_pendingOfflineIncomeSecondsFromLastSession = 0;
    auto* park = CurrentPark();
    if (!waited || !park) return;
    park->parkLastSession = Engine::DateTime::MinValue();
    // The income is in the balance now: its stamp goes in the same save.
    if (e.validPark && m_playerService) m_playerService->Save(kCollectedSaveReason);
}

void OfflineIncomeManager::OnMoneyVaultAppeared(const GameEvents::MoneyVaultAppeared&) {
    m_numMoneyVaultsUnlocked += 1;
    // The first vault speaks for all: the vaults that follow raise the count and start no further
    // calculation.
    if (m_numMoneyVaultsUnlocked != 1 || m_parkExpanded) return;
    // A level's vaults appear one by one while it loads; its vault list is whole only when the park
    // starts. The popup pays only against a whole list (it closes itself otherwise, and the income
    // would go with it), so a return found during the load is counted at the start.
    if (m_parkInitialized) UpdateValues(false);
    else m_returnAtParkStart = true;
}

void OfflineIncomeManager::OnSwapAccount(const GameEvents::SwapAccountEvent&) {
    BFTLogger::Log("Another account replaces this one: no leave stamp is written until the next park starts", kTag);
    PreventSavingUntilNextPark();
}

// Keeping the local copy changes nothing, since the park and its stamp go on being this device's.
void OfflineIncomeManager::OnProgressConflictPressed(const GameEvents::ProgressConflictPopupPressedEvent& e) {
    if (e.localSelected) return;
    BFTLogger::Log("The cloud copy replaces this one: no leave stamp is written until the next park starts", kTag);
    PreventSavingUntilNextPark();
}

// Stopping at 0 matters when a vault disappears after the count was already reset: at -1, the next
// first vault would bring the count to 0 and be missed.
void OfflineIncomeManager::OnMoneyVaultDisappeared(const GameEvents::MoneyVaultDisappeared&) {
    m_numMoneyVaultsUnlocked = std::max(0, m_numMoneyVaultsUnlocked - 1);
}

}  // namespace Bustlefield::OfflineIncome

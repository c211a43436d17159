/*
 * Keeps the registry of parks and moves the player's save through a park's life: creation of its
 * record, entry, closing and clearing. The registry is built from the configuration, and the saved
 * parks are processed once the current park's record has arrived too, in either order. Entering a
 * park writes the save first and notifies listeners afterwards. Clearing one archives its dates,
 * resets its own currencies and then looks for the next park to open. Queries answer from the
 * registry and the progress record and fall back to false, null or empty while these are absent. A
 * connection retry drops the loaded state, so that the next load starts over.
 */
#include "Game/parks/ParksManager.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/utilities/FrameYieldProvider.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/faces/IParkActionsService.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;
using Engine::DateTime;

namespace {
// A missing duration counts as zero, so a park without an announcement phase starts at its base
// date.
Engine::TimeSpan SecondsOf(const std::optional<ParkInfo::Duration>& d) {
    return d ? Engine::TimeSpan::FromSeconds(d->secondsValue) : Engine::TimeSpan::Zero();
}
}  // namespace

// Without a Dispose first, only what this object owns is let go: the
// services it points at may already be gone.
ParksManager::~ParksManager() {
    *m_alive = false;
    if (m_parkTriggeredCountdownRoutine) m_parkTriggeredCountdownRoutine->Stop();
    if (m_nextPendingParkToTriggerByDateRoutine) m_nextPendingParkToTriggerByDateRoutine->Stop();
    m_subscriptions.Clear();
}

// ---- lifecycle ---------------------------------------------------------------------------
void ParksManager::Initialize() {
    // A filled subscription set means the service is already running; a second pass would register
    // each handler twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &ParksManager::OnConfigLoaded);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParksManager::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::OnPreviewExpansion>(this, &ParksManager::OnPreviewExpansion);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &ParksManager::OnRetryConnection);
    m_parkDataHook = std::make_shared<int>(0);
    if (m_playerService)
        Progress::ChainPlayerCurrentParkDataLoaded(*m_playerService, m_parkDataHook,
                                                   [this](const std::string& parkId) { OnCurrentParkDataLoaded(parkId); });
    // A configuration loaded (and announced) before this service started counts as loaded.
    if (Config::ConfigLoaded && m_config && m_config->HasData()) {
        m_configLoaded = true;
        Process();
    }
}

void ParksManager::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_parkDataHook.reset();
    StopCountdown();
    StopDatedOpening();
}

// Without a timer manager the published server time is used, so park dates do not fall back to the
// device clock here.
DateTime ParksManager::Now() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

// Null until the player data is loaded. Callers must test the result, and it should be fetched
// anew rather than kept across a reload.
Progress::ProgressData* ParksManager::ProgressRecord() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return &m_playerService->Progress();
}

void ParksManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    Process();
}

void ParksManager::OnCurrentParkDataLoaded(const std::string&) {
    m_currentParkAvailable = true;
    Process();
}

// The examination of the saved special parks runs once, on whichever of the
// configuration and the current park's record comes second.
void ParksManager::Process() {
    // If the park record arrives first, only its flag is kept; the configuration event then comes
    // through here and finishes both steps.
    if (!m_configLoaded) return;
    if (!m_parks) BuildRegistry();
    if (m_currentParkAvailable && !m_playerParksProcessed) {
        // Set before the call, so a nested Process cannot start the examination a second time.
        m_playerParksProcessed = true;
        ProcessPlayerParks();
    }
}

void ParksManager::BuildRegistry() {
    m_parks.emplace();
    m_parksContent.emplace();
    if (!m_config || !m_config->HasData()) return;
    const auto* settings = m_config->SettingsConfig();
    for (const auto& row : m_config->Parks()) {
        std::string trigger;
        // Only the first special park gets an expansion as its trigger; the other rows are built
        // with an empty one.
        if (settings && row.id == settings->firstSpecialParkId) trigger = settings->firstSpecialParkExpansionId;
        // With two rows of the same id, the second is logged and skipped together with its content
        // lookup, so the kept park is never paired with the content of the rejected row.
        if (!m_parks->try_add(row.id, ParkInfo(row, std::move(trigger)))) {
            BFTLogger::LogError("[ParksManager] the parks sheet names park " + row.id + " twice; the first row is kept");
            continue;
        }
        for (const auto& content : m_config->ParksContent())
            if (content.id == row.parkContent) {
                m_parksContent->try_add(row.id, content);  // a copy: a configuration update replaces the rows
                break;
            }
    }
}

// ---- registry ----------------------------------------------------------------------------
const ParkInfo* ParksManager::FindPark(const std::string& parkId) const {
    return m_parks ? m_parks->TryGet(parkId) : nullptr;
}

const ParkInfo* ParksManager::CurrentPark() const { return m_currentPark ? FindPark(*m_currentPark) : nullptr; }

// Before the registry is built, the configuration rows are searched directly. Once it exists, the
// registry alone decides.
bool ParksManager::HasPark(const std::string& parkId) const {
    if (m_parks) return m_parks->contains(parkId);
    if (!m_config || !m_config->HasData()) return false;
    for (auto& p : m_config->Parks())
        if (p.id == parkId) return true;
    return false;
}

// Tries the registry, then the configuration rows, then a fixed scene name. An empty scene name
// counts as missing at both steps, so the result is never empty.
std::string ParksManager::LevelSceneOf(const std::string& parkId) const {
    if (const auto* park = FindPark(parkId); park && !park->levelScene.empty()) return park->levelScene;
    if (m_config && m_config->HasData())
        for (auto& p : m_config->Parks())
            if (p.id == parkId && !p.levelScene.empty()) return p.levelScene;
    return "MainParkLevel";
}

// Makes a known park the current one. An unknown id, or the id that is already current, only fires
// the error callback and changes neither the save nor the current park.
void ParksManager::UpdateCurrentPark(const std::string& parkId, const std::string& entrySource) {
    const ParkInfo* park = FindPark(parkId);
    if ((m_currentPark && *m_currentPark == parkId) || !park) {
        m_errorUpdatingPark.Invoke(parkId);
        return;
    }
    m_currentPark = parkId;
    // Has to come before the record is looked up below: on a first entry this call creates it, and
    // without a record the visit could not be marked.
    SetupParkPersistency(parkId, std::nullopt);
    if (m_parkActionsService) m_parkActionsService->SetCurrentPark(parkId);

    if (auto* progress = ProgressRecord()) {
        auto* entry = progress->parksData ? progress->parksData->TryGet(parkId) : nullptr;
        std::shared_ptr<Progress::ParkData> record = entry ? *entry : nullptr;
        // Read before the flag is set further down, because it decides whether the starting
        // balances are granted.
        const bool visited = record && record->parkVisited;
        if (park->parkType != ParkType::Main) {
            if (!visited) {
                // The first visit's starting balances go straight into the
                // save: no ledger entry, no change notice.
                if (!progress->obscuredCurrencies) progress->obscuredCurrencies.emplace();
                for (const auto& [currency, amount] : park->initialCurrencies) {
                    int64_t& balance = (*progress->obscuredCurrencies)[currency];
                    // A currency not yet in the save starts at 0, so a grant of 50 gives 50, while
                    // an existing balance of 20 becomes 70. The saturating sum stops at the type's
                    // limit instead of overflowing.
                    balance = SaturatingAdd(balance, amount);
                }
            }
            if (park->parkType == ParkType::Special) m_playerService->AnalyticsUserData().dateTimeEventParkLastConection = Now();
        }
        // Marks the visit after the grant, so entering the park again adds no second set of
        // starting balances.
        if (record && !visited) record->parkVisited = true;
        m_playerService->SetCurrentPark(parkId);
    }
    // Listeners are told only now, when the current park, its record and the balances already
    // agree with each other.
    m_currentParkUpdated.Invoke();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::UpdateParkEvent{.parkId = parkId, .entrySource = entrySource});
    bus.Raise(Bustlefield::ParksSystem::CurrentParkUpdated{.parkId = parkId});
}

void ParksManager::SetupParkPersistency(const std::string& parkId, std::optional<DateTime> scheduledDate) {
    auto* progress = ProgressRecord();
    if (!progress) return;
    if (!progress->parksData) progress->parksData.emplace();
    // An existing record is left alone. Creating it again would move the park's dates and lose its
    // visited flag.
    if (progress->parksData->contains(parkId)) return;
    auto record = std::make_shared<Progress::ParkData>();
    const ParkInfo* park = FindPark(parkId);
    if (park && park->parkDuration) {
        // Example: with a base of 12:00, an announcement of 3600 s and a duration of 7200 s, the
        // park starts at 13:00 and finishes at 15:00. The base is the scheduled date if one is
        // given, otherwise the current time.
        const DateTime base = scheduledDate.value_or(Now());
        record->parkStartDate = base + SecondsOf(park->parkAnnouncementDuration);
        record->parkFinishDate = record->parkStartDate + SecondsOf(park->parkDuration);
    }
    (*progress->parksData)[parkId] = record;
}

void ParksManager::AddNewPersistentPark(const std::string& parkId) { SetupParkPersistency(parkId, std::nullopt); }

// Ends a park for good. The dates are archived before the record is erased, the currencies are
// reset before anyone is notified, and the search for the next park comes last, when the cleared
// park no longer counts as available.
void ParksManager::ClearPark(const std::string& parkId) {
    auto* progress = ProgressRecord();
    if (progress && progress->parksData) {
        if (auto* entry = progress->parksData->TryGet(parkId)) {
            if (auto record = *entry) {
                if (!progress->parksFinished) progress->parksFinished.emplace();
                auto& finished = *progress->parksFinished;
                bool known = false;
                for (const auto& f : finished)
                    known |= f && f->parkId == parkId && f->parkFinishDate == record->parkFinishDate;
                if (!known) {
                    auto entryFinished = std::make_shared<Progress::ParkFinishedData>();
                    entryFinished->parkId = parkId;
                    entryFinished->parkStartDate = record->parkStartDate;
                    entryFinished->parkFinishDate = record->parkFinishDate;
                    // True only for the first entry ever added to the list; the value is taken
                    // before the push below.
                    entryFinished->triggeredByProgression = finished.empty();
                    finished.push_back(entryFinished);
                }
            }
            progress->parksData->erase(parkId);
        }
    }
    StopCountdown();

    const ParkInfo* park = FindPark(parkId);
    const ParkInfo* main = FindPark(kMainParkId);
    // What the reset took from each balance, announced once every balance is 0.
    std::vector<std::pair<Currencies::Currency, int64_t>> zeroed;
    if (park && progress) {
        // The park's own currencies end with it; those it shares with the main park stay.
        if (!progress->obscuredCurrencies) progress->obscuredCurrencies.emplace();
        // Compares each currency with the main park's currency of the same kind. If the main park
        // is not in the registry there is nothing to compare with, and the park's currency is
        // reset.
        auto zeroUnlessMain = [&](Currencies::Currency own, std::optional<Currencies::Currency> mains) {
            if (mains && own == *mains) return;
            int64_t& balance = (*progress->obscuredCurrencies)[own];
            // A balance of 120 is recorded as -120. If two kinds name the same currency, the
            // second call finds 0 and records nothing, so the loss is announced once.
            if (balance != 0) zeroed.emplace_back(own, -balance);
            balance = 0;
        };
        zeroUnlessMain(park->softCurrency, main ? std::optional(main->softCurrency) : std::nullopt);
        zeroUnlessMain(park->hardCurrency, main ? std::optional(main->hardCurrency) : std::nullopt);
        zeroUnlessMain(park->specialCurrency, main ? std::optional(main->specialCurrency) : std::nullopt);
    }
    // Outside the ledger (a stopped park's filter would refuse it), but every counter and
    // follower of the balances hears the reset as the change it is.
    const std::string currentId = CurrentPark() ? CurrentPark()->id : std::string();
    for (const auto& [currency, delta] : zeroed)
        EventManager::Instance().Raise(GameEvents::CurrencyChanged{
            .parkId = currentId,
            .currency = currency,
            .delta = delta,
            .reason = Currencies::CurrencyReason::ParkFinished,
            .before = -delta,
            .after = 0});

    EventManager::Instance().Raise(GameEvents::ClearParkEvent{.parkId = parkId});
    m_specialParkAvailable.clear();
    BFTLogger::Log("Clear park: parkId=" + parkId, kSpecialParksLogTag);
    m_parkCleared.Invoke(parkId);

    // Only a park with both a first date and a repeat frequency is scheduled again by date.
    if (park && park->initialAnnouncementDate && park->triggeringFrequence) CheckParkTriggeredByDate(parkId);
    CheckPendingParks();
}

// Only special parks with a positive duration can close. The comparison is strict: a park
// finishing at 15:00 is not yet closed at exactly 15:00, only after it.
bool ParksManager::CloseCondition(const ParkInfo& park, const Progress::ParkData& record) const {
    return park.parkType == ParkType::Special && park.parkDuration && park.parkDuration->secondsValue > 0.f &&
           record.parkFinishDate < Now();
}

// A park missing from the registry or without a saved record counts as not closed, so false does
// not prove that it is running.
bool ParksManager::IsParkCloseConditionAccomplished(const std::string& parkId) const {
    const ParkInfo* park = FindPark(parkId);
    auto* progress = ProgressRecord();
    auto* entry = progress && progress->parksData ? progress->parksData->TryGet(parkId) : nullptr;
    if (!park || !entry || !*entry) return false;
    return CloseCondition(*park, **entry);
}

// Opened means started and not closed. Because closing is strict, a special park still counts as
// opened at the exact moment of its finish date.
bool ParksManager::IsParkOpened(const std::string& parkId) const {
    if (IsParkCloseConditionAccomplished(parkId)) return false;
    auto* progress = ProgressRecord();
    auto* entry = progress && progress->parksData ? progress->parksData->TryGet(parkId) : nullptr;
    if (!entry || !*entry) return false;
    return Now() >= (*entry)->parkStartDate;
}

// Searches the whole registry and returns the first match. An empty result means no park has that
// tournament, and callers have to check for it.
std::string ParksManager::GetParkByTournamentId(const std::string& tournamentId) const {
    if (m_parks)
        for (const auto& [id, park] : *m_parks)
            if (park.tournamentId == tournamentId) return id;
    BFTLogger::LogError("Could not find park with tournament id: " + tournamentId + ".");
    return {};
}

bool ParksManager::IsWorldMapPendingToPopUp() const {
    const ParkInfo* current = CurrentPark();
    auto* progress = ProgressRecord();
    if (!current || !progress || current->parkType == ParkType::Special) return false;
    const auto* content = m_parksContent ? m_parksContent->TryGet(current->id) : nullptr;
    if (!content || content->worldMapUnlockAreaId.empty() || !progress->currentParkData) return false;
    // The area must be unlocked in the current park's record, and the sign must not have been
    // shown yet; once that flag is set, this stays false.
    return Progress::ListContains(progress->currentParkData->unlockedAreas, content->worldMapUnlockAreaId) &&
           !progress->parkAvailableToBuySignShowed;
}

// Looks at the main park's record, not the current park's, so the answer does not depend on where
// the player is. An unset expansion id gives false.
bool ParksManager::FirstSpecialParkExpansionReached() const {
    auto* progress = ProgressRecord();
    auto* main = progress && progress->parksData ? progress->parksData->TryGet(kMainParkId) : nullptr;
    const std::string expansion = GetFirstSpecialParkExpansion();
    return main && *main && !expansion.empty() && Progress::ListContains((*main)->unlockedAreas, expansion);
}

std::string ParksManager::GetFirstSpecialParkExpansion() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->firstSpecialParkExpansionId : std::string();
}

bool ParksManager::FirstPassExpansionReached() const {
    auto* progress = ProgressRecord();
    auto* main = progress && progress->parksData ? progress->parksData->TryGet(kMainParkId) : nullptr;
    const std::string expansion = GetFirstPassExpansion();
    return main && *main && !expansion.empty() && Progress::ListContains((*main)->unlockedAreas, expansion);
}

std::string ParksManager::GetFirstPassExpansion() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->firstPassExpansionId : std::string();
}

std::string ParksManager::GetFirstSpecialParkId() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->firstSpecialParkId : std::string();
}

void ParksManager::OnPreviewExpansion(const GameEvents::OnPreviewExpansion& e) {
    const std::string expansion = GetFirstSpecialParkExpansion();
    // The empty test matters: without a configured expansion, an event with an empty chunk id
    // would otherwise count as a match.
    if (!expansion.empty() && e.newChunkId == expansion) m_parkPortalPreview.Invoke();
}

void ParksManager::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    const std::string expansion = GetFirstSpecialParkExpansion();
    // Other expansions are ignored, and so is this one while there is no registry to look the park
    // up in.
    if (expansion.empty() || e.id != expansion || !m_parks) return;
    CheckParkTriggeredByExpansion(GetFirstSpecialParkId(), true);
}

// Returns the service to its state before loading, but keeps the subscriptions, so the next
// configuration event rebuilds the registry. The routines are stopped before the data is dropped.
void ParksManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    if (m_parks)
        for (auto& [id, park] : *m_parks) park.Dispose();
    StopCountdown();
    StopDatedOpening();
    m_configLoaded = false;
    m_currentParkAvailable = false;
    m_playerParksProcessed = false;
    m_parks.reset();
    m_parksContent.reset();
    // Without this, entering the same park after the retry would be refused as already current.
    m_currentPark.reset();
    m_specialParkAvailable.clear();
    m_listPendingParks.clear();
    m_nextParkOpeningRequestByDate.reset();
}

}  // namespace Bustlefield::ParksSystem

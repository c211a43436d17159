// The scheduling half of the parks registry: the session-start examination,
// the two triggers, the pending openings, the countdown of the available
// special park and the dated-opening routine. Both routines poll the game
// clock once a second, so a clock jump (a resume re-fetch) is seen within a second.
#include <cmath>

#include "Engine/Time/Invariant.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/utilities/FrameYieldProvider.h"
#include "Game/parks/ParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using Engine::DateTime;
using Engine::TimeSpan;

namespace {
// A duration missing from the park's settings counts as zero, so it adds nothing to the dates
// built from it.
TimeSpan SecondsOf(const std::optional<ParkInfo::Duration>& d) {
    return d ? TimeSpan::FromSeconds(d->secondsValue) : TimeSpan::Zero();
}
Engine::WaitCondition OneSecond() {
    // The wait is built on the first call and shared by both routines afterwards; each call hands
    // out a condition made from it.
    static const auto wait = Utilities::FrameYieldProvider::WaitForSecondsRealTime(1.f);
    return static_cast<Engine::WaitCondition>(*wait);
}
}  // namespace

void ParksManager::ProcessPlayerParks() {
    // The pending list is rebuilt from the saved progress and the park settings, so running the
    // examination again leaves no stale requests.
    m_listPendingParks.clear();
    auto* progress = ProgressRecord();
    if (!progress || !m_parks) return;
    BFTLogger::Log("Examining the saved special parks at " + Engine::Invariant::Format(Now()), kSpecialParksLogTag);

    if (progress->parksData) {
        // A copy: triggering may write records.
        std::vector<std::pair<std::string, std::shared_ptr<Progress::ParkData>>> saved(progress->parksData->begin(),
                                                                                    progress->parksData->end());
        // A saved record is skipped when its park is no longer configured, the record is null, or
        // the park is not a special one.
        for (const auto& [id, record] : saved) {
            const ParkInfo* park = FindPark(id);
            if (!park || !record || park->parkType != ParkType::Special) continue;
            if (CloseCondition(*park, *record)) {
                // Closed while the game was away: on offer until its results are shown.
                m_specialParkAvailable = id;
                // The player is put back in the main park, so the session does not go on inside a
                // park that has closed.
                progress->currentParkId = kMainParkId;
                BFTLogger::Log("Park closed while away: parkId=" + id, kSpecialParksLogTag);
            } else if (m_specialParkAvailable.empty()) {
                // Only one special park can be on offer, so a running park is resumed only when
                // none has been chosen earlier in the loop.
                TriggerPark(id, std::nullopt);
            }
        }
    }
    // Runs after the saved records, so a park resumed above already fills the offer and expansion
    // parks queue behind it. The pending check comes last, when the list is complete.
    for (const auto& [id, park] : *m_parks) {
        if (park.parkType != ParkType::Special) continue;
        if (!park.triggerParkExpansionId.empty() && progress->currentParkData &&
            Progress::ListContains(progress->currentParkData->unlockedAreas, park.triggerParkExpansionId))
            CheckParkTriggeredByExpansion(id, false);
        if (park.initialAnnouncementDate && park.triggeringFrequence) CheckParkTriggeredByDate(id);
    }
    CheckPendingParks();
}

bool ParksManager::IsPending(const std::string& parkId) const {
    for (const auto& r : m_listPendingParks)
        if (r.ParkId() == parkId) return true;
    return false;
}

void ParksManager::RemovePending(const std::string& parkId, ParkOpeningReason reason) {
    // Matches the reason as well as the id, because one park can wait for both an expansion and a
    // date. Erasing ends the loop at once, as the iterator is no longer valid.
    for (auto it = m_listPendingParks.begin(); it != m_listPendingParks.end(); ++it)
        if (it->ParkId() == parkId && it->Reason() == reason) {
            m_listPendingParks.erase(it);
            return;
        }
}

bool ParksManager::PlayerFinishedParkPreviously(const std::string& parkId) const {
    auto* progress = ProgressRecord();
    if (!progress || !progress->parksFinished) return false;
    for (const auto& f : *progress->parksFinished)
        if (f && f->parkId == parkId) return true;
    return false;
}

void ParksManager::CheckParkTriggeredByExpansion(const std::string& parkId, bool force) {
    auto* progress = ProgressRecord();
    if (!progress || !FindPark(parkId)) return;
    // A park with a saved record has already been triggered. The force flag does not lift this; it
    // lifts only the rule that a finished park is not offered again by its expansion.
    if (progress->parksData && progress->parksData->contains(parkId)) return;
    if (!force && PlayerFinishedParkPreviously(parkId)) return;
    // With the offer free the park opens now; otherwise it queues, at most once while any request
    // for it is pending.
    if (m_specialParkAvailable.empty())
        TriggerPark(parkId, std::nullopt);
    else if (!IsPending(parkId))
        m_listPendingParks.emplace_back(parkId, ParkOpeningReason::ParkExpansion, std::nullopt);
}

void ParksManager::CheckParkTriggeredByDate(const std::string& parkId) {
    auto* progress = ProgressRecord();
    const ParkInfo* park = FindPark(parkId);
    if (!progress || !park || !park->initialAnnouncementDate || !park->triggeringFrequence) return;
    // Refusing pending ids means a caller that wants a fresh date must first remove the old
    // request, as the dated routine does.
    if ((progress->parksData && progress->parksData->contains(parkId)) || IsPending(parkId)) return;
    // The request is only queued here; CheckPendingParks decides which dated request gets the
    // routine.
    m_listPendingParks.emplace_back(parkId, ParkOpeningReason::Date, GetNextOpeningAnnouncementDate(parkId));
}

void ParksManager::CheckPendingParks() {
    if (m_listPendingParks.empty()) return;
    // Expansion requests go before dated ones, and only one is taken because TriggerPark fills the
    // offer.
    if (m_specialParkAvailable.empty()) {
        for (auto it = m_listPendingParks.begin(); it != m_listPendingParks.end(); ++it)
            if (it->Reason() == ParkOpeningReason::ParkExpansion) {
                // The id is copied before the erase destroys the request, and the request is gone
                // before TriggerPark runs listeners that may look at the list. The loop then
                // stops, since its iterator is spent.
                const std::string id = it->ParkId();
                m_listPendingParks.erase(it);
                TriggerPark(id, std::nullopt);
                break;
            }
    }
    // One routine serves all dated requests, so it waits for the earliest. With requests for the
    // 5th and the 3rd, the 3rd is chosen; on equal dates the one queued first stays.
    const ParkOpeningRequest* earliest = nullptr;
    for (const auto& r : m_listPendingParks)
        if (r.Reason() == ParkOpeningReason::Date && r.NextOpeningAnnouncementDate() &&
            (!earliest || *r.NextOpeningAnnouncementDate() < *earliest->NextOpeningAnnouncementDate()))
            earliest = &r;
    if (!earliest) return;
    // Restarting is skipped when the running routine already waits for the same park and date, so
    // frequent calls here do not disturb it.
    const bool alreadyRunning = DatedOpeningRunning() && m_nextParkOpeningRequestByDate &&
                                m_nextParkOpeningRequestByDate->ParkId() == earliest->ParkId() &&
                                m_nextParkOpeningRequestByDate->NextOpeningAnnouncementDate() ==
                                    earliest->NextOpeningAnnouncementDate();
    // A copy is passed, so the request stays valid even if the pending list changes while the
    // opening is being started.
    if (!alreadyRunning) TriggerCountdownDateNextOpeningRequest(ParkOpeningRequest(*earliest));
}

void ParksManager::TriggerPark(const std::string& parkId, std::optional<DateTime> scheduledDate) {
    BFTLogger::Log("TriggerPark: parkId=" + parkId, kSpecialParksLogTag);
    // The offer is marked taken before records are written and listeners run, so a check made from
    // a listener sees it occupied.
    m_specialParkAvailable = parkId;
    SetupParkPersistency(parkId, scheduledDate);
    auto* progress = ProgressRecord();
    auto* entry = progress && progress->parksData ? progress->parksData->TryGet(parkId) : nullptr;
    // The countdown needs the record that SetupParkPersistency leaves in parksData; without one
    // the park is still announced to listeners, but no countdown runs.
    if (entry && *entry) {
        // The announcement runs until the start date: a run shorter than it never sees the park open.
        if (Now() < (*entry)->parkStartDate)
            BFTLogger::Log("Park announced: parkId=" + parkId + ", opens " + Engine::Invariant::Format((*entry)->parkStartDate) +
                               ", closes " + Engine::Invariant::Format((*entry)->parkFinishDate),
                           kSpecialParksLogTag);
        StartCountdown(parkId, *entry);
    }
    m_parkAvailable.Invoke(parkId);
    VEventManager::EventManager::Instance().Raise(GameEvents::ParkTriggeredEvent{.parkId = parkId});
}

Engine::DateTime ParksManager::GetParkCloseDateFromAnnouncementDate(const std::string& parkId, DateTime announcementDate) const {
    const ParkInfo* park = FindPark(parkId);
    if (!park) return announcementDate;
    // For an announcement at 12:00 with one hour of notice and a two-hour run, this gives 15:00.
    // An unknown park returns the announcement date unchanged.
    return announcementDate + SecondsOf(park->parkAnnouncementDuration) + SecondsOf(park->parkDuration);
}

Engine::DateTime ParksManager::GetNextOpeningAnnouncementDate(const std::string& parkId) const {
    const ParkInfo* park = FindPark(parkId);
    const DateTime now = Now();
    if (!park || !park->initialAnnouncementDate) return now;
    const DateTime first = *park->initialAnnouncementDate;
    if (first >= now) return first;
    const int64_t period =
        park->triggeringFrequence ? static_cast<int64_t>(park->triggeringFrequence->secondsValue) * TimeSpan::TicksPerSecond : 0;
    // A period under a second cannot be scheduled; the first date stands.
    if (period <= 0) return first;
    // Counts periods since the first date. With a first date on day 0, a 7-day period and now on
    // day 16, d is about 2.29, so current is day 14 and the rounded-up date below is day 21.
    const double d = static_cast<double>((now - first).Ticks()) / static_cast<double>(period);
    const DateTime current = first.AddTicks(static_cast<int64_t>(std::floor(d)) * period);
    const DateTime close = GetParkCloseDateFromAnnouncementDate(parkId, current);
    bool finished = false;
    // A finished run is recognised by its exact close date, so finishing an earlier run of the
    // same park does not rule out the current one.
    if (auto* progress = ProgressRecord(); progress && progress->parksFinished)
        for (const auto& f : *progress->parksFinished) finished |= f && f->parkId == parkId && f->parkFinishDate == close;
    // In the example, a park that closes 3 days after its announcement ends on day 17, so day 14
    // is still returned on day 16 unless that run was finished; a 1-day run has closed and gives
    // day 21.
    if (close >= now && !finished) return current;
    return first.AddTicks(static_cast<int64_t>(std::ceil(d)) * period);
}

// ---- the countdown of the available special park ---------------------------------------------
bool ParksManager::CountdownRunning() const {
    return m_parkTriggeredCountdownRoutine && m_parkTriggeredCountdownRoutine->IsRunning();
}

bool ParksManager::DatedOpeningRunning() const {
    return m_nextPendingParkToTriggerByDateRoutine && m_nextPendingParkToTriggerByDateRoutine->IsRunning();
}

void ParksManager::StartCountdown(const std::string& parkId, std::shared_ptr<Progress::ParkData> record) {
    StopCountdown();
    if (!m_asyncProcessor) {
        BFTLogger::LogError("[ParksManager] no routine runner: the countdown of " + parkId + " cannot run",
                            kSpecialParksLogTag);
        return;
    }
    // Each start takes a new number, and a routine holding an older one leaves at its next check.
    const uint64_t generation = ++m_countdownGeneration;
    auto handle = m_asyncProcessor->StartRoutine(TriggeredCountdownParkRoutine(parkId, std::move(record), m_alive, generation));
    // The routine may end, or a listener may replace it, before StartRoutine returns. The handle
    // is kept only if this start is still the latest and still running, so a newer handle is not
    // overwritten.
    if (generation == m_countdownGeneration && handle && handle->IsRunning()) m_parkTriggeredCountdownRoutine = handle;
}

void ParksManager::StopCountdown() {
    // The number changes even when no handle is stored, which also retires a routine whose start
    // has not yet returned.
    ++m_countdownGeneration;
    // The handle stops its routine by itself, whatever became of the runner.
    if (m_parkTriggeredCountdownRoutine) m_parkTriggeredCountdownRoutine->Stop();
    m_parkTriggeredCountdownRoutine.reset();
}

Engine::Routine ParksManager::TriggeredCountdownParkRoutine(std::string parkId, std::shared_ptr<Progress::ParkData> record,
                                                            std::shared_ptr<bool> alive, uint64_t generation) {
    // The shared flag is read first, so the manager's members are left alone once it is false. The
    // check follows every wait, as anything may have changed meanwhile.
    auto live = [this, alive, generation] { return *alive && generation == m_countdownGeneration; };
    bool announced = false;
    if (Now() < record->parkStartDate) {
        // The dates are read from the shared record on each pass, so a change made to the record
        // during the wait takes effect within a second.
        while ((record->parkStartDate - Now()).Ticks() > 0) {
            co_await OneSecond();
            if (!live()) co_return;
        }
        BFTLogger::Log("Park announcement finished: parkId=" + parkId, kSpecialParksLogTag);
        m_parkAnnouncementCountdownFinished.Invoke(parkId);
        // Listeners of the finished announcement may stop or replace this countdown, so it is
        // checked again before going on.
        if (!live()) co_return;
        announced = true;
    }
    // A countdown begun after the finish ends quietly: the session start offers
    // that park's results. One that saw the opening must see the end too, even
    // when the clock jumped over the whole window at once (a resume after days),
    // or the closed park would stay in play for the rest of the session.
    if (!announced && Now() >= record->parkFinishDate) {
        if (generation == m_countdownGeneration) m_parkTriggeredCountdownRoutine.reset();
        co_return;
    }
    while ((record->parkFinishDate - Now()).Ticks() > 0) {
        co_await OneSecond();
        if (!live()) co_return;
    }
    BFTLogger::Log("Park finished: parkId=" + parkId, kSpecialParksLogTag);
    // The handle goes first: a listener may clear the park, or trigger the next one, at once.
    m_parkTriggeredCountdownRoutine.reset();
    // Retires this run's number, so StartCountdown will not store its handle if the run ended
    // before the start returned. Nothing of the manager is touched after the listeners are called.
    ++m_countdownGeneration;
    m_parkCountdownFinished.Invoke(parkId);
}

// ---- the dated openings --------------------------------------------------------------------
void ParksManager::StopDatedOpening() {
    ++m_datedGeneration;
    // The handle stops its routine by itself, whatever became of the runner.
    if (m_nextPendingParkToTriggerByDateRoutine) m_nextPendingParkToTriggerByDateRoutine->Stop();
    m_nextPendingParkToTriggerByDateRoutine.reset();
}

void ParksManager::TriggerCountdownDateNextOpeningRequest(const ParkOpeningRequest& request) {
    StopDatedOpening();
    // Remembered even when no runner exists. CheckPendingParks compares it together with the
    // running state, so a request without a routine is started again on the next check.
    m_nextParkOpeningRequestByDate = request;
    BFTLogger::Log("Park candidate to trigger by date: parkId=" + request.ParkId() + ", date=" +
                       Engine::Invariant::Format(request.NextOpeningAnnouncementDate().value_or(DateTime())),
                   kSpecialParksLogTag);
    if (!m_asyncProcessor) {
        BFTLogger::LogError("[ParksManager] no routine runner: the dated opening of " + request.ParkId() + " cannot run",
                            kSpecialParksLogTag);
        return;
    }
    const uint64_t generation = ++m_datedGeneration;
    auto handle = m_asyncProcessor->StartRoutine(NextParkToTriggerOnDateTimeRoutine(request, m_alive, generation));
    if (generation == m_datedGeneration && handle && handle->IsRunning()) m_nextPendingParkToTriggerByDateRoutine = handle;
}

Engine::Routine ParksManager::NextParkToTriggerOnDateTimeRoutine(ParkOpeningRequest request, std::shared_ptr<bool> alive,
                                                                 uint64_t generation) {
    // The same guard as in the countdown, but with its own number: stopping a dated opening leaves
    // the park's countdown running, and the reverse.
    auto live = [this, alive, generation] { return *alive && generation == m_datedGeneration; };
    const std::string parkId = request.ParkId();
    const DateTime date = request.NextOpeningAnnouncementDate().value_or(DateTime());
    while (Now() < date) {
        co_await OneSecond();
        if (!live()) co_return;
    }
    const DateTime close = GetParkCloseDateFromAnnouncementDate(parkId, date);
    bool closeDateAchieved = false;
    for (;;) {
        // The window is tested before the other conditions, so a park blocked until after its
        // close date is given up instead of opened late. At exactly the close date it may still
        // open.
        closeDateAchieved = Now() > close;
        if (closeDateAchieved) break;
        // Dated parks wait for the first special park to be finished and for no other to be on offer.
        if (!m_specialParkAvailable.empty() || !FirstSpecialParkExpansionReached() ||
            !PlayerFinishedParkPreviously(GetFirstSpecialParkId())) {
            co_await OneSecond();
            if (!live()) co_return;
            continue;
        }
        TriggerPark(parkId, date);
        // Only the manager's life is checked here. Even if a listener started another dated
        // opening, this request has been used and must still leave the pending list.
        if (!*alive) co_return;
        break;
    }
    BFTLogger::Log(std::string("Remove park as candidate to trigger by date: parkId=") + parkId +
                       ", closeDateAchieved=" + (closeDateAchieved ? "True" : "False"),
                   kSpecialParksLogTag);
    // Must come before the re-queue below, which ignores a park that is still pending.
    RemovePending(parkId, ParkOpeningReason::Date);
    // Skipped when a newer opening has taken over, so its handle and request are not wiped.
    if (generation == m_datedGeneration) {
        // This opening is done: the re-check below may start the next one.
        m_nextPendingParkToTriggerByDateRoutine.reset();
        m_nextParkOpeningRequestByDate.reset();
        ++m_datedGeneration;
    }
    // A missed window queues the park again with a newly computed date; a park that was triggered
    // is not queued again here.
    if (closeDateAchieved) CheckParkTriggeredByDate(parkId);
    // Picks the next request now that the handle is cleared, so the routine that is ending is not
    // mistaken for a running one.
    CheckPendingParks();
}

// ---- developer panel ------------------------------------------------------------------------
void ParksManager::DebugReschedulePark(double seconds) {
    if (m_specialParkAvailable.empty()) return;
    const ParkInfo* park = FindPark(m_specialParkAvailable);
    auto* progress = ProgressRecord();
    auto* entry = progress && progress->parksData ? progress->parksData->TryGet(m_specialParkAvailable) : nullptr;
    if (park && park->parkDuration && entry && *entry) {
        // This shares the saved record, so the new dates go into the progress data itself. With 10
        // seconds and a one-hour run, the park opens 10 seconds from now and closes an hour after
        // that.
        auto record = *entry;
        record->parkStartDate = Now().AddSeconds(seconds);
        record->parkFinishDate = record->parkStartDate + SecondsOf(park->parkDuration);
        // Replaces the old countdown, so the announcement phase is played through again for the
        // new start date.
        StartCountdown(m_specialParkAvailable, record);
    }
    m_currentParkUpdated.Invoke();
}

}  // namespace Bustlefield::ParksSystem

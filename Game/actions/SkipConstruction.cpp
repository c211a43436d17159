/*
 * Ends or shortens a building's running timer, for gems, for a watched advertisement or for free.
 * Query decides whether a timer runs and what the skip costs, and Execute asks it again before
 * acting. Ad and Free share ApplyCut, which moves the saved end date earlier, whereas Gems leaves
 * the date alone and raises an event inside the ledger's debit that finishes the ride. The helpers
 * read the same saved record, whose evolving flag selects the evolution's date and cut over the
 * building's.
 */
#include "Game/actions/SkipConstruction.h"

#include <cmath>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

// Floors before the cast, so 12.9 gives 12 and a timer half a second past its end gives -1, not 0.
// The saturating cast keeps a huge span within the 32-bit range.
int32_t SkipConstruction::WholeSeconds(double seconds) { return SaturatingCast<int32_t>(std::floor(seconds)); }

namespace {

// Works on a record the caller already looked up. A missing catalogue, row or evolution level
// gives zeros, which Query turns into Unavailable because a cut of 0 seconds is no cut.
SkipConstruction::Cut CutOf(const ActionContext& ctx, const std::string& id, const Progress::BuildingsData& record) {
    if (!ctx.buildings) return {};
    if (record.evolving) {
        auto evolution = ctx.buildings->GetEvolutionByLevel(id, record.evolutionLevel);
        return evolution ? SkipConstruction::Cut{evolution->videoDurationDecrease().secondsValue, evolution->videoMaxAmount()}
                         : SkipConstruction::Cut{};
    }
    const auto* row = ctx.buildings->GetBuilding(id);
    return row ? SkipConstruction::Cut{row->videoDurationDecrease.secondsValue, row->videoMaxAmount} : SkipConstruction::Cut{};
}

// The fireworks festival's reload runs in its build date: a timer like a construction's.
bool Reloading(const ActionContext& ctx, const std::string& id, const Progress::BuildingsData& record) {
    const auto* row = ctx.buildings ? ctx.buildings->GetBuilding(id, false) : nullptr;
    // The date alone tells whether a reload runs, and it must lie strictly ahead: at the very
    // second it ends, nothing is left to skip.
    return row && row->type == ParkBuildings::BuildingType::Fireworks && record.buildDate > ctx.Now();
}

// The two flags count whatever the date says, so a construction whose date has passed still runs
// here until its flag is cleared.
bool TimerRuns(const ActionContext& ctx, const std::string& id, const Progress::BuildingsData& record) {
    return record.building || record.evolving || Reloading(ctx, id, record);
}

// Negative once the end date has passed.
int32_t SecondsLeft(const ActionContext& ctx, const Progress::BuildingsData& record) {
    const Engine::DateTime end = record.evolving ? record.evolveDate : record.buildDate;
    return SkipConstruction::WholeSeconds((end - ctx.Now()).TotalSeconds());
}

// The cut of one advertisement (or of a free one): an earlier end date, counted and saved.
void ApplyCut(const ActionContext& ctx, const std::string& id) {
    // The record is looked up again because an advertisement may end long after Query allowed it,
    // and the timer can have finished meanwhile.
    auto record = ctx.RecordOf(id);
    if (!record || !TimerRuns(ctx, id, *record)) {
        BFTLogger::LogError("[SkipConstruction] " + id + " finished before its advertisement did: nothing to cut");
        return;
    }
    const SkipConstruction::Cut cut = CutOf(ctx, id, *record);
    // Measured before the date moves, so the report gives the time before the skip: with 600
    // seconds left and a cut of 300 it says 600.
    const int32_t before = SecondsLeft(ctx, *record);
    // Query compares this count with the limit: with a limit of 3, counts 0 to 2 still allow a cut
    // and 3 refuses it.
    record->skipped_by_ads += 1;
    // A reference, so the assignment below changes the saved record itself; the choice must match
    // the one in SecondsLeft.
    Engine::DateTime& end = record->evolving ? record->evolveDate : record->buildDate;
    end = end.AddSeconds(-cut.seconds);
    auto& bus = VEventManager::EventManager::Instance();
    // Raised after the date has moved, because listeners read the new date from the record.
    bus.Raise(GameEvents::BuildingSkipTime{.buildingId = id});
    bus.Raise(GameEvents::SkipTimerEvent{.timerType = record->evolving ? "evolution" : "new_ride",
                                         .result = "ads",
                                         .gemsSpentToSkip = 0,
                                         .adSecondsSkipped = SkipConstruction::WholeSeconds(cut.seconds),
                                         .timerSecondsBeforeSkipping = before,
                                         .id = id});
    // Saved last, so the new date, the count and whatever the listeners changed go into one save.
    ctx.playerService->Save(SkipConstruction::kSaveReason, false);
}

}  // namespace

// The prefix selects the helper above; the bare name would mean this method. No record gives
// zeros.
SkipConstruction::Cut SkipConstruction::CutOf(const ActionContext& ctx, const std::string& buildingId) {
    auto record = ctx.RecordOf(buildingId);
    return record ? Actions::CutOf(ctx, buildingId, *record) : Cut{};
}

// The texts are indexed by the enum's value, so their order must follow SkipKind's.
std::string SkipConstruction::Describe() const {
    static const char* const kinds[] = {"gems", "ad", "free"};
    return "skip " + m_buildingId + " (" + kinds[static_cast<int>(m_kind)] + ")";
}

ActionQuery SkipConstruction::Query() const {
    auto record = m_ctx.RecordOf(m_buildingId);
    if (!record || !m_ctx.ledger || !m_ctx.buildings) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // Fetched before the other checks because the refusals below carry the currency too.
    const auto hard = m_ctx.ledger->CurrentPark().HardCurrency();
    if (!TimerRuns(m_ctx, m_buildingId, *record)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, hard);
    if (m_kind == SkipKind::Gems) {
        const int64_t price = m_ctx.buildings->GetSkipPrice(record->evolving ? record->evolveDate : record->buildDate);
        // The timer ran out meanwhile: nothing left to sell.
        if (price < 1) return ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, hard);
        // The refusal carries the price, so the caller can tell how much is missing.
        if (m_ctx.ledger->GetCurrency(hard) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, hard);
        return ActionQuery::Allow(price, hard);
    }
    const Cut cut = Actions::CutOf(m_ctx, m_buildingId, *record);
    // From here on only Ad and Free remain. The cut is checked before the limit, so a building
    // without a cut is plainly Unavailable and does not get the used-up text.
    if (cut.seconds <= 0) return ActionQuery::Refuse(ActionRefusal::Unavailable, 0, hard);
    if (record->skipped_by_ads >= cut.limit) return ActionQuery::Refuse(ActionRefusal::Unavailable, 0, hard, kCutsUsedUpText);
    if (m_kind == SkipKind::Ad && !m_ctx.showRewardedAd) return ActionQuery::Refuse(ActionRefusal::Unavailable, 0, hard);
    if (m_kind == SkipKind::Free && !m_ctx.playerService->Ads().remove_ads_purchased)
        return ActionQuery::Refuse(ActionRefusal::Unavailable, 0, hard);
    return ActionQuery::Allow(0, hard);
}

ActionResult SkipConstruction::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) return ActionResult::From(q);
    const std::string id = m_buildingId;
    if (m_kind == SkipKind::Ad) {
        // The cut waits for the advertisement's success; the action may be gone by then.
        m_ctx.showRewardedAd(kAdPlacement, [ctx = m_ctx, id] { ApplyCut(ctx, id); });
        return ActionResult::Ok();
    }
    if (m_kind == SkipKind::Free) {
        // Query passed just now, so the timer still runs; the event for the free watch follows the
        // cut.
        ApplyCut(m_ctx, id);
        VEventManager::EventManager::Instance().Raise(GameEvents::AdFreeWatchEvent());
        return ActionResult::Ok();
    }
    auto record = m_ctx.RecordOf(id);
    // The flag, timer type and time left are copied before paying: the ride finishes inside the
    // debit, and the record would then no longer describe the skipped timer.
    const bool evolving = record->evolving;
    const std::string timerType = evolving ? "evolution" : "new_ride";
    const int32_t before = SecondsLeft(m_ctx, *record);
    auto* player = m_ctx.playerService;
    const int64_t price = q.price;
    // The ride finishes inside the payment, before the ledger announces the change.
    const auto reason = evolving ? Currencies::CurrencyReason::EvolutionSkipTimer : Currencies::CurrencyReason::SkipTimer;
    // The spend's report names the ride whose timer it skipped.
    const auto paidFor = Currencies::PaidFor(Currencies::kPaidForRide, id);
    // The lambda first finishes the ride, then reports, then saves, so the save holds the finished
    // state. It captures values and the player service, not this action.
    const bool paid = m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, price, reason, paidFor, [id, timerType, price, before, player] {
        auto& bus = VEventManager::EventManager::Instance();
        bus.Raise(GameEvents::BuildingTimerSkipped{.buildingId = id});
        bus.Raise(GameEvents::SkipTimerEvent{.timerType = timerType,
                                             .result = "gems",
                                             .gemsSpentToSkip = static_cast<int32_t>(price),
                                             .adSecondsSkipped = 0,
                                             .timerSecondsBeforeSkipping = before,
                                             .id = id});
        player->Save(kSaveReason, false);
    });
    // The ledger has the last word even though Query saw enough currency; its refusal is reported
    // as a lack of currency.
    if (!paid) {
        BFTLogger::LogError("[SkipConstruction] the ledger refused " + std::to_string(price) + " for " + id + ": nothing skipped");
        return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, q.currency));
    }
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions

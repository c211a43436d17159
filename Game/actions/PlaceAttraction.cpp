/*
 * Places a ride in a numbered slot by settling its cost, writing the construction into the save
 * record and then announcing it. Execute() repeats the whole of Query() first, and each refusal
 * returns before the record is touched, so a failed attempt leaves no half-started build. Slot
 * numbers count from 1 here and in the save's slot names, but from 0 in the event.
 */
#include "Game/actions/PlaceAttraction.h"

#include <algorithm>
#include <any>
#include <map>
#include <memory>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Currencies::Currency;
using Currencies::CurrencyReason;
using ParkBuildings::BuildingCategory;

namespace {
constexpr const char* kTag = "[PlaceAttraction] ";
}  // namespace

PlaceAttraction::PlaceAttraction(ActionContext ctx, std::string buildingId, int32_t slotNumber, IParkActionTarget* feedback)
    : m_ctx(ctx), m_buildingId(std::move(buildingId)), m_slotNumber(slotNumber), m_feedback(feedback) {}

// The occupancy check and the write into the save both use this text as the slot's key. Changing
// it would stop slots in existing saves from matching.
std::string PlaceAttraction::SlotName(int32_t slotNumber) { return "Slot " + std::to_string(slotNumber); }

std::string PlaceAttraction::Describe() const { return "place " + m_buildingId + " in " + SlotName(m_slotNumber); }

const ParkBuildings::BuildingInfo* PlaceAttraction::Info() const { return m_ctx.InfoOf(m_buildingId); }

// Answers false while the player's data is not loaded, and a missing list counts as an empty one.
bool PlaceAttraction::IsFree() const {
    if (!m_ctx.playerService || !m_ctx.playerService->IsPlayerDataLoaded()) return false;
    const auto& free = m_ctx.playerService->Progress().firstFreeBuildings;
    return free && std::find(free->begin(), free->end(), m_buildingId) != free->end();
}

ActionQuery PlaceAttraction::Query() const {
    auto* park = m_ctx.CurrentPark();
    const auto* info = Info();
    // A slot number below 1 is refused because the event's index, one less, would turn negative.
    if (!park || !m_ctx.ledger || !info || info->category() != BuildingCategory::Attraction || m_slotNumber < 1 ||
        !park->GetBuildingData(m_buildingId))
        return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const auto record = park->GetBuildingData(m_buildingId);
    // Covers the ride and the slot alike, and comes before any price: a ride that already stands
    // is AlreadyDone even when the balance is short.
    if (record->building || park->IsAttractionPlaced(m_buildingId) || park->GetBuildingForSlot(SlotName(m_slotNumber)))
        return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
    const Currency currency = m_ctx.ledger->GetCurrencyWithType(info->currencyType());
    // Returns before the price is read, so a free ride is allowed with an empty balance.
    if (IsFree()) return ActionQuery::Allow(0, currency);
    const int64_t price = info->unlockCost();
    if (m_ctx.ledger->GetCurrency(currency) < price)
        return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

ActionResult PlaceAttraction::Execute() {
    const ActionQuery q = Query();
    if (!q.Allowed()) {
        BFTLogger::Log(std::string(kTag) + Describe() + " refused: " + q.refusalTextId);
        return ActionResult::From(q);
    }
    auto& progress = m_ctx.playerService->Progress();
    auto* park = progress.currentParkData.get();
    const auto* info = Info();
    // Read before the list changes. After the entry is erased IsFree() could answer false, and the
    // event would report the free ride as bought.
    const bool free = IsFree();
    if (free) {
        // Inside this block `free` is the list and hides the flag of the same name; the event
        // further down uses the flag again.
        auto& free = progress.firstFreeBuildings;
        // The search cannot come back empty, as IsFree() has just found the id. One entry goes, so
        // an id listed twice stays on the list once more.
        free->erase(std::find(free->begin(), free->end(), m_buildingId));
    } else {
        auto metadata = std::make_shared<std::map<std::string, std::any>>();
        (*metadata)["category"] = info->menuTabId();
        (*metadata)["building"] = m_buildingId;
        (*metadata)[Currencies::kPaidForRide] = m_buildingId;  // the spend's report names the ride
        // The debit stands ahead of the writes to the record, so returning here needs nothing
        // undone.
        if (!m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, q.price, CurrencyReason::AttractionUnlock, metadata)) {
            BFTLogger::LogError(std::string(kTag) + Describe() + ": the ledger refused the debit; nothing is placed");
            return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
        }
    }

    const auto& row = info->RawBuildingConfig();
    const Engine::DateTime now =
        m_ctx.clock ? m_ctx.clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
    const bool main = progress.currentParkId.value_or("") == Progress::kMainParkId;
    // In the main park buildingSpeed multiplies the duration, so a smaller value builds faster:
    // 600 seconds at 0.5 become 300. Other parks use the row's time unchanged.
    double seconds = row.buildTime.secondsValue;
    if (main) seconds *= progress.buildingSpeed;
    // Stored buildings count as well, so moving the rides into storage does not make the next one
    // a first ride again.
    const int32_t stored = park->storedBuildings ? static_cast<int32_t>(park->storedBuildings->size()) : 0;
    auto record = park->GetBuildingData(m_buildingId);
    record->locked = false;
    record->building = true;
    record->constructionStartedDate = now;
    // The main park's first ride is built at once.
    record->buildDate = main && park->GetPlacedBuildingsCount() + stored == 0 ? now : now.AddSeconds(seconds);
    record->slotIndex = m_slotNumber;
    // Has to follow the count of placed buildings above, which could otherwise include this ride
    // and deny it the instant first build.
    park->SetAttractionPlaced(m_buildingId, true, SlotName(m_slotNumber));
    BFTLogger::Log(std::string(kTag) + Describe() + (q.price > 0 ? " for " + std::to_string(q.price) : std::string(" free")));

    // Slot 3 goes out as index 2.
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingPlaced{
        .building = &row, .slotIndex = m_slotNumber - 1, .placedFromCheat = false, .actionTarget = m_feedback, .bought = !free});
    // After the event: the ride's scene object finishes a build that ends at once before the record is saved.
    BFTLogger::Log(m_buildingId + ": save " + Progress::SaveReason::START_BUILD_ATTRACTION, "Attraction");
    m_ctx.playerService->Save(Progress::SaveReason::START_BUILD_ATTRACTION, false);
    return ActionResult::Ok();
}

}  // namespace Bustlefield::Actions

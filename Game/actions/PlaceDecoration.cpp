/*
 * Places a free-standing decoration or service at a cell, under an object name of its own.
 * Origin() picks where the copy comes from, and that source decides what it costs, what is used up
 * and whether first-placement stars are considered. Once the source is settled, Execute() writes
 * the position, the template and the count into the park, raises `BuildingPlaced` and saves.
 * Several copies of one building can stand at once, so the object name identifies a placement and
 * the building id does not.
 */
#include "Game/actions/PlaceDecoration.h"

#include <algorithm>
#include <any>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/popups/PurchaseMath.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ObjectPosition.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Actions {

using Currencies::Currency;
using Currencies::CurrencyReason;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;

namespace {
constexpr const char* kTag = "[PlaceDecoration] ";

// A list that was never created is treated like an empty one.
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}
}  // namespace

PlaceDecoration::PlaceDecoration(ActionContext ctx, std::string buildingId, std::string objectName, Engine::Vector3 cell)
    : m_ctx(ctx), m_buildingId(std::move(buildingId)), m_objectName(std::move(objectName)), m_cell(cell) {}

std::string PlaceDecoration::Describe() const { return "place " + m_buildingId + " as " + m_objectName; }

// Types without a case of their own are booked as food, so a new type lands there unless it is
// added above.
CurrencyReason PlaceDecoration::PaymentReason(BuildingType type) {
    switch (type) {
        case BuildingType::Tree: return CurrencyReason::DecorationPlaced;
        case BuildingType::Wind:
        case BuildingType::Barrier:
        case BuildingType::Picnic:
        case BuildingType::Bench:
        case BuildingType::Toilet: return CurrencyReason::ServicePlaced;
        default: return CurrencyReason::FoodPlaced;
    }
}

const ParkBuildings::BuildingInfo* PlaceDecoration::Info() const { return m_ctx.InfoOf(m_buildingId); }

// The order sets what is used up first: a building that is both on the first-free list and in
// storage takes the free entry and keeps its stored copy. Without a current park the answer is
// Bought.
PlaceDecoration::Source PlaceDecoration::Origin() const {
    auto* park = m_ctx.CurrentPark();
    if (park && Contains(m_ctx.playerService->Progress().firstFreeBuildings, m_buildingId)) return Source::FirstFree;
    if (park && park->GetDecorationStoredAmount(m_buildingId) >= 1) return Source::Stored;
    return Source::Bought;
}

// The price depends on how many copies the park counts now, so it must be worked out before
// Execute() raises that count. With two copies counted, the third is priced with a count of 2.
// Without loaded settings both rounding values are 0.
int64_t PlaceDecoration::Price(const ParkBuildings::BuildingInfo& info) const {
    const auto* park = m_ctx.CurrentPark();
    const Config* config = m_ctx.config;
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    // Each further copy of the same building costs more.
    return Currencies::RepeatPrice(info.unlockCost(), info.priceMultiplier(), park ? park->GetBuildingsCount(m_buildingId) : 0,
                                   settings ? settings->roundBuildingPriceInitValue : 0,
                                   settings ? settings->roundBuildingPricePow10Digits : 0);
}

ActionQuery PlaceDecoration::Query() const {
    auto* park = m_ctx.CurrentPark();
    const auto* info = Info();
    const bool freeStanding =
        info && (info->category() == BuildingCategory::Services || info->category() == BuildingCategory::Decoration);
    if (!park || !freeStanding || m_objectName.empty()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    // Only the object name is compared, so a further copy of the same building passes under
    // another name.
    if (park->IsDecorationObjectPlaced(m_objectName)) return ActionQuery::Refuse(ActionRefusal::AlreadyDone);
    const Source source = Origin();
    // A free or stored copy needs no ledger. Gold then merely fills the currency field beside a
    // price of 0; a purchase without the ledger is refused further down.
    const Currency currency =
        m_ctx.ledger && m_ctx.ledger->IsCurrentParkAvailable() ? m_ctx.ledger->CurrentPark().GetCurrency(info->currencyType()) : Currency::Gold;
    if (source != Source::Bought) return ActionQuery::Allow(0, currency);
    if (!m_ctx.ledger || !m_ctx.ledger->IsCurrentParkAvailable()) return ActionQuery::Refuse(ActionRefusal::Unavailable);
    const int64_t price = Price(*info);
    if (m_ctx.ledger->GetCurrency(currency) < price) return ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, price, currency);
    return ActionQuery::Allow(price, currency);
}

// Gives a building's stars once per park, and only in the main park. The addStarBuilds list
// remembers the ids, so a second copy gives nothing.
void PlaceDecoration::GrantFirstPlacementStars() {
    auto* park = m_ctx.CurrentPark();
    if (!park || !m_ctx.InMainPark()) return;
    auto& granted = park->addStarBuilds;
    if (!granted) granted.emplace();
    if (std::find(granted->begin(), granted->end(), m_buildingId) != granted->end()) return;
    // Recorded before the amount is looked up, so a building worth 0 stars is marked too and will
    // not give any later.
    granted->push_back(m_buildingId);
    const int64_t stars = park->GetDecorationStar(m_buildingId);
    if (stars == 0 || !m_ctx.ledger) return;
    m_ctx.ledger->ChangeCurrencyValue(Currency::Star, stars, CurrencyReason::DecorationPlaced);
    m_starsGranted = stars;
}

ActionResult PlaceDecoration::Execute() {
    // Cleared first, because the paths that grant nothing leave it alone and the result would
    // otherwise repeat an earlier run's stars.
    m_starsGranted = 0;
    const ActionQuery q = Query();
    if (!q.Allowed()) {
        BFTLogger::Log(std::string(kTag) + Describe() + " refused: " + q.refusalTextId);
        return ActionResult::From(q);
    }
    auto& progress = m_ctx.playerService->Progress();
    auto* park = progress.currentParkData.get();
    const auto* info = Info();
    // Kept in a variable because the switch uses up the entry or stored copy. Asked again
    // afterwards, Origin() could name another source and the event's `bought` would be wrong.
    const Source source = Origin();
    switch (source) {
        case Source::FirstFree: {
            auto& free = progress.firstFreeBuildings;
            // Origin() has just found the id, so the search succeeds. Only one entry is removed.
            free->erase(std::find(free->begin(), free->end(), m_buildingId));
            GrantFirstPlacementStars();
            break;
        }
        case Source::Stored: {
            // Taking a copy out of storage pays nothing and grants no stars; it lowers the stored
            // amount and counts the step in the session's analytics.
            park->DecreaseDecorationStored(m_buildingId);
            auto& analytics = m_ctx.playerService->AnalyticsUserData();
            // The session object may not exist yet, and the counter below needs one.
            if (!analytics.session) analytics.session = std::make_shared<Analytics::AnalyticsSession>();
            ++analytics.session->items_unstashed;
            break;
        }
        case Source::Bought: {
            auto metadata = std::make_shared<std::map<std::string, std::any>>();
            (*metadata)["category"] = info->menuTabId();
            (*metadata)[Currencies::kPaidForRide] = info->analyticsId();  // the spend's report names the building
            // Paid before the stars and before any write to the park, so a refused debit leaves
            // both as they were.
            if (!m_ctx.ledger->TrySpendCurrencyWithBuilding(q.currency, q.price, PaymentReason(info->type()), metadata)) {
                BFTLogger::LogError(std::string(kTag) + Describe() + ": the ledger refused the debit; nothing is placed");
                return ActionResult::From(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, q.price, q.currency));
            }
            GrantFirstPlacementStars();
            break;
        }
    }

    const auto& row = info->RawBuildingConfig();
    auto& positions = park->objectPositions;
    // The position and decoration maps are optional in the save and are created on first use.
    if (!positions) positions.emplace();
    (*positions)[m_objectName] = std::make_shared<Progress::ObjectPosition>(m_cell);
    auto& decorations = park->decorations;
    if (!decorations) decorations.emplace();
    // An entry already held under this name keeps its template, whereas the position above is
    // overwritten.
    if (!decorations->contains(m_objectName)) (*decorations)[m_objectName] = row.template_;
    // This raises the price of the next copy, since Price() reads the same count.
    park->IncreaseBuildingCount(m_buildingId);
    park->UnlockBuilding(m_buildingId);
    BFTLogger::Log(fmt::format("placed {} at ({:g}, {:g})", m_objectName, m_cell.x, m_cell.y), "Decorations");

    // Slot index -1 marks a building outside the slots, so the object name tells listeners which
    // one was placed. `bought` is false for both a first-free and a stored copy.
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingPlaced{.building = &row,
                                                                             .slotIndex = -1,
                                                                             .placedFromCheat = false,
                                                                             .actionTarget = nullptr,
                                                                             .objectName = m_objectName,
                                                                             .bought = source == Source::Bought});
    // After the event: the placed object snaps to its cell and writes its parts' positions into this save.
    m_ctx.playerService->Save(Progress::SaveReason::PLACE_DECORATION);
    ActionResult done = ActionResult::Ok();
    // Stays 0 for a stored copy, a repeated building or a park other than the main one.
    done.starsGiven = m_starsGranted;
    return done;
}

}  // namespace Bustlefield::Actions

/*
 * Builds one action object per player intent and hands it back as a shared pointer; the building
 * itself pays and changes nothing, that is left to the action's Execute. The methods take a new
 * context from Context(), so an action works with the services known at the moment it was
 * requested. Claims and simple payments go through the named factories of ClaimReward and Spend,
 * the others construct their own class. SkipOfferOf, NextCopySource and IsSoftCurrencyPack answer
 * at once instead, borrowing the rules of the matching actions so that popup and purchase agree.
 */
#include "Game/actions/PlayerActions.h"

#include <memory>

#include "Game/actions/BuyPassLevel.h"
#include "Game/actions/BuyPersistentPark.h"
#include "Game/actions/BuyWithCurrency.h"
#include "Game/actions/ClaimReward.h"
#include "Game/actions/Evolve.h"
#include "Game/actions/ExpandArea.h"
#include "Game/actions/OpenGachaBox.h"
#include "Game/actions/UnlockBuilding.h"
#include "Game/actions/UnlockHandbookEntry.h"
#include "Game/actions/PlaceAttraction.h"
#include "Game/actions/PlaceDecoration.h"
#include "Game/actions/PlaceMascot.h"
#include "Game/actions/SkipConstruction.h"
#include "Game/actions/Spend.h"
#include "Game/actions/StoreDecoration.h"
#include "Game/actions/UpgradeModule.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Actions {

// The container wins when there is one and is asked again on every call, so a service bound later
// reaches later actions; otherwise the fixed context is copied.
ActionContext PlayerActions::Context() const { return m_container ? ActionContext::From(*m_container) : m_fixed; }

// The feedback pointer is passed on raw, so nothing here keeps its target alive.
PlayerActionPtr PlayerActions::PlaceAttraction(const std::string& buildingId, int32_t slotNumber,
                                               IParkActionTarget* feedback) {
    // The Actions:: prefix is needed wherever a method shares its action's name: inside the class
    // the bare name means the method, not the type.
    return std::make_shared<Actions::PlaceAttraction>(Context(), buildingId, slotNumber, feedback);
}

PlayerActionPtr PlayerActions::PlaceDecoration(const std::string& buildingId, const std::string& objectName,
                                               Engine::Vector3 cell) {
    return std::make_shared<Actions::PlaceDecoration>(Context(), buildingId, objectName, cell);
}

// The reference to the placed building is moved into the action instead of being copied once more.
PlayerActionPtr PlayerActions::StoreDecoration(const std::string& buildingId, const std::string& objectName, bool predefined,
                                               Engine::Ref<ParkBuildings::Building> placed) {
    return std::make_shared<Actions::StoreDecoration>(Context(), buildingId, objectName, predefined, std::move(placed));
}

PlayerActionPtr PlayerActions::PlaceMascot(const std::string& mascotId) {
    return std::make_shared<Actions::PlaceMascot>(Context(), mascotId);
}

PlayerActionPtr PlayerActions::UpgradeModule(const std::string& buildingId, const std::string& moduleId) {
    return std::make_shared<Actions::UpgradeModule>(Context(), buildingId, moduleId);
}

PlayerActionPtr PlayerActions::Evolve(const std::string& buildingId, IParkActionTarget* feedback) {
    return std::make_shared<Actions::Evolve>(Context(), buildingId, feedback);
}

// The caller's advertisement callback replaces the context's, and an empty one keeps it. The
// change is made on a local copy, so a fixed context stays as it was for the next intent. With
// neither callback, the action's Query refuses an Ad skip as Unavailable.
PlayerActionPtr PlayerActions::SkipConstruction(const std::string& buildingId, SkipKind kind, ShowRewardedAd showAd) {
    ActionContext ctx = Context();
    if (showAd) ctx.showRewardedAd = std::move(showAd);
    return std::make_shared<Actions::SkipConstruction>(std::move(ctx), buildingId, kind);
}

// Gathers what a skip popup shows in one snapshot. Without a saved record or a catalogue row the
// offer comes back with `known` unset and its other fields at their defaults, so callers must test
// that first.
SkipOffer PlayerActions::SkipOfferOf(const std::string& buildingId) const {
    const ActionContext ctx = Context();
    SkipOffer offer;
    auto record = ctx.RecordOf(buildingId);
    const auto* row = ctx.buildings ? ctx.buildings->GetBuilding(buildingId, false) : nullptr;
    // A row that was found also proves ctx.buildings is set, which the price lookup further down
    // relies on.
    if (!record || !row) return offer;
    offer.known = true;
    offer.titleKey = row->title;
    offer.evolving = record->evolving;
    // An evolution runs on its own end date and everything else on the build date, the same choice
    // the skip action makes when it prices or cuts the timer.
    offer.finishDate = record->evolving ? record->evolveDate : record->buildDate;
    // Taken together with the end date, so the time left can be worked out from one moment.
    offer.now = ctx.Now();
    offer.skippedByAds = record->skipped_by_ads;
    // The cut and its limit come from the skip action's own rule, so the offer shows what an
    // advertisement would really take off.
    const Actions::SkipConstruction::Cut cut = Actions::SkipConstruction::CutOf(ctx, buildingId);
    offer.cutSeconds = cut.seconds;
    offer.cutLimit = cut.limit;
    // The advertisement data is read only once the player's data is loaded; until then the removal
    // counts as not bought.
    offer.adsRemoved = ctx.playerService && ctx.playerService->IsPlayerDataLoaded() && ctx.playerService->Ads().remove_ads_purchased;
    // Without a ledger or a current park there is no hard currency to name, so `priced` stays
    // unset and gemPrice must not be shown as a price.
    if (ctx.ledger && ctx.ledger->IsCurrentParkAvailable()) {
        offer.priced = true;
        offer.gemPrice = ctx.buildings->GetSkipPrice(offer.finishDate);
        offer.hardCurrency = ctx.ledger->CurrentPark().HardCurrency();
    }
    return offer;
}

PlayerActionPtr PlayerActions::UnlockBuilding(const std::string& buildingId) {
    return std::make_shared<Actions::UnlockBuilding>(Context(), buildingId);
}

PlayerActionPtr PlayerActions::ExpandArea(const std::string& areaId) {
    return std::make_shared<Actions::ExpandArea>(Context(), areaId);
}

PlayerActionPtr PlayerActions::BuyPersistentPark(const std::string& parkId) {
    return std::make_shared<Actions::BuyPersistentPark>(Context(), parkId);
}

PlayerActionPtr PlayerActions::BuyWithCurrency(const std::string& shopItemId) {
    return std::make_shared<Actions::BuyWithCurrency>(Context(), shopItemId);
}

// The claims share one class; the static factory chosen here decides which kind of reward the
// action claims.
PlayerActionPtr PlayerActions::ClaimTask(const std::string& slotId) {
    return std::make_shared<ClaimReward>(ClaimReward::Task(Context(), slotId));
}

PlayerActionPtr PlayerActions::ClaimRoadReward(const std::string& rewardId) {
    return std::make_shared<ClaimReward>(ClaimReward::RoadReward(Context(), rewardId));
}

PlayerActionPtr PlayerActions::ClaimAchievement(Progression::AchievementType road, const std::string& rewardId) {
    return std::make_shared<ClaimReward>(ClaimReward::Achievement(Context(), road, rewardId));
}

// Currency and price come from the caller and are passed on unchanged.
PlayerActionPtr PlayerActions::UnlockHandbookEntry(const std::string& entryId, bool isStaff, Currencies::Currency currency,
                                                   int64_t price) {
    return std::make_shared<Actions::UnlockHandbookEntry>(Context(), entryId, isStaff, currency, price);
}

// Claims the reward of one level, while ClaimPassTrack below takes no level and addresses a whole
// track.
PlayerActionPtr PlayerActions::ClaimPassReward(int32_t level, bool isSuper) {
    return std::make_shared<ClaimReward>(ClaimReward::PassReward(Context(), level, isSuper));
}

PlayerActionPtr PlayerActions::ClaimPassTrack(bool isSuper) {
    return std::make_shared<ClaimReward>(ClaimReward::PassTrack(Context(), isSuper));
}

PlayerActionPtr PlayerActions::BuyPassLevel(int32_t points) { return std::make_shared<Actions::BuyPassLevel>(Context(), points); }

// The callback runs inside the ledger's debit here, unlike the spends below, whose callback runs
// after it; BuyBuildingCopy is the other one that runs inside.
PlayerActionPtr PlayerActions::RefreshTasks(OnPaid refreshed) {
    return std::make_shared<Spend>(Spend::RefreshTasks(Context(), std::move(refreshed)));
}

// The gate is asked at each Query and once more inside Execute, so it should be cheap and free of
// side effects.
PlayerActionPtr PlayerActions::DoubleSpinnerBoost(const std::string& rideId, SpendGate gate, OnPaid doubled) {
    return std::make_shared<Spend>(Spend::DoubleSpinnerBoost(Context(), rideId, std::move(gate), std::move(doubled)));
}

PlayerActionPtr PlayerActions::CallConcertStar(int64_t price, SpendGate gate, OnPaid called) {
    return std::make_shared<Spend>(Spend::CallConcertStar(Context(), price, std::move(gate), std::move(called)));
}

PlayerActionPtr PlayerActions::MultiplyOfflineIncome(SpendGate gate, OnPaid multiplied) {
    return std::make_shared<Spend>(Spend::MultiplyOfflineIncome(Context(), std::move(gate), std::move(multiplied)));
}

// Only takes the payment: no callback is attached, so handing out the contents is up to the
// caller.
PlayerActionPtr PlayerActions::PayGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                                           Currencies::CurrencyMetadata metadata) {
    return std::make_shared<Spend>(Spend::PayGachaBox(Context(), boxId, type, cost, std::move(metadata)));
}

PlayerActionPtr PlayerActions::OpenGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                                            Gacha::GachaOpenReason reason, Popups::PopupReason source) {
    return std::make_shared<Actions::OpenGachaBox>(Context(), boxId, type, cost, reason, source);
}

// No exchange rate is applied: the caller supplies both the gems to pay and the amount to receive.
PlayerActionPtr PlayerActions::ConvertGems(Currencies::Currency target, int64_t gems, int64_t amount) {
    return std::make_shared<Spend>(Spend::ConvertGems(Context(), target, gems, amount));
}

PlayerActionPtr PlayerActions::BuyBuildingCopy(BuildingCopyTerms terms) {
    return std::make_shared<Spend>(Spend::BuyBuildingCopy(Context(), std::move(terms)));
}

// Asks Origin() and not Query(), because Query refuses an action without an object name.
CopySource PlayerActions::NextCopySource(const std::string& buildingId) const {
    // The placing action's own rule; it needs neither an object nor a cell to answer.
    return Actions::PlaceDecoration(Context(), buildingId, std::string(), Engine::Vector3()).Origin();
}

// Builds a throwaway purchase to read its own classification, so the rule for a soft pack stays in
// one place.
bool PlayerActions::IsSoftCurrencyPack(const std::string& shopItemId) const {
    return Actions::BuyWithCurrency(Context(), shopItemId).SoftPack();
}

}  // namespace Bustlefield::Actions

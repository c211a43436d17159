/*
 * Turns the double-offer rows of the configuration into DoubleOfferInfo objects and delivers the
 * one bought with an event-booster purchase. BuildCatalogue runs at a park start and fills three
 * views of the same shared objects: by id, in sheet order and by park. Slot and id lookups read
 * the current park's list, while reward and product lookups read the whole sheet. A purchase or
 * lost-order event goes through DeliverEventBooster, which picks the offer and then runs
 * ProcessCustomRewards and ProcessCommonRewards with its id.
 */
#include "Game/economy/offers/DoubleOffers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Core/Strings.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/config/EnumText.h"
#include "Game/config/ParksRows.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/shop/PurchaseManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;
using VModules::GameConfiguration::SpecialTypes::Duration;

namespace {
constexpr const char* kTag = "DoubleOffers";

// Insists on four parts because both parsers read indexes 0 to 3 without a check of their own.
// "daily_gems_delivery:50:key:icon" gives exactly these four; a fifth part is accepted and read by
// neither parser.
std::vector<std::string> Parts(const std::string& entry) {
    auto parts = Engine::Strings::SplitStrings(entry, ':');
    if (parts.size() < 4) throw std::invalid_argument("reward entry \"" + entry + "\" has fewer than four parts");
    return parts;
}

// The Trim comparison makes padding an error, so " park_gates" is refused whatever ParseEnumText
// makes of it. A refusal throws, so a mistyped name cannot pass as a default enum value.
template <class E, class Names>
E EnumPart(const std::string& text, const Names& names, const std::string& entry) {
    // Exact names only (and numbers), as the sheet writes them.
    if (const auto value = Configs::ParseEnumText<E>(text, names); value && Engine::Strings::Trim(text) == text) return *value;
    throw std::invalid_argument("reward entry \"" + entry + "\" names no value \"" + text + "\"");
}
}  // namespace

// Only faster_build_time is converted; the other kinds, and a factor that does not parse, show the
// sheet's text as it stands.
std::string DoubleOfferCustomReward::TextArgument() const {
    if (customRewardId != CustomRewards::faster_build_time) return value;
    const auto factor = Engine::Invariant::ParseFloat(value);
    if (!factor) return value;
    const double percent = static_cast<double>(*factor) * 100.0;
    // The cast cuts towards zero, so half a unit is added away from zero first to round to the
    // nearest whole number. For "0.2" the float times 100 is about 20.0000003, which rounds to 20.
    const double rounded = static_cast<double>(static_cast<long long>(percent + (percent >= 0 ? 0.5 : -0.5)));
    // The tolerance hides float noise: 20.0000003 prints as "20", while "0.125" gives 12.5, lies
    // 0.5 away from 13 and goes through Format with its fraction.
    return std::abs(percent - rounded) < 1e-4 ? std::to_string(static_cast<long long>(rounded)) : Engine::Invariant::Format(percent);
}

// A bad entry throws out of the whole call, so a row yields all its rewards or none, and
// BuildCatalogue can drop it as a unit. The order of the entries is kept, which matters when two
// rewards write the same progress value.
std::vector<DoubleOfferCustomReward> DoubleOfferParser::ParseCustomRewards(const std::vector<std::string>& entries) {
    std::vector<DoubleOfferCustomReward> out;
    for (const auto& entry : entries) {
        const auto parts = Parts(entry);
        DoubleOfferCustomReward reward;
        reward.customRewardId = EnumPart<CustomRewards>(parts[0], kCustomRewardsNames, entry);
        reward.value = parts[1];
        reward.localisationKey = parts[2];
        reward.rewardIconId = parts[3];
        out.push_back(std::move(reward));
    }
    return out;
}

// The second part is a reward id here, not a value. It is not looked up while parsing;
// ProcessCommonRewards hands it to the rewards manager at delivery.
std::vector<DoubleOfferNormalReward> DoubleOfferParser::ParseNormalRewards(const std::vector<std::string>& entries) {
    std::vector<DoubleOfferNormalReward> out;
    for (const auto& entry : entries) {
        const auto parts = Parts(entry);
        DoubleOfferNormalReward reward;
        reward.rewardType = EnumPart<Rewards::RewardType>(parts[0], Rewards::kRewardTypeNames, entry);
        reward.rewardId = parts[1];
        reward.localisationKey = parts[2];
        reward.rewardIconId = parts[3];
        out.push_back(std::move(reward));
    }
    return out;
}

// The lists are parsed from the parameter, not from m_row: members are initialised in declaration
// order and m_row is declared last, so it does not exist yet at that point.
DoubleOfferInfo::DoubleOfferInfo(const Row& row)
    : CustomRewards(DoubleOfferParser::ParseCustomRewards(row.customRewards)),
      NormalRewards(DoubleOfferParser::ParseNormalRewards(row.normalRewards)),
      m_row(row) {}

const std::string& DoubleOfferInfo::Id() const { return m_row.id; }
const std::string& DoubleOfferInfo::SlotId() const { return m_row.slotId; }
Purchase DoubleOfferInfo::PriceIngame() const { return m_row.priceIngame; }
std::optional<Duration> DoubleOfferInfo::StateDuration() const { return Duration::TryParse(m_row.stateDuration); }
const std::string& DoubleOfferInfo::StateDurationString() const { return m_row.stateDuration; }
const std::string& DoubleOfferInfo::OfferTitle() const { return m_row.offerTitleId; }
const std::string& DoubleOfferInfo::OfferDurationId() const { return m_row.durationStringId; }

// ---- the manager -----------------------------------------------------------------------------------------
DoubleOfferManager::DoubleOfferManager(Config* config, ParksSystem::IParksManager* parksManager,
                                       Rewards::IRewardsManager* rewardsManager, Progress::IPlayerService* playerService)
    : m_config(config), m_parksManager(parksManager), m_rewardsManager(rewardsManager), m_playerService(playerService) {}

// The handlers are registered with this object's pointer, so they have to go before the object
// does, even when nobody called Dispose.
DoubleOfferManager::~DoubleOfferManager() { Dispose(); }

void DoubleOfferManager::Initialize() {
    // A second call without a Dispose in between would register the handlers again and run each of
    // them twice per event. The catalogue is not built here; that waits for ParkInitialised or a
    // direct BuildCatalogue call.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &DoubleOfferManager::OnParkInitialised);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &DoubleOfferManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &DoubleOfferManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::LostTradeItemPurchaser>(this, &DoubleOfferManager::OnLostTrade);
}

void DoubleOfferManager::Dispose() {
    m_subscriptions.Clear();
    m_offer.clear();
    m_sheetOrder.clear();
}

// Serves as the filter of DeliverEventBooster: a product missing from this list is ignored there,
// so a new booster has to be added here before it can be delivered. The list is built at the first
// call and the reference stays valid afterwards.
const std::vector<Purchase>& DoubleOfferManager::EventBoosterPurchases() {
    using P = Purchase;
    static const std::vector<Purchase> products{
        P::SilverEventBooster_Spooky,           P::GoldenEventBooster_Spooky,           P::SilverEventBooster_Space,
        P::GoldenEventBooster_Space,            P::SilverEventBooster_Spooky_Cheap_iOS, P::GoldenEventBooster_Spooky_Cheap_iOS,
        P::SilverEventBooster_Space_Cheap_iOS,  P::GoldenEventBooster_Space_Cheap_iOS,  P::SilverEventBooster_Winter,
        P::GoldenEventBooster_Winter,           P::SilverEventBooster_Winter_Cheap_iOS, P::GoldenEventBooster_Winter_Cheap_iOS};
    return products;
}

// Replaces the catalogue with new objects. Raw pointers from earlier lookups point into the old
// ones and must not be kept across a call; a shared_ptr taken from Offer() keeps its object alive.
void DoubleOfferManager::BuildCatalogue() {
    m_offersByPark.clear();
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    // Gives each known park an empty list up front, so CurrentParkOffers returns null only for a
    // park that is not in the lists at all.
    if (parks)
        for (const auto& [parkId, info] : *parks) m_offersByPark[parkId];
    m_offer.clear();
    m_sheetOrder.clear();
    // The clearing comes before this exit, so a configuration without data leaves an empty
    // catalogue rather than the previous one.
    if (!m_config || !m_config->HasData()) return;
    const auto* contents = m_parksManager ? m_parksManager->ParksContent() : nullptr;
    for (const auto& row : m_config->DoubleOffers()) {
        // Compares with accepted rows only: when the first row "a" was dropped for a bad entry, a
        // later row "a" is still taken.
        if (m_offer.count(row.id)) {
            BFTLogger::LogError("double offer \"" + row.id + "\" is in the DoubleOffers sheet twice; its later row is left out", kTag);
            continue;
        }
        std::shared_ptr<DoubleOfferInfo> info;
        try {
            info = std::make_shared<DoubleOfferInfo>(row);
        } catch (const std::exception& ex) {
            // One bad row must not take the other double offers with it.
            BFTLogger::LogError("double offer \"" + row.id + "\" is left out: " + ex.what(), kTag);
            continue;
        }
        m_offer[row.id] = info;
        // The map is sorted by id and cannot tell which row came first; this list keeps that for
        // the product lookups, which stop at the first match.
        m_sheetOrder.push_back(info);
        if (!parks || !contents) continue;
        // Rows are the outer loop, so a park's list follows the sheet and not the order of its own
        // ids. If the park names "b", "a" and the sheet has a before b, the list is a, b, and a
        // wins a slot or product they share.
        for (const auto& [parkId, park] : *parks) {
            const auto content = contents->find(parkId);
            if (content == contents->end()) continue;
            const auto& ids = content->second.doubleOfferIds;
            if (std::find(ids.begin(), ids.end(), row.id) != ids.end()) m_offersByPark[parkId].push_back(info);
        }
    }
}

// Until the next BuildCatalogue the current-park lookups find nothing, while the id map and the
// sheet order still answer. A booster bought meanwhile is delivered through the sheet fallback of
// DeliverEventBooster.
void DoubleOfferManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { m_offersByPark.clear(); }

std::string DoubleOfferManager::CurrentParkId() const {
    const auto id = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    return id ? *id : std::string();
}

// The result points into m_offersByPark, so it must not be held across an event that clears or
// rebuilds the lists.
const std::vector<std::shared_ptr<DoubleOfferInfo>>* DoubleOfferManager::CurrentParkOffers() const {
    const auto it = m_offersByPark.find(CurrentParkId());
    return it == m_offersByPark.end() ? nullptr : &it->second;
}

// When two offers of the park share a slot, the earlier sheet row is returned.
const DoubleOfferInfo* DoubleOfferManager::GetOfferBySlotId(const std::string& slotId) const {
    if (const auto* offers = CurrentParkOffers())
        for (const auto& offer : *offers)
            if (offer->SlotId() == slotId) return offer.get();
    BFTLogger::LogError("Can't find an offer for the slotId = " + slotId +
                            ". Check that the offer you want to show in this slot for this park id = " + CurrentParkId() +
                            " is added in the ParkContent tab in the datasheet",
                        kTag);
    return nullptr;
}

bool DoubleOfferManager::CurrentParkHasSlot(const std::string& slotId) const {
    if (const auto* offers = CurrentParkOffers())
        for (const auto& offer : *offers)
            if (offer->SlotId() == slotId) return true;
    return false;
}

const DoubleOfferInfo* DoubleOfferManager::GetOfferById(const std::string& offerId) const {
    if (const auto* offers = CurrentParkOffers())
        for (const auto& offer : *offers)
            if (offer->Id() == offerId) return offer.get();
    BFTLogger::LogError("Can't find an offer with id = " + offerId +
                            ". Check that the offer you want to show is added in the ParkContent tab in the datasheet",
                        kTag);
    return nullptr;
}

// Reads m_offer and not the park lists, which is what lets a delivery grant an offer that the
// current park does not sell.
const std::vector<DoubleOfferCustomReward>* DoubleOfferManager::GetCustomRewardsByOfferId(const std::string& offerId) const {
    const auto it = m_offer.find(offerId);
    return it == m_offer.end() ? nullptr : &it->second->CustomRewards;
}

const std::vector<DoubleOfferNormalReward>* DoubleOfferManager::GetNormalRewardsByOfferId(const std::string& offerId) const {
    const auto it = m_offer.find(offerId);
    return it == m_offer.end() ? nullptr : &it->second->NormalRewards;
}

// An empty result has two meanings the caller cannot tell apart: no offer has this product, or the
// first one that has it carries a duration text that does not parse. Later rows of the same
// product are not tried.
std::optional<Duration> DoubleOfferManager::GetOfferStatusDurationByPriceIngame(Purchase purchase) const {
    for (const auto& offer : m_sheetOrder)
        if (offer->PriceIngame() == purchase) return offer->StateDuration();
    return std::nullopt;
}

std::optional<std::string> DoubleOfferManager::GetOfferIdByPriceIngame(Purchase purchase) const {
    for (const auto& offer : m_sheetOrder)
        if (offer->PriceIngame() == purchase) return offer->Id();
    return std::nullopt;
}

// Values are assigned, not added: two daily_gems_delivery rewards of 50 and 30 leave 30, and
// processing the same offer again changes nothing further.
void DoubleOfferManager::ProcessCustomRewards(const std::string& offerId) {
    const auto* rewards = GetCustomRewardsByOfferId(offerId);
    if (!rewards || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& progress = m_playerService->Progress();
    for (const auto& reward : *rewards) {
        switch (reward.customRewardId) {
            case CustomRewards::offline_income_time_increment:
                break;
            case CustomRewards::daily_gems_delivery:
                // An unreadable number leaves the stored value as it was, and the loop goes on
                // with the offer's other rewards.
                if (const auto gems = Engine::Invariant::ParseInt32(reward.value))
                    progress.dailyGemsValue = *gems;
                else
                    BFTLogger::LogError("double offer " + offerId + ": daily gems \"" + reward.value + "\" is no whole number", kTag);
                break;
            case CustomRewards::park_gates:
                progress.parkGateId = reward.value;
                break;
            case CustomRewards::faster_build_time:
                if (const auto speed = Engine::Invariant::ParseFloat(reward.value))
                    progress.buildingSpeed = *speed;
                else
                    BFTLogger::LogError("double offer " + offerId + ": build speed \"" + reward.value + "\" is no number", kTag);
                break;
        }
    }
}

void DoubleOfferManager::ProcessCommonRewards(const std::string& offerId, Currencies::CurrencyReason reason, const std::string& orderId,
                                              bool isLostOrder) {
    auto& bus = EventManager::Instance();
    // Marked before anything is granted, so that any save holding the rewards
    // holds the mark; reported by the purchase manager once the save holding
    // the delivery is on the disk.
    if (!orderId.empty()) {
        if (isLostOrder) BFTLogger::Log("double offer lost order delivered, clearing it: " + orderId, kTag);
        // The callback captures orderId by value, because it can run after this call has returned
        // and the caller's string is gone.
        if (auto* purchases = Shop::PurchaseManager::Instance())
            purchases->ReportOrderDelivered(orderId, [orderId] { BFTLogger::Log("double offer order report sent: " + orderId, kTag); });
    }
    // This event and the finish event below bracket the grants. The finish is raised for an offer
    // without normal rewards too, so an early return between them would leave listeners with an
    // open sequence.
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = reason});
    // Only rewardId selects what is granted; the parsed rewardType is not consulted here.
    if (const auto* rewards = GetNormalRewardsByOfferId(offerId); rewards && m_rewardsManager)
        for (const auto& reward : *rewards) m_rewardsManager->ApplyReward(reward.rewardId, reason, Popups::PopupReason::Screen);
    BFTLogger::Log("double offer " + offerId + " delivered", kTag);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

void DoubleOfferManager::OnItemPurchased(const GameEvents::ItemPurchased& e) { DeliverEventBooster(e.purchaseId, e.orderId, false); }

void DoubleOfferManager::OnLostTrade(const GameEvents::LostTradeItemPurchaser& e) { DeliverEventBooster(e.purchaseId, e.tradeId, true); }

void DoubleOfferManager::DeliverEventBooster(Purchase purchase, const std::string& orderId, bool isLostOrder) {
    const auto& boosters = EventBoosterPurchases();
    if (std::find(boosters.begin(), boosters.end(), purchase) == boosters.end()) return;
    // Heard twice for a replayed order (the lost order, then the purchase the
    // offers hand on, or the other way round): delivered once.
    if (auto* purchases = Shop::PurchaseManager::Instance(); purchases && purchases->IsOrderDelivered(orderId)) return;
    const DoubleOfferInfo* found = nullptr;
    // Several offers can carry one product. With x sold in park 1 and y in park 2, both for the
    // same product and x first in the sheet, a purchase in park 2 delivers y and one in park 3
    // falls back to x.
    if (const auto* offers = CurrentParkOffers())
        for (const auto& offer : *offers)
            if (offer->PriceIngame() == purchase) {
                found = offer.get();
                break;
            }
    if (!found) {
        // Paid for in another park (a late order, a park left meanwhile): the
        // product's first double offer of the sheet is delivered, so nothing paid is lost.
        for (const auto& offer : m_sheetOrder)
            if (offer->PriceIngame() == purchase) {
                found = offer.get();
                break;
            }
        if (!found) {
            BFTLogger::LogError("event booster " + std::string(ToString(purchase)) + " (order " + orderId +
                                    ") has no double offer in the DoubleOffers sheet; nothing is delivered",
                                kTag);
            return;
        }
        BFTLogger::LogWarning("event booster " + std::string(ToString(purchase)) + " is not sold in park " + CurrentParkId() +
                                  "; delivering its double offer " + found->Id(),
                              kTag);
    }
    // A copy, so the id does not depend on the catalogue object staying alive while the rewards
    // are processed and events are raised.
    const std::string id = found->Id();
    ProcessCustomRewards(id);
    ProcessCommonRewards(id, Currencies::CurrencyReason::HackEvent, orderId, isLostOrder);
}

}  // namespace Bustlefield::Shops

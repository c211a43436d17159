/*
 * Turns rows of the shop sheet into tiles and carries each tile from its texts and price to a
 * finished purchase. The factory builds an inactive object, picks the tile class from the row's
 * template and product, injects the services and calls SetItem; a false answer from SetItem
 * discards the tile. A press then goes one of three ways: a store product is ordered and completes
 * later through the ItemPurchased event, a currency price goes through a player action, and a row
 * with a reward but no price is granted at once. The flag m_waitingPurchaseResult links an order
 * to its event, so a tile ignores purchases it did not start. The derived tiles for live offers,
 * the VIP club and no-ads reuse this flow and replace parts of it.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/economy/shop/ShopService.h"

#include "VModules/BetterScrollRect/ScrollLayouter.h"

#include <algorithm>

#include "Engine/Time/Invariant.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/Config.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/OffersRows.h"
#include "Game/config/Settings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/services/localization/Localization.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/economy/offers/OffersHelper.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/economy/popups/OfferAutoTriggeredPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Shops {

using Currencies::Currency;
using Currencies::CurrencyType;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using namespace Engine::UI;

namespace {
constexpr const char* kTag = "Shop";
// The soft-pack confirmation reads the pack's row under this key.
constexpr const char* kSoftPackRowKey = "shopItemElement";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Replaces the first {0} alone: "Buy {0}" with "5" gives "Buy 5". A text without the mark comes
// back unchanged, so the argument is then not shown.
std::string Format(std::string text, const std::string& arg) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// The index into the offline-income times of an offline-income product; -1 for any other.
int OfflineIndex(Purchase p) {
    // The result indexes offlineIncomeAdditionalTime in the settings. The 9 and 38 variants share
    // entry 0 with OfflineIncome1. A product not listed here gets -1, and SetItem then leaves its
    // header untouched.
    switch (p) {
        case Purchase::OfflineIncome1: case Purchase::OfflineIncome1_Cheap_iOS: case Purchase::OfflineIncome1_Supercheap_iOS:
        case Purchase::OfflineIncome9_Cheap_iOS: case Purchase::OfflineIncome38_Cheap_iOS:
        case Purchase::OfflineIncome9_Supercheap_iOS: case Purchase::OfflineIncome38_Supercheap_iOS: return 0;
        case Purchase::OfflineIncome2: case Purchase::OfflineIncome2_Cheap_iOS: case Purchase::OfflineIncome2_Supercheap_iOS: return 1;
        case Purchase::OfflineIncome3: case Purchase::OfflineIncome3_Cheap_iOS: case Purchase::OfflineIncome3_Supercheap_iOS: return 2;
        case Purchase::OfflineIncome4: case Purchase::OfflineIncome4_Cheap_iOS: case Purchase::OfflineIncome4_Supercheap_iOS: return 3;
        default: return -1;
    }
}

// The lack reason a tile reports for rewards of that kind; empty for the rest.
std::string LackReason(Rewards::RewardType type) {
    for (const auto& [kind, reason] : ShopConstants::SHOP_REWARD_LACK_CURRENCY_REASON)
        if (kind == type) return reason;
    // An empty result is a meaningful answer: HandleLackOfCurrency then tests for the soft
    // currency before it settles on a name.
    return {};
}

// Callers dereference the result without a check, so this is for objects that have a
// RectTransform.
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// No string is set here. The brown colour is a default that callers overwrite where a text needs
// another one.
Text* AddText(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = position;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = Engine::Color(0.35f, 0.2f, 0.08f, 1);
    return text;
}
}  // namespace

// ---- the plain tile ----------------------------------------------------------------------------
void ShopItemElement::Construct(Config* config, Rewards::IRewardsManager* rewards, Currencies::IPlayerCurrencyManager* ledger,
                                Progress::IPlayerService* player, Shop::PurchaseManagerService* purchases,
                                Actions::IPlayerActions* actions) {
    // Any of these may be null. The methods test a service before they use it, so a tile with
    // missing services refuses or logs instead of crashing.
    m_config = config;
    m_rewardsManager = rewards;
    m_playerCurrencyManager = ledger;
    m_playerService = player;
    m_purchases = purchases;
    m_actions = actions;
}

void ShopItemElement::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Config>(), c.TryResolve<Rewards::IRewardsManager>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Shop::PurchaseManagerService>(),
              c.TryResolve<Actions::IPlayerActions>());
}

// Binds the tile to a row and returns false when the row has a price that cannot be shown. The
// price is settled first, then the category decides which further texts are filled. Derived tiles
// call this first and stop if it fails.
bool ShopItemElement::SetItem(const ShopRow& row) {
    // The tile keeps the address of the row, not a copy, and reads it again on a press and on a
    // purchase. The row must therefore outlive the tile's use of it.
    m_item = &row;
    m_category = row.category;
    m_rewardId = row.reward;
    // Reads m_item and m_category, so both must be set before this call. It does not need the
    // reward or the price, which are looked up next.
    CheckSoldItem();
    m_reward = m_rewardsManager && !row.reward.empty() ? m_rewardsManager->GetReward(row.reward) : nullptr;
    m_price = m_rewardsManager && !row.priceReward.empty() ? m_rewardsManager->GetReward(row.priceReward) : nullptr;
    // Reset on each call, so a tile given a currency row after a store row does not keep ordering
    // from the store.
    m_isIAP = false;
    purchase = row.priceIngame;
    const auto product = purchase != Purchase::None && m_purchases ? m_purchases->GetProduct(purchase) : std::nullopt;
    if (product) {
        m_isIAP = true;
        std::string price = Shop::PurchaseManagerService::GetPrice(*product);
        // For offers the price is placed inside a localized phrase; other categories show the bare
        // price.
        if (m_category == ShopCategory::Offers) price = Format(TrData(m_offersPriceLocalization), price);
        PriceString = price;
        // The factory puts the PurchasePrice component on the same label that m_currencyItemText
        // points to. One writer is chosen here, so the two do not both set that text.
        if (m_purchasePrice) {
            m_purchasePrice->m_localization = m_category == ShopCategory::Offers ? m_offersPriceLocalization : std::string();
            m_purchasePrice->SetPurchase(purchase);
        } else if (m_currencyItemText) {
            m_currencyItemText->SetText(price);
        }
    } else if (purchase != Purchase::None) {
        // The row names a product that the purchase manager did not return. The row's currency
        // price is used instead, and m_isIAP stays false, so a press takes the currency path.
        // Without such a price the row cannot be sold and is refused.
        if (!m_price || !ProcessRewardPrice(*m_price)) return false;
    } else if (m_price && !ProcessRewardPrice(*m_price)) {
        // Refused because the price reward holds no currency. A row with neither a product nor a
        // price does not come here: it passes, and a press grants its reward for free.
        return false;
    }
    switch (m_category) {
        case ShopCategory::Offers:
            // Cleared before the search, so an offer id that is not found leaves null.
            // MakeIAPPurchase then places the order as a plain one rather than an offer's.
            m_offer = nullptr;
            if (m_config && m_config->HasData())
                for (const auto& offer : m_config->Offers())
                    if (offer.id == row.offerId) {
                        m_offer = &offer;
                        break;
                    }
            break;
        case ShopCategory::Gacha:
        case ShopCategory::BuildingGacha:
        case ShopCategory::MascotGacha:
        case ShopCategory::GoldenVault: break;
        case ShopCategory::Offline: {
            // OfflineIncome3 gives index 2, the third time in the settings. The list comes from
            // configuration and may be shorter than the products, hence the bound check before the
            // header is written.
            const int index = OfflineIndex(purchase);
            const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
            if (index >= 0 && settings && index < static_cast<int>(settings->offlineIncomeAdditionalTime.size()) && m_headerText)
                m_headerText->SetText(Format((m_isInsideShop ? Tr(TextKeys::OFFER_WELL_BANNER) : Tr(TextKeys::OFFER_WELL_DESCRIPTION)),
                                             std::to_string(settings->offlineIncomeAdditionalTime[static_cast<size_t>(index)])));
            break;
        }
        case ShopCategory::TokenBoosters:
        case ShopCategory::RevenueBoosters:
            if (m_reward && m_reward->booster) {
                if (m_descriptionText) m_descriptionText->SetText(MultiplierText(m_reward->booster->multiplier));
                const double seconds = m_reward->booster->duration.secondsValue;
                // A booster without a duration leaves the banner text inactive. The factory reads
                // that state after SetItem to decide whether the banner's background is shown.
                if (m_bannerText && seconds > 0) {
                    m_bannerText->SetText(TimeFormatter::ShortestFormat(seconds));
                    m_bannerText->gameObject()->SetActive(true);
                }
            }
            break;
        case ShopCategory::Gold:
        case ShopCategory::Gems:
        case ShopCategory::Cash:
        case ShopCategory::Emeralds:
        case ShopCategory::WinterCash:
            // The amount and the currency's name form the header, so 500 becomes "500 " followed
            // by the name. A reward without a currency leaves the header as it was.
            if (m_reward && m_reward->Currency && m_headerText)
                m_headerText->SetText(std::to_string(m_reward->GetCurrency(*m_reward->Currency)) + " " +
                                      ::Localization::CurrencyName(*m_reward->Currency));
            break;
        default: break;
    }
    return true;
}

std::string ShopItemElement::MultiplierText(float multiplier) { return "x" + Engine::Invariant::Format(multiplier); }

// Returns false when the reward carries no currency, which makes SetItem refuse the row. For an
// amount of 250, PriceString is "250" and the label adds the currency's name. A missing label is
// not a failure.
bool ShopItemElement::ProcessRewardPrice(const Rewards::RewardInfo& price) {
    if (!price.Currency) return false;
    const int64_t amount = price.GetCurrency(*price.Currency);
    PriceString = std::to_string(amount);
    if (m_currencyItemText) m_currencyItemText->SetText(PriceString + " " + ::Localization::CurrencyName(*price.Currency));
    return true;
}

// Works out whether the row can still be bought and shows the sold plate to match. Ownership comes
// from the purchase manager for non-consumable products and from the park's saved list for token
// boosters. Other rows count as unsold, and a tile without a sold plate skips the whole check.
void ShopItemElement::CheckSoldItem() {
    if (!m_plateSold || !m_item) return;
    bool sold = false;
    if (m_item->priceIngame != Purchase::None) {
        const auto product = m_purchases ? m_purchases->GetProduct(m_item->priceIngame) : std::nullopt;
        if (!product) {
            BFTLogger::LogError("[ShopItemElement] CheckSoldItem: shopItemData is null for item.priceIngame=" +
                                std::string(ToString(m_item->priceIngame)) + ". Please contact a developer to review it.", kTag);
        } else if (product->productType == Shop::ProductType::NonConsumable) {
            // The product came from m_purchases, so the pointer cannot be null in this branch.
            sold = m_purchases->IsItemPurchased(m_item->priceIngame);
            // The toggle is added once and kept for later checks, otherwise each call would add
            // another component to the tile.
            if (!m_soldToggle) {
                m_soldToggle = gameObject()->AddComponent<UIWidgets::PurchaseObjectToggle>();
                m_soldToggle->m_beforePurchase = {m_priceButton ? m_priceButton->gameObject() : nullptr};
                m_soldToggle->m_afterPurchase = {m_plateSold};
                m_soldToggle->Construct(m_purchases);
            }
            // Written again on each check, because the kept toggle may have served another row. It
            // must be set before UpdateState.
            m_soldToggle->m_purchase = m_item->priceIngame;
            m_soldToggle->UpdateState();
            EnableButtons(!sold);
        } else if (m_category == ShopCategory::TokenBoosters) {
            const auto* park = m_playerService && m_playerService->IsPlayerDataLoaded()
                                   ? m_playerService->Progress().currentParkData.get() : nullptr;
            // These products are not of the non-consumable type, so the store is not asked about
            // ownership. The park's list of bought row ids decides instead. No loaded player data,
            // no park or no list all mean not bought.
            sold = park && park->tokenBoostersBought &&
                   std::find(park->tokenBoostersBought->begin(), park->tokenBoostersBought->end(), m_item->id) !=
                       park->tokenBoostersBought->end();
            // No toggle is set up on this path, so the price button has to be hidden or shown by
            // hand.
            ShowPriceButton(!sold);
            EnableButtons(!sold);
        }
    }
    // Also runs when nothing was found sold, which hides a plate left over from an earlier row or
    // state.
    m_plateSold->SetActive(sold);
}

void ShopItemElement::ShowPriceButton(bool show) {
    if (m_priceButton) m_priceButton->gameObject()->SetActive(show);
}

void ShopItemElement::EnableButtons(bool enable) {
    // The buttons stay visible and only their enabled state changes; hiding the price button is
    // the job of ShowPriceButton or the toggle.
    for (auto* button : m_listButtons)
        if (button) button->SetEnabled(enable);
}

// Picks the purchase path from what SetItem stored. The store path comes first, then a currency
// price, then a free reward; whatever is left is logged as unsupported.
void ShopItemElement::OnButtonPressed() {
    // The current park must be available, because the path for missing currency asks the currency
    // manager for it.
    if (!m_item || !m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    if (m_isIAP) {
        // Outside the shop a press on a store product orders nothing here and still ends, so it
        // cannot fall through to the currency path.
        if (m_isInsideShop) MakeIAPPurchase();
        return;
    }
    if (m_price && m_price->rewardType == Rewards::RewardType::Currency) {
        if (!m_reward) {
            BFTLogger::LogError("[ShopItemElement] Item element [" + m_item->id + "] with price but without reward not supported", kTag);
            return;
        }
        if (!m_price->Currency) return;
        if (!m_actions) {
            BFTLogger::LogError("[ShopItemElement] no player intents in this context: [" + m_item->id + "] is not bought", kTag);
            return;
        }
        // The action is made from the row's id and queried before it is executed. The same object
        // is handed on to the lack popup or the confirmation, so all three routes complete one and
        // the same purchase.
        auto buy = m_actions->BuyWithCurrency(m_item->id);
        const bool softPack = m_actions->IsSoftCurrencyPack(m_item->id);
        const Actions::ActionQuery q = buy->Query();
        // Tested before the soft pack step: a player who cannot afford a pack is sent to the lack
        // popup and does not see a confirmation first.
        if (q.refusal == Actions::ActionRefusal::NotEnoughCurrency) {
            HandleLackOfCurrency(buy, q);
            return;
        }
        // Other refusals end here with a log entry that carries the action's description and the
        // refusal's text id.
        if (!q.Allowed()) {
            BFTLogger::LogError("[ShopItemElement] " + buy->Describe() + " was refused (" + q.refusalTextId + ")", kTag);
            return;
        }
        // A soft pack is confirmed first; the confirmation buys through the same action.
        if (softPack) {
            // The request carries the row's pointer and the action itself. Nothing has been spent
            // at this point, since Execute has not been called.
            EventManager::Instance().Raise(Popups::OpenPopupRequest{
                .popup = Popups::Popup::SoftCurrencyPackConfirmation,
                .force = true,
                .reason = Popups::PopupReason::Shop,
                .metadata = Popups::MakeMetadata({{kSoftPackRowKey, m_item}, {Actions::kBlockedActionKey, buy}})});
            return;
        }
        // The query has just allowed this action, so a failure here means the two steps disagree.
        if (!buy->Execute().Done())
            BFTLogger::LogError("[ShopItemElement] Weird logic: we've detected to have enough currencies for item[" + m_item->id +
                                "] so this shouldn't happen", kTag);
        return;
    }
    // No price at all makes the reward a free claim. A price that exists but is not of the
    // currency type does not match and falls to the error below.
    if (!m_price && m_reward) {
        ApplyReward();
        return;
    }
    BFTLogger::LogError("[ShopItemElement] Item element [" + m_item->id + "] without price or reward not supported", kTag);
}

// Grants the reward between a start and a finish event. The finish event is raised even if nothing
// could be granted, so a listener that reacted to the start is not left waiting.
void ShopItemElement::ApplyReward() {
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Purchase});
    if (m_rewardsManager && m_reward)
        m_rewardsManager->ApplyReward(m_reward->Id, Currencies::CurrencyReason::Purchase, Popups::PopupReason::Shop);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
}

void ShopItemElement::HandleLackOfCurrency(const Actions::PlayerActionPtr& action, const Actions::ActionQuery& q) {
    if (!m_playerCurrencyManager) return;
    // The name tells the lack popup what the player was buying. A token booster gives
    // "buy_token_booster"; a reward in the park's own soft currency gives "soft_conversion";
    // anything else passes an empty name.
    std::string name = m_reward ? LackReason(m_reward->rewardType) : std::string();
    if (name.empty() && m_reward && m_reward->rewardType == Rewards::RewardType::Currency && m_reward->Currency &&
        *m_reward->Currency == m_playerCurrencyManager->CurrentPark().SoftCurrency())
        name = "soft_conversion";
    // The lack popup holds the purchase and finishes it once it has bought what is missing.
    Actions::AskForMissing(action, q, m_playerCurrencyManager, name, {.reason = Popups::PopupReason::Shop});
}

void ShopItemElement::MakeIAPPurchase() {
    // Set before the order goes out, because OnPurchased ignores events while it is false. An
    // event raised from inside BuyProduct is therefore still accepted.
    m_waitingPurchaseResult = true;
    // Reported as a press, before it is known whether an order can be placed.
    if (!m_hardcodedOfferId.empty())
        EventManager::Instance().Raise(GameEvents::HardcodedOfferPressed{.id = m_hardcodedOfferId});
    if (!m_purchases) {
        BFTLogger::LogError("[ShopItemElement] no purchase manager: " + std::string(ToString(purchase)) + " is not ordered", kTag);
        m_waitingPurchaseResult = false;
        return;
    }
    // An order refused at once (already owned, another order waiting) leaves nothing to wait for.
    Engine::Ref<ShopItemElement> self(this);
    // BuyProduct may lead to this tile being destroyed, so the guard is tested before the member
    // is written. The last argument is true when SetItem found an offer for the row, which marks
    // the order as an offer's.
    if (!m_purchases->BuyProduct(purchase, {}, m_offer != nullptr) && self) m_waitingPurchaseResult = false;
}

// Opens the details behind the tile. A no-ads product opens its offer if one was found; listed
// products open their own popup; for any other product the button does nothing.
void ShopItemElement::OnInfoButton() {
    if (OffersHelper::IsNoAdsPurchase(purchase)) {
        if (m_offer) EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = m_offer, .autoTrigger = false});
        return;
    }
    using P = Purchase;
    Popups::Popup popup = Popups::Popup::Unknown;
    std::string building, building2;
    // Price variants of a product share one popup. The building ids go with it: the rides bundle
    // names "serpent" and "tower", while the helipad names none.
    switch (purchase) {
        case P::RollercoasterOffer: case P::RollercoasterOfferB: case P::Rollercoaster_Cheap_iOS: case P::RollercoasterB_Cheap_iOS:
        case P::Rollercoaster_Supercheap_iOS: case P::RollercoasterB_Supercheap_iOS:
            popup = Popups::Popup::RollercoasterOffer; building = "serpent"; break;
        case P::HelipadOffer: case P::Helipad_Cheap_iOS: case P::Helipad_Supercheap_iOS: popup = Popups::Popup::HelipadOffer; break;
        case P::TowerOffer: case P::Tower_Cheap_iOS: case P::Tower_Supercheap_iOS: popup = Popups::Popup::TowerOffer; building = "tower"; break;
        case P::VolcanoOffer: case P::VolcanoOffer_Cheap_iOS: popup = Popups::Popup::VolcanoOffer; building = "volcano"; break;
        case P::Rides_BundleOffer_1: case P::Rides_BundleOffer_1_Cheap: case P::Rides_BundleOffer_1_B: case P::Rides_BundleOffer_1_B_Cheap:
            popup = Popups::Popup::RidesBundleOffer; building = "serpent"; building2 = "tower"; break;
        case P::Offer_Panda_GIGI: popup = Popups::Popup::PandaMascotOffer; building = "serpent"; building2 = "tower"; break;
        case P::Offer_Panda_Cake: popup = Popups::Popup::PandaCakeOffer; building = "serpent"; building2 = "tower"; break;
        case P::Offer_Panda_Slide: popup = Popups::Popup::PandaSlideOffer; building = "serpent"; building2 = "tower"; break;
        default: return;
    }
    // The exact product travels in the metadata, so a popup shared by several variants still
    // learns which one was pressed. The three keys match the OFFER_ field names in ShopConstants
    // and must stay equal to them.
    auto metadata = Popups::MakeMetadata({{"purchase", purchase}});
    if (!building.empty()) (*metadata)["buildingId"] = building;
    if (!building2.empty()) (*metadata)["buildingId2"] = building2;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = popup, .force = true, .reason = Popups::PopupReason::Shop, .metadata = metadata});
}

void ShopItemElement::OnPurchased(const GameEvents::ItemPurchased& e) {
    // The event is broadcast, so it also arrives for other products and for orders started
    // elsewhere. Matching the product and the waiting flag keeps two tiles with the same product
    // from both reacting to one purchase.
    if (e.purchaseId != purchase || !m_waitingPurchaseResult || !m_item) return;
    m_waitingPurchaseResult = false;
    if (OffersHelper::IsNoAdsPurchase(purchase))
        EventManager::Instance().Raise(
            GameEvents::OfferClosedEvent{.offerId = m_item->offerId, .autoTrigger = false, .offerPurchased = true});
    if (m_category == ShopCategory::TokenBoosters && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        if (auto& park = m_playerService->Progress().currentParkData) {
            // The list is optional and is created by the first token booster bought in the park.
            if (!park->tokenBoostersBought) park->tokenBoostersBought.emplace();
            park->tokenBoostersBought->push_back(m_item->id);
        }
        // Must follow the push: CheckSoldItem searches the list for this row's id and would
        // otherwise still find the tile unsold.
        CheckSoldItem();
    }
    // Called last, so the owner's callback finds the booster recorded and the sold plate up to
    // date.
    if (ItemPurchased) ItemPurchased();
}

void ShopItemElement::OnEnable() {
    // Old tap handlers are dropped first, since a second handler on the same button would start
    // two purchases with one press.
    m_taps.Clear();
    m_taps.Listen(m_priceButton, [this] { OnButtonPressed(); });
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &ShopItemElement::OnPurchased);
}

void ShopItemElement::OnDisable() {
    // The tile stops listening here, so an order completed later no longer reaches it. Clearing
    // the flag keeps a re-enabled tile from claiming somebody else's purchase.
    m_waitingPurchaseResult = false;
    m_subscriptions.Clear();
    m_taps.Clear();
}

// The clean-up may already have run when the tile was disabled. It only resets a flag and clears
// lists, so running it again changes nothing.
void ShopItemElement::OnDestroy() { OnDisable(); }

// ---- the no-ads tile ---------------------------------------------------------------------------
void NoAdsShopItemElement::MakeIAPPurchase() {
    // Apart from the log text and the fixed offer argument, the steps mirror the plain tile's
    // MakeIAPPurchase without calling it. A change to the order flow there has to be repeated
    // here.
    m_waitingPurchaseResult = true;
    if (!m_hardcodedOfferId.empty())
        EventManager::Instance().Raise(GameEvents::HardcodedOfferPressed{.id = m_hardcodedOfferId});
    if (!m_purchases) {
        BFTLogger::LogError("[NoAdsShopItemElement] no purchase manager: " + std::string(ToString(purchase)) + " is not ordered", kTag);
        m_waitingPurchaseResult = false;
        return;
    }
    // The no-ads product is the no-ads offer's: its order goes as an offer's, whatever row shows it.
    Engine::Ref<ShopItemElement> self(this);
    if (!m_purchases->BuyProduct(purchase, {}, true) && self) m_waitingPurchaseResult = false;
}

// ---- the live offer plate ----------------------------------------------------------------------
void ShopLiveOfferElement::InjectFrom(Engine::DI::Container& c) {
    // The plain tile's services come first, then the offer ones. All of them must be in place
    // before the tile is enabled, because OnEnable subscribes through m_offersService.
    ShopItemElement::InjectFrom(c);
    m_offersService = c.TryResolve<IOffersService>();
    m_offersManager = c.TryResolve<IOffersManager>();
    m_serverTimerManager = c.TryResolve<Clock::IServerTimerManager>();
    m_rewardsViewFactory = c.TryResolve<Rewards::IRewardsViewFactory>();
}

// Splits n rewards into a top and a bottom row, with the odd one on top: 5 gives 3 and 2, 3 gives
// 2 and 1. Two or fewer stay on one row, as does any number when onlineCount is set; a bottom
// count of 0 means a single row.
std::pair<size_t, size_t> ShopLiveOfferElement::RewardLines(size_t n, bool onlineCount) {
    if (n <= 2 || onlineCount) return {n, 0};
    return {(n + 1) / 2, n / 2};
}

bool ShopLiveOfferElement::SetItem(const ShopRow& row) {
    if (!ShopItemElement::SetItem(row)) return false;
    // Replaces the offer the plain tile may have found in the configuration with the offers
    // service's own answer. A plate without an offer is refused, so the steps below can use
    // m_offer and m_offersService without further checks.
    m_offer = m_offersService ? m_offersService->GetOfferConfigById(row.offerId) : nullptr;
    if (!m_offer) {
        BFTLogger::LogError("[ShopLiveOfferElement] no live offer " + row.offerId + " for the shop row " + row.id, kTag);
        return false;
    }
    if (m_debugTxt) m_debugTxt->SetText(m_offer->id);
    m_isTimed = m_offersService->IsOfferTimed(*m_offer);
    if (m_timerElement) {
        m_timerElement->gameObject()->SetActive(m_isTimed);
        if (m_isTimed) m_timerElement->SetTimer(m_serverTimerManager, m_offersService->GetOfferEndTime(*m_offer), true, 1.f);
    }
    // A raw text in the offer's row takes precedence; the localization key is used when the raw
    // text is empty. The description below follows the same rule.
    if (m_headerText)
        m_headerText->SetText(!m_offer->titleRaw.empty() ? OffersHelper::GetRawString(m_offer->titleRaw) : TrData(m_offer->title));
    if (m_descriptionText)
        m_descriptionText->SetText(!m_offer->descriptionHighlightedRaw.empty()
                                       ? OffersHelper::GetRawString(m_offer->descriptionHighlightedRaw)
                                       : TrData(m_offer->descriptionHighlightedReward));
    if (m_setRewards) SetRewards();
    if (m_fillPrice) SetPrices();
    // Comes last, so an offer counts as seen only when its plate was filled and will not be
    // discarded.
    m_offersService->OnOfferSeenInStore(*m_offer);
    return true;
}

void ShopLiveOfferElement::SetPrices() {
    // The product is taken from the offer, not from the shop row. Without a price string both
    // price groups are hidden, so no figure from an earlier offer stays visible.
    const auto product = m_purchases ? m_purchases->GetProduct(m_offer->priceIngame) : std::nullopt;
    if (!product || product->priceString.empty()) {
        BFTLogger::LogError("[ShopLiveOfferElement] the offer " + m_offer->id + " sells a product without a price: its plate shows none", kTag);
        if (m_discountedPriceGroup) m_discountedPriceGroup->SetActive(false);
        if (m_singlePriceGroup) m_singlePriceGroup->SetActive(false);
        return;
    }
    // The figure before the discount is the product's price times the offer's shown value ratio.
    const float discount = m_offer->price > 0.f ? m_offer->priceOriginal / m_offer->price : 1.f;
    // An original price of 10 against a price of 5 gives a ratio of 2. A price of zero in the row
    // gives 1, which avoids the division and leaves the two figures equal.
    const auto texts = OfferPrices(product->priceString, product->price.ToDouble(), product->priceCurrencyCode, discount);
    if (m_discountedPriceGroup) m_discountedPriceGroup->SetActive(true);
    if (m_singlePriceGroup) m_singlePriceGroup->SetActive(false);
    if (m_discountPriceText) m_discountPriceText->SetText(texts.discounted);
    if (m_originalPriceText) m_originalPriceText->SetText(texts.original);
    if (m_simplePriceText) m_simplePriceText->SetText(texts.discounted);
}

void ShopLiveOfferElement::SetRewards() {
    // A plate with a single rewards row (the shop's) holds them all on it: split over two rows
    // that it lacks, more than two rewards showed none.
    const bool oneRowOnly = m_midRewardLine && !m_topRewardLine && !m_bottomRewardLine;
    // With 5 rewards, a plate with top and bottom rows gets 3 and 2, while a plate with just the
    // middle row gets 5 and 0. The factory's plate is of the second kind.
    const auto [top, bottom] = RewardLines(m_offer->rewards.size(), m_setOnlineRewardCount || oneRowOnly);
    if (m_oneLineRewards) m_oneLineRewards->SetActive(bottom == 0);
    if (m_doubleLineRewards) m_doubleLineRewards->SetActive(bottom != 0);
    // Fills one row with the rewards from index "from" on. Centres are 130 apart around the
    // middle: three rewards sit at -130, 0 and 130, two at -65 and 65.
    auto fill = [this](Engine::Transform* line, size_t from, size_t count) {
        if (!line) return;
        // Rewards from an earlier call are removed first, otherwise a refilled plate would show
        // both sets on top of each other.
        for (auto* child : line->children()) Engine::GameObject::Destroy(child->gameObject());
        for (size_t i = from; i < from + count && i < m_offer->rewards.size(); ++i) {
            auto* visual = m_rewardsViewFactory ? m_rewardsViewFactory->CreateVisualReward(m_offer->rewards[i], true, line) : nullptr;
            // A reward without a visual leaves a gap, because positions follow the reward's index
            // and not the number of visuals made.
            if (!visual) continue;
            visual->transform()->SetLocalScale({m_rewardScale, m_rewardScale, 0});
            // Side by side, centred on the line.
            if (auto* rect = visual->GetComponent<RectTransform>())
                rect->anchoredPosition = {(static_cast<float>(i - from) - static_cast<float>(count - 1) / 2.f) * 130.f, 0.f};
        }
    };
    if (bottom == 0) {
        fill(m_midRewardLine, 0, top);
    } else {
        fill(m_topRewardLine, 0, top);
        // Starts where the top row ended: with a split of 3 and 2 this row takes the rewards at
        // indexes 3 and 4.
        fill(m_bottomRewardLine, top, bottom);
    }
}

void ShopLiveOfferElement::OnButtonPressed() {
    if (!m_offer) return;
    m_waitingPurchaseResult = true;
    // Raised before the purchase is attempted, so "purchase" records what was pressed and says
    // nothing about the outcome. Without an offers service the duration is reported as 0.
    EventManager::Instance().Raise(GameEvents::OfferPlatePressedEvent{
        .offerId = m_offer->id,
        .purchase = m_offer->priceIngame,
        .durationInMinutes = m_offersService ? m_offersService->GetOfferDuration(*m_offer) : 0.0,
        .result = "purchase"});
    ShopItemElement::OnButtonPressed();
}

void ShopLiveOfferElement::OnInfoButton() {
    if (m_offer) EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = m_offer, .autoTrigger = false});
}

void ShopLiveOfferElement::OnPurchased(const GameEvents::ItemPurchased& e) {
    // The waiting flag has to be tested before the plain tile's handler runs, because that handler
    // clears it and returns no result.
    if (!m_offer || e.purchaseId != m_offer->priceIngame || !m_waitingPurchaseResult) return;
    const OffersRow* offer = m_offer;
    Engine::Ref<ShopLiveOfferElement> self(this);
    ShopItemElement::OnPurchased(e);
    if (m_offersService) m_offersService->OnOfferPurchased(offer->id);
    if (m_offersManager) m_offersManager->OnOfferPurchased(*offer, e.isFinish, e.orderId, e.isLostOrder);
    EventManager::Instance().Raise(
        GameEvents::OfferClosedEvent{.offerId = offer->id, .autoTrigger = false, .offerPurchased = true});
}

void ShopLiveOfferElement::OnEnable() {
    ShopItemElement::OnEnable();
    // The flag keeps a second enable from adding the handler twice, and lets OnDisable remove it
    // only if it was added.
    if (m_offersService && !m_subscribed) {
        m_offersService->OnOfferBecomesUnavailable().Add(this, [this](const OffersRow& offer, bool) {
            // Whatever list shows this plate (the shop, the lack-of-coins popup) takes it out.
            if (m_offer && offer.id == m_offer->id)
                EventManager::Instance().Raise(GameEvents::ShopItemNeedsRemoval{.item = GetScrollItem()});
        });
        m_subscribed = true;
    }
}

void ShopLiveOfferElement::OnDisable() {
    // The handler captures this tile. It has to be taken off the service before the tile goes, or
    // a later change of an offer would call into a destroyed object.
    if (m_offersService && m_subscribed) m_offersService->OnOfferBecomesUnavailable().Remove(this);
    m_subscribed = false;
    ShopItemElement::OnDisable();
}

// ---- the VIP club's tile --------------------------------------------------------------------------
void VIPShopItemElement::InjectFrom(Engine::DI::Container& c) {
    ShopItemElement::InjectFrom(c);
    m_offersService = c.TryResolve<IOffersService>();
    m_vipClub = c.TryResolve<IVIPClubManager>();
}

bool VIPShopItemElement::SetItem(const ShopRow& row) {
    // The plain tile's checks still apply, so a VIP row with an unusable price is refused. The
    // texts it wrote are then replaced, including the price on the button's label.
    if (!ShopItemElement::SetItem(row)) return false;
    if (m_headerText) m_headerText->SetText(Tr(TextKeys::VIP_OFFER_TITLE));
    if (m_descriptionText) m_descriptionText->SetText(Tr(TextKeys::VIP_PASSES_POPUP_SUBTITLE));
    if (m_currencyItemText) m_currencyItemText->SetText(Tr(TextKeys::VIP_SHOP_TILE_BUTTON));
    return true;
}

void VIPShopItemElement::OnButtonPressed() { OpenPasses(); }

void VIPShopItemElement::OnInfoButton() { OpenPasses(); }

// Both the buy and the info button lead here. A player with an acquired pass gets the status
// popup; anyone else gets the club's offer, which must be live for the passes to open.
void VIPShopItemElement::OpenPasses() {
    if (m_vipClub && m_vipClub->VIPStatus() == VIPStates::Acquired) {
        EventManager::Instance().Raise(
            Popups::OpenPopupRequest{.popup = Popups::Popup::VIPStatusInfoPopUp, .force = true, .reason = Popups::PopupReason::VIPPass});
        return;
    }
    const OffersRow* offer = m_offersService ? m_offersService->GetOfferConfigById(VIPClubConstants::VIP_OFFER_ID) : nullptr;
    if (!offer) {
        BFTLogger::LogError(std::string("[VIPShopItemElement] no live offer ") + VIPClubConstants::VIP_OFFER_ID + ": the passes cannot open", kTag);
        return;
    }
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = offer, .autoTrigger = false});
}

void VIPShopItemElement::OnEnable() {
    ShopItemElement::OnEnable();
    // Kept in a list of its own, apart from the plain tile's subscriptions, so OnDisable has to
    // clear it separately.
    m_vipSubscriptions.Listen<VIPStatusChanged>(this, &VIPShopItemElement::OnVIPStatusChanged);
}

void VIPShopItemElement::OnDisable() {
    m_vipSubscriptions.Clear();
    ShopItemElement::OnDisable();
}

void VIPShopItemElement::OnVIPStatusChanged(const VIPStatusChanged& e) {
    // A running pass closes the club's door in the shop: the list drops the tile.
    if (e.state == VIPStates::Acquired) EventManager::Instance().Raise(GameEvents::ShopItemNeedsRemoval{.item = GetScrollItem()});
}

// The removal events name a tile by its scroll item. One is added if the tile has none, so the
// event does not carry a null item.
VModules::BetterScrollRect::ScrollLayoutItem* ShopItemElement::GetScrollItem() {
    auto* item = GetComponent<VModules::BetterScrollRect::ScrollLayoutItem>();
    return item ? item : gameObject()->AddComponent<VModules::BetterScrollRect::ScrollLayoutItem>();
}

// ---- the factory -------------------------------------------------------------------------------
bool ShopItemsFactory::IsLiveOfferTemplate(const std::string& templateName) {
    // Searching backwards from position 0 makes this a prefix test: "plate_offer_x" matches,
    // "big_plate_offer" does not.
    return templateName.rfind("plate_offer", 0) == 0;
}

// Returns the finished, active tile, or null when SetItem refused the row. Callers must expect
// null, since a row can fail for reasons known only at run time, such as a product without a
// price.
Engine::GameObject* ShopItemsFactory::Create(const ShopRow& row, Engine::Transform* parent) {
    namespace PP = VModules::ProceduralPolygons;
    const bool plate = IsLiveOfferTemplate(row.template_);
    // Built inactive so that every part is in place before the tile wakes and binds.
    auto* root = CreateUIObject(row.template_.empty() ? row.id : row.template_, parent);
    root->SetActive(false);
    Rect(root)->sizeDelta = {700, plate ? 360.f : 240.f};
    auto* background = root->AddComponent<PP::ProceduralPolygon>();
    background->raycastTarget = true;
    background->SetCorners(PP::RoundedCorners(28));
    background->SetBodySettings(PP::BodySettings::Colored(plate ? Engine::Color(1.f, 0.86f, 0.55f, 1) : Engine::Color(0.93f, 0.9f, 0.8f, 1)));
    background->SetStrokeSettings(PP::StrokeSettings::Colored(Engine::Color(0.6f, 0.38f, 0.15f, 1), 5, PP::OutlinePosition::Inside));

    // The kinds exclude each other in a fixed order: live offer plate, VIP, no-ads, plain. A
    // no-ads product on a plate template therefore becomes a live offer plate.
    const bool vip = row.template_ == VIPShopItemElement::kTemplate;
    const bool noAds = !plate && !vip && OffersHelper::IsNoAdsPurchase(row.priceIngame);
    ShopItemElement* tile = plate ? root->AddComponent<ShopLiveOfferElement>()
                            : vip ? root->AddComponent<VIPShopItemElement>()
                            : noAds ? root->AddComponent<NoAdsShopItemElement>()
                                  : root->AddComponent<ShopItemElement>();
    tile->m_headerText = AddText("Header", root->transform(), {0, plate ? 118.f : 70.f}, {660, 60}, 40);
    tile->m_descriptionText = AddText("Description", root->transform(), {0, plate ? 72.f : 15.f}, {660, 44}, 28);
    if (!plate) {
        // The corner banner a booster's duration is shown in; hidden unless a row fills it.
        auto* banner = CreateUIObject("Banner", root->transform());
        Rect(banner)->anchoredPosition = {-250, 95};
        Rect(banner)->sizeDelta = {170, 44};
        auto* plateBackground = banner->AddComponent<PP::ProceduralPolygon>();
        plateBackground->SetCorners(PP::RoundedCorners(14));
        plateBackground->SetBodySettings(PP::BodySettings::Colored(Engine::Color(0.85f, 0.25f, 0.2f, 1)));
        tile->m_bannerText = AddText("Text", banner->transform(), {0, 0}, {160, 40}, 26);
        tile->m_bannerText->color = Engine::Color(1, 1, 1, 1);
        // Its active state doubles as a signal: SetItem switches the text on when a booster has a
        // duration, and the end of this method copies that state to the banner behind it.
        tile->m_bannerText->gameObject()->SetActive(false);
    }
    auto button = Popups::BuildButton("PriceButton", root->transform(), "", false);
    Rect(button.button->gameObject())->anchoredPosition = {0, plate ? -118.f : -65.f};
    tile->m_priceButton = button.button;
    // This label doubles as the price text. When a PurchasePrice component is attached to it,
    // SetItem writes store prices through that component and uses this pointer for currency
    // prices.
    tile->m_currencyItemText = button.label;
    // The VIP tile sells nothing itself: its button opens the passes.
    if (!vip) tile->m_purchasePrice = button.label->gameObject()->AddComponent<UIWidgets::PurchasePrice>();
    tile->m_listButtons = {button.button};
    auto* sold = CreateUIObject("Sold", root->transform());
    // Placed exactly where the price button is, as the plate takes the button's place once the
    // item is sold.
    Rect(sold)->anchoredPosition = {0, plate ? -118.f : -65.f};
    Rect(sold)->sizeDelta = {360, 120};
    sold->AddComponent<Text>()->SetText(Tr(TextKeys::SHOP_SOLD));
    Engine::UI::SetOutline(sold->GetComponent<Text>());
    sold->SetActive(false);
    // CheckSoldItem does nothing while this is null, so it has to be set before SetItem runs.
    tile->m_plateSold = sold;
    if (plate) {
        // The cast holds because the plate condition is also what chose ShopLiveOfferElement
        // above.
        auto* live = static_cast<ShopLiveOfferElement*>(tile);
        auto* timerText = AddText("Timer", root->transform(), {250, 118}, {180, 36}, 26);
        live->m_timerElement = timerText->gameObject()->AddComponent<UIWidgets::TimerElement>();
        live->m_timerElement->m_text = timerText;
        auto* rewards = CreateUIObject("Rewards", root->transform());
        Rect(rewards)->anchoredPosition = {0, -2};
        Rect(rewards)->sizeDelta = {600, 100};
        live->m_rewardScale = 0.35f;
        live->m_oneLineRewards = rewards;
        // The top and bottom rows are not assigned here, which is how SetRewards knows that it
        // must keep all rewards on this one.
        live->m_midRewardLine = rewards->transform();
        // Right of the buy button, inside the plate: the price before the discount, greyed, over the price now.
        auto* prices = CreateUIObject("DiscountedPrice", root->transform());
        // Held to the plate's bottom right corner: the lists that show plates give them their own sizes.
        Rect(prices)->anchorMin = Rect(prices)->anchorMax = {1, 0};
        Rect(prices)->anchoredPosition = {-68, 48};
        Rect(prices)->sizeDelta = {120, 76};
        live->m_discountedPriceGroup = prices;
        live->m_originalPriceText = AddText("OriginalPrice", prices->transform(), {0, 18}, {120, 34}, 22);
        live->m_originalPriceText->color = Engine::Color(0.55f, 0.55f, 0.55f, 1);
        live->m_discountPriceText = AddText("Price", prices->transform(), {0, -18}, {120, 36}, 26);
        live->m_discountPriceText->color = Engine::Color(0.75f, 0.15f, 0.1f, 1);
        auto* single = CreateUIObject("SinglePrice", root->transform());
        Rect(single)->anchorMin = Rect(single)->anchorMax = {1, 0};
        Rect(single)->anchoredPosition = {-68, 48};
        Rect(single)->sizeDelta = {120, 36};
        live->m_singlePriceGroup = single;
        live->m_simplePriceText = AddText("Price", single->transform(), {0, 0}, {120, 36}, 26);
        // Hidden from the start; SetPrices still fills its text but shows the discounted group.
        single->SetActive(false);
    }
    // Has to come before SetItem, which looks up rewards and products through the injected
    // services, and before activation, since OnEnable subscribes through them. Without a container
    // the services are not injected here.
    if (m_container) m_container->InjectGameObject(root);
    if (!tile->SetItem(row)) {
        // The object is already attached to the parent, so a refused row must have it destroyed or
        // an empty tile would remain in the list.
        Engine::GameObject::Destroy(root);
        return nullptr;
    }
    // The banner's plate shows only with a text the row gave it.
    if (tile->m_bannerText)
        tile->m_bannerText->transform()->parent()->gameObject()->SetActive(tile->m_bannerText->gameObject()->activeSelf());
    root->SetActive(true);
    return root;
}

}  // namespace Bustlefield::Shops

#pragma once
// Currencies, offline income, purchases, offers, ads, the tutorial, visitors, park features and screen reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// ---- Currency, offline income, purchases, offers and advertisements ----

// A currency balance changed (non-zero change, stored).
class CurrencyChanged : public VEventManager::GameEvent {
public:
    CurrencyChanged(std::string parkId_, Currency currency_, int64_t delta_, CurrencyReason reason_, Metadata metadata_)
        : parkId(std::move(parkId_)), currency(currency_), delta(delta_), reason(reason_), metadata(std::move(metadata_)) {}

    std::string parkId;  // current park
    Currency currency{};  // the currency
    int64_t delta = 0;  // signed change
    CurrencyReason reason{};  // reason of the change
    Metadata metadata;  // extra report data, or none
};

// Play the token-gain feedback animation.
class ShowTokenFeedback : public VEventManager::GameEvent {
public:
    ShowTokenFeedback() = default;  // the raiser fills the fields before raising

    bool expansion = false;  // true for expansion tokens
    std::string attractionId;  // the attraction
    int32_t value = 0;  // tokens shown
};

// A gem pack the lack-of-gems popup offers, as its tile shows it.
struct GemOptionShown {
    Purchase purchase{};  // the store item the tile sells
    std::string priceString;  // the tile's price text
    int64_t amount = 0;  // the gems it pays
    bool operator==(const GemOptionShown&) const = default;
};

// The lack-of-gems popup showed its gem offers or closed.
class ShowLackGemsPopupEvent : public VEventManager::GameEvent {
public:
    ShowLackGemsPopupEvent(bool show_, std::string reason_, std::optional<std::vector<GemOptionShown>> listGemOptionsShown_)
        : show(show_), reason(std::move(reason_)), listGemOptionsShown(std::move(listGemOptionsShown_)) {}

    bool show = false;  // true when shown
    std::string reason;  // the popup metadata entry "name" (what the gems were missing for)
    std::optional<std::vector<GemOptionShown>> listGemOptionsShown;  // the offers shown, or none
};

// Where the purchase the player may make next is offered: reported with that purchase.
enum class PurchasePlacement : int32_t { screen_feature = 0, store = 1, gems_instant_purchase = 2 };

class SetPurchasePlacementEvent : public VEventManager::GameEvent {
public:
    explicit SetPurchasePlacementEvent(PurchasePlacement placement_) : placement(placement_) {}

    PurchasePlacement placement = PurchasePlacement::screen_feature;
};

// The builders' hut purchase screen was answered.
class BuilderScreenPressedEvent : public VEventManager::GameEvent {
public:
    BuilderScreenPressedEvent(std::string screenId_, std::string result_)
        : screenId(std::move(screenId_)), result(std::move(result_)) {}

    std::string screenId;  // "buy_builders_hut"
    std::string result;  // "spend_gems" or "close"
};

// The money vault purchase screen was answered.
class MoneyVaultScreenPressedEvent : public VEventManager::GameEvent {
public:
    MoneyVaultScreenPressedEvent(std::string screenId_, std::string result_)
        : screenId(std::move(screenId_)), result(std::move(result_)) {}

    std::string screenId;  // "buy_money_vault"
    std::string result;  // "spend_gems" or "close"
};

// A gacha box was opened from its content popup: close the lack-of-building-shards popup too.
class CloseLackBuildChipPopEvent : public VEventManager::GameEvent {
};

// The box-opening summary closed: build-menu buttons refresh their missing-shards state.
class RefreshBuildChipPopEvent : public VEventManager::GameEvent {
};

// The star amount changed.
class RefreshStarAmountEvent : public VEventManager::GameEvent {
};

// The offline-income popup shows its amounts.
class OfflineIncomeShown : public VEventManager::GameEvent {
public:
    explicit OfflineIncomeShown(const Bustlefield::OfflineIncome::OfflineInfo* offlineInfo_)
        : offlineInfo(offlineInfo_) {}

    const Bustlefield::OfflineIncome::OfflineInfo* offlineInfo = nullptr;  // the computed offline income
};

// The offline-income popup's close button became active.
class OfflineIncomeCalculated : public VEventManager::GameEvent {
};

// Offline income was collected, or the popup closed without it.
class OfflineIncomeCollected : public VEventManager::GameEvent {
public:
    OfflineIncomeCollected(bool validPark_, std::string result_, int64_t totalGoldCollected_, int32_t secondsPassed_, int64_t totalIncome_)
        : validPark(validPark_), result(std::move(result_)), totalGoldCollected(totalGoldCollected_), secondsPassed(secondsPassed_), totalIncome(totalIncome_) {}

    bool validPark = false;  // true on collect
    std::string result;  // the collect option
    int64_t totalGoldCollected = 0;  // soft currency collected
    int32_t secondsPassed = 0;  // offline seconds counted
    int64_t totalIncome = 0;  // total offline income
};

// The store set-up ended.
class PurchaseManagerInitialized : public VEventManager::GameEvent {
public:
    explicit PurchaseManagerInitialized(bool success_)
        : success(success_) {}

    bool success = false;  // true when initialised
};

// A purchasable building offer became visible in the park.
class PurchaseFeatureAppeared : public VEventManager::GameEvent {
public:
    explicit PurchaseFeatureAppeared(Purchase purchase_)
        : purchase(purchase_) {}

    Purchase purchase{};  // the store item
};

// A feature became available.
class FeatureAppeared : public VEventManager::GameEvent {
public:
    explicit FeatureAppeared(std::string name_)
        : name(std::move(name_)) {}

    std::string name;  // feature name ("fireworks")
};

// A payment started.
class ItemPurchaseStarted : public VEventManager::GameEvent {
public:
    ItemPurchaseStarted(Purchase purchaseId_, bool isOffer_)
        : purchaseId(purchaseId_), isOffer(isOffer_) {}

    Purchase purchaseId{};  // the store item
    bool isOffer = false;  // true for an offer
};

// A paid item was recorded (then saved with reason "购买完成"); listeners deliver their own contents.
class ItemPurchased : public VEventManager::GameEvent {
public:
    ItemPurchased(Purchase purchaseId_, std::string orderId_, bool isLostOrder_, bool restoredPurchase_, bool isFinish_)
        : purchaseId(purchaseId_), orderId(std::move(orderId_)), isLostOrder(isLostOrder_), restoredPurchase(restoredPurchase_), isFinish(isFinish_) {}

    Purchase purchaseId{};  // the store item
    std::string orderId;  // the publisher's order id
    bool isLostOrder = false;  // true for an order paid earlier and delivered after start-up
    bool restoredPurchase = false;  // true for a restored purchase
    bool isFinish = false;  // true when the order is complete
};

// An order paid earlier and delivered after start-up (or an exchange-code grant) whose item has no direct reward or is already owned.
class LostTradeItemPurchaser : public VEventManager::GameEvent {
public:
    LostTradeItemPurchaser(Purchase purchaseId_, bool restoredPurchase_, bool isFinish_, std::string tradeId_)
        : purchaseId(purchaseId_), restoredPurchase(restoredPurchase_), isFinish(isFinish_), tradeId(std::move(tradeId_)) {}

    Purchase purchaseId{};  // the store item
    bool restoredPurchase = false;  // false
    bool isFinish = false;  // true
    std::string tradeId;  // the order id (empty for an exchange-code grant)
};

// A premium slot is enabled with its store item.
class PremiumRideAvailableEvent : public VEventManager::GameEvent {
public:
    explicit PremiumRideAvailableEvent(Purchase purchase_)
        : purchase(purchase_) {}

    Purchase purchase{};  // the store item
};

// The remove-ads purchase was recorded.
class NoAdsPurchasedEvent : public VEventManager::GameEvent {
public:
    NoAdsPurchasedEvent(bool noAdsPurchased_, bool restored_)
        : noAdsPurchased(noAdsPurchased_), restored(restored_) {}

    bool noAdsPurchased = false;  // new remove-ads state
    bool restored = false;  // true for a restored purchase
};

// An automatically triggered offer popup was shown.
class OfferShownEvent : public VEventManager::GameEvent {
};

// An offer popup was shown with a store pack.
class OfferPopupShownEvent : public VEventManager::GameEvent {
public:
    explicit OfferPopupShownEvent(std::string pack_)
        : pack(std::move(pack_)) {}

    std::string pack;  // the store item id
};

// A live offer's buy button in the shop was pressed.
class OfferPlatePressedEvent : public VEventManager::GameEvent {
public:
    OfferPlatePressedEvent(std::string offerId_, Purchase purchase_, double durationInMinutes_, std::string result_)
        : offerId(std::move(offerId_)), purchase(purchase_), durationInMinutes(durationInMinutes_), result(std::move(result_)) {}

    std::string offerId;  // the offer
    Purchase purchase{};  // its store item
    double durationInMinutes = 0.0;  // the offer's starter cooldown in seconds
    std::string result;  // "purchase"
};

// A fixed offer was set up or its purchase started.
class HardcodedOfferPressed : public VEventManager::GameEvent {
public:
    explicit HardcodedOfferPressed(std::string id_)
        : id(std::move(id_)) {}

    std::string id;  // the offer id
};

// One of the double offer's buy buttons was pressed.
class DoubleOfferPurchaseButtonPressedEvent : public VEventManager::GameEvent {
public:
    explicit DoubleOfferPurchaseButtonPressedEvent(std::string offerId_)
        : offerId(std::move(offerId_)) {}

    std::string offerId;  // the offer
};

// A shop item priced in an in-game currency was paid for and its reward granted.
class ShopItemBought : public VEventManager::GameEvent {
public:
    ShopItemBought(std::string shopItemId_, Bustlefield::Currencies::Currency currency_, int64_t price_)
        : shopItemId(std::move(shopItemId_)), currency(currency_), price(price_) {}

    std::string shopItemId;
    Bustlefield::Currencies::Currency currency;
    int64_t price = 0;
};

// A shop entry must leave the shop list.
class ShopItemNeedsRemoval : public VEventManager::GameEvent {
public:
    explicit ShopItemNeedsRemoval(VModules::BetterScrollRect::ScrollLayoutItem* item_)
        : item(item_) {}

    VModules::BetterScrollRect::ScrollLayoutItem* item = nullptr;  // the entry's layout item
};

// A rewarded ad was watched and counted.
class AdSeenEvent : public VEventManager::GameEvent {
public:
    explicit AdSeenEvent(int32_t level_)
        : level(level_) {}

    int32_t level = 0;  // ads watched towards the ads popup
};

// An ad reward was granted without an ad (ads removed or item free).
class AdFreeWatchEvent : public VEventManager::GameEvent {
};

// ---- Tutorial ----

// A tutorial button prepared its step.
class PrepareTutorialPopup : public VEventManager::GameEvent {
public:
    explicit PrepareTutorialPopup(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};  // the step
};

// A tutorial step became active.
class TutorialStarted : public VEventManager::GameEvent {
public:
    explicit TutorialStarted(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};  // the step
};

// A tutorial step was completed (also for each step completed by the developers' panel).
class TutorialFinished : public VEventManager::GameEvent {
public:
    explicit TutorialFinished(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};  // the step
};

// Show the tutorial popup of a step.
class RequestTutorialPopup : public VEventManager::GameEvent {
public:
    RequestTutorialPopup(TutorialStep step_, bool emotionsTutorial_)
        : step(step_), emotionsTutorial(emotionsTutorial_) {}

    TutorialStep step{};  // the step
    bool emotionsTutorial = false;  // true for the paged emotions tutorial
};

// A tutorial panel was set up and shown.
class OnTutorialShown : public VEventManager::GameEvent {
public:
    OnTutorialShown(TutorialStep step_, std::string analyticsId_)
        : step(step_), analyticsId(std::move(analyticsId_)) {}

    TutorialStep step{};  // the step
    std::string analyticsId;  // id reported to analytics
};

// A tutorial panel was hidden.
class OnTutorialHidden : public VEventManager::GameEvent {
public:
    explicit OnTutorialHidden(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};  // the step
};

// A page of the emotions tutorial was shown.
class OnEmotionTutorialIndex : public VEventManager::GameEvent {
public:
    OnEmotionTutorialIndex(TutorialStep step_, int32_t index_)
        : step(step_), index(index_) {}

    TutorialStep step{};  // the step
    int32_t index = 0;  // page index
};

// Developers' panel: complete every tutorial step.
class CompleteAllTutorials : public VEventManager::GameEvent {
};

// The tooltip step's guide mask was shown.
class CompleToolTipEvent : public VEventManager::GameEvent {
};

// The task tutorial step asks the player to look at the task board.
class LookTaskEvent : public VEventManager::GameEvent {
};

// The task board closed while the task tutorial step is open.
class CompleLookTaskEvent : public VEventManager::GameEvent {
};

// The park-first-full tutorial mask was shown.
class ParkFirstFullToRocketEvent : public VEventManager::GameEvent {
};

// The personalized-ads popup opened.
class PersonalizedAdsPopupEnabled : public VEventManager::GameEvent {
};

// The personalized-ads popup closed.
class PersonalizedAdsPopupDisabled : public VEventManager::GameEvent {
};

// ---- Visitors, handbook and staff ----

// A visitor was instantiated and set up.
class FlowableInstantiated : public VEventManager::GameEvent {
public:
    explicit FlowableInstantiated(Bustlefield::Visitors::IFlowable* flowable_)
        : flowable(flowable_) {}

    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A visitor is about to be recycled.
class FlowableDeleted : public VEventManager::GameEvent {
public:
    explicit FlowableDeleted(Bustlefield::Visitors::IFlowable* flowable_)
        : flowable(flowable_) {}

    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A pooled physics body is about to return to its pool.
class BeforeBodyRecycle : public VEventManager::GameEvent {
public:
    explicit BeforeBodyRecycle(Engine::Rigidbody2D* body_)
        : body(body_) {}

    Engine::Rigidbody2D* body = nullptr;  // the body
};

// The selected visitor's mood sprite changed.
class MoodChanged : public VEventManager::GameEvent {
public:
    MoodChanged() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor boarded a ride.
class VisitorEnteredAttraction : public VEventManager::GameEvent {
public:
    VisitorEnteredAttraction() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
    Bustlefield::ParkBuildings::Attraction* attraction = nullptr;  // the ride
};

// A visitor left a ride through its exit zone.
class VisitorExitedAttraction : public VEventManager::GameEvent {
public:
    VisitorExitedAttraction() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor left the park.
class VisitorExitedPark : public VEventManager::GameEvent {
public:
    VisitorExitedPark() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor's entered-park timer ran out.
class VisitorEnteredPark : public VEventManager::GameEvent {
public:
    explicit VisitorEnteredPark(Bustlefield::Visitors::VisitorGeneric* visitor_)
        : visitor(visitor_) {}

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// Spawn a copy of a visitor (mascot clone effect, alien split).
class CloneVisitor : public VEventManager::GameEvent {
public:
    CloneVisitor(Bustlefield::Visitors::VisitorGeneric* visitor_, Engine::Vector3 position_, bool playVFX_, float originalMoveDelay_)
        : visitor(visitor_), position(position_), originalMoveDelay(originalMoveDelay_), playVFX(playVFX_) {}

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor copied
    Engine::Vector3 position;  // spawn position
    float originalMoveDelay = 0.f;  // move delay given to the copy (0.5)
    bool playVFX = false;  // true plays the split effect
};

// A visitor's mood became critical.
class CriticalEmotionTriggeredEvent : public VEventManager::GameEvent {
public:
    CriticalEmotionTriggeredEvent(Bustlefield::Visitors::VisitorMood* visitorMood_, EmotionCriticalState emotionCriticalState_)
        : visitorMood(visitorMood_), emotionCriticalState(emotionCriticalState_) {}

    Bustlefield::Visitors::VisitorMood* visitorMood = nullptr;  // the visitor's mood
    EmotionCriticalState emotionCriticalState{};  // the critical state
};

// A visitor left the park; its mood values are reported.
class VisitorLeavesSaveMoodLevelEvent : public VEventManager::GameEvent {
public:
    VisitorLeavesSaveMoodLevelEvent(std::vector<MoodComponent> emotionsList_, std::vector<float> moodComponents_)
        : moodComponents(std::move(moodComponents_)), emotionsList(std::move(emotionsList_)) {}

    std::vector<float> moodComponents;  // mood values by component
    std::vector<MoodComponent> emotionsList;  // the emotions shown
};

// A visitor showed a like icon.
class LikeShowedEvent : public VEventManager::GameEvent {
};

// The player collected a visitor's like.
class LikeCollectedEvent : public VEventManager::GameEvent {
public:
    explicit LikeCollectedEvent(Bustlefield::Visitors::LikeType likeType_) : likeType(likeType_) {}

    Bustlefield::Visitors::LikeType likeType{};  // the like collected
};

// A ghost visitor vanished under a light post.
class GhostVanished : public VEventManager::GameEvent {
public:
    GhostVanished() = default;  // the raiser fills the fields before raising

    IParkActionTarget* target = nullptr;  // the ghost
};

// An alien visitor split in two.
class AliensDuplicated : public VEventManager::GameEvent {
public:
    AliensDuplicated() = default;  // the raiser fills the fields before raising

    IParkActionTarget* target = nullptr;  // the alien
};

// A handbook entry was bought with currency.
class PriceBuyhandbookEvent : public VEventManager::GameEvent {
public:
    PriceBuyhandbookEvent(std::string m_id_, bool m_isStaff_)
        : m_id(std::move(m_id_)), m_isStaff(m_isStaff_) {}

    std::string m_id;  // visitor or staff id
    bool m_isStaff = false;  // true for staff
};

// A handbook entry was unlocked: refresh the handbook page.
class UpdatehandbookUIEvent : public VEventManager::GameEvent {
};

// A handbook entry was unlocked and reported.
class UnlockNewHandBookEvent : public VEventManager::GameEvent {
public:
    explicit UnlockNewHandBookEvent(const Bustlefield::Visitors::HandBookVisitorInfo* info_)
        : info(info_) {}

    const Bustlefield::Visitors::HandBookVisitorInfo* info = nullptr;  // the entry
};

// A staff member was unlocked in the handbook for the first time.
class RecruitmentNewStaffEvent : public VEventManager::GameEvent {
public:
    explicit RecruitmentNewStaffEvent(std::string staffId_)
        : staffId(std::move(staffId_)) {}

    std::string staffId;  // the staff id
};

// A visitor kind was unlocked in the handbook for the first time.
class RecruitmentNewVisitorEvent : public VEventManager::GameEvent {
public:
    explicit RecruitmentNewVisitorEvent(std::string visitorId_)
        : visitorId(std::move(visitorId_)) {}

    std::string visitorId;  // the visitor kind
};

// ---- Park features ----

// The cinema cycle and its rewards were recomputed.
class CinemaCycleUpdated : public VEventManager::GameEvent {
};

// A cinema reward was applied and recorded.
class CinemaRewardClaimed : public VEventManager::GameEvent {
public:
    explicit CinemaRewardClaimed(std::string rewardId_)
        : rewardId(std::move(rewardId_)) {}

    std::string rewardId;  // the reward
};

// The last cinema reward of the cycle was claimed.
class CinemaAllRewardsClaimed : public VEventManager::GameEvent {
};

// A new cinema cycle began.
class CinemaNewCycleStarted : public VEventManager::GameEvent {
};

// The cinema popup laid out its reward plates.
class CinemaRewardsShown : public VEventManager::GameEvent {
public:
    explicit CinemaRewardsShown(std::vector<Bustlefield::Rewards::VisualRewardElement*> listVisualRewardElements_)
        : listVisualRewardElements(std::move(listVisualRewardElements_)) {}

    std::vector<Bustlefield::Rewards::VisualRewardElement*> listVisualRewardElements;  // the plates' rewards
};

// A cinema reward plate was claimed.
class CinemaRewardPressed : public VEventManager::GameEvent {
public:
    CinemaRewardPressed(bool isFree_, int32_t index_, Bustlefield::Rewards::VisualRewardElement* visualRewardElement_, int64_t softCoinsFromAd_)
        : isFree(isFree_), index(index_), visualRewardElement(visualRewardElement_), softCoinsFromAd(softCoinsFromAd_) {}

    bool isFree = false;  // true for the free plate
    int32_t index = 0;  // plate index
    Bustlefield::Rewards::VisualRewardElement* visualRewardElement = nullptr;  // its reward
    int64_t softCoinsFromAd = 0;  // soft currency granted by the ad plate
};

// The fireworks became ready to launch.
class FireworksReady : public VEventManager::GameEvent {
};

// The fireworks boost spinner opened.
class FireworksOpenSpinner : public VEventManager::GameEvent {
public:
    explicit FireworksOpenSpinner(std::string reason_)
        : reason(std::move(reason_)) {}

    std::string reason;  // "ads" or "free"
};

// The fireworks spinner chose its boost.
class FireworksSpinner : public VEventManager::GameEvent {
public:
    explicit FireworksSpinner(Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem_)
        : spinnerItem(spinnerItem_) {}

    Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem = nullptr;  // the chosen item
};

// The fireworks were launched.
class FireworksLaunch : public VEventManager::GameEvent {
public:
    FireworksLaunch(int32_t booster_, const VModules::GameConfiguration::SpecialTypes::Duration* cooldown_, float serviceTime_, bool multiplied_)
        : booster(booster_), cooldown(cooldown_), serviceTime(serviceTime_), multiplied(multiplied_) {}

    int32_t booster = 0;  // income boost (halved when it had been multiplied)
    const VModules::GameConfiguration::SpecialTypes::Duration* cooldown = nullptr;  // cooldown until the next launch
    float serviceTime = 0.f;  // service time
    bool multiplied = false;  // true when the boost was multiplied
};

// The fireworks show stopped and its cooldown began.
class FireworksFinished : public VEventManager::GameEvent {
};

// A special park's tokens were increased and stored.
class SpecialParkTokenGainedEvent : public VEventManager::GameEvent {
public:
    SpecialParkTokenGainedEvent(int32_t value_, std::string action_)
        : value(value_), action(std::move(action_)) {}

    int32_t value = 0;  // tokens added
    std::string action;  // the park action id
};

// The results of a finished special park were shown.
class SpecialParkFinished : public VEventManager::GameEvent {
public:
    SpecialParkFinished(int32_t numberRewardsGained_, int32_t numberBoostersActivated_, std::string parkId_)
        : numberRewardsGained(numberRewardsGained_), numberBoostersActivated(numberBoostersActivated_), parkId(std::move(parkId_)) {}

    int32_t numberRewardsGained = 0;  // rewards gained
    int32_t numberBoostersActivated = 0;  // boosters activated
    std::string parkId;  // the park
};

// Start a star concert with a chosen star (from the concert popup's OK).
class ChooseStarConcertEvents : public VEventManager::GameEvent {
public:
    ChooseStarConcertEvents(std::string m_star_, bool m_addTime_)
        : m_star(std::move(m_star_)), m_addTime(m_addTime_) {}

    std::string m_star;  // the star
    bool m_addTime = false;  // true starts a new concert time
};

// A gacha-chest task became available.
class GachaChestTaskAvailableEvent : public VEventManager::GameEvent {
public:
    GachaChestTaskAvailableEvent(std::string taskId_, std::string chestType_)
        : taskId(std::move(taskId_)), chestType(std::move(chestType_)) {}

    std::string taskId;  // the task
    std::string chestType;  // the chest kind
};

// A gacha-chest task finished.
class GachaChestTaskFinishedEvent : public VEventManager::GameEvent {
public:
    GachaChestTaskFinishedEvent(std::string taskId_, std::string chestType_)
        : taskId(std::move(taskId_)), chestType(std::move(chestType_)) {}

    std::string taskId;  // the task
    std::string chestType;  // the chest kind
};

// The opening gift is offered.
class OpenGiftStartEvent : public VEventManager::GameEvent {
};

// The ad part of the opening gift was claimed.
class OpenGiftFinishEvent : public VEventManager::GameEvent {
};

// The expansion gift became available.
class ExtendGiftStartEvent : public VEventManager::GameEvent {
};

// The expansion gift's reward was applied.
class ExtendGiftFinishEvent : public VEventManager::GameEvent {
};

// The unlock-build gift is offered.
class UnlockBuildGiftStartEvent : public VEventManager::GameEvent {
};

// The unlock-build gift's reward was applied.
class UnlockBuildGiftFinishEvent : public VEventManager::GameEvent {
};

// The daily investor reward was received.
class ReceiveInvestorAwardEvent : public VEventManager::GameEvent {
};

// The rocket boost timer started or stopped.
class ReceiveRocketAwardEvent : public VEventManager::GameEvent {
};

// ---- Screen reports (heard by analytics only) ----

// The collection screen closed.
class CollectionScreenClosed : public VEventManager::GameEvent {
public:
    explicit CollectionScreenClosed(bool mascot_)
        : mascot(mascot_) {}

    bool mascot = false;  // true when the mascot page was shown
};

// The collection screen switched pages.
class CollectionScreenChanged : public VEventManager::GameEvent {
public:
    explicit CollectionScreenChanged(bool collectionMascot_)
        : collectionMascot(collectionMascot_) {}

    bool collectionMascot = false;  // true for the mascot page
};

// The report screen switched between park report and trophies.
class ProgressScreenChanged : public VEventManager::GameEvent {
public:
    explicit ProgressScreenChanged(bool progressReport_)
        : progressReport(progressReport_) {}

    bool progressReport = false;  // true for the park report
};

// An element of the report and trophies screens was pressed.
class ProgressScreenPressed : public VEventManager::GameEvent {
public:
    ProgressScreenPressed(bool progressReport_, std::string result_)
        : progressReport(progressReport_), result(std::move(result_)) {}

    bool progressReport = false;  // true on the report side
    std::string result;  // what was pressed ("report_tab_trophy", "close", a tab or element name)
};

// The collection's get-more-mascots button was pressed.
class GetMoreMascotsTapped : public VEventManager::GameEvent {
};

// The collection's get-more-buildings button was pressed.
class GetMoreBuildingsTapped : public VEventManager::GameEvent {
};

// A rate-me popup button was pressed.
class RateMeActionEvent : public VEventManager::GameEvent {
public:
    explicit RateMeActionEvent(std::string action_)
        : action(std::move(action_)) {}

    std::string action;  // the action
};

// A screen of the account-deletion flow was pressed.
class AccountDeletionScreenPressedEvent : public VEventManager::GameEvent {
public:
    AccountDeletionScreenPressedEvent(std::string screenId_, bool closed_)
        : screenId(std::move(screenId_)), closed(closed_) {}

    std::string screenId;  // "settings", "legal_info", "warning", "confirmation" or "popup_failed"
    bool closed = false;  // true when it was closed
};

// A mission report.
class MissionEvent : public VEventManager::GameEvent {
public:
    MissionEvent(std::string eventName_, std::string type_, std::string id_, std::string rewardCurrencyType_, int64_t rewardCurrencyValue_, int32_t parkId_)
        : eventName(std::move(eventName_)), type(std::move(type_)), id(std::move(id_)), rewardCurrencyType(std::move(rewardCurrencyType_)), rewardCurrencyValue(rewardCurrencyValue_), parkId(parkId_) {}

    std::string eventName;  // event name
    std::string type;  // mission type
    std::string id;  // mission id
    std::string rewardCurrencyType;  // reward currency
    int64_t rewardCurrencyValue = 0;  // reward amount
    int32_t parkId = 0;  // park number
};

// A task was completed at once.
class FastCompletTaskEvent : public VEventManager::GameEvent {
public:
    explicit FastCompletTaskEvent(std::string taskId_)
        : taskId(std::move(taskId_)) {}

    std::string taskId;  // the task
};

// The live offer an offer popup is about to show, with everything it shows
// (the offer presenter fills it from the offer's row; the raiser sets the
// fields by name before raising).
class SetupOfferContentEvent : public VEventManager::GameEvent {
public:
    SetupOfferContentEvent() = default;
    SetupOfferContentEvent(std::string offerId_, bool autoTriggered_) : offerId(std::move(offerId_)), autoTriggered(autoTriggered_) {}

    std::string offerId;  // the offer id
    std::string offerTitleKey;  // text key of the title
    std::string offerDescriptionKey;  // text key of the description
    std::string offerTitleRaw;  // raw multi-language title, or empty
    std::string offerDescriptionRaw;  // raw multi-language description, or empty
    std::vector<std::string> rewards;  // reward ids, in order
    std::string visualRewardHighlighted;  // the reward shown highlighted, or empty
    std::string rewardHighlightedTitleKey;
    std::string rewardHighlightedDescriptionKey;
    std::string rewardHighlightedTitleRaw;
    std::string rewardHighlightedDescriptionRaw;
    float priceDiscount = 1.f;  // full price / price
    Purchase purchase{};  // the product sold
    bool autoTriggered = false;  // true when the game opened it by itself
    std::optional<Engine::DateTime> endDateTime;  // UTC end of a timed offer
    std::shared_ptr<Bustlefield::Gacha::GachaBoxContentInfo> gachaBoxContentInfo;  // the highlighted box's content, or none
    bool showConfirmationWhenClosing = false;  // closing asks before the offer is lost
    VModules::GameConfiguration::SpecialTypes::Duration starterCooldown;
    bool doubleOffer = false;
    std::vector<std::string> doubleOfferIds;
    double durationInMinutes = 0.0;
};

// A button of an offer popup was pressed ("close" or "purchase").
class OfferPressedEvent : public VEventManager::GameEvent {
public:
    OfferPressedEvent(std::string offerId_, std::string result_, bool doubleOffer_)
        : offerId(std::move(offerId_)), result(std::move(result_)), doubleOffer(doubleOffer_) {}

    std::string offerId;
    std::string result;  // "close" or "purchase"
    bool doubleOffer = false;
};

// The player answered the confirmation before losing a one-time offer ("lose_offer" or "go_back").
class OfferOneTimeConfirmPressedEvent : public VEventManager::GameEvent {
public:
    explicit OfferOneTimeConfirmPressedEvent(std::string result_) : result(std::move(result_)) {}
    std::string result;
};

// ---- The piggy bank ----

// The piggy bank's jar reached its maximum when a tossed gem landed.
class PiggyBankFullEvent : public VEventManager::GameEvent {};

// The piggy-bank product was bought from its popup: the jar pays out.
class PiggyBankPopUpBuyEvent : public VEventManager::GameEvent {
public:
    PiggyBankPopUpBuyEvent(std::string orderId_, bool isLostOrder_) : orderId(std::move(orderId_)), isLostOrder(isLostOrder_) {}
    std::string orderId;  // the publisher's order, reported as delivered after the payout
    bool isLostOrder = false;
};

enum class PiggyBankPopUpResult : int32_t { None = 0, Open = 1, Closed = 2 };

// The piggy-bank popup's outcome (Closed on every hide).
class PiggyBankPopupResultEvent : public VEventManager::GameEvent {
public:
    explicit PiggyBankPopupResultEvent(PiggyBankPopUpResult result_) : result(result_) {}
    PiggyBankPopUpResult result = PiggyBankPopUpResult::None;
};

// A visit's wave of automatic offer popups was worked off: the park shows its own pending popups now.
class OffersAvailableInSessionProcessedEvent : public VEventManager::GameEvent {};

// An offer popup closed.
class OfferClosedEvent : public VEventManager::GameEvent {
public:
    OfferClosedEvent(std::string offerId_, bool autoTrigger_, bool offerPurchased_)
        : offerId(std::move(offerId_)), autoTrigger(autoTrigger_), offerPurchased(offerPurchased_) {}

    std::string offerId;  // the offer id, empty when none was set
    bool autoTrigger = false;  // it had opened by itself
    bool offerPurchased = false;  // its offer was bought
};

// A visitor the followed-visitor records must forget: it is gone from the
// park without being a visitor leaving it (a ghost through the exit shop or
// vanished in a light).
class VisitorForgotten : public VEventManager::GameEvent {
public:
    explicit VisitorForgotten(Bustlefield::Visitors::VisitorGeneric* visitor_) : visitor(visitor_) {}

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// Open a live offer's popup (from a shop tile's info button, a HUD button).
class OpenOfferEvent : public VEventManager::GameEvent {
public:
    OpenOfferEvent(const VModules::GameConfiguration::ConfigLoader::Offers* offer_, bool autoTrigger_)
        : offer(offer_), autoTrigger(autoTrigger_) {}

    const VModules::GameConfiguration::ConfigLoader::Offers* offer = nullptr;  // the offer's row
    bool autoTrigger = false;  // the game opens it by itself
};

// The fireworks result popup shows or hides its doubling offer.
class FireworksEnableResultPlateEvent : public VEventManager::GameEvent {
public:
    explicit FireworksEnableResultPlateEvent(bool enable_) : enable(enable_) {}
    bool enable = false;
};

// The HUD countdown of the running fireworks shows or hides.
class FireworksEnableTimerEvent : public VEventManager::GameEvent {
public:
    explicit FireworksEnableTimerEvent(bool enable_) : enable(enable_) {}
    bool enable = false;
};

// The fireworks result popup went away: the festival drops the chosen wheel item.
class FireworksHideResultPopupEvent : public VEventManager::GameEvent {};

// The player pays to multiply the spun boost (always by 2).
class FireworksMultiplySpinnerBoostEvent : public VEventManager::GameEvent {
public:
    explicit FireworksMultiplySpinnerBoostEvent(int32_t multiplier_) : multiplier(multiplier_) {}
    int32_t multiplier = 0;
};

// The result popup was closed through its tap: the fireworks start.
class FireworksRunEvent : public VEventManager::GameEvent {};

// The result popup tells the festival the boost it shows.
class FireworksSetIncomeBoostEvent : public VEventManager::GameEvent {
public:
    explicit FireworksSetIncomeBoostEvent(int32_t boost_) : boost(boost_) {}
    int32_t boost = 0;
};

}  // namespace GameEvents

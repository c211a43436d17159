#pragma once
// Currencies, offline income, purchases, offers, ads, the tutorial, visitors, park features and screen reports.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace GameEvents {

// ---- Currency, offline income, purchases, offers and advertisements ----

// A currency balance changed (non-zero change, stored).
class CurrencyChanged : public VEventManager::GameEvent {
public:
    CurrencyChanged(std::string parkId_, Currency currency_, int64_t delta_, CurrencyReason reason_, Metadata metadata_)
        : parkId(std::move(parkId_)), currency(currency_), delta(delta_), reason(reason_), metadata(std::move(metadata_)) {}

    std::string parkId;
    Currency currency{};
    int64_t delta = 0;
    CurrencyReason reason{};
    Metadata metadata;
};

// Play the token-gain feedback animation.
class ShowTokenFeedback : public VEventManager::GameEvent {
public:
    ShowTokenFeedback() = default;  // the raiser fills the fields before raising

    bool expansion = false;
    std::string attractionId;
    int32_t value = 0;
};

// The lack-of-gems popup showed its gem offers or closed.
class ShowLackGemsPopupEvent : public VEventManager::GameEvent {
public:
    ShowLackGemsPopupEvent(bool show_, std::string reason_, std::vector<Bustlefield::Shops::ShopItemElement*> listGemOptionsShown_)
        : show(show_), reason(std::move(reason_)), listGemOptionsShown(std::move(listGemOptionsShown_)) {}

    bool show = false;
    std::string reason;
    std::vector<Bustlefield::Shops::ShopItemElement*> listGemOptionsShown;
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

    const Bustlefield::OfflineIncome::OfflineInfo* offlineInfo = nullptr;
};

// The offline-income popup's close button became active.
class OfflineIncomeCalculated : public VEventManager::GameEvent {
};

// Offline income was collected, or the popup closed without it.
class OfflineIncomeCollected : public VEventManager::GameEvent {
public:
    OfflineIncomeCollected(bool validPark_, std::string result_, int64_t totalGoldCollected_, int32_t secondsPassed_, int64_t totalIncome_)
        : validPark(validPark_), result(std::move(result_)), totalGoldCollected(totalGoldCollected_), secondsPassed(secondsPassed_), totalIncome(totalIncome_) {}

    bool validPark = false;
    std::string result;
    int64_t totalGoldCollected = 0;
    int32_t secondsPassed = 0;
    int64_t totalIncome = 0;
};

// The store set-up ended.
class PurchaseManagerInitialized : public VEventManager::GameEvent {
public:
    explicit PurchaseManagerInitialized(bool success_)
        : success(success_) {}

    bool success = false;
};

// A purchasable building offer became visible in the park.
class PurchaseFeatureAppeared : public VEventManager::GameEvent {
public:
    explicit PurchaseFeatureAppeared(Purchase purchase_)
        : purchase(purchase_) {}

    Purchase purchase{};
};

// A feature became available.
class FeatureAppeared : public VEventManager::GameEvent {
public:
    explicit FeatureAppeared(std::string name_)
        : name(std::move(name_)) {}

    std::string name;
};

// A payment started.
class ItemPurchaseStarted : public VEventManager::GameEvent {
public:
    ItemPurchaseStarted(Purchase purchaseId_, bool isOffer_)
        : purchaseId(purchaseId_), isOffer(isOffer_) {}

    Purchase purchaseId{};
    bool isOffer = false;
};

// A paid item was recorded (then saved with reason "购买完成"); listeners deliver their own contents.
class ItemPurchased : public VEventManager::GameEvent {
public:
    ItemPurchased(Purchase purchaseId_, std::string orderId_, bool isLostOrder_, bool restoredPurchase_, bool isFinish_)
        : purchaseId(purchaseId_), orderId(std::move(orderId_)), isLostOrder(isLostOrder_), restoredPurchase(restoredPurchase_), isFinish(isFinish_) {}

    Purchase purchaseId{};
    std::string orderId;
    bool isLostOrder = false;
    bool restoredPurchase = false;
    bool isFinish = false;
};

// An order paid earlier and delivered after start-up (or an exchange-code grant) whose item has no direct reward or is already owned.
class LostTradeItemPurchaser : public VEventManager::GameEvent {
public:
    LostTradeItemPurchaser(Purchase purchaseId_, bool restoredPurchase_, bool isFinish_, std::string tradeId_)
        : purchaseId(purchaseId_), restoredPurchase(restoredPurchase_), isFinish(isFinish_), tradeId(std::move(tradeId_)) {}

    Purchase purchaseId{};
    bool restoredPurchase = false;
    bool isFinish = false;
    std::string tradeId;
};

// A premium slot is enabled with its store item.
class PremiumRideAvailableEvent : public VEventManager::GameEvent {
public:
    explicit PremiumRideAvailableEvent(Purchase purchase_)
        : purchase(purchase_) {}

    Purchase purchase{};
};

// The remove-ads purchase was recorded.
class NoAdsPurchasedEvent : public VEventManager::GameEvent {
public:
    NoAdsPurchasedEvent(bool noAdsPurchased_, bool restored_)
        : noAdsPurchased(noAdsPurchased_), restored(restored_) {}

    bool noAdsPurchased = false;
    bool restored = false;
};

// An automatically triggered offer popup was shown.
class OfferShownEvent : public VEventManager::GameEvent {
};

// An offer popup was shown with a store pack.
class OfferPopupShownEvent : public VEventManager::GameEvent {
public:
    explicit OfferPopupShownEvent(std::string pack_)
        : pack(std::move(pack_)) {}

    std::string pack;
};

// A live offer's buy button in the shop was pressed.
class OfferPlatePressedEvent : public VEventManager::GameEvent {
public:
    OfferPlatePressedEvent(std::string offerId_, Purchase purchase_, double durationInMinutes_, std::string result_)
        : offerId(std::move(offerId_)), purchase(purchase_), durationInMinutes(durationInMinutes_), result(std::move(result_)) {}

    std::string offerId;
    Purchase purchase{};
    double durationInMinutes = 0.0;
    std::string result;
};

// A fixed offer was set up or its purchase started.
class HardcodedOfferPressed : public VEventManager::GameEvent {
public:
    explicit HardcodedOfferPressed(std::string id_)
        : id(std::move(id_)) {}

    std::string id;
};

// One of the double offer's buy buttons was pressed.
class DoubleOfferPurchaseButtonPressedEvent : public VEventManager::GameEvent {
public:
    explicit DoubleOfferPurchaseButtonPressedEvent(std::string offerId_)
        : offerId(std::move(offerId_)) {}

    std::string offerId;
};

// A shop entry must leave the shop list.
class ShopItemNeedsRemoval : public VEventManager::GameEvent {
public:
    explicit ShopItemNeedsRemoval(VModules::BetterScrollRect::ScrollLayoutItem* item_)
        : item(item_) {}

    VModules::BetterScrollRect::ScrollLayoutItem* item = nullptr;
};

// A rewarded ad was watched and counted.
class AdSeenEvent : public VEventManager::GameEvent {
public:
    explicit AdSeenEvent(int32_t level_)
        : level(level_) {}

    int32_t level = 0;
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

    TutorialStep step{};
};

// A tutorial step became active.
class TutorialStarted : public VEventManager::GameEvent {
public:
    explicit TutorialStarted(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};
};

// A tutorial step was completed (also for each step completed by the developers' panel).
class TutorialFinished : public VEventManager::GameEvent {
public:
    explicit TutorialFinished(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};
};

// Show the tutorial popup of a step.
class RequestTutorialPopup : public VEventManager::GameEvent {
public:
    RequestTutorialPopup(TutorialStep step_, bool emotionsTutorial_)
        : step(step_), emotionsTutorial(emotionsTutorial_) {}

    TutorialStep step{};
    bool emotionsTutorial = false;
};

// A tutorial panel was set up and shown.
class OnTutorialShown : public VEventManager::GameEvent {
public:
    OnTutorialShown(TutorialStep step_, std::string analyticsId_)
        : step(step_), analyticsId(std::move(analyticsId_)) {}

    TutorialStep step{};
    std::string analyticsId;
};

// A tutorial panel was hidden.
class OnTutorialHidden : public VEventManager::GameEvent {
public:
    explicit OnTutorialHidden(TutorialStep step_)
        : step(step_) {}

    TutorialStep step{};
};

// A page of the emotions tutorial was shown.
class OnEmotionTutorialIndex : public VEventManager::GameEvent {
public:
    OnEmotionTutorialIndex(TutorialStep step_, int32_t index_)
        : step(step_), index(index_) {}

    TutorialStep step{};
    int32_t index = 0;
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

    Bustlefield::Visitors::IFlowable* flowable = nullptr;
};

// A visitor is about to be recycled.
class FlowableDeleted : public VEventManager::GameEvent {
public:
    explicit FlowableDeleted(Bustlefield::Visitors::IFlowable* flowable_)
        : flowable(flowable_) {}

    Bustlefield::Visitors::IFlowable* flowable = nullptr;
};

// A pooled physics body is about to return to its pool.
class BeforeBodyRecycle : public VEventManager::GameEvent {
public:
    explicit BeforeBodyRecycle(Engine::Rigidbody2D* body_)
        : body(body_) {}

    Engine::Rigidbody2D* body = nullptr;
};

// The selected visitor's mood sprite changed.
class MoodChanged : public VEventManager::GameEvent {
public:
    MoodChanged() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// A visitor boarded a ride.
class VisitorEnteredAttraction : public VEventManager::GameEvent {
public:
    VisitorEnteredAttraction() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
    Bustlefield::ParkBuildings::Attraction* attraction = nullptr;
};

// A visitor left a ride through its exit zone.
class VisitorExitedAttraction : public VEventManager::GameEvent {
public:
    VisitorExitedAttraction() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// A visitor left the park.
class VisitorExitedPark : public VEventManager::GameEvent {
public:
    VisitorExitedPark() = default;  // the raiser fills the fields before raising

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// A visitor's entered-park timer ran out.
class VisitorEnteredPark : public VEventManager::GameEvent {
public:
    explicit VisitorEnteredPark(Bustlefield::Visitors::VisitorGeneric* visitor_)
        : visitor(visitor_) {}

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// Spawn a copy of a visitor (mascot clone effect, alien split).
class CloneVisitor : public VEventManager::GameEvent {
public:
    CloneVisitor(Bustlefield::Visitors::VisitorGeneric* visitor_, Engine::Vector3 position_, bool playVFX_, float originalMoveDelay_)
        : visitor(visitor_), position(position_), originalMoveDelay(originalMoveDelay_), playVFX(playVFX_) {}

    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
    Engine::Vector3 position;
    float originalMoveDelay = 0.f;
    bool playVFX = false;
};

// A visitor's mood became critical.
class CriticalEmotionTriggeredEvent : public VEventManager::GameEvent {
public:
    CriticalEmotionTriggeredEvent(Bustlefield::Visitors::VisitorMood* visitorMood_, EmotionCriticalState emotionCriticalState_)
        : visitorMood(visitorMood_), emotionCriticalState(emotionCriticalState_) {}

    Bustlefield::Visitors::VisitorMood* visitorMood = nullptr;
    EmotionCriticalState emotionCriticalState{};
};

// A visitor left the park; its mood values are reported.
class VisitorLeavesSaveMoodLevelEvent : public VEventManager::GameEvent {
public:
    VisitorLeavesSaveMoodLevelEvent(std::vector<MoodComponent> emotionsList_, std::vector<float> moodComponents_)
        : moodComponents(std::move(moodComponents_)), emotionsList(std::move(emotionsList_)) {}

    std::vector<float> moodComponents;
    std::vector<MoodComponent> emotionsList;
};

// A visitor showed a like icon.
class LikeShowedEvent : public VEventManager::GameEvent {
};

// A ghost visitor vanished under a light post.
class GhostVanished : public VEventManager::GameEvent {
public:
    GhostVanished() = default;  // the raiser fills the fields before raising

    IParkActionTarget* target = nullptr;
};

// An alien visitor split in two.
class AliensDuplicated : public VEventManager::GameEvent {
public:
    AliensDuplicated() = default;  // the raiser fills the fields before raising

    IParkActionTarget* target = nullptr;
};

// A handbook entry was bought with currency.
class PriceBuyhandbookEvent : public VEventManager::GameEvent {
public:
    PriceBuyhandbookEvent(std::string m_id_, bool m_isStaff_)
        : m_id(std::move(m_id_)), m_isStaff(m_isStaff_) {}

    std::string m_id;
    bool m_isStaff = false;
};

// A handbook entry was unlocked: refresh the handbook page.
class UpdatehandbookUIEvent : public VEventManager::GameEvent {
};

// A handbook entry was unlocked and reported.
class UnlockNewHandBookEvent : public VEventManager::GameEvent {
public:
    explicit UnlockNewHandBookEvent(const Bustlefield::Visitors::HandBookVisitorInfo* info_)
        : info(info_) {}

    const Bustlefield::Visitors::HandBookVisitorInfo* info = nullptr;
};

// A staff member was unlocked in the handbook for the first time.
class RecruitmentNewStaffEvent : public VEventManager::GameEvent {
public:
    explicit RecruitmentNewStaffEvent(std::string staffId_)
        : staffId(std::move(staffId_)) {}

    std::string staffId;
};

// A visitor kind was unlocked in the handbook for the first time.
class RecruitmentNewVisitorEvent : public VEventManager::GameEvent {
public:
    explicit RecruitmentNewVisitorEvent(std::string visitorId_)
        : visitorId(std::move(visitorId_)) {}

    std::string visitorId;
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

    std::string rewardId;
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

    std::vector<Bustlefield::Rewards::VisualRewardElement*> listVisualRewardElements;
};

// A cinema reward plate was claimed.
class CinemaRewardPressed : public VEventManager::GameEvent {
public:
    CinemaRewardPressed(bool isFree_, int32_t index_, Bustlefield::Rewards::VisualRewardElement* visualRewardElement_, int64_t softCoinsFromAd_)
        : isFree(isFree_), index(index_), visualRewardElement(visualRewardElement_), softCoinsFromAd(softCoinsFromAd_) {}

    bool isFree = false;
    int32_t index = 0;
    Bustlefield::Rewards::VisualRewardElement* visualRewardElement = nullptr;
    int64_t softCoinsFromAd = 0;
};

// The fireworks became ready to launch.
class FireworksReady : public VEventManager::GameEvent {
};

// The fireworks boost spinner opened.
class FireworksOpenSpinner : public VEventManager::GameEvent {
public:
    explicit FireworksOpenSpinner(std::string reason_)
        : reason(std::move(reason_)) {}

    std::string reason;
};

// The fireworks spinner chose its boost.
class FireworksSpinner : public VEventManager::GameEvent {
public:
    explicit FireworksSpinner(Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem_)
        : spinnerItem(spinnerItem_) {}

    Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem = nullptr;
};

// The fireworks were launched.
class FireworksLaunch : public VEventManager::GameEvent {
public:
    FireworksLaunch(int32_t booster_, const VModules::GameConfiguration::SpecialTypes::Duration* cooldown_, float serviceTime_, bool multiplied_)
        : booster(booster_), cooldown(cooldown_), serviceTime(serviceTime_), multiplied(multiplied_) {}

    int32_t booster = 0;
    const VModules::GameConfiguration::SpecialTypes::Duration* cooldown = nullptr;
    float serviceTime = 0.f;
    bool multiplied = false;
};

// The fireworks show stopped and its cooldown began.
class FireworksFinished : public VEventManager::GameEvent {
};

// A special park's tokens were increased and stored.
class SpecialParkTokenGainedEvent : public VEventManager::GameEvent {
public:
    SpecialParkTokenGainedEvent(int32_t value_, std::string action_)
        : value(value_), action(std::move(action_)) {}

    int32_t value = 0;
    std::string action;
};

// The results of a finished special park were shown.
class SpecialParkFinished : public VEventManager::GameEvent {
public:
    SpecialParkFinished(int32_t numberRewardsGained_, int32_t numberBoostersActivated_, std::string parkId_)
        : numberRewardsGained(numberRewardsGained_), numberBoostersActivated(numberBoostersActivated_), parkId(std::move(parkId_)) {}

    int32_t numberRewardsGained = 0;
    int32_t numberBoostersActivated = 0;
    std::string parkId;
};

// Start a star concert with a chosen star (from the concert popup's OK).
class ChooseStarConcertEvents : public VEventManager::GameEvent {
public:
    ChooseStarConcertEvents(std::string m_star_, bool m_addTime_)
        : m_star(std::move(m_star_)), m_addTime(m_addTime_) {}

    std::string m_star;
    bool m_addTime = false;
};

// A gacha-chest task became available.
class GachaChestTaskAvailableEvent : public VEventManager::GameEvent {
public:
    GachaChestTaskAvailableEvent(std::string taskId_, std::string chestType_)
        : taskId(std::move(taskId_)), chestType(std::move(chestType_)) {}

    std::string taskId;
    std::string chestType;
};

// A gacha-chest task finished.
class GachaChestTaskFinishedEvent : public VEventManager::GameEvent {
public:
    GachaChestTaskFinishedEvent(std::string taskId_, std::string chestType_)
        : taskId(std::move(taskId_)), chestType(std::move(chestType_)) {}

    std::string taskId;
    std::string chestType;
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

    bool mascot = false;
};

// The collection screen switched pages.
class CollectionScreenChanged : public VEventManager::GameEvent {
public:
    explicit CollectionScreenChanged(bool collectionMascot_)
        : collectionMascot(collectionMascot_) {}

    bool collectionMascot = false;
};

// The report screen switched between park report and trophies.
class ProgressScreenChanged : public VEventManager::GameEvent {
public:
    explicit ProgressScreenChanged(bool progressReport_)
        : progressReport(progressReport_) {}

    bool progressReport = false;
};

// An element of the report and trophies screens was pressed.
class ProgressScreenPressed : public VEventManager::GameEvent {
public:
    ProgressScreenPressed(bool progressReport_, std::string result_)
        : progressReport(progressReport_), result(std::move(result_)) {}

    bool progressReport = false;
    std::string result;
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

    std::string action;
};

// A screen of the account-deletion flow was pressed.
class AccountDeletionScreenPressedEvent : public VEventManager::GameEvent {
public:
    AccountDeletionScreenPressedEvent(std::string screenId_, bool closed_)
        : screenId(std::move(screenId_)), closed(closed_) {}

    std::string screenId;
    bool closed = false;
};

// A mission report.
class MissionEvent : public VEventManager::GameEvent {
public:
    MissionEvent(std::string eventName_, std::string type_, std::string id_, std::string rewardCurrencyType_, int64_t rewardCurrencyValue_, int32_t parkId_)
        : eventName(std::move(eventName_)), type(std::move(type_)), id(std::move(id_)), rewardCurrencyType(std::move(rewardCurrencyType_)), rewardCurrencyValue(rewardCurrencyValue_), parkId(parkId_) {}

    std::string eventName;
    std::string type;
    std::string id;
    std::string rewardCurrencyType;
    int64_t rewardCurrencyValue = 0;
    int32_t parkId = 0;
};

// A task was completed at once.
class FastCompletTaskEvent : public VEventManager::GameEvent {
public:
    explicit FastCompletTaskEvent(std::string taskId_)
        : taskId(std::move(taskId_)) {}

    std::string taskId;
};

}  // namespace GameEvents

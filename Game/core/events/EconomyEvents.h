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
struct CurrencyChanged {
    std::string parkId{};  // current park
    Currency currency{};  // the currency
    int64_t delta = 0;  // signed change
    CurrencyReason reason{};  // reason of the change
    Metadata metadata{};      // extra report data, or none
};

// Play the token-gain feedback animation.
struct ShowTokenFeedback {
    bool expansion = false;  // true for expansion tokens
    std::string attractionId{};  // the attraction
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
struct ShowLackGemsPopupEvent {
    bool show = false;  // true when shown
    std::string reason{};  // the popup metadata entry "name" (what the gems were missing for)
    std::optional<std::vector<GemOptionShown>> listGemOptionsShown{};  // the offers shown, or none
};

// Where the purchase the player may make next is offered: reported with that purchase.
enum class PurchasePlacement : int32_t { screen_feature = 0, store = 1, gems_instant_purchase = 2, offline_income_popup = 3 };

struct SetPurchasePlacementEvent {
    PurchasePlacement placement = PurchasePlacement::screen_feature;
};

// The builders' hut purchase screen was answered.
struct BuilderScreenPressedEvent {
    std::string screenId{};  // "buy_builders_hut"
    std::string result{};    // "spend_gems" or "close"
};

// The money vault purchase screen was answered.
struct MoneyVaultScreenPressedEvent {
    std::string screenId{};  // "buy_money_vault"
    std::string result{};    // "spend_gems" or "close"
};

// A gacha box was opened from its content popup: close the lack-of-building-shards popup too.
struct CloseLackBuildChipPopEvent {};

// The box-opening summary closed: build-menu buttons refresh their missing-shards state.
struct RefreshBuildChipPopEvent {};

// The star amount changed.
struct RefreshStarAmountEvent {};

// The offline-income popup shows its amounts.
struct OfflineIncomeShown {
    const Bustlefield::OfflineIncome::OfflineInfo* offlineInfo = nullptr;  // the computed offline income
};

// The offline-income popup's close button became active.
struct OfflineIncomeCalculated {};

// Offline income was collected, or the popup closed without it.
struct OfflineIncomeCollected {
    bool validPark = false;  // true on collect
    std::string result{};    // the collect option
    int64_t totalGoldCollected = 0;  // soft currency collected
    int32_t secondsPassed = 0;  // offline seconds counted
    int64_t totalIncome = 0;  // total offline income
};

// The store set-up ended.
struct PurchaseManagerInitialized {
    bool success = false;  // true when initialised
};

// A purchasable building offer became visible in the park.
struct PurchaseFeatureAppeared {
    Purchase purchase{};  // the store item
};

// A feature became available.
struct FeatureAppeared {
    std::string name{};  // feature name ("fireworks")
};

// A payment started.
struct ItemPurchaseStarted {
    Purchase purchaseId{};  // the store item
    bool isOffer = false;  // true for an offer
};

// A payment order is about to go to the platform: what it is for is saved now
// (the order is sent once the writes queued by the listeners have landed), so
// that a run that stops before the payment's answer still knows it.
struct PurchaseOrderSending {
    Purchase purchaseId{};  // the store item
    bool isOffer = false;  // true for an offer
};

// A paid item was recorded (then saved with reason "购买完成"); listeners deliver their own contents.
struct ItemPurchased {
    Purchase purchaseId{};  // the store item
    std::string orderId{};  // the publisher's order id
    bool isLostOrder = false;  // true for an order paid earlier and delivered after start-up
    bool restoredPurchase = false;  // true for a restored purchase
    bool isFinish = false;  // true when the order is complete
};

// An order paid earlier and delivered after start-up (or an exchange-code grant) whose item has no direct reward or is already owned.
struct LostTradeItemPurchaser {
    Purchase purchaseId{};  // the store item
    bool restoredPurchase = false;  // false
    bool isFinish = false;  // true
    std::string tradeId{};  // the order id (empty for an exchange-code grant)
};

// A premium slot is enabled with its store item.
struct PremiumRideAvailableEvent {
    Purchase purchase{};  // the store item
};

// The remove-ads purchase was recorded.
struct NoAdsPurchasedEvent {
    bool noAdsPurchased = false;  // new remove-ads state
    bool restored = false;  // true for a restored purchase
};

// An automatically triggered offer popup was shown.
struct OfferShownEvent {};

// An offer popup was shown with a store pack.
struct OfferPopupShownEvent {
    std::string pack{};  // the store item id
};

// A live offer's buy button in the shop was pressed.
struct OfferPlatePressedEvent {
    std::string offerId{};  // the offer
    Purchase purchase{};  // its store item
    double durationInMinutes = 0.0;  // the offer's starter cooldown in seconds
    std::string result{};            // "purchase"
};

// A fixed offer was set up or its purchase started.
struct HardcodedOfferPressed {
    std::string id{};  // the offer id
};

// One of the double offer's buy buttons was pressed.
struct DoubleOfferPurchaseButtonPressedEvent {
    std::string offerId{};  // the offer
};

// A shop item priced in an in-game currency was paid for and its reward granted.
struct ShopItemBought {
    std::string shopItemId{};
    Bustlefield::Currencies::Currency currency{};
    int64_t price = 0;
};

// A shop entry must leave the shop list.
struct ShopItemNeedsRemoval {
    VModules::BetterScrollRect::ScrollLayoutItem* item = nullptr;  // the entry's layout item
};

// A rewarded ad was watched and counted.
struct AdSeenEvent {
    int32_t level = 0;  // ads watched towards the ads popup
};

// An ad reward was granted without an ad (ads removed or item free).
struct AdFreeWatchEvent {};

// ---- Tutorial ----

// A tutorial button prepared its step.
struct PrepareTutorialPopup {
    TutorialStep step{};  // the step
};

// A tutorial step became active.
struct TutorialStarted {
    TutorialStep step{};  // the step
};

// A tutorial step was completed (also for each step completed by the developers' panel).
struct TutorialFinished {
    TutorialStep step{};  // the step
};

// Show the tutorial popup of a step.
struct RequestTutorialPopup {
    TutorialStep step{};  // the step
    bool emotionsTutorial = false;  // true for the paged emotions tutorial
};

// The tutorial popup a step asked for will not come: the popup layer refused
// it, could not make it, or dropped it from its queue before it showed. The
// step asks again when it may.
struct TutorialPopupNotShown {
    TutorialStep step{};  // the step that asked
};

// A tutorial panel was set up and shown.
struct OnTutorialShown {
    TutorialStep step{};  // the step
    std::string analyticsId{};  // id reported to analytics
};

// A tutorial panel was hidden.
struct OnTutorialHidden {
    TutorialStep step{};  // the step
};

// A page of the emotions tutorial was shown.
struct OnEmotionTutorialIndex {
    TutorialStep step{};  // the step
    int32_t index = 0;  // page index
};

// Developers' panel: complete every tutorial step.
struct CompleteAllTutorials {};

// The tooltip step's guide mask was shown.
struct CompleToolTipEvent {};

// The task tutorial step asks the player to look at the task board.
struct LookTaskEvent {};

// The task board closed while the task tutorial step is open.
struct CompleLookTaskEvent {};

// The park-first-full tutorial mask was shown.
struct ParkFirstFullToRocketEvent {};

// The personalized-ads popup opened.
struct PersonalizedAdsPopupEnabled {};

// The personalized-ads popup closed.
struct PersonalizedAdsPopupDisabled {};

// ---- Visitors, handbook and staff ----

// A visitor was instantiated and set up.
struct FlowableInstantiated {
    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A visitor is about to be recycled.
struct FlowableDeleted {
    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A pooled physics body is about to return to its pool.
struct BeforeBodyRecycle {
    Engine::Rigidbody2D* body = nullptr;  // the body
};

// The selected visitor's mood sprite changed.
struct MoodChanged {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor boarded a ride.
struct VisitorEnteredAttraction {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
    Bustlefield::ParkBuildings::Attraction* attraction = nullptr;  // the ride
};

// A visitor left a ride through its exit zone.
struct VisitorExitedAttraction {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor left the park.
struct VisitorExitedPark {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor's entered-park timer ran out.
struct VisitorEnteredPark {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// Spawn a copy of a visitor (mascot clone effect, alien split).
struct CloneVisitor {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor copied
    Engine::Vector3 position{};                                // spawn position
    float originalMoveDelay = 0.f;  // move delay given to the copy (0.5)
    bool playVFX = false;  // true plays the split effect
};

// A visitor's mood became critical.
struct CriticalEmotionTriggeredEvent {
    Bustlefield::Visitors::VisitorMood* visitorMood = nullptr;  // the visitor's mood
    EmotionCriticalState emotionCriticalState{};  // the critical state
};

// A visitor left the park; its mood values are reported.
struct VisitorLeavesSaveMoodLevelEvent {
    std::vector<float> moodComponents{};        // mood values by component
    std::vector<MoodComponent> emotionsList{};  // the emotions shown
};

// A visitor showed a like icon.
struct LikeShowedEvent {};

// The player collected a visitor's like.
struct LikeCollectedEvent {
    Bustlefield::Visitors::LikeType likeType{};  // the like collected
};

// A ghost visitor vanished under a light post.
struct GhostVanished {
    IParkActionTarget* target = nullptr;  // the ghost
};

// An alien visitor split in two.
struct AliensDuplicated {
    IParkActionTarget* target = nullptr;  // the alien
};

// A handbook entry was bought with currency.
struct PriceBuyhandbookEvent {
    std::string m_id{};      // visitor or staff id
    bool m_isStaff = false;  // true for staff
};

// A handbook entry was unlocked: refresh the handbook page.
struct UpdatehandbookUIEvent {};

// A handbook entry was unlocked and reported.
struct UnlockNewHandBookEvent {
    const Bustlefield::Visitors::HandBookVisitorInfo* info = nullptr;  // the entry
};

// A staff member was unlocked in the handbook for the first time.
struct RecruitmentNewStaffEvent {
    std::string staffId{};  // the staff id
};

// A visitor kind was unlocked in the handbook for the first time.
struct RecruitmentNewVisitorEvent {
    std::string visitorId{};  // the visitor kind
};

// ---- Park features ----

// The cinema cycle and its rewards were recomputed.
struct CinemaCycleUpdated {};

// A cinema reward was applied and recorded.
struct CinemaRewardClaimed {
    std::string rewardId{};  // the reward
};

// The last cinema reward of the cycle was claimed.
struct CinemaAllRewardsClaimed {};

// A new cinema cycle began.
struct CinemaNewCycleStarted {};

// The cinema popup laid out its reward plates.
struct CinemaRewardsShown {
    std::vector<Bustlefield::Rewards::VisualRewardElement*> listVisualRewardElements{};  // the plates' rewards
};

// A cinema reward plate was claimed.
struct CinemaRewardPressed {
    bool isFree = false;  // true for the free plate
    int32_t index = 0;  // plate index
    Bustlefield::Rewards::VisualRewardElement* visualRewardElement = nullptr;  // its reward
    int64_t softCoinsFromAd = 0;  // soft currency granted by the ad plate
};

// The fireworks became ready to launch.
struct FireworksReady {};

// The fireworks boost spinner opened.
struct FireworksOpenSpinner {
    std::string reason{};  // "ads" or "free"
};

// The fireworks spinner chose its boost.
struct FireworksSpinner {
    Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem* spinnerItem = nullptr;  // the chosen item
};

// The fireworks were launched.
struct FireworksLaunch {
    int32_t booster = 0;  // income boost (halved when it had been multiplied)
    const VModules::GameConfiguration::SpecialTypes::Duration* cooldown = nullptr;  // cooldown until the next launch
    float serviceTime = 0.f;  // service time
    bool multiplied = false;  // true when the boost was multiplied
};

// The fireworks show stopped and its cooldown began.
struct FireworksFinished {};

// A special park's tokens were increased and stored.
struct SpecialParkTokenGainedEvent {
    int32_t value = 0;  // tokens added
    std::string action{};  // the park action id
};

// The results of a finished special park were shown.
struct SpecialParkFinished {
    int32_t numberRewardsGained = 0;  // rewards gained
    int32_t numberBoostersActivated = 0;  // boosters activated
    std::string parkId{};                 // the park
};

// Start a star concert with a chosen star (from the concert popup's OK).
struct ChooseStarConcertEvents {
    std::string m_star{};    // the star
    bool m_addTime = false;  // true starts a new concert time
};

// The opening gift is offered.
struct OpenGiftStartEvent {};

// The ad part of the opening gift was claimed.
struct OpenGiftFinishEvent {};

// The expansion gift became available.
struct ExtendGiftStartEvent {};

// The expansion gift's reward was applied.
struct ExtendGiftFinishEvent {};

// The unlock-build gift is offered.
struct UnlockBuildGiftStartEvent {};

// The unlock-build gift's reward was applied.
struct UnlockBuildGiftFinishEvent {};

// The daily investor reward was received.
struct ReceiveInvestorAwardEvent {};

// The rocket boost timer started or stopped.
struct ReceiveRocketAwardEvent {};

// ---- Screen reports (heard by analytics only) ----

// The collection screen closed.
struct CollectionScreenClosed {
    bool mascot = false;  // true when the mascot page was shown
};

// The collection screen switched pages.
struct CollectionScreenChanged {
    bool collectionMascot = false;  // true for the mascot page
};

// The report screen switched between park report and trophies.
struct ProgressScreenChanged {
    bool progressReport = false;  // true for the park report
};

// An element of the report and trophies screens was pressed.
struct ProgressScreenPressed {
    bool progressReport = false;  // true on the report side
    std::string result{};         // what was pressed ("report_tab_trophy", "close", a tab or element name)
};

// The collection's get-more-mascots button was pressed.
struct GetMoreMascotsTapped {};

// The collection's get-more-buildings button was pressed.
struct GetMoreBuildingsTapped {};

// A rate-me popup button was pressed.
// A gacha-chest task became available. Nothing in this game raises it;
// analytics reports it when raised.
struct GachaChestTaskAvailableEvent {
    std::string taskId{};  // the task
    std::string chestType{};  // the chest kind
};

// A gacha-chest task finished. Nothing in this game raises it; analytics
// reports it when raised.
struct GachaChestTaskFinishedEvent {
    std::string taskId{};  // the task
    std::string chestType{};  // the chest kind
};

struct RateMeActionEvent {
    std::string action{};  // the action
};

// A screen of the account-deletion flow was pressed.
struct AccountDeletionScreenPressedEvent {
    std::string screenId{};  // "settings", "legal_info", "warning", "confirmation" or "popup_failed"
    bool closed = false;  // true when it was closed
};

// The live offer an offer popup is about to show, with everything it shows
// (the offer presenter fills it from the offer's row; the raiser sets the
// fields by name before raising).
struct SetupOfferContentEvent {
    std::string offerId{};                  // the offer id
    std::string offerTitleKey{};            // text key of the title
    std::string offerDescriptionKey{};      // text key of the description
    std::string offerTitleRaw{};            // raw multi-language title, or empty
    std::string offerDescriptionRaw{};      // raw multi-language description, or empty
    std::vector<std::string> rewards{};     // reward ids, in order
    std::string visualRewardHighlighted{};  // the reward shown highlighted, or empty
    std::string rewardHighlightedTitleKey{};
    std::string rewardHighlightedDescriptionKey{};
    std::string rewardHighlightedTitleRaw{};
    std::string rewardHighlightedDescriptionRaw{};
    float priceDiscount = 1.f;  // full price / price
    Purchase purchase{};  // the product sold
    bool autoTriggered = false;  // true when the game opened it by itself
    std::optional<Engine::DateTime> endDateTime{};  // UTC end of a timed offer
    std::shared_ptr<Bustlefield::Gacha::GachaBoxContentInfo>
        gachaBoxContentInfo{};                 // the highlighted box's content, or none
    bool showConfirmationWhenClosing = false;  // closing asks before the offer is lost
    VModules::GameConfiguration::SpecialTypes::Duration starterCooldown{};
    bool doubleOffer = false;
    std::vector<std::string> doubleOfferIds{};
    double durationInMinutes = 0.0;
};

// A button of an offer popup was pressed ("close" or "purchase").
struct OfferPressedEvent {
    std::string offerId{};
    std::string result{};  // "close" or "purchase"
    bool doubleOffer = false;
};

// The player answered the confirmation before losing a one-time offer ("lose_offer" or "go_back").
struct OfferOneTimeConfirmPressedEvent {
    std::string result{};
};

// ---- The piggy bank ----

// The piggy bank's jar reached its maximum when a tossed gem landed.
struct PiggyBankFullEvent {};

// The piggy-bank product was bought from its popup: the jar pays out.
struct PiggyBankPopUpBuyEvent {
    std::string orderId{};  // the publisher's order, reported as delivered after the payout
    bool isLostOrder = false;
};

enum class PiggyBankPopUpResult : int32_t { None = 0, Open = 1, Closed = 2 };

// The piggy-bank popup's outcome (Closed on every hide).
struct PiggyBankPopupResultEvent {
    PiggyBankPopUpResult result = PiggyBankPopUpResult::None;
};

// A visit's wave of automatic offer popups was worked off: the park shows its own pending popups now.
struct OffersAvailableInSessionProcessedEvent {};

// An offer popup closed.
struct OfferClosedEvent {
    std::string offerId{};     // the offer id, empty when none was set
    bool autoTrigger = false;  // it had opened by itself
    bool offerPurchased = false;  // its offer was bought
};

// A visitor the followed-visitor records must forget: it is gone from the
// park without being a visitor leaving it (a ghost through the exit shop or
// vanished in a light).
struct VisitorForgotten {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// Open a live offer's popup (from a shop tile's info button, a HUD button).
struct OpenOfferEvent {
    const VModules::GameConfiguration::ConfigLoader::Offers* offer = nullptr;  // the offer's row
    bool autoTrigger = false;  // the game opens it by itself
};

// The fireworks result popup shows or hides its doubling offer.
struct FireworksEnableResultPlateEvent {
    bool enable = false;
};

// The HUD countdown of the running fireworks shows or hides.
struct FireworksEnableTimerEvent {
    bool enable = false;
};

// The fireworks result popup went away: the festival drops the chosen wheel item.
struct FireworksHideResultPopupEvent {};

// The player pays to multiply the spun boost (always by 2).
struct FireworksMultiplySpinnerBoostEvent {
    int32_t multiplier = 0;
};

// The result popup was closed through its tap: the fireworks start.
struct FireworksRunEvent {};

// The result popup tells the festival the boost it shows.
struct FireworksSetIncomeBoostEvent {
    int32_t boost = 0;
};

// A mission report. Nothing in this game raises it; analytics sends it under
// its own event name when raised.
struct MissionEvent {
    std::string eventName{};  // event name
    std::string type{};  // mission type
    std::string id{};  // mission id
    std::string rewardCurrencyType{};  // reward currency
    int64_t rewardCurrencyValue = 0;  // reward amount
    int32_t parkId = 0;  // park number
};

// A task was completed at once. Nothing raises or hears it: a task finished
// early goes through the task board's own events.
struct FastCompletTaskEvent {
    std::string taskId{};  // the task
};

}  // namespace GameEvents

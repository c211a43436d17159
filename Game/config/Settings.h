#pragma once
// The single row of global tuning values (only the first row of its sheet is read).
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/CurrencyValues.h"
#include "Game/config/Date.h"
#include "Game/types/Currency.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/EmotionCriticalState.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// Global tuning values read by nearly every feature.
class Settings : public ConfigRow<Settings> {
public:
    int32_t gemsToCoinsExchangeRate = 0;  // Soft currency per gem when a shortage is paid with gems: gems = missing amount / rate, rounded...
    float minuteGemConversion = 0.0f;  // Gems per minute of remaining time when a construction is skipped: price = max(remaining seconds,...
    SpecialTypes::Duration minTimeSkip;  // Least remaining time charged for a skip
    int32_t cameraSpeed = 0;  // Movement speed of the park camera, read when the camera starts
    float tutorialZoom = 0.0f;  // Camera zoom used when a tutorial step frames its target
    float objectsMoveTimeout = 0.0f;  // Push threshold of the control that drags park objects
    int32_t objectsMoveTolerance = 0;  // Touch movement tolerance of the ride, camera, draggable-object and visitor controls: they...
    int32_t prePopulationFactor = 0;  // When a park opens, visitors placed at once = value × (placed buildings + 1)
    int32_t crowdMaxPopulation = 0;  // No reader
    float slowMovementCoefficient = 0.0f;  // Speed factor of a slowed visitor
    std::vector<float> visitorsQueueTimer;  // No reader
    std::vector<float> attractionsOperationTime;  // Duration of each state of a ride's state machine, by state index
    int32_t ratemeAttractionsBuilt = 0;  // Placed buildings (plus the number of times the player postponed it) needed before the rate-me...
    float clownWaitTime = 0.0f;  // No reader
    float clownService = 0.0f;  // No reader
    float clownAreaRadius = 0.0f;  // No reader
    int32_t helicopterUnlockArea = 0;  // Unlocked areas needed before the helipad offer is available (main park only, after the first...
    int32_t helicopterRate = 0;  // Time-out between helicopter arrivals at the helipad
    float helicopterSpawnDelay = 0.0f;  // Delay before a helicopter's visitors appear
    int32_t helicopterGroupSize = 0;  // Visitors brought by one helicopter
    int32_t vipPriceMultiplier = 0;  // Multiplier of the ride ticket price paid by a VIP visitor
    SpecialTypes::Duration pukeDelay;  // Delay before a nauseous visitor vomits
    SpecialTypes::Duration pukeDelaySpread;  // Random spread (plus or minus) added to pukeDelay
    SpecialTypes::Duration pukeInfectDelay;  // Delay before vomit makes others sick
    bool pukeOnce = false;  // True: a visitor vomits at most once
    float pukeInfectionRadius = 0.0f;  // Radius within which vomit spreads sickness
    float nauseaTransferToOthers = 0.0f;  // Nausea value a visitor passes to others
    int32_t foodTutorialUnlockArea = 0;  // Unlocked areas needed before the food-stand tutorial may start
    SpecialTypes::Duration foodConsumptionTime;  // Time a visitor spends eating
    SpecialTypes::Duration noFoodSignCooldown;  // Cooldown of the no-food sign over a building
    float touchHoldSeconds = 0.0f;  // Seconds a touch must rest (within the move tolerance) on a draggable object before it counts as...
    int32_t tutorialEmotionsSkipLimit = 0;  // How many checks the emotion tutorial lets pass while a window is open before it keeps its chosen...
    int32_t wellTossAuraRadius = 0;  // Radius of the wishing well's coin-toss trigger
    std::vector<float> wishingWellCoefficients;  // Mood-indexed coefficients of a visitor's coin toss into the well
    SpecialTypes::Duration offlineIncomeMinTime;  // Absence needed before offline income is offered (strictly longer)
    SpecialTypes::Duration offlineIncomeMaxTime;  // Base maximum of accrued offline time; the manager multiplies it by maxMoneyVaults
    SpecialTypes::Duration vipOfflineIncomeMaxTime;  // Added to the maximum for a VIP club member
    SpecialTypes::Duration offlineIncomeMaxAdTime;  // No reader
    float offlineModifier = 0.0f;  // Factor applied to the park's income per minute while offline
    int32_t offlineGemsMultiplierPrice = 0;  // Gem price of multiplying the offline income
    int32_t offlineGemsMultiplierFactor = 0;  // Multiplier bought with gems
    std::vector<int32_t> offlineIncomeAdditionalTime;  // Extra offline-income time shown on the offline-income shop items, by item index
    int32_t adOfflineIncomeFactor = 0;  // Multiplier after a rewarded advertisement
    int32_t offlineIncomeCloseButtonDelay = 0;  // Seconds before the offline-income popup can be closed
    int32_t offlineIncomeGrowthAnimLength = 0;  // Length of the count-up animation of the offline income
    bool fireworksHasUnlockPrice = false;  // The fireworks festival stays locked behind a price while its building is locked
    bool fireworksHasSkipTimer = false;  // The festival's waiting time can be skipped for a price
    std::vector<int32_t> fireworksBoostIncomeSpinnerList;  // Values of the fireworks spinner
    SpecialTypes::Duration fireworksCooldown;  // Cooldown after a fireworks show
    SpecialTypes::Duration fireworksSpinnerDuration;  // Spin time of the spinner
    float fireworksZoneRadius = 0.0f;  // Random offset around the target of each rocket
    float fireworksRate = 0.0f;  // Rockets per second (interval 1 / value)
    float fireworksRateIntervalMin = 0.0f;  // Lower bound of the random interval between rockets
    float fireworksRateIntervalMax = 0.0f;  // Upper bound of that interval
    int32_t fireworksSpinnerDoubleBoostPrice = 0;  // Gem price of doubling the spinner's result
    float fireworksSpinnerImpulse = 0.0f;  // Impulse given to the spinner
    std::vector<std::string> parkNamesList1;  // First halves of a random park name
    std::vector<std::string> parkNamesList2;  // Second halves: a random name is a random entry of list 1 followed by a random entry of list 2
    std::string gachaMascotTutorialBox;  // Gacha box id of the mascot box of the tutorial
    std::string gachaMascotBoxParkAfterTutorial;  // Gacha box id whose free state is checked once the tutorial box is used
    std::string gachaAttractionTutorialBox;  // Gacha box id of the attraction chest of the tutorial
    int32_t maxOffersLaunch = 0;  // Most live offers opened at launch
    int32_t maxOffersHud = 0;  // Most offer buttons on the HUD (a button placed top right is exempt)
    std::string timeLimitedOffersRequirement;  // No reader
    ::Date cinemaStartDate;  // Start of the cinema's cycles
    SpecialTypes::Duration cinemaSessionDuration;  // Length of one cinema cycle: cycle = floor(elapsed since start / length)
    int32_t photoBoothPriceMultiplier = 0;  // Photo price multiplier when the photo matches both wishes (otherwise 1)
    int32_t roundRewardMultiplierInitValue = 0;  // Start value of the rounding of multiplied reward amounts
    int32_t roundRewardMultiplierPow10Digits = 0;  // Power-of-ten digits of that rounding
    int32_t roundBuildingPriceInitValue = 0;  // Start value of the rounding of multiplied building prices
    int32_t roundBuildingPricePow10Digits = 0;  // Power-of-ten digits of that rounding
    ::CurrencyValues migrationParkLayoutCurrencies;  // Gold and gem amounts shown by the park-layout migration notice
    std::vector<int32_t> visitorMoodVisualStages;  // Mood thresholds of the visual mood stages
    float randomEmotionStep = 0.0f;  // Step to which random mood values are rounded
    float maxPrepopulationEmotionValue = 0.0f;  // Highest thrill value (percent) given to visitors placed when a park opens
    std::vector<float> happyGiftMultiplier;  // Mood-indexed multiplier of what a visitor pays in a shop
    std::string discordLink;  // Link opened by the community button of the settings popup
    int32_t likeChanceVisitorShows = 0;  // Percent chance (a draw of 0 to 99 below the value) that a visitor shows a like
    int32_t likeMaxPercentageVisitorsWithLikes = 0;  // Most visitors, in percent, showing likes at once
    int32_t likeForceFirstVisitors = 0;  // The first likes up to this count are always shown
    SpecialTypes::Duration fullQueueSignCooldown;  // Cooldown of the full-queue sign
    bool fullQueueSignActive = false;  // Whether the full-queue sign is shown at all
    float maxWaitingTimeIncrease = 0.0f;  // Factor giving the angry waiting time shown in the upgrade panel
    float ghostsSpawnDelayTime = 0.0f;  // Interval between ghost appearances
    float ghostsSpawnSpreadTime = 0.0f;  // Random spread of that interval
    float ghostsScareRadius = 0.0f;  // Radius of a ghost's scare
    SpecialTypes::Duration ghostsScareMinTime;  // Shortest wait between scares
    SpecialTypes::Duration ghostsScareMaxTime;  // Longest wait between scares
    std::string ghostsScareEffect;  // Mood effect of a scare, in the mood-affector text form of the visitors
    SpecialTypes::Duration ghostsScareDuration;  // Duration of a scare
    float glowPotionAuraSize = 0.0f;  // Light aura radius of a visitor holding a glow potion
    float lanternAuraSize = 0.0f;  // Light aura radius of a visitor holding a lantern
    std::vector<Bustlefield::Shops::ShopCategory> shopCategoryOrder;  // Order of the shop's categories
    SpecialTypes::Duration notificationCloseSpecialParkAboutToEnd;  // Read by the tournaments: its seconds value × 60 caps the catch-up updates of simulated...
    std::string firstSpecialParkId;  // Park id of the first special park
    std::string firstSpecialParkExpansionId;  // Expansion whose unlocking triggers the first special park
    std::string firstPassExpansionId;  // Expansion whose unlocking opens the pass (main park)
    std::string onAlienCloneModifier;  // Mood effect applied when an alien visitor clones, mood-affector text form
    std::string spaceEntranceTutorialBuildingId;  // Building id that opens the space entrance upgrade tutorial
    std::vector<std::string> spaceDecorationsTutorialBuildingId;  // Building ids that count for the space decorations tutorial
    std::string initialBuildingShards;  // Building shards of a new player, in the text form read by...
    int32_t maxBuildersHuts = 0;  // Most builders' huts a player can own
    float buildersFlyingSpeed = 0.0f;  // Flight speed of builders
    float buildersTimeBetweenTakeOf = 0.0f;  // Delay between two builders taking off
    std::vector<std::string> languageOrder;  // Order in which the language switch cycles the languages
    std::vector<std::string> disableUserInputFor;  // No reader
    int32_t maxParkNameLength = 0;  // Longest park name; a longer entry is cut
    std::string friendReferralLink;  // Referral link template in which "%USERID%" is replaced
    int32_t checkFriendReferralIntervalSeconds = 0;  // Interval of the friend-referral check
    float onlineSettingsHeartbeatIntervalSeconds = 0.0f;  // Interval of the online heartbeat
    float onlineSettingsHeartbeatDeviceProfileIntervalSeconds = 0.0f;  // Interval of the device-profile heartbeat
    float onlineSettingsMaxTimeoutSeconds = 0.0f;  // Time-out of the time service's web requests
    int32_t onlineSettingsMaxConsecutiveErrorsToDisconnect = 0;  // Consecutive heartbeat errors after which the game counts as disconnected
    int32_t onlineSettingsMaxRetriesDeviceProfile = 0;  // Retries of the online-profile request
    bool trophiesShowCategories = false;  // The collection screen shows trophy categories
    int32_t parkReportLimitSecondsUpdate = 0;  // Least seconds between two recalculations of a park-report field
    float parkReportAttractionsOnRideWeight = 0.0f;  // Weight of riding visitors in a ride's income per minute
    int32_t parkReportLimitMillisecondsSyncCalculation = 0;  // Milliseconds one report pass may run before it yields to the next frame
    int32_t parkReportFrequencyUpdateSeconds = 0;  // Interval of the automatic report recalculation
    int32_t piggybankTossAuraRadius = 0;  // Radius of the piggy bank's toss trigger
    int32_t piggybankMaxAcummulate = 0;  // Gem capacity of the piggy bank
    int32_t piggybankMinAcummulate = 0;  // Gems needed before the piggy bank can be bought
    SpecialTypes::Duration piggybankTimerChangeEmotions;  // Interval at which the piggy bank changes the emotion it rewards
    int32_t piggybankBonusBuy = 0;  // Bonus gems per earlier opening: paid = gems + bonus × min(openings so far, piggybankBonusLimitTimes)
    int32_t piggybankBonusLimitTimes = 0;  // Cap of openings counted for that bonus
    int32_t piggybankStartCurrency = 0;  // Gems in a new piggy bank
    Bustlefield::Currencies::Currency piggybankCurrency{};  // Currency the piggy bank pays out
    int32_t piggybankCurrencyEmotionCritical = 0;  // Gems a visitor tosses in
    int32_t piggybankCurrencyEmotionCriticalPost = 0;  // Gems tossed instead when the visitor's critical emotion equals the one the piggy bank currently...
    int32_t piggybankCurrencyOffer = 0;  // Divisor of the fill value shown by the piggy bank popup
    Bustlefield::Shops::Purchase piggybankPriceIngame{};  // Product sold by the piggy bank popup
    int32_t maxMoneyVaults = 0;  // Most money vaults; also the factor of the offline-time maximum
    float goldenVaultIncomeMultiplier = 0.0f;  // Offline income multiplier of a golden vault
    std::vector<std::string> goldenVault1Rewards;  // Reward ids of golden vault 1
    std::vector<std::string> goldenVault2Rewards;  // Reward ids of golden vault 2
    std::vector<std::string> goldenVault3Rewards;  // Reward ids of golden vault 3
    Bustlefield::Shops::Purchase goldenVault1PriceIngame{};  // Product of golden vault 1
    Bustlefield::Shops::Purchase goldenVault2PriceIngame{};  // Product of golden vault 2
    Bustlefield::Shops::Purchase goldenVault3PriceIngame{};  // Product of golden vault 3
    float adsLoadingTimeout = 0.0f;  // No reader
    SpecialTypes::Duration taskBoardDuration;  // Lifetime of the task board's current tasks
    Bustlefield::Currencies::Currency taskBoardRefreshCurrency{};  // Currency of refreshing the task board
    int32_t taskBoardRefreshPrice = 0;  // Price of refreshing the task board
    std::string taskBoardSpecialAttractionUnlockExpansionId;  // Expansion after which the task board's special attraction is active (until its shards are complete)
    std::vector<float> bigShowComboMultipliers;  // Big-show income multiplier by combo level; levels beyond the list use the last entry
    bool bigShowShuffleSequenceOnUpdate = false;  // Reshuffle the note sequence after it fails or completes
    std::vector<Bustlefield::Visitors::EmotionCriticalState> bigShowCriticalEmotions;  // Critical emotions that the big show singles out: a visitor in one of them counts for the show,...
    int32_t bigShowVisitorsMaximumNotes = 0;  // Most visitors singing notes at once
    bool bigShowIncreaseSequence = false;  // The note sequence grows as the show progresses
    int32_t noteDefaultWeight = 0;  // Weight of a note not yet shown (0 in the easy first show)
    int32_t firstTimeNoteOnSequenceWeight = 0;  // Easy first show: weight of a shown note
    int32_t firstTimeNoteCurrentWeight = 0;  // Easy first show: weight of the current note when it is boosted
    int32_t noteOnSequenceWeight = 0;  // Weight of a shown note
    int32_t noteCurrentWeight = 0;  // Weight of the current note when it is boosted
    std::vector<std::string> sneakPeekExtraDisable;  // Features whose sneak-peek extra is off: "building_gacha" (building gacha boxes), "building_slot"...
    SpecialTypes::Duration accountDeletedNotificatonTime;  // Time until the notification that follows an account deletion
    int32_t checkSendResourcesIntervalSeconds = 0;  // Interval of the resource-sending check; 0 or less switches the check off
    std::string coldMovementCoefficients;  // Table of cold value to speed factor, in the text form read by...
    float frozenMovementCoefficient = 0.0f;  // Speed factor of a visitor whose cold value is 100 or more
    float coldEmotionIncreaseRate = 0.0f;  // Rate at which the cold mood component rises
    std::vector<std::string> botNames;  // Names of simulated tournament opponents, shuffled before use

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("gemsToCoinsExchangeRate", r.gemsToCoinsExchangeRate);
        visit("minuteGemConversion", r.minuteGemConversion);
        visit("minTimeSkip", r.minTimeSkip);
        visit("cameraSpeed", r.cameraSpeed);
        visit("tutorialZoom", r.tutorialZoom);
        visit("objectsMoveTimeout", r.objectsMoveTimeout);
        visit("objectsMoveTolerance", r.objectsMoveTolerance);
        visit("prePopulationFactor", r.prePopulationFactor);
        visit("crowdMaxPopulation", r.crowdMaxPopulation);
        visit("slowMovementCoefficient", r.slowMovementCoefficient);
        visit("visitorsQueueTimer", r.visitorsQueueTimer);
        visit("attractionsOperationTime", r.attractionsOperationTime);
        visit("ratemeAttractionsBuilt", r.ratemeAttractionsBuilt);
        visit("clownWaitTime", r.clownWaitTime);
        visit("clownService", r.clownService);
        visit("clownAreaRadius", r.clownAreaRadius);
        visit("helicopterUnlockArea", r.helicopterUnlockArea);
        visit("helicopterRate", r.helicopterRate);
        visit("helicopterSpawnDelay", r.helicopterSpawnDelay);
        visit("helicopterGroupSize", r.helicopterGroupSize);
        visit("vipPriceMultiplier", r.vipPriceMultiplier);
        visit("pukeDelay", r.pukeDelay);
        visit("pukeDelaySpread", r.pukeDelaySpread);
        visit("pukeInfectDelay", r.pukeInfectDelay);
        visit("pukeOnce", r.pukeOnce);
        visit("pukeInfectionRadius", r.pukeInfectionRadius);
        visit("nauseaTransferToOthers", r.nauseaTransferToOthers);
        visit("foodTutorialUnlockArea", r.foodTutorialUnlockArea);
        visit("foodConsumptionTime", r.foodConsumptionTime);
        visit("noFoodSignCooldown", r.noFoodSignCooldown);
        visit("touchHoldSeconds", r.touchHoldSeconds);
        visit("tutorialEmotionsSkipLimit", r.tutorialEmotionsSkipLimit);
        visit("wellTossAuraRadius", r.wellTossAuraRadius);
        visit("wishingWellCoefficients", r.wishingWellCoefficients);
        visit("offlineIncomeMinTime", r.offlineIncomeMinTime);
        visit("offlineIncomeMaxTime", r.offlineIncomeMaxTime);
        visit("vipOfflineIncomeMaxTime", r.vipOfflineIncomeMaxTime);
        visit("offlineIncomeMaxAdTime", r.offlineIncomeMaxAdTime);
        visit("offlineModifier", r.offlineModifier);
        visit("offlineGemsMultiplierPrice", r.offlineGemsMultiplierPrice);
        visit("offlineGemsMultiplierFactor", r.offlineGemsMultiplierFactor);
        visit("offlineIncomeAdditionalTime", r.offlineIncomeAdditionalTime);
        visit("adOfflineIncomeFactor", r.adOfflineIncomeFactor);
        visit("offlineIncomeCloseButtonDelay", r.offlineIncomeCloseButtonDelay);
        visit("offlineIncomeGrowthAnimLength", r.offlineIncomeGrowthAnimLength);
        visit("fireworksHasUnlockPrice", r.fireworksHasUnlockPrice);
        visit("fireworksHasSkipTimer", r.fireworksHasSkipTimer);
        visit("fireworksBoostIncomeSpinnerList", r.fireworksBoostIncomeSpinnerList);
        visit("fireworksCooldown", r.fireworksCooldown);
        visit("fireworksSpinnerDuration", r.fireworksSpinnerDuration);
        visit("fireworksZoneRadius", r.fireworksZoneRadius);
        visit("fireworksRate", r.fireworksRate);
        visit("fireworksRateIntervalMin", r.fireworksRateIntervalMin);
        visit("fireworksRateIntervalMax", r.fireworksRateIntervalMax);
        visit("fireworksSpinnerDoubleBoostPrice", r.fireworksSpinnerDoubleBoostPrice);
        visit("fireworksSpinnerImpulse", r.fireworksSpinnerImpulse);
        visit("parkNamesList1", r.parkNamesList1);
        visit("parkNamesList2", r.parkNamesList2);
        visit("gachaMascotTutorialBox", r.gachaMascotTutorialBox);
        visit("gachaMascotBoxParkAfterTutorial", r.gachaMascotBoxParkAfterTutorial);
        visit("gachaAttractionTutorialBox", r.gachaAttractionTutorialBox);
        visit("maxOffersLaunch", r.maxOffersLaunch);
        visit("maxOffersHud", r.maxOffersHud);
        visit("timeLimitedOffersRequirement", r.timeLimitedOffersRequirement);
        visit("cinemaStartDate", r.cinemaStartDate);
        visit("cinemaSessionDuration", r.cinemaSessionDuration);
        visit("photoBoothPriceMultiplier", r.photoBoothPriceMultiplier);
        visit("roundRewardMultiplierInitValue", r.roundRewardMultiplierInitValue);
        visit("roundRewardMultiplierPow10Digits", r.roundRewardMultiplierPow10Digits);
        visit("roundBuildingPriceInitValue", r.roundBuildingPriceInitValue);
        visit("roundBuildingPricePow10Digits", r.roundBuildingPricePow10Digits);
        visit("migrationParkLayoutCurrencies", r.migrationParkLayoutCurrencies);
        visit("visitorMoodVisualStages", r.visitorMoodVisualStages);
        visit("randomEmotionStep", r.randomEmotionStep);
        visit("maxPrepopulationEmotionValue", r.maxPrepopulationEmotionValue);
        visit("happyGiftMultiplier", r.happyGiftMultiplier);
        visit("discordLink", r.discordLink);
        visit("likeChanceVisitorShows", r.likeChanceVisitorShows);
        visit("likeMaxPercentageVisitorsWithLikes", r.likeMaxPercentageVisitorsWithLikes);
        visit("likeForceFirstVisitors", r.likeForceFirstVisitors);
        visit("fullQueueSignCooldown", r.fullQueueSignCooldown);
        visit("fullQueueSignActive", r.fullQueueSignActive);
        visit("maxWaitingTimeIncrease", r.maxWaitingTimeIncrease);
        visit("ghostsSpawnDelayTime", r.ghostsSpawnDelayTime);
        visit("ghostsSpawnSpreadTime", r.ghostsSpawnSpreadTime);
        visit("ghostsScareRadius", r.ghostsScareRadius);
        visit("ghostsScareMinTime", r.ghostsScareMinTime);
        visit("ghostsScareMaxTime", r.ghostsScareMaxTime);
        visit("ghostsScareEffect", r.ghostsScareEffect);
        visit("ghostsScareDuration", r.ghostsScareDuration);
        visit("glowPotionAuraSize", r.glowPotionAuraSize);
        visit("lanternAuraSize", r.lanternAuraSize);
        visit("shopCategoryOrder", r.shopCategoryOrder);
        visit("notificationCloseSpecialParkAboutToEnd", r.notificationCloseSpecialParkAboutToEnd);
        visit("firstSpecialParkId", r.firstSpecialParkId);
        visit("firstSpecialParkExpansionId", r.firstSpecialParkExpansionId);
        visit("firstPassExpansionId", r.firstPassExpansionId);
        visit("onAlienCloneModifier", r.onAlienCloneModifier);
        visit("spaceEntranceTutorialBuildingId", r.spaceEntranceTutorialBuildingId);
        visit("spaceDecorationsTutorialBuildingId", r.spaceDecorationsTutorialBuildingId);
        visit("initialBuildingShards", r.initialBuildingShards);
        visit("maxBuildersHuts", r.maxBuildersHuts);
        visit("buildersFlyingSpeed", r.buildersFlyingSpeed);
        visit("buildersTimeBetweenTakeOf", r.buildersTimeBetweenTakeOf);
        visit("languageOrder", r.languageOrder);
        visit("disableUserInputFor", r.disableUserInputFor);
        visit("maxParkNameLength", r.maxParkNameLength);
        visit("friendReferralLink", r.friendReferralLink);
        visit("checkFriendReferralIntervalSeconds", r.checkFriendReferralIntervalSeconds);
        visit("onlineSettingsHeartbeatIntervalSeconds", r.onlineSettingsHeartbeatIntervalSeconds);
        visit("onlineSettingsHeartbeatDeviceProfileIntervalSeconds", r.onlineSettingsHeartbeatDeviceProfileIntervalSeconds);
        visit("onlineSettingsMaxTimeoutSeconds", r.onlineSettingsMaxTimeoutSeconds);
        visit("onlineSettingsMaxConsecutiveErrorsToDisconnect", r.onlineSettingsMaxConsecutiveErrorsToDisconnect);
        visit("onlineSettingsMaxRetriesDeviceProfile", r.onlineSettingsMaxRetriesDeviceProfile);
        visit("trophiesShowCategories", r.trophiesShowCategories);
        visit("parkReportLimitSecondsUpdate", r.parkReportLimitSecondsUpdate);
        visit("parkReportAttractionsOnRideWeight", r.parkReportAttractionsOnRideWeight);
        visit("parkReportLimitMillisecondsSyncCalculation", r.parkReportLimitMillisecondsSyncCalculation);
        visit("parkReportFrequencyUpdateSeconds", r.parkReportFrequencyUpdateSeconds);
        visit("piggybankTossAuraRadius", r.piggybankTossAuraRadius);
        visit("piggybankMaxAcummulate", r.piggybankMaxAcummulate);
        visit("piggybankMinAcummulate", r.piggybankMinAcummulate);
        visit("piggybankTimerChangeEmotions", r.piggybankTimerChangeEmotions);
        visit("piggybankBonusBuy", r.piggybankBonusBuy);
        visit("piggybankBonusLimitTimes", r.piggybankBonusLimitTimes);
        visit("piggybankStartCurrency", r.piggybankStartCurrency);
        visit("piggybankCurrency", r.piggybankCurrency);
        visit("piggybankCurrencyEmotionCritical", r.piggybankCurrencyEmotionCritical);
        visit("piggybankCurrencyEmotionCriticalPost", r.piggybankCurrencyEmotionCriticalPost);
        visit("piggybankCurrencyOffer", r.piggybankCurrencyOffer);
        visit("piggybankPriceIngame", r.piggybankPriceIngame);
        visit("maxMoneyVaults", r.maxMoneyVaults);
        visit("goldenVaultIncomeMultiplier", r.goldenVaultIncomeMultiplier);
        visit("goldenVault1Rewards", r.goldenVault1Rewards);
        visit("goldenVault2Rewards", r.goldenVault2Rewards);
        visit("goldenVault3Rewards", r.goldenVault3Rewards);
        visit("goldenVault1PriceIngame", r.goldenVault1PriceIngame);
        visit("goldenVault2PriceIngame", r.goldenVault2PriceIngame);
        visit("goldenVault3PriceIngame", r.goldenVault3PriceIngame);
        visit("adsLoadingTimeout", r.adsLoadingTimeout);
        visit("taskBoardDuration", r.taskBoardDuration);
        visit("taskBoardRefreshCurrency", r.taskBoardRefreshCurrency);
        visit("taskBoardRefreshPrice", r.taskBoardRefreshPrice);
        visit("taskBoardSpecialAttractionUnlockExpansionId", r.taskBoardSpecialAttractionUnlockExpansionId);
        visit("bigShowComboMultipliers", r.bigShowComboMultipliers);
        visit("bigShowShuffleSequenceOnUpdate", r.bigShowShuffleSequenceOnUpdate);
        visit("bigShowCriticalEmotions", r.bigShowCriticalEmotions);
        visit("bigShowVisitorsMaximumNotes", r.bigShowVisitorsMaximumNotes);
        visit("bigShowIncreaseSequence", r.bigShowIncreaseSequence);
        visit("noteDefaultWeight", r.noteDefaultWeight);
        visit("firstTimeNoteOnSequenceWeight", r.firstTimeNoteOnSequenceWeight);
        visit("firstTimeNoteCurrentWeight", r.firstTimeNoteCurrentWeight);
        visit("noteOnSequenceWeight", r.noteOnSequenceWeight);
        visit("noteCurrentWeight", r.noteCurrentWeight);
        visit("sneakPeekExtraDisable", r.sneakPeekExtraDisable);
        visit("accountDeletedNotificatonTime", r.accountDeletedNotificatonTime);
        visit("checkSendResourcesIntervalSeconds", r.checkSendResourcesIntervalSeconds);
        visit("coldMovementCoefficients", r.coldMovementCoefficients);
        visit("frozenMovementCoefficient", r.frozenMovementCoefficient);
        visit("coldEmotionIncreaseRate", r.coldEmotionIncreaseRate);
        visit("botNames", r.botNames);
    }
    static constexpr int FieldCount = 161;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

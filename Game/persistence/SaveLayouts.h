/*
 * Ties each field of a stored record to its array position in one place, so that a writer and a
 * reader that both walk the same layout agree on the numbering. A layout is a stateless function
 * object: the caller passes a record and a visitor, and the visitor is handed one key, one name
 * and one field reference per call. Values are not looked at, and nested records are not entered;
 * the visitor gets such a field whole and has to descend itself. Unused keys cause no call, so
 * filling them with nil is the visitor's work. Changing a key moves data in existing saves, while
 * the name text has no place in the positional array.
 */
#pragma once
// The key layouts of the stored records: each calls visit(key, name, field) for
// its keyed fields in ascending key order. A key that no field holds is a nil
// slot; Length is the array length (highest key plus one). The formatters
// write and read through these; a tool or test can walk them the same way.
#include <cstdint>

#include "Game/persistence/ParkRevenueBooster.h"
#include "Game/persistence/PlayerData.h"

namespace Bustlefield::Progress::Layouts {

// The outermost record: progress, ads, purchases and offers are passed as whole fields. Ascending
// order lets a visitor write in a single pass by remembering the next free position and adding nil
// until it reaches the key it was given. After offers (key 5) the next position is 6; the
// following call brings key 7, so one nil goes out first and then jorv_version.
struct PlayerDataLayout {
    // Eight fields are visited, at keys 0 to 5, 7 and 8, and the gap at 6 counts too, which gives
    // 9. The number is written by hand and has to follow the highest key: a MessagePack array
    // header that announces more or fewer elements than follow makes a reader take the wrong bytes
    // for the next value.
    static constexpr uint32_t Length = 9;
    // S is deduced from the argument, so one body serves both directions: a const record gives the
    // visitor const fields to write from, a mutable one gives fields to read into. V binds to
    // temporaries and to named visitors; a named one is taken by reference and keeps its state,
    // such as a position counter, after the walk. The visitor is instantiated for each field type
    // here, so it has to accept them all.
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(0, "versionCode", p.versionCode);
        v(1, "secondLoginTime", p.secondLoginTime);
        v(2, "progress", p.progress);
        v(3, "ads", p.ads);
        v(4, "purchases", p.purchases);
        v(5, "offers", p.offers);
        // 6: the analytics record's slot, always nil
        v(7, "jorv_version", p.jorv_version);
        // A further field would take key 9 and raise Length to 10. Stored arrays of 9 elements
        // then leave that field at its constructor value, and a reader that knows only keys 0 to 8
        // skips the tenth element.
        v(8, "firestLoginTime", p.firestLoginTime);
    }
};

// The key alone decides where a value is stored, not how the lines are grouped:
// trophiesProgression has key 36 while trophyTierUpsToClaim has 116. Moving a line next to its
// relatives with its number breaks the ascending order, and renumbering it makes existing saves
// load into other fields.
struct ProgressDataLayout {
    // Keys 1 to 116 are all used and slot 0 belongs to no field, so 116 fields take 117 elements.
    static constexpr uint32_t Length = 117;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, "likesForcedToShow", p.likesForcedToShow);
        v(2, "tosAccepted", p.tosAccepted);
        v(3, "canShowDragTutorial", p.canShowDragTutorial);
        v(4, "dragTutorialShown", p.dragTutorialShown);
        v(5, "offlineCollectCounter", p.offlineCollectCounter);
        v(6, "completedTutorials", p.completedTutorials);
        v(7, "lastBuildingUnlocked", p.lastBuildingUnlocked);
        v(8, "upgradeMenuCloseCounter", p.upgradeMenuCloseCounter);
        v(9, "laterRateMeCounter", p.laterRateMeCounter);
        v(10, "rateMeDisabled", p.rateMeDisabled);
        v(11, "notifications", p.notifications);
        v(12, "gachaMandatoryPulls", p.gachaMandatoryPulls);
        v(13, "gachaNextFreeDate", p.gachaNextFreeDate);
        v(14, "gachaFreeThroughAds", p.gachaFreeThroughAds);
        v(15, "openedGachaBoxes", p.openedGachaBoxes);
        v(16, "unlockedEmotions", p.unlockedEmotions);
        v(17, "currentParkId", p.currentParkId);
        v(18, "parksData", p.parksData);
        v(19, "parksFinished", p.parksFinished);
        v(20, "buildingShards", p.buildingShards);
        v(21, "collectedBuildingBoxes", p.collectedBuildingBoxes);
        v(22, "totalFriendsReferred", p.totalFriendsReferred);
        v(23, "totalRewardsClaimed", p.totalRewardsClaimed);
        v(24, "sendResourcesReceivedIds", p.sendResourcesReceivedIds);
        v(25, "notifiedBuildingsButtons", p.notifiedBuildingsButtons);
        v(26, "firstFreeBuildings", p.firstFreeBuildings);
        v(27, "parkAvailableToBuySignShowed", p.parkAvailableToBuySignShowed);
        v(28, "parkFirstFull", p.parkFirstFull);
        v(29, "rewardedBuildings", p.rewardedBuildings);
        v(30, "unlockedBuildings", p.unlockedBuildings);
        v(31, "buildersBuildingsBought", p.buildersBuildingsBought);
        v(32, "notifiedMascots", p.notifiedMascots);
        v(33, "mascotProgression", p.mascotProgression);
        v(34, "notifiedTrophies", p.notifiedTrophies);
        v(35, "trophiesProgressionValue", p.trophiesProgressionValue);
        v(36, "trophiesProgression", p.trophiesProgression);
        v(37, "reportTutorialArrowsCompleted", p.reportTutorialArrowsCompleted);
        v(38, "taskBoardRewardRoadPoints", p.taskBoardRewardRoadPoints);
        v(39, "currentTaskBoardRoadRewardsClaimed", p.currentTaskBoardRoadRewardsClaimed);
        v(40, "currentTaskBoardRewardRoadId", p.currentTaskBoardRewardRoadId);
        v(41, "nonLoopRoadsAlreadySelected", p.nonLoopRoadsAlreadySelected);
        v(42, "currentTasksInSlots", p.currentTasksInSlots);
        v(43, "currentTasksProgress", p.currentTasksProgress);
        v(44, "currentTasksClaimed", p.currentTasksClaimed);
        v(45, "journeyTasksAlreadyCompleted", p.journeyTasksAlreadyCompleted);
        v(46, "currentTasksFinishDate", p.currentTasksFinishDate);
        v(47, "vipStartingDate", p.vipStartingDate);
        v(48, "vipEndingDate", p.vipEndingDate);
        v(49, "vipDailyGemsCollectDate", p.vipDailyGemsCollectDate);
        v(50, "dailyGemsValue", p.dailyGemsValue);
        v(51, "buildingSpeed", p.buildingSpeed);
        v(52, "parkGateId", p.parkGateId);
        v(53, "vipPassPurchasedId", p.vipPassPurchasedId);
        v(54, "purchaseOfferId", p.purchaseOfferId);
        v(55, "currentTournamentId", p.currentTournamentId);
        v(56, "isTournamentStarted", p.isTournamentStarted);
        v(57, "tournamentCompetitors", p.tournamentCompetitors);
        v(58, "tournamentRewardsToCollect", p.tournamentRewardsToCollect);
        v(59, "tournamentTrophyToCollect", p.tournamentTrophyToCollect);
        v(60, "tournamentStartingDate", p.tournamentStartingDate);
        v(61, "timesUpdated", p.timesUpdated);
        v(62, "tokensGained", p.tokensGained);
        v(63, "tournamentRevenue", p.tournamentRevenue);
        v(64, "evolvedShareCount", p.evolvedShareCount);
        v(65, "evolvedShareDateTime", p.evolvedShareDateTime);
        v(66, "gachaShareCount", p.gachaShareCount);
        v(67, "gachaShareDateTime", p.gachaShareDateTime);
        v(68, "offlineShareCount", p.offlineShareCount);
        v(69, "offlineShareDateTime", p.offlineShareDateTime);
        // This name and several after it also occur in ParkDataLayout under other keys:
        // investorCount is 70 here and 71 there, rocketStopTime 74 and 75, watchAdOpenGachaCount
        // 93 and 76. A key has meaning only inside its own record, so lines can't be copied
        // between the two layouts without renumbering.
        v(70, "investorCount", p.investorCount);
        v(71, "investorDateTime", p.investorDateTime);
        v(72, "rocketCount", p.rocketCount);
        v(73, "rocketDateTime", p.rocketDateTime);
        v(74, "rocketStopTime", p.rocketStopTime);
        v(75, "passToken", p.passToken);
        v(76, "passLevel", p.passLevel);
        v(77, "passNormalRewardLevel", p.passNormalRewardLevel);
        v(78, "passSuperRewardLevel", p.passSuperRewardLevel);
        v(79, "passStartTime", p.passStartTime);
        v(80, "passFinishTime", p.passFinishTime);
        v(81, "setupPass", p.setupPass);
        v(82, "passTimeDuration", p.passTimeDuration);
        v(83, "currentPassNormalRewardsClaimed", p.currentPassNormalRewardsClaimed);
        v(84, "pass_super_purchased", p.pass_super_purchased);
        v(85, "currentPassSuperRewardsClaimed", p.currentPassSuperRewardsClaimed);
        v(86, "passFinish", p.passFinish);
        v(87, "firstEnterWorld", p.firstEnterWorld);
        v(88, "firstEnterPass", p.firstEnterPass);
        v(89, "firstBuyPassDefer", p.firstBuyPassDefer);
        // The text repeats the member's spelling exactly, so a tool that looks fields up by name
        // has to use it as it stands.
        v(90, "currentMacotsAchievementRoadRewardsClaimed", p.currentMacotsAchievementRoadRewardsClaimed);
        v(91, "currentBuildingsAchievementRoadRewardsClaimed", p.currentBuildingsAchievementRoadRewardsClaimed);
        v(92, "currentTrophiesAchievementRoadRewardsClaimed", p.currentTrophiesAchievementRoadRewardsClaimed);
        v(93, "watchAdOpenGachaCount", p.watchAdOpenGachaCount);
        v(94, "watchAdOpenGachaDateTime", p.watchAdOpenGachaDateTime);
        v(95, "watchAdShootFireworksCount", p.watchAdShootFireworksCount);
        v(96, "watchAdShootFireworksDateTime", p.watchAdShootFireworksDateTime);
        v(97, "watchAdBigShowCount", p.watchAdBigShowCount);
        v(98, "watchAdBigShowDateTime", p.watchAdBigShowDateTime);
        v(99, "openGiftFinishTime", p.openGiftFinishTime);
        v(100, "openGiftClaimFree", p.openGiftClaimFree);
        v(101, "openGiftClaimAD", p.openGiftClaimAD);
        v(102, "extendGiftFinishTime", p.extendGiftFinishTime);
        v(103, "extendGiftClaim", p.extendGiftClaim);
        v(104, "unlockBuildGiftFinishTime", p.unlockBuildGiftFinishTime);
        v(105, "unlockBuildGiftClaim", p.unlockBuildGiftClaim);
        v(106, "useNewPassReward", p.useNewPassReward);
        v(107, "passGiftPopTime", p.passGiftPopTime);
        v(108, "passGiftPopTimeFormPass", p.passGiftPopTimeFormPass);
        v(109, "watchAdOpenWinterGachaCount", p.watchAdOpenWinterGachaCount);
        v(110, "watchAdOpenWinterGachaDateTime", p.watchAdOpenWinterGachaDateTime);
        v(111, "unlockVisitor", p.unlockVisitor);
        v(112, "unlockStaff", p.unlockStaff);
        v(113, "starConcertFinishTime", p.starConcertFinishTime);
        v(114, "starConcertStarName", p.starConcertStarName);
        v(115, "loginId", p.loginId);
        v(116, "trophyTierUpsToClaim", p.trophyTierUpsToClaim);
    }
};

// Two keys that hold the same kind of value can be swapped without any read error: older saves
// would quietly load each value into the other field. If the kinds differ, the read of the whole
// save fails instead. A field that is dropped should therefore leave its key unused, as key 6 of
// the player record does, rather than pass it on.
struct ParkDataLayout {
    // Highest key 79 plus one; slot 0 is empty, so 79 fields are visited.
    static constexpr uint32_t Length = 80;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, "buildingsData", p.buildingsData);
        v(2, "placedBuildings", p.placedBuildings);
        v(3, "storedBuildings", p.storedBuildings);
        v(4, "objectPositions", p.objectPositions);
        v(5, "decorations", p.decorations);
        v(6, "stashedDecorations", p.stashedDecorations);
        v(7, "predefinedStashedBuildings", p.predefinedStashedBuildings);
        v(8, "decorationBuildings", p.decorationBuildings);
        v(9, "attractionBuildings", p.attractionBuildings);
        v(10, "parkName", p.parkName);
        v(11, "cinemaCycle", p.cinemaCycle);
        v(12, "gainedCinemaRewards", p.gainedCinemaRewards);
        v(13, "unlockedAreas", p.unlockedAreas);
        v(14, "fansRotations", p.fansRotations);
        v(15, "shouldCameraNotFollowVisitors", p.shouldCameraNotFollowVisitors);
        v(16, "parkStartDate", p.parkStartDate);
        v(17, "parkFinishDate", p.parkFinishDate);
        v(18, "parkVisited", p.parkVisited);
        v(19, "welcomePopupShown", p.welcomePopupShown);
        v(20, "ghostsVanished", p.ghostsVanished);
        v(21, "aliensDuplicated", p.aliensDuplicated);
        v(22, "totalBuilderHuts", p.totalBuilderHuts);
        v(23, "parkLastSession", p.parkLastSession);
        v(24, "tokens", p.tokens);
        v(25, "tokensBoosterMultiplier", p.tokensBoosterMultiplier);
        v(26, "tokenBoostersBought", p.tokenBoostersBought);
        v(27, "tokensWonByParkAction", p.tokensWonByParkAction);
        v(28, "listGoalsToClaim", p.listGoalsToClaim);
        v(29, "daysOpened", p.daysOpened);
        v(30, "totalVisitorsThroughEntrance", p.totalVisitorsThroughEntrance);
        v(31, "parkRevenueBoosters", p.parkRevenueBoosters);
        v(32, "piggyAcumulatedGems", p.piggyAcumulatedGems);
        v(33, "piggyOpenedTimes", p.piggyOpenedTimes);
        v(34, "piggyShown", p.piggyShown);
        v(35, "piggyLastEmotionTime", p.piggyLastEmotionTime);
        v(36, "piggyLastEmotion", p.piggyLastEmotion);
        v(37, "parkIncomePerMinute", p.parkIncomePerMinute);
        v(38, "goldenVaultsPurchasesIdsAlreadyBought", p.goldenVaultsPurchasesIdsAlreadyBought);
        v(39, "moneyVaultsBuildingBought", p.moneyVaultsBuildingBought);
        v(40, "goldenVaultsBuildingBought", p.goldenVaultsBuildingBought);
        v(41, "bigShowProgress", p.bigShowProgress);
        v(42, "enabledShow", p.enabledShow);
        v(43, "bigShowDate", p.bigShowDate);
        v(44, "bigShowMultiplier", p.bigShowMultiplier);
        v(45, "bigShowsStarted", p.bigShowsStarted);
        v(46, "bigShowTotalCurrency", p.bigShowTotalCurrency);
        v(47, "bigShowTotalCombos", p.bigShowTotalCombos);
        v(48, "firstBigShowRenovated", p.firstBigShowRenovated);
        v(49, "bigShowLaunched", p.bigShowLaunched);
        v(50, "isFirstShow", p.isFirstShow);
        v(51, "launchFireworks", p.launchFireworks);
        v(52, "launchBigShows", p.launchBigShows);
        v(53, "openChest", p.openChest);
        v(54, "openSmallChest", p.openSmallChest);
        v(55, "openMediumChest", p.openMediumChest);
        v(56, "openBigChest", p.openBigChest);
        v(57, "watchCinemaMovie", p.watchCinemaMovie);
        v(58, "upgradeBusCapacity", p.upgradeBusCapacity);
        v(59, "upgradeEntranceTicket", p.upgradeEntranceTicket);
        v(60, "collectLike", p.collectLike);
        v(61, "collectLikeCute", p.collectLikeCute);
        v(62, "collectLikeFunny", p.collectLikeFunny);
        v(63, "collectLikeThrill", p.collectLikeThrill);
        v(64, "giveHat", p.giveHat);
        v(65, "giveFood", p.giveFood);
        v(66, "giveFoodData", p.giveFoodData);
        v(67, "giveHatData", p.giveHatData);
        v(68, "addStarBuilds", p.addStarBuilds);
        v(69, "islandState", p.islandState);
        v(70, "buildingIDCounter", p.buildingIDCounter);
        v(71, "investorCount", p.investorCount);
        v(72, "investorDateTime", p.investorDateTime);
        v(73, "rocketCount", p.rocketCount);
        v(74, "rocketDateTime", p.rocketDateTime);
        v(75, "rocketStopTime", p.rocketStopTime);
        v(76, "watchAdOpenGachaCount", p.watchAdOpenGachaCount);
        v(77, "watchAdOpenGachaDateTime", p.watchAdOpenGachaDateTime);
        v(78, "fireworksPendingBoost", p.fireworksPendingBoost);
        v(79, "fireworksPendingDoubled", p.fireworksPendingDoubled);
    }
};

// Holds its own parkStartDate and parkFinishDate at keys 2 and 3, where ParkDataLayout has fields
// of the same names at 16 and 17. Nothing in the layouts links the two pairs.
struct ParkFinishedDataLayout {
    static constexpr uint32_t Length = 5;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, "parkId", p.parkId);
        v(2, "parkStartDate", p.parkStartDate);
        v(3, "parkFinishDate", p.parkFinishDate);
        v(4, "triggeredByProgression", p.triggeredByProgression);
    }
};

// Starts at key 0 and has no gap, so six fields give exactly six elements. Layouts that start at
// key 1 have one element more than they have fields.
struct AdsDataLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& a, V&& v) const {
        v(0, "ads_rewarded", a.ads_rewarded);
        v(1, "ads_forced", a.ads_forced);
        v(2, "remove_ads_purchased", a.remove_ads_purchased);
        v(3, "ads_seen_to_show_ads_popup", a.ads_seen_to_show_ads_popup);
        v(4, "total_ads_seen_to_show_ads_popup", a.total_ads_seen_to_show_ads_popup);
        v(5, "remove_ads_offer_active", a.remove_ads_offer_active);
    }
};

// In a stored array of only two elements, purchases and consumablePurchases are read and
// deliveredOrders keeps what the constructor gave it.
struct PurchaseDataLayout {
    static constexpr uint32_t Length = 3;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(0, "purchases", p.purchases);
        v(1, "consumablePurchases", p.consumablePurchases);
        v(2, "deliveredOrders", p.deliveredOrders);
    }
};

// Each field is visited whether or not it holds anything. A missing collection still takes up its
// position as nil, so the array has eleven elements even for a record without offers and later
// keys don't shift.
struct OffersDataLayout {
    static constexpr uint32_t Length = 11;
    template <class S, class V>
    void operator()(S& o, V&& v) const {
        v(0, "offersParkActionUnlocked", o.offersParkActionUnlocked);
        v(1, "autoTriggeredOfferShown", o.autoTriggeredOfferShown);
        v(2, "liveOffersActivated", o.liveOffersActivated);
        v(3, "liveOffersRemovedList", o.liveOffersRemovedList);
        v(4, "liveOffersExpired", o.liveOffersExpired);
        v(5, "autoTriggeredOfferLastTimeShown", o.autoTriggeredOfferLastTimeShown);
        v(6, "offerRelativeTimeOut", o.offerRelativeTimeOut);
        v(7, "offerImpressions", o.offerImpressions);
        v(8, "offerSeenInStore", o.offerSeenInStore);
        v(9, "offersPurchased", o.offersPurchased);
        v(10, "offerActivationOrder", o.offerActivationOrder);
    }
};

// Key 0 is unused and keys 1 to 21 are filled. The coordinates x and y have keys 3 and 4 here but
// 1 and 2 in ObjectPositionLayout, so the two records can't be read through each other's layout.
// The modules field at 15 is passed whole; the keys in ModulesDataLayout start afresh inside it.
struct BuildingsDataLayout {
    static constexpr uint32_t Length = 22;
    template <class S, class V>
    void operator()(S& b, V&& v) const {
        v(1, "id", b.id);
        v(2, "slotIndex", b.slotIndex);
        v(3, "x", b.x);
        v(4, "y", b.y);
        v(5, "buildDate", b.buildDate);
        v(6, "building", b.building);
        v(7, "evolveDate", b.evolveDate);
        v(8, "evolving", b.evolving);
        v(9, "shouldEvolve", b.shouldEvolve);
        v(10, "reopened", b.reopened);
        v(11, "opened", b.opened);
        v(12, "locked", b.locked);
        v(13, "stored", b.stored);
        v(14, "storedAmount", b.storedAmount);
        v(15, "modules", b.modules);
        v(16, "evolutionLevel", b.evolutionLevel);
        v(17, "skipped_by_ads", b.skipped_by_ads);
        v(18, "category", b.category);
        v(19, "type", b.type);
        v(20, "constructionStartedDate", b.constructionStartedDate);
        v(21, "rarity", b.rarity);
    }
};

// The first visited field is element 1, not element 0. A reader that counted calls instead of
// using the key would take the leading nil for id and shift all five fields by one.
struct ModulesDataLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& m, V&& v) const {
        v(1, "id", m.id);
        v(2, "level", m.level);
        v(3, "levelLimit", m.levelLimit);
        v(4, "previousLimit", m.previousLimit);
        v(5, "maxLevelByStats", m.maxLevelByStats);
    }
};

// A position of x 2, y 0, z 5 is stored as nil, 2, 0, 5. The zero is visited like any other value
// and is not turned into nil.
struct ObjectPositionLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, "x", p.x);
        v(2, "y", p.y);
        v(3, "z", p.z);
    }
};

// Five fields at keys 1 to 5 after an empty slot 0. A missing competitorName is a nil at element
// 3, which keeps competitorExperience at 4 and competitorRank at 5.
struct TournamentCompetitorLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& c, V&& v) const {
        v(1, "competitorId", c.competitorId);
        v(2, "isLocalPlayer", c.isLocalPlayer);
        v(3, "competitorName", c.competitorName);
        v(4, "competitorExperience", c.competitorExperience);
        v(5, "competitorRank", c.competitorRank);
    }
};

// The array carries no mark of its record type. Element 1 is level here and tier in
// TrophyProgressionDataLayout, so the reader has to know from the enclosing field which layout
// applies.
struct MascotProgressionDataLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& m, V&& v) const {
        v(1, "level", m.level);
        v(2, "totalShards", m.totalShards);
        v(3, "rarity", m.rarity);
    }
};

// Two fields and the empty slot 0 make three elements: nil, tier, progressionValue.
struct TrophyProgressionDataLayout {
    static constexpr uint32_t Length = 3;
    template <class S, class V>
    void operator()(S& t, V&& v) const {
        v(1, "tier", t.tier);
        v(2, "progressionValue", t.progressionValue);
    }
};

// Counts from 0, so id is the first element and fireworks, at key 3, the last of four. Starting it
// at 1 like its neighbours would move all four values in existing saves.
struct ParkRevenueBoosterLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& b, V&& v) const {
        v(0, "id", b.id);
        v(1, "duration", b.duration);
        v(2, "revenueMultiplier", b.revenueMultiplier);
        v(3, "fireworks", b.fireworks);
    }
};

// The configuration row: keys 1 to 51 in the row's field order, the id last.
struct BuildingsRowLayout {
    // Slot 0 is empty, the row's fields take 1 to 51 and the id takes 52, which makes 53. The
    // number is fixed here and does not follow a change in VisitFields.
    static constexpr uint32_t Length = 53;
    template <class S, class V>
    void operator()(S& row, V&& v) const {
        // Starts at 1 to leave slot 0 empty, and is local, so the numbering begins again on each
        // walk.
        uint32_t key = 1;
        // The keys come from the order in which VisitFields calls back: the first field gets 1,
        // the second 2, the fifty-first 51. Inserting or moving a field in the row therefore
        // renumbers the ones behind it; a new field after the tenth would take key 11 and push the
        // old eleventh to 12, where existing saves hold another value.
        BuildingsRow::VisitFields(row, [&](const char* name, auto& field) { v(key++, name, field); });
        // This key is a constant and relies on VisitFields making exactly 51 calls. With 52 calls
        // the last of them would also get key 52 and collide with the id; with 50, key 51 would
        // become a gap.
        v(52, "id", row.id);
    }
};

}  // namespace Bustlefield::Progress::Layouts

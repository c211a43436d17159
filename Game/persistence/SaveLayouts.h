#pragma once
// The key layouts of the stored records: each calls visit(key, field) for
// its keyed fields in ascending key order. A key that no field holds is a nil
// slot; Length is the array length (highest key plus one). The formatters
// write and read through these; a tool or test can walk them the same way.
#include <cstdint>

#include "Game/park_features/ParkRevenueBooster.h"
#include "Game/persistence/PlayerData.h"

namespace Bustlefield::Progress::Layouts {

struct PlayerDataLayout {
    static constexpr uint32_t Length = 9;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(0, p.versionCode);
        v(1, p.secondLoginTime);
        v(2, p.progress);
        v(3, p.ads);
        v(4, p.purchases);
        v(5, p.offers);
        // 6: the analytics record's slot, always nil
        v(7, p.jorv_version);
        v(8, p.firestLoginTime);
    }
};

struct ProgressDataLayout {
    static constexpr uint32_t Length = 116;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, p.likesForcedToShow);
        v(2, p.tosAccepted);
        v(3, p.canShowDragTutorial);
        v(4, p.dragTutorialShown);
        v(5, p.offlineCollectCounter);
        v(6, p.completedTutorials);
        v(7, p.lastBuildingUnlocked);
        v(8, p.upgradeMenuCloseCounter);
        v(9, p.laterRateMeCounter);
        v(10, p.rateMeDisabled);
        v(11, p.notifications);
        v(12, p.gachaMandatoryPulls);
        v(13, p.gachaNextFreeDate);
        v(14, p.gachaFreeThroughAds);
        v(15, p.openedGachaBoxes);
        v(16, p.unlockedEmotions);
        v(17, p.currentParkId);
        v(18, p.parksData);
        v(19, p.parksFinished);
        v(20, p.buildingShards);
        v(21, p.collectedBuildingBoxes);
        v(22, p.totalFriendsReferred);
        v(23, p.totalRewardsClaimed);
        v(24, p.sendResourcesReceivedIds);
        v(25, p.notifiedBuildingsButtons);
        v(26, p.firstFreeBuildings);
        v(27, p.parkAvailableToBuySignShowed);
        v(28, p.parkFirstFull);
        v(29, p.rewardedBuildings);
        v(30, p.unlockedBuildings);
        v(31, p.buildersBuildingsBought);
        v(32, p.notifiedMascots);
        v(33, p.mascotProgression);
        v(34, p.notifiedTrophies);
        v(35, p.trophiesProgressionValue);
        v(36, p.trophiesProgression);
        v(37, p.reportTutorialArrowsCompleted);
        v(38, p.taskBoardRewardRoadPoints);
        v(39, p.currentTaskBoardRoadRewardsClaimed);
        v(40, p.currentTaskBoardRewardRoadId);
        v(41, p.nonLoopRoadsAlreadySelected);
        v(42, p.currentTasksInSlots);
        v(43, p.currentTasksProgress);
        v(44, p.currentTasksClaimed);
        v(45, p.journeyTasksAlreadyCompleted);
        v(46, p.currentTasksFinishDate);
        v(47, p.vipStartingDate);
        v(48, p.vipEndingDate);
        v(49, p.vipDailyGemsCollectDate);
        v(50, p.dailyGemsValue);
        v(51, p.buildingSpeed);
        v(52, p.parkGateId);
        v(53, p.vipPassPurchasedId);
        v(54, p.purchaseOfferId);
        v(55, p.currentTournamentId);
        v(56, p.isTournamentStarted);
        v(57, p.tournamentCompetitors);
        v(58, p.tournamentRewardsToCollect);
        v(59, p.tournamentTrophyToCollect);
        v(60, p.tournamentStartingDate);
        v(61, p.timesUpdated);
        v(62, p.tokensGained);
        v(63, p.tournamentRevenue);
        v(64, p.evolvedShareCount);
        v(65, p.evolvedShareDateTime);
        v(66, p.gachaShareCount);
        v(67, p.gachaShareDateTime);
        v(68, p.offlineShareCount);
        v(69, p.offlineShareDateTime);
        v(70, p.investorCount);
        v(71, p.investorDateTime);
        v(72, p.rocketCount);
        v(73, p.rocketDateTime);
        v(74, p.rocketStopTime);
        v(75, p.passToken);
        v(76, p.passLevel);
        v(77, p.passNormalRewardLevel);
        v(78, p.passSuperRewardLevel);
        v(79, p.passStartTime);
        v(80, p.passFinishTime);
        v(81, p.setupPass);
        v(82, p.passTimeDuration);
        v(83, p.currentPassNormalRewardsClaimed);
        v(84, p.pass_super_purchased);
        v(85, p.currentPassSuperRewardsClaimed);
        v(86, p.passFinish);
        v(87, p.firstEnterWorld);
        v(88, p.firstEnterPass);
        v(89, p.firstBuyPassDefer);
        v(90, p.currentMacotsAchievementRoadRewardsClaimed);
        v(91, p.currentBuildingsAchievementRoadRewardsClaimed);
        v(92, p.currentTrophiesAchievementRoadRewardsClaimed);
        v(93, p.watchAdOpenGachaCount);
        v(94, p.watchAdOpenGachaDateTime);
        v(95, p.watchAdShootFireworksCount);
        v(96, p.watchAdShootFireworksDateTime);
        v(97, p.watchAdBigShowCount);
        v(98, p.watchAdBigShowDateTime);
        v(99, p.openGiftFinishTime);
        v(100, p.openGiftClaimFree);
        v(101, p.openGiftClaimAD);
        v(102, p.extendGiftFinishTime);
        v(103, p.extendGiftClaim);
        v(104, p.unlockBuildGiftFinishTime);
        v(105, p.unlockBuildGiftClaim);
        v(106, p.useNewPassReward);
        v(107, p.passGiftPopTime);
        v(108, p.passGiftPopTimeFormPass);
        v(109, p.watchAdOpenWinterGachaCount);
        v(110, p.watchAdOpenWinterGachaDateTime);
        v(111, p.unlockVisitor);
        v(112, p.unlockStaff);
        v(113, p.starConcertFinishTime);
        v(114, p.starConcertStarName);
        v(115, p.loginId);
    }
};

struct ParkDataLayout {
    static constexpr uint32_t Length = 78;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, p.buildingsData);
        v(2, p.placedBuildings);
        v(3, p.storedBuildings);
        v(4, p.objectPositions);
        v(5, p.decorations);
        v(6, p.stashedDecorations);
        v(7, p.predefinedStashedBuildings);
        v(8, p.decorationBuildings);
        v(9, p.attractionBuildings);
        v(10, p.parkName);
        v(11, p.cinemaCycle);
        v(12, p.gainedCinemaRewards);
        v(13, p.unlockedAreas);
        v(14, p.fansRotations);
        v(15, p.shouldCameraNotFollowVisitors);
        v(16, p.parkStartDate);
        v(17, p.parkFinishDate);
        v(18, p.parkVisited);
        v(19, p.welcomePopupShown);
        v(20, p.ghostsVanished);
        v(21, p.aliensDuplicated);
        v(22, p.totalBuilderHuts);
        v(23, p.parkLastSession);
        v(24, p.tokens);
        v(25, p.tokensBoosterMultiplier);
        v(26, p.tokenBoostersBought);
        v(27, p.tokensWonByParkAction);
        v(28, p.listGoalsToClaim);
        v(29, p.daysOpened);
        v(30, p.totalVisitorsThroughEntrance);
        v(31, p.parkRevenueBoosters);
        v(32, p.piggyAcumulatedGems);
        v(33, p.piggyOpenedTimes);
        v(34, p.piggyShown);
        v(35, p.piggyLastEmotionTime);
        v(36, p.piggyLastEmotion);
        v(37, p.parkIncomePerMinute);
        v(38, p.goldenVaultsPurchasesIdsAlreadyBought);
        v(39, p.moneyVaultsBuildingBought);
        v(40, p.goldenVaultsBuildingBought);
        v(41, p.bigShowProgress);
        v(42, p.enabledShow);
        v(43, p.bigShowDate);
        v(44, p.bigShowMultiplier);
        v(45, p.bigShowsStarted);
        v(46, p.bigShowTotalCurrency);
        v(47, p.bigShowTotalCombos);
        v(48, p.firstBigShowRenovated);
        v(49, p.bigShowLaunched);
        v(50, p.isFirstShow);
        v(51, p.launchFireworks);
        v(52, p.launchBigShows);
        v(53, p.openChest);
        v(54, p.openSmallChest);
        v(55, p.openMediumChest);
        v(56, p.openBigChest);
        v(57, p.watchCinemaMovie);
        v(58, p.upgradeBusCapacity);
        v(59, p.upgradeEntranceTicket);
        v(60, p.collectLike);
        v(61, p.collectLikeCute);
        v(62, p.collectLikeFunny);
        v(63, p.collectLikeThrill);
        v(64, p.giveHat);
        v(65, p.giveFood);
        v(66, p.giveFoodData);
        v(67, p.giveHatData);
        v(68, p.addStarBuilds);
        v(69, p.islandState);
        v(70, p.buildingIDCounter);
        v(71, p.investorCount);
        v(72, p.investorDateTime);
        v(73, p.rocketCount);
        v(74, p.rocketDateTime);
        v(75, p.rocketStopTime);
        v(76, p.watchAdOpenGachaCount);
        v(77, p.watchAdOpenGachaDateTime);
    }
};

struct ParkFinishedDataLayout {
    static constexpr uint32_t Length = 5;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, p.parkId);
        v(2, p.parkStartDate);
        v(3, p.parkFinishDate);
        v(4, p.triggeredByProgression);
    }
};

struct AdsDataLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& a, V&& v) const {
        v(0, a.ads_rewarded);
        v(1, a.ads_forced);
        v(2, a.remove_ads_purchased);
        v(3, a.ads_seen_to_show_ads_popup);
        v(4, a.total_ads_seen_to_show_ads_popup);
        v(5, a.remove_ads_offer_active);
    }
};

struct PurchaseDataLayout {
    static constexpr uint32_t Length = 2;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(0, p.purchases);
        v(1, p.consumablePurchases);
    }
};

struct OffersDataLayout {
    static constexpr uint32_t Length = 11;
    template <class S, class V>
    void operator()(S& o, V&& v) const {
        v(0, o.offersParkActionUnlocked);
        v(1, o.autoTriggeredOfferShown);
        v(2, o.liveOffersActivated);
        v(3, o.liveOffersRemovedList);
        v(4, o.liveOffersExpired);
        v(5, o.autoTriggeredOfferLastTimeShown);
        v(6, o.offerRelativeTimeOut);
        v(7, o.offerImpressions);
        v(8, o.offerSeenInStore);
        v(9, o.offersPurchased);
        v(10, o.offerActivationOrder);
    }
};

struct BuildingsDataLayout {
    static constexpr uint32_t Length = 22;
    template <class S, class V>
    void operator()(S& b, V&& v) const {
        v(1, b.id);
        v(2, b.slotIndex);
        v(3, b.x);
        v(4, b.y);
        v(5, b.buildDate);
        v(6, b.building);
        v(7, b.evolveDate);
        v(8, b.evolving);
        v(9, b.shouldEvolve);
        v(10, b.reopened);
        v(11, b.opened);
        v(12, b.locked);
        v(13, b.stored);
        v(14, b.storedAmount);
        v(15, b.modules);
        v(16, b.evolutionLevel);
        v(17, b.skipped_by_ads);
        v(18, b.category);
        v(19, b.type);
        v(20, b.constructionStartedDate);
        v(21, b.rarity);
    }
};

struct ModulesDataLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& m, V&& v) const {
        v(1, m.id);
        v(2, m.level);
        v(3, m.levelLimit);
        v(4, m.previousLimit);
        v(5, m.maxLevelByStats);
    }
};

struct ObjectPositionLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& p, V&& v) const {
        v(1, p.x);
        v(2, p.y);
        v(3, p.z);
    }
};

struct TournamentCompetitorLayout {
    static constexpr uint32_t Length = 6;
    template <class S, class V>
    void operator()(S& c, V&& v) const {
        v(1, c.competitorId);
        v(2, c.isLocalPlayer);
        v(3, c.competitorName);
        v(4, c.competitorExperience);
        v(5, c.competitorRank);
    }
};

struct MascotProgressionDataLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& m, V&& v) const {
        v(1, m.level);
        v(2, m.totalShards);
        v(3, m.rarity);
    }
};

struct TrophyProgressionDataLayout {
    static constexpr uint32_t Length = 3;
    template <class S, class V>
    void operator()(S& t, V&& v) const {
        v(1, t.tier);
        v(2, t.progressionValue);
    }
};

struct ParkRevenueBoosterLayout {
    static constexpr uint32_t Length = 4;
    template <class S, class V>
    void operator()(S& b, V&& v) const {
        v(0, b.id);
        v(1, b.duration);
        v(2, b.revenueMultiplier);
        v(3, b.fireworks);
    }
};

// The configuration row: keys 1 to 51 in the row's field order, the id last.
struct BuildingsRowLayout {
    static constexpr uint32_t Length = 53;
    template <class S, class V>
    void operator()(S& row, V&& v) const {
        uint32_t key = 1;
        BuildingsRow::VisitFields(row, [&](const char*, auto& field) { v(key++, field); });
        v(52, row.id);
    }
};

}  // namespace Bustlefield::Progress::Layouts

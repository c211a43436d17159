#pragma once
// All game progress that is not kept per park: tutorials, gacha state, the
// park records with the current park, shards, mascots, trophies, the task
// board, the VIP club, the tournament, the season pass, gifts, the daily
// advertisement counters, unlocked visitors and staff, the star concert and
// the login id; at run time also the currency balances (which travel beside
// the progress bytes, not inside them).
#include <cstdint>

#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>

#include "Game/types/Currency.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/persistence/IData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ParkFinishedData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/persistence/TournamentCompetitor.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/types/TutorialStep.h"
#include "Game/types/MoodComponent.h"

namespace Bustlefield::Progress {

inline constexpr const char* kMainParkId = "main";
inline constexpr const char* kDefaultParkGateId = "Normal";  // the name of the normal entrance gate

class ProgressData : public IData {
public:
    // Not stored in the progress bytes: the older big-integer balances
    // (decimal texts) and the live balances.
    std::optional<OrderedMap<Currencies::Currency, std::string>> currencies;
    std::optional<OrderedMap<Currencies::Currency, int64_t>> obscuredCurrencies;

    int32_t likesForcedToShow = 0;
    Time tosAccepted;
    bool canShowDragTutorial = false;
    bool dragTutorialShown = false;
    int32_t offlineCollectCounter = 0;
    List<Tutorial::TutorialStep> completedTutorials;
    Text lastBuildingUnlocked;
    int32_t upgradeMenuCloseCounter = 0;
    int32_t laterRateMeCounter = 0;
    bool rateMeDisabled = false;
    Map<Time> notifications;
    Map<List<std::string>> gachaMandatoryPulls;
    Map<Time> gachaNextFreeDate;
    List<std::string> gachaFreeThroughAds;
    List<std::string> openedGachaBoxes;
    List<Visitors::MoodComponent> unlockedEmotions;
    Text currentParkId;
    Map<std::shared_ptr<ParkData>> parksData;
    List<std::shared_ptr<ParkFinishedData>> parksFinished;
    Map<int32_t> buildingShards;
    List<std::string> collectedBuildingBoxes;
    int32_t totalFriendsReferred = 0;
    int32_t totalRewardsClaimed = 0;
    List<std::string> sendResourcesReceivedIds;
    List<std::string> notifiedBuildingsButtons;
    List<std::string> firstFreeBuildings;
    bool parkAvailableToBuySignShowed = false;
    bool parkFirstFull = false;
    List<std::string> rewardedBuildings;
    List<std::string> unlockedBuildings;
    int32_t buildersBuildingsBought = 0;
    List<std::string> notifiedMascots;
    Map<std::shared_ptr<Mascot::MascotProgressionData>> mascotProgression;
    List<std::string> notifiedTrophies;
    Map<int64_t> trophiesProgressionValue;
    Map<std::shared_ptr<Mascot::TrophyProgressionData>> trophiesProgression;
    bool reportTutorialArrowsCompleted = false;
    int32_t taskBoardRewardRoadPoints = 0;
    List<std::string> currentTaskBoardRoadRewardsClaimed;
    Text currentTaskBoardRewardRoadId;
    List<std::string> nonLoopRoadsAlreadySelected;
    Map<std::string> currentTasksInSlots;
    Map<int32_t> currentTasksProgress;
    Map<bool> currentTasksClaimed;
    List<std::string> journeyTasksAlreadyCompleted;
    Time currentTasksFinishDate;
    Time vipStartingDate;
    Time vipEndingDate;
    Time vipDailyGemsCollectDate;
    int32_t dailyGemsValue = 0;
    float buildingSpeed = 1.0f;
    Text parkGateId = std::string(kDefaultParkGateId);
    Text vipPassPurchasedId;
    Text purchaseOfferId;
    Text currentTournamentId;
    bool isTournamentStarted = false;
    List<std::shared_ptr<TournamentCompetitor>> tournamentCompetitors;
    List<std::string> tournamentRewardsToCollect;
    Text tournamentTrophyToCollect;
    Time tournamentStartingDate;
    int32_t timesUpdated = 0;
    int32_t tokensGained = 0;
    int64_t tournamentRevenue = 0;
    int32_t evolvedShareCount = 0;
    Time evolvedShareDateTime;
    int32_t gachaShareCount = 0;
    Time gachaShareDateTime;
    int32_t offlineShareCount = 0;
    Time offlineShareDateTime;
    int32_t investorCount = 0;  // not used: kept per park
    Time investorDateTime;
    int32_t rocketCount = 0;
    Time rocketDateTime;
    Time rocketStopTime;
    int32_t passToken = 0;
    int32_t passLevel = 0;
    int32_t passNormalRewardLevel = 0;
    int32_t passSuperRewardLevel = 0;
    Time passStartTime;
    Time passFinishTime;
    bool setupPass = false;
    int32_t passTimeDuration = 0;
    List<std::string> currentPassNormalRewardsClaimed;
    bool pass_super_purchased = false;
    List<std::string> currentPassSuperRewardsClaimed;
    bool passFinish = false;
    bool firstEnterWorld = false;
    bool firstEnterPass = false;
    bool firstBuyPassDefer = false;
    List<std::string> currentMacotsAchievementRoadRewardsClaimed;
    List<std::string> currentBuildingsAchievementRoadRewardsClaimed;
    List<std::string> currentTrophiesAchievementRoadRewardsClaimed;
    int32_t watchAdOpenGachaCount = 0;
    Time watchAdOpenGachaDateTime;
    int32_t watchAdShootFireworksCount = 0;
    Time watchAdShootFireworksDateTime;
    int32_t watchAdBigShowCount = 0;
    Time watchAdBigShowDateTime;
    Time openGiftFinishTime;
    bool openGiftClaimFree = false;
    bool openGiftClaimAD = false;
    Time extendGiftFinishTime;
    bool extendGiftClaim = false;
    Time unlockBuildGiftFinishTime;
    bool unlockBuildGiftClaim = false;
    bool useNewPassReward = false;
    Time passGiftPopTime;
    Time passGiftPopTimeFormPass;
    int32_t watchAdOpenWinterGachaCount = 0;
    Time watchAdOpenWinterGachaDateTime;
    List<std::string> unlockVisitor;
    List<std::string> unlockStaff;
    Time starConcertFinishTime;
    Text starConcertStarName;
    Text loginId;
    // Trophy tier-ups whose popup has not paid them yet, one trophy id per
    // tier-up: added with the tier, taken off in the step that pays the
    // popup's stars, so each save holds a tier-up either waiting or paid.
    List<std::string> trophyTierUpsToClaim;

    // Not stored: the record of the current park (an entry of parksData).
    std::shared_ptr<ParkData> currentParkData;

    ProgressData() = default;
    ProgressData(const ProgressData&) = default;
    // Assigning over a record would leave its handler on the park it
    // followed; records are replaced as a whole (by pointer) instead.
    ProgressData& operator=(const ProgressData&) = delete;
    // Detaches this record's handler from the current park record.
    ~ProgressData() override;

    void OnInit(const Clock::IServerTimerManager& timer) override;
    // Moves mascot records and notices saved under an old id to the catalogue's id.
    void RenameLegacyMascotIds();
    void SetupConfig(const IProgressConfig* config) { m_config = config; }
    void SetupBuildings(const IParkBuildingsCatalogue* buildingsManager) { m_buildingsManager = buildingsManager; }
    // Makes the park record of the id current; the record must exist
    // (std::out_of_range otherwise, and nothing changes after the old
    // park's handler was removed).
    void SetCurrentPark(const std::string& parkId);
    void OnBuildingUnlocked(const std::string& buildingId) { lastBuildingUnlocked = buildingId; }
    // The load-time daily rule: a counter whose date lies one or more whole
    // days before now goes back to 0.
    void UpdateDailyData(const Clock::IServerTimerManager& timer);
    // The reset at the clock's change of day.
    void RefreshDailyCount();

    int32_t GetMascotLevel(const std::string& mascotId) const;
    int32_t GetTotalMascotShards(const std::string& mascotId) const;
    int64_t GetTrophyProgressionValue(const std::string& trophyId) const;
    int32_t GetAllStar() const;

    // The named-value form (the JSON writer and reader use it): every named
    // value in its order; reading takes the names in any order, and a missing
    // or mistyped value is a logged warning and an empty field.
    void GetObjectData(nlohmann::ordered_json& info) const;
    static ProgressData FromNamedValues(const nlohmann::ordered_json& info);

    const IProgressConfig* Config() const { return m_config; }
    const IParkBuildingsCatalogue* BuildingsManager() const { return m_buildingsManager; }

private:
    // Whether this record's handler sits on currentParkData's callback. A
    // copy starts detached: the handler belongs to the record that set it.
    struct Subscription {
        bool active = false;
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
    };
    void Unsubscribe();

    Subscription m_subscription;
    const IProgressConfig* m_config = nullptr;
    const IParkBuildingsCatalogue* m_buildingsManager = nullptr;
};

}  // namespace Bustlefield::Progress

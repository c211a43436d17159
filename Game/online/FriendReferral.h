#pragma once
// Friend referral: friends brought into the game are counted in the progress,
// and rewards come in stages of equal length (one entry per friend count
// within a stage), worked through loop after loop. The loop number picks the
// stage: loop 0 the first stage (flagged isReferralShards, whose first claim
// unlocks the referral attraction), then the ordinary stages in order, then
// the loop stages over and over.
//
// The manager lives for the run and answers the counting questions; the
// stage-rewards service lives with the "BaseParks" scene and claims. Friends
// come from the publisher's platform: the manager asks it for the number of
// friends who joined with the player's code at each park start and every
// checkFriendReferralIntervalSeconds (settings row), and a code the player
// enters (a friend's) is checked by the platform, which pays its reward once.
//
//   stage_rewards text: 3:[reward_a,reward_b],2:[reward_c],1:[reward_d]
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

class Config;
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace GameEvents {
struct ParkStoppedEvent;
struct ParkInitialised;
struct AddFriendReferralEvent;
struct FriendReferralUpdatedEvent;
struct FriendReferralCurrentStageProcessedEvent;
struct FriendReferralStageFinishedEvent;
}  // namespace GameEvents

namespace Bustlefield::Online {

struct FriendReferralStageReward {
    int32_t friends = 0;  // the friend count within the stage
    std::vector<std::string> rewards;
};

struct FriendReferralStageInfo {
    std::string id;
    bool isReferralShards = false;
    bool loopStage = false;
    std::vector<FriendReferralStageReward> StageRewards;
};

class FriendReferralParser {
public:
    // Entries in the text's order; an absent or empty text gives none. A
    // malformed text throws std::runtime_error with the reason and the text.
    static std::vector<FriendReferralStageReward> ParseStages(const std::string& text);
};

// What the platform answers about referrals (the bridge's side, set by the installer).
struct FriendReferralPlatform {
    // The invitation-share record: how many friends joined with the player's
    // code, and that code; ok false when the platform could not say.
    struct ShareInfo {
        bool ok = false;
        int32_t friends = 0;
        std::string ownCode;
    };
    std::function<void(std::function<void(const ShareInfo&)>)> inviteShare;
};

class IFriendReferralManager {
public:
    virtual ~IFriendReferralManager() = default;
    // The stages in configuration order; null until the configuration is read.
    virtual const std::vector<std::shared_ptr<FriendReferralStageInfo>>* Stages() const = 0;
    virtual std::shared_ptr<FriendReferralStageInfo> CurrentStage() const = 0;
    virtual int32_t GetCurrentStageLoopNumber() const = 0;
    virtual int32_t GetStageLoopNumber(float referrals) const = 0;
    virtual int32_t GetCurrentStageRewardsClaimed() const = 0;
    virtual int32_t GetCurrentStageInitialFriends() const = 0;
    virtual int32_t GetCurrentStageRewardsToClaim() const = 0;
    virtual void NewFriendsReferred(int32_t newReferrals) = 0;
    virtual std::string GetFriendReferralLink() const = 0;
    virtual bool RewardsAvailableToClaim() const = 0;
    virtual int32_t GetStageLenght() const = 0;
    virtual std::shared_ptr<FriendReferralStageInfo> GetStageWithReferralsNumber(int32_t referrals) const = 0;
    virtual std::string GetFriendReferralSpecialAttractionId() const = 0;
    // The player's own code to give friends, once the platform has told it (else empty).
    virtual const std::string& OwnCode() const = 0;
    virtual int32_t TotalFriendsReferred() const = 0;
    // Asks the platform for the invitation record again (friends joined, own code).
    virtual void CheckFriendReferralsReceived() = 0;
};

class IStageRewardsService {
public:
    virtual ~IStageRewardsService() = default;
    virtual const std::vector<FriendReferralStageReward>& RewardsCurrentStage() const = 0;
    virtual const std::vector<FriendReferralStageReward>& PendingRewardsCurrentStage() const = 0;
    virtual void ClaimStageRewards() = 0;
};

class FriendReferralManager : public IFriendReferralManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable,
                              public Engine::DI::ITickable {
public:
    using Interfaces = Engine::DI::Interfaces<IFriendReferralManager, Engine::DI::IInitializable, Engine::DI::IDisposable,
                                              Engine::DI::ITickable>;
    static constexpr const char* FRIEND_REFERRAL_SPECIAL_ATTRACTION_ID = "shark_attack";
    static constexpr const char* kSaveReason = "好友推荐更新";

    FriendReferralManager(Config* config, Progress::IPlayerService* playerService, FriendReferralPlatform platform)
        : m_config(config), m_playerService(playerService), m_platform(std::move(platform)) {}

    void Initialize() override;
    void Dispose() override;
    // Runs the referral timer on real time.
    void Tick() override;
    void Advance(float realSeconds);

    const std::vector<std::shared_ptr<FriendReferralStageInfo>>* Stages() const override {
        return m_stages.get();
    }
    std::shared_ptr<FriendReferralStageInfo> CurrentStage() const override { return m_currentStage; }
    int32_t GetCurrentStageLoopNumber() const override;
    int32_t GetStageLoopNumber(float referrals) const override;
    int32_t GetCurrentStageRewardsClaimed() const override;
    int32_t GetCurrentStageInitialFriends() const override;
    int32_t GetCurrentStageRewardsToClaim() const override;
    void NewFriendsReferred(int32_t newReferrals) override;
    std::string GetFriendReferralLink() const override;
    bool RewardsAvailableToClaim() const override;
    int32_t GetStageLenght() const override;
    std::shared_ptr<FriendReferralStageInfo> GetStageWithReferralsNumber(int32_t referrals) const override;
    std::string GetFriendReferralSpecialAttractionId() const override { return FRIEND_REFERRAL_SPECIAL_ATTRACTION_ID; }
    const std::string& OwnCode() const override { return m_ownCode; }
    int32_t TotalFriendsReferred() const override { return Referred(); }
    // Asks the platform for the friends who joined (the referral timer's tick, a park's start, the invite button).
    void CheckFriendReferralsReceived() override;
    bool CheckResolving() const { return m_resolvingGetFriendReferrals; }
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&);
    void OnPlayerDataLoaded();

private:
    void Process();
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&);
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnParkInitialised(const GameEvents::ParkInitialised&);
    void OnAddFriendReferral(const GameEvents::AddFriendReferralEvent& e);
    void OnStageFinished(const GameEvents::FriendReferralStageFinishedEvent&);
    void ChooseCurrentStage();
    int32_t Referred() const;
    int32_t Claimed() const;

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    FriendReferralPlatform m_platform;
    std::unique_ptr<std::vector<std::shared_ptr<FriendReferralStageInfo>>> m_stages;  // in configuration order
    std::shared_ptr<FriendReferralStageInfo> m_currentStage;
    bool m_configLoaded = false;
    bool m_playerDataLoaded = false;
    float m_timerInterval = 0;
    float m_timerElapsed = 0;
    bool m_timerRunning = false;
    bool m_timerExists = false;
    bool m_resolvingGetFriendReferrals = false;
    std::string m_ownCode;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    VEventManager::Subscriptions m_subscriptions;
};

class StageRewardsService : public IStageRewardsService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IStageRewardsService, Engine::DI::IInitializable, Engine::DI::IDisposable>;
    StageRewardsService(IFriendReferralManager* manager, Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewards)
        : m_friendReferralManager(manager), m_playerService(playerService), m_rewardsManager(rewards) {}

    void Initialize() override;
    void Dispose() override;
    const std::vector<FriendReferralStageReward>& RewardsCurrentStage() const override { return m_rewardsCurrentStage; }
    const std::vector<FriendReferralStageReward>& PendingRewardsCurrentStage() const override { return m_pending; }
    void ClaimStageRewards() override;

private:
    void ProcessRewardsCurrentStage(bool firstRewardClaimed);
    void OnUpdated(const GameEvents::FriendReferralUpdatedEvent& e);
    void OnStageProcessed(const GameEvents::FriendReferralCurrentStageProcessedEvent&);

    IFriendReferralManager* m_friendReferralManager;
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewardsManager;
    std::vector<FriendReferralStageReward> m_rewardsCurrentStage;
    std::vector<FriendReferralStageReward> m_pending;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Online

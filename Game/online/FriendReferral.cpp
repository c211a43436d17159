/*
 * Turns a count of referred friends into staged rewards and pays them out. The manager reads the
 * stages from the config, picks the one the claimed count falls in once the save is loaded, and
 * asks the platform how many friends joined, first when a park is initialised and then by timer.
 * The rewards service follows the manager's events, keeps the entries still to be claimed and pays
 * those the referred count has reached. Both work from two totals in the saved progress, friends
 * referred and rewards claimed; the loop and the place within a stage are derived from these and
 * the stage length.
 */
#include "Game/online/FriendReferral.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Engine/Core/Strings.h"
#include "Game/config/RoadText.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Online {

namespace {
constexpr const char* kTag = "FriendReferral";
auto& Bus() { return VEventManager::EventManager::Instance(); }

}  // namespace

// ---- Parser -------------------------------------------------------------------------

std::vector<FriendReferralStageReward> FriendReferralParser::ParseStages(const std::string& input) {
    std::vector<FriendReferralStageReward> entries;
    // Empty text is a stage without rewards, not an error.
    if (input.empty()) return entries;
    // The stages are the sheets' road text "N:[a,b]", with a friend count of its own rule.
    const auto friendCount = [](std::string_view count) {
        const auto friends = Engine::Invariant::ParseInt32(std::string(Engine::Strings::Trim(count)));
        if (!friends) throw Config::RoadTextError("\"" + std::string(count) + "\" is not a whole number");
        return *friends;
    };
    try {
        for (auto& step : Config::ReadRoadText(input, "friend", friendCount)) {
            FriendReferralStageReward entry;
            entry.friends = step.number;
            for (const std::string& id : step.rewards) entry.rewards.push_back(std::string(Engine::Strings::Trim(id)));
            entries.push_back(std::move(entry));
        }
    } catch (const Config::RoadTextError& e) {
        // The whole input goes into the message, so the line that Process logs shows which stage
        // text could not be read.
        throw std::runtime_error("[ParksParser] ParseFriendReferral: error {" + std::string(e.what()) + "} parsing stage_rewards=" + input);
    }
    return entries;
}

// ---- Manager -------------------------------------------------------------------------

void FriendReferralManager::Initialize() {
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &FriendReferralManager::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &FriendReferralManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &FriendReferralManager::OnParkStopped);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &FriendReferralManager::OnParkInitialised);
    // A reward of the referral type adds referrals; a finished stage moves on to the next loop's.
    m_subscriptions.Listen<GameEvents::AddFriendReferralEvent>(this, &FriendReferralManager::OnAddFriendReferral);
    m_subscriptions.Listen<GameEvents::FriendReferralStageFinishedEvent>(this, &FriendReferralManager::OnStageFinished);
    if (m_playerService) {
        Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
    }
    // Config or save may have been loaded before this manager began to listen, and their events
    // would then not come for it. The flags are therefore also set from the present state, and
    // Process picks up whatever is ready.
    if (m_config && m_config->HasData()) m_configLoaded = true;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerDataLoaded = true;
    Process();
}

void FriendReferralManager::Dispose() {
    // The platform's pending answer holds a weak pointer to m_alive and returns without touching
    // the manager once that has expired.
    m_alive.reset();
    m_subscriptions.Clear();
    m_timerExists = m_timerRunning = false;
}

void FriendReferralManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    Process();
}

void FriendReferralManager::OnPlayerDataLoaded() {
    m_playerDataLoaded = true;
    Process();
}

void FriendReferralManager::Process() {
    // Process runs after either load, in any order, and can be repeated: stages already read are
    // not read again until a retry clears them.
    if (m_configLoaded && !m_stages && m_config && m_config->HasData()) {
        auto stages = std::make_unique<std::vector<std::shared_ptr<FriendReferralStageInfo>>>();
        try {
            for (const auto& row : m_config->FriendReferral()) {
                auto info = std::make_shared<FriendReferralStageInfo>();
                info->id = row.id;
                info->isReferralShards = row.isReferralShards;
                info->loopStage = row.loopStage;
                info->StageRewards = FriendReferralParser::ParseStages(row.stageRewards);
                stages->push_back(std::move(info));
            }
            // Assigned after the last row has been parsed, so an error in one row leaves none of
            // the stages in place.
            m_stages = std::move(stages);
        } catch (const std::exception& e) {
            // No stages rather than stages read half: the referral screens show nothing to claim.
            BFTLogger::LogError(std::string("the friend-referral stages cannot be read: ") + e.what(), kTag);
            // An empty list rather than null: it counts as read, so later calls do not parse and
            // log the same error again. The stage length is then 0 and no current stage is found.
            m_stages = std::make_unique<std::vector<std::shared_ptr<FriendReferralStageInfo>>>();
        }
        // The timer is set up here but stands still; the first CheckFriendReferralsReceived starts
        // it. Without settings the interval is 0, which Advance treats as no polling.
        if (!m_timerExists) {
            const auto* settings = m_config->SettingsConfig();
            m_timerInterval = settings ? static_cast<float>(settings->checkFriendReferralIntervalSeconds) : 0.f;
            m_timerExists = true;
            m_timerRunning = false;
            m_timerElapsed = 0;
        }
    }
    if (m_playerDataLoaded && m_stages && !m_currentStage) ChooseCurrentStage();
}

void FriendReferralManager::ChooseCurrentStage() {
    // The claimed count picks the stage, not the referred one, so a stage with rewards left to
    // claim stays current even when enough friends for the next have joined.
    m_currentStage = GetStageWithReferralsNumber(Claimed());
    if (m_currentStage) Bus().Raise(GameEvents::FriendReferralCurrentStageProcessedEvent{});
}

int32_t FriendReferralManager::Referred() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().totalFriendsReferred : 0;
}

int32_t FriendReferralManager::Claimed() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().totalRewardsClaimed : 0;
}

int32_t FriendReferralManager::GetStageLenght() const {
    if (!m_stages || m_stages->empty()) return 0;
    // The length of the last stage stands for that of every stage: the loop arithmetic works only
    // if the stages have equally many entries.
    return static_cast<int32_t>(m_stages->back()->StageRewards.size());
}

int32_t FriendReferralManager::GetStageLoopNumber(float referrals) const {
    const int32_t length = GetStageLenght();
    // Without a stage length every count is in the first loop.
    if (length <= 0) return 0;
    // With a length of 5, 4 referrals are in loop 0, 5 are in loop 1 and 12 are in loop 2. A full
    // stage thus already counts as the next loop.
    return static_cast<int32_t>(std::floor(referrals / static_cast<float>(length)));
}

int32_t FriendReferralManager::GetCurrentStageLoopNumber() const { return GetStageLoopNumber(static_cast<float>(Claimed())); }
int32_t FriendReferralManager::GetCurrentStageInitialFriends() const { return GetCurrentStageLoopNumber() * GetStageLenght(); }
int32_t FriendReferralManager::GetCurrentStageRewardsClaimed() const { return Claimed() - GetCurrentStageInitialFriends(); }

int32_t FriendReferralManager::GetCurrentStageRewardsToClaim() const {
    // Claims stop at the end of the current stage. With length 5, 3 claimed and 9 referred, the
    // end is 5 and 2 can be claimed; the other 4 wait for the next stage. With no stage length the
    // result is 0.
    const int32_t stageEnd = (GetCurrentStageLoopNumber() + 1) * GetStageLenght();
    return std::max(0, std::min(stageEnd, Referred()) - Claimed());
}

bool FriendReferralManager::RewardsAvailableToClaim() const { return Claimed() < Referred(); }

std::shared_ptr<FriendReferralStageInfo> FriendReferralManager::GetStageWithReferralsNumber(int32_t referrals) const {
    if (!m_stages) return nullptr;
    // The argument is a total of friends, turned into a loop number first. Loop 0 is the stage
    // flagged isReferralShards, loops from 1 on take the ordinary stages in config order, and
    // later ones go round the loop stages.
    const int32_t n = GetStageLoopNumber(static_cast<float>(referrals));
    if (n <= 0) {
        for (const auto& s : *m_stages)
            if (s->isReferralShards) return s;
        return nullptr;
    }
    std::vector<std::shared_ptr<FriendReferralStageInfo>> ordinary, loops;
    for (const auto& s : *m_stages) {
        if (s->loopStage) loops.push_back(s);
        else if (!s->isReferralShards) ordinary.push_back(s);
    }
    if (static_cast<int32_t>(ordinary.size()) >= n) return ordinary[n - 1];
    if (loops.empty()) return nullptr;
    // The loop number itself is used here, without taking off the ordinary stages. With 3 ordinary
    // and 2 loop stages, loop 4 gives 4 % 2 - 1 = -1, which wraps to the last loop stage, and loop
    // 5 gives 0, the first.
    int32_t i = n % static_cast<int32_t>(loops.size()) - 1;
    if (i < 0) i = static_cast<int32_t>(loops.size()) - 1;
    return loops[i];
}

void FriendReferralManager::NewFriendsReferred(int32_t newReferrals) {
    BFTLogger::Log("NewFriendsReferred: " + std::to_string(newReferrals), kTag);
    // Progress exists to be changed only after loading; before that the count is dropped and no
    // event is raised.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_playerService->Progress().totalFriendsReferred += newReferrals;
    Bus().Raise(GameEvents::FriendReferralUpdatedEvent{.newReferrals = newReferrals});
}

std::string FriendReferralManager::GetFriendReferralLink() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    std::string link = settings ? settings->friendReferralLink : std::string();
    const std::string placeholder = "%USERID%";
    for (size_t at = link.find(placeholder); at != std::string::npos; at = link.find(placeholder, at + 6))
        link.replace(at, placeholder.size(), "USE_ID");
    return link;
}

void FriendReferralManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    // Back to the state before loading: Process must see config and save arrive again before it
    // reads stages, makes the timer and chooses a stage. The subscriptions stay.
    m_stages.reset();
    m_timerExists = m_timerRunning = false;
    m_resolvingGetFriendReferrals = false;
    m_configLoaded = m_playerDataLoaded = false;
    m_currentStage.reset();
}

void FriendReferralManager::OnParkStopped(const GameEvents::ParkStoppedEvent& e) {
    // A stop that keeps the player session leaves the timer running. After one that ends it, the
    // timer returns when Process reads the stages anew, that is, after a retry has cleared them.
    if (e.exitPlayerSession) m_timerExists = m_timerRunning = false;
}

void FriendReferralManager::OnParkInitialised(const GameEvents::ParkInitialised&) { CheckFriendReferralsReceived(); }

void FriendReferralManager::OnAddFriendReferral(const GameEvents::AddFriendReferralEvent& e) { NewFriendsReferred(e.newReferrals); }

void FriendReferralManager::OnStageFinished(const GameEvents::FriendReferralStageFinishedEvent&) {
    // By now the claimed count includes the finished stage's last reward, so choosing again lands
    // in the next loop.
    m_currentStage.reset();
    ChooseCurrentStage();
}

// Unscaled time, so slowing or pausing the game's time scale does not hold back the polling.
void FriendReferralManager::Tick() { Advance(Engine::Time::unscaledDeltaTime()); }

void FriendReferralManager::Advance(float seconds) {
    if (!m_timerExists || !m_timerRunning || m_timerInterval <= 0) return;
    m_timerElapsed += seconds;
    if (m_timerElapsed < m_timerInterval) return;
    // Set to zero instead of reduced by the interval, so one very long frame leads to a single
    // check and not to several in a row.
    m_timerElapsed = 0;
    CheckFriendReferralsReceived();
}

void FriendReferralManager::CheckFriendReferralsReceived() {
    BFTLogger::Log("CheckFriendReferralsReceived...", kTag);
    // Starting the timer comes before the early return below, so polling goes on even when this
    // request cannot be made yet.
    if (m_timerExists && !m_timerRunning) {
        m_timerRunning = true;
        m_timerElapsed = 0;
    }
    if (m_resolvingGetFriendReferrals || !m_platform.inviteShare || !m_playerDataLoaded) return;
    // Set before the call: if the platform answers at once, the callback clears the flag. Set
    // afterwards, it would stay true and block later requests.
    m_resolvingGetFriendReferrals = true;
    std::weak_ptr<int> alive = m_alive;
    m_platform.inviteShare([this, alive](const FriendReferralPlatform::ShareInfo& info) {
        if (alive.expired()) return;
        m_resolvingGetFriendReferrals = false;
        if (!info.ok) {
            BFTLogger::LogWarning("the platform did not say how many friends joined; asked again later", kTag);
            return;
        }
        if (!info.ownCode.empty()) m_ownCode = info.ownCode;
        // The platform counts every friend who ever joined; the save, those already heard of.
        const int32_t known = Referred();
        // The platform sends a total, so only the difference is new: 7 joined with 5 known adds 2.
        // An equal or lower total changes nothing.
        if (info.friends > known) NewFriendsReferred(info.friends - known);
    });
}

// ---- Stage rewards -------------------------------------------------------------------

void StageRewardsService::Initialize() {
    m_subscriptions.Listen<GameEvents::FriendReferralCurrentStageProcessedEvent>(this, &StageRewardsService::OnStageProcessed);
    m_subscriptions.Listen<GameEvents::FriendReferralUpdatedEvent>(this, &StageRewardsService::OnUpdated);
    // The manager may have chosen its stage before this service listened, so the rewards are
    // worked out once here without waiting for an event.
    ProcessRewardsCurrentStage(false);
    Bus().Raise(GameEvents::FriendReferralStageRewardsInitializedEvent{});
}

void StageRewardsService::Dispose() {
    m_subscriptions.Clear();
    m_rewardsCurrentStage.clear();
    m_pending.clear();
}

void StageRewardsService::OnStageProcessed(const GameEvents::FriendReferralCurrentStageProcessedEvent&) {
    ProcessRewardsCurrentStage(false);
}

void StageRewardsService::ProcessRewardsCurrentStage(bool firstRewardClaimed) {
    m_rewardsCurrentStage.clear();
    m_pending.clear();
    if (!m_friendReferralManager) return;
    // Claimed rewards counted within the current stage, to match the entries' friend counts, which
    // start again in each stage. With 7 claimed and length 5 this is 2, so the entries for 3, 4
    // and 5 stay pending.
    const int32_t k = m_friendReferralManager->GetCurrentStageRewardsClaimed();
    if (auto stage = m_friendReferralManager->CurrentStage()) {
        m_rewardsCurrentStage = stage->StageRewards;
        for (const auto& entry : stage->StageRewards)
            if (entry.friends > k) m_pending.push_back(entry);
    }
    Bus().Raise(GameEvents::UpdateFriendReferralVisualsEvent{
        .rewardAvailable = m_friendReferralManager->RewardsAvailableToClaim(),
        .specialAttractionId = m_friendReferralManager->GetFriendReferralSpecialAttractionId(),
        .firstRewardClaimed = firstRewardClaimed});
}

void StageRewardsService::ClaimStageRewards() {
    if (!m_friendReferralManager || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    // Both counts are taken before anything is paid, since paying raises the claimed total they
    // come from. With 2 claimed in the stage and 2 to claim, the entries for 3 and 4 friends are
    // picked.
    const int32_t k = m_friendReferralManager->GetCurrentStageRewardsClaimed();
    const int32_t m = m_friendReferralManager->GetCurrentStageRewardsToClaim();
    std::vector<FriendReferralStageReward> claimable;
    for (const auto& entry : m_pending)
        if (entry.friends > k && entry.friends <= k + m) claimable.push_back(entry);
    // Leaves before the start event, so a reward sequence is not opened with nothing in it; the
    // visuals are still refreshed.
    if (claimable.empty()) {
        ProcessRewardsCurrentStage(false);
        return;
    }
    Bus().Raise(
        Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::FriendReferral});
    // Read ahead of the loop for the same reason: claiming the fifth of 5 would already move the
    // loop number from 0 to 1.
    const int32_t loop = m_friendReferralManager->GetCurrentStageLoopNumber();
    const int32_t length = m_friendReferralManager->GetStageLenght();
    bool firstClaim = false, stageFinished = false;
    // Walked backwards because stages list their highest friend count first, the order OnUpdated
    // also counts on; the rewards are so paid from the lowest count up.
    for (auto it = claimable.rbegin(); it != claimable.rend(); ++it) {
        if (it->friends == 1 && loop == 0) firstClaim = true;
        if (it->friends == length) stageFinished = true;
        for (const auto& id : it->rewards) {
            if (m_rewardsManager) {
                m_rewardsManager->ApplyReward(id, Currencies::CurrencyReason::FriendReferral, Popups::PopupReason::FriendReferral);
                if (auto reward = m_rewardsManager->GetReward(id))
                    Bus().Raise(GameEvents::FriendReferralRewardCollectedEvent{.rewardType = reward->rewardType,
                                                                               .rewardInfo = reward->ToString()});
            }
        }
        // One per entry, however many rewards the entry holds, as the total counts friends
        // rewarded and not single rewards.
        m_playerService->Progress().totalRewardsClaimed += 1;
    }
    Bus().Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    // Raised after the claimed total has gone up, because the manager chooses the next stage from
    // that total. The refresh below then carries the first-claim flag.
    if (stageFinished) Bus().Raise(GameEvents::FriendReferralStageFinishedEvent{});
    ProcessRewardsCurrentStage(firstClaim);
}

void StageRewardsService::OnUpdated(const GameEvents::FriendReferralUpdatedEvent& e) {
    ProcessRewardsCurrentStage(false);
    if (!m_friendReferralManager || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const int32_t length = m_friendReferralManager->GetStageLenght();
    const int32_t total = m_playerService->Progress().totalFriendsReferred;
    if (length > 0) {
        // Goes through the newly referred friends from the latest back, to report the rewards each
        // one unlocked; nothing is paid here. A total of 6 with 2 new ones visits 6 and 5.
        for (int32_t v = total; v >= total - e.newReferrals + 1 && v > 0; --v) {
            const int32_t w = v - (v / length) * length;
            // A multiple of the length is the last friend of its stage, but its loop number is
            // already the next, so the stage is looked up with one less. With length 5, friend 5
            // uses 4 and position 0, while friend 6 has w = 1 and takes position 4 of the
            // following stage.
            auto stage = m_friendReferralManager->GetStageWithReferralsNumber(w == 0 ? v - 1 : v);
            const size_t position = w == 0 ? 0 : static_cast<size_t>(length - w);
            if (!stage || position >= stage->StageRewards.size()) continue;
            for (const auto& id : stage->StageRewards[position].rewards)
                if (auto reward = m_rewardsManager ? m_rewardsManager->GetReward(id) : nullptr)
                    Bus().Raise(GameEvents::FriendReferralInviteRewardedEvent{.rewardType = reward->rewardType,
                                                                              .rewardInfo = reward->ToString()});
        }
    }
    // Outside the length check, so the new referral total is saved even when there are no stages
    // to report on.
    m_playerService->Save(FriendReferralManager::kSaveReason, false);
}

}  // namespace Bustlefield::Online

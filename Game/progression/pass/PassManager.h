#pragma once
// The season pass: a once-in-a-player's-life goal track of the main park.
//
// It starts when the main park holds the area Settings.firstPassExpansionId
// (and purchases are offered in this edition) and runs passDurationDays of
// the edition's tuning. Pass points are the task board's road points; the
// pass sheet divides them into levels, each with a free reward and one of the
// super track, which one real-money purchase opens for good. Rewards are
// claimed one by one or a track at a time; at the end the result popup grants
// what is reached and unclaimed. A player below the top level is offered a
// paid deferral once: the end moves passDeferDays past the purchase.
//
// The rows come from `pass` for a pass started on them and not yet
// acknowledged, else from `passNew` (and stay there). All state is in the
// save (ProgressData); the service never saves by itself.
// Lifetime: bound once in the project context; Initialize, Dispose. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPassClaims.h"
#include "Game/progression/pass/IPassManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/progression/PassEvents.h"

namespace Qn { class IStatisticsReports; }

class Config;
namespace GameEvents {
struct ParkExpanded;
struct ParkInitialised;
struct ParkUninitialised;
struct PassRewardButtonTappedEvent;
struct ItemPurchased;
struct PassClaimAllRewardEvent;
struct PassFinishClaimAllRewardEvent;
}  // namespace GameEvents
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Tasks {

class PassManager : public IPassManager, public IPassClaims, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IPassManager, IPassClaims, IPassNotices>;
    static constexpr const char* kTreePandaId = "tree_panda";
    static constexpr int32_t kDefaultDurationDays = 10;
    static constexpr int32_t kDefaultDeferDays = 5;

    PassManager(Config* config, Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager,
                Rewards::IRewardsManager* rewardsManager, IAsyncProcessor* asyncProcessor,
                ParksSystem::IParksManager* parksManager = nullptr);
    ~PassManager() override;

    void Initialize() override;
    void Dispose() override;

    // ---- IPassManager ----
    Notice& PassAvailable() override { return m_passAvailable; }
    Notice& OnCurrentPassUpdated() override { return m_onCurrentPassUpdated; }
    Notice& PassCountdownFinished() override { return m_passCountdownFinished; }
    float GetMaxLevelToken() const override;
    float GetCurrentLevelToken() const override;
    int32_t GetCurrentTokenForLevel() const override;
    Progression::PassRewardInfo GetPassRewardInfo(int32_t index) const override;
    int32_t GetPassRewardInfoLength() const override { return static_cast<int32_t>(m_passRewards.size()); }
    bool HasReardCanClaim(bool isSuper) const override;
    std::vector<std::string> GetAllToClaimReward() const override;
    void DebugReschedulePark(double seconds) override;
    int32_t GetCurrentUnlockLevel() const override;
    void UpdateCurrentPark(const std::string& parkId) override;
    bool HasPassFinish() const override;

    // ---- IPassClaims ----
    bool PassRunning() const override;
    std::optional<Progression::PassRewardInfo> PassLevel(int32_t level) const override;
    ClaimState PassRewardClaimState(int32_t level, bool isSuper) const override;
    bool SuperTrackOpen() const override;
    bool HasPassRewardToClaim(bool isSuper) const override { return HasReardCanClaim(isSuper); }
    int32_t NextPassLevel() const override { return GetCurrentUnlockLevel(); }

    const std::vector<Progression::PassRewardInfo>& Rows() const { return m_passRewards; }
    bool CountdownRunning() const { return m_countdown.has_value(); }
    // The end popups: the deferral offer or the result popup, once the pass has ended.
    void ShowResults();

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    // A popup of the pass may open now: the tutorial's guide has gone, a park is up and its world-map notice is not waiting.
    bool PopupsFree() const;
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnRewardTapped(const GameEvents::PassRewardButtonTappedEvent& e);
    void OnPlayerDataLoaded();
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnClaimAll(const GameEvents::PassClaimAllRewardEvent& e);
    void OnFinishClaimAll(const GameEvents::PassFinishClaimAllRewardEvent& e);

    // Not forced, reason ParksSystem; once PopupsFree (a request made while the
    // world-map notice waits, or during a switch, would be refused or closed and lost).
    void RequestPopup(Popups::Popup popup, Popups::PopupMetadataPtr metadata = nullptr);
    Engine::Routine RequestWhenGuideFree(Popups::Popup popup, Popups::PopupMetadataPtr metadata);
    void ChooseSheet();
    void TriggerCheck();
    void SetupPass();
    void StartCountdown();
    void StopCountdown();
    Engine::Routine Countdown();
    void SavePassRewardAsClaimed(const std::string& rewardId, int32_t level, bool isSuper);
    bool Claimed(const std::string& rewardId, bool isSuper) const;
    bool InMainWithPassArea() const;
    Engine::DateTime Now() const;
    Progress::ProgressData* Progress() const;

    Notice m_passAvailable;
    Notice m_passCountdownFinished;
    Notice m_onCurrentPassUpdated;
    bool m_configLoaded = false;
    std::optional<Engine::RoutineHandle> m_countdown;
    std::vector<Progression::PassRewardInfo> m_passRewards;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    bool m_parkUp = true;  // false from a park's uninitialisation to the next park's initialisation
    bool m_initialized = false;
    std::shared_ptr<int> m_alive;  // the player-data notice and the countdown do nothing once it is gone
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tasks

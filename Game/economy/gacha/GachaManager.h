#pragma once
// The box service: the one way the game opens gacha boxes. It keeps a state
// for every configured box (how its next opening is paid, its free
// countdown), opens boxes asked for over the bus (OpenGachaRequestEvent, most
// often raised by the reward catalogue for a reward of type Gacha), rolls them
// through the pull engine, applies every drawn reward through the reward
// catalogue with reason Gacha and only then books the price; it opens the
// content popup of a box (OpenGachaContentInfoRequestEvent). One opening runs
// to its end inside its request; a request that arrives meanwhile (a box drawn
// by a box) is refused with an error log line.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/core/clock/CallbackChain.h"
#include "Game/types/OrderedMap.h"
#include "Game/types/PopupReason.h"
#include "Game/economy/gacha/GachaClientService.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

namespace Qn { class IStatisticsReports; }

class Config;
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace GameEvents { struct OpenGachaRequestEvent; struct OpenGachaContentInfoRequestEvent; struct RefreshDailyCountEvent; }

namespace Bustlefield::Gacha {

class IGachaManager {
public:
    template <class V>
    using ById = Progress::OrderedMap<std::string, V>;
    virtual ~IGachaManager() = default;

    // Listeners add their handler keyed by themselves and take it out again.
    Clock::CallbackChain<const std::string&> GachaOpened;
    Clock::CallbackChain<const std::string&, GachaBoxOpeningError> FailOpeningGacha;
    Clock::CallbackChain<const std::string&, std::shared_ptr<GachaBoxContentInfo>> GachaContentInfoGot;
    Clock::CallbackChain<const std::string&, GachaResultError> FailObtainingGachaContentInfo;
    Clock::CallbackChain<const std::string&> GachaBecomeFreeOnBackground;

    // Null before the configuration has loaded and after a reset.
    virtual const ById<const GachaBoxesRow*>* GachaBoxesConfig() const = 0;
    virtual ById<std::shared_ptr<GachaBoxState>>* GachaBoxesState() = 0;
    virtual const ById<std::vector<const GachaBoxesRow*>>* GachaBoxesByPark() const = 0;
    virtual void OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) = 0;
    virtual void GetGachaContentInfo(const std::string& gachaBoxId) = 0;
    // The current park's boxes in sheet order; empty without a current park.
    virtual std::vector<const GachaBoxesRow*> GetGachaBoxesCurrentPark() const = 0;
};

class GachaManager : public IGachaManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IGachaManager>;
    static constexpr const char* kAdPlacement = "box_mfzs";

    GachaManager(Config* config, IGachaService* gachaService, Rewards::IRewardsManager* rewardsManager,
                 ParksSystem::IParksManager* parksManager, Clock::IServerTimerManager* timer, Progress::IPlayerService* player,
                 Currencies::IPlayerCurrencyManager* ledger, IAsyncProcessor* asyncProcessor,
                 Actions::IPlayerActions* intents = nullptr, Shops::IAdsService* ads = nullptr);

    void Initialize() override;
    void Dispose() override;

    const ById<const GachaBoxesRow*>* GachaBoxesConfig() const override { return m_boxes.get(); }
    ById<std::shared_ptr<GachaBoxState>>* GachaBoxesState() override { return m_states.get(); }
    const ById<std::vector<const GachaBoxesRow*>>* GachaBoxesByPark() const override { return m_byPark.get(); }
    void OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) override;
    void GetGachaContentInfo(const std::string& gachaBoxId) override;
    std::vector<const GachaBoxesRow*> GetGachaBoxesCurrentPark() const override;

    // Whether a rewarded advertisement is ready for a placement; the ads service answers unless tests set it.
    std::function<bool(const std::string&)> IsAdReady;

    void OnConfigLoaded();
    void OnPlayerDataLoaded();
    void OnRetryConnection();

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    void ManageListeners(bool add);
    void OnOpenGachaRequestEvent(const GameEvents::OpenGachaRequestEvent& e);
    void OnOpenGachaContentInfoRequestEvent(const GameEvents::OpenGachaContentInfoRequestEvent& e);
    void OnRefreshDailyCount(const GameEvents::RefreshDailyCountEvent& e);
    void OnConfigLoadedEvent(const Configs::ConfigLoadedEvent& e);
    void OnRetryConnectionEvent(const Lifecycle::RetryConnectionEvent& e);

    void OnGachaInformationGot(const GachaBoxesInformation& info);
    void OnFailObtainingGachaFreeInformation(GachaResultError error);
    void OnGachaOpened(const std::string& boxId, std::shared_ptr<const GachaResult> result);
    void OnFailOpeningGacha(const std::string& boxId, GachaResultError error);
    void OnGachaBoxUnlocked(const std::string& boxId);
    void OnGachaContentInfoGot(const std::string& boxId, std::shared_ptr<GachaBoxContentInfo> content);
    void OnFailObtainingGachaContentInfo(const std::string& boxId, GachaResultError error);
    void OnGachaBecomeFreeOnBackground(const std::string& boxId);

    void HandleFailureOpeningGacha(const std::string& boxId, GachaBoxOpeningError error,
                                   GachaOpenReason reason = GachaOpenReason::None);
    // A priced box short of its price: its currency's lack popup holding the opening, or the toast.
    void AskForTheMissingPrice(const std::string& boxId, GachaOpenReason reason, Popups::PopupReason source);
    void UpdateGachaBoxState(const GachaBoxesRow& box, GachaBoxState& state, const GachaFreeInformation* free);
    void SetupFreeTimer(const std::string& boxId, GachaBoxState& state);
    void StartCountdown(const std::string& boxId, GachaBoxState& state);
    Engine::Routine CountdownSecondsForFreeRoutine(std::string boxId, std::weak_ptr<GachaBoxState> state, std::weak_ptr<int> alive);
    void OnFreeGachaBoxAvailable(const std::string& boxId, GachaBoxState& state);
    void ClearBoxStateDictionary();
    bool EnoughCurrencyToOpen(const GachaBoxesRow& box) const;
    bool InFreeThroughAds(const std::string& boxId) const;
    void RemoveFromFreeThroughAds(const std::string& boxId);

    Config* m_config;
    IGachaService* m_gachaService;
    Rewards::IRewardsManager* m_rewardsManager;
    ParksSystem::IParksManager* m_parksManager;
    Clock::IServerTimerManager* m_timer;
    Progress::IPlayerService* m_player;
    Currencies::IPlayerCurrencyManager* m_ledger;
    IAsyncProcessor* m_asyncProcessor;
    // Pays an opened box (null: a priced box cannot be paid and is logged).
    Actions::IPlayerActions* m_intents;

    std::unique_ptr<ById<const GachaBoxesRow*>> m_boxes;
    std::unique_ptr<ById<std::shared_ptr<GachaBoxState>>> m_states;
    std::unique_ptr<ById<std::vector<const GachaBoxesRow*>>> m_byPark;

    VEventManager::Subscriptions m_subscriptions;
    // The requests are heard only while the player's data is loaded.
    VEventManager::Subscriptions m_loadSubscriptions;
    bool m_loadListeners = false;
    bool m_opening = false;
    Popups::PopupReason m_openingSource = Popups::PopupReason::None;
    bool m_contentRequested = false;
    bool m_showGettingChestButton = false;
    Popups::PopupReason m_contentSource = Popups::PopupReason::None;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Reports an opening to the publisher's statistics ("self_chest_open").
void TJ_Self_Chest_Open(const GachaResult* result);

}  // namespace Bustlefield::Gacha

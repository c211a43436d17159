#pragma once
// The one place where game events become analytics events. The manager hears
// the game's events on the bus, turns each into a named analytics event with
// its parameters, keeps running totals in the player's analytics record and
// the session record, and hands every event through the per-country filter to
// the game tracker, which passes it to the analytics module. Until the module
// has initialised (after its wait for install parameters) the events wait in
// an in-memory queue, in the order they were tracked. It also measures the
// loading stages and the play and fireworks time of the user session.
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/analytics/tracking/AnalyticsEventFilter.h"
#include "Game/analytics/tracking/GameAnalyticsTracker.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Analytics/AnalyticsTypes.h"

#include "Game/config/ConfigEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/persistence/LocalSaveEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"

class Config;
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Gacha { class IGachaManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Rewards { class VisualRewardElement; }

namespace Bustlefield::Analytics {

class AnalyticsManager : public IFireworksTimeProvider,
                         public Engine::DI::IInitializable,
                         public Engine::DI::IDisposable,
                         public Engine::DI::ITickable {
public:
    using Interfaces = Engine::DI::Interfaces<IFireworksTimeProvider, Engine::DI::IInitializable, Engine::DI::IDisposable,
                                              Engine::DI::ITickable>;
    using EventData = VModules::Analytics::EventData;
    using Endpoint = VModules::Analytics::ETrackingEndpoint;

    struct EventContainer {
        std::string name;
        std::optional<EventData> parameters;
        Endpoint endpoint;
    };

    AnalyticsManager(Progress::IPlayerService* playerService, Config* config, Currencies::IPlayerCurrencyManager* currencies,
                     ParksSystem::IParksManager* parks, AnalyticsEventFilter* filter, GameAnalyticsTracker* tracker,
                     ParkBuildings::IBuildingsManager* buildings = nullptr);
    ~AnalyticsManager() override;

    // The box states a closed box's price is read from (bound after the gacha service).
    void SetGachaManager(Gacha::IGachaManager* gacha) { m_gacha = gacha; }
    // The products a feature's appearance and the gem packs are read from.
    void SetPurchases(Shop::PurchaseManagerService* purchases) { m_purchases = purchases; }

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    // The single way to send. `parameters` may be null.
    void Track(const std::string& eventName, const EventData* parameters, Endpoint endpoint = Endpoint::AMPLITUDE);
    void Track(const std::string& eventName, const EventData& parameters, Endpoint endpoint = Endpoint::AMPLITUDE) {
        Track(eventName, &parameters, endpoint);
    }
    void AddTempParams(const std::string& key, VModules::Analytics::Value value);
    void AddFromTempParams(const std::string& key, EventData& parameters, bool cleanParam);
    int32_t GetFireworksTimeShare() override;

    bool Ready() const { return m_ready; }
    size_t QueuedEvents() const { return m_eventsQueue.size(); }
    // The events waiting for the module, oldest first.
    const std::deque<EventContainer>& Queue() const { return m_eventsQueue; }
    int32_t BlockCounter() const { return m_sessionBlockEventsCounter; }
    const EventData& TempParams() const { return m_tempParams; }
    // Starts the module and, once it is done, flushes the queue (the bus's ConfigLoadedEvent calls it).
    void StartInitialisation();

    // A cinema reward tile as its events report it: "currency_gold" and the like,
    // "shards", "building", "gacha", "empty_package" for a currency reward without
    // a currency, "unknown" without a reward, "" for any other kind.
    static std::string GetRewardType(const Rewards::VisualRewardElement* tile);
    // Its amount: the currency's amount, the shards' midpoint rounded down (the
    // minimum when the maximum is below 1), 1 without a reward, else 0.
    static int64_t GetRewardAmount(const Rewards::VisualRewardElement* tile);

private:
    void InternalTrack(const std::string& eventName, const EventData* parameters, Endpoint endpoint);
    void FlushQueue();
    void OnPlayerDataLoaded();
    std::string CurrentParkId() const;
    bool CurrentParkIs(int parkType) const;
    AnalyticsSession* Session() const;
    AnalyticsUserData* UserData() const;
    void SendAppLoadingStageTime(const std::string& stageId);
    void BuildingUnlockedRow(const VModules::GameConfiguration::ConfigLoader::Buildings& row);

    void OnConfigLoaded(const Configs::ConfigLoadedEvent&);
    void OnConfigClientIdResolved(const Configs::ConfigClientIdResolvedOnClientEvent&);
    void OnStartLoading(const ApplicationEvents::StartAppLoadingTime&);
    void OnStageLoading(const ApplicationEvents::StageAppLoadingTime&);
    void OnApplicationPaused(const ApplicationEvents::ApplicationPaused&);
    void OnFinishLoading(const ApplicationEvents::FinishAppLoadingTime&);
    void OnSessionState(const ApplicationEvents::SessionStateChanged&);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged&);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced&);
    void OnBuildingBuilt(const GameEvents::BuildingBuilt&);
    void OnBuildingUnlocked(const GameEvents::BuildingUnlocked&);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded&);
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnDragFinished(const GameEvents::DraggableDragFinished&);
    void OnTutorialShown(const GameEvents::OnTutorialShown&);
    void OnPreviewBuilding(const GameEvents::PreviewBuilding&);
    void OnPopupStatus(const Popups::PopupStatusChanged&);
    void OnMenuStatus(const GameEvents::MenuStatusChanged&);
    void OnBuildingRemoved(const GameEvents::BuildingRemoved&);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished&);
    void OnFireworksReady(const GameEvents::FireworksReady&);
    void OnFireworksOpenSpinner(const GameEvents::FireworksOpenSpinner&);
    void OnFireworksLaunch(const GameEvents::FireworksLaunch&);
    void OnFireworksFinished(const GameEvents::FireworksFinished&);
    void OnParkNameChanged(const GameEvents::ParkNameChanged&);
    void OnMascotPlaced(const GameEvents::MascotPlaced&);
    void OnGetMoreMascots(const GameEvents::GetMoreMascotsTapped&);
    void OnGetMoreBuildings(const GameEvents::GetMoreBuildingsTapped&);
    void OnCollectionClosed(const GameEvents::CollectionScreenClosed&);
    void OnCollectionChanged(const GameEvents::CollectionScreenChanged&);
    void OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded&);
    void OnHideSkipTimer(const GameEvents::HideSkipTimerPopupEvent&);
    void OnLoadingAnimation(const GameEvents::LoadingAnimationRequest&);
    void OnLikeShowed(const GameEvents::LikeShowedEvent&);
    void OnSettingsPressed(const GameEvents::SettingsPopupPressedEvent&);
    void OnMaintenancePressed(const GameEvents::MaintenancePopupPressed&);
    void OnNewParkBought(const GameEvents::NewParkBoughtEvent&);
    void OnWorldMapUnlocked(const GameEvents::WorldMapUnlockedEvent&);
    void OnWorldMapPressed(const GameEvents::WorldMapPressedEvent&);
    void OnGachaResult(const GameEvents::SetupGachaResultSequenceEvent&);
    void OnOpenGachaRequest(const GameEvents::OpenGachaRequestEvent&);
    void OnGachaSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent&);
    void OnGachaContentInfoClosed(const GameEvents::GachaContentInfoClosedEvent&);
    void OnMascotLevel(const Mascot::UpdateMascotLevelEvent&);
    void OnMascotShards(const Mascot::UpdateMascotShardsProgressionEvent&);
    void OnCollectionItemPopup(const GameEvents::CollectionItemPopupStatusEvent&);
    void OnTaskBoardPressed(const Tasks::TaskBoardPressedEvent&);
    void OnTaskCompleted(const Tasks::TaskCompletedEvent&);
    void OnTaskRoadReached(const Tasks::TaskBoardRewardRoadReachedEvent&);
    void OnOfflineIncomeCollected(const GameEvents::OfflineIncomeCollected&);
    void OnSkipTimer(const GameEvents::SkipTimerEvent&);
    void OnBuilderScreenPressed(const GameEvents::BuilderScreenPressedEvent&);
    void OnVaultScreenPressed(const GameEvents::MoneyVaultScreenPressedEvent&);
    void OnRideShardsSpent(const GameEvents::RideShardsSpentEvent&);
    void OnGachaTaskAvailable(const GameEvents::GachaChestTaskAvailableEvent&);
    void OnGachaTaskFinished(const GameEvents::GachaChestTaskFinishedEvent&);
    void OnProgressConflictPressed(const GameEvents::ProgressConflictPopupPressedEvent&);
    void OnAccountDeletionPressed(const GameEvents::AccountDeletionScreenPressedEvent&);
    void OnCdnLoadingTime(const GameEvents::CDNLoadingTime&);
    void OnVisitorLeaves(const GameEvents::VisitorLeavesSaveMoodLevelEvent&);
    void OnCriticalEmotion(const GameEvents::CriticalEmotionTriggeredEvent&);
    void OnLocalLoadException(const Progress::LocalLoadExceptionEvent&);
    void OnLocalSaveException(const Progress::LocalSaveExceptionEvent&);
    void OnRateMe(const GameEvents::RateMeActionEvent&);
    void OnMission(const GameEvents::MissionEvent&);
    void OnParkTriggered(const GameEvents::ParkTriggeredEvent&);
    void OnClearPark(const GameEvents::ClearParkEvent&);
    void OnUpdatePark(const GameEvents::UpdateParkEvent&);
    void OnTokensGained(const GameEvents::SpecialParkTokenGainedEvent&);
    void OnSpecialParkFinished(const GameEvents::SpecialParkFinished&);
    void OnBigShowPressed(const GameEvents::BigShowScreenPressedEvent&);
    void OnBigShowNote(const GameEvents::BigShowMiniGameNotePressedEvent&);
    void OnTournamentFinished(const GameEvents::TournamentFinished&);
    void OnLeaderboardPressed(const GameEvents::LeaderboardButtonPressed&);
    void OnProgressScreenChanged(const GameEvents::ProgressScreenChanged&);
    void OnProgressScreenPressed(const GameEvents::ProgressScreenPressed&);
    void OnFreeGachaBox(const GameEvents::FreeGachaBoxAvailableEvent&);
    void OnReferralPopupResult(const GameEvents::FriendReferralPopupResultEvent&);
    void OnReferralRewardCollected(const GameEvents::FriendReferralRewardCollectedEvent&);
    void OnReferralInviteRewarded(const GameEvents::FriendReferralInviteRewardedEvent&);
    void OnReferralInviteSent(const GameEvents::FriendReferralInviteSentEvent&);
    void OnAccountLinked(const GameEvents::ThirdPartyAccountLinked&);
    void OnAccountUnlinked(const GameEvents::ThirdPartyAccountUnlinked&);
    // "PREMIUM_RIDE_SHOWN" of a premium ride popup opened with its purchase and ride ids.
    void TrackPremiumRideShown(const Popups::PopupStatusChanged& e);
    void OnCinemaNewCycle(const GameEvents::CinemaNewCycleStarted&);
    void OnCinemaRewardsShown(const GameEvents::CinemaRewardsShown&);
    void OnCinemaRewardPressed(const GameEvents::CinemaRewardPressed&);
    void OnOfflineIncomeShown(const GameEvents::OfflineIncomeShown&);
    void OnMascotRemoved(const GameEvents::MascotRemoved&);
    void OnCancelPreviewExpansion(const GameEvents::ParkCancelPreviewExpansionEvent&);
    void OnBuildingShards(const ParkBuildings::UpdateBuildingShardsProgressionEvent&);
    void OnTrophyTier(const GameEvents::TrophyTierUpdateEvent&);
    void OnTrophyPlaced(const GameEvents::TrophyPlacedEvent&);
    void OnRequestTutorialPopup(const GameEvents::RequestTutorialPopup&);
    void OnEmotionTutorialIndex(const GameEvents::OnEmotionTutorialIndex&);
    void OnSetupOffer(const GameEvents::SetupOfferContentEvent&);
    void OnOfferPlatePressed(const GameEvents::OfferPlatePressedEvent&);
    void OnOfferPressed(const GameEvents::OfferPressedEvent&);
    void OnOfferOneTimeConfirmPressed(const GameEvents::OfferOneTimeConfirmPressedEvent&);
    void OnOfferClosed(const GameEvents::OfferClosedEvent&);
    void OnHardcodedOffer(const GameEvents::HardcodedOfferPressed&);
    void OnDoubleOfferPressed(const GameEvents::DoubleOfferPurchaseButtonPressedEvent&);
    void OnPurchaseStarted(const GameEvents::ItemPurchaseStarted&);
    void OnItemPurchased(const GameEvents::ItemPurchased&);
    void OnOfferShown(const GameEvents::OfferShownEvent&);
    void OnOfferPopupShown(const GameEvents::OfferPopupShownEvent&);
    void OnNoAdsPurchased(const GameEvents::NoAdsPurchasedEvent&);
    void OnFeatureAppeared(const GameEvents::FeatureAppeared&);
    void OnShowLackGems(const GameEvents::ShowLackGemsPopupEvent&);
    void OnPurchaseFeatureAppeared(const GameEvents::PurchaseFeatureAppeared&);
    void OnPurchaseManagerInitialized(const GameEvents::PurchaseManagerInitialized&);
    // "SHOP_FEATURE_APPEARED" of a product, once per store item.
    void TrackPurchaseFeatureAppeared(Shops::Purchase purchase);
    // The parameters of an offer: its impressions and activation order from the saved offer data, its price.
    EventData OfferDictionary(const std::string& offerId, std::optional<Shops::Purchase> purchase, double durationInMinutes, bool autoTriggered);
    // Hours from the game clock's time to the park's saved finish date, to two decimals; 0 when past.
    double HoursLeft(const std::string& parkId) const;
    // The text that names the box being opened ("none" outside an opening).
    std::string CurrentGachaBox() const;
    // A stored temporary parameter as text, or `fallback`.
    std::string TempText(const std::string& key, const std::string& fallback) const;
    // The chest type of a named box: its visual's name while that box's show runs, else "none".
    std::string CurrentGachaBox(const std::string& boxId) const;

    EventData m_tempParams;
    bool m_ready = false;
    int32_t m_sessionBlockEventsCounter = 0;
    std::deque<EventContainer> m_eventsQueue;
    bool m_fireworksActive = false;
    float m_totalFireworksTime = 0;
    float m_totalGameTime = 0;
    float m_timeMoveToBackground = 0;
    float m_timeInBackgroundInCurrentStage = 0;
    float m_totalBackgroundTime = 0;
    bool m_gameUserSessionPaused = false;
    bool m_applicationPaused = false;
    bool m_measureAppLoadingTimes = false;
    float m_timeLatestStage = 0;
    bool m_initialising = false;
    // A configuration-client-id answer waiting to be written to the user data
    // at the next player-data load, and that answer.
    bool m_setConfigClient = false;
    bool m_configClientIdResolvedOnClient = false;
    bool m_trackerLoaded = false;
    bool m_friendReferralOpenedFromHud = false;
    // The offer on screen (the temporary "currentOffer") and the double offer whose buy button was pressed last.
    std::optional<EventData> m_currentOffer;
    std::string m_doubleOfferId;
    // The dictionaries of the double offers on screen, by offer id (each slot of the two-slot popup).
    std::map<std::string, EventData> m_offerDictionaries;
    // The gem packs the lack-of-gems popup shows while it is up.
    std::optional<std::vector<GameEvents::GemOptionShown>> m_instantBuyGems;
    // Products that appeared before the purchase manager was ready, in order.
    std::vector<Shops::Purchase> m_listPurchasesToTrackFeatureAppeared;
    Shop::PurchaseManagerService* m_purchases = nullptr;

    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    ParksSystem::IParksManager* m_parks = nullptr;
    Gacha::IGachaManager* m_gacha = nullptr;
    AnalyticsEventFilter* m_filter = nullptr;
    GameAnalyticsTracker* m_tracker = nullptr;
    ParkBuildings::IBuildingsManager* m_buildings = nullptr;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Analytics

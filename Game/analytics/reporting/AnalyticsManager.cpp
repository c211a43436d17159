/*
 * Turns the game's events into named analytics events and into counters kept in the player's
 * analytics record and its session part. Initialize subscribes the handlers; a handler typically
 * reads its event, raises counters through UserData() or Session(), and hands an EventData to
 * Track. Track queues until the analytics module is ready, and then the filter and the tracker
 * decide what goes out. Handlers also work together through shared state: m_tempParams carries a
 * ride, an area, a chest or a popup reason from one event to a later one, and the stored offer
 * dictionaries link an offer's showing to its press and purchase. That makes the order of events
 * matter, for example an upgrade has to be announced before its payment.
 */
#include "Game/analytics/reporting/AnalyticsManager.h"

#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/Time.h"
#include "Game/config/Buildings.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/economy/offline/OfflineInfo.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/config/ProgressionRows.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupControllers.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "VModules/Analytics/AnalyticsModule.h"
#include "VModules/ShopCore/ShopModule.h"
#include "Game/persistence/OffersData.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/events/parks/WorldMapEvents.h"

namespace Bustlefield::Analytics {

using VModules::Analytics::EventData;
using VModules::Analytics::Value;
using Currencies::Currency;
using Currencies::CurrencyReason;
using Row = VModules::GameConfiguration::ConfigLoader::Buildings;

namespace {

constexpr const char* kTag = "Analytics";

// The table is indexed by the enum's number, so its order has to follow the enum. A value past the
// end is reported as its number: 5 gives "5". A new rarity needs both a new name and a higher
// bound, since the 5 is written by hand.
std::string RarityName(Gacha::Rarity r) {
    static const char* names[] = {"None", "Common", "Rare", "Epic", "Events"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < 5 ? names[i] : std::to_string(i);
}
// Works as RarityName does, with its own hand-written bound of 4. OnBuildingPlaced sends this name
// as "category", while the two PARK_RIDE_UNLOCKED reports send the building's menu tab under the
// same key.
std::string CategoryName(ParkBuildings::BuildingCategory c) {
    static const char* names[] = {"None", "Attraction", "Services", "Decoration"};
    const int i = static_cast<int>(c);
    return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}
// The bound comes from the table's size, so adding a name at the end needs no second edit.
// Inserting one in the middle would shift the names of the types after it. With 22 names the last
// valid index is 21, and 22 would be sent as "22".
std::string TypeName(ParkBuildings::BuildingType t) {
    static const char* names[] = {"Unknown", "Funny", "Spooky", "Thrill", "Cute", "Entrance", "Food", "Tree", "Fireworks", "Wind", "Barrier",
                                  "BuildersHut", "WishingWell", "MoneyVault", "PiggyBank", "Picnic", "Bench", "ParkPortal", "Decorations",
                                  "RestArea", "Toilet", "BigShow"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

// Reads a text from an event's metadata whether it was stored as std::string or as a const char*,
// since std::any matches the exact stored type and a string literal is kept as a pointer. The
// pointer form of any_cast gives null on another type instead of throwing. Missing metadata, a
// missing key and a value of another type give the same nullopt, so callers cannot tell them
// apart.
std::optional<std::string> MetadataText(const GameEvents::Metadata& metadata, const std::string& key) {
    if (!metadata) return std::nullopt;
    auto it = metadata->find(key);
    if (it == metadata->end()) return std::nullopt;
    if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
    if (const auto* c = std::any_cast<const char*>(&it->second)) return std::string(*c);
    return std::nullopt;
}

// The type has to be exactly the stored one: a number stored as int64_t is not found when int is
// asked for, and the caller then falls back to its default. No conversion is tried.
template <class T>
std::optional<T> MetadataValue(const GameEvents::Metadata& metadata, const std::string& key) {
    if (!metadata) return std::nullopt;
    auto it = metadata->find(key);
    if (it == metadata->end()) return std::nullopt;
    if (const auto* v = std::any_cast<T>(&it->second)) return *v;
    return std::nullopt;
}

}  // namespace

// The pointers are borrowed, and neither the destructor nor Dispose deletes them. A null one is
// tolerated: the code below tests before use and then leaves out the report, or sends an empty or
// default value in its place.
AnalyticsManager::AnalyticsManager(Progress::IPlayerService* playerService, Config* config, Currencies::IPlayerCurrencyManager* currencies,
                                   ParksSystem::IParksManager* parks, AnalyticsEventFilter* filter, GameAnalyticsTracker* tracker,
                                   ParkBuildings::IBuildingsManager* buildings)
    : m_playerService(playerService), m_config(config), m_currencies(currencies), m_parks(parks), m_filter(filter), m_tracker(tracker),
      m_buildings(buildings) {}

// Dispose runs while the members still exist, so the subscriptions are gone and late callbacks are
// cut off before the state they would touch is destroyed.
AnalyticsManager::~AnalyticsManager() { Dispose(); }

// A second call while the subscriptions are in place returns at once, otherwise the handlers would
// be registered twice and events counted double. After Dispose the list is empty and the call
// subscribes anew. The config listener is added before the check at the end for a config that is
// already there, so whether the document came earlier or comes later, StartInitialisation is
// reached.
void AnalyticsManager::Initialize() {
    if (!m_subscriptions.Empty()) return;
    auto& s = m_subscriptions;
    s.Listen<Configs::ConfigLoadedEvent>(this, &AnalyticsManager::OnConfigLoaded);
    s.Listen<Configs::ConfigClientIdResolvedOnClientEvent>(this, &AnalyticsManager::OnConfigClientIdResolved);
    if (m_playerService) {
        // The callback captures this, so it is handed over together with m_alive, the token that
        // Dispose replaces.
        Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
    }
    s.Listen<ApplicationEvents::StartAppLoadingTime>(this, &AnalyticsManager::OnStartLoading);
    s.Listen<ApplicationEvents::StageAppLoadingTime>(this, &AnalyticsManager::OnStageLoading);
    s.Listen<ApplicationEvents::ApplicationPaused>(this, &AnalyticsManager::OnApplicationPaused);
    s.Listen<ApplicationEvents::FinishAppLoadingTime>(this, &AnalyticsManager::OnFinishLoading);
    s.Listen<ApplicationEvents::SessionStateChanged>(this, &AnalyticsManager::OnSessionState);
    s.Listen<GameEvents::CurrencyChanged>(this, &AnalyticsManager::OnCurrencyChanged);
    s.Listen<GameEvents::BuildingPlaced>(this, &AnalyticsManager::OnBuildingPlaced);
    s.Listen<GameEvents::BuildingBuilt>(this, &AnalyticsManager::OnBuildingBuilt);
    s.Listen<GameEvents::BuildingUnlocked>(this, &AnalyticsManager::OnBuildingUnlocked);
    s.Listen<GameEvents::BuildingUpgraded>(this, &AnalyticsManager::OnBuildingUpgraded);
    s.Listen<GameEvents::ParkExpanded>(this, &AnalyticsManager::OnParkExpanded);
    s.Listen<GameEvents::DraggableDragFinished>(this, &AnalyticsManager::OnDragFinished);
    s.Listen<GameEvents::OnTutorialShown>(this, &AnalyticsManager::OnTutorialShown);
    s.Listen<GameEvents::RequestTutorialPopup>(this, &AnalyticsManager::OnRequestTutorialPopup);
    s.Listen<GameEvents::OnEmotionTutorialIndex>(this, &AnalyticsManager::OnEmotionTutorialIndex);
    s.Listen<GameEvents::PreviewBuilding>(this, &AnalyticsManager::OnPreviewBuilding);
    s.Listen<Popups::PopupStatusChanged>(this, &AnalyticsManager::OnPopupStatus);
    s.Listen<GameEvents::MenuStatusChanged>(this, &AnalyticsManager::OnMenuStatus);
    s.Listen<GameEvents::BuildingRemoved>(this, &AnalyticsManager::OnBuildingRemoved);
    s.Listen<GameEvents::EvolutionFinished>(this, &AnalyticsManager::OnEvolutionFinished);
    s.Listen<GameEvents::FireworksReady>(this, &AnalyticsManager::OnFireworksReady);
    s.Listen<GameEvents::FireworksOpenSpinner>(this, &AnalyticsManager::OnFireworksOpenSpinner);
    s.Listen<GameEvents::FireworksLaunch>(this, &AnalyticsManager::OnFireworksLaunch);
    s.Listen<GameEvents::FireworksFinished>(this, &AnalyticsManager::OnFireworksFinished);
    s.Listen<GameEvents::ParkNameChanged>(this, &AnalyticsManager::OnParkNameChanged);
    s.Listen<GameEvents::GetMoreMascotsTapped>(this, &AnalyticsManager::OnGetMoreMascots);
    s.Listen<GameEvents::GetMoreBuildingsTapped>(this, &AnalyticsManager::OnGetMoreBuildings);
    s.Listen<GameEvents::CollectionScreenClosed>(this, &AnalyticsManager::OnCollectionClosed);
    s.Listen<GameEvents::MascotPlaced>(this, &AnalyticsManager::OnMascotPlaced);
    s.Listen<GameEvents::MascotRemoved>(this, &AnalyticsManager::OnMascotRemoved);
    s.Listen<GameEvents::ParkBeforeExpanded>(this, &AnalyticsManager::OnParkBeforeExpanded);
    s.Listen<GameEvents::ParkCancelPreviewExpansionEvent>(this, &AnalyticsManager::OnCancelPreviewExpansion);
    s.Listen<GameEvents::HideSkipTimerPopupEvent>(this, &AnalyticsManager::OnHideSkipTimer);
    s.Listen<GameEvents::LoadingAnimationRequest>(this, &AnalyticsManager::OnLoadingAnimation);
    s.Listen<GameEvents::LikeShowedEvent>(this, &AnalyticsManager::OnLikeShowed);
    s.Listen<GameEvents::CollectionScreenChanged>(this, &AnalyticsManager::OnCollectionChanged);
    s.Listen<GameEvents::SettingsPopupPressedEvent>(this, &AnalyticsManager::OnSettingsPressed);
    s.Listen<GameEvents::MaintenancePopupPressed>(this, &AnalyticsManager::OnMaintenancePressed);
    s.Listen<GameEvents::NewParkBoughtEvent>(this, &AnalyticsManager::OnNewParkBought);
    s.Listen<GameEvents::WorldMapUnlockedEvent>(this, &AnalyticsManager::OnWorldMapUnlocked);
    s.Listen<GameEvents::WorldMapPressedEvent>(this, &AnalyticsManager::OnWorldMapPressed);
    s.Listen<GameEvents::SetupGachaResultSequenceEvent>(this, &AnalyticsManager::OnGachaResult);
    s.Listen<GameEvents::OpenGachaRequestEvent>(this, &AnalyticsManager::OnOpenGachaRequest);
    s.Listen<GameEvents::GachaOpenSequenceFinishedEvent>(this, &AnalyticsManager::OnGachaSequenceFinished);
    s.Listen<GameEvents::GachaContentInfoClosedEvent>(this, &AnalyticsManager::OnGachaContentInfoClosed);
    s.Listen<Mascot::UpdateMascotLevelEvent>(this, &AnalyticsManager::OnMascotLevel);
    s.Listen<Mascot::UpdateMascotShardsProgressionEvent>(this, &AnalyticsManager::OnMascotShards);
    s.Listen<GameEvents::CollectionItemPopupStatusEvent>(this, &AnalyticsManager::OnCollectionItemPopup);
    s.Listen<Tasks::TaskBoardPressedEvent>(this, &AnalyticsManager::OnTaskBoardPressed);
    s.Listen<Tasks::TaskCompletedEvent>(this, &AnalyticsManager::OnTaskCompleted);
    s.Listen<Tasks::TaskBoardRewardRoadReachedEvent>(this, &AnalyticsManager::OnTaskRoadReached);
    s.Listen<GameEvents::OfflineIncomeCollected>(this, &AnalyticsManager::OnOfflineIncomeCollected);
    s.Listen<GameEvents::SkipTimerEvent>(this, &AnalyticsManager::OnSkipTimer);
    s.Listen<GameEvents::BuilderScreenPressedEvent>(this, &AnalyticsManager::OnBuilderScreenPressed);
    s.Listen<GameEvents::MoneyVaultScreenPressedEvent>(this, &AnalyticsManager::OnVaultScreenPressed);
    s.Listen<GameEvents::RideShardsSpentEvent>(this, &AnalyticsManager::OnRideShardsSpent);
    s.Listen<GameEvents::GachaChestTaskFinishedEvent>(this, &AnalyticsManager::OnGachaTaskFinished);
    s.Listen<GameEvents::GachaChestTaskAvailableEvent>(this, &AnalyticsManager::OnGachaTaskAvailable);
    s.Listen<ParkBuildings::UpdateBuildingShardsProgressionEvent>(this, &AnalyticsManager::OnBuildingShards);
    s.Listen<GameEvents::ProgressConflictPopupPressedEvent>(this, &AnalyticsManager::OnProgressConflictPressed);
    s.Listen<GameEvents::AccountDeletionScreenPressedEvent>(this, &AnalyticsManager::OnAccountDeletionPressed);
    s.Listen<GameEvents::CDNLoadingTime>(this, &AnalyticsManager::OnCdnLoadingTime);
    s.Listen<GameEvents::CriticalEmotionTriggeredEvent>(this, &AnalyticsManager::OnCriticalEmotion);
    s.Listen<GameEvents::VisitorLeavesSaveMoodLevelEvent>(this, &AnalyticsManager::OnVisitorLeaves);
    s.Listen<GameEvents::RateMeActionEvent>(this, &AnalyticsManager::OnRateMe);
    s.Listen<GameEvents::MissionEvent>(this, &AnalyticsManager::OnMission);
    s.Listen<GameEvents::ParkTriggeredEvent>(this, &AnalyticsManager::OnParkTriggered);
    s.Listen<GameEvents::ClearParkEvent>(this, &AnalyticsManager::OnClearPark);
    s.Listen<GameEvents::UpdateParkEvent>(this, &AnalyticsManager::OnUpdatePark);
    s.Listen<GameEvents::SpecialParkTokenGainedEvent>(this, &AnalyticsManager::OnTokensGained);
    s.Listen<GameEvents::SpecialParkFinished>(this, &AnalyticsManager::OnSpecialParkFinished);
    s.Listen<GameEvents::BigShowScreenPressedEvent>(this, &AnalyticsManager::OnBigShowPressed);
    s.Listen<GameEvents::BigShowMiniGameNotePressedEvent>(this, &AnalyticsManager::OnBigShowNote);
    s.Listen<GameEvents::TournamentFinished>(this, &AnalyticsManager::OnTournamentFinished);
    s.Listen<GameEvents::LeaderboardButtonPressed>(this, &AnalyticsManager::OnLeaderboardPressed);
    s.Listen<GameEvents::ProgressScreenChanged>(this, &AnalyticsManager::OnProgressScreenChanged);
    s.Listen<GameEvents::ProgressScreenPressed>(this, &AnalyticsManager::OnProgressScreenPressed);
    s.Listen<GameEvents::TrophyTierUpdateEvent>(this, &AnalyticsManager::OnTrophyTier);
    s.Listen<GameEvents::TrophyPlacedEvent>(this, &AnalyticsManager::OnTrophyPlaced);
    s.Listen<GameEvents::FreeGachaBoxAvailableEvent>(this, &AnalyticsManager::OnFreeGachaBox);
    s.Listen<GameEvents::FriendReferralPopupResultEvent>(this, &AnalyticsManager::OnReferralPopupResult);
    s.Listen<GameEvents::FriendReferralRewardCollectedEvent>(this, &AnalyticsManager::OnReferralRewardCollected);
    s.Listen<GameEvents::FriendReferralInviteRewardedEvent>(this, &AnalyticsManager::OnReferralInviteRewarded);
    s.Listen<GameEvents::FriendReferralInviteSentEvent>(this, &AnalyticsManager::OnReferralInviteSent);
    s.Listen<GameEvents::ThirdPartyAccountLinked>(this, &AnalyticsManager::OnAccountLinked);
    s.Listen<GameEvents::ThirdPartyAccountUnlinked>(this, &AnalyticsManager::OnAccountUnlinked);
    s.Listen<GameEvents::CinemaNewCycleStarted>(this, &AnalyticsManager::OnCinemaNewCycle);
    s.Listen<GameEvents::CinemaRewardsShown>(this, &AnalyticsManager::OnCinemaRewardsShown);
    s.Listen<GameEvents::CinemaRewardPressed>(this, &AnalyticsManager::OnCinemaRewardPressed);
    s.Listen<GameEvents::OfflineIncomeShown>(this, &AnalyticsManager::OnOfflineIncomeShown);
    s.Listen<GameEvents::SetupOfferContentEvent>(this, &AnalyticsManager::OnSetupOffer);
    s.Listen<GameEvents::OfferPlatePressedEvent>(this, &AnalyticsManager::OnOfferPlatePressed);
    s.Listen<GameEvents::OfferPressedEvent>(this, &AnalyticsManager::OnOfferPressed);
    s.Listen<GameEvents::OfferOneTimeConfirmPressedEvent>(this, &AnalyticsManager::OnOfferOneTimeConfirmPressed);
    s.Listen<GameEvents::OfferClosedEvent>(this, &AnalyticsManager::OnOfferClosed);
    s.Listen<GameEvents::HardcodedOfferPressed>(this, &AnalyticsManager::OnHardcodedOffer);
    s.Listen<GameEvents::DoubleOfferPurchaseButtonPressedEvent>(this, &AnalyticsManager::OnDoubleOfferPressed);
    s.Listen<GameEvents::ItemPurchaseStarted>(this, &AnalyticsManager::OnPurchaseStarted);
    s.Listen<GameEvents::ItemPurchased>(this, &AnalyticsManager::OnItemPurchased);
    s.Listen<GameEvents::ShowLackGemsPopupEvent>(this, &AnalyticsManager::OnShowLackGems);
    s.Listen<GameEvents::PurchaseFeatureAppeared>(this, &AnalyticsManager::OnPurchaseFeatureAppeared);
    s.Listen<GameEvents::PurchaseManagerInitialized>(this, &AnalyticsManager::OnPurchaseManagerInitialized);
    s.Listen<GameEvents::OfferShownEvent>(this, &AnalyticsManager::OnOfferShown);
    s.Listen<Progress::LocalLoadExceptionEvent>(this, &AnalyticsManager::OnLocalLoadException);
    s.Listen<Progress::LocalSaveExceptionEvent>(this, &AnalyticsManager::OnLocalSaveException);
    s.Listen<GameEvents::OfferPopupShownEvent>(this, &AnalyticsManager::OnOfferPopupShown);
    s.Listen<GameEvents::NoAdsPurchasedEvent>(this, &AnalyticsManager::OnNoAdsPurchased);
    s.Listen<GameEvents::FeatureAppeared>(this, &AnalyticsManager::OnFeatureAppeared);
    // The tracker can ask back for the fireworks share, which GetFireworksTimeShare works out from
    // the times gathered in Tick.
    if (m_tracker) m_tracker->SetFireworksTimeProvider(this);
    // A holder that already has its document will not announce it again.
    if (m_config && m_config->HasData()) StartInitialisation();
}

// Besides dropping the subscriptions, this replaces the life token. The analytics start-up
// callback holds a weak_ptr to the old one, finds it expired and returns before it touches this
// object. The fresh token serves a later Initialize. The events still waiting in the queue are
// left as they are.
void AnalyticsManager::Dispose() {
    m_subscriptions.Clear();
    m_alive.reset();
    m_alive = std::make_shared<int>(0);
}

void AnalyticsManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) { StartInitialisation(); }

// The answer is parked here, and m_setConfigClient marks that one is waiting. OnPlayerDataLoaded
// writes it into the player's record and clears the mark. If a second answer arrives before that,
// it replaces the first.
void AnalyticsManager::OnConfigClientIdResolved(const Configs::ConfigClientIdResolvedOnClientEvent& e) {
    m_setConfigClient = true;
    m_configClientIdResolvedOnClient = e.resolvedOnClient;
}

// Starts the analytics module once. Both the config event and Initialize may lead here, and the
// flags are set before the module is called, so a second entry returns even while the first start
// is still running.
void AnalyticsManager::StartInitialisation() {
    // A later document (a return to the login scene) changes nothing.
    if (m_trackerLoaded || m_initialising) return;
    m_trackerLoaded = true;
    m_initialising = true;
    // The handler is installed before Initialize, so a link delivered during the module's start
    // already finds it. It captures nothing from this object and passes the link on as an event,
    // so it needs no life check.
    VModules::Analytics::AnalyticsModule::DeferredDeeplinkReceived() = [](const std::string& link) {
        BFTLogger::Log("Deferred deep link received: " + link, kTag);
        VEventManager::EventManager::Instance().Raise(ApplicationEvents::DeeplinkReceivedEvent{.deeplinkUrl = link});
    };
    // The start-up callback may come after this object has been disposed or destroyed. It
    // therefore captures a weak_ptr and looks at it before the first use of a member.
    std::weak_ptr<int> alive = m_alive;
    VModules::Analytics::AnalyticsModule::Initialize("USE_ID", [alive, this] {
        if (alive.expired()) return;
        m_initialising = false;
        // Readiness is taken from the module itself, since the callback alone does not say that
        // the start succeeded.
        m_ready = VModules::Analytics::AnalyticsModule::isInitialized();
        // Logged before FlushQueue, which empties the queue; after it the number of waiting events
        // would read 0.
        BFTLogger::Log(fmt::format("Analytics ready: {} ({} events waited)", m_ready ? "yes" : "no", m_eventsQueue.size()), kTag);
        FlushQueue();
    });
}

// Sends an event, or keeps it until the module is ready. The queued copy holds its own parameters,
// because callers pass temporaries or locals that are gone by the time of the flush. Null
// parameters are kept as nullopt, so an event without fields does not turn into one with an empty
// set.
void AnalyticsManager::Track(const std::string& eventName, const EventData* parameters, Endpoint endpoint) {
    if (!m_ready) {
        m_eventsQueue.push_back({eventName, parameters ? std::optional<EventData>(*parameters) : std::nullopt, endpoint});
        return;
    }
    // Whatever still waits goes first, so events leave in the order in which they were tracked.
    FlushQueue();
    InternalTrack(eventName, parameters, endpoint);
}

// Each container is taken off the queue before it is sent. If sending leads back into Track, the
// nested flush goes on with the next event rather than sending this one again, and the moved
// container stays valid for the whole call.
void AnalyticsManager::FlushQueue() {
    while (!m_eventsQueue.empty()) {
        auto container = std::move(m_eventsQueue.front());
        m_eventsQueue.pop_front();
        InternalTrack(container.name, container.parameters ? &*container.parameters : nullptr, container.endpoint);
    }
}

// The last step before the tracker. An event stopped here is dropped, not queued again, and the
// caller is not told. The handlers have usually raised their counters by then, so the counters do
// not depend on whether the event is sent.
void AnalyticsManager::InternalTrack(const std::string& eventName, const EventData* parameters, Endpoint endpoint) {
    // The filter is asked as the event goes out, so queued events meet the filter of the flush.
    if (m_filter && m_filter->ShouldFilterOutEvent(eventName)) return;
    // After the module has shut down (the end of the run, while the context tears down) nothing can go out.
    if (!VModules::Analytics::AnalyticsModule::isInitialized()) return;
    // The parameters may be null here, for events that carry no fields.
    if (m_tracker) m_tracker->Track(eventName, parameters, endpoint);
}

// Parks a value that a later event's report will need. Setting a key again replaces the older
// value, so a value that was not collected in time is lost.
void AnalyticsManager::AddTempParams(const std::string& key, Value value) { m_tempParams.Set(key, std::move(value)); }

// Copies a parked value into a report. When nothing was parked the report goes out without that
// key, not with an empty one. With cleanParam the value serves one report: without the erase, the
// next spend that has nothing to do with a ride would still carry the last ride's id.
void AnalyticsManager::AddFromTempParams(const std::string& key, EventData& parameters, bool cleanParam) {
    const auto* v = m_tempParams.Find(key);
    if (!v) return;
    parameters.Set(key, *v);
    if (cleanParam) m_tempParams.Erase(key);
}

// The share of session time with fireworks running, as a whole percentage with the fraction cut
// off: 30 seconds out of 400 is 7.5 and gives 7. The checks for more than 0 keep the division from
// meeting a zero game time, as right after a session starts.
int32_t AnalyticsManager::GetFireworksTimeShare() {
    if (m_totalFireworksTime > 0 && m_totalGameTime > 0) return static_cast<int32_t>(m_totalFireworksTime / m_totalGameTime * 100);
    return 0;
}

// Adds the frame's time to the session total, and to the fireworks total as well while a show
// runs. The second thus grows only together with the first, which keeps the share at 100 or below.
// A paused session adds to neither.
void AnalyticsManager::Tick() {
    if (m_gameUserSessionPaused) return;
    const float dt = Engine::Time::deltaTime();
    m_totalGameTime += dt;
    if (m_fireworksActive) m_totalFireworksTime += dt;
}

// Resuming starts the two totals from zero, while pausing leaves them readable. m_fireworksActive
// is not touched, so a show that is still running goes on counting in the new session.
void AnalyticsManager::OnSessionState(const ApplicationEvents::SessionStateChanged& e) {
    m_gameUserSessionPaused = e.paused;
    if (!e.paused) m_totalGameTime = m_totalFireworksTime = 0;
}

// In the first session the starting gems are reported as gained with the reason "initial". A
// missing or zero balance sends nothing. The record's other totals are not changed by this report.
void AnalyticsManager::OnPlayerDataLoaded() {
    if (m_playerService && m_playerService->IsFirstSession()) {
        const auto& balances = m_playerService->Progress().obscuredCurrencies;
        const auto* gems = balances ? balances->TryGet(Currency::Gems) : nullptr;
        if (gems && *gems > 0) Track("CURRENCY_HARD_GAINED", EventData{{"reason", std::string("initial")}, {"value", int64_t{*gems}}});
    }
    // Delivers the answer that OnConfigClientIdResolved parked. Clearing the mark makes this
    // happen once per answer, so a later load does not write the same value again.
    if (m_setConfigClient && m_playerService) {
        m_setConfigClient = false;
        m_playerService->AnalyticsUserData().configClientIdResolvedOnClient = m_configClientIdResolvedOnClient;
    }
}

// Gives an empty text when there is no parks manager or no current park. Reports that use it then
// carry an empty "park_id", and some callers take the empty text as a sign to send nothing.
std::string AnalyticsManager::CurrentParkId() const {
    const auto* park = m_parks ? m_parks->CurrentPark() : nullptr;
    return park ? park->id : std::string();
}

// Takes the park type as a number, so callers cast the enum. Without a current park the answer is
// false for whatever type is asked.
bool AnalyticsManager::CurrentParkIs(int parkType) const {
    const auto* park = m_parks ? m_parks->CurrentPark() : nullptr;
    return park && static_cast<int>(park->parkType) == parkType;
}

// Null until the player's data is loaded. The handlers ask for it again on each event and test it,
// and they do not keep the pointer between events.
AnalyticsUserData* AnalyticsManager::UserData() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->AnalyticsUserData() : nullptr;
}

// Null when the record is not loaded and also when it holds no session, so a handler may have the
// user's record and still get no session. Handlers that write to both test both.
AnalyticsSession* AnalyticsManager::Session() const {
    auto* data = UserData();
    return data ? data->session.get() : nullptr;
}

// ----- loading times -----

void AnalyticsManager::OnStartLoading(const ApplicationEvents::StartAppLoadingTime&) {
    // Set before the first stage is sent, because SendAppLoadingStageTime does nothing while the
    // flag is off.
    m_measureAppLoadingTimes = true;
    Track("APP_LOADING_TIME_START", nullptr);
    BFTLogger::Log("Loading time start", kTag);
    SendAppLoadingStageTime("LoadEngineSplashAndProject");
}

// A stage is named when it ends: the time sent with a stage is the time since the previous one was
// reported.
void AnalyticsManager::OnStageLoading(const ApplicationEvents::StageAppLoadingTime& e) { SendAppLoadingStageTime(e.stageId); }

// Reports how long a loading stage took, without the time the app spent in the background. With
// the last stage at second 10, 3 seconds in the background and now second 18, the stage took 18 -
// 10 - 3 = 5 seconds. The name "AppBackground" is special: it reports the background time itself.
void AnalyticsManager::SendAppLoadingStageTime(const std::string& stageId) {
    if (!m_measureAppLoadingTimes) return;
    const float now = Engine::Time::realtimeSinceStartup();
    float stageTime;
    // A background spell does not end the running stage, so m_timeLatestStage stays. The spell is
    // added to the stage's own sum, which the next real stage subtracts, and to the total, which
    // OnFinishLoading subtracts.
    if (stageId == "AppBackground") {
        stageTime = now - m_timeMoveToBackground;
        m_timeMoveToBackground = 0;
        m_timeInBackgroundInCurrentStage += stageTime;
        m_totalBackgroundTime += stageTime;
    } else {
        stageTime = now - m_timeLatestStage - m_timeInBackgroundInCurrentStage;
        // If taking off the background time goes below zero, the full time since the last stage is
        // sent instead, so no negative duration is reported.
        if (stageTime < 0) stageTime = now - m_timeLatestStage;
        m_timeLatestStage = now;
        // The sum belongs to the stage just reported. Keeping it would take the same background
        // time off the next stage too.
        m_timeInBackgroundInCurrentStage = 0;
    }
    Track("APP_LOADING_TIME_STAGE", EventData{{"stage", stageId}, {"time", stageTime}});
    BFTLogger::Log(fmt::format("Stage={}, time={}, background time: {}", stageId, stageTime, m_totalBackgroundTime), kTag);
}

// Measures background time while the app is loading. It works on the change of state: a repeated
// pause does not move the start time, and a repeated resume sends nothing. Paused at second 12 and
// resumed at 15, the spell is reported as 3 seconds.
void AnalyticsManager::OnApplicationPaused(const ApplicationEvents::ApplicationPaused& e) {
    BFTLogger::Log(e.paused ? "True" : "False", kTag);
    if (m_measureAppLoadingTimes) {
        if (m_applicationPaused && !e.paused) SendAppLoadingStageTime("AppBackground");
        else if (!m_applicationPaused && e.paused) m_timeMoveToBackground = Engine::Time::realtimeSinceStartup();
    }
    // Kept up to date even when nothing is being measured, so that a measurement starting later
    // compares against the true state.
    m_applicationPaused = e.paused;
}

// Ends the measurement and sends two figures: the time since start-up and the same without the
// background time. At second 20 with 3 seconds in the background they are 20 and 17. A further
// finish event without a new start sends nothing.
void AnalyticsManager::OnFinishLoading(const ApplicationEvents::FinishAppLoadingTime&) {
    if (!m_measureAppLoadingTimes) return;
    m_measureAppLoadingTimes = false;
    const float t = Engine::Time::realtimeSinceStartup();
    Track("APP_LOADING_TIME_FINISH", EventData{{"time", t}});
    Track("APP_LOADING_TIME_REAL", EventData{{"realtime", t - m_totalBackgroundTime}});
    // The marks go back to zero after both reports, and m_totalBackgroundTime is not among them.
    m_timeMoveToBackground = m_timeInBackgroundInCurrentStage = m_timeLatestStage = 0;
    BFTLogger::Log(fmt::format("Loading time finish: time = {}", Engine::Time::realtimeSinceStartup()), kTag);
}

void AnalyticsManager::OnLoadingAnimation(const GameEvents::LoadingAnimationRequest& e) {
    if (!m_ready) return;
    // Loading animations may overlap, so they are counted rather than kept as a flag. After two
    // shows and one hide the count is 1 and the interruption stays on; the second hide brings it
    // to 0 and turns it off.
    m_sessionBlockEventsCounter += e.show ? 1 : -1;
    if (m_tracker) m_tracker->SetInterruptionToken(m_sessionBlockEventsCounter > 0);
}

// ----- currency accounting -----

void AnalyticsManager::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    // A spend names what it paid for; its report below reads it as it reads the upgrade's ride.
    for (const char* key : {Currencies::kPaidForRide, Currencies::kPaidForArea})
        if (auto id = MetadataText(e.metadata, key)) AddTempParams(key, *id);
    // The balances are sorted by what the current park calls its soft, hard and special currency,
    // so without an available park nothing below can be counted. The ids above are parked before
    // this check.
    if (!m_currencies || !m_currencies->IsCurrentParkAvailable()) return;
    // An ended park's balance set to 0 is neither gained nor spent.
    if (e.reason == CurrencyReason::ParkFinished) return;
    auto* session = Session();
    auto* user = UserData();
    // Session and record are raised together. If either is missing, the change is neither counted
    // nor reported.
    if (!session || !user) return;
    // A currency is placed by comparing it with the park's three in the order soft, hard, special.
    // One that is none of them falls through without a counter or a report.
    const auto& park = m_currencies->CurrentPark();
    const int64_t delta = e.delta;
    // On the world map the spends and the hard currency gains are reported under the fixed name
    // "WorldMap" instead of a park's id.
    const std::string parkId = m_parks && m_parks->InWorldMap() ? std::string("WorldMap") : CurrentParkId();
    auto& s = *session;
    if (e.currency == park.SoftCurrency()) {
        if (delta >= 1) {
            // The two totals rise before the reason is looked at, so they hold gains whose reason
            // has no counter of its own.
            s.soft_gained += delta;
            user->total_soft_gained += delta;
            // Stays empty for most reasons, and an empty reason sends no event. Just the soft
            // currency purchase, the wishing well and the fireworks festival set it. The frequent
            // small incomes are therefore found in the counters and do not flood the events.
            std::string reason;
            switch (e.reason) {
                case CurrencyReason::EntranceIncome: s.entrance_gained += delta; break;
                // Ride income and the photo booth share one counter, so the two cannot be told
                // apart later.
                case CurrencyReason::AttractionIncome:
                case CurrencyReason::PhotoBooth: s.rides_gained += delta; break;
                case CurrencyReason::Cheat: s.soft_cheated += delta; break;
                case CurrencyReason::ExitShop: s.exit_shop_gained += delta; break;
                case CurrencyReason::FoodStandIncome: s.soft_food_gained += delta; break;
                case CurrencyReason::OfflineIncome:
                case CurrencyReason::OfflineIncomeGemsMultiplied: s.soft_gained_offline_income += delta; break;
                case CurrencyReason::SoftConvertion: s.soft_paid_conversion += delta; break;
                case CurrencyReason::Gacha: s.soft_gacha += delta; break;
                case CurrencyReason::Cinema: s.soft_gained_cinema += delta; break;
                // Soft currency from an offer and from an exchange of hard currency, handled
                // further down, land in the same counter. The exchange also sends an event.
                case CurrencyReason::Offer: s.soft_purchased += delta; break;
                case CurrencyReason::AdsOfflineTime: s.soft_gained_offline_ads += delta; break;
                case CurrencyReason::FriendReferral: s.soft_gained_friend_referral += delta; break;
                case CurrencyReason::TaskCompletedReward: s.soft_gained_taskboard_claim += delta; break;
                case CurrencyReason::TaskRoadReward: s.soft_gained_taskboard_progress += delta; break;
                case CurrencyReason::BigShowNotes: s.soft_gained_big_show_notes += delta; break;
                case CurrencyReason::BigShowSequence: s.soft_gained_big_show_notes_sequence += delta; break;
                case CurrencyReason::SendResources: s.soft_gained_send_resources += delta; break;
                // A like raises two counters: the amount of currency and the number of likes
                // collected.
                case CurrencyReason::Like:
                    s.soft_gained_likes += delta;
                    s.likes_collected += 1;
                    break;
                case CurrencyReason::Purchase:
                case CurrencyReason::VIP:
                // The edition's own rewards that pay soft currency.
                case CurrencyReason::Mission:
                case CurrencyReason::EvolutionReward:
                case CurrencyReason::ParkGoals:
                case CurrencyReason::AttractionShardAction:
                case CurrencyReason::RoadGachaBox:
                case CurrencyReason::PiggyBank:
                case CurrencyReason::GoldenVault:
                case CurrencyReason::MoneyVault:
                case CurrencyReason::Builders:
                case CurrencyReason::HackEvent:
                case CurrencyReason::VIPDaily:
                case CurrencyReason::Share:
                case CurrencyReason::Investor:
                case CurrencyReason::Tournament:
                case CurrencyReason::CDK:
                case CurrencyReason::CreatShortcut:
                case CurrencyReason::PassRewardNormal:
                case CurrencyReason::PassRewardSuper:
                case CurrencyReason::OpenGift:
                // The end of a group of cases that share one counter. A new reason that pays soft
                // currency has to be added to this group or get a case of its own, or it ends in
                // the default branch and is logged as an error.
                case CurrencyReason::UnlockVisitor: s.soft_gained_other += delta; break;
                case CurrencyReason::SoftPurchase:
                    s.soft_purchased += delta;
                    reason = "hard_currency_exchange";
                    break;
                case CurrencyReason::WishingWell: {
                    // The metadata says which well paid. The id is compared as a whole, so
                    // "wishing_well_2" is not taken for "wishing_well". With no id or an unlisted
                    // one, the per-well counters stay as they are, but the event is still sent
                    // because the reason is set below.
                    if (auto well = MetadataText(e.metadata, "well_id")) {
                        if (*well == "wishing_well") s.soft_gained_wishing_well += delta;
                        else if (*well == "wishing_well_2") s.soft_gained_wishing_well_2 += delta;
                        else if (*well == "wishing_well_3") s.soft_gained_wishing_well_3 += delta;
                    }
                    reason = "wishing_well";
                    break;
                }
                case CurrencyReason::FireworksFestival:
                    s.soft_gained_fireworks += delta;
                    reason = "fireworks_festival";
                    break;
                default:
                    // The session and overall totals already hold the amount at this point; what
                    // is missing is its place in the breakdown by reason.
                    BFTLogger::LogError("Unhandled reason: " + std::string(Currencies::ToString(e.reason)), kTag);
                    break;
            }
            // This report names the park given in the currency event, unlike the spend report,
            // which uses the park worked out above.
            if (!reason.empty()) Track("CURRENCY_SOFT_GAINED", EventData{{"reason", reason}, {"value", delta}, {"park_id", e.parkId}});
        } else {
            // Spends arrive as negative changes and are counted and reported as positive amounts:
            // a change of -250 becomes 250.
            const int64_t spent = -delta;
            s.soft_spent += spent;
            user->total_soft_spent += spent;
            user->soft_purchases_count += 1;
            // Sorts the spend by purpose. Unlike a gain, a reason without a case is passed over
            // without a log line; the total and the event still hold it.
            switch (e.reason) {
                case CurrencyReason::AttractionUnlock: s.soft_spent_rides_unlock += spent; break;
                case CurrencyReason::AttractionUpgrade: s.soft_spent_ride_upgrades += spent; break;
                case CurrencyReason::AreaExpansion: s.soft_spent_area_unlock += spent; break;
                case CurrencyReason::ExitShop: s.exit_shop_refunds += spent; break;
                case CurrencyReason::DecorationPlaced: s.soft_spent_decorations += spent; break;
                case CurrencyReason::FoodPlaced: s.soft_spent_shops_placed += spent; break;
                case CurrencyReason::Evolution: s.soft_spent_evolutions += spent; break;
                case CurrencyReason::WishingWell: s.soft_spent_well_fee_upgrade += spent; break;
                case CurrencyReason::EntranceUpgrade: s.soft_spent_entrance_upgrades += spent; break;
                case CurrencyReason::ShopUpgrade: s.soft_spent_shops_upgrades += spent; break;
                case CurrencyReason::ServiceUpgrade: s.soft_spent_services_upgrades += spent; break;
                case CurrencyReason::ServicePlaced: s.soft_spent_services_placed += spent; break;
                case CurrencyReason::PersistentParkBought: s.soft_spent_winter_park_unlock += spent; break;
                default: break;
            }
            // GetReason is handed the parked values as well as the reason, because
            // OnBuildingUpgraded leaves the upgraded module's reason there.
            EventData p{{"reason", GameAnalyticsTracker::GetReason(e.reason, m_tempParams)}, {"value", spent}, {"park_id", parkId}};
            // A spend without a category in its metadata is sent with the text "none category", so
            // the key is present in every soft currency spend.
            p.Set("category", MetadataText(e.metadata, "category").value_or("none category"));
            // Takes the ride id and removes it, so it names this spend and not a later one.
            AddFromTempParams("ride_id", p, true);
            Track("CURRENCY_SOFT_SPENT", p);
        }
    } else if (e.currency == park.HardCurrency()) {
        if (delta > 0) {
            user->total_hard_gained += delta;
            switch (e.reason) {
                case CurrencyReason::Purchase: {
                    auto rewardId = MetadataText(e.metadata, "reward_id");
                    // The pack is recognised by a digit in the reward id. The digits 1 to 6 are
                    // tried in rising order, with i = 2 looking for "3" and leading to the third
                    // counter. The first one found wins, so an id with both a 2 and a 5 counts for
                    // pack 2. An id with none of them raises just the overall total.
                    if (rewardId && !rewardId->empty()) {
                        int64_t* counters[] = {&s.hard_gained_purchase_gems1, &s.hard_gained_purchase_gems2, &s.hard_gained_purchase_gems3,
                                               &s.hard_gained_purchase_gems4, &s.hard_gained_purchase_gems5, &s.hard_gained_purchase_gems6};
                        for (int i = 0; i < 6; ++i)
                            if (rewardId->find(static_cast<char>('1' + i)) != std::string::npos) {
                                *counters[i] += delta;
                                // Leaves the search loop; the break after it leaves the switch.
                                break;
                            }
                    }
                    break;
                }
                // From here on the gains by source are session counters. A source without a case
                // is still in total_hard_gained and in the event sent below.
                case CurrencyReason::EvolutionReward: s.hard_gained_evolution += delta; break;
                case CurrencyReason::Cinema: s.hard_gained_cinema += delta; break;
                case CurrencyReason::PiggyBank: s.hard_gained_piggy += delta; break;
                case CurrencyReason::TaskCompletedReward: s.hard_gained_task_board_claim += delta; break;
                case CurrencyReason::TaskRoadReward: s.hard_gained_task_board_progress += delta; break;
                case CurrencyReason::VIP: s.hard_gained_vip_club_instant += delta; break;
                case CurrencyReason::VIPDaily: s.hard_gained_vip_club_daily += delta; break;
                case CurrencyReason::Tournament: s.hard_gained_leaderboard += delta; break;
                case CurrencyReason::Gacha: {
                    auto gachaId = MetadataText(e.metadata, "gacha_id");
                    if (!gachaId || gachaId->empty()) break;
                    // Tested before the size, so a chest whose id mentions an expansion is counted
                    // there whatever size its id also names.
                    if (gachaId->find("expansion") != std::string::npos) {
                        s.hard_gained_gacha_expansions += delta;
                        break;
                    }
                    // A missing state is read as 3. State 0 picks the free counters, 1 the ad
                    // counters, and 2 and 3 the paid ones, so a chest that does not tell its state
                    // counts as paid.
                    const int state = MetadataValue<int>(e.metadata, "box_state").value_or(3);
                    // The size comes from a word in the id, and the loop stops at the first hit.
                    // An id with "medium" in it gives size 1; with state 1 the gain goes to
                    // hard_gained_gacha_medium_ad_chest.
                    int size = -1;
                    const char* sizes[] = {"small", "medium", "big"};
                    for (int i = 0; i < 3 && size < 0; ++i)
                        if (gachaId->find(sizes[i]) != std::string::npos) size = i;
                    // With no size word or a state outside 0 to 3 there is no counter to pick, and
                    // the arrays below must not be indexed. The break leaves the switch, so the
                    // event is still sent.
                    if (size < 0 || state > 3 || state < 0) break;
                    // These three arrays are indexed by the size found above, so they have to stay
                    // in the order small, medium, big.
                    int64_t* free_[] = {&s.hard_gained_gacha_small_free_chest, &s.hard_gained_gacha_medium_free_chest, &s.hard_gained_gacha_big_free_chest};
                    int64_t* ads[] = {&s.hard_gained_gacha_small_ad_chest, &s.hard_gained_gacha_medium_ad_chest, &s.hard_gained_gacha_big_ad_chest};
                    int64_t* paid[] = {&s.hard_gained_gacha_small_chest, &s.hard_gained_gacha_medium_chest, &s.hard_gained_gacha_big_chest};
                    *(state == 0 ? free_ : state == 1 ? ads : paid)[size] += delta;
                    break;
                }
                default: break;
            }
            EventData p{{"reason", GameAnalyticsTracker::GetReason(e.reason, m_tempParams)}, {"value", delta}, {"park_id", parkId}};
            AddFromTempParams("ride_id", p, true);
            Track("CURRENCY_HARD_GAINED", p);
        } else {
            // The change is negative, so subtracting it raises the total: -40 adds 40.
            user->total_hard_spent -= delta;
            user->hard_purchases_count += 1;
            // Gems spent in a special park are also summed for the tournament report, and
            // OnTournamentFinished sets that sum back to zero.
            if (CurrentParkIs(static_cast<int>(ParksSystem::ParkType::Special))) user->total_event_gems_purchases -= delta;
            // Counts the boosters bought. OnSpecialParkFinished reports the count and resets it.
            if (e.reason == CurrencyReason::EventIncomeBooster) user->income_booster_activated += 1;
            EventData p{{"reason", GameAnalyticsTracker::GetReason(e.reason, m_tempParams)}, {"value", -delta}, {"park_id", parkId}};
            AddFromTempParams("ride_id", p, true);
            Track("CURRENCY_HARD_SPENT", p);
        }
    } else if (e.currency == park.SpecialCurrency()) {
        // Special currency is counted but sends no event in either direction. Gains go to the
        // session, and those earned from park goals also go to the record, where
        // OnSpecialParkFinished reads and clears them.
        if (delta >= 1) {
            s.special_currency_gained += delta;
            if (e.reason == CurrencyReason::ParkGoals) user->special_currency_gained += delta;
            return;
        }
        const int64_t spent = -delta;
        s.special_currency_spent += spent;
        switch (e.reason) {
            case CurrencyReason::AttractionUnlock:
            case CurrencyReason::Evolution: {
                // The ride was parked by an earlier event or by this spend's own metadata. Without
                // it there is no telling which ride was paid for, and just the total is raised.
                const auto* ride = m_tempParams.Find("ride_id");
                if (!ride) break;
                const auto id = VModules::Analytics::ValueText(*ride).value_or("");
                // Unlocking and evolving a ride are kept apart, so the flag picks one of the
                // ride's two counters. A ride other than the two named here is held in the total
                // alone.
                const bool unlock = e.reason == CurrencyReason::AttractionUnlock;
                if (id == "haunted") (unlock ? s.special_currency_spent_haunted_house : s.special_currency_spent_haunted_evolve) += spent;
                else if (id == "space_attack") (unlock ? s.special_currency_spent_space_attack : s.special_currency_spent_space_attack_evolve) += spent;
                // This branch sends no report that would take the ride id away, so it is erased by
                // hand. Left in place, it would be attached to the next soft or hard currency
                // change.
                m_tempParams.Erase("ride_id");
                break;
            }
            case CurrencyReason::AreaExpansion: {
                // The same pattern for an area: its parked id chooses the counter and is then
                // erased, also when the id is not one of the three listed.
                const auto* area = m_tempParams.Find("park_expansion_id");
                if (!area) break;
                const auto id = VModules::Analytics::ValueText(*area).value_or("");
                if (id == "expansion_9") s.special_currency_spent_area_9 += spent;
                else if (id == "expansion_11") s.special_currency_spent_area_11 += spent;
                else if (id == "expansion_13") s.special_currency_spent_area_13 += spent;
                m_tempParams.Erase("park_expansion_id");
                break;
            }
            case CurrencyReason::FoodPlaced: s.special_currency_spent_shops += spent; break;
            case CurrencyReason::WishingWell: s.special_currency_spent_well_fee_upgrade += spent; break;
            case CurrencyReason::FireworksFestival: s.special_currency_spent_fireworks_duration += spent; break;
            case CurrencyReason::BigShowImprove: s.special_currency_spent_big_show_improve += spent; break;
            case CurrencyReason::BigShowRenovate: s.special_currency_spent_big_show_renovate += spent; break;
            default: break;
        }
    }
}

// ----- park, buildings and world map -----

void AnalyticsManager::OnPreviewBuilding(const GameEvents::PreviewBuilding& e) {
    // Other categories are previewed without a report.
    if (!e.building || e.building->category != ParkBuildings::BuildingCategory::Attraction) return;
    Track("PARK_RIDE_PRESSED", EventData{{"ride_id", e.building->id}, {"park_id", CurrentParkId()}, {"rarity", RarityName(e.building->rarity)}});
}

// Reports a building set down in the park, under its analytics id. The build time is cast to a
// whole number, which cuts off a fraction instead of rounding it.
void AnalyticsManager::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!e.building) return;
    const auto& r = *e.building;
    Track("PARK_RIDE_PLACED", EventData{{"ride_id", r.analyticsId},
                                        {"duration", static_cast<int32_t>(static_cast<float>(r.buildTime))},
                                        {"type", TypeName(r.type)},
                                        {"park_id", CurrentParkId()},
                                        {"rarity", RarityName(r.rarity)},
                                        {"category", CategoryName(r.category)}});
}

// Reports the end of construction, with the slot and with whether the timer ran out or was
// skipped. BuildingUnlockedRow sends the same event name for unlocks without construction.
void AnalyticsManager::OnBuildingBuilt(const GameEvents::BuildingBuilt& e) {
    if (!e.buildingConfig) return;
    const auto& r = *e.buildingConfig;
    Track("PARK_RIDE_UNLOCKED", EventData{{"place", int32_t{e.slotIndex}},
                                          {"ride_id", r.analyticsId},
                                          {"reason", std::string(e.skipped ? "timer_skipped" : "timer_finished")},
                                          {"park_id", CurrentParkId()},
                                          {"rarity", RarityName(r.rarity)},
                                          {"category", r.menuTabId}});
}

// Shared by OnBuildingUnlocked and OnParkExpanded for unlocks that have neither a slot nor a
// timer. The two fields are sent as "none", so "place" is a text here and a number in the report
// from OnBuildingBuilt.
void AnalyticsManager::BuildingUnlockedRow(const Row& r) {
    Track("PARK_RIDE_UNLOCKED", EventData{{"place", std::string("none")},
                                          {"ride_id", r.analyticsId},
                                          {"reason", std::string("none")},
                                          {"park_id", CurrentParkId()},
                                          {"rarity", RarityName(r.rarity)},
                                          {"category", r.menuTabId}});
}

// Rides are skipped because their PARK_RIDE_UNLOCKED comes from OnBuildingBuilt when construction
// ends; reporting them here too would send the event twice for one ride.
void AnalyticsManager::OnBuildingUnlocked(const GameEvents::BuildingUnlocked& e) {
    if (!e.building || e.building->category == ParkBuildings::BuildingCategory::Attraction) return;
    BuildingUnlockedRow(*e.building);
}

void AnalyticsManager::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    // The upgrade's payment is announced next: its report names the ride and the module's reason.
    AddTempParams("ride_id", e.rideId);
    // Overwritten by the next upgrade. It is handed to GetReason when a currency change is
    // reported.
    AddTempParams("ride_upgrade_reason", e.upgradeReason);
    auto* s = Session();
    if (!s || !e.buildingConfig) return;
    const auto& r = *e.buildingConfig;
    // Food stands have the category Decoration and are told apart by their type. An upgrade of
    // another kind of decoration raises none of the three counters.
    if (r.category == ParkBuildings::BuildingCategory::Attraction) ++s->total_rides_upgrades;
    else if (r.category == ParkBuildings::BuildingCategory::Services) ++s->total_services_upgrades;
    else if (r.category == ParkBuildings::BuildingCategory::Decoration && r.type == ParkBuildings::BuildingType::Food) ++s->total_food_upgrades;
}

// Counts the expansion and reports it together with what it opens. Without the player's record
// nothing is sent, not even the unlocks, because the order number comes from that record.
void AnalyticsManager::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    auto* user = UserData();
    if (!user) return;
    // Raised before the report, so "order" includes this area: a record standing at 3 sends 4.
    user->current_expansion += 1;
    Track("PARK_AREA_UNLOCKED", EventData{{"id", e.id}, {"order", int32_t{user->current_expansion}}, {"park_id", CurrentParkId()}});
    // The counter rises by one per expansion, so testing for exactly 2 lets this through once, at
    // the step from 1 to 2.
    if (user->current_expansion == 2) {
        // The end of the tutorial for the attribution and app-analytics services.
        EventData empty;
        // The same event goes out twice, addressed to one service each time. The parameters are an
        // empty set and not null.
        Track("TUTORIAL_STEP_COMPLETED", empty, Endpoint::ADJUST);
        Track("TUTORIAL_STEP_COMPLETED", empty, Endpoint::FIREBASE);
    }
    // Decorations and services the new area opens.
    if (const auto* unlocks = m_buildings ? m_buildings->GetBuildingExpansionUnlocks() : nullptr)
        for (const auto& [id, level] : *unlocks) {
            // The table pairs a building id with the expansion level that opens it, so the rows of
            // other levels are passed over.
            if (level != e.level) continue;
            // The row may be null for an id that is not found, and the next line tests that. Rides
            // are left out for the same reason as in OnBuildingUnlocked.
            const auto* row = m_buildings->GetBuilding(id, false);
            if (row && row->category != ParkBuildings::BuildingCategory::Attraction) BuildingUnlockedRow(*row);
        }
}

// A preview ends in one of two ways, and both use the same event name: "purchase" here, "close"
// when OnCancelPreviewExpansion hears that it was given up.
void AnalyticsManager::OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded& e) {
    Track("AREA_EXPANSION_PREVIEW", EventData{{"expansion_id", e.id}, {"result", std::string("purchase")}});
}

void AnalyticsManager::OnCancelPreviewExpansion(const GameEvents::ParkCancelPreviewExpansionEvent& e) {
    // Without the area's info there is no id to report, so the closing goes unreported.
    if (!e.toParkExpansionInfo) return;
    Track("AREA_EXPANSION_PREVIEW", EventData{{"expansion_id", e.toParkExpansionInfo->Id}, {"result", std::string("close")}});
}

void AnalyticsManager::OnDragFinished(const GameEvents::DraggableDragFinished& e) {
    Track("PARK_OBJECT_MOVED", EventData{{"type", e.analyticsType}, {"park_id", CurrentParkId()}});
}

void AnalyticsManager::OnBuildingRemoved(const GameEvents::BuildingRemoved& e) {
    if (!e.buildings) return;
    Track("PARK_RIDE_STASHED",
          EventData{{"ride_id", e.buildings->analyticsId}, {"park_id", CurrentParkId()}, {"rarity", RarityName(e.buildings->rarity)}});
}

// Reports a finished evolution. An event with an empty list or without a building row is ignored,
// which also makes the call to front() below valid.
void AnalyticsManager::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (e.evolutions.empty() || !e.buildingConfig) return;
    const auto& r = *e.buildingConfig;
    if (auto* user = UserData(); user && r.category == ParkBuildings::BuildingCategory::Attraction) {
        // The overall count covers rides in whatever park; the two below split off the special and
        // the main park. OnSpecialParkFinished resets the special park's count, while the overall
        // one goes on.
        ++user->evolutions_total_number;
        if (CurrentParkIs(static_cast<int>(ParksSystem::ParkType::Special))) ++user->event_total_evolutions;
        if (CurrentParkIs(static_cast<int>(ParksSystem::ParkType::Main))) ++user->main_total_evolutions;
    }
    // The stage is read from the first building in the list, and a null entry there gives stage 0.
    const int32_t stage = e.evolutions.front() ? e.evolutions.front()->evolutionStep() : 0;
    Track("PARK_RIDE_EVOLVED", EventData{{"ride_id", r.analyticsId},
                                         {"stage", stage},
                                         {"module", e.moduleUnlockAnalyticReason},
                                         {"park_id", CurrentParkId()},
                                         {"rarity", RarityName(r.rarity)}});
}

void AnalyticsManager::OnParkNameChanged(const GameEvents::ParkNameChanged& e) {
    Track("PARK_PARK_NAME", EventData{{"result", std::string(e.randomGeneration ? "random_generation" : "type")}, {"park_id", CurrentParkId()}});
}

// The event is sent even when the record is not loaded; the count of parks is then not raised.
void AnalyticsManager::OnNewParkBought(const GameEvents::NewParkBoughtEvent& e) {
    if (auto* user = UserData()) ++user->parks_unlocked;
    Track("NEW_PARK_UNLOCKED", EventData{{"park_id", e.parkId}});
}

void AnalyticsManager::OnWorldMapUnlocked(const GameEvents::WorldMapUnlockedEvent&) { Track("WORLD_MAP_UNLOCKED", nullptr); }

// A press that does not say where it came from is sent as "none", and one without a park takes the
// current park's id. The result is passed on as it comes.
void AnalyticsManager::OnWorldMapPressed(const GameEvents::WorldMapPressedEvent& e) {
    Track("WORLD_MAP_PRESSED", EventData{{"source", e.source.empty() ? std::string("none") : e.source},
                                         {"park_id", e.parkId.empty() ? CurrentParkId() : e.parkId},
                                         {"result", e.result}});
}

// ----- mascots and collection -----

void AnalyticsManager::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    // The id here comes from a config row, while OnMascotRemoved asks the placed mascot for its
    // own. A null mascot sends nothing in both.
    if (e.mascot) Track("MASCOTS_MASCOTS_PLACED", EventData{{"mascot_id", e.mascot->id}});
}
void AnalyticsManager::OnMascotRemoved(const GameEvents::MascotRemoved& e) {
    if (e.mascot) Track("MASCOTS_MASCOTS_STASHED", EventData{{"mascot_id", e.mascot->MascotId()}});
}
void AnalyticsManager::OnGetMoreMascots(const GameEvents::GetMoreMascotsTapped&) {
    Track("MASCOTS_SCREEN_PRESSED", EventData{{"result", std::string("get_mascots")}});
}
void AnalyticsManager::OnGetMoreBuildings(const GameEvents::GetMoreBuildingsTapped&) {
    Track("RIDES_SCREEN_PRESSED", EventData{{"result", std::string("get")}});
}
// One event serves both collections, and its flag chooses between the mascot and the ride event
// name. OnCollectionChanged does the same for opening.
void AnalyticsManager::OnCollectionClosed(const GameEvents::CollectionScreenClosed& e) {
    Track(e.mascot ? "MASCOTS_SCREEN_PRESSED" : "RIDES_SCREEN_PRESSED", EventData{{"result", std::string("close")}});
}
void AnalyticsManager::OnCollectionChanged(const GameEvents::CollectionScreenChanged& e) {
    Track(e.collectionMascot ? "MASCOTS_SCREEN_SHOWN" : "RIDES_SCREEN_SHOWN", nullptr);
}

// ----- fireworks -----

void AnalyticsManager::OnFireworksReady(const GameEvents::FireworksReady&) { Track("FIREWORKS_FIREWORKS_AVAILABLE", nullptr); }
void AnalyticsManager::OnFireworksOpenSpinner(const GameEvents::FireworksOpenSpinner& e) {
    Track("FIREWORKS_FIREWORKS_LAUNCH", EventData{{"type", e.reason}});
}
void AnalyticsManager::OnFireworksLaunch(const GameEvents::FireworksLaunch& e) {
    // From now on Tick adds frame time to the fireworks total, until OnFireworksFinished clears
    // the flag. It is set whether or not the event can be sent.
    m_fireworksActive = true;
    // A show without a cooldown reports 0 for it, and the multiplied flag goes as the number 1 or
    // 0.
    Track("PARK_FIREWORKS_STARTED", EventData{{"booster", int32_t{e.booster}},
                                              {"cooldown", e.cooldown ? static_cast<float>(*e.cooldown) : 0.0f},
                                              {"duration", e.serviceTime},
                                              {"multiplied", int32_t{e.multiplied ? 1 : 0}},
                                              {"park_id", CurrentParkId()}});
}
void AnalyticsManager::OnFireworksFinished(const GameEvents::FireworksFinished&) { m_fireworksActive = false; }

// ----- screens, popups and the tutorial -----

void AnalyticsManager::OnTutorialShown(const GameEvents::OnTutorialShown& e) {
    // Counts tutorial screens in the record, while the popup variant reported from OnPopupStatus
    // sends the same event without raising this count.
    if (auto* user = UserData()) ++user->tutorial_times;
    Track("TUTORIAL_SCREEN_SHOWN", EventData{{"stage", e.analyticsId}});
}

void AnalyticsManager::OnPopupStatus(const Popups::PopupStatusChanged& e) {
    using Popups::Popup;
    // Empty when no special park is available. The helper below then sends nothing, since its
    // report is about that park and not about the current one.
    const std::string special = m_parks ? m_parks->SpecialParkAvailable() : std::string();
    auto specialParkPopup = [&](const char* name, bool shown) {
        if (special.empty()) return;
        Track("EVENT_PARK_POPUP", EventData{{"screen", std::string(name)}, {"result", std::string(shown ? "go" : "close")}, {"park_id", special}});
    };
    // Closing matters for the three special park popups alone; they report "close" here and "go"
    // when they open. The closing of other popups ends at the return.
    if (!e.active) {
        if (e.type == Popup::SpecialParkGoals) specialParkPopup("SpecialParkGoals", false);
        else if (e.type == Popup::SpecialParkResults) specialParkPopup("SpecialParkResults", false);
        else if (e.type == Popup::SpecialParkWelcome) specialParkPopup("SpecialParkWelcome", false);
        return;
    }
    auto screen = [&](const char* reason) { Track("SCREEN_SCREEN_SHOWN", EventData{{"reason", std::string(reason)}}); };
    switch (e.type) {
        case Popup::Settings: screen("settings"); break;
        case Popup::Shop: {
            // Without a current park the shop's opening is not reported.
            if (CurrentParkId().empty()) break;
            // Where it was opened from rides in its request.
            if (auto from = MetadataText(e.metadata, Shops::OPEN_SHOP_REASON)) {
                EventData p{{"from", *from}, {"park_id", CurrentParkId()}};
                Track("SHOP_SCREEN_SHOWN", p);
            } else {
                // When the request does not say where the shop was opened from, the event goes out
                // with no fields at all, not even the park.
                Track("SHOP_SCREEN_SHOWN", nullptr);
            }
            break;
        }
        case Popup::SkipTimer:
            // The busy builders' popup is reported twice, as a general screen and as a builders'
            // screen, so both series stay complete.
            screen("builders_busy");
            Track("BUILDERS_SCREEN_SHOWN", EventData{{"screen", std::string("builders_busy")}});
            break;
        case Popup::BuildersHutNew: Track("BUILDERS_SCREEN_SHOWN", EventData{{"screen", std::string("buy_builders_hut")}}); break;
        case Popup::OfferBuildersHut: Track("BUILDERS_SCREEN_SHOWN", EventData{{"screen", std::string("offer")}}); break;
        case Popup::EndOfContent: Track("PARK_COMING_SOON", nullptr); break;
        case Popup::EmotionsTutorial: {
            if (auto stage = MetadataText(e.metadata, "stage")) {
                EventData p{{"stage", *stage}};
                Track("TUTORIAL_SCREEN_SHOWN", p);
            } else {
                Track("TUTORIAL_SCREEN_SHOWN", nullptr);
            }
            break;
        }
        case Popup::LackSoftCurrency: screen("gold_lack"); break;
        case Popup::FireworksSpinner:
        case Popup::FireworksSpinnerResult: screen("hard_lack"); break;
        case Popup::SpecialParkGoals: specialParkPopup("SpecialParkGoals", true); break;
        case Popup::SpecialParkResults: specialParkPopup("SpecialParkResults", true); break;
        case Popup::SpecialParkWelcome: specialParkPopup("SpecialParkWelcome", true); break;
        case Popup::ProgressConflict: Track("CLOUDSAVE_SCREEN_SHOW", nullptr); break;
        case Popup::LoseConnection: screen("connection_lost"); break;
        case Popup::Maintenance: screen("server_down"); break;
        case Popup::RollercoasterOffer:
        case Popup::TowerOffer:
        case Popup::VolcanoOffer:
        // These popups need the product's price and the ride ids from their metadata, which
        // TrackPremiumRideShown collects and checks.
        case Popup::RidesBundleOffer: TrackPremiumRideShown(e); break;
        case Popup::Rateme:
            // The stage is the number of earlier postponements plus one, so the first showing is
            // stage 1. The counter lives in the player's progress, hence the check that it is
            // loaded.
            if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) break;
            Track("POPUP_SCREEN_SHOWN",
                  EventData{{"name", std::string("rateme")},
                            {"screen_stage", int32_t{m_playerService->Progress().laterRateMeCounter + 1}}});
            break;
        case Popup::FriendReferralMenu: {
            // Reset first, so that a menu opened without the metadata entry, or with one that is
            // not a bool, counts as not opened from the HUD. OnReferralPopupResult reads the flag
            // when the popup reports its result.
            m_friendReferralOpenedFromHud = false;
            if (e.metadata)
                if (auto it = e.metadata->find("OpenedFromHUD"); it != e.metadata->end())
                    if (const auto* b = std::any_cast<bool>(&it->second)) m_friendReferralOpenedFromHud = *b;
            break;
        }
        default: break;
    }
}

void AnalyticsManager::OnMenuStatus(const GameEvents::MenuStatusChanged& e) {
    if (e.active && e.type == Menu::MenuElement::Decorations) Track("SCREEN_SCREEN_SHOWN", EventData{{"reason", std::string("decorations_tab")}});
}

// The counterpart of the "builders_busy" screen sent when the SkipTimer popup opens: "press" if
// the skip was bought, "close" if not.
void AnalyticsManager::OnHideSkipTimer(const GameEvents::HideSkipTimerPopupEvent& e) {
    Track("SCREEN_SCREEN_PRESSED", EventData{{"reason", std::string("builders_busy")}, {"result", std::string(e.purchased ? "press" : "close")}});
}

void AnalyticsManager::OnSettingsPressed(const GameEvents::SettingsPopupPressedEvent& e) {
    Track("SCREEN_SCREEN_PRESSED",
          EventData{{"reason", std::string("settings")}, {"result", std::string(e.discordPressed ? "join_discord" : "close")}});
}

void AnalyticsManager::OnMaintenancePressed(const GameEvents::MaintenancePopupPressed& e) {
    Track("SCREEN_SCREEN_PRESSED", EventData{{"reason", std::string("server_down")}, {"result", e.result}});
}

void AnalyticsManager::OnLikeShowed(const GameEvents::LikeShowedEvent&) {
    // Likes shown are counted here for the session without an event. Those collected are counted
    // in OnCurrencyChanged when they pay.
    if (auto* s = Session()) ++s->likes_total;
}

// ----- offers and purchases -----

AnalyticsManager::EventData AnalyticsManager::OfferDictionary(const std::string& offerId, std::optional<Shops::Purchase> purchase,
                                                             double durationInMinutes, bool autoTriggered) {
    // -1 stands for unknown in both fields. They are filled in together or not at all: if one of
    // the two records is missing for the offer, both stay at -1.
    int32_t seen = -1, order = -1;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& offers = m_playerService->Offers();
        const auto* impressions = offers.offerImpressions ? offers.offerImpressions->TryGet(offerId) : nullptr;
        const auto* activation = offers.offerActivationOrder ? offers.offerActivationOrder->TryGet(offerId) : nullptr;
        if (impressions && activation) {
            seen = *impressions;
            order = *activation;
        }
    }
    // Also -1 when unknown, which happens without a purchase, without a verified item list, or
    // when no item in the list matches. 0 would read as a free offer.
    double price = -1;
    if (purchase)
        if (const auto& items = VModules::ShopCore::ShopModule::verifiedItems())
            for (const auto& item : *items)
                if (item.gameItemId == Shops::ToString(*purchase)) price = item.pricePointDecimal.ToDouble();
    // The common fields of the offer events. Callers add "result" themselves, on the stored
    // dictionary or on a copy, depending on whether later events should carry it.
    return EventData{{"offer_id", offerId},
                     {"offer_times_seen", seen},
                     {"offer_activation_order", order},
                     {"offer_price", price},
                     {"autoTriggered", autoTriggered},
                     {"duration", durationInMinutes}};
}

void AnalyticsManager::OnSetupOffer(const GameEvents::SetupOfferContentEvent& e) {
    // The record also guards the next line: it is non-null only when the player service exists and
    // its data is loaded.
    auto* user = UserData();
    if (!user) return;
    auto& offers = m_playerService->Offers();
    // An impression counts for the offer's own record; a double offer keeps its records under its two products' ids.
    auto countImpression = [&](const std::string& id) {
        auto* impressions = offers.offerImpressions ? offers.offerImpressions->TryGet(id) : nullptr;
        auto* activation = offers.offerActivationOrder ? offers.offerActivationOrder->TryGet(id) : nullptr;
        if (impressions && activation) {
            // The count is raised in the stored offers data itself. On the first impression the
            // offer also gets its place among the distinct offers seen: with two seen before, the
            // counter goes to 3 and the activation order becomes 3. Later impressions leave the
            // order alone.
            if (++*impressions == 1) {
                ++user->unique_offers_seen;
                *activation = user->unique_offers_seen;
            }
        } else {
            // An offer without both records is not counted, and no records are created for it
            // here. The popup is still reported, with -1 in both fields.
            BFTLogger::LogWarning("OnSetupOfferContentEvent: offer data is invalid...", kTag);
        }
    };
    if (e.doubleOffer) {
        for (const auto& id : e.doubleOfferIds) {
            countImpression(id);
            std::optional<Shops::Purchase> purchase;
            // The price comes from the config row of the same id. If there is no such row the
            // purchase stays empty and the price is sent as -1.
            if (m_config && m_config->HasData())
                for (const auto& row : m_config->DoubleOffers())
                    if (row.id == id) purchase = row.priceIngame;
            auto offer = OfferDictionary(id, purchase, 0, e.autoTriggered);
            // A double offer shows two products at once, so their dictionaries are kept by id
            // until a press or a purchase tells which one was meant. m_currentOffer holds just one
            // offer and is not changed here.
            m_offerDictionaries[id] = offer;
            Track("OFFER_POPUP_SHOWN", offer);
        }
        return;
    }
    // Counted before the dictionary is built, because OfferDictionary reads the stored count. The
    // first showing is therefore sent with 1 as times seen, not 0.
    countImpression(e.offerId);
    auto offer = OfferDictionary(e.offerId, std::nullopt, 0, e.autoTriggered);
    user->offerId = e.offerId;
    // Kept for the press, the dismissal and the purchase that may follow; OnOfferClosed drops it.
    m_currentOffer = offer;
    Track("OFFER_POPUP_SHOWN", offer);
}

// A press on the offer's plate becomes the current offer without counting an impression, since
// that belongs to the popup's own setup.
void AnalyticsManager::OnOfferPlatePressed(const GameEvents::OfferPlatePressedEvent& e) {
    auto offer = OfferDictionary(e.offerId, e.purchase, e.durationInMinutes, false);
    if (auto* user = UserData()) user->offerId = e.offerId;
    // Stored before the result is added, so the kept dictionary stays free of it and the purchase
    // report does not inherit the plate's result.
    m_currentOffer = offer;
    offer.Set("result", e.result);
    Track("OFFER_POPUP_PRESSED", offer);
}

void AnalyticsManager::OnOfferPressed(const GameEvents::OfferPressedEvent& e) {
    // The press is written into the stored dictionary itself, so a purchase that follows carries it too.
    EventData* stored = m_currentOffer ? &*m_currentOffer : nullptr;
    // The single current offer has priority; the dictionaries of a double offer are searched by id
    // when there is none.
    if (!stored)
        if (auto it = m_offerDictionaries.find(e.offerId); it != m_offerDictionaries.end()) stored = &it->second;
    // Stays empty when nothing is stored under that id, and the press is then reported without
    // fields.
    EventData pressed;
    if (stored) {
        stored->Set("result", e.result);
        pressed = *stored;
    }
    Track("OFFER_POPUP_PRESSED", pressed);
    m_offerDictionaries.erase(e.offerId);
}

// The result goes into a copy, because the offer is still open and a purchase after this answer
// should not carry it.
void AnalyticsManager::OnOfferOneTimeConfirmPressed(const GameEvents::OfferOneTimeConfirmPressedEvent& e) {
    if (!m_currentOffer) return;
    EventData dismissed(*m_currentOffer);
    dismissed.Set("result", e.result);
    Track("OFFER_DISMISS_POPUP", dismissed);
}

// A purchase made after closing is no longer taken for one from this offer. The dictionaries of
// double offers stay in their map, but without m_doubleOfferId OnItemPurchased does not look
// there.
void AnalyticsManager::OnOfferClosed(const GameEvents::OfferClosedEvent&) {
    m_currentOffer.reset();
    m_doubleOfferId.clear();
}

void AnalyticsManager::OnHardcodedOffer(const GameEvents::HardcodedOfferPressed& e) {
    if (auto* user = UserData()) user->offerId = e.id;
    // An empty dictionary is not the same as none: OnItemPurchased finds a current offer and
    // counts an offer purchase, with no fields to describe it.
    m_currentOffer = EventData{};
}

// Remembers which of the two slots was pressed, since the purchase event names the product and not
// the slot. OnItemPurchased uses this id to find the dictionary.
void AnalyticsManager::OnDoubleOfferPressed(const GameEvents::DoubleOfferPurchaseButtonPressedEvent& e) {
    m_doubleOfferId = e.offerId;
    if (auto* user = UserData()) user->offerId = e.offerId;
}

// A purchase outside an offer clears the remembered offer id, so it is not credited to the last
// offer seen. A purchase from an offer leaves the id in place.
void AnalyticsManager::OnPurchaseStarted(const GameEvents::ItemPurchaseStarted& e) {
    if (auto* user = UserData(); user && !e.isOffer) user->offerId.reset();
}

// The fallback is used when the key is not parked and also when its value has no text form.
std::string AnalyticsManager::TempText(const std::string& key, const std::string& fallback) const {
    const auto* value = m_tempParams.Find(key);
    return value ? VModules::Analytics::ValueText(*value).value_or(fallback) : fallback;
}

// Follows the popup for missing gems from showing to hiding. The visible mark is the link to
// OnItemPurchased: a purchase removes it, so when the hide event finds it still there, the player
// closed the popup without buying.
void AnalyticsManager::OnShowLackGems(const GameEvents::ShowLackGemsPopupEvent& e) {
    if (e.show) {
        AddTempParams("instantBuyPopupVisible", true);
        AddTempParams("instantBuyPopupReason", e.reason);
        Track("SCREEN_SCREEN_SHOWN", EventData{{"reason", std::string("hard_lack")}});
        if (!e.listGemOptionsShown) return;
        // The offered tiles are kept so that a purchase can be matched to its tile, which gives
        // the price and the amount for the report.
        m_instantBuyGems = e.listGemOptionsShown;
        const auto& gems = *e.listGemOptionsShown;
        // The report has room for two tiles. With one tile offered, the second is sent with the
        // price "none" and the quantity 0, so the list is not read past its end.
        auto price = [&](size_t i) { return i < gems.size() ? gems[i].priceString : std::string("none"); };
        auto quantity = [&](size_t i) { return i < gems.size() ? gems[i].amount : int64_t{0}; };
        Track("INSTANT_BUY_POPUP_SHOWN", EventData{{"reason", e.reason}, {"gems_1_price", price(0)}, {"gems_1_quantity", quantity(0)},
                                                   {"gems_2_price", price(1)}, {"gems_2_quantity", quantity(1)}});
        return;
    }
    // After a purchase the mark is gone and no "close" is sent, so a popup does not end with both
    // results.
    if (m_tempParams.Contains("instantBuyPopupVisible")) {
        m_tempParams.Erase("instantBuyPopupVisible");
        m_instantBuyGems.reset();
        Track("INSTANT_BUY_POPUP_PRESSED", EventData{{"reason", e.reason}, {"result", std::string("close")},
                                                     {"price", std::string("none")}, {"value", int32_t{0}}});
    }
    // Outside the condition, because the reason has to go in either case; a later popup sets its
    // own.
    m_tempParams.Erase("instantBuyPopupReason");
}

// The report needs the product's store id, which comes from the purchase manager. Until that is
// initialised the purchases wait in a list, which OnPurchaseManagerInitialized works through.
void AnalyticsManager::OnPurchaseFeatureAppeared(const GameEvents::PurchaseFeatureAppeared& e) {
    if (m_purchases && m_purchases->Initialized()) TrackPurchaseFeatureAppeared(e.purchase);
    else m_listPurchasesToTrackFeatureAppeared.push_back(e.purchase);
}

void AnalyticsManager::OnPurchaseManagerInitialized(const GameEvents::PurchaseManagerInitialized&) {
    // Moved into a local list before the loop, so a purchase added while the reports go out cannot
    // disturb the iteration. The clear puts the member into a known empty state, which a move
    // alone does not promise.
    const auto pending = std::move(m_listPurchasesToTrackFeatureAppeared);
    m_listPurchasesToTrackFeatureAppeared.clear();
    for (auto purchase : pending) TrackPurchaseFeatureAppeared(purchase);
}

void AnalyticsManager::TrackPurchaseFeatureAppeared(Shops::Purchase purchase) {
    auto* user = UserData();
    const auto product = m_purchases ? m_purchases->GetProduct(purchase) : std::nullopt;
    if (!user || !product) return;
    // A product already in the counters has been reported before and is skipped. OnOfferPopupShown
    // and OnFeatureAppeared write to the same counters, so a pack seen there under the same id
    // counts as appeared too.
    if (user->stringCounters && user->stringCounters->TryGet(product->storeItemId)) return;
    Track("SHOP_FEATURE_APPEARED", EventData{{"pack", product->storeItemId}, {"park_id", CurrentParkId()}});
    // This mark is what keeps the report from being repeated. An empty id is not marked, so it
    // does not become a key in the counters.
    if (!product->storeItemId.empty()) user->IncreaseStringCounter(product->storeItemId);
}

// Credits a purchase to where it was made. The gem popup comes first if it is visible; otherwise
// it is the current offer, or the double offer whose button was pressed. A purchase that fits none
// of them sends no offer report.
void AnalyticsManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    auto* user = UserData();
    const auto* visible = m_tempParams.Find("instantBuyPopupVisible");
    if (visible && std::get_if<bool>(visible) && *std::get_if<bool>(visible)) {
        // Erased so that the hide event that follows the purchase does not report the popup as
        // closed.
        m_tempParams.Erase("instantBuyPopupVisible");
        if (m_instantBuyGems) {
            const std::string reason = TempText("instantBuyPopupReason", "unknown");
            // The tile with the bought product supplies the price and amount. If no tile matches,
            // nothing is reported, but the popup's state is cleared all the same.
            for (const auto& tile : *m_instantBuyGems)
                if (tile.purchase == e.purchaseId) {
                    Track("INSTANT_BUY_POPUP_PRESSED", EventData{{"reason", reason}, {"result", std::string("purchase")},
                                                                 {"price", tile.priceString}, {"value", tile.amount}});
                    break;
                }
            m_instantBuyGems.reset();
        }
        m_tempParams.Erase("instantBuyPopupReason");
    } else {
        // A double offer's purchase is reported with the dictionary of the slot whose button was pressed.
        const auto doubleOffer = m_doubleOfferId.empty() ? m_offerDictionaries.end() : m_offerDictionaries.find(m_doubleOfferId);
        // The end iterator doubles as "no double offer", so an empty slot id and an id without a
        // dictionary are handled alike.
        const EventData* offer = m_currentOffer ? &*m_currentOffer : doubleOffer != m_offerDictionaries.end() ? &doubleOffer->second : nullptr;
        if (offer) {
            Track("OFFER_OFFER_PURCHASED", EventData(*offer));
            if (user) ++user->total_offers_purchased;
        }
        // The offer is used up by this purchase. Kept, it would be credited with the next purchase
        // as well.
        m_currentOffer.reset();
        if (doubleOffer != m_offerDictionaries.end()) m_offerDictionaries.erase(doubleOffer);
    }
    // Counted whatever the purchase was credited to, as long as the current park is a special one.
    // OnTournamentFinished reports the count and resets it.
    if (user && CurrentParkIs(static_cast<int>(ParksSystem::ParkType::Special))) ++user->total_event_iap_purchased;
}

void AnalyticsManager::OnOfferShown(const GameEvents::OfferShownEvent&) {
    if (auto* user = UserData()) ++user->offersSeen;
}

void AnalyticsManager::OnOfferPopupShown(const GameEvents::OfferPopupShownEvent& e) {
    auto* user = UserData();
    if (!user) return;
    user->offerId.reset();
    // Raised before the report, so "number" includes this showing, and the dereference below
    // relies on the counters existing after this call.
    user->IncreaseStringCounter(e.pack);
    Track("SHOP_FEATURE_SHOWN", EventData{{"pack", e.pack}, {"number", int32_t{(*user->stringCounters)[e.pack]}}, {"park_id", CurrentParkId()}});
}

void AnalyticsManager::OnNoAdsPurchased(const GameEvents::NoAdsPurchasedEvent& e) {
    if (auto* user = UserData()) user->no_ads_purchased = e.noAdsPurchased;
}

void AnalyticsManager::OnFeatureAppeared(const GameEvents::FeatureAppeared& e) {
    auto* user = UserData();
    if (!user) return;
    // Once per feature for the life of the record (a pack already shown in an offer counts as seen).
    if (user->stringCounters && user->stringCounters->TryGet(e.name)) return;
    Track("SHOP_FEATURE_APPEARED", EventData{{"pack", e.name}, {"park_id", CurrentParkId()}});
    // The counter serves as the "already reported" mark tested above, and an empty name leaves no
    // mark.
    if (!e.name.empty()) user->IncreaseStringCounter(e.name);
}

// ----- special parks -----

double AnalyticsManager::HoursLeft(const std::string& parkId) const {
    // The record is needed for its clock, and a non-null record also means that the player service
    // can be used on the next line.
    auto* user = UserData();
    if (!user) return 0;
    const auto& parks = m_playerService->Progress().parksData;
    const auto* park = parks ? parks->TryGet(parkId) : nullptr;
    // Two cases are tested: the park has no entry, or its entry holds a null pointer.
    if (!park || !*park) return 0;
    // Turns seconds since 1970 into the tick count that DateTime works with, so that it can be
    // subtracted from the finish date.
    const Engine::DateTime now(Engine::DateTime::UnixEpochTicks + user->GetCurrentUnixTimeSeconds() * Engine::TimeSpan::TicksPerSecond);
    const double hours = ((*park)->parkFinishDate - now).TotalHours();
    // A park whose finish date has passed reports 0 and not a negative time.
    if (hours <= 0) return 0;
    return std::nearbyint(hours * 100) / 100;  // two decimals, halves to even
}

void AnalyticsManager::OnParkTriggered(const GameEvents::ParkTriggeredEvent& e) {
    auto* user = UserData();
    if (!user) return;
    // The park's state is refreshed on every trigger. What follows the specialParkAppeared check
    // runs once per park, until OnClearPark takes the flag back.
    user->event_park_on = true;
    user->current_event_park = e.parkId;
    if (user->specialParkAppeared) return;
    user->specialParkAppeared = true;
    ++user->number_event_parks_played;
    // Stays empty when the park is unknown or has no set duration, and it is sent that way.
    std::string duration;
    if (const auto* parks = m_parks ? m_parks->Parks() : nullptr)
        if (const auto* info = parks->TryGet(e.parkId); info && info->parkDuration) duration = info->parkDuration->ToString();
    Track("EVENT_PARK_APPEARED", EventData{{"duration", duration}, {"park_id", e.parkId}});
    // Clears what the previous special park left in the record, so the new one starts with no
    // rewards and no sessions. OnUpdatePark then counts the sessions up again.
    user->last_event_number_rewards = 0;
    user->last_event_park_id = std::string();
    user->event_park_current_rewards = 0;
    user->event_session_number = 0;
    const std::string available = m_parks ? m_parks->SpecialParkAvailable() : std::string();
    const auto& parks = m_playerService->Progress().parksData;
    // The finish date is taken from the saved data of the park that is available now. Without such
    // an entry the days left are not updated.
    const auto* park = parks && !available.empty() ? parks->TryGet(available) : nullptr;
    if (park && *park) user->UpdateEventParkDaysLeft(true, (*park)->parkFinishDate);
}

void AnalyticsManager::OnClearPark(const GameEvents::ClearParkEvent&) {
    if (auto* user = UserData()) {
        // Taking the flag back lets the next trigger report a new appearance; otherwise
        // OnParkTriggered would go on returning early.
        user->specialParkAppeared = false;
        user->event_park_on = false;
        user->current_event_park = std::string("none");
    }
}

void AnalyticsManager::OnUpdatePark(const GameEvents::UpdateParkEvent& e) {
    auto* user = UserData();
    // The main park is no event park, so loading it neither counts an event session nor sends a
    // start.
    if (!user || e.parkId == "main") return;
    ++user->event_session_number;
    const double hours = HoursLeft(e.parkId);
    // A plain load (the game's start, the world map) names no way in.
    const std::string source = e.entrySource.empty() ? std::string("loading") : e.entrySource;
    Track("EVENT_PARK_STARTED", EventData{{"duration", hours}, {"park_id", e.parkId}, {"event_source", source}});
}

// Adds the tokens to the session, to the record's total and, when the event names an action, to
// that action's own sum. OnSpecialParkFinished sends these sums as one event per action.
void AnalyticsManager::OnTokensGained(const GameEvents::SpecialParkTokenGainedEvent& e) {
    if (auto* s = Session()) s->event_tokens_gained += e.value;
    auto* user = UserData();
    if (!user) return;
    user->total_event_tokens_gained += e.value;
    if (!e.action.empty()) {
        // The map may not exist yet in the record, so it is created at the first named action; the
        // sum for a new action then starts from 0.
        if (!user->actionTokensGained) user->actionTokensGained.emplace();
        (*user->actionTokensGained)[e.action] += e.value;
    }
}

void AnalyticsManager::OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e) {
    auto* user = UserData();
    if (!user) return;
    user->last_event_number_rewards = e.numberRewardsGained;
    user->last_event_park_id = e.parkId;
    // The time is kept in seconds and divided as whole numbers, so 3599 seconds are reported as 59
    // minutes.
    Track("EVENT_PARK_FINISHED", EventData{{"number_of_rewards_gained", int32_t{e.numberRewardsGained}},
                                           {"income_booster_activated", int32_t{user->income_booster_activated}},
                                           {"park_id", e.parkId},
                                           {"minutes_spent", int32_t{user->time_spent_event_park / 60}},
                                           {"special_currency_gained", int64_t{user->special_currency_gained}}});
    // The resets come after the report, which reads several of these values. Moved above it, they
    // would make it send zeros.
    user->income_booster_activated = 0;
    user->time_spent_event_park = 0;
    user->event_total_evolutions = 0;
    user->special_currency_gained = 0;
    user->current_leaderboard_rank = 0;
    if (user->actionTokensGained)
        for (const auto& [action, tokens] : *user->actionTokensGained)
            Track("EVENT_XP_GAINED", EventData{{"action_id", action}, {"value", int32_t{tokens}}, {"park_id", CurrentParkId()}});
    // Cleared after the loop has sent the sums, so the next special park starts its actions anew.
    if (user->actionTokensGained) user->actionTokensGained->clear();
    user->total_event_tokens_gained = 0;
}

// ----- big shows, tournaments, the report and trophies -----

void AnalyticsManager::OnBigShowPressed(const GameEvents::BigShowScreenPressedEvent& e) {
    if (auto* s = Session()) {
        // The first counter set belongs to the castle and the second to the pyramid. Another show,
        // or another result, raises no counter but is still reported below.
        const bool castle = e.bigShowId == "big_show_castle", pyramid = e.bigShowId == "big_show_pyramid";
        if (e.result == "improve") {
            if (castle) ++s->big_show_1_number_of_improvements;
            if (pyramid) ++s->big_show_2_number_of_improvements;
        } else if (e.result == "renovate") {
            if (castle) ++s->big_show_1_number_of_renovations;
            if (pyramid) ++s->big_show_2_number_of_renovations;
        }
    }
    Track("BIG_SHOWS_PRESSED", EventData{{"result", e.result},
                                         {"value_renovate", int32_t{e.valueRenovate}},
                                         {"value_improve", int32_t{e.valueImprove}},
                                         {"big_show_id", e.bigShowId}});
}

void AnalyticsManager::OnBigShowNote(const GameEvents::BigShowMiniGameNotePressedEvent& e) {
    // The share of notes hit, cut to a whole percentage: 2 of 3 is 66.67 and is sent as "66%". A
    // sequence with no notes would divide by zero and gives 0 instead.
    const float share = e.sequenceMaxNotes != 0 ? static_cast<float>(e.sequenceCurrentNotes) * 100.0f / static_cast<float>(e.sequenceMaxNotes) : 0.0f;
    Track("BIG_SHOWS_MINIGAME",
          EventData{{"sequence_number", int32_t{e.sequenceNumber}}, {"status", std::to_string(static_cast<int32_t>(share)) + "%"}});
}

void AnalyticsManager::OnTournamentFinished(const GameEvents::TournamentFinished& e) {
    auto* user = UserData();
    if (!user) return;
    user->last_leaderboard_rank = e.rank;
    std::string rewards;
    // Joins the ids with commas and adds none in front of the first, so two rewards give "a,b" and
    // no rewards give an empty text.
    for (const auto& id : e.rewardsGained) rewards += (rewards.empty() ? "" : ",") + id;
    Track("LEADER_BOARD_COMPLETED", EventData{{"rank", int32_t{e.rank}},
                                              {"rewards_gained", rewards},
                                              {"score", int64_t{e.totalScore}},
                                              {"park_id", e.parkId},
                                              {"diff_with_1st_place_score", int64_t{e.diffWithFirstPlaceScore}},
                                              {"total_event_ads_watched", int32_t{user->total_event_ads_watched}},
                                              {"total_event_IAPs_purchased", int32_t{user->total_event_iap_purchased}},
                                              {"total_event_gem_purchases", int64_t{user->total_event_gems_purchases}}});
    // These totals cover one tournament. They are zeroed after the report has read them, and the
    // tokens are reset along with them.
    user->total_event_iap_purchased = 0;
    user->total_event_ads_watched = 0;
    user->total_event_gems_purchases = 0;
    user->total_event_tokens_gained = 0;
}

void AnalyticsManager::OnLeaderboardPressed(const GameEvents::LeaderboardButtonPressed& e) {
    auto* s = Session();
    auto* user = UserData();
    if (!s || !user) return;
    // Raised before the report, so the first press of the session is sent as 1.
    ++s->hud_button_pressed_times;
    user->current_leaderboard_rank = e.rank;
    Track("LEADER_BOARD_PRESSED", EventData{{"times_pressed", int32_t{s->hud_button_pressed_times}},
                                            {"rank", int32_t{e.rank}},
                                            {"diff_with_1st_place_score", int64_t{e.diffWithFirstPlace}}});
}

void AnalyticsManager::OnProgressScreenChanged(const GameEvents::ProgressScreenChanged& e) {
    Track(e.progressReport ? "PARK_REPORT_OPEN" : "TROPHY_SCREEN_OPEN", nullptr);
}

void AnalyticsManager::OnProgressScreenPressed(const GameEvents::ProgressScreenPressed& e) {
    Track(e.progressReport ? "PARK_REPORT_PRESSED" : "TROPHY_SCREEN_PRESSED", EventData{{"result", e.result}});
}

void AnalyticsManager::OnFreeGachaBox(const GameEvents::FreeGachaBoxAvailableEvent& e) {
    // The tutorial's two boxes are free by design: their timers say nothing about the player.
    if (const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr)
        if (e.gachaBoxId == settings->gachaMascotTutorialBox || e.gachaBoxId == settings->gachaAttractionTutorialBox) return;
    Track("GACHA_FREE_READY", EventData{{"gacha_box_id", e.gachaBoxId}});
}

// Reports a premium ride offer with its ride or rides and its price. The metadata has to hold
// "purchase" and "buildingId", and for the bundle "buildingId2" as well; a missing one is logged
// and the report is dropped.
void AnalyticsManager::TrackPremiumRideShown(const Popups::PopupStatusChanged& e) {
    const std::string park = CurrentParkId();
    if (park.empty() || !e.metadata) return;
    const bool bundle = e.type == Popups::Popup::RidesBundleOffer;
    auto missing = [&](const char* key) {
        BFTLogger::LogError("Missing '" + std::string(key) + "' metadata for popup of type: '" + Popups::ToString(e.type) + "'");
    };
    // Gives a pointer into the metadata, valid as long as the event is, so the values are not
    // copied.
    auto find = [&](const char* key) -> const std::any* {
        auto it = e.metadata->find(key);
        return it == e.metadata->end() ? nullptr : &it->second;
    };
    const auto* purchaseValue = find("purchase");
    // The pointer form of any_cast gives null on a wrong type, so a value stored as something else
    // is logged as missing as well.
    const auto* purchase = purchaseValue ? std::any_cast<Shops::Purchase>(purchaseValue) : nullptr;
    if (!purchase) return missing("purchase");
    const auto* rideValue = find("buildingId");
    const auto* ride = rideValue ? std::any_cast<std::string>(rideValue) : nullptr;
    if (!ride) return missing("buildingId");
    const std::string* secondRide = nullptr;
    if (bundle) {
        const auto* second = find("buildingId2");
        secondRide = second ? std::any_cast<std::string>(second) : nullptr;
        if (!secondRide) return missing("buildingId2");
    }
    const auto product = m_purchases ? m_purchases->GetProduct(*purchase) : std::nullopt;
    // A product the purchase manager does not know has no price to send, so the report is dropped
    // without a log line.
    if (!product) return;
    EventData data;
    if (bundle) {
        // The bundle uses numbered keys and a single ride the plain "ride_id", so the two shapes
        // never appear in one report.
        data.Set("ride_id_1", *ride);
        data.Set("ride_id_2", *secondRide);
    } else {
        data.Set("ride_id", *ride);
    }
    data.Set("price", product->pricePointDecimal.ToDouble());
    data.Set("park_id", park);
    Track("PREMIUM_RIDE_SHOWN", &data);
}

// ----- friend referral and the cinema -----

void AnalyticsManager::OnReferralPopupResult(const GameEvents::FriendReferralPopupResultEvent& e) {
    static const char* names[] = {"None", "Closed", "InviteFriend", "ClaimRewards"};
    // A result outside the table is sent as "None". The "from" field depends on the flag set when
    // the menu popup was opened.
    const int r = static_cast<int>(e.result);
    Track("REFERRAL_PROGRAM_OPENED", EventData{{"from", std::string(m_friendReferralOpenedFromHud ? "hud_button" : "friends_ride")},
                                               {"result", std::string(r >= 0 && r < 4 ? names[r] : "None")}});
}

void AnalyticsManager::OnReferralRewardCollected(const GameEvents::FriendReferralRewardCollectedEvent& e) {
    Track("FRIEND_REWARD_COLLECTED", EventData{{"reward_type", std::string(Rewards::ToString(e.rewardType))}, {"reward_info", e.rewardInfo}});
}

void AnalyticsManager::OnReferralInviteRewarded(const GameEvents::FriendReferralInviteRewardedEvent& e) {
    // A rewarded invite is counted as an install, apart from the invites sent, which
    // OnReferralInviteSent counts.
    if (auto* user = UserData()) ++user->total_friends_installs;
    Track("FRIEND_INVITE_REWARDED", EventData{{"reward_type", std::string(Rewards::ToString(e.rewardType))}, {"reward_info", e.rewardInfo}});
}

void AnalyticsManager::OnReferralInviteSent(const GameEvents::FriendReferralInviteSentEvent& e) {
    if (auto* user = UserData()) ++user->total_invites_sent;
    Track("FRIEND_INVITE_SENT", EventData{{"media", e.media}});
}

void AnalyticsManager::OnAccountLinked(const GameEvents::ThirdPartyAccountLinked& e) {
    Track("CLOUDSAVE_ACCOUNT_LINKED", EventData{{"source", e.source}});
}

void AnalyticsManager::OnAccountUnlinked(const GameEvents::ThirdPartyAccountUnlinked& e) {
    Track("CLOUDSAVE_ACCOUNT_UNLINKED", EventData{{"source", e.source}});
}

void AnalyticsManager::OnCinemaNewCycle(const GameEvents::CinemaNewCycleStarted&) { Track("CINEMA_ADS_READY", nullptr); }

// Puts the offered rewards into one event under numbered keys, starting at 1: "reward_id_1",
// "reward_type_1", "reward_amount_1" and so on. A tile without a reward still uses up its number,
// with an empty id, the type "unknown" and the amount 1, so the numbers keep matching the places
// on the screen.
void AnalyticsManager::OnCinemaRewardsShown(const GameEvents::CinemaRewardsShown& e) {
    EventData data;
    int32_t n = 0;
    for (const auto* tile : e.listVisualRewardElements) {
        const auto suffix = std::to_string(++n);
        const auto* reward = tile ? tile->GetRewardInfo().get() : nullptr;
        data.Set("reward_id_" + suffix, reward ? reward->Id : std::string());
        data.Set("reward_type_" + suffix, GetRewardType(tile));
        data.Set("reward_amount_" + suffix, GetRewardAmount(tile));
    }
    Track("CINEMA_SCREEN_SHOWN", &data);
}

// The place is sent counting from 1, so index 0 becomes 1 and matches the numbers used in
// OnCinemaRewardsShown.
void AnalyticsManager::OnCinemaRewardPressed(const GameEvents::CinemaRewardPressed& e) {
    if (auto* s = Session()) s->soft_ads_gained += e.softCoinsFromAd;
    const auto* reward = e.visualRewardElement ? e.visualRewardElement->GetRewardInfo().get() : nullptr;
    Track("CINEMA_REWARDS_PRESSED", EventData{{"type", std::string(e.isFree ? "free" : "ad")},
                                              {"reward_id", reward ? reward->Id : std::string()},
                                              {"reward_number", int32_t{e.index + 1}},
                                              {"reward_type", GetRewardType(e.visualRewardElement)},
                                              {"reward_amount", GetRewardAmount(e.visualRewardElement)}});
}

// Names a reward for the cinema reports. A currency reward without a currency is "empty_package",
// both kinds of shards are "shards", and a kind without a case gives an empty text, which differs
// from the "unknown" of a tile with no reward.
std::string AnalyticsManager::GetRewardType(const Rewards::VisualRewardElement* tile) {
    const auto* reward = tile ? tile->GetRewardInfo().get() : nullptr;
    if (!reward) return "unknown";
    using Rewards::RewardType;
    switch (reward->rewardType) {
        case RewardType::Currency: {
            if (!reward->Currency) return "empty_package";
            std::string name(Currencies::ToString(*reward->Currency));
            // The cast to unsigned char is required, because tolower is undefined for a negative
            // char.
            for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return "currency_" + name;
        }
        case RewardType::MascotShards:
        case RewardType::BuildingShards: return "shards";
        case RewardType::Building: return "building";
        case RewardType::Gacha: return "gacha";
        default: return "";
    }
}

// Gives the amount that goes with GetRewardType: 1 without a reward, the sum for a currency, an
// estimate for shards and 0 for kinds that have no amount.
int64_t AnalyticsManager::GetRewardAmount(const Rewards::VisualRewardElement* tile) {
    const auto* reward = tile ? tile->GetRewardInfo().get() : nullptr;
    if (!reward) return 1;
    using Rewards::RewardType;
    switch (reward->rewardType) {
        case RewardType::Currency: return reward->Currency ? reward->GetCurrency(*reward->Currency) : 0;
        case RewardType::MascotShards:
        case RewardType::BuildingShards:
            // Without an upper bound the lower one is the amount. With both, the middle is taken
            // and rounded down: 3 to 6 shards give 4.5 and so 4. Adding as double keeps large
            // bounds from overflowing an int.
            if (reward->shardMaxAmount < 1) return reward->shardMinAmount;
            return static_cast<int64_t>(
                std::floor((static_cast<double>(reward->shardMinAmount) + reward->shardMaxAmount) * 0.5));
        default: return 0;
    }
}

void AnalyticsManager::OnOfflineIncomeShown(const GameEvents::OfflineIncomeShown& e) {
    if (!e.offlineInfo) return;
    Track("SCREEN_SCREEN_SHOWN", EventData{{"reason", std::string("offline_income")},
                                           {"offline_income", int64_t{e.offlineInfo->regularIncome}},
                                           {"offline_time", static_cast<int32_t>(e.offlineInfo->clampedSecondsPassed)}});
}

// ----- gacha, mascots and collection -----

std::string AnalyticsManager::CurrentGachaBox() const {
    // The box is known between OnGachaResult, which parks it, and OnGachaSequenceFinished, which
    // removes it. Outside that span the answer is "none", which tells mascot reports that no chest
    // was the source.
    const auto* free = m_tempParams.Find("gachaBoxFree");
    const auto* box = m_tempParams.Find("gachaBoxId");
    if (!free || !box) return "none";
    const auto* isFree = std::get_if<bool>(free);
    // A free box is reported as such without its id; a paid one gives its id with "_chest" added,
    // so "abc" becomes "abc_chest".
    if (isFree && *isFree) return "free_chest";
    return VModules::Analytics::ValueText(*box).value_or("") + "_chest";
}

namespace {
// The analytics name of a box's visual kind.
const char* GachaVisualName(Gacha::GachaVisualType type) {
    static const char* visuals[] = {"None", "GachaMascotSmall", "GachaMascotMedium", "GachaMascotBig", "GachaAttractionSmall",
                                    "GachaAttractionMedium", "GachaAttractionBig", "GachaAttractionRoad", "GachaAttractionSmallWinter",
                                    "GachaAttractionMediumWinter", "GachaAttractionBigWinter", "GachaAttractionRoadWinter"};
    // An index outside the 12 names gives "None". The result points to a string literal, so
    // callers may keep it without copying.
    const int v = static_cast<int>(type);
    return v >= 0 && v < 12 ? visuals[v] : "None";
}
}  // namespace

// Unlike the version without an argument, this names the box by its visual kind from the config.
// The parked values decide just two things: whether a box is open at all, and whether "_freeGacha"
// is added. A box id without a config row gives "None" as the kind.
std::string AnalyticsManager::CurrentGachaBox(const std::string& boxId) const {
    const auto* free = m_tempParams.Find("gachaBoxFree");
    if (!free || !m_tempParams.Find("gachaBoxId")) return "none";
    std::string visual = "None";
    if (m_config && m_config->HasData())
        for (const auto& row : m_config->GachaBoxes())
            if (row.id == boxId) visual = GachaVisualName(row.template_);
    const auto* isFree = std::get_if<bool>(free);
    return visual + (isFree && *isFree ? "_freeGacha" : "");
}

void AnalyticsManager::OnGachaContentInfoClosed(const GameEvents::GachaContentInfoClosedEvent& e) {
    // Until the tutorial's chest step is done, closing the info is not reported; OnGachaResult
    // holds back its press report under the same condition.
    if (!Tutorial::TutorialStepState::IsStepCompleted(Tutorial::TutorialStep::AttractionChest)) return;
    // Starts from the config price and drops to 0 if the box is free at the moment. A box that is
    // not in the config also reports 0.
    int32_t cost = 0;
    if (m_config && m_config->HasData())
        for (const auto& row : m_config->GachaBoxes())
            if (row.id == e.gachaBoxId) cost = row.cost;
    if (m_gacha && m_gacha->GachaBoxesState())
        if (const auto* state = m_gacha->GachaBoxesState()->TryGet(e.gachaBoxId); state && *state && (*state)->CompareBoxState(Gacha::BoxStates::Free))
            cost = 0;
    Track("GACHA_CHEST_PRESSED", EventData{{"chest_type", CurrentGachaBox(e.gachaBoxId)}, {"result", std::string("close")}, {"cost", cost}});
}

void AnalyticsManager::OnGachaResult(const GameEvents::SetupGachaResultSequenceEvent& e) {
    using Gacha::GachaVisualType;
    // Parked before anything is reported, so that the mascot levels and shards announced during
    // the opening can name this chest as their source.
    AddTempParams("gachaBoxId", e.gachaBoxId);
    AddTempParams("gachaBoxFree", e.isFree);
    const std::string chestType = std::string(GachaVisualName(e.gachaVisualType)) + (e.isFree ? "_freeGacha" : "");
    int32_t cost = 0;
    if (m_config && m_config->HasData())
        for (const auto& row : m_config->GachaBoxes())
            if (row.id == e.gachaBoxId) cost = row.cost;
    // A missing result counts as 0 rewards; the opening is still counted and reported, and the
    // return further down skips the reward list.
    const int32_t n = e.gachaResult ? static_cast<int32_t>(e.gachaResult->listRewardItems.size()) : 0;
    if (Tutorial::TutorialStepState::IsStepCompleted(Tutorial::TutorialStep::AttractionChest))
        Track("GACHA_CHEST_PRESSED", EventData{{"chest_type", chestType}, {"result", std::string("purchase")}, {"cost", int32_t{e.isFree ? 0 : cost}}});
    if (auto* user = UserData()) {
        // The total covers free and paid chests. After that a chest goes into one of the two
        // groups, so a free one does not raise the purchase counters.
        ++user->total_chest_opened;
        if (e.isFree) {
            ++user->total_free_chest_opened;
        } else {
            // The kinds are put together by size, whether they hold mascots, rides or winter
            // rides. A kind without a size, such as the road chest, raises just the purchase total
            // below.
            switch (e.gachaVisualType) {
                case GachaVisualType::GachaMascotSmall:
                case GachaVisualType::GachaAttractionSmall:
                case GachaVisualType::GachaAttractionSmallWinter: ++user->total_small_chest_purchased; break;
                case GachaVisualType::GachaMascotMedium:
                case GachaVisualType::GachaAttractionMedium:
                case GachaVisualType::GachaAttractionMediumWinter: ++user->total_medium_chest_purchased; break;
                case GachaVisualType::GachaMascotBig:
                case GachaVisualType::GachaAttractionBig:
                case GachaVisualType::GachaAttractionBigWinter: ++user->total_big_chest_purchased; break;
                default: break;
            }
            ++user->total_chest_purchased;
        }
    }
    // Left by OnOpenGachaRequest, which has to come before the result. Without it the reason is
    // sent as "unknown".
    const auto* reason = m_tempParams.Find("gachaReason");
    Track("GACHA_CHEST_OPENED", EventData{{"chest_type", chestType},
                                          {"number_rewards", n},
                                          {"cost", int32_t{e.isFree ? 0 : cost}},
                                          {"reason", reason ? *reason : Value{std::string("unknown")}}});
    if (!e.gachaResult) return;
    for (const auto& reward : e.gachaResult->listRewardItems) {
        // An entry with no building, no mascot and no other reward has nothing to report.
        if (reward.buildingId.empty() && reward.mascotId.empty() && !reward.rewardInfo) continue;
        int64_t gold = 0;
        // Finds the gold the reward was converted into, if it was. Other currencies in the rate
        // are passed over, and the cast cuts off a fraction.
        if (reward.rewardConversionRate)
            for (const auto& [currency, amount] : reward.rewardConversionRate->CurrencyConversionRate)
                if (currency == Currency::Gold) gold = static_cast<int64_t>(amount);
        // The shard count is sent as 0 here. For mascots, OnMascotShards sends the same event with
        // the shards actually gained.
        Track("GACHA_CHEST_REWARD", EventData{{"chest_type", chestType},
                                              {"ride_id", reward.buildingId.empty() ? std::string("none") : reward.buildingId},
                                              {"mascot_id", reward.mascotId.empty() ? std::string("none") : reward.mascotId},
                                              {"shards", int32_t{0}},
                                              {"conversion_to_gold", gold}});
    }
}

// Turns the reason into its report name and parks it for OnGachaResult. The names follow the
// enum's order, and a number outside the table becomes "none".
void AnalyticsManager::OnOpenGachaRequest(const GameEvents::OpenGachaRequestEvent& e) {
    static const char* reasons[] = {"none", "gems", "ads", "free", "tutorial", "offer", "attractionshardaction", "tournament"};
    const int i = static_cast<int>(e.gachaOpenReason);
    AddTempParams("gachaReason", std::string(i >= 0 && i < 8 ? reasons[i] : "none"));
}

// Ends the span in which rewards are credited to a chest. Without the erase, a mascot gained later
// in another way would still name the last chest.
void AnalyticsManager::OnGachaSequenceFinished(const GameEvents::GachaOpenSequenceFinishedEvent&) {
    m_tempParams.Erase("gachaBoxId");
    m_tempParams.Erase("gachaBoxFree");
    m_tempParams.Erase("gachaReason");
}

void AnalyticsManager::OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e) {
    // Going from level 0 to 1 or more is an unlock; other changes are upgrades and are reported
    // with the new level. A jump straight from 0 to 3 counts as one unlock and sends no upgrade.
    if (e.previousLevel == 0 && e.newLevel >= 1) {
        Track("MASCOTS_MASCOTS_UNLOCKED",
              EventData{{"mascot_id", e.mascotId}, {"rarity", RarityName(e.mascotRarity)}, {"reason", CurrentGachaBox()}});
        if (auto* user = UserData()) {
            // A mascot of a rarity not listed here raises just the overall count.
            if (e.mascotRarity == Gacha::Rarity::Common) ++user->common_mascots_unlocked;
            else if (e.mascotRarity == Gacha::Rarity::Rare) ++user->rare_mascots_unlocked;
            else if (e.mascotRarity == Gacha::Rarity::Epic) ++user->epic_mascots_unlocked;
            ++user->mascots_unlocked;
        }
        return;
    }
    Track("MASCOTS_MASCOTS_UPGRADED", EventData{{"mascot_id", e.mascotId}, {"rarity", RarityName(e.mascotRarity)}, {"level", int32_t{e.newLevel}}});
}

void AnalyticsManager::OnMascotShards(const Mascot::UpdateMascotShardsProgressionEvent& e) {
    // Asked once, so the two events sent for one gain name the same chest.
    const std::string box = CurrentGachaBox();
    Track("GACHA_CHEST_REWARD",
          EventData{{"chest_type", box}, {"mascot_id", e.mascotId}, {"shards", int32_t{e.deltaShards}}, {"conversion_to_gold", int32_t{0}}});
    Track("MASCOTS_SHARDS_GAINED", EventData{{"mascot_id", e.mascotId},
                                             {"rarity", RarityName(e.mascotRarity)},
                                             {"reason", box},
                                             {"value", int32_t{e.deltaShards}}});
}

void AnalyticsManager::OnCollectionItemPopup(const GameEvents::CollectionItemPopupStatusEvent& e) {
    Track("MASCOTS_SCREEN_INFO",
          EventData{{"mascotId", e.mascotId}, {"status", std::string(e.placed ? "placed" : "not placed")}, {"result", e.result}});
}

void AnalyticsManager::OnGachaTaskAvailable(const GameEvents::GachaChestTaskAvailableEvent& e) {
    Track("GACHA_TASK_AVAILABLE", EventData{{"task_type", e.taskId}, {"chest_type", e.chestType}});
}

void AnalyticsManager::OnGachaTaskFinished(const GameEvents::GachaChestTaskFinishedEvent& e) {
    // The finished task is no longer on offer, so the record's flag goes back whether or not the
    // event passes the filter.
    if (auto* user = UserData()) user->gachaTaskAvailable = false;
    Track("GACHA_TASK_COMPLETED", EventData{{"task_type", e.taskId}, {"chest_type", e.chestType}});
}

void AnalyticsManager::OnRideShardsSpent(const GameEvents::RideShardsSpentEvent& e) {
    Track("RIDES_SHARDS_SPENT",
          EventData{{"ride_id", e.buildingId}, {"value", int32_t{e.value}}, {"park_id", CurrentParkId()}, {"reason", e.reason}});
}

void AnalyticsManager::OnBuildingShards(const ParkBuildings::UpdateBuildingShardsProgressionEvent& e) {
    Track("RIDES_SHARDS_GAINED", EventData{{"ride_id", e.buildingId},
                                           {"value", int32_t{e.deltaShards}},
                                           {"park_id", CurrentParkId()},
                                           {"reason", std::string(Currencies::ToString(e.currencyReason))}});
}

// ----- progression -----

void AnalyticsManager::OnTaskBoardPressed(const Tasks::TaskBoardPressedEvent& e) {
    // The points are added for each press the board reports; a press that claims nothing is
    // expected to bring 0, since the result is not looked at here.
    if (auto* s = Session()) s->current_taskboard_xp += e.pointsGainedOnClaimTask;
    // Presses that concern no task, with the id missing or empty, get this fixed text so that the
    // field is filled.
    const std::string task = e.taskId && !e.taskId->empty() ? *e.taskId : std::string("No task id for this result");
    Track("TASK_BOARD_PRESSED", EventData{{"result", e.result}, {"task_id", task}});
}

void AnalyticsManager::OnTaskCompleted(const Tasks::TaskCompletedEvent& e) {
    if (auto* s = Session()) ++s->tasks_completed;
    static const char* types[] = {"Unknown", "Journey", "Routine"};
    // The task kind is looked up by its number, with "Unknown" for a number outside the three
    // names.
    const int t = static_cast<int>(e.taskType);
    Track("TASK_BOARD_COMPLETED", EventData{{"task_id", e.taskId},
                                            {"task_type", std::string(t >= 0 && t < 3 ? types[t] : "Unknown")},
                                            {"points", int32_t{e.points}},
                                            {"duration", e.duration},
                                            {"set_number", int32_t{e.set}},
                                            {"reward_id", e.rewardId}});
}

void AnalyticsManager::OnTaskRoadReached(const Tasks::TaskBoardRewardRoadReachedEvent& e) {
    Track("TASK_MILESTONE_REACHED", EventData{{"reward_number", int32_t{e.rewardNumber}}, {"reward_id", e.rewardId}});
}

// ----- economy screens -----

void AnalyticsManager::OnOfflineIncomeCollected(const GameEvents::OfflineIncomeCollected& e) {
    // Income collected for a park that is not valid is not reported.
    if (!e.validPark) return;
    Track("SCREEN_SCREEN_PRESSED", EventData{{"reason", std::string("offline_income")},
                                             {"result", std::string("press")},
                                             {"offline_income_value", int64_t{e.totalIncome}},
                                             {"offline_time", int32_t{e.secondsPassed}}});
    // One tap feeds two series: the general screen press above, with the total income, and the
    // popup's own event, with the gold and the chosen result.
    Track("OFFLINE_POPUP_PRESSED",
          EventData{{"result", e.result}, {"gold_offered", int64_t{e.totalGoldCollected}}, {"offline_time", int32_t{e.secondsPassed}}});
}

void AnalyticsManager::OnSkipTimer(const GameEvents::SkipTimerEvent& e) {
    Track("TIMER_TIMER_SKIP", EventData{{"id", e.id},
                                        {"timer_type", e.timerType},
                                        {"result", e.result},
                                        {"value", int32_t{e.gemsSpentToSkip}},
                                        {"timer_skip", int32_t{e.adSecondsSkipped}},
                                        {"current_timer", int32_t{e.timerSecondsBeforeSkipping}}});
}

void AnalyticsManager::OnBuilderScreenPressed(const GameEvents::BuilderScreenPressedEvent& e) {
    Track("BUILDERS_SCREEN_PRESSED", EventData{{"screen", e.screenId}, {"result", e.result}});
}

void AnalyticsManager::OnVaultScreenPressed(const GameEvents::MoneyVaultScreenPressedEvent& e) {
    Track("VAULT_SCREEN_PRESSED", EventData{{"screen", e.screenId}, {"result", e.result}});
}

// ----- account, rating, downloads, visitors -----

void AnalyticsManager::OnProgressConflictPressed(const GameEvents::ProgressConflictPopupPressedEvent& e) {
    // Choosing the cloud save counts as a restored account, choosing the local one does not. The
    // flag is set anew at each conflict, so the last choice stands.
    if (auto* user = UserData()) user->account_restored = !e.localSelected;
    Track("CLOUDSAVE_SCREEN_PRESSED", EventData{{"result", std::string(e.localSelected ? "local" : "cloud")},
                                                {"number_expansions_local", int32_t{e.numberExpansionsLocal}},
                                                {"number_expansions_cloud", int32_t{e.numberExpansionsCloud}}});
}

void AnalyticsManager::OnAccountDeletionPressed(const GameEvents::AccountDeletionScreenPressedEvent& e) {
    Track("ACCOUNT_DELETION_PRESSED", EventData{{"screen", e.screenId}, {"result", std::string(e.closed ? "close" : "go")}});
}

void AnalyticsManager::OnCdnLoadingTime(const GameEvents::CDNLoadingTime& e) {
    Track("CDN_LOADING_TIME", EventData{{"group", e.group}, {"time", int32_t{e.time}}});
}

void AnalyticsManager::OnRateMe(const GameEvents::RateMeActionEvent& e) {
    // Uses the same rule as the rate popup's showing, postponements plus one, so a click and its
    // showing carry the same stage. Before the data is loaded the stage is 1.
    const int32_t later = m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().laterRateMeCounter : 0;
    Track("POPUP_SCREEN_CLICKED", EventData{{"name", std::string("rateme")}, {"screen_stage", int32_t{later + 1}}, {"button", e.action}});
}

void AnalyticsManager::OnMission(const GameEvents::MissionEvent& e) {
    // The event's name comes from the mission itself, so the filter in InternalTrack has to know
    // these names too. The park goes as a number here, not as the text id most reports use.
    Track(e.eventName, EventData{{"type", e.type},
                                 {"id", e.id},
                                 {"reward_type", e.rewardCurrencyType},
                                 {"value", int64_t{e.rewardCurrencyValue}},
                                 {"park_id", int32_t{e.parkId}}});
}

void AnalyticsManager::OnTrophyTier(const GameEvents::TrophyTierUpdateEvent& e) {
    if (auto* user = UserData()) ++user->total_trophies_gained;
    // A trophy without its row is reported with an empty type, and the count has been raised by
    // then.
    Track("PARK_TROPHY_EARNED", EventData{{"trophy_type", e.trophy ? e.trophy->id : std::string()},
                                          {"trophy_tier", std::string(Progression::TrophyTierName(e.tierData.tier))}});
}

void AnalyticsManager::OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e) {
    // A trophy placed before it has a saved tier has none to tell.
    const auto tier = e.tierData ? e.tierData->tier : Progression::TrophyTier::Unknown;
    Track("PARK_TROPHY_PLACED", EventData{{"trophy_type", e.trophy ? e.trophy->id : std::string()},
                                          {"trophy_tier", std::string(Progression::TrophyTierName(tier))}});
}

void AnalyticsManager::OnRequestTutorialPopup(const GameEvents::RequestTutorialPopup& e) {
    // Other tutorial popups say nothing about critical emotions. The flag is set and not taken
    // back here, so it marks that the player has reached this step.
    if (e.step != Tutorial::TutorialStep::SuperExcitedEmotion) return;
    if (auto* user = UserData()) user->critical_emotions_unlocked = true;
}

void AnalyticsManager::OnEmotionTutorialIndex(const GameEvents::OnEmotionTutorialIndex& e) {
    // The same kind of mark for sickness, set by its own tutorial step.
    if (e.step != Tutorial::TutorialStep::SickEmotion) return;
    if (auto* user = UserData()) user->sickness_unlocked = true;
}

void AnalyticsManager::OnCriticalEmotion(const GameEvents::CriticalEmotionTriggeredEvent& e) {
    auto* s = Session();
    if (!s || !e.visitorMood) return;
    // The mood records the state after announcing it, so it still tells what came before.
    if (!e.visitorMood->AnyCriticalTriggered()) ++s->critical_emotions;
    // The visitor is already in this state, so it is not counted a second time. A visitor that
    // turns sick and then also angry raises critical_sick and critical_angry by one each, but
    // critical_emotions just once while the first state lasts.
    if (e.visitorMood->GetIfCriticalTriggered(e.emotionCriticalState)) return;
    using Visitors::EmotionCriticalState;
    switch (e.emotionCriticalState) {
        case EmotionCriticalState::Laughing: ++s->critical_funny; break;
        case EmotionCriticalState::Sick: ++s->critical_sick; break;
        case EmotionCriticalState::Thrilled: ++s->critical_thrill; break;
        case EmotionCriticalState::Starving: ++s->critical_hunger; break;
        case EmotionCriticalState::Angry: ++s->critical_angry; break;
        case EmotionCriticalState::Charmed: ++s->critical_cute; break;
        case EmotionCriticalState::Spooked: ++s->critical_fear; break;
        case EmotionCriticalState::Full: ++s->space_critical_fullness; break;
        default: break;
    }
}

namespace {
// What a failed save-file read or write reports; "null" for each part the failure does not carry.
EventData ExceptionInfo(const std::shared_ptr<const Progress::PersistenceError>& error) {
    if (!error) return EventData{{"error_type", std::string("null")}, {"error_description", std::string("null")}, {"error_stack", std::string("null")}};
    return EventData{{"error_type", error->type}, {"error_description", error->message}, {"error_stack", error->stack}};
}
}  // namespace

void AnalyticsManager::OnLocalLoadException(const Progress::LocalLoadExceptionEvent& e) {
    const auto data = ExceptionInfo(e.exception);
    // The address of a local is enough, because Track copies the parameters when it has to queue
    // the event.
    Track("LOCAL_LOAD_ISSUE", &data);
}

void AnalyticsManager::OnLocalSaveException(const Progress::LocalSaveExceptionEvent& e) {
    const auto data = ExceptionInfo(e.exception);
    Track("LOCAL_SAVE_ISSUE", &data);
}

void AnalyticsManager::OnVisitorLeaves(const GameEvents::VisitorLeavesSaveMoodLevelEvent& e) {
    auto* s = Session();
    if (!s) return;
    // The avg_ fields below gather sums, not averages. This count of visitors is raised along with
    // them, including for a visitor whose mood values are all skipped.
    ++s->numVisitorsLeftPark;
    for (const auto component : e.emotionsList) {
        // The component's number is the index into the mood values. Converted to an unsigned type,
        // a negative number becomes very large, so the one size check below covers both ends. A
        // value below 0 is left out of the sum.
        const auto index = static_cast<size_t>(component);
        if (index >= e.moodComponents.size() || e.moodComponents[index] < 0) continue;
        // Halves go to the even neighbour.
        const auto value = static_cast<int64_t>(std::nearbyint(e.moodComponents[index]));
        switch (component) {
            case Visitors::MoodComponent::Fun: s->avg_fun_lvl += value; break;
            case Visitors::MoodComponent::Nausea: s->avg_sickness_lvl += value; break;
            case Visitors::MoodComponent::Anger: s->avg_angry_lvl += value; break;
            case Visitors::MoodComponent::Hunger: s->avg_hungry_lvl += value; break;
            case Visitors::MoodComponent::Cute: s->avg_cute_lvl += value; break;
            case Visitors::MoodComponent::Thrill: s->avg_thrill_lvl += value; break;
            case Visitors::MoodComponent::Fear: s->avg_fear_lvl += value; break;
            default: break;
        }
    }
}

}  // namespace Bustlefield::Analytics

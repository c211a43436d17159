/*
 * Runs the world map's purchases and travels. A tap on an island stores that park's id, price and
 * position, then asks for a confirmation popup; the purchase and the travel both work from that
 * stored choice, so the tap has to come first. A purchase marks the park's record available, tells
 * the listening islands, adds the starting shards, saves, and then starts the travel. The travel
 * is a coroutine that moves the camera, waits and asks the loader for the park, and at most one is
 * kept pending. Player data is read only once it is loaded; until then most queries give a
 * fallback.
 */
#include "Game/parks/worldmap/WorldMapIslandsManager.h"

#include <algorithm>

#include "Game/config/ConfigParser.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/worldmap/WorldMapConstants.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "WorldMap";
constexpr const char* kWinterParkId = "winter";

// Statistics are optional: with no reports object the event is dropped and the calling game logic
// goes on unchanged.
void Report(Qn::IStatisticsReports* reports, const std::string& eventId, Qn::TextMap attributes) {
    if (reports) reports->TJCustomEvent(eventId, attributes);
}
}  // namespace

WorldMapIslandsManager::WorldMapIslandsManager(Progress::IPlayerService* playerService, LoaderGetter parksLoader,
                                               IParksManager* parksManager, IAsyncProcessor* asyncProcessor,
                                               Currencies::IPlayerCurrencyManager* currencyManager)
    : m_playerService(playerService), m_parksLoader(std::move(parksLoader)), m_parksManager(parksManager),
      m_asyncProcessor(asyncProcessor), m_currencyManager(currencyManager) {}

// The flag is lowered before Dispose, so a travel coroutine that resumes later sees false, or an
// expired pointer, and ends without touching this object.
WorldMapIslandsManager::~WorldMapIslandsManager() {
    *m_alive = false;
    Dispose();
}

void WorldMapIslandsManager::Initialize() {
    m_subscriptions.Listen<GameEvents::WorldMapHudButtonActiveEvent>(this, &WorldMapIslandsManager::OnHudButtonActive);
}

// Ends event delivery and stops a pending travel, so that no park loads after the manager has been
// shut down. The handle is cleared as well, so the destructor's second call after an explicit
// Dispose finds nothing left to stop.
void WorldMapIslandsManager::Dispose() {
    m_subscriptions.Clear();
    if (m_changeParkRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(m_changeParkRoutine);
    m_changeParkRoutine.reset();
}

// The first time the world-map button shows, the player is told a park can be bought.
void WorldMapIslandsManager::OnHudButtonActive(const GameEvents::WorldMapHudButtonActiveEvent&) {
    // The flag is only read here, so the popup is requested again each time the button appears
    // while the flag is still false. The request is not forced, unlike the ones that answer a tap.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    if (m_playerService->Progress().parkAvailableToBuySignShowed) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::WorldMap, .force = false, .reason = Popups::PopupReason::WorldMap});
}

void WorldMapIslandsManager::ParkIslandTapped(const std::string& parkId, WorldMapIslandState islandState,
                                              Engine::Vector3 islandPosition) {
    // The choice is kept in a member because the popup is answered later: PersistentParkBought,
    // GoToCurrentPersistentPark and GetCurrentParkName all read it. GetParkIslandInfo fills in id
    // and price but no position, so the position is added separately for the camera's travel.
    m_currentParkIslandCostInfo = GetParkIslandInfo(parkId);
    m_currentParkIslandCostInfo.islandPosition = islandPosition;
    Popups::Popup popup;
    switch (islandState) {
        case WorldMapIslandState::Available: popup = Popups::Popup::GoToPersistentParkConfirmation; break;
        case WorldMapIslandState::ForSale: popup = Popups::Popup::BuyPersistentParkConfirmation; break;
        default: return;  // locked and unknown islands ignore taps
    }
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = popup, .force = true, .reason = Popups::PopupReason::ParksSystem});
}

// Called by each island as it is set up, so it has to do nothing on repeat calls: the first-entry
// report depends on a saved flag and the new record on the id being absent.
void WorldMapIslandsManager::CreateParkDataIfNew(const std::string& parkId) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& progress = m_playerService->Progress();
    // The flag is set whether or not a reports object exists, so the first entry counts as used up
    // even when nothing was sent. Without a currency manager the coin amount goes out as 0.
    if (!progress.firstEnterWorld) {
        progress.firstEnterWorld = true;
        const int64_t coins = m_currencyManager ? m_currencyManager->CurrentPark().SoftCurrencyAmount() : 0;
        Report(m_reports, "self_world", {{"token_coin", std::to_string(coins)}});
    }
    const bool known = progress.parksData && progress.parksData->TryGet(parkId);
    if (!known && m_parksManager) m_parksManager->AddNewPersistentPark(parkId);
}

// The main park is available even before the player data has loaded, because its check comes
// first. For other parks, missing data, a missing record and an empty record all give Unknown,
// which the islands show without a button.
WorldMapIslandState WorldMapIslandsManager::GetIslandState(const std::string& parkId) const {
    if (parkId == ParkConstants::MAIN_PARK_ID) return WorldMapIslandState::Available;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return WorldMapIslandState::Unknown;
    const auto& parks = m_playerService->Progress().parksData;
    if (!parks) return WorldMapIslandState::Unknown;
    const auto* record = parks->TryGet(parkId);
    return record && *record ? (*record)->islandState : WorldMapIslandState::Unknown;
}

void WorldMapIslandsManager::AddParkBoughtListener(const void* owner, BoughtCallback callback) {
    // Removing first keeps one entry per owner: adding again replaces the callback instead of
    // having it told twice. A null owner or an empty callback is not stored.
    RemoveParkBoughtListener(owner);
    if (owner && callback) m_parkBoughtListeners.emplace_back(owner, std::move(callback));
}

void WorldMapIslandsManager::RemoveParkBoughtListener(const void* owner) {
    std::erase_if(m_parkBoughtListeners, [owner](const auto& entry) { return entry.first == owner; });
}

// Completes the purchase of the last tapped park. It neither checks nor withdraws the price, and
// each call adds the initial shards, so it belongs after a successful payment and once per
// purchase.
void WorldMapIslandsManager::PersistentParkBought() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    // A copy, because the listeners called below run other code while this id is still needed for
    // the shards and the events.
    const std::string parkId = m_currentParkIslandCostInfo.parkId;
    auto& progress = m_playerService->Progress();
    auto* entry = progress.parksData ? progress.parksData->TryGet(parkId) : nullptr;
    if (!entry || !*entry) {
        BFTLogger::LogError("[WorldMapIslandsManager] bought park " + parkId + " has no record; nothing changes", kTag);
        return;
    }
    // The winter park has its own report, which pairs the number of areas unlocked in the main
    // park with the current park's stars. With 7 areas and 12 stars it sends "7" and "12"; a
    // missing main record counts as 0 areas.
    if (parkId == kWinterParkId) {
        int unlocked = 0;
        if (auto* main = progress.parksData->TryGet(ParkConstants::MAIN_PARK_ID); main && *main && (*main)->unlockedAreas)
            unlocked = static_cast<int>((*main)->unlockedAreas->size());
        const int64_t stars = m_currencyManager ? m_currencyManager->CurrentPark().StarAmount() : 0;
        Report(m_reports, "self_getwinter", {{"Extension", std::to_string(unlocked)}, {"star", std::to_string(stars)}});
    }
    (*entry)->islandState = WorldMapIslandState::Available;
    // An island may go while the others are told: each is told only while still listening.
    std::vector<const void*> owners;
    for (const auto& entry : m_parkBoughtListeners) owners.push_back(entry.first);
    // The owners were copied beforehand because a callback may add or remove entries, which would
    // invalidate a loop over the vector itself. The state is already Available here, so a listener
    // that asks GetIslandState sees the bought park.
    for (const void* owner : owners) {
        auto it = std::find_if(m_parkBoughtListeners.begin(), m_parkBoughtListeners.end(),
                               [owner](const auto& entry) { return entry.first == owner; });
        if (it == m_parkBoughtListeners.end()) continue;
        // The callback is copied out of its entry: a listener that removes itself while being
        // called would otherwise destroy the function that is running.
        const BoughtCallback listener = it->second;
        listener(parkId);
    }
    // The shards are added before Save so that the new island state and the shards go into the
    // same save.
    AddInitialShards(parkId);
    BFTLogger::Log(std::string("[WorldMapIslandsManager] save ") + Progress::SaveReason::PERSISTENT_PARK_STATE_UPDATED, kTag);
    m_playerService->Save(Progress::SaveReason::PERSISTENT_PARK_STATE_UPDATED, false);
    // When the bought park is not the current one, this sends "park_change" first, and the
    // "purchase" result follows below, so one purchase gives two WorldMapPressedEvent.
    GoToCurrentPersistentPark();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::NewParkBoughtEvent{.parkId = parkId});
    bus.Raise(GameEvents::WorldMapPressedEvent{
        .source = "", .parkId = WorldMapConstants::WORLD_MAP, .result = WorldMapConstants::ANALYTIC_RESULT_PURCHASE});
}

// A park's starting shards join what the player already holds of those buildings.
void WorldMapIslandsManager::AddInitialShards(const std::string& parkId) {
    // Stays null when there is no parks manager, no park list or no such park; like an empty
    // shards text, that means there is nothing to add.
    const ParkInfo* park = nullptr;
    if (m_parksManager && m_parksManager->Parks())
        if (auto* found = m_parksManager->Parks()->TryGet(parkId)) park = &*found;
    if (!park || park->initialBuildingShards.empty()) return;
    std::string error;
    auto shards = Configs::ConfigParser::TryParseInitialBuildingShards(park->initialBuildingShards, &error);
    if (!shards) {
        BFTLogger::LogError("[WorldMapIslandsManager] initial shards of " + parkId + " not read: " + error, kTag);
        return;
    }
    auto& progress = m_playerService->Progress();
    // A player who has never held shards has no map yet, so it is created before the first amount
    // goes in.
    if (!progress.buildingShards) progress.buildingShards.emplace();
    for (const auto& [buildingId, count] : *shards) {
        int32_t& held = (*progress.buildingShards)[buildingId];
        // Adds to the amount held instead of replacing it: 3 held and 5 granted give 8.
        held = SaturatingAdd(held, count);
    }
}

// Travels to the last tapped park. A travel still waiting is stopped first, so two quick requests
// end in one load, that of the later park.
void WorldMapIslandsManager::GoToCurrentPersistentPark() {
    const std::string parkId = m_currentParkIslandCostInfo.parkId;
    if (m_changeParkRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(m_changeParkRoutine);
    m_changeParkRoutine.reset();
    // Compared before the routine starts, so the event's result is judged against the park the
    // player comes from: the same park gives "return", another gives "park_change".
    const bool sameAsCurrent = parkId == CurrentParkId();
    if (m_asyncProcessor)
        m_changeParkRoutine =
            m_asyncProcessor->StartRoutine(ChangeParkRoutine(parkId, m_currentParkIslandCostInfo.islandPosition, m_alive));
    EventManager::Instance().Raise(
        GameEvents::WorldMapPressedEvent{.source = "",
                                         .parkId = WorldMapConstants::WORLD_MAP,
                                         .result = sameAsCurrent ? WorldMapConstants::ANALYTIC_RESULT_RETURN
                                                                 : WorldMapConstants::ANALYTIC_RESULT_PARK_CHANGE});
}

// The id and position are taken by value because the coroutine outlives its caller's locals, and a
// later tap may overwrite the stored choice during the wait.
Engine::Routine WorldMapIslandsManager::ChangeParkRoutine(std::string parkId, Engine::Vector3 position,
                                                          std::weak_ptr<bool> alive) {
    auto& bus = EventManager::Instance();
    // Input is blocked for the length of the camera move, so that the player cannot tap other
    // things before the park loads.
    bus.Raise(SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = WorldMapConstants::TRAVEL_CAMERA_SIZE});
    bus.Raise(GameEvents::CameraMove{.pos = position, .immediately = false, .tempUnlockBounds = false});
    co_await Engine::Wait::Seconds(WorldMapConstants::TRAVEL_WAIT_SECONDS);
    // The manager may have been destroyed during the wait. Members are used only after this check.
    auto live = alive.lock();
    if (!live || !*live) co_return;
    BFTLogger::Log("[WorldMapIslandsManager] travelling to " + parkId, kTag);
    // The handle is dropped before loading: TravelRunning is already false by then, and a Dispose
    // reached through the load finds no handle and does not try to stop the routine that is
    // running it.
    m_changeParkRoutine.reset();
    if (IParksLoader* loader = m_parksLoader ? m_parksLoader() : nullptr) loader->LoadPark(parkId);
    else BFTLogger::LogError("[WorldMapIslandsManager] no parks loader: " + parkId + " does not load", kTag);
    // Reached with or without a loader, so a missing loader does not leave the input blocked.
    bus.Raise(SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
}

// For a park missing from the list the result still carries the id, while cost and currency keep
// their initial values.
ParkIslandInfo WorldMapIslandsManager::GetParkIslandInfo(const std::string& parkId) const {
    ParkIslandInfo info;
    info.parkId = parkId;
    if (m_parksManager && m_parksManager->Parks())
        if (auto* park = m_parksManager->Parks()->TryGet(parkId)) {
            info.cost = park->unlockCost;
            info.currency = park->unlockCurrency;
        }
    return info;
}

std::string WorldMapIslandsManager::GetCurrentParkName() const {
    return GetParkEntranceName(m_currentParkIslandCostInfo.parkId);
}

std::string WorldMapIslandsManager::GetLastPersistentParkName() const { return GetParkEntranceName(CurrentParkId()); }

// Tries the name in the player's record, then the park's localization key, and at last returns the
// id itself, so a label has something to show before the data loads.
std::string WorldMapIslandsManager::GetParkEntranceName(const std::string& parkId) const {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& parks = m_playerService->Progress().parksData;
        if (auto* record = parks ? parks->TryGet(parkId) : nullptr; record && *record && (*record)->parkName &&
                                                                   !(*record)->parkName->empty())
            return Translate(*(*record)->parkName);
    }
    if (m_parksManager && m_parksManager->Parks())
        if (auto* park = m_parksManager->Parks()->TryGet(parkId); park && !park->ParkNameLocalizationKey.empty())
            return Translate(park->ParkNameLocalizationKey);
    return parkId;
}

bool WorldMapIslandsManager::IsThisLastPlayedPark(const std::string& parkId) const { return parkId == CurrentParkId(); }

// The saved id comes first. If it is missing or empty, or the data is not loaded, the parks
// manager's current park is used, and after that the main park.
std::string WorldMapIslandsManager::CurrentParkId() const {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& id = m_playerService->Progress().currentParkId;
        if (id && !id->empty()) return *id;
    }
    if (m_parksManager) return m_parksManager->CurrentParkId().value_or(ParkConstants::MAIN_PARK_ID);
    return ParkConstants::MAIN_PARK_ID;
}

// Without a translator the key itself is returned.
std::string WorldMapIslandsManager::Translate(const std::string& key) const { return m_translate ? m_translate(key) : key; }

}  // namespace Bustlefield::ParksSystem

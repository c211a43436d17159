/*
 * Moves the player between parks and the world map. Initialize settles which park to open, makes
 * it current in the parks manager and loads its level. Later switches run as routines that show
 * the splash screen, announce that the park is being left, wait for the end of the frame, then
 * unload, save and load the next scene. A load ends in OnParkLoaded or OnWorldMapLoaded, which
 * hide the splash, record whether the player is in the world map and allow the next switch. Scene
 * names come from the manager's current park, so the order of updating it and of loading or
 * unloading matters.
 */
#include "Game/parks/ParksServices.h"

#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupControllers.h"
#include "Game/core/events/PopupEvents.h"
#include "VModules/SceneLoader/SceneLoader.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

namespace {
// Given to Save on leaving a park, be it for another park, the world map or the login.
constexpr const char* kLeaveParkReason = "离开公园";
}

// Routines and callbacks still in flight hold weak references to this flag and test it before they
// touch the loader.
ParksLoader::~ParksLoader() { *m_alive = false; }

// Wraps a member step for use as a load callback. Both tests are needed: the weak pointer fails
// once the flag is gone with the loader, and the value is false after Dispose while the loader
// still exists.
std::function<void()> ParksLoader::Guard(void (ParksLoader::*step)()) {
    std::weak_ptr<bool> alive = m_alive;
    return [this, alive, step] {
        if (auto a = alive.lock(); a && *a) (this->*step)();
    };
}

// Falls back to the main park when there is no manager or no current park, so callers get a usable
// id in either case.
std::string ParksLoader::CurrentId() const {
    auto id = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    return id ? *id : std::string(kMainParkId);
}

// The fallback scene covers both a missing current park and a park whose row names no level scene.
std::string ParksLoader::CurrentLevelScene() const {
    const ParkInfo* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    return park && !park->levelScene.empty() ? park->levelScene : std::string("MainParkLevel");
}

// ---- start and stop -------------------------------------------------------------------------
void ParksLoader::Initialize() {
    auto& bus = EventManager::Instance();
    // The splash screen keeps the factory to build park loading screens.
    bus.Raise(SetupParkViewsFactoryEvent{.parkViewsFactory = m_parksViewFactory});
    Loading::ReportDownloadProgress(1.0f);
    bus.Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "BaseParksScene"});
    // Stays false for the opening load below; only LoadPark and LoadWorldMap set it.
    m_switchedParkInUserSession = false;
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &ParksLoader::OnRetryConnection);
    m_subscriptions.Listen<AssetsEvents::RestarLoadAssetsSceneEvents>(this, &ParksLoader::OnRestartLoadScene);
    m_subscriptions.Listen<GameEvents::LoadSceneRequest>(this, &ParksLoader::OnLoadSceneRequest);
    // The main park is the default; the saved id replaces it only when player data is loaded and
    // the id is not empty.
    std::string park = kMainParkId;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& saved = m_playerService->Progress().currentParkId;
        if (saved && !saved->empty()) park = *saved;
    }
    // A saved id the parks sheet no longer has would leave no level to open.
    if (auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr; parks && !parks->contains(park)) {
        BFTLogger::LogError("[ParksLoader] saved park " + park + " is not in the parks sheet; opening " + kMainParkId);
        park = kMainParkId;
    }
    // A special park whose record is gone was cleared after its results (a
    // run that stopped before it left for the main park): it is over.
    if (park != kMainParkId && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& parks = m_playerService->Progress().parksData;
        // Progress without any parksData counts the same as a missing record.
        if (!parks || !parks->contains(park)) {
            BFTLogger::Log("[ParksLoader] saved park " + park + " has no record any more; opening " + kMainParkId);
            park = kMainParkId;
        }
    }
    // A refused switch (the park is already current) still loads its level.
    if (m_parksManager) m_parksManager->UpdateCurrentPark(park);
    // The first look at the saved special parks (once the park's record is in)
    // sends the player to the main park when the saved one closed meanwhile.
    if (park != kMainParkId && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        // The saved id is read again because the update above can change it, while the local
        // variable still holds the earlier choice. If a special park was chosen and the save now
        // names the main park, the two differ and the main park is opened.
        const auto& saved = m_playerService->Progress().currentParkId;
        if (saved && *saved == kMainParkId) {
            BFTLogger::Log("[ParksLoader] saved park " + park + " closed while away; opening " + kMainParkId);
            park = kMainParkId;
            if (m_parksManager) m_parksManager->UpdateCurrentPark(park);
        }
    }
    LoadCurrentParkScenes();
}

void ParksLoader::Dispose() {
    m_switchedParkInUserSession = false;
    StopListeningPopupHidden();
    m_subscriptions.Clear();
    // Routines are stopped before their handles are reset, since StopRoutine needs the handles.
    if (m_asyncProcessor) {
        m_asyncProcessor->StopRoutine(m_loadingParkRoutine);
        m_asyncProcessor->StopRoutine(m_loadingWorldMapRoutine);
    }
    m_loadingParkRoutine.reset();
    m_loadingWorldMapRoutine.reset();
    // Ends the scheduled saving that OnParkLoaded starts.
    if (m_playerService) m_playerService->StopScheduledSave();
    *m_alive = false;
}

// ---- loading a park's scenes ----------------------------------------------------------------
void ParksLoader::LoadCurrentParkScenes() {
    const std::string park = CurrentId();
    // Popups are registered before the scene load is requested, so the level finds them known when
    // it comes up.
    InjectParkPopups(park, true);
    m_loadingScene = CurrentLevelScene();
    BFTLogger::Log("[ParksLoader] loading " + m_loadingScene + " for park " + park);
    AssetsHelper::LoadSceneTask(m_loadingScene, Guard(&ParksLoader::OnParkLoaded), false);
}

void ParksLoader::OnParkLoaded() {
    EventManager::Instance().Raise(
        Loading::ShowSplashScreenEvent{.show = false, .showParkId = CurrentId(), .initialLogo = false});
    // From here LoadPark accepts requests again; until this point the pending flag turned them
    // away.
    m_loadingParkRoutine.reset();
    m_parkSwitchPending = false;
    // UnloadCurrentScenes uses this flag to choose between the map and the level scene, so it
    // changes only once the new scene is in.
    if (m_parksManager) m_parksManager->SetInWorldMap(false);
    // Assets are reference-counted by the catalogue: the old level's went with its scene.
    if (m_playerService) m_playerService->StartScheduledSave();
    BFTLogger::Log("[ParksLoader] entered park " + CurrentId());
}

// The manager's current park is left as it was while the map is shown, which is why CurrentId
// still names the park the player came from.
void ParksLoader::OnWorldMapLoaded() {
    EventManager::Instance().Raise(
        Loading::ShowSplashScreenEvent{.show = false, .showParkId = kMainParkId, .initialLogo = false});
    if (m_parksManager) m_parksManager->SetInWorldMap(true);
    m_loadingWorldMapRoutine.reset();
    m_worldMapSwitchPending = false;
    BFTLogger::Log("[ParksLoader] entered the world map");
}

// Registers a park's popups when load is true and removes them otherwise. Asking the controller
// first makes repeated calls harmless: loading the same park twice adds each popup once.
void ParksLoader::InjectParkPopups(const std::string& parkId, bool load) {
    if (!m_parksViewFactory || !m_popupController) return;
    const ParkPopupsData* data = m_parksViewFactory->GetParkPopupsData(parkId);
    if (!data) return;
    for (const auto& info : data->popups) {
        const bool known = m_popupController->ContainsPopupInfo(info);
        if (load && !known) m_popupController->AddPopupInfo(info);
        if (!load && known) m_popupController->RemovePopupInfo(info);
    }
}

// Has to run before the manager's current park changes, because both the popups to remove and the
// scene to unload are looked up from it.
void ParksLoader::UnloadCurrentScenes(std::function<void()> onUnloaded) {
    InjectParkPopups(CurrentId(), false);
    const std::string scene = m_parksManager && m_parksManager->InWorldMap() ? std::string(ParkConstants::WORLD_MAP_ID)
                                                                             : CurrentLevelScene();
    BFTLogger::Log("[ParksLoader] unloading " + scene);
    // The continuation runs only after a successful unload; a null one, as the world map switch
    // passes, is skipped.
    AssetsHelper::UnloadScene(scene, [onUnloaded = std::move(onUnloaded)](bool succeeded) {
        if (succeeded && onUnloaded) onUnloaded();
    });
}

// ---- switches -------------------------------------------------------------------------------
void ParksLoader::LoadPark(const std::string& parkId, const std::string& entrySource) {
    m_switchedParkInUserSession = true;
    // A request made during a running switch is dropped, not queued.
    if (m_parkSwitchPending || !m_asyncProcessor) return;
    // Set before the routine starts, so a listener that asks for a park in answer to its events is
    // already turned away.
    m_parkSwitchPending = true;
    m_loadingParkRoutine = m_asyncProcessor->StartRoutine(LoadParkRoutine(parkId, entrySource, m_alive));
}

// The ids are taken by value because the coroutine outlives the call that started it; references
// could dangle after the wait.
Engine::Routine ParksLoader::LoadParkRoutine(std::string parkId, std::string entrySource, std::weak_ptr<bool> alive) {
    auto& bus = EventManager::Instance();
    bus.Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = parkId, .initialLogo = false});
    // Raised while the old park is still current, so CurrentId names the park being left.
    bus.Raise(GameEvents::ParkUninitialised{.parkId = CurrentId(), .goingToWorldMap = false});
    co_await Engine::Wait::EndOfFrame();
    // The loader may have been disposed of or destroyed during the wait, so no member may be used
    // before this test.
    auto a = alive.lock();
    if (!a || !*a) co_return;
    // The lambda carries its own copies and repeats the alive test, since the unload can finish
    // after the routine has ended.
    UnloadCurrentScenes([this, parkId, entrySource, alive] {
        auto live = alive.lock();
        if (!live || !*live) return;
        // Refused when the park is already current (back from the world map): its level loads again.
        if (m_parksManager) m_parksManager->UpdateCurrentPark(parkId, entrySource);
        if (m_passManager) m_passManager->UpdateCurrentPark(parkId);
        BFTLogger::Log(std::string("[ParksLoader] save ") + kLeaveParkReason);
        // Saved after the updates above, so the save is taken with the new park already current.
        if (m_playerService) m_playerService->Save(kLeaveParkReason, true);
        EventManager::Instance().Raise(Popups::CloseAllPopupsRequest());
        LoadCurrentParkScenes();
    });
}

void ParksLoader::LoadWorldMap() {
    m_switchedParkInUserSession = true;
    if (m_worldMapSwitchPending || !m_asyncProcessor) return;
    // Separate from the park switch's flag; OnWorldMapLoaded clears it.
    m_worldMapSwitchPending = true;
    m_loadingWorldMapRoutine = m_asyncProcessor->StartRoutine(LoadWorldMapRoutine(m_alive));
}

Engine::Routine ParksLoader::LoadWorldMapRoutine(std::weak_ptr<bool> alive) {
    auto& bus = EventManager::Instance();
    bus.Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = kMainParkId, .initialLogo = false});
    bus.Raise(GameEvents::ParkUninitialised{.parkId = CurrentId(), .goingToWorldMap = true});
    co_await Engine::Wait::EndOfFrame();
    auto a = alive.lock();
    if (!a || !*a) co_return;
    // Unlike a park switch, nothing waits for the unload: the save and the map's load follow at
    // once. The current park is not changed either, so going back to it from the map only loads
    // its level again.
    UnloadCurrentScenes(nullptr);
    BFTLogger::Log(std::string("[ParksLoader] save ") + kLeaveParkReason);
    if (m_playerService) m_playerService->Save(kLeaveParkReason, true);
    bus.Raise(Popups::CloseAllPopupsRequest());
    m_loadingScene = ParkConstants::WORLD_MAP_ID;
    BFTLogger::Log(std::string("[ParksLoader] loading ") + ParkConstants::WORLD_MAP_ID);
    AssetsHelper::LoadSceneTask(ParkConstants::WORLD_MAP_ID, Guard(&ParksLoader::OnWorldMapLoaded), false);
}

// ---- park popups ----------------------------------------------------------------------------
void ParksLoader::LoadParkUI(const std::string& parkId, std::function<void()> callback) {
    InjectParkPopups(parkId, true);
    // The callback runs before this method returns.
    if (callback) callback();
}

void ParksLoader::UnloadParkUI(const std::string& parkId, std::function<void()> callback, bool waitToPopupStatusHidden) {
    // Id and callback are kept in members because the completion may come later from an event.
    // There is room for one request: another call before the popup is hidden replaces both.
    m_unloadUIParkId = parkId;
    m_unloadUICallback = std::move(callback);
    if (!waitToPopupStatusHidden) {
        CompleteUnloadParkUI();
        return;
    }
    // A separate subscription set, so that it can be cleared without losing the loader's lasting
    // subscriptions.
    m_popupHiddenSubscription.Listen<Popups::PopupStatusHidden>(this, &ParksLoader::OnPopupStatusHidden);
}

void ParksLoader::OnPopupStatusHidden(const Popups::PopupStatusHidden&) {
    // Makes the wait one-shot. Clearing comes before completing, so a callback that starts another
    // waiting unload keeps its new subscription.
    StopListeningPopupHidden();
    CompleteUnloadParkUI();
}

void ParksLoader::CompleteUnloadParkUI() {
    InjectParkPopups(m_unloadUIParkId, false);
    // The callback is moved out and the members are emptied before it is called; it may then start
    // a new UnloadParkUI whose id and callback are not wiped here.
    auto callback = std::move(m_unloadUICallback);
    m_unloadUICallback = nullptr;
    m_unloadUIParkId.clear();
    if (callback) callback();
}

void ParksLoader::StopListeningPopupHidden() {
    m_popupHiddenSubscription.Clear();
}

// ---- reset and reload -----------------------------------------------------------------------
void ParksLoader::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    // The empty park id goes with initialLogo: this splash belongs to a restart, not to a
    // particular park.
    EventManager::Instance().Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    VModules::SceneLoader::SceneLoader::LoadScene("Login", nullptr, nullptr, true, true);
}

void ParksLoader::OnLoadSceneRequest(const GameEvents::LoadSceneRequest& e) {
    if (e.scene == ParkConstants::WORLD_MAP_ID) {
        BFTLogger::Log("[ParksLoader] a control asks for the world map");
        LoadWorldMap();
        return;
    }
    if (e.scene == "Login") {
        // The game starts again as a reset starts it: what was played is saved, the park is left
        // and every service hears the retry and drops its state (this loader then loads the login).
        BFTLogger::Log("[ParksLoader] a control asks for the login: the game starts again");
        if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Save(kLeaveParkReason, true);
        auto& bus = EventManager::Instance();
        // With no current park there is nothing to leave, and CurrentId would wrongly report the
        // main park.
        if (m_parksManager && m_parksManager->CurrentParkId()) bus.Raise(GameEvents::ParkUninitialised{.parkId = CurrentId(), .goingToWorldMap = false});
        bus.Raise(Lifecycle::RetryConnectionEvent());
        return;
    }
    // A park's level: the current park first (its level loads again), else the park whose level it is.
    std::optional<std::string> park;
    // Parks can share a scene name, so the current park is tried before the registry; otherwise
    // the first match there could send the player to a different park.
    if (CurrentLevelScene() == e.scene) park = CurrentId();
    // The pointer is null when the park is already found, which skips the search. An empty scene
    // name matches "MainParkLevel" for the main park alone, so another park without a scene is not
    // picked by accident.
    if (const auto* parks = !park && m_parksManager ? m_parksManager->Parks() : nullptr)
        for (const auto& [id, info] : *parks)
            if (info.levelScene == e.scene || (info.levelScene.empty() && e.scene == "MainParkLevel" && id == kMainParkId)) {
                park = id;
                break;
            }
    if (!park) {
        BFTLogger::LogError("[ParksLoader] a control asks for the scene \"" + e.scene + "\", which no park, map or login serves: nothing is loaded");
        return;
    }
    BFTLogger::Log("[ParksLoader] a control asks for " + e.scene + ": park " + *park);
    LoadPark(*park);
}

// Repeats only the load: no unload, no save and no change of the current park. It ends in the same
// handlers as a normal load, which hide the splash.
void ParksLoader::OnRestartLoadScene(const AssetsEvents::RestarLoadAssetsSceneEvents& e) {
    if (e.parkId == ParkConstants::WORLD_MAP_ID) {
        BFTLogger::Log("重新加载游世界地图场景！");
        AssetsHelper::LoadSceneTask(ParkConstants::WORLD_MAP_ID, Guard(&ParksLoader::OnWorldMapLoaded), false);
        return;
    }
    // The base parks and the gacha opening have their own handlers; only the current level is ours.
    const std::string level = CurrentLevelScene();
    // Despite its name, the event's parkId is compared with scene names here, not with park ids.
    if (e.parkId != level) return;
    BFTLogger::Log("重新加载" + level + "游乐场场景！");
    AssetsHelper::LoadSceneTask(level, Guard(&ParksLoader::OnParkLoaded), false);
}

}  // namespace Bustlefield::ParksSystem

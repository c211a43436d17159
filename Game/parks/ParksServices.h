#pragma once
// The loaders of the park scenes: the base-parks loader that opens the saved
// park's level and switches parks and the world map, and the level manager
// that announces a level and keeps the run's selection state.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParksManager.h"
#include "Game/parks/ParksViewFactory.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; }
namespace Lifecycle { struct RetryConnectionEvent; }
namespace Popups { class AbstractPopupController; struct PopupStatusHidden; class ModalManager; }
namespace Clock { class IServerTimerManager; }
}  // namespace Bustlefield
namespace GameEvents { struct ParkExpanded; struct ParkStoppedEvent; struct VisitorExitedPark; struct LoadSceneRequest; }
namespace Bustlefield::AssetsEvents { struct RestarLoadAssetsSceneEvents; }

namespace Bustlefield::ParksSystem {

class IWishingWellsInstanceProvider;

// Season-pass hook of a park switch (the pass follows the current park).
class IPassManager {
public:
    virtual ~IPassManager() = default;
    virtual void UpdateCurrentPark(const std::string& parkId) = 0;
};

// Switches what the player sees between park levels and the world map,
// behind the loading splash; last service of the base-parks context.
class ParksLoader : public IParksLoader {
public:
    ParksLoader(IParksManager* parksManager, Progress::IPlayerService* playerService, IAsyncProcessor* asyncProcessor,
                IParksViewFactory* parksViewFactory, Popups::AbstractPopupController* popupController,
                IPassManager* passManager = nullptr)
        : m_parksManager(parksManager), m_asyncProcessor(asyncProcessor), m_playerService(playerService),
          m_parksViewFactory(parksViewFactory), m_popupController(popupController), m_passManager(passManager) {}
    ~ParksLoader() override;
    void Initialize();
    void Dispose();

    // ---- IParksLoader ----
    bool SwitchedParkInUserSession() const override { return m_switchedParkInUserSession; }
    using IParksLoader::LoadPark;
    void LoadPark(const std::string& parkId, const std::string& entrySource) override;
    void LoadWorldMap() override;
    void LoadParkUI(const std::string& parkId, std::function<void()> callback) override;
    void UnloadParkUI(const std::string& parkId, std::function<void()> callback, bool waitToPopupStatusHidden) override;

    // The level scene last asked for (tests and logs).
    const std::string& loadingScene() const { return m_loadingScene; }
    bool SwitchRunning() const { return m_loadingParkRoutine.has_value() || m_loadingWorldMapRoutine.has_value(); }

private:
    std::string CurrentId() const;
    std::string CurrentLevelScene() const;
    void LoadCurrentParkScenes();
    void InjectParkPopups(const std::string& parkId, bool load);
    void UnloadCurrentScenes(std::function<void()> onUnloaded);
    void OnParkLoaded();
    void OnWorldMapLoaded();
    void CompleteUnloadParkUI();
    void StopListeningPopupHidden();
    void OnPopupStatusHidden(const Popups::PopupStatusHidden& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnRestartLoadScene(const AssetsEvents::RestarLoadAssetsSceneEvents& e);
    // A control's scene request: the world map, a park's level or the login, each by its own path.
    void OnLoadSceneRequest(const GameEvents::LoadSceneRequest& e);
    Engine::Routine LoadParkRoutine(std::string parkId, std::string entrySource, std::weak_ptr<bool> alive);
    Engine::Routine LoadWorldMapRoutine(std::weak_ptr<bool> alive);
    std::function<void()> Guard(void (ParksLoader::*step)());

    bool m_switchedParkInUserSession = false;
    IParksManager* m_parksManager;
    IAsyncProcessor* m_asyncProcessor;
    Progress::IPlayerService* m_playerService;
    IParksViewFactory* m_parksViewFactory;
    Popups::AbstractPopupController* m_popupController;
    IPassManager* m_passManager;
    std::optional<Engine::RoutineHandle> m_loadingParkRoutine;
    std::optional<Engine::RoutineHandle> m_loadingWorldMapRoutine;
    // A switch routine is marked running before it starts: it may finish inside the start call.
    bool m_parkSwitchPending = false;
    bool m_worldMapSwitchPending = false;
    std::string m_unloadUIParkId;
    std::function<void()> m_unloadUICallback;
    // Held while an unload waits for the pop-ups to be hidden.
    VEventManager::Subscriptions m_popupHiddenSubscription;
    VEventManager::Subscriptions m_subscriptions;
    std::string m_loadingScene;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Bustlefield::ParksSystem

#include "Game/parks/ParkLevelManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/visitors/VisitorEvents.h"

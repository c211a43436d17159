#pragma once
// The parks registry and the loaders of the park scenes, as far as the
// start-up chain needs them: the current park, the base-parks loader that
// opens the saved park's level, and the level manager that announces it.
#include <memory>
#include <optional>
#include <string>

#include "Game/parks/IParksManager.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Lifecycle { class RetryConnectionEvent; }

namespace Bustlefield::ParksSystem {

inline constexpr const char* kMainParkId = "main";

class ParksManager : public IParksManager {
public:
    ParksManager(Progress::IPlayerService* playerService, Config* config)
        : m_playerService(playerService), m_config(config) {}
    void Initialize();
    void Dispose();

    std::optional<std::string> CurrentParkId() const override { return m_currentPark; }
    bool IsWorldMapPendingToPopUp() const override { return false; }
    bool InWorldMap() const override { return m_inWorldMap; }

    // Makes the park current (and the save's current park).
    void SetCurrentPark(const std::string& parkId);
    // The level scene of a park from the parks sheet; "MainParkLevel" when it names none.
    std::string LevelSceneOf(const std::string& parkId) const;
    bool HasPark(const std::string& parkId) const;

private:
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    Progress::IPlayerService* m_playerService;
    Config* m_config;
    std::optional<std::string> m_currentPark;
    bool m_inWorldMap = false;
    bool m_listening = false;
};

// Opens the saved park's level when the base-parks scene starts; a reset
// goes back to "Login".
class ParksLoader {
public:
    ParksLoader(ParksManager* parksManager, Progress::IPlayerService* playerService)
        : m_parksManager(parksManager), m_playerService(playerService) {}
    void Initialize();
    void Dispose();
    const std::string& loadingScene() const { return m_loadingScene; }

private:
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnLevelLoaded();
    ParksManager* m_parksManager;
    Progress::IPlayerService* m_playerService;
    std::string m_loadingScene;
    bool m_listening = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The level context's last service: announces the level once its services are up.
class ParkLevelManager {
public:
    explicit ParkLevelManager(ICurrentParkProvider* currentPark) : m_currentPark(currentPark) {}
    void Initialize();
    void Dispose() {}

private:
    ICurrentParkProvider* m_currentPark;
};


}  // namespace Bustlefield::ParksSystem

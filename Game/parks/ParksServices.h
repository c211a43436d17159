#pragma once
// The loaders of the park scenes: the base-parks loader that opens the saved
// park's level, and the level manager that announces it.
#include <memory>
#include <optional>
#include <string>

#include "Game/parks/ParksManager.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Lifecycle { class RetryConnectionEvent; }

namespace Bustlefield::ParksSystem {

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

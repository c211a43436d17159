#pragma once
// One-time patches of a loaded save after a game update, run strictly one
// after the other, with the popups they ask for shown once the popup layer is
// ready. The game ships no patch today: the list stays empty.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/types/Popup.h"
#include "Game/persistence/IPlayerService.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Popups {
struct PopupHandlerAvailable;
}

namespace Bustlefield::Progress {

class IPatch {
public:
    virtual ~IPatch() = default;
    // Invoked by the patch when it is done (possibly after Apply returned).
    virtual std::function<void()>& PatchCompleted() = 0;
    virtual void Apply() = 0;
};

class IPatchPopup : public IPatch {
public:
    virtual std::function<void(Popups::Popup)>& ShowPopup() = 0;
};

class IPatchesService {
public:
    virtual ~IPatchesService() = default;
    virtual void RegisterPatch(std::shared_ptr<IPatch> patch) = 0;
    virtual void ApplyPatches() = 0;
    virtual std::function<void()>& PatchesApplied() = 0;
};

class PatchesService : public IPatchesService {
public:
    void RegisterPatch(std::shared_ptr<IPatch> patch) override;
    void ApplyPatches() override;
    std::function<void()>& PatchesApplied() override { return m_patchesApplied; }
    size_t PendingPatches() const { return m_patchesList.size(); }

private:
    std::deque<std::shared_ptr<IPatch>> m_patchesList;
    std::function<void()> m_patchesApplied;
};

class MigrationManager {
public:
    MigrationManager(std::shared_ptr<IPatchesService> patchesService, IPlayerService* playerService,
                     IPlayerDataProvider* playerDataProvider, std::shared_ptr<Clock::IServerTimerManager> serverTimerManager,
                     std::shared_ptr<::Config> config);
    ~MigrationManager();

    void Initialize();
    void Dispose();

    // The patches of this version (none).
    std::vector<std::shared_ptr<IPatch>> GetPatches() const { return {}; }

    void OnPopupHandlerAvailable(const Popups::PopupHandlerAvailable& e);
    const std::vector<Popups::Popup>& RequestedPopups() const { return m_listMigrationPopups; }

private:
    void OnPlayerDataLoaded();

    std::shared_ptr<IPatchesService> m_patchesService;
    IPlayerService* m_playerService = nullptr;
    IPlayerDataProvider* m_playerDataProvider = nullptr;
    std::shared_ptr<Clock::IServerTimerManager> m_serverTimerManager;
    std::shared_ptr<::Config> m_config;
    std::vector<Popups::Popup> m_listMigrationPopups;
    std::vector<std::shared_ptr<IPatchPopup>> m_listPatchPopups;
    VEventManager::Subscriptions m_subscriptions;
    // Chained handlers run only while this lives.
    std::shared_ptr<int> m_alive;
};

}  // namespace Bustlefield::Progress

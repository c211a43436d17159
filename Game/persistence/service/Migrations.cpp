/*
 * Runs registered patches one at a time after the player data has loaded, and holds back the
 * popups they request until the popup layer reports that it is available. MigrationManager hooks
 * itself into the load and the popup event, while PatchesService keeps the queue and moves on when
 * the front patch reports completion. GetPatches returns an empty list, so Initialize itself
 * registers nothing and the popup lists stay empty. A shared token, m_alive, decides whether
 * callbacks left in other objects may still act.
 */
#include "Game/persistence/service/Migrations.h"

#include "Game/core/events/PopupEvents.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

namespace {
using VEventManager::EventManager;
}  // namespace

// Null patches are ignored, so the queue can be used without null checks. Patches run in the order
// of registration.
void PatchesService::RegisterPatch(std::shared_ptr<IPatch> patch) {
    if (patch) m_patchesList.push_back(std::move(patch));
}

// Each completion calls this again for the next patch. With A and B queued, A is applied, reports
// and is removed, then B does the same, and the call that finds the queue empty invokes
// m_patchesApplied. An empty queue at the start invokes it at once.
void PatchesService::ApplyPatches() {
    if (m_patchesList.empty()) {
        if (m_patchesApplied) m_patchesApplied();
        return;
    }
    // This copy keeps the patch alive if it completes inside Apply, when pop_front drops the
    // queue's own reference.
    auto first = m_patchesList.front();
    // The patch stores the handler, so a strong pointer in it would make the patch own itself and
    // never be freed.
    std::weak_ptr<IPatch> weak = first;
    first->PatchCompleted() = [this, weak] {
        auto patch = weak.lock();
        if (!patch || m_patchesList.empty() || m_patchesList.front() != patch) return;
        // Once it left the front, a late second report of the same patch
        // changes nothing. (The handler is not cleared here: it is running.)
        m_patchesList.pop_front();
        ApplyPatches();
    };
    first->Apply();
}

MigrationManager::MigrationManager(std::shared_ptr<IPatchesService> patchesService, IPlayerService* playerService,
                                   IPlayerDataProvider* playerDataProvider,
                                   std::shared_ptr<Clock::IServerTimerManager> serverTimerManager,
                                   std::shared_ptr<::Config> config)
    : m_patchesService(std::move(patchesService)), m_playerService(playerService),
      m_playerDataProvider(playerDataProvider), m_serverTimerManager(std::move(serverTimerManager)),
      m_config(std::move(config)) {}

MigrationManager::~MigrationManager() { Dispose(); }

void MigrationManager::Initialize() {
    // The token must exist before the hooks below are made, since they test it to learn whether
    // this manager is still active.
    m_alive = std::make_shared<int>(0);
    m_subscriptions.Listen<Popups::PopupHandlerAvailable>(this, &MigrationManager::OnPopupHandlerAvailable);
    if (m_playerService) {
        Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
    }
    m_listMigrationPopups.clear();
    m_listPatchPopups.clear();
    for (auto& patch : GetPatches()) {
        if (auto popupPatch = std::dynamic_pointer_cast<IPatchPopup>(patch)) {
            // The handler already set is kept and called first. It goes on working after Dispose;
            // only the recording in this manager stops.
            auto previous = popupPatch->ShowPopup();
            std::weak_ptr<int> alive = m_alive;
            popupPatch->ShowPopup() = [previous, alive, this](Popups::Popup popup) {
                if (previous) previous(popup);
                if (!alive.expired()) m_listMigrationPopups.push_back(popup);
            };
            m_listPatchPopups.push_back(popupPatch);
        }
        if (m_patchesService) m_patchesService->RegisterPatch(patch);
    }
}

void MigrationManager::Dispose() {
    m_subscriptions.Clear();
    // The chained handlers stay in their chains but do nothing from now on.
    m_alive.reset();
}

void MigrationManager::OnPlayerDataLoaded() {
    if (m_patchesService) m_patchesService->ApplyPatches();
}

void MigrationManager::OnPopupHandlerAvailable(const Popups::PopupHandlerAvailable& e) {
    // Disposed during this raise: the call still pending from it does nothing.
    if (!m_alive || !e.available) return;
    // Unsubscribing before the requests go out means that a further availability event can't
    // deliver the same popups twice.
    m_subscriptions.Clear();
    for (auto popup : m_listMigrationPopups)
        EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = popup,
                                                                .force = false,
                                                                .reason = Popups::PopupReason::Migration,
                                                                .metadata = nullptr,
                                                                .forcedSiblingIndex = -1});
    // Popups requested after the handover are no longer collected, as nothing would deliver them.
    for (auto& patch : m_listPatchPopups) patch->ShowPopup() = nullptr;
    m_listMigrationPopups.clear();
    m_listPatchPopups.clear();
}

}  // namespace Bustlefield::Progress

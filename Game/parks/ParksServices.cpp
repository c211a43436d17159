#include "Game/parks/ParksServices.h"

#include "Game/config/Config.h"
#include "Game/core/assets/AssetsHelper.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/events/ParkEventsExtra.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VModules/SceneLoader/SceneLoader.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- base-parks loader ---------------------------------------------------------------------
void ParksLoader::Initialize() {
    if (!m_listening) {
        m_listening = true;
        EventManager::Instance().AddListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParksLoader::OnRetryConnection));
    }
    EventManager::Instance().Raise(ApplicationEvents::StageAppLoadingTime("BaseParksScene"));
    Bustlefield::Loading::ReportDownloadProgress(1.0f);
    std::string park = kMainParkId;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& saved = m_playerService->Progress().currentParkId;
        if (saved && !saved->empty()) park = *saved;
    }
    if (m_parksManager && !m_parksManager->HasPark(park)) {
        BFTLogger::LogError("[ParksLoader] saved park " + park + " is not in the parks sheet; opening " + kMainParkId);
        park = kMainParkId;
    }
    if (m_parksManager) {
        // A refused switch (the park is already current) still loads its level.
        m_parksManager->SetInWorldMap(false);
        m_parksManager->UpdateCurrentPark(park);
    }
    m_loadingScene = m_parksManager ? m_parksManager->LevelSceneOf(park) : "MainParkLevel";
    BFTLogger::Log("[ParksLoader] loading " + m_loadingScene + " for park " + park);
    std::weak_ptr<bool> alive = m_alive;
    AssetsHelper::LoadSceneTask(m_loadingScene, [this, alive] {
        if (auto a = alive.lock(); a && *a) OnLevelLoaded();
    }, false);
}

void ParksLoader::OnLevelLoaded() {
    EventManager::Instance().Raise(Loading::ShowSplashScreenEvent(false, "", false));
    if (m_playerService) m_playerService->StartScheduledSave();
}

void ParksLoader::Dispose() {
    *m_alive = false;
    if (!m_listening) return;
    m_listening = false;
    EventManager::Instance().RemoveListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParksLoader::OnRetryConnection));
}

void ParksLoader::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    EventManager::Instance().Raise(Loading::ShowSplashScreenEvent(true, "", true));
    VModules::SceneLoader::SceneLoader::LoadScene("Login", nullptr, nullptr, true, true);
}

// ---- level manager --------------------------------------------------------------------------
void ParkLevelManager::Initialize() {
    auto& bus = EventManager::Instance();
    std::string park = m_currentPark && m_currentPark->CurrentParkId() ? *m_currentPark->CurrentParkId() : kMainParkId;
    bus.Raise(SetupLevelParkEvent(park));
    bus.Raise(ApplicationEvents::StageAppLoadingTime("ParkLevelScene"));
    bus.Raise(ApplicationEvents::FinishAppLoadingTime{});
}

}  // namespace Bustlefield::ParksSystem

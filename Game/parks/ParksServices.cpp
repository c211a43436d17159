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

// ---- registry -------------------------------------------------------------------------
void ParksManager::Initialize() {
    if (m_listening) return;
    m_listening = true;
    EventManager::Instance().AddListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParksManager::OnRetryConnection));
}

void ParksManager::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    EventManager::Instance().RemoveListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParksManager::OnRetryConnection));
}

void ParksManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_currentPark.reset();
    m_inWorldMap = false;
}

bool ParksManager::HasPark(const std::string& parkId) const {
    if (!m_config || !m_config->HasData()) return false;
    for (auto& p : m_config->Parks())
        if (p.id == parkId) return true;
    return false;
}

std::string ParksManager::LevelSceneOf(const std::string& parkId) const {
    if (m_config && m_config->HasData())
        for (auto& p : m_config->Parks())
            if (p.id == parkId && !p.levelScene.empty()) return p.levelScene;
    return "MainParkLevel";
}

void ParksManager::SetCurrentPark(const std::string& parkId) {
    m_currentPark = parkId;
    m_inWorldMap = false;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        // A park played for the first time gets its progress record here.
        auto& progress = m_playerService->Progress();
        if (!progress.parksData) progress.parksData.emplace();
        if (progress.parksData->find(parkId) == progress.parksData->end()) {
            BFTLogger::Log("[ParksManager] first visit of park " + parkId + ": a new park record");
            (*progress.parksData)[parkId] = std::make_shared<Progress::ParkData>();
        }
        m_playerService->SetCurrentPark(parkId);
    }
    EventManager::Instance().Raise(CurrentParkUpdated(parkId));
}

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
    if (m_parksManager) m_parksManager->SetCurrentPark(park);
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

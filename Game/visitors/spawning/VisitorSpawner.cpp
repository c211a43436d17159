#include "Game/visitors/spawning/VisitorSpawner.h"

#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Game/core/DebugEditorKeys.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/visitors/spawning/VisitorsSpawnState.h"

namespace Bustlefield::Visitors {

using VEventManager::EventManager;

VisitorSpawner::~VisitorSpawner() = default;

void VisitorSpawner::Construct(Config* config, ParksSystem::ParkLevelManager* parkManager,
                               ParksSystem::IParksManager* parksManager, EmotionManager* emotionManager,
                               Progress::IPlayerService* playerService, Engine::DI::Container* container,
                               VisitorsSpawnState* spawnState) {
    m_config = config;
    m_parkManager = parkManager;
    m_parksManager = parksManager;
    m_emotionManager = emotionManager;
    m_playerService = playerService;
    m_container = container;
    m_spawnState = spawnState;
    m_injected = true;
    if (m_createPending) OnCreation();
}

void VisitorSpawner::OnCreation() {
    // The unlocked kinds come from the save: wait for the injection when woken before it.
    if (!m_injected) {
        m_createPending = true;
        return;
    }
    if (m_created) return;
    m_created = true;
    m_createPending = false;
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (const auto& unlocked = m_playerService->Progress().unlockVisitor)
            for (const auto& id : *unlocked) {
                if (id == kRemoteGatedVisitor && !Qn::GlobalDate::checkNetData.pimrofan) continue;
                auto it = std::find_if(m_specialVisitors.begin(), m_specialVisitors.end(),
                                       [&](const SpecialVisitorData& d) { return d.m_id == id; });
                if (it != m_specialVisitors.end()) AppendSpecial(*it);
            }
    AObjectSpawner::OnCreation();
    m_maxPopulation = kMaxPopulation;
    // Visitors' triggers never pair with each other: a crowd of 2000 at the
    // gate would otherwise fill the broadphase with contacts nobody hears.
    Engine::Physics2D::IgnoreLayerCollision(VisitorPhysics::kLayer, VisitorPhysics::kLayer);
    // Nor do they cost Box2D's broad phase anything: their contacts with the
    // auras, gates and zones come from the physics layer's own grid.
    Engine::Physics2D::SetLayerOnGrid(VisitorPhysics::kLayer);
    // Woken after the level announced itself: the current park's start mood all the same.
    BuildStartingMoodAffector();
    m_spawnerSubscriptions.Listen<GameEvents::RecruitmentNewVisitorEvent>(this, &VisitorSpawner::RecruitmentNewVisitor);
    m_spawnerSubscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &VisitorSpawner::OnSetupParkLevelEvent);
}

void VisitorSpawner::OnEnable() {
    AObjectSpawner::OnEnable();
    // Switched on after the buildings were placed (a new player's first ride): the level knows.
    if (m_spawnState && m_spawnState->AllBuildingsPlaced()) m_allBuildingsPlaced = true;
}

void VisitorSpawner::OnDestroy() {
    m_spawnerSubscriptions.Clear();
}

bool VisitorSpawner::HasObject(const std::string& address) const {
    return std::any_of(m_objects.begin(), m_objects.end(), [&](const SpawnTemplate& t) { return t.address() == address; });
}

void VisitorSpawner::AppendSpecial(SpecialVisitorData& entry) {
    // The entry keeps the template loaded; the list shares it, so both name one pool.
    m_objects.emplace_back(entry.m_visiotr.address(), entry.m_visiotr.Get());
}

void VisitorSpawner::BuildStartingMoodAffector() {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!park) return;
    m_startingMoodAffector.emplace(m_emotionManager);
    m_startingMoodAffector->InitFromConfig(park->visitorStartEmotions, {"parks", park->id, "visitorStartEmotions"});
}

void VisitorSpawner::OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent&) {
    // The entrance bus takes its spawner from here once the entrance exists in the level.
    if (IsEntranceSpawner()) BuildStartingMoodAffector();
}

void VisitorSpawner::RecruitmentNewVisitor(const GameEvents::RecruitmentNewVisitorEvent& e) {
    if (e.visitorId == kVipVisitorId || m_specialVisitors.empty()) return;
    auto it = std::find_if(m_specialVisitors.begin(), m_specialVisitors.end(),
                           [&](const SpecialVisitorData& d) { return d.m_id == e.visitorId; });
    if (it == m_specialVisitors.end() || HasObject(it->m_visiotr.address())) return;
    AppendSpecial(*it);
    mustCreatSpecialVisitor = static_cast<int>(m_objects.size()) - 1;
}

VisitorGeneric* VisitorSpawner::Spawn() {
    auto* spawned = AObjectSpawner::Spawn();
    if (m_parkManager) m_parkManager->CurrentNumOfVisitors = Population();
    return spawned;
}

void VisitorSpawner::SetValues(VisitorGeneric* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) {
    newObject->Initialize(position, rotation, velocity);
    if (m_startingMoodAffector)
        m_startingMoodAffector->ApplyToVisitorMood(newObject->GetMood(), false, 0, false, false, false, false);
}

void VisitorSpawner::FixedUpdate() {
    if (m_parkManager) m_parkManager->CurrentNumOfVisitors = Population();
    AObjectSpawner::FixedUpdate();
    // The developers' switch (the cheat menu's visitors page): one more visitor each physics step.
    if (DebugEditorKeys::DEBUG_VISITOR_SPAWN) Spawn();
}

void VisitorSpawner::LateUpdate() {
    // The developers' hot key, in a developer build only (the flag is read only when the key went down).
    if (DebugEditorKeys::DEBUG_VISITOR_SPAWN_KEY() && Qn::GlobalDate::getCustomConfigXmlByKey("debug") == "1") {
        const bool spawned = Spawn() != nullptr;
        BFTLogger::Log(std::string("[VisitorSpawner] developer key: ") + (spawned ? "one visitor more" : "no visitor (closed or full)"),
                       "Gameplay");
    }
    if (m_parkManager) m_parkManager->CurrentNumOfVisitors = Population();
}

bool VisitorSpawner::ParkFull(bool) const {
    if (!m_parkManager) return false;
    m_parkManager->CurrentNumOfVisitors = Population();
    return m_parkManager->CurrentNumOfVisitors >= m_maxPopulation;
}

void VisitorSpawner::PrepareNew(Engine::GameObject* made) {
    if (!m_container) return;
    m_container->InjectGameObject(made);
    // The park features that change incomes, when the level has them.
    if (auto* visitor = made->GetComponent<VisitorGeneric>()) {
        visitor->SetIncomeBoosts(m_container->TryResolve<ParkFeatures::IParkRevenueBoosterService>(),
                                 m_container->TryResolve<ParkFeatures::IFireworksFestivalIncome>(),
                                 m_container->TryResolve<ParkFeatures::IBigShowTrophyBoost>());
        // Collected likes pay the like trophies' boost (the trophies outlive the level's visitors).
        if (auto* trophies = m_container->TryResolve<ParkTrophies::ITrophiesManager>())
            visitor->m_likeBoost = [trophies](LikeType type) { return trophies->GetLikeBoost(type); };
    }
}

void VisitorSpawner::SetGroup(int size, float delaySeconds) {
    // A group of none would never end (the count never reaches it): at least one visitor.
    m_spawnGroup = std::max(1, size);
    m_spawnGroupDelay = std::max(0.0f, delaySeconds);
    BFTLogger::Log("[VisitorSpawner] groups of " + std::to_string(m_spawnGroup) + " every " +
                       std::to_string(static_cast<int>(m_spawnGroupDelay)) + " s",
                   "Gameplay");
}

void VisitorSpawner::OnGroupSpawned() {
    ++m_groupsSpawned;
    BFTLogger::Log("[VisitorSpawner] group " + std::to_string(m_groupsSpawned) + " of " + std::to_string(m_spawnGroup) +
                       " arrived, " + std::to_string(Population()) + " visitors in the park",
                   "Gameplay");
}

void DebugVisitorSpawner::FixedUpdate() {
    if (DebugEditorKeys::DEBUG_VISITOR_SPAWN) Spawn();
}

}  // namespace Bustlefield::Visitors

/*
 * Turns the timed spawner into a one-shot. The grid event and the level setup event both lead to
 * ProcessParkPrepopulation, and the first call that finds the layout and the entrance known
 * decides between a crowd and an immediate Finish. The crowd then comes out of the inherited
 * schedule, stepped from FixedUpdate, with SetValues placing each visitor. Finish ends either path
 * once.
 */
#include "Game/visitors/spawning/PrePopulationParkSpawner.h"

#include <algorithm>

#include "Engine/Core/Random.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IEntranceTicketPrice.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/spawning/VisitorsSpawnState.h"

namespace Bustlefield::Visitors {

using VEventManager::EventManager;

void PrePopulationParkSpawner::OnCreation() {
    VisitorSpawner::OnCreation();
    // Nothing leaves the pool before the crowd's size is known.
    m_canSpawn = false;
}

// A second enable without a disable between returns early, so no handler is registered twice.
void PrePopulationParkSpawner::OnEnable() {
    // Not the base's park signals: the level's grid starts it, and it hears the placed buildings itself.
    if (!m_prePopulationSubscriptions.Empty()) return;
    m_prePopulationSubscriptions.Listen<GameEvents::GridInitialised>(this, &PrePopulationParkSpawner::OnGridInitialised);
    m_prePopulationSubscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &PrePopulationParkSpawner::OnAllBuildingsPlaced);
    if (SpawnState() && SpawnState()->AllBuildingsPlaced()) m_allBuildingsPlaced = true;
}

void PrePopulationParkSpawner::OnDisable() {
    m_prePopulationSubscriptions.Clear();
}

void PrePopulationParkSpawner::OnGridInitialised(const GameEvents::GridInitialised& e) {
    m_layout = e.gridLayout;
    // The level's entrance object is where the crowd's roads start.
    if (!m_entranceTransform && m_layout && m_layout->m_entrance) m_entranceTransform = m_layout->m_entrance->transform();
    ProcessParkPrepopulation();
}

void PrePopulationParkSpawner::OnAllBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) { m_allBuildingsPlaced = true; }

void PrePopulationParkSpawner::OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent& e) {
    VisitorSpawner::OnSetupParkLevelEvent(e);
    // Repeats the lookup because this event can arrive with the entrance still unset; an entrance
    // found earlier is kept.
    if (!m_entranceTransform && m_layout && m_layout->m_entrance) m_entranceTransform = m_layout->m_entrance->transform();
    if (auto* entrance = m_entranceTransform.Get())
        if (auto* ticket = entrance->gameObject()->GetComponent<IEntranceTicketPrice>()) m_entryPrice = ticket->EntranceTicketPrice();
    ProcessParkPrepopulation();
}

void PrePopulationParkSpawner::ProcessParkPrepopulation() {
    auto* entrance = m_entranceTransform.Get();
    if (m_prepopulationProcessed || !entrance || !m_layout) return;
    // Latched before any work, so the second of the two events cannot start another crowd or reset
    // the counters.
    m_prepopulationProcessed = true;

    auto* player = PlayerService();
    const bool loaded = player && player->IsPlayerDataLoaded();
    bool builtFirstRide = false;
    Progress::ParkData* park = nullptr;
    if (loaded) {
        auto& progress = player->Progress();
        if (const auto& done = progress.completedTutorials)
            builtFirstRide = std::find(done->begin(), done->end(), Tutorial::TutorialStep::BuildAttraction) != done->end();
        park = progress.currentParkData.get();
    }
    // Data that is not loaded leaves both the flag and the park unset, so it takes this branch as
    // well.
    if (!builtFirstRide || !park || !park->welcomePopupShown) {
        Finish();
        return;
    }

    const Config* config = SpawnConfig();
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    const int factor = settings ? settings->prePopulationFactor : 0;
    m_canSpawn = true;
    // With this set, Step adds no interval to the timer, which stays at or below zero, so its loop
    // runs until the group is full or a spawn is refused; a refused spawn is tried again next
    // step.
    m_spawnImmediately = true;
    // A factor of 3 with 4 placed buildings gives 3 × 5 = 15 visitors; the + 1 gives an empty park
    // a crowd of one factor. Without settings the group is 0.
    m_spawnGroup = factor * (park->GetPlacedBuildingsCount() + 1);
    SpawnTimer = 0;
    SpawnedGroupObjects = 0;

    const float aboveY = entrance->position().y;
    m_filteredPositions.clear();
    // Strictly above: cells level with the entrance are left out.
    for (const auto& p : m_layout->ValidPositions())
        if (p.y > aboveY) m_filteredPositions.push_back(p);
    m_finishIn = m_secondsFinishPrepopulation;
    BFTLogger::Log("[PrePopulationParkSpawner] a first crowd of " + std::to_string(m_spawnGroup) + " visitors on " +
                       std::to_string(m_filteredPositions.size()) + " road cells",
                   "Gameplay");
}

void PrePopulationParkSpawner::FixedUpdate() {
    if (m_finished) return;
    // Step compares the count with the group only after a spawn, so a group of 0 would never match
    // and would fill the park to its population cap. The window below still runs, so Finish is
    // reached.
    if (m_spawnGroup > 0) VisitorSpawner::FixedUpdate();
    // The window runs once the crowd can come in: the group leaves the pool in the first step after the placement.
    if (m_finishIn && m_allBuildingsPlaced) {
        *m_finishIn -= Engine::Time::fixedDeltaTime();
        // The group cooldown must outlast this window, or a second group would follow; the
        // defaults are 3 seconds against 1.
        if (*m_finishIn <= 0) Finish();
    }
}

void PrePopulationParkSpawner::SetValues(VisitorGeneric* newObject, Engine::Vector3 position, float rotation,
                                         Engine::Vector3 velocity) {
    Engine::Vector3 at = position;
    // Cells are drawn independently, so several visitors may share one. With no cell above the
    // entrance, the spawner's own randomised position is used, flattened to z 0.
    if (!m_filteredPositions.empty()) {
        const auto& cell = m_filteredPositions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(m_filteredPositions.size())))];
        at = {cell.x, cell.y, 0};
    } else {
        at.z = 0;
    }
    newObject->Initialize(at, rotation, velocity);
    const Config* config = SpawnConfig();
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    // The setting is a percentage: 40 caps the random thrill at 0.4, and missing settings cap it
    // at 0.
    const float maxThrill = settings ? settings->maxPrepopulationEmotionValue * 0.01f : 0.0f;
    // A park whose mood catalogue has no thrill (the spooky and the winter park) starts its crowd without one.
    auto* mood = newObject->GetMood();
    if (mood && mood->GetValue(MoodComponent::Thrill) != VisitorMood::INVALID_MOOD_VALUE)
        mood->SetRandom(MoodComponent::Thrill, 0, maxThrill);
    newObject->SetEntryTicketPaid(m_entryPrice);
}

void PrePopulationParkSpawner::Finish() {
    if (m_finished) return;
    // Set before the event is raised, so a listener that leads back here returns at once.
    m_finished = true;
    m_canSpawn = false;
    m_finishIn.reset();
    EventManager::Instance().Raise(GameEvents::ParkPrepopulationFinishedEvent{});
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace Bustlefield::Visitors

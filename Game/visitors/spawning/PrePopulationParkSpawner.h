#pragma once
// The first crowd of a freshly loaded park: a variant of the visitor spawner
// that, once the level's road grid and entrance are known, spawns one group
// of prePopulationFactor × (placed buildings + 1) visitors at once on the
// roads above the entrance, each with a random thrill and its entrance ticket
// already paid (no income), then announces ParkPrepopulationFinishedEvent and
// removes itself. A player before the build-attraction step, or before the
// park's welcome popup, gets no crowd but the announcement all the same.
//
// It hears AllParkBuildingsPlaced itself (or reads it from the level's spawn
// state when woken late) and its finishing window only starts once the
// buildings are placed, so the group is spawned inside the window.
#include <optional>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct GridInitialised; struct AllParkBuildingsPlaced; }
namespace Bustlefield { class GridLayout; }

namespace Bustlefield::Visitors {

class PrePopulationParkSpawner : public VisitorSpawner {
public:
    float m_secondsFinishPrepopulation = 1;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void SetValues(VisitorGeneric* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) override;
    bool IsEntranceSpawner() const override { return false; }
    void OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent& e) override;

    bool Processed() const { return m_prepopulationProcessed; }
    bool Finished() const { return m_finished; }
    const std::vector<Engine::Vector3>& FilteredPositions() const { return m_filteredPositions; }
    int64_t EntryPrice() const { return m_entryPrice; }

protected:
    void OnCreation() override;

private:
    void OnGridInitialised(const GameEvents::GridInitialised& e);
    void OnAllBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&);
    void ProcessParkPrepopulation();
    void Finish();

    std::vector<Engine::Vector3> m_filteredPositions;
    GridLayout* m_layout = nullptr;
    Engine::Ref<Engine::Transform> m_entranceTransform;
    bool m_prepopulationProcessed = false;
    int64_t m_entryPrice = 0;
    std::optional<float> m_finishIn;  // seconds left of the window once it runs
    bool m_finished = false;
    VEventManager::Subscriptions m_prePopulationSubscriptions;
};

}  // namespace Bustlefield::Visitors

#pragma once
// Scene components that change how a building looks: objects switched by
// evolution level, the seat layout of a bench by its seat count, notices when
// a building comes into or leaves view, and a once-per-frame on-screen check
// for visitors and objects. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/services/sceneutils/RenderersVisibility.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace Engine { class SpriteRenderer; }
namespace GameEvents { struct EvolutionFinished; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::ParkBuildings {

// From evolution level `evolution` on, these objects are switched on and off.
struct EvolutionState {
    int32_t evolution = 0;
    std::vector<Engine::Ref<Engine::GameObject>> objectsToActivate;
    std::vector<Engine::Ref<Engine::GameObject>> objectsToDeactivate;
};

// One evolution state as a file writes it: a component on an object of its own
// that an EvolutionVisuals lists in its "states".
class EvolutionStateEntry : public Engine::Component {
public:
    EvolutionState state;
};

class EvolutionVisuals : public Engine::Behaviour, public Engine::DI::Injectable<EvolutionVisuals> {
public:
    void Construct(Progress::IPlayerService* playerService);

    // The building whose id and record the states follow; found on the same
    // object when none is set. Must implement IBuildingIdentity.
    void SetBuilding(Engine::Component* building);
    // States in list order; entries of objects that no longer exist are skipped when applied.
    void SetVisuals(std::vector<EvolutionState> visuals);
    void SetStateObjects(const std::vector<Engine::GameObject*>& objects);
    const std::vector<EvolutionState>& Visuals() const { return m_visuals; }

    // Applies the states up to the building's saved evolution level in the current park.
    void UpdateCurrentState();
    // Applies, in list order, every state whose level is at most `evolutionLevel`
    // (later states override earlier ones); other buildings' ids are ignored.
    void UpdateState(const std::string& buildingId, int32_t evolutionLevel);
    void OnEvolutionUpgraded(const GameEvents::EvolutionFinished& e);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::string BuildingIdOf() const;

    Engine::Ref<Engine::Component> m_building;
    std::vector<EvolutionState> m_visuals;
    std::vector<Engine::Ref<Engine::GameObject>> m_stateObjects;
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// The seat sprites of one bench layout, as a file writes them.
class SeatsSettings : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> seats;
};

class SeatsVisualPerLevel : public Engine::Behaviour {
public:
    void SetBuilding(Engine::Component* building) { m_building = building; }
    void SetInitialSeatNumber(int32_t seats) { m_initialSeatNumber = seats; }
    int32_t InitialSeatNumber() const { return m_initialSeatNumber; }
    void SetVisualsPerLevelOfSeats(const std::vector<Engine::GameObject*>& visuals);
    void SetSeatsPerLevel(const std::vector<Engine::GameObject*>& layouts);
    int32_t LayoutCount() const { return static_cast<int32_t>(m_seatsPerLevel.size()); }

    // Shows the decoration of the layout for `maxSeats` seats and hides the others.
    void UpdateVisuals(int32_t maxSeats);
    // The layout's seat `idx`, or null (logged) outside the layouts or the layout's seats.
    Engine::SpriteRenderer* GetSeatSprite(int32_t idx, int32_t maxSeats) const;
    Engine::GameObject* GetSeat(int32_t idx, int32_t maxSeats) const;
    // The seat sprite's drawing order; 0 when there is no such seat.
    int32_t GetSortingOrder(int32_t seatIdx, int32_t maxSeats) const;

private:
    Engine::Ref<Engine::Component> m_building;
    int32_t m_initialSeatNumber = 0;
    std::vector<Engine::Ref<Engine::GameObject>> m_visualsPerLevelOfSeats;
    std::vector<Engine::Ref<Engine::GameObject>> m_seatsPerLevel;  // objects with SeatsSettings
};

// Tells the game when the building's renderer comes into or leaves view.
class BuildingVisibility : public Engine::Behaviour, public IBuildingIdReceiver {
public:
    const std::string& BuildingId() const override { return m_buildingId; }
    void SetBuildingId(const std::string& buildingId) override { m_buildingId = buildingId; }

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    std::string m_buildingId;
};

// Registers the components above with the scene-file reader (Data/Templates, Data/Scenes).
void RegisterBuildingVisualKinds();

}  // namespace Bustlefield::ParkBuildings

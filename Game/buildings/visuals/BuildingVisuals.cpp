/*
 * Switches scene objects on and off to match a building's evolution level or a bench's seat count,
 * and raises events when a building enters or leaves view. Evolution states sit on separate
 * objects in scene files and are gathered into one list on Awake. They are applied from the saved
 * park record on enable and start, and from the finished-evolution event in between. Seat layouts
 * are chosen by how far the seat count lies from the first layout's count, using two lists that
 * share the same index. The registration at the end ties scene-file fields to the setters above
 * it.
 */
#include "Game/buildings/visuals/BuildingVisuals.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

namespace {

constexpr const char* kTag = "[BuildingVisuals]";

// Null entries are dropped, so positions in the result can differ from the input. Lists whose
// index carries meaning are filled without this helper in SeatsVisualPerLevel.
std::vector<Engine::Ref<Engine::GameObject>> RefsOf(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::Ref<Engine::GameObject>> out;
    for (auto* go : objects)
        if (go) out.emplace_back(go);
    return out;
}

// References whose object is gone or destroyed are passed over, so one lost object does not stop
// the rest of the list from switching.
void SetActive(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (auto* go = ref.Get(); go && !go->IsDestroyed()) go->SetActive(active);
}

}  // namespace

// ---- EvolutionVisuals ------------------------------------------------------------------------

void EvolutionVisuals::Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

// Null is accepted and clears the reference, which makes BuildingIdOf search this object instead.
// A component without IBuildingIdentity is refused and the earlier building stays.
void EvolutionVisuals::SetBuilding(Engine::Component* building) {
    if (building && !dynamic_cast<IBuildingIdentity*>(building)) {
        BFTLogger::LogError(fmt::format("{} {}: the building component has no building id", kTag, name()));
        return;
    }
    m_building = building;
}

// Replaces the whole list, while Awake appends to it, so states set before waking come ahead of
// those gathered from files.
void EvolutionVisuals::SetVisuals(std::vector<EvolutionState> visuals) { m_visuals = std::move(visuals); }

// Only remembers the objects. Their states are read in Awake, so the list has to be set before the
// object wakes.
void EvolutionVisuals::SetStateObjects(const std::vector<Engine::GameObject*>& objects) {
    m_stateObjects = RefsOf(objects);
}

// The id is looked up afresh on each call, so a building set or added later is picked up. If the
// object carries several building components, the first one listed wins; with none, the result is
// empty.
std::string EvolutionVisuals::BuildingIdOf() const {
    if (auto* identity = dynamic_cast<IBuildingIdentity*>(m_building.Get())) return identity->CatalogueBuildingId();
    // Not named: the building on the same object (it may be added after this component).
    if (auto* go = gameObject())
        for (auto* c : go->GetComponents<Engine::Component>())
            if (auto* identity = dynamic_cast<IBuildingIdentity*>(c)) return identity->CatalogueBuildingId();
    return {};
}

void EvolutionVisuals::Awake() {
    // The states a file writes sit on objects of their own; their references
    // are all set by the time the object wakes.
    for (const auto& ref : m_stateObjects) {
        auto* go = ref.Get();
        auto* entry = go ? go->GetComponent<EvolutionStateEntry>() : nullptr;
        if (!entry) {
            BFTLogger::LogError(fmt::format("{} {}: a listed state object has no evolution state", kTag, name()));
            continue;
        }
        m_visuals.push_back(entry->state);
    }
    // Emptied once read, so the same states cannot be appended a second time.
    m_stateObjects.clear();
}

void EvolutionVisuals::OnEnable() {
    // Evolutions that finish while the component is disabled are not heard, so the saved level is
    // applied again at each enable.
    UpdateCurrentState();
    m_subscriptions.Listen(this, &EvolutionVisuals::OnEvolutionUpgraded);
}

// Repeats the update from OnEnable, which has no effect if the player data was not loaded or the
// building could not be found at that point.
void EvolutionVisuals::Start() { UpdateCurrentState(); }

void EvolutionVisuals::OnDisable() {
    m_subscriptions.Clear();
}

void EvolutionVisuals::UpdateCurrentState() {
    const std::string buildingId = BuildingIdOf();
    // A missing id, service, loaded save, park or record ends the update without a log entry and
    // leaves the objects as they are.
    if (buildingId.empty() || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto park = m_playerService->Progress().currentParkData;
    auto record = park ? park->GetBuildingData(buildingId) : nullptr;
    if (!record) return;
    UpdateState(buildingId, record->evolutionLevel);
}

void EvolutionVisuals::OnEvolutionUpgraded(const GameEvents::EvolutionFinished& e) {
    if (e.evolutions.empty() || !e.evolutions.front()) {
        BFTLogger::LogError(fmt::format("{} {}: evolution of {} finished without an evolution, ignored", kTag, name(),
                                       e.buildingId));
        return;
    }
    // The level comes from the event's first evolution, not from the saved record, so the result
    // does not depend on whether the save is already updated. UpdateState drops events of other
    // buildings by their id.
    UpdateState(e.buildingId, e.evolutions.front()->evolutionStep());
}

void EvolutionVisuals::UpdateState(const std::string& buildingId, int32_t evolutionLevel) {
    if (buildingId != BuildingIdOf()) return;
    // With states for levels 1, 2 and 3 and a level of 2, the first two are applied and the third
    // is skipped. The list is not sorted here, so its order decides which state has the last word
    // on a shared object.
    for (const auto& state : m_visuals) {
        if (state.evolution > evolutionLevel) continue;
        // Deactivation goes first, so an object named in both lists of one state ends up active.
        SetActive(state.objectsToDeactivate, false);
        SetActive(state.objectsToActivate, true);
    }
}

// ---- SeatsVisualPerLevel ---------------------------------------------------------------------

void SeatsVisualPerLevel::SetVisualsPerLevelOfSeats(const std::vector<Engine::GameObject*>& visuals) {
    m_visualsPerLevelOfSeats.clear();
    // Kept by position: decoration i belongs to layout i, missing ones included.
    for (auto* go : visuals) m_visualsPerLevelOfSeats.emplace_back(go);
}

// Null layouts keep their place too, since GetSeatSprite indexes this list by the same seat offset
// that UpdateVisuals uses for decorations.
void SeatsVisualPerLevel::SetSeatsPerLevel(const std::vector<Engine::GameObject*>& layouts) {
    m_seatsPerLevel.clear();
    for (auto* go : layouts) m_seatsPerLevel.emplace_back(go);
}

void SeatsVisualPerLevel::UpdateVisuals(int32_t maxSeats) {
    // With a first layout of 2 seats, 4 seats give index 2, the third decoration.
    const int32_t layout = maxSeats - m_initialSeatNumber;
    const int32_t count = static_cast<int32_t>(m_visualsPerLevelOfSeats.size());
    // A count outside the range is logged but does not return: no index matches in the loop, so
    // the decorations are all hidden.
    if (layout < 0 || layout >= count)
        BFTLogger::LogError(fmt::format("{} {}: {} seats have no layout (first layout has {}, {} layouts)", kTag,
                                       name(), maxSeats, m_initialSeatNumber, count));
    for (int32_t i = 0; i < count; ++i)
        if (auto* go = m_visualsPerLevelOfSeats[static_cast<size_t>(i)].Get()) go->SetActive(i == layout);
}

Engine::SpriteRenderer* SeatsVisualPerLevel::GetSeatSprite(int32_t idx, int32_t maxSeats) const {
    const int32_t layout = maxSeats - m_initialSeatNumber;
    const int32_t count = static_cast<int32_t>(m_seatsPerLevel.size());
    if (layout >= count) {
        BFTLogger::LogError("max level for bench is " + std::to_string(count));
        return nullptr;
    }
    if (layout < 0) {
        BFTLogger::LogError(fmt::format("bench has no layout for {} seats, the first layout has {}", maxSeats,
                                       m_initialSeatNumber));
        return nullptr;
    }
    // The layout is known to be within 0 and count - 1 here; a negative value would become a huge
    // index in the cast.
    auto* go = m_seatsPerLevel[static_cast<size_t>(layout)].Get();
    auto* settings = go ? go->GetComponent<SeatsSettings>() : nullptr;
    // A missing layout object, or one without SeatsSettings, counts as zero seats, so the check
    // below rejects any index before settings is dereferenced.
    const int32_t seatCount = settings ? static_cast<int32_t>(settings->seats.size()) : 0;
    if (idx < 0 || idx >= seatCount) {
        BFTLogger::LogError("level " + std::to_string(layout) + " has only " + std::to_string(seatCount) + "seats");
        return nullptr;
    }
    return settings->seats[static_cast<size_t>(idx)].Get();
}

Engine::GameObject* SeatsVisualPerLevel::GetSeat(int32_t idx, int32_t maxSeats) const {
    auto* sprite = GetSeatSprite(idx, maxSeats);
    return sprite ? sprite->gameObject() : nullptr;
}

// Since 0 can also be a real sorting order, a caller that must recognise a missing seat needs
// GetSeatSprite.
int32_t SeatsVisualPerLevel::GetSortingOrder(int32_t seatIdx, int32_t maxSeats) const {
    auto* sprite = GetSeatSprite(seatIdx, maxSeats);
    return sprite ? sprite->sortingOrder() : 0;
}

// ---- BuildingVisibility ----------------------------------------------------------------------

void BuildingVisibility::OnBecameVisible() {
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = m_buildingId, .visible = true});
}

void BuildingVisibility::OnBecameInvisible() {
    VEventManager::RaiseEvent(GameEvents::BuildingVisibilityChange{.buildingId = m_buildingId, .visible = false});
}

// ---- scene-file kinds ------------------------------------------------------------------------

void RegisterBuildingVisualKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::FieldError;
    namespace Kinds = Engine::SceneFiles::ComponentKinds;

    // Turns a referenced object into its building component. No reference gives null, which lets
    // EvolutionVisuals search its own object, while a referenced object without a building is a
    // file error and throws.
    auto buildingOn = [](GameObject* go) -> Engine::Component* {
        if (!go) return nullptr;
        for (auto* c : go->GetComponents<Engine::Component>())
            if (dynamic_cast<IBuildingIdentity*>(c)) return c;
        throw FieldError("object " + go->name() + " holds no building");
    };

    Kinds::Register<EvolutionStateEntry>("EvolutionState")
        .Int("evolution", 0, [](EvolutionStateEntry& e, int level) { e.state.evolution = level; })
        .RefList("objectsToActivate",
                 [](EvolutionStateEntry& e, const std::vector<GameObject*>& objects) {
                     e.state.objectsToActivate = RefsOf(objects);
                 })
        .RefList("objectsToDeactivate", [](EvolutionStateEntry& e, const std::vector<GameObject*>& objects) {
            e.state.objectsToDeactivate = RefsOf(objects);
        });

    Kinds::Register<EvolutionVisuals>("EvolutionVisuals")
        .Ref("building", [buildingOn](EvolutionVisuals& v, GameObject* go) { v.SetBuilding(buildingOn(go)); })
        .RefList("states", [](EvolutionVisuals& v, const std::vector<GameObject*>& objects) {
            v.SetStateObjects(objects);
        });

    Kinds::Register<SeatsSettings>("SeatsSettings")
        .RefList("seats", [](SeatsSettings& s, const std::vector<GameObject*>& objects) {
            s.seats.clear();
            for (auto* go : objects) {
                auto* sprite = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
                // Seats are addressed by index, so an entry without a sprite is refused; skipping
                // it would shift each later seat down by one.
                if (!sprite) throw FieldError("a seat has no sprite");
                s.seats.emplace_back(sprite);
            }
        });

    Kinds::Register<SeatsVisualPerLevel>("SeatsVisualPerLevel")
        .Ref("building", [buildingOn](SeatsVisualPerLevel& s, GameObject* go) { s.SetBuilding(buildingOn(go)); })
        .Int("initialSeatNumber", 0, [](SeatsVisualPerLevel& s, int seats) { s.SetInitialSeatNumber(seats); })
        .RefList("visualsPerLevelOfSeats",
                 [](SeatsVisualPerLevel& s, const std::vector<GameObject*>& objects) {
                     s.SetVisualsPerLevelOfSeats(objects);
                 })
        .RefList("seatsPerLevel", [](SeatsVisualPerLevel& s, const std::vector<GameObject*>& objects) {
            // The whole list is checked before any of it is stored. Null entries pass, as they
            // hold the position of a missing layout.
            for (auto* go : objects)
                if (go && !go->GetComponent<SeatsSettings>())
                    throw FieldError("layout " + go->name() + " has no SeatsSettings");
            s.SetSeatsPerLevel(objects);
        });

    Kinds::Register<BuildingVisibility>("BuildingVisibility")
        .Text("buildingId", "", [](BuildingVisibility& b, const std::string& id) { b.SetBuildingId(id); });

    Kinds::Register<RenderersVisibility>("RenderersVisibility")
        .RefList("sprites", [](RenderersVisibility& r, const std::vector<GameObject*>& objects) {
            r.SetSprites(objects);
        });
}

}  // namespace Bustlefield::ParkBuildings

/*
 * Puts a park's decorations on the grid and keeps their positions in the save. When the grid is
 * ready, the saved decorations are rebuilt one by one from templates; placement events instead
 * make a new copy at the screen centre and ask its DecorationPlacement, a frame later, to show the
 * confirmation. After that, the end of a drag makes the object's saver snap it to a cell and store
 * it. The object's name links all of this: it is the key of the saved position and of the saved
 * decoration entry, so it has to be final before a restore or a save runs.
 */
#include "Game/buildings/placement/DecorationsManager.h"

#include <algorithm>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/placement/DecorationDebug.h"
#include "Game/config/Buildings.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/faces/IPlacedBuilding.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkLayout.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using ParkBuildings::BuildingCategory;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Decorations";

// Null until the player data is loaded, which callers treat as nothing to do. The pointer is
// fetched anew on each call and not stored, so it follows a change of the current park.
Progress::ParkData* ParkOf(Progress::IPlayerService* playerService) {
    if (!playerService || !playerService->IsPlayerDataLoaded()) return nullptr;
    return playerService->Progress().currentParkData.get();
}

bool IsFreeStanding(const VModules::GameConfiguration::ConfigLoader::Buildings* row) {
    return row && (row->category == BuildingCategory::Services || row->category == BuildingCategory::Decoration);
}
}  // namespace

// ---- PositionSaver ------------------------------------------------------------------------

void PositionSaver::Construct(ParkLayout* parkLayout, Progress::IPlayerService* playerService) {
    m_parkLayout = parkLayout;
    m_playerService = playerService;
}

void PositionSaver::InjectFrom(Engine::DI::Container& container) {
    Construct(container.TryResolve<ParkLayout>(), container.TryResolve<Progress::IPlayerService>());
}

Progress::ParkData* PositionSaver::CurrentParkData() const { return ParkOf(m_playerService); }

// A saver is refused as its own sub because SavePosition calls its subs and would recurse without
// end. Duplicates are refused so that one save does not write a sub twice.
void PositionSaver::AddSubPositionSaver(PositionSaver* saver) {
    if (!saver || saver == this) return;
    if (std::find(m_subPositionSavers.begin(), m_subPositionSavers.end(), saver) == m_subPositionSavers.end())
        m_subPositionSavers.push_back(saver);
}

// The draggable is told after the restore, when the transform already holds its final position,
// and it is told even if nothing was saved.
void PositionSaver::Start() {
    m_draggable = GetComponent<Draggable>();
    RestorePosition();
    if (m_draggable) m_draggable->PositionRestored();
}

// A saved position wins: the stashed list is read only when the object has none. Repeated calls
// are harmless to a saved object, since they set the same position again.
void PositionSaver::RestorePosition() {
    auto* park = CurrentParkData();
    if (!park) return;
    const std::string& name = gameObject()->name();
    if (park->objectPositions) {
        // An entry that exists but holds a null pointer counts as no saved position.
        if (const auto* saved = park->objectPositions->TryGet(name); saved && *saved) {
            transform()->SetPosition({(*saved)->x, (*saved)->y, (*saved)->z});
            return;
        }
    }
    if (park->predefinedStashedBuildings &&
        std::find(park->predefinedStashedBuildings->begin(), park->predefinedStashedBuildings->end(), name) !=
            park->predefinedStashedBuildings->end())
        EventManager::Instance().Raise(GameEvents::DestroyPredefinedBuildingEvent{.buildingName = name});
}

// Moves the object onto its cell before storing, so the scene and the save agree. The entry is
// keyed by the current name; an object renamed later would not find it.
void PositionSaver::SavePosition() {
    for (PositionSaver* sub : m_subPositionSavers)
        if (sub) sub->SavePosition();
    auto* park = CurrentParkData();
    if (!park) return;
    const Engine::Vector3 position = CellPosition();
    transform()->SetPosition(position);
    auto& positions = park->objectPositions;
    if (!positions) positions.emplace();
    (*positions)[gameObject()->name()] = std::make_shared<Progress::ObjectPosition>(position);
}

Engine::Vector3 PositionSaver::CellPosition() const {
    const Engine::Vector3 position = transform()->position();
    return m_parkLayout ? m_parkLayout->GetCellPosFromWorld(position) : position;
}

// The event reaches every enabled saver, so each compares it with its own draggable. That is
// looked up here too, in case a drag ends before Start. The null check keeps an event without a
// draggable from matching a saver that has none.
void PositionSaver::OnDraggableDragFinished(const GameEvents::DraggableDragFinished& e) {
    if (!m_draggable) m_draggable = GetComponent<Draggable>();
    if (e.draggable && e.draggable == m_draggable) SavePosition();
}

void PositionSaver::OnEnable() {
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &PositionSaver::OnDraggableDragFinished);
}

void PositionSaver::OnDisable() {
    m_subscriptions.Clear();
}

void PositionSaver::OnDestroy() {
    OnDisable();
    m_parkLayout = nullptr;
    m_playerService = nullptr;
}

// ---- SubDecorations -----------------------------------------------------------------------

void SubDecorations::Start() {
    if (!m_shouldInit) return;
    Init();
    RestorePosition();
}

// Clears away unwanted components, then names and activates the parts, then runs the setup
// callbacks, which therefore see the parts under their final names.
void SubDecorations::Init() {
    for (Engine::Component* component : m_removeComponents) {
        if (!component) continue;
        // A transform in the list stands for its whole object, so the object goes; other
        // components are removed alone.
        if (auto* t = dynamic_cast<Engine::Transform*>(component)) Engine::GameObject::Destroy(t->gameObject());
        else Engine::GameObject::Destroy(component);
    }
    m_removeComponents.clear();
    for (size_t i = 0; i < m_subDecorations.size(); ++i) {
        Engine::GameObject* part = m_subDecorations[i];
        if (!part) continue;
        // The index counts empty slots as well: with slot 1 empty, the part in slot 2 still ends
        // in "2". Reordering the list would attach saved positions to different parts.
        part->SetName(gameObject()->name() + kPartSeparator + std::to_string(i));
        part->SetActive(true);
    }
    // Iterates over a copy, so a callback may touch OnSetup while it runs. Callbacks that return
    // true stay for the next Init; the others are dropped.
    auto callbacks = OnSetup;
    std::vector<std::function<bool()>> kept;
    for (auto& callback : callbacks)
        if (callback && callback()) kept.push_back(callback);
    OnSetup = std::move(kept);
}

void SubDecorations::RestorePosition() {
    for (PositionSaver* saver : gameObject()->GetComponentsInChildren<PositionSaver>(true)) saver->RestorePosition();
}

// ---- DecorationsManager -------------------------------------------------------------------

void DecorationsManager::Construct(ParkLayout* parkLayout, Progress::IPlayerService* playerService) {
    m_parkLayout = parkLayout;
    m_playerService = playerService;
}

void DecorationsManager::InjectFrom(Engine::DI::Container& container) {
    Construct(container.TryResolve<ParkLayout>(), container.TryResolve<Progress::IPlayerService>());
    m_container = &container;
}

Progress::ParkData* DecorationsManager::CurrentParkData() const { return ParkOf(m_playerService); }

// Loaded at first use and then kept. A failed load leaves the pointer null, so the next call tries
// again.
const TemplateList* DecorationsManager::Decorations() {
    if (!m_decorations) m_decorations = LoadLookupList<TemplateList>(kDecorationsList);
    return m_decorations.get();
}

// Returns null if the list, the template or the prefab is missing, so callers must check before
// using the copy. The load is synchronous and the copy becomes a child of this object.
Engine::GameObject* DecorationsManager::CreateCopy(const std::string& templateName, const std::string& objectName) {
    const TemplateList* list = Decorations();
    const auto element = list ? list->GetElement(templateName) : nullptr;
    const Engine::Assets::AssetReference* reference = element ? &element->asset : nullptr;
    if (!reference) {
        BFTLogger::LogError("No template " + templateName + " in the decorations list", kTag);
        return nullptr;
    }
    auto prefab = AssetsHelper::LoadAssetReferenceTaskSync<Engine::Assets::Prefab>(*reference);
    if (!prefab) return nullptr;
    auto build = [prefab, objectName](Engine::Transform* parent) {
        Engine::GameObject* object = prefab->Instantiate(parent);
        // Named before anything wakes: the savers and the placement key the save by it.
        if (object) object->SetName(objectName);
        return object;
    };
    Engine::GameObject* copy = m_container ? m_container->InstantiatePrefab(build, transform()) : build(transform());
    if (!copy) return nullptr;
    if (auto* building = copy->GetComponentInChildren<ParkBuildings::IPlacedBuilding>(true))
        building->SetAssetReference(reference, m_decorations);
    return copy;
}

// The viewport runs from 0 to 1, so 0.5, 0.5 is its middle. Without a main camera the world origin
// is used, and without a layout the point is not snapped.
Engine::Vector3 DecorationsManager::ScreenCentreCell() const {
    Engine::Vector3 centre{0, 0, 0};
    if (auto* camera = Engine::Camera::main()) centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.f});
    centre.z = 0.f;
    return m_parkLayout ? m_parkLayout->GetCellPosFromWorld(centre) : centre;
}

void DecorationsManager::OnGridInitialised(const GameEvents::GridInitialised&) { StartRestore(); }

// Runs once per manager, however often the grid event is raised; a second run would duplicate the
// saved objects.
void DecorationsManager::StartRestore() {
    if (m_restoreStarted) return;
    m_restoreStarted = true;
    if (auto* park = CurrentParkData()) {
        const int32_t count = park->decorations ? static_cast<int32_t>(park->decorations->size()) : 0;
        // The counter never falls below the number of saved entries: with 5 entries a counter of 3
        // becomes 5, while 9 stays 9.
        park->buildingIDCounter = std::max(park->buildingIDCounter, count);
    }
    m_restoreHandle = StartCoroutine(RestoreRoutine());
}

Engine::Routine DecorationsManager::RestoreRoutine() {
    auto* park = CurrentParkData();
    if (!park || !park->decorations) co_return;
    // A copy, because the loop pauses between entries and the saved decorations may change
    // meanwhile.
    const auto snapshot = *park->decorations;
    BFTLogger::Log("restoring " + std::to_string(snapshot.size()) + " saved objects", kTag);
    for (const auto& [name, templateName] : snapshot) {
        if (Engine::GameObject* copy = CreateCopy(templateName, name)) {
            // Init has to come before the positions are restored: it gives the parts the names
            // under which their positions were saved.
            if (auto* parts = copy->GetComponent<ISubDecorations>()) parts->Init();
            for (PositionSaver* saver : copy->GetComponentsInChildren<PositionSaver>(true)) saver->RestorePosition();
            ++m_restored;
        }
        co_await Engine::Wait::Seconds(kRestoreInterval);
    }
}

// With template "Bench" and counter 7 the copy is named "Bench 7" and the counter moves to 8. It
// moves only once the copy exists, so a failed copy uses up no number.
Engine::GameObject* DecorationsManager::StartBuildingPlacement(const Buildings* building) {
    if (!IsFreeStanding(building)) return nullptr;
    auto* park = CurrentParkData();
    if (!park) return nullptr;
    const std::string name = building->template_ + " " + std::to_string(park->buildingIDCounter);
    Engine::GameObject* copy = CreateCopy(building->template_, name);
    if (!copy) return nullptr;
    ++park->buildingIDCounter;
    copy->transform()->SetPosition(ScreenCentreCell());
    ShowConfirmationNextFrame(copy);
    return copy;
}

void DecorationsManager::ShowConfirmationNextFrame(Engine::GameObject* copy) {
    if (copy && copy->GetComponent<DecorationPlacement>()) StartCoroutine(ShowConfirmationRoutine(Engine::Ref<Engine::GameObject>(copy)));
}

// The copy can be destroyed during the wait, so a Ref is carried across it and checked again
// before use.
Engine::Routine DecorationsManager::ShowConfirmationRoutine(Engine::Ref<Engine::GameObject> copy) {
    co_await Engine::Wait::NextFrame();
    Engine::GameObject* object = copy.Get();
    if (!object || object->IsPendingDestroy()) co_return;
    if (auto* placement = object->GetComponent<DecorationPlacement>()) placement->ShowPlacementConfirmation();
}

void DecorationsManager::OnPreviewBuilding(const GameEvents::PreviewBuilding& e) { StartBuildingPlacement(e.building); }
void DecorationsManager::OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e) { StartBuildingPlacement(e.building); }

void DecorationsManager::OnPreviewMascot(const GameEvents::PreviewMascot& e) {
    if (e.mascot) StartNamedPlacement(e.mascot->decoration);
}

void DecorationsManager::OnPreviewTrophy(const GameEvents::PreviewTrophyEvent& e) {
    if (e.trophy) StartNamedPlacement(e.trophy->decorationTemplate);
}

// The template name doubles as the object name, with no counter, so placing the same one again
// reuses its saved position entry.
void DecorationsManager::StartNamedPlacement(const std::string& templateName) {
    if (!CurrentParkData()) return;
    Engine::GameObject* copy = CreateCopy(templateName, templateName);
    if (!copy) return;
    // Must precede the save below, which stores wherever the transform stands.
    copy->transform()->SetPosition(ScreenCentreCell());
    // Recorded at once (the entry stays even when the placement is cancelled).
    if (auto* saver = copy->GetComponent<PositionSaver>()) saver->SavePosition();
    ShowConfirmationNextFrame(copy);
}

void DecorationsManager::OnEnable() {
    // The developers' overlay of the placement checks rides along with the level's decorations.
    if (!GetComponent<DecorationDebugOverlay>()) gameObject()->AddComponent<DecorationDebugOverlay>();
    m_subscriptions.Listen<GameEvents::PreviewBuilding>(this, &DecorationsManager::OnPreviewBuilding);
    m_subscriptions.Listen<GameEvents::PlacingStoredBuilding>(this, &DecorationsManager::OnPlacingStoredBuilding);
    m_subscriptions.Listen<GameEvents::PreviewMascot>(this, &DecorationsManager::OnPreviewMascot);
    m_subscriptions.Listen<GameEvents::PreviewTrophyEvent>(this, &DecorationsManager::OnPreviewTrophy);
    m_subscriptions.Listen<GameEvents::GridInitialised>(this, &DecorationsManager::OnGridInitialised);
}

void DecorationsManager::OnDisable() {
    m_subscriptions.Clear();
}

void DecorationsManager::OnDestroy() {
    OnDisable();
    // The restore is stopped before the pointers are cleared, as it uses them for each copy it
    // makes.
    m_restoreHandle.Stop();
    m_parkLayout = nullptr;
    m_playerService = nullptr;
    m_container = nullptr;
}

}  // namespace Bustlefield::ParksSystem

#pragma once
// The free-standing objects of a park live only in its save: the park
// record maps each object's name to its template (decorations) and to its
// position (objectPositions). DecorationsManager, a component of the level
// scene, re-creates them once the park's grid is known, one every 0.1 s, and
// makes the placement copy when the player takes a new building or mascot
// (named "<template> <buildingIDCounter>" or after the mascot's template,
// put on the grid cell under the middle of the screen, its confirmation
// shown a frame later). A missing template is skipped and its entry stays.
//
// PositionSaver writes one object's snapped position into the save (after
// its sub-savers) on every drop and restores it at start; a predefined
// building the player stored is asked to destroy itself instead.
// SubDecorations names and activates the parts of a multi-part object
// ("<name>_SubDecorations_<i>") and runs its setup callbacks.
//
// An object restored without any PositionSaver keeps its template's position.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"

class TemplateList;
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace GameEvents {
struct PreviewBuilding;
struct PlacingStoredBuilding;
struct PreviewMascot;
struct PreviewTrophyEvent;
struct GridInitialised;
struct DraggableDragFinished;
}  // namespace GameEvents

namespace Bustlefield::ParksSystem {

class ParkLayout;
class Draggable;

class PositionSaver : public Engine::Behaviour, public Engine::DI::Injectable<PositionSaver> {
public:
    void Construct(ParkLayout* parkLayout, Progress::IPlayerService* playerService);
    void InjectFrom(Engine::DI::Container& container) override;

    std::vector<PositionSaver*>& SubPositionSavers() { return m_subPositionSavers; }
    void AddSubPositionSaver(PositionSaver* saver);

    void SavePosition();
    void RestorePosition();
    // The cell the object stands on now, as SavePosition would record it.
    Engine::Vector3 CellPosition() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnDraggableDragFinished(const GameEvents::DraggableDragFinished& e);

private:
    Progress::ParkData* CurrentParkData() const;

    std::vector<PositionSaver*> m_subPositionSavers;
    Draggable* m_draggable = nullptr;
    ParkLayout* m_parkLayout = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class ISubDecorations {
public:
    virtual ~ISubDecorations() = default;
    virtual void Init() = 0;
};

class SubDecorations : public Engine::Behaviour, public ISubDecorations {
public:
    static constexpr const char* kPartSeparator = "_SubDecorations_";

    bool m_shouldInit = false;
    std::string m_decorId;
    std::vector<Engine::GameObject*> m_subDecorations;
    // Stripped by Init; a listed transform takes its whole object with it.
    std::vector<Engine::Component*> m_removeComponents;
    // Run after every Init; a callback may remove itself by answering false.
    std::vector<std::function<bool()>> OnSetup;

    void Init() override;
    void RestorePosition();

    void Start() override;
};

class DecorationsManager : public Engine::Behaviour, public Engine::DI::Injectable<DecorationsManager> {
public:
    using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
    static constexpr const char* kDecorationsList = "Configs/Lists/DecorationsList";
    // The pause after each restored entry.
    static constexpr float kRestoreInterval = 0.1f;

    void Construct(ParkLayout* parkLayout, Progress::IPlayerService* playerService);
    void InjectFrom(Engine::DI::Container& container) override;

    // The template list "DecorationsList" (read once per manager).
    const TemplateList* Decorations();

    // Restores the saved objects (normally once the park's grid is known).
    void StartRestore();
    bool IsRestoring() const { return m_restoreHandle.IsRunning(); }
    int RestoredCount() const { return m_restored; }

    // The building's placement copy, or null (no template, not a free-standing building).
    Engine::GameObject* StartBuildingPlacement(const Buildings* building);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnPreviewBuilding(const GameEvents::PreviewBuilding& e);
    void OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e);
    void OnPreviewMascot(const GameEvents::PreviewMascot& e);
    void OnPreviewTrophy(const GameEvents::PreviewTrophyEvent& e);
    void OnGridInitialised(const GameEvents::GridInitialised& e);

private:
    Progress::ParkData* CurrentParkData() const;
    Engine::GameObject* CreateCopy(const std::string& templateName, const std::string& objectName);
    Engine::Vector3 ScreenCentreCell() const;
    void ShowConfirmationNextFrame(Engine::GameObject* copy);
    // A mascot's or trophy's copy: named after its template, recorded at once.
    void StartNamedPlacement(const std::string& templateName);
    Engine::Routine RestoreRoutine();
    Engine::Routine ShowConfirmationRoutine(Engine::Ref<Engine::GameObject> copy);

    ParkLayout* m_parkLayout = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Engine::DI::Container* m_container = nullptr;
    std::shared_ptr<const TemplateList> m_decorations;
    Engine::RoutineHandle m_restoreHandle;
    bool m_restoreStarted = false;
    int m_restored = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

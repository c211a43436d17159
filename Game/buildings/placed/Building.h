#pragma once
// The component every building standing in a park carries: its catalogue id
// and unique instance id, its configuration row and catalogue record (bound
// on its first frame), its stat block and mood objects, and its aura as the
// visitors see it. It also answers taps and selection of the park object,
// shows its influence area while selected or placed, moves itself to storage
// when removed and handles buildings an area places in advance.
//
// Lifetime: created → enabled (listens) → injected (unique id from the park
// session's counter) → first frame (bound) →
// running (mood per fixed step, taps) → possibly stashed → destroyed (its
// destroyed-listeners are told once, the stat block and mood objects go).
// A building whose id has no row logs "can't find <id> in the buildings
// config" and stays inert: no type, no mood data, no aura.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/utilities/AddressTable.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IDecorationBuilding.h"
#include "Game/core/faces/IPlacedBuilding.h"
#include "Game/core/faces/IPreviewableBuilding.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/BuildingType.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/PlacementEvents.h"

class Config;
namespace Engine { class CircleCollider2D; }
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; }
namespace Bustlefield {
namespace Progress { class IPlayerService; class ParkData; }
namespace Sound { class ISoundPlayer; }
namespace Visitors { class EmotionManager; class BuildingMoodData; class MoodController; class VisitorGeneric; }
namespace ParksSystem { class EffectAura; class DecorationPlacement; class LevelChunk; }
}  // namespace Bustlefield
namespace GameEvents {
struct DraggableTapped;
struct DraggableSelected;
struct ShowPlacementConfirmation;
struct BuildingRemoved;
struct DestroyPredefinedBuildingEvent;
}  // namespace GameEvents

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;
class BuildingInfo;
class ModulesInfo;

class Building : public Engine::Behaviour,
                 public IBuildingAura,
                 public IPlacedBuilding,
                 public IBuildingIdentity,
                 public IPreviewableBuilding,
                 public Navigation::IAreaPreviewPart,
                 public IDecorationBuilding,
                 public Engine::DI::Injectable<Building> {
public:
    using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;

    // ---- set on the object (level or template file) ----
    // Mapped once by the catalogue on first read (a cache, so readable from const code).
    mutable std::string m_id;
    Engine::Vector3 m_cameraOffset{0, -6, 0};
    AuraType m_auraType = AuraType::Undefined;
    ParksSystem::DecorationPlacement* m_placement = nullptr;  // looked up on this object when empty
    Engine::CircleCollider2D* m_collider = nullptr;           // looked up on this object when empty
    ParksSystem::EffectAura* m_effectAura = nullptr;
    bool m_notTappable = false;
    // The asset reference this building was loaded through (the catalogue
    // keeps handles by reference identity, so this points at the loader's
    // own reference, kept alive by its owner); released when destroyed.
    const Engine::Assets::AssetReference* AssetReference = nullptr;
    // Standing as the preview of an area not yet bought.
    bool IsPreviewed = false;
    void SetPreviewed(bool previewed) override { IsPreviewed = previewed; }
    bool Previewed() const override { return IsPreviewed; }
    // Invoked when the building is stashed (a ride listens).
    std::vector<std::function<void()>> OnBuildingIsRemoved;

    Building();
    ~Building() override;

    void Construct(IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Visitors::EmotionManager* emotionManager, Session::ParkSession* session,
                   Sound::ISoundPlayer* sounds = nullptr, ::Config* gameConfig = nullptr);

    // The catalogue id: the editor id, mapped once by the catalogue after injection.
    const std::string& GetBuildingId() const;
    const std::string& Id() const { return GetBuildingId(); }
    // Created on first read once both services are injected; null before.
    ModulesInfo* GetModulesInfo();
    Engine::Vector2 CameraFocusPosition() const;
    BuildingType GetBuildingType() const { return m_buildingType; }
    const Buildings* Config() const { return m_buildingConfig; }
    const std::shared_ptr<BuildingInfo>& Info() const { return m_buildingInfo; }
    bool IsTrophy() const { return m_isTrophy; }
    bool IsMascot() const { return m_isMascot; }
    bool IsPredefined() const { return m_isPredefinedBuilding; }
    bool IsBeingRemoved() const { return m_isBeingRemoved; }

    // ---- IBuildingIdentity (the components on and below the building ask it) ----
    std::string CatalogueBuildingId() const override { return GetBuildingId(); }

    // ---- IPlacedBuilding ----
    const std::string& PlacedBuildingId() override { return GetBuildingId(); }
    void SetAssetReference(const Engine::Assets::AssetReference* reference, std::shared_ptr<const void> owner) override {
        AssetReference = reference;
        m_assetReferenceOwner = std::move(owner);
    }

    // ---- IBuildingAura ----
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    AuraType GetAuraType() const override { return m_auraType; }
    float GetWaitingTime() const override;
    const std::string& GetUniqueId() const override { return m_uniqueId; }
    Visitors::BuildingMoodData* GetMoodData() const override { return m_buildingMoodData.get(); }
    Visitors::MoodController* GetMoodController() const override { return m_moodController.get(); }
    bool IsPassive() const override;
    Engine::GameObject* GetSceneObject() const override { return gameObject(); }
    float GetColliderRadius() const override;
    void AddAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) override;
    void RemoveAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) override;

    // ---- park objects ----
    // A park area's preinstalled building: shown only while that area is open.
    void SetChunk(ParksSystem::LevelChunk* levelChunk);
    void ShowFromPreview(bool show) override;
    void BindToArea(ParksSystem::LevelChunk* area) override { SetChunk(area); }
    // The handlers of a tap on a draggable and of its selection change; the
    // touch chain calls them with the draggable's scene object.
    void OnTap(Engine::GameObject* tappedObject);
    void OnDraggableSelected(Engine::GameObject* draggableObject, bool selected);

    // ---- removal ----
    // recordWritten: the storing action has already written the save; only the scene's part is left.
    void StashBuilding(const Buildings* config, bool recordWritten = false);
    void DestroyBuilding(bool recordWritten = false);
    void DestroyPredefinedBuilding();
    // The player's removal: false (and nothing raised) unless the row is removable.
    bool TryRemoveBuilding() override;
    bool IsMascotOrTrophy() const override { return m_isMascot || m_isTrophy; }

    // ---- overridable steps ----
    virtual void OnOtherBuildingRemoved(Building* building, const Buildings* config);
    virtual void KickVisitors() {}
    virtual Engine::GameObject* GetDraggableSceneObject() const { return gameObject(); }
    virtual bool ShouldShowAreaOnPlacement() const { return true; }
    virtual void OnSelected() {}
    virtual void OnUpgrade();
    void OnEvolve();

    // Whether a tap on that object is this building's (rides are tapped through their ride component).
    bool IsSelected(const Engine::GameObject* object) const;
    bool PlacementCondition() const;
    bool NeedToOpenMenu() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The event handlers (public for the bus and for tests).
    void OnDraggableTappedEvent(const GameEvents::DraggableTapped& e);
    void OnDraggableSelectedEvent(const GameEvents::DraggableSelected& e);
    void OnShowPlacementConfirmation(const GameEvents::ShowPlacementConfirmation& e);
    void OnBuildingRemoved(const GameEvents::BuildingRemoved& e);
    void OnDestroyPredefinedBuildingEvent(const GameEvents::DestroyPredefinedBuildingEvent& e);

protected:
    // Tells each destroyed-listener once that the aura is gone (destroyed or removed), then forgets them.
    void TellAuraGone();
    // The row and the mood objects, once per building (its first frame).
    void Bind();
    Progress::ParkData* CurrentParkData() const;
    // A building without a catalogue row (a placed trophy) names itself.
    void SetUniqueId(std::string id) { m_uniqueId = std::move(id); }
    // The run's session (selection, counter, speed); null, logged once, when never injected.
    Session::ParkSession* RunSession() const { return m_session.Get("Building"); }
    // An interface page is up: the building refuses taps.
    bool InterfaceActive() const { return m_session.InterfaceActive("Building"); }
    // An effect by sound id; silent when no sound player was injected.
    void PlaySound(const char* id) const;

    bool m_isMascot = false;
    bool m_isTrophy = false;
    bool m_selected = false;
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    ::Config* m_gameConfig = nullptr;  // the configuration holder (the catalogue row is Config())
    Session::SessionLink m_session;

private:
    struct Listener {
        IBuildingAuraDestroyedListener* listener = nullptr;
        // A listener that is a scene component is skipped once destroyed.
        std::weak_ptr<const void> lifetime;
        bool hasLifetime = false;
    };

    mutable bool buildingIdChecked = false;
    std::string m_uniqueId;
    bool m_isBeingRemoved = false;
    BuildingType m_buildingType = BuildingType::Unknown;
    std::unique_ptr<Visitors::BuildingMoodData> m_buildingMoodData;
    std::unique_ptr<Visitors::MoodController> m_moodController;
    std::shared_ptr<BuildingInfo> m_buildingInfo;
    const Buildings* m_buildingConfig = nullptr;
    Engine::Ref<ParksSystem::LevelChunk> m_levelChunk;
    bool m_isPredefinedBuilding = false;
    std::shared_ptr<ModulesInfo> m_modulesInfo;
    // In the order they came; a removed one leaves a hole (a null listener)
    // until holes are half the list, so a removal moves nobody.
    std::vector<Listener> m_listeners;
    Utilities::AddressTable m_listenerSlots;
    size_t m_listenerHoles = 0;
    std::shared_ptr<const void> m_assetReferenceOwner;
    bool m_bound = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// How a park level presents itself.
//
// MainEntranceVisuals: the gate decoration the entrance wears (the Panda gate
// while a season pass is set up and running, else the gate saved in the
// progress record) and the matching picture of the visitor bus.
// VisualSpritesChanger: lets a level drawn for the main park dress itself for
// another park: the first change set whose park id matches the current park's
// (ignoring case) replaces sprites and colours, interface images, procedural
// shapes and animation clips; the main park never changes.
// AttractionElementsPositioner: lays the visible parts of a building (added by
// upgrades) out in an evenly spaced row centred on the holder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/VIPEvents.h"

namespace Engine { class SpriteRenderer; class Animation; class AnimationClip; }
namespace Engine::UI { class Image; }
namespace GameEvents { struct BuildingUpgraded; struct EvolutionFinished; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Shops { struct VIPStatusChanged; }
namespace Bustlefield::Tasks { class IPassNotices; }

namespace Bustlefield::ParksSystem {

enum class ParkGates : int32_t { Normal = 0, Silver = 1, Golden = 2, Panda = 3 };
// The gate a saved name stands for; Normal for an empty or unknown name.
ParkGates ParkGateFromName(const std::string& name);

struct ParkGate {
    ParkGates gateId = ParkGates::Normal;
    Engine::Ref<Engine::GameObject> m_gateRef;
    void ToggleGate(bool state) const {
        if (auto* go = m_gateRef.Get()) go->SetActive(state);
    }
};

class MainEntranceVisuals : public Engine::Behaviour, public Engine::DI::Injectable<MainEntranceVisuals> {
public:
    std::vector<ParkGate> m_gatesVisuals;
    Engine::Ref<Engine::SpriteRenderer> m_busReder;
    std::string m_busPandaSprite;
    std::string m_busSprite;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    // Construct, then the season pass's notices (optional: without a pass the gate follows the record alone).
    void InjectFrom(Engine::DI::Container& container) override;
    // A VIP pass bought or ended, or the season pass set up or acknowledged over, changes the gate while the park shows.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void OnVIPStatusChanged(const Shops::VIPStatusChanged&) { SetGateVisuals(); }
    // Also what the VIP status and the season pass's availability and end call.
    void SetGateVisuals();
    // The gate the record asks for.
    static ParkGates ChosenGate(const Progress::ProgressData& progress);

private:
    void JoinPassNotices();
    void LeavePassNotices();

    Progress::IPlayerService* m_playerService = nullptr;
    Tasks::IPassNotices* m_passManager = nullptr;
    std::vector<std::function<void()>> m_leavePassNotices;
    VEventManager::Subscriptions m_subscriptions;
};

struct SpriteRendererChange {
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    std::string newSprite;  // empty: the sprite stays
    Engine::Color newColor{1, 1, 1, 1};
};
struct ImageChange {
    Engine::Ref<Engine::UI::Image> imageComponent;
    std::string newSprite;
    Engine::Color newColor{1, 1, 1, 1};
};
struct ProceduralPolygonChange {
    Engine::Ref<VModules::ProceduralPolygons::ProceduralPolygon> proceduralPolygon;
    VModules::ProceduralPolygons::BodySettings newBodySettings;
    VModules::ProceduralPolygons::StrokeSettings newStrokeSettings;
    VModules::ProceduralPolygons::ShadowSettings newShadowSettings;
};
struct AnimationChange {
    Engine::Ref<Engine::Animation> animation;
    std::shared_ptr<Engine::AnimationClip> newAnimationClip;
};
struct ParkVisualChanges {
    std::string parkId;
    std::vector<SpriteRendererChange> spriteRendererToChange;
    std::vector<ImageChange> imageComponentToChange;
    std::vector<ProceduralPolygonChange> proceduralPolygonToChange;
    std::vector<AnimationChange> animationsToChange;
};

class VisualSpritesChanger : public Engine::Behaviour, public Engine::DI::Injectable<VisualSpritesChanger> {
public:
    std::vector<ParkVisualChanges> m_parksToChange;

    void Construct(IParksManager* parksManager) { m_parksManager = parksManager; }
    void Start() override {
        if (m_parksManager) TryToDoChanges(m_parksManager);
    }
    // Applies the current park's changes; returns the set applied, or null.
    const ParkVisualChanges* TryToDoChanges(IParksManager* parksManager);
    static void Apply(const ParkVisualChanges& changes);

private:
    IParksManager* m_parksManager = nullptr;
};

class AttractionElementsPositioner : public Engine::Behaviour {
public:
    Engine::Vector3 m_offset;
    // The building whose upgrades and evolutions change the row; the building above the holder when not set.
    std::string m_buildingId;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void UpdatePositions();

private:
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);
    // The building's own visuals switch parts on the same event: the row is laid out once they have.
    void UpdatePositionsAtEndOfFrame();
    Engine::Routine EndOfFrameRoutine();
    std::optional<Engine::RoutineHandle> m_pending;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

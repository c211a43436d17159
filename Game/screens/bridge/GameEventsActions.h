#pragma once
// The bridge from bus events and lifecycle moments of its own object to
// configured action lists: small interface reactions (show a hint, toggle a
// dot) wired without a class of their own. Each event mapping may be gated
// by conditions and delayed by ends of frame.
//
//   auto* bridge = go->AddComponent<Logic::GameEventsActions>();
//   bridge->m_lifecycleEventActions.push_back({{[bridge] { bridge->AddListeners(); }}, {LifecycleEvents::Enabled}});
//   bridge->m_gameEventActions.push_back(
//       {{[](const VEventManager::AnyEvent&) { ... }}, {GameEvents::CurrencyChanged}, {}});
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Game/core/faces/GameEventCondition.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

namespace GameEvents {
struct PreviewBuilding; struct BuildingPlaced; struct CancelPreviewBuilding; struct OpenMenuRequest; struct ParkExpanded;
struct TutorialFinished; struct BuildingButtonNotified; struct TutorialStarted; struct MenuStatusChanged; struct ParkInitialised;
struct MascotPlaced; struct OpenGachaRequestEvent; struct CurrencyChanged; struct SetupGachaResultSequenceEvent;
struct FreeGachaBoxAvailableEvent;
}
namespace Bustlefield::Popups { struct OpenPopupRequest; struct PopupStatusChanged; }

namespace Bustlefield::Logic {

// The bus events a mapping can name. OpenShopRequest is an OpenPopupRequest for the shop.
enum class GameEvents : int32_t {
    PreviewBuilding = 0,
    BuildingPlaced = 1,
    CancelPreviewBuilding = 2,
    OpenMenuRequest = 3,
    ParkExpanded = 4,
    TutorialFinished = 5,
    BuildingButtonNotified = 6,
    TutorialStarted = 7,
    MenuStatusChanged = 8,
    ParkInitialised = 9,
    MascotPlaced = 10,
    OpenShopRequest = 11,
    OpenGachaRequestEvent = 12,
    CurrencyChanged = 13,
    SetupGachaResultSequenceEvent = 14,
    FreeGachaBoxAvailableEvent = 15,
    OpenPopupRequest = 16,
    PopupStatusChanged = 17,
};

enum class LifecycleEvents : int32_t { Created = 0, Started = 1, Enabled = 2, Disabled = 3, Destroyed = 4 };

// An action list receiving the event that triggered it.
using SceneGameEvent = std::vector<std::function<void(const VEventManager::AnyEvent&)>>;

struct GameEventAction {
    SceneGameEvent m_sceneEvent;
    std::vector<GameEvents> m_gameEvents;
    std::vector<IGameEventCondition*> m_gameEventConditions;
};

struct LifecycleEventAction {
    std::vector<std::function<void()>> m_sceneEvent;
    std::vector<LifecycleEvents> m_lifecycleEvents;
};

class GameEventsActions : public Engine::Behaviour {
public:
    bool m_shouldUseRoutine = false;
    bool m_shouldWaitForEndOfFrame = false;
    float m_framesCount = 0;
    std::vector<GameEventAction> m_gameEventActions;
    std::vector<LifecycleEventAction> m_lifecycleEventActions;

    // The bus handlers, one per event class; only an action list calls these.
    void AddListeners();
    void RemoveListeners();
    void OnLifecycleEvent(LifecycleEvents moment);
    // The delayed handling of one event.
    // `event` views the copy that `held` keeps alive.
    Engine::Routine OnGameEvent(std::shared_ptr<const void> held, VEventManager::AnyEvent event, GameEvents kind);
    void _OnGameEvent(const VEventManager::AnyEvent& event, GameEvents kind);
    // Ends of frame the routine waits before dispatching.
    int FramesToWait() const;

    // The scene-file form: while enabled it listens; the target object shows on
    // the events of m_sceneShowOn and hides on those of m_sceneHideOn, each
    // gated by the conditions on the objects of m_sceneShowIf / m_sceneHideIf.
    Engine::GameObject* m_sceneTarget = nullptr;
    std::vector<GameEvents> m_sceneShowOn, m_sceneHideOn;
    std::vector<Engine::GameObject*> m_sceneShowIf, m_sceneHideIf;
    bool m_fromScene = false;

    void Awake() override;
    void Start() override { OnLifecycleEvent(LifecycleEvents::Started); }
    void OnEnable() override { OnLifecycleEvent(LifecycleEvents::Enabled); }
    void OnDisable() override { OnLifecycleEvent(LifecycleEvents::Disabled); }
    void OnDestroy() override;

private:
    template <class E, GameEvents K>
    void On(const E& e) { Handle(e, K); }
    void OnPopupRequest(const Popups::OpenPopupRequest& e);
    template <class E>
    void Handle(const E& e, GameEvents kind);
    VEventManager::Subscriptions m_subscriptions;
};

// Registers the bridge and its conditions with the scene-file reader (Data/Scenes).
void RegisterBridgeKinds();

}  // namespace Bustlefield::Logic

/*
 * Turns events from the bus, and lifecycle moments of the component's own object, into calls on
 * configured action lists. A handler tags each event with its GameEvents kind and passes it to
 * Handle, which dispatches at once or starts a routine that may first wait some ends of frame.
 * Both ways end in _OnGameEvent, which matches the kind, checks the conditions and makes the
 * calls. No bus event is heard before AddListeners has run, and Awake arranges that only for the
 * scene-file form.
 */
#include "Game/screens/bridge/GameEventsActions.h"

#include <cmath>

#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"

namespace Bustlefield::Logic {

using VEventManager::EventManager;
namespace Ev = ::GameEvents;

// The event class and the kind named in a line must agree, since On passes that kind to Handle. A
// new kind needs its own line here, or the mappings that name it stay silent. OpenShopRequest has
// none because OnPopupRequest derives it from the popup request.
void GameEventsActions::AddListeners() {
    m_subscriptions.Listen<Ev::PreviewBuilding>(
        this, &GameEventsActions::On<Ev::PreviewBuilding, GameEvents::PreviewBuilding>);
    m_subscriptions.Listen<Ev::BuildingPlaced>(
        this, &GameEventsActions::On<Ev::BuildingPlaced, GameEvents::BuildingPlaced>);
    m_subscriptions.Listen<Ev::CancelPreviewBuilding>(
        this, &GameEventsActions::On<Ev::CancelPreviewBuilding, GameEvents::CancelPreviewBuilding>);
    m_subscriptions.Listen<Ev::OpenMenuRequest>(
        this, &GameEventsActions::On<Ev::OpenMenuRequest, GameEvents::OpenMenuRequest>);
    m_subscriptions.Listen<Ev::ParkExpanded>(this, &GameEventsActions::On<Ev::ParkExpanded, GameEvents::ParkExpanded>);
    m_subscriptions.Listen<Ev::TutorialFinished>(
        this, &GameEventsActions::On<Ev::TutorialFinished, GameEvents::TutorialFinished>);
    m_subscriptions.Listen<Ev::BuildingButtonNotified>(
        this, &GameEventsActions::On<Ev::BuildingButtonNotified, GameEvents::BuildingButtonNotified>);
    m_subscriptions.Listen<Ev::TutorialStarted>(
        this, &GameEventsActions::On<Ev::TutorialStarted, GameEvents::TutorialStarted>);
    m_subscriptions.Listen<Ev::MenuStatusChanged>(
        this, &GameEventsActions::On<Ev::MenuStatusChanged, GameEvents::MenuStatusChanged>);
    m_subscriptions.Listen<Ev::ParkInitialised>(
        this, &GameEventsActions::On<Ev::ParkInitialised, GameEvents::ParkInitialised>);
    m_subscriptions.Listen<Ev::MascotPlaced>(this, &GameEventsActions::On<Ev::MascotPlaced, GameEvents::MascotPlaced>);
    m_subscriptions.Listen<Ev::OpenGachaRequestEvent>(
        this, &GameEventsActions::On<Ev::OpenGachaRequestEvent, GameEvents::OpenGachaRequestEvent>);
    m_subscriptions.Listen<Ev::CurrencyChanged>(
        this, &GameEventsActions::On<Ev::CurrencyChanged, GameEvents::CurrencyChanged>);
    m_subscriptions.Listen<Ev::SetupGachaResultSequenceEvent>(
        this, &GameEventsActions::On<Ev::SetupGachaResultSequenceEvent, GameEvents::SetupGachaResultSequenceEvent>);
    m_subscriptions.Listen<Ev::FreeGachaBoxAvailableEvent>(
        this, &GameEventsActions::On<Ev::FreeGachaBoxAvailableEvent, GameEvents::FreeGachaBoxAvailableEvent>);
    m_subscriptions.Listen<Popups::OpenPopupRequest>(this, &GameEventsActions::OnPopupRequest);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(
        this, &GameEventsActions::On<Popups::PopupStatusChanged, GameEvents::PopupStatusChanged>);
}

void GameEventsActions::RemoveListeners() { m_subscriptions.Clear(); }

// Scene entries are appended behind mappings already in the lists, so those run first for the same
// event.
void GameEventsActions::Awake() {
    if (m_fromScene) {
        m_lifecycleEventActions.push_back({{[this] { AddListeners(); }}, {LifecycleEvents::Enabled}});
        m_lifecycleEventActions.push_back({{[this] { RemoveListeners(); }}, {LifecycleEvents::Disabled}});
        // Collects the condition pointers once, at Awake: a condition added to a holder later is
        // not consulted, and the holders must live as long as the mappings are in use.
        auto conditionsOf = [](const std::vector<Engine::GameObject*>& holders) {
            std::vector<IGameEventCondition*> out;
            for (auto* holder : holders)
                if (holder)
                    for (auto* c : holder->GetComponents<GameEventCondition>()) out.push_back(c);
            return out;
        };
        // Held through a Ref and tested at each call rather than once here, so an event does
        // nothing when there is no target.
        Engine::Ref<Engine::GameObject> target(m_sceneTarget);
        if (!m_sceneShowOn.empty())
            m_gameEventActions.push_back({{[target](const VEventManager::AnyEvent&) {
                                              if (target) target->SetActive(true);
                                          }},
                                          m_sceneShowOn,
                                          conditionsOf(m_sceneShowIf)});
        // Stored after the show mapping: when one event is in both lists and both gates pass, the
        // target is shown, then hidden, and stays hidden.
        if (!m_sceneHideOn.empty())
            m_gameEventActions.push_back({{[target](const VEventManager::AnyEvent&) {
                                              if (target) target->SetActive(false);
                                          }},
                                          m_sceneHideOn,
                                          conditionsOf(m_sceneHideIf)});
    }
    OnLifecycleEvent(LifecycleEvents::Created);
}

void GameEventsActions::OnDestroy() {
    OnLifecycleEvent(LifecycleEvents::Destroyed);
    // Handlers point at this component: none may outlive it.
    RemoveListeners();
}

// The list is walked in place, unlike the copy in _OnGameEvent, so a call made here must not add
// or remove lifecycle actions.
void GameEventsActions::OnLifecycleEvent(LifecycleEvents moment) {
    for (const auto& action : m_lifecycleEventActions)
        if (std::find(action.m_lifecycleEvents.begin(), action.m_lifecycleEvents.end(), moment) != action.m_lifecycleEvents.end())
            for (const auto& call : action.m_sceneEvent)
                if (call) call();
}

void GameEventsActions::OnPopupRequest(const Popups::OpenPopupRequest& e) {
    // A request for the shop is also the shop's own kind, heard first.
    if (e.popup == Popups::Popup::Shop) Handle(e, GameEvents::OpenShopRequest);
    // For the shop this is a second dispatch of the same event, so a mapping that names both kinds
    // runs twice.
    Handle(e, GameEvents::OpenPopupRequest);
}

template <class E>
void GameEventsActions::Handle(const E& e, GameEvents kind) {
    if (!m_shouldUseRoutine) {
        _OnGameEvent(e, kind);
        return;
    }
    // A routine cannot run on an inactive object: the event is dropped.
    if (!gameObject()->activeInHierarchy()) return;
    auto held = std::make_shared<const E>(e);  // the routine outlives the raise
    StartCoroutine(OnGameEvent(held, *held, kind));
}

int GameEventsActions::FramesToWait() const {
    // Rounds up and never gives less than one: -2 and 0 give 1, 0.5 gives 1, and 2.1 gives 3.
    return m_framesCount <= 0 ? 1 : static_cast<int>(std::ceil(m_framesCount));
}

// The parameters are taken by value so that the coroutine keeps its own copies across the waits; a
// reference to held would not keep the event's data alive. Conditions are checked after the wait
// and so see the state at dispatch, not at the raise. With m_shouldWaitForEndOfFrame off, the loop
// is skipped and dispatch follows without a wait.
Engine::Routine GameEventsActions::OnGameEvent(std::shared_ptr<const void> held, VEventManager::AnyEvent event,
                                               GameEvents kind) {
    if (!held) co_return;
    if (m_shouldWaitForEndOfFrame)
        for (int i = FramesToWait(); i > 0; --i) co_await Engine::Wait::EndOfFrame();
    _OnGameEvent(event, kind);
}

void GameEventsActions::_OnGameEvent(const VEventManager::AnyEvent& event, GameEvents kind) {
    // An action may change the list (a screen closing): walk a copy.
    const auto actions = m_gameEventActions;
    for (const auto& action : actions) {
        if (std::find(action.m_gameEvents.begin(), action.m_gameEvents.end(), kind) == action.m_gameEvents.end()) continue;
        bool pass = true;
        // All conditions must pass; null entries are skipped and an empty list passes. They are
        // checked just before this action's own calls, so an earlier action in the same dispatch
        // can change the outcome.
        for (auto* condition : action.m_gameEventConditions)
            if (condition && !condition->CheckCondition()) {
                pass = false;
                break;
            }
        if (!pass) continue;
        for (const auto& call : action.m_sceneEvent)
            if (call) call(event);
    }
}

}  // namespace Bustlefield::Logic

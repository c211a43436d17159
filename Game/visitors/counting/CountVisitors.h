#pragma once
// How many visitors are in the park, and the park-full display.
//
// CountVisitors sits on the crowd object (the visitors are its children) and,
// while the park runs (ParkInitialised until ParkUninitialised or
// ParkStoppedEvent), copies the number of its children into the analytics
// record's visitors_counter every physics step. The park report and the
// display read that number, never the crowd itself.
//
// VisitorsCapVisuals shows "<count>/2000" and swaps its normal objects for
// the full ones when the cap is reached. The first time the park is full (the
// saved parkFirstFull not set yet) it blocks park taps, points the camera at
// itself, waits 1.5 s and opens the tutorial text that leads to the free
// speed-up rocket; until the rocket is taken every switch to full does so again.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkInitialised; struct ParkUninitialised; struct ParkStoppedEvent; struct DebugParkFullEvent; }
namespace Engine::UI { class Text; }
namespace Bustlefield::Progress { class IPlayerService; }
class Config;

namespace Bustlefield::UIWidgets { class ProgressElement; }

namespace Bustlefield::Visitors {

class CountVisitors : public Engine::Behaviour,
                      public Engine::DI::Injectable<CountVisitors>,
                      public Engine::DI::IInitializable,
                      public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    void Initialize() override;
    void Dispose() override;
    void FixedUpdate() override;
    void OnDestroy() override { Dispose(); }

    // The crowd's size now (its children).
    int Count() const;
    bool Counting() const { return m_shouldCount; }

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&) { m_shouldCount = true; }
    void OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_shouldCount = false; }
    void OnParkStopped(const GameEvents::ParkStoppedEvent&) { m_shouldCount = false; }

    Progress::IPlayerService* m_playerService = nullptr;
    bool m_shouldCount = false;
    VEventManager::Subscriptions m_subscriptions;
};

class VisitorsCapVisuals : public Engine::Behaviour, public Engine::DI::Injectable<VisitorsCapVisuals> {
public:
    // The same cap as the entrance spawner's.
    static constexpr int kVisitorsCap = 2000;
    // How long park taps stay blocked while the camera turns to the display.
    static constexpr float kFirstFullDelay = 1.5f;
    // What the debug zoom sets before the developers' sequence.
    static constexpr float kDebugCameraSize = 30;

    Engine::Ref<Engine::UI::Text> m_text;
    Engine::Ref<Engine::UI::Text> m_textFull;
    Engine::Ref<Engine::GameObject> m_limitObject;
    std::vector<Engine::Ref<Engine::GameObject>> m_normal;
    std::vector<Engine::Ref<Engine::GameObject>> m_full;
    Engine::Ref<Engine::GameObject> m_parkFullTip;
    // The plate's bar: the share of the cap the park holds (may be absent).
    Engine::Ref<UIWidgets::ProgressElement> m_fill;

    void Construct(Progress::IPlayerService* playerService, Config* config, Session::ParkSession* session) {
        m_playerService = playerService;
        m_config = config;
        m_session.Set(session);
    }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // "{0}/{1}" with the count and the cap.
    void UpdateText(Engine::UI::Text* label, int count) const;
    void UpdateVisuals(bool full);
    bool IsFull() const { return m_isFull; }
    // Runs of the first-full sequence started (tests and the log read it).
    int SequencesStarted() const { return m_sequencesStarted; }

private:
    int CurrentCount() const;
    void ApplyLook(bool full);
    bool ParkFirstFull() const;
    Engine::Routine FirstFullSequence();
    Engine::Routine DebugSequence();
    void OnDebugParkFull(const GameEvents::DebugParkFullEvent&);

    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    // Told that the next speed-up rocket is the free tutorial one.
    Session::SessionLink m_session;
    bool m_isFull = false;
    bool m_blocking = false;  // a sequence holds the park's taps
    int m_sequencesStarted = 0;
    VEventManager::Subscriptions m_subscriptions;
};

// An empty marker component of the visitors' scene objects.
class VisitorHLDD : public Engine::Behaviour {};

// Registers the kinds with the scene-file reader (Data/Scenes).
void RegisterCountingKinds();

}  // namespace Bustlefield::Visitors

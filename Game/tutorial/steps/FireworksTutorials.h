#pragma once
// The fireworks festival's two steps. The first frames the festival the first
// time it stands in an open part of the park (the shape of the other feature
// steps: taps off, a pause, its tutorial popup, the camera on it, taps back);
// closing the popup finishes it. The second waits beside the other steps for
// the player's first launch: until then the festival launches for free,
// without an advertisement.
#include <optional>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace GameEvents { struct FireworksLaunch; }

namespace Bustlefield::Tutorial {

class FireworksTutorialProcessor : public TutorialProcessor {
public:
    FireworksTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                               ParkFeatures::FireworksFestival* fireworksFestival, Config* config,
                               IAsyncProcessor* asyncProcessor, float delay);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }

private:
    Engine::Routine ExecuteFireworksRoutine();

    Popups::ModalManager* m_modalManager = nullptr;
    Engine::Ref<ParkFeatures::FireworksFestival> m_fireworksFestival;  // empty once its level is gone
    Config* m_config = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    float m_delay = 1.0f;
    std::optional<Engine::RoutineHandle> m_executeFireworksRoutine;
    bool m_touchesBlocked = false;
    VEventManager::Subscriptions m_subscriptions;
};

class LaunchFireworksTutorialProcessor : public TutorialProcessor {
public:
    LaunchFireworksTutorialProcessor(TutorialStep step_, ParkFeatures::FireworksFestival* fireworksFestival)
        : TutorialProcessor(step_), m_fireworksFestival(fireworksFestival) {}

    bool CanStart() override;
    bool IsBlocking() override { return false; }
    void Setup() override;
    void Terminate() override;

    void OnFireworksLaunch(const GameEvents::FireworksLaunch& e);

private:
    Engine::Ref<ParkFeatures::FireworksFestival> m_fireworksFestival;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

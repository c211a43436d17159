#pragma once
// The HUD's timed gifts in the main park: the opening gift (started when the
// task tutorial step completes), the expansion gift (an area bought) and the
// build gift (a building paid for). Each is offered for one day from its start
// with a countdown on its button, until claimed in its popup or expired; a gift
// whose remote switch is off is never started nor shown, and the opening gift
// also hides while no advertisement is ready for it. The end and the claim
// flags are saved, so a running gift carries across restarts.
#include <functional>
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents {
struct OpenGiftStartEvent; struct OpenGiftFinishEvent; struct ExtendGiftStartEvent; struct ExtendGiftFinishEvent;
struct UnlockBuildGiftStartEvent; struct UnlockBuildGiftFinishEvent;
}
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Screens {

class OpenGiftHUDController : public Engine::Behaviour, public Engine::DI::Injectable<OpenGiftHUDController> {
public:
    enum class Gift { Opening = 0, Extend = 1, UnlockBuild = 2 };
    struct Group {
        Engine::GameObject* hud = nullptr;
        VModules::Buttons::VButtonUI* button = nullptr;
        UIWidgets::TimerElement* timer = nullptr;
        std::optional<Engine::RoutineHandle> watch;
    };

    Group m_openGift, m_extendGift, m_unlockBuildGift;
    // Whether the opening gift's advertisement is ready (the injected ads service's by default).
    std::function<bool()> openGiftAdReady;

    static OpenGiftHUDController* Build(Engine::Transform* hud);
    void Construct(Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                   Shops::IAdsService* ads = nullptr);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void UpdateOpenGiftButton() { Refresh(Gift::Opening); }
    void UpdateExtendGiftButton() { Refresh(Gift::Extend); }
    void UpdateUnlockBuildGiftButton() { Refresh(Gift::UnlockBuild); }
    void OnClick(Gift gift);
    // A gift is running when now is before its end and it is not claimed.
    bool IsRunning(Gift gift) const;

private:
    void Refresh(Gift gift);
    void StartGift(Gift gift);
    void EndGift(Gift gift);
    void RefreshAll();
    Engine::Routine Watch(Gift gift);
    Group& GroupOf(Gift gift);
    bool Switch(Gift gift) const;
    Engine::DateTime Now() const;
    Progress::ProgressData* Progress() const;
    bool InMainPark() const;

    void OnOpenGiftStart(const GameEvents::OpenGiftStartEvent&) { StartGift(Gift::Opening); }
    void OnExtendGiftStart(const GameEvents::ExtendGiftStartEvent&) { StartGift(Gift::Extend); }
    void OnUnlockBuildGiftStart(const GameEvents::UnlockBuildGiftStartEvent&) { StartGift(Gift::UnlockBuild); }
    void OnOpenGiftFinish(const GameEvents::OpenGiftFinishEvent&) { EndGift(Gift::Opening); }
    void OnExtendGiftFinish(const GameEvents::ExtendGiftFinishEvent&) { EndGift(Gift::Extend); }
    void OnUnlockBuildGiftFinish(const GameEvents::UnlockBuildGiftFinishEvent&) { EndGift(Gift::UnlockBuild); }

    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Shops::IAdsService* m_ads = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

#pragma once
// What shows the running season pass outside its popup.
//
// PassProgessButtonHUDController: the HUD button of the main park while the
// pass runs (and purchases are offered): the points toward the next level
// ("35/50", or "可领取" with a badge while a reward waits), a bar of
// m_barWidth at full, the time left, and a new-content tip until the pass
// popup is first opened. A tap opens the pass.
//
// PassBuilding: the pass's plate in the main park with its countdown; shown
// and tappable only while the pass runs (the tap is the plate's draggable,
// which opens the pass). The countdown is a text of the park's canvas kept
// over a point of the building.
//
// Both redraw on the service's notices (set up, current pass updated, end
// acknowledged); the end time passing alone changes nothing until one comes.
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/progression/PassEvents.h"
#include "VModules/Localization/TextKeys.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Image; class Text; class RectTransform; }
namespace Engine { class Collider2D; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct PassUpdateTokenEvent; struct RefuseNowToPassPageEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::Tasks {

class IPassManager;

class PassProgessButtonHUDController : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    static constexpr VModules::Localization::TextKey kClaimable = TextKeys::PASS_HUD_CLAIMABLE;

    Engine::GameObject* m_passProgressHUD = nullptr;
    VModules::Buttons::VButtonUI* m_passProgressButton = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::GameObject* m_notificationIcon = nullptr;
    Engine::UI::RectTransform* m_passBar = nullptr;
    Engine::UI::Text* m_passProgessText = nullptr;
    Engine::GameObject* m_newTip = nullptr;  // optional
    int m_barWidth = 216;

    static PassProgessButtonHUDController* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IPassManager* passManager, Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService);

    void UpdatePassVisuals();
    void SetPassProgess();
    void SetNotificationActive(bool active);
    void OnClickButton();
    bool Shown() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnTokenUpdated(const GameEvents::PassUpdateTokenEvent& e);
    void RefuseNowToPassPage(const GameEvents::RefuseNowToPassPageEvent& e);
    void Listen();

    IPassManager* m_passManager = nullptr;
    std::shared_ptr<IPassManager> m_passOwner;  // the notices it listens to live as long as it does
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    bool m_listening = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

class PassBuilding : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::Collider2D* m_coloder = nullptr;
    Engine::GameObject* m_plate = nullptr;
    Engine::GameObject* m_timerText = nullptr;    // the level's countdown text, made the timer when the building wakes
    Engine::GameObject* m_timerAnchor = nullptr;  // the world point the countdown stands over; none: it stays where it is

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IPassManager* passManager, Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService);
    void UpdatePassVisuals();
    bool PlateShown() const;
    // The countdown's text object (a Text of a canvas); a timer is added to it.
    void SetTimerText(Engine::GameObject* text);

    void Awake() override;
    void LateUpdate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Listen();

    IPassManager* m_passManager = nullptr;
    std::shared_ptr<IPassManager> m_passOwner;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    bool m_listening = false;
};

// Registers "PassBuilding" with the scene-file reader (Data/Scenes): the plate and its countdown are built under its object.
void RegisterPassKinds();

}  // namespace Bustlefield::Tasks

#pragma once
// Small relays between interface parts and game code: a button that loads a
// scene, the reschedule hook of a timed notification, the animation event of
// a task slot's refresh, and the header of a trophy collection section.
//
//   auto* load = buttonObject->AddComponent<ButtonLoadScene>();   // beside an Engine::UI::Button
//   load->m_scene = "Login"; load->m_unloadOtherScenes = true;
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"

namespace Engine::UI { class Button; class Text; class Image; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progression { class ITaskSlot; }
struct TrophyCollectionHeaderElement;

namespace Bustlefield::UIWidgets {

class ITimer;

// A click on the button beside it asks for its scene (`LoadSceneRequest`): the park
// loader loads it (again when loaded) through its own steps.
class ButtonLoadScene : public Engine::Behaviour {
public:
    std::string m_scene;
    bool m_unloadOtherScenes = false;
    Engine::UI::Button* m_button = nullptr;

    void Awake() override;
    void OnEnable() override;
    // Takes every click listener off the button, not only its own.
    void OnDisable() override;
    void OnClick() const;
};

// What a timed notification keeps beside its countdown: the texts it is
// rescheduled with, the timer and the game clock. Enabling and disabling do nothing.
class NotificationUIReschedule : public Engine::Behaviour, public Engine::DI::Injectable<NotificationUIReschedule> {
public:
    std::string m_titleKey, m_messageKey, m_data;
    ITimer* m_timer = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;

    void Construct(Clock::IServerTimerManager* serverTimerManager) { m_serverTimerManager = serverTimerManager; }
    void Awake() override;
};

// Called by the event at the end of a task slot's refresh clip: the slot then
// shows its newly assigned task.
class TaskRefreshAnimationHelper : public Engine::Behaviour {
public:
    Progression::ITaskSlot* m_taskSlot = nullptr;
    void RefreshTaskInfoAnimationEvent();
};

// The header of one trophy category in the collection: its title and background.
class TrophyCollectionHeaderView : public Engine::Behaviour {
public:
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Image* m_background = nullptr;
    // Nothing without an element; the background takes its sprite at the sprite's own size.
    void SetSettings(const TrophyCollectionHeaderElement* element);
};

void RegisterRelayKinds();

}  // namespace Bustlefield::UIWidgets

#pragma once
// Small parts screens are assembled from: object lists switched by a popup's
// visibility, the top-right HUD column's background, a button that restyles
// its parts when it stops being interactable, a press-and-hold repeater and
// relays that let animations reach game code.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/ui/MenuEvents.h"

namespace GameEvents { struct UpdateHUDTopRightVerticalEvent; }
namespace VModules::ProceduralPolygons { class ProceduralPolygon; }
namespace Bustlefield::Popups { struct PopupStatusChanged; class AbstractPopupController; }

namespace Bustlefield::UIWidgets {

// Switches its lists when its popup shows or hides (heard while enabled).
class PopupToggler : public Engine::Behaviour {
public:
    Popups::Popup m_popup{};
    std::vector<Engine::GameObject*> m_objectsToActivateOnShow, m_objectsToDeactivateOnShow;
    std::vector<Engine::GameObject*> m_objectsToActivateOnHide, m_objectsToDeactivateOnHide;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

// The same with open and closed lists, and applied at start when its popup is already open.
class PopupObjectsToggler : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Popups::Popup m_popup{};
    std::vector<Engine::GameObject*> m_objectsToActivateOnOpen, m_objectsToDeactivateOnOpen;
    std::vector<Engine::GameObject*> m_objectsToActivateOnClosed, m_objectsToDeactivateOnClosed;
    // Whether a popup is on screen now: the popup controller's answer.
    std::function<bool(Popups::Popup)> m_isPopupActive;

    void Construct(const Popups::AbstractPopupController* controller);
    void InjectFrom(Engine::DI::Container& c) override;
    void UpdateState(bool open);
    static void UpdateListState(const std::vector<Engine::GameObject*>& list, bool activate);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

// The column's background shows exactly while one of its direct children is active.
class TopRightVerticalContainer : public Engine::Behaviour {
public:
    Engine::UI::Image* m_image = nullptr;

    void UpdateHUDImage(const GameEvents::UpdateHUDTopRightVerticalEvent& e);
    void Refresh();

    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    VEventManager::Subscriptions m_subscriptions;
};

// A part that looks different while its button is not interactable.
class IButtonInteractable {
public:
    virtual ~IButtonInteractable() = default;
    virtual void OnInteractableChanged(bool interactable) = 0;
};

class ImageInteractable : public Engine::Behaviour, public IButtonInteractable {
public:
    Engine::UI::Image* m_image = nullptr;
    std::string m_normalSprite, m_disabledSprite;
    void Awake() override;
    void OnInteractableChanged(bool interactable) override;
};

class TextInteractable : public Engine::Behaviour, public IButtonInteractable {
public:
    Engine::UI::Text* m_text = nullptr;
    Engine::Color m_normalColor = Engine::Color::White();
    Engine::Color m_disabledColor = Engine::Color(0.6f, 0.6f, 0.6f, 1);
    void Awake() override;
    void OnInteractableChanged(bool interactable) override;
};

// Keeps its polygon's shadow and swaps only the shadow's colour.
class ProceduralPolygonInteractable : public Engine::Behaviour, public IButtonInteractable {
public:
    VModules::ProceduralPolygons::ProceduralPolygon* m_polygon = nullptr;
    Engine::Color m_normalShadowColor = Engine::Color::Black();
    Engine::Color m_disabledShadowColor = Engine::Color(0.35f, 0.35f, 0.35f, 1);
    void Awake() override;
    void OnInteractableChanged(bool interactable) override;
};

// A standard button that tells every interactable part below it its state.
class CustomButton : public Engine::UI::Button {
public:
    std::vector<IButtonInteractable*> m_interactableElements;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    void ProcessInteractables();

    void Start() override;
    void OnEnable() override;
};

// Repeats its callback while held, faster the longer it is held.
class HoldButtonLogic : public Engine::Behaviour, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
public:
    Engine::UI::UnityEvent m_callback, m_onPress, m_onRelease;
    bool m_pressed = false;
    float m_pressTime = 0.f;
    float m_initialTimes = 1.f;
    float m_growTimes = 0.f;
    float m_maxTimes = 1.f;
    float m_callTimes = 0.f;
    float m_targetFrameRate = 30.f;  // the application's target frame rate

    bool Pressed() const { return m_pressed; }
    void SetRepetitionGrowth(float initial, float growth, float max);
    void PointerDown(float gameTime);
    void PointerUp();
    // One frame while held.
    void Tick(float gameTime);

    void Update() override { Tick(Engine::Time::time()); }
    void OnPointerDown(Engine::UI::PointerEventData&) override { PointerDown(Engine::Time::time()); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { PointerUp(); }
};

// Animation events reach game code through these: a clip's events named "InvokeStart" and
// "InvokeStop" on the same object call the two lists.
class AnimUIEvent : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    Engine::UI::UnityEvent m_eventStart, m_eventStop;
    void InvokeStart() const { m_eventStart.Invoke(); }
    void InvokeStop() const { m_eventStop.Invoke(); }
    void OnAnimationEvent(const Engine::AnimationEvent& e) override;
};

void RegisterToggleKinds();

}  // namespace Bustlefield::UIWidgets

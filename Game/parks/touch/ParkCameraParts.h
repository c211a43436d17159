#pragma once
// Small scene parts around the park camera:
// - InertiaDrag: drags an object (the camera unless told otherwise) with the
//   tracked touch and, after the finger lifts, lets it slide on for a while
//   through immediate CameraMove steps that fade out.
// - TopContainer: an object kept on the top edge of the park's box.
// - CameraParkColor: the park's ground colour behind everything.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct TouchStarted;
struct TouchMoved;
struct TouchEnded;
struct MenuStatusChanged;
struct ParkUpdatedBounds;
}  // namespace GameEvents
namespace Bustlefield::Popups { class ModalManager; }

namespace Bustlefield::Touch {

class InertiaDrag : public Engine::Behaviour, public Engine::DI::Injectable<InertiaDrag> {
public:
    // The dragged object; none means the main camera.
    Engine::GameObject* m_target = nullptr;
    // How long the slide after a release may last, seconds.
    float m_smoothTime = 0.5f;
    float m_velocityCoeff = 1;

    // The game layer's modal queue: no slide while it shows something.
    void Construct(Popups::ModalManager* modalManager);

    bool UnderInertia() const { return m_underInertia; }
    Engine::Vector3 Velocity() const { return m_velocity; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnTouchStarted(const GameEvents::TouchStarted& e);
    void OnTouchMoved(const GameEvents::TouchMoved& e);
    void OnTouchEnded(const GameEvents::TouchEnded& e);
    void OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e);

private:
    Engine::Transform* Target() const;
    bool InertiaAllowed() const;

    Engine::Ref<Popups::ModalManager> m_modalManager;
    Engine::Vector3 m_screenPoint;
    Engine::Vector3 m_offset;
    Engine::Vector3 m_curScreenPoint;
    Engine::Vector3 m_curPosition;
    Engine::Vector3 m_velocity;
    bool m_underInertia = false;
    float m_time = 0;
    bool m_isMenuOpened = false;
    VEventManager::Subscriptions m_subscriptions;
};

class TopContainer : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnParkUpdatedBounds(const GameEvents::ParkUpdatedBounds& e);

private:
    VEventManager::Subscriptions m_subscriptions;
};

class CameraParkColor : public Engine::Behaviour {
public:
    Engine::Color m_groundColor{0.19f, 0.3f, 0.47f, 1};
    void Awake() override;
};

}  // namespace Bustlefield::Touch

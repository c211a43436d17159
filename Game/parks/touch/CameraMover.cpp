/*
 * Drives the camera from three sources: a followed transform, a glide to a target and the inertia
 * left by a pan. Event handlers mostly store state, and Update acts on it once per frame, with
 * following ahead of gliding and either one cancelling inertia. Position changes here go through
 * Move, which keeps the camera's depth and applies the bounds unless a glide unlocked them. A pan
 * needs SetUnderInertia(false) before its MoveImmediately calls, so that steps are recorded, and
 * SetUnderInertia(true) afterwards, so that Update replays them.
 */
#include "Game/parks/touch/CameraMover.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/Tween.h"
#include "Game/config/Config.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/GuideManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Touch {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- inertia settings ----------------------------------------------------------------------

std::shared_ptr<CameraInertiaSettings> CameraInertiaSettings::FromJson(const std::string& text) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value that the next check catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        BFTLogger::LogError("[CameraMover] the camera inertia settings are not a JSON object; the camera has no inertia",
                            "UI");
        return nullptr;
    }
    auto settings = std::make_shared<CameraInertiaSettings>();
    // A missing key keeps the default of 0 and counts as success; only a value of the wrong type
    // rejects the whole file.
    auto read = [&](const char* name, float& out) {
        auto it = doc.find(name);
        if (it == doc.end()) return true;
        if (!it->is_number()) {
            BFTLogger::LogError(std::string("[CameraMover] camera inertia settings: ") + name + " must be a number", "UI");
            return false;
        }
        out = it->get<float>();
        return true;
    };
    if (!read("brakeSpeedFactorPerFrame", settings->brakeSpeedFactorPerFrame) ||
        !read("minSpeedToKeepInertia", settings->minSpeedToKeepInertia))
        return nullptr;
    // A factor above 1 would make the speed grow each frame, so 1.2 becomes 1.
    settings->brakeSpeedFactorPerFrame = std::clamp(settings->brakeSpeedFactorPerFrame, 0.f, 1.f);
    return settings;
}

std::shared_ptr<CameraInertiaSettings> CameraInertiaSettings::Load(const std::string& resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) {
        BFTLogger::LogError("[CameraMover] no camera inertia settings at " + resourcePath + "; the camera has no inertia",
                            "UI");
        return nullptr;
    }
    return FromJson(*text);
}

// ---- mover ---------------------------------------------------------------------------------

void CameraMover::Awake() {
    m_camera = GetComponent<Engine::Camera>();
    if (!m_camera) m_camera = Engine::Camera::main();
    // Without loaded settings the speed stays 0, and glide and follow steps then cover no distance
    // until SetCameraSpeed is called.
    Config* config = Config::Instance();
    if (config && config->HasData() && config->SettingsConfig())
        m_cameraSpeed = static_cast<float>(config->SettingsConfig()->cameraSpeed);
}

Engine::Camera* CameraMover::camera() const { return m_camera ? m_camera : Engine::Camera::main(); }

void CameraMover::OnEnable() {
    m_subscriptions.Listen<GameEvents::CameraMove>(this, &CameraMover::OnCameraMove);
    m_subscriptions.Listen<GameEvents::CameraFollow>(this, &CameraMover::OnCameraFollow);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &CameraMover::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &CameraMover::OnParkUninitialised);
}

void CameraMover::OnDisable() {
    m_subscriptions.Clear();
}

void CameraMover::UpdateBounds(const Engine::Bounds& levelBounds, float unitsPerPixel) {
    Engine::Camera* cam = camera();
    // A zero scale would divide by zero below; the previous bounds stay in force.
    if (!cam || unitsPerPixel <= 0) return;
    const float hw = static_cast<float>(cam->pixelWidth()) / unitsPerPixel * 0.5f;
    const float hh = static_cast<float>(cam->pixelHeight()) / unitsPerPixel * 0.5f;
    const Engine::Vector3 mn = levelBounds.min(), mx = levelBounds.max();
    // The camera's centre must stay half a view away from each edge. With a level from 0 to 100,
    // 1000 pixels and 50 pixels per unit, the half width is 10 and x may run from 10 to 90. With a
    // level from 0 to 10 and a half width of 8, the edges cross (8 and 2), and the ordering below
    // gives 2 to 8. std::clamp in Clamp relies on that order.
    const float a = mn.x + hw, b = mx.x - hw, c = mn.y + hh, d = mx.y - hh;
    // A level narrower than the view gives the range between the inward edges.
    Engine::Vector3 lo{std::min(a, b), std::min(c, d), mn.z};
    Engine::Vector3 hi{std::max(a, b), std::max(c, d), mx.z};
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
    m_hasBounds = true;
}

Engine::Vector3 CameraMover::Clamp(Engine::Vector3 p) const {
    if (!m_hasBounds) return p;
    const Engine::Vector3 mn = m_bounds.min(), mx = m_bounds.max();
    // The camera keeps its own depth: the bounds only limit x and y.
    return {std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y), p.z};
}

void CameraMover::Move(Engine::Vector3 pos, bool immediate, bool tempUnlockBounds) {
    if (Tutorial::GuideManager::inst().isShowing()) return;
    Engine::Camera* cam = camera();
    if (!cam) return;
    const Engine::Vector3 current = cam->transform()->position();
    // Targets are points of the level: the camera stays at its own depth.
    pos.z = current.z;
    if (!tempUnlockBounds) pos = Clamp(pos);
    if (immediate) {
        cam->transform()->SetPosition(pos);
        return;
    }
    // Covers a share of the remaining distance, so the camera slows as it nears the target: speed
    // 5 at 0.02 s gives 0.1, a tenth of the way. The cap at 1 keeps a long frame from
    // overshooting.
    const float t = std::clamp(m_cameraSpeed * Engine::Time::deltaTime(), 0.f, 1.f);
    cam->transform()->SetPosition(current + (pos - current) * t);
}

void CameraMover::MoveImmediately(Engine::Vector3 position, std::optional<Engine::Vector2> deltaPosition) {
    Engine::Camera* cam = camera();
    if (!cam) return;
    const Engine::Vector3 before = cam->transform()->position();
    Move(position, true, false);
    if (!EnableInertia() || !m_checkInertiaValues) return;
    const Engine::Vector3 after = cam->transform()->position();
    // Measured after clamping, so a pan pushed against a bound leaves no movement on that axis for
    // the inertia to repeat.
    m_cameraDifPositions = after - before;
    const float dt = Engine::Time::deltaTime();
    if (dt <= 0) return;  // no frame time yet: keep the last speed
    // Distance per second: a step of 0.5 in 0.02 s gives 25.
    m_inertiaSpeed = (deltaPosition ? Engine::Vector3(*deltaPosition).Magnitude() : m_cameraDifPositions.Magnitude()) / dt;
}

void CameraMover::SetUnderInertia(bool underInertia) {
    m_underIntertia = underInertia;
    m_checkInertiaValues = !underInertia;
    // A new pan starts from zero, so an earlier flick cannot carry over. On lifting, the recorded
    // step and speed are kept, as InertiaStep needs them.
    if (!underInertia) {
        m_cameraDifPositions = {};
        m_inertiaSpeed = 0;
    }
}

float CameraMover::SetDeltaSpeedFactor(float delta) {
    // Fresh settings start with factor 0, so a positive delta can switch inertia on in a scene
    // that had none.
    if (!m_inertiaSettings) m_inertiaSettings = std::make_shared<CameraInertiaSettings>();
    m_inertiaSettings->brakeSpeedFactorPerFrame = std::clamp(m_inertiaSettings->brakeSpeedFactorPerFrame + delta, 0.f, 1.f);
    return m_inertiaSettings->brakeSpeedFactorPerFrame;
}

void CameraMover::CancelInertia() {
    m_underIntertia = false;
    m_inertiaSpeed = 0;
}

void CameraMover::Update() {
    if (m_blockCameraMovement) return;
    Engine::Camera* cam = camera();
    if (!cam) return;
    // A glide requested while following stays pending and resumes once the follow target is gone.
    if (Engine::Transform* target = m_followTransform.Get()) {
        Move(target->position(), false, false);
    } else if (m_moveToTargetPos) {
        Move(m_targetPos, false, m_tempUnlockBounds);
        Engine::Vector3 diff = cam->transform()->position() - m_targetPos;
        diff.z = 0;
        // The squared distance is enough for comparing frames. If a bound holds the camera 2 units
        // away, two frames in a row give 4 and the glide ends.
        const float d = diff.x * diff.x + diff.y * diff.y;
        // The glide ends once the camera stops getting closer (there, or held by the bounds).
        if (m_prevDistance <= d) {
            m_moveToTargetPos = false;
            m_tempUnlockBounds = false;
        }
        m_prevDistance = d;
    }
    InertiaStep();
}

void CameraMover::InertiaStep() {
    if (!EnableInertia()) return;
    if (m_followTransform || m_moveToTargetPos) {
        CancelInertia();
        return;
    }
    if (!m_underIntertia) return;
    if (m_inertiaSpeed > m_inertiaSettings->minSpeedToKeepInertia) {
        const Engine::Vector3 pos = camera()->transform()->position();
        Move(pos + m_cameraDifPositions * (m_inertiaSpeed * Engine::Time::deltaTime()), true, false);
        // Braking is per frame, not per second. From 100 with factor 0.9 and a minimum of 50, the
        // speed goes 100, 90, 81 and so on to about 53, then stops at about 48 after seven moves.
        m_inertiaSpeed *= m_inertiaSettings->brakeSpeedFactorPerFrame;
    } else {
        CancelInertia();
    }
}

void CameraMover::OnCameraMove(const GameEvents::CameraMove& e) {
    m_moveToTargetPos = false;
    m_tempUnlockBounds = false;
    if (e.immediately) {
        // A jump always lands inside the bounds.
        Move(e.pos, true, false);
        return;
    }
    m_targetPos = e.pos;
    // The largest float lets the first frame's distance pass as progress, whatever the previous
    // glide left here.
    m_prevDistance = std::numeric_limits<float>::max();
    m_tempUnlockBounds = e.tempUnlockBounds;
    m_moveToTargetPos = true;
}

void CameraMover::OnCameraFollow(const GameEvents::CameraFollow& e) {
    // An event without a transform ends the following.
    m_followTransform = e.transform ? Engine::Ref<Engine::Transform>(e.transform) : Engine::Ref<Engine::Transform>();
}

void CameraMover::OnParkInitialised(const GameEvents::ParkInitialised&) { m_blockCameraMovement = false; }

void CameraMover::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // This halts Update only: a glide requested meanwhile waits for the next ParkInitialised,
    // while jumps and pans still move the camera. Tweens do not run through Update, so they are
    // killed separately.
    m_blockCameraMovement = true;
    if (Engine::Camera* cam = camera()) Engine::Tweening::Kill(cam);
}

}  // namespace Bustlefield::Touch

#include "Game/parks/touch/ParkCameraSettings.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/config/Config.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/touch/ParkControls.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Touch {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

CameraMover* TilemapCameraSettings::SceneCameraMover() {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return nullptr;
    if (auto* mover = cam->GetComponent<CameraMover>()) return mover;
    // A level without one still gets a camera kept inside the park.
    return cam->gameObject()->AddComponent<CameraMover>();
}

void TilemapCameraSettings::Measure() {
    if (!m_lowestPoint || !m_highestPoint) {
        BFTLogger::LogError("[TilemapCameraSettings] the camera bounds need a lowest and a highest point", "UI");
        return;
    }
    const Engine::Vector3 low = m_lowestPoint->transform()->position();
    const Engine::Vector3 high = m_highestPoint->transform()->position();
    Engine::Vector3 size = high - low;
    if (auto* tiles = m_tilemap ? m_tilemap->GetComponent<Engine::Tilemap>() : nullptr)
        size.x = static_cast<float>(tiles->cellBounds().size.x);
    Engine::Vector3 centre = low + (high - low) * 0.5f;
    Engine::Vector3 mn = centre - size * 0.5f + m_offset;
    Engine::Vector3 mx = centre + size * 0.5f - m_offset;
    m_levelBounds.center = (mn + mx) * 0.5f;
    m_levelBounds.extents = (mx - mn) * 0.5f;
    EventManager::Instance().Raise(GameEvents::ParkUpdatedBounds(GameEvents::Bounds{m_levelBounds.center, m_levelBounds.extents}));
}

CameraControl* TilemapCameraSettings::cameraControls() {
    if (!m_cameraControl) SetUpControls();
    return m_cameraControl.get();
}

void TilemapCameraSettings::SetUpControls() {
    if (m_cameraControl) return;
    Config* config = Config::Instance();
    const TouchTuning tuning =
        TouchTuning::FromSettings(config && config->HasData() ? config->SettingsConfig() : nullptr);
    m_touchControls = gameObject()->AddComponent<TouchControls>();
    m_cameraControl = std::make_shared<CameraControl>(tuning, SceneCameraMover());
    m_cameraControl->SetVisibleSize(static_cast<float>(m_cameraVisibleUnits), m_cameraMinSize, m_cameraMaxSize,
                                    m_cameraZoomFactor);
    m_cameraControl->SetBounds(m_levelBounds);
    m_cameraControl->MoveCamera(transform()->position());
    m_blocker = std::make_shared<UIBlockerControls>();
    m_touchControls->AddControls(m_blocker);
    m_touchControls->AddControls(std::make_shared<DraggablesControl>(tuning));
    m_touchControls->AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRides));
    m_touchControls->AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRideSlots));
    m_touchControls->AddControls(std::make_shared<VisitorControl>(tuning));
    m_touchControls->AddControls(m_cameraControl);
    m_touchControls->SetWheelControl(m_cameraControl.get());
    const Engine::Camera* cam = Engine::Camera::main();
    BFTLogger::Log("[TilemapCameraSettings] touch chain ready: " + std::to_string(m_touchControls->Controls().size()) +
                       " controls, camera size " + std::to_string(cam ? cam->orthographicSize() : 0.f) + " (" +
                       std::to_string(m_cameraMinSize) + " to " + std::to_string(m_cameraMaxSize) + ")",
                   "UI");
}

void TilemapCameraSettings::Remeasure() {
    Measure();
    cameraControls()->SetBounds(m_levelBounds);
}

void TilemapCameraSettings::Start() {
    Measure();
    SetUpControls();
}

void TilemapCameraSettings::OnEnable() {
    if (m_listening) return;
    m_listening = true;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::ParkExpanded>(this, &TilemapCameraSettings::OnParkExpanded));
    bus.AddListener(EventDelegate<GameEvents::ParkPreviewExpansionEvent>(this, &TilemapCameraSettings::OnPreview));
    bus.AddListener(EventDelegate<GameEvents::ParkCancelPreviewExpansionEvent>(this, &TilemapCameraSettings::OnCancelPreview));
}

void TilemapCameraSettings::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<GameEvents::ParkExpanded>(this, &TilemapCameraSettings::OnParkExpanded));
    bus.RemoveListener(EventDelegate<GameEvents::ParkPreviewExpansionEvent>(this, &TilemapCameraSettings::OnPreview));
    bus.RemoveListener(
        EventDelegate<GameEvents::ParkCancelPreviewExpansionEvent>(this, &TilemapCameraSettings::OnCancelPreview));
}

void TilemapCameraSettings::OnDestroy() {
    if (m_cameraControl) m_cameraControl->Clear();
    if (m_blocker) m_blocker->Release();
    if (m_touchControls) Engine::GameObject::Destroy(m_touchControls);
    m_touchControls = nullptr;
}

void RegisterTouchKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<CameraMover>("CameraMover");
    Register<TilemapCameraSettings>("TilemapCameraSettings")
        .Ref("lowestPoint", [](TilemapCameraSettings& s, Engine::GameObject* go) { s.m_lowestPoint = go; })
        .Ref("highestPoint", [](TilemapCameraSettings& s, Engine::GameObject* go) { s.m_highestPoint = go; })
        .Ref("tilemap", [](TilemapCameraSettings& s, Engine::GameObject* go) { s.m_tilemap = go; })
        .Int("cameraVisibleUnits", 18, [](TilemapCameraSettings& s, int v) { s.m_cameraVisibleUnits = v; })
        .Float("cameraMinSize", 10, [](TilemapCameraSettings& s, float v) { s.m_cameraMinSize = v; })
        .Float("cameraMaxSize", 30, [](TilemapCameraSettings& s, float v) { s.m_cameraMaxSize = v; })
        .Float("cameraZoomFactor", 0.05f, [](TilemapCameraSettings& s, float v) { s.m_cameraZoomFactor = v; })
        .Vec3("offset", {}, [](TilemapCameraSettings& s, Engine::Vector3 v) { s.m_offset = v; });
}

}  // namespace Bustlefield::Touch

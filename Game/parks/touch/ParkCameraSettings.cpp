/*
 * Measures the level's box, fits the camera to it and builds the chain of touch controls. Start
 * runs Measure and then SetUpControls, and both level kinds plug their own measuring into that
 * base sequence. The result is kept in m_levelBounds, already reduced by the offset, and handed to
 * the camera control. In a park, expansion events run the measuring again and pass the new box to
 * the existing control. The last part tells the scene-file reader how to fill the fields of these
 * components.
 */
#include "Game/parks/touch/ParkCameraSettings.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/touch/ParkCameraParts.h"
#include "Game/parks/touch/ParkControls.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

namespace Bustlefield::Touch {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- shared ------------------------------------------------------------------------------

CameraMover* CameraSettingsBase::SceneCameraMover() {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return nullptr;
    if (auto* mover = cam->GetComponent<CameraMover>()) return mover;
    // A level without one still gets a camera kept inside its bounds.
    return cam->gameObject()->AddComponent<CameraMover>();
}

// The lowest marker has to lie below and to the left of the highest, because the size is a signed
// difference. Markers at (-10, -6) and (10, 18) give centre (0, 6) and size (20, 24). On false the
// output values are left untouched.
bool CameraSettingsBase::MarkerBox(Engine::Vector3& centre, Engine::Vector3& size) const {
    if (!m_lowestPoint || !m_highestPoint) {
        BFTLogger::LogError("[CameraSettings] " + gameObject()->name() + ": the camera bounds need a lowest and a highest point",
                            "UI");
        return false;
    }
    const Engine::Vector3 low = m_lowestPoint->transform()->position();
    const Engine::Vector3 high = m_highestPoint->transform()->position();
    centre = low + (high - low) * 0.5f;
    size = high - low;
    return true;
}

// Moves both corners inwards by the offset, so the centre stays and each extent shrinks by it:
// width 20 with offset 1 gives an extent of 9. The offset should stay below half the size, or the
// extents turn negative.
void CameraSettingsBase::SetBox(Engine::Vector3 centre, Engine::Vector3 size) {
    const Engine::Vector3 mn = centre - size * 0.5f + m_offset;
    const Engine::Vector3 mx = centre + size * 0.5f - m_offset;
    m_levelBounds.center = (mn + mx) * 0.5f;
    m_levelBounds.extents = (mx - mn) * 0.5f;
}

CameraControl* CameraSettingsBase::cameraControls() {
    if (!m_cameraControl) SetUpControls();
    return m_cameraControl.get();
}

void CameraSettingsBase::SetUpControls() {
    // Both Start and cameraControls() come through here, so the chain must be built only once.
    if (m_cameraControl) return;
    Config* config = Config::Instance();
    // Without loaded config data the tuning is made from a null settings pointer.
    const TouchTuning tuning =
        TouchTuning::FromSettings(config && config->HasData() ? config->SettingsConfig() : nullptr);
    m_touchControls = gameObject()->AddComponent<TouchControls>();
    m_cameraControl = std::make_shared<CameraControl>(tuning, SceneCameraMover(), m_session);
    // The order matters: the visible size changes the pixel scale, SetBounds passes that scale on
    // to the mover, and only then is the camera moved to this object's position.
    m_cameraControl->SetVisibleSize(static_cast<float>(m_cameraVisibleUnits), m_cameraMinSize, m_cameraMaxSize,
                                    m_cameraZoomFactor);
    m_cameraControl->SetBounds(m_levelBounds);
    m_cameraControl->MoveCamera(transform()->position());
    AddControlsBeforeCamera(*m_touchControls, tuning);
    m_touchControls->AddControls(m_cameraControl);
    // The wheel gets a plain pointer, while m_cameraControl holds a share of the ownership.
    m_touchControls->SetWheelControl(m_cameraControl.get());
    const Engine::Camera* cam = Engine::Camera::main();
    BFTLogger::Log("[CameraSettings] " + gameObject()->name() + ": touch chain ready: " +
                       std::to_string(m_touchControls->Controls().size()) + " controls, camera size " +
                       std::to_string(cam ? cam->orthographicSize() : 0.f) + " (" + std::to_string(m_cameraMinSize) +
                       " to " + std::to_string(m_cameraMaxSize) + ")",
                   "UI");
}

void CameraSettingsBase::Start() {
    Measure();
    SetUpControls();
}

void CameraSettingsBase::OnDestroy() {
    // Clear stops the scripted zoom and the event subscription at once, even if the touch chain
    // still shares the control. The pointer is kept, so a later cameraControls() returns the
    // cleared control and builds no second chain.
    if (m_cameraControl) m_cameraControl->Clear();
    ReleaseControls();
    if (m_touchControls) Engine::GameObject::Destroy(m_touchControls);
    m_touchControls = nullptr;
}

// ---- park --------------------------------------------------------------------------------

void TilemapCameraSettings::Measure() {
    Engine::Vector3 centre, size;
    // The markers are required even when a grid layout is set. Without them the previous box stays
    // and no event is raised.
    if (!MarkerBox(centre, size)) return;
    // One cell counts as one world unit here: 24 cells make the park 24 wide, still centred
    // between the markers.
    if (auto* tiles = m_tilemap ? m_tilemap->GetComponent<Engine::Tilemap>() : nullptr)
        size.x = static_cast<float>(tiles->cellBounds().size.x);
    // Runs last because the grid's box replaces both the centre and the size, including the
    // tilemap's width. Bounds hold half sizes, hence the doubling.
    if (auto* grid = m_gridLayout ? m_gridLayout->GetComponent<GridLayout>() : nullptr) {
        const Engine::Bounds box = grid->GetBounds(true);
        centre = box.center;
        size = box.extents * 2.f;
    }
    SetBox(centre, size);
    EventManager::Instance().Raise(
        GameEvents::ParkUpdatedBounds{.bounds = GameEvents::Bounds{m_levelBounds.center, m_levelBounds.extents}});
}

void TilemapCameraSettings::AddControlsBeforeCamera(TouchControls& touch, const TouchTuning& tuning) {
    // Kept as a member so that ReleaseControls can end its subscription without waiting for the
    // last owner to go.
    m_blocker = std::make_shared<UIBlockerControls>();
    touch.AddControls(m_blocker);
    touch.AddControls(std::make_shared<DraggablesControl>(tuning));
    // A missing session is only logged; the chain is still built, so panning and zooming keep
    // working.
    if (!m_session) BFTLogger::LogError("[CameraSettings] " + gameObject()->name() + ": no park session: taps select nothing", "UI");
    touch.AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRides, m_session));
    touch.AddControls(std::make_shared<AttractionsDragControl>(tuning, ParkLayers::kRideSlots, m_session));
    touch.AddControls(std::make_shared<VisitorControl>(tuning, m_session));
}

void TilemapCameraSettings::ReleaseControls() {
    if (m_blocker) m_blocker->Release();
}

// Measures first, so that if an event comes before the chain exists, cameraControls() builds it
// with the new box. If measuring fails, the old box is simply set again.
void TilemapCameraSettings::Remeasure() {
    Measure();
    cameraControls()->SetBounds(m_levelBounds);
}

void TilemapCameraSettings::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &TilemapCameraSettings::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &TilemapCameraSettings::OnPreview);
    m_subscriptions.Listen<GameEvents::ParkCancelPreviewExpansionEvent>(this, &TilemapCameraSettings::OnCancelPreview);
}

void TilemapCameraSettings::OnDisable() {
    m_subscriptions.Clear();
}

// ---- world map ---------------------------------------------------------------------------

void WorldMapCameraSettings::Measure() {
    Engine::Vector3 centre, size;
    if (!MarkerBox(centre, size)) return;
    // Only the width is replaced; the height and the centre still come from the markers.
    size.x = m_sizeX;
    SetBox(centre, size);
}

// ---- scene kinds -------------------------------------------------------------------------

namespace {
// A template, because each setter needs the concrete settings type although the fields sit in the
// shared base. The default numbers repeat the header's initialisers, so change both together.
template <class T>
Engine::SceneFiles::KindBuilder<T> SharedFields(Engine::SceneFiles::KindBuilder<T> k) {
    k.Ref("lowestPoint", [](T& s, Engine::GameObject* go) { s.m_lowestPoint = go; })
        .Ref("highestPoint", [](T& s, Engine::GameObject* go) { s.m_highestPoint = go; })
        .Int("cameraVisibleUnits", 18, [](T& s, int v) { s.m_cameraVisibleUnits = v; })
        .Float("cameraMinSize", 10, [](T& s, float v) { s.m_cameraMinSize = v; })
        .Float("cameraMaxSize", 30, [](T& s, float v) { s.m_cameraMaxSize = v; })
        .Float("cameraZoomFactor", 0.05f, [](T& s, float v) { s.m_cameraZoomFactor = v; })
        .Vec3("offset", {}, [](T& s, Engine::Vector3 v) { s.m_offset = v; });
    return k;
}
}  // namespace

// The quoted names are the keys for scene data, so renaming one here needs the same change in the
// scene files.
void RegisterTouchKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    // The inertia settings are a resource path; the empty path means no inertia.
    Register<CameraMover>("CameraMover").Text("inertiaSettings", "", [](CameraMover& m, const std::string& path) {
        m.m_inertiaSettings = path.empty() ? nullptr : CameraInertiaSettings::Load(path);
    });
    SharedFields(Register<TilemapCameraSettings>("TilemapCameraSettings"))
        .Ref("tilemap", [](TilemapCameraSettings& s, Engine::GameObject* go) { s.m_tilemap = go; })
        .Ref("gridLayout", [](TilemapCameraSettings& s, Engine::GameObject* go) { s.m_gridLayout = go; });
    SharedFields(Register<WorldMapCameraSettings>("WorldMapCameraSettings"))
        .Float("sizeX", 0, [](WorldMapCameraSettings& s, float v) { s.m_sizeX = v; });
    Register<InertiaDrag>("InertiaDrag")
        .Ref("target", [](InertiaDrag& d, Engine::GameObject* go) { d.m_target = go; })
        .Float("smoothTime", 0.5f, [](InertiaDrag& d, float v) { d.m_smoothTime = v; })
        .Float("velocityCoeff", 1, [](InertiaDrag& d, float v) { d.m_velocityCoeff = v; });
    Register<TopContainer>("TopContainer");
    Register<CameraParkColor>("CameraParkColor")
        .Colour("groundColor", {0.19f, 0.3f, 0.47f, 1}, [](CameraParkColor& c, Engine::Color v) { c.m_groundColor = v; });
}

}  // namespace Bustlefield::Touch

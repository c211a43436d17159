// The park's and the world map's camera settings: the level's box from the
// markers, the camera's visible size, and the chain each builds.
#include <gtest/gtest.h>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/parks/touch/ParkCameraParts.h"
#include "Game/parks/touch/ParkCameraSettings.h"
#include "Game/parks/touch/ParkControls.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"

using namespace Bustlefield::Touch;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Runs each kind of camera settings on a camera in a headless window and checks what comes of it:
// the level's box, the camera's size and range, and the chain of touch controls. The fixture
// supplies the camera, two markers and a listener that keeps the last announced box and a count.
// Tests set the fields before running the first frame, because that frame is when the settings use
// them. Raised events are answered at once, without another frame.
GameEvents::Bounds g_announced;
int g_announcements = 0;
void OnBounds(const GameEvents::ParkUpdatedBounds& e) {
    g_announced = e.bounds;
    ++g_announcements;
}

class CameraSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::WindowOptions o;
        o.headless = true;  // 720 x 1280
        Engine::Window::Open(o);
        g_announcements = 0;
        EventManager::Instance().AddListener(EventDelegate<GameEvents::ParkUpdatedBounds>(&OnBounds));
        auto* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Outside the markers' box on both axes (x -5 is below 0, y 30 above 24), so a start
        // position kept inside differs from one left alone.
        cam->transform()->SetPosition({-5, 30, -10});
        camera = cam->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(12);
        low = Engine::GameObject::Create("LowestPoint");
        low->transform()->SetPosition({0, 0, 0});
        high = Engine::GameObject::Create("HighestPoint");
        high->transform()->SetPosition({96, 24, 0});
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ParkUpdatedBounds>(&OnBounds));
        Engine::World::Instance().Reset();
        Engine::Window::CloseMain();
    }
    // Adds the settings to the camera's own object with both markers filled in. The caller can
    // still change fields until it runs a frame.
    template <class T>
    T* Settings() {
        auto* s = camera->gameObject()->AddComponent<T>();
        s->m_lowestPoint = low;
        s->m_highestPoint = high;
        return s;
    }
    Engine::Camera* camera = nullptr;
    Engine::GameObject* low = nullptr;
    Engine::GameObject* high = nullptr;
};

TEST_F(CameraSettingsTest, TheParkBuildsItsSixControlsInPriorityOrderAndFramesItsUnits) {
    auto* s = Settings<TilemapCameraSettings>();
    s->m_cameraVisibleUnits = 18;
    s->m_offset = {1, 2, 0};
    Engine::World::Instance().RunFrame();

    ASSERT_NE(s->touchControls(), nullptr);
    const auto& chain = s->touchControls()->Controls();
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_NE(dynamic_cast<UIBlockerControls*>(chain[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DraggablesControl*>(chain[1].get()), nullptr);
    // Rides and ride slots share one control class, so the cast can't tell them apart; the mask
    // does. 0x200000 is bit 21, 0x200 is bit 9.
    auto* rides = dynamic_cast<AttractionsDragControl*>(chain[2].get());
    auto* slots = dynamic_cast<AttractionsDragControl*>(chain[3].get());
    ASSERT_NE(rides, nullptr);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(rides->LayerMask(), 0x200000);
    EXPECT_EQ(slots->LayerMask(), 0x200);
    EXPECT_NE(dynamic_cast<VisitorControl*>(chain[4].get()), nullptr);
    EXPECT_EQ(chain[5].get(), s->cameraControls());

    // 18 units across the 720-pixel side: 40 px a unit, size 16.
    EXPECT_NEAR(camera->orthographicSize(), 16, 1e-3);
    EXPECT_NEAR(s->cameraControls()->PixelsPerUnit(), 40, 1e-3);
    // The box between the markers, less the offset on every side, announced.
    EXPECT_EQ(g_announcements, 1);
    // The offset {1, 2} comes off both sides, so the centre stays at 96 / 2 = 48 while the half
    // sizes shrink to 48 - 1 = 47 and 12 - 2 = 10.
    EXPECT_FLOAT_EQ(g_announced.center.x, 48);
    EXPECT_FLOAT_EQ(g_announced.extents.x, 47);
    EXPECT_FLOAT_EQ(g_announced.extents.y, 10);
    // The camera starts at the settings' own position, kept inside: x 10..86 and,
    // the view being taller than the box, y between the inward edges (6..18).
    EXPECT_NEAR(camera->transform()->position().x, 10, 1e-3);
    // The box spans y 2..22 and half the view is 16 units, so the inward edges cross: 2 + 16 = 18
    // and 22 - 16 = 6. The start height of 30 is held to the larger.
    EXPECT_NEAR(camera->transform()->position().y, 18, 1e-3);

    // An area opening measures again.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_EQ(g_announcements, 2);
}

TEST_F(CameraSettingsTest, WithAGridLayoutTheOpenAreasFrameTheParkAndAnOpeningAreaMovesTheTopContainer) {
    // Two areas of ground: the lower one open, the upper one still locked (inactive).
    auto* root = Engine::GameObject::Create("ParkLayout");
    // The tree is built while inactive and switched on below, so the layout comes up with both
    // areas and their tiles in place.
    root->SetActive(false);
    auto* grid = root->AddComponent<Bustlefield::GridLayout>();
    (void)grid;
    // Makes an area 30 tiles wide and 20 high, starting at row y0. A closed area keeps its tiles
    // but doesn't count toward the park's box.
    auto area = [&](const char* name, int y0, bool open) {
        auto* go = Engine::GameObject::Create(name, root->transform());
        auto* map = go->AddComponent<Engine::Tilemap>();
        for (int x = 0; x < 30; ++x)
            for (int y = y0; y < y0 + 20; ++y) map->SetTile({x, y, 0}, Engine::Tile::Named("Park/Tiles/Green"));
        go->SetActive(open);
        return go;
    };
    area("Lower", 0, true);
    auto* upper = area("Upper", 20, false);
    root->SetActive(true);
    auto* top = Engine::GameObject::Create("TopContainer");
    top->AddComponent<TopContainer>();

    auto* s = Settings<TilemapCameraSettings>();
    // The markers are still set, yet the layout wins: the centre is 30 / 2 = 15, from the tiles,
    // and not the markers' 48.
    s->m_gridLayout = root;
    Engine::World::Instance().RunFrame();
    EXPECT_FLOAT_EQ(g_announced.center.x, 15);
    EXPECT_FLOAT_EQ(g_announced.extents.y, 10);
    EXPECT_FLOAT_EQ(top->transform()->position().y, 20);

    // The area has to be active before the event, which makes the settings measure again. Both
    // areas then count, y 0..40, and the half height grows from 10 to 20.
    upper->SetActive(true);
    EventManager::Instance().Raise(
        GameEvents::ParkExpanded{.level = 2, .id = "upper", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_FLOAT_EQ(g_announced.extents.y, 20);
    EXPECT_EQ(top->transform()->position(), Engine::Vector3(0, 40, 0));
    // The camera's range follows the new box: 40 px a unit on 720 x 1280 is 18 x 32 units.
    auto* mover = camera->GetComponent<CameraMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_NEAR(mover->CameraBounds().max().y, 40 - 16, 1e-3);
}

TEST_F(CameraSettingsTest, TheWorldMapHasTheCameraAloneAndItsOwnWidth) {
    auto* s = Settings<WorldMapCameraSettings>();
    // This width replaces the one between the markers, but the centre stays theirs: 40 units
    // around x 48, from 28 to 68.
    s->m_sizeX = 40;
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(s->touchControls()->Controls().size(), 1u);
    EXPECT_EQ(s->touchControls()->Controls()[0].get(), s->cameraControls());
    EXPECT_FLOAT_EQ(s->LevelBounds().extents.x, 20);
    EXPECT_FLOAT_EQ(s->LevelBounds().center.x, 48);
    EXPECT_EQ(g_announcements, 0);  // only a park announces its box
}

TEST_F(CameraSettingsTest, MissingMarkersAreReportedAndTheChainStillWorks) {
    // Skips the Settings helper, so both markers stay unset: there is no box to announce, but the
    // chain doesn't depend on one.
    auto* s = camera->gameObject()->AddComponent<TilemapCameraSettings>();
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(g_announcements, 0);
    ASSERT_NE(s->touchControls(), nullptr);
    EXPECT_EQ(s->touchControls()->Controls().size(), 6u);
}

TEST_F(CameraSettingsTest, DestroyingTheSettingsRemovesTheTouchReader) {
    auto* s = Settings<TilemapCameraSettings>();
    Engine::World::Instance().RunFrame();
    ASSERT_NE(camera->GetComponent<TouchControls>(), nullptr);
    // Destroys the component and not its object, so the camera can still be asked for its reader.
    // The two frames give both removals time to finish.
    Engine::GameObject::Destroy(s);
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(camera->GetComponent<TouchControls>(), nullptr);
}

}  // namespace

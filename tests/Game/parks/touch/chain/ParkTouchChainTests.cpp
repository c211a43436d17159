// Touching the main park in the running game: the start-up chain run
// in-process as the executable runs it, into the main park's level file, with
// a window and mouse events pushed through SDL's event queue. A drag pans the
// camera within the park, the wheel zooms within the limits, a tap reaches a
// selectable object of the level.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Engine/Input/MouseEvents.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/ParksServices.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/parks/touch/ParkCameraParts.h"
#include "Game/parks/touch/ParkCameraSettings.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/touch/ParkControls.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/touch/TouchControls.h"
#include "VEventManager/EventManager.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class ParkTouchChain : public TestSupport::InProcessGame {
protected:
    ParkTouchChain() : InProcessGame("parktouch") {}
    void SetUp() override {
        InProcessGame::SetUp();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::DraggableTapped>(this, &ParkTouchChain::OnTapped));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::DraggableTapped>(this, &ParkTouchChain::OnTapped));
        InProcessGame::TearDown();
    }
    void OnTapped(const GameEvents::DraggableTapped& e) { tapped = e.draggable ? e.draggable->gameObject()->name() : ""; }

    // As the executable starts: a window, its interface and input, the game.
    void Launch() {
        InProcessGame::Launch(/*window=*/true);
        window = Engine::Window::Main();
    }
    Touch::TouchControls* Controls() const {
        auto* cam = Engine::Camera::main();
        return cam ? cam->GetComponent<Touch::TouchControls>() : nullptr;
    }

    // Mouse events in window pixels (y down), one frame each.
    void Mouse(Uint32 type, int x, int y, int wheel = 0) {
        SDL_Event e{};
        if (type == SDL_MOUSEWHEEL) {
            e.type = type;
            e.wheel.y = wheel;
        } else {
            e = Engine::MouseEvent(type, x, y, m_buttonDown);
            if (type != SDL_MOUSEMOTION) m_buttonDown = type == SDL_MOUSEBUTTONDOWN;
        }
        SDL_PushEvent(&e);
        Engine::World::Instance().RunFrame();
    }
    // A drag whose finger rests a frame before it lifts: no inertia after it.
    void Drag(int x0, int y0, int x1, int y1, int steps = 8) {
        Mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
        for (int i = 1; i <= steps; ++i) Mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        Engine::World::Instance().RunFrame();
        Mouse(SDL_MOUSEBUTTONUP, x1, y1);
        Engine::World::Instance().RunFrames(2);
    }
    // A flick: the finger lifts while still moving.
    void Flick(int x0, int y0, int x1, int y1, int steps = 8) {
        Mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
        for (int i = 1; i <= steps; ++i) Mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        Mouse(SDL_MOUSEBUTTONUP, x1, y1);
    }
    Engine::Vector3 CameraPos() const { return Engine::Camera::main()->transform()->position(); }
    // A click on the screen point over a world object, then two frames for its answer.
    void ClickOn(Engine::Transform* at) {
        Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(at->position());
        const int x = static_cast<int>(screen.x), y = window->height() - static_cast<int>(screen.y);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        Engine::World::Instance().RunFrames(2);
    }

    bool m_buttonDown = false;
    Engine::Window* window = nullptr;
    std::string tapped;
};

}  // namespace

TEST_F(ParkTouchChain, TheMouseDragsZoomsAndTapsTheMainPark) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls(); }));
    Engine::World::Instance().RunFrames(5);
    auto* controls = Controls();
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(controls->Controls().size(), 6u);
    auto* cam = Engine::Camera::main();
    auto* mover = cam->GetComponent<Touch::CameraMover>();
    ASSERT_NE(mover, nullptr);
    auto* settings = cam->GetComponent<Touch::TilemapCameraSettings>();
    ASSERT_NE(settings, nullptr);
    // The level's visible units span the 720-pixel side.
    const float units = static_cast<float>(settings->m_cameraVisibleUnits);
    EXPECT_NEAR(cam->orthographicSize() * 2 * 720.f / 1280.f, units, 1e-3);
    const float ppu = 720.f / units;
    const auto bounds = mover->CameraBounds();
    EXPECT_NEAR(bounds.min().x, units / 2, 1e-2);       // the park spans x 0..96
    EXPECT_NEAR(bounds.max().x, 96 - units / 2, 1e-2);
    const float startX = CameraPos().x;

    // Dragging the park to the left moves the camera right: 200 px.
    Drag(500, 640, 300, 640);
    EXPECT_NEAR(CameraPos().x, startX + 200 / ppu, 0.05);
    EXPECT_FLOAT_EQ(CameraPos().z, -10);
    // Far past either edge the camera stops at the park's bounds.
    for (int i = 0; i < 2; ++i) Drag(100, 640, 700, 640);
    EXPECT_NEAR(CameraPos().x, bounds.min().x, 1e-2);
    for (int i = 0; i < 20; ++i) Drag(700, 640, 20, 640);
    EXPECT_NEAR(CameraPos().x, bounds.max().x, 1e-2);
    EXPECT_GE(CameraPos().y, bounds.min().y - 1e-3);
    EXPECT_LE(CameraPos().y, bounds.max().y + 1e-3);

    // The wheel: one notch in takes 40 pixels of pinch; many notches stop at the limits.
    const float size = cam->orthographicSize();
    Mouse(SDL_MOUSEMOTION, 360, 900);
    Mouse(SDL_MOUSEWHEEL, 0, 0, 1);
    EXPECT_NEAR(cam->orthographicSize(), size - settings->m_cameraZoomFactor * 40, 1e-3);
    Mouse(SDL_MOUSEWHEEL, 0, 0, 100);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), settings->m_cameraMinSize);
    Mouse(SDL_MOUSEWHEEL, 0, 0, -100);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), settings->m_cameraMaxSize);
    Mouse(SDL_MOUSEWHEEL, 0, 0, 100);
    for (int i = 0; i < 4; ++i) Drag(40, 640, 40 + 40 * 80, 640);  // back to the first area
    Drag(360, 1000, 360, 300);                                     // and down to its bottom edge

    // A tap on the flower bed by the exit, a selectable object of the level, reaches it.
    Engine::GameObject* flowers = nullptr;
    for (auto* go : Engine::World::Instance().RootObjects(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle))
        if (auto* t = go->transform()->Find("ExitDecorations/Flowers")) flowers = t->gameObject();
    ASSERT_NE(flowers, nullptr);
    auto* draggable = flowers->GetComponent<ParksSystem::Draggable>();
    ASSERT_NE(draggable, nullptr);
    EXPECT_NE(draggable->parkLayout(), nullptr);  // injected by the level's context
    Engine::Vector3 screen = cam->WorldToScreenPoint(flowers->transform()->position());
    const int x = static_cast<int>(screen.x), y = window->height() - static_cast<int>(screen.y);
    ASSERT_GT(x, 0);
    ASSERT_LT(x, window->width());
    ASSERT_GT(y, 0);
    ASSERT_LT(y, window->height());
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(tapped, "Flowers");
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_EQ(RunSession()->SelectedDraggable(), draggable);
    // A tap on empty ground clears it again.
    // Above the flower bed: grass.
    Engine::Vector3 grass = cam->WorldToScreenPoint(flowers->transform()->position() + Engine::Vector3{0, 5, 0});
    const int gx = static_cast<int>(grass.x), gy = window->height() - static_cast<int>(grass.y);
    Mouse(SDL_MOUSEBUTTONDOWN, gx, gy);
    Mouse(SDL_MOUSEBUTTONUP, gx, gy);
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(RunSession()->SelectedDraggable(), nullptr)
        << RunSession()->SelectedDraggable()->gameObject()->name() << " at " << gx << "," << gy;
    // A press on the HUD's menu button (top right) stays with the interface: dragging from it pans nothing.
    ASSERT_NE(Engine::UI::EventSystem::Current().Raycast({630, 48}), nullptr);
    const Engine::Vector3 before = CameraPos();
    Drag(630, 48, 230, 448);
    EXPECT_EQ(CameraPos().x, before.x);
    EXPECT_EQ(CameraPos().y, before.y);
}

TEST_F(ParkTouchChain, AFlickGlidesOnAndANewlyOpenedAreaDrawsTheCameraToIt) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls(); }));
    Engine::World::Instance().RunFrames(5);
    auto* cam = Engine::Camera::main();
    auto* mover = cam->GetComponent<Touch::CameraMover>();
    ASSERT_NE(mover, nullptr);
    ASSERT_TRUE(mover->EnableInertia());  // the level names the inertia settings
    EXPECT_GT(mover->CameraSpeed(), 0);   // from the configuration's settings
    EXPECT_EQ(cam->backgroundColor(), cam->GetComponent<Touch::CameraParkColor>()->m_groundColor);
    // The top container sits on the park's top edge (the corners span y 0..24).
    Engine::GameObject* top = nullptr;
    for (auto* go : Engine::World::Instance().RootObjects(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle))
        if (go->name() == "TopContainer") top = go;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->transform()->position(), Engine::Vector3(0, 24, 0));

    // A flick to the left: the camera follows the finger, then glides on to the right and stops.
    const float startX = CameraPos().x;
    Flick(500, 640, 300, 640);
    const float released = CameraPos().x;
    EXPECT_GT(released, startX);
    Engine::World::Instance().RunFrames(3);
    EXPECT_TRUE(mover->UnderInertia());
    Engine::World::Instance().RunFrames(120);
    EXPECT_FALSE(mover->UnderInertia());
    const float stopped = CameraPos().x;
    EXPECT_GT(stopped, released + 0.5f);
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(CameraPos().x, stopped);

    // Opening the second area (as a purchase does) glides the camera over to it.
    Drag(300, 640, 700, 640);  // back to the first area
    ParksSystem::LevelChunk* area2 = nullptr;
    for (auto* go : Engine::World::Instance().RootObjects(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle))
        if (auto* t = go->transform()->Find("Areas/Area 2")) area2 = t->gameObject()->GetComponent<ParksSystem::LevelChunk>();
    ASSERT_NE(area2, nullptr);
    const Engine::Vector3 target = mover->Clamp(area2->transform()->TransformPoint(area2->LocalBounds().center));
    const float before = CameraPos().x;
    ASSERT_GT(std::abs(target.x - before), 5);
    EventManager::Instance().Raise(GameEvents::ParkBeforeExpanded{.id = "main_area_2"});
    EXPECT_TRUE(mover->Gliding());
    Engine::World::Instance().RunFrame();
    const float firstStep = CameraPos().x;
    EXPECT_GT(std::abs(firstStep - before), 0.1f);
    EXPECT_LT(std::abs(firstStep - before), std::abs(target.x - before));  // a glide, not a jump
    ASSERT_TRUE(RunUntil([&] { return !mover->Gliding(); }, 600));
    EXPECT_NEAR(CameraPos().x, target.x, 0.05);
    EXPECT_NEAR(CameraPos().y, target.y, 0.05);
    EXPECT_FLOAT_EQ(CameraPos().z, -10);
}

TEST_F(ParkTouchChain, AClickOnAFreeSlotSelectsItForTheNextBuildAndAsksForTheBuildMenu) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls() && log.Contains(Engine::Log::Level::Info, "AllParkBuildingsPlaced main"); }));
    Engine::World::Instance().RunFrames(5);
    struct Menus {
        std::vector<Menu::MenuElement> opened;
        void On(const GameEvents::OpenMenuRequest& e) { opened.push_back(e.id); }
    } menus;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::OpenMenuRequest>(&menus, &Menus::On));
    auto click = [&](Engine::GameObject* at) { ClickOn(at->transform()); };
    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    auto* taken = ParksSystem::SlotsManager::GetSlotByIndex(1);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(taken, nullptr);
    ASSERT_TRUE(free->gameObject()->activeInHierarchy());
    EXPECT_FALSE(taken->gameObject()->activeInHierarchy()) << "the carousel stands there";

    // The carousel's slot is hidden: a click on the carousel selects no slot.
    ASSERT_NE(RunSession(), nullptr);
    click(taken->gameObject());
    EXPECT_EQ(RunSession()->SelectedSlot(), nullptr);
    EXPECT_TRUE(menus.opened.empty());
    click(free->gameObject());
    EXPECT_EQ(RunSession()->SelectedSlot(), free);
    ASSERT_EQ(menus.opened.size(), 1u);
    EXPECT_EQ(menus.opened[0], Menu::MenuElement::Buildings);
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::OpenMenuRequest>(&menus, &Menus::On));
}

TEST_F(ParkTouchChain, AClickOnThePlacedCarouselOpensItsUpgrades) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls() && log.Contains(Engine::Log::Level::Info, "AllParkBuildingsPlaced main"); }));
    Engine::World::Instance().RunFrames(5);
    ParkBuildings::Attraction* carousel = nullptr;
    for (auto* go : Engine::World::Instance().RootObjects(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle))
        for (auto* ride : go->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == "ride_carousel") carousel = ride;
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(carousel->gameObject()->CompareTag("Attraction"));
    EXPECT_EQ(carousel->gameObject()->layer(), 21);
    // As a player who built the first ride: the ride works and answers taps.
    auto* player = Engine::DI::ProjectContext::Existing()->container()->Resolve<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    ASSERT_TRUE(carousel->IsWorking());

    std::vector<Menu::MenuElement> opened;
    {
        TestSupport::EventRecorder<GameEvents::OpenMenuRequest> menus;
        ClickOn(carousel->transform());
        for (const auto& e : menus.events) opened.push_back(e.id);
    }
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_EQ(RunSession()->SelectedBuilding(), carousel);
    ASSERT_EQ(opened.size(), 1u) << "the ride alone takes the tap, not the slot under it";
    EXPECT_EQ(opened[0], Menu::MenuElement::Upgrades);
    EXPECT_EQ(RunSession()->SelectedSlot(), nullptr);
}

TEST_F(ParkTouchChain, TheWorldMapPansWithTheCameraAloneInItsChain) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls(); }));
    auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    ASSERT_NE(context, nullptr);
    auto* loader = context->container()->Resolve<ParksSystem::ParksLoader>();
    ASSERT_NE(loader, nullptr);
    loader->LoadWorldMap();
    ASSERT_TRUE(RunUntil([&] {
        return SceneLoaded(k::Scenes::WORLD_MAP) && !SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls();
    }));
    Engine::World::Instance().RunFrames(5);
    ASSERT_EQ(Controls()->Controls().size(), 1u);
    auto* mover = Engine::Camera::main()->GetComponent<Touch::CameraMover>();
    ASSERT_NE(mover, nullptr);
    const auto bounds = mover->CameraBounds();
    // A long drag up and to the left stops at the map's corner.
    for (int i = 0; i < 3; ++i) Drag(600, 1200, 100, 100);
    EXPECT_NEAR(CameraPos().x, bounds.max().x, 1e-2);
    EXPECT_NEAR(CameraPos().y, bounds.min().y, 1e-2);
}

// The entrance answers a tap as a ride does: its upgrades open with it
// selected (the ticket, the bus and the park's name are edited there). Every
// park's entrance stands on the rides' layer for it.
TEST_F(ParkTouchChain, AClickOnTheEntranceOpensItsUpgrades) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Controls() && log.Contains(Engine::Log::Level::Info, "AllParkBuildingsPlaced main"); }));
    Engine::World::Instance().RunFrames(5);
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    Engine::World::Instance().RunFrames(5);
    auto* object = Engine::GameObject::Find("ParkLayout")->transform()->Find("Entrance/EntranceBuilding");
    ASSERT_NE(object, nullptr);
    auto* entrance = object->GetComponent<ParkBuildings::Attraction>();
    ASSERT_NE(entrance, nullptr);
    ASSERT_TRUE(entrance->IsWorking());

    std::vector<Menu::MenuElement> opened;
    {
        TestSupport::EventRecorder<GameEvents::OpenMenuRequest> menus;
        ClickOn(object->transform());
        for (const auto& e : menus.events) opened.push_back(e.id);
    }
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_EQ(RunSession()->SelectedBuilding(), entrance);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Menu::MenuElement::Upgrades);

    // The other parks' entrances come from templates of their own: each stands where a tap finds it.
    for (const char* address : {"prefab_entrance_main", "prefab_entrance_spooky", "prefab_entrance_space", "prefab_entrance_winter"}) {
        SCOPED_TRACE(address);
        std::ifstream in(std::filesystem::path(Engine::Paths::DataDir()) / "Templates" / (std::string(address) + ".json"));
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(doc.is_object());
        const auto& root = doc["root"];
        EXPECT_EQ(root.value("tag", ""), "Attraction");
        EXPECT_EQ(root.value("layer", 0), 21);
        EXPECT_EQ(root["components"][0].value("kind", ""), "Entrance");
    }
}

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"
#include "tests/support/WindowPixels.h"

using namespace Engine;

namespace {

class Tilemaps : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        auto* gridObject = GameObject::Create("Grid");
        grid = gridObject->AddComponent<Grid>();
        grid->SetCellSize({0.5f, 0.5f, 0});
        auto* mapObject = GameObject::Create("Roads", gridObject->transform());
        mapObject->transform()->SetLocalPosition({1, 0, 0});
        map = mapObject->AddComponent<Tilemap>();
    }
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
    }
    // A headless 100 by 100 window: a camera in it draws 10 pixels a unit, its origin at the centre.
    static void OpenView() {
        WindowOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 100;
        Window::Open(o);
    }
    // The ground the kept-picture cases stand on: grass over cells -8..3 by -4..3, drawn.
    void PaintGrass() {
        map->gameObject()->AddComponent<TilemapRenderer>();
        for (int x = -8; x < 4; ++x)
            for (int y = -4; y < 4; ++y) map->SetTile({x, y}, Tile::Named("Grass"));
    }
    using Frame = TestSupport::WindowFrame;
    static Frame ReadFrame() { return TestSupport::ReadWindow(100, 100); }
    // The same state drawn with no kept picture to copy: a picture of another
    // background is made, then the first frame back draws directly.
    static Frame DrawnDirectly(Camera& cam) {
        const Color background = cam.backgroundColor();
        cam.SetBackgroundColor({1, 0, 1, 1});
        for (int i = 0; i < 3; ++i) World::Instance().RunFrame();
        cam.SetBackgroundColor(background);
        World::Instance().RunFrame();
        EXPECT_EQ(Render::SpritesFromKeptGround(), 0);
        return ReadFrame();
    }
    Grid* grid = nullptr;
    Tilemap* map = nullptr;
};

TEST_F(Tilemaps, CellsAndWorldPositionsConvertBothWays) {
    struct Case { Vector3 world; Vector3Int cell; };
    const Case cases[] = {
        {{1.0f, 0.0f}, {0, 0}},
        {{1.49f, 0.49f}, {0, 0}},
        {{1.5f, 0.5f}, {1, 1}},
        {{0.9f, -0.1f}, {-1, -1}},  // left of and below the tilemap's origin
        {{-1.0f, 2.2f}, {-4, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(map->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
        Vector3 corner = map->CellToWorld(c.cell);
        EXPECT_EQ(map->WorldToCell(corner), c.cell);
    }
    EXPECT_EQ(map->GetCellCenterWorld({2, -1}), (Vector3{2.25f, -0.25f, 0}));
    EXPECT_EQ(grid->WorldToCell({1.0f, 0.0f}), (Vector3Int{2, 0}));  // the grid itself sits at the origin
    EXPECT_EQ(map->cellSize(), (Vector3{0.5f, 0.5f, 0}));
}

TEST_F(Tilemaps, BoundsGrowWithPaintAndShrinkOnlyWhenCompressed) {
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{0, 0, 0}, {0, 0, 0}}));
    auto road = Tile::Named("RoadTileset_2");
    auto grass = Tile::Named("Grass");
    EXPECT_EQ(Tile::Named("RoadTileset_2"), road);
    EXPECT_EQ(road->sprite()->name(), "RoadTileset_2");  // the tile's picture is found by its name

    map->SetTile({2, 3}, road);
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{2, 3, 0}, {1, 1, 1}}));
    map->SetTile({-1, 5}, grass);
    map->SetTile({4, 4}, road);
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-1, 3, 0}, {6, 3, 1}}));
    EXPECT_EQ(map->GetUsedTilesCount(), 2);
    EXPECT_EQ(map->GetSprite({-1, 5})->name(), "Grass");
    EXPECT_EQ(map->GetTile({0, 0}), nullptr);

    map->SetTile({-1, 5}, nullptr);
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-1, 3, 0}, {6, 3, 1}}));  // unchanged until compressed
    map->CompressBounds();
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{2, 3, 0}, {3, 2, 1}}));
    Bounds local = map->localBounds();
    EXPECT_EQ(local.center, (Vector3{1.75f, 2.0f, 0}));
    EXPECT_EQ(local.extents, (Vector3{0.75f, 0.5f, 0}));
    EXPECT_EQ(map->PaintedCells(), (std::vector<Vector3Int>{{2, 3}, {4, 4}}));
    map->ClearAllTiles();
    EXPECT_EQ(map->cellBounds().size, (Vector3Int{0, 0, 0}));
}

TEST_F(Tilemaps, TheRendererDrawsEachTileInItsCell) {
    OpenView();
    GameObject::Create("cam")->AddComponent<Camera>();  // 10 pixels per unit, origin at the centre
    auto* renderer = map->gameObject()->AddComponent<TilemapRenderer>();
    map->SetTile({0, 0}, Tile::Named("Sand"));   // world 1.0..1.5 x 0.0..0.5
    map->SetTile({-6, -4}, Tile::Named("Water"));  // world -2.0..-1.5 x -2.0..-1.5
    World::Instance().RunFrame();
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(renderer->bounds(), (Rect{-2.0f, -2.0f, 3.5f, 2.5f}));

    auto pixel = [](int x, int y) {
        unsigned char r, g, b;
        EXPECT_TRUE(Window::Main()->ReadPixel(x, y, r, g, b));
        return std::array<int, 3>{r, g, b};
    };
    auto colour = [](const std::string& name) {
        Color c = Sprite::ColorOf(name);
        return std::array<int, 3>{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                  static_cast<int>(std::lround(c.b * 255))};
    };
    EXPECT_EQ(pixel(62, 48), colour("Sand"));    // world (1.25, 0.25)
    EXPECT_EQ(pixel(32, 68), colour("Water"));   // world (-1.75, -1.75)
    EXPECT_EQ(pixel(50, 50), (std::array<int, 3>{32, 40, 48}));  // nothing painted at the origin
    renderer->SetEnabled(false);
    World::Instance().RunFrame();
    EXPECT_EQ(pixel(62, 48), (std::array<int, 3>{32, 40, 48}));
}

// The software renderer keeps a camera's clear and the tilemaps drawn right
// after it as one picture: every change that shows in those pixels must show
// in the next frame and in the picture made again after it, and what is drawn
// over the ground still draws.
TEST_F(Tilemaps, TheKeptGroundShowsEveryChangeInTheNextFrame) {
    OpenView();
    auto* camObject = GameObject::Create("cam");
    auto* cam = camObject->AddComponent<Camera>();  // 10 pixels per unit, origin at the centre
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 1, 1});
    auto* renderer = map->gameObject()->AddComponent<TilemapRenderer>();
    auto sand = std::make_shared<Tile>("Sand");
    map->SetTile({0, 0}, sand);  // world 1.0..1.5 x 0.0..0.5, pixels 60..64 x 45..49
    auto* marker = GameObject::Create("marker");
    marker->transform()->SetPosition({-3, 3, 0});  // pixels 20 x 20, over no tile
    auto* markerSprite = marker->AddComponent<SpriteRenderer>();
    markerSprite->SetSprite(Sprite::Procedural("Square", 8));

    auto pixel = [](int x, int y) {
        unsigned char r, g, b;
        EXPECT_TRUE(Window::Main()->ReadPixel(x, y, r, g, b));
        return std::array<int, 3>{r, g, b};
    };
    auto colour = [](Color c) {
        return std::array<int, 3>{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                  static_cast<int>(std::lround(c.b * 255))};
    };
    const auto blue = colour({0, 0, 1, 1});
    const auto sandColour = colour(Sprite::ColorOf("Sand"));
    const auto markerColour = colour(Sprite::ColorOf("Square"));
    struct Step {
        const char* what;
        std::function<void()> change;
        int x, y;
        std::function<std::array<int, 3>()> expected;
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, 62, 47, [&] { return sandColour; }},
        {"the same frame again, from the kept picture", [] {}, 62, 47, [&] { return sandColour; }},
        {"the window's clear colour never shows under the camera's", [] {}, 50, 50, [&] { return blue; }},
        {"a sprite over the ground still draws", [] {}, 20, 20, [&] { return markerColour; }},
        {"another tile in the cell", [&] { map->SetTile({0, 0}, Tile::Named("Water")); }, 62, 47,
         [&] { return colour(Sprite::ColorOf("Water")); }},
        {"the tile back, tinted", [&] { sand->SetColor({1, 0, 0, 1}); map->SetTile({0, 0}, sand); }, 62, 47,
         [&] { return colour({Sprite::ColorOf("Sand").r, 0, 0, 1}); }},
        {"the camera moved: the tile moves left", [&] { camObject->transform()->SetPosition({1, 0, 0}); }, 52, 47,
         [&] { return colour({Sprite::ColorOf("Sand").r, 0, 0, 1}); }},
        {"the map moved back under the old place", [&] { map->transform()->SetLocalPosition({2, 0, 0}); }, 62, 47,
         [&] { return colour({Sprite::ColorOf("Sand").r, 0, 0, 1}); }},
        {"the background colour changed", [&] { cam->SetBackgroundColor({0, 1, 0, 1}); }, 50, 50,
         [&] { return colour({0, 1, 0, 1}); }},
        {"the map's own tint", [&] { map->SetColor({0, 0, 0, 1}); }, 62, 47, [] { return std::array<int, 3>{0, 0, 0}; }},
        {"the tilemap renderer off", [&] { renderer->SetEnabled(false); }, 62, 47, [&] { return colour({0, 1, 0, 1}); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The frame of a change draws directly; the next, unchanged, makes the
        // picture again and the one after copies it.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            World::Instance().RunFrame();
            EXPECT_EQ(pixel(step.x, step.y), step.expected());
        }
    }
}

// The still sprites drawn after the tilemaps join the kept picture; whatever
// moves stays out of it, and so does a still sprite drawn over a moving one.
// Every frame must show what drawing it all directly shows (SDL's blend into
// the picture is within two levels of the frame's own).
TEST_F(Tilemaps, StillSpritesJoinTheKeptGroundAndEveryFrameDrawsAsDirectDrawingWould) {
    OpenView();
    auto* camObject = GameObject::Create("cam");
    auto* cam = camObject->AddComponent<Camera>();  // 10 pixels per unit, origin at the centre
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    const Color background{0, 0, 1, 1};
    cam->SetBackgroundColor(background);
    map->gameObject()->AddComponent<TilemapRenderer>();
    for (int x = -8; x < 4; ++x)
        for (int y = -4; y < 4; ++y) map->SetTile({x, y}, Tile::Named((x + y) % 2 ? "Sand" : "Grass"));
    auto sprite = [](const char* name, const char* picture, Vector3 at, float scale, int order) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        object->transform()->SetLocalScale({scale, scale, 1});
        auto* r = object->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Procedural(picture));
        r->SetSortingOrder(order);
        return r;
    };
    auto* under = sprite("under", "Square", {0, 0, 0}, 3, 1);
    auto* over = sprite("over", "Circle", {1, 1, 0}, 3, 2);
    over->SetColor({1, 1, 1, 0.5f});  // translucent over the ground and the square
    auto* walker = sprite("walker", "Diamond", {-3, -1, 0}, 2, 3);
    auto* top = sprite("top", "Square", {-2.5f, -1, 0}, 2, 4);  // over the walker's path
    top->SetColor({1, 0.5f, 0.2f, 1});

    const auto triangle = Sprite::Procedural("Triangle");
    const Vector3 walkerFrom = walker->transform()->position();
    const Vector3 camFrom = camObject->transform()->position();
    struct Step {
        const char* what;
        std::function<void(int)> change;  // the state of the step's frame n, made before it
        long kept;                        // sprites copied from the picture in the step's last frame
    };
    const std::vector<Step> steps = {
        {"a still park", [](int) {}, 4},
        {"the walker walks under the top square",
         [&](int n) { walker->transform()->SetPosition(walkerFrom + Vector3{0.1f * static_cast<float>(n + 1), 0, 0}); }, 2},
        {"the walker stops", [](int) {}, 4},
        {"the translucent circle's tint changes", [&](int) { over->SetColor({1, 0.2f, 0.2f, 0.7f}); }, 4},
        {"the square under it moves", [&](int) { under->transform()->SetPosition({0.5f, -0.5f, 0}); }, 4},
        {"the circle flips and turns a quarter", [&](int) { over->SetFlipX(true); over->transform()->SetRotation(90); }, 4},
        {"the top square takes another picture", [&](int) { top->SetSprite(triangle); }, 4},
        {"the top square goes", [&](int) { top->SetEnabled(false); }, 3},
        {"the camera pans",
         [&](int n) { camObject->transform()->SetPosition(camFrom + Vector3{0.05f * static_cast<float>(n + 1), 0, 0}); }, 0},
    };
    constexpr int kFrames = 4;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<Frame> shown;
        long kept = -1;
        for (int n = 0; n < kFrames; ++n) {
            step.change(n);
            World::Instance().RunFrame();
            shown.push_back(ReadFrame());
            kept = Render::SpritesFromKeptGround();
        }
        EXPECT_EQ(kept, step.kept);
        // Each frame's state again, drawn directly (the last one stays for the next step).
        for (int n = 0; n < kFrames; ++n) {
            SCOPED_TRACE(n);
            step.change(n);
            EXPECT_EQ(TestSupport::PixelsApart(shown[static_cast<size_t>(n)], DrawnDirectly(*cam), 2), 0);
        }
    }
}

// A sprite that steps every few frames (a visitor standing under a guide,
// an animation) stays out of the kept picture: joined in each pause and let
// go at the next step, it would cost a frame drawn directly and a picture
// made again every step. Once it holds still longer than its pauses it joins.
TEST_F(Tilemaps, ASpriteThatStepsEveryFewFramesStaysOutOfTheKeptGroundUntilItRests) {
    OpenView();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    PaintGrass();
    auto sprite = [](const char* name, Vector3 at) {
        auto* object = GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto* r = object->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Procedural("Square", 8));
        return r;
    };
    sprite("bench", {2, 2, 0});
    auto* walker = sprite("walker", {-3, -1, 0});
    for (int i = 0; i < 5; ++i) World::Instance().RunFrame();
    ASSERT_EQ(Render::SpritesFromKeptGround(), 2);

    struct Case {
        const char* what;
        int every;  // frames between the walker's steps
    };
    for (const Case c : {Case{"a step every second frame", 2}, Case{"a step every sixth frame", 6}, Case{"every tenth", 10}}) {
        SCOPED_TRACE(c.what);
        const long directBefore = Render::GroundsDrawnDirectly(), madeBefore = Render::GroundPicturesMade();
        long keptFrames = 0;
        for (int frame = 0; frame < 60; ++frame) {
            if (frame % c.every == 0)
                walker->transform()->SetPosition({-3 + 0.05f * static_cast<float>(frame), -1, 0});
            World::Instance().RunFrame();
            keptFrames += Render::SpritesFromKeptGround() == 2 ? 1 : 0;
        }
        // The first steps teach the picture the walker's pace: after them, no
        // pause of it changes the ground.
        EXPECT_LE(Render::GroundsDrawnDirectly() - directBefore, 4);
        EXPECT_LE(Render::GroundPicturesMade() - madeBefore, 4);
        EXPECT_LE(keptFrames, 2 * c.every);
        // Left to rest (longer than any pause it took), it joins.
        for (int i = 0; i < 20; ++i) World::Instance().RunFrame();
        EXPECT_EQ(Render::SpritesFromKeptGround(), 2);
    }
}

// A crowd too big to be weighed sprite by sprite each frame (past the most
// left out of the picture) that comes to rest, as under a guide or a popup,
// joins the kept picture at once: not a few dozen a frame with every frame
// until the last drawn directly.
TEST_F(Tilemaps, ACrowdThatComesToRestJoinsTheKeptGroundWithinAFewFrames) {
    OpenView();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    PaintGrass();
    constexpr int kCrowd = 640;
    std::vector<Transform*> walkers;
    for (int n = 0; n < kCrowd; ++n) {
        auto* object = GameObject::Create("walker");
        object->transform()->SetPosition({-3 + 0.2f * static_cast<float>(n % 32), -2 + 0.2f * static_cast<float>(n / 32), 0});
        object->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Procedural("Square", 8));
        walkers.push_back(object->transform());
    }
    // Walking: every walker steps every frame, none joins.
    for (int frame = 0; frame < 10; ++frame) {
        for (auto* t : walkers) t->SetPosition(t->position() + Vector3{0.01f, 0, 0});
        World::Instance().RunFrame();
        EXPECT_EQ(Render::SpritesFromKeptGround(), 0);
    }
    // At rest.
    const long directBefore = Render::GroundsDrawnDirectly();
    int framesToJoin = 0;
    while (Render::SpritesFromKeptGround() < kCrowd && framesToJoin < 40) {
        World::Instance().RunFrame();
        ++framesToJoin;
    }
    EXPECT_EQ(Render::SpritesFromKeptGround(), kCrowd);
    EXPECT_LE(framesToJoin, 4);
    EXPECT_LE(Render::GroundsDrawnDirectly() - directBefore, 2);
    // And it stays: nothing more is drawn directly or made again while it rests.
    const long directAtRest = Render::GroundsDrawnDirectly(), madeAtRest = Render::GroundPicturesMade();
    for (int i = 0; i < 10; ++i) World::Instance().RunFrame();
    EXPECT_EQ(Render::GroundsDrawnDirectly(), directAtRest);
    EXPECT_EQ(Render::GroundPicturesMade(), madeAtRest);
    EXPECT_EQ(Render::SpritesFromKeptGround(), kCrowd);
}

// A still sprite that a swaying one brushes every other frame stays out of
// the kept picture, and being turned away is not counted towards the most
// left out: counted, each brush would move the point past which nothing
// joins, and the still sprites between the two points would go in and out
// of the picture with it, every frame drawn directly. Here 62 walkers and
// the swinging sprite come before the brushed balloon (63 left out for a
// change of their own), a bench and a last walker (the 64th) after it.
TEST_F(Tilemaps, AStillSpriteBrushedEveryOtherFrameNearTheMostLeftOutLeavesTheKeptGroundSteady) {
    OpenView();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 1, 1});
    PaintGrass();
    auto sprite = [](const char* picture, Vector3 at, float scale, int order) {
        auto* object = GameObject::Create(picture);
        object->transform()->SetPosition(at);
        object->transform()->SetLocalScale({scale, scale, 1});
        auto* r = object->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Procedural(picture, 8));
        r->SetSortingOrder(order);
        return r->transform();
    };
    std::vector<Transform*> walkers;  // along the bottom edge, clear of the rest
    for (int n = 0; n < 62; ++n) walkers.push_back(sprite("Square", {-4.8f + 0.15f * static_cast<float>(n), -4.5f, 0}, 0.2f, 1));
    Transform* swinger = sprite("Diamond", {0, 3, 0}, 1, 2);
    sprite("Circle", {2, 3, 0}, 1, 3);    // the balloon
    sprite("Square", {-3, 3, 0}, 1, 4);   // the bench
    Transform* last = sprite("Triangle", {-3, -1, 0}, 1, 5);
    sprite("Square", {2, -1, 0}, 1, 6);   // past the most left out
    // Frame n's state: every walker a step on, the swinger over the balloon in even frames.
    auto pose = [&](int n) {
        const float step = 0.01f * static_cast<float>(n);
        for (size_t k = 0; k < walkers.size(); ++k)
            walkers[k]->SetPosition({-4.8f + 0.15f * static_cast<float>(k) + step, -4.5f, 0});
        swinger->SetPosition({n % 2 ? -1.f : 1.2f, 3, 0});
        last->SetPosition({-3 + step, -1, 0});
    };
    int n = 0;
    for (; n < 8; ++n) {
        pose(n);
        World::Instance().RunFrame();
    }
    // Past the balloon's hold: one picture, copied every frame, the bench in it.
    const long directBefore = Render::GroundsDrawnDirectly(), madeBefore = Render::GroundPicturesMade();
    std::vector<std::pair<int, Frame>> shown;
    for (const int end = n + 20; n < end; ++n) {
        pose(n);
        World::Instance().RunFrame();
        EXPECT_EQ(Render::SpritesFromKeptGround(), 1) << "frame " << n;
        if (n % 5 < 2) shown.emplace_back(n, ReadFrame());
    }
    EXPECT_EQ(Render::GroundsDrawnDirectly() - directBefore, 0);
    EXPECT_EQ(Render::GroundPicturesMade() - madeBefore, 0);
    // Each of those frames (brushed and not) again, drawn directly.
    for (const auto& [at, frame] : shown) {
        SCOPED_TRACE(at);
        pose(at);
        EXPECT_EQ(TestSupport::PixelsApart(frame, DrawnDirectly(*cam)), 0);
    }
}

// Each camera's kept picture keeps its own note of a sprite both see (the
// first one's in the sprite, another's beside its picture), and a camera
// made again starts without the notes of the one before: a sprite stepping
// every other frame joins neither picture in its pauses, and at rest joins both.
TEST_F(Tilemaps, EveryCamerasKeptGroundKeepsItsOwnNoteOfASpriteBothSee) {
    OpenView();
    PaintGrass();
    auto* walkerObject = GameObject::Create("walker");
    walkerObject->transform()->SetPosition({-1, 0, 0});
    walkerObject->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Procedural("Square", 8));
    Transform* walker = walkerObject->transform();
    auto camera = [](const char* name, float x, float depth) {
        auto* cam = GameObject::Create(name)->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->transform()->SetPosition({x, 0, -10});
        cam->SetDepth(depth);
        return cam;
    };
    auto stepsThenRests = [&](int cameras) {
        const long directBefore = Render::GroundsDrawnDirectly();
        long keptFrames = 0;
        for (int frame = 0; frame < 40; ++frame) {
            if (frame % 2 == 0) walker->SetPosition(walker->position() + Vector3{0.02f, 0, 0});
            World::Instance().RunFrame();
            keptFrames += Render::SpritesFromKeptGround();
        }
        EXPECT_LE(Render::GroundsDrawnDirectly() - directBefore, 4 * cameras);
        EXPECT_LE(keptFrames, 4 * cameras);
        for (int i = 0; i < 10; ++i) World::Instance().RunFrame();
        EXPECT_EQ(Render::SpritesFromKeptGround(), cameras);
    };
    Camera* first = camera("first", 0, 0);
    Camera* second = camera("second", 0.5f, 1);
    {
        SCOPED_TRACE("two cameras");
        stepsThenRests(2);
    }
    GameObject::DestroyImmediate(first->gameObject());
    GameObject::DestroyImmediate(second->gameObject());
    camera("again", 0, 0);
    {
        SCOPED_TRACE("a camera made again");
        stepsThenRests(1);
    }
}

}  // namespace

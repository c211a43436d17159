#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "tests/Engine/Core/TransformWalk.h"

using namespace Engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb ToRgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// A 100x100 headless frame seen by a camera of half-height 5: 10 pixels per world unit.
class Render2D : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 100;
        Window::Open(o);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
        SortingLayer::SetLayers({"Default"});
    }
    SpriteRenderer* SpriteAt(const std::string& address, Vector2 at) {
        auto* go = GameObject::Create(address);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(address);
        return sr;
    }
    Rgb Pixel(int x, int y) {
        unsigned char r = 0, g = 0, b = 0;
        EXPECT_TRUE(Window::Main()->ReadPixel(x, y, r, g, b));
        return {r, g, b};
    }
    static void ExpectNear(Rgb got, Rgb want, int tolerance = 2) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }
    Camera* camera = nullptr;
    const Rgb background{32, 40, 48};
};

TEST_F(Render2D, ProceduralSpriteIsDrawnHeadlessWithTheColourOfItsName) {
    // "Sprites/Bench" has no image file: its picture comes from its name.
    auto* sr = SpriteAt("Sprites/Bench", {0, 0});
    ASSERT_TRUE(sr->sprite());
    EXPECT_TRUE(sr->sprite()->procedural());
    EXPECT_EQ(sr->sprite()->size(), (Vector2{1, 1}));
    World::Instance().RunFrame();

    ExpectNear(Pixel(50, 50), ToRgb(Sprite::ColorOf("Sprites/Bench")));
    ExpectNear(Pixel(10, 10), background, 0);
    ExpectNear(Pixel(50, 60), background, 0);  // one world unit covers 10 pixels: 45..54

    // Moving the sprite (world y up, screen y down) and tinting it.
    sr->transform()->SetPosition({2, 2});
    sr->SetColor({1, 1, 1, 1});
    World::Instance().RunFrame();
    ExpectNear(Pixel(70, 30), ToRgb(Sprite::ColorOf("Sprites/Bench")));
    ExpectNear(Pixel(50, 50), background, 0);
}

TEST_F(Render2D, NamesGiveStableDistinctPictures) {
    EXPECT_EQ(Sprite::ColorOf("Rides/Carousel"), Sprite::ColorOf("Rides/Carousel"));
    EXPECT_NE(Sprite::ColorOf("Rides/Carousel"), Sprite::ColorOf("Rides/Carousel2"));
    EXPECT_EQ(Sprite::Load("Rides/Carousel"), Sprite::Load("Rides/Carousel"));  // shared per address
    std::vector<int> shapes(4, 0);
    for (int i = 0; i < 64; ++i) shapes[static_cast<int>(Sprite::ShapeOf("s" + std::to_string(i)))]++;
    for (int n : shapes) EXPECT_GT(n, 0);
}

TEST_F(Render2D, SortingLayerThenOrderDecidesWhatIsOnTop) {
    SortingLayer::SetLayers({"Background", "Default", "Buildings", "Effects"});
    struct Case { const char* layerA; int orderA; float zA; const char* layerB; int orderB; float zB; char top; };
    const Case cases[] = {
        {"Default", 0, 0, "Default", 1, 0, 'B'},
        {"Default", 5, 0, "Default", 1, 0, 'A'},
        {"Effects", -10, 0, "Buildings", 10, 0, 'A'},
        {"Background", 100, 0, "Default", 0, 0, 'B'},
        {"Default", 0, 0, "Default", 0, 1, 'A'},   // same order: the nearer one (smaller z) on top
        {"Default", 0, 1, "Default", 0, 0, 'B'},
        {"Nowhere", 1, 0, "Default", 0, 0, 'A'},   // an unknown layer draws as Default
    };
    Log::Capture capture;
    for (const auto& c : cases) {
        auto* a = SpriteAt("A", {0, 0});
        auto* b = SpriteAt("B", {0, 0});
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        a->transform()->SetPosition({0, 0, c.zA});
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        b->transform()->SetPosition({0, 0, c.zB});
        World::Instance().RunFrame();
        SCOPED_TRACE(std::string(c.layerA) + "/" + std::to_string(c.orderA) + " vs " + c.layerB + "/" +
                     std::to_string(c.orderB));
        ExpectNear(Pixel(50, 50), ToRgb(Sprite::ColorOf(c.top == 'A' ? "A" : "B")));
        GameObject::DestroyImmediate(a->gameObject());
        GameObject::DestroyImmediate(b->gameObject());
    }
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "Nowhere"));
}

TEST_F(Render2D, ImageFilesUnderDataWinAndBrokenFilesFallBack) {
    auto dir = std::filesystem::temp_directory_path() / ("bf-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Sprites");
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(img, nullptr, SDL_MapRGBA(img->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(img, (dir / "Sprites/Flag.png").c_str()), 0);
    SDL_FreeSurface(img);
    std::ofstream(dir / "Sprites/Broken.png") << "not an image";
    std::string before = Paths::DataDir();
    Paths::SetDataDir(dir.string());
    Sprite::ClearCache();

    Log::Capture capture;
    auto flag = Sprite::Load("Assets/Sprites/Flag");  // the catalogue's "Assets/" prefix and no extension
    auto broken = Sprite::Load("Sprites/Broken.png");
    Paths::SetDataDir(before);
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(flag);
    EXPECT_FALSE(flag->procedural());
    EXPECT_EQ(flag->width(), 20);
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->procedural());
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "Broken.png"));

    auto* go = GameObject::Create("flag");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(flag);  // 20 px at 100 px per unit: 0.2 units, 2 pixels on screen
    go->transform()->SetLocalScale({5, 5, 1});
    World::Instance().RunFrame();
    ExpectNear(Pixel(50, 50), {10, 200, 30});
    ExpectNear(Pixel(56, 50), background, 0);
}

TEST_F(Render2D, CameraConvertsBetweenWorldAndScreen) {
    camera->transform()->SetPosition({10, -4, -10});
    camera->SetOrthographicSize(2.5f);  // 20 pixels per unit on a 100-pixel frame
    struct Case { Vector3 world; Vector3 screen; };
    const Case cases[] = {
        {{10, -4, 0}, {50, 50, 10}},
        {{11, -4, 0}, {70, 50, 10}},
        {{10, -1.5f, 0}, {50, 100, 10}},  // top edge of the view
        {{7.5f, -6.5f, 0}, {0, 0, 10}},   // bottom-left corner
    };
    for (const auto& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
        Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    }
    Vector3 v = camera->WorldToViewportPoint({11, -4, 0});
    EXPECT_NEAR(v.x, 0.7f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_EQ(camera->ViewRect(), (Rect{7.5f, -6.5f, 5, 5}));
    EXPECT_EQ(Camera::main(), camera);

    // A camera that clears paints its background over the window's colour.
    World::Instance().RunFrame();
    ExpectNear(Pixel(5, 5), background, 0);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.4f, 0.8f, 0.2f, 1});
    World::Instance().RunFrame();
    ExpectNear(Pixel(5, 5), {102, 204, 51}, 1);
}

struct VisibilityProbe : Behaviour {
    std::vector<std::string> log;
    void OnBecameVisible() override { log.push_back("visible"); }
    void OnBecameInvisible() override { log.push_back("invisible"); }
};

TEST_F(Render2D, VisibilityCallbacksFollowTheCameraView) {
    auto* sr = SpriteAt("Tree", {0, 0});
    auto* probe = sr->gameObject()->AddComponent<VisibilityProbe>();
    EXPECT_FALSE(sr->isVisible());
    World::Instance().RunFrame();
    EXPECT_TRUE(sr->isVisible());
    sr->transform()->SetPosition({20, 0});  // the view is 10 x 10 around the origin
    World::Instance().RunFrame();
    sr->transform()->SetPosition({0, 0});
    World::Instance().RunFrames(2);
    sr->SetEnabled(false);
    sr->SetEnabled(true);
    World::Instance().RunFrame();
    camera->SetCullingMask(~(1 << 5));
    sr->gameObject()->SetLayer(5);  // a layer this camera does not draw
    World::Instance().RunFrame();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"visible", "invisible", "visible", "invisible", "visible",
                                                    "invisible"}));
}

TEST_F(Render2D, SwappedMaterialsAreRestoredAndInstancesStayOwn) {
    auto* a = SpriteAt("Kiosk", {0, 0});
    auto* b = SpriteAt("Kiosk2", {3, 3});
    auto original = a->sharedMaterial();
    EXPECT_EQ(original, b->sharedMaterial());

    auto dark = std::make_shared<Material>("Dim", Color{0, 0, 0, 1});
    auto red = std::make_shared<Material>("Red", Color{1, 0, 0, 1});
    a->SwapMaterial(dark);
    World::Instance().RunFrame();
    ExpectNear(Pixel(50, 50), {0, 0, 0});
    a->SwapMaterial(red);
    a->RestoreMaterial();
    EXPECT_EQ(a->sharedMaterial(), original);  // back to the one before the first swap
    EXPECT_FALSE(a->isMaterialSwapped());
    World::Instance().RunFrame();
    ExpectNear(Pixel(50, 50), ToRgb(Sprite::ColorOf("Kiosk")));

    a->material()->SetColor({0, 0, 0, 1});
    EXPECT_NE(a->sharedMaterial(), original);
    EXPECT_EQ(original->color(), Color::White());  // the shared one is untouched
    EXPECT_EQ(b->sharedMaterial(), original);
}

}  // namespace

namespace {
// Switches another renderer off, or destroys it, when it becomes visible itself.
struct Switcher : Behaviour {
    Renderer* target = nullptr;
    bool destroy = false;
    void OnBecameVisible() override {
        if (!target) return;
        if (destroy) GameObject::DestroyImmediate(target->gameObject());
        else target->SetEnabled(false);
        target = nullptr;
    }
};
}  // namespace

TEST_F(Render2D, ARendererSwitchedOffOrDestroyedEarlierInThePassIsLeftOut) {
    auto* first = SpriteAt("Tree", {0, 0});
    auto* second = SpriteAt("Kiosk", {1, 1});
    auto* third = SpriteAt("Kiosk2", {-1, -1});
    auto* probe = second->gameObject()->AddComponent<VisibilityProbe>();
    auto* switcher = first->gameObject()->AddComponent<Switcher>();
    switcher->target = second;
    World::Instance().RunFrame();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(third->isVisible());  // the pass goes on after the change
    EXPECT_TRUE(probe->log.empty());
    second->SetEnabled(true);
    World::Instance().RunFrame();
    EXPECT_TRUE(second->isVisible());

    // The same pass, the renderer destroyed outright: skipped, never touched.
    // The list now runs first, third, second.
    first->transform()->SetPosition({50, 50});
    World::Instance().RunFrame();
    EXPECT_FALSE(first->isVisible());
    Ref<GameObject> thirdObject(third->gameObject());
    switcher->target = third;
    switcher->destroy = true;
    first->transform()->SetPosition({0, 0});
    World::Instance().RunFrame();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(thirdObject);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Render2D, ACrowdAtManySizesAndTintsMakesItsCopiesOnceAndKeepsThemWithinTheBudget) {
    // One picture at twelve sizes (a crowd near and far, bouncing) and three tints.
    auto sprite = Sprite::Procedural("crowd figure", 16);
    std::vector<SpriteRenderer*> figures;
    for (int i = 0; i < 12; ++i) {
        auto* go = GameObject::Create("figure");
        go->transform()->SetPosition(Vector2{-4.f + (i % 6) * 1.5f, i < 6 ? -2.f : 2.f});
        const float scale = 0.125f * static_cast<float>(5 + i);  // 6 to 20 pixels, each its own size
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetColor(i % 3 == 0 ? Color::White() : i % 3 == 1 ? Color{1, 0.5f, 0.5f, 1} : Color{0.5f, 1, 0.5f, 1});
        figures.push_back(sr);
    }
    World::Instance().RunFrame();
    const unsigned long afterFirst = Sprite::ScaledCopiesMade();
    World::Instance().RunFrames(5);
    EXPECT_EQ(Sprite::ScaledCopiesMade(), afterFirst) << "a steady frame made copies again";
    EXPECT_EQ(sprite->scaledCopies(), 12u);  // each size and tint the frame shows, not the last few

    // A budget smaller than the frame's copies: the kept ones stay within it
    // (the copies used longest ago go first) and the frame still draws them all.
    const size_t budget = Sprite::ScaledCopyBudget();
    const size_t held = Sprite::ScaledCopyBytes();
    ASSERT_GT(held, 0u);
    Sprite::SetScaledCopyBudget(held / 2);
    EXPECT_LE(Sprite::ScaledCopyBytes(), held / 2);
    World::Instance().RunFrame();
    EXPECT_LE(Sprite::ScaledCopyBytes(), held / 2);
    const Rgb white = ToRgb(Sprite::ColorOf("crowd figure"));
    const Rgb at = Pixel(10, 70);  // the first figure's centre: (-4, -2) in the world
    EXPECT_NEAR(at.r, white.r, 2);
    EXPECT_NEAR(at.g, white.g, 2);
    Sprite::SetScaledCopyBudget(budget);

    // A dropped sprite gives its bytes back.
    for (auto* sr : figures) sr->SetSprite(std::shared_ptr<Sprite>());
    const size_t before = Sprite::ScaledCopyBytes();
    const size_t mine = sprite->scaledCopies();
    sprite.reset();
    EXPECT_LT(Sprite::ScaledCopyBytes(), before + (mine ? 1 : 0));
    EXPECT_EQ(Sprite::ScaledCopyBytes(), 0u);
}

namespace {
// A picture of every alpha from clear to opaque across its columns and
// colours down its rows, as a figure's soft edge and body have them.
SDL_Surface* GradedPicture(int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = opaque ? 255u : static_cast<uint32_t>(x * 255 / (w - 1));
            row[x] = (a << 24) | (static_cast<uint32_t>(y * 37 % 256) << 16) | (static_cast<uint32_t>(x * 53 % 256) << 8) |
                     static_cast<uint32_t>((x + y) * 29 % 256);
        }
    }
    return s;
}

std::vector<uint32_t> HeadlessPixels() {
    SDL_Surface* s = Window::Main()->headlessSurface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// The same frame drawn into a texture: there SDL blends every copy itself.
std::vector<uint32_t> PixelsBlendedBySdl() {
    auto* window = Window::Main();
    SDL_Renderer* sdl = window->Renderer();
    const int w = window->width(), h = window->height();
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_SetRenderTarget(sdl, target);
    window->Render();
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

int LargestColourDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}
// The kept ground waiting to come into the headless frame: what is drawn over
// a tile one frame is gone the next (the tile takes the ground again), a tile
// the dim covers comes in dimmed with the dim's own arithmetic (also where the
// rectangles of a dim around a hole share it), and a frame
// the window cleared takes the whole ground again.
TEST(DeferredGround, EachFrameShowsTheGroundWithOnlyWhatThatFrameDrewOverIt) {
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 96;
    o.height = 64;
    auto& window = Window::Open(o);
    SDL_Surface* frame = window.headlessSurface();
    ASSERT_NE(frame, nullptr);
    std::vector<uint32_t> ground(96 * 64);
    for (size_t i = 0; i < ground.size(); ++i) ground[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFFu);
    auto at = [&](int x, int y) { return static_cast<const uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x]; };
    std::function<void()> draw = [] {};
    bool covers = true;
    window.AddDrawer(0, [&](SDL_Renderer*) { draw(); }, [&] { return covers; });
    const uint32_t marker = 0xFFFF00FFu;
    auto drawOver = [&](int x, int y) {
        RenderDetail::Touch(x, y, 1, 1);
        static_cast<uint32_t*>(frame->pixels)[y * frame->pitch / 4 + x] = marker;
    };
    const SDL_Color dim{0, 0, 0, 150};
    auto dimmed = [&](uint32_t p) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t channel = (p >> shift) & 0xFF, add = shift == 24 ? 150u : 0u;
            out |= (channel * 105 / 255 + add) << shift;
        }
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> draw;
        bool covers;
        std::function<uint32_t(int, int)> expected;
    };
    const std::vector<Step> steps = {
        {"something drawn over one tile", [&] { drawOver(5, 5); }, true,
         [&](int x, int y) { return x == 5 && y == 5 ? marker : ground[y * 96 + x]; }},
        {"the next frame draws nothing", [] {}, true, [&](int x, int y) { return ground[y * 96 + x]; }},
        {"over another tile", [&] { drawOver(70, 40); }, true,
         [&](int x, int y) { return x == 70 && y == 40 ? marker : ground[y * 96 + x]; }},
        {"the ground dimmed but a tile drawn over first",
         [&] {
             drawOver(40, 10);
             RenderDetail::BlendColourOverFrame(frame, SDL_Rect{0, 0, 96, 64}, dim);
         },
         true, [&](int x, int y) { return dimmed(x == 40 && y == 10 ? marker : ground[y * 96 + x]); }},
        {"dimmed again, nothing drawn", [&] { RenderDetail::BlendColourOverFrame(frame, SDL_Rect{0, 0, 96, 64}, dim); }, true,
         [&](int x, int y) { return dimmed(ground[y * 96 + x]); }},
        {"dimmed again, then drawn over", [&] {
             RenderDetail::BlendColourOverFrame(frame, SDL_Rect{0, 0, 96, 64}, dim);
             drawOver(90, 60);
         },
         true, [&](int x, int y) { return x == 90 && y == 60 ? marker : dimmed(ground[y * 96 + x]); }},
        {"only half dimmed", [&] { RenderDetail::BlendColourOverFrame(frame, SDL_Rect{0, 0, 48, 64}, dim); }, true,
         [&](int x, int y) { return x < 48 ? dimmed(ground[y * 96 + x]) : ground[y * 96 + x]; }},
        {"dimmed around a hole by rectangles that share tiles",
         [&] {
             const SDL_Rect around[] = {{0, 0, 16, 64}, {16, 0, 40, 20}, {16, 44, 40, 20}, {56, 0, 40, 64}};
             RenderDetail::BlendColourOverFrame(frame, around, 4, dim);
         },
         true,
         [&](int x, int y) {
             const bool hole = x >= 16 && x < 56 && y >= 20 && y < 44;
             return hole ? ground[y * 96 + x] : dimmed(ground[y * 96 + x]);
         }},
        {"the hole a pixel further",
         [&] {
             const SDL_Rect around[] = {{0, 0, 17, 64}, {17, 0, 40, 20}, {17, 44, 40, 20}, {57, 0, 39, 64}};
             RenderDetail::BlendColourOverFrame(frame, around, 4, dim);
         },
         true,
         [&](int x, int y) {
             const bool hole = x >= 17 && x < 57 && y >= 20 && y < 44;
             return hole ? ground[y * 96 + x] : dimmed(ground[y * 96 + x]);
         }},
        {"rectangles that overlap dim their overlap twice",
         [&] {
             const SDL_Rect both[] = {{0, 0, 48, 64}, {32, 0, 64, 64}};
             RenderDetail::BlendColourOverFrame(frame, both, 2, dim);
         },
         true,
         [&](int x, int y) {
             const uint32_t once = dimmed(ground[y * 96 + x]);
             return x >= 32 && x < 48 ? dimmed(once) : once;
         }},
        {"the window cleared the frame first", [] {}, false, [&](int x, int y) { return ground[y * 96 + x]; }},
        {"drawn over anywhere", [&] {
             RenderDetail::TouchAll();
             static_cast<uint32_t*>(frame->pixels)[0] = marker;
         },
         true, [&](int x, int y) { return x == 0 && y == 0 ? marker : ground[y * 96 + x]; }},
        {"and nothing again", [] {}, true, [&](int x, int y) { return ground[y * 96 + x]; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        covers = step.covers;
        draw = [&] {
            RenderDetail::DeferGround(frame, ground.data(), 96, 64, 42);
            EXPECT_TRUE(RenderDetail::GroundDeferred());
            step.draw();
            RenderDetail::LandRest();
        };
        for (int frameNo = 0; frameNo < 2; ++frameNo) {  // the same frame twice: the second finds the tiles as the first left them
            SCOPED_TRACE(frameNo);
            window.Render();
            int wrong = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 96; ++x) wrong += at(x, y) != step.expected(x, y);
            EXPECT_EQ(wrong, 0);
        }
    }
    Window::CloseMain();
    World::Instance().Reset();
}

}  // namespace

TEST_F(Render2D, ScaledCopiesBlendedIntoTheHeadlessFrameGiveSdlsPixelsAtEveryEdge) {
    camera->SetBackgroundColor({32 / 255.f, 40 / 255.f, 48 / 255.f, 1});
    auto soft = Sprite::FromSurface("soft figure", GradedPicture(23, 17, false), 10);
    auto solid = Sprite::FromSurface("solid figure", GradedPicture(13, 11, true), 10);
    struct Case {
        const char* where;
        Vector2 at;
        float scale;
        Color tint;
        bool opaque;
    };
    // The frame spans -5 to 5 both ways; a figure 2.3 × 1.7 units at scale 1.
    const Case cases[] = {
        {"inside, enlarged and tinted", {-1.3f, 0.7f}, 1.6f, {1, 0.6f, 0.8f, 1}, false},
        {"half out on the left", {-5.2f, 2.1f}, 1.1f, Color::White(), false},
        {"half out on the right", {4.9f, -2.4f}, 1.3f, Color::White(), false},
        {"half out at the top", {1.1f, 5.1f}, 1.f, {0.5f, 1, 1, 0.7f}, false},
        {"half out at the bottom", {-2.2f, -5.3f}, 0.8f, Color::White(), false},
        {"past a corner", {-5.4f, 5.3f}, 1.4f, Color::White(), false},
        {"drawn as it is, unscaled", {0.4f, -3.6f}, 1.f, Color::White(), false},
        {"opaque, copied", {2.6f, 1.4f}, 1.5f, Color::White(), true},
        {"opaque, faded by its tint", {-3.1f, -1.9f}, 1.2f, {1, 1, 1, 0.5f}, true},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.where);
        go->transform()->SetPosition(c.at);
        go->transform()->SetLocalScale({c.scale, c.scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(c.opaque ? solid : soft);
        sr->SetColor(c.tint);
    }
    World::Instance().RunFrame();
    const std::vector<uint32_t> inPlace = HeadlessPixels();
    const std::vector<uint32_t> bySdl = PixelsBlendedBySdl();
    EXPECT_LE(LargestColourDifference(inPlace, bySdl), 2);
    // The figures are in the frame: it is not the camera's fill alone.
    int drawn = 0;
    for (uint32_t p : inPlace) drawn += (p & 0xFFFFFF) != 0x202830;
    EXPECT_GT(drawn, 1500);
}

namespace {
// A sprite two levels below the scene's roots: grand → parent → the sprite's own object.
struct Family {
    Transform* grand;
    Transform* parent;
    SpriteRenderer* sprite;
};
}  // namespace

TEST_F(Render2D, KeptBoundsFollowEveryChangeToThePoseAboveTheSpriteAndAcrossDeactivation) {
    auto make = [this](const std::string& address) {
        auto* grand = GameObject::Create(address + " grand")->transform();
        auto* parent = GameObject::Create(address + " parent", grand)->transform();
        auto* sr = SpriteAt(address, {0, 0});
        sr->transform()->SetParent(parent);
        return Family{grand, parent, sr};
    };
    // Each change moves the sprite out of the 10 x 10 view around the origin, and the undo brings it back.
    struct Case {
        const char* what;
        std::function<void(Family&)> change, undo;
    };
    const std::vector<Case> cases = {
        {"parent moved", [](Family& f) { f.parent->SetLocalPosition({20, 0, 0}); },
         [](Family& f) { f.parent->SetLocalPosition({0, 0, 0}); }},
        {"grandparent moved", [](Family& f) { f.grand->SetPosition({0, -30, 0}); },
         [](Family& f) { f.grand->SetPosition({0, 0, 0}); }},
        {"grandparent scaled with the sprite off its centre",
         [](Family& f) { f.sprite->transform()->SetLocalPosition({2, 0, 0}), f.grand->SetLocalScale({20, 20, 1}); },
         [](Family& f) { f.grand->SetLocalScale({1, 1, 1}); }},
        {"parent turned with the sprite off its centre",
         [](Family& f) { f.parent->SetLocalPosition({-4, 0, 0}), f.sprite->transform()->SetLocalPosition({4, 0, 0}),
                         f.parent->SetLocalRotation(180); },
         [](Family& f) { f.parent->SetLocalRotation(0); }},
        {"reparented under a far object",
         [](Family& f) {
             auto* far = GameObject::Create("far")->transform();
             far->SetPosition({40, 40, 0});
             f.sprite->transform()->SetParent(far, false);
         },
         [](Family& f) { f.sprite->transform()->SetParent(f.parent, false); }},
        {"a parent above the grandparent moved",
         [](Family& f) {
             auto* top = GameObject::Create("top")->transform();
             f.grand->SetParent(top, false);
             top->SetLocalPosition({0, 35, 0});
         },
         [](Family& f) { f.grand->parent()->SetLocalPosition({0, 0, 0}); }},
        {"parent moved under a far object", [](Family& f) {
             auto* far = GameObject::Create("far")->transform();
             far->SetPosition({-40, 40, 0});
             f.parent->SetParent(far, false);
         },
         [](Family& f) { f.parent->SetParent(f.grand, false); }},
        {"sprite given a child of its own, then the parent moved",
         [](Family& f) {
             GameObject::Create("badge", f.sprite->transform());
             f.parent->SetLocalPosition({0, 20, 0});
         },
         [](Family& f) { f.parent->SetLocalPosition({0, 0, 0}); }},
        {"sprite's only child gone, then the grandparent moved",
         [](Family& f) {
             auto* badge = GameObject::Create("badge", f.sprite->transform());
             World::Instance().RunFrame();
             GameObject::DestroyImmediate(badge);
             f.grand->SetLocalPosition({25, 25, 0});
         },
         [](Family& f) { f.grand->SetLocalPosition({0, 0, 0}); }},
        {"moved to a new parent, the old one destroyed (its counter handed on), the new one moved",
         [](Family& f) {
             auto* fresh = GameObject::Create("fresh parent", f.grand)->transform();
             f.sprite->transform()->SetParent(fresh, false);
             GameObject::DestroyImmediate(f.parent->gameObject());
             f.parent = fresh;
             World::Instance().RunFrame();
             fresh->SetLocalPosition({-30, 0, 0});
         },
         [](Family& f) { f.parent->SetLocalPosition({0, 0, 0}); }},
        {"sprite taken away", [](Family& f) { f.sprite->SetSprite(std::shared_ptr<Sprite>()); },
         [](Family& f) { f.sprite->SetSprite("Kiosk"); }},
        {"deactivated, moved while off, then back on",
         [](Family& f) {
             f.parent->gameObject()->SetActive(false);
             f.grand->SetLocalPosition({-25, 0, 0});
             f.parent->gameObject()->SetActive(true);
         },
         [](Family& f) {
             f.parent->gameObject()->SetActive(false);
             f.grand->SetLocalPosition({0, 0, 0});
             f.parent->gameObject()->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Family f = make("Kiosk");
        auto* probe = f.sprite->gameObject()->AddComponent<VisibilityProbe>();
        World::Instance().RunFrames(2);
        EXPECT_TRUE(f.sprite->isVisible());
        c.change(f);
        World::Instance().RunFrames(2);
        EXPECT_FALSE(f.sprite->isVisible());
        c.undo(f);
        World::Instance().RunFrame();
        EXPECT_TRUE(f.sprite->isVisible());
        EXPECT_EQ(probe->log, (std::vector<std::string>{"visible", "invisible", "visible"}));
        GameObject::DestroyImmediate(f.grand->gameObject());
    }
}

TEST_F(Render2D, KeptBoundsFollowASpritesNewPivotAndSize) {
    auto* sr = SpriteAt("Kiosk", {0, 0});
    World::Instance().RunFrame();
    EXPECT_TRUE(sr->isVisible());
    auto sprite = sr->sprite();
    const Vector2 pivot = sprite->pivot();
    const float ppu = sprite->pixelsPerUnit();
    sprite->SetPivot({40, 0.5f});  // the picture now lies far to the left of its object
    World::Instance().RunFrame();
    EXPECT_FALSE(sr->isVisible());
    sprite->SetPivot(pivot);
    World::Instance().RunFrame();
    EXPECT_TRUE(sr->isVisible());
    // The object off the view's edge: only a larger picture reaches back into it.
    sr->transform()->SetPosition({5.f + sprite->size().x, 0});
    World::Instance().RunFrame();
    EXPECT_FALSE(sr->isVisible());
    sprite->SetPixelsPerUnit(ppu / 8);
    World::Instance().RunFrame();
    EXPECT_TRUE(sr->isVisible());
    sprite->SetPixelsPerUnit(ppu);
}

using EngineTests::WalkPoint;

// Culling with no window and no drawing (the game's headless runs and
// benchmarks): nothing but the visibility pass reads the poses.
class HeadlessCulling : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetPixelSize(100, 100);  // a 10 x 10 view around the origin
    }
    void TearDown() override { World::Instance().Reset(); }
    // The rectangle around a part's corners, each walked up its parents (empty without a sprite).
    static Rect WalkedBounds(const SpriteRenderer* sr) {
        const auto sprite = sr->sprite();
        if (!sprite) return {};
        const Vector2 size = sprite->size(), pv = sprite->pivot();
        const float x0 = -pv.x * size.x, y0 = -pv.y * size.y;
        const Vector3 local[4] = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0, y0 + size.y, 0}, {x0 + size.x, y0 + size.y, 0}};
        float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
        for (const Vector3& p : local) {
            const Vector3 w = WalkPoint(sr->transform(), p);
            minx = std::min(minx, w.x), maxx = std::max(maxx, w.x);
            miny = std::min(miny, w.y), maxy = std::max(maxy, w.y);
        }
        return {minx, miny, maxx - minx, maxy - miny};
    }
    // Seen: its walked rectangle is not empty and touches (edges included) one of the views.
    static bool WalkedSeen(const SpriteRenderer* sr, const std::vector<Rect>& views) {
        const Rect b = WalkedBounds(sr);
        if (b.width <= 0 && b.height <= 0) return false;
        for (const Rect& view : views)
            if (b.xMax() >= view.x && b.x <= view.xMax() && b.yMax() >= view.y && b.y <= view.yMax()) return true;
        return false;
    }
    Camera* camera = nullptr;
};

// Walkers with two parts each cross the view's edges a step a frame while,
// now and then, a part moves on its walker, takes another picture or none,
// goes to another walker, or a walker or a part turns: every frame each part is seen
// exactly when the rectangle around its corners, walked up its parents,
// touches the view. The walkers are moved without their poses being read,
// as the physics moves a crowd.
TEST_F(HeadlessCulling, AMovingCrowdsPartsAreSeenExactlyWhenTheirWalkedCornersTouchTheView) {
    auto* crowd = GameObject::Create("crowd")->transform();
    crowd->SetLocalPosition({0.25f, -0.125f, 0});
    std::vector<Transform*> walkers;
    std::vector<Vector3> at;
    std::vector<SpriteRenderer*> parts;
    for (int i = 0; i < 40; ++i) {
        auto* walker = GameObject::Create("walker", crowd)->transform();
        walker->SetLocalScale({0.9f, 0.9f, 1});
        at.push_back({-9.f + 0.37f * i, -6.f + 0.29f * i, 0});
        walker->SetLocalPosition(at.back());
        walkers.push_back(walker);
        for (int k = 0; k < 2; ++k) {
            auto* part = GameObject::Create(k ? "balloon" : "body", walker);
            part->transform()->SetLocalPosition({k ? -0.32f : 0.f, k ? 0.62f : 0.f, 0});
            part->transform()->SetLocalScale({k ? 0.5f : 1.f, k ? 0.5f : 1.f, 1});
            auto* sr = part->AddComponent<SpriteRenderer>();
            sr->SetSprite(k ? "Balloon" : "Kiosk");
            parts.push_back(sr);
        }
    }
    const std::vector<Rect> views{{-5, -5, 10, 10}};
    long comings = 0, goings = 0;
    std::vector<bool> seenBefore(parts.size(), false);
    for (int frame = 0; frame < 150; ++frame) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3& p = at[i];
            p.x += i % 2 ? 0.173f : -0.211f;
            p.y += i % 3 ? 0.097f : -0.131f;
            if (p.x > 8) p.x -= 16.1f;
            if (p.x < -8) p.x += 16.3f;
            if (p.y > 8) p.y -= 15.9f;
            if (p.y < -8) p.y += 16.2f;
            walkers[i]->SetLocalPosition(p);
        }
        SpriteRenderer* some = parts[(frame * 7) % parts.size()];
        switch (frame % 5) {
            case 0: some->transform()->SetLocalPosition({0.05f * (frame % 9) - 0.2f, 0.31f, 0}); break;
            case 1: some->transform()->SetLocalScale({0.25f + 0.1f * (frame % 4), 0.5f, 1}); break;
            case 2:
                if (frame % 3 == 0) some->SetSprite(std::shared_ptr<Sprite>());
                else some->SetSprite(frame % 2 ? "Tree" : "Kiosk");
                break;
            case 3: some->transform()->SetParent(walkers[(frame * 3) % walkers.size()], frame % 2 == 0); break;
            case 4: walkers[frame % walkers.size()]->SetLocalRotation(frame % 2 ? 25.f : 0.f); break;
        }
        // A part turned on its walker (and now and then turned back) while the walkers go on.
        if (frame % 4 == 1) parts[(frame * 11) % parts.size()]->transform()->SetLocalRotation(frame % 8 == 1 ? 0.f : 30.f + frame);
        World::Instance().RunFrame();
        for (size_t i = 0; i < parts.size(); ++i) {
            const bool seen = parts[i]->isVisible();
            EXPECT_EQ(seen, WalkedSeen(parts[i], views)) << "frame " << frame << ", part " << i;
            if (seen && !seenBefore[i]) ++comings;
            if (!seen && seenBefore[i]) ++goings;
            seenBefore[i] = seen;
        }
    }
    // The parts did come and go.
    EXPECT_GT(comings, 100);
    EXPECT_GT(goings, 50);
}

// A part whose walked corners lie on a view's edge, then a float step either
// side of it, as the camera sweeps over a still walker or the walker steps
// under a still camera: it is seen exactly when its corners touch a view, to
// the bit (an answer kept from an earlier frame, or decided with a margin
// that is not exact, shows here). Each case crosses the edge both ways.
TEST_F(HeadlessCulling, APartOnAViewsEdgeIsSeenToTheBitWhenTheCameraOrItsWalkerMoves) {
    enum class Sweep { Camera, Walker, SecondCamera };
    struct Case {
        const char* what;
        float turn;     // the walker's own rotation
        bool reparent;  // the walker moved under an odd parent first, keeping its world pose
        Sweep sweep;
    };
    const std::vector<Case> cases = {
        {"the camera over a still walker", 0, false, Sweep::Camera},
        {"the camera over a turned walker", 30, false, Sweep::Camera},
        {"the camera over a walker just reparented", 0, true, Sweep::Camera},
        {"the walker under a still camera", 0, false, Sweep::Walker},
        {"a turned walker under a still camera", 17, false, Sweep::Walker},
        {"a second camera, the first looking away", 0, false, Sweep::SecondCamera},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Instance().Reset();
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetPixelSize(100, 100);
        std::vector<Camera*> cameras{camera};
        auto* crowd = GameObject::Create("crowd")->transform();
        crowd->SetLocalPosition({0.25f, -0.125f, 0});
        auto* walker = GameObject::Create("walker", crowd)->transform();
        walker->SetLocalScale({0.9f, 0.9f, 1});
        walker->SetLocalRotation(c.turn);
        walker->SetLocalPosition({1.3f, 0.7f, 0});
        auto* part = GameObject::Create("body", walker);
        part->transform()->SetLocalPosition({0.11f, 0.37f, 0});
        auto* sr = part->AddComponent<SpriteRenderer>();
        sr->SetSprite("Kiosk");
        World::Instance().RunFrame();
        if (c.reparent) {
            auto* odd = GameObject::Create("odd")->transform();
            odd->SetLocalPosition({-3.37f, 2.91f, 0});
            odd->SetLocalScale({1.1f, 0.7f, 1});
            walker->SetParent(odd, true);
            World::Instance().RunFrame();
        }
        Camera* swept = camera;
        if (c.sweep == Sweep::SecondCamera) {
            camera->transform()->SetPosition({100, 0, 0});
            swept = GameObject::Create("Second Camera")->AddComponent<Camera>();
            swept->SetPixelSize(100, 100);
            cameras.push_back(swept);
        }
        // The view's left edge brought onto the part's right edge (or the part's onto the view's).
        const float halfWidth = camera->ViewRect().width / 2;
        const float edge = WalkedBounds(sr).xMax();
        float cameraX = edge + halfWidth;
        float walkerX = walker->localPosition().x + (swept->ViewRect().x - edge);
        bool seenSome = false, missedSome = false;
        for (int step = -12; step <= 12; ++step) {
            const float towards = step < 0 ? -1e9f : 1e9f;
            float at = c.sweep == Sweep::Walker ? walkerX : cameraX;
            for (int k = 0; k < std::abs(step); ++k) at = std::nextafter(at, towards);
            if (c.sweep == Sweep::Walker) {
                Vector3 p = walker->localPosition();
                p.x = at;
                walker->SetLocalPosition(p);
            } else {
                swept->transform()->SetPosition({at, 0, 0});
            }
            World::Instance().RunFrame();
            std::vector<Rect> views;
            for (Camera* cam : cameras) views.push_back(cam->ViewRect());
            const bool want = WalkedSeen(sr, views);
            EXPECT_EQ(sr->isVisible(), want) << "step " << step;
            (want ? seenSome : missedSome) = true;
        }
        EXPECT_TRUE(seenSome);
        EXPECT_TRUE(missedSome);
    }
}

namespace {
// Tells one shared log, by its object's name, when its sprite comes into view.
struct NamedSeenProbe : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(gameObject()->name()); }
};
}  // namespace

// A crowd's renderers leave and join the list every frame: the places they
// leave are reused only once closed up, and the pass meets the rest in the
// order they joined, whatever left in between.
TEST_F(Render2D, RenderersLeavingAndJoiningKeepTheirOrderAndTheirVisibility) {
    std::vector<SpriteRenderer*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(SpriteAt("Kiosk", {i % 2 ? 0.f : 40.f, 0}));  // odd ones in view
    World::Instance().RunFrame();
    auto expectSeen = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < crowd.size(); ++i) {
            if (crowd[i]) {
                EXPECT_EQ(crowd[i]->isVisible(), crowd[i]->enabled() && i % 2 == 1) << "sprite " << i;
            }
        }
    };
    expectSeen("all listed");
    // Enough leave to close up the list (more than a quarter), some come back.
    for (size_t i = 0; i < 200; ++i) crowd[i]->SetEnabled(false);
    World::Instance().RunFrame();
    expectSeen("two thirds gone");
    for (size_t i = 0; i < 200; i += 3) crowd[i]->SetEnabled(true);
    for (size_t i = 250; i < 260; ++i) {
        GameObject::DestroyImmediate(crowd[i]->gameObject());
        crowd[i] = nullptr;
    }
    World::Instance().RunFrame();
    expectSeen("some back, some destroyed");

    // Three out of view, listed in the order a, b, c; b leaves and comes back
    // (now after c); all three step into view in one frame.
    std::vector<std::string> log;
    std::vector<SpriteRenderer*> abc;
    for (const char* name : {"a", "b", "c"}) {
        auto* sr = SpriteAt("Kiosk", {60, 0});
        sr->gameObject()->SetName(name);
        sr->gameObject()->AddComponent<NamedSeenProbe>()->log = &log;
        abc.push_back(sr);
    }
    World::Instance().RunFrame();
    abc[1]->SetEnabled(false);
    World::Instance().RunFrame();
    abc[1]->SetEnabled(true);
    for (auto* sr : abc) sr->transform()->SetPosition({0, 0});
    World::Instance().RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    expectSeen("after the three");
}

// A crowd's sprite hangs from a holder under its walker. Once enough leave
// for the list to be closed up, every sprite that stays must still be judged
// by its own walker, holder and pose: a walker moved, a holder moved, the
// sprite itself moved, each into or out of the 10 x 10 view around the origin.
TEST_F(Render2D, SpritesThatStayWhenTheListClosesUpFollowTheirOwnWalkersAndPoses) {
    struct Walker {
        Transform* walker;
        Transform* holder;
        SpriteRenderer* sprite;
    };
    std::vector<Walker> crowd;
    for (int i = 0; i < 300; ++i) {
        auto* walker = GameObject::Create("walker")->transform();
        walker->SetPosition({40, 0, 0});
        auto* holder = GameObject::Create("holder", walker)->transform();
        auto* sprite = SpriteAt("Kiosk", {40, 0});
        sprite->transform()->SetParent(holder);
        crowd.push_back({walker, holder, sprite});
    }
    World::Instance().RunFrame();
    for (const Walker& w : crowd) ASSERT_FALSE(w.sprite->isVisible());
    // Two in three leave (more than a quarter: the list closes up).
    std::vector<Walker> stay;
    for (size_t i = 0; i < crowd.size(); ++i) {
        if (i % 3 == 0) stay.push_back(crowd[i]);
        else crowd[i].sprite->SetEnabled(false);
    }
    World::Instance().RunFrame();
    // Each in its own way comes into view, one in four stays out.
    for (size_t i = 0; i < stay.size(); ++i) {
        switch (i % 4) {
            case 0: stay[i].walker->SetPosition({0, 0, 0}); break;
            case 1: stay[i].holder->SetLocalPosition({-40, 0, 0}); break;
            case 2: stay[i].sprite->transform()->SetLocalPosition({-40, 0, 0}); break;
            default: stay[i].walker->SetPosition({0, 40, 0}); break;
        }
    }
    World::Instance().RunFrame();
    for (size_t i = 0; i < stay.size(); ++i) EXPECT_EQ(stay[i].sprite->isVisible(), i % 4 != 3) << "sprite " << i;
    // And out again, each by another change than the one that brought it in.
    for (size_t i = 0; i < stay.size(); ++i) {
        switch (i % 4) {
            case 0: stay[i].sprite->transform()->SetLocalPosition({30, 0, 0}); break;
            case 1: stay[i].walker->SetPosition({0, -40, 0}); break;
            case 2: stay[i].holder->SetLocalPosition({30, 0, 0}); break;
            default: break;
        }
    }
    World::Instance().RunFrame();
    for (size_t i = 0; i < stay.size(); ++i) EXPECT_FALSE(stay[i].sprite->isVisible()) << "sprite " << i;
}

namespace {
// Changes one later sprite of the crowd when its own sprite comes into view.
struct Meddler : Behaviour {
    std::function<void()> meddle;
    void OnBecameVisible() override {
        if (meddle) meddle();
        meddle = nullptr;
    }
};
}  // namespace

// The pass looks at each record's counters some records before it reaches
// it. A callback that moves or changes a sprite a little further on in the
// same pass must still have that sprite judged by its new pose in that pass,
// wherever it stands in the stretch looked at ahead.
TEST_F(Render2D, ACallbackThatChangesALaterSpriteHasItJudgedAfreshInTheSamePass) {
    struct Case {
        const char* what;
        std::function<void(Family&)> change;
    };
    const Case cases[] = {
        {"its parent moved out of view", [](Family& f) { f.parent->SetLocalPosition({30, 0, 0}); }},
        {"its grandparent moved out of view", [](Family& f) { f.grand->SetPosition({0, -30, 0}); }},
        {"the sprite itself moved out of view", [](Family& f) { f.sprite->transform()->SetLocalPosition({0, 40, 0}); }},
        {"its picture taken away", [](Family& f) { f.sprite->SetSprite(std::shared_ptr<Sprite>()); }},
    };
    for (const Case& c : cases) {
        for (size_t later : {1u, 11u, 12u, 13u, 24u, 25u, 36u, 45u}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(later) + " records on");
            // A few still sprites, one out of view, then a crowd in view, each under its own two parents.
            std::vector<SpriteRenderer*> still;
            for (int i = 0; i < 30; ++i) still.push_back(SpriteAt("Tree", {0, 0}));
            // The one out of view comes in with its holder: its own pose stays as it was.
            auto* holder = GameObject::Create("holder")->transform();
            holder->SetPosition({50, 0, 0});
            auto* first = SpriteAt("Tree", {0, 0});
            first->transform()->SetParent(holder, false);
            auto* meddler = first->gameObject()->AddComponent<Meddler>();
            std::vector<Family> crowd;
            std::vector<VisibilityProbe*> probes;
            for (size_t i = 0; i < 50; ++i) {
                auto* grand = GameObject::Create("grand")->transform();
                auto* parent = GameObject::Create("parent", grand)->transform();
                auto* sr = SpriteAt("Kiosk", {0, 0});
                sr->transform()->SetParent(parent, false);
                crowd.push_back({grand, parent, sr});
                probes.push_back(sr->gameObject()->AddComponent<VisibilityProbe>());
            }
            World::Instance().RunFrames(2);
            Family& target = crowd[later - 1];
            meddler->meddle = [&] { c.change(target); };
            holder->SetPosition({0, 0, 0});
            World::Instance().RunFrame();
            EXPECT_TRUE(first->isVisible());
            for (size_t i = 0; i < crowd.size(); ++i) {
                const bool changed = i == later - 1;
                EXPECT_EQ(crowd[i].sprite->isVisible(), !changed) << "crowd sprite " << i;
                const std::vector<std::string> seen = {"visible"}, seenThenGone = {"visible", "invisible"};
                EXPECT_EQ(probes[i]->log, changed ? seenThenGone : seen) << "crowd sprite " << i;
            }
            GameObject::DestroyImmediate(holder->gameObject());
            for (auto* sr : still) GameObject::DestroyImmediate(sr->gameObject());
            for (Family& f : crowd) GameObject::DestroyImmediate(f.grand->gameObject());
        }
    }
}

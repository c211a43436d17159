// One frame of every kind of world drawing (cleared camera, ground tiles,
// opaque and cut-out sprites, tints, translucency, flips, turns, scales,
// additive blending, sprites half out of view) compared with a reference
// image drawn before the drawing was made faster: the speed-ups must not show.
//
// BUSTLEFIELD_WRITE_DRAWING_REFERENCE=<file.png> writes the frame instead of
// comparing it (how the reference was made).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"

using namespace Engine;

namespace {

SpriteRenderer* Put(const char* sprite, Vector3 at, int order = 0) {
    auto* sr = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(order);
    sr->transform()->SetPosition(at);
    return sr;
}

void BuildScene() {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetOrthographicSize(6);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.2f, 0.35f, 0.5f, 1});

    auto* grid = GameObject::Create("Grid");
    grid->AddComponent<Grid>();
    auto* map = GameObject::Create("Ground", grid->transform());
    auto* tiles = map->AddComponent<Tilemap>();
    map->AddComponent<TilemapRenderer>()->SetSortingOrder(-100);
    for (int x = -4; x < 3; ++x)
        for (int y = -6; y < 2; ++y) tiles->SetTile({x, y}, Tile::Named((x * 7 + y) % 3 ? "Grass" : "RoadTileset_2"));

    // Names cover the four procedural shapes (square, circle, diamond, triangle).
    const char* names[] = {"Deco/Tree", "Deco/Bench", "Visitors/Kid", "Shops/Icecream", "Rides/Carousel",
                           "Deco/Lamp", "Deco/Flowers", "Visitors/Dad"};
    for (int i = 0; i < 8; ++i) Put(names[i], {-3.f + (i % 4) * 2.f, 3.5f - (i / 4) * 2.f}, i);
    Put("Deco/Tree", {-3, -1})->transform()->SetLocalScale({1.7f, 1.7f, 1});
    Put("Deco/Bench", {-1, -1})->SetColor({1, 0.5f, 0.5f, 1});
    Put("Visitors/Kid", {1, -1})->SetColor({1, 1, 1, 0.5f});
    Put("Shops/Icecream", {3, -1})->SetFlipX(true);
    Put("Rides/Carousel", {-3, -3})->transform()->SetRotation(30);
    auto* add = Put("Deco/Lamp", {-1, -3}, 20);
    add->material()->SetBlendMode(BlendMode::Additive);
    Put("Deco/Flowers", {1, -3})->transform()->SetLocalScale({-0.6f, 0.8f, 1});
    Put("Visitors/Dad", {3.2f, -5.7f});  // half out of view
    Put("Visitors/Mum", {-3.7f, 5.9f});
    for (int i = 0; i < 6; ++i) Put("Deco/Tree", {-2.5f + i * 0.9f, -4.6f}, 30 + i);  // overlapping
}

}  // namespace

TEST(DrawingReference, FrameMatchesTheReferenceImage) {
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 240;
    o.height = 320;
    Window::Open(o);
    BuildScene();
    World::Instance().RunFrame();

    const char* written = std::getenv("BUSTLEFIELD_WRITE_DRAWING_REFERENCE");
    const std::string shot = written ? written : "drawing-frame.png";
    ASSERT_TRUE(Window::Main()->SaveScreenshot(shot));
    if (written) {
        Window::CloseMain();
        World::Instance().Reset();
        GTEST_SKIP() << "reference written to " << shot;
    }
    SDL_Surface* shotSurface = IMG_Load(shot.c_str());
    ASSERT_NE(shotSurface, nullptr) << IMG_GetError();
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(shotSurface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shotSurface);

    const std::string refPath = std::string(BUSTLEFIELD_TEST_SOURCE_DIR) + "/reference/drawing.png";
    SDL_Surface* loaded = IMG_Load(refPath.c_str());
    ASSERT_NE(loaded, nullptr) << refPath << ": " << IMG_GetError();
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(ref->w, frame->w);
    ASSERT_EQ(ref->h, frame->h);

    // Small tolerance: a channel may differ by a few levels (rounding), and a
    // handful of pixels may differ more (an edge sampled one pixel over).
    int far = 0, worst = 0;
    for (int y = 0; y < frame->h; ++y) {
        auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
        auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ref->pixels) + y * ref->pitch);
        for (int x = 0; x < frame->w; ++x) {
            int d = 0;
            for (int shift = 0; shift < 24; shift += 8)
                d = std::max(d, std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF)));
            worst = std::max(worst, d);
            if (d > 6) ++far;
        }
    }
    const int pixels = frame->w * frame->h;
    EXPECT_LE(far, pixels / 200) << far << " of " << pixels << " pixels differ by more than 6 levels (worst " << worst << ")";
    SDL_FreeSurface(ref);
    SDL_FreeSurface(frame);
    Window::CloseMain();
    World::Instance().Reset();
}

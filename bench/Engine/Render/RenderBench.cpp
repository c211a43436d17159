// Drawing a park's worth of sprites and a tilemap into a headless frame (the
// software renderer), beside the floor of an empty frame in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/UI/TextOutline.h"
#include "Engine/UI/UI.h"

using namespace Engine;

namespace {

Camera* OpenHeadless(bool clears) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 720;
    o.height = 1280;
    Window::Open(o);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetOrthographicSize(12);
    if (clears) cam->SetClearFlags(CameraClearFlags::SolidColor);
    return cam;
}

void Ground() {
    auto* grid = GameObject::Create("Grid");
    grid->AddComponent<Grid>();
    auto* map = GameObject::Create("Ground", grid->transform());
    auto* tiles = map->AddComponent<Tilemap>();
    map->AddComponent<TilemapRenderer>()->SetSortingOrder(-100);
    for (int x = -8; x < 8; ++x)
        for (int y = -13; y < 13; ++y) tiles->SetTile({x, y}, Tile::Named((x + y) % 3 ? "Grass" : "RoadTileset_2"));
}

void Close() {
    Window::CloseMain();
    World::Instance().Reset();
}

// The floor: a frame with a camera and nothing to draw.
void BM_EmptyFrame(benchmark::State& state) {
    OpenHeadless(false);
    for (auto _ : state) Window::Main()->Render();
    Close();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawSprites(benchmark::State& state) {
    OpenHeadless(false);
    const char* names[] = {"Deco/Tree", "Deco/Bench", "Visitors/Kid", "Shops/Icecream", "Rides/Carousel"};
    std::srand(3);
    for (int i = 0; i < state.range(0); ++i) {
        auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[i % 5]);
        sr->SetSortingOrder(std::rand() % 10);
        sr->transform()->SetPosition({static_cast<float>(std::rand() % 14) - 7, static_cast<float>(std::rand() % 24) - 12});
    }
    Ground();
    for (auto _ : state) Window::Main()->Render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Close();
}
BENCHMARK(BM_DrawSprites)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Sprites spread over a park four views wide: most lie outside the camera.
void BM_DrawSpritesMostlyOffscreen(benchmark::State& state) {
    OpenHeadless(false);
    std::srand(5);
    for (int i = 0; i < state.range(0); ++i) {
        auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sr->SetSprite(i % 2 ? "Visitors/Kid" : "Deco/Tree");
        sr->transform()->SetPosition({static_cast<float>(std::rand() % 56) - 28, static_cast<float>(std::rand() % 96) - 48});
    }
    for (auto _ : state) Window::Main()->Render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Close();
}
BENCHMARK(BM_DrawSpritesMostlyOffscreen)->Arg(1000)->Unit(benchmark::kMicrosecond);

// An idle park frame as the park level draws it now: a camera, the level's
// ground (an opaque panel over the whole screen) and its name sign.
void BM_IdleParkFrame(benchmark::State& state) {
    OpenHeadless(false);
    UI::Install();
    auto* canvas = UI::CreateCanvas("MainParkLevelCanvas", 0);
    auto* ground = UI::CreateUIObject("Ground", canvas->transform());
    ground->GetComponent<UI::RectTransform>()->Stretch();
    ground->AddComponent<UI::Image>()->color = Color(0.42f, 0.72f, 0.36f, 1);
    auto* sign = UI::CreateUIObject("ParkName", canvas->transform());
    sign->GetComponent<UI::RectTransform>()->anchorMin = sign->GetComponent<UI::RectTransform>()->anchorMax = {0.5f, 0.8f};
    sign->GetComponent<UI::RectTransform>()->sizeDelta = {900, 160};
    auto* text = sign->AddComponent<UI::Text>();
    text->SetText("MainParkLevel");
    text->fontSize = 72;
    for (auto _ : state) Window::Main()->Render();
    Close();
}
BENCHMARK(BM_IdleParkFrame)->Unit(benchmark::kMicrosecond);

// A fuller still park: the camera clears to its background, ground tiles over
// the whole view and a few dozen decorations, nothing moving.
void BM_StillParkWithGroundAndDecorations(benchmark::State& state) {
    OpenHeadless(true);
    Ground();
    std::srand(9);
    const char* names[] = {"Deco/Tree", "Deco/Bench", "Deco/Lamp", "Deco/Flowers"};
    for (int i = 0; i < 40; ++i) {
        auto* sr = GameObject::Create("deco")->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[i % 4]);
        sr->transform()->SetPosition({static_cast<float>(std::rand() % 14) - 7, static_cast<float>(std::rand() % 24) - 12});
    }
    for (auto _ : state) Window::Main()->Render();
    Close();
}
BENCHMARK(BM_StillParkWithGroundAndDecorations)->Unit(benchmark::kMicrosecond);

// A balance counting up as the HUD shows it: a 48-unit label whose figure
// changes every frame, laid out and drawn again each time, with arg 1 the
// band round its letters (TextOutline, three units) and arg 0 without: the
// difference is what the band costs a frame while the figure counts.
void BM_CountingLabel(benchmark::State& state) {
    OpenHeadless(false);
    UI::Install();
    auto* canvas = UI::CreateCanvas("HudCanvas", 0);
    auto* plate = UI::CreateUIObject("Balance", canvas->transform());
    plate->GetComponent<UI::RectTransform>()->anchorMin = plate->GetComponent<UI::RectTransform>()->anchorMax = {0.5f, 0.9f};
    plate->GetComponent<UI::RectTransform>()->sizeDelta = {420, 90};
    auto* text = plate->AddComponent<UI::Text>();
    text->fontSize = 48;
    if (state.range(0) != 0) UI::SetOutline(text, 3.f);
    long long balance = 1234567;
    for (auto _ : state) {
        balance += 137;
        text->SetText(std::to_string(balance));
        Window::Main()->Render();
    }
    Close();
}
BENCHMARK(BM_CountingLabel)->Arg(0)->Arg(1)->ArgName("outlined")->Unit(benchmark::kMicrosecond);

}  // namespace

// Drawing a park's worth of sprites and a tilemap into a headless frame.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"

using namespace Engine;

namespace {

void BM_DrawSprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 720;
    o.height = 1280;
    Window::Open(o);
    GameObject::Create("cam")->AddComponent<Camera>()->SetOrthographicSize(12);
    const char* names[] = {"Deco/Tree", "Deco/Bench", "Visitors/Kid", "Shops/Icecream", "Rides/Carousel"};
    std::srand(3);
    for (int i = 0; i < state.range(0); ++i) {
        auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[i % 5]);
        sr->SetSortingOrder(std::rand() % 10);
        sr->transform()->SetPosition({static_cast<float>(std::rand() % 14) - 7, static_cast<float>(std::rand() % 24) - 12});
    }
    auto* grid = GameObject::Create("Grid");
    grid->AddComponent<Grid>();
    auto* map = GameObject::Create("Ground", grid->transform());
    auto* tiles = map->AddComponent<Tilemap>();
    map->AddComponent<TilemapRenderer>()->SetSortingOrder(-100);
    for (int x = -8; x < 8; ++x)
        for (int y = -13; y < 13; ++y) tiles->SetTile({x, y}, Tile::Named((x + y) % 3 ? "Grass" : "RoadTileset_2"));
    for (auto _ : state) Window::Main()->Render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Window::CloseMain();
    World::Instance().Reset();
}
BENCHMARK(BM_DrawSprites)->Arg(200)->Arg(1000);

}  // namespace

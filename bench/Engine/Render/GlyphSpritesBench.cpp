// 1,000 glyph sprites drawn from the emoji atlas against 1,000 plain textured
// sprites of the same size and pixels (each its own texture), in one run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureAtlas.h"

using namespace Engine;

namespace {

const char* kPictures[] = {"Glyphs/1F3A0@64", "Glyphs/1F3A2@64", "Glyphs/1F37F@64", "Glyphs/1F333@64", "Glyphs/1F9D2@64"};

// A sprite of its own with the same pixels as the glyph sprite's atlas region.
std::shared_ptr<Sprite> PlainCopy(const Sprite& glyph) {
    // Needs a sprite that has an atlas region; Draw turns procedural ones away before calling
    // this.
    const SDL_Rect* r = glyph.sourceRect();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r->w, r->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* page = glyph.atlasPage()->surface();
    // With blending off the blit copies colour and alpha unchanged. Blending onto the new, fully
    // transparent surface would darken translucent edges. The page gets its blend mode back
    // afterwards because the glyph sprites share it.
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(page, r, s, nullptr);
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return Sprite::FromSurface(glyph.name() + "/plain", s, glyph.pixelsPerUnit());
}

// Builds the same scene for both benchmarks, so the two differ in the sprites' source and not in
// layout. Setup stays outside the timed loop, where one iteration is one rendered frame.
void Draw(benchmark::State& state, bool glyphs) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    World::Instance().Reset();
    GlyphSprites::Reset();
    Sprite::ClearCache();
    WindowOptions o;
    o.headless = true;
    o.width = 720;
    o.height = 1280;
    Window::Open(o);
    GameObject::Create("cam")->AddComponent<Camera>()->SetOrthographicSize(12);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* a : kPictures) {
        auto s = Sprite::Load(a);
        if (!s || s->procedural()) {
            state.SkipWithError("no emoji font: glyph sprites are procedural");
            return;
        }
        // The glyph is loaded in the plain run as well, since the copy is cut from its atlas page.
        sprites.push_back(glyphs ? s : PlainCopy(*s));
    }
    // The fixed seed gives both runs the same orders and positions.
    std::srand(3);
    for (int i = 0; i < state.range(0); ++i) {
        auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        // The pictures take turns: 1,000 renderers share five sprites, 200 each.
        sr->SetSprite(sprites[i % sprites.size()]);
        sr->SetSortingOrder(std::rand() % 10);
        sr->SetFlipX(i % 7 == 0);
        sr->transform()->SetPosition({static_cast<float>(std::rand() % 14) - 7, static_cast<float>(std::rand() % 24) - 12});
    }
    for (auto _ : state) Window::Main()->Render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Read before the window and world are torn down; 64 matches the size suffix in kPictures.
    state.counters["atlasBuilds"] = GlyphSprites::AtlasBuilds(64);
    Window::CloseMain();
    World::Instance().Reset();
}

void BM_DrawGlyphSprites(benchmark::State& state) { Draw(state, true); }
void BM_DrawPlainTexturedSprites(benchmark::State& state) { Draw(state, false); }
BENCHMARK(BM_DrawGlyphSprites)->Arg(1000);
BENCHMARK(BM_DrawPlainTexturedSprites)->Arg(1000);

}  // namespace

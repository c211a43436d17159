#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/GlyphFigure.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/VectorPictures.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureAtlas.h"

using namespace Engine;

namespace {

struct Rgb {
    int r, g, b;
};

// A 100x100 headless frame, 10 pixels per world unit, on a dark grey background.
class Glyphs : public ::testing::Test {
protected:
    void SetUp() override {
        GlyphSprites::Reset();
        Sprite::ClearCache();
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 100;
        Window::Open(o);
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({32 / 255.f, 40 / 255.f, 48 / 255.f, 1});
    }
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
        Sprite::ClearCache();
        GlyphSprites::Reset();
    }
    SpriteRenderer* SpriteAt(const std::string& address, Vector2 at, float scale = 1) {
        auto* go = GameObject::Create(address);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(address);
        return sr;
    }
    Rgb Pixel(int x, int y) {
        unsigned char r = 0, g = 0, b = 0;
        EXPECT_TRUE(Window::Main()->ReadPixel(x, y, r, g, b));
        return {r, g, b};
    }
    // The atlas pixel at the centre of a glyph sprite's region.
    static Rgb RegionCentre(const Sprite& s) {
        SDL_Surface* page = s.atlasPage()->surface();
        const SDL_Rect* r = s.sourceRect();
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(page->pixels) + (r->y + r->h / 2) * page->pitch);
        Uint32 p = row[r->x + r->w / 2];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
};

TEST_F(Glyphs, AddressesNameGlyphsByTableOrByCodePoints) {
    struct Case {
        const char* address;
        bool glyph;
        const char* utf8;
        int size;
    };
    const Case cases[] = {
        {"icon_ride_carousel", true, "\xF0\x9F\x8E\xA0", 64},                // table: the carousel icon
        {"prefab_ride_carousel", true, "\xF0\x9F\x8E\xA0", 128},             // table: its template, larger
        {"Glyphs/1F3A2", true, "\xF0\x9F\x8E\xA2", 64},                      // code point, default size
        {"Glyphs/1F3A2@20", true, "\xF0\x9F\x8E\xA2", 32},                   // rounds up to a size class
        {"Glyphs/1F3A2@1000", true, "\xF0\x9F\x8E\xA2", 128},                // above every class: the largest
        {"Glyphs/1F9D1-200D-1F680", true, "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x9A\x80", 64},  // a joined sequence
        {"Glyphs/", false, "", 0},
        {"Glyphs/XYZ", false, "", 0},
        {"Glyphs/1F3A2@", false, "", 0},
        {"Glyphs/D800", false, "", 0},     // a surrogate is no code point
        {"Glyphs/110000", false, "", 0},   // beyond Unicode
        {"Park/Tiles/Path", false, "", 0}, // roads stay procedural
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto g = GlyphSprites::Resolve(c.address);
        ASSERT_EQ(g.has_value(), c.glyph);
        if (!g) continue;
        EXPECT_EQ(g->text, c.utf8);
        EXPECT_EQ(g->size, c.size);
    }
}

TEST_F(Glyphs, AGlyphSpriteDrawsItsAtlasRegionWithTintAndFlip) {
    // A red square: its middle is one flat colour.
    auto* sr = SpriteAt("Glyphs/1F7E5@64", {0, 0}, 8);
    ASSERT_TRUE(sr->sprite());
    ASSERT_FALSE(sr->sprite()->procedural());
    ASSERT_TRUE(sr->sprite()->atlasPage());
    // The picture fits one world unit (a size class), keeping its shape.
    EXPECT_NEAR(std::max(sr->sprite()->size().x, sr->sprite()->size().y), 1.0f, 0.02f);
    World::Instance().RunFrame();
    Rgb want = RegionCentre(*sr->sprite());
    Rgb got = Pixel(50, 50);
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
    EXPECT_GT(got.r, 150);  // red, not the whole atlas page squeezed into the sprite

    sr->SetColor({0, 1, 1, 1});  // no red left
    World::Instance().RunFrame();
    EXPECT_LE(Pixel(50, 50).r, 2);

    // A carousel horse flipped is its mirror image.
    sr->SetColor(Color::White());
    sr->SetSprite(std::string("Glyphs/1F3A0@64"));
    World::Instance().RunFrame();
    std::vector<Rgb> plain;
    for (int x = 15; x < 85; x += 5) plain.push_back(Pixel(x, 40));
    sr->SetFlipX(true);
    World::Instance().RunFrame();
    int differences = 0, mirrored = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        Rgb f = Pixel(99 - (15 + 5 * static_cast<int>(i)), 40);
        mirrored += std::abs(f.r - plain[i].r) + std::abs(f.g - plain[i].g) + std::abs(f.b - plain[i].b) <= 30;
        differences += plain[i].r != plain[plain.size() - 1 - i].r;
    }
    EXPECT_GT(differences, 0);  // the picture is not symmetric, so the check means something
    EXPECT_GE(mirrored, static_cast<int>(plain.size()) - 2);
}

TEST_F(Glyphs, EachSizeClassBuildsItsAtlasOnceForTheWholeTable) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::set<TextureAtlasPage*> pages;
    int x = 0;
    for (const auto& address : GlyphSprites::TableAddresses()) {
        // A vector picture draws first; its glyph is the stand-in when the picture cannot be drawn.
        if (VectorPictures::Resolve(address)) continue;
        auto* sr = SpriteAt(address, {static_cast<float>(x++ % 9 - 4), 0});
        ASSERT_FALSE(sr->sprite()->procedural()) << address;
        pages.insert(sr->sprite()->atlasPage().get());
    }
    for (int i = 0; i < 30; ++i) World::Instance().RunFrame();
    for (int size : GlyphSprites::SizeClasses()) EXPECT_EQ(GlyphSprites::AtlasBuilds(size), 1) << size;
    EXPECT_EQ(pages.size(), GlyphSprites::SizeClasses().size());
    for (auto* page : pages) EXPECT_EQ(page->uploads(), 1);  // one texture each, not one per frame

    // A glyph outside the table gets a page of its own, once.
    SpriteAt("Glyphs/1F996@64", {0, 1});
    SpriteAt("Glyphs/1F996@64", {1, 1});
    EXPECT_EQ(GlyphSprites::AtlasBuilds(64), 2);
}

TEST_F(Glyphs, WithoutTheFontEverySpriteIsProceduralWithOneWarning) {
    Log::Capture log;
    GlyphSprites::SetFontPath("/nonexistent/NoSuchEmoji.ttf");
    for (const char* a : {"prefab_ride_carousel", "icon_food_popcorn", "Glyphs/1F3A2", "Visitors/Hats/Cowboy"}) {
        auto* sr = SpriteAt(a, {0, 0});
        ASSERT_TRUE(sr->sprite());
        EXPECT_TRUE(sr->sprite()->procedural()) << a;
        EXPECT_EQ(sr->sprite()->name(), a);  // the picture of its own name
    }
    for (int i = 0; i < 10; ++i) World::Instance().RunFrame();
    EXPECT_EQ(log.Count("no emoji font at /nonexistent/NoSuchEmoji.ttf"), 1u);
    EXPECT_EQ(GlyphSprites::AtlasBuildsTotal(), 0);
}

TEST_F(Glyphs, AGlyphTheFontLacksIsProceduralWithOneWarning) {
    Log::Capture log;
    for (int i = 0; i < 3; ++i) {
        // A private-use code point: no emoji font draws it.
        auto sprite = Sprite::Load("Glyphs/E000");
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->procedural());
        sprite.reset();
        Sprite::ClearCache();
    }
    EXPECT_EQ(log.Count("no glyph E000"), 1u);
    EXPECT_FALSE(Sprite::Load("Glyphs/1F3A0")->procedural());  // the font itself still serves
}

TEST_F(Glyphs, AFigureIsABodyWithItsHatAndHandObject) {
    auto layers = GlyphSprites::ComposeFigure("Visitors/Bodies/Kid", "Visitors/Hats/Crown", "Visitors/Hands/Balloon");
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].role, "Body");
    EXPECT_EQ(layers[1].role, "Hand");
    EXPECT_EQ(layers[2].role, "Hat");
    for (auto& l : layers) EXPECT_FALSE(l.sprite->procedural()) << l.role;
    EXPECT_GT(layers[2].offset.y, 0);   // the hat above the middle
    EXPECT_GT(layers[2].order, layers[0].order);
    EXPECT_EQ(GlyphSprites::ComposeFigure("Visitors/Bodies/Kid", "", "").size(), 1u);  // no accessories

    auto* go = GameObject::Create("Visitor");
    auto* figure = go->AddComponent<GlyphFigure>();
    figure->SetBody("Visitors/Bodies/Ghost");
    figure->SetHat("Visitors/Hats/Wizard");
    figure->SetSortingOrder(20);
    World::Instance().RunFrame();
    ASSERT_EQ(figure->parts().size(), 2u);
    auto* hat = figure->parts()[1]->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->sortingOrder(), 22);
    EXPECT_EQ(hat->sprite()->name(), "Visitors/Hats/Wizard");
    // A new hand object rebuilds the parts.
    figure->SetHand("Visitors/Hands/Lantern");
    World::Instance().RunFrame();
    EXPECT_EQ(figure->parts().size(), 3u);
    EXPECT_EQ(go->transform()->childCount(), 3);
    // A part destroyed from outside reads empty; the next change builds afresh.
    GameObject::Destroy(figure->parts()[2]);
    World::Instance().RunFrame();
    EXPECT_EQ(figure->parts().size(), 2u);
    figure->SetHat("");
    World::Instance().RunFrame();
    EXPECT_EQ(figure->parts().size(), 2u);
    EXPECT_EQ(go->transform()->childCount(), 2);
}

}  // namespace

namespace {
// Every pixel of a glyph sprite's region, row by row.
std::vector<Uint32> RegionPixels(const Sprite& s) {
    SDL_Surface* page = s.atlasPage()->surface();
    const SDL_Rect* r = s.sourceRect();
    std::vector<Uint32> out;
    for (int y = r->y; y < r->y + r->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(page->pixels) + y * page->pitch);
        out.insert(out.end(), row + r->x, row + r->x + r->w);
    }
    return out;
}

std::vector<std::filesystem::path> KeptPages(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".atlas") out.push_back(entry.path());
    return out;
}
}  // namespace

TEST_F(Glyphs, APageComposedOnceIsReadBackByTheNextStartAndADamagedOneIsComposedAgain) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("bf-glyph-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    GlyphSprites::SetCacheFolder(folder.string());
    struct Forget {
        std::filesystem::path folder;
        ~Forget() {
            GlyphSprites::SetCacheFolder("");
            std::filesystem::remove_all(folder);
        }
    } forget{folder};
    auto first = GlyphSprites::Find("Glyphs/1F3A0@64");
    ASSERT_TRUE(first);
    EXPECT_EQ(GlyphSprites::AtlasBuilds(64), 1);
    EXPECT_EQ(GlyphSprites::AtlasCacheReads(), 0);
    const auto composed = RegionPixels(*first);
    ASSERT_EQ(KeptPages(folder).size(), 1u);

    // The next start (the atlases forgotten): the page is read, not composed, with the same pixels.
    GlyphSprites::Reset();
    auto again = GlyphSprites::Find("Glyphs/1F3A0@64");
    ASSERT_TRUE(again);
    EXPECT_EQ(GlyphSprites::AtlasBuilds(64), 0);
    EXPECT_EQ(GlyphSprites::AtlasCacheReads(), 1);
    EXPECT_EQ(RegionPixels(*again), composed);
    // The table's other glyphs of the size came with the page.
    GlyphSprites::Find("icon_ride_carousel");
    EXPECT_EQ(GlyphSprites::AtlasBuilds(64), 0);

    // Another font names another page: the kept one is not taken for it.
    GlyphSprites::SetFontPath("/nonexistent/NoSuchEmoji.ttf");
    GlyphSprites::SetCacheFolder(folder.string());
    EXPECT_FALSE(GlyphSprites::Find("Glyphs/1F3A0@64"));
    EXPECT_EQ(GlyphSprites::AtlasCacheReads(), 0);
    GlyphSprites::SetFontPath("");

    // Damaged files of every kind: logged, composed again and kept anew.
    const auto page = KeptPages(folder).front();
    std::string good;
    {
        std::ifstream in(page, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Damage { const char* what; std::string bytes; };
    std::string wrongSize = good;
    wrongSize[8] = static_cast<char>(wrongSize[8] + 1);  // the page's width
    std::string badPixels = good;
    badPixels.resize(good.size() - 100);
    const Damage damages[] = {{"empty", ""}, {"not a page", "hello"}, {"its width changed", wrongSize},
                              {"cut short", badPixels}};
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        { std::ofstream(page, std::ios::binary | std::ios::trunc) << d.bytes; }
        GlyphSprites::Reset();
        Log::Capture log;
        auto sprite = GlyphSprites::Find("Glyphs/1F3A0@64");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(log.Count("cannot be used"), 1u);
        EXPECT_EQ(GlyphSprites::AtlasBuilds(64), 1);
        EXPECT_EQ(RegionPixels(*sprite), composed);
        std::ifstream in(page, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);  // written over with the sound page
    }
}

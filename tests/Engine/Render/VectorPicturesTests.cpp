/*
 * Drives vector pictures from file to pixel: SVG files and JSON tables are written into a
 * throwaway data folder, sprites are asked for by address, and their pixels, the render counters,
 * the kept files and the log lines are checked. The engine side holds its folders, tables, caches
 * and counters in statics, so the fixture points them at the temporary folder and clears them
 * before and after a test. Inside a test a reset stands for a new start of the program, because
 * the files on disk stay. Tests write their files first and look up addresses afterwards, with a
 * reset in between when something was already read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/VectorPictures.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Channels run from 0 to 255. The defaulted comparison lets EXPECT_EQ check a whole pixel at once.
struct Argb {
    int a, r, g, b;
    bool operator==(const Argb&) const = default;
};

// Steps down y rows by the pitch in bytes, since SDL may pad a row, and only then indexes x in
// 32-bit pixels. Alpha is taken from the top byte: 0x800000ff reads as {128, 0, 0, 255}. Neither
// the surface nor the point is checked, so the caller must pass a sprite with a surface and a
// point inside it.
Argb PixelOf(const Sprite& s, int x, int y) {
    SDL_Surface* surface = s.surface();
    const auto p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

// Row by row without the padding, so two surfaces of different pitch still compare equal when
// their pixels do.
std::vector<uint32_t> PixelsOf(const Sprite& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Argb p = PixelOf(s, x, y);
            out.push_back((uint32_t(p.a) << 24) | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | uint32_t(p.b));
        }
    return out;
}

// A data folder of its own with a vector table, a glyph table and a cache folder beside it.
class Vectors : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Tests of
    // one process share the name, which is why SetUp deletes what it finds.
    fs::path root = fs::path(::testing::TempDir()) / ("bf-vectors-" + std::to_string(::getpid()));
    fs::path data = root / "Data";
    fs::path cache = root / "cache";
    std::string oldData;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(data / "Pictures/Vectors");
        // Must be read before SetDataDir, or TearDown would put the temporary folder back.
        oldData = Paths::DataDir();
        Paths::SetDataDir(data.string());
        Write("Pictures/Glyphs.json", R"({"format": 1, "pictures": {"Both/Named": "1F3A0", "Glyph/Only": "1F3A1"}})");
        Forget();
    }
    // The statics are put back and cleared before the folder goes, so the next test in this
    // process does not start on a deleted data folder.
    void TearDown() override {
        VectorPictures::SetCacheFolder("");
        Paths::SetDataDir(oldData);
        Forget();
        fs::remove_all(root);
    }
    // Drops what is held in memory and leaves the disk alone, so a test can also call it midway to
    // start over on changed files.
    static void Forget() {
        Sprite::ClearCache();
        Sprite::ForgetPlainShapeAddresses();
        VectorPictures::Reset();
        GlyphSprites::Reset();
        PictureCatalogue::Reset();
    }
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // next line reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((data / relative).parent_path());
        std::ofstream(data / relative, std::ios::binary | std::ios::trunc) << text;
    }
    // With the error code, a cache folder that does not exist gives an empty list instead of an
    // exception.
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(cache, ec))
            if (e.path().extension() == ".pic") out.push_back(e.path());
        return out;
    }
};

// A red square on a transparent field, 40 × 40 user units with a half-transparent blue corner.
const char* kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
<rect x="10" y="10" width="20" height="20" fill="#ff0000"/><rect x="30" y="0" width="10" height="10" fill="#0000ff" fill-opacity="0.5"/></svg>)";

TEST_F(Vectors, AnSvgRendersAtItsSizeWithStraightAlphaAndTheWiderSideOneWorldUnit) {
    const std::string wide = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><rect width="200" height="100" fill="#00ff00"/></svg>)";
    Write("Pictures/Vectors/Square.svg", kSquare);
    Write("Pictures/Vectors/Wide.svg", wide);
    // A size sets the wider side in pixels: 50 for the 200 by 100 picture gives 50 by 25.
    Write("Pictures/Vectors.json", R"({"format": 1, "pictures": {
        "Own/Size": "Vectors/Square.svg", "Asked/Size": {"file": "Vectors/Square.svg", "size": 80},
        "Box/Only": "Vectors/Wide.svg", "Box/Asked": {"file": "Vectors/Wide.svg", "size": 50}}})");
    struct Case {
        const char* address;
        int w, h;
    };
    // Keeps the loaded sprites alive, so the second load of Asked/Size below adds no fifth render.
    std::vector<std::shared_ptr<Sprite>> held;
    for (const Case& c : {Case{"Own/Size", 40, 40}, Case{"Asked/Size", 80, 80}, Case{"Box/Only", 200, 100}, Case{"Box/Asked", 50, 25}}) {
        SCOPED_TRACE(c.address);
        auto s = held.emplace_back(Sprite::Load(c.address));
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->procedural());
        EXPECT_EQ(s->width(), c.w);
        EXPECT_EQ(s->height(), c.h);
        EXPECT_FLOAT_EQ(s->size().x, 1.f);
        EXPECT_FLOAT_EQ(s->size().y, static_cast<float>(c.h) / c.w);
    }
    auto square = Sprite::Load("Asked/Size");
    // At 80 pixels for 40 units the scale is 2: the red square covers 20 to 60, so (40, 40) is
    // inside and (4, 4) is in the empty field.
    EXPECT_EQ(PixelOf(*square, 40, 40), (Argb{255, 255, 0, 0}));
    EXPECT_EQ(PixelOf(*square, 4, 4).a, 0);
    // Cairo keeps colours premultiplied; the sprite holds them straight.
    const Argb corner = PixelOf(*square, 70, 10);
    // The blue corner covers x 60 to 80 and y 0 to 20. Half opacity is 127.5, hence the tolerance;
    // premultiplied blue would be near 128 rather than 255.
    EXPECT_NEAR(corner.a, 128, 2);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(VectorPictures::Renders(), 4);  // one file at two sizes is two pictures; a sprite still held is not drawn again
}

TEST_F(Vectors, AnAddressDrawsFromAFileBesideItThenTheVectorTableThenItsGlyphThenAPlainShape) {
    Write("Beside/Named.svg", kSquare);
    Write("Pictures/Vectors/Square.svg", kSquare);
    Write("Pictures/Vectors.json", R"({"format": 1, "pictures": {"Both/Named": "Vectors/Square.svg"}})");
    struct Case {
        const char* address;
        PictureCatalogue::Source source;
    };
    for (const Case& c : {Case{"Beside/Named", PictureCatalogue::Source::VectorPicture}, Case{"Both/Named", PictureCatalogue::Source::VectorPicture},
                          Case{"Glyph/Only", PictureCatalogue::Source::Glyph}, Case{"Nothing/Named", PictureCatalogue::Source::PlainShape}}) {
        SCOPED_TRACE(c.address);
        // Asked before any of these addresses is loaded, so the answer cannot come from a sprite
        // already made.
        EXPECT_EQ(PictureCatalogue::SourceOf(c.address), c.source);
    }
    auto beside = Sprite::Load("Beside/Named");
    ASSERT_TRUE(beside && beside->surface());
    EXPECT_EQ(PixelOf(*beside, 20, 20), (Argb{255, 255, 0, 0}));
    // The vector picture wins over the glyph of the same name.
    auto both = Sprite::Load("Both/Named");
    ASSERT_TRUE(both);
    EXPECT_FALSE(both->atlasPage());
    EXPECT_TRUE(Sprite::Load("Nothing/Named")->procedural());
    // The address went through both SourceOf and Load and is still listed once; those with a
    // vector picture are not listed.
    EXPECT_EQ(Sprite::PlainShapeAddresses(), std::vector<std::string>{"Nothing/Named"});
}

TEST_F(Vectors, ABrokenPictureOrTableRowIsLoggedAndTheAddressFallsBack) {
    Write("Pictures/Vectors/Broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    Write("Pictures/Vectors/NotSvg.svg", "hello");
    Write("Pictures/Vectors.json", R"({"format": 1, "pictures": {
        "Glyph/Only": "Vectors/Broken.svg", "Shape/Broken": "Vectors/NotSvg.svg", "Shape/Missing": "Vectors/NoSuchFile.svg",
        "Shape/Outside": "../../etc/passwd", "Shape/Huge": {"file": "Vectors/NotSvg.svg", "size": 100000}}})");
    // Starts before the first lookup, so complaints made while the table is read are counted too.
    Log::Capture log;
    // A glyph behind it: the glyph (font or no font, it is not a plain shape then).
    auto glyph = Sprite::Load("Glyph/Only");
    ASSERT_TRUE(glyph);
    EXPECT_EQ(log.Count("Broken.svg cannot be drawn"), 1u);
    for (const char* address : {"Shape/Broken", "Shape/Missing", "Shape/Outside", "Shape/Huge"}) {
        SCOPED_TRACE(address);
        auto s = Sprite::Load(address);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->procedural());
    }
    // Two rows name this file: Shape/Broken, and Shape/Huge, whose size is refused but whose file
    // is still tried.
    EXPECT_EQ(log.Count("NotSvg.svg cannot be drawn"), 2u);
    EXPECT_EQ(log.Count("NoSuchFile.svg of \"Shape/Missing\" is missing"), 1u);
    EXPECT_EQ(log.Count("\"Shape/Outside\" names no picture file"), 1u);
    EXPECT_EQ(log.Count("\"Shape/Huge\" has a size outside"), 1u);

    // A table that is not JSON: one error, the files beside their addresses still draw.
    Forget();
    Write("Pictures/Vectors.json", "{not json");
    Write("Beside/Named.svg", kSquare);
    Log::Capture again;
    EXPECT_FALSE(Sprite::Load("Beside/Named")->procedural());
    EXPECT_TRUE(VectorPictures::TableAddresses().empty());
    // Both the load and TableAddresses need the table, yet its error is logged once.
    EXPECT_EQ(again.Count("Vectors.json is not a JSON object"), 1u);
}

TEST_F(Vectors, ARenderedPictureIsKeptReadBackByTheNextStartAndRenderedAgainWhenItsFileChangesOrTheKeptOneIsDamaged) {
    VectorPictures::SetCacheFolder(cache.string());
    Write("Pictures/Vectors/Square.svg", kSquare);
    Write("Pictures/Vectors.json", R"({"format": 1, "pictures": {"Kept/Square": {"file": "Vectors/Square.svg", "size": 64}}})");
    // Find is called directly, without Sprite::Load and its cache, so resetting VectorPictures
    // alone is enough for a new start.
    auto first = VectorPictures::Find("Kept/Square");
    ASSERT_TRUE(first);
    EXPECT_EQ(VectorPictures::Renders(), 1);
    ASSERT_EQ(Kept().size(), 1u);
    const auto rendered = PixelsOf(*first);

    // The next start reads it with the same pixels.
    VectorPictures::Reset();
    auto again = VectorPictures::Find("Kept/Square");
    ASSERT_TRUE(again);
    // Reset also sets the counters back to zero, so the counts here and below are those since the
    // last start.
    EXPECT_EQ(VectorPictures::Renders(), 0);
    EXPECT_EQ(VectorPictures::CacheReads(), 1);
    EXPECT_EQ(PixelsOf(*again), rendered);

    // Damaged kept files: logged, rendered again and kept anew.
    const fs::path kept = Kept().front();
    std::string good;
    {
        std::ifstream in(kept, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string wrongSize = good;
    // One changed byte keeps the file's length, so this copy can only be refused for its contents,
    // while the next one is refused for its missing end.
    wrongSize[8] = static_cast<char>(wrongSize[8] + 1);
    std::string cut = good.substr(0, good.size() - 20);
    for (const std::string& bytes : {std::string(), std::string("hello"), wrongSize, cut}) {
        { std::ofstream(kept, std::ios::binary | std::ios::trunc) << bytes; }
        VectorPictures::Reset();
        Log::Capture log;
        auto redrawn = VectorPictures::Find("Kept/Square");
        ASSERT_TRUE(redrawn);
        EXPECT_EQ(log.Count("cannot be used"), 1u);
        EXPECT_EQ(VectorPictures::Renders(), 1);
        EXPECT_EQ(PixelsOf(*redrawn), rendered);
        std::ifstream in(kept, std::ios::binary);
        // Byte for byte the first kept file, under the same name: drawing and writing the same
        // picture has to be repeatable.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
    }

    // A changed picture names another kept file: the old one is never read for it.
    Write("Pictures/Vectors/Square.svg", std::string(kSquare).replace(std::string(kSquare).find("#ff0000"), 7, "#00ff00"));
    // The new colour is as long as the old one, so the picture file keeps its length and only its
    // contents tell the two apart.
    VectorPictures::Reset();
    auto changed = VectorPictures::Find("Kept/Square");
    ASSERT_TRUE(changed);
    EXPECT_EQ(VectorPictures::Renders(), 1);
    EXPECT_EQ(VectorPictures::CacheReads(), 0);
    // At 64 pixels the scale is 1.6 and the square covers 16 to 48, so (32, 32) is its middle.
    EXPECT_EQ(PixelOf(*changed, 32, 32), (Argb{255, 0, 255, 0}));
    EXPECT_EQ(Kept().size(), 2u);
}

TEST_F(Vectors, ShapesByDesignAreListedWithTheirReasonAndOnlyTheUnlistedCount) {
    Write("Pictures/Shapes.json", R"({"format": 1, "byDesign": [
        {"address": "Road/Tile", "why": "a road tile"}, {"address": "Bars/*", "why": "bars"}, {"address": "No/Reason"}]})");
    Log::Capture log;
    for (const char* a : {"Road/Tile", "Bars/Fill", "Bars/Back", "Duck/Sprite", "No/Reason", "Road/TileX"}) Sprite::Load(a);
    EXPECT_EQ(PictureCatalogue::ShapesByDesign(), (std::vector<std::string>{"Road/Tile", "Bars/*"}));
    EXPECT_EQ(log.Count("without its \"address\" and \"why\""), 1u);
    EXPECT_EQ(PictureCatalogue::UnlistedPlainShapes(), (std::vector<std::string>{"Duck/Sprite", "No/Reason", "Road/TileX"}));
}

}  // namespace

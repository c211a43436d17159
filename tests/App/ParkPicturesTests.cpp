#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ParkRun {
    std::string screenshot;
    std::string log;
};

// Runs the game headless on the main park for 900 frames; fontPath empty keeps the settings' font.
ParkRun RunPark(const std::string& name, const std::string& fontPath) {
    fs::path out = fs::path(PARK_OUT) / name;
    fs::remove_all(out);
    fs::create_directories(out / "save");
    ParkRun run{(out / "park.png").string(), (out / "run.log").string()};
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    if (!fontPath.empty()) command += "BUSTLEFIELD_EMOJI_FONT='" + fontPath + "' ";
    command += std::string("'") + BUSTLEFIELD_EXE + "' --headless --frames 900 --seed 1 --screenshot '" + run.screenshot +
               "' --save-dir '" + (out / "save").string() + "' > '" + run.log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return run;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Count(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

struct Difference {
    double meanPerChannel = 0;  // 0..255
    double farPixels = 0;       // share of pixels with a channel off by more than 48
};

SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

// The colour of a pixel (red, green, blue): the frame's alpha byte is no part of what shows.
Uint32 At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
}

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long long sum = 0, far = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint32 p = At(a, x, y), q = At(b, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                int delta = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += delta;
                worst = std::max(worst, delta);
            }
            far += worst > 48;
        }
    double pixels = static_cast<double>(a->w) * a->h;
    d.meanPerChannel = sum / (pixels * 3);
    d.farPixels = far / pixels;
    return d;
}

TEST(ParkPictures, TheMainParkShowsItsPicturesAsTheReferenceImage) {
    ParkRun run = RunPark("with-font", "");
    std::string log = ReadAll(run.log);
    EXPECT_NE(log.find("[Pictures] atlas page of"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "[Pictures] no "), 0u) << log;
    // Every sprite the park drew is a picture, or a shape by design.
    EXPECT_EQ(Count(log, "[Pictures] addresses drawn as plain shapes with no picture: 0\n"), 1u) << log;
    SDL_Surface* got = LoadArgb(run.screenshot);
    SDL_Surface* want = LoadArgb(PARK_REFERENCE);
    ASSERT_TRUE(got) << run.screenshot;
    ASSERT_TRUE(want) << PARK_REFERENCE;
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // A small tolerance for filtering differences; a wrong or missing atlas region is far beyond it.
    Difference d = Compare(got, want);
    EXPECT_LT(d.meanPerChannel, 1.5);
    EXPECT_LT(d.farPixels, 0.005);
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}

TEST(ParkPictures, WithoutTheFontTheParkStillDrawsWithProceduralSprites) {
    ParkRun run = RunPark("without-font", "/nonexistent/NoSuchEmoji.ttf");
    std::string log = ReadAll(run.log);
    EXPECT_EQ(Count(log, "no emoji font at /nonexistent/NoSuchEmoji.ttf"), 1u) << log;
    EXPECT_EQ(Count(log, "[Pictures] atlas page of"), 0u);
    SDL_Surface* got = LoadArgb(run.screenshot);
    SDL_Surface* want = LoadArgb(PARK_REFERENCE);
    ASSERT_TRUE(got) << run.screenshot;
    ASSERT_TRUE(want);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    // The ground and roads are drawn as ever; the rides and visitors are now coloured shapes.
    EXPECT_EQ(At(got, 20, 20), At(want, 20, 20));
    Difference d = Compare(got, want);
    EXPECT_GT(d.farPixels, 0.02);
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}

}  // namespace

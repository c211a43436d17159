// A ride that serves visibly runs: the seeded new player who follows the
// guide builds the park's first rides; two headless runs from the same seed,
// screenshotted half a second apart, show each ride with moving parts that is
// serving in both frames at the same place with different pixels (its horses
// or wheel have turned). The executable logs where each such ride stands in
// the screenshot's frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RideSeen {
    std::string state;
    int x = 0, y = 0, radius = 0;
    bool covered = false;  // a popup lay over the park
};

struct Frame {
    std::string screenshot;
    std::map<std::string, RideSeen> rides;
};

Frame RunTo(long frames) {
    const fs::path out = fs::path(RIDE_MOTION_OUT) / std::to_string(frames);
    fs::remove_all(out);
    fs::create_directories(out / "save");
    Frame f{(out / "park.png").string(), {}};
    const std::string log = (out / "run.log").string();
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BUSTLEFIELD_EXE +
                                "' --headless --follow-guide --seed 20261229 --frames " + std::to_string(frames) +
                                " --screenshot '" + f.screenshot + "' --save-dir '" + (out / "save").string() + "' > '" +
                                log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    const std::regex line(R"(\[Screenshot\] ride (\S+) (\S+) at (-?\d+),(-?\d+) radius (\d+) px)");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line))
            f.rides[m[1]] = RideSeen{m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                     text.find("under a popup") != std::string::npos};
    }
    return f;
}

SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

Uint32 At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The share of the ride's square whose pixels changed by more than 48 in a channel.
double ChangedShare(SDL_Surface* a, SDL_Surface* b, const RideSeen& ride) {
    long changed = 0, total = 0;
    for (int y = std::max(0, ride.y - ride.radius); y < std::min(a->h, ride.y + ride.radius); ++y)
        for (int x = std::max(0, ride.x - ride.radius); x < std::min(a->w, ride.x + ride.radius); ++x) {
            const Uint32 p = At(a, x, y), q = At(b, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            changed += worst > 48;
            ++total;
        }
    return total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
}

}  // namespace

TEST(RideMotion, ServingRidesWithMovingPartsDifferBetweenTwoFramesHalfASecondApart) {
    // Late in the guided opening the carousel runs every half minute; the first of these
    // moments where it serves at both frames, on screen and under no popup, is compared
    // (after the guided visit of the world map the guide frames the park's features first).
    bool compared = false;
    for (long frames : {6600L, 7800L, 9000L, 10200L, 11400L, 13800L, 17400L}) {
        const Frame first = RunTo(frames);
        const Frame second = RunTo(frames + 30);
        SDL_Surface* a = LoadArgb(first.screenshot);
        SDL_Surface* b = LoadArgb(second.screenshot);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        for (const auto& [id, seen] : first.rides) {
            auto later = second.rides.find(id);
            if (later == second.rides.end() || seen.state != "Service" || later->second.state != "Service") continue;
            if (seen.x != later->second.x || seen.y != later->second.y) continue;  // the camera moved
            if (seen.covered || later->second.covered) continue;                    // a popup hides it
            if (seen.x < 0 || seen.y < 0 || seen.x >= a->w || seen.y >= a->h) continue;  // off screen
            EXPECT_GT(ChangedShare(a, b, seen), 0.02) << id << " at frame " << frames << " did not move";
            compared = true;
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        if (compared) break;
    }
    EXPECT_TRUE(compared) << "no ride with moving parts was seen serving in both frames";
}

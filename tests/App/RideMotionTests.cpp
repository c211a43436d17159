// A ride that serves visibly runs: the seeded new player who follows the
// guide builds the park's first rides; two headless runs from the same seed,
// screenshotted half a second apart, show each ride with moving parts that is
// serving in both frames at the same place with different pixels (its horses
// or wheel have turned). The executable logs where each such ride stands in
// the screenshot's frame, and where each of its vehicles is drawn. A second
// park starts with a coaster and a multi-cart ride beside the carousel (a copy
// of the game's data whose main level grants them too): the pixels that change
// are those where a wagon or a cart left and where it arrived.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct VehicleSeen {
    std::string state;
    int x = 0, y = 0;
};

struct RideSeen {
    std::string state;
    int x = 0, y = 0, radius = 0;
    bool covered = false;  // a popup lay over the park
    std::vector<VehicleSeen> vehicles;
};

struct Frame {
    std::string screenshot;
    std::map<std::string, RideSeen> rides;
};

// `data` is the game's data folder to run with; empty for the built-in one.
Frame RunTo(long frames, const std::string& data = {}) {
    const fs::path out = fs::path(RIDE_MOTION_OUT) / ((data.empty() ? "" : "tracks-") + std::to_string(frames));
    fs::remove_all(out);
    fs::create_directories(out / "save");
    Frame f{(out / "park.png").string(), {}};
    const std::string log = (out / "run.log").string();
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BUSTLEFIELD_EXE +
                                "' --headless --follow-guide --seed 20261229 --frames " + std::to_string(frames) +
                                (data.empty() ? std::string() : " --data '" + data + "'") + " --screenshot '" +
                                f.screenshot + "' --save-dir '" + (out / "save").string() + "' > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    const std::regex line(R"(\[Screenshot\] ride (\S+) (\S+) at (-?\d+),(-?\d+) radius (\d+) px)");
    const std::regex vehicle(R"(\[Screenshot\] vehicle (\S+) (\d+) (\S+) at (-?\d+),(-?\d+) px)");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line))
            f.rides[m[1]] = RideSeen{m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                     text.find("under a popup") != std::string::npos, {}};
        else if (std::regex_search(text, m, vehicle) && f.rides.count(m[1]))
            f.rides[m[1]].vehicles.push_back(VehicleSeen{m[3], std::stoi(m[4]), std::stoi(m[5])});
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

// The share of a square (centre, half side) whose pixels changed by more than 48 in a channel.
double ChangedShare(SDL_Surface* a, SDL_Surface* b, int cx, int cy, int radius) {
    long changed = 0, total = 0;
    for (int y = std::max(0, cy - radius); y < std::min(a->h, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(a->w, cx + radius); ++x) {
            const Uint32 p = At(a, x, y), q = At(b, x, y);
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
            changed += worst > 48;
            ++total;
        }
    return total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
}

double ChangedShare(SDL_Surface* a, SDL_Surface* b, const RideSeen& ride) { return ChangedShare(a, b, ride.x, ride.y, ride.radius); }

// The game's data with the main level granting a new park `rides` beside its own starting rides: every
// folder links to the game's own, and the level's scene is rewritten.
std::string DataGranting(const std::vector<std::string>& rides) {
    const fs::path data = fs::path(RIDE_MOTION_OUT) / "tracks-data";
    fs::remove_all(data);
    fs::create_directories(data / "Scenes");
    for (const auto& entry : fs::directory_iterator(RIDE_MOTION_DATA))
        if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(RIDE_MOTION_DATA) / "Scenes"))
        if (entry.path().filename() != "MainParkLevel.json") fs::create_symlink(entry.path(), data / "Scenes" / entry.path().filename());
    std::ifstream in(fs::path(RIDE_MOTION_DATA) / "Scenes" / "MainParkLevel.json");
    nlohmann::json level = nlohmann::json::parse(in);
    bool granted = false;
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("kind", "") == "SlotsManager" && node.contains("startingAttractions")) {
                for (const auto& ride : rides) node["startingAttractions"].push_back(ride);
                granted = true;
            }
            for (auto& [key, value] : node.items()) walk(value);
        } else if (node.is_array()) {
            for (auto& item : node) walk(item);
        }
    };
    walk(level);
    EXPECT_TRUE(granted) << "the main level names no starting rides";
    std::ofstream(data / "Scenes" / "MainParkLevel.json") << level.dump(1);
    return data.string();
}

}  // namespace

TEST(RideMotion, ACoastersWagonsAndAMultiCartRidesCartsMoveOnScreenBetweenTwoFramesHalfASecondApart) {
    // Slots 3 and 4 stand above the carousel and the teacups, in the picture while the guide shows the carousel;
    // the multi-cart ride's track reaches past its picture, so it takes the left one, where all of it is on screen.
    const std::string data = DataGranting({"Slot 3:ride_rollercoaster", "Slot 4:serpent"});
    // Half the side of the square looked at round a vehicle, and how far apart two vehicles must stand so
    // that the square round one holds nothing of the other.
    constexpr int kVehicle = 8, kApart = 2 * kVehicle + 2;
    auto near = [](const VehicleSeen& v, int x, int y) { return std::abs(v.x - x) < kApart && std::abs(v.y - y) < kApart; };
    std::set<std::string> compared;
    const std::set<std::string> wanted = {"serpent", "ride_rollercoaster"};
    for (long frames : {7200L, 8400L, 8430L, 9600L, 10800L, 12000L}) {
        const Frame first = RunTo(frames, data);
        const Frame second = RunTo(frames + 30, data);
        SDL_Surface* a = LoadArgb(first.screenshot);
        SDL_Surface* b = LoadArgb(second.screenshot);
        ASSERT_TRUE(a && b);
        auto onScreen = [&](int x, int y) { return x >= kVehicle && y >= kVehicle && x < a->w - kVehicle && y < a->h - kVehicle; };
        for (const std::string& id : wanted) {
            if (compared.count(id)) continue;
            auto seen = first.rides.find(id);
            auto later = second.rides.find(id);
            if (seen == first.rides.end() || later == second.rides.end()) continue;  // the world map is on screen
            const RideSeen& was = seen->second;
            const RideSeen& now = later->second;
            if (was.x != now.x || was.y != now.y) continue;  // the camera moved
            if (was.covered || now.covered) continue;
            ASSERT_FALSE(was.vehicles.empty()) << id << " logged no vehicle";
            ASSERT_EQ(was.vehicles.size(), now.vehicles.size()) << id;
            for (size_t i = 0; i < was.vehicles.size(); ++i) {
                const VehicleSeen& from = was.vehicles[i];
                const VehicleSeen& to = now.vehicles[i];
                // A vehicle that runs in both frames, on screen, and moved further than its square.
                if (from.state != "Service" || to.state != "Service") continue;
                if (!onScreen(from.x, from.y) || !onScreen(to.x, to.y) || near(from, to.x, to.y)) continue;
                // The square where it went held no vehicle before, the square it left holds none now (a coach
                // may have moved up into its place): those it has are compared.
                bool arrivalFree = true, leftFree = true;
                for (const auto& other : was.vehicles) arrivalFree = arrivalFree && !near(other, to.x, to.y);
                for (const auto& other : now.vehicles) leftFree = leftFree && !near(other, from.x, from.y);
                if (!arrivalFree && !leftFree) continue;
                // The vehicle is drawn where it is now and no longer where it was.
                const std::string move = " (" + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                                         std::to_string(to.x) + "," + std::to_string(to.y) + ")";
                if (arrivalFree) {
                    EXPECT_GT(ChangedShare(a, b, to.x, to.y, kVehicle), 0.2)
                        << id << " vehicle " << i << " at frame " << frames << " is not drawn where it went" << move;
                }
                if (leftFree) {
                    EXPECT_GT(ChangedShare(a, b, from.x, from.y, kVehicle), 0.2)
                        << id << " vehicle " << i << " at frame " << frames << " is still drawn where it was" << move;
                }
                compared.insert(id);
                break;
            }
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        if (compared == wanted) break;
    }
    EXPECT_EQ(compared, wanted) << "a ride's vehicle was never seen running apart from the others in both frames";
}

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

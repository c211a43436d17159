// A ride that serves visibly runs: the seeded new player who follows the
// guide builds the park's first rides; two frames of one headless run, half a
// second apart, show each ride with moving parts that is serving in both
// frames at the same place with different pixels (its horses or wheel have
// turned). The executable logs where each such ride stands in each
// screenshot's frame, where each of its vehicles is drawn and where each piece
// its spinning and swinging parts carry is drawn. Copies of the game's data
// whose main level grants every ride with moving parts, a few at a time, beside
// the carousel: the pixels that change are those where a wagon, a cart, a
// horse, a gondola or a swing left and where it arrived.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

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
    std::vector<VehicleSeen> parts;  // pieces its spinning and swinging parts carry
};

struct Frame {
    std::string screenshot;
    std::map<std::string, RideSeen> rides;
};

// The ride views logged after the header of `file`'s frame, up to the next header.
void ReadViews(const std::string& log, const std::string& file, Frame& f) {
    std::ifstream in(log);
    const std::regex header(R"(\[Screenshot\] frame \d+ drawn for (.+)$)");
    const std::regex line(R"(\[Screenshot\] ride (\S+) (\S+) at (-?\d+),(-?\d+) radius (\d+) px)");
    const std::regex piece(R"(\[Screenshot\] (vehicle|part) (\S+) (\d+) (\S+) at (-?\d+),(-?\d+) px)");
    bool inside = false;
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, header)) {
            inside = m[1] == file;
            continue;
        }
        if (!inside) continue;
        if (std::regex_search(text, m, line)) {
            f.rides[m[1]] = RideSeen{m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                                     text.find("under a popup") != std::string::npos, {}, {}};
        } else if (std::regex_search(text, m, piece) && f.rides.count(m[2])) {
            auto& list = m[1] == "vehicle" ? f.rides[m[2]].vehicles : f.rides[m[2]].parts;
            list.push_back(VehicleSeen{m[4], std::stoi(m[5]), std::stoi(m[6])});
        }
    }
}

// One run of the guided new player: the frames at each of `frames` and 30 frames (half a second)
// after each. `data` is the game's data folder to run with; empty for the built-in one.
std::vector<std::pair<Frame, Frame>> RunPairs(const std::vector<long>& frames, const std::string& data = {},
                                              const std::string& tag = "builtin") {
    const fs::path out = fs::path(RIDE_MOTION_OUT) / tag;
    fs::remove_all(out);
    fs::create_directories(out / "save");
    std::vector<std::pair<Frame, Frame>> pairs;
    std::string shots;
    for (long at : frames) {
        Frame first{(out / (std::to_string(at) + ".png")).string(), {}};
        Frame second{(out / (std::to_string(at + 30) + ".png")).string(), {}};
        shots += " --screenshot-at " + std::to_string(at) + " '" + first.screenshot + "' --screenshot-at " +
                 std::to_string(at + 30) + " '" + second.screenshot + "'";
        pairs.emplace_back(first, second);
    }
    const std::string log = (out / "run.log").string();
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + BUSTLEFIELD_EXE +
                                "' --headless --follow-guide --seed 20261229 --frames " +
                                std::to_string(*std::max_element(frames.begin(), frames.end()) + 32) +
                                (data.empty() ? std::string() : " --data '" + data + "'") + shots + " --save-dir '" +
                                (out / "save").string() + "' > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    for (auto& [first, second] : pairs) {
        ReadViews(log, first.screenshot, first);
        ReadViews(log, second.screenshot, second);
    }
    return pairs;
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

// A ride with moving parts, where the main level grants it. Slots 3 and 4 stand above the carousel
// and the teacups, in the picture while the guide shows the carousel; a multi-cart ride's track
// reaches past its picture, so it takes the left one, where all of it is on screen.
struct Granted {
    const char* ride;
    const char* slot;  // empty: the level's own (the carousel)
    int group;         // the rides of a group are granted together, in one copy of the data
};

const std::vector<Granted> kRidesWithMovingParts = {
    {"ride_carousel", "", 0},
    {"ride_rollercoaster", "Slot 3", 0},
    {"serpent", "Slot 4", 0},
    {"space_saturn", "Slot 2", 0},
    {"space_attack", "Slot 3", 1},
    {"tower", "Slot 4", 1},
    {"space_rocket_ride", "Slot 2", 1},
    {"winter_sleigh_ride", "Slot 3", 2},
    {"spooky_frankenstein", "Slot 4", 2},
    {"volcano", "Slot 2", 2},
    {"spooky_ghost_train", "Slot 3", 3},
    {"panda_slide", "Slot 4", 3},
    {"spooky_skull_ride", "Slot 2", 3},
};
constexpr int kGroups = 4;

// The game's data with the main level granting a new park `rides` ("Slot N:id") beside its own
// starting rides: every folder links to the game's own, the level's scene is rewritten,
// and the configuration lists a special park's ride among the main park's buildings.
std::string DataGranting(const std::vector<std::string>& rides, const std::string& tag) {
    const fs::path data = fs::path(RIDE_MOTION_OUT) / (tag + "-data");
    fs::remove_all(data);
    fs::create_directories(data / "Scenes");
    fs::create_directories(data / "Configs");
    for (const auto& entry : fs::directory_iterator(RIDE_MOTION_DATA))
        if (entry.path().filename() != "Scenes" && entry.path().filename() != "Configs")
            fs::create_directory_symlink(entry.path(), data / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(RIDE_MOTION_DATA) / "Scenes"))
        if (entry.path().filename() != "MainParkLevel.json") fs::create_symlink(entry.path(), data / "Scenes" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(RIDE_MOTION_DATA) / "Configs"))
        if (entry.path().filename() != "ConfigDataNew.json") fs::create_symlink(entry.path(), data / "Configs" / entry.path().filename());
    std::ifstream in(fs::path(RIDE_MOTION_DATA) / "Scenes" / "MainParkLevel.json");
    nlohmann::json level = nlohmann::json::parse(in);
    bool granted = false;
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("kind", "") == "SlotsManager" && node.contains("startingAttractions")) {
                // A ride granted in a slot the level fills itself (the teacups') takes its place.
                auto& starting = node["startingAttractions"];
                for (const auto& ride : rides) {
                    const std::string slot = ride.substr(0, ride.find(':') + 1);
                    for (auto it = starting.begin(); it != starting.end();)
                        it = it->get<std::string>().rfind(slot, 0) == 0 ? starting.erase(it) : it + 1;
                    starting.push_back(ride);
                }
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

    std::ifstream configIn(fs::path(RIDE_MOTION_DATA) / "Configs" / "ConfigDataNew.json");
    nlohmann::json config = nlohmann::json::parse(configIn);
    for (const auto& entry : rides) {
        const std::string id = entry.substr(entry.find(':') + 1);
        for (auto& row : config["buildings"])
            if (row["id"] == id) row["park"] = "main";
        for (auto& content : config["parksContent"]) {
            auto& ids = content["buildingIds"];
            if (content["id"] == "main" && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
    std::ofstream(data / "Configs" / "ConfigDataNew.json") << config.dump(1);
    return data.string();
}

}  // namespace

class RideMotionOfGrantedRides : public ::testing::TestWithParam<int> {};

// Each ride's vehicles, or the pieces its moving parts carry, are drawn where they went and no longer
// where they were, between two frames of one run half a second apart.
TEST_P(RideMotionOfGrantedRides, EachRidesVehiclesOrMovingPiecesAreDrawnWhereTheyWentHalfASecondLater) {
    const int group = GetParam();
    std::vector<std::string> grants;
    std::set<std::string> wanted;
    for (const auto& g : kRidesWithMovingParts) {
        if (g.group != group) continue;
        wanted.insert(g.ride);
        if (*g.slot) grants.push_back(std::string(g.slot) + ":" + g.ride);
    }
    const std::string tag = "group" + std::to_string(group);
    const std::string data = DataGranting(grants, tag);
    // Half the side of the square looked at round a piece, and how far apart two pieces must stand so
    // that the square round one holds nothing of the other.
    constexpr int kVehicle = 8, kApart = 2 * kVehicle + 2;
    auto near = [](const VehicleSeen& v, int x, int y) { return std::abs(v.x - x) < kApart && std::abs(v.y - y) < kApart; };
    std::set<std::string> compared;
    std::map<std::string, std::string> misses;  // what was seen of a ride not yet compared
    // Every ten seconds of the guided opening's later half, where the guide shows the rides' corner.
    std::vector<long> moments;
    for (long at = 6600; at <= 15000; at += 600) moments.push_back(at);
    for (const auto& [first, second] : RunPairs(moments, data, tag)) {
        const long frames = std::stol(fs::path(first.screenshot).stem().string());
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
            ASSERT_FALSE(was.vehicles.empty() && was.parts.empty()) << id << " logged no vehicle and no moving piece";
            ASSERT_EQ(was.vehicles.size(), now.vehicles.size()) << id;
            ASSERT_EQ(was.parts.size(), now.parts.size()) << id;
            for (const auto* pieces : {&was.vehicles, &was.parts}) {
                const auto& after = pieces == &was.vehicles ? now.vehicles : now.parts;
                for (size_t i = 0; i < pieces->size() && !compared.count(id); ++i) {
                    const VehicleSeen& from = (*pieces)[i];
                    const VehicleSeen& to = after[i];
                    // A piece that runs in both frames, on screen, and moved further than its square.
                    if (from.state != "Service" || to.state != "Service") continue;
                    if (!onScreen(from.x, from.y) || !onScreen(to.x, to.y)) continue;
                    if (near(from, to.x, to.y)) {
                        // A swinging hull (its ride's one piece) travels a few pixels in half a second: it
                        // moved, and the ride's picture round it is drawn anew.
                        if (pieces != &was.parts || was.parts.size() != 1 || (from.x == to.x && from.y == to.y)) continue;
                        if (ChangedShare(a, b, was) > 0.02) compared.insert(id);
                        else misses[id] += "\n  its swing moved at frame " + std::to_string(frames) + " but its ride's picture did not";
                        continue;
                    }
                    // The square where it went held no piece before, the square it left holds none now (a coach
                    // or a horse may have moved up into its place): those it has are compared. A piece may pass
                    // behind its ride's own picture (a wheel's gondola behind its volcano): another one shows it.
                    bool arrivalFree = true, leftFree = true;
                    for (const auto& other : *pieces) arrivalFree = arrivalFree && !near(other, to.x, to.y);
                    for (const auto& other : after) leftFree = leftFree && !near(other, from.x, from.y);
                    if (!arrivalFree && !leftFree) continue;
                    const std::string move = " (" + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                                             std::to_string(to.x) + "," + std::to_string(to.y) + ")";
                    const bool drawnThere = !arrivalFree || ChangedShare(a, b, to.x, to.y, kVehicle) > 0.2;
                    const bool goneFromHere = !leftFree || ChangedShare(a, b, from.x, from.y, kVehicle) > 0.2;
                    if (drawnThere && goneFromHere) {
                        compared.insert(id);
                        continue;
                    }
                    misses[id] += "\n  piece " + std::to_string(i) + " at frame " + std::to_string(frames) +
                                  (drawnThere ? " is still drawn where it was" : " is not drawn where it went") + move;
                }
            }
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        if (compared == wanted) break;
    }
    std::string seen;
    for (const auto& id : wanted)
        if (!compared.count(id)) seen += "\n" + id + ":" + (misses.count(id) ? misses[id] : " never running apart in both frames");
    EXPECT_EQ(compared, wanted) << "a ride's vehicle or moving piece was never seen drawn where it went and gone from where it was:"
                                << seen;
}

INSTANTIATE_TEST_SUITE_P(RideMotion, RideMotionOfGrantedRides, ::testing::Range(0, kGroups),
                         [](const ::testing::TestParamInfo<int>& info) { return "Group" + std::to_string(info.param); });

TEST(RideMotion, ServingRidesWithMovingPartsDifferBetweenTwoFramesHalfASecondApart) {
    // Late in the guided opening the carousel runs every half minute; the first of these
    // moments where it serves at both frames, on screen and under no popup, is compared
    // (after the guided visit of the world map the guide frames the park's features first).
    bool compared = false;
    for (const auto& [first, second] : RunPairs({6600L, 7800L, 9000L, 10200L, 11400L, 13800L, 17400L})) {
        const long frames = std::stol(fs::path(first.screenshot).stem().string());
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

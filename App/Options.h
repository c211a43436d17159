#pragma once
// Command line of the executable.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Bustlefield::App {

struct Options {
    bool headless = false;
    long frames = -1;       // headless: stop after this many frames
    double seconds = -1;    // headless: stop after this much game time
    std::string screenshot; // write the last frame here
    // (headless) write the frame drawn at each of these frames as well, to its file
    std::vector<std::pair<long, std::string>> screenshotsAt;
    std::string dataDir;
    std::string saveDir;
    std::string publisher;  // settings of the emulated publisher platform
    std::vector<long> backKeyAt;  // press the back key (Escape) at these frames, as a player would
    bool followGuide = false;  // (headless) a new player taps what the tutorial frames and reads its texts
    bool play = false;  // a long session: the tutorial followed, then the park played on; its gate decides the exit
    // (headless) rasterise every frame the run presents, as a window would; without it only a
    // screenshot's frame is drawn into pixels and the others are looked at (the same game state).
    bool rasterise = false;
    long stateHashEvery = 0;  // (headless) log the park's state hash every N frames; 0 never
    std::optional<unsigned long long> seed;  // the game's random draws start from it (a replay repeats a run)
    // (headless) a product bought as the player buys it, this many game seconds after the park is set up
    std::string buy;
    double buyAfterSeconds = 3;
    // A named step at which the process kills itself (Engine/Core/KillPoints.h); also BUSTLEFIELD_KILL_AT.
    std::string killAt;
    // The language the game shows ("Chinese Simplified", "English"), as if chosen in the settings; empty keeps the player's.
    std::string language;
};

// The steps --kill-at knows: a paid delivery's in the order it passes them, then a fireworks
// launch's and a trophy tier-up's.
const std::vector<std::string>& KillSteps();

// Empty result with an empty error: --help was asked. With an error: exit 2.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string Usage();

}  // namespace Bustlefield::App

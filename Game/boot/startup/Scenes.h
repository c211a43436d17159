#pragma once
// The names of the build's scenes.
namespace k {

struct Scenes {
    static constexpr const char* SPLASH = "Splash";  // the first scene the application opens with
    static constexpr const char* INIT = "Init";
    static constexpr const char* LOGIN = "Login";
    static constexpr const char* BASE_PARKS = "BaseParks";
    static constexpr const char* GACHA_OPENING_SEQUENCE = "GachaOpeningSequence";
    static constexpr const char* MAIN_PARK_LEVEL = "MainParkLevel";
    static constexpr const char* SPOOKY_PARK_LEVEL = "SpookyParkLevel";
    static constexpr const char* SPACE_PARK_LEVEL = "SpaceParkLevel";
    static constexpr const char* WINTER_PARK_LEVEL = "WinterParkLevel";
    static constexpr const char* WORLD_MAP = "WorldMap";
    static constexpr int TOTAL_SCENES = 7;
    // The build index after the active scene's, wrapping after the last.
    static int nextSceneIndex();
};

}  // namespace k

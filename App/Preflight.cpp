#include "App/Preflight.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Bustlefield::App {

namespace fs = std::filesystem;

bool CheckSaveDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "the save folder " + dir + " cannot be created" + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    const fs::path probe = fs::path(dir) / (".write-check-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "ok";
        out.flush();
        if (!out) {
            fs::remove(probe, ec);
            error = "the save folder " + dir + " cannot be written";
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

bool CheckDataDir(const std::string& dir, std::string& error) {
    static const char* const required[] = {"Configs/ConfigDataNew.json", "Localization/Languages.txt",
                                           "SceneLoader/Settings.json"};
    for (const char* file : required) {
        if (!fs::is_regular_file(fs::path(dir) / file)) {
            error = "the data folder " + dir + " does not hold the game's data (" + file + " is missing)";
            return false;
        }
    }
    return true;
}

bool CheckDisplay(std::string& error) {
    const std::string hint = "; run with --headless to play without one";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")" + hint;
        return false;
    }
    // With no display SDL falls back to drivers that show nothing; one chosen
    // on purpose through SDL_VIDEODRIVER is the developer's call.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !(chosen && *chosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on" + hint;
        return false;
    }
    return true;
}

}  // namespace Bustlefield::App

#include "App/Preflight.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "Game/persistence/service/LocalSaveHelper.h"

namespace Bustlefield::App {

namespace fs = std::filesystem;

namespace {
const char* const kSaveFiles[] = {Progress::LocalSaveHelper::kProgressFile, Progress::LocalSaveHelper::kSettingsFile,
                                  Progress::LocalSaveHelper::kConfigFile, Progress::LocalSaveHelper::kSaveSystemFile};
}  // namespace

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
    // A save file that is not a file (a folder in its place) could never be
    // replaced: every save would fail and the game would play on saving nothing.
    for (const char* name : kSaveFiles) {
        const fs::path file = fs::path(dir) / name;
        const auto status = fs::symlink_status(file, ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
        error = "the save file " + file.string() + " is " +
                (fs::is_directory(status) ? std::string("a folder") : std::string("not a plain file")) +
                ", so the game cannot save there";
        return false;
    }
    return true;
}

bool CheckDataDir(const std::string& dir, std::string& error) {
    static const char* const required[] = {"Configs/ConfigDataNew.json", "Localization/Languages.txt",
                                           "SceneLoader/Settings.json"};
    std::error_code ec;
    for (const char* file : required) {
        if (!fs::is_regular_file(fs::path(dir) / file, ec)) {
            error = "the data folder " + dir + " does not hold the game's data (" + file + " is missing)";
            return false;
        }
    }
    // Every folder the game reads from: without its levels or its templates
    // the game would open an empty park or stop on a network tip.
    for (const char* folder : kDataFolders) {
        if (!fs::is_directory(fs::path(dir) / folder, ec)) {
            error = "the data folder " + dir + " does not hold the game's data (the folder " + folder + "/ is missing)";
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

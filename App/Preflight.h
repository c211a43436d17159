#pragma once
// Checks made before the game starts, so that a setup the game cannot run
// with ends at once with a message instead of a run that saves nothing or
// waits on the loading screen for ever.
#include <string>

namespace Bustlefield::App {

// The persistent folder exists (it is created when missing), a file can be
// written in it, and none of the save files' names is taken by a folder.
bool CheckSaveDir(const std::string& dir, std::string& error);

// The folders of the built-in data the game reads, below its data folder.
inline constexpr const char* kDataFolders[] = {"Clips",   "Configs",   "Localization", "Park",     "Pictures", "Rewards",
                                               "SceneLoader", "Scenes", "Shopcore",     "Templates", "Visitors", "_Core"};

// The folder holds the game's built-in data (its configuration document,
// localization tables and scene settings) and every folder of it the game reads.
bool CheckDataDir(const std::string& dir, std::string& error);

// A window can be opened: the video driver starts.
bool CheckDisplay(std::string& error);

}  // namespace Bustlefield::App

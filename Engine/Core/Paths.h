#pragma once
// Where the built-in resources (Data/) and the persistent folder are.
#include <string>

namespace Engine::Paths {
// Built-in resources folder: --data, else $BUSTLEFIELD_DATA, else the source tree's Data/.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
// The persistent folder of the application (saves, preferences, the publisher's store).
// --save-dir, else $BUSTLEFIELD_SAVE_DIR, else $XDG_DATA_HOME/bustlefield or ~/.local/share/bustlefield.
// Created on first use.
const std::string& PersistentDir();
void SetPersistentDir(const std::string& dir);
// DataDir() + "/" + relative
std::string Data(const std::string& relative);
std::string Persistent(const std::string& relative);
}  // namespace Engine::Paths

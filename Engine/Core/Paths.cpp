/*
 * Resolves two root folders on first use and caches each in a global string under one mutex, where
 * an empty string means not resolved yet. A folder set beforehand wins, because the environment is
 * read only while the string is empty. Data and Persistent go through the getters, so they trigger
 * the same resolution.
 */
#include "Engine/Core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace Engine::Paths {
namespace {
std::mutex g_mutex;
std::string g_data;
std::string g_persistent;
}  // namespace

const std::string& DataDir() {
    std::lock_guard lock(g_mutex);
    if (g_data.empty()) {
        // A variable that is set but empty counts as unset.
        const char* env = std::getenv("BUSTLEFIELD_DATA");
#ifdef BUSTLEFIELD_DATA_DIR
        g_data = env && *env ? env : BUSTLEFIELD_DATA_DIR;
#else
        g_data = env && *env ? env : "Data";
#endif
    }
    return g_data;
}

void SetDataDir(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_data = dir;
}

const std::string& PersistentDir() {
    std::lock_guard lock(g_mutex);
    if (g_persistent.empty()) {
        const char* env = std::getenv("BUSTLEFIELD_SAVE_DIR");
        if (env && *env) {
            g_persistent = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            g_persistent = std::string(xdg) + "/bustlefield";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            g_persistent = std::string(home) + "/.local/share/bustlefield";
        } else {
            g_persistent = "bustlefield-save";
        }
        // With an error code a failed creation does not throw: the path is cached and returned all
        // the same.
        std::error_code ec;
        std::filesystem::create_directories(g_persistent, ec);
    }
    return g_persistent;
}

void SetPersistentDir(const std::string& dir) {
    std::lock_guard lock(g_mutex);
    g_persistent = dir;
    std::error_code ec;
    std::filesystem::create_directories(g_persistent, ec);
}

std::string Data(const std::string& relative) { return DataDir() + "/" + relative; }
std::string Persistent(const std::string& relative) { return PersistentDir() + "/" + relative; }

}  // namespace Engine::Paths

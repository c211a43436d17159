/*
 * Stores metadata and timed annotations in two containers under one mutex, hands out copies, and
 * logs each addition.
 */
#include "Engine/Telemetry/Telemetry.h"

#include <mutex>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine::Telemetry {
namespace {
std::mutex g_mutex;
std::map<std::string, std::string> g_metadata;
std::vector<Annotation> g_annotations;
}  // namespace

void SetMetadata(const std::string& key, const std::string& value) {
    {
        // The lock ends before the logging below, so a slow log does not hold up other callers.
        std::lock_guard lock(g_mutex);
        g_metadata[key] = value;
    }
    Log::Info("Crash report metadata " + key + " = " + value);
}

// An unknown key and a key set to empty text both give an empty string.
std::string GetMetadata(const std::string& key) {
    std::lock_guard lock(g_mutex);
    auto it = g_metadata.find(key);
    return it == g_metadata.end() ? std::string() : it->second;
}

std::map<std::string, std::string> Metadata() {
    std::lock_guard lock(g_mutex);
    return g_metadata;
}

void Annotate(const std::string& name) {
    // Taken before waiting for the lock, so contention does not shift the recorded time.
    double at = Time::realtimeSinceStartupAsDouble();
    {
        std::lock_guard lock(g_mutex);
        g_annotations.push_back({name, at});
    }
    Log::Info("Loading annotation " + name + " at " + std::to_string(at) + " s");
}

std::vector<Annotation> Annotations() {
    std::lock_guard lock(g_mutex);
    return g_annotations;
}

void ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_metadata.clear();
    g_annotations.clear();
}

}  // namespace Engine::Telemetry

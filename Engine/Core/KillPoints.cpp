/*
 * Keeps one armed step name and one rename target, and ends the process when running code matches
 * them. Reach compares its step directly, while BeforeRename waits for a file name left by
 * StopBeforeRenameOf. Arm has to come before StopBeforeRenameOf, because arming or disarming drops
 * the target.
 */
#include "Engine/Core/KillPoints.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

#include "Engine/Core/Log.h"

namespace Engine::KillPoints {
namespace {
struct State {
    std::mutex mutex;  // the writer thread reads the rename target
    std::string armed;
    std::string renameTarget;
};
// Never destroyed: the writer thread may look at it during static destruction.
State& S() {
    static State* s = new State();
    return *s;
}
}  // namespace

void Arm(std::string step) {
    std::lock_guard lock(S().mutex);
    S().armed = std::move(step);
    S().renameTarget.clear();
}

void Disarm() { Arm({}); }

const std::string& Armed() { return S().armed; }

bool IsArmed(std::string_view step) { return !S().armed.empty() && S().armed == step; }

void Reach(std::string_view step) {
    if (IsArmed(step)) Kill(step);
}

void StopBeforeRenameOf(std::string fileName) {
    std::lock_guard lock(S().mutex);
    S().renameTarget = std::move(fileName);
}

void BeforeRename(const std::string& path) {
    std::string step;
    {
        std::lock_guard lock(S().mutex);
        // Only the last path component counts: "saves/a.json" is compared as "a.json", and a path
        // without a slash is compared whole.
        const size_t slash = path.find_last_of('/');
        const std::string_view name = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (S().armed.empty() || S().renameTarget.empty() || S().renameTarget != name) return;
        // Copied so that the name outlives the lock.
        step = S().armed;
    }
    Kill(step + " (before the rename of " + path + ")");
}

void Kill(std::string_view step) {
    Log::Info("[KillPoint] " + std::string(step) + ": the process is killed here");
    std::fflush(stdout);
    std::fflush(stderr);
    std::raise(SIGKILL);
    // 137 is 128 plus 9, the status a shell reports for SIGKILL.
    _exit(137);  // only if the signal could not be delivered
}

}  // namespace Engine::KillPoints

#pragma once
// Fixed switches of the developers' options. Neither key is used for storage:
// the options stay off and the version check on in every build.
namespace Bustlefield {

struct DebugOptionsManager {
    static constexpr const char* DEBUG_OPTIONS_PREFS_KEY = "DEBUG_OPTIONS";
    // Read by the park canvas's four-finger switch, which therefore stays off.
    static constexpr bool AreDebugOptionsEnabled() { return false; }
};

struct VersionCheckerManager {
    static constexpr const char* VERSION_CHECKER_PREFS_KEY = "VERSION_CHECKER";
    static constexpr bool IsVersionCheckerEnabled() { return true; }
};

}  // namespace Bustlefield

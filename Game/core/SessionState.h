#pragma once
// The player session's flags, shared by the save, the upload and the popups
// that end a session. They live for the whole process.
namespace Bustlefield {

struct SessionState {
    // True while a blocking system popup ends the player session; no local save then.
    static inline bool exitPlayerSession = false;
    // A play-date report may be sent (none is in flight).
    static inline bool canReportPlayDate = true;
    // The player's data is being deleted; uploads stop.
    static inline bool deletlUserData = false;
};

}  // namespace Bustlefield

#pragma once
// Named steps at which the process can be stopped dead, as a kill -9 would
// stop it, so that a test of what survives a kill is deterministic: the
// executable arms one step (`--kill-at STEP`, or the environment variable
// BUSTLEFIELD_KILL_AT), and the code that reaches that step ends the process
// there with SIGKILL, nothing flushed, nothing saved, no destructor run. The
// log line "[KillPoint] STEP: the process is killed here" is written first
// (the log writes through at once). Unarmed, every step costs a comparison.
//
//   KillPoints::Arm("delivery-saved");
//   ...
//   KillPoints::Reach("delivery-saved");  // does not return
//
// A step that belongs to a write arms the write queue instead: the next
// rename of a file of the given name stops the process just before the
// rename, when the new contents are synced in the temporary file and the old
// file still stands.
#include <string>
#include <string_view>

namespace Engine::KillPoints {

void Arm(std::string step);
void Disarm();
const std::string& Armed();
bool IsArmed(std::string_view step);

// Stops the process when `step` is the armed step.
void Reach(std::string_view step);

// While a step is armed, the next rename of a file named `fileName` (a
// write's last move into place, in any folder) stops the process before it
// happens. Called when the armed step is reached by code whose effect only
// that write makes durable.
void StopBeforeRenameOf(std::string fileName);
// The writer's side: called before each rename of a write.
void BeforeRename(const std::string& path);

// Stops the process now, logging the step. Does not return.
[[noreturn]] void Kill(std::string_view step);

}  // namespace Engine::KillPoints

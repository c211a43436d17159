#pragma once
// Animation clips as data: Data/<address>.json (addresses start with
// "Clips/", e.g. "Clips/FanBlades" is Data/Clips/FanBlades.json) is the
// AnimationClip at that catalogue address, registered the first time a scene
// or template file names it (an Animation's `clip` or `clips`); clips
// registered in code come first. Format (Data/Clips/README.md):
//   {"format": 1, "name": "FanBlades", "length": 0.5, "wrapMode": "Loop",
//    "curves": [{"path": "Blades", "property": "localRotation", "keys": [[0, 0], [0.5, -360]]}],
//    "sprites": [{"path": "Blades", "keys": [[0, "Park/FanBlades0"], [0.25, "Park/FanBlades1"]]}],
//    "events": [{"time": 0.5, "function": "Turned"}]}
// A file that is missing, too large, not JSON or of the wrong shape is one
// logged error naming the file and what is wrong; the clip then does not load.
#include <memory>
#include <string>

namespace Engine {
class AnimationClip;
}

namespace Engine::SceneKinds {

inline constexpr const char* kClipsPrefix = "Clips/";

// The clip of a file (text of the file; `file` names it in log lines); null on an error.
std::shared_ptr<AnimationClip> ParseClip(const std::string& text, const std::string& file);
// Registers the catalogue entry of a clip file when the address names one; true when the catalogue has the address.
bool EnsureClipEntry(const std::string& address);
// The clip a scene or template field names, for a component kind's reader: null for an empty
// address; a FieldError (logged by the reader with its file and object) when nothing loads there.
std::shared_ptr<AnimationClip> ClipOfField(const std::string& address);

}  // namespace Engine::SceneKinds

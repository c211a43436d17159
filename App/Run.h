#pragma once
// One run of the game as the executable makes it: the set-up checks, the
// window (or the headless surface on a manual clock), the start-up chain, the
// frame loop with its players and the orderly stop. Returns the exit code (0;
// 1 or 2 for a setup the game cannot run with; 1 for a screenshot not
// written; 3 for a long session whose gate is dirty). A test may run it again
// in the same process: everything it starts it stops.
#include "App/Options.h"

namespace Bustlefield::App {

int Run(const Options& options);

}  // namespace Bustlefield::App

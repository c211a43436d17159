#pragma once
// The record of a special park that has ended.
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

class ParkFinishedData {
public:
    Text parkId;
    Time parkStartDate;
    Time parkFinishDate;
    // True for the first special park that ended (its opening followed the
    // player's progress), false for every later one.
    bool triggeredByProgression = false;

    bool operator==(const ParkFinishedData&) const = default;
};

}  // namespace Bustlefield::Progress

#pragma once
// What the season pass's claim and level actions ask of the pass: whether it
// runs, a level's row and its claim state on either track, and the next level
// a player can buy. The pass keeps its own rules behind it (the grant in the
// reward sequence, the claimed lists, the reports); the actions check through
// it and raise the pass's events, which the pass answers.
#include <cstdint>
#include <optional>

#include "Game/core/faces/ITaskBoardClaims.h"
#include "Game/types/PassRewardInfo.h"

namespace Bustlefield::Tasks {

class IPassClaims {
public:
    virtual ~IPassClaims() = default;
    // The pass is set up, its end not acknowledged and the game clock before its end.
    virtual bool PassRunning() const = 0;
    // The row of that level in the sheet in use; none for no such level.
    virtual std::optional<Progression::PassRewardInfo> PassLevel(int32_t level) const = 0;
    // A level's reward on one track: NotReady below its points (or on a closed super track).
    virtual ClaimState PassRewardClaimState(int32_t level, bool isSuper) const = 0;
    // The super track was bought.
    virtual bool SuperTrackOpen() const = 0;
    // Some reached level's reward on the track waits for its claim.
    virtual bool HasPassRewardToClaim(bool isSuper) const = 0;
    // The first level not reached; the last level + 1 once every level is.
    virtual int32_t NextPassLevel() const = 0;
};

}  // namespace Bustlefield::Tasks

#pragma once
// Readers of the text-coded columns of the park sheets. Every reader is
// total: an empty text gives an empty result, and malformed text gives an
// empty result plus one logged error (returned through `error` as well), so a
// bad configuration row never stops the parks registry.
//
//   goalRewards               100:[rewardA,rewardB],250:[rewardC]
//   tokens                    5:actionA(TOKEN_KEY),3-30:actionB(TOKEN_KEY_B)   (tokens[-limit]:action(key))
//   unlockableBuildingIds     {buildingA:3},{buildingB:5}
//   buildingReusingTemplates  {currentParkBuildingId:otherParkBuildingId},...
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/types/ParkGoal.h"
#include "Game/parks/ParkInfo.h"

namespace Bustlefield::ParksSystem {

class ParksParser {
public:
    ParksParser() = delete;

    static std::vector<ParkGoal> ParseGoals(std::string_view text, std::string* error = nullptr);
    static std::vector<ParkToken> ParseTokens(std::string_view text, std::string* error = nullptr);
    // Building id -> number of areas after which it unlocks.
    static std::map<std::string, int32_t> ParseUnlockableBuildings(std::string_view text, std::string* error = nullptr);
    // The other park's building id -> this park's building id that reuses its visual.
    static std::map<std::string, std::string> ParseBuildingsReusingTemplates(std::string_view text,
                                                                            std::string* error = nullptr);

    // An optionally signed decimal 32-bit number with blanks around it; false
    // with a reason in `error` otherwise.
    static bool ParseInt32(std::string_view text, int32_t& out, std::string& error);
};

}  // namespace Bustlefield::ParksSystem

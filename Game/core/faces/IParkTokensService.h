#pragma once
// The special-park token service as the rest of the game sees it: the
// current park's token total and booster, the notices of a park change and
// of each gain, and the switch the park's freeze turns off. Main thread only.
#include <cstdint>
#include <string>

#include "Game/core/clock/CallbackChain.h"

namespace Bustlefield::ParkFeatures {

class IParkTokensService {
public:
    virtual ~IParkTokensService() = default;
    // The current park changed; true when it has at least one token rule.
    virtual Clock::CallbackChain<bool>& SetupParkTokens() = 0;
    // After every gain: the rule's text key, the tokens added and the new total.
    virtual Clock::CallbackChain<const std::string&, int32_t, int32_t>& TokensUpdated() = 0;
    // After a token booster was applied: the new multiplier.
    virtual Clock::CallbackChain<float>& TokensBoosterUpdated() = 0;
    // The current park's booster multiplier and total (1 and 0 without a park record).
    virtual float TokensBoosterCurrentPark() const = 0;
    virtual int32_t TokensCurrentPark() const = 0;
    // While off, park actions win no tokens (AddTokens still adds).
    virtual void EnableTokenUpdates(bool enable) = 0;
    // Adds to the current park; false when the action had reached its limit.
    // An empty action id adds without a limit and keeps no per-action record.
    virtual bool AddTokens(const std::string& tokensKeyId, int32_t tokensToIncrease, const std::string& parkActionId) = 0;
    // Raises the current park's total to what its per-action records and its park prove; never lowers it.
    virtual void AmendParkTokenValue() = 0;
};

}  // namespace Bustlefield::ParkFeatures

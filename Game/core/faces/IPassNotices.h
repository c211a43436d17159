#pragma once
// The season pass's start and its acknowledged end, as the park's presentation
// hears them (the entrance wears the pass's gate while it runs). The pass
// manager raises them; a listener joins with its own address as owner and
// leaves with Remove(owner) before it goes.
//
//   notices->PassAvailable().Add(this, [this] { SetGateVisuals(); });
#include "Game/core/clock/CallbackChain.h"

namespace Bustlefield::Tasks {

class IPassNotices {
public:
    using Notice = Clock::CallbackChain<>;
    virtual ~IPassNotices() = default;
    // The pass was set up for the first time.
    virtual Notice& PassAvailable() = 0;
    // The result popup acknowledged the end.
    virtual Notice& PassCountdownFinished() = 0;
};

}  // namespace Bustlefield::Tasks

#pragma once
// The player's session, paused or running: the game clock runs and the stay
// is measured only while it runs. The session service owns it; the analytics
// tracker starts it when it comes up.

namespace Bustlefield::Lifecycle {

class ISessionState {
public:
    virtual ~ISessionState() = default;
    virtual void SetSessionState(bool paused) = 0;
    virtual bool sessionPaused() const = 0;
};

}  // namespace Bustlefield::Lifecycle

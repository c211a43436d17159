#pragma once
// The guest login as the rest of the game asks for it: the player's login
// id, the version the client logs in with, a fresh login, and the last reply
// of the user-data query. The project context binds the one login object
// (made by the first scene) to it; a component takes it in its Construct
// method or from its creator, so a test can hand in its own.
#include <functional>
#include <string>

#include "Game/platform_bridge/LoginReturnData.h"

namespace Qn {

class IPlayerLogin {
public:
    virtual ~IPlayerLogin() = default;
    // Empty before the first login.
    virtual std::string LoginId() const = 0;
    virtual std::string Version() const = 0;
    // Starts the guest login; the action runs after a successful login.
    virtual void Login(std::function<void()> afterLogin) = 0;
    // The user-data query's last reply; the save's first load reads and clears it.
    virtual LoginReturnData& LastQueryReply() = 0;
};

}  // namespace Qn

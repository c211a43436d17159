#pragma once
// A condition of the event-to-action bridge (`Game/screens/bridge/`): a scene
// component asked, when a mapped event arrives, whether its mapping may run.
// It lives this low so that any feature's scene components can be one (the
// tutorial's step condition is), while the bridge finds them by this class on
// the objects a mapping names.
#include "Engine/Core/GameObject.h"

namespace Bustlefield::Logic {

class IGameEventCondition {
public:
    virtual ~IGameEventCondition() = default;
    virtual bool CheckCondition() = 0;
};

// A condition is a component: it follows its events while enabled.
class GameEventCondition : public Engine::Behaviour, public IGameEventCondition {};

}  // namespace Bustlefield::Logic

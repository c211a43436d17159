#pragma once
#include <string>

namespace Engine {
class Transform;
}

namespace Qn::Extend {

class Sys {
public:
    // A direct child of that name first, then each child's subtree in order.
    static Engine::Transform* FindChild(Engine::Transform* trans, const std::string& goName);
};

}  // namespace Qn::Extend

/*
 * Searches a transform's descendants by object name; the starting transform itself is not
 * compared, and null means no match.
 */
#include "Game/platform_bridge/Extend/Sys.h"

#include "Engine/Core/GameObject.h"

namespace Qn::Extend {

Engine::Transform* Sys::FindChild(Engine::Transform* trans, const std::string& goName) {
    if (!trans) return nullptr;
    for (auto* child : trans->children())
        if (child->gameObject()->name() == goName) return child;
    for (auto* child : trans->children())
        if (auto* hit = FindChild(child, goName)) return hit;
    return nullptr;
}

}  // namespace Qn::Extend

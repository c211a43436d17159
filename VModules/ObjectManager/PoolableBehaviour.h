#pragma once
// What pooled things are told over their life: made once (OnCreated), then
// for each use handed out (OnInstantiated) and taken back (OnBeforeRecycle,
// OnAfterRecycle). A reused object is not constructed again, so each pooled
// kind prepares itself for a new use in OnInstantiated.
#include <cstddef>
#include <cstdint>

#include "Engine/Core/GameObject.h"

namespace VModules::ObjectManager {

class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;
    virtual void OnCreated() = 0;
    virtual void OnInstantiated() = 0;
    virtual void OnBeforeRecycle() = 0;
    virtual void OnAfterRecycle() = 0;
};

// A pooled scene component (visitors, effects, floating messages, ...).
class PoolableBehaviour : public Engine::Behaviour, public IPoolableObject {
public:
    void OnCreated() override {}
    void OnInstantiated() override {}
    void OnBeforeRecycle() override {}
    void OnAfterRecycle() override {}

    int32_t templateId = 0;  // the template it was made from, set by the pool
    bool isInPool = false;   // true while it lies on its pool's free list
    size_t inUseSlot = 0;    // where its pool lists it while in use (set by the pool)
};

}  // namespace VModules::ObjectManager

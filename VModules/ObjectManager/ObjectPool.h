#pragma once
// Pools of reusable objects, so that frequently shown things are taken from a
// free list instead of being built and destroyed each time. Two kinds: scene
// components made from an object template, pooled by template, and plain
// objects, pooled by their concrete type. A pool grows by one whenever its
// free list is empty; nothing is made in advance. The free list is a stack:
// the object returned last is reused first. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Ref.h"
#include "VModules/ObjectManager/PoolableBehaviour.h"

namespace VModules::ObjectManager {

class ObjectPool {
public:
    // An object template; the pool's key is the template object itself (its
    // identity), not its address or the kind it builds.
    using Template = std::shared_ptr<const Engine::Assets::Prefab>;

    // A component of kind T from the template's pool: the last one returned,
    // or a new copy of the template when none is free (OnCreated runs only
    // then). It is put under parent (the scene root when none), keeping its
    // world position when worldPositionStays, made active, and told
    // OnInstantiated. Null, with an error logged, for a missing template or
    // one that does not build a T. A new copy is first handed to `made`
    // (when given), before OnCreated: the caller's injection container fills
    // the copy's dependencies there, so that its hooks already have them.
    using MadeHook = std::function<void(Engine::GameObject*)>;
    template <class T>
    static T* Get(const Template& templateObject, Engine::Transform* parent = nullptr, bool worldPositionStays = false,
                  const MadeHook& made = {}) {
        static_assert(std::is_base_of_v<PoolableBehaviour, T>, "pooled components derive from PoolableBehaviour");
        return dynamic_cast<T*>(GetBehaviour(templateObject, parent, worldPositionStays,
                                             [](Engine::GameObject* g) -> PoolableBehaviour* { return g->GetComponent<T>(); },
                                             made));
    }

    // Takes a component back: OnBeforeRecycle, under the pool root (its local
    // position, rotation and scale kept), inactive, on the free stack,
    // OnAfterRecycle. Nothing happens for an absent or destroyed object, one
    // without a pool, or one that is not in use (a second return included).
    static void Recycle(PoolableBehaviour* object);

    // Destroys every component of the template's pool, in use or free, and
    // forgets the pool; no hooks run. Its name entry goes in any case.
    static void PurgeCollection(int32_t templateId);
    // Empties every pool of both kinds.
    static void Clear();

    // A plain object of type T from its pool, or a new one (OnCreated);
    // OnInstantiated runs in both cases.
    template <class T>
    static std::shared_ptr<T> Get() {
        static_assert(std::is_base_of_v<IPoolableObject, T>, "pooled objects implement IPoolableObject");
        return std::static_pointer_cast<T>(GetObject(std::type_index(typeid(T)), [] { return std::make_shared<T>(); }));
    }
    // Takes a plain object back (OnBeforeRecycle, free stack, OnAfterRecycle);
    // nothing for an absent object, one without a pool or one not in use.
    static void Recycle(IPoolableObject* object);

    // Destroys one component wherever it is listed (in use or free), keeping
    // the order of the other free objects; destroyed even when unlisted.
    static void Purge(PoolableBehaviour* object);
    // Returns every component of one pool in use, in hand-out order.
    static void RecycleCollection(int32_t templateId);
    // Returns everything in use, last handed out first.
    static void RecycleBehaviours();
    static void RecycleClasses();
    static void RecycleAll();
    static void PurgeClasses();
    static void PurgeBehaviours();

    // The template's id: the same for the same template object for the run.
    static int32_t TemplateId(const Template& templateObject);

    // What the pools hold (for tests and diagnostics).
    static bool HasPool(int32_t templateId);
    static size_t FreeCount(int32_t templateId);
    static size_t InUseCount(int32_t templateId);
    template <class T>
    static size_t FreeObjectCount() { return FreeObjectCount(std::type_index(typeid(T))); }
    static size_t FreeObjectCount(std::type_index type);
    static const std::string* TemplateName(int32_t templateId);
    static Engine::Transform* PoolContainer();

private:
    // Sweeps the pools of templates no longer loaded (see TemplateId).
    static void LetGoOfGoneTemplates();
    // In use: keyed by the object for a constant-time return whatever the
    // number handed out; the hand-out number keeps the hand-out order for the
    // rare walks that need it.
    struct InUseObject {
        std::shared_ptr<IPoolableObject> object;
        uint64_t handedOut = 0;
    };
    struct InUseBehaviour {
        Engine::Ref<PoolableBehaviour> object;
        PoolableBehaviour* raw = nullptr;  // compared only, never followed: the entry's identity
        uint64_t handedOut = 0;
    };
    struct PoolableObjectCollection {
        std::vector<std::shared_ptr<IPoolableObject>> pool;  // free, last returned on top (back)
        std::unordered_map<IPoolableObject*, InUseObject> inUse;
        std::vector<std::shared_ptr<IPoolableObject>> InUseInOrder() const;
    };
    struct PoolableBehaviourCollection {
        int32_t templateId = 0;
        std::vector<Engine::Ref<PoolableBehaviour>> pool;  // free, top at the back
        // Unordered: each object knows its slot, and a return moves the last
        // entry into the freed one. An entry whose object died behind the
        // pool's back stays until the pool is purged.
        std::vector<InUseBehaviour> inUse;
        static constexpr size_t kNotInUse = static_cast<size_t>(-1);
        // The slot of the object when it is listed in use here, else kNotInUse.
        size_t SlotOf(const PoolableBehaviour* object) const;
        void RemoveSlot(size_t slot);
        // Drops the entries of objects that died behind the pool's back (their
        // scene or the world gone): each handle still holds the memory its
        // object was made in. Done when the list has doubled since the last
        // sweep, so a hand-out pays for it in constant time on average.
        void SweepDead();
        size_t sweepAt = kFirstSweep;
        static constexpr size_t kFirstSweep = 64;
        std::vector<Engine::Ref<PoolableBehaviour>> InUseInOrder() const;
    };

    static PoolableBehaviour* GetBehaviour(const Template& templateObject, Engine::Transform* parent, bool worldPositionStays,
                                           const std::function<PoolableBehaviour*(Engine::GameObject*)>& find,
                                           const MadeHook& made);
    static std::shared_ptr<IPoolableObject> GetObject(std::type_index type,
                                                      const std::function<std::shared_ptr<IPoolableObject>()>& make);

    static inline Engine::Ref<Engine::GameObject> m_poolObject;
    static inline std::unordered_map<std::type_index, PoolableObjectCollection> m_classPool;
    static inline std::map<int32_t, PoolableBehaviourCollection> m_behaviourPool;
    static inline std::map<int32_t, std::string> m_behaviourNames;
    static inline std::map<std::weak_ptr<const Engine::Assets::Prefab>, int32_t,
                           std::owner_less<std::weak_ptr<const Engine::Assets::Prefab>>>
        m_templateIds;
    static inline int32_t m_nextTemplateId = 1;
    static inline uint64_t m_handOuts = 0;
};

}  // namespace VModules::ObjectManager

/*
 * Hands out reusable objects and takes them back, in two separate families: scene behaviours
 * pooled by template id, and plain objects pooled by their type. A hand-out takes the most
 * recently freed object or makes a new one, lists it as in use and runs OnInstantiated; Recycle
 * moves it from the in-use list to the free list between its two hooks. Both families draw
 * hand-out numbers from one counter, which lets bulk operations walk objects in hand-out order.
 * Purging drops pools without running the recycle hooks, and for behaviours it also destroys the
 * game objects.
 */
#include "VModules/ObjectManager/ObjectPool.h"

#include <algorithm>

#include "Engine/Core/Log.h"

namespace VModules::ObjectManager {

namespace {
// Tolerates handles whose object has already died, so the purge loops need not check them.
void DestroyObjectOf(const Engine::Ref<PoolableBehaviour>& ref) {
    if (auto* b = ref.Get())
        if (auto* g = b->gameObject(); g && !g->IsDestroyed()) Engine::GameObject::Destroy(g);
}
}  // namespace

Engine::Transform* ObjectPool::PoolContainer() {
    // Made at first use and kept across scene changes; made again if a reset
    // of the world took it away.
    if (!m_poolObject) {
        auto* root = Engine::GameObject::Create("ObjectPool");
        Engine::GameObject::DontDestroyOnLoad(root);
        m_poolObject = Engine::Ref<Engine::GameObject>(root);
    }
    return m_poolObject->transform();
}

int32_t ObjectPool::TemplateId(const Template& templateObject) {
    // Id 0 stands for no template.
    if (!templateObject) return 0;
    auto [it, added] = m_templateIds.try_emplace(templateObject, m_nextTemplateId);
    if (added) {
        ++m_nextTemplateId;
        // The entry just added survives this sweep, because the caller still holds its template,
        // so `it` can be used afterwards.
        LetGoOfGoneTemplates();
    }
    return it->second;
}

void ObjectPool::LetGoOfGoneTemplates() {
    // A template let go of (its scene's assets unloaded) is never asked for
    // again, so its objects that died with their scene are never swept by a
    // hand-out: they are swept here, when a new template comes (a scene
    // loading), and the pool of such a template goes once nothing it holds lives.
    for (auto t = m_templateIds.begin(); t != m_templateIds.end();) {
        if (!t->first.expired()) {
            ++t;
            continue;
        }
        const int32_t id = t->second;
        auto c = m_behaviourPool.find(id);
        if (c != m_behaviourPool.end()) {
            auto& collection = c->second;
            collection.SweepDead();
            std::erase_if(collection.pool, [](const Engine::Ref<PoolableBehaviour>& r) { return !r; });
            // Recycle finds the pool through the object's templateId, so a pool with anything
            // alive in it must outlast its template.
            if (!collection.inUse.empty() || !collection.pool.empty()) {
                ++t;
                continue;
            }
            m_behaviourPool.erase(c);
        }
        m_behaviourNames.erase(id);
        t = m_templateIds.erase(t);
    }
}

// Returns null, with an error logged and nothing listed as in use, when there is no template or
// the copy lacks the wanted component. OnCreated runs once, when the object is built, while
// OnInstantiated runs at every hand-out.
PoolableBehaviour* ObjectPool::GetBehaviour(const Template& templateObject, Engine::Transform* parent, bool worldPositionStays,
                                            const std::function<PoolableBehaviour*(Engine::GameObject*)>& find,
                                            const MadeHook& made) {
    if (!templateObject) {
        Engine::Log::Error("ObjectPool: Get without a template");
        return nullptr;
    }
    const int32_t key = TemplateId(templateObject);
    m_behaviourNames.try_emplace(key, templateObject->address());

    auto& collection = m_behaviourPool[key];
    PoolableBehaviour* object = nullptr;
    while (!collection.pool.empty() && !object) {
        // A free object destroyed behind the pool's back (a world reset) is skipped.
        object = collection.pool.back().Get();
        collection.pool.pop_back();
        if (object && object->IsDestroyed()) object = nullptr;
    }
    if (object) {
        object->templateId = key;
        object->transform()->SetParent(parent, worldPositionStays);
    } else {
        Engine::GameObject* copy = templateObject->Instantiate(nullptr);
        object = copy ? find(copy) : nullptr;
        if (!object) {
            Engine::Log::Error("ObjectPool: the template " + templateObject->address() + " does not build the pooled component");
            if (copy) Engine::GameObject::Destroy(copy);
            return nullptr;
        }
        // Parented after building rather than during it, so worldPositionStays applies to a new
        // copy just as it does to a reused one.
        copy->transform()->SetParent(parent, worldPositionStays);
        object->templateId = key;
        if (made) made(copy);
        object->OnCreated();
    }
    collection.templateId = key;
    // The sweep renumbers slots and shortens the list, so it has to come before this object's slot
    // is chosen.
    if (collection.inUse.size() >= collection.sweepAt) collection.SweepDead();
    // The current size is the index the entry gets from the push_back that follows; SlotOf depends
    // on the two agreeing.
    object->inUseSlot = collection.inUse.size();
    collection.inUse.push_back(InUseBehaviour{Engine::Ref<PoolableBehaviour>(object), object, ++m_handOuts});
    object->gameObject()->SetActive(true);
    object->isInPool = false;
    // The hook comes last and finds the object active, parented and listed as in use.
    object->OnInstantiated();
    return object;
}

// Does nothing for an object that is null, destroyed or not in use, so recycling twice is harmless
// to the lists.
void ObjectPool::Recycle(PoolableBehaviour* object) {
    if (!object || object->IsDestroyed() || !object->gameObject()) return;
    auto it = m_behaviourPool.find(object->templateId);
    if (it == m_behaviourPool.end()) return;
    const size_t slot = it->second.SlotOf(object);
    if (slot == PoolableBehaviourCollection::kNotInUse) return;
    // Leaves the in-use list before any hook runs, so a Recycle of the same object from inside a
    // hook finds no slot and returns.
    it->second.RemoveSlot(slot);

    object->OnBeforeRecycle();
    // The container is kept across scene changes, and the parked object with it.
    object->transform()->SetParent(PoolContainer(), false);
    object->gameObject()->SetActive(false);
    // The flag, cleared at hand-out, keeps one object from entering the free list twice.
    if (!object->isInPool) it->second.pool.emplace_back(object);
    object->isInPool = true;
    object->OnAfterRecycle();
}

// Destroys objects in use as well as free ones. The template's entry in m_templateIds stays, so
// asking for the same template again gives the same id and a new pool.
void ObjectPool::PurgeCollection(int32_t templateId) {
    auto it = m_behaviourPool.find(templateId);
    if (it != m_behaviourPool.end()) {
        for (const auto& r : it->second.InUseInOrder()) DestroyObjectOf(r);
        it->second.inUse.clear();
        while (!it->second.pool.empty()) {
            DestroyObjectOf(it->second.pool.back());
            it->second.pool.pop_back();
        }
        m_behaviourPool.erase(it);
    }
    m_behaviourNames.erase(templateId);
}

void ObjectPool::PurgeBehaviours() {
    // Keys are copied first, because PurgeCollection erases from the map this loop would be
    // walking.
    std::vector<int32_t> keys;
    for (const auto& [k, _] : m_behaviourPool) keys.push_back(k);
    for (int32_t k : keys) PurgeCollection(k);
    m_behaviourPool.clear();
    m_behaviourNames.clear();
}

// Drops the pool's shared pointers only. An object still held elsewhere lives on, and recycling it
// later does nothing, as it is no longer listed.
void ObjectPool::PurgeClasses() {
    for (auto& [_, c] : m_classPool) {
        c.inUse.clear();
        c.pool.clear();
    }
    m_classPool.clear();
}

void ObjectPool::Clear() {
    PurgeClasses();
    PurgeBehaviours();
}

// `type` must be the object's own dynamic type, since Recycle looks the pool up by typeid of the
// object. `make` must return an object, because OnCreated is called on its result directly.
std::shared_ptr<IPoolableObject> ObjectPool::GetObject(std::type_index type,
                                                       const std::function<std::shared_ptr<IPoolableObject>()>& make) {
    auto& collection = m_classPool[type];
    std::shared_ptr<IPoolableObject> object;
    if (!collection.pool.empty()) {
        object = std::move(collection.pool.back());
        collection.pool.pop_back();
    } else {
        object = make();
        object->OnCreated();
    }
    collection.inUse.insert_or_assign(object.get(), InUseObject{object, ++m_handOuts});
    object->OnInstantiated();
    return object;
}

void ObjectPool::Recycle(IPoolableObject* object) {
    if (!object) return;
    auto it = m_classPool.find(std::type_index(typeid(*object)));
    if (it == m_classPool.end()) return;
    auto& inUse = it->second.inUse;
    auto pos = inUse.find(object);
    if (pos == inUse.end()) return;
    // Holds the object while its in-use entry, perhaps its last owner, is erased.
    auto kept = std::move(pos->second.object);
    inUse.erase(pos);
    kept->OnBeforeRecycle();
    it->second.pool.push_back(kept);
    kept->OnAfterRecycle();
}

// Searches by identity in the in-use and free lists alike, then destroys the game object even if
// no pool knew it. Several collections may have an entry at the object's slot number, but SlotOf
// accepts only the one that holds this object.
void ObjectPool::Purge(PoolableBehaviour* object) {
    if (!object) return;
    auto same = [&](const Engine::Ref<PoolableBehaviour>& r) { return r.Get() == object; };
    for (auto& [_, c] : m_behaviourPool) {
        if (size_t slot = c.SlotOf(object); slot != PoolableBehaviourCollection::kNotInUse) {
            c.RemoveSlot(slot);
            break;
        }
        auto free = std::find_if(c.pool.begin(), c.pool.end(), same);
        if (free != c.pool.end()) {
            c.pool.erase(free);  // the other free objects keep their order
            break;
        }
    }
    if (auto* g = object->gameObject(); g && !object->IsDestroyed() && !g->IsDestroyed()) Engine::GameObject::Destroy(g);
}

void ObjectPool::RecycleCollection(int32_t templateId) {
    auto it = m_behaviourPool.find(templateId);
    if (it == m_behaviourPool.end()) return;
    // Walks a copy, since Recycle reorders the in-use list. The oldest goes back first: with A, B,
    // C handed out, the free list ends in C, and C is the next one reused.
    for (const auto& r : it->second.InUseInOrder()) Recycle(r.Get());
}

void ObjectPool::RecycleBehaviours() {
    // Handles from all pools are gathered before the first Recycle, because its hooks may change
    // the pools. An object destroyed meanwhile yields null, which Recycle ignores.
    std::vector<Engine::Ref<PoolableBehaviour>> all;
    for (const auto& [_, c] : m_behaviourPool) {
        auto order = c.InUseInOrder();
        // Newest first, the reverse of RecycleCollection: A, B, C go back as C, B, A, so A is on
        // top of the free list and is reused first.
        all.insert(all.end(), order.rbegin(), order.rend());
    }
    for (const auto& r : all) Recycle(r.Get());
}

void ObjectPool::RecycleClasses() {
    // Shared pointers keep the objects alive through the loop, whatever the hooks do to the pools.
    std::vector<std::shared_ptr<IPoolableObject>> all;
    for (const auto& [_, c] : m_classPool) {
        auto order = c.InUseInOrder();
        all.insert(all.end(), order.rbegin(), order.rend());
    }
    for (const auto& p : all) Recycle(p.get());
}

void ObjectPool::RecycleAll() {
    RecycleClasses();
    RecycleBehaviours();
}

std::vector<std::shared_ptr<IPoolableObject>> ObjectPool::PoolableObjectCollection::InUseInOrder() const {
    std::vector<const InUseObject*> entries;
    entries.reserve(inUse.size());
    // The map is keyed by address, which says nothing about age, so the order is rebuilt from the
    // hand-out numbers.
    for (const auto& [_, e] : inUse) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->handedOut < b->handedOut; });
    std::vector<std::shared_ptr<IPoolableObject>> out;
    out.reserve(entries.size());
    for (auto* e : entries) out.push_back(e->object);
    return out;
}

size_t ObjectPool::PoolableBehaviourCollection::SlotOf(const PoolableBehaviour* object) const {
    // The stored slot is a hint only: it is not reset when the object leaves the list, so it may
    // be out of range or belong to another object by now.
    const size_t slot = object->inUseSlot;
    // The raw pointer tells an entry of this object from one of an earlier
    // object at the same address; the handle tells whether it is still alive.
    if (slot < inUse.size() && inUse[slot].raw == object && inUse[slot].object.Get() == object) return slot;
    return kNotInUse;
}

// Fills the gap with the last entry instead of shifting the rest. Removing slot 1 from A, B, C, D
// leaves A, D, C, and D must be told its new slot 1 or SlotOf would no longer find it.
void ObjectPool::PoolableBehaviourCollection::RemoveSlot(size_t slot) {
    if (slot + 1 != inUse.size()) {
        inUse[slot] = std::move(inUse.back());
        if (auto* moved = inUse[slot].object.Get()) moved->inUseSlot = slot;
    }
    inUse.pop_back();
}

void ObjectPool::PoolableBehaviourCollection::SweepDead() {
    // The hand-out numbers keep the order the walks need; the slots carry none.
    size_t kept = 0;
    for (size_t i = 0; i < inUse.size(); ++i) {
        PoolableBehaviour* alive = inUse[i].object.Get();
        if (!alive) continue;
        // Living entries move down over dead ones: A, dead, C becomes A, C, with C now at slot 1.
        // The test avoids moving an entry onto itself.
        if (kept != i) inUse[kept] = std::move(inUse[i]);
        alive->inUseSlot = kept++;
    }
    inUse.resize(kept);
    // Doubling keeps sweeps rare as the list grows: with 100 left alive, the next hand-out sweep
    // waits for at least 200 entries.
    sweepAt = std::max(kFirstSweep, 2 * kept);
}

// The handles may include dead objects that have not been swept, so callers must accept a null
// Get.
std::vector<Engine::Ref<PoolableBehaviour>> ObjectPool::PoolableBehaviourCollection::InUseInOrder() const {
    std::vector<const InUseBehaviour*> entries;
    entries.reserve(inUse.size());
    for (const auto& e : inUse) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->handedOut < b->handedOut; });
    std::vector<Engine::Ref<PoolableBehaviour>> out;
    out.reserve(entries.size());
    for (auto* e : entries) out.push_back(e->object);
    return out;
}

bool ObjectPool::HasPool(int32_t templateId) { return m_behaviourPool.count(templateId) > 0; }

size_t ObjectPool::FreeCount(int32_t templateId) {
    auto it = m_behaviourPool.find(templateId);
    return it == m_behaviourPool.end() ? 0 : it->second.pool.size();
}

// Counts entries, including those of destroyed objects that no sweep has removed yet.
size_t ObjectPool::InUseCount(int32_t templateId) {
    auto it = m_behaviourPool.find(templateId);
    return it == m_behaviourPool.end() ? 0 : it->second.inUse.size();
}

size_t ObjectPool::FreeObjectCount(std::type_index type) {
    auto it = m_classPool.find(type);
    return it == m_classPool.end() ? 0 : it->second.pool.size();
}

// The pointer leads into the map and holds until that pool is purged or its template is let go.
const std::string* ObjectPool::TemplateName(int32_t templateId) {
    auto it = m_behaviourNames.find(templateId);
    return it == m_behaviourNames.end() ? nullptr : &it->second;
}

}  // namespace VModules::ObjectManager

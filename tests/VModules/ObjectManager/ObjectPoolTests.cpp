/*
 * Exercises the object pool with components built from templates and with plain objects pooled by
 * type, then the list helper and the instance locator that work beside it. Get either builds an
 * object or takes a parked one, and Recycle parks it under the pool's container. Hooks write into
 * a shared log or into counters, which lets the tests tell building from reuse. Pool and world are
 * static, so the fixture empties both around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "VModules/ObjectManager/InstanceLocator.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "VModules/ObjectManager/TemplatePoolListHelper.h"

using namespace VModules::ObjectManager;
using Engine::GameObject;
using Engine::Ref;

namespace {

// Shared by all Effect objects. Tests clear it just before the step they examine, so that only the
// hooks of that step remain.
std::vector<std::string> g_hooks;

struct Effect : PoolableBehaviour {
    void OnCreated() override { g_hooks.push_back("created"); }
    void OnInstantiated() override { g_hooks.push_back("instantiated"); }
    void OnBeforeRecycle() override { g_hooks.push_back("beforeRecycle"); }
    void OnAfterRecycle() override { g_hooks.push_back("afterRecycle"); }
};

// A pooled type that is no component. It counts per instance, so a test can tell a reused object
// from a new one.
struct Counter : IPoolableObject {
    int created = 0, instantiated = 0, recycled = 0;
    void OnCreated() override { ++created; }
    void OnInstantiated() override { ++instantiated; }
    void OnBeforeRecycle() override { ++recycled; }
    void OnAfterRecycle() override {}
};

// Each call makes a separate template, even for the same address. The address is captured by value
// because the builder runs later, when the pool asks for an object.
ObjectPool::Template MakeTemplate(const std::string& address) {
    return std::make_shared<Engine::Assets::Prefab>(address, [address](Engine::Transform* parent) {
        auto* g = GameObject::Create(address, parent);
        // An offset from the origin, so that keeping the local position and keeping the world
        // position give different results under a moved parent.
        g->transform()->SetLocalPosition({1, 2, 0});
        g->AddComponent<Effect>();
        return g;
    });
}

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        ObjectPool::Clear();
        // Cleared last, so hooks that run while the leftovers are emptied do not show up in the
        // test.
        g_hooks.clear();
    }
    void TearDown() override {
        // The pool drops its objects while the world they live in still exists.
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
    }
};

}  // namespace

TEST_F(ObjectPoolTest, FirstGetBuildsACopyThenReuseRunsOnlyTheReuseHook) {
    auto fx = MakeTemplate("Fx/Sparkle");
    auto* parent = GameObject::Create("Park")->transform();

    Effect* first = ObjectPool::Get<Effect>(fx, parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"created", "instantiated"}));
    EXPECT_EQ(first->transform()->parent(), parent);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // The object carries the id of its template, which leads Recycle back to the right pool.
    EXPECT_EQ(first->templateId, ObjectPool::TemplateId(fx));

    g_hooks.clear();
    // Moved away from the template's (1, 2), so the check after recycling shows that the position
    // is neither reset nor recomputed for the new parent.
    first->transform()->SetLocalPosition({5, 6, 0});
    ObjectPool::Recycle(first);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"beforeRecycle", "afterRecycle"}));
    EXPECT_TRUE(first->isInPool);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->parent(), ObjectPool::PoolContainer());
    EXPECT_EQ(first->transform()->localPosition(), (Engine::Vector3{5, 6, 0}));  // local values kept

    g_hooks.clear();
    Effect* again = ObjectPool::Get<Effect>(fx, parent);
    EXPECT_EQ(again, first);
    // No "created" this time: that hook runs once in an object's life, while "instantiated" runs
    // at each hand-out.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"instantiated"}));
    EXPECT_FALSE(again->isInPool);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->transform()->parent(), parent);
}

TEST_F(ObjectPoolTest, FreeListIsAStackAndGrowsOnlyWhenEmpty) {
    auto fx = MakeTemplate("Fx/Coin");
    Effect* a = ObjectPool::Get<Effect>(fx);
    Effect* b = ObjectPool::Get<Effect>(fx);
    EXPECT_NE(a, b);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    const int32_t id = ObjectPool::TemplateId(fx);
    EXPECT_EQ(ObjectPool::FreeCount(id), 2u);
    EXPECT_EQ(ObjectPool::Get<Effect>(fx), b);  // returned last, reused first
    EXPECT_EQ(ObjectPool::Get<Effect>(fx), a);
    g_hooks.clear();
    EXPECT_NE(ObjectPool::Get<Effect>(fx), nullptr);
    // Both parked objects are out again, so the free list is empty and the third request has to
    // build. "created" as the first hook proves it.
    EXPECT_EQ(g_hooks.front(), "created");
    EXPECT_EQ(ObjectPool::InUseCount(id), 3u);
}

TEST_F(ObjectPoolTest, ReturningTwiceOrReturningAStrangerDoesNothing) {
    auto fx = MakeTemplate("Fx/Toss");
    Effect* e = ObjectPool::Get<Effect>(fx);
    ObjectPool::Recycle(e);
    g_hooks.clear();
    ObjectPool::Recycle(e);
    EXPECT_TRUE(g_hooks.empty());
    // Still one entry. A second one for the same object would let two later callers receive it at
    // once.
    EXPECT_EQ(ObjectPool::FreeCount(ObjectPool::TemplateId(fx)), 1u);

    // Made outside the pool: stays active under its parent.
    auto* parent = GameObject::Create("Stand")->transform();
    auto* stranger = GameObject::Create("Stranger", parent)->AddComponent<Effect>();
    // The stranger carries a valid template id, yet the pool goes by its own record of what it
    // handed out and leaves it alone.
    stranger->templateId = ObjectPool::TemplateId(fx);
    ObjectPool::Recycle(stranger);
    ObjectPool::Recycle(static_cast<PoolableBehaviour*>(nullptr));
    EXPECT_TRUE(g_hooks.empty());
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(stranger->transform()->parent(), parent);
}

TEST_F(ObjectPoolTest, TwoTemplatesThatBuildTheSameThingHaveTwoPools) {
    auto one = MakeTemplate("Visitors/Visitor");
    auto two = MakeTemplate("Visitors/Visitor");
    Effect* a = ObjectPool::Get<Effect>(one);
    // Parked on purpose: if pools were shared by address, the next request would hand this object
    // out again.
    ObjectPool::Recycle(a);
    Effect* b = ObjectPool::Get<Effect>(two);
    EXPECT_NE(a, b);
    EXPECT_NE(ObjectPool::TemplateId(one), ObjectPool::TemplateId(two));
    EXPECT_EQ(ObjectPool::TemplateId(one), ObjectPool::TemplateId(one));
    EXPECT_EQ(ObjectPool::FreeCount(ObjectPool::TemplateId(one)), 1u);
    // TemplateName gives a pointer, which is null for an id without a name entry, so it may be
    // dereferenced only when the name is known to exist.
    EXPECT_EQ(*ObjectPool::TemplateName(ObjectPool::TemplateId(two)), "Visitors/Visitor");
}

TEST_F(ObjectPoolTest, ClearDestroysEverythingAndTheNextGetStartsAfresh) {
    auto fx = MakeTemplate("Fx/Emotion");
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards, which
    // a raw pointer cannot.
    Ref<Effect> inUse(ObjectPool::Get<Effect>(fx));
    Ref<Effect> free(ObjectPool::Get<Effect>(fx));
    ObjectPool::Recycle(free.Get());
    auto plain = ObjectPool::Get<Counter>();

    ObjectPool::Clear();
    Engine::World::Instance().RunFrame();  // destruction lands at the end of the frame
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(free);
    // Asking for the template's id brings back neither the pool nor the name entry; only the next
    // Get does.
    EXPECT_FALSE(ObjectPool::HasPool(ObjectPool::TemplateId(fx)));
    EXPECT_EQ(ObjectPool::TemplateName(ObjectPool::TemplateId(fx)), nullptr);

    g_hooks.clear();
    EXPECT_NE(ObjectPool::Get<Effect>(fx), nullptr);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"created", "instantiated"}));
    auto plainAgain = ObjectPool::Get<Counter>();
    // The old object is still held by plain, so a new one cannot turn up at the same address and
    // the comparison is reliable.
    EXPECT_NE(plainAgain, plain);
    EXPECT_EQ(plainAgain->created, 1);
}

TEST_F(ObjectPoolTest, PurgeCollectionDestroysOnePoolWithoutHooks) {
    auto visitors = MakeTemplate("Visitors/Generic");
    auto fx = MakeTemplate("Fx/Other");
    // One object stays in use and the other is parked, to show that purging a collection takes
    // both kinds.
    Ref<Effect> walking(ObjectPool::Get<Effect>(visitors));
    Ref<Effect> waiting(ObjectPool::Get<Effect>(visitors));
    ObjectPool::Recycle(waiting.Get());
    Ref<Effect> other(ObjectPool::Get<Effect>(fx));
    g_hooks.clear();

    ObjectPool::PurgeCollection(ObjectPool::TemplateId(visitors));
    Engine::World::Instance().RunFrame();
    // Purging is not recycling: the object in use goes without its recycle hooks being run.
    EXPECT_TRUE(g_hooks.empty());
    EXPECT_FALSE(walking);
    EXPECT_FALSE(waiting);
    EXPECT_TRUE(other);
    EXPECT_FALSE(ObjectPool::HasPool(ObjectPool::TemplateId(visitors)));

    // An id without a pool only loses its name entry.
    ObjectPool::PurgeCollection(12345);
    EXPECT_TRUE(ObjectPool::HasPool(ObjectPool::TemplateId(fx)));
}

TEST_F(ObjectPoolTest, AFreeObjectDestroyedBehindThePoolIsNotHandedOut) {
    auto fx = MakeTemplate("Fx/Fragile");
    Effect* e = ObjectPool::Get<Effect>(fx);
    ObjectPool::Recycle(e);
    // Takes effect at once, unlike the destruction at the end of the frame, so the free list now
    // holds an entry whose object is gone.
    GameObject::DestroyImmediate(e->gameObject());
    Effect* fresh = ObjectPool::Get<Effect>(fx);
    ASSERT_NE(fresh, nullptr);
    // The pointer e leads to a destroyed object by now, so the new one is judged by its own state.
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, PurgeTakesOneObjectOutKeepingTheOtherFreeOnesInOrder) {
    auto fx = MakeTemplate("Fx/Purge");
    Effect* a = ObjectPool::Get<Effect>(fx);
    Effect* b = ObjectPool::Get<Effect>(fx);
    Effect* c = ObjectPool::Get<Effect>(fx);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    ObjectPool::Recycle(c);
    // The free stack is a, b, c with c on top. Taking b out of the middle leaves a, c, so c is
    // handed out first and then a.
    ObjectPool::Purge(b);
    EXPECT_EQ(ObjectPool::Get<Effect>(fx), c);
    EXPECT_EQ(ObjectPool::Get<Effect>(fx), a);
}

TEST_F(ObjectPoolTest, RecycleAllReturnsEveryComponentAndPlainObject) {
    auto fx = MakeTemplate("Fx/All");
    // The results are dropped because the pool itself keeps track of what is in use, and
    // RecycleAll works from that record.
    ObjectPool::Get<Effect>(fx);
    ObjectPool::Get<Effect>(fx);
    auto counter = ObjectPool::Get<Counter>();
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::InUseCount(ObjectPool::TemplateId(fx)), 0u);
    EXPECT_EQ(ObjectPool::FreeCount(ObjectPool::TemplateId(fx)), 2u);
    EXPECT_EQ(counter->recycled, 1);
    // Plain objects have no template id, so their free list is looked up by type.
    EXPECT_EQ(ObjectPool::FreeObjectCount<Counter>(), 1u);
}

TEST_F(ObjectPoolTest, PlainObjectsArePooledByType) {
    auto c = ObjectPool::Get<Counter>();
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(c->instantiated, 1);
    ObjectPool::Recycle(c.get());
    // The object is already parked, so the hook does not run again and the count stays at 1.
    ObjectPool::Recycle(c.get());  // second return ignored
    EXPECT_EQ(c->recycled, 1);
    auto again = ObjectPool::Get<Counter>();
    EXPECT_EQ(again, c);
    EXPECT_EQ(again->created, 1);
    // Created once and handed out twice: the same object went through the pool.
    EXPECT_EQ(again->instantiated, 2);
}

TEST_F(ObjectPoolTest, TemplateWithoutThePooledComponentIsRefused) {
    // Builds a game object without an Effect, so there is no pooled component to return.
    auto bare = std::make_shared<Engine::Assets::Prefab>(
        "Fx/Bare", [](Engine::Transform* parent) { return GameObject::Create("Bare", parent); });
    Engine::Log::Capture log;
    EXPECT_EQ(ObjectPool::Get<Effect>(bare), nullptr);
    // A null template gives null as well, so callers have to check the result in both cases.
    EXPECT_EQ(ObjectPool::Get<Effect>(nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "does not build the pooled component"));
}

TEST_F(ObjectPoolTest, TemplateListHelperReturnsItsInstancesWhenRecycled) {
    auto fx = MakeTemplate("Fx/List");
    // The helper is itself a pooled plain object that keeps a list of the instances it handed out.
    auto list = ObjectPool::Get<TemplatePoolListHelper<Effect>>();
    list->RegisterTemplate(fx);
    Effect* a = list->GetNewInstance();
    Effect* b = list->GetNewInstance();
    EXPECT_TRUE(list->RecycleInstance(a));
    // The first return took the object off the helper's list, so the second finds nothing and
    // answers false.
    EXPECT_FALSE(list->RecycleInstance(a));
    // Parks the helper together with what it still has out, here b. It also forgets its template,
    // so whoever gets it next must register one before asking for instances.
    list->RecycleMe();
    EXPECT_TRUE(b->isInPool);
    EXPECT_FALSE(list->HasTemplate());
    EXPECT_TRUE(list->Instances().empty());
}

namespace {
struct Registry : IUniqueInstance {
    // Static, because it is read after the instance itself has been destroyed.
    static inline int destroyed = 0;
    int created = 0;
    void OnCreated() override { ++created; }
    void OnDestroyed() override { ++destroyed; }
};
// Both a component and a unique instance, so the locator has to create a game object to carry it,
// named after the type.
struct Director : Engine::Behaviour, IUniqueInstance {
    int created = 0;
    void OnCreated() override { ++created; }
    void OnDestroyed() override {}
};
}  // namespace

TEST_F(ObjectPoolTest, InstanceLocatorMakesOneInstancePerType) {
    // The fixture does not reset the locator, so instances from elsewhere are cleared here. The
    // counter is zeroed afterwards, so their destruction is not counted.
    InstanceLocator::Clear();
    Registry::destroyed = 0;
    Registry* r = InstanceLocator::Get<Registry>();
    EXPECT_EQ(InstanceLocator::Get<Registry>(), r);
    EXPECT_EQ(r->created, 1);
    Registry other;
    // The place is already taken by r, so a second instance of the type is refused rather than
    // replacing it.
    EXPECT_FALSE(InstanceLocator::RegisterInstance<Registry>(&other));

    Director* d = InstanceLocator::Get<Director>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), "Director");
    EXPECT_EQ(d->created, 1);

    EXPECT_TRUE(InstanceLocator::DestroyInstance<Registry>());
    // False tells that there was no instance left to destroy, and the counter confirms that the
    // hook ran only once.
    EXPECT_FALSE(InstanceLocator::DestroyInstance<Registry>());
    EXPECT_EQ(Registry::destroyed, 1);
    // Drops the Director before TearDown resets the world that holds its game object.
    InstanceLocator::Clear();
}

TEST_F(ObjectPoolTest, WorldPositionStaysDecidesWhereTheCopyLands) {
    auto fx = MakeTemplate("Fx/Placed");  // builds its object at (1, 2)
    auto* parent = GameObject::Create("Moved")->transform();
    parent->SetLocalPosition({10, 0, 0});

    // The parent stands at (10, 0). Without keeping the world position the copy stays at local (1,
    // 2), which is (11, 2) in the world. With it, the copy stays at (1, 2) in the world, which is
    // local (-9, 2).
    Effect* local = ObjectPool::Get<Effect>(fx, parent, false);
    EXPECT_EQ(local->transform()->localPosition(), (Engine::Vector3{1, 2, 0}));
    Effect* world = ObjectPool::Get<Effect>(fx, parent, true);
    EXPECT_EQ(world->transform()->position(), (Engine::Vector3{1, 2, 0}));

    // Reused: back under a parent, keeping the world position it had in the pool.
    ObjectPool::Recycle(world);
    auto* other = GameObject::Create("Other")->transform();
    other->SetLocalPosition({0, 5, 0});
    // Read after the return, since being moved under the container may change the world position.
    // This value is the one to be kept, not the one from before recycling.
    Engine::Vector3 inPool = world->transform()->position();
    Effect* again = ObjectPool::Get<Effect>(fx, other, true);
    ASSERT_EQ(again, world);
    EXPECT_EQ(again->transform()->position(), inPool);
}

TEST_F(ObjectPoolTest, ReturnsInAnyOrderKeepTheRestInHandOutOrderAndASecondReturnDoesNothing) {
    auto fx = MakeTemplate("Fx/Order");
    const int32_t id = ObjectPool::TemplateId(fx);
    std::vector<Effect*> out;
    for (int i = 0; i < 6; ++i) {
        out.push_back(ObjectPool::Get<Effect>(fx));
        // Names carry the hand-out order, so the checks at the end can be read without comparing
        // pointers.
        out.back()->gameObject()->SetName("fx" + std::to_string(i));
    }
    // Taken back from the middle and the front: the list's last entries move into the freed slots.
    ObjectPool::Recycle(out[2]);
    // The slots go from 0 1 2 3 4 5 to 0 1 5 3 4 when 2 is taken out, and to 4 1 5 3 when 0 is.
    ObjectPool::Recycle(out[0]);
    ObjectPool::Recycle(out[2]);  // already back: nothing happens
    EXPECT_EQ(ObjectPool::InUseCount(id), 4u);
    EXPECT_EQ(ObjectPool::FreeCount(id), 2u);

    // The slots now read 4 1 5 3, yet the remaining objects must return in hand-out order, 1 3 4
    // 5. Walking the slots as they lie would leave fx3 on top of the stack instead of fx5.
    ObjectPool::RecycleCollection(id);
    EXPECT_EQ(ObjectPool::InUseCount(id), 0u);
    EXPECT_EQ(ObjectPool::FreeCount(id), 6u);
    // Free stack top is the last returned: fx5 (hand-out order 1, 3, 4, 5 returned in that order).
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx5");
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx4");
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx3");
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx1");
    // Below the collected group lie the two single returns: fx0 came back second, so it leaves
    // before fx2.
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx0");
    EXPECT_EQ(ObjectPool::Get<Effect>(fx)->gameObject()->name(), "fx2");
}

// A scene that goes away takes its pooled objects with it, behind the pool's
// back. Their entries must not pile up from one scene to the next: each holds
// the memory its object was made in.
TEST_F(ObjectPoolTest, ObjectsDestroyedBehindThePoolLeaveNoEntriesAsMoreAreHandedOut) {
    auto fx = MakeTemplate("Fx/Scenes");
    const int32_t id = ObjectPool::TemplateId(fx);
    // Three rounds of 200 with half destroyed leave 300 live objects and 300 dead entries, if
    // nothing removes them.
    for (int scene = 0; scene < 3; ++scene) {
        std::vector<Effect*> handed;
        for (int i = 0; i < 200; ++i) handed.push_back(ObjectPool::Get<Effect>(fx));
        // Half go with their scene, the other half stay in use.
        for (size_t i = 0; i < handed.size(); i += 2) GameObject::DestroyImmediate(handed[i]->gameObject());
    }
    // The dead entries are cleared while more objects are handed out, so these requests give the
    // pool the occasion to drop those left by the last scene.
    for (int i = 0; i < 300; ++i) ObjectPool::Get<Effect>(fx);
    // The 300 live ones of the scenes and the 300 just handed out; none of the dead.
    EXPECT_EQ(ObjectPool::InUseCount(id), 600u);
    // The ones still listed return, and hand out again, as before.
    ObjectPool::RecycleCollection(id);
    EXPECT_EQ(ObjectPool::InUseCount(id), 0u);
    // All 600 live objects are parked, and no dead entry is counted among them.
    EXPECT_EQ(ObjectPool::FreeCount(id), 600u);
}

// A scene's templates go with its assets and are never asked for again: the
// next scene's first template sweeps their pools, and a pool goes once nothing
// it holds lives. One whose parked objects still live keeps them.
TEST_F(ObjectPoolTest, APoolOfATemplateLetGoGoesOnceNothingItHoldsLives) {
    auto first = MakeTemplate("Fx/FirstScene");
    auto parked = MakeTemplate("Fx/Parked");
    // The ids are taken while the templates still exist, because afterwards there is nothing left
    // to ask with.
    const int32_t firstId = ObjectPool::TemplateId(first);
    const int32_t parkedId = ObjectPool::TemplateId(parked);
    std::vector<Effect*> handed;
    for (int i = 0; i < 5; ++i) handed.push_back(ObjectPool::Get<Effect>(first));
    ObjectPool::Recycle(handed[0]);
    // Built and parked at once. It is not in handed, so it outlives the scene and keeps its pool
    // in place.
    ObjectPool::Recycle(ObjectPool::Get<Effect>(parked));
    // The first scene goes: its objects with it (the recycled one too), its templates with its assets.
    for (Effect* e : handed) GameObject::DestroyImmediate(e->gameObject());
    // Letting the templates go removes no pool by itself; that happens when a new template is
    // first used.
    first.reset();
    parked.reset();
    auto next = MakeTemplate("Fx/NextScene");
    // The first request for a new template sweeps the pools of those let go. The checks on firstId
    // and parkedId only hold after this call.
    Effect* fresh = ObjectPool::Get<Effect>(next);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(ObjectPool::HasPool(firstId));
    // The name entry goes together with the pool, so neither builds up from scene to scene.
    EXPECT_EQ(ObjectPool::TemplateName(firstId), nullptr);
    ASSERT_TRUE(ObjectPool::HasPool(parkedId));
    EXPECT_EQ(ObjectPool::FreeCount(parkedId), 1u);
    EXPECT_EQ(ObjectPool::InUseCount(ObjectPool::TemplateId(next)), 1u);
}

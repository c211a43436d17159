// The small park props: the accelerator zone and its list of bodies, the
// pooled particle effect's flight and finish, the transform followers and
// the bus's ambient sound.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield::Utilities;
using Engine::GameObject;
using Engine::Vector3;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

// The world and the object pool are shared by the whole process, so a test must start with both
// empty.
class Props : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        ObjectPool::Clear();
    }
    void TearDown() override {
        // The pool is emptied first, while the objects it refers to still exist in the world.
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
    }
    // A visitor-like body: tagged "Player", with a trigger collider.
    static Engine::Collider2D* Body(const char* tag = "Player") {
        auto* go = GameObject::Create("Body");
        go->SetTag(tag);
        // Without gravity, the zone's push is the only thing that gives the body speed.
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        auto* c = go->AddComponent<Engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        return c;
    }
};

// The random part is a spread around the impulse. Along x that is 10 - 4 = 6 at the low end and 10
// + 4 = 14 at the high end; along y it is 0 - 2 = -2. Each is scaled by the fixed time step.
TEST_F(Props, TheAcceleratorPushesEachListedBodyByItsOwnShareOfTheSpread) {
    auto* zone = GameObject::Create("Accelerator")->AddComponent<ObjectAccelerator>();
    zone->m_impulse = {10, 0, 0};
    zone->m_randomImpulse = {4, 2, 0};
    auto* a = Body();
    auto* b = Body();
    zone->OnTriggerEnter2D(a);
    zone->OnTriggerEnter2D(b);
    zone->OnTriggerEnter2D(Body("Untagged"));
    ASSERT_EQ(zone->GetObjectCount(), 2);
    // Records stand in order of entry, so index 0 is the first body. The seeds are overwritten to
    // make the push predictable.
    zone->objectsToAccelerate[0].randomSeed = 0;    // the low end
    zone->objectsToAccelerate[1].randomSeed = 7.5f;  // clamped to the high end
    zone->FixedUpdate();
    const float dt = Engine::Time::fixedDeltaTime();
    EXPECT_NEAR(a->attachedRigidbody()->velocity().x, 6 * dt, 1e-4);
    EXPECT_NEAR(a->attachedRigidbody()->velocity().y, -2 * dt, 1e-4);
    EXPECT_NEAR(b->attachedRigidbody()->velocity().x, 14 * dt, 1e-4);

    // Entering twice without leaving: listed and pushed twice; one exit removes one record.
    zone->OnTriggerEnter2D(a);
    EXPECT_EQ(zone->GetObjectCount(), 3);
    zone->OnTriggerExit2D(a);
    // The list was a, b, a. Each exit takes out one record of a, so after the second only b is
    // left.
    EXPECT_EQ(zone->GetObjectCount(), 2);
    zone->OnTriggerExit2D(a);
    EXPECT_EQ(zone->GetObjectCount(), 1);

    // A body recycled inside the zone leaves the list before the next step.
    EventManager::Instance().Raise(GameEvents::BeforeBodyRecycle{.body = b->attachedRigidbody()});
    // The event names the rigid body, not the collider, and no exit is needed to drop the record.
    EXPECT_EQ(zone->GetObjectCount(), 0);
}

// Emission lasts one second and the last particle half a second more, so an effect is over after
// about 1.5 seconds, or 90 frames at 60 a second.
std::shared_ptr<Engine::Assets::Prefab> Effect() {
    return std::make_shared<Engine::Assets::Prefab>("Test/Effect", [](Engine::Transform* parent) {
        auto* go = GameObject::Create("Effect", parent);
        auto* ps = go->AddComponent<Engine::ParticleSystem>();
        ps->main.duration = 1;
        ps->main.loop = false;
        ps->main.startLifetime = 0.5f;
        go->AddComponent<PoolableParticlesAnimation>();
        return go;
    });
}

TEST_F(Props, APooledEffectFliesToItsTargetAndReturnsToItsPoolOnce) {
    ObjectPool::Template t = Effect();
    auto* fx = ObjectPool::Get<PoolableParticlesAnimation>(t, nullptr);
    ASSERT_NE(fx, nullptr);
    // Two counters, because the end of the main system and the end of the whole effect are
    // reported separately, and each must be reported once.
    int mainDone = 0, done = 0;
    fx->SetMainFinishAction([&] { ++mainDone; });
    fx->SetFinishAction([&] { ++done; });
    fx->SetValues({0, 0, 0}, {10, 0, 0});
    Engine::World::Instance().RunFrames(30);  // half the first system's duration
    EXPECT_NEAR(fx->transform()->position().x, 5, 0.5);
    // Now 180 frames in all, twice what the effect needs, so a second finish call would have had
    // time to show.
    Engine::World::Instance().RunFrames(150);
    EXPECT_FLOAT_EQ(fx->transform()->position().x, 10);
    EXPECT_EQ(mainDone, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fx->isInPool);

    // Taken again from the pool: its systems play again, the old finish action does not run twice.
    auto* again = ObjectPool::Get<PoolableParticlesAnimation>(t, nullptr);
    // The same object comes back, so whatever the first flight left behind, such as its position
    // or callbacks, is what this second use has to cope with.
    EXPECT_EQ(again, fx);
    // With the target left out, the effect stays where its first flight ended, at x = 10.
    again->SetValues({1, 1, 0});
    Engine::World::Instance().RunFrames(150);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(again->isInPool);
    EXPECT_EQ(again->transform()->position(), Vector3(10, 0, 0)) << "a target of (0, 0, 0) does not move it";
}

TEST_F(Props, FollowersKeepTheirOffsetAndRotation) {
    auto* leader = GameObject::Create("Leader");
    leader->transform()->SetPosition({1, 1, 0});
    auto* follower = GameObject::Create("Follower");
    // Kept inactive until its leader is assigned, because the component takes its offset on
    // activation and needs the leader by then.
    follower->SetActive(false);
    follower->transform()->SetPosition({3, 0, 0});
    follower->transform()->SetLocalRotation(15);
    auto* cat = follower->AddComponent<CopyCat>();
    cat->other = leader->transform();
    follower->SetActive(true);
    // The offset is the follower's position minus the leader's: (3, 0) - (1, 1) = (2, -1). With
    // the leader at (5, 5) this gives (7, 4), and the follower's own 15 degrees add to the
    // leader's 30.
    EXPECT_EQ(cat->Offset(), Vector3(2, -1, 0));
    leader->transform()->SetPosition({5, 5, 0});
    leader->transform()->SetRotation(30);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(follower->transform()->position(), Vector3(7, 4, 0));
    EXPECT_FLOAT_EQ(follower->transform()->rotation(), 45);

    auto* parent = GameObject::Create("Parent");
    auto* frozen = GameObject::Create("Frozen", parent->transform());
    // The rotation must be set before the component is added, since this is the angle it holds.
    frozen->transform()->SetRotation(10);
    frozen->AddComponent<FreezeRotation>();
    auto* upright = GameObject::Create("Upright", parent->transform());
    upright->AddComponent<IdentityRotation>();
    parent->transform()->SetRotation(90);
    // The components correct the rotation during a frame. Without them the parent's quarter turn
    // would leave the children at 100 and 90 degrees.
    Engine::World::Instance().RunFrame();
    EXPECT_NEAR(frozen->transform()->rotation(), 10, 1e-3);
    EXPECT_NEAR(upright->transform()->rotation(), 0, 1e-3);
}

// The component switches off its own object and still has to hear the next event. Its listener
// must therefore survive deactivation, or the sound would never return. No frame is run, so it
// must also be listening as soon as it is added.
TEST_F(Props, TheBusSoundPlaysExactlyWhileTheBusIsVisible) {
    auto* sound = GameObject::Create("BusSound");
    sound->AddComponent<BusAmbientSound>();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::Bus{.visible = false});
    EXPECT_FALSE(sound->activeSelf());
    bus.Raise(GameEvents::Bus{.visible = true});
    EXPECT_TRUE(sound->activeSelf());
    bus.Raise(GameEvents::Bus{.visible = false});
    EXPECT_FALSE(sound->activeSelf());
}

}  // namespace

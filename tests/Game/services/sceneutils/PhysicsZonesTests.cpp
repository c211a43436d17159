// The exit's destroyer zone: pooled bodies walking in go back to their pool
// (their body announced first); anything else is destroyed, with a warning.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/services/sceneutils/PhysicsZones.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

// Adds nothing to its base; it is the concrete type that the template attaches and that
// ObjectPool::Get looks for.
struct Walker : VModules::ObjectManager::PoolableBehaviour {};

// A body walking right at 5 units a second from x = -2 toward the zone at the origin.
GameObject* Walk(GameObject* go) {
    // From x = -2 at 5 units a second the body reaches the origin after 0.4 s, about 24 frames, so
    // the 60 frames each test runs are enough.
    go->transform()->SetPosition({-2, 0, 0});
    auto* body = go->GetComponent<Engine::Rigidbody2D>();
    // The pooled walker brings its body and collider from the template, while the stray arrives
    // bare; looking first keeps a second set from being added.
    if (!body) body = go->AddComponent<Engine::Rigidbody2D>();
    // Without this the body would fall while it walks and could miss the zone at y = 0.
    body->SetGravityScale(0);
    if (!go->GetComponent<Engine::CircleCollider2D>()) go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
    body->SetVelocity({5, 0});
    return go;
}

class Zones : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        ObjectPool::Clear();
        auto* zone = GameObject::Create("ObjectDestroyer");
        zone->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        zone->AddComponent<Utilities::ObjectDestroyer>();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::BeforeBodyRecycle>(this, &Zones::OnRecycle));
    }
    void TearDown() override {
        // The event manager outlives the fixture, so the listener has to go before the fixture
        // does; a delegate built from the same object and method identifies it.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::BeforeBodyRecycle>(this, &Zones::OnRecycle));
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
    }
    void OnRecycle(const GameEvents::BeforeBodyRecycle& e) { bodies.push_back(e.body); }
    std::vector<Engine::Rigidbody2D*> bodies;
};

}  // namespace

TEST_F(Zones, APooledBodyWalkingIntoTheDestroyerGoesBackToItsPool) {
    auto templ = std::make_shared<Engine::Assets::Prefab>("Test/Walker", [](Engine::Transform* parent) {
        auto* go = GameObject::Create("Walker", parent);
        go->AddComponent<Engine::Rigidbody2D>();
        go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        go->AddComponent<Walker>();
        return go;
    });
    ObjectPool::Template t = templ;
    auto* crowd = GameObject::Create("Crowd");
    auto* walker = ObjectPool::Get<Walker>(t, crowd->transform());
    Walk(walker->gameObject());
    auto* body = walker->gameObject()->GetComponent<Engine::Rigidbody2D>();
    Engine::World::Instance().RunFrames(60);
    // One body entering must give one announcement, not one for each frame it overlaps the zone.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], body);
    EXPECT_TRUE(walker->isInPool);
    EXPECT_EQ(crowd->transform()->childCount(), 0);
    // The instance taken by Get is back on the free list, and no second one was made.
    EXPECT_EQ(ObjectPool::FreeCount(ObjectPool::TemplateId(t)), 1u);
    EXPECT_FALSE(walker->IsDestroyed());
}

TEST_F(Zones, AnythingElseIsDestroyedWithAWarning) {
    // Declared before the frames run, so that it is listening when the destroyer logs.
    Engine::Log::Capture log;
    auto* stray = Walk(GameObject::Create("Stray"));
    Engine::World::Instance().RunFrames(60);
    EXPECT_TRUE(bodies.empty());
    // Looked up by name because the object behind the stray pointer should be gone by now.
    EXPECT_EQ(GameObject::Find("Stray"), nullptr);
    (void)stray;
    bool warned = false;
    for (auto& line : log.Lines()) warned |= line.text.find("Destroying instead of recycling :/") != std::string::npos;
    EXPECT_TRUE(warned);
}

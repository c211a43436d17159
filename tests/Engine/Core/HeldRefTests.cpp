// A held handle reads its object's pointer while the object lives and null
// from its destruction on, as the weak handle beside it does.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeldRef.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {

struct Part : Behaviour {};

class HeldRefs : public ::testing::Test {
protected:
    // World::Instance() is one object shared by the tests in the process, so it is reset on both
    // sides: objects left by one test must not reach the next.
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
};

}  // namespace

TEST_F(HeldRefs, ReadLikeTheWeakHandleThroughLifeDestructionAndReset) {
    auto* object = GameObject::Create("holder");
    Part* part = object->AddComponent<Part>();
    HeldRef<Part> held = part;
    Ref<Part> weak(part);
    EXPECT_EQ(held.Get(), part);
    EXPECT_EQ(held->gameObject(), object);
    EXPECT_TRUE(held == part);
    EXPECT_TRUE(static_cast<bool>(held));

    // Copied while the object still lives, so the destruction below has two held handles to clear.
    HeldRef<Part> other = held;
    GameObject::Destroy(object);
    // The handles are read only after this frame; what they return between Destroy and the frame
    // is not checked.
    World::Instance().RunFrames(1);
    ASSERT_EQ(weak.Get(), nullptr);
    EXPECT_EQ(held.Get(), nullptr) << "gone with its object, as the weak handle";
    EXPECT_EQ(other.Get(), nullptr) << "a copy too";
    EXPECT_FALSE(static_cast<bool>(held));
    EXPECT_TRUE(held == nullptr);

    auto* second = GameObject::Create("second")->AddComponent<Part>();
    // Reuses the handle that went null above: assigning a raw pointer must make it read a live
    // object again.
    held = second;
    EXPECT_EQ(held.Get(), second);
    held.Reset();
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_TRUE(second->gameObject() != nullptr) << "a reset leaves the object alone";
    held = nullptr;
    EXPECT_EQ(HeldRef<Part>().Get(), nullptr);
}

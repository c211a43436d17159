// The run-long scene component made on first use, once only.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/core/utilities/Singleton.h"

namespace SingletonProbes {
// Passing the class itself as template argument gives Probe and Other separate static state. The
// named namespace is part of the object name that the tests look up.
class Probe : public Bustlefield::Utilities::Singleton<Probe> {};
class Other : public Bustlefield::Utilities::Singleton<Other> {};
}  // namespace SingletonProbes

using SingletonProbes::Other;
using SingletonProbes::Probe;

namespace {
// Singleton state outlives a single test, so both classes are cleared before and after. The world
// goes first: a singleton destroyed with it would otherwise count as gone for good, and the
// clearing afterwards lets the next test make it again.
class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Probe::ResetForTests();
        Other::ResetForTests();
    }
    void TearDown() override {
        Engine::World::Instance().Reset();
        Probe::ResetForTests();
        Other::ResetForTests();
    }
};
}  // namespace

TEST_F(SingletonTest, TheFirstCallMakesOneObjectNamedAfterTheClassAndLaterCallsShareIt) {
    EXPECT_FALSE(Probe::Created());
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Probe::Created());
    EXPECT_EQ(first->gameObject()->name(), "SingletonProbes::Probe");
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(Engine::GameObject::Find("SingletonProbes::Probe"), first->gameObject());
    // Each class has its own.
    Other* other = Other::Instance();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->gameObject(), first->gameObject());
}

TEST_F(SingletonTest, OnceDestroyedItIsNeverMadeAgain) {
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    Engine::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("SingletonProbes::Probe"), nullptr);
    // Created stays true after destruction, so a null Instance together with it means made and
    // destroyed, not yet to be made.
    EXPECT_TRUE(Probe::Created());
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VEventManager/Subscriptions.h"

using namespace VEventManager;

namespace {
struct Tick {};
struct Tock {};

std::vector<std::string> g_heard;

struct Base {
    std::string name;
    std::function<void()> onTick;
    explicit Base(std::string n) : name(std::move(n)) {}
    virtual ~Base() = default;
    void OnTick(const Tick&) { g_heard.push_back(name); if (onTick) onTick(); }
};

// Keeps its registrations the way game objects do: one handle, listened in
// an enable hook, cleared in the disable hook.
struct Owner : Base {
    Subscriptions subs;
    using Base::Base;
    void OnTock(Tock&) { g_heard.push_back(name + ":tock"); }
    void Enable() {
        subs.Listen<Tick>(this, &Owner::OnTick);
        subs.Listen<Tock>(this, &Owner::OnTock);
    }
};

class SubscriptionHandle : public ::testing::Test {
public:
    EventManager& bus = EventManager::Instance();
    using V = std::vector<std::string>;
    void SetUp() override {
        g_heard.clear();
        ASSERT_EQ(bus.ListenerCount(), 0u);
    }
    void TearDown() override { EXPECT_EQ(bus.ListenerCount(), 0u) << "a registration outlived its handle"; }
    template <class E>
    V Heard() {
        g_heard.clear();
        bus.Raise(E{});
        return g_heard;
    }
};
}  // namespace

TEST_F(SubscriptionHandle, DestroyingTheOwnerRemovesEveryRegistration) {
    {
        Owner a("A");
        a.Enable();
        EXPECT_EQ(bus.ListenerCount(), 2u);
        EXPECT_EQ(Heard<Tick>(), V{"A"});
        EXPECT_EQ(Heard<Tock>(), V{"A:tock"});
    }
    EXPECT_TRUE(Heard<Tick>().empty());
    EXPECT_TRUE(Heard<Tock>().empty());
    EXPECT_FALSE(bus.HasClassEntry<Tick>());
}

TEST_F(SubscriptionHandle, KeepsTheBusOrderAndIgnoresDuplicates) {
    Owner a("A"), b("B"), c("C");
    struct Case { const char* name; std::function<void()> act; V expected; };
    std::vector<Case> cases = {
        {"registration order", [&] { a.Enable(); b.Enable(); c.Enable(); }, {"A", "B", "C"}},
        {"duplicate ignored", [&] { b.Enable(); a.Enable(); b.Enable(); }, {"B", "A"}},
        {"listen again after clear goes last", [&] {
             a.Enable(); b.Enable(); c.Enable(); a.subs.Clear(); a.Enable(); }, {"B", "C", "A"}},
        {"clear removes only its own", [&] { a.Enable(); b.Enable(); b.subs.Clear(); }, {"A"}},
        {"derived owner on an inherited handler", [&] {
             a.subs.Listen<Tick>(static_cast<Owner*>(&a), &Base::OnTick); b.Enable(); }, {"A", "B"}},
    };
    for (auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        cs.act();
        EXPECT_EQ(Heard<Tick>(), cs.expected);
        for (Owner* o : {&a, &b, &c}) o->subs.Clear();
        EXPECT_EQ(bus.ListenerCount(), 0u);
        EXPECT_TRUE(a.subs.Empty());
    }
}

TEST_F(SubscriptionHandle, AHandLaidRegistrationOfTheSameHandlerIsOneListener) {
    // The handle and a direct bus registration name the same listener, so the
    // handle's Clear undoes both, exactly as the hand-written removal did.
    Owner a("A");
    bus.AddListener(EventDelegate<Tick>(static_cast<Base*>(&a), &Base::OnTick));
    a.subs.Listen<Tick>(static_cast<Owner*>(&a), &Base::OnTick);
    EXPECT_EQ(Heard<Tick>(), V{"A"});
    a.subs.Clear();
    EXPECT_TRUE(Heard<Tick>().empty());
}

TEST_F(SubscriptionHandle, MovedHandleCarriesTheRegistrations) {
    Owner a("A"), b("B");
    Subscriptions kept;
    {
        Subscriptions local;
        local.Listen<Tick>(&a, &Owner::OnTick);
        kept = std::move(local);
        EXPECT_TRUE(local.Empty());
    }
    EXPECT_EQ(Heard<Tick>(), V{"A"});  // the emptied source undid nothing

    // Assigning over a handle undoes what it held before.
    Subscriptions other;
    other.Listen<Tick>(&b, &Owner::OnTick);
    kept = std::move(other);
    EXPECT_EQ(Heard<Tick>(), V{"B"});

    Subscriptions constructed(std::move(kept));
    EXPECT_EQ(Heard<Tick>(), V{"B"});
    constructed.Clear();
    EXPECT_TRUE(Heard<Tick>().empty());
}

TEST_F(SubscriptionHandle, AListenerThatDestroysAnotherOwnerDuringARaise) {
    auto victim = std::make_unique<Owner>("V");
    Owner killer("K");
    killer.Enable();
    victim->Enable();
    killer.onTick = [&] { victim.reset(); };
    // The victim's call was pending in the snapshot; it must be dropped.
    EXPECT_EQ(Heard<Tick>(), V{"K"});
    EXPECT_EQ(bus.ListenerCountOf<Tick>(), 1u);
    killer.onTick = nullptr;
    EXPECT_EQ(Heard<Tick>(), V{"K"});
}

TEST_F(SubscriptionHandle, AListenerThatClearsItsOwnOrAnotherHandleDuringARaise) {
    Owner a("A"), b("B"), c("C");
    a.Enable();
    b.Enable();
    c.Enable();
    // Clearing (the owner lives on) keeps the snapshot rule: B still hears
    // this raise, not the next; A clearing itself mid-call is safe.
    a.onTick = [&] { b.subs.Clear(); a.subs.Clear(); };
    EXPECT_EQ(Heard<Tick>(), (V{"A", "B", "C"}));
    EXPECT_EQ(Heard<Tick>(), V{"C"});
    c.subs.Clear();
}

TEST_F(SubscriptionHandle, TaggedCallableIsIdentifiedByOwnerAndTag) {
    Owner a("A");
    int calls = 0;
    a.subs.Listen<Tick>(&a, "count", [&](Tick&) { ++calls; });
    a.subs.Listen<Tick>(&a, "count", [&](Tick&) { calls += 100; });  // same listener: ignored
    a.subs.Listen<Tock>(&a, "count", [&](Tock&) { calls += 10; });   // another class: its own
    bus.Raise(Tick{});
    bus.Raise(Tock{});
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(a.subs.Size(), 2u);
}

/*
 * Drives the shared event bus with listeners that append their names to g_calls, so who was
 * called, how often and in what order can be compared as one list. RaisePing empties that list,
 * raises one Ping and returns what was heard. The bus outlives each test, so TearDown removes the
 * fixture's own listeners and checks that no Ping entry is left. A test that registers anything
 * else has to remove it itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "VEventManager/EventManager.h"

using namespace VEventManager;

namespace {
struct Ping {
    int n = 0;
};
struct Pong {};
struct DerivedPing : Ping {};

// What the bus takes as an event: plain records only.
static_assert(Event<Ping> && Event<Pong> && Event<DerivedPing>);
struct WithConstructor {
    explicit WithConstructor(int) {}
};
struct Polymorphic {
    virtual ~Polymorphic() = default;
};
// A declared constructor or a virtual function stops a struct from being an aggregate, int is not
// a class, and const Ping is refused although Ping itself is accepted.
static_assert(!Event<WithConstructor> && !Event<Polymorphic> && !Event<int> && !Event<const Ping>);

std::vector<std::string> g_calls;

struct Listener {
    std::string name;
    std::function<void()> onPing;
    explicit Listener(std::string n) : name(std::move(n)) {}
    // The name is recorded before the hook runs, so whatever a nested raise records comes after
    // the listener that caused it.
    void OnPing(const Ping&) { g_calls.push_back(name); if (onPing) onPing(); }
    void OnPong(const Pong&) { g_calls.push_back(name + ":pong"); }
    // Builds a new delegate on every call. Removing with a.P() still undoes an earlier
    // AddListener(a.P()), because the bus matches owner and handler, not the delegate object.
    EventDelegate<Ping> P() { return EventDelegate<Ping>(this, &Listener::OnPing); }
    EventDelegate<Pong> Q() { return EventDelegate<Pong>(this, &Listener::OnPong); }
};

void FreePing(const Ping&) { g_calls.push_back("free"); }

class EventBus : public ::testing::Test {
public:
    EventManager& bus = EventManager::Instance();
    Listener a{"A"}, b{"B"}, c{"C"}, d{"D"};
    void SetUp() override { g_calls.clear(); }
    // Also called by hand between table rows, so it relies on removal of a listener that was never
    // added doing nothing. It leaves the onPing hooks set.
    void TearDown() override {
        for (Listener* l : {&a, &b, &c, &d}) {
            bus.RemoveListener(l->P());
            bus.RemoveListener(l->Q());
        }
        bus.RemoveListener(EventDelegate<Ping>(&FreePing));
        EXPECT_FALSE(bus.HasClassEntry<Ping>());
    }
    void Register(std::initializer_list<Listener*> ls) { for (auto* l : ls) bus.AddListener(l->P()); }
    std::vector<std::string> RaisePing() { g_calls.clear(); bus.Raise(Ping{}); return g_calls; }
    using V = std::vector<std::string>;
};
}  // namespace

TEST_F(EventBus, NoListenersDoesNothing) {
    EXPECT_FALSE(bus.HasClassEntry<Ping>());
    bus.Raise(Ping{});
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(EventBus, ExactClassOnly) {
    Register({&b});
    g_calls.clear();
    bus.Raise(DerivedPing{});  // a derived class has listeners of its own only
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(RaisePing(), V{"B"});
    // The class an event is raised as is its static one: no run-time class is looked at.
    DerivedPing derived;
    Ping& asPing = derived;
    g_calls.clear();
    bus.Raise(asPing);
    EXPECT_EQ(g_calls, V{"B"});
    EXPECT_FALSE(bus.HasClassEntry<DerivedPing>());
}

TEST_F(EventBus, ARaisedLvalueIsTheOneTheListenersFillIn) {
    // The handler takes a non-const reference and the bus passes on the caller's own object, so n
    // goes from 1 to 8 in query itself.
    auto fill = EventDelegate<Ping>::Bind(this, "fill", [](Ping& p) { p.n += 7; });
    bus.AddListener(fill);
    Ping query{.n = 1};
    bus.Raise(query);
    EXPECT_EQ(query.n, 8);
    bus.RemoveListener(fill);
}

// As compares the exact class: a view of a Ping gives null for the unrelated Pong and also for
// DerivedPing.
TEST(AnyEvent, ViewsAnEventOfItsOwnClassOnly) {
    const Ping ping{.n = 3};
    const AnyEvent view = ping;
    EXPECT_EQ(view.Type(), std::type_index(typeid(Ping)));
    ASSERT_NE(view.As<Ping>(), nullptr);
    EXPECT_EQ(view.As<Ping>()->n, 3);
    EXPECT_EQ(view.As<Pong>(), nullptr);
    EXPECT_EQ(view.As<DerivedPing>(), nullptr);
}

TEST_F(EventBus, RegistrationOrderAndDuplicates) {
    struct Case { const char* name; std::function<void(EventBus&)> act; std::vector<std::string> expected; };
    std::vector<Case> cases = {
        {"order", [](EventBus& t) { t.Register({&t.a, &t.b, &t.c}); }, {"A", "B", "C"}},
        {"duplicate ignored", [](EventBus& t) { t.Register({&t.a, &t.a, &t.b}); }, {"A", "B"}},
        {"one removal removes a duplicate", [](EventBus& t) {
             t.Register({&t.a, &t.a}); t.bus.RemoveListener(t.a.P()); }, {}},
        {"re-add goes last", [](EventBus& t) {
             t.Register({&t.a, &t.b, &t.c}); t.bus.RemoveListener(t.b.P()); t.Register({&t.b}); }, {"A", "C", "B"}},
        {"remove never added", [](EventBus& t) {
             // C was never added and A is removed twice; both extra removals must leave the bus
             // able to take B afterwards.
             t.Register({&t.a}); t.bus.RemoveListener(t.c.P()); t.bus.RemoveListener(t.a.P());
             t.bus.RemoveListener(t.a.P()); t.Register({&t.b}); }, {"B"}},
        {"free handler", [](EventBus& t) {
             t.bus.AddListener(EventDelegate<Ping>(&FreePing)); t.bus.AddListener(EventDelegate<Ping>(&FreePing)); }, {"free"}},
        {"null ignored", [](EventBus& t) {
             t.bus.AddListener(EventDelegate<Ping>()); t.bus.RemoveListener(EventDelegate<Ping>());
             // A null owner makes the delegate null even though its method is set, so it is
             // ignored like the empty ones.
             t.bus.AddListener(EventDelegate<Ping>(static_cast<Listener*>(nullptr), &Listener::OnPing)); }, {}},
    };
    for (auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        cs.act(*this);
        EXPECT_EQ(RaisePing(), cs.expected);
        // Empties the bus for the next row. Without it C from the first row would still be
        // registered, and the second would hear A, B, C instead of A, B.
        TearDown();
    }
}

TEST_F(EventBus, EmptyListDropsClassEntry) {
    Register({&a});
    EXPECT_TRUE(bus.HasClassEntry<Ping>());
    bus.RemoveListener(a.P());
    EXPECT_FALSE(bus.HasClassEntry<Ping>());
    Register({&b});
    EXPECT_EQ(RaisePing(), V{"B"});
}

TEST_F(EventBus, SnapshotPerRaise) {
    // A removes B during the raise: B still runs this time, not the next.
    a.onPing = [&] { bus.RemoveListener(b.P()); };
    Register({&a, &b});
    EXPECT_EQ(RaisePing(), (V{"A", "B"}));
    a.onPing = nullptr;
    EXPECT_EQ(RaisePing(), V{"A"});
    // A adds D during the raise: D runs from the next raise on.
    a.onPing = [&] { bus.AddListener(d.P()); };
    EXPECT_EQ(RaisePing(), V{"A"});
    a.onPing = nullptr;
    EXPECT_EQ(RaisePing(), (V{"A", "D"}));
}

TEST_F(EventBus, NestedRaisesRunDepthFirst) {
    bus.AddListener(c.Q());
    bus.AddListener(d.Q());
    a.onPing = [&] { bus.Raise(Pong{}); };
    Register({&a, &b});
    EXPECT_EQ(RaisePing(), (V{"A", "C:pong", "D:pong", "B"}));

    // Same class nested once: inner A, B, C, then the outer continues.
    a.onPing = nullptr;
    Register({&c});
    int depth = 0;
    // The hook runs for the inner A as well, so the counter lets only the first call raise again;
    // without it the recursion would not end.
    a.onPing = [&] { if (depth++ == 0) bus.Raise(Ping{}); };
    EXPECT_EQ(RaisePing(), (V{"A", "A", "B", "C", "B", "C"}));
}

TEST_F(EventBus, DestroyedOwnerIsNeverCalled) {
    auto token = std::make_shared<int>(0);
    auto victim = std::make_unique<Listener>("V");
    bus.AddListener(EventDelegate<Ping>(victim.get(), &Listener::OnPing, token));
    // Keeps the address so that a matching delegate can still be built once victim is gone; the
    // test never reads through it.
    Listener* raw = victim.get();
    a.onPing = [&] { victim.reset(); token.reset(); };
    bus.AddListener(a.P());
    // a was added after victim; re-register victim behind a to destroy it first.
    bus.RemoveListener(EventDelegate<Ping>(raw, &Listener::OnPing));
    auto token2 = std::make_shared<int>(0);
    bus.AddListener(EventDelegate<Ping>(raw, &Listener::OnPing, token2));
    a.onPing = [&] { victim.reset(); token2.reset(); };
    // Unlike a listener that was merely removed, V is skipped within the same raise, because its
    // token expired before its turn came.
    EXPECT_EQ(RaisePing(), V{"A"});
    // V is not one of the fixture's four listeners, so TearDown would not remove it.
    bus.RemoveListener(EventDelegate<Ping>(raw, &Listener::OnPing));
}

TEST_F(EventBus, AbandonedRaiseLeavesNoPendingCalls) {
    a.onPing = [] { throw std::runtime_error("boom"); };
    Register({&a, &b});
    g_calls.clear();
    EXPECT_THROW(bus.Raise(Ping{}), std::runtime_error);
    // The exception leaves Raise before B's turn, and A is listed because it records its name
    // before it throws.
    EXPECT_EQ(g_calls, V{"A"});
    // B's pending call from the failed raise must not run during another raise.
    bus.AddListener(c.Q());
    g_calls.clear();
    bus.Raise(Pong{});
    EXPECT_EQ(g_calls, V{"C:pong"});
}

TEST_F(EventBus, PayloadReachesListener) {
    int seen = -1;
    auto del = EventDelegate<Ping>::Bind(this, "payload", [&](Ping& p) { seen = p.n; });
    bus.AddListener(del);
    bus.Raise(Ping{.n = 42});
    EXPECT_EQ(seen, 42);
    // The lambda refers to the local seen, so it must be off the bus before this test returns.
    bus.RemoveListener(del);
}

TEST_F(EventBus, OneOwnerAndTagOnTwoClassesAreTwoListeners) {
    bus.AddListener(EventDelegate<Ping>::Bind(&a, "same", [](Ping&) { g_calls.push_back("ping"); }));
    bus.AddListener(EventDelegate<Pong>::Bind(&a, "same", [](Pong&) { g_calls.push_back("pong"); }));
    bus.Raise(Pong{});
    EXPECT_EQ(RaisePing(), V{"ping"});
    // Removing one class's listener leaves the other class's in place, and no
    // wrapper stays behind for the removed one.
    bus.RemoveListener(EventDelegate<Ping>::Bind(&a, "same", [](Ping&) {}));
    EXPECT_FALSE(bus.HasClassEntry<Ping>());
    g_calls.clear();
    bus.Raise(Pong{});
    EXPECT_EQ(g_calls, V{"pong"});
    bus.RemoveListener(EventDelegate<Pong>::Bind(&a, "same", [](Pong&) {}));
    // Counts listeners of all event classes, so it also fails if an earlier test left one behind.
    EXPECT_EQ(bus.ListenerCount(), 0u);
}

// The kept cast answers must be the runtime's for every object of a type, not
// just the first one asked: the answer is kept as an offset, so a type whose
// Component sits behind another base (a nonzero offset) and a second object of
// the same type are where a wrong keep would show.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/KindCast.h"

namespace {

struct Heard {
    virtual ~Heard() = default;
    int heard = 1;
};
struct Counted {
    virtual ~Counted() = default;
    long count = 2;
};
struct Plain : Engine::Component {};
// Component is neither the first base nor at offset zero.
struct Listener : Counted, Engine::Component, Heard {};
struct LoudListener : Listener {
    double volume = 3;
};
struct Other : Engine::Behaviour {};

template <class T>
void ExpectSameAsRuntime(const std::vector<std::shared_ptr<Engine::Component>>& all) {
    // Twice over: the first pass fills the kept answers, the second reads them.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : all) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", " << typeid(*c).name() << " as " << typeid(T).name());
            EXPECT_EQ(Engine::KindCast<T>(c.get()), dynamic_cast<T*>(c.get()));
            const Engine::Component* constant = c.get();
            EXPECT_EQ(Engine::KindCast<const T>(constant), dynamic_cast<const T*>(constant));
        }
}

TEST(KindCast, EveryObjectOfAKindGetsTheRuntimesAnswerUpDownAndAcross) {
    std::vector<std::shared_ptr<Engine::Component>> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(std::make_shared<Plain>());
        all.push_back(std::make_shared<Listener>());
        all.push_back(std::make_shared<LoudListener>());
        all.push_back(std::make_shared<Other>());
    }
    ExpectSameAsRuntime<Plain>(all);
    ExpectSameAsRuntime<Listener>(all);
    ExpectSameAsRuntime<LoudListener>(all);
    ExpectSameAsRuntime<Heard>(all);    // across, past the Component base
    ExpectSameAsRuntime<Counted>(all);  // across, before it
    ExpectSameAsRuntime<Engine::Behaviour>(all);
    ExpectSameAsRuntime<Engine::Component>(all);

    Engine::Component* none = nullptr;
    EXPECT_EQ(Engine::KindCast<Heard>(none), nullptr);
    // The cross-cast really lands on the other base's fields.
    auto* loud = static_cast<LoudListener*>(all[2].get());
    ASSERT_NE(Engine::KindCast<Heard>(all[2].get()), nullptr);
    EXPECT_EQ(Engine::KindCast<Heard>(all[2].get())->heard, 1);
    EXPECT_EQ(Engine::KindCast<Counted>(all[6].get())->count, 2);
    EXPECT_EQ(Engine::KindCast<LoudListener>(all[2].get())->volume, loud->volume);
}

}  // namespace

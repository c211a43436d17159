#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Engine/Core/PieceSlots.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"

using namespace Engine;

namespace {
struct Part : Behaviour {
    int value = 0;
    explicit Part(int v = 0) : value(v) {}
};
struct Wide : Component {
    char bytes[300] = {};
};

class Slots : public ::testing::Test {
protected:
    void SetUp() override { world.Reset(); }
    void TearDown() override { world.Reset(); }
    World& world = World::Instance();
};

std::uintptr_t At(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
}  // namespace

TEST_F(Slots, EveryAskedSizeAndAlignmentIsMetAndCounted) {
    struct Case {
        std::size_t size, align;
    };
    const Case cases[] = {{1, 1}, {8, 8}, {16, 16}, {17, 8}, {24, 64}, {200, 16}, {16384, 64},
                          // past what the blocks hold: memory of its own
                          {16385, 16}, {100, 128}};
    const std::size_t before = PieceSlots::Held();
    std::vector<void*> taken;
    for (const Case& c : cases) {
        void* p = PieceSlots::Take(c.size, c.align);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(At(p) % c.align, 0u) << c.size << " bytes aligned to " << c.align;
        std::memset(p, 0xAB, c.size);  // the whole slot is the caller's
        taken.push_back(p);
    }
    // Distinct slots, none overlapping the next one taken from the blocks.
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j) EXPECT_NE(taken[i], taken[j]);
    EXPECT_EQ(PieceSlots::Held(), before + 7);  // the last two are not the blocks'
    for (size_t i = 0; i < taken.size(); ++i) PieceSlots::Give(taken[i], cases[i].size, cases[i].align);
    EXPECT_EQ(PieceSlots::Held(), before);
}

TEST_F(Slots, ASlotGivenBackGoesToTheNextPieceOfItsSizeOnly) {
    void* a = PieceSlots::Take(48, 8);
    PieceSlots::Give(a, 48, 8);
    void* other = PieceSlots::Take(64, 8);  // another size: not a's slot
    EXPECT_NE(other, a);
    void* again = PieceSlots::Take(40, 8);  // rounds to a's size
    EXPECT_EQ(again, a);
    void* lined = PieceSlots::Take(48, 64);  // a line-aligned piece keeps to line-aligned slots
    EXPECT_NE(lined, a);
    PieceSlots::Give(other, 64, 8);
    PieceSlots::Give(again, 40, 8);
    PieceSlots::Give(lined, 48, 64);
}

TEST_F(Slots, PiecesOfOneKindSitInTheOrderTheyAreMade) {
    // Made after a reset emptied the store: fresh blocks, handed out in order.
    ASSERT_EQ(PieceSlots::Held(), 0u);
    std::vector<GameObject*> roots, holders;
    std::vector<Part*> parts;
    for (int i = 0; i < 3; ++i) {
        roots.push_back(GameObject::Create("walker"));
        holders.push_back(GameObject::Create("parts", roots.back()->transform()));
        parts.push_back(holders.back()->AddComponent<Part>(i));
    }
    // Each kind a run of equal steps: one walker's pieces, then the next one's.
    auto evenlySpaced = [](const std::vector<std::uintptr_t>& at) {
        for (size_t i = 1; i < at.size(); ++i)
            if (at[i] <= at[i - 1] || at[i] - at[i - 1] != at[1] - at[0]) return false;
        return true;
    };
    std::vector<std::uintptr_t> objects, transforms, scripts;
    for (int i = 0; i < 3; ++i) {
        objects.insert(objects.end(), {At(roots[i]), At(holders[i])});
        transforms.insert(transforms.end(), {At(roots[i]->transform()), At(holders[i]->transform())});
        scripts.push_back(At(parts[i]));
    }
    EXPECT_TRUE(evenlySpaced(objects));
    EXPECT_TRUE(evenlySpaced(transforms));
    EXPECT_TRUE(evenlySpaced(scripts));
    EXPECT_EQ(PieceSlots::Held(), 15u);
    EXPECT_EQ(parts[1]->shared_from_this().get(), parts[1]);
    EXPECT_EQ(roots[2]->shared_from_this().get(), roots[2]);
}

TEST_F(Slots, ADestroyedPiecesSlotIsReusedOnceNoHandleHoldsIt) {
    auto* first = GameObject::Create("a");
    auto* part = first->AddComponent<Part>(1);
    const void* partSlot = part;
    std::weak_ptr<const void> lifetime = part->Lifetime();
    Ref<Part> ref(part);
    GameObject::Destroy(first);
    world.RunFrame();
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(ref);
    // A weak handle keeps the slot (its count lives there): a new part goes elsewhere and the handle stays expired.
    auto* second = GameObject::Create("b");
    auto* other = second->AddComponent<Part>(2);
    EXPECT_NE(static_cast<const void*>(other), partSlot);
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(ref);
    // Handles gone: the slot is the next part's.
    lifetime.reset();
    ref = Ref<Part>();
    auto* third = GameObject::Create("c")->AddComponent<Part>(3);
    EXPECT_EQ(static_cast<const void*>(third), partSlot);
    EXPECT_EQ(third->value, 3);
    EXPECT_EQ(other->value, 2);
}

TEST_F(Slots, AResetReturnsTheBlocksUnlessAPieceIsStillHeld) {
    auto* go = GameObject::Create("kept");
    go->AddComponent<Wide>();
    std::shared_ptr<Part> held = std::static_pointer_cast<Part>(go->AddComponent<Part>(5)->shared_from_this());
    EXPECT_GT(PieceSlots::BlockBytes(), 0u);
    world.Reset();
    // Held past the reset: its block stays and it is still whole.
    EXPECT_EQ(PieceSlots::Held(), 1u);
    EXPECT_GT(PieceSlots::BlockBytes(), 0u);
    EXPECT_EQ(held->value, 5);
    // Let go on another thread, as a task's last owner may.
    std::thread([h = std::move(held)]() mutable { h.reset(); }).join();
    EXPECT_EQ(PieceSlots::Held(), 0u);
    world.Reset();
    EXPECT_EQ(PieceSlots::BlockBytes(), 0u);
    // And the store starts again afresh.
    auto* after = GameObject::Create("after")->AddComponent<Part>(9);
    EXPECT_EQ(after->value, 9);
    EXPECT_EQ(PieceSlots::Held(), 3u);
}

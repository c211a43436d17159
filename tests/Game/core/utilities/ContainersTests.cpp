/*
 * Checks the small containers and the settings asset by filling them, converting them and reading
 * them back. The serializable containers keep their live entries apart from public lists:
 * OnBeforeSerialize writes the entries into the lists and OnAfterDeserialize rebuilds them, so a
 * round trip copies just the lists into a second object. The address table is driven by a long
 * pseudo-random run and compared with a std::map that receives the same operations.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/core/utilities/AddressTable.h"
#include "Game/core/utilities/SerializableContainers.h"
#include "Game/core/utilities/UpdatableSettingsAsset.h"

using namespace Bustlefield::Utilities;

TEST(SerializableDictionary, ListsFollowTheEntriesAndRebuildThem) {
    SerializableDictionary<std::string, int> d;
    d.Set("main", 1);
    d.Set("spooky", 2);
    d["space"] = 3;
    // Setting a key that is already there replaces its value but keeps its place, so main stays in
    // front with 10.
    d.Set("main", 10);
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"main", "spooky", "space"}));
    EXPECT_EQ(d.values, (std::vector<int>{10, 2, 3}));

    // A shorter value list gives the default value; a repeated key keeps its first.
    SerializableDictionary<std::string, int> loaded;
    // By index: a takes 1, b takes 2, the second a is dropped together with its 3, and c at index
    // 3 finds no value and becomes 0.
    loaded.keys = {"a", "b", "a", "c"};
    loaded.values = {1, 2, 3};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.Count(), 3u);
    EXPECT_EQ(*loaded.TryGet("a"), 1);
    EXPECT_EQ(*loaded.TryGet("c"), 0);
    EXPECT_EQ(loaded.TryGet("z"), nullptr);
}

TEST(SerializableContainers, SetAndQueueRoundTripThroughTheirList) {
    SerializableHashSet<int> set;
    set.Add(3);
    set.Add(1);
    EXPECT_FALSE(set.Add(3));
    set.OnBeforeSerialize();
    SerializableHashSet<int> setBack;
    setBack.values = set.values;
    setBack.OnAfterDeserialize();
    EXPECT_TRUE(setBack.Contains(3));
    EXPECT_TRUE(setBack.Contains(1));
    EXPECT_EQ(setBack.Count(), 2u);

    SerializableQueue<std::string> queue;
    queue.Enqueue("first");
    queue.Enqueue("second");
    queue.OnBeforeSerialize();
    SerializableQueue<std::string> queueBack;
    queueBack.values = queue.values;
    queueBack.OnAfterDeserialize();
    EXPECT_EQ(queueBack.Dequeue(), "first");
    EXPECT_EQ(queueBack.Dequeue(), "second");
    EXPECT_FALSE(queueBack.Dequeue().has_value());
    EXPECT_EQ(queueBack.Peek(), nullptr);
}

namespace {
struct SpriteAsset {
    std::string name;
};
class SpriteList : public UpdatableSettingsAsset<SpriteAsset> {};
}  // namespace

TEST(UpdatableSettingsAsset, FindsByNameAndReportsEmptyElements) {
    SpriteList list;
    list.name = "SpriteList";
    list.elements = {std::make_shared<SpriteAsset>(SpriteAsset{"coin"}), std::make_shared<SpriteAsset>(SpriteAsset{"gem"})};
    EXPECT_EQ(list.GetElement("gem")->name, "gem");
    EXPECT_EQ(list.GetElement("star"), nullptr);
    Engine::Log::Capture log;
    // Check answers true when it finds a fault, so a list without empty elements gives false.
    EXPECT_FALSE(list.Check());
    list.elements.push_back(nullptr);
    EXPECT_TRUE(list.Check());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[SpriteList]: "));
    EXPECT_TRUE(log.Contains("holds empty elements"));
    EXPECT_EQ(list.GetElement("gem")->name, "gem");
}

// Against a plain map: keys packed closely (neighbouring
// addresses share homes), many removals in the middle of runs, regrowth.
TEST(AddressTable, AnswersAsAMapThroughAddsMovesAndRemovals) {
    std::vector<char> arena(4096);
    AddressTable slots;
    std::map<const void*, uint32_t> expected;
    uint32_t seed = 12345;
    // The low bits of this kind of generator repeat after short periods, so callers shift the
    // result right by 8 before taking a remainder. The fixed seed gives the same operations on
    // each run.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int step = 0; step < 20000; ++step) {
        const void* key = &arena[(next() >> 8) % 600 * 8];
        const uint32_t op = (next() >> 8) % 3;
        // Remainders 0 and 1 store and 2 erases, so the table tends to fill while erasures, some
        // of absent keys, cut into it.
        if (op < 2) {
            const uint32_t slot = next() >> 8;
            slots.Set(key, slot);
            expected[key] = slot;
        } else {
            slots.Erase(key);
            expected.erase(key);
        }
        // The full comparison runs at steps 0, 97, 194 and so on, 207 times in all, which keeps
        // the long run quick.
        if (step % 97 == 0) {
            ASSERT_EQ(slots.size(), expected.size());
            for (size_t k = 0; k < 600; ++k) {
                const void* probe = &arena[k * 8];
                auto it = expected.find(probe);
                ASSERT_EQ(slots.Find(probe), it == expected.end() ? AddressTable::kNone : it->second) << "step " << step;
            }
        }
    }
    EXPECT_EQ(slots.Find(nullptr), AddressTable::kNone);
    slots.Clear();
    EXPECT_EQ(slots.size(), 0u);
    EXPECT_EQ(slots.Find(&arena[0]), AddressTable::kNone);
}

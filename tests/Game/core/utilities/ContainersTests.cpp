#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Game/core/utilities/SerializableContainers.h"
#include "Game/core/utilities/UpdatableSettingsAsset.h"

using namespace Bustlefield::Utilities;

TEST(SerializableDictionary, ListsFollowTheEntriesAndRebuildThem) {
    SerializableDictionary<std::string, int> d;
    d.Set("main", 1);
    d.Set("spooky", 2);
    d["space"] = 3;
    d.Set("main", 10);
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"main", "spooky", "space"}));
    EXPECT_EQ(d.values, (std::vector<int>{10, 2, 3}));

    // A shorter value list gives the default value; a repeated key keeps its first.
    SerializableDictionary<std::string, int> loaded;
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
    EXPECT_FALSE(list.Check());
    list.elements.push_back(nullptr);
    EXPECT_TRUE(list.Check());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[SpriteList]: "));
    EXPECT_TRUE(log.Contains("holds empty elements"));
    EXPECT_EQ(list.GetElement("gem")->name, "gem");
}

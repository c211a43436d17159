// The wishing well's record of its tossers as a table: whatever is added and
// removed in whatever order, it lists exactly the visitors added and not
// removed since it last started, and only under its id.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Game/visitors/body/CoinTossRecord.h"

using Bustlefield::Visitors::CoinTossRecord;
using Bustlefield::Visitors::VisitorGeneric;

namespace {
// Addresses only: the record never follows them.
const VisitorGeneric* At(uintptr_t n) { return reinterpret_cast<const VisitorGeneric*>(0x10000 + n * 0x2A0); }
}  // namespace

TEST(CoinTossRecord, ListsExactlyTheVisitorsAddedAndNotRemovedThroughGrowthAndRemovals) {
    CoinTossRecord record;
    record.Restart("well_1");
    std::set<uintptr_t> listed;
    // Grows through several sizes, then loses every third and every seventh, in a scattered order.
    for (uintptr_t n = 0; n < 3000; ++n) {
        record.Add(At(n));
        listed.insert(n);
    }
    record.Add(At(5));  // twice: listed once
    for (uintptr_t k = 0; k < 3000; ++k) {
        const uintptr_t n = (k * 1237) % 3000;
        if (n % 3 == 0 || n % 7 == 0) {
            record.Remove(At(n));
            listed.erase(n);
        }
    }
    record.Remove(At(9000));  // never added: nothing changes
    EXPECT_EQ(record.Size(), listed.size());
    for (uintptr_t n = 0; n < 3100; ++n) EXPECT_EQ(record.Has("well_1", At(n)), listed.count(n) == 1) << n;
    EXPECT_FALSE(record.Has("well_2", At(1))) << "another well id is not this record's";
    EXPECT_FALSE(record.Has("well_1", nullptr));

    record.Restart("well_2");
    EXPECT_EQ(record.Size(), 0u);
    EXPECT_FALSE(record.Has("well_2", At(1)));
    EXPECT_FALSE(record.Has("well_1", At(1)));
    record.Add(At(1));
    EXPECT_TRUE(record.Has("well_2", At(1)));
    EXPECT_FALSE(record.Has("well_1", At(1)));
}

// The progress conflict's preselection: which copy the summaries choose
// before the player does.
#include <gtest/gtest.h>

#include "Game/online/AccountPopups.h"

namespace {

using Bustlefield::Online::ProgressConflictPopup;
using VModules::Savegames::PlayerSummary;

// Argument order is expansions, gold, gems, ticks, the order in which the cases below show them
// being compared. The ticks go through PackDate because the summary stores a packed timestamp, not
// a DateTime.
PlayerSummary Summary(int32_t expansions, int64_t gold, int64_t gems, int64_t ticks) {
    PlayerSummary s;
    s.expansions = expansions;
    s.gold = gold;
    s.gems = gems;
    s.timestamp = PlayerSummary::PackDate(Engine::DateTime(ticks), true);
    return s;
}

// Expansions are compared first, then gold, then gems, then time. In the gold row the device wins
// 101 to 100 although the cloud holds 50 gems to 0. Only a strictly later device time picks the
// device, so a full tie goes to the cloud. A last hash of "fromsupport" overrides all of this:
// there the cloud wins with 1 expansion against 9.
TEST(ProgressConflictPreselection, TheFirstCriterionThatDiffersDecides) {
    const struct {
        const char* why;
        PlayerSummary local, remote;
        std::vector<std::string> hashes;
        bool local_;
    } cases[] = {
        {"more expansions on the device, whatever the currencies", Summary(5, 1, 1, 1), Summary(4, 900, 900, 9), {}, true},
        {"more gems in the cloud with the rest equal", Summary(3, 100, 5, 9), Summary(3, 100, 6, 1), {}, false},
        {"more gold on the device", Summary(3, 101, 0, 1), Summary(3, 100, 50, 9), {}, true},
        {"all equal, the cloud's time earlier: the device", Summary(3, 100, 5, 9), Summary(3, 100, 5, 8), {}, true},
        {"all equal with equal times: the cloud", Summary(3, 100, 5, 9), Summary(3, 100, 5, 9), {}, false},
        {"a copy restored by support", Summary(9, 999, 999, 9), Summary(1, 1, 1, 1), {"h1", "fromsupport"}, false},
        {"support named but not last", Summary(9, 999, 999, 9), Summary(1, 1, 1, 1), {"fromsupport", "h1"}, true},
    };
    // The expectation streams c.why, so a failing row names its rule, and the loop still goes on
    // to the remaining rows.
    for (const auto& c : cases) EXPECT_EQ(ProgressConflictPopup::PreselectLocal(c.local, c.remote, c.hashes), c.local_) << c.why;
}

}  // namespace

// The order the build menu lists locked buildings in.
#include <gtest/gtest.h>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/screens/buildmenu/MenuTabs.h"

using namespace Bustlefield;
using ParkBuildings::BuildingInfo;
using ParkBuildings::BuildingUnlockCondition;

// The list goes in mixed up on purpose. An order by expansions alone would put other_1, which
// needs one, ahead of here_2 and here_3; the sort has to look at the unlock park first and at the
// count only within one park.
TEST(MenuTabs, LockedBuildingsOfTheCurrentParkComeFirstByExpansionsNeeded) {
    auto row = [](const char* id) {
        VModules::GameConfiguration::ConfigLoader::Buildings r;
        r.id = id;
        return r;
    };
    auto r1 = row("here_3"), r2 = row("other_1"), r3 = row("here_1"), r4 = row("other_2"), r5 = row("here_2");
    BuildingInfo a(r1, 1), b(r2, 1), c(r3, 1), d(r4, 1), e(r5, 1);
    a.SetUnlockCondition(BuildingUnlockCondition("main", 3, "MAIN_PARK"));
    b.SetUnlockCondition(BuildingUnlockCondition("space", 1, "SPECIAL_PARK_SPACE"));
    c.SetUnlockCondition(BuildingUnlockCondition("main", 1, "MAIN_PARK"));
    d.SetUnlockCondition(BuildingUnlockCondition("space", 2, "SPECIAL_PARK_SPACE"));
    e.SetUnlockCondition(BuildingUnlockCondition("main", 2, "MAIN_PARK"));
    // The list holds plain pointers to the locals above, so sorting moves pointers and the infos
    // stay where they are.
    Menu::Tabs::BuildingList list{&a, &b, &c, &d, &e};
    Menu::Tabs::SortLockedBuildings(list, "main");
    std::vector<std::string> ids;
    for (auto* i : list) ids.push_back(i->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"here_1", "here_2", "here_3", "other_1", "other_2"}));
    EXPECT_EQ(Menu::Tabs::CompareLockedBuildings(&b, &d, "main"), -1);  // one unlock park: by expansions
    // other_1 needs one expansion and here_3 three, yet other_1 comes later, because here_3
    // unlocks in the park passed in.
    EXPECT_EQ(Menu::Tabs::CompareLockedBuildings(&b, &a, "main"), 1);
}

// The pass's two reports to the publisher's statistics, with the attribute
// names the statistics service expects.
#include "tests/Game/platform_bridge/BridgeFixture.h"

#include "Game/analytics/ReportedTJManager.h"

namespace A = Engine::Android;
using Qn::TextMap;

namespace {

using PassReports = BridgeTest;

TEST_F(PassReports, TheFirstOpeningAndEachClaimedRewardCarryTheirAttributes) {
    Publisher();
    struct Case {
        const char* name;
        std::function<void()> report;
        const char* event;
        TextMap attributes;
    };
    const Case cases[] = {
        {"first opening", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_GetPanda(3, 12); }, "self_getpanda",
         TextMap{{"Extension", "3"}, {"star", "12"}}},
        {"paid track", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_PandaReward(true, 4, "pass_gems_4"); }, "self_pandareward",
         TextMap{{"reardType", "pay"}, {"num", "4"}, {"reardID", "pass_gems_4"}}},
        {"free track", [] { Bustlefield::Analytics::ReportedTJManager::TJ_Self_PandaReward(false, 1, "pass_gold_1"); }, "self_pandareward",
         TextMap{{"reardType", "free"}, {"num", "1"}, {"reardID", "pass_gold_1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        A::ClearCalls();
        c.report();
        auto call = OnlyCall("TJCustomEvent");
        EXPECT_EQ(A::AsString(call.args[0]), c.event);
        EXPECT_EQ(std::get<A::JavaMap>(call.args[1]).entries, c.attributes);
    }
}

}  // namespace

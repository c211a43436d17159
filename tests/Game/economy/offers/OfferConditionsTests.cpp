// The offer condition language on a configuration of its own: the leaves'
// comparisons, the short-circuit of AND and OR, the implicit park-action
// leaves, the protected caches and the failing paths.
#include <gtest/gtest.h>

#include "tests/Game/economy/offers/OffersFixtures.h"

#include "Game/config/ConfigDataNew.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/offers/OfferConditions.h"
#include "Game/economy/offers/OffersHelper.h"
#include "Engine/Core/Log.h"

using namespace Bustlefield;
using namespace Bustlefield::OffersTests;
using Shops::ConditionSystem;

namespace {

// Condition rows: {"id", type, operator, "value"}; combined rows: {"id", "left", operator, "right"}.
std::string Sheets(const std::string& simple, const std::string& combined) {
    return R"("parkActions": [{"id": "pa_bought", "type": 1}, {"id": "pa_expanded", "type": 3}],
              "offerConditions": [)" + simple + R"(], "offerCombinedConditions": [)" + combined + "]";
}

struct Conditions : ::testing::Test {
    FakeClock clock;
    FakePlayer player{clock};
    FakeParks parks;
    FakeParkActions actions;
    std::shared_ptr<Config> config;
    std::unique_ptr<Currencies::PlayerCurrencyManager> ledger;
    std::unique_ptr<ConditionSystem> system;

    void Build(const std::string& simple, const std::string& combined = "") {
        config = ConfigOf(Sheets(simple, combined));
        ledger = std::make_unique<Currencies::PlayerCurrencyManager>(&player, &parks, config.get());
        system = std::make_unique<ConditionSystem>(&player, &actions, ledger.get(), config.get(), nullptr);
        system->UpdateConditions();
    }
    bool Eval(const std::string& id) { return system->EvaluateCondition(id, "offer_test", true); }
};

TEST_F(Conditions, EachLeafComparesItsLiveValueWithTheConfiguredOne) {
    struct Case {
        const char* row;
        std::function<void(Conditions&)> arrange;
        bool expected;
    };
    const std::vector<Case> cases = {
        // Whole days since the first session: true exactly 86400 s after it.
        {R"({"id": "c", "type": 3, "conditionalOperator": 1, "value": "1"})",
         [](Conditions& t) { t.player.analytics.first_session_time = t.player.analytics.GetCurrentUnixTimeSeconds() - 86399; }, false},
        {R"({"id": "c", "type": 3, "conditionalOperator": 1, "value": "1"})",
         [](Conditions& t) { t.player.analytics.first_session_time = t.player.analytics.GetCurrentUnixTimeSeconds() - 86400; }, true},
        // Bought: None and Includes test bought, DoesNotInclude the opposite, Equal is not supported.
        {R"({"id": "c", "type": 0, "conditionalOperator": 8, "value": "offer_a"})",
         [](Conditions& t) { t.player.offers.offersPurchased.emplace(); t.player.offers.offersPurchased->insert_or_assign("offer_a", 1); }, true},
        {R"({"id": "c", "type": 0, "conditionalOperator": 7, "value": "offer_a"})",
         [](Conditions& t) { t.player.offers.offersPurchased.emplace(); t.player.offers.offersPurchased->insert_or_assign("offer_a", 1); }, false},
        {R"({"id": "c", "type": 0, "conditionalOperator": 7, "value": "offer_a"})",
         [](Conditions& t) { t.player.offers.offersPurchased.emplace(); t.player.offers.offersPurchased->insert_or_assign("offer_a", 0); }, true},
        {R"({"id": "c", "type": 0, "conditionalOperator": 4, "value": "offer_a"})",
         [](Conditions& t) { t.player.offers.offersPurchased.emplace(); t.player.offers.offersPurchased->insert_or_assign("offer_a", 1); }, false},
        // The soft-currency leaf reads Gold also while a park with another soft currency is current.
        {R"({"id": "c", "type": 8, "conditionalOperator": 1, "value": "500"})",
         [](Conditions& t) { t.parks.park = "spooky"; t.ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 500, Currencies::CurrencyReason::Purchase); }, true},
        // Unlocked areas of the current park.
        {R"({"id": "c", "type": 11, "conditionalOperator": 0, "value": "1"})",
         [](Conditions& t) { t.player.progress.currentParkData->unlockedAreas->push_back("area_2"); }, true},
        {R"({"id": "c", "type": 11, "conditionalOperator": 0, "value": "1"})", [](Conditions&) {}, false},
        // The game runs as an Android build; an unknown platform matches no device.
        {R"({"id": "c", "type": 1, "conditionalOperator": 5, "value": "Android"})", [](Conditions&) {}, false},
        {R"({"id": "c", "type": 1, "conditionalOperator": 5, "value": "Web"})", [](Conditions&) {}, true},
        {R"({"id": "c", "type": 1, "conditionalOperator": 4, "value": "Android"})", [](Conditions&) {}, true},
        // Text comparison ignores case.
        {R"({"id": "c", "type": 2, "conditionalOperator": 4, "value": "cn"})",
         [](Conditions& t) { t.player.analytics.countryCode = "CN"; }, true},
        // A kind that is not built is no condition at all.
        {R"({"id": "c", "type": 6, "conditionalOperator": 0, "value": "1"})", [](Conditions&) {}, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        player.offers = {};
        player.analytics.countryCode.reset();
        parks.park = "main";
        player.progress.currentParkData->unlockedAreas.emplace(std::vector<std::string>{"area_1"});
        Build(cases[i].row);
        cases[i].arrange(*this);
        EXPECT_EQ(Eval("c"), cases[i].expected) << "case " << i << ": " << cases[i].row;
    }
}

TEST_F(Conditions, EmptyNamesPassAndUnknownRootsFail) {
    Build(R"({"id": "rich", "type": 9, "conditionalOperator": 1, "value": "0"})");
    EXPECT_TRUE(Eval(""));
    EXPECT_TRUE(Eval("rich"));
    EXPECT_FALSE(Eval("nowhere"));
    // A park-action id is a root only once a combined condition names it.
    EXPECT_FALSE(Eval("pa_bought"));
    Build(R"({"id": "rich", "type": 9, "conditionalOperator": 1, "value": "0"})",
          R"({"id": "after_buy", "left": "rich", "logicalOperator": 0, "right": "pa_bought"})");
    actions.counts["pa_bought"] = 1;
    EXPECT_TRUE(Eval("pa_bought"));
    EXPECT_TRUE(Eval("after_buy"));
    actions.counts["pa_bought"] = 0;
    EXPECT_FALSE(Eval("after_buy"));
}

TEST_F(Conditions, AndAndOrStopAtTheDecidingLeftOperand) {
    // Combined rows may name rows that come later.
    Build(R"({"id": "yes", "type": 9, "conditionalOperator": 1, "value": "0"},
             {"id": "no", "type": 9, "conditionalOperator": 0, "value": "0"})",
          R"({"id": "either", "left": "yes", "logicalOperator": 1, "right": "pa_bought"},
             {"id": "both", "left": "no", "logicalOperator": 0, "right": "pa_expanded"},
             {"id": "neither", "left": "", "logicalOperator": 2, "right": "either"},
             {"id": "broken", "left": "yes", "logicalOperator": 3, "right": "yes"})");
    actions.reads = 0;
    EXPECT_TRUE(Eval("either"));
    EXPECT_FALSE(Eval("both"));
    EXPECT_FALSE(Eval("neither"));
    EXPECT_EQ(actions.reads, 0) << "the right operands were never evaluated";
    EXPECT_FALSE(Eval("broken"));
}

TEST_F(Conditions, ACountryLeafKeepsItsFirstAnswerUntilTheNextBuild) {
    Build(R"({"id": "cn", "type": 2, "conditionalOperator": 4, "value": "CN"})",
          R"({"id": "cn_not", "left": "", "logicalOperator": 2, "right": "cn"})");
    EXPECT_FALSE(Eval("cn"));
    player.analytics.countryCode = "CN";
    EXPECT_FALSE(Eval("cn"));
    system->InvalidateAllCaches();
    EXPECT_TRUE(Eval("cn_not")) << "the protected leaf keeps its answer through the tree";
    system->UpdateConditions();
    EXPECT_TRUE(Eval("cn"));
}

TEST_F(Conditions, ACycleOfCombinedRowsIsRefusedWithOneErrorAndEvaluatesFalse) {
    // "self" names itself; "ping" and "pong" name each other; "outer" leans on
    // the cycle and "fine" does not. Evaluating any of them must end.
    Engine::Log::Capture log;
    Build(R"({"id": "yes", "type": 9, "conditionalOperator": 1, "value": "0"})",
          R"({"id": "self", "left": "yes", "logicalOperator": 1, "right": "self"},
             {"id": "ping", "left": "yes", "logicalOperator": 0, "right": "pong"},
             {"id": "pong", "left": "", "logicalOperator": 2, "right": "ping"},
             {"id": "outer", "left": "yes", "logicalOperator": 0, "right": "ping"},
             {"id": "fine", "left": "yes", "logicalOperator": 0, "right": "pa_bought"})");
    EXPECT_EQ(log.Count("form a cycle"), 2u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "(self -> self)"));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "(ping -> pong -> ping)"));
    for (const char* id : {"self", "ping", "pong", "outer"}) EXPECT_FALSE(Eval(id)) << id;
    actions.counts["pa_bought"] = 1;
    EXPECT_TRUE(Eval("fine"));
    // The refused rows clear and print without walking round the cycle.
    system->InvalidateAllCaches();
    system->DebugPrintConditions();
}

TEST_F(Conditions, AHundredThousandDeepChainLogsOneErrorAndPlaysOn) {
    // link_i = yes AND link_{i+1}; the last names the leaf. Built, evaluated,
    // cleared, printed and released without running out of stack.
    constexpr int kLinks = 100000;
    std::string combined;
    for (int i = 0; i < kLinks; ++i) {
        if (i) combined += ",";
        const std::string next = i + 1 < kLinks ? "link_" + std::to_string(i + 1) : "yes";
        combined += R"({"id": "link_)" + std::to_string(i) + R"(", "left": "yes", "logicalOperator": 0, "right": ")" + next + "\"}";
    }
    Engine::Log::Capture log;
    Build(R"({"id": "yes", "type": 9, "conditionalOperator": 1, "value": "0"})", combined);
    EXPECT_EQ(log.Count("nest"), 1u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error,
                             "offerCombinedConditions 'link_0': combined conditions nest 100000 deep, more than 256; "
                             "the 99744 rows nested deeper than that evaluate false"));
    EXPECT_FALSE(Eval("link_0"));
    EXPECT_FALSE(Eval("link_99743")) << "the last row refused";
    EXPECT_TRUE(Eval("link_99744")) << "256 links down to the leaf still decide";
    system->InvalidateAllCaches();
    system.reset();
}

TEST(OfferRawTexts, PickTheLanguageElseTheLastEnglishText) {
    using Shops::OffersHelper::GetRawString;
    const std::string sale = R"({"en":"Big sale","fr":"Grande vente"})";
    EXPECT_EQ(GetRawString(sale, "fr"), "Grande vente");
    EXPECT_EQ(GetRawString(sale, "FR"), "Grande vente");
    EXPECT_EQ(GetRawString(sale, "zh"), "Big sale");
    EXPECT_EQ(GetRawString(R"({"en":"One","en":"Two"})", "zh"), "Two");
    EXPECT_EQ(GetRawString(R"({"en":"Sale","zh":""})", "zh"), "Sale") << "an empty text is skipped";
    EXPECT_EQ(GetRawString("{", "en"), "");
    EXPECT_EQ(GetRawString("", "en"), "");
}

}  // namespace

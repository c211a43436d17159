// The one road of a tap on a priced button, seen from the bus: what runs, what
// opens and what is logged for each answer of the intent's query.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/events/ui/MenuEvents.h"
#include "tests/support/EventRecorder.h"

namespace {

using namespace Bustlefield;
using Actions::ActionQuery;
using Actions::ActionRefusal;
using Actions::ActionResult;
using Currencies::Currency;
using Currencies::CurrencyType;
using Bustlefield::Currencies::Callback;

// An intent whose query answers what the test says; counts its runs.
class Intent : public Actions::IPlayerAction {
public:
    explicit Intent(ActionQuery q) : query(std::move(q)) {}
    std::string Describe() const override { return "test intent"; }
    ActionQuery Query() const override { return query; }
    // Reports the outcome the query already holds, and counts the run so a test can tell a refused
    // intent from an executed one.
    ActionResult Execute() override {
        ++runs;
        return ActionResult::From(query);
    }
    ActionQuery query;
    int runs = 0;
};

// Gold is the park's soft currency, gems its hard one, tokens have no lack popup.
class Currencies final : public Bustlefield::Currencies::IPlayerCurrencyManager {
public:
    bool IsCurrentParkAvailable() const override { return true; }
    const Bustlefield::Currencies::PlayerParkCurrencies& CurrentPark() const override { return m_park; }
    // The balance is always 0, yet the intent allowed at a price of 120 still runs: the road goes
    // by the intent's query, not by this number.
    int64_t GetCurrency(Currency) const override { return 0; }
    // Gold gives Soft, Gems gives Hard, and whatever is left gives Special.
    // GetCurrencyPopupWithType turns these into a lack popup or Unknown.
    CurrencyType GetCurrentParkCurrencyType(Currency c) const override {
        return c == Currency::Gold ? CurrencyType::Soft : c == Currency::Gems ? CurrencyType::Hard : CurrencyType::Special;
    }
    Currency GetCurrencyWithType(CurrencyType type) const override { return type == CurrencyType::Hard ? Currency::Gems : Currency::Gold; }
    Popups::Popup GetCurrencyPopupWithType(CurrencyType type) const override {
        // Special ends at Unknown, which is how the token case reaches the "no lack popup" error.
        return type == CurrencyType::Soft ? Popups::Popup::LackSoftCurrency
               : type == CurrencyType::Hard ? Popups::Popup::LackHardCurrency
                                            : Popups::Popup::Unknown;
    }
    void ChangeCurrencyValue(Currency, int64_t, Bustlefield::Currencies::CurrencyReason, Callback, Callback,
                             Bustlefield::Currencies::CurrencyMetadata) override {}
    // Spending is refused here, so a test that passes cannot owe its result to a payment made
    // through this class.
    bool TrySpendCurrency(Currency, int64_t, Bustlefield::Currencies::CurrencyReason, Callback, Callback) override { return false; }
    bool TrySpendCurrencyWithBuilding(Currency, int64_t, Bustlefield::Currencies::CurrencyReason,
                                      Bustlefield::Currencies::CurrencyMetadata, Callback) override {
        return false;
    }
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<Bustlefield::Currencies::CurrencyReason>>) override {}
    bool TakesParkIncome(Bustlefield::Currencies::CurrencyReason) const override { return IsCurrentParkAvailable(); }

private:
    Bustlefield::Currencies::PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

// The edition: a "common" edition sells nothing.
void Edition(bool sells) {
    nlohmann::json j;
    j["files"]["CustomConfig.xml"] = sells ? "<root><common>0</common></root>" : "<root><common>1</common></root>";
    Engine::Publisher::Settings s;
    std::string error;
    ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(j.dump(), s, error)) << error;
    Engine::Publisher::EmulatedPublisher::Install(s);
    // Reset after the install, so the bridge starts over with the new settings in place.
    Qn::AndroidBridge::Reset();
}

// The recorders are members, so each test starts with empty lists. They hold what the road sent
// over the bus: popup requests and floating messages.
class AttemptRoad : public ::testing::Test {
protected:
    // Selling is the default; the test of the other edition switches over in its own body.
    void SetUp() override { Edition(true); }
    Currencies currencies;
    TestSupport::EventRecorder<Popups::OpenPopupRequest> opened;
    TestSupport::EventRecorder<GameEvents::ShowFloatingMessage> toasts;
};

TEST_F(AttemptRoad, AnAllowedIntentRunsAndOpensNothing) {
    auto intent = std::make_shared<Intent>(ActionQuery::Allow(120, Currency::Gold));
    EXPECT_TRUE(Actions::Attempt(intent, &currencies, "upgrade_module").Done());
    EXPECT_EQ(intent->runs, 1);
    EXPECT_EQ(opened.size(), 0u);
    EXPECT_EQ(toasts.size(), 0u);
}

// A shortage never runs the intent; the popup of the price's currency holds
// it, with the name and price the popup reports and shows.
TEST_F(AttemptRoad, AShortageOpensTheLackPopupOfItsCurrencyHoldingTheIntent) {
    struct Case {
        Currency currency;
        Popups::Popup popup;
    };
    for (const Case c : {Case{Currency::Gold, Popups::Popup::LackSoftCurrency}, Case{Currency::Gems, Popups::Popup::LackHardCurrency}}) {
        // The fixture lives through both turns of the loop, so the first request must go before
        // the second is counted as 1.
        opened.events.clear();
        auto intent = std::make_shared<Intent>(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, 300, c.currency));
        const ActionResult result = Actions::Attempt(intent, &currencies, "upgrade_module");
        EXPECT_EQ(result.refusal, ActionRefusal::NotEnoughCurrency);
        // The refusal comes from the query, before Execute is ever called.
        EXPECT_EQ(intent->runs, 0);
        ASSERT_EQ(opened.size(), 1u);
        const auto& request = opened.events[0];
        EXPECT_EQ(request.popup, c.popup);
        EXPECT_TRUE(request.force);
        EXPECT_EQ(request.reason, Popups::PopupReason::Screen);
        ASSERT_TRUE(request.metadata);
        // A std::any gives its value back just for the exact stored type. A price put in as int
        // instead of int64_t would throw here.
        EXPECT_EQ(std::any_cast<std::string>(request.metadata->at("name")), "upgrade_module");
        EXPECT_EQ(std::any_cast<int64_t>(request.metadata->at("elementPrice")), 300);
        // The very same intent, not a copy, travels with the request, so the popup has the blocked
        // action at hand.
        EXPECT_EQ(std::any_cast<Actions::PlayerActionPtr>(request.metadata->at(Actions::kBlockedActionKey)), intent);
    }
    EXPECT_EQ(toasts.size(), 0u);
}

TEST_F(AttemptRoad, AGemShortageWhereTheEditionSellsNothingShowsTheToast) {
    // Replaces the edition from SetUp before the first attempt, as both shortages below depend on
    // it.
    Edition(false);
    auto gems = std::make_shared<Intent>(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, 20, Currency::Gems));
    Actions::Attempt(gems, &currencies, "buy_pass_level");
    ASSERT_EQ(toasts.size(), 1u);
    // The text comes in customString, ready to show, not as a key.
    EXPECT_EQ(toasts.events[0].customString, "钻石不足！");
    EXPECT_EQ(opened.size(), 0u);
    // Gold is still sold for gems there: its popup opens.
    auto gold = std::make_shared<Intent>(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, 20, Currency::Gold));
    Actions::Attempt(gold, &currencies, "upgrade_module");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popups::Popup::LackSoftCurrency);
}

// Any other refusal changes nothing and is logged once with its text id;
// a currency with no lack popup asks for nothing the popup layer cannot open.
TEST_F(AttemptRoad, OtherRefusalsAreLoggedOnceAndOpenNothing) {
    Engine::Log::Capture log;
    auto done = std::make_shared<Intent>(ActionQuery::Refuse(ActionRefusal::AlreadyDone, 0, Currency::Gold, "UPGRADE_MAX_LEVEL"));
    Actions::Attempt(done, &currencies, "upgrade_module");
    // The same refusal again: the count of 1 below shows that a repeat adds no second log line.
    Actions::Attempt(done, &currencies, "upgrade_module");
    EXPECT_EQ(done->runs, 0);
    EXPECT_EQ(log.Count("test intent was refused (UPGRADE_MAX_LEVEL)"), 1u);
    // Special maps to the Special type and that to Popup::Unknown. The road logs an error naming
    // the price's place, "token_goal", instead of sending a request for an unknown popup.
    auto tokens = std::make_shared<Intent>(ActionQuery::Refuse(ActionRefusal::NotEnoughCurrency, 5, Currency::Special));
    Actions::Attempt(tokens, &currencies, "token_goal");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "no lack popup for the currency of token_goal"));
    EXPECT_EQ(opened.size(), 0u);
    EXPECT_EQ(toasts.size(), 0u);
    // A null intent is a permitted input: it comes back as Unavailable and nothing is run.
    EXPECT_EQ(Actions::Attempt(nullptr, &currencies, "nothing").refusal, ActionRefusal::Unavailable);
}

}  // namespace

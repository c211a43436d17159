/*
 * Sends pay orders through the pay manager and checks which callback receives each platform
 * answer, a text of the form payId#status#userData#tradeId. Some tests script the publisher as
 * silent and feed the answers in by hand; others let the emulated platform answer and pump it with
 * Deliver(). An answer goes to the waiting order if the pay id matches, otherwise to the inventory
 * callback. A trade is cleared from the platform only through ConfirmDelivered. The manager is a
 * singleton, so a restart is played by resetting it together with the world, while the list of
 * delivered trades survives on disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/UI/UI.h"
#include "Game/platform_bridge/PayManager.h"
#include "tests/Game/platform_bridge/BridgeFixture.h"

using Qn::PayManager;
using Qn::PayParam;
using Qn::PayStatus;

namespace {

// The defaulted equality lets a test compare a whole vector of answers at once, which checks their
// number and order as well as each field.
struct Answer {
    PayStatus status;
    int32_t payId;
    std::string userData;
    std::string tradeId;
    bool operator==(const Answer&) const = default;
};

// Collects what a pay callback was called with.
struct Inbox {
    std::vector<Answer> got;
    // The returned handler keeps a pointer to this Inbox, so the Inbox has to stay in place and
    // outlive each order or registration that holds the handler.
    Qn::OrderPayCallbackHandler Handler() {
        return [this](PayStatus s, int32_t id, const std::string& ud, const std::string& trade) {
            got.push_back({s, id, ud, trade});
        };
    }
};

const std::string kTrade = "T20260301000042";  // a platform trade id (15 characters)

// Builds the long form with the gift fields derived from the product: ShopOrder(101, 600) has
// giftId "101", one gift, and 600 as both price and giftPrice. The custom text is empty, so
// userdata is empty too.
PayParam ShopOrder(int32_t payId, int32_t cents, const std::string& userId = "10000001") {
    return PayParam(payId, cents, "钻石", "code", std::to_string(payId), "1", 1, cents, "0", "", "", "1", userId);
}

class PayTest : public BridgeTest {
protected:
    // Looks the instance up on each use. A reference kept across ResetSingleton() would point to
    // the manager of the previous run.
    PayManager& Pay() { return *PayManager::Instance(); }
    size_t Sent(const char* method) { return Engine::Android::CallsTo(method).size(); }
    // Lists the cleared trade ids in call order and keeps duplicates, so comparing with a
    // one-element vector also proves that a trade was cleared just once.
    std::vector<std::string> Cleared() {
        std::vector<std::string> ids;
        for (auto& c : Engine::Android::CallsTo("ClearTradeInfoList")) ids.push_back(Engine::Android::AsString(c.args.at(0)));
        return ids;
    }
    // By convention in these tests, order receives the answers of a started order and lost those
    // of the inventory callback; an answer that takes the wrong route shows up in the other box.
    Inbox order, lost;
};

}  // namespace

TEST(PayParamJson, TheShopOrderKeepsItsMembersAndExactText) {
    // The comparison is on the exact text, so reordering the members fails here even when the
    // values stay the same.
    EXPECT_EQ(ShopOrder(101, 600).ToJson(),
              R"({"id":101,"price":600,"payDesc":"钻石","payCode":"code","userdata":"","giftId":"101","giftType":"1",)"
              R"("giftNum":1,"giftPrice":600,"levelId":"0","tokenType":"","custom":"","payPush":"1",)"
              R"("userId":"10000001","isUseConfig":"0"})");

    // Values that would break hand-built JSON are escaped.
    PayParam tricky(7, 100, "a \"quoted\" \\ desc\n", "", "7", "1", 1, 100, "0", "", "x\"}", "1", "id");
    // Parsing the text back shows that the values survive escaping. The custom text is expected
    // twice, under custom and under userdata.
    auto parsed = nlohmann::json::parse(tricky.ToJson());
    EXPECT_EQ(parsed["payDesc"], "a \"quoted\" \\ desc\n");
    EXPECT_EQ(parsed["custom"], "x\"}");
    EXPECT_EQ(parsed["userdata"], "x\"}");
    // Fifteen members is the count without extra parameters; extParams is left out entirely when
    // there are none.
    EXPECT_EQ(parsed.size(), 15u);
}

TEST(PayParamJson, ShortFormAndExtraParameters) {
    // The short form takes no description or code and writes them empty. It also sets isUseConfig
    // to "1", where the long form writes "0".
    PayParam shortForm(5, "g", "2", 3, 300, "lv", "tok", "cust", "", "u");
    const std::string text = shortForm.ToJson();
    EXPECT_NE(text.find(R"("payDesc":"","payCode":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("payPush":"1")"), std::string::npos);  // absent payPush reads "1"
    EXPECT_TRUE(text.ends_with(R"("isUseConfig":"1"})"));

    // The extra "id" collides on purpose. In the JSON it sits inside the nested extParams object
    // and both survive; in the flat list of ToDic the order's own id "5" wins, which gives 15 + 3
    // = 18 entries.
    shortForm.extraParam = {{"channel", std::string("vivo")}, {"times", int64_t(2)}, {"vip", true}, {"id", std::string("dup")}};
    EXPECT_TRUE(shortForm.ToJson().ends_with(
        R"("isUseConfig":"1","extParams":{"channel":"vivo","times":2,"vip":true,"id":"dup"}})"));
    auto dic = shortForm.ToDic();
    ASSERT_EQ(dic.size(), 18u);  // the fifteen, then the extras whose keys are new ("id" is not)
    EXPECT_EQ(dic[0], (std::pair<std::string, std::string>{"id", "5"}));
    EXPECT_EQ(dic[4], (std::pair<std::string, std::string>{"userdata", "cust"}));
    EXPECT_EQ(dic[14], (std::pair<std::string, std::string>{"isUseConfig", "1"}));
    EXPECT_EQ(dic[15], (std::pair<std::string, std::string>{"channel", "vivo"}));
    // The flat list holds texts only, and the integer extra 2 becomes an empty one, although
    // ToJson writes it as the number 2.
    EXPECT_EQ(dic[16], (std::pair<std::string, std::string>{"times", ""}));
}

TEST_F(PayTest, AnAnswerToTheWaitingOrderIsDeliveredOnceEvenAcrossRuns) {
    // A silent publisher never answers by itself, so each answer in this test is one that the test
    // passes in.
    Publisher(R"({"pay": {"result": "silent"}})");
    PayParam param(101, "101", "1", 1, 600, "0", "", "abc", "1", "10000001");
    ASSERT_TRUE(Pay().OrderPay(param, order.Handler()));
    EXPECT_EQ(Engine::Android::AsString(OnlyCall("orderPay").args.at(0)), param.ToJson());
    // Registered before the first answer, so a repeat wrongly treated as a lost order would land
    // in lost and be noticed.
    Pay().SetInventoryCallBack(lost.Handler());

    Pay().PayCheckCallBack("101#Paysuccess#abc#" + kTrade);
    EXPECT_EQ(order.got, (std::vector<Answer>{{PayStatus::PaySuccess, 101, "abc", kTrade}}));
    EXPECT_FALSE(Pay().IsOrderWaiting());
    // The trade leaves the platform's list only once the game says it delivered and saved it.
    EXPECT_TRUE(Cleared().empty());
    // Running the callback is not enough to count as delivered. Until the confirmation, a trade
    // can still be offered again after a crash.
    EXPECT_FALSE(Pay().WasDelivered(kTrade));
    Pay().ConfirmDelivered(kTrade);
    EXPECT_EQ(Cleared(), std::vector<std::string>{kTrade});

    // The capture starts after the first delivery, so the error found below belongs to the repeat.
    Engine::Log::Capture log;
    Pay().PayCheckCallBack("101#Paysuccess#abc#" + kTrade);
    EXPECT_EQ(order.got.size(), 1u);
    EXPECT_TRUE(lost.got.empty());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "PayCheckCallBack === 同一订单多次回调 orderId: " + kTrade));

    // The next run still knows the trade.
    Engine::World::Instance().Reset();
    // With the old manager gone, anything it held in memory is lost, and the repeat can only be
    // recognised from the stored list.
    PayManager::ResetSingleton();
    Pay().SetInventoryCallBack(lost.Handler());
    Pay().PayCheckCallBack("101#Paysuccess#abc#" + kTrade);
    EXPECT_TRUE(lost.got.empty());
    EXPECT_TRUE(Pay().WasDelivered(kTrade));
}

TEST_F(PayTest, AnswersFindTheirOwnOrderAndTheRestGoToTheLostOrderHandler) {
    Publisher(R"({"pay": {"result": "silent"}})");
    Pay().SetInventoryCallBack(lost.Handler());
    ASSERT_TRUE(Pay().OrderPay(ShopOrder(101, 600), order.Handler()));

    // A replayed order of another product is not the waiting order's answer.
    Pay().PayCheckCallBack("202#Paysuccess#old#T20260228000001");
    EXPECT_TRUE(order.got.empty());
    EXPECT_EQ(lost.got, (std::vector<Answer>{{PayStatus::PaySuccess, 202, "old", "T20260228000001"}}));
    EXPECT_TRUE(Pay().IsOrderWaiting());

    // A second order is refused while the first waits, and nothing is sent.
    Inbox second;
    // The refusal is reported twice, by the false result and by a PayFail carrying the refused id
    // 303. The first order and its callback are untouched.
    EXPECT_FALSE(Pay().OrderPay(ShopOrder(303, 100), second.Handler()));
    EXPECT_EQ(second.got, (std::vector<Answer>{{PayStatus::PayFail, 303, "", ""}}));
    EXPECT_EQ(Sent("orderPay"), 1u);

    // Three fields are enough when there is no trade: the text after the last # is the empty user
    // data, and the trade id comes out empty.
    Pay().PayCheckCallBack("101#Paycancel#");
    EXPECT_EQ(order.got, (std::vector<Answer>{{PayStatus::PayCancel, 101, "", ""}}));
    EXPECT_TRUE(Cleared().empty());  // nothing is cleared that the game did not confirm
    // The handler stays for further replays; the next order may go.
    Pay().PayCheckCallBack("204#Paysuccess#old2#T20260228000002");
    EXPECT_EQ(lost.got.size(), 2u);
    // Accepted now because the cancel ended the first order; the same call was refused while that
    // order was waiting.
    EXPECT_TRUE(Pay().OrderPay(ShopOrder(303, 100), second.Handler()));
}

TEST_F(PayTest, StatusTextsAndBrokenAnswers) {
    Publisher(R"({"pay": {"result": "silent"}})");
    struct Case {
        const char* text;
        std::optional<PayStatus> status;  // nothing: dropped
    } cases[] = {
        {"7#Paysuccess#", PayStatus::PaySuccess},
        {"7#Payfail#", PayStatus::PayFail},
        {"7#Paycancel#", PayStatus::PayCancel},
        {"7#PayNetError#", PayStatus::PayNetError},
        {"7#paysuccess#", PayStatus::PayFail},  // any other text is a failure
        {"7#Paysuccess", std::nullopt},         // fewer than three fields
        {"x7#Paysuccess#", std::nullopt},       // no pay id
    };
    for (const auto& c : cases) {
        // Each case needs a fresh manager. A dropped answer leaves order 7 waiting, and the next
        // OrderPay would then be refused.
        order.got.clear();
        PayManager::ResetSingleton();
        Engine::World::Instance().Reset();
        ASSERT_TRUE(Pay().OrderPay(7, order.Handler()));
        Pay().PayCheckCallBack(c.text);
        if (c.status) {
            ASSERT_EQ(order.got.size(), 1u) << c.text;
            // Status texts are matched with their exact case: "paysuccess" is not "Paysuccess" and
            // is therefore reported as PayFail.
            EXPECT_EQ(order.got[0].status, *c.status) << c.text;
        } else {
            EXPECT_TRUE(order.got.empty()) << c.text;
            // A dropped answer must not end the wait, or the real answer arriving later would no
            // longer find its order.
            EXPECT_TRUE(Pay().IsOrderWaiting()) << c.text;
        }
    }
    // A network error marks the last trade as "1"; short ids are never repeats.
    Pay().PayCheckCallBack("7#PayNetError#");
    EXPECT_EQ(Pay()._tradeId, "1");
}

TEST_F(PayTest, AnAnswerNobodyWaitsForStaysOnThePlatform) {
    Publisher();
    Engine::Log::Capture log;
    // There is neither a waiting order nor an inventory callback. The trade is not cleared and not
    // recorded as delivered, so a later run can still receive it.
    Pay().PayCheckCallBack("101#Paysuccess#abc#" + kTrade);
    EXPECT_TRUE(Cleared().empty());
    EXPECT_FALSE(Pay().WasDelivered(kTrade));
}

TEST_F(PayTest, AWaitingOrderWithoutAnswerIsGivenUp) {
    Publisher(R"({"pay": {"result": "silent"}})");
    // The timeout is a static member shared with the other tests in the process, so its value is
    // saved here and put back below.
    const double saved = PayManager::waitingOrderTimeoutSeconds;
    PayManager::waitingOrderTimeoutSeconds = 2;
    ASSERT_TRUE(Pay().OrderPay(ShopOrder(101, 600), order.Handler()));
    // One second is inside the limit of two; the further 1.1 seconds make 2.1 and pass it.
    Engine::World::Instance().RunSeconds(1);
    EXPECT_TRUE(order.got.empty());
    Engine::World::Instance().RunSeconds(1.1);
    PayManager::waitingOrderTimeoutSeconds = saved;
    // Giving up is reported to the order's own callback as PayNetError with its pay id, so the
    // caller is not left without an answer.
    EXPECT_EQ(order.got, (std::vector<Answer>{{PayStatus::PayNetError, 101, "", ""}}));
    EXPECT_FALSE(Pay().IsOrderWaiting());
}

TEST_F(PayTest, TheEmulatedPlatformPaysReplaysAndForgetsDeliveredOrders) {
    // The results are used up one per order: 101 is paid, 102 is paid but its answer is lost, and
    // 103 fails. The lostOrders entry is a trade the platform already holds at the start.
    Publisher(R"({"pay": {"results": ["Paysuccess", "lost", "Payfail"],
                          "lostOrders": [{"tradeId": "T20260101000009", "payId": 9, "userData": "nine"}]}})");
    ASSERT_TRUE(Pay().OrderPay(ShopOrder(101, 600), order.Handler()));
    Deliver();
    ASSERT_EQ(order.got.size(), 1u);
    EXPECT_EQ(order.got[0].status, PayStatus::PaySuccess);
    // The length matters because a trade id shorter than the minimum is never recognised as a
    // repeat.
    EXPECT_GE(order.got[0].tradeId.size(), PayManager::kMinTradeIdLength);
    Pay().ConfirmDelivered(order.got[0].tradeId);
    EXPECT_EQ(Cleared(), std::vector<std::string>{order.got[0].tradeId});

    // Paid, but the answer is lost: the order waits until given up; the platform lists it.
    Inbox second;
    ASSERT_TRUE(Pay().OrderPay(ShopOrder(102, 300), second.Handler()));
    Deliver();
    EXPECT_TRUE(second.got.empty());
    auto list = Pay().GetLostTradeInfoList();
    // Two trades remain: the scripted one first, then the one of order 102. The trade of order 101
    // was confirmed and has left the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tradeId, "T20260101000009");
    EXPECT_EQ(list[0].payId, 9);
    EXPECT_EQ(list[0].userData, "nine");
    EXPECT_EQ(list[1].payId, 102);

    // After the next start the lost-order handler gets both, once.
    Engine::World::Instance().Reset();
    PayManager::ResetSingleton();
    // Nothing else has to be called for the replay: once the callback is registered, Deliver()
    // brings both trades.
    Pay().SetInventoryCallBack(lost.Handler());
    Deliver();
    ASSERT_EQ(lost.got.size(), 2u);
    EXPECT_EQ(lost.got[0], (Answer{PayStatus::PaySuccess, 9, "nine", "T20260101000009"}));
    EXPECT_EQ(lost.got[1].payId, 102);
    // Unconfirmed, both stay listed; the game confirms what it delivered.
    EXPECT_EQ(Pay().GetLostTradeInfoList().size(), 2u);
    for (const auto& answer : lost.got) Pay().ConfirmDelivered(answer.tradeId);
    EXPECT_TRUE(Pay().GetLostTradeInfoList().empty());
    // Asking for the replay explicitly after the confirmations brings nothing, so the count stays
    // at two.
    Pay().ReplenishmentPayOrder();
    Deliver();
    EXPECT_EQ(lost.got.size(), 2u);

    Inbox third;
    // Order 102 never got its answer, but its wait ended with the old manager, so this order is
    // accepted.
    ASSERT_TRUE(Pay().OrderPay(ShopOrder(103, 100), third.Handler()));
    Deliver();
    EXPECT_EQ(third.got, (std::vector<Answer>{{PayStatus::PayFail, 103, "", ""}}));
}

TEST_F(PayTest, ACorruptDeliveredListIsKeptAsideBesideAnEarlierCopy) {
    const auto file = Dir() / PayManager::kDeliveredFile;
    // Both files are written before the manager is first used. Each stream is a temporary that
    // closes at the end of its statement, so the content is on disk by then.
    std::ofstream(file.string() + ".corrupt-1") << "earlier";
    std::ofstream(file) << "{not a list";
    Publisher();
    Engine::Log::Capture log;
    // An unreadable list counts as empty and does not stop the manager; the error in the log is
    // the only other sign.
    EXPECT_FALSE(Pay().WasDelivered(kTrade));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "delivered-trade list cannot be read"));
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Number 1 is taken, so the damaged list has to move to number 2. Overwriting number 1 would
    // destroy the earlier copy.
    EXPECT_EQ(read(file.string() + ".corrupt-1"), "earlier");
    EXPECT_EQ(read(file.string() + ".corrupt-2"), "{not a list");
}

TEST_F(PayTest, OrderQueriesAnswerTheirQueueInOrder) {
    Publisher();
    std::vector<std::pair<int32_t, std::string>> got;
    // An answer without a callback is not stored for later; otherwise the first callback below
    // would receive "ignored" instead of "first".
    Pay().OrderCheckCallBack("1#query#ignored");  // no queue yet
    Pay().SetOrderCallback("query", [&](int32_t ret, const std::string& r) { got.push_back({ret, "a:" + r}); });
    Pay().SetOrderCallback("query", [&](int32_t ret, const std::string& r) { got.push_back({ret, "b:" + r}); });
    // Each answer uses up the oldest callback under its key, so "first" goes to a and "second" to
    // b. A result that is not a number, like x, is read as 0.
    Pay().OrderCheckCallBack("-1#query#first");
    Pay().OrderCheckCallBack("x#query#second");
    Pay().OrderCheckCallBack("1#query#third");  // the queue is empty: dropped
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, std::string>>{{-1, "a:first"}, {0, "b:second"}}));

    // Through the platform: a query of a trade it does not know.
    Pay().QueryOrder("T20260301999999", [&](int32_t ret, const std::string& r) { got.push_back({ret, r}); });
    Deliver();
    // For an unknown trade the platform answers -1 and the callback gets the trade id back as its
    // text.
    EXPECT_EQ(got.back(), (std::pair<int32_t, std::string>{-1, "T20260301999999"}));
}

TEST_F(PayTest, FeeItemsAndExit) {
    Publisher(R"({"pay": {"feeItems": {"101": {"ID": 101, "price": 600, "desc": "钻石"}}, "supportExit": true},
                 "tools": {"exitEndsRun": false}})");
    auto fee = Pay().GetDefaultFeeItem(101);
    ASSERT_TRUE(fee);
    EXPECT_EQ(fee->price, 600);
    EXPECT_EQ(fee->desc, "钻石");
    // An item that is not configured comes back empty, so callers have to test the result before
    // they read the price.
    EXPECT_FALSE(Pay().GetFeeItemByTypeAndId(0, 5));
    Pay().ShowExitPanel();
    EXPECT_TRUE(Engine::Publisher::EmulatedPublisher::Current()->ExitRequested());

    // Without the platform's dialog the game's own panel under a canvas opens.
    Publisher(R"({"pay": {"supportExit": false}, "tools": {"exitEndsRun": false}})");
    // The manager is replaced after the publisher, so nothing it learned from the earlier
    // settings, where supportExit was true, carries over.
    PayManager::ResetSingleton();
    Engine::World::Instance().Reset();
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* holder = Engine::GameObject::Create("Holder", canvas->transform());
    // The panel is inactive and sits two levels below the canvas. A search limited to direct
    // children or to active objects would miss it.
    auto* panel = Engine::GameObject::Create("ExitPanel", holder->transform());
    panel->SetActive(false);
    Pay().ShowExitPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Engine::Publisher::EmulatedPublisher::Current()->ExitRequested());
}

TEST_F(PayTest, TheMiniProgramPaymentIsNotOfferedOnAndroid) {
    Publisher();
    Qn::PayAndroid android;
    // The calls are cleared after the publisher and the interface exist, so whatever their setup
    // recorded does not count against the two payments.
    Engine::Android::ClearCalls();
    android.MiniPay("1", R"({"payId":101})");
    android.MiniPay(Qn::PayParam(101, 600, "钻石", "", "", "", 1, 600, "", "", "", "", ""));
    EXPECT_TRUE(Engine::Android::Calls().empty());
}

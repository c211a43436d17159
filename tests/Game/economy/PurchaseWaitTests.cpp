// A purchase whose answer never comes (the user-data server or the platform
// stays silent) does not block the shop for the rest of the session: once the
// platform's wait is over, the next purchase gives it up and goes ahead.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/platform_bridge/PayManager.h"
#include "tests/Game/platform_bridge/BridgeFixture.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using Shop::PurchaseManagerService;

namespace {

constexpr const char* kCatalogue = R"({"m_items": [
    {"gameItemId": "Gems1", "productType": 0, "pricePoint": "6", "payId": "142001", "storeIds": [{"id": "g1", "store": 1}]}]})";

class PurchaseWait : public BridgeTest {
protected:
    // A purchase that gets no answer, a second one refused meanwhile, and a
    // third once the platform's wait is over, which goes ahead.
    void BuyWithoutAnswerThenAgain(const std::string& settings, size_t ordersSent) {
        Publisher(settings);
        TestSupport::FakePlayerService player;
        PurchaseManagerService manager(nullptr, nullptr, &player);
        manager.SetItems(PurchaseManagerService::ParseInventory(kCatalogue));
        std::vector<bool> answers;
        ASSERT_TRUE(manager.BuyProduct(Shops::Purchase::Gems1, [&](bool d) { answers.push_back(d); }));
        Deliver();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(Engine::Android::CallsTo("orderPay").size(), ordersSent);
        {
            Engine::Log::Capture log;
            EXPECT_FALSE(manager.BuyProduct(Shops::Purchase::Gems1)) << "one purchase at a time while it waits";
            EXPECT_TRUE(log.Contains("a purchase is still under way"));
        }
        Engine::World::Instance().RunSeconds(Qn::PayManager::waitingOrderTimeoutSeconds + 1);
        // Given up by the platform's own wait (the payment) or by the next purchase (the save check).
        EXPECT_TRUE(manager.BuyProduct(Shops::Purchase::Gems1));
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(player.saves.empty()) << "nothing was delivered";
    }
};

TEST_F(PurchaseWait, ASaveCheckThatNeverAnswersIsGivenUpAndTheNextPurchaseGoesAhead) {
    BuyWithoutAnswerThenAgain(R"({"userData": {"query": "silent"}})", 0);
}

TEST_F(PurchaseWait, APaymentWhoseAnswerIsLostIsGivenUpAndTheNextPurchaseGoesAhead) {
    // The save check answers that the server holds no newer save.
    BuyWithoutAnswerThenAgain(R"({"pay": {"result": "lost"}, "userData": {"query": {"mode": "raw",
        "text": "login#true#{\"code\":200,\"body\":{\"player\":{\"itemList\":{\"jorv_version\":0}}}}"}}})", 1);
}

}  // namespace

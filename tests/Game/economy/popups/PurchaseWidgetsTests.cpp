// The controls of a real-money product against the purchase manager's
// catalogue and a save in memory: price labels, the order a tap sends, the
// delivery a button hears and the objects shown before and after buying.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using namespace Bustlefield::UIWidgets;
using Engine::GameObject;
using Shops::Purchase;

namespace {

// The save the widgets read: its purchases and progress.
using SavedPurchases = TestSupport::FakePlayerService;

// Runs the widgets against a real purchase manager whose catalogue holds a single product,
// DogOffer. Any other product, such as Gems1, is unknown to it, and the tests use that for the
// cases where nothing may change.
class PurchaseWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The manager works on the save in memory through the address of player; its other two
        // services are null.
        shop = std::make_unique<Shop::PurchaseManagerService>(nullptr, nullptr, &player);
        Shop::ShopItemData dogs;
        dogs.gameItemId = "DogOffer";
        dogs.payId = "146251";
        dogs.pricePoint = "30";
        dogs.price = *VModules::ShopCore::Decimal::Parse("30");
        dogs.priceCurrencyCode = "\xEF\xBF\xA5";
        dogs.productType = Shop::ProductType::NonConsumable;
        shop->SetItems({dogs});
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    static Engine::UI::Text* TextObject(const char* name, const std::string& shown) {
        auto* go = Engine::UI::CreateUIObject(name, nullptr);
        auto* text = go->AddComponent<Engine::UI::Text>();
        text->SetText(shown);
        return text;
    }
    // Raises the event a finished purchase would raise, without going through the shop. The tests
    // check the widgets right after the call, so they rely on listeners being run before Raise
    // returns.
    static void Deliver(Purchase purchase) {
        VEventManager::EventManager::Instance().Raise(GameEvents::ItemPurchased{
            .purchaseId = purchase, .orderId = "", .isLostOrder = false, .restoredPurchase = false, .isFinish = true});
    }

    // Declared before shop, and so destroyed after it, because the manager holds a pointer to this
    // object.
    SavedPurchases player;
    std::unique_ptr<Shop::PurchaseManagerService> shop;
};

}  // namespace

TEST_F(PurchaseWidgets, APriceLabelShowsAKnownProductsPriceAndKeepsItsTextOtherwise) {
    struct Case {
        Purchase purchase;
        std::string localization;
        std::string shown;
    };
    // The expected label is the currency code followed by the price point. Its literal is split in
    // two because a hex escape takes in every hex digit that follows, and an unbroken literal
    // would draw the 30 into the last escape. Gems1 is not in the catalogue and None is no
    // product, so both leave the text as it was.
    const std::vector<Case> cases{
        {Purchase::DogOffer, "", "\xEF\xBF\xA5" "30"},
        {Purchase::Gems1, "", "editor text"},
        {Purchase::None, "", "editor text"},
    };
    for (const auto& c : cases) {
        auto* text = TextObject("Price", "editor text");
        auto* price = text->gameObject()->AddComponent<PurchasePrice>();
        price->m_localization = c.localization;
        // The manager is handed over before the product is set, so that SetPurchase can look the
        // price up at once.
        price->Construct(shop.get());
        price->SetPurchase(c.purchase);
        EXPECT_EQ(text->text(), c.shown) << Shops::ToString(c.purchase);
    }
    // Without a purchase manager nothing is known.
    auto* text = TextObject("Price", "editor text");
    // Construct is not called on this label, so it has no manager and must keep its text even for
    // a product the catalogue holds.
    text->gameObject()->AddComponent<PurchasePrice>()->SetPurchase(Purchase::DogOffer);
    EXPECT_EQ(text->text(), "editor text");
}

TEST_F(PurchaseWidgets, AButtonHearsOnlyItsOwnProductRunTimeCallbackFirst) {
    auto* go = Engine::UI::CreateUIObject("Buy", nullptr);
    // The object is inactive while its components and label are put together, so the button wakes
    // with all of them present.
    go->SetActive(false);
    go->AddComponent<VModules::Buttons::VButtonUI>();
    auto* button = go->AddComponent<ButtonPurchase>();
    button->m_text = TextObject("Label", "buy");
    go->SetActive(true);
    button->Construct(shop.get());
    button->SetPurchase(Purchase::DogOffer);
    EXPECT_EQ(button->m_text->text(), "\xEF\xBF\xA5" "30");
    // The test never sets m_vbutton; the purchase button has found the tap button on its own
    // object.
    EXPECT_EQ(button->m_vbutton, go->GetComponent<VModules::Buttons::VButtonUI>());

    // Both kinds of listener write into one list, so the comparison below also proves that the
    // callback runs before the m_onPurchase entries.
    std::vector<std::string> heard;
    button->OnItemPurchased = [&](Purchase p) { heard.push_back("callback " + std::string(Shops::ToString(p))); };
    button->m_onPurchase.push_back([&](const GameEvents::ItemPurchased& e) { heard.push_back("list " + std::string(Shops::ToString(e.purchaseId))); });
    Deliver(Purchase::Gems1);
    EXPECT_TRUE(heard.empty());
    Deliver(Purchase::DogOffer);
    EXPECT_EQ(heard, (std::vector<std::string>{"callback DogOffer", "list DogOffer"}));

    // Disabled, it stops listening.
    go->SetActive(false);
    Deliver(Purchase::DogOffer);
    // The two entries from the earlier delivery are still there and none has been added.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PurchaseWidgets, BeforeAndAfterObjectsFollowTheProductsPurchase) {
    auto* before = GameObject::Create("Before");
    auto* after = GameObject::Create("After");
    auto* holder = GameObject::Create("Toggle");
    // Kept inactive until the product and both object lists are set, so the toggle does not wake
    // with empty lists.
    holder->SetActive(false);
    auto* toggle = holder->AddComponent<PurchaseObjectToggle>();
    toggle->m_purchase = Purchase::DogOffer;
    toggle->m_beforePurchase = {before};
    toggle->m_afterPurchase = {after};
    holder->SetActive(true);
    // The save holds no purchase yet, so once the manager is known the toggle shows the before
    // object and hides the after one.
    toggle->Construct(shop.get());
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FALSE(after->activeSelf());

    // Another product's delivery changes nothing, even once this one is on the record.
    player.purchases.AddNonConsumablePurchase(Purchase::DogOffer);
    Deliver(Purchase::Gems1);
    EXPECT_TRUE(before->activeSelf());
    // The save has held the purchase since before the Gems1 event, yet the objects switch only
    // now, on the event that names the toggle's own product.
    Deliver(Purchase::DogOffer);
    EXPECT_FALSE(before->activeSelf());
    EXPECT_TRUE(after->activeSelf());
}

// The golden-vault offer against the vault counts: the product and the gems of
// the next golden vault, and the order of its report and its closing.
#include <gtest/gtest.h>

#include <map>

#include "Engine/Core/World.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/popups/OfferGoldenVaultPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "tests/Game/economy/EconomyFixtures.h"
#include "VEventManager/EventManager.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::EconomyTests {
namespace {

using Shops::Purchase;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// The golden count is the one value a test changes. The number of vaults stays at three and each
// vault reports the Normal state, so what the popup sells depends on the golden count alone.
struct CountedVaults : MoneyVaults::IMoneyVaults {
    int32_t golden = 0;
    int32_t MoneyVaultsBought() const override { return 3; }
    int32_t GoldenVaultsBought() const override { return golden; }
    bool HasVaultList() const override { return true; }
    size_t VaultCount() const override { return 3; }
    MoneyVaults::VaultStates VaultStateAt(size_t) const override { return MoneyVaults::VaultStates::Normal; }
    // An index past the last vault gives None, which is how a player who has bought all three
    // golden vaults ends up with nothing on sale.
    Purchase GoldenVaultPurchase(size_t i) const override {
        const Purchase all[] = {Purchase::OfferGoldenVault1, Purchase::OfferGoldenVault2, Purchase::OfferGoldenVault3};
        return i < 3 ? all[i] : Purchase::None;
    }
    // The second vault carries two gem rewards, so its total has to be a sum: 120 + 50 = 170. The
    // third has no rewards, and an index past the end gives an empty list too.
    std::vector<std::string> GoldenVaultRewards(size_t i) const override {
        const std::vector<std::vector<std::string>> all{{"golden_vault_1", "gems_50"}, {"golden_vault_2", "gems_120", "gems_50"}, {}};
        return i < all.size() ? all[i] : std::vector<std::string>{};
    }
};

// The catalogue's rewards of a small sheet; applying is not this popup's part.
struct SheetRewards : Rewards::IRewardsManager {
    // The vault rewards have no currencyValue, so they add nothing to the gems. The gems_120 row
    // also holds 900 gold, and a sum over all currencies would show 1070 for the second vault
    // where 170 is expected.
    std::shared_ptr<Config> config = ConfigOf(R"("rewards": [
        {"id": "golden_vault_1", "rewardType": 9, "amount": 1}, {"id": "golden_vault_2", "rewardType": 9, "amount": 2},
        {"id": "gems_50", "rewardType": 1, "currencyValue": "{Gems:50}"},
        {"id": "gems_120", "rewardType": 1, "currencyValue": "{Gems:120,Gold:900}"}])");
    // Searches the rows in order and hands out a fresh copy of the first match, so a caller cannot
    // change the sheet. An unknown id gives null, which RewardExists turns into false.
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string& id) const override {
        for (const auto& row : config->Rewards())
            if (row.id == id) return std::make_shared<Rewards::RewardInfo>(row);
        return nullptr;
    }
    bool RewardExists(const std::string& id) const override { return GetReward(id) != nullptr; }
    void ApplyReward(const std::string&, Currencies::CurrencyReason, Popups::PopupReason, const std::string&, const std::string&,
                     const Rewards::RewardConversionRate*, Gacha::GachaOpenReason, Currencies::CurrencyMetadata) override {}
};

// Republishes OnShow and OnHide so that a test can call them directly, without a popup controller
// to open and close the popup.
class Shown : public Shops::OfferGoldenVaultPopup {
public:
    using OfferGoldenVaultPopup::OnHide;
    using OfferGoldenVaultPopup::OnShow;
};

class GoldenVaultOffer : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The popup's own parts, on a popup object the test can drive.
        // (set before the object wakes, as the popup's template has them)
        auto* root = Engine::GameObject::Create("OfferGoldenVaultPopup");
        // The object stays inactive until the price text, the purchase button and the services are
        // all in place. Waking it earlier would run the popup without them.
        root->SetActive(false);
        popup = root->AddComponent<Shown>();
        popup->m_currency = Engine::UI::CreateUIObject("Gems", root->transform())->AddComponent<Engine::UI::Text>();
        popup->m_buttonPurchase = Engine::UI::CreateUIObject("Buy", root->transform())->AddComponent<UIWidgets::ButtonPurchase>();
        // The popup receives the addresses of the fixture's own members. They are still alive when
        // TearDown resets the world, since members are destroyed after it has run.
        popup->Construct(&rewards, &vaults, nullptr);
        root->SetActive(true);
        EventManager::Instance().AddListener(EventDelegate<GameEvents::MoneyVaultScreenPressedEvent>(this, &GoldenVaultOffer::OnPressed));
    }
    void TearDown() override {
        // The delegate is built from the same object and method as in SetUp, so that it matches
        // the one registered there. Each test has its own fixture object, and a delegate left
        // behind would keep a pointer to a destroyed one.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::MoneyVaultScreenPressedEvent>(this, &GoldenVaultOffer::OnPressed));
        Engine::World::Instance().Reset();
    }
    // Writes screen and result as one string into one list, so a single comparison checks the
    // content, the number and the order of the reports.
    void OnPressed(const GameEvents::MoneyVaultScreenPressedEvent& e) { order.push_back(e.screenId + ":" + e.result); }

    CountedVaults vaults;
    SheetRewards rewards;
    Shown* popup = nullptr;
    std::vector<std::string> order;
};

TEST_F(GoldenVaultOffer, SellsTheProductAndShowsTheGemsOfTheNextGoldenVault) {
    struct Case {
        int32_t golden;
        Purchase sold;
        int64_t gems;
    };
    // The number of golden vaults bought is also the index of the next one. 0 sells the first
    // vault with 50 gems, 1 sells the second with 120 + 50 = 170, and 3 lies past the end, so
    // nothing is sold and the sum is 0.
    for (const Case& c : {Case{0, Purchase::OfferGoldenVault1, 50}, Case{1, Purchase::OfferGoldenVault2, 170},
                          Case{3, Purchase::None, 0}}) {
        SCOPED_TRACE(c.golden);
        vaults.golden = c.golden;
        // The same popup is shown again for each count, so OnShow has to work out product and gems
        // afresh and leave nothing from the round before. OnHide ends the round before the count
        // changes.
        popup->OnShow();
        EXPECT_EQ(popup->Sold(), c.sold);
        EXPECT_EQ(popup->ShownGems(), c.gems) << "only the gems count, not the gold beside them";
        EXPECT_EQ(popup->m_currency->text(), std::to_string(c.gems));
        popup->OnHide();
    }
}

TEST_F(GoldenVaultOffer, TheDeliveryOfItsProductAndTheCloseButtonAreReported) {
    // The golden count is still 0 here, so the popup sells OfferGoldenVault1. The delivery of
    // OfferGoldenVault2 that follows must therefore add no report.
    popup->OnShow();
    // The purchase button hears the delivery of the product it sells.
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Purchase::OfferGoldenVault2,
                                                             .orderId = "T1",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    // This delivery differs from the one before in its purchaseId alone; even the order id is the
    // same. The single spend_money entry thus shows that the product decides whether it is
    // reported.
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Purchase::OfferGoldenVault1,
                                                             .orderId = "T1",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    popup->OnCloseButtonTap();
    // Two entries for two deliveries and one tap: the foreign product left no trace, and the
    // purchase was reported before the close.
    EXPECT_EQ(order, (std::vector<std::string>{"offer:spend_money", "offer:close"}));
}

}  // namespace
}  // namespace Bustlefield::EconomyTests

// The shop catalogue and the shop tiles' buy paths on a configuration of their
// own: which lists a row lands in, the spending of in-game prices, and what a
// tap on a tile pays, opens or refuses.
#include <gtest/gtest.h>

#include "tests/Game/economy/offers/OffersFixtures.h"

#include <any>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/actions/PlayerActions.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/EconomyRows.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/shop/ShopOffersManager.h"
#include "Game/economy/shop/ShopService.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/services/localization/TimeFormatter.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::OffersTests;
using Currencies::Currency;
using Shops::ShopCategory;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Eight shop rows, of which main lists four and spooky none. The others serve single cases: orphan
// has a product the store does not sell, no_ads_1 is ordered by its own kind of tile, and the two
// further boosters cover a fractional multiplier and a zero duration. Category 8 has a row but is
// missing from shopCategoryOrder, so it must not become a tab.
const std::string kSheets = R"(
  "settings": [{"id": "settings", "shopCategoryOrder": [3, 2, 1, 12]}],
  "rewards": [
    {"id": "gems_pack", "rewardType": 1, "currencyValue": "{Gems:500}"},
    {"id": "gold_pack", "rewardType": 1, "currencyValue": "{Gold:1000}"},
    {"id": "price_gems_100", "rewardType": 1, "currencyValue": "{Gems:100}"},
    {"id": "price_special_5", "rewardType": 1, "currencyValue": "{Special:5}"},
    {"id": "booster", "rewardType": 8, "boosterValue": "Revenue{2;30 m}"},
    {"id": "booster_half", "rewardType": 6, "boosterValue": "Token{1.5;2 h}"},
    {"id": "booster_endless", "rewardType": 8, "boosterValue": "Revenue{3;0 s}"},
    {"id": "no_ads", "rewardType": 7},
    {"id": "builder", "rewardType": 7}],
  "shop": [
    {"id": "gems_1", "category": 2, "template": "shop_item_gems", "reward": "gems_pack", "priceIngame": 4},
    {"id": "gold_1", "category": 1, "template": "shop_item_gold", "reward": "gold_pack", "priceReward": "price_gems_100"},
    {"id": "booster_1", "category": 12, "template": "shop_item_booster", "reward": "booster", "priceReward": "price_gems_100"},
    {"id": "builder_free", "category": 2, "template": "shop_item_builder", "reward": "builder"},
    {"id": "token_booster_half", "category": 8, "template": "shop_item_tokenboosters", "reward": "booster_half", "priceReward": "price_gems_100"},
    {"id": "booster_endless", "category": 12, "template": "shop_item_booster", "reward": "booster_endless", "priceReward": "price_gems_100"},
    {"id": "no_ads_1", "category": 3, "template": "shop_item_no_ads", "reward": "no_ads", "priceIngame": 36},
    {"id": "orphan", "category": 2, "template": "shop_item_gems", "reward": "gems_pack", "priceIngame": 5}],
  "parksContent": [
    {"id": "main", "shopItemIds": ["gems_1", "gold_1", "booster_1", "builder_free"]},
    {"id": "spooky", "shopItemIds": []}])";

// Members are wired by raw pointer, so their order matters: each takes only what is declared above
// it, and destruction runs in reverse. Moving the ledger below the rewards, for instance, would
// hand out the address of an object not yet constructed.
struct Shop_ : ::testing::Test {
    FakeClock clock;
    FakePlayer player{clock};
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kSheets);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    Rewards::RewardsManager rewards{config.get(), nullptr, &ledger, &player};
    Shop::PurchaseManagerService purchases{config.get(), &rewards, &player};
    Shops::ShopService shop{config.get(), &parks, &ledger, &rewards};
    // The tiles' purchases over the same configuration, rewards, ledger and save.
    Actions::PlayerActions actions{[this] {
        // The lambda runs at once, while the fixture is being constructed; it may read these
        // members because they are declared earlier. Context fields not set here keep their
        // defaults.
        Actions::ActionContext ctx;
        ctx.config = config.get();
        ctx.rewards = &rewards;
        ctx.ledger = &ledger;
        ctx.playerService = &player;
        return ctx;
    }()};
    // Requests are kept in the order they were raised, so opened[0] belongs to the first tap that
    // opened something and opened[1] to the next.
    std::vector<Popups::OpenPopupRequest> opened;

    void SetUp() override {
        // Tiles are created without a parent in the one shared world and no test deletes them, so
        // the world is emptied before and after each test.
        Engine::World::Instance().Reset();
        // The save starts with an empty currency record for the ledger to work on.
        player.progress.obscuredCurrencies.emplace();
        rewards.Initialize();
        // The config event is handed over directly instead of being raised; the tests read the
        // catalogue only after this call.
        shop.OnConfigLoaded(Configs::ConfigLoadedEvent{});
        // The store sells just two products, Gems1 and OfferNoAds. Gems2 is left out on purpose:
        // the orphan row depends on it being absent, and adding it here would make that tile
        // acceptable.
        Shop::ShopItemData gems;
        gems.gameItemId = "Gems1";
        gems.payId = "142001";
        gems.pricePoint = "6";
        gems.price = *VModules::ShopCore::Decimal::Parse("6");
        gems.priceCurrencyCode = "\xEF\xBF\xA5";
        // The copy keeps price and currency; only the ids and the product type differ.
        Shop::ShopItemData noAds = gems;
        noAds.gameItemId = "OfferNoAds";
        noAds.payId = "142036";
        noAds.productType = Shop::ProductType::NonConsumable;
        purchases.SetItems({gems, noAds});
        // The event manager outlives the fixture and holds a pointer to it, so TearDown has to
        // take the listener out again; otherwise a later test's popup request would call into a
        // destroyed object.
        EventManager::Instance().AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &Shop_::OnOpen));
    }
    void TearDown() override {
        // The listener is named by the same object and method it was added with.
        EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &Shop_::OnOpen));
        rewards.Dispose();
        Engine::World::Instance().Reset();
    }
    void OnOpen(const Popups::OpenPopupRequest& e) { opened.push_back(e); }
    // The ledger is changed by a difference, so the target is turned into one: going from 100 to
    // 99 passes -1, from 50 to 150 passes +100. Setting the value already held passes 0.
    void SetBalance(Currency currency, int64_t value) {
        ledger.ChangeCurrencyValue(currency, value - ledger.GetCurrency(currency), Currencies::CurrencyReason::Purchase);
    }
    // An unknown id throws from at(). The result refers to the catalogue's own row, not a copy,
    // which lets a test compare its address with the row a popup was given.
    const Shops::ShopRow& Row(const std::string& id) { return *shop.ShopItems()->at(id); }
    // Builds a tile wired to the fixture's services and expects the row to be accepted. A non-void
    // function cannot use ASSERT, so a refusal is reported and the tile still returned; tests that
    // expect a refusal, or need text fields attached first, build their tile by hand.
    Shops::ShopItemElement* Tile(const std::string& id, bool insideShop = true) {
        auto* go = Engine::UI::CreateUIObject(id, nullptr);
        auto* tile = go->AddComponent<Shops::ShopItemElement>();
        tile->Construct(config.get(), &rewards, &ledger, &player, &purchases, &actions);
        tile->m_isInsideShop = insideShop;
        EXPECT_TRUE(tile->SetItem(Row(id))) << id;
        return tile;
    }
    template <class T>
    static T Meta(const Popups::OpenPopupRequest& e, const std::string& key) {
        // A missing key gives T{}: null, 0 or an empty string. A key holding another type throws,
        // because any_cast wants the exact type; a price stored as int would not read as int64_t.
        return e.metadata && e.metadata->count(key) ? std::any_cast<T>(e.metadata->at(key)) : T{};
    }
};

TEST_F(Shop_, TheCatalogueListsRowsByParkTabAndTheCurrencyTheyGive) {
    ASSERT_NE(shop.ShopItems(), nullptr);
    EXPECT_EQ(shop.ShopItems()->size(), 8u);  // the park lists take four of them
    // A row in no park is in the catalogue and found by product, but in no park list.
    const auto byProduct = shop.GetShopElements({Shops::Purchase::Gems2});
    // gems_1 and orphan share category and reward and differ only in id and priceIngame, 4 against
    // 5, so it is the 5 that leads from Gems2 to the orphan.
    ASSERT_EQ(byProduct.size(), 1u);
    EXPECT_EQ(byProduct[0]->id, "orphan");
    // The four ids listed for main, the park the fake starts in.
    EXPECT_EQ(shop.GetShopItemsCurrentPark().size(), 4u);
    // A row whose reward is no currency is in its tab but in no currency list.
    EXPECT_EQ(shop.GetShopItemsByCategoryInCurrentPark(ShopCategory::Gems).size(), 2u);
    // The Gems tab holds gems_1 and builder_free, but only gems_1 pays out gems.
    const auto gems = shop.GetShopItemsByCurrencyRewardInCurrentPark(Currency::Gems);
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(gems[0]->id, "gems_1");
    // The order is that of shopCategoryOrder, 3, 2, 1, 12, and not numeric. Offers stays although
    // its only row, no_ads_1, is in no park.
    EXPECT_EQ(shop.GetShopCategories(), (std::vector<ShopCategory>{ShopCategory::Offers, ShopCategory::Gems, ShopCategory::Gold,
                                                                    ShopCategory::RevenueBoosters}));
    // A park without rows still has every tab and every currency, empty.
    const auto& spooky = shop.ShopItemsByParkAndCategory()->at("spooky");
    // One entry for each of the four categories in shopCategoryOrder.
    EXPECT_EQ(spooky.size(), 4u);
    EXPECT_EQ(shop.ShopItemsByParkAndCurrencyReward()->at("spooky").size(), 7u);
    // The current park is asked for at each call, so switching it needs no reload of the
    // configuration.
    parks.park = "spooky";
    EXPECT_TRUE(shop.GetShopItemsByCurrencyRewardInCurrentPark(Currency::Gems).empty());
}

TEST_F(Shop_, ASoftPackTapConfirmsWhenAffordableAndAsksForGemsWhenNot) {
    auto* tile = Tile("gold_1");
    // Exactly the price of price_gems_100: a balance equal to the price counts as enough, and the
    // 99 further down is the first that does not.
    SetBalance(Currency::Gems, 100);
    tile->OnButtonPressed();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].popup, Popups::Popup::SoftCurrencyPackConfirmation);
    // The confirmation reads the pack's row and buys through the tile's purchase action.
    EXPECT_EQ(Meta<const Shops::ShopRow*>(opened[0], "shopItemElement"), &Row("gold_1"));
    // The action travels inside the popup request, so the popup can complete the purchase later
    // without knowing the tile.
    auto held = Meta<Actions::PlayerActionPtr>(opened[0], Actions::kBlockedActionKey);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Query().price, 100);
    EXPECT_EQ(ledger.GetCurrency(Currency::Gems), 100) << "the confirmation pays, not the tap";
    SetBalance(Currency::Gems, 99);
    tile->OnButtonPressed();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].popup, Popups::Popup::LackHardCurrency);
    EXPECT_EQ(Meta<std::string>(opened[1], "name"), "soft_conversion");
    // The whole price is reported, not the single gem that is missing.
    EXPECT_EQ(Meta<int64_t>(opened[1], "elementPrice"), 100);
    EXPECT_NE(Meta<Actions::PlayerActionPtr>(opened[1], Actions::kBlockedActionKey), nullptr) << "the lack popup holds the purchase";
}

TEST_F(Shop_, ABoosterTileSpendsItsGemsOrNamesTheLack) {
    auto* tile = Tile("booster_1");
    // Half of the price of 100: the tap must open the lack popup and leave the tile usable for the
    // second tap.
    SetBalance(Currency::Gems, 50);
    tile->OnButtonPressed();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Meta<std::string>(opened[0], "name"), "buy_revenue_booster");
    SetBalance(Currency::Gems, 150);
    tile->OnButtonPressed();
    // 150 - 100 = 50. Unlike a soft pack, a booster is paid for by the tap itself, so the popup
    // count stays at one.
    EXPECT_EQ(ledger.GetCurrency(Currency::Gems), 50);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Shop_, RealMoneyTilesOrderOnlyInsideTheShopAndRowsWithoutAProductOrPriceAreRefused) {
    // Outside the shop the tile still shows the store's price, yet its tap must start no order.
    auto* outside = Tile("gems_1", /*insideShop=*/false);
    EXPECT_EQ(outside->PriceString, Shop::PurchaseManagerService::GetPrice(*purchases.GetProduct(Shops::Purchase::Gems1)));
    outside->OnButtonPressed();
    EXPECT_FALSE(outside->WaitingPurchaseResult());
    // Checked on the manager too, so an order the tile forgot to note would also be caught.
    EXPECT_FALSE(purchases.m_purchaseInProgress);
    // The orphan's product is not sold by the store and the row has no price to fall back on.
    auto* go = Engine::UI::CreateUIObject("orphan", nullptr);
    // Made without Tile(), which would report the expected refusal as a failure.
    auto* tile = go->AddComponent<Shops::ShopItemElement>();
    tile->Construct(config.get(), &rewards, &ledger, &player, &purchases, &actions);
    EXPECT_FALSE(tile->SetItem(Row("orphan")));
    // A free row grants its reward at once.
    auto* free = Tile("builder_free");
    // builder_free has neither priceIngame nor priceReward. The list checked next covers the whole
    // test, so the tap outside the shop must not have opened a popup either.
    free->OnButtonPressed();
    EXPECT_TRUE(opened.empty());
}

// A booster tile reads its multiplier as it is ("x1.5", not a rounded "x1+")
// and shows its duration in its banner; a booster without one keeps the banner hidden.
TEST_F(Shop_, ABoosterTileReadsItsMultiplierAndShowsItsDurationInItsBanner) {
    // Descriptions and seconds follow from the boosterValue strings: Token{1.5;2 h} gives x1.5 and
    // 2 * 3600 = 7200, Revenue{2;30 m} gives x2 and 1800, and Revenue{3;0 s} gives x3 with nothing
    // to show in the banner.
    const struct {
        const char* row;
        const char* description;
        double seconds;  // 0: no banner
    } cases[] = {{"token_booster_half", "x1.5", 7200}, {"booster_1", "x2", 1800}, {"booster_endless", "x3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* go = Engine::UI::CreateUIObject(c.row, nullptr);
        auto* tile = go->AddComponent<Shops::ShopItemElement>();
        tile->Construct(config.get(), &rewards, &ledger, &player, &purchases, &actions);
        // The text fields have to be attached before SetItem, which fills them.
        tile->m_descriptionText = Engine::UI::CreateUIObject("Description", go->transform())->AddComponent<Engine::UI::Text>();
        auto* banner = Engine::UI::CreateUIObject("Banner", go->transform());
        tile->m_bannerText = Engine::UI::CreateUIObject("Text", banner->transform())->AddComponent<Engine::UI::Text>();
        // Starts hidden, so a visible banner proves that SetItem switched it on, and the endless
        // booster proves that it leaves it off.
        tile->m_bannerText->gameObject()->SetActive(false);
        ASSERT_TRUE(tile->SetItem(Row(c.row)));
        EXPECT_EQ(tile->m_descriptionText->text(), c.description);
        EXPECT_EQ(tile->m_bannerText->gameObject()->activeSelf(), c.seconds > 0);
        if (c.seconds > 0) {
            EXPECT_EQ(tile->m_bannerText->text(), TimeFormatter::ShortestFormat(c.seconds));
        }
    }
    // Two decimals survive as well.
    EXPECT_EQ(Shops::ShopItemElement::MultiplierText(1.25f), "x1.25");
}

// The no-ads tile orders its product at a tap inside the shop and waits for its answer.
TEST_F(Shop_, TheNoAdsTileOrdersItsProduct) {
    auto* go = Engine::UI::CreateUIObject("no_ads_1", nullptr);
    auto* tile = go->AddComponent<Shops::NoAdsShopItemElement>();
    tile->Construct(config.get(), &rewards, &ledger, &player, &purchases, &actions);
    // The row has a priceIngame and no priceReward, so it relies on OfferNoAds being among the
    // products set in SetUp. Row() finds it although no park lists it.
    ASSERT_TRUE(tile->SetItem(Row("no_ads_1")));
    tile->OnButtonPressed();
    // Nothing in the test answers the order, so both the tile and the manager must still be
    // waiting.
    EXPECT_TRUE(tile->WaitingPurchaseResult());
    EXPECT_TRUE(purchases.m_purchaseInProgress);
}

// The first line takes the larger half: 5 splits into 3 and 2, 4 into 2 and 2, while 2 stays
// whole. With the second argument true all rewards stay on one line, whatever their number.
TEST(LiveOfferPlate, RewardsSplitOverTwoLinesFromThreeOn) {
    using Shops::ShopLiveOfferElement;
    EXPECT_EQ(ShopLiveOfferElement::RewardLines(5, false), (std::pair<size_t, size_t>{3, 2}));
    EXPECT_EQ(ShopLiveOfferElement::RewardLines(2, false), (std::pair<size_t, size_t>{2, 0}));
    EXPECT_EQ(ShopLiveOfferElement::RewardLines(5, true), (std::pair<size_t, size_t>{5, 0}));
    EXPECT_EQ(ShopLiveOfferElement::RewardLines(4, false), (std::pair<size_t, size_t>{2, 2}));
}

}  // namespace

// The pass's panda offer sells the panda while the player does not hold it, under the catalogue's id
// or the bare name an older save wrote.
TEST(ShopOffers, ThePandaOfferStopsOnceThePlayerHoldsThePanda) {
    // The offer needs a finished pass and no panda under either id. Another mascot, such as the
    // robot, does not count, and an unfinished pass blocks the offer even when nothing is held.
    const struct {
        const char* held;  // the mascot record the save holds, or none
        bool passFinished;
        bool offered;
    } cases[] = {
        {nullptr, true, true},
        {"mascot_panda", true, false},
        {"panda", true, false},
        {"mascot_robot", true, true},
        {nullptr, false, false},
    };
    for (const auto& c : cases) {
        // A new save for each case, so no mascot carries over to the next.
        TestSupport::FakePlayerService player;
        player.progress.passFinish = c.passFinished;
        // Without a mascot the whole record stays unset, so those cases also cover a save that has
        // no mascot map.
        if (c.held) {
            player.progress.mascotProgression.emplace();
            // The entry is a default one: having the key is enough to count as holding the mascot.
            player.progress.mascotProgression->insert_or_assign(c.held, std::make_shared<Mascot::MascotProgressionData>());
        }
        // The other two arguments are null, so the answer must come from the save alone.
        Shops::ShopOffersManager offers(&player, nullptr, nullptr);
        EXPECT_EQ(offers.IsAvailable(Shops::Purchase::Offer_Panda_GIGI), c.offered) << (c.held ? c.held : "none");
    }
}

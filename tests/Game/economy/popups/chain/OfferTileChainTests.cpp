// The missing-coins popup's offer tile in the running game: the live offers
// decide which offer it shows in the main park, its buy button orders the
// offer from the emulated publisher, the delivery grants the offer's rewards
// and closes the popup; outside the main park there is no tile.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/OffersRows.h"
#include "Game/boot/startup/Scenes.h"
#include "tests/Game/actions/PricedAction.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/offers/OffersService.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/parks/IParksLoader.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

// Launch receives this moment as its start time, and the progression test counts its offer's end
// from it, so the end does not depend on the day the tests run.
constexpr int64_t kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC

// Starts the game with a window at a fixed time. The tests open the missing-coins popup through
// one helper and then look at the tile it carries, or at its absence.
class OfferTileChain : public TestSupport::InProcessGame {
protected:
    OfferTileChain() : InProcessGame("offertile") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch(/*window=*/true, kT0);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        players = Project<Progress::IPlayerService>();
        // The tests need members of the concrete service, such as the purchase count and the
        // park-loaded handler. If the project held another implementation the cast would give
        // null, and the assertion below would stop the test.
        offers = dynamic_cast<Shops::OffersService*>(Project<Shops::IOffersService>());
        ASSERT_TRUE(ledger && players && offers);
    }
    // Opens the popup the way a blocked purchase does: the request carries an action costing 500
    // more than the player holds, so a balance of 1200 gives a price of 1700.
    Currencies::LackSoftCurrencyPopup* OpenLackOfCoins() {
        // Asked from the current park and not fixed to Gold, so the helper also works after the
        // switch to the spooky park.
        const auto soft = ledger->CurrentPark().SoftCurrency();
        // Declared with the base pointer type on purpose: the metadata keeps its values as
        // std::any, which gives a value back only under the exact type it was stored with. A
        // shared_ptr to PricedAction would not be found as a PlayerActionPtr.
        Actions::PlayerActionPtr blocked = std::make_shared<TestSupport::PricedAction>(ledger, soft, ledger->GetCurrency(soft) + 500);
        EventManager::Instance().Raise(
            Popups::OpenPopupRequest{.popup = Popups::Popup::LackSoftCurrency,
                                     .force = true,
                                     .reason = Popups::PopupReason::Shop,
                                     .metadata = Popups::MakeMetadata({{"name", std::string("upgrade_module")},
                                                                       {Actions::kBlockedActionKey, blocked}})});
        return Shown<Currencies::LackSoftCurrencyPopup>();
    }
    // A closed popup may be destroyed or just switched off, and both count as gone. The handle is
    // tested first, so a destroyed popup is not touched. False means the wait ran out.
    bool Gone(Currencies::LackSoftCurrencyPopup* popup) {
        Engine::Ref<Currencies::LackSoftCurrencyPopup> ref(popup);
        return RunUntil([&] { return !ref || !ref->gameObject()->activeSelf(); });
    }
    // An unknown reward id gives 0, and the checks that use it then expect an unchanged balance.
    int64_t RewardAmount(const std::string& id, Currency currency) {
        auto reward = Project<Rewards::IRewardsManager>()->GetReward(id);
        return reward ? reward->GetCurrency(currency) : 0;
    }
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Progress::IPlayerService* players = nullptr;
    Shops::OffersService* offers = nullptr;
};

}  // namespace

// Goes from the tile's looks to the purchase: the main park's tile is the coin chest, and clicking
// its price must order, deliver, grant and close without another step.
TEST_F(OfferTileChain, TheMainParkShowsTheCoinChestAndClickingItsButtonBuysItAndClosesThePopup) {
    auto* popup = OpenLackOfCoins();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OfferTile(), nullptr);
    EXPECT_EQ(popup->OfferTileOfferId(), "offer_lacksoft");
    // The popup hands out the tile's object; the offer, prices and timer sit on the component
    // found there.
    auto* tile = popup->OfferTile()->GetComponent<Shops::ShopLiveOfferElement>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Item()->category, Shops::ShopCategory::Offers);
    EXPECT_EQ(tile->purchase, Shops::Purchase::Offer_Lack_Soft);
    EXPECT_FLOAT_EQ(popup->OfferTile()->transform()->localScale().x, 0.8f);
    EXPECT_FALSE(tile->m_timerElement->gameObject()->activeSelf()) << "the chest is not timed";
    // Its price now and the price before the discount (18 shown against 6: three times the product's price).
    ASSERT_NE(tile->m_discountedPriceGroup, nullptr);
    // The two price groups exclude each other: a discounted offer shows the pair of prices and
    // hides the single one.
    EXPECT_TRUE(tile->m_discountedPriceGroup->activeSelf());
    EXPECT_FALSE(tile->m_singlePriceGroup->activeSelf());
    EXPECT_EQ(tile->m_discountPriceText->text(), "\xEF\xBF\xA5 6.00");
    EXPECT_EQ(tile->m_originalPriceText->text(), "\xEF\xBF\xA5 18.00");
    // BF_OFFER_TILE_SHOT=<png> keeps a picture of the popup with its tile.
    if (const char* shot = std::getenv("BF_OFFER_TILE_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }

    // Taken just before the click, so the comparison below covers the delivery and not what
    // happened while the popup was being looked at.
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    ClickUI(tile->m_priceButton->gameObject());
    ASSERT_TRUE(Gone(popup));
    // The list of bought consumables is optional in the save and may be absent, which reads as
    // empty here. It holds the product's id, Offer_Lack_Soft, which is not the offer's id,
    // offer_lacksoft.
    const auto bought = players->Purchases().consumablePurchases.value_or(std::vector<std::string>{});
    EXPECT_EQ(std::count(bought.begin(), bought.end(), std::string("Offer_Lack_Soft")), 1);
    // The offer's own rewards, nothing converted for the blocked upgrade.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + RewardAmount("reward_gold_big", Currency::Gold));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems + RewardAmount("reward_gems_medium", Currency::Gems));
    // The offers service keeps its own count under the offer's id, so the purchase has to be
    // recorded there as well as among the products.
    EXPECT_EQ(offers->TimesOfferPurchased("offer_lacksoft"), 1);
}

// Puts two progression offers on sale beside the coin chest and checks that the one ending first
// gets the tile, then that the same popup in another park has none.
TEST_F(OfferTileChain, AnActiveProgressionOfferThatEndsFirstTakesTheTileAndOutsideTheMainParkThereIsNone) {
    // rfind with position 0 compares at the start of the id alone, so this is a prefix test. Both
    // ends of the range come from separate calls and have to belong to the same container.
    EXPECT_TRUE(std::none_of(offers->GetActiveOffers().begin(), offers->GetActiveOffers().end(),
                             [](const Shops::OffersRow* o) { return o->id.rfind("offer_progression", 0) == 0; }))
        << "a new park has too few areas";
    // Three areas open: the 10 and 13 offers go on sale; the 13 one started earlier and ends first.
    auto& park = *players->Progress().currentParkData;
    if (!park.unlockedAreas) park.unlockedAreas.emplace();
    while (park.unlockedAreas->size() < 3) park.unlockedAreas->push_back("area_test_" + std::to_string(park.unlockedAreas->size()));
    auto& record = players->Offers();
    if (!record.offerRelativeTimeOut) record.offerRelativeTimeOut.emplace();
    // Two hours after the start time. The tile's timer must later show this very moment.
    const auto soon = Engine::DateTime::FromUnixMilliseconds(kT0).AddHours(2);
    // Replaces an end already stored for the offer. It has to be written before the offers are
    // worked out again below, or the offer would not take this end.
    record.offerRelativeTimeOut->insert_or_assign("offer_progression_13", soon);
    // The handler is called directly, so that the service judges the offers again from the changed
    // areas and end time without a park being loaded.
    offers->OnPlayerCurrentParkDataLoaded("main");
    std::vector<std::string> active;
    for (const auto* o : offers->GetActiveOffers()) active.push_back(o->id);
    // Both offers must be on sale; with the 13 one alone, its place in the tile would say nothing
    // about the choice between them.
    ASSERT_NE(std::find(active.begin(), active.end(), "offer_progression_10"), active.end());
    ASSERT_NE(std::find(active.begin(), active.end(), "offer_progression_13"), active.end());

    auto* popup = OpenLackOfCoins();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->OfferTileOfferId(), "offer_progression_13");
    auto* tile = popup->OfferTile()->GetComponent<Shops::ShopLiveOfferElement>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->m_timerElement->gameObject()->activeSelf());
    EXPECT_EQ(tile->m_timerElement->Timer(), soon);
    // This popup is closed before the park changes, so the one shown later is sure to be newly
    // opened.
    popup->m_closeButton->OnTap().Invoke();
    ASSERT_TRUE(Gone(popup));

    // In the spooky park the popup sells coins only.
    auto* base = BaseParks();
    // A missing parks context ends as a null loader and a failed assertion, not as a call through
    // a null pointer.
    auto* loader = base ? base->Resolve<ParksSystem::IParksLoader>() : nullptr;
    ASSERT_NE(loader, nullptr);
    loader->LoadPark("spooky");
    // Both conditions are needed: the helper takes the soft currency of the current park, so the
    // park id must have changed too. An absent id reads as an empty string and keeps the wait
    // going.
    ASSERT_TRUE(RunUntil([&] {
        return SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL) &&
               Project<ParksSystem::IParksManager>()->CurrentParkId().value_or("") == "spooky";
    }, 6000));
    popup = OpenLackOfCoins();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->OfferTile(), nullptr);
    // No tile goes with an empty offer id, so the two can be used alike to ask whether an offer is
    // shown.
    EXPECT_EQ(popup->OfferTileOfferId(), "");
}

// An offer that ends while the popup shows no longer sells there: its tile
// asks to be taken out and the popup removes it, staying open for its own sale.
TEST_F(OfferTileChain, AnOfferThatEndsWhileThePopupShowsLeavesIt) {
    // The ending is played by raising the service's signal by hand, first for a foreign offer and
    // then for the tile's own. This shows that the popup compares the offer and does not drop its
    // tile at any signal.
    auto* popup = OpenLackOfCoins();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->OfferTile(), nullptr);
    auto* tile = popup->OfferTile()->GetComponent<Shops::ShopLiveOfferElement>();
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->Offer(), nullptr);
    // Another offer ending changes nothing.
    const Shops::OffersRow* other = offers->GetOfferConfigById("offer_progression_10");
    ASSERT_NE(other, nullptr);
    offers->OnOfferBecomesUnavailable().Invoke(*other, false);
    // The same two frames are given after both signals, so a tile wrongly removed by the first one
    // would be noticed here.
    Engine::World::Instance().RunFrames(2);
    ASSERT_NE(popup->OfferTile(), nullptr);

    // The row comes from the tile itself, so it is surely the offer on show. The tile's pointer is
    // not used after this, since the tile is to be removed.
    offers->OnOfferBecomesUnavailable().Invoke(*tile->Offer(), false);
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(popup->OfferTile(), nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

// A tile of a product bought once (the helipad) shows the publisher's price on
// its button and turns to its sold mark as soon as the product is delivered,
// while the tile still shows.
TEST_F(OfferTileChain, ATileOfAProductBoughtOnceShowsItsPriceAndTurnsToSoldWhenDelivered) {
    // The factory belongs to the parks' context and the purchases to the project's, so both are
    // checked before use.
    auto* factory = BaseParks() ? BaseParks()->TryResolve<Shops::IShopItemsFactory>() : nullptr;
    auto* purchases = Project<Shop::PurchaseManagerService>();
    ASSERT_TRUE(factory && purchases);
    // The test needs a player who does not own the product; otherwise the tile would have no turn
    // to sold to show.
    ASSERT_FALSE(purchases->IsItemPurchased(Shops::Purchase::HelipadOffer));
    const auto product = purchases->GetProduct(Shops::Purchase::HelipadOffer);
    ASSERT_TRUE(product.has_value());
    // A shop row made by hand, with just the fields set here, lets the factory build a tile
    // without a shop screen. The product in priceIngame is what ties the tile to the publisher's
    // price and to the sold state.
    VModules::GameConfiguration::ConfigLoader::Shop row;
    row.id = "helipad_tile";
    row.category = Shops::ShopCategory::Gems;
    row.priceIngame = Shops::Purchase::HelipadOffer;
    // The holder is the tile's parent, so destroying it at the end takes the tile out of the scene
    // with it.
    auto* holder = Engine::GameObject::Create("TileHolder");
    auto* tileObject = factory->Create(row, holder->transform());
    ASSERT_NE(tileObject, nullptr);
    Engine::World::Instance().RunFrames(2);
    auto* tile = tileObject->GetComponent<Shops::ShopItemElement>();
    ASSERT_TRUE(tile && tile->m_purchasePrice && tile->m_soldToggle);
    EXPECT_EQ(tile->m_currencyItemText->text(), Shop::PurchaseManagerService::GetPrice(*product));
    // Button and sold plate are opposites: before the delivery the button shows and the plate is
    // hidden, afterwards the other way round.
    EXPECT_TRUE(tile->m_priceButton->gameObject()->activeSelf());
    EXPECT_FALSE(tile->m_plateSold->activeSelf());

    // True means that the order was accepted. The product arrives some frames later, which is why
    // the ownership is waited for separately.
    ASSERT_TRUE(purchases->BuyProduct(Shops::Purchase::HelipadOffer));
    ASSERT_TRUE(RunUntil([&] { return purchases->IsItemPurchased(Shops::Purchase::HelipadOffer); }, 600));
    // No extra frames are run after the ownership is seen, so the tile must have turned by then.
    EXPECT_FALSE(tile->m_priceButton->gameObject()->activeSelf()) << "nothing left to buy";
    EXPECT_TRUE(tile->m_plateSold->activeSelf());
    Engine::GameObject::Destroy(holder);
}

// The shop tile of a box: which button it shows, what its taps open, pay or
// count, and how an advertisement shortens the free countdown.
#include <gtest/gtest.h>

#include "tests/Game/economy/gacha/GachaFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include "Game/actions/PlayerActions.h"
#include "Game/config/ParksRows.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::GachaTests {
namespace {

using Gacha::BoxStates;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Runs a real GachaManager and real tiles over fake parks. Advertisements never play: their
// callbacks are kept, and a test decides when and how each one ends. Events that a tile raises are
// recorded from the bus.
class ShopTile : public GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        parksManager.current = "main";
        parksManager.contents.insert_or_assign("main", config->ParksContent()[0]);
        manager.IsAdReady = [](const std::string&) { return true; };
        manager.Initialize();
        manager.OnPlayerDataLoaded();
        // Show only records the placement and stores both callbacks, so the time between a tap and
        // the advertisement's answer can be tested. A later call replaces the stored pair.
        Gacha::GachaAds::Show = [this](const std::string& placement, std::function<void()> ok, std::function<void()> fail) {
            shownAds.push_back(placement);
            adSuccess = std::move(ok);
            adFailure = std::move(fail);
        };
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::AdFreeWatchEvent>(this, &ShopTile::OnAdFree));
        bus.AddListener(EventDelegate<GameEvents::OpenGachaContentInfoRequestEvent>(this, &ShopTile::OnContent));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        // The bus is a singleton that outlives the fixture, so a listener left behind would point
        // to a destroyed object. A delegate built anew from the same object and method stands for
        // the one added in SetUp.
        bus.RemoveListener(EventDelegate<GameEvents::AdFreeWatchEvent>(this, &ShopTile::OnAdFree));
        bus.RemoveListener(EventDelegate<GameEvents::OpenGachaContentInfoRequestEvent>(this, &ShopTile::OnContent));
        // The static hook captured this fixture and must not outlast it.
        Gacha::GachaAds::Show = nullptr;
        manager.Dispose();
        GachaFixture::TearDown();
    }
    void OnAdFree(const GameEvents::AdFreeWatchEvent&) { ++adFree; }
    void OnContent(const GameEvents::OpenGachaContentInfoRequestEvent& e) {
        // Box id and button flag become one string, "box_paid:buttons" or plain "box_paid", so a
        // single comparison checks both and the number of requests.
        contentRequests.push_back(e.gachaBoxId + (e.showGettingChestButton ? ":buttons" : ""));
    }
    // Builds a tile from the box's configured template and the manager's live state. The id must
    // be known to both tables, as the lookups are dereferenced unchecked. The tile still needs
    // Construct before it is used.
    Gacha::GachaShopItemElement* Tile(const std::string& boxId) {
        const auto* row = *manager.GachaBoxesConfig()->TryGet(boxId);
        auto* go = factory.CreateShopItem(row->template_, *row, *manager.GachaBoxesState()->TryGet(boxId), nullptr);
        return go ? go->GetComponent<Gacha::GachaShopItemElement>() : nullptr;
    }
    // Hands out the manager's own state object, so a test that writes to it changes what the tile
    // built from it sees.
    std::shared_ptr<Gacha::GachaBoxState> State(const std::string& id) { return *manager.GachaBoxesState()->TryGet(id); }
    size_t Opened(const std::string& id) {
        const auto& list = player.progress.openedGachaBoxes;
        // The list is absent until something creates it; that counts as no openings.
        return list ? static_cast<size_t>(std::count(list->begin(), list->end(), id)) : 0;
    }
    // Joins the names of all active buttons, so a comparison with "free" also proves that the
    // other two are hidden, and "" that none shows.
    static std::string Buttons(const Gacha::GachaShopItemElement& t) {
        return std::string(t.m_freeButton->activeSelf() ? "free" : "") + (t.m_adsButton->activeSelf() ? "ads" : "") +
               (t.m_gemsButton->activeSelf() ? "gems" : "");
    }

    Visitors::Testing::FakeParks parksManager;
    Actions::PlayerActions intents{[this] {
        Actions::ActionContext ctx;
        ctx.ledger = &ledger;
        return ctx;
    }()};
    // The manager takes the addresses of parksManager and intents, so it is declared after them:
    // members are built in this order and destroyed in reverse.
    Gacha::GachaManager manager{config.get(), &engine, &rewards, &parksManager, &clock, &player, &ledger, nullptr, &intents};
    Gacha::GachaViewFactory factory{nullptr, &ledger, &player};
    std::vector<std::string> shownAds, contentRequests;
    std::function<void()> adSuccess, adFailure;
    int adFree = 0;
};

TEST_F(ShopTile, EachStateShowsItsButtonAndRemovedAdvertisementsShowTheFreeOne) {
    auto* tile = Tile("box_paid");
    ASSERT_NE(tile, nullptr);
    tile->Construct(&rewards, &clock, &player);
    const std::tuple<BoxStates, bool, const char*> cases[] = {
        {BoxStates::Free, false, "free"},           {BoxStates::FreeThroughAds, false, "ads"},
        {BoxStates::FreeThroughAds, true, "free"},  {BoxStates::Currency, false, "gems"},
        {BoxStates::None, false, ""},               {BoxStates::None, true, "free"},
    };
    for (const auto& [state, removed, shown] : cases) {
        SCOPED_TRACE(std::string(Gacha::ToString(state)) + (removed ? ", ads removed" : ""));
        player.ads.remove_ads_purchased = removed;
        // One tile goes through all rows, so each call must also hide what the row before had
        // shown. The flag is set first because the choice of button depends on it.
        tile->SetAsFreeElement(state);
        EXPECT_EQ(Buttons(*tile), shown);
    }
}

TEST_F(ShopTile, AFreeBoxOpensOnceFromItsMainButton) {
    auto* tile = Tile("box_free");
    tile->Construct(&rewards, &clock, &player);
    ASSERT_EQ(Buttons(*tile), "free");
    tile->OnMainButton();
    EXPECT_EQ(Opened("box_free"), 1u);
    EXPECT_EQ(adFree, 0);
    // Now it waits for an advertisement (its countdown runs).
    EXPECT_EQ(State("box_free")->currentBoxState, BoxStates::FreeThroughAds);
    // The tile was not constructed again: the opening itself refreshed its buttons.
    EXPECT_EQ(Buttons(*tile), "ads");
    EXPECT_EQ(player.progress.watchAdOpenWinterGachaCount, 0);
}

TEST_F(ShopTile, AnAdvertisementOpeningIgnoresTapsUntilTheAdvertisementAnswers) {
    State("box_free")->currentBoxState = BoxStates::FreeThroughAds;
    auto* tile = Tile("box_free");
    tile->Construct(&rewards, &clock, &player);
    tile->OnMainButton();
    // The second tap comes while the first advertisement is still pending; it must not ask for
    // another, so shownAds holds one placement.
    tile->OnMainButton();
    ASSERT_EQ(shownAds, std::vector<std::string>{"box_mfzs"});
    EXPECT_EQ(Opened("box_free"), 0u);
    adSuccess();
    EXPECT_EQ(Opened("box_free"), 1u);
    // The count rises with the success callback, not with the tap.
    EXPECT_EQ(player.progress.watchAdOpenWinterGachaCount, 1);
    // Only the day is stored, without the time, as the count is kept per day.
    EXPECT_EQ(player.progress.watchAdOpenWinterGachaDateTime, clock.now.Date());
    // A failed advertisement only frees the tile.
    State("box_free")->currentBoxState = BoxStates::FreeThroughAds;
    tile->OnMainButton();
    adFailure();
    // After a failure the tile must take taps again; if it stayed resolving, it would ignore them
    // for good.
    EXPECT_FALSE(tile->Resolving());
    EXPECT_EQ(Opened("box_free"), 1u);
}

// The reward sequence's end saves the box's rewards: the day's count of boxes
// opened for an advertisement is already in the record then, so no save holds
// the box without its count.
TEST_F(ShopTile, TheAdvertisementCountIsInTheRecordWhenTheBoxsRewardsAreSaved) {
    State("box_free")->currentBoxState = BoxStates::FreeThroughAds;
    auto* tile = Tile("box_free");
    tile->Construct(&rewards, &clock, &player);
    // Holds the count as seen at each finish event. {1} proves both that the event came once and
    // that the count was raised before it; a count raised afterwards would give {0}.
    std::vector<int32_t> countAtSave;
    // Declared after countAtSave and so destroyed before it, which keeps the reference in the
    // listener valid while the subscription lives.
    VEventManager::Subscriptions heard;
    heard.Listen<Rewards::RewardOpenSequenceFinishProcessEvent>(
        this, "save", [&](Rewards::RewardOpenSequenceFinishProcessEvent&) { countAtSave.push_back(player.progress.watchAdOpenWinterGachaCount); });
    tile->OnMainButton();
    adSuccess();
    EXPECT_EQ(Opened("box_free"), 1u);
    EXPECT_EQ(countAtSave, std::vector<int32_t>{1});
}

TEST_F(ShopTile, WithAdvertisementsRemovedTheBoxOpensAtOnceAndCountsAnAdvertisement) {
    player.ads.remove_ads_purchased = true;
    State("box_free")->currentBoxState = BoxStates::FreeThroughAds;
    auto* tile = Tile("box_free");
    tile->Construct(&rewards, &clock, &player);
    tile->OnMainButton();
    EXPECT_TRUE(shownAds.empty());
    // In place of an advertisement the tile raises one AdFreeWatchEvent, and the opening is
    // counted as if one had been watched.
    EXPECT_EQ(adFree, 1);
    EXPECT_EQ(Opened("box_free"), 1u);
    EXPECT_EQ(player.progress.watchAdOpenWinterGachaCount, 1);
}

TEST_F(ShopTile, ABoxThatCostsGemsOpensItsContentPopupAndSpendsNothing) {
    // Enough gems are at hand, so an unopened box and an unchanged balance come from the tile's
    // choice and not from a lack of money.
    ledger.ChangeCurrencyValue(Currencies::Currency::Gems, 1000, Currencies::CurrencyReason::Cheat);
    auto* tile = Tile("box_paid");
    tile->Construct(&rewards, &clock, &player);
    ASSERT_EQ(Buttons(*tile), "gems");
    tile->OnMainButton();
    EXPECT_EQ(contentRequests, std::vector<std::string>{"box_paid:buttons"});
    EXPECT_EQ(Opened("box_paid"), 0u);
    EXPECT_EQ(ledger.GetCurrency(Currencies::Currency::Gems), 1000);
}

TEST_F(ShopTile, EachAdvertisementForTheTimerMovesTheFreeDateAnHourEarlier) {
    State("box_free")->currentBoxState = BoxStates::FreeThroughAds;
    const auto end = clock.now.AddHours(5);
    // The map of dates is optional and has to exist before a date can be inserted.
    player.progress.gachaNextFreeDate.emplace();
    player.progress.gachaNextFreeDate->insert_or_assign("box_free", end);
    auto* tile = Tile("box_free");
    tile->Construct(&rewards, &clock, &player);
    // This button shortens the wait and opens nothing. Each success takes one hour off the stored
    // date, so the second starts from the first one's result: 5 hours become 4, then 3.
    tile->OnWatchAdButton();
    adSuccess();
    tile->OnWatchAdButton();
    adSuccess();
    EXPECT_EQ(*player.progress.gachaNextFreeDate->TryGet("box_free"), end.AddHours(-2));
    // Advertisements for the timer have their own counter, apart from watchAdOpenWinterGachaCount,
    // which counts openings.
    EXPECT_EQ(player.progress.watchAdOpenGachaCount, 2);
    EXPECT_EQ(player.saves, (std::vector<std::string>{"减少打开宝箱时间", "减少打开宝箱时间"}));
    // Without a stored date nothing is counted or saved.
    player.progress.gachaNextFreeDate->erase("box_free");
    tile->OnWatchAdButton();
    adSuccess();
    EXPECT_EQ(player.progress.watchAdOpenGachaCount, 2);
    EXPECT_EQ(player.saves.size(), 2u);
}

TEST_F(ShopTile, ALookWithoutATileTemplateMakesNoTile) {
    Gacha::GachaVisualSettings settings;
    settings.listGachaChestItem.push_back({});  // GachaVisualType::None, no template
    // This factory gets its own settings, whose single look has no template, in place of the
    // fixture factory's.
    Gacha::GachaViewFactory bare{nullptr, &ledger, &player, std::make_shared<Gacha::GachaVisualSettings>(settings)};
    const auto* row = *manager.GachaBoxesConfig()->TryGet("box_paid");
    EXPECT_EQ(bare.CreateShopItem(Gacha::GachaVisualType::None, *row, State("box_paid"), nullptr), nullptr);
    // Two ways to have no template: None has an entry with an empty one, GachaAttractionMedium has
    // no entry at all. Both must give null and not a half-built tile.
    EXPECT_EQ(bare.CreateShopItem(Gacha::GachaVisualType::GachaAttractionMedium, *row, State("box_paid"), nullptr), nullptr);
}

}  // namespace
}  // namespace Bustlefield::GachaTests

// The world map in the running game: the start-up chain run in-process as the
// executable runs it, then the way to the world map, an island bought through
// its popups (with enough coins, and short of coins through the gems popup)
// and the travel into the bought park.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/parks/worldmap/WorldMapObjects.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/ui/PopupControllers.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "VEventManager/EventManager.h"
#include "VModules/SceneLoader/SceneLoader.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {


// Passed to Launch by the tests below as the game's start time, so they do not depend on the day
// they run. The value is in milliseconds: 1,773,144,000 s is 20,522.5 days after 1970, hence noon.
constexpr int64_t kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC
constexpr int64_t kDayMs = 86400 * 1000LL;

// Fixture for the world-map tests. Constructing it starts nothing: each test calls Launch itself,
// so it can set up a log capture first, and then waits for the main park's level before it
// resolves services or edits the progress. From there a test changes the live progress and
// currency, raises the events a control would raise, and drives the popups through their own
// handlers.
class WorldMapChain : public TestSupport::InProcessGame {
protected:
    WorldMapChain() : InProcessGame("worldmap") {}
    // Hides the base Launch to fix the window argument to false, so the tests here pass just the
    // start time.
    void Launch(int64_t timeMs) { InProcessGame::Launch(/*window=*/false, timeMs); }
    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        // A plain substring match over the lines captured so far, so a prefix or suffix on the
        // line does not matter. The tests that use it create the capture ahead of Launch, which
        // puts the start-up lines in its reach too.
        for (auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    static size_t Reports(const std::string& id) {
        size_t n = 0;
        // Counts the recorded calls whose first argument equals the id. The empty check comes
        // first because args[0] is read right after it. The count is a running total, so a test
        // that expects 1 after two visits proves that the second visit sent nothing.
        for (auto& call : Engine::Android::CallsTo("TJCustomEvent"))
            if (!call.args.empty() && Engine::Android::AsString(call.args[0]) == id) ++n;
        return n;
    }
    // From the park to the world map through the go-to popup.
    void GoToWorldMap() {
        // Opens the popup with the same metadata the HUD's button gives on the guided path: source
        // "icon" and the tutorial flag set. The request goes over the event bus, so the popup
        // system has to load and show it before it can be confirmed.
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::GoToWorldMapConfirmationPopup,
            .force = true,
            .reason = Popups::PopupReason::ParksSystem,
            .metadata = Popups::MakeMetadata({{"source", std::string("icon")}, {"worldmapTutorial", true}})});
        auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
        ASSERT_NE(go, nullptr);
        go->OnConfirm();
        // A failed ASSERT in this helper leaves the helper, not the calling test, so the callers
        // go on to their own checks, such as resolving the islands manager.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP); }));
        // The condition is never true, so this runs the whole budget of 30 and gives the map time
        // to settle after its scene has loaded. The false result is expected and ignored.
        RunUntil([] { return false; }, 30);
    }

};

}  // namespace


// Follows a purchase with enough coins from the first visit to the arrival in the new park. The
// payment, the island's state and the shards are checked straight after the confirm with nothing
// run in between, so the purchase has to be complete when OnConfirm returns; the travel is what
// takes time.
TEST_F(WorldMapChain, AnIslandIsBoughtWithCoinsAndThePlayerTravelsIntoItsPark) {
    Engine::Log::Capture log;
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(players, nullptr);
    ASSERT_NE(ledger, nullptr);
    // A reference, not a copy: the later checks read through it what the game has changed in the
    // meantime.
    auto& progress = players->Progress();
    // Shards of the park's ride already held are added to, not replaced.
    (*progress.buildingShards)["space_rocket_ride"] = 3;
    // The balance is read after the credit, so the check on the price compares with before - 5000
    // and does not depend on how many coins a new player starts with.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 6000, Currencies::CurrencyReason::Purchase);
    const int64_t before = ledger->GetCurrency(Currencies::Currency::Gold);

    GoToWorldMap();
    // The first visit: a for-sale record per island and one "self_world".
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    // Resolved after the map has loaded, from the parks' own context and not from the project's,
    // where the player and currency services come from.
    ASSERT_NE(islands, nullptr);
    ASSERT_TRUE(progress.parksData->contains("space"));
    EXPECT_EQ(islands->GetIslandState("space"), ParksSystem::WorldMapIslandState::ForSale);
    EXPECT_EQ(islands->GetIslandState("main"), ParksSystem::WorldMapIslandState::Available);
    EXPECT_TRUE(progress.firstEnterWorld);
    EXPECT_TRUE(progress.parkAvailableToBuySignShowed);
    EXPECT_EQ(Reports("self_world"), 1u);

    // The caller hands in the island's state along with its id. With ForSale the tap opens the
    // purchase confirmation; with Available, as for the main park in a later test, it opens the
    // go-to confirmation instead.
    islands->ParkIslandTapped("space", islands->GetIslandState("space"), Engine::Vector3(4, 4, 0));
    auto* buy = Shown<ParksSystem::BuyPersistentParkConfirmationPopup>();
    ASSERT_NE(buy, nullptr);
    buy->OnConfirm();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), before - 5000);
    EXPECT_EQ(islands->GetIslandState("space"), ParksSystem::WorldMapIslandState::Available);
    // The purchase grants 10 shards of the ride: 3 held + 10 = 13. A grant that overwrote the
    // entry would leave 10.
    EXPECT_EQ(progress.buildingShards->at("space_rocket_ride"), 13);
    // The island shows its park as bought, with the construction burst.
    ParksSystem::WorldMapIsland* spaceIsland = nullptr;
    // Islands are components on world objects, so the search goes through all objects and picks
    // the one whose park id is "space". The null check on the component has to come before
    // m_parkId is read.
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* island = go->GetComponent<ParksSystem::WorldMapIsland>(); island && island->m_parkId == "space") spaceIsland = island;
    ASSERT_NE(spaceIsland, nullptr);
    EXPECT_EQ(spaceIsland->State(), ParksSystem::WorldMapIslandState::Available);
    EXPECT_TRUE(spaceIsland->EffectPlayed());
    EXPECT_TRUE(Logged(log, "Persistent Park State Updated"));
    // The park loads after the camera's 1.5 s glide, not at once.
    EXPECT_FALSE(SceneLoaded(k::Scenes::SPACE_PARK_LEVEL));
    // A budget of 6000 instead of the default, since the camera's glide and the loading of a whole
    // level both have to fit in it.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::SPACE_PARK_LEVEL); }, 6000));
    EXPECT_TRUE(Logged(log, "[WorldMapIslandsManager] travelling to space"));
    EXPECT_EQ(*progress.currentParkId, "space");

    // A second visit sends no second "self_world".
    GoToWorldMap();
    // The total is still 1 although the map has now been entered twice, this time from the space
    // park.
    EXPECT_EQ(Reports("self_world"), 1u);
}

// Covers the detour through the gems popup. The first confirm buys nothing and opens that popup
// with the purchase's name and price; its action then turns gems into coins and finishes the
// purchase in one go, so the player does not have to tap the island again.
TEST_F(WorldMapChain, ShortOfCoinsTheGemsPopupBuysExactlyTheMissingCoinsAndTheIsland) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    using Currencies::Currency;
    GoToWorldMap();
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    // 4,150 coins: 850 missing, which 9 gems cover (8 would leave the purchase 50 short).
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    // The change is a signed difference, so 4150 - gold lands on exactly 4150 whether the starting
    // balance is above or below it. The next line confirms that before the sums below rely on it.
    ledger->ChangeCurrencyValue(Currency::Gold, 4150 - gold, Currencies::CurrencyReason::Purchase);
    ASSERT_EQ(ledger->GetCurrency(Currency::Gold), 4150);
    ledger->ChangeCurrencyValue(Currency::Gems, 100, Currencies::CurrencyReason::Purchase);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);

    islands->ParkIslandTapped("space", ParksSystem::WorldMapIslandState::ForSale, Engine::Vector3(4, 4, 0));
    auto* buy = Shown<ParksSystem::BuyPersistentParkConfirmationPopup>();
    ASSERT_NE(buy, nullptr);
    buy->OnConfirm();
    // The failed attempt must leave the island for sale; the state may change only once the coins
    // are there.
    EXPECT_EQ(islands->GetIslandState("space"), ParksSystem::WorldMapIslandState::ForSale);
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    // MetadataValue gives a pointer that can be null, so it is asserted before it is dereferenced.
    // The price is asked for as int64_t, the type it is read back with here.
    ASSERT_NE(lack->MetadataValue<std::string>("name"), nullptr);
    EXPECT_EQ(*lack->MetadataValue<std::string>("name"), "buy_persistent_park");
    ASSERT_NE(lack->MetadataValue<int64_t>("elementPrice"), nullptr);
    EXPECT_EQ(*lack->MetadataValue<int64_t>("elementPrice"), 5000);
    // A gem brings 100 coins and the price is rounded up to whole gems: 850 / 100 = 8.5, so 9.
    EXPECT_EQ(lack->GemPrice(), 9);
    lack->OnAction();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems - 9);
    // The full 900 coins are credited, not just the 850 missing, so 4150 + 900 - 5000 = 50 coins
    // are left over.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), 4150 + 900 - 5000);
    EXPECT_EQ(islands->GetIslandState("space"), ParksSystem::WorldMapIslandState::Available);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::SPACE_PARK_LEVEL); }, 6000));
    EXPECT_EQ(*players->Progress().currentParkId, "space");
}

// The popup can also be opened with a name alone. Without a price there is no purchase to finish,
// so its action has to leave both balances as they were: no gems taken and no coins handed out.
TEST_F(WorldMapChain, TheGemsPopupTakesNoGemsWhenNoPurchaseWasHandedToIt) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 100, Currencies::CurrencyReason::Purchase);
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    // The metadata holds "name" but no "elementPrice", unlike the request that the island purchase
    // makes.
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::LackSoftCurrency,
                                 .force = true,
                                 .reason = Popups::PopupReason::Shop,
                                 .metadata = Popups::MakeMetadata({{"name", std::string("upgrade_module")}})});
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    lack->OnAction();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold);
}

// Buys two huts in a row to show that the price follows the number already bought, and that the
// hut offer is withdrawn while one more hut could still be bought.
TEST_F(WorldMapChain, BuyingAHutPaysTheRepeatPriceSavesAndEndsTheHutOfferBeforeTheLast) {
    Engine::Log::Capture log;
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    // The built-in hut: 50 gems, multiplier 2; 3 huts at most. The level's hut service counts
    // each purchase on its event.
    auto& progress = players->Progress();
    // The exponent of the price is this count, so it is set to 0 to make the first hut cost the
    // base price.
    progress.buildersBuildingsBought = 0;
    auto& bus = EventManager::Instance();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 1000, Currencies::CurrencyReason::Purchase);
    // Tells whether the hut offer is on the list of removed live offers. The list itself may be
    // unset, which counts as not removed, so it is tested before it is searched.
    auto offerRemoved = [&] {
        const auto& removed = players->Offers().liveOffersRemovedList;
        return removed && std::find(removed->begin(), removed->end(), "offer_builders_hut") != removed->end();
    };
    // Two purchases: 50 x 2^0, then 50 x 2^1; the hut offer ends with the second (2 >= 3 - 1).
    for (int64_t price : {50, 100}) {
        // Read anew in each round, so every purchase is checked against its own starting balance.
        const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
        bus.Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::BuildersHutNew, .force = true, .reason = Popups::PopupReason::Shop});
        auto* hut = Shown<Currencies::BuildersHutNewPopup>();
        ASSERT_NE(hut, nullptr);
        EXPECT_EQ(hut->Price(), price);
        // Tracks the popup's life, which the raw pointer cannot do: the reference tests as empty
        // once the popup is gone.
        Engine::Ref<Currencies::BuildersHutNewPopup> shown(hut);
        hut->OnAction();
        EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems - price);
        // After the first hut 1 >= 2 does not hold and the offer stays; after the second 2 >= 2
        // holds and it is removed. The price of 100 stands for the second round.
        EXPECT_EQ(offerRemoved(), price == 100) << "after the hut for " << price;
        // The next round must not begin while this popup is still there, or Shown could find the
        // old one in place of the new.
        ASSERT_TRUE(RunUntil([&] { return !shown; }));
    }
    EXPECT_EQ(progress.buildersBuildingsBought, 2);
    EXPECT_TRUE(Logged(log, "购买建筑小屋"));
}

// Opens and closes the same popup twice, once as the HUD's guided path does and once as the park's
// entrance does. Closing it raises WorldMapCloseEvent only in the guided case, and in both cases
// the mask is gone and the map is not loaded.
TEST_F(WorldMapChain, ClosingTheGoToPopupEndsTheGuidedVisitOnlyWhenItOpenedIt) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    struct Closes {
        int count = 0;
        void On(const GameEvents::WorldMapCloseEvent&) { ++count; }
    } closes;
    auto& bus = EventManager::Instance();
    // The delegate points at a local object, so it has to be removed before the test returns.
    // Removal takes a second delegate built from the same object and method.
    bus.AddListener(VEventManager::EventDelegate<GameEvents::WorldMapCloseEvent>(&closes, &Closes::On));
    for (bool tutorial : {true, false}) {
        // The counter runs on over both rounds, so the check uses the difference: 1 for the guided
        // round, 0 for the other.
        const int before = closes.count;
        bus.Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::GoToWorldMapConfirmationPopup,
            .force = true,
            .reason = Popups::PopupReason::ParksSystem,
            .metadata = Popups::MakeMetadata(
                {{"source", std::string(tutorial ? "icon" : "building")}, {"worldmapTutorial", tutorial}})});
        auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
        ASSERT_NE(go, nullptr);
        Engine::Ref<ParksSystem::GoToWorldMapConfirmationPopup> shown(go);
        // Before the first visit the go button carries the guide's mask; closing takes it away.
        EXPECT_TRUE(RunUntil([&] { return go->GoHighlighted(); }, 600));
        go->OnClose();
        EXPECT_EQ(closes.count - before, tutorial ? 1 : 0) << (tutorial ? "from the HUD's guided path" : "from the entrance");
        // The guide is looked at only after the popup has gone, so the check covers the state that
        // is left behind and not one in the middle of closing.
        ASSERT_TRUE(RunUntil([&] { return !shown; }));
        EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing());
    }
    bus.RemoveListener(VEventManager::EventDelegate<GameEvents::WorldMapCloseEvent>(&closes, &Closes::On));
    EXPECT_FALSE(SceneLoaded(k::Scenes::WORLD_MAP));
}

// Tapping the island of the park the player came from leads to the go-to confirmation and is
// reported as "return". The test then checks that the map is left and that a locked island's tap
// opens nothing.
TEST_F(WorldMapChain, TheCurrentParksIslandLeadsBackIntoThatPark) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    // The main park's island is available whatever its record says.
    players->Progress().parksData->at("main")->islandState = ParksSystem::WorldMapIslandState::ForSale;
    GoToWorldMap();
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->GetIslandState("main"), ParksSystem::WorldMapIslandState::Available);
    EXPECT_TRUE(islands->IsThisLastPlayedPark("main"));
    std::vector<std::string> results;
    // Collects the result of each press into the outer vector through a pointer, so the list can
    // be compared after the listener has been removed.
    struct Presses {
        std::vector<std::string>* out;
        void On(const GameEvents::WorldMapPressedEvent& e) { out->push_back(e.result); }
    } presses{&results};
    auto& bus = EventManager::Instance();
    bus.AddListener(VEventManager::EventDelegate<GameEvents::WorldMapPressedEvent>(&presses, &Presses::On));
    islands->ParkIslandTapped("main", islands->GetIslandState("main"), Engine::Vector3(0, -4, 0));
    auto* go = Shown<ParksSystem::GoToPersistentParkConfirmationPopup>();
    ASSERT_NE(go, nullptr);
    go->OnConfirm();
    bus.RemoveListener(VEventManager::EventDelegate<GameEvents::WorldMapPressedEvent>(&presses, &Presses::On));
    // Compares the whole list, so a second event would fail it as well as a wrong result.
    EXPECT_EQ(results, std::vector<std::string>{"return"});
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }, 6000));
    EXPECT_FALSE(SceneLoaded(k::Scenes::WORLD_MAP));
    // Locked and unknown islands ignore taps.
    islands->ParkIslandTapped("space", ParksSystem::WorldMapIslandState::Locked, Engine::Vector3());
    RunUntil([] { return false; }, 30);
    // Fetched again because the scenes have changed since the map was open. A missing context ends
    // as a failed assertion rather than a null dereference.
    auto* c = BaseParks();
    auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(popups->IsAnyPopupActiveOrLoading());
}

// The vault's exponent is one less than the count bought, unlike the hut's, which is the count
// itself: two vaults give 1.5^1, while two huts give 2^2. The test also checks that the vault is
// paid in coins and that its purchase event is raised once.
TEST_F(WorldMapChain, AFurtherVaultCostsTheRepeatPriceOfTheVaultsBoughtButOne) {
    Engine::Log::Capture log;
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    // The built-in vault: 2,000 coins, multiplier 1.5; two bought: 2,000 x 1.5^1.
    players->Progress().parksData->at("main")->moneyVaultsBuildingBought = 2;
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    int bought = 0;
    struct Vaults {
        int* n;
        void On(const Rewards::MoneyVaultBought&) { ++*n; }
    } vaults{&bought};
    auto& bus = EventManager::Instance();
    bus.AddListener(VEventManager::EventDelegate<Rewards::MoneyVaultBought>(&vaults, &Vaults::On));
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::MoneyVaultNew, .force = true, .reason = Popups::PopupReason::Shop});
    auto* vault = Shown<Currencies::MoneyVaultNewPopup>();
    ASSERT_NE(vault, nullptr);
    // 2,000 x 1.5 = 3,000. Using the count itself as the exponent would give 4,500.
    EXPECT_EQ(vault->Price(), 3000);
    EXPECT_EQ(vault->PayingCurrency(), Currencies::Currency::Gold);
    vault->OnAction();
    bus.RemoveListener(VEventManager::EventDelegate<Rewards::MoneyVaultBought>(&vaults, &Vaults::On));
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold - 3000);
    // Counted by the listener during OnAction, with nothing run in between, so the event has to be
    // raised before the action returns.
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(Logged(log, "购买资金金库"));
}

// Two ways a hut is not sold: at the limit the popup just closes, and below it without enough gems
// the gems popup takes over. Neither may change the balance or the count.
TEST_F(WorldMapChain, AHutBeyondTheLimitIsNotSoldAndShortOfGemsTheGemsPopupOpens) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    auto& bus = EventManager::Instance();
    // Read once and used for both halves. The first half pays nothing, so taking off the same
    // amount in the second brings the balance to exactly 0.
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    // At the limit (3): the popup closes and nothing is paid.
    players->Progress().buildersBuildingsBought = 3;
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::BuildersHutNew, .force = true, .reason = Popups::PopupReason::Shop});
    auto* hut = Shown<Currencies::BuildersHutNewPopup>();
    ASSERT_NE(hut, nullptr);
    Engine::Ref<Currencies::BuildersHutNewPopup> shown(hut);
    hut->OnAction();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems);
    // The first popup has to be gone before the second is requested, since the same pointer is
    // then reused for the new one.
    ASSERT_TRUE(RunUntil([&] { return !shown; }));
    // Below it without the gems: the gems popup, told what for and how much.
    players->Progress().buildersBuildingsBought = 2;
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, -gems, Currencies::CurrencyReason::Purchase);
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::BuildersHutNew, .force = true, .reason = Popups::PopupReason::Shop});
    hut = Shown<Currencies::BuildersHutNewPopup>();
    ASSERT_NE(hut, nullptr);
    EXPECT_EQ(hut->Price(), 200);  // 50 x 2^2
    hut->OnAction();
    auto* lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(*lack->MetadataValue<std::string>("name"), "buy_builders");
    EXPECT_EQ(*lack->MetadataValue<int64_t>("elementPrice"), 200);
    // The built-in shop's packs of 80, 500 and 1,200 gems: the two that cover 200, with the badges.
    EXPECT_EQ(lack->ShownPacks(), (std::vector<int64_t>{500, 1200}));
    EXPECT_TRUE(lack->BadgesShown());
    // The count stays at 2: opening the gems popup must not already count as a purchase.
    EXPECT_EQ(players->Progress().buildersBuildingsBought, 2);
}

// Walks the guided path from its start: the area opens, the button appears, the notice is
// answered, the mask sits on the button and then on the popup's go button, and going ends it. The
// order matters because each stage is brought on by the answer to the one before.
TEST_F(WorldMapChain, TheHudButtonAppearsWithItsAreaAnnouncesTheMapOnceAndLeadsThere) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    auto* players = Project<Progress::IPlayerService>();
    ParksSystem::WorldMapHUDButton* hud = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* b = go->GetComponent<ParksSystem::WorldMapHUDButton>()) hud = b;
    ASSERT_NE(hud, nullptr);
    // Lets the HUD settle first, so that a hidden button means the area is closed and not that the
    // HUD has yet to update.
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(hud->ButtonShown());  // the main park's world-map area is not open yet
    // Changes the park's data and raises no event from the test; the button is then expected to
    // show by itself within the budget.
    players->Progress().currentParkData->UnlockArea("main_area_2");
    ASSERT_TRUE(RunUntil([&] { return hud->ButtonShown(); }));
    // The first showing announces the world map.
    auto* announcement = Shown<ParksSystem::WorldMapAnnouncementPopup>();
    ASSERT_NE(announcement, nullptr);
    Engine::Ref<ParksSystem::WorldMapAnnouncementPopup> shown(announcement);
    announcement->OnConfirm();
    ASSERT_TRUE(RunUntil([&] { return !shown; }));
    // The answered notice leaves the guide's mask on the button.
    const auto& guide = Tutorial::GuideManager::inst();
    EXPECT_TRUE(hud->Highlighted());
    EXPECT_TRUE(guide.isShowing());
    // A tap asks to go, on the guided path until the player has been once.
    hud->OnTap();
    // The button gives up its mask within the tap itself, before the popup that will carry it next
    // is there.
    EXPECT_FALSE(hud->Highlighted());
    auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
    ASSERT_NE(go, nullptr);
    // The mask moves to the go button once the popup stands still.
    EXPECT_TRUE(RunUntil([&] { return go->GoHighlighted(); }, 600));
    EXPECT_TRUE(guide.isShowing());
    ASSERT_NE(go->MetadataValue<bool>("worldmapTutorial"), nullptr);
    EXPECT_TRUE(*go->MetadataValue<bool>("worldmapTutorial"));
    EXPECT_EQ(*go->MetadataValue<std::string>("source"), "icon");
    go->OnConfirm();
    EXPECT_FALSE(guide.isShowing()) << "going ends the guided visit";
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP); }));
    EXPECT_TRUE(players->Progress().parkAvailableToBuySignShowed);
    // The same HUD object is asked after the scene change, so the test counts on it outliving the
    // park's level.
    ASSERT_TRUE(RunUntil([&] { return !hud->ButtonShown(); }));  // not on the world map itself
}

// The second way to the map: a building in the park that becomes active with its area. Its tap
// opens the same popup as the HUD's button, but with source "building" and the tutorial flag off.
TEST_F(WorldMapChain, TheParksWorldMapEntranceStandsInTheWorldMapsAreaAndAsksToGoThere) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    // Searches afresh on each call, because the entrance becomes available only later in the test.
    // An entrance that exists but is inactive in the hierarchy counts as absent, hence the second
    // condition.
    auto entrance = [] {
        ParksSystem::WorldMapEntranceDraggable* found = nullptr;
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* d = go->GetComponent<ParksSystem::WorldMapEntranceDraggable>(); d && go->activeInHierarchy()) found = d;
        return found;
    };
    EXPECT_EQ(entrance(), nullptr) << "its area is not bought yet";
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    // Has to come before the area is unlocked: the HUD's button appears with the same area, and
    // for a player who has not been to the map it would open the announcement.
    progress.parkAvailableToBuySignShowed = true;  // a player who has been there: no notice, no guide
    progress.currentParkData->UnlockArea("main_area_2");
    // Raised after UnlockArea, so that a listener which looks at the park's data already finds the
    // area open.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    ASSERT_TRUE(RunUntil([&] { return entrance() != nullptr; }));
    // Its tap asks to go, off the guided path.
    entrance()->OnTap();
    auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(*go->MetadataValue<std::string>("source"), "building");
    EXPECT_FALSE(*go->MetadataValue<bool>("worldmapTutorial"));
}


// The map's back button asks the park loader for the main park's level: the loader's own steps
// run (the save on leaving, the level loaded, the map unloaded), and a scene no park serves is
// refused with a logged error, nothing loaded.
TEST_F(WorldMapChain, TheMapsBackButtonReturnsToTheMainParkThroughTheParkLoader) {
    Engine::Log::Capture log;
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    GoToWorldMap();
    // Found by its object name, so renaming the object breaks this test and the one after it.
    auto* back = Engine::GameObject::Find("BackButton");
    ASSERT_NE(back, nullptr);
    auto* button = back->GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);
    auto* label = back->GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "返回乐园");  // the edition starts in Chinese

    // The request also asks to unload the other scenes, so obeying it even in part would take the
    // map away. That the map is still loaded after the wait shows the refusal came first.
    EventManager::Instance().Raise(GameEvents::LoadSceneRequest{.scene = "NoSuchLevel", .unloadOtherScenes = true});
    RunUntil([] { return false; }, 30);
    EXPECT_TRUE(SceneLoaded(k::Scenes::WORLD_MAP));
    EXPECT_TRUE(Logged(log, "a control asks for the scene \"NoSuchLevel\", which no park, map or login serves"));

    // Invokes the button's own click event, so whatever is registered on it runs as it would on a
    // press.
    button->onClick.Invoke();
    // Waits for both halves, as the level is loaded before the map is unloaded: the main park
    // alone could be reported while the map is still there.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && !SceneLoaded(k::Scenes::WORLD_MAP); }, 6000));
    auto* parks = BaseParks()->TryResolve<ParksSystem::IParksManager>();
    ASSERT_NE(parks, nullptr);
    EXPECT_FALSE(parks->InWorldMap());
    // An unset park id turns into an empty string, which fails the comparison instead of throwing.
    EXPECT_EQ(parks->CurrentParkId().value_or(""), "main");
    EXPECT_TRUE(Logged(log, "[ParksLoader] a control asks for MainParkLevel: park main"));
    EXPECT_TRUE(Logged(log, "[ParksLoader] save 离开公园"));
    EXPECT_TRUE(Logged(log, "[ParksLoader] entered park main"));

    // A control asking for the login starts the game again as a reset does: the login runs and
    // the main park is entered once more.
    auto enteredMain = [&log] {
        const auto lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const auto& l) { return l.text.find("[ParksLoader] entered park main") != std::string::npos; });
    };
    const auto entered = enteredMain();
    EventManager::Instance().Raise(GameEvents::LoadSceneRequest{.scene = "Login", .unloadOtherScenes = true});
    // Waiting for the scene would succeed at once, because the main park is loaded already. A
    // count above the earlier one proves a new entry.
    ASSERT_TRUE(RunUntil([&] { return enteredMain() > entered; }, 6000));
    EXPECT_TRUE(Logged(log, "a control asks for the login: the game starts again"));
    EXPECT_TRUE(SceneLoaded(k::Scenes::MAIN_PARK_LEVEL));
}

// While a park's confirmation stands over the map the way back waits for its answer; a closed
// confirmation gives it back.
TEST_F(WorldMapChain, TheMapsBackButtonStepsAsideWhileAParksConfirmationIsOpen) {
    Launch(kT0);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    GoToWorldMap();
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    // Looked up once while the button is active and then kept, so the same object can be asked for
    // its state while it is hidden.
    Engine::Ref<Engine::GameObject> back(Engine::GameObject::Find("BackButton"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->activeSelf());
    // Closes a popup without answering it and waits until it is destroyed or no longer shown;
    // alive has to be tested before IsShown is called on it. The further budget of 5 gives the
    // back button time to return.
    auto closeAndWait = [&](Popups::BasePopup* popup) {
        Engine::Ref<Popups::BasePopup> alive(popup);
        popup->HidePopup();
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->IsShown(); }));
        RunUntil([] { return false; }, 5);
    };
    islands->ParkIslandTapped("main", islands->GetIslandState("main"), Engine::Vector3(0, -4, 0));
    auto* go = Shown<ParksSystem::GoToPersistentParkConfirmationPopup>();
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(back->activeSelf()) << "the go-to confirmation holds the way back";
    closeAndWait(go);
    EXPECT_TRUE(back->activeSelf());
    // Asserted because the next step depends on it: the purchase confirmation opens only for an
    // island that is for sale.
    ASSERT_EQ(islands->GetIslandState("space"), ParksSystem::WorldMapIslandState::ForSale);
    islands->ParkIslandTapped("space", islands->GetIslandState("space"), Engine::Vector3(4, 4, 0));
    auto* buy = Shown<ParksSystem::BuyPersistentParkConfirmationPopup>();
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(back->activeSelf()) << "so does the purchase's";
    closeAndWait(buy);
    // The purchase was closed and not confirmed, so the player stays on the map and needs the way
    // back again.
    EXPECT_TRUE(back->activeSelf());
}

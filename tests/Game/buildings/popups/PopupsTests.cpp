// The construction skip popup and the evolution plate on the built-in
// catalogue with the real ledger and buildings catalogue: the skip price of
// the time left, what a short balance opens in each edition, what a paid skip
// tells the ride and saves, the price falling to the popup's own close, the
// hut offer; the plate's reward tiles, its button with builders busy or free,
// and a failed payment.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <vector>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Publisher/Publisher.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/actions/Evolve.h"
#include "Game/actions/PlayerActions.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/popups/SkipTimerPopup.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using Bustlefield::Currencies::Currency;
using Bustlefield::Currencies::CurrencyReason;
using PlacementTests::Heard;
using Popups::OpenPopupRequest;
using Popups::Popup;

namespace {

// The edition: a "common" edition sells nothing.
void Edition(bool sells) {
    // The flag travels as XML text inside the publisher's JSON settings. Tests call this again
    // mid-run to switch editions.
    nlohmann::json j;
    j["files"]["CustomConfig.xml"] = sells ? "<root><common>0</common></root>" : "<root><common>1</common></root>";
    Engine::Publisher::Settings s;
    std::string error;
    // In a void helper ASSERT_TRUE leaves only the helper: if the settings don't parse, the test
    // goes on with whichever publisher was there before.
    ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(j.dump(), s, error)) << error;
    Engine::Publisher::EmulatedPublisher::Install(s);
    Qn::AndroidBridge::Reset();  // the bridge reads the publisher's class on creation
}

// Pins the two settings that drive the skip price, so the expected gems don't depend on the
// catalogue's own numbers. At 3 gems a minute each 20 seconds cost one gem: 200 s left is 10 gems.
std::shared_ptr<const PlacementTests::Document> SkipSettings() {
    return PlacementTests::EditedWholeDocument([](nlohmann::json& doc) {
        // In seconds: less time left than this is charged as if it were 60 s, so the lowest price
        // of a running timer is 3 gems.
        doc["settings"][0]["minTimeSkip"] = 60;
        doc["settings"][0]["minuteGemConversion"] = 3;
    });
}

// The popup with its hooks reachable, as its layer shows and hides it.
class ShownSkipPopup : public SkipTimerPopup {
public:
    void Show() { OnShow(); }
};

// Fixture for both suites: one world, a ledger and the player actions over the same save, and a
// published server time. Tests put a building under construction first, then set the balance,
// start listening and open the popup, since opening already evaluates the state.
class Offers : public ::testing::Test {
protected:
    // The world takes its document when it is constructed, so the edited settings have to go in
    // here and not in SetUp.
    Offers() : w(SkipSettings()) {}
    void SetUp() override {
        // The global points into this fixture's world; TearDown clears it before the members are
        // destroyed.
        Config::SetInstance(&w.config);
        // A fixed instant: construction ends and later published times are both counted from it,
        // so the time left comes out in exact seconds whatever day the test runs.
        m_now = Engine::DateTime::FromUnixMilliseconds(1773144000000LL);
        Clock::ServerTimerManager::SetPublishedDateTime(m_now);
        Edition(true);
    }
    void TearDown() override {
        // The publisher goes first and the bridge after it, so a bridge created later can't carry
        // over this test's edition.
        Engine::Publisher::EmulatedPublisher::Uninstall();
        Qn::AndroidBridge::Reset();
        Config::SetInstance(nullptr);
    }

    Currency Gems() const { return ledger.CurrentPark().HardCurrency(); }
    // The ledger takes changes, not balances, so the target is turned into a difference: with 40
    // gems, SetGems(50) adds 10. When the balance already matches, the ledger isn't called at all.
    void SetGems(int64_t amount) {
        const int64_t have = ledger.GetCurrency(Gems());
        if (amount != have) ledger.ChangeCurrencyValue(Gems(), amount - have, CurrencyReason::Cheat);
    }
    // A ride of the main park under construction (or evolving) until `secondsLeft` from now.
    std::shared_ptr<Progress::BuildingsData> Constructing(const std::string& id, double secondsLeft, bool evolving = false) {
        // This is the record the manager works from, not a copy: setting its flag makes the
        // builders busy, and tests clear the flag through the returned pointer to end the work.
        auto record = w.Main().GetBuildingData(id);
        EXPECT_NE(record, nullptr) << id;
        // ASSERT can't be used in a function that returns a value, so a missing building is
        // recorded as a failure and null is returned.
        if (!record) return nullptr;
        (evolving ? record->evolving : record->building) = true;
        (evolving ? record->evolveDate : record->buildDate) = m_now.AddSeconds(secondsLeft);
        return record;
    }
    // `buildingId`: the building the opener names in its metadata (none when empty).
    ShownSkipPopup* OpenPopup(const std::string& buildingId = "") {
        // Dependencies, banner and metadata must all be in place before Show, because OnShow
        // already picks the building, sets the banner and may close the popup at once.
        auto* go = Engine::GameObject::Create("SkipTimerPopup");
        auto* popup = go->AddComponent<ShownSkipPopup>();
        popup->Construct(nullptr, &ledger, &w.manager, &w.players, &actions);
        // No layout is loaded here, so the banner the popup switches on or off is made by hand.
        popup->m_buyBuilderBanner = Engine::GameObject::Create("Banner", go->transform());
        if (!buildingId.empty()) popup->Metadata = Popups::MakeMetadata({{SkipTimerPopup::kBuildingIdKey, buildingId}});
        popup->Show();
        return popup;
    }

    // Declaration order matters from here on: the ledger takes addresses inside the world, and the
    // actions take the address of the ledger. Members are destroyed in reverse, so users go before
    // what they point to.
    PlacementTests::World w;
    Currencies::PlayerCurrencyManager ledger{&w.players, &w.parks, &w.config};
    // The popups' intents over the same save, ledger and catalogue.
    Actions::PlayerActions actions{[this] {
        // Runs while the fixture is still being constructed, so it may use only members declared
        // above it. The context holds plain addresses and owns nothing.
        Actions::ActionContext ctx;
        ctx.playerService = &w.players;
        ctx.ledger = &ledger;
        ctx.buildings = &w.manager;
        return ctx;
    }()};
    Engine::DateTime m_now;
};

// Gives null both for an event without metadata and for a missing key, so callers assert before
// casting. The result points into the event's own map and lasts no longer than that.
const std::any* Meta(const OpenPopupRequest& e, const std::string& key) {
    if (!e.metadata) return nullptr;
    auto it = e.metadata->find(key);
    return it == e.metadata->end() ? nullptr : &it->second;
}

}  // namespace

// ---- the skip popup -----------------------------------------------------------------------------

TEST_F(Offers, AShortBalanceOpensTheGemShortageWithThePriceOrTheToastWhenTheEditionSellsNothing) {
    for (bool sells : {true, false}) {
        SCOPED_TRACE(sells ? "purchases on" : "purchases off");
        Edition(sells);
        // 45 s at 3 a minute would be 2.25 gems; the floor makes it 3, one more than the balance
        // set next.
        Constructing("ride_teacups", 45);
        SetGems(2);
        // Created inside the loop, so each edition starts with empty lists, and before the popup,
        // so nothing it raises is missed.
        Heard<OpenPopupRequest> opened;
        Heard<GameEvents::ShowFloatingMessage> toasts;
        Heard<GameEvents::BuildingTimerSkipped> skipped;
        auto* popup = OpenPopup();
        EXPECT_EQ(popup->SkipPrice(), 3) << "45 s left is charged as the 60-s floor at 3 a minute";
        popup->OnSkipButton();
        // These three hold in both editions: a refused skip raises no event, takes no gems and
        // doesn't mark the popup as purchased.
        EXPECT_TRUE(skipped.events.empty());
        EXPECT_EQ(ledger.GetCurrency(Gems()), 2);
        EXPECT_FALSE(popup->Purchased());
        if (sells) {
            ASSERT_EQ(opened.events.size(), 1u);
            EXPECT_EQ(opened.events[0].popup, Popup::LackHardCurrency);
            EXPECT_EQ(opened.events[0].reason, Popups::PopupReason::Shop);
            const auto* price = Meta(opened.events[0], "elementPrice");
            ASSERT_NE(price, nullptr);
            // any_cast needs the exact stored type: a price put in as a plain int would throw here
            // instead of converting.
            EXPECT_EQ(std::any_cast<int64_t>(*price), 3);
            const auto* name = Meta(opened.events[0], "name");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::any_cast<std::string>(*name), "skip_timer_new_ride");
            EXPECT_TRUE(toasts.events.empty());
            // The shortage holds the skip: once the gems are bought, it finishes the build it was asked for.
            const auto* held = Meta(opened.events[0], Actions::kBlockedActionKey);
            ASSERT_NE(held, nullptr);
            const auto skip = std::any_cast<Actions::PlayerActionPtr>(*held);
            // Exactly the price, so the held action can pay and leaves 0. It runs without another
            // press of the popup's button.
            SetGems(3);
            ASSERT_TRUE(skip->Execute().Done());
            EXPECT_EQ(skipped.events.size(), 1u);
            EXPECT_EQ(ledger.GetCurrency(Gems()), 0);
        } else {
            EXPECT_TRUE(opened.events.empty());
            ASSERT_EQ(toasts.events.size(), 1u);
            EXPECT_EQ(toasts.events[0].customString, "钻石不足！");
            EXPECT_EQ(toasts.events[0].key, "");
        }
    }
}

TEST_F(Offers, APaidSkipTellsTheRideReportsTheTimerAndSavesLocally) {
    struct Case {
        bool evolving;
        const char* timerType;
    } cases[] = {{false, "new_ride"}, {true, "evolution"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timerType);
        // The same record serves both rounds. Its flag is cleared at the end of each, otherwise
        // the second round would find the ride building and evolving at once.
        auto record = Constructing("ride_teacups", 200, c.evolving);
        SetGems(50);
        // The list lives in the world and outlasts a round; clearing it after the setup leaves
        // just what the popup's skip saves.
        w.players.saves.clear();
        Heard<GameEvents::BuildingTimerSkipped> skipped;
        Heard<GameEvents::SkipTimerEvent> reported;
        Heard<GameEvents::HideSkipTimerPopupEvent> hidden;
        auto* popup = OpenPopup();
        ASSERT_EQ(popup->SkipPrice(), 10);
        popup->OnSkipButton();
        // 200 s at 3 a minute is 10 gems, and 50 - 10 leaves 40.
        EXPECT_EQ(ledger.GetCurrency(Gems()), 40);
        ASSERT_EQ(skipped.events.size(), 1u);
        EXPECT_EQ(skipped.events[0].buildingId, "ride_teacups");
        ASSERT_EQ(reported.events.size(), 1u);
        EXPECT_EQ(reported.events[0].timerType, c.timerType);
        EXPECT_EQ(reported.events[0].result, "gems");
        EXPECT_EQ(reported.events[0].gemsSpentToSkip, 10);
        EXPECT_EQ(reported.events[0].timerSecondsBeforeSkipping, 200);
        // Comparing the whole list also proves that the skip saves once and not several times.
        EXPECT_EQ(w.players.saves, (std::vector<std::string>{"跳过建造时间"}));
        ASSERT_EQ(hidden.events.size(), 1u) << "it closes after the skip";
        EXPECT_TRUE(hidden.events[0].purchased);
        (c.evolving ? record->evolving : record->building) = false;
    }
}

TEST_F(Offers, ThePriceFallsWithTheTimeLeftDownToTheFloorAndThePopupClosesWhenTimeIsUp) {
    Constructing("ride_teacups", 200);
    Heard<GameEvents::HideSkipTimerPopupEvent> hidden;
    auto* popup = OpenPopup();
    struct Step {
        double elapsed;
        int64_t price;
    } steps[] = {{0, 10}, {60, 7}, {120, 4}, {150, 3}, {199, 3}};
    // Time left and price: 200 s is 10, 140 s is 7, 80 s is 4; 50 s and 1 s both fall under the
    // 60-s floor and stay at 3. The steps above the floor are multiples of 20 s, so no rounding is
    // involved.
    for (const auto& s : steps) {
        Clock::ServerTimerManager::SetPublishedDateTime(m_now.AddSeconds(s.elapsed));
        // Called by hand in place of a frame, so the price is recomputed from the time just
        // published.
        popup->UpdateState();
        EXPECT_EQ(popup->SkipPrice(), s.price) << s.elapsed << " s in";
        EXPECT_TRUE(hidden.events.empty());
    }
    // One second past the end of the 200-s construction.
    Clock::ServerTimerManager::SetPublishedDateTime(m_now.AddSeconds(201));
    popup->UpdateState();
    ASSERT_EQ(hidden.events.size(), 1u) << "the construction finished while it was open";
    // Closing because time ran out must not be reported as a purchase.
    EXPECT_FALSE(hidden.events[0].purchased);
}

TEST_F(Offers, WithoutAConstructionThePopupClosesAtOnceAndTheHutOfferFollowsTheHutsLeft) {
    Heard<GameEvents::HideSkipTimerPopupEvent> hidden;
    auto* idle = OpenPopup();
    EXPECT_EQ(idle->SkipPrice(), 0);
    // Showing the popup was enough to close it; no update was needed.
    EXPECT_EQ(hidden.events.size(), 1u);

    struct Case {
        int bought, total;
        bool banner;
    } cases[] = {{1, 3, true}, {3, 3, false}, {0, 0, false}};
    // The banner is expected while fewer huts are bought than the park has in total: 1 of 3 shows
    // it, 3 of 3 and 0 of 0 hide it.
    for (const auto& c : cases) {
        w.players.progress.buildersBuildingsBought = c.bought;
        w.Main().totalBuilderHuts = c.total;
        // Gives the popup something to show; without a construction it would close at once, as
        // above.
        Constructing("ride_teacups", 100);
        auto* popup = OpenPopup();
        EXPECT_EQ(popup->m_buyBuilderBanner->activeSelf(), c.banner) << c.bought << " of " << c.total;
    }
}

TEST_F(Offers, AnOpenerNamingAConstructionGetsThatOneAndAnyOtherNameTheParksConstruction) {
    Constructing("ride_teacups", 100);
    // Two works run together, one building and one evolving, so a popup that ignored the name
    // would fail at least one of the first two cases. The carousel has no work and stands for a
    // name that doesn't fit.
    Constructing("ride_bumpers", 300, true);
    struct Case {
        const char* named;
        const char* shown;  // "": the park's construction, whichever it is
    } cases[] = {{"ride_bumpers", "ride_bumpers"}, {"ride_teacups", "ride_teacups"}, {"ride_carousel", ""}, {"", ""}};
    // With two works running the manager still names one. Its answer is used as the expected
    // fallback, so the test doesn't depend on which it picks.
    const auto parks = w.manager.GetConstructingBuilding();
    ASSERT_TRUE(parks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        auto* popup = OpenPopup(c.named);
        ASSERT_NE(popup->BuildingData(), nullptr);
        EXPECT_EQ(popup->BuildingData()->id.value_or(""), *c.shown ? std::string(c.shown) : *parks);
    }
}

// ---- the evolution plate --------------------------------------------------------------------------

namespace {

// Adds an evolution plate to the skip popup's world, so both share the save, the ledger and the
// builders' state. Evolutions come either from rows made up here, for the reward tiles, or from
// the catalogue, for the button and its payment.
class Plate : public Offers {
protected:
    void SetUp() override {
        // Must come first: the plate is built on the configuration, clock and edition set there.
        Offers::SetUp();
        auto* go = Engine::GameObject::Create("Upgrades");
        plate = EvolutionPlate::Build(go->transform());
        plate->Construct(&w.players, &views, &ledger, &w.manager, &actions);
        plate->gameObject()->SetActive(true);
        w.Frames(1);  // its first frame: it hears the popups from now on
    }
    // An evolution of the carousel, as a row of the sheet would give it.
    std::shared_ptr<BuildingEvolutionInfo> Evolution(ModuleStat modified, const std::string& unlock, int64_t gems) {
        auto row = std::make_shared<EvolutionsRow>();
        // Each call adds one row, so the count gives a fresh id: test_evo_0, test_evo_1 and so on.
        row->id = "test_evo_" + std::to_string(m_rows.size());
        row->evolutionStep = 2;
        row->moduleModified = modified;
        row->moduleUnlock = unlock;
        row->rewardCurrencyAmount = gems;
        row->rewardCurrencyType = Currencies::CurrencyType::Hard;
        row->currencyType = Currencies::CurrencyType::Soft;
        row->evolutionCost = 500;
        // Kept for the fixture's lifetime, so the info stays usable whether it copies the row or
        // refers to it.
        m_rows.push_back(row);
        return std::make_shared<BuildingEvolutionInfo>(*row, 1.f);
    }
    // What each shown tile shows: "improved", "new" or "currency".
    std::vector<std::string> Tiles() const {
        // The first icon found decides, so a tile with both arrow and text counts as improved. A
        // shown tile with none of the three adds nothing, and the list then falls short of the
        // count SetRewards returned.
        std::vector<std::string> out;
        for (auto* tile : plate->m_rewards) {
            if (!tile->gameObject()->activeSelf()) continue;
            if (tile->m_arrowIcon->activeSelf()) out.push_back("improved");
            else if (tile->m_plusIcon->activeSelf()) out.push_back("new");
            else if (tile->m_text->gameObject()->activeSelf()) out.push_back("currency");
        }
        return out;
    }
    // The carousel's next evolution from the catalogue, offered once every module is at its limit.
    std::shared_ptr<BuildingEvolutionInfo> NextEvolution() {
        // Changes the save: every module of the carousel is raised to its limit before the
        // evolutions are asked for. Null means the building, its record or a next step is missing,
        // and callers assert on it.
        const auto* row = w.manager.GetBuilding("ride_carousel");
        auto record = w.Main().GetBuildingData("ride_carousel");
        if (!row || !record) return nullptr;
        for (const auto& module : row->modules) w.manager.MaximizeModule("ride_carousel", module);
        auto next = w.manager.GetEvolutions("ride_carousel", record->evolutionLevel + 1);
        return next.empty() ? nullptr : next.front();
    }
    // A module the carousel's save holds, and one it can unlock.
    std::string SavedModuleStatOf(ModuleStat& stat) {
        // Returns the module's id and hands its stat back through the parameter. If there is no
        // saved module the id is empty and the stat is left as the caller set it, so callers start
        // from Unknown.
        auto record = w.Main().GetBuildingData("ride_carousel");
        if (!record || !record->modules || record->modules->empty()) return {};
        const auto& [id, saved] = *record->modules->begin();
        auto module = w.manager.GetModule(id);
        stat = module ? module->statModified() : ModuleStat::Unknown;
        return id;
    }

    class Views : public Currencies::ICurrencyViewFactory {
    public:
        // Every currency gets the same look, and every call returns the same object with its
        // currency overwritten, so an earlier result changes with the next call.
        const Currencies::CurrencyVisualItem* GetCurrencyItem(Currency currency) const override {
            item.currency = currency;
            item.currencySprite = "Glyphs/1F48E";
            item.currencyLocalizationKey = "GEMS";
            return &item;
        }
        mutable Currencies::CurrencyVisualItem item;
    } views;
    EvolutionPlate* plate = nullptr;
    std::vector<std::shared_ptr<EvolutionsRow>> m_rows;
};

}  // namespace

TEST_F(Plate, RewardTilesShowAnImprovedStatOnceNewModulesAndCurrencyAtMostThree) {
    ModuleStat saved = ModuleStat::Unknown;
    ASSERT_FALSE(SavedModuleStatOf(saved).empty());
    ASSERT_NE(saved, ModuleStat::Unknown);
    const std::string unlock = "ride_carousel_speed";
    // Makes sure the catalogue knows the module, so a missing "new" tile points to the plate and
    // not to the data.
    ASSERT_NE(w.manager.GetModule(unlock), nullptr);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<BuildingEvolutionInfo>> evolutions;
        std::vector<std::string> tiles;
    } cases[] = {
        {"one evolution with all three", {Evolution(saved, unlock, 500)}, {"improved", "new", "currency"}},
        {"two that modify and unlock, one with gems",
         {Evolution(saved, unlock, 0), Evolution(saved, unlock, 500)},
         {"improved", "new", "new"}},
        {"a stat the ride does not have", {Evolution(ModuleStat::PhotoBooth, "", 500)}, {"currency"}},
        {"nothing to show", {Evolution(ModuleStat::Unknown, "", 0)}, {}},
    };
    // In the second case the same stat counts once, the two unlocks give two tiles, and the gems
    // would be a fourth, so they are dropped. All cases reuse the same tiles, so the last one also
    // checks that tiles shown earlier are hidden again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plate->SetRewards("ride_carousel", c.evolutions, plate->m_rewards),
                  static_cast<int>(c.tiles.size()));
        EXPECT_EQ(Tiles(), c.tiles);
    }
    // A currency tile shows the plain amount.
    plate->SetRewards("ride_carousel", {Evolution(ModuleStat::Unknown, "", 1500)}, plate->m_rewards);
    // Only the currency is rewarded, so it takes the first tile; 1500 has no thousands separator.
    EXPECT_EQ(plate->m_rewards[0]->m_text->text(), "1500");
}

TEST_F(Plate, WithBuildersBusyTheButtonOpensTheSkipPopupAndEvolvesOnlyIfItClosesWithABuilderFree) {
    auto evolution = NextEvolution();
    ASSERT_NE(evolution, nullptr);
    plate->SetEvolutions("ride_carousel", {evolution});
    // Plenty of coins rules out the shortage popup, so what opens below is due to the busy
    // builders alone.
    ledger.ChangeCurrencyValue(ledger.CurrentPark().SoftCurrency(), 10000, CurrencyReason::Cheat);
    ASSERT_TRUE(plate->HasEnoughCurrency());
    EXPECT_TRUE(plate->Animating());
    // A single construction is enough to keep the builders busy here.
    auto teacups = Constructing("ride_teacups", 100);
    ASSERT_TRUE(w.manager.AreBuildersBusy());

    Heard<OpenPopupRequest> opened;
    Heard<GameEvents::EvolutionStarted> started;
    plate->OnEvolutionButton();
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popup::SkipTimer);
    EXPECT_EQ(opened.events[0].reason, Popups::PopupReason::ForcedPopup);
    EXPECT_TRUE(plate->EvolveOnSkip());

    // Closed without skipping: nothing happens and the wish is dropped.
    auto closed = [] {
        // Stands in for the popup layer, with the type and reason the plate used to open it. The
        // results are checked straight after, with no frame in between.
        VEventManager::EventManager::Instance().Raise(
            Popups::PopupStatusChanged{.type = Popup::SkipTimer,
                                       .active = false,
                                       .reason = Popups::PopupReason::ForcedPopup,
                                       .metadata = nullptr});
    };
    // The teacups are still under construction, so no builder is free at this close.
    closed();
    EXPECT_TRUE(started.events.empty());
    EXPECT_FALSE(plate->EvolveOnSkip());

    // Skipped: the builder is free when it closes, and the evolution starts, paid.
    plate->OnEvolutionButton();
    // The work has to end before the close is announced, because the plate decides at that moment.
    teacups->building = false;
    // Read after the button press, so the difference below shows that the payment happens on
    // closing.
    const int64_t before = ledger.GetCurrency(ledger.CurrentPark().SoftCurrency());
    closed();
    ASSERT_EQ(started.events.size(), 1u);
    EXPECT_EQ(started.events[0].buildingId, "ride_carousel");
    // Compares addresses: the event carries the very evolution the plate was given, not a copy.
    EXPECT_EQ(started.events[0].evolution, evolution.get());
    EXPECT_EQ(started.events[0].actionTarget, plate);
    EXPECT_EQ(ledger.GetCurrency(ledger.CurrentPark().SoftCurrency()), before - evolution->evolutionCost());
}

TEST_F(Plate, AFailedPaymentOpensTheShortagePopupHoldingTheEvolution) {
    auto evolution = NextEvolution();
    ASSERT_NE(evolution, nullptr);
    // Guards the setup: with a cost of 100 or less, the balance set below would be enough and no
    // shortage would open.
    ASSERT_GT(evolution->evolutionCost(), 100);
    const Currency soft = ledger.CurrentPark().SoftCurrency();
    // Brings the balance to exactly 100 from whatever it was; with 1000 coins the change is -900.
    ledger.ChangeCurrencyValue(soft, 100 - ledger.GetCurrency(soft), CurrencyReason::Cheat);
    plate->SetEvolutions("ride_carousel", {evolution});
    EXPECT_FALSE(plate->HasEnoughCurrency());
    EXPECT_FALSE(plate->Animating());
    Heard<OpenPopupRequest> opened;
    Heard<GameEvents::EvolutionStarted> started;
    // No construction is running in this test, so the press goes on to the payment and not to the
    // skip popup.
    plate->OnEvolutionButton();
    EXPECT_TRUE(started.events.empty());
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popup::LackSoftCurrency);
    const auto* name = Meta(opened.events[0], "name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*name), "missing_coins_evolution");
    const auto* held = Meta(opened.events[0], Actions::kBlockedActionKey);
    ASSERT_NE(held, nullptr);
    // The cast copy of the pointer is gone after this line, but the event's metadata still holds
    // the action, so the raw pointer stays valid while the event does. A different kind of action
    // would give null.
    auto* evolve = dynamic_cast<Actions::Evolve*>(std::any_cast<Actions::PlayerActionPtr>(*held).get());
    ASSERT_NE(evolve, nullptr);
    EXPECT_EQ(evolve->BuildingId(), "ride_carousel");
    EXPECT_EQ(evolve->Query().price, evolution->evolutionCost());
    // The failed attempt took nothing, not even part of the price.
    EXPECT_EQ(ledger.GetCurrency(soft), 100);
}

// The placing action on a park with no scene: what it asks, what it pays,
// what it writes and raises, and what it refuses without touching anything.
#include <gtest/gtest.h>

#include <any>

#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/support/FixedServerClock.h"

#include "Game/actions/PlaceAttraction.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/persistence/BuildingsData.h"

using namespace Bustlefield;
using PlacementTests::Heard;

namespace {

// The ride asked for in all rows but one, and the ride whose record is read after every run. The
// row asking for "no_such_ride" thus also checks that this ride stayed unbuilt.
constexpr const char* kRide = "ride_teacups";

// A park with no scene: the placement world's save and catalogue, a real ledger, a fixed clock.
struct Park {
    // The bindings must come before the context, which is built from the container at the end. The
    // container gets raw pointers to the ledger and the clock, so both have to live as long as the
    // context is used.
    Park() {
        Config::SetInstance(&w.config);
        ledger = std::make_shared<Currencies::PlayerCurrencyManager>(&w.players, &w.parks, &w.config);
        w.container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(ledger.get());
        w.container.Bind<Clock::IServerTimerManager>().FromInstance(&clock);
        w.players.progress.currentParkId = "main";
        ctx = Actions::ActionContext::From(w.container);
    }
    // The global config points into this park's own world, so it is cleared before that world
    // goes. In the table test each park is destroyed before the next is built, so this never
    // clears a later park's config.
    ~Park() { Config::SetInstance(nullptr); }

    int64_t Gold() const { return ledger->GetCurrency(Currencies::Currency::Gold); }
    // The ledger takes a difference, not a new balance: going from 1000 to 799 asks for a change
    // of -201. Equal amounts are skipped, so no change of zero reaches the ledger.
    void SetGold(int64_t gold) {
        if (gold != Gold()) ledger->ChangeCurrencyValue(Currencies::Currency::Gold, gold - Gold(), Currencies::CurrencyReason::Purchase);
    }
    // The list of placed buildings is optional in the save; an absent one counts as zero.
    size_t PlacedCount() { return w.Main().placedBuildings ? w.Main().placedBuildings->size() : 0u; }

    // Declared first and so destroyed last, because the ledger below is given pointers to this
    // world's players, parks and config.
    PlacementTests::World w;
    TestSupport::FixedServerClock clock;
    std::shared_ptr<Currencies::PlayerCurrencyManager> ledger;
    Actions::ActionContext ctx;
};

}  // namespace

TEST(PlaceAttractionAction, PaysWritesTheConstructionAndRaisesOnePlacementOrRefusesWithoutATrace) {
    struct Case {
        const char* name;
        const char* building;
        int slot;
        int64_t gold;
        bool freeBuild;
        const char* standing;  // a ride already in the save ("ride:Slot n"), or none
        Actions::ActionRefusal refusal;
        const char* textId;
        int64_t paid;
    };
    using R = Actions::ActionRefusal;
    // The ride costs 800, so 5000 gold leaves 4200, and 799 is one short. The free build is tried
    // with no gold at all, which shows that no price is asked. Each refused row has 0 in the last
    // column and must keep its full balance.
    const Case cases[] = {
        {"affordable", kRide, 3, 5000, false, nullptr, R::None, "", 800},
        {"free first build", kRide, 3, 0, true, nullptr, R::None, "", 0},
        {"short of gold", kRide, 3, 799, false, nullptr, R::NotEnoughCurrency, "ACTION_REFUSED_NOT_ENOUGH_CURRENCY", 0},
        {"already placed", kRide, 3, 5000, false, "ride_teacups:Slot 1", R::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE", 0},
        {"slot taken", kRide, 3, 5000, false, "ride_carousel:Slot 3", R::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE", 0},
        {"not a ride of the park", "no_such_ride", 3, 5000, false, nullptr, R::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 0},
        {"no slot number", kRide, 0, 5000, false, nullptr, R::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new park for each row, so gold, saves and placed rides do not carry over from the row
        // before.
        auto park = std::make_unique<Park>();
        park->SetGold(c.gold);
        if (c.freeBuild) park->w.players.progress.firstFreeBuildings.emplace(std::vector<std::string>{kRide});
        if (c.standing) {
            const std::string entry = c.standing;
            // Splits the entry at its first colon: "ride_carousel:Slot 3" is saved as the ride
            // "ride_carousel" standing in "Slot 3".
            const auto colon = entry.find(':');
            park->w.SavePlaced(entry.substr(0, colon), entry.substr(colon + 1));
        }
        auto& fresh = park->w;
        const auto gold = [&] { return park->Gold(); };
        // Counted after the standing ride is saved, so a refused row compares against its own
        // start, not against an empty park.
        const auto placedBefore = park->PlacedCount();
        // The listeners are made after the gold is set and the standing ride saved, so what they
        // hear comes from the action.
        Heard<GameEvents::BuildingPlaced> placed;
        Heard<GameEvents::CurrencyChanged> changes;

        Actions::PlaceAttraction action(park->ctx, c.building, c.slot);
        const Actions::ActionQuery q = action.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.refusalTextId, c.textId);
        EXPECT_TRUE(placed.events.empty()) << "a query changes nothing";
        const Actions::ActionResult result = action.Execute();

        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(gold(), c.gold - c.paid);
        auto record = fresh.Main().GetBuildingData(kRide);
        ASSERT_NE(record, nullptr);
        if (c.refusal != R::None) {
            EXPECT_TRUE(fresh.players.saves.empty()) << "nothing saved";
            EXPECT_EQ(placed.size(), 0u) << "nothing raised";
            EXPECT_EQ(park->PlacedCount(), placedBefore);
            // The flag is checked only where this ride was not standing beforehand. The entry also
            // carries its slot, hence the test on how it begins: "ride_teacups:Slot 1" matches and
            // "ride_carousel:Slot 3" does not.
            if (!c.standing || std::string(c.standing).rfind(kRide, 0) != 0) {
                EXPECT_FALSE(record->building);
            }
            continue;
        }
        EXPECT_TRUE(record->building);
        EXPECT_FALSE(record->locked);
        EXPECT_EQ(record->slotIndex, 3);
        // The clock is fixed, so the start date can be compared exactly instead of within a range.
        EXPECT_EQ(record->constructionStartedDate, park->clock.now);
        EXPECT_EQ(fresh.Main().placedBuildings->at(kRide), "Slot 3");
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed.events[0].building->id, kRide);
        // The event counts slots from 0, while the action, the record and the saved name count
        // from 1: slot 3 is index 2 here. A listener must not mix the two.
        EXPECT_EQ(placed.events[0].slotIndex, 2);
        EXPECT_EQ(placed.events[0].bought, c.paid > 0) << "the free first build is no purchase";
        // A free build must raise no currency change at all, not even one of zero.
        ASSERT_EQ(changes.size(), c.paid > 0 ? 1u : 0u);
        if (c.paid > 0) {
            ASSERT_TRUE(changes.events[0].metadata);
            EXPECT_EQ(std::any_cast<std::string>(changes.events[0].metadata->at(Currencies::kPaidForRide)), kRide)
                << "the payment names the ride for its report";
        }
        // Compares the whole list, so the action must save exactly once and under this text.
        EXPECT_EQ(fresh.players.saves, std::vector<std::string>{"开始建造设施"});
        if (c.freeBuild) {
            EXPECT_TRUE(fresh.players.progress.firstFreeBuildings->empty()) << "the free build is used up";
        }
        // The same action object is asked again and must answer from the save as it now is. In the
        // free row there is no gold and no free build left, yet the answer is AlreadyDone, so
        // being placed outranks being too poor.
        EXPECT_EQ(action.Query().refusal, R::AlreadyDone) << "a second run finds it done";
        EXPECT_EQ(action.Execute().refusal, R::AlreadyDone);
        EXPECT_EQ(placed.size(), 1u);
        EXPECT_EQ(fresh.players.saves.size(), 1u);
    }
}

TEST(PlaceAttractionAction, WithoutTheLedgerOrTheCatalogueItIsUnavailableAndPaysNothing) {
    Park park;
    // Each copy of the context loses one service and the park's own context stays whole, so the
    // two cases do not add up.
    Actions::ActionContext noLedger = park.ctx;
    noLedger.ledger = nullptr;
    Actions::ActionContext noCatalogue = park.ctx;
    noCatalogue.buildings = nullptr;
    // The gold would cover the ride, so the refusal below can only come from the absent service.
    park.SetGold(5000);
    for (const auto& c : {noLedger, noCatalogue}) {
        Actions::PlaceAttraction action(c, kRide, 3);
        EXPECT_EQ(action.Query().refusal, Actions::ActionRefusal::Unavailable);
        EXPECT_FALSE(action.Execute().Done());
    }
    EXPECT_EQ(park.Gold(), 5000);
    EXPECT_TRUE(park.w.players.saves.empty());
}

// Placing and storing a freely placed building with no scene: what each asks,
// pays and writes, the one event each raises, and what they refuse untouched.
#include <gtest/gtest.h>

#include <any>

#include "tests/Game/actions/ActionPark.h"

#include "Game/actions/PlaceDecoration.h"
#include "Game/actions/PlaceMascot.h"
#include "Game/actions/StoreDecoration.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ObjectPosition.h"
#include "Game/types/MascotProgressionData.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using PlacementTests::Heard;
using R = Actions::ActionRefusal;

namespace {

constexpr const char* kBench = "deco_bench";  // 120 gold, removable, a decoration
constexpr const char* kObject = "prefab_deco_bench 4";

bool Stands(PlacementTests::World& w, const std::string& name) {
    return w.Main().decorations && w.Main().decorations->contains(name);
}

}  // namespace

TEST(PlaceDecorationAction, PaysOrTakesTheFreeCopyWritesTheObjectAndRaisesOnePlacementOrRefusesWithoutATrace) {
    struct Case {
        const char* name;
        const char* building;
        const char* object;
        int64_t gold;
        bool firstFree;
        int stored;
        bool standing;  // the object already stands in the park
        R refusal;
        const char* textId;
        int64_t paid;
    };
    const Case cases[] = {
        {"affordable", kBench, kObject, 500, false, 0, false, R::None, "", 120},
        {"first free", kBench, kObject, 0, true, 0, false, R::None, "", 0},
        {"a stored copy", kBench, kObject, 0, false, 1, false, R::None, "", 0},
        {"short of gold", kBench, kObject, 119, false, 0, false, R::NotEnoughCurrency, "ACTION_REFUSED_NOT_ENOUGH_CURRENCY", 0},
        {"already standing", kBench, kObject, 500, false, 0, true, R::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE", 0},
        {"a ride is not a decoration", "ride_teacups", kObject, 5000, false, 0, false, R::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 0},
        {"no object name", kBench, "", 500, false, 0, false, R::Unavailable, "ACTION_REFUSED_UNAVAILABLE", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto park = std::make_unique<ActionTests::ActionPark>();
        auto& w = park->w;
        park->SetGold(c.gold);
        if (c.firstFree) w.players.progress.firstFreeBuildings.emplace(std::vector<std::string>{kBench});
        if (c.stored) {
            w.Main().GetBuildingData(kBench)->storedAmount = c.stored;
            w.Main().stashedDecorations.emplace();
            (*w.Main().stashedDecorations)[kBench] = c.stored;
        }
        if (c.standing) w.Main().decorations.emplace()[kObject] = "prefab_deco_bench";
        Heard<GameEvents::BuildingPlaced> placed;
        Heard<GameEvents::CurrencyChanged> changes;

        Actions::PlaceDecoration action(park->ctx, c.building, c.object, {4, 5, 0});
        const auto q = action.Query();
        EXPECT_EQ(q.refusal, c.refusal);
        EXPECT_EQ(q.refusalTextId, c.textId);
        if (c.refusal == R::NotEnoughCurrency) {
            EXPECT_EQ(q.price, 120);
            EXPECT_EQ(q.currency, Currencies::Currency::Gold);
        }
        EXPECT_EQ(placed.size(), 0u) << "a query changes nothing";
        const auto result = action.Execute();

        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(park->Gold(), c.gold - c.paid);
        if (c.refusal != R::None) {
            EXPECT_TRUE(w.players.saves.empty()) << "nothing saved";
            EXPECT_EQ(placed.size(), 0u) << "nothing raised";
            EXPECT_EQ(w.Main().GetBuildingsCount(kBench), 0);
            continue;
        }
        ASSERT_TRUE(Stands(w, kObject));
        EXPECT_EQ(w.Main().decorations->at(kObject), "prefab_deco_bench");
        EXPECT_EQ(*w.Main().objectPositions->at(kObject), Progress::ObjectPosition(4, 5, 0));
        EXPECT_EQ(w.Main().GetBuildingsCount(kBench), 1);
        EXPECT_FALSE(w.Main().GetBuildingData(kBench)->locked);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed.events[0].building->id, kBench);
        EXPECT_EQ(placed.events[0].slotIndex, -1);
        EXPECT_EQ(placed.events[0].objectName, kObject);
        EXPECT_EQ(placed.events[0].bought, c.paid > 0) << "only a paid copy is a purchase";
        ASSERT_EQ(changes.size(), c.paid > 0 ? 1u : 0u);
        if (c.paid > 0) {
            ASSERT_TRUE(changes.events[0].metadata);
            EXPECT_EQ(std::any_cast<std::string>(changes.events[0].metadata->at(Currencies::kPaidForRide)), "deco_bench")
                << "the payment names the decoration for its report";
        }
        EXPECT_EQ(w.players.saves, std::vector<std::string>{"摆放装饰"});
        if (c.firstFree) {
            EXPECT_TRUE(w.players.progress.firstFreeBuildings->empty()) << "the free build is used up";
        }
        if (c.stored) {
            EXPECT_EQ(w.Main().GetDecorationStoredAmount(kBench), 0);
            EXPECT_EQ(w.players.analytics.session->items_unstashed, 1);
        }
        if (!c.stored) {
            ASSERT_TRUE(w.Main().addStarBuilds);
            EXPECT_EQ(*w.Main().addStarBuilds, std::vector<std::string>{kBench}) << "a first placement's stars, once";
        }
        EXPECT_EQ(action.Execute().refusal, R::AlreadyDone) << "the same object twice is done";
        EXPECT_EQ(placed.size(), 1u);
        EXPECT_EQ(w.players.saves.size(), 1u);
    }
}

TEST(PlaceDecorationAction, WithoutTheLedgerABoughtCopyIsUnavailableAndNothingIsPlaced) {
    ActionTests::ActionPark park;
    park.SetGold(1000);
    Actions::PlaceDecoration first(park.ctx, kBench, "prefab_deco_bench 1", {1, 1, 0});
    ASSERT_TRUE(first.Execute().Done());
    EXPECT_EQ(park.Gold(), 880);
    Actions::ActionContext noLedger = park.ctx;
    noLedger.ledger = nullptr;
    Actions::PlaceDecoration unpaid(noLedger, kBench, "prefab_deco_bench 2", {2, 2, 0});
    EXPECT_EQ(unpaid.Execute().refusal, R::Unavailable);
    EXPECT_FALSE(Stands(park.w, "prefab_deco_bench 2"));
    EXPECT_EQ(park.Gold(), 880);
}

TEST(StoreDecorationAction, StoresAStandingObjectOnceAndRefusesWhatIsNotThere) {
    struct Case {
        const char* name;
        const char* building;
        bool standing;
        R refusal;
        const char* textId;
    };
    const Case cases[] = {
        {"standing", kBench, true, R::None, ""},
        {"already stored", kBench, false, R::AlreadyDone, "ACTION_REFUSED_ALREADY_DONE"},
        {"a ride goes through its slot", "ride_teacups", true, R::Unavailable, "ACTION_REFUSED_UNAVAILABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionTests::ActionPark park;
        auto& w = park.w;
        if (c.standing) {
            park.SetGold(500);
            ASSERT_TRUE(Actions::PlaceDecoration(park.ctx, kBench, kObject, {4, 5, 0}).Execute().Done());
            w.players.saves.clear();
        }
        Heard<GameEvents::BuildingRemoved> removed;
        Actions::StoreDecoration store(park.ctx, c.building, kObject, false);
        EXPECT_EQ(store.Query().refusal, c.refusal);
        const auto result = store.Execute();
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.refusalTextId, c.textId);
        if (c.refusal != R::None) {
            EXPECT_TRUE(w.players.saves.empty());
            EXPECT_EQ(removed.size(), 0u);
            continue;
        }
        EXPECT_FALSE(Stands(w, kObject));
        EXPECT_FALSE(w.Main().objectPositions->contains(kObject));
        EXPECT_EQ(w.Main().GetDecorationStoredAmount(kBench), 1);
        EXPECT_TRUE(w.Main().GetBuildingData(kBench)->stored);
        EXPECT_EQ(w.Main().GetBuildingsCount(kBench), 0);
        EXPECT_EQ(w.players.analytics.session->decorations_stashed, 1);
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed.events[0].objectName, kObject);
        EXPECT_EQ(w.players.saves, std::vector<std::string>{"回收设施"});
        EXPECT_EQ(store.Execute().refusal, R::AlreadyDone) << "a stored copy stored again";
        EXPECT_EQ(removed.size(), 1u);
        EXPECT_EQ(w.players.saves.size(), 1u);
        // The stored copy comes back for free.
        park.SetGold(0);
        EXPECT_TRUE(Actions::PlaceDecoration(park.ctx, kBench, kObject, {6, 6, 0}).Execute().Done());
        EXPECT_EQ(w.Main().GetDecorationStoredAmount(kBench), 0);
    }
}

// The collection's place button: an unlocked mascot's placement starts for
// free; a locked, unknown or standing one starts nothing.
TEST(PlaceMascotAction, StartsTheFreePlacementOfAnUnlockedMascotOrRefusesWithoutAPreview) {
    struct Case {
        const char* name;
        const char* id;
        int32_t level;
        bool standing;  // its decoration already stands in the park
        R refusal;
    };
    const Case cases[] = {
        {"unlocked", "mascot_panda", 1, false, R::None},
        {"an old save's id", "panda", 2, false, R::None},
        {"still locked", "mascot_panda", 0, false, R::Unavailable},
        {"no such mascot", "mascot_nobody", 1, false, R::Unavailable},
        {"already standing", "mascot_panda", 1, true, R::AlreadyDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto park = std::make_unique<ActionTests::ActionPark>();
        auto& w = park->w;
        auto& progress = w.players.progress;
        if (!progress.mascotProgression) progress.mascotProgression.emplace();
        auto record = std::make_shared<Mascot::MascotProgressionData>();
        record->level = c.level;
        progress.mascotProgression->insert_or_assign(c.id == std::string("mascot_nobody") ? "mascot_nobody" : "mascot_panda", record);
        if (c.standing) {
            w.Main().decorations.emplace();
            (*w.Main().decorations)["deco_mascot_panda"] = "deco_mascot_panda";
        }
        const int64_t gold = park->Gold();
        TestSupport::EventRecorder<GameEvents::PreviewMascot> previews;
        Actions::PlaceMascot place(park->ctx, c.id);
        EXPECT_EQ(place.Query().refusal, c.refusal);
        EXPECT_EQ(place.Query().price, 0);
        EXPECT_EQ(place.Execute().refusal, c.refusal);
        if (c.refusal == R::None) {
            ASSERT_EQ(previews.size(), 1u);
            ASSERT_NE(previews.events[0].mascot, nullptr);
            EXPECT_EQ(previews.events[0].mascot->id, "mascot_panda");
            EXPECT_EQ(previews.events[0].mascot->decoration, "deco_mascot_panda");
        } else {
            EXPECT_EQ(previews.size(), 0u);
        }
        EXPECT_EQ(park->Gold(), gold) << "placing a mascot is free";
        EXPECT_TRUE(w.players.saves.empty()) << "nothing is saved before the placement is confirmed";
    }
}

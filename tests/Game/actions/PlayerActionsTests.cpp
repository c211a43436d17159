// The intents' face over the actions: each method builds the action of its own
// intent with its arguments in place, the copy-source query follows the placing
// rule, and a face over a context reads that context's services when an intent
// is asked for, not when the face was made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/Game/actions/ActionPark.h"

#include "Game/actions/PlayerActions.h"

using namespace Bustlefield;
using Actions::CopySource;
using Actions::IPlayerActions;
using Actions::PlayerActionPtr;

// Compares actions by their descriptions alone. Nothing is queried or executed, so balances and
// the state of the park play no part.
TEST(PlayerActions, EachIntentBuildsTheActionOfThatIntentWithItsArguments) {
    ActionTests::ActionPark park;
    Actions::PlayerActions actions(park.ctx);
    struct Case {
        // Takes the interface rather than the concrete class, so each call goes through the face
        // that callers use.
        std::function<PlayerActionPtr(IPlayerActions&)> intent;
        const char* described;
    };
    // Each text repeats ids, slots, levels or tracks from the call, so a wrong intent or swapped
    // ids would show. The mascot is asked for as "panda" but described as "mascot_panda": the
    // prefix is added on the way.
    const Case cases[] = {
        {[](IPlayerActions& a) { return a.PlaceAttraction("ride_teacups", 3); }, "place ride_teacups in Slot 3"},
        {[](IPlayerActions& a) { return a.PlaceDecoration("deco_bench", "prefab_deco_bench 4", {4, 5, 0}); },
         "place deco_bench as prefab_deco_bench 4"},
        {[](IPlayerActions& a) { return a.StoreDecoration("deco_bench", "prefab_deco_bench 4", false, {}); },
         "store deco_bench (prefab_deco_bench 4)"},
        {[](IPlayerActions& a) { return a.PlaceMascot("panda"); }, "place mascot mascot_panda"},
        {[](IPlayerActions& a) { return a.UpgradeModule("ride_carousel", "ride_carousel_ticket"); },
         "upgrade ride_carousel/ride_carousel_ticket"},
        {[](IPlayerActions& a) { return a.Evolve("ride_teacups", nullptr); }, "evolve ride_teacups"},
        {[](IPlayerActions& a) { return a.SkipConstruction("ride_teacups", Actions::SkipKind::Ad); }, "skip ride_teacups (ad)"},
        {[](IPlayerActions& a) { return a.ExpandArea("main_area_2"); }, "expand main_area_2"},
        {[](IPlayerActions& a) { return a.BuyPersistentPark("halloween"); }, "buy park halloween"},
        {[](IPlayerActions& a) { return a.BuyWithCurrency("gold_1"); }, "buy gold_1"},
        {[](IPlayerActions& a) { return a.ClaimTask("slot_routine_1"); }, "claim task slot_routine_1"},
        {[](IPlayerActions& a) { return a.ClaimRoadReward("road_gems"); }, "claim road reward road_gems"},
        {[](IPlayerActions& a) { return a.ClaimPassReward(3, true); }, "claim pass level 3 (super)"},
        {[](IPlayerActions& a) { return a.ClaimPassTrack(false); }, "claim the pass's normal track"},
        {[](IPlayerActions& a) { return a.BuyPassLevel(360); }, "buy the pass level of 360 points"},
    };
    for (const auto& c : cases) {
        const PlayerActionPtr action = c.intent(actions);
        // Stops the test before the next line would call through a null pointer.
        ASSERT_NE(action, nullptr) << c.described;
        EXPECT_EQ(action->Describe(), c.described);
    }
}

// The sources are added one on top of the other, from the weakest to the strongest, so each new
// answer has to win over those already there.
TEST(PlayerActions, TheNextCopyComesFromTheFreeListThenTheStoreElseItIsBought) {
    ActionTests::ActionPark park;
    Actions::PlayerActions actions(park.ctx);
    auto& w = park.w;
    EXPECT_EQ(actions.NextCopySource("deco_bench"), CopySource::Bought);
    // The stored copy is written in both places that hold it, the building's own count and the
    // park's stash, so that the save agrees with itself.
    w.Main().GetBuildingData("deco_bench")->storedAmount = 1;
    // The stash is optional and has to be created before the next line indexes into it.
    w.Main().stashedDecorations.emplace();
    (*w.Main().stashedDecorations)["deco_bench"] = 1;
    EXPECT_EQ(actions.NextCopySource("deco_bench"), CopySource::Stored);
    // The stored copy is left in place, which makes this a test of precedence and not just of the
    // free list.
    w.players.progress.firstFreeBuildings.emplace(std::vector<std::string>{"deco_bench"});
    EXPECT_EQ(actions.NextCopySource("deco_bench"), CopySource::FirstFree) << "the free build goes before a stored copy";
    EXPECT_EQ(actions.NextCopySource("ride_teacups"), CopySource::Bought) << "another building keeps its own answer";
}

TEST(PlayerActions, AFaceOverAContextSeesTheServicesBoundThereWhenTheIntentIsAsked) {
    PlacementTests::World w;
    // This test uses the bare world and sets the global config itself, so it also has to clear it
    // at the end, before the world it points into is destroyed.
    Config::SetInstance(&w.config);
    w.players.progress.currentParkId = "main";
    // Built before any ledger is bound, and that order is the point: a face that kept the services
    // it found here would still refuse at the second query.
    Actions::PlayerActions actions(w.container);
    // No ledger yet: a bought copy cannot be priced.
    EXPECT_EQ(actions.PlaceDecoration("deco_bench", "prefab_deco_bench 4", {4, 5, 0})->Query().refusal,
              Actions::ActionRefusal::Unavailable);

    // Declared after the world whose players, parks and config it is given, and so destroyed
    // before them.
    Currencies::PlayerCurrencyManager ledger(&w.players, &w.parks, &w.config);
    w.container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(&ledger);
    // Passes the difference to the ledger, so the balance ends at exactly 500 whatever it was
    // before, enough for the price of 120.
    ledger.ChangeCurrencyValue(Currencies::Currency::Gold, 500 - ledger.GetCurrency(Currencies::Currency::Gold),
                               Currencies::CurrencyReason::Purchase);
    // The same face gets the same request as before, and now finds the ledger that was bound in
    // between.
    const auto q = actions.PlaceDecoration("deco_bench", "prefab_deco_bench 4", {4, 5, 0})->Query();
    EXPECT_TRUE(q.Allowed()) << q.refusalTextId;
    EXPECT_EQ(q.price, 120);
    Config::SetInstance(nullptr);
}

// The special kinds: a full alien splits into two, a clone copies its source
// (and gets its own copies of the waits), a ghost scares, steals without
// ever pushing the park's coins below 0 and vanishes once in light.
#include <gtest/gtest.h>

#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/persistence/ParkData.h"
#include "Game/visitors/kinds/VisitorKinds.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/visitors/conditions/ConditionsFixture.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using MC = Bustlefield::Visitors::MoodComponent;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class Kinds : public Testing::ConditionsTest {
protected:
    void SetUp() override {
        // The base sets up first and is torn down last, so the listeners live entirely inside its
        // lifetime.
        ConditionsTest::SetUp();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::CloneVisitor>(this, &Kinds::OnClone));
        EventManager::Instance().AddListener(EventDelegate<GameEvents::AliensDuplicated>(this, &Kinds::OnSplit));
        EventManager::Instance().AddListener(EventDelegate<GameEvents::GhostVanished>(this, &Kinds::OnVanished));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CloneVisitor>(this, &Kinds::OnClone));
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::AliensDuplicated>(this, &Kinds::OnSplit));
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::GhostVanished>(this, &Kinds::OnVanished));
        ConditionsTest::TearDown();
    }
    // The cloner's work done by hand: a fresh body of the same kind, placed and copied.
    void OnClone(const GameEvents::CloneVisitor& e) {
        // Counted before the copy is made, so a copy that split at once would show up as a second
        // request.
        ++cloneRequests;
        auto* copy = Make<VisitorAlien>(e.position);
        copy->Clone(*e.visitor, e.playVFX);
        clones.push_back(copy);
    }
    void OnSplit(const GameEvents::AliensDuplicated&) { ++splits; }
    void OnVanished(const GameEvents::GhostVanished&) { ++vanished; }

    int cloneRequests = 0;
    int splits = 0;
    int vanished = 0;
    std::vector<VisitorAlien*> clones;
};

// A ride reduced to what the ghost tests need: it always works and charges 10. Its id matches the
// "ride_1" the tests queue for.
struct Ride : ParkBuildings::QueueProvider {
    int64_t price = 10;
    std::string id = "ride_1";
    bool IsWorking() const override { return true; }
    int64_t TicketPrice() const override { return price; }
    void ShowNoEnterSign(ParkBuildings::NoEnterSignType) override {}
    int64_t PhotoBoothPrice() const override { return 0; }
    int64_t VRHelmetChance() const override { return 0; }
    const std::string& GetUniqueId() const override { return id; }
};

}  // namespace

TEST_F(Kinds, AFullAlienDropsItsFoodStandsStillForTheSplitAndBecomesTwoAliensTwoUnitsApart) {
    auto* alien = Make<VisitorAlien>({3, 0, 0});
    alien->SetFood(Food::Burger);
    // Fun goes first because setting Fullness to 100 starts the split within the same call. The
    // checks that follow run no time in between.
    SetMood(alien, MC::Fun, 10);
    SetMood(alien, MC::Fullness, 100);
    EXPECT_FALSE(alien->HasFood());
    EXPECT_TRUE(alien->IsSplitting());
    EXPECT_TRUE(alien->HasBlockingTimers());
    // 10 + 5 from the split. Were it applied again by a visual refresh, it would read 20.
    EXPECT_FLOAT_EQ(alien->GetMood()->GetValue(MC::Fun), 15) << "the split mood, once";
    // Visual refreshes while still full start no second split.
    alien->GetMood()->NeedToChangeVisual();
    // Long enough for the split to finish; the clone request is sent at its end, not at its start.
    RunFor(alien, 1.3f);
    EXPECT_FALSE(alien->IsSplitting());
    ASSERT_EQ(cloneRequests, 1);
    EXPECT_EQ(splits, 1);
    // The split is also written to the park's saved data, apart from the event raised for
    // listeners.
    EXPECT_EQ(player.progress.currentParkData->aliensDuplicated, 1);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_NEAR(clones[0]->Position().x - alien->Position().x, 2.0f, 1e-4f);
    // The copy is as full as its source but splits only once full anew.
    EXPECT_FALSE(clones[0]->IsSplitting());
    // The copy took over a Fullness of 100. If that value alone started a split, aliens would
    // multiply without end.
    EXPECT_EQ(cloneRequests, 1);
}

TEST_F(Kinds, ACloneCopiesNameMoodVisitsHatHandAndFoodTimeAndGetsItsOwnWaits) {
    auto* source = Make<VisitorAlien>();
    SetMood(source, MC::Fun, 40);
    source->AddVisit("ride_carousel_1");
    source->OnRejectFromBuilding("ride_teacups_1");
    source->SetHat(HatType::Cowboy);
    source->SetHandObject(HandObjectType::Balloon);
    source->SetFood(Food::Popcorn);
    // Three seconds are eaten off the meal before copying, so the copy has to take the remaining
    // time and not the time of a fresh meal.
    RunFor(source, 3);
    // Set after the time has run, so both waits reach the copy undiminished: 4 stays 4.
    source->SetWaitingTimer("food_popcorn_1", AuraType::Food, 4);
    source->SetWaitingTimer("well_1", AuraType::Well, -1);

    auto* copy = Make<VisitorAlien>({1, 0, 0});
    copy->Clone(*source, false);
    EXPECT_EQ(copy->GetName(), source->GetName());
    EXPECT_FLOAT_EQ(copy->GetMood()->GetValue(MC::Fun), 40);
    EXPECT_TRUE(copy->HasVisited("ride_carousel_1"));
    EXPECT_TRUE(copy->WasRejectedFromBuilding("ride_teacups_1"));
    EXPECT_EQ(copy->Hat(), HatType::Cowboy);
    EXPECT_EQ(copy->HandObject(), HandObjectType::Balloon);
    EXPECT_EQ(copy->CurrentFood(), Food::Popcorn);
    EXPECT_NEAR(Conditions(copy)->FoodTimer(), Conditions(source)->FoodTimer(), 1e-4f);
    // The wait set to -1 counts as a wait on the copy too.
    EXPECT_TRUE(copy->IsWaitingForBuilding("well_1"));
    // Each counts its own wait down: the copy's runs at the normal speed and
    // ending it leaves the source's in place.
    Run(copy, 1);
    EXPECT_NEAR(copy->GetWaitingTimer("food_popcorn_1"), 3, 1e-4f);
    EXPECT_NEAR(source->GetWaitingTimer("food_popcorn_1"), 4, 1e-4f);
    // Ending a wait removes the copy's entry; the source must still hold its own 4.
    copy->ResetWaitingTime("food_popcorn_1");
    EXPECT_NEAR(source->GetWaitingTimer("food_popcorn_1"), 4, 1e-4f);
}

TEST_F(Kinds, ACloneMadeWithItsEffectPuffsOverBothVisitorsAndAFinishedMealSparkles) {
    // An effect counts as shown when an active child carries its name, so an inactive effect
    // object left on the visitor doesn't count.
    auto shown = [](VisitorGeneric* v, const char* effect) {
        for (auto* child : v->transform()->children())
            if (child->gameObject()->name() == effect && child->gameObject()->activeSelf()) return true;
        return false;
    };
    auto* source = Make<VisitorAlien>();
    auto* copy = Make<VisitorAlien>({1, 0, 0});
    copy->Clone(*source, true);
    EXPECT_TRUE(shown(copy, "VisitorClone"));
    EXPECT_TRUE(shown(source, "VisitorClone"));
    // Copied from a source that already has its puff, so this checks the new copy alone.
    auto* quiet = Make<VisitorAlien>({2, 0, 0});
    quiet->Clone(*source, false);
    EXPECT_FALSE(shown(quiet, "VisitorClone"));

    auto* eater = Make<VisitorAlien>({3, 0, 0});
    eater->SetFood(Food::Popcorn);
    EXPECT_FALSE(shown(eater, "VisitorSparkles"));
    // Takes the meal's own remaining time plus a second, so the test doesn't depend on how long
    // popcorn lasts.
    RunFor(eater, Conditions(eater)->FoodTimer() + 1);
    EXPECT_EQ(eater->CurrentFood(), Food::None);
    EXPECT_TRUE(shown(eater, "VisitorSparkles"));
}

TEST_F(Kinds, AGhostTakesTheTicketFromTheParksCoinsAndNeverBelowZero) {
    auto* ghost = Make<VisitorGhost>();
    // A ghost has no mood object at all, so code that handles any visitor has to check GetMood()
    // for null.
    EXPECT_EQ(ghost->GetMood(), nullptr);
    EXPECT_TRUE(ghost->GetName().empty());
    auto* ride = Engine::GameObject::Create("Ride")->AddComponent<Ride>();
    struct Case {
        int64_t balance;
        bool available;
        int64_t left;
    };
    // The price is 10. From 100 it takes 10 and leaves 90, from 6 it takes what is there and
    // leaves 0, from 0 it takes nothing. While the ledger is unavailable the 100 stays untouched.
    for (const Case& k : {Case{100, true, 90}, Case{6, true, 0}, Case{0, true, 0}, Case{100, false, 100}}) {
        ledger.balance = k.balance;
        ledger.available = k.available;
        ledger.changes.clear();
        ghost->SetQueued("ride_1");  // a new queue stay: the ticket is due again
        ghost->PayEntryTicket(ride);
        EXPECT_EQ(ledger.balance, k.left) << k.balance << (k.available ? "" : " during a park switch");
        // A ghost may lower the balance or leave it; a positive change would mean it had paid like
        // a visitor.
        for (auto change : ledger.changes) EXPECT_LE(change, 0);
    }
    // The last case left the ledger unavailable, so it has to be restored before a theft can be
    // seen.
    ledger.available = true;
    ledger.balance = 100;
    ghost->SetQueued("ride_1");
    ghost->PayEntryTicket(ride);
    // The stolen amount is kept positive and the minus sign belongs to the label.
    EXPECT_EQ(ghost->LastStolen(), 10);
    EXPECT_EQ(ghost->LastStealLabel(), "-10");
    // The theft is booked under the same reason as ticket income, so it lowers that income instead
    // of appearing as a separate expense.
    EXPECT_EQ(ledger.reasons.back(), Currencies::CurrencyReason::AttractionIncome);
    // Paid once per queue stay.
    ghost->PayEntryTicket(ride);
    EXPECT_EQ(ledger.balance, 90);
}

TEST_F(Kinds, AGhostScaresTheVisitorsAroundOnItsTimerButNotWhileEating) {
    // The ghost stands at the origin, with two visitors one unit away and one ten units away, out
    // of its reach.
    auto* ghost = Make<VisitorGhost>();
    auto* near = Make({1, 0, 0});
    auto* queued = Make({0, 1, 0});
    auto* far = Make({10, 0, 0});
    // The bodies were placed without a physics step, so their colliders must be synced before an
    // overlap query can find them.
    Engine::Physics2D::SyncTransforms();
    for (auto* v : {near, queued, far}) SetMood(v, MC::Fun, 1);
    queued->SetQueued("ride_1");
    EXPECT_FLOAT_EQ(ghost->ScareTimer(), 5);
    // Eating: no count-down, and it moves at the slow speed.
    ghost->SetFood(Food::Popcorn);
    EXPECT_TRUE(ghost->IsSlowedDown());
    // Six seconds would use up the whole 5 s countdown, so an unchanged 5 shows that it stands
    // still during the meal.
    RunFor(ghost, 6);
    EXPECT_FLOAT_EQ(ghost->ScareTimer(), 5);
    RunFor(ghost, 5);
    ASSERT_FALSE(ghost->HasFood());
    // Longer than a full countdown, so the scare is due however much of it had already run after
    // the meal.
    RunFor(ghost, 5.1f);
    EXPECT_FLOAT_EQ(near->GetMood()->GetValue(MC::Fear), 10);
    EXPECT_FLOAT_EQ(queued->GetMood()->GetValue(MC::Fear), 10) << "queued visitors are scared too";
    EXPECT_FLOAT_EQ(far->GetMood()->GetValue(MC::Fear), 0);
    // The scare itself holds the ghost for a while, which shows as a blocking timer.
    EXPECT_TRUE(ghost->HasBlockingTimers());
}

TEST_F(Kinds, AGhostVanishesOnceInLightAndGoesBackToThePool) {
    auto* ghost = Make<VisitorGhost>();
    auto* lamp = Engine::GameObject::Create("Lamp");
    // Light is recognised by this tag on the collider's object, not by a component.
    lamp->SetTag(VisitorConditions::kLightTag);
    auto* light = lamp->AddComponent<Engine::CircleCollider2D>();
    light->SetIsTrigger(true);
    ghost->OnTriggerEnter2D(light);
    // A visitor can touch several light colliders, so the second contact must change nothing: one
    // event and one in the saved count.
    ghost->OnTriggerEnter2D(light);
    EXPECT_TRUE(ghost->HasVanished());
    EXPECT_EQ(vanished, 1);
    EXPECT_EQ(player.progress.currentParkData->ghostsVanished, 1);
    // A vanished ghost no longer asks the flow field for a direction.
    EXPECT_FALSE(ghost->ShouldFlow());
    // A regular visitor walks through light unharmed.
    auto* visitor = Make();
    visitor->OnTriggerEnter2D(light);
    EXPECT_FALSE(visitor->HasVanished());
}

TEST_F(Kinds, AGhostOnlyEntersRidesFoodAndTablesAndFitsEveryMoodFilter) {
    auto* ghost = Make<VisitorGhost>();
    for (auto type : {AuraType::Attraction, AuraType::Food, AuraType::PicnicTable})
        EXPECT_TRUE(ghost->CanEnterBuildingType(type)) << static_cast<int>(type);
    for (auto type : {AuraType::Toilet, AuraType::Well, AuraType::Mascot, AuraType::Clown})
        EXPECT_FALSE(ghost->CanEnterBuildingType(type)) << static_cast<int>(type);
    // The filter is null on purpose: a ghost has no mood to compare, so it fits whatever the
    // filter says.
    EXPECT_TRUE(ghost->FitsQueueFilter(nullptr));
    EXPECT_FALSE(ghost->ShouldUsePhotoBooth());
    // Starts at 1, so the 0 checked below must have been written by the call.
    float coefficient = 1;
    EXPECT_FALSE(ghost->CanTossCoin("well_1", coefficient));
    EXPECT_EQ(coefficient, 0);
    // Hats are refused silently: the call is allowed and the hat stays None.
    ghost->SetHat(HatType::Crown);
    EXPECT_EQ(ghost->Hat(), HatType::None);
}

namespace {

// Counts who the park hears leaving and who its followed-visitor records must forget.
struct Departures {
    int exited = 0;
    std::vector<VisitorGeneric*> forgotten;
    void OnExited(const GameEvents::VisitorExitedPark&) { ++exited; }
    void OnForgotten(const GameEvents::VisitorForgotten& e) { forgotten.push_back(e.visitor); }
};

}  // namespace

TEST_F(Kinds, AGhostAtTheExitShopOrVanishedIsForgottenWithoutAGiftOrAParkExit) {
    Departures seen;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::VisitorExitedPark>(&seen, &Departures::OnExited));
    bus.AddListener(EventDelegate<GameEvents::VisitorForgotten>(&seen, &Departures::OnForgotten));
    ledger.balance = 100;
    ledger.changes.clear();

    auto* ghost = Make<VisitorGhost>();
    // Forgetting and exiting are separate events. The ghost drops out of the followed-visitor
    // records but isn't reported as a visitor who left the park.
    ghost->PayExitShop();  // what the exit shop asks of every walker entering it
    EXPECT_TRUE(ledger.changes.empty()) << "no gift and no refund";
    EXPECT_EQ(seen.exited, 0);
    // Asserted before the first entry is read, because an empty list would make that read invalid.
    ASSERT_EQ(seen.forgotten.size(), 1u);
    EXPECT_EQ(seen.forgotten[0], ghost);

    auto* lamp = Engine::GameObject::Create("Lamp");
    lamp->SetTag(VisitorConditions::kLightTag);
    auto* light = lamp->AddComponent<Engine::CircleCollider2D>();
    light->SetIsTrigger(true);
    ghost->OnTriggerEnter2D(light);
    ghost->OnTriggerEnter2D(light);
    // One from the exit shop and one from vanishing make 2; the second light contact adds none.
    EXPECT_EQ(seen.forgotten.size(), 2u) << "forgotten once more when it vanishes, not twice";
    EXPECT_EQ(seen.exited, 0);
    // The delegates are bound to a local object, so they must leave the bus before it goes out of
    // scope.
    bus.RemoveListener(EventDelegate<GameEvents::VisitorExitedPark>(&seen, &Departures::OnExited));
    bus.RemoveListener(EventDelegate<GameEvents::VisitorForgotten>(&seen, &Departures::OnForgotten));
}

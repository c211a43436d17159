// A visitor's conditions: eating at the boosted speed with the stand's item
// effect, dropping food on a bad critical state, vomiting and infecting the
// visitors around (once with pukeOnce, never while queued), the toilet's
// cure, the cold that hot cocoa blocks, and the light a ghost fades in.
#include <gtest/gtest.h>

#include "Game/services/vfx/VFXPool.h"

#include "Game/persistence/AnalyticsSession.h"
#include "Game/config/Buildings.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "tests/Game/visitors/conditions/ConditionsFixture.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using MC = Bustlefield::Visitors::MoodComponent;

namespace {

// A food stand as a visitor sees it: an id and its mood data.
class StandAura : public ParkBuildings::IBuildingAura {
public:
    bool VisitorCanEnter(VisitorGeneric*, bool) override { return true; }
    AuraType GetAuraType() const override { return AuraType::Food; }
    float GetWaitingTime() const override { return 5; }
    const std::string& GetUniqueId() const override { return id; }
    BuildingMoodData* GetMoodData() const override { return data; }
    MoodController* GetMoodController() const override { return nullptr; }
    bool IsPassive() const override { return false; }
    Engine::GameObject* GetSceneObject() const override { return nullptr; }
    float GetColliderRadius() const override { return 1; }
    void AddAuraDestroyedListener(ParkBuildings::IBuildingAuraDestroyedListener*) override {}
    void RemoveAuraDestroyedListener(ParkBuildings::IBuildingAuraDestroyedListener*) override {}
    std::string id = "food_popcorn_1";
    BuildingMoodData* data = nullptr;
};

class VisitorConditionsTest : public Testing::ConditionsTest {};

}  // namespace

TEST_F(VisitorConditionsTest, BoostsFromTheHandAndTheTableEatTwoAndAHalfTimesAsFast) {
    auto* v = Make();
    auto* c = Conditions(v);
    ASSERT_NE(c, nullptr);
    c->AddFoodConsumptionBoost(1.5f, FoodConsumptionBoost::HandObject);
    c->AddFoodConsumptionBoost(2.0f, FoodConsumptionBoost::PicnicTable);
    EXPECT_FLOAT_EQ(c->FoodConsumptionFactor(), 2.5f);
    v->SetFood(Food::Popcorn);
    EXPECT_TRUE(v->IsSlowedDown());
    // 10 s of food at 2.5 times the speed: 4 s.
    RunFor(v, 3.9f);
    EXPECT_TRUE(v->HasFood());
    EXPECT_NEAR(c->FoodTimer(), 0.25f, 1e-3f);
    RunFor(v, 0.2f);
    EXPECT_FALSE(v->HasFood());
    EXPECT_FALSE(v->IsSlowedDown());
    // Without the table's boost the next meal runs at 1.5.
    c->RemoveFoodConsumptionBoost(FoodConsumptionBoost::PicnicTable);
    EXPECT_FLOAT_EQ(c->FoodConsumptionFactor(), 1.5f);
}

// A mascot's fork speeds the eating up; the next object put in the hand keeps that only when it is a fork.
TEST_F(VisitorConditionsTest, AnyHandObjectButAForkEndsTheForksFasterEating) {
    const struct {
        HandObjectType next;
        float factor;
    } cases[] = {{HandObjectType::Fork, 1.5f},       {HandObjectType::Balloon, 1.f}, {HandObjectType::Lantern, 1.f},
                 {HandObjectType::Microphone, 1.f}, {HandObjectType::None, 1.f}};
    for (const auto& row : cases) {
        auto* v = Make();
        auto* c = Conditions(v);
        ASSERT_NE(c, nullptr);
        v->SetHandObject(HandObjectType::Fork);
        c->AddFoodConsumptionBoost(1.5f, FoodConsumptionBoost::HandObject);
        c->AddFoodConsumptionBoost(2.0f, FoodConsumptionBoost::PicnicTable);
        v->SetHandObject(row.next);
        // The table's boost is the table's: it stays whatever the hand holds.
        EXPECT_FLOAT_EQ(c->FoodConsumptionFactor(), row.factor + 1.f) << static_cast<int>(row.next);
    }
}

TEST_F(VisitorConditionsTest, TheStandsItemEffectIsAppliedShareByShareOverTheWholeMeal) {
    VModules::GameConfiguration::ConfigLoader::Buildings row;
    row.id = "food_popcorn";
    row.itemAffector = "Fun:20";
    row.allowNoncritical = true;
    BuildingMoodData data(manager.get());
    data.Init(row, nullptr);
    StandAura stand;
    stand.data = &data;

    auto* v = Make();
    SetMood(v, MC::Fun, 10);
    ASSERT_TRUE(v->TakeFood(&stand, Food::Popcorn, 4));
    EXPECT_EQ(ledger.balance, 4);
    EXPECT_TRUE(v->HasVisited(stand.id));
    EXPECT_FALSE(v->CanHaveFood(&stand)) << "one portion at a time, one purchase per stand";
    RunFor(v, 5);
    EXPECT_NEAR(v->GetMood()->GetValue(MC::Fun), 20, 0.05f);
    RunFor(v, 6);
    EXPECT_FALSE(v->HasFood());
    EXPECT_NEAR(Conditions(v)->FoodAppliedRatio(), 1, 1e-3f);
    EXPECT_NEAR(v->GetMood()->GetValue(MC::Fun), 30, 0.05f);

    // A stand without mood data feeds without changing the mood.
    StandAura plain;
    plain.id = "food_burger_1";
    auto* w = Make();
    SetMood(w, MC::Fun, 10);
    ASSERT_TRUE(w->TakeFood(&plain, Food::Burger, 0));
    RunFor(w, 11);
    EXPECT_FALSE(w->HasFood());
    EXPECT_FLOAT_EQ(w->GetMood()->GetValue(MC::Fun), 10);
}

TEST_F(VisitorConditionsTest, ABadCriticalStateDropsTheFoodAGoodOneKeepsIt) {
    struct Case {
        MC component;
        bool keeps;
    };
    for (const Case& k : {Case{MC::Anger, false}, Case{MC::Nausea, false}, Case{MC::Fun, true}, Case{MC::Cute, true}}) {
        auto* v = Make();
        v->SetFood(Food::IceCream);
        SetMood(v, k.component, 100);
        EXPECT_EQ(v->HasFood(), k.keeps) << ToString(k.component);
    }
}

TEST_F(VisitorConditionsTest, ASickVisitorVomitsInfectsTheOnesAroundAndAToiletCuresIt) {
    auto* v = Make({0, 0, 0});
    auto* near = Make({1, 0, 0});
    auto* far = Make({5, 0, 0});
    Engine::Physics2D::SyncTransforms();
    SetMood(near, MC::Fun, 1);
    SetMood(far, MC::Fun, 1);
    SetMood(v, MC::Nausea, 100);
    ASSERT_EQ(v->GetMood()->GetCriticalState(), EmotionCriticalState::Sick);
    EXPECT_EQ(player.analytics.session->sick_visitors, 1);
    EXPECT_TRUE(v->IsSlowedDown());
    auto* c = Conditions(v);
    RunFor(v, 9.9f);
    EXPECT_EQ(c->PukeTimes(), 0);
    RunFor(v, 0.2f);
    EXPECT_EQ(c->PukeTimes(), 1);
    EXPECT_TRUE(c->IsPuking());
    EXPECT_EQ(player.analytics.session->puking_visitors, 1);
    // The vomit effect comes from the effect pool, over this visitor, while it vomits.
    auto* pool = VFX::VFXPool::Instance();
    ASSERT_NE(c->SickEffect(), nullptr);
    EXPECT_EQ(c->SickEffect()->transform()->parent(), v->transform());
    const size_t freeBefore = pool->FreeCount(VisitorConditions::kSickEffect);
    // The infection comes pukeInfectDelay into the vomit, to those within the radius.
    RunFor(v, 1.7f);
    EXPECT_FLOAT_EQ(near->GetMood()->GetValue(MC::Nausea), 0);
    RunFor(v, 0.4f);
    EXPECT_FLOAT_EQ(near->GetMood()->GetValue(MC::Nausea), 30);
    EXPECT_FLOAT_EQ(far->GetMood()->GetValue(MC::Nausea), 0);
    // Without pukeOnce the next vomit is scheduled.
    EXPECT_GT(c->PukeTimer(), 0);

    v->UseToilet(nullptr);
    EXPECT_EQ(c->PukeTimes(), 0);
    EXPECT_FALSE(c->IsPuking());
    EXPECT_EQ(c->SickEffect(), nullptr);
    EXPECT_EQ(pool->FreeCount(VisitorConditions::kSickEffect), freeBefore + 1) << "handed back to the pool";
    EXPECT_EQ(player.analytics.session->sick_visitors, 0);
    EXPECT_EQ(player.analytics.session->puking_visitors, 0);
}

TEST_F(VisitorConditionsTest, WithPukeOnceASickVisitorVomitsOnceOnly) {
    Build(Testing::ConditionsCatalogue({{"pukeOnce", true}}));
    auto* v = Make();
    SetMood(v, MC::Nausea, 100);
    RunFor(v, 60);
    EXPECT_EQ(Conditions(v)->PukeTimes(), 1);
}

TEST_F(VisitorConditionsTest, AQueuedSickVisitorDoesNotVomitItsTimersWait) {
    auto* v = Make();
    SetMood(v, MC::Nausea, 100);
    auto* c = Conditions(v);
    const float before = c->PukeTimer();
    v->SetQueued("ride_carousel_1");
    RunFor(v, 30);
    EXPECT_EQ(c->PukeTimes(), 0);
    EXPECT_FLOAT_EQ(c->PukeTimer(), before);
    v->SetQueued("");
    RunFor(v, before + 0.1f);
    EXPECT_EQ(c->PukeTimes(), 1);
}

TEST_F(VisitorConditionsTest, ColdRisesInTheColdParkUnlessTheVisitorDrinksHotCocoaOrIsProtected) {
    Build(Testing::ConditionsCatalogue(), "space");
    parks.SetPark("space", {"A"}, {"B"});
    auto* v = Make();
    ASSERT_GE(v->GetMood()->GetValue(MC::Cold), 0);
    v->SetFood(Food::HotCoco);
    EXPECT_TRUE(v->IsImmuneToCold());
    RunFor(v, 5);
    EXPECT_FLOAT_EQ(v->GetMood()->GetValue(MC::Cold), 0);
    // The cocoa is drunk after 10 s; then the cold rises 10 per second.
    RunFor(v, 6);
    EXPECT_FALSE(v->HasFood());
    const float cold = v->GetMood()->GetValue(MC::Cold);
    EXPECT_GT(cold, 0);
    RunFor(v, 1);
    EXPECT_NEAR(v->GetMood()->GetValue(MC::Cold), cold + 10, 0.01f);
    Conditions(v)->AddColdResistance(true);
    RunFor(v, 1);
    EXPECT_NEAR(v->GetMood()->GetValue(MC::Cold), cold + 10, 0.01f);
}

TEST_F(VisitorConditionsTest, APotionAndALanternLightTheLargerRadiusAndTheLanternOutlastsThePotion) {
    auto* v = Make();
    auto* c = Conditions(v);
    EXPECT_EQ(c->LightAura(), nullptr);
    v->SetHandObject(HandObjectType::Lantern);
    v->SetFood(Food::GlowPotion);
    EXPECT_FLOAT_EQ(c->LightRadius(), 2.5f);
    ASSERT_NE(c->LightAura(), nullptr);
    EXPECT_TRUE(c->LightAura()->CompareTag("LightPost"));
    RunFor(v, 11);
    EXPECT_FALSE(v->HasFood());
    EXPECT_FLOAT_EQ(c->LightRadius(), 2.5f);
    ASSERT_NE(c->LightAura(), nullptr);
    v->SetHandObject(HandObjectType::None);
    EXPECT_FLOAT_EQ(c->LightRadius(), 0);
}

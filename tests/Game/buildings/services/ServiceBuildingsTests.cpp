// Benches, hot tubs, toilets and the wishing well over the built-in
// configuration: who may sit or enter, which seat or stall is taken, how long
// a visitor stays, and what the well stores and pays out.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using Visitors::MoodComponent;
using Visitors::VisitorGeneric;

namespace {

// Records what the well pays into the ledger.
class Ledger : public Visitors::Testing::FakeCurrencies {
public:
    void ChangeCurrencyValue(Currencies::Currency, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback onSuccess,
                             Currencies::Callback onFail, Currencies::CurrencyMetadata metadata) override {
        if (refuse) {
            if (onFail) onFail();
            return;
        }
        paid.push_back(value);
        reasons.push_back(reason);
        if (metadata && metadata->count("well_id")) wellId = std::any_cast<std::string>(metadata->at("well_id"));
        if (onSuccess) onSuccess();
    }
    bool TakesParkIncome(Currencies::CurrencyReason) const override { return available && !stopped; }
    // The ledger refuses every change although the park says it earns (a filter set in between).
    bool refuse = false;
    // The park is stopped or finished: it takes no income.
    bool stopped = false;
    std::vector<int64_t> paid;
    std::vector<Currencies::CurrencyReason> reasons;
    std::string wellId;
};

class Services : public ::testing::Test {
protected:
    // `edit` changes building rows of the built-in configuration before the world starts.
    // `modules` changes the whole document (module rows) the same way.
    void Start(const std::function<void(nlohmann::json&)>& edit = {}, const std::function<void(nlohmann::json&)>& modules = {}) {
        VModules::ObjectManager::ObjectPool::Clear();
        Visitors::VisitorGeneric::skipExtraFrames = false;
        w = std::make_unique<PlacementTests::World>(PlacementTests::EditedWholeDocument([&](nlohmann::json& json) {
            if (edit)
                for (auto& row : json["buildings"]) edit(row);
            if (modules) modules(json);
        }));
        w->container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(&ledger);
        // The main park's emotions unlocked, as once the park is up.
        w->emotions->Process();
        w->emotions->OnParkInitialised({});
    }
    void TearDown() override {
        VModules::ObjectManager::ObjectPool::Clear();
        w.reset();
        Visitors::VisitorGeneric::skipExtraFrames = true;
    }

    template <class B>
    B* Make(const std::string& id, Engine::Vector3 at = {0, 0, 0}) {
        auto* go = Engine::GameObject::Create("prefab_" + id);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* building = go->AddComponent<B>();
        building->m_id = id;
        auto* circle = go->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(1.1f);
        building->m_collider = circle;
        w->container.InjectGameObject(go);
        go->SetActive(true);
        w->Frames(1);  // the first frame binds the row and sets the seats or stalls up
        return building;
    }
    VisitorGeneric* Visitor(Engine::Vector3 at = {3, 0, 0}) {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetTag(Visitors::VisitorPhysics::kTag);
        go->SetLayer(Visitors::VisitorPhysics::kLayer);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* v = go->AddComponent<Visitors::Visitor>();
        v->Construct(&w->config, &w->players, &ledger, w->emotions.get(), nullptr, &w->parks, &w->session);
        v->Initialize(at, 0, {0, 0, 0});
        return v;
    }
    // Fixed steps of the building alone, for the given time.
    static void Steps(Building* b, float seconds) {
        const int n = static_cast<int>(std::lround(seconds / Engine::Time::fixedDeltaTime()));
        for (int i = 0; i < n; ++i) b->FixedUpdate();
    }

    std::unique_ptr<PlacementTests::World> w;
    Ledger ledger;
};

void SetBench(nlohmann::json& row, float serviceTime, const char* seatsModule = "deco_bench_seats") {
    if (row["id"] != "deco_bench") return;
    row["serviceTime"] = serviceTime;
    row["modules"] = nlohmann::json::array({seatsModule});
}

}  // namespace

TEST_F(Services, ABenchReleasesAfterItsServiceTimeOrAtOnceWhenTheMoodTurnsCriticallyBad) {
    Start([](nlohmann::json& row) { SetBench(row, 5); });
    auto* bench = Make<BenchVariableTime>("deco_bench", {0, 0, 0});
    ASSERT_TRUE(bench->IsFixedTime());
    auto* calm = Visitor();
    auto* angry = Visitor({-3, 0, 0});
    ASSERT_TRUE(bench->TakeSeat(calm));
    ASSERT_TRUE(bench->TakeSeat(angry));
    EXPECT_EQ(bench->Load(), 2);
    EXPECT_TRUE(calm->Body()->isKinematic());

    Steps(bench, 1);
    // Sick: the bench itself only soothes anger.
    angry->GetMood()->SetValue(MoodComponent::Nausea, 100);
    ASSERT_TRUE(angry->GetMood()->IsCriticallyBad());
    Steps(bench, 0.02f);
    EXPECT_EQ(bench->SeatOf(angry), -1) << "a critically bad mood leaves at once";
    EXPECT_EQ(bench->SeatOf(calm), 0);
    Steps(bench, 3.9f);
    EXPECT_EQ(bench->SeatOf(calm), 0) << "still seated just before 5 s";
    Steps(bench, 0.2f);
    EXPECT_EQ(bench->SeatOf(calm), -1);
    EXPECT_EQ(bench->Load(), 0);
    EXPECT_FALSE(calm->Body()->isKinematic());
    // Put 2 units from the bench, on the side it sat.
    const auto p = calm->Position();
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0f, 0.01f);
}

TEST_F(Services, AVariableTimeBenchWaitsForItsListedComponentsToBeSpent) {
    Start([](nlohmann::json& row) { SetBench(row, 0); });
    auto* bench = Make<BenchVariableTime>("deco_bench");
    ASSERT_FALSE(bench->IsFixedTime());
    bench->m_componentsToCheck = {MoodComponent::Anger};
    auto* v = Visitor();
    v->GetMood()->SetValue(MoodComponent::Anger, 30);
    ASSERT_TRUE(bench->TakeSeat(v));
    Steps(bench, 20);
    EXPECT_EQ(bench->SeatOf(v), 0) << "no countdown in variable-time mode";
    v->GetMood()->SetValue(MoodComponent::Anger, 0);
    Steps(bench, 0.02f);
    EXPECT_EQ(bench->SeatOf(v), -1);

    // With nothing listed the visitor leaves on the first step.
    bench->m_componentsToCheck.clear();
    auto* next = Visitor();
    ASSERT_TRUE(bench->TakeSeat(next));
    Steps(bench, 0.02f);
    EXPECT_EQ(bench->SeatOf(next), -1);
}

TEST_F(Services, SeatsAreTakenLowestFirstAndAVisitorNeverReusesTheSameBench) {
    // Four seats: the carousel's seat module starts at 4.
    Start([](nlohmann::json& row) { SetBench(row, 5, "ride_carousel_seats"); });
    auto* bench = Make<BenchVariableTime>("deco_bench");
    auto* other = Make<BenchVariableTime>("deco_bench", {10, 0, 0});
    ASSERT_EQ(bench->GetModulesInfo()->Seats(), 4);
    std::vector<VisitorGeneric*> v;
    for (int i = 0; i < 5; ++i) v.push_back(Visitor());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(bench->TakeSeat(v[i])) << i;
    EXPECT_FALSE(bench->TakeSeat(v[4])) << "all four seats taken";

    bench->VisitorLeft(v[1]);
    ASSERT_TRUE(bench->TakeSeat(v[4]));
    EXPECT_EQ(bench->SeatOf(v[4]), 1) << "the freed second seat, not the end";

    EXPECT_FALSE(bench->TakeSeat(v[1])) << "a visitor uses a bench once";
    EXPECT_FALSE(bench->VisitorCanEnter(v[1], true));
    EXPECT_TRUE(other->TakeSeat(v[1])) << "another bench is fine";

    // Selected through its draggable: nobody sits down until it is deselected.
    auto* late = Visitor();
    bench->VisitorLeft(v[0]);
    auto* draggable = bench->gameObject()->AddComponent<ParksSystem::Draggable>();
    auto* elsewhere = other->gameObject()->AddComponent<ParksSystem::Draggable>();
    bench->OnSeatDraggableSelected(GameEvents::DraggableSelected{.draggable = draggable, .selected = true});
    EXPECT_FALSE(bench->TakeSeat(late));
    bench->OnSeatDraggableSelected(GameEvents::DraggableSelected{.draggable = elsewhere, .selected = false});
    EXPECT_TRUE(bench->Selected()) << "another building's draggable changes nothing";
    bench->OnSeatDraggableSelected(GameEvents::DraggableSelected{.draggable = draggable, .selected = false});
    ASSERT_TRUE(bench->TakeSeat(late));
    // Put away: everyone stands up.
    bench->KickVisitors();
    EXPECT_TRUE(bench->Occupants().empty());
    EXPECT_FALSE(v[2]->Body()->isKinematic());
}

TEST_F(Services, AHotTubHidesItsBathersAndNeverReleasesACriticallyBadOneEarly) {
    // The rest area stands in as the tub: two seats from the bench's seat module, 5 s a soak.
    Start([](nlohmann::json& row) {
        if (row["id"] != "service_rest_area") return;
        row["serviceTime"] = 5;
        row["modules"] = nlohmann::json::array({"deco_bench_seats"});
        row["isPassiveAura"] = true;
    });
    auto* tub = Make<HotTub>("service_rest_area");
    auto* picture = Engine::GameObject::Create("Bather 0", tub->transform());
    tub->m_visitorsInSeats = {Engine::Ref<Engine::GameObject>(picture)};
    auto* sound = Engine::GameObject::Create("Ambient", tub->transform());
    tub->m_ambientSound = Engine::Ref<Engine::GameObject>(sound);
    picture->SetActive(false);
    sound->SetActive(false);

    auto* v = Visitor();
    ASSERT_TRUE(tub->TakeSeat(v));
    EXPECT_FALSE(v->gameObject()->activeSelf());
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(sound->activeSelf());
    v->GetMood()->SetValue(MoodComponent::Anger, 100);
    ASSERT_TRUE(v->GetMood()->IsCriticallyBad());
    Steps(tub, 4.9f);
    EXPECT_EQ(tub->SeatOf(v), 0) << "the soak is not cut short";
    Steps(tub, 0.2f);
    EXPECT_EQ(tub->SeatOf(v), -1);
    EXPECT_TRUE(v->gameObject()->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(sound->activeSelf());
}

TEST_F(Services, AFourthVisitorWaitsUntilTheFirstOfThreeStallsFrees) {
    Start([](nlohmann::json& row) {
        if (row["id"] == "service_toilet") row["serviceTime"] = 4;
    });
    auto* toilet = Make<Toilet>("service_toilet");
    toilet->m_maxUsers = 3;
    toilet->Start();  // the stalls again, now three
    auto* vfx = Engine::GameObject::Create("Used", toilet->transform());
    toilet->m_usedVFX = Engine::Ref<Engine::GameObject>(vfx);
    std::vector<VisitorGeneric*> v;
    for (int i = 0; i < 4; ++i) {
        v.push_back(Visitor({2, static_cast<float>(i), 0}));
        // Drawn by the toilet's aura: they wait for it.
        v.back()->SetWaitingTimer(toilet->GetUniqueId(), AuraType::Toilet, 45);
    }
    EXPECT_FALSE(Visitor()->CanEnterBuilding(toilet, true)) << "not waiting for it: not let in";

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(toilet->TryEnter(v[i])) << i;
        Steps(toilet, 0.3f);
    }
    // 0.9 s since the first went in.
    EXPECT_FALSE(v[0]->gameObject()->activeSelf());
    EXPECT_TRUE(vfx->activeSelf());
    EXPECT_FALSE(toilet->TryEnter(v[3]));
    Steps(toilet, 2.9f);  // 3.8 s
    EXPECT_FALSE(toilet->TryEnter(v[3]));
    Steps(toilet, 0.3f);
    EXPECT_FALSE(toilet->IsOccupied(0));
    EXPECT_TRUE(v[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(v[0]->Position().y, 0.0f) << "back where it went in";
    ASSERT_TRUE(toilet->TryEnter(v[3]));
    EXPECT_TRUE(toilet->IsOccupied(0));

    // Released visitors do not come back; the effect stops with the last stall.
    v[0]->SetWaitingTimer(toilet->GetUniqueId(), AuraType::Toilet, 45);
    Steps(toilet, 0.7f);
    EXPECT_FALSE(toilet->TryEnter(v[0]));
    toilet->KickVisitors();
    EXPECT_FALSE(toilet->IsAnyOccupied());
    EXPECT_FALSE(vfx->activeSelf());
}

TEST_F(Services, AToiletWithoutAServiceTimeStillFreesItsStall) {
    Engine::Log::Capture log;
    Start([](nlohmann::json& row) {
        if (row["id"] == "service_toilet") row["serviceTime"] = 0;
    });
    auto* toilet = Make<Toilet>("service_toilet");
    EXPECT_FLOAT_EQ(toilet->StallTime(), Toilet::kMinServiceTime);
    bool warned = false;
    for (const auto& l : log.Lines())
        warned |= l.level == Engine::Log::Level::Warning && l.text.find("no positive service time") != std::string::npos;
    EXPECT_TRUE(warned);
    auto* v = Visitor();
    v->SetWaitingTimer(toilet->GetUniqueId(), AuraType::Toilet, 45);
    ASSERT_TRUE(toilet->TryEnter(v));
    Steps(toilet, Toilet::kMinServiceTime + 0.05f);
    EXPECT_FALSE(toilet->IsOccupied(0));
    EXPECT_TRUE(v->gameObject()->activeSelf());
}

TEST_F(Services, AMusicalToiletsLightsPlayWhileAnyStallIsUsed) {
    Start();
    auto* toilet = Make<MusicalToilet>("service_toilet");
    auto* lights = Engine::GameObject::Create("Lights", toilet->transform());
    auto* lamp = Engine::GameObject::Create("Lamp", toilet->transform())->AddComponent<Engine::SpriteRenderer>();
    toilet->m_lightsAnimation = Engine::Ref<Engine::GameObject>(lights);
    toilet->m_occupationIndicators = {Engine::Ref<Engine::SpriteRenderer>(lamp)};
    toilet->UpdateIndicators();
    EXPECT_FALSE(lights->activeSelf());
    auto* v = Visitor();
    v->SetWaitingTimer(toilet->GetUniqueId(), AuraType::Toilet, 45);
    ASSERT_TRUE(toilet->TryEnter(v));
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_EQ(lamp->color().r, toilet->m_occupiedColor.r);
    toilet->ReleaseVisitor(0);
    EXPECT_FALSE(lights->activeSelf());
    EXPECT_EQ(lamp->color().r, toilet->m_emptyColor.r);
}

TEST(WishingWellCoins, TheCoinIsTheFloorOfTheScaledTicket) {
    struct Case {
        float coefficient;
        int64_t ticket;
        float booster, visitor;
        int64_t coins;
    } cases[] = {{1.5f, 7, 1, 1, 10}, {0, 7, 1, 1, 0}, {0.5f, 7, 2, 1, 7}, {1.2f, 20, 1, 1.5f, 36}};
    for (const auto& c : cases)
        EXPECT_EQ(WishingWell::CoinAmount(c.coefficient, c.ticket, c.booster, c.visitor), c.coins) << c.coefficient;
}

TEST_F(Services, EachVisitorTossesOneCoinPerWellAndThePileIsCollectedIntoTheLedger) {
    Start();
    auto* well = Make<WishingWell>("wishing_well");
    auto* other = Make<WishingWell>("wishing_well", {10, 0, 0});
    ASSERT_EQ(well->GetModulesInfo()->TicketPrice(), 7);
    auto* v = Visitor();
    float coefficient = 0;
    ASSERT_TRUE(v->CanTossCoin(well->GetUniqueId(), coefficient));
    const int64_t expected = WishingWell::CoinAmount(coefficient, 7, 1, 1);
    ASSERT_GT(expected, 0);
    EXPECT_FALSE(well->Collect()) << "nothing stored, nothing to collect";

    EXPECT_EQ(well->VisitorStayInAura(v), expected);
    for (int i = 0; i < 50; ++i) well->VisitorStayInAura(v);  // lingering in the zone
    EXPECT_EQ(well->AccumulatedIncome(), expected);
    EXPECT_EQ(other->VisitorStayInAura(v), expected) << "another well gets its own coin";

    // A visitor whose mood gives nothing throws nothing.
    auto* gloomy = Visitor();
    gloomy->GetMood()->SetValue(MoodComponent::Nausea, 100);
    ASSERT_TRUE(gloomy->GetMood()->IsCriticallyBad());
    EXPECT_EQ(well->VisitorStayInAura(gloomy), 0);

    // A park that takes no income, or a ledger that refuses the pile, leaves it in the well.
    ledger.stopped = true;
    EXPECT_FALSE(well->Collect());
    EXPECT_EQ(well->AccumulatedIncome(), expected);
    ledger.stopped = false;
    ledger.refuse = true;
    EXPECT_FALSE(well->Collect());
    EXPECT_EQ(well->AccumulatedIncome(), expected);
    EXPECT_TRUE(ledger.paid.empty());
    ledger.refuse = false;

    ASSERT_TRUE(well->Collect());
    ASSERT_EQ(ledger.paid.size(), 1u);
    EXPECT_EQ(ledger.paid[0], expected);
    EXPECT_EQ(ledger.reasons[0], Currencies::CurrencyReason::WishingWell);
    EXPECT_EQ(ledger.wellId, "wishing_well");
    EXPECT_EQ(well->AccumulatedIncome(), 0);
}

namespace {
// Remembers each toss it is asked to play.
class TossWatcher : public Visitors::Visitor {
public:
    void PlayTossAnimation(int64_t price, Engine::Vector3 target, Currencies::CurrencyType type,
                           std::function<void()> callback) override {
        tosses.push_back({price, target, type});
        Visitors::Visitor::PlayTossAnimation(price, target, type, std::move(callback));
    }
    struct Toss {
        int64_t price;
        Engine::Vector3 target;
        Currencies::CurrencyType type;
    };
    std::vector<Toss> tosses;
};
}  // namespace

TEST_F(Services, TheTossedCoinFliesToTheWellsImpactPointOnce) {
    Start();
    auto* well = Make<WishingWell>("wishing_well", {4, 2, 0});
    auto* impact = Engine::GameObject::Create("Impact", well->transform());
    impact->transform()->SetLocalPosition({0, 0.5f, 0});
    well->m_coinImpactPoint = impact;
    auto* go = Engine::GameObject::Create("Visitor");
    go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    auto* v = go->AddComponent<TossWatcher>();
    v->Construct(&w->config, &w->players, &ledger, w->emotions.get(), nullptr, &w->parks, &w->session);
    v->Initialize({3, 2, 0}, 0, {0, 0, 0});

    const int64_t coins = well->VisitorStayInAura(v);
    ASSERT_GT(coins, 0);
    well->VisitorStayInAura(v);  // still in the zone: no second coin, no second flight
    ASSERT_EQ(v->tosses.size(), 1u);
    EXPECT_EQ(v->tosses[0].price, coins);
    EXPECT_EQ(v->tosses[0].type, Currencies::CurrencyType::Soft);
    EXPECT_FLOAT_EQ(v->tosses[0].target.x, 4);
    EXPECT_FLOAT_EQ(v->tosses[0].target.y, 2.5f);
    EXPECT_EQ(well->AccumulatedIncome(), coins) << "the pile grows whether or not the flight is seen";
}

namespace {

// A popcorn stand of 3 portions (of 12 at most) at 2 s each that restocks in 10 s.
void SetPopcorn(nlohmann::json& row) {
    if (row["id"] != "food_popcorn") return;
    row["serviceTime"] = 2;
}
void SetPopcornStock(nlohmann::json& json) {
    for (auto& m : json["modules"])
        if (m["id"] == "food_popcorn_stock") {
            m["statValues"] = {3, 6, 9, 12};
            m["statModified2"] = 10;
            m["statValues2"] = {10, 9, 8, 6};
        }
}

}  // namespace

TEST(FoodStandBoxes, BoxesFollowTheShareOfTheLargestStock) {
    struct Case {
        float progress;
        int capacity, maxCapacity, boxes, shown;
    } cases[] = {{1.f, 6, 12, 4, 2}, {0.5f, 6, 12, 4, 1}, {1.f, 12, 12, 4, 4}, {1.f, 6, 0, 4, 0}, {0.f, 6, 12, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FoodStand::BoxesShown(c.progress, c.capacity, c.maxCapacity, c.boxes), c.shown) << c.progress << " " << c.capacity;
}

TEST_F(Services, AFoodStandSellsOnePortionPerServiceTimeThenClosesToRestock) {
    Start(SetPopcorn, SetPopcornStock);
    auto* stand = Make<FoodStand>("food_popcorn");
    stand->m_food = Food::Popcorn;
    const int stock = stand->StockCapacity();
    ASSERT_EQ(stock, 3);
    const float restock = stand->RestockSpeed();
    ASSERT_FLOAT_EQ(restock, 10);
    auto* closed = Engine::GameObject::Create("Closed", stand->transform());
    stand->m_closedState = Engine::Ref<Engine::GameObject>(closed);
    EXPECT_EQ(stand->GetState(), FoodStand::State::Service);
    EXPECT_EQ(stand->Stock(), stock);

    std::vector<VisitorGeneric*> v;
    for (int i = 0; i <= stock; ++i) {
        v.push_back(Visitor());
        v.back()->SetWaitingTimer(stand->GetUniqueId(), AuraType::Food, 45);
    }
    EXPECT_FALSE(stand->Sell(v[0])) << "the first portion is still being made";
    Steps(stand, 2.02f);
    ASSERT_EQ(stand->GetState(), FoodStand::State::TakeAway);
    ASSERT_TRUE(stand->Sell(v[0]));
    EXPECT_EQ(v[0]->CurrentFood(), Food::Popcorn);
    EXPECT_FALSE(stand->Sell(v[1])) << "one portion per service time";
    EXPECT_FALSE(v[1]->HasFood());
    EXPECT_FLOAT_EQ(ledger.paid.size(), 1u);
    EXPECT_EQ(ledger.reasons[0], Currencies::CurrencyReason::FoodStandIncome);

    // A visitor already carrying food is refused and the portion stays ready.
    Steps(stand, 2.02f);
    EXPECT_FALSE(stand->Sell(v[0]));
    EXPECT_EQ(stand->GetState(), FoodStand::State::TakeAway);
    for (int i = 1; i < stock; ++i) {
        ASSERT_TRUE(stand->Sell(v[i])) << i;
        Steps(stand, 2.02f);
    }
    EXPECT_EQ(stand->Stock(), 0);
    ASSERT_EQ(stand->GetState(), FoodStand::State::Restock);
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_FALSE(stand->Sell(v[stock]));
    Steps(stand, restock - 2.1f);
    EXPECT_EQ(stand->GetState(), FoodStand::State::Restock);
    Steps(stand, 0.2f);
    EXPECT_EQ(stand->GetState(), FoodStand::State::Service);
    EXPECT_EQ(stand->Stock(), stock);
    EXPECT_FALSE(closed->activeSelf());
}

TEST_F(Services, TheStockBarAndBoxesShowHowFullTheStandIs) {
    Start(SetPopcorn, SetPopcornStock);
    auto* stand = Make<FoodStand>("food_popcorn");
    stand->m_food = Food::Popcorn;
    auto* bar = Engine::GameObject::Create("Stock", stand->transform());
    stand->m_stockIndicator = bar->AddComponent<StockIndicator>();
    auto* fill = Engine::GameObject::Create("Bar", bar->transform())->AddComponent<Engine::SpriteRenderer>();
    stand->m_stockIndicator->m_progressBar = Engine::Ref<Engine::SpriteRenderer>(fill);
    for (int i = 0; i < 4; ++i) stand->m_boxes.emplace_back(Engine::GameObject::Create("Box", stand->transform()));
    auto shown = [&] {
        int n = 0;
        for (auto& b : stand->m_boxes) n += b.Get()->activeSelf() ? 1 : 0;
        return n;
    };
    stand->UpdateVisuals();
    // 3 of at most 12 portions over 4 boxes: one box, the bar full and green.
    EXPECT_EQ(shown(), 1);
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 1.f);
    EXPECT_EQ(fill->color().g, stand->m_stockIndicator->m_enabledForeground.g);
    auto* v = Visitor();
    v->SetWaitingTimer(stand->GetUniqueId(), AuraType::Food, 45);
    Steps(stand, 2.02f);
    ASSERT_TRUE(stand->Sell(v));
    EXPECT_NEAR(fill->transform()->localScale().x, 2.f / 3.f, 0.001f);
    EXPECT_EQ(shown(), 0);
}

TEST_F(Services, AServiceTimeBoostRescalesTheRunningPreparation) {
    Start([](nlohmann::json& row) {
        if (row["id"] == "food_popcorn") row["serviceTime"] = 6;
    });
    auto* stand = Make<FoodStand>("food_popcorn");
    auto* marker = Engine::GameObject::Create("Boosted", stand->transform());
    stand->m_boostAffected = Engine::Ref<Engine::GameObject>(marker);
    Steps(stand, 2);
    ASSERT_NEAR(stand->ServiceTimer(), 4, 0.03f);
    stand->AddBoost("mascot", BoostType::ServiceTime, InfluenceType::Unknown, 2);
    EXPECT_NEAR(stand->ServiceTimer(), 2, 0.03f);
    EXPECT_TRUE(marker->activeSelf());
    // The mascot levelled up: its boost on the stand takes the new value, and the preparation follows.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::MascotBoostUpdated{.boostApplierId = "mascot", .value = 4});
    EXPECT_NEAR(stand->ServiceTimer(), 1, 0.03f);
    VEventManager::EventManager::Instance().Raise(
        GameEvents::MascotBoostUpdated{.boostApplierId = "another_mascot", .value = 8});
    EXPECT_NEAR(stand->ServiceTimer(), 1, 0.03f) << "a mascot without a boost here changes nothing";
    stand->RemoveBoost("mascot", BoostType::ServiceTime);
    EXPECT_NEAR(stand->ServiceTimer(), 4, 0.03f);
    EXPECT_FALSE(marker->activeSelf());
}

namespace {

class FixedBooster : public ParkFeatures::IParkRevenueBoosterService {
public:
    float multiplier = 2;
    Clock::CallbackChain<float> changed;
    Clock::CallbackChain<> updated;
    Clock::CallbackChain<float>& RevenueBoosterMultiplierUpdated() override { return changed; }
    Clock::CallbackChain<>& RevenueBoostersUpdated() override { return updated; }
    const ActiveBoosters* ActiveParkRevenueBooster() const override { return nullptr; }
    float CurrentRevenueBoosterMultiplier() const override { return multiplier; }
    void AddRevenueBooster(const ParksSystem::ParkRevenueBooster&) override {}
    void ClearRevenueBooster(const std::string&) override {}
};

}  // namespace

TEST_F(Services, TheWellsCoinScalesWithTheParksBoosterAndTheVisitorsWellMultiplier) {
    Start();
    FixedBooster booster;
    w->container.Bind<ParkFeatures::IParkRevenueBoosterService>().FromInstance(&booster);
    auto* well = Make<WishingWell>("wishing_well");
    auto* v = Visitor();
    v->m_wishingWellMultiplier = 1.5f;
    float coefficient = 0;
    ASSERT_TRUE(v->CanTossCoin(well->GetUniqueId(), coefficient));
    EXPECT_EQ(well->VisitorStayInAura(v), WishingWell::CoinAmount(coefficient, 7, 2.0f, 1.5f));
    EXPECT_GT(well->AccumulatedIncome(), WishingWell::CoinAmount(coefficient, 7, 1, 1));
}

TEST_F(Services, TheWellsUpgradeHintWaitsForAnEmptyWellAndItsTutorialAndItsArrowForTheMoney) {
    Start();
    auto* well = Make<WishingWell>("wishing_well");
    auto* hint = Engine::GameObject::Create("Upgrade", well->transform());
    auto* arrow = Engine::GameObject::Create("Arrow", hint->transform());
    well->m_upgradeArrowContainer = Engine::Ref<Engine::GameObject>(hint);
    well->m_upgradeArrow = Engine::Ref<Engine::GameObject>(arrow);
    well->CheckUpgradeState();
    ASSERT_TRUE(well->CanUpgrade()) << "the ticket module has levels left";
    well->UpdateVisuals();
    EXPECT_FALSE(hint->activeSelf()) << "not before the well's tutorial step";

    auto& done = w->players.Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::WishingWell);
    well->UpdateVisuals();
    EXPECT_TRUE(hint->activeSelf());
    well->VisitorStayInAura(Visitor());
    ASSERT_GT(well->AccumulatedIncome(), 0);
    EXPECT_FALSE(hint->activeSelf()) << "never while coins wait";
    ASSERT_TRUE(well->Collect());
    EXPECT_TRUE(hint->activeSelf());

    EXPECT_EQ(well->GetCurrencyLimit(), well->GetModulesInfo()->MinUpgradeCost());
    EXPECT_TRUE(well->OnCurrencyUIChange(true));
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(well->OnCurrencyUIChange(false));
    EXPECT_FALSE(arrow->activeSelf());

    // The well's tutorial switches its taps off and on again, its draggable's with them.
    auto* draggable = well->gameObject()->AddComponent<ParksSystem::Draggable>();
    well->SetTappable(false);
    EXPECT_FALSE(draggable->IsTappable());
    EXPECT_FALSE(well->IsSelected(well->gameObject())) << "a tap on the well is not its own while untappable";
    well->SetTappable(true);
    EXPECT_TRUE(draggable->IsTappable());
    EXPECT_TRUE(well->IsSelected(well->gameObject()));
}

TEST_F(Services, AnUpgradeBurstPlaysOverItsOwnBuildingOnceAtATime) {
    Start([](nlohmann::json& row) { SetBench(row, 5); });
    auto* bench = Make<BenchVariableTime>("deco_bench");
    auto* other = Make<BenchVariableTime>("deco_bench", {6, 0, 0});
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(GameEvents::BuildingUpgraded{.buildingId = "food_popcorn",
                                           .buildingConfig = nullptr,
                                           .moduleId = "food_popcorn_price",
                                           .moduleInfo = nullptr});
    EXPECT_TRUE(bench->Burst().Finished()) << "another building's upgrade";

    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "deco_bench", .buildingConfig = nullptr, .moduleId = "deco_bench_seats", .moduleInfo = nullptr});
    ASSERT_FALSE(bench->Burst().Finished());
    auto* effect = bench->Burst().Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), bench->transform());
    EXPECT_EQ(effect->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_NE(other->Burst().Effect(), effect);
    // A second upgrade while it plays does not start another.
    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "deco_bench", .buildingConfig = nullptr, .moduleId = "deco_bench_seats", .moduleInfo = nullptr});
    EXPECT_EQ(bench->Burst().Effect(), effect);

    w->Frames(90);  // past the burst's second
    EXPECT_TRUE(bench->Burst().Finished());
    EXPECT_NE(effect->transform()->parent(), bench->transform()) << "back in the effect pool";
    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "deco_bench", .buildingConfig = nullptr, .moduleId = "deco_bench_seats", .moduleInfo = nullptr});
    EXPECT_EQ(bench->Burst().Effect(), effect) << "the pooled burst is reused";
    // Switched off mid-burst (its routines stop): the burst goes back at once and the next upgrade bursts again.
    bench->gameObject()->SetActive(false);
    EXPECT_TRUE(bench->Burst().Finished());
    bench->gameObject()->SetActive(true);
    bus.Raise(GameEvents::BuildingUpgraded{
        .buildingId = "deco_bench", .buildingConfig = nullptr, .moduleId = "deco_bench_seats", .moduleInfo = nullptr});
    EXPECT_FALSE(bench->Burst().Finished());
}

namespace {
// A kind whose toss leaves no mark in its list (as the ghost's), so that it tosses again at every stay.
class ForgetfulVisitor : public Visitors::Visitor {
public:
    void OnCoinToss(const std::string&, float) override {}
};
// A well whose id the test may change, as its placement's start does.
class RenamableWell : public WishingWell {
public:
    using WishingWell::SetUniqueId;
};
}  // namespace

// The well's record of its tossers answers exactly as the visitors' own lists
// would: through a new visit, a destruction, a change of the well's id, a
// second well with the same id and a kind that records no toss.
TEST_F(Services, TheWellsRecordOfItsTossersGivesTheVisitorsOwnAnswers) {
    Start();
    auto* well = Make<RenamableWell>("wishing_well");
    auto* twin = Make<RenamableWell>("wishing_well", {10, 0, 0});
    auto* v = Visitor();
    const std::string firstId = well->GetUniqueId();

    const int64_t coin = well->VisitorStayInAura(v);
    ASSERT_GT(coin, 0);
    EXPECT_EQ(well->Tossers().Size(), 1u);
    EXPECT_EQ(well->VisitorStayInAura(v), 0) << "one coin per visit";
    EXPECT_FALSE(well->VisitorCanEnter(v, false));

    // A new visit (the pool's body taken again) empties the list: the record forgets it too.
    v->Initialize({3, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(well->Tossers().Size(), 0u);
    EXPECT_EQ(well->VisitorStayInAura(v), coin) << "a new visit tosses again";
    EXPECT_EQ(well->VisitorStayInAura(v), 0);

    // The well under another id: the visitor's list has only the old one.
    well->SetUniqueId("wishing_well_renamed");
    EXPECT_EQ(well->VisitorStayInAura(v), coin);
    EXPECT_EQ(well->VisitorStayInAura(v), 0);
    well->SetUniqueId(firstId);
    EXPECT_EQ(well->VisitorStayInAura(v), 0) << "the first id is still in the visitor's list";
    EXPECT_EQ(v->TossedCoins(), (std::vector<std::string>{firstId, "wishing_well_renamed"}));

    // Two wells under one id: the list answers for both, whichever tossed.
    twin->SetUniqueId(firstId);
    EXPECT_EQ(twin->VisitorStayInAura(v), 0);
    EXPECT_EQ(twin->Tossers().Size(), 0u) << "nothing tossed at the twin";

    // A destroyed visitor leaves the record at once (its address may be taken by the next).
    auto* gone = Visitor();
    EXPECT_EQ(well->VisitorStayInAura(gone), coin);
    EXPECT_EQ(well->Tossers().Size(), 1u) << "filled again under the first id: only the new tosser";
    Engine::GameObject::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(well->Tossers().Size(), 0u);
    auto* next = Visitor();
    EXPECT_EQ(well->VisitorStayInAura(next), coin);
    EXPECT_EQ(well->Tossers().Size(), 1u);
    // Destroyed at the end of a frame the same way.
    Engine::GameObject::Destroy(next->gameObject());
    w->Frames(1);
    EXPECT_EQ(well->Tossers().Size(), 0u);

    // A kind whose toss leaves no mark tosses at every stay and is never listed.
    auto* go = Engine::GameObject::Create("Forgetful");
    go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    auto* forgetful = go->AddComponent<ForgetfulVisitor>();
    forgetful->Construct(&w->config, &w->players, &ledger, w->emotions.get(), nullptr, &w->parks, &w->session);
    forgetful->Initialize({3, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(well->VisitorStayInAura(forgetful), coin);
    EXPECT_EQ(well->VisitorStayInAura(forgetful), coin);
    EXPECT_EQ(well->Tossers().Size(), 0u);

    // A well destroyed before its tosser: the tosser leaves nothing behind when it goes.
    auto* last = Visitor();
    EXPECT_EQ(twin->VisitorStayInAura(last), coin);
    EXPECT_EQ(twin->Tossers().Size(), 1u);
    Engine::GameObject::DestroyImmediate(twin->gameObject());
    Engine::GameObject::DestroyImmediate(last->gameObject());
    EXPECT_EQ(well->VisitorStayInAura(v), 0);
}

// The zone's stays answer as the visitor's own lists would while it stands
// there: one coin per visit, again after a new visit or under the well's new
// id, and none from an object that is not a visitor's by its tag.
TEST_F(Services, TheWellsZoneTellsEachStayAsTheVisitorStandingInItWould) {
    Start();
    auto* well = Make<RenamableWell>("wishing_well");
    auto* v = Visitor();
    auto* body = v->gameObject()->GetComponent<Engine::CircleCollider2D>();
    well->OnTriggerEnter2D(body);
    const int64_t coin = well->AccumulatedIncome();
    ASSERT_GT(coin, 0);
    for (int i = 0; i < 3; ++i) well->OnTriggerStay2D(body);
    EXPECT_EQ(well->AccumulatedIncome(), coin) << "one coin per visit";

    v->Initialize({3, 0, 0}, 0, {0, 0, 0});  // a new visit, still in the zone
    well->OnTriggerStay2D(body);
    well->OnTriggerStay2D(body);
    EXPECT_EQ(well->AccumulatedIncome(), 2 * coin);

    well->SetUniqueId("wishing_well_renamed");
    well->OnTriggerStay2D(body);
    EXPECT_EQ(well->AccumulatedIncome(), 3 * coin);

    // Out and in again within the visit: nothing more.
    well->OnTriggerExit2D(body);
    well->OnTriggerEnter2D(body);
    well->OnTriggerStay2D(body);
    EXPECT_EQ(well->AccumulatedIncome(), 3 * coin);

    // Untagged after it walked in: its stays toss nothing.
    auto* other = Visitor();
    auto* otherBody = other->gameObject()->GetComponent<Engine::CircleCollider2D>();
    other->gameObject()->SetTag("Untagged");
    well->OnTriggerEnter2D(otherBody);
    well->OnTriggerStay2D(otherBody);
    EXPECT_EQ(well->AccumulatedIncome(), 3 * coin);
}

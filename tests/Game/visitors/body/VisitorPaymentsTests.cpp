// Visitor payments: the entrance ticket with the dog team, the kind's
// multiplier and VIP status; the ride ticket with the VR helmet; the
// revenue booster and the fireworks festival's share (never below nothing);
// the exit gift by mood, the refund and the goodbye cat; likes and food.
#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/persistence/ParkData.h"
#include "Game/core/session/ParkSession.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/MoodFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Currencies::CurrencyReason;
using Engine::GameObject;

namespace {

// Drives the visitor's payment methods directly and compares the amounts and reasons that reach a
// recording ledger with worked-out figures. The fixture builds each visitor around shared fakes
// for currencies, booster, festival, player and park, so a test sets the fakes first, makes a
// visitor, calls one payment method and reads the ledger. Because the fakes outlive the single
// visitor, tests clear the recorded payments between cases. Random draws are scripted and time
// moves in fixed manual frames, which keeps chances and stay times exact.
constexpr float kFrame = 1.0f / 60.0f;

// The defaulted comparison lets a test compare whole vectors, so one check covers the amounts, the
// reasons, their order and the absence of extra payments.
struct Paid {
    int64_t value;
    CurrencyReason reason;
    bool operator==(const Paid&) const = default;
};

class LedgerFake : public Testing::FakeCurrencies {
public:
    // Keeps the amount and the reason and drops the rest; neither callback is called, so code
    // waiting for one would not go on in these tests.
    void ChangeCurrencyValue(Currencies::Currency, int64_t value, CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        paid.push_back({value, reason});
    }
    std::vector<Paid> paid;
};

class Ticket : public ParkBuildings::QueueProvider {
public:
    bool IsWorking() const override { return true; }
    int64_t TicketPrice() const override { return price; }
    void ShowNoEnterSign(ParkBuildings::NoEnterSignType) override {}
    int64_t PhotoBoothPrice() const override { return 0; }
    int64_t VRHelmetChance() const override { return vrChance; }
    const std::string& GetUniqueId() const override { return id; }
    int64_t price = 0;
    int64_t vrChance = 0;
    std::string id = "ride";
};

// Tests set the multiplier directly. The two chains exist because the interface hands out
// references to them; nothing here fires them, so a changed multiplier is seen only by code that
// reads it afresh.
struct Booster : ParkFeatures::IParkRevenueBoosterService {
    float multiplier = 1;
    Clock::CallbackChain<float> changed;
    Clock::CallbackChain<> updated;
    Clock::CallbackChain<float>& RevenueBoosterMultiplierUpdated() override { return changed; }
    Clock::CallbackChain<>& RevenueBoostersUpdated() override { return updated; }
    const ActiveBoosters* ActiveParkRevenueBooster() const override { return nullptr; }
    float CurrentRevenueBoosterMultiplier() const override { return multiplier; }
    void AddRevenueBooster(const ParksSystem::ParkRevenueBooster&) override {}
    void ClearRevenueBooster(const std::string&) override {}
};

struct Festival : ParkFeatures::IFireworksFestivalIncome {
    // Also zeroes the accumulated share, so each case reads only what its own payment added.
    void Set(bool run, int32_t b) {
        running = run;
        boost = b;
        accumulated = 0;
    }
    bool running = false;
    int32_t boost = 1;
    int64_t accumulated = 0;
    bool IsRunning() const override { return running; }
    int32_t IncomeMultiplierBoost() const override { return boost; }
    void AccumulateIncome(int64_t sum) override { accumulated += sum; }
};

// A visitor whose draws are set by the test.
class DrawnVisitor : public Visitor {
public:
    // Mutable, like the ranges below, because the overridden draw is const yet has to use up the
    // script and record what was asked.
    mutable std::vector<int> draws;
    mutable std::vector<std::pair<int, int>> ranges;

protected:
    // Hands out the scripted draws in order without checking them against the range. Once the
    // script is empty it answers the lowest value, so a test that depends on a chance should
    // script its draw.
    int DrawPercent(int min, int max) const override {
        ranges.emplace_back(min, max);
        if (draws.empty()) return min;
        const int d = draws.front();
        draws.erase(draws.begin());
        return d;
    }
};

// Settings with one mood coefficient for every mood (two visual stages: five values).
std::string Catalogue(float giftCoefficient) {
    std::string json = Testing::kCatalogue;
    // The text must match the catalogue's exactly, spacing included: the new settings are inserted
    // right behind the place where it is found.
    const std::string key = "\"visitorMoodVisualStages\": [30, 70],";
    const auto at = json.find(key);
    // Becomes decimal text such as 0.500000, which can be pasted into the JSON as a number.
    const std::string c = std::to_string(giftCoefficient);
    json.insert(at + key.size(), " \"vipPriceMultiplier\": 3, \"happyGiftMultiplier\": [" + c + ", " + c + ", " + c + ", " + c +
                                     ", " + c + "],");
    return json;
}

class Payments : public Testing::MoodTest {
protected:
    void SetUp() override {
        Testing::MoodTest::SetUp();
        auto& world = Engine::World::Instance();
        world.Reset();
        world.SetClock(std::make_shared<Engine::ManualClock>());
        // With the manual clock, each frame advances game time by 1/60 s however long it really
        // takes; the stay-time test counts on this.
        world.SetManualFrameStep(kFrame);
        VModules::ObjectManager::ObjectPool::Clear();
        // A static flag shared by every visitor, so TearDown sets it back to true for the tests
        // that follow.
        VisitorGeneric::skipExtraFrames = false;
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        parks.SetPark("main", {"A"}, {"B"});
        // The staff list is optional and must hold a value before Staff() appends to it.
        player.progress.unlockStaff.emplace();
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
        SetGift(1.0f);
        ticketObject = GameObject::Create("Ticket");
        ticket = ticketObject->AddComponent<Ticket>();
        VEventManager::EventManager::Instance().AddListener(
            VEventManager::EventDelegate<GameEvents::VisitorExitedPark>(this, &Payments::OnExited));
    }
    void TearDown() override {
        // The event manager is a singleton that outlives the fixture, so the delegate bound to
        // this object has to go before the object does.
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<GameEvents::VisitorExitedPark>(this, &Payments::OnExited));
        VModules::ObjectManager::ObjectPool::Clear();
        Engine::World::Instance().Reset();
        VisitorGeneric::skipExtraFrames = true;
    }
    // Call it before MakeVisitor(): a visitor receives the configuration and mood manager that
    // exist when it is made.
    void SetGift(float coefficient) { Build(Catalogue(coefficient)); }
    void OnExited(const GameEvents::VisitorExitedPark& e) { exited.push_back(e.visitor); }

    // Builds the visitor without the spawner: tag, weightless body and trigger collider first,
    // then the component, its services and its start state. The visitor gets plain pointers to the
    // fixture's members and does not own them.
    DrawnVisitor* MakeVisitor() {
        auto* go = GameObject::Create("Visitor");
        go->SetTag(VisitorPhysics::kTag);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* v = go->AddComponent<DrawnVisitor>();
        v->Construct(config.get(), &player, &ledger, manager.get(), nullptr, &parks, &session);
        v->Initialize({0, 0, 0}, 0, {0, 0, 0});
        v->SetIncomeBoosts(&booster, &festival, nullptr);
        return v;
    }
    void Staff(const std::string& id) { player.progress.unlockStaff->push_back(id); }

    Testing::FakeParks parks;
    Session::ParkSession session;
    Testing::FakePlayer player;
    LedgerFake ledger;
    Booster booster;
    Festival festival;
    GameObject* ticketObject = nullptr;
    Ticket* ticket = nullptr;
    std::vector<VisitorGeneric*> exited;
};

}  // namespace

// The dog team doubles the price of 10 and the kind's 1.5 makes it 30; a VIP pays three times
// that, 90, by the catalogue's vipPriceMultiplier. A VIP still counts as one visitor at the
// entrance.
TEST_F(Payments, TheEntranceTicketDoubledByTheDogTeamTimesTheKindIsStoredAndVipsPayThreeTimesThat) {
    Staff("DogTeam");
    ticket->price = 10;
    auto* v = MakeVisitor();
    v->m_PayTicketMultiplier = 1.5f;
    v->PayEntryTicket(ticket);
    EXPECT_EQ(ledger.paid, (std::vector<Paid>{{30, CurrencyReason::EntranceIncome}}));
    EXPECT_EQ(v->EntryTicketPaid(), 30);
    EXPECT_EQ(player.progress.currentParkData->totalVisitorsThroughEntrance, 1);
    v->PayEntryTicket(ticket);
    EXPECT_EQ(ledger.paid.size(), 1u) << "one ticket per queue stay";

    ledger.paid.clear();
    auto* vip = MakeVisitor();
    vip->m_isVip = true;
    vip->m_PayTicketMultiplier = 1.5f;
    vip->PayEntryTicket(ticket);
    EXPECT_EQ(ledger.paid, (std::vector<Paid>{{90, CurrencyReason::EntranceIncome}}));
    EXPECT_EQ(player.progress.currentParkData->totalVisitorsThroughEntrance, 2);

    // A stopped park sells no ticket and counts nobody at its entrance.
    ledger.paid.clear();
    ledger.available = false;
    // A fresh visitor, because the earlier ones already hold a ticket and would be refused for
    // that reason instead.
    MakeVisitor()->PayEntryTicket(ticket);
    EXPECT_TRUE(ledger.paid.empty());
    EXPECT_EQ(player.progress.currentParkData->totalVisitorsThroughEntrance, 2);
}

TEST_F(Payments, ARideTicketAddsTheHelmetOnADrawWithinTheChanceAndAZeroPriceChargesNothing) {
    struct Case {
        int64_t chance;
        int draw;
        int64_t paid;
        bool helmet;
    };
    // The helmet raises the ticket from 7 to 14. The chance is inclusive: at 50 a draw of 50 wins
    // and 51 loses, and at 0 even the lowest draw, 1, loses.
    for (const Case& c : {Case{100, 100, 14, true}, Case{50, 50, 14, true}, Case{50, 51, 7, false}, Case{0, 1, 7, false}}) {
        ledger.paid.clear();
        ticket->price = 7;
        ticket->vrChance = c.chance;
        auto* v = MakeVisitor();
        // A visitor with an entrance already paid is charged for a ride, so the income is booked
        // as AttractionIncome rather than EntranceIncome.
        v->FakeEntryTicketPaid(5);  // inside the park
        v->draws = {c.draw};
        v->PayEntryTicket(ticket);
        EXPECT_EQ(ledger.paid, (std::vector<Paid>{{c.paid, CurrencyReason::AttractionIncome}})) << c.chance << "/" << c.draw;
        EXPECT_EQ(v->HasVRHelmet(), c.helmet);
        EXPECT_EQ(v->ranges.front(), (std::pair<int, int>{1, 101})) << "draws 1 to 100";
    }
    ledger.paid.clear();
    ticket->price = 0;
    auto* v = MakeVisitor();
    v->PayEntryTicket(ticket);
    EXPECT_TRUE(ledger.paid.empty());
    EXPECT_FALSE(v->PaidTicket()) << "a free ride leaves the ticket unpaid";
    EXPECT_EQ(v->EntryTicketPaid(), 0);
}

TEST_F(Payments, AHugeTicketMultiplierPaysTheLargestThirtyTwoBitAmountNotAWrappedOne) {
    ticket->price = 7;
    ticket->vrChance = 0;
    auto* v = MakeVisitor();
    v->FakeEntryTicketPaid(5);
    // A draw above the zero chance, so no helmet adds to the price.
    v->draws = {1};
    // 7 × 1e30 still fits a float but no integer amount; the payment must stop at 2147483647 even
    // though the ledger takes 64-bit values.
    v->m_payPriceMultiplier = 1e30f;
    v->PayEntryTicket(ticket);
    EXPECT_EQ(ledger.paid, (std::vector<Paid>{{std::numeric_limits<int32_t>::max(), CurrencyReason::AttractionIncome}}));
}

TEST_F(Payments, TheBoosterRaisesAPriceAndTheFestivalsShareNeverTakesFromTheBalance) {
    struct Case {
        float booster;
        bool festival;
        int32_t boost;
        int64_t net, shared;
    };
    // The festival's share is the unboosted price times (boost − 1), taken out of the boosted
    // price. With booster 3 and boost 2, 300 − 100 leaves 200. With booster 1 and boost 3 the
    // share of 200 exceeds the 100 paid: the balance gets nothing, not −100, while the festival
    // still records the full 200.
    for (const Case& c : {Case{1, false, 1, 100, 0}, Case{2, false, 1, 200, 0}, Case{2, true, 3, 0, 200},
                          Case{1, true, 3, 0, 200}, Case{3, true, 2, 200, 100}, Case{1, true, 1, 100, 0}}) {
        ledger.paid.clear();
        booster.multiplier = c.booster;
        festival.Set(c.festival, c.boost);
        auto* v = MakeVisitor();
        v->PayPrice(100, CurrencyReason::AttractionIncome);
        // A net of zero must leave no ledger entry at all, not an entry of 0.
        const std::vector<Paid> expected =
            c.net > 0 ? std::vector<Paid>{{c.net, CurrencyReason::AttractionIncome}} : std::vector<Paid>{};
        EXPECT_EQ(ledger.paid, expected) << c.booster << " " << c.boost;
        EXPECT_EQ(festival.accumulated, c.shared);
    }
    // A boost far beyond a 32-bit amount pays the most one holds.
    booster.multiplier = 1e12f;
    // The last case left the festival running; stopping it leaves the booster as the only
    // influence on the amount.
    festival.Set(false, 1);
    ledger.paid.clear();
    MakeVisitor()->PayPrice(100, CurrencyReason::EntranceIncome);
    // Stops the test here on failure, since the next line reads the first element.
    ASSERT_EQ(ledger.paid.size(), 1u);
    EXPECT_EQ(ledger.paid[0].value, 2147483647);
    // Without the park's currencies nothing is paid.
    ledger.available = false;
    ledger.paid.clear();
    // Back to a plain price, so the missing payment can only come from the unavailable currencies.
    booster.multiplier = 1;
    MakeVisitor()->PayPrice(100, CurrencyReason::EntranceIncome);
    EXPECT_TRUE(ledger.paid.empty());
}

TEST_F(Payments, TheExitGiftRoundsHalvesToEvenAndAnUnhappyVisitorIsRefunded) {
    struct Case {
        float coefficient;
        int64_t gift;
    };
    // With an entrance of 5 the products are 2.5, 7.5, −2.5 and 0.5, all exact halves or meant as
    // such, and they go to the even neighbours 2, 8, −2 and 0. A negative gift is the refund,
    // booked under the same ExitShop reason.
    for (const Case& c : {Case{0.5f, 2}, Case{1.5f, 8}, Case{-0.5f, -2}, Case{0.1f, 0}}) {
        // Checks the rounding by itself first; the rest of the loop takes the same coefficient
        // through the settings and the whole exit.
        EXPECT_EQ(VisitorGeneric::ExitGift(c.coefficient, 5), c.gift) << c.coefficient;
        SetGift(c.coefficient);
        ledger.paid.clear();
        exited.clear();
        auto* v = MakeVisitor();
        v->FakeEntryTicketPaid(5);
        v->PayExitShop();
        const std::vector<Paid> expected =
            c.gift != 0 ? std::vector<Paid>{{c.gift, CurrencyReason::ExitShop}} : std::vector<Paid>{};
        EXPECT_EQ(ledger.paid, expected) << c.coefficient;
        EXPECT_EQ(exited, (std::vector<VisitorGeneric*>{v}));
        // A paid gift or refund clears the remembered entrance; a gift rounded to zero leaves it
        // at 5, though the exit is still announced.
        EXPECT_EQ(v->EntryTicketPaid(), c.gift != 0 ? 0 : 5);
    }
}

TEST_F(Payments, TheGoodbyeCatWaivesARefundOnDrawsBelowFortyAndOnlyARefund) {
    SetGift(-0.5f);
    Staff("GoodbyeCat");
    struct Case {
        int draw;
        bool waived;
    };
    // The draw runs from 0 to 99 and the refund of 2 is dropped below 40, so 39 waives it and 40
    // does not.
    for (const Case& c : {Case{0, true}, Case{39, true}, Case{40, false}, Case{99, false}}) {
        ledger.paid.clear();
        auto* v = MakeVisitor();
        v->FakeEntryTicketPaid(5);
        v->draws = {c.draw};
        v->PayExitShop();
        EXPECT_EQ(ledger.paid.empty(), c.waived) << c.draw;
        // Comparing the whole list also proves that a single draw was made.
        EXPECT_EQ(v->ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
    }
    // Now the gift is 1 × 5, a payment to the park. The cat is still on the staff, so the missing
    // draw comes from the gift's sign alone.
    SetGift(1.0f);
    auto* happy = MakeVisitor();
    happy->FakeEntryTicketPaid(5);
    happy->PayExitShop();
    EXPECT_TRUE(happy->ranges.empty()) << "a gift draws nothing";
}

TEST_F(Payments, AVisitorWithoutAnEntranceLeavesWithNothingAndWithoutCurrenciesTheExitDoesNotCount) {
    auto* v = MakeVisitor();
    v->PayExitShop();
    EXPECT_TRUE(ledger.paid.empty());
    // The exit is announced even though nothing was paid.
    EXPECT_EQ(exited.size(), 1u);
    ledger.available = false;
    auto* w = MakeVisitor();
    w->FakeEntryTicketPaid(5);
    w->PayExitShop();
    // Still the first visitor's exit: without currencies the second is not announced and keeps its
    // remembered entrance.
    EXPECT_EQ(exited.size(), 1u);
    EXPECT_EQ(w->EntryTicketPaid(), 5);
}

TEST_F(Payments, ALikePaysTheLikeMultiplierOnTheBoostedPriceFloored) {
    booster.multiplier = 1.5f;
    auto* v = MakeVisitor();
    v->m_likeMultiplier = 1.5f;
    // Passed by reference: the call reads the base price from it and leaves the amount paid in it.
    int64_t price = 7;
    v->PlayLikeCoinAnimation(Currencies::Currency::Gold, price);  // 1.5 × floor(1.5 × 7) = 15
    EXPECT_EQ(price, 15);
    EXPECT_EQ(ledger.paid, (std::vector<Paid>{{15, CurrencyReason::Like}}));
}

TEST_F(Payments, AVisitorIsDoneWithTheParkAfterItsRidesOrItsStayWhicheverComesFirst) {
    ticket->price = 5;
    auto* rider = MakeVisitor();
    rider->m_ridesBeforeLeaving = 2;
    rider->m_stayTime = 0;  // rides alone decide
    rider->PayEntryTicket(ticket);
    EXPECT_FALSE(rider->IsLeaving()) << "the entrance is no ride";
    for (int ride = 1; ride <= 2; ++ride) {
        EXPECT_FALSE(rider->IsLeaving()) << "before ride " << ride;
        rider->SetQueued("ride");  // each queue stay is one ticket
        rider->PayEntryTicket(ticket);
        // Ends the queue stay; without this the next ticket would not belong to a new one.
        rider->SetQueued("");
        EXPECT_EQ(rider->RidesTaken(), ride);
    }
    EXPECT_TRUE(rider->IsLeaving());

    auto* stroller = MakeVisitor();
    // Zero switches the ride limit off, as a zero stay time does for the rider; otherwise a
    // visitor with no rides would be done at once.
    stroller->m_ridesBeforeLeaving = 0;
    stroller->m_stayTime = 2;
    for (int i = 0; i < 100; ++i) Engine::World::Instance().RunFrame();  // 1.67 s
    EXPECT_FALSE(stroller->IsLeaving());
    // 130 frames in all are 2.17 s, clearly past the stay of 2 s, so the check does not hang on
    // rounding at the limit.
    for (int i = 0; i < 30; ++i) Engine::World::Instance().RunFrame();
    EXPECT_TRUE(stroller->IsLeaving());

    // A body taken from the pool again starts a new visit; a ghost never heads for the exit.
    rider->Initialize({0, 0, 0}, 0, {0, 0, 0});
    EXPECT_EQ(rider->RidesTaken(), 0);
    EXPECT_FALSE(rider->IsLeaving());
    // The stroller has already outstayed its time, so only the change of type can turn the answer
    // back to false.
    stroller->m_visitorGenericType = VisitorGenericType::Ghost;
    EXPECT_FALSE(stroller->IsLeaving());
}

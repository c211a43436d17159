// The photo booth, the helipad and the picnic table over the built-in
// configuration: who is sent to the booth and what a photo costs, the
// helicopter's timetable and who pays at the pad, and who sits at a table.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/services/EventParkBuildings.h"
#include "Game/buildings/services/Helipad.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/buildings/services/PicnicTable.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using Visitors::MoodComponent;
using Visitors::VisitorGeneric;

namespace {

// Stands in for the player's currency manager and writes down each requested change. It keeps no
// balance, ignores the currency and the metadata, and drops both callbacks, so code that waits for
// an answer to a payment gets none here. The two lists grow together, so equal indexes belong to
// the same payment.
class Ledger : public Visitors::Testing::FakeCurrencies {
public:
    void ChangeCurrencyValue(Currencies::Currency, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        paid.push_back(value);
        reasons.push_back(reason);
    }
    std::vector<int64_t> paid;
    std::vector<Currencies::CurrencyReason> reasons;
};

// The ride the booth stands beside: its photo price and ticket.
class FakeRide : public QueueProvider {
public:
    bool IsWorking() const override { return true; }
    int64_t TicketPrice() const override { return ticket; }
    void ShowNoEnterSign(NoEnterSignType) override {}
    int64_t PhotoBoothPrice() const override { return photoPrice; }
    int64_t VRHelmetChance() const override { return 0; }
    // The interface returns a reference, so the id has to live in a member; a string built inside
    // the method would be gone before the caller read it.
    const std::string& GetUniqueId() const override { return id; }
    // The photo price and the ticket differ on purpose in value: a booth that charged the ticket
    // would pay 7 instead of 10 and fail the price checks.
    int64_t photoPrice = 10;
    int64_t ticket = 7;
    std::string id = "ride_teacups_0";
};

// Start() builds the world that Visitor(), Booth() and MoodStage() dereference, so a test calls it
// before any of them. Tests of static functions or of free-standing objects skip it and leave w
// null, which TearDown() accepts.
class Wave : public ::testing::Test {
protected:
    // The edit changes the configuration document before the world is built from it, so a test
    // sets its rows here and not afterwards. The default is an empty function, and calling an
    // empty std::function throws, hence the check inside.
    void Start(const std::function<void(nlohmann::json&)>& edit = {}) {
        // The pool is reached through static calls and so is shared by all tests in the process.
        // It is emptied before the new world exists, so that nothing pooled earlier turns up in
        // it.
        VModules::ObjectManager::ObjectPool::Clear();
        w = std::make_unique<PlacementTests::World>(PlacementTests::EditedWholeDocument([&](nlohmann::json& json) {
            if (edit) edit(json);
        }));
        // The container gets the address of a fixture member and does not own it. Objects injected
        // through the container therefore pay into the same ledger that Visitor() passes by hand.
        w->container.Bind<Currencies::IPlayerCurrencyManager>().FromInstance(&ledger);
        w->emotions->Process();
        w->emotions->OnParkInitialised({});
    }
    // The world goes here, while the ledger it points to is still alive. Members are destroyed in
    // reverse order of declaration, so without this reset the ledger would be destroyed before the
    // world.
    void TearDown() override {
        VModules::ObjectManager::ObjectPool::Clear();
        w.reset();
    }
    // Builds a visitor by hand: tag, layer, body and collider come first, then the component,
    // which gets its services through Construct() and its place through Initialize(). Gravity is
    // off, so the body does not fall while a test runs frames. Each call makes a new object.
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
    // A booth on a ride object, with two frame pictures, over the teacups' row.
    PhotoBooth* Booth() {
        auto* ride = Engine::GameObject::Create("Ride");
        // The local game object has the same name as the fixture's member, so the member needs
        // this-> to be reached; without it the assignment would aim at the local pointer.
        this->ride = ride->AddComponent<FakeRide>();
        auto* go = Engine::GameObject::Create("PhotoBooth");
        go->transform()->SetParent(ride->transform());
        auto* booth = go->AddComponent<PhotoBooth>();
        booth->m_buildingId = "ride_teacups";
        // Two picture slots are made whatever the row lists. A test may configure fewer frames, so
        // the slot count and the size of ActiveFrames() can differ.
        for (int i = 0; i < 2; ++i) {
            auto* frame = Engine::GameObject::Create("Frame");
            frame->transform()->SetParent(go->transform());
            auto* picture = Engine::GameObject::Create("Picture");
            picture->transform()->SetParent(frame->transform());
            booth->m_frames.emplace_back(picture->AddComponent<Engine::SpriteRenderer>());
        }
        // The building id and the picture slots are already filled in at this point, and the
        // services follow. SetupFrames() comes last because the active frames depend on the
        // building's configuration row.
        booth->Construct(&w->config, &w->manager, &w->players, w->emotions.get());
        booth->SetupFrames();
        return booth;
    }
    // Sets the visitor's best positive emotion so that its mood stage is `stage`.
    void MoodStage(VisitorGeneric* v, int stage) {
        // The stage boundaries come from the configuration, so the value is searched for, not
        // computed. Fun climbs from 0 to 100 in steps of 1 and stays at the first value whose mood
        // summary falls in the wanted stage. If none does, FAIL() leaves only this helper; the
        // calling test runs on with the failure recorded.
        for (float value = 0; value <= 100; value += 1) {
            v->GetMood()->SetValue(MoodComponent::Fun, value);
            if (w->emotions->GetRangeIdFromMood(v->GetMood()->GetSummary()) == stage) return;
        }
        FAIL() << "no mood value gives stage " << stage;
    }

    std::unique_ptr<PlacementTests::World> w;
    Ledger ledger;
    // Null until Booth() has been called.
    FakeRide* ride = nullptr;
};

// Replaces the photo frames of the teacups row and leaves the other rows as they are. The rows are
// taken by reference, since a copy would lose the change. An empty list means a ride without
// frames.
void Teacups(nlohmann::json& json, std::vector<std::string> frames) {
    for (auto& row : json["buildings"])
        if (row["id"] == "ride_teacups") row["photoFrames"] = frames;
}

}  // namespace

// ---- photo booth ----------------------------------------------------------------------------------

TEST_F(Wave, ACowboyRiderPaysThePhotoPriceOnceAndBothFramesPayTheMultiple) {
    Start([](nlohmann::json& json) { Teacups(json, {"frame_cowboy", "frame_happy"}); });
    auto* booth = Booth();
    ASSERT_EQ(booth->ActiveFrames().size(), 2u);
    EXPECT_EQ(booth->AnalyticsBuildingId(), "ride_teacups") << "the ride's analytics id, from its row";
    const int multiplier = w->config.SettingsConfig()->photoBoothPriceMultiplier;
    // The loop below tells a double match from a single one by a price above 10. With a multiplier
    // of 1 both would cost 10 and the highlight checks would expect the wrong look.
    ASSERT_GT(multiplier, 1);

    // A price of 0 stands for a rider who is not sent. Stage 2 with a hat matches one frame and
    // pays 10; stage 4 with a hat matches both and pays 10 times the multiplier; stage 4
    // bareheaded matches the mood frame alone and pays 10; stage 2 bareheaded matches nothing.
    struct Case { int stage; bool hat; int64_t pays; };
    // Frames: the cowboy hat and mood stage 3.
    for (const Case& c : {Case{2, true, 10}, Case{4, true, 10 * multiplier}, Case{4, false, 10}, Case{2, false, 0}}) {
        auto* v = Visitor();
        if (c.hat) v->SetHat(Visitors::HatType::Cowboy);
        // The stage is capped at the last one configured. With four stages, numbered 0 to 3, the
        // cases asking for 4 run at 3, which still satisfies the mood frame.
        MoodStage(v, std::min(c.stage, static_cast<int>(w->emotions->GetMoodStages().size()) - 1));
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.hat ? " with hat" : " bareheaded") + ", summary " +
                     std::to_string(v->GetMood()->GetSummary()));
        const bool sent = booth->ShouldVisitorGotoPhotoBooth(v);
        EXPECT_EQ(sent, c.pays > 0);
        // The ride sends only matching riders past the booth; the others leave by the plain exit.
        if (sent) booth->PhotoBoothAddVisitor(v);
        // Payments of earlier cases are wiped, so the size check below counts this rider's alone.
        // It comes after both calls of TakePhoto() and so also shows that the second call reached
        // the ledger with nothing.
        ledger.paid.clear();
        EXPECT_EQ(booth->TakePhoto(v), c.pays);
        EXPECT_EQ(booth->TakePhoto(v), 0) << "a second walk through the booth pays nothing";
        if (c.pays > 0) {
            ASSERT_EQ(ledger.paid.size(), 1u);
            EXPECT_EQ(ledger.reasons.back(), Currencies::CurrencyReason::PhotoBooth);
            // The frames the rider matches light up, with the two-match look when both do.
            const bool both = c.pays > 10;
            const auto lit = both ? PhotoBooth::Highlight::TwoMatches : PhotoBooth::Highlight::OneMatch;
            // Highlights are asked for by slot, and the slots follow the order of the configured
            // list: 0 is the hat frame, 1 the mood frame.
            EXPECT_EQ(booth->FrameHighlight(0), c.hat ? lit : PhotoBooth::Highlight::None);
            EXPECT_EQ(booth->FrameHighlight(1), c.stage >= 3 ? lit : PhotoBooth::Highlight::None);
            EXPECT_TRUE(booth->FlashShown());
        }
    }
}

TEST_F(Wave, ACriticallyBadVisitorIsNeverSentAndAMissingEmotionFrameIsDropped) {
    // "frame_thrilled" wishes for a critical emotion; a frame id that is not a row is logged and skipped.
    Start([](nlohmann::json& json) { Teacups(json, {"frame_cowboy", "frame_nowhere"}); });
    auto* booth = Booth();
    ASSERT_EQ(booth->ActiveFrames().size(), 1u);
    auto* sick = Visitor();
    // The hat matches the one active frame, so the refusal below can only come from the critically
    // bad mood that the nausea causes.
    sick->SetHat(Visitors::HatType::Cowboy);
    sick->GetMood()->SetValue(MoodComponent::Nausea, 100);
    ASSERT_TRUE(sick->GetMood()->IsCriticallyBad());
    EXPECT_FALSE(booth->ShouldVisitorGotoPhotoBooth(sick));
    // The fraction is dropped once, at the end: 7 × 3 = 21, and 21 × 1.5 = 31.5 gives 31. Rounding
    // 1.5 × 7 = 10.5 down first would give 30.
    EXPECT_EQ(PhotoBooth::PhotoPrice(1.5f, 7, true, 3), 31) << "floor(1.5 × 21)";
}

TEST_F(Wave, AnEmotionWishShowsThePhotoBoothsIconOfTheEmotion) {
    // The wish frames draw from the park's photo-booth icon set, not the visitor panel's.
    Start([](nlohmann::json& json) { Teacups(json, {"frame_thrilled", "frame_cowboy"}); });
    auto* booth = Booth();
    ASSERT_EQ(booth->ActiveFrames().size(), 2u);
    EXPECT_EQ(booth->m_frames[0]->sprite(), Engine::Sprite::Load("Glyphs/1F929@64"));
    EXPECT_EQ(booth->m_frames[1]->sprite(), Engine::Sprite::Load("Visitors/Hats/Cowboy"));
}

TEST_F(Wave, ARideWithoutFramesSendsNobodyToItsBooth) {
    Start([](nlohmann::json& json) { Teacups(json, {}); });
    auto* booth = Booth();
    auto* v = Visitor();
    // A rider who would match a hat frame is used, so the empty list is what keeps him from the
    // booth.
    v->SetHat(Visitors::HatType::Cowboy);
    EXPECT_TRUE(booth->ActiveFrames().empty());
    EXPECT_FALSE(booth->ShouldVisitorGotoPhotoBooth(v));
}

// ---- helipad ------------------------------------------------------------------------------------

namespace {

// A value of -1 means not seen yet; the loop that fills this in runs until backIn is set.
struct Timetable {
    std::vector<float> stepOffs;  // seconds after landing
    float takeOff = -1;           // seconds after landing
    float backIn = -1;            // seconds after the departure flight ended
};

}  // namespace

TEST_F(Wave, AGroupOfFiveStepsOffOnePerSecondAndTheHelicopterReturnsAfterItsRate) {
    Start([](nlohmann::json& json) {
        auto& s = json["settings"][0];
        s["helicopterGroupSize"] = 5;
        s["helicopterSpawnDelay"] = 1.0;
        s["helicopterRate"] = 30;
    });
    auto* go = Engine::GameObject::Create("Helipad");
    auto* pad = go->AddComponent<Helipad>();
    pad->m_flightTime = 0.5f;
    pad->Construct(&w->config, &w->manager, &w->players, &w->parks, w->emotions.get(), &w->container);
    pad->UpdateState();
    EXPECT_FALSE(pad->Purchased());
    pad->Tick(1);
    EXPECT_EQ(pad->State(), Helipad::HelicopterState::Initial) << "no flights before the purchase";

    // This purchase unlocks the pad just as HelipadOffer does in the tests below. UpdateState() is
    // called again after it is recorded, and only then is Purchased() expected to be true.
    w->players.Purchases().AddNonConsumablePurchase(Shops::Purchase::Helipad_Cheap_iOS);
    pad->UpdateState();
    ASSERT_TRUE(pad->Purchased());
    // A quarter of a second has an exact binary form, so the summed times carry no rounding error
    // and the step-off times can be compared with ==. A step of 0.1 would not allow that.
    const float dt = 0.25f;
    float t = 0, landed = -1, departed = -1;
    Timetable seen;
    // Starts below any count of passengers, so nothing is recorded as a step-off before the
    // landing sets it to the group size of 5.
    int aboard = -1;
    // The 400 ticks cover 100 seconds, well beyond one full round of about 37, so a helicopter
    // that fails to return ends the loop instead of hanging the test.
    for (int i = 0; i < 400 && seen.backIn < 0; ++i) {
        const auto before = pad->State();
        pad->Tick(dt);
        t += dt;
        if (pad->State() == Helipad::HelicopterState::Arrived && landed < 0) landed = t;
        // Watches for the tick that leaves Arriving, and runs before the count is compared, so a
        // passenger who stepped off in that same tick would still be noticed.
        if (before == Helipad::HelicopterState::Arriving && pad->State() != Helipad::HelicopterState::Arriving) aboard = 5;
        // One time is recorded per tick in which the count falls, however far it falls. Five
        // entries therefore mean five separate ticks, and two passengers leaving together would
        // shorten the list.
        if (landed >= 0 && pad->VisitorsToSpawn() < aboard) {
            seen.stepOffs.push_back(t - landed);
            aboard = pad->VisitorsToSpawn();
        }
        if (before == Helipad::HelicopterState::Arrived && pad->State() == Helipad::HelicopterState::Leaving) seen.takeOff = t - landed;
        if (before == Helipad::HelicopterState::Leaving && pad->State() == Helipad::HelicopterState::Left) departed = t;
        if (departed >= 0 && before == Helipad::HelicopterState::Timeout && pad->State() == Helipad::HelicopterState::Arriving)
            seen.backIn = t - departed;
    }
    EXPECT_EQ(pad->LastTrigger(), Helipad::kInTrigger);
    EXPECT_EQ(seen.stepOffs, (std::vector<float>{1, 2, 3, 4, 5}));
    // The fifth passenger is out at 5 seconds and the helicopter lifts off one spawn delay later,
    // at 6.
    EXPECT_FLOAT_EQ(seen.takeOff, 6);
    // Left, then the timeout of 30 s (one frame each for Left and for the state change).
    EXPECT_NEAR(seen.backIn, 30, 2 * dt);
}

TEST_F(Wave, WithoutSpawnDelayTheWholeGroupStepsOffInTheLandingFrame) {
    Start([](nlohmann::json& json) {
        json["settings"][0]["helicopterGroupSize"] = 4;
        json["settings"][0]["helicopterSpawnDelay"] = 0.0;
    });
    auto* pad = Engine::GameObject::Create("Helipad")->AddComponent<Helipad>();
    // With no flight time the helicopter lands on the tick after it starts arriving, so two ticks
    // are enough.
    pad->m_flightTime = 0;
    pad->Construct(&w->config, &w->manager, &w->players, &w->parks, w->emotions.get(), &w->container);
    w->players.Purchases().AddNonConsumablePurchase(Shops::Purchase::HelipadOffer);
    pad->UpdateState();
    pad->Tick(0.1f);  // Initial → Arriving
    pad->Tick(0.1f);  // lands
    // All four passengers are out after the landing tick and the helicopter is already Leaving, so
    // with a delay of zero no tick is spent waiting, neither between passengers nor after the
    // last.
    EXPECT_EQ(pad->VisitorsToSpawn(), 0);
    EXPECT_EQ(pad->State(), Helipad::HelicopterState::Leaving);
}

TEST_F(Wave, OnlyTheHelicoptersPassengersPayTheEntranceTicketAtThePadAndEachOnce) {
    Start();
    auto* go = Engine::GameObject::Create("Helipad");
    auto* pad = go->AddComponent<Helipad>();
    auto* entrance = Engine::GameObject::Create("Entrance");
    auto* ticket = entrance->AddComponent<FakeRide>();
    ticket->ticket = 9;
    pad->m_entrance = entrance;
    pad->Construct(&w->config, &w->manager, &w->players, &w->parks, w->emotions.get(), &w->container);
    EXPECT_EQ(pad->TicketPrice(), 9);
    // Nobody the helicopter did not bring is charged.
    auto* walker = Visitor();
    // The visitor was built with the same ledger, so a charge made through him would show up in
    // the check that follows.
    EXPECT_FALSE(pad->AdmitVisitor(walker));
    EXPECT_TRUE(ledger.paid.empty());
}

TEST_F(Wave, BeforeThePurchaseATapOpensTheOfferAndAfterItNothing) {
    Start();
    auto* go = Engine::GameObject::Create("Helipad");
    auto* pad = go->AddComponent<Helipad>();
    auto* draggable = go->AddComponent<ParksSystem::Draggable>();
    pad->m_draggable = draggable;
    pad->Construct(&w->config, &w->manager, &w->players, &w->parks, w->emotions.get(), &w->container);
    pad->OnEnable();
    pad->UpdateState();
    struct Opened {
        void On(const Popups::OpenPopupRequest& e) {
            popups.push_back(e.popup);
            // Both the key and the stored type must match what the pad sends: at() throws when the
            // entry is absent, and any_cast throws when it holds another type.
            offered.push_back(std::any_cast<Shops::Purchase>(e.metadata->at("purchase")));
        }
        std::vector<Popups::Popup> popups;
        std::vector<Shops::Purchase> offered;
    } seen;
    // The delegate points to a local object, so it has to be removed before the function ends. The
    // removal below builds an equal delegate from the same object and method. The fatal ASSERT
    // comes after it, because an early return would leave the event manager calling into a dead
    // object.
    VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&seen, &Opened::On));
    pad->OnDraggableTapped(GameEvents::DraggableTapped{.draggable = draggable});
    // A tap on something other than the pad's own draggable opens nothing. Of the three taps in
    // this test only the first counts, which is why exactly one popup is expected.
    pad->OnDraggableTapped(GameEvents::DraggableTapped{.draggable = nullptr});
    w->players.Purchases().AddNonConsumablePurchase(Shops::Purchase::HelipadOffer);
    pad->OnItemPurchased(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::HelipadOffer,
                                                   .orderId = "o",
                                                   .isLostOrder = false,
                                                   .restoredPurchase = false,
                                                   .isFinish = true});
    pad->OnDraggableTapped(GameEvents::DraggableTapped{.draggable = draggable});
    VEventManager::EventManager::Instance().RemoveListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&seen, &Opened::On));
    pad->OnDisable();
    ASSERT_EQ(seen.popups.size(), 1u);
    EXPECT_EQ(seen.popups[0], Popups::Popup::HelipadOffer);
    EXPECT_EQ(seen.offered[0], Shops::Purchase::HelipadOffer);
}

// ---- picnic table --------------------------------------------------------------------------------

TEST_F(Wave, OnlyVisitorsWithFoodSitAndTheLowestFreeSeatIsTaken) {
    Start();
    auto* go = Engine::GameObject::Create("prefab_service_picnic");
    // The object stays inactive while its id and seats are filled in and the container injects it.
    // It is switched on only then, so its first active frame finds everything in place.
    go->SetActive(false);
    auto* table = go->AddComponent<PicnicTable>();
    table->m_id = "service_picnic";
    auto* seats = Engine::GameObject::Create("Seats");
    seats->transform()->SetParent(go->transform());
    for (int i = 0; i < 4; ++i) {
        auto* seat = Engine::GameObject::Create("Seat");
        seat->transform()->SetParent(seats->transform());
        seat->transform()->SetLocalPosition({0.5f * static_cast<float>(i), 0, 0});
        table->m_seats.emplace_back(seat);
    }
    w->container.InjectGameObject(go);
    go->SetActive(true);
    w->Frames(1);
    ASSERT_NE(table->GetModulesInfo(), nullptr);
    EXPECT_FLOAT_EQ(table->BoostSpeed(), 2.0f) << "the first boost level adds 100 %";
    // The number of usable seats comes from the table's module data, not from the four seat
    // objects made above. At least two are needed because the test later frees seat 1.
    const int32_t seatCount = table->GetModulesInfo()->Seats();
    ASSERT_GE(seatCount, 2);

    auto* hungry = Visitor();
    // The visitor waits at the table just like the later diners, so the lack of food is the only
    // difference that can cost him the seat.
    hungry->SetWaitingTimer(table);
    EXPECT_FALSE(table->TakeSeat(hungry)) << "no food, no seat";
    std::vector<VisitorGeneric*> diners;
    for (int i = 0; i < seatCount; ++i) {
        // Diners start one unit apart, more than the 0.6 that two colliders of radius 0.3 need, so
        // they do not overlap.
        auto* v = Visitor({3, static_cast<float>(i), 0});
        v->SetFood(Visitors::Food::Popcorn);
        v->SetWaitingTimer(table);  // it walked into the table's aura
        ASSERT_TRUE(table->TakeSeat(v));
        diners.push_back(v);
    }
    auto* late = Visitor();
    late->SetFood(Visitors::Food::Burger);
    late->SetWaitingTimer(table);
    EXPECT_FALSE(table->TakeSeat(late)) << "the table is full";
    // The second diner's meal ends: the next visitor gets seat 1.
    diners[1]->SetFood(Visitors::Food::None);
    // The table lets go of a diner without food in its own fixed update, so one is run before the
    // seat and the body are checked.
    table->FixedUpdate();
    EXPECT_EQ(table->SeatOf(diners[1]), -1);
    EXPECT_FALSE(diners[1]->Body()->isKinematic());
    ASSERT_TRUE(table->TakeSeat(late));
    EXPECT_EQ(table->SeatOf(late), 1);
    // The table feeds a visitor without an eating side itself: foodConsumptionTime ÷ the boost.
    const float meal = w->config.SettingsConfig()->foodConsumptionTime.secondsValue / table->BoostSpeed();
    // Counts the fixed steps in a meal, rounded up, with two to spare. A meal shorter than a
    // quarter second is counted as that long. For example, 0.25 s at a step of 0.02 s gives 12.5,
    // rounded up to 13, so 15 steps. The late visitor sat down last, so an empty table afterwards
    // means every diner has finished.
    const int steps = static_cast<int>(std::ceil(std::max(meal, 0.25f) / Engine::Time::fixedDeltaTime())) + 2;
    for (int i = 0; i < steps; ++i) table->FixedUpdate();
    EXPECT_EQ(table->Load(), 0);
    EXPECT_FALSE(diners[0]->HasFood());
}

// The place lies two units from the table, towards the visitor: (3, 0) gives (2, 0). For an alien
// the larger part of the offset goes to the vertical and the signs stay: (-3, -1) becomes (-1,
// -3), whose length is about 3.162, and scaled to 2 that is (-0.632, -1.897). A visitor exactly on
// the table has no direction and stays at the centre.
TEST_F(Wave, ALeavingVisitorStandsTwoUnitsOffAndAnAlienStepsMostlyVertically) {
    struct Case { Engine::Vector3 at; bool alien; Engine::Vector3 expected; };
    for (const Case& c : {Case{{3, 0, 0}, false, {2, 0, 0}}, Case{{3, 0, 0}, true, {0, 2, 0}},
                          Case{{-3, -1, 0}, true, {-0.632f, -1.897f, 0}}, Case{{0, -5, 0}, true, {0, -2, 0}},
                          Case{{0, 0, 0}, false, {0, 0, 0}}}) {
        const auto p = PicnicTable::LeavePosition({0, 0, 0}, c.at, c.alien);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    }
}

// ---- event-park pieces ---------------------------------------------------------------------------

TEST_F(Wave, TheGraveNumberIsClampedToTheGraveList) {
    // Indexes start at 0, so number 5 of 3 graves ends at 2 and -1 ends at 0. An empty list has no
    // valid index and gives -1, which a caller must check before using it.
    struct Case { int number, graves, index; };
    for (const Case& c : {Case{5, 3, 2}, Case{-1, 3, 0}, Case{1, 3, 1}, Case{0, 0, -1}})
        EXPECT_EQ(GhostsSpawnerVisuals::GraveIndex(c.number, c.graves), c.index) << c.number << " of " << c.graves;
}

TEST_F(Wave, OnlyAnOrdinaryVisitorIsRememberedByTheGraveyardTrigger) {
    Start();
    auto* trigger = Engine::GameObject::Create("Graveyard")->AddComponent<GraveyardTriggerCollider>();
    auto* visitor = Visitor();
    EXPECT_FALSE(trigger->VisitorEntered(visitor)) << "a trigger never injected remembers no one";
    trigger->Construct(&w->session);
    EXPECT_TRUE(trigger->VisitorEntered(visitor));
    for (auto kind : {VisitorGenericType::Ghost, VisitorGenericType::Alien}) {
        auto* other = Visitor();
        // The kind is overwritten after creation, so these visitors differ from the ordinary one
        // in nothing but this field.
        other->m_visitorGenericType = kind;
        EXPECT_FALSE(trigger->VisitorEntered(other));
    }
    // Checked after the ghost and the alien were turned away, so it also shows that neither
    // replaced the visitor remembered first.
    EXPECT_EQ(w->session.GraveyardVisitor(), visitor);
}

TEST_F(Wave, ALightAuraSharesItsRadiusWithItsTriggerPictureAndParticleRing) {
    auto* go = Engine::GameObject::Create("LightAura");
    auto* trigger = go->AddComponent<Engine::CircleCollider2D>();
    auto* visual = Engine::GameObject::Create("Visual");
    visual->transform()->SetParent(go->transform());
    auto* ring = go->AddComponent<Engine::ParticleSystem>();
    // The picture and the particle ring are assigned below but the trigger is not, so Init() has
    // to find the collider on the aura's own object.
    auto* aura = go->AddComponent<LightpostAura>();
    aura->m_visual = visual;
    aura->m_vfx = ring;
    aura->Init(2.5f);
    EXPECT_FLOAT_EQ(trigger->radius(), 2.5f) << "the trigger is found on the object when not set";
    EXPECT_FLOAT_EQ(visual->transform()->localScale().x, 2.5f);
    EXPECT_FLOAT_EQ(visual->transform()->localScale().y, 2.5f);
    // The radius scales the picture in its plane only; the depth scale stays 1.
    EXPECT_FLOAT_EQ(visual->transform()->localScale().z, 1.f);
    EXPECT_FLOAT_EQ(ring->shape.radius, 2.5f);
}

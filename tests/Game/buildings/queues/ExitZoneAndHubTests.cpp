// Exit zones (held riders, the release line, one release per physics step,
// a lost line head, kick-all) and the ride hub (refusal signs and their
// cooldowns, the upgrade notice, the wrap, the income label, emptying).
#include "Engine/Assets/Catalogue.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/services/sceneutils/IncomeAnimation.h"
#include "Engine/Render/TextRenderer.h"
#include "Game/config/Buildings.h"
#include "Game/config/Settings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "tests/Game/buildings/queues/QueueFixture.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using namespace Bustlefield::ParkBuildings::Testing;
using Visitors::VisitorGeneric;

namespace {

// The exit path is an ordinary QueueController with other flags, joined to one ExitZone. Both live
// in the world that the base SetUp resets, so these raw pointers hold for a single test.
class Exit : public QueueWorld {
protected:
    void SetUp() override {
        QueueWorld::SetUp();
        // Length 0 is only a starting value: the zone's first frame replaces it, after which the
        // last slot of this 3.5 long line is 2.
        path = Queue({{0, 0, 0}, {3.5f, 0, 0}}, 1.0f, 0);
        path->m_isAttractionQueue = false;
        path->m_processOnCloseState = true;
        path->m_rejectVisitors = false;
        // Queue() gave the path the ride's own id; the suffix makes it ride_1_exit, so the ride's
        // waiting line and its exit are told apart.
        path->SetQueueId(ride->id + "_exit");
        zone = Engine::GameObject::Create("Exit")->AddComponent<ExitZone>();
        zone->m_queue = path;
        Frames(1);  // the zone's first frame sets the exit path's length
    }
    // A rider let off the ride: hidden, outside any queue.
    VisitorGeneric* Rider() {
        // At y -5 the rider stands off the exit path, which runs along y 0, so finding it at slot
        // 0 later can only be the work of a release.
        auto* v = Visitor({0, -5, 0});
        return v;
    }

    QueueController* path = nullptr;
    ExitZone* zone = nullptr;
};

}  // namespace

// A rider whose mood fits the filter stays in Visitors() until ReleaseVisitors, while one that
// does not fit goes straight into the release line. Both are hidden meanwhile, so being inactive
// does not tell them apart; which list they are in does.
TEST_F(Exit, RidersFittingTheFilterAreHeldAndTheOthersLeaveFirstOnePerStep) {
    ASSERT_EQ(path->LastSlot(), 2);
    VModules::GameConfiguration::ConfigLoader::Buildings row;
    row.id = "ride_1";
    row.criticalEmotionsFilter = {Visitors::EmotionCriticalState::Laughing};
    auto mood = MoodData(row);
    // The zone gets a plain pointer and the test keeps ownership, so the mood data stays in a
    // local for as long as riders are added and released.
    zone->InitMoodData(mood.get());
    auto* happy = Rider();
    happy->GetMood()->AddValue(Visitors::MoodComponent::Fun, 0);  // the first addition of a visit is capped
    happy->GetMood()->AddValue(Visitors::MoodComponent::Fun, 100);
    auto* plain = Rider();
    zone->AddVisitor(happy);
    zone->AddVisitor(plain);
    EXPECT_FALSE(happy->gameObject()->activeSelf());
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    ASSERT_EQ(zone->Visitors().size(), 1u);
    EXPECT_EQ(zone->Visitors()[0].Get(), happy);

    // One step is enough for the plain rider: it is shown again, put on slot 0 and reported as
    // exited, all within this call.
    zone->Step();
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_EQ(exited[0], plain);
    EXPECT_TRUE(plain->gameObject()->activeSelf());
    EXPECT_NEAR(plain->transform()->position().x, path->GetSlotPosition(0).x, 1e-4);
    EXPECT_EQ(zone->ReleaseLineLength(), 0u);

    // The held rider leaves with the next release.
    zone->ReleaseVisitors();
    // The held list empties at once, but the rider itself comes out on a physics step. The loop
    // therefore runs frames and gives up after 120 of them, 2 seconds at 1/60 each.
    EXPECT_TRUE(zone->Visitors().empty());
    for (int i = 0; i < 120 && exited.size() < 2; ++i) Frames(1);
    ASSERT_EQ(exited.size(), 2u);
    EXPECT_EQ(exited[1], happy);
}

// A release needs slot 0 of the exit path to be free. No frame runs between the two steps, so the
// first rider cannot have walked on, and the second must stay hidden in the line, neither dropped
// nor let out on top of the first.
TEST_F(Exit, WhileTheExitPathsFirstSlotIsBusyTheLineWaitsAndSkipsNobody) {
    auto* first = Rider();
    auto* second = Rider();
    zone->AddToReleaseQueue(std::vector<VisitorGeneric*>{first, second});
    zone->Step();
    zone->Step();  // slot 0 is still taken by the first
    ASSERT_EQ(exited.size(), 1u);
    EXPECT_EQ(zone->ReleaseLineLength(), 1u);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    // Once the first walked on, the second follows; at the end of the path they go back into the park.
    for (int i = 0; i < 240 && exited.size() < 2; ++i) Frames(1);
    ASSERT_EQ(exited.size(), 2u);
    EXPECT_EQ(exited[1], second);
    // Four seconds of frames let both walk the whole path; then neither counts as queued and the
    // path's load is back to 0.
    Frames(240);
    EXPECT_FALSE(first->IsQueued());
    EXPECT_FALSE(second->IsQueued());
    EXPECT_EQ(path->QueueLoad(), 0);
}

// The line may outlive the riders in it, so each step has to check its head before using it. A
// head that is gone is dropped and the next rider is let out in the same step: one Step() gives
// one exit and an empty line.
TEST_F(Exit, ALineHeadThatNoLongerExistsIsDroppedInsteadOfBlockingTheZone) {
    struct Case {
        const char* name;
        void (*lose)(VisitorGeneric*);
    };
    const Case cases[] = {
        {"destroyed", [](VisitorGeneric* v) { Engine::GameObject::DestroyImmediate(v->gameObject()); }},
        {"taken again for another visit", [](VisitorGeneric* v) { v->gameObject()->SetActive(true); }},
    };
    for (const auto& c : cases) {
        // The fixture only ever appends to this list, so it is cleared for each case to make the
        // count of one exit mean this case alone.
        exited.clear();
        auto* lost = Rider();
        auto* next = Rider();
        zone->AddToReleaseQueue(lost);
        zone->AddToReleaseQueue(next);
        c.lose(lost);
        zone->Step();
        ASSERT_EQ(exited.size(), 1u) << c.name;
        EXPECT_EQ(exited[0], next) << c.name;
        EXPECT_EQ(zone->ReleaseLineLength(), 0u) << c.name;
        // The rider let out walks off the path here; otherwise slot 0 would still be taken when
        // the next case steps the zone.
        Frames(240);
    }
}

// Covers the three places a rider can be: held in the zone, waiting in the release line and
// walking on the exit path. All three must be popped, yet the exit count stays at 1, from the
// rider let out before the kick.
TEST_F(Exit, KickingAllPopsHeldAndWaitingRidersWithoutShowingThem) {
    auto* held = Rider();
    auto* waiting = Rider();
    auto* walking = Rider();
    zone->AddToReleaseQueue(walking);
    zone->Step();  // on the exit path
    ASSERT_EQ(exited.size(), 1u);
    // No mood data was given to this zone, and without it AddVisitor holds the rider instead of
    // lining it up for release.
    zone->AddVisitor(held);
    zone->AddToReleaseQueue(waiting);
    zone->KickAllVisitors();
    EXPECT_TRUE(WasPopped(held));
    EXPECT_TRUE(WasPopped(waiting));
    EXPECT_TRUE(WasPopped(walking));
    EXPECT_EQ(exited.size(), 1u);
    EXPECT_TRUE(zone->Visitors().empty());
    EXPECT_EQ(zone->ReleaseLineLength(), 0u);
    EXPECT_EQ(path->QueueLoad(), 0);
    // One more step shows that no entry was left behind that could still let a kicked rider out.
    zone->Step();
    EXPECT_EQ(exited.size(), 1u);
}

// The helmet is put on by hand, so the test does not hang on the ride's chance roll; the step that
// lets the rider out must also take it off, before any walking.
TEST_F(Exit, LeavingTakesTheHelmetOff) {
    ride->helmetChance = 100;
    auto* v = Rider();
    v->SetVRHelmet(true);
    zone->AddToReleaseQueue(v);
    zone->Step();
    EXPECT_FALSE(v->HasVRHelmet());
}

namespace {

// A hub put together by hand with its sign as a child object. Time for the sign and its cooldowns
// is moved by calling Tick directly, without running frames, so the remaining cooldowns can be
// compared as exact numbers.
class Hub : public QueueWorld {
protected:
    void SetUp() override {
        QueueWorld::SetUp();
        auto* go = Engine::GameObject::Create("Hub");
        hub = go->AddComponent<BuildingModule>();
        hub->Construct(config.get(), nullptr);
        hub->m_buildingId = "ride_1";
        auto* sign = Engine::GameObject::Create("Sign", go->transform());
        hub->noEnterSign = sign;
        hub->noEnterSignImage = sign->AddComponent<Engine::SpriteRenderer>();
        // The sign starts hidden, so SignShown() turns true only when the hub shows it.
        sign->SetActive(false);
        hub->noEnterSprites = {{NoEnterSignType::FullQueue, "Glyphs/26D4"}, {NoEnterSignType::NoFood, "Glyphs/1F6AB"}};
    }
    using Settings = VModules::GameConfiguration::ConfigLoader::Settings;
    // The settings belong to this test's own Config, which SetUp builds anew, so a switch changed
    // here does not carry over to the next test.
    Settings* MutableSettings() { return const_cast<Settings*>(config->SettingsConfig()); }
    bool SignShown() const { return hub->noEnterSign.Get()->activeSelf(); }
    // Lets the sign finish playing (cooldowns run by as much).
    void SignEnds() { hub->Tick(hub->noEnterSignDuration + 0.01f); }

    BuildingModule* hub = nullptr;
};

}  // namespace

// With the switch off, a full queue refusal neither shows the sign nor counts as playing, which is
// why the no-food sign can show right after it. The 30 seconds come from noFoodSignCooldown in the
// fixture's catalogue.
TEST_F(Hub, TheFullQueueSignNeedsItsSwitchWhileTheNoFoodSignDoesNot) {
    MutableSettings()->fullQueueSignActive = false;
    hub->ShowNoEnterSign(NoEnterSignType::FullQueue);
    EXPECT_FALSE(SignShown());
    EXPECT_FALSE(hub->IsNoEnterSignPlaying());
    hub->ShowNoEnterSign(NoEnterSignType::NoFood);
    EXPECT_TRUE(SignShown());
    ASSERT_NE(hub->noEnterSignImage->sprite(), nullptr);
    EXPECT_EQ(hub->noEnterSignImage->sprite()->name(), Engine::Sprite::Load("Glyphs/1F6AB")->name());
    EXPECT_NEAR(hub->NoFoodCooldown(), 30.0f, 1e-4);
    SignEnds();
    EXPECT_FALSE(SignShown());
}

// Two separate guards are at work: one sign at a time for the whole hub, and a cooldown for each
// kind. The cooldown starts when a sign is shown, here 20 for a full queue, and runs on while the
// sign plays.
TEST_F(Hub, RefusalsOfOneKindInsideItsCooldownShowTheSignOnce) {
    hub->ShowNoEnterSign(NoEnterSignType::FullQueue);
    ASSERT_TRUE(SignShown());
    EXPECT_NEAR(hub->FullQueueCooldown(), 20.0f, 1e-4);
    // While playing nothing else shows, not even the other kind.
    hub->ShowNoEnterSign(NoEnterSignType::NoFood);
    // A refusal swallowed by the playing sign must not start its own cooldown, or the no-food sign
    // would be blocked further down.
    EXPECT_NEAR(hub->NoFoodCooldown(), 0.0f, 1e-4);
    SignEnds();
    hub->ShowNoEnterSign(NoEnterSignType::FullQueue);
    EXPECT_FALSE(SignShown()) << "still cooling down";
    // The other kind has its own cooldown.
    hub->ShowNoEnterSign(NoEnterSignType::NoFood);
    EXPECT_TRUE(SignShown());
    SignEnds();
    // A full 20 seconds on top of the two signs already played is sure to use up what is left of
    // the full queue cooldown.
    hub->Tick(20.0f);
    hub->ShowNoEnterSign(NoEnterSignType::FullQueue);
    EXPECT_TRUE(SignShown());
}

// The evolve flag only chooses which sign is shown; show false or suppression hides both. The
// cases share one notice, so each also checks that the sign of the case before is switched off, as
// when {true, false} is followed by {true, true}.
TEST_F(Hub, TheUpgradeNoticeShowsOneSignAndNoneWhileSuppressed) {
    auto* go = Engine::GameObject::Create("Notice");
    auto* notice = go->AddComponent<BuildingUpgradeNotification>();
    auto* upgrade = Engine::GameObject::Create("Upgrade", go->transform());
    auto* evolve = Engine::GameObject::Create("Evolve", go->transform());
    notice->m_upgradeNotification = upgrade;
    notice->m_evolveNotification = evolve;
    hub->m_notification = notice;
    struct Case {
        bool show, evolve, suppress, upgradeSign, evolveSign;
    };
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, true, false}, {true, true, false, false, true},
        {false, true, false, false, false},  {true, false, true, false, false}, {true, true, true, false, false},
    };
    for (const auto& c : cases) {
        hub->SuppressNotification(c.suppress);
        hub->UpdateNotificationState(c.show, c.evolve);
        EXPECT_EQ(upgrade->activeSelf(), c.upgradeSign) << c.show << c.evolve << c.suppress;
        EXPECT_EQ(evolve->activeSelf(), c.evolveSign) << c.show << c.evolve << c.suppress;
    }
    hub->SuppressNotification(false);
    hub->UpdateNotificationState(true, false);
    // Changing the evolve state alone keeps the notice shown and swaps its sign.
    hub->UpdateEvolveState(true);
    EXPECT_FALSE(upgrade->activeSelf());
    EXPECT_TRUE(evolve->activeSelf());
}

// Amounts from a thousand up are shortened, so 1500 reads +1.5K while 999 stays whole. The label's
// height is the given point plus 2: y 4 becomes 6.
TEST_F(Hub, AnIncomeShowsItsShortFormTwoUnitsAboveThePoint) {
    auto* label = hub->PlayIncomeAnimation({3, 4, 0}, 1500);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "+1.5K");
    // The amount is drawn, not only kept: the label's world text shows it.
    ASSERT_NE(label->AmountRenderer(), nullptr);
    EXPECT_EQ(label->AmountRenderer()->text(), "+1.5K");
    EXPECT_TRUE(label->AmountRenderer()->gameObject()->activeInHierarchy());
    EXPECT_GT(label->AmountRenderer()->bounds().height, 0.f);
    EXPECT_NEAR(label->transform()->position().x, 3.0f, 1e-4);
    EXPECT_NEAR(label->transform()->position().y, 6.0f, 1e-4);
    auto* second = hub->PlayIncomeAnimation({0, 0, 0}, 999);
    EXPECT_EQ(second->Text(), "+999");
    EXPECT_EQ(second->AmountRenderer()->text(), "+999");
    // The label rises and goes back to its pool.
    Frames(120);
    // The label can still be read here because going back to the pool only makes it inactive and
    // does not destroy it.
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

// The hub keeps one wrap for each value of the last flag, so showing the same one again replaces
// it and a single hide is enough. WrapOf(true) staying null shows that the two are kept apart.
TEST_F(Hub, AWrapShownTwiceAndHiddenOnceLeavesNoneAndItsPlaceInactive) {
    Engine::Assets::Catalogue::RegisterPrefab("AttractionWrappingM", [](Engine::Transform* parent) {
        return Engine::GameObject::Create("Wrap", parent);
    });
    auto* place = Engine::GameObject::Create("Open", hub->transform());
    hub->AttractionWrappingReady(true, place->transform(), false);
    auto* first = hub->WrapOf(false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), place->transform());
    EXPECT_TRUE(place->activeSelf());
    hub->AttractionWrappingReady(true, place->transform(), false);
    EXPECT_NE(hub->WrapOf(false), first);
    EXPECT_EQ(hub->WrapOf(true), nullptr);
    hub->AttractionWrappingReady(false, place->transform(), false);
    EXPECT_EQ(hub->WrapOf(false), nullptr);
    EXPECT_FALSE(place->activeSelf());
}

// A removal counts only if both the id and the attraction category match: ride_2 fails on the id,
// the decoration on its category. An evolution is matched by its building id. No frame runs before
// the events, so the hub must be listening by then without one.
TEST_F(Hub, RemovingOrEvolvingItsRideEmptiesTheQueueAndTheExitZone) {
    auto* queue = StraightQueue(4, 3);
    auto* exitPath = Queue({{0, 0, 0}, {2.5f, 0, 0}}, 1.0f, 1);
    exitPath->m_isAttractionQueue = false;
    auto* zone = Engine::GameObject::Create("Exit")->AddComponent<ExitZone>();
    zone->m_queue = exitPath;
    hub->queueController = queue;
    hub->exitZone = zone;

    VModules::GameConfiguration::ConfigLoader::Buildings other, own, decoration;
    other.id = "ride_2";
    other.category = BuildingCategory::Attraction;
    own.id = "ride_1";
    own.category = BuildingCategory::Attraction;
    decoration.id = "ride_1";
    decoration.category = BuildingCategory::Decoration;

    auto* queued = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(queued));
    auto* rider = Visitor({0, 0, 0});
    zone->AddVisitor(rider);
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(
        GameEvents::BuildingRemoved{.buildings = &other, .building = nullptr, .slotIndex = 0, .onConflict = false});
    bus.Raise(GameEvents::BuildingRemoved{
        .buildings = &decoration, .building = nullptr, .slotIndex = 0, .onConflict = false});
    bus.Raise(GameEvents::EvolutionStarted{.buildingId = "ride_2", .evolution = nullptr, .actionTarget = nullptr});
    EXPECT_EQ(queue->QueueLoad(), 1);
    EXPECT_EQ(zone->Visitors().size(), 1u);

    bus.Raise(GameEvents::BuildingRemoved{.buildings = &own, .building = nullptr, .slotIndex = 0, .onConflict = false});
    EXPECT_EQ(queue->QueueLoad(), 0);
    EXPECT_TRUE(zone->Visitors().empty());
    EXPECT_TRUE(WasPopped(queued));
    EXPECT_TRUE(WasPopped(rider));

    // The removal has emptied the queue, so a new visitor is needed to see that the evolution
    // empties it too.
    auto* again = Visitor({1, 0, 0});
    ASSERT_TRUE(queue->AddVisitor(again));
    bus.Raise(GameEvents::EvolutionStarted{.buildingId = "ride_1", .evolution = nullptr, .actionTarget = nullptr});
    EXPECT_EQ(queue->QueueLoad(), 0);
}

// One receiver sits on a child and the other on an inactive grandchild, so the search must go
// deeper than one level and include hidden objects. The id is handed out in the hub's first frame,
// so both receivers have to be in place before it.
TEST_F(Hub, ItsFirstFrameHandsTheIdToEveryReceiverBelowIt) {
    struct Receiver : Engine::Behaviour, IBuildingIdReceiver {
        std::string id;
        const std::string& BuildingId() const override { return id; }
        void SetBuildingId(const std::string& buildingId) override { id = buildingId; }
    };
    auto* child = Engine::GameObject::Create("Part", hub->transform());
    auto* hidden = Engine::GameObject::Create("Hidden", child->transform());
    hidden->SetActive(false);
    auto* a = child->AddComponent<Receiver>();
    auto* b = hidden->AddComponent<Receiver>();
    Frames(1);
    EXPECT_EQ(a->id, "ride_1");
    EXPECT_EQ(b->id, "ride_1");
}

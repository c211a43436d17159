// The visitor spawners: the special quota of each group, the unlocked and
// recruited kinds, the population cap, the schedule and its switches, the
// spawn-delay check, the late-woken spawner and the debug spawner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/core/DebugEditorKeys.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "Game/visitors/spawning/VisitorsSpawnState.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using Bustlefield::Visitors::Testing::FakeParks;
using Bustlefield::Visitors::Testing::FakePlayer;
using Engine::GameObject;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

// A template whose visitors carry its name, so a test can tell the kinds apart.
ObjectPool::Template Kind(const std::string& name) {
    // The name is captured by value because the prefab calls this lambda long after Kind() has
    // returned. The same name forms the address, as in "Test/Kid", which the unlock test compares.
    return std::make_shared<Engine::Assets::Prefab>("Test/" + name, [name](Engine::Transform* parent) {
        auto* go = GameObject::Create(name, parent);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Visitor>();
        return go;
    });
}

// Tests move time by calling Step() with chosen seconds, so they can count visitors exactly;
// frames are run only where the world itself has to catch up.
class Spawning : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        ObjectPool::Clear();
        // The remote flags and the debug key are static and outlive a test, so they are put back
        // to their defaults both here and in TearDown.
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
        DebugEditorKeys::DEBUG_VISITOR_SPAWN = false;
        parks.SetPark("main", {"A"}, {"B"});
        crowd = GameObject::Create("Visitors");
    }
    void TearDown() override {
        ObjectPool::Clear();
        Engine::World::Instance().Reset();
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
        DebugEditorKeys::DEBUG_VISITOR_SPAWN = false;
    }

    // A spawner as the level builds it: switched off, its fields written, injected, then switched on.
    template <class S = VisitorSpawner>
    S* Spawner(std::vector<std::pair<std::string, ObjectPool::Template>> specials = {}, bool useSpecials = true) {
        auto* go = GameObject::Create("Spawner");
        go->SetActive(false);
        auto* s = go->AddComponent<S>();
        s->m_parentContainer = crowd;
        s->m_object = SpawnTemplate("Test/Regular", regular);
        s->hasUseOtherObjects = useSpecials;
        // With no spread the schedule is exact. The timer starts at 0.1, so Step(0.25) takes it to
        // -0.15, and two spawns of 0.1 each bring it back to 0.05: two visitors. Many counts below
        // rest on this.
        s->m_spawnDelay = 0.1f;
        s->m_spawnSpread = 0;
        s->m_spawnGroup = 5;
        s->m_spawnGroupDelay = 3;
        s->m_maxPopulation = 50;  // the entrance spawner replaces it
        // Filled in before the object is switched on, because waking is when the unlocked ids are
        // matched against these entries.
        for (auto& [id, t] : specials) s->m_specialVisitors.push_back({id, SpawnTemplate("Test/" + id, t)});
        s->Construct(nullptr, &levelManager, &parks, nullptr, &player, nullptr, &state);
        go->SetActive(true);
        return s;
    }
    // The kinds of the visitors in the park, in spawn order.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (auto* child : crowd->transform()->children()) out.push_back(child->gameObject()->name());
        return out;
    }
    // The spawner stays idle until this is raised. A test that leaves it out has to expect an
    // empty park, unless the spawn state has already heard it.
    static void Placed() { EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"}); }

    ObjectPool::Template regular = Kind("Regular");
    GameObject* crowd = nullptr;
    FakeParks parks;
    FakePlayer player;
    // Tests read CurrentNumOfVisitors from this manager to see the population that the spawner
    // reports to the level.
    ParksSystem::ParkLevelManager levelManager{ParksSystem::ParkLevelManager::Dependencies{}};
    // Passive in most tests; only the late-woken one calls Initialize and Dispose on it.
    VisitorsSpawnState state;
};

}  // namespace

TEST(SpecialQuota, IsTheTunedShareOfTheGroupAndAtLeastOne) {
    struct Case {
        float percent;
        int group;
        int quota;
    };
    // Fractions are cut, not rounded: 30% of 5 is 1.5 and gives 1, while 40% of 5 gives 2. At 0%
    // the minimum of one still applies.
    for (const Case& c : {Case{20, 5, 1}, Case{0, 5, 1}, Case{60, 10, 6}, Case{40, 5, 2}, Case{30, 5, 1}, Case{100, 5, 5}})
        EXPECT_EQ(VisitorSpawner::SpecialQuota(c.percent, c.group), c.quota) << c.percent << "% of " << c.group;
}

TEST_F(Spawning, TheFirstVisitorsOfEveryGroupAreSpecialWhenKindsAreUnlocked) {
    Qn::GlobalDate::checkNetData.specialVisitor = 40;  // two of a group of five
    player.progress.unlockVisitor = std::vector<std::string>{"Kid"};
    auto* s = Spawner({{"Kid", Kind("Kid")}});
    Placed();
    // The first step brings five visitors, the next uses up the cooldown, and a later one brings
    // the second five. The limit of ten passes keeps the test from hanging if nothing spawns.
    for (int i = 0; i < 10 && static_cast<int>(Kinds().size()) < 10; ++i) s->Step(3.0f);  // each step: a group, or its cooldown
    // 40% of five is two, so each group opens with two Kids. The order matters: the quota is used
    // at the start of the group, not spread over it.
    const std::vector<std::string> expected{"Kid", "Kid", "Regular", "Regular", "Regular",
                                            "Kid", "Kid", "Regular", "Regular", "Regular"};
    EXPECT_EQ(Kinds(), expected);
    EXPECT_EQ(s->GroupsSpawned(), 2);
    EXPECT_EQ(levelManager.CurrentNumOfVisitors, 10);
}

TEST_F(Spawning, WithoutUnlockedKindsEveryVisitorIsRegular) {
    for (bool useSpecials : {true, false}) {
        // Each pass begins with an emptied world and pool, so visitors of the first pass are not
        // counted in the second.
        SetUp();
        auto* s = Spawner({{"Kid", Kind("Kid")}}, useSpecials);
        Placed();
        // From 0.1 the timer falls to -0.35, and four spawns bring it to 0.05. Four stays below
        // the group size, so no cooldown gets in the way.
        s->Step(0.45f);
        EXPECT_EQ(Kinds(), std::vector<std::string>(4, "Regular")) << useSpecials;
    }
}

TEST_F(Spawning, TheUnlockListSkipsTheRemoteGatedKindWhileItsFlagIsOff) {
    // Of the three ids only Kid gets through at first: Pimrofan waits for its flag and NoTemplate
    // has no matching entry.
    player.progress.unlockVisitor = std::vector<std::string>{"Pimrofan", "Kid", "NoTemplate"};
    // Kid is listed first here but second in the save, so the order checked at the end shows which
    // of the two lists decides.
    const std::vector<std::pair<std::string, ObjectPool::Template>> specials{{"Kid", Kind("Kid")},
                                                                            {"Pimrofan", Kind("Pimrofan")}};
    auto* off = Spawner(specials);
    ASSERT_EQ(off->m_objects.size(), 1u);
    EXPECT_EQ(off->m_objects[0].address(), "Test/Kid");
    // The 50 written by the helper has been replaced by the spawner's own limit.
    EXPECT_EQ(off->m_maxPopulation, VisitorSpawner::kMaxPopulation);

    Qn::GlobalDate::checkNetData.pimrofan = true;
    // A second spawner is built because the kinds are chosen while one wakes up.
    auto* on = Spawner(specials);
    ASSERT_EQ(on->m_objects.size(), 2u);
    EXPECT_EQ(on->m_objects[0].address(), "Test/Pimrofan");  // in the save's order
    EXPECT_EQ(on->m_objects[1].address(), "Test/Kid");
}

TEST_F(Spawning, ARecruitedKindComesFirstUntilTheGroupsQuotaIsUsed) {
    Qn::GlobalDate::checkNetData.specialVisitor = 40;
    player.progress.unlockVisitor = std::vector<std::string>{"Kid"};
    // All three have templates but only Kid is unlocked, so Alien and VipVisitor can join solely
    // through the recruitment event.
    auto* s = Spawner({{"Kid", Kind("Kid")}, {"Alien", Kind("Alien")}, {"VipVisitor", Kind("VipVisitor")}});
    auto recruit = [](const char* id) {
        EventManager::Instance().Raise(GameEvents::RecruitmentNewVisitorEvent{.visitorId = id});
    };
    recruit("VipVisitor");  // bought, never recruited
    recruit("Ghost");       // no entry
    recruit("Kid");         // already mixed in
    // None of the three events above adds an entry: one kind is excluded, one is unknown and one
    // would be a duplicate.
    ASSERT_EQ(s->m_objects.size(), 1u);
    recruit("Alien");
    ASSERT_EQ(s->m_objects.size(), 2u);
    Placed();
    s->Step(0.25f);  // two visitors: the quota of this group
    // Both places of the quota go to the newly recruited Alien, although Kid is unlocked too.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Alien", "Alien"}));
    // -1 means that no recruited kind is waiting to be put first any more.
    EXPECT_EQ(s->mustCreatSpecialVisitor, -1);
}

TEST_F(Spawning, AFullParkTakesNoMoreVisitors) {
    auto* s = Spawner();
    // Plain objects without a Visitor component are enough, because the population is the number
    // of children in the container.
    for (int i = 0; i < VisitorSpawner::kMaxPopulation; ++i) GameObject::Create("Visitor", crowd->transform());
    Placed();
    s->Step(1.0f);
    EXPECT_EQ(crowd->transform()->childCount(), VisitorSpawner::kMaxPopulation);
    EXPECT_EQ(levelManager.CurrentNumOfVisitors, VisitorSpawner::kMaxPopulation);
    EXPECT_TRUE(s->ParkFull(false));
    // A refused attempt does not count towards the group, so the group can still fill up once
    // there is room.
    EXPECT_EQ(s->SpawnedGroupObjects, 0);
    // That makes -0.8. Had the step gone on trying at every interval, the timer would have climbed
    // back to about zero or above.
    EXPECT_NEAR(s->SpawnTimer, 0.1f - 1.0f + 0.1f, 1e-5);  // the failed attempt used one interval, and the step ended
}

// Visitors also leave between spawns (a removed ride recycles its riders): the
// level's count follows the crowd, so the park-full check reads the real one.
TEST_F(Spawning, TheLevelsCountFollowsTheCrowdWhenVisitorsLeaveBetweenSpawns) {
    auto* s = Spawner();
    Placed();
    for (int i = 0; i < 10 && crowd->transform()->childCount() < 10; ++i) s->Step(3.0f);
    ASSERT_EQ(levelManager.CurrentNumOfVisitors, 10);
    // Collected first and recycled afterwards, because recycling takes a visitor out of the very
    // list of children being walked.
    std::vector<Visitor*> leaving;
    for (auto* child : crowd->transform()->children())
        if (leaving.size() < 4) leaving.push_back(child->gameObject()->GetComponent<Visitor>());
    for (auto* v : leaving) ObjectPool::Recycle(v);
    ASSERT_EQ(crowd->transform()->childCount(), 6);
    // Nothing is spawned here; one frame is enough for the count to drop from ten to six.
    Engine::World::Instance().RunFrames(1);
    EXPECT_EQ(levelManager.CurrentNumOfVisitors, 6);
    // The check reads the crowd at once, without a frame between: six was
    // full, five is not.
    s->m_maxPopulation = 6;
    ObjectPool::Recycle(crowd->transform()->children().front()->gameObject()->GetComponent<Visitor>());
    EXPECT_FALSE(s->ParkFull(false));
    // No frame has run since the last visitor left, so it was the ParkFull call that brought the
    // count down to five.
    EXPECT_EQ(levelManager.CurrentNumOfVisitors, 5);
}

TEST_F(Spawning, TheScheduleWaitsForThePlacedBuildingsAndFollowsTheParksSwitches) {
    auto* s = Spawner();
    // This second is not saved up either: after the buildings are placed, 0.25 seconds bring two
    // visitors and not a dozen.
    s->Step(1.0f);
    EXPECT_TRUE(Kinds().empty());  // buildings not placed yet
    Placed();
    s->Step(0.25f);
    EXPECT_EQ(Kinds().size(), 2u);
    EventManager::Instance().Raise(GameEvents::ParkStoppedEvent{
        .parkId = "main", .popupToWaitClosing = Popups::Popup{}, .exitPlayerSession = false});
    // While the park is stopped the time is dropped as well, and the timer keeps the 0.05 it had.
    s->Step(1.0f);
    EXPECT_EQ(Kinds().size(), 2u);
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    // 0.05 - 0.35 is -0.30, which allows the three visitors that were missing from the group.
    s->Step(0.35f);  // the group of five completes, then the cooldown holds
    EXPECT_EQ(Kinds().size(), 5u);
    EXPECT_FLOAT_EQ(s->SpawnGroupCooldown, 3);
    // Leaves 0.1 of the cooldown.
    s->Step(2.9f);
    EXPECT_EQ(Kinds().size(), 5u);
    s->Step(0.2f);  // the cooldown ends; this step only finishes it
    EXPECT_EQ(Kinds().size(), 5u);
    s->Step(0.1f);
    EXPECT_GT(Kinds().size(), 5u);

    // A whole group at once when spawning immediately (the pre-population spawner).
    s->SpawnGroupCooldown = 0;
    // The state is set by hand to the start of a new group with a spawn due at once, so that only
    // the immediate mode is tested.
    s->SpawnedGroupObjects = 0;
    s->m_spawnImmediately = true;
    s->SpawnTimer = 0;
    const size_t before = Kinds().size();
    // Far less than one spawn delay, yet the whole group of five arrives.
    s->Step(0.02f);
    EXPECT_EQ(Kinds().size(), before + 5);
}

TEST_F(Spawning, LeavingTheParkPurgesTheRegularPoolOfASpawnerWithoutSpecials) {
    auto* s = Spawner({}, false);
    Placed();
    s->Step(0.25f);
    ASSERT_EQ(Kinds().size(), 2u);
    const auto id = ObjectPool::TemplateId(regular);
    // Makes sure that there is a pool to lose; otherwise the check after the event would pass
    // without proving anything.
    ASSERT_TRUE(ObjectPool::HasPool(id));
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_FALSE(ObjectPool::HasPool(id));
    s->Step(1.0f);
    // A frame runs before the count so that the two earlier visitors have left the container as
    // well.
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(Kinds().empty());
}

TEST_F(Spawning, ASpawnDelayNotAboveItsSpreadIsRefused) {
    auto* s = Spawner();
    struct Case {
        float delay, spread;
        bool taken;
    };
    // The delay has to be strictly greater than the spread, so 0.1 with 0.1 and 0 with 0 are both
    // refused.
    for (const Case& c : {Case{0.1f, 0.1f, false}, Case{0.05f, 0.2f, false}, Case{0, 0, false}, Case{0.5f, 0.2f, true}}) {
        Engine::Log::Capture log;
        // Known values before every call: after a refusal the delay must still be 1.
        s->m_spawnDelay = 1;
        s->m_spawnSpread = 0;
        s->SetSpawnDelay(c.delay, c.spread);
        bool refused = false;
        for (auto& line : log.Lines()) refused |= line.text.find("[Configs]: Spawn delay is too low") != std::string::npos;
        EXPECT_EQ(refused, !c.taken) << c.delay << "/" << c.spread;
        EXPECT_FLOAT_EQ(s->m_spawnDelay, c.taken ? c.delay : 1) << c.delay << "/" << c.spread;
        // An accepted call also sets the timer, somewhere from delay to delay plus spread: 0.5 to
        // 0.7 in the last case.
        if (c.taken) {
            EXPECT_GE(s->SpawnTimer, c.delay);
            EXPECT_LE(s->SpawnTimer, c.delay + c.spread);
        }
    }
}

TEST_F(Spawning, ASpawnerSwitchedOnAfterTheBuildingsWerePlacedStillSpawns) {
    // The state has to be listening before the event is raised, since the spawner does not exist
    // yet and cannot hear it.
    state.Initialize();
    Placed();  // heard by the level before the spawner wakes (a new player's first ride)
    auto* s = Spawner();
    // No second Placed() is needed: the spawner learns from the shared state that the buildings
    // are there.
    s->Step(0.25f);
    EXPECT_EQ(Kinds().size(), 2u);
    // A new level: the state forgets.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_FALSE(state.AllBuildingsPlaced());
    // Pairs with Initialize. The event manager lives on after this fixture and must not keep a
    // listener inside it.
    state.Dispose();
}

TEST_F(Spawning, TheDebugSpawnerSpawnsOneEachStepWhileItsKeyIsHeld) {
    auto* s = Spawner<DebugVisitorSpawner>();
    Placed();
    Engine::World::Instance().RunFrames(10);
    EXPECT_TRUE(Kinds().empty());
    DebugEditorKeys::DEBUG_VISITOR_SPAWN = true;
    const int before = static_cast<int>(Kinds().size());
    // Called directly, twice, with no time passing between: each call brings one visitor, whatever
    // the spawn delay says.
    s->FixedUpdate();
    s->FixedUpdate();
    EXPECT_EQ(static_cast<int>(Kinds().size()), before + 2);
}

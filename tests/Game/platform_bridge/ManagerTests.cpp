/*
 * Checks how the bridge's managers are found, created and lost, and how the timer, logging, child
 * search, Java calls and statistics behave around them. Instance() looks for a live manager, then
 * for an object with the class name, and creates one only if neither exists. CoreManager drives
 * TimerTask, whose task list is shared static state; several tests call HeartBeat directly to step
 * it without waiting for game time. Java traffic is recorded, so the statistics test reads back
 * the calls that a report caused.
 */
#include "BridgeFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Game/platform_bridge/Extend/Log.h"
#include "Game/platform_bridge/Extend/Sys.h"
#include "Game/platform_bridge/IStatisticsReports.h"

namespace A = Engine::Android;
using Qn::Extend::TimerTask;

namespace {

using Managers = BridgeTest;

TEST_F(Managers, EachManagerLivesOnAPersistentObjectNamedAfterItsClass) {
    auto* core = Qn::CoreManager::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(Qn::CoreManager::Instance(), core);
    EXPECT_EQ(core->gameObject()->name(), "CoreManager");
    EXPECT_EQ(core->gameObject()->sceneId(), Engine::World::PersistentSceneId);
    EXPECT_EQ(core->mTag, "Core");
    EXPECT_NE(core->mInterface, nullptr);
    EXPECT_EQ(Qn::TjManager::Instance()->gameObject()->name(), "TjManager");
    EXPECT_EQ(Qn::ToolManager::Instance()->mTag, "Tool");

    // Survives the scene of the moment going away.
    const int scene = Engine::World::Instance().CreateScene("Next");
    // The new scene becomes active before the old one is destroyed. The manager survives because
    // it belongs to the persistent scene, not to whichever scene was active when it was made.
    Engine::World::Instance().SetActiveScene(scene);
    Engine::World::Instance().DestroyScene(1);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Qn::CoreManager::Instance(), core);
}

TEST_F(Managers, AnExistingObjectOfThatNameReceivesTheComponent) {
    // The object exists before the first Instance() call, so the manager must attach to it instead
    // of creating a second object of the same name.
    auto* go = Engine::GameObject::Create("CoreManager");
    auto* core = Qn::CoreManager::Instance();
    EXPECT_EQ(core->gameObject(), go);
}

TEST_F(Managers, AfterItsObjectIsDestroyedNoManagerIsMadeAgain) {
    auto* core = Qn::CoreManager::Instance();
    Engine::GameObject::Destroy(core->gameObject());
    // Destroy takes effect when a frame runs, so the frame must pass before asking again. From
    // then on Instance() returns null, and callers have to cope with that.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Qn::CoreManager::Instance(), nullptr);
}

TEST_F(Managers, TwoActiveManagersLogMoreThanOneAndNothingIsCreated) {
    // Neither object carries the class name, so both managers are found by component. Instance()
    // reports the duplicate but still returns a manager; which of the two is left open here.
    Engine::GameObject::Create("A")->AddComponent<Qn::TjManager>();
    Engine::GameObject::Create("B")->AddComponent<Qn::TjManager>();
    Engine::Log::Capture capture;
    auto* found = Qn::TjManager::Instance();
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "More than 1!"));
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(Engine::GameObject::Find("TjManager"), nullptr);
}

TEST_F(Managers, BridgeLogLinesCarryThePrefix) {
    Engine::Log::Capture capture;
    // The three calls show different layouts: Debug joins tag and message with a space, while
    // Warning and InfoFormat put a level in front and a colon after the tag.
    Qn::Extend::Log::Debug("TAG", "hello");
    Qn::Extend::Log::Warning("W", "careful");
    Qn::Extend::Log::InfoFormat("F", "{} and {}", 1, "two");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "JVSDK: TAG hello");
    EXPECT_EQ(lines[1].text, "WARNING/JVSDK: JVSDK: W: careful");
    EXPECT_EQ(lines[1].level, Engine::Log::Level::Warning);
    EXPECT_EQ(lines[2].text, "INFO/JVSDK: JVSDK: F: 1 and two");
}

TEST_F(Managers, TimerTaskWithRepeatOneFiresOnceOnTheThirdTickThenGoes) {
    std::vector<int> fired;
    // The arguments are interval in ticks, callback, target name and repeat count. The callback
    // receives the repeats still left, so a single run passes 0.
    TimerTask::AddTask(3, [&](int n) { fired.push_back(n); }, "once", 1);
    TimerTask::HeartBeat();
    TimerTask::HeartBeat();
    EXPECT_TRUE(fired.empty());
    TimerTask::HeartBeat();
    EXPECT_EQ(fired, std::vector<int>{0});
    TimerTask::HeartBeat();
    TimerTask::HeartBeat();
    // A spent task stays listed through ticks 4 and 5 and is dropped when its next interval ends
    // on tick 6, without firing again. HaveTargetTask therefore does not mean that a call is still
    // due.
    EXPECT_TRUE(TimerTask::HaveTargetTask("once"));
    TimerTask::HeartBeat();
    EXPECT_FALSE(TimerTask::HaveTargetTask("once"));
    EXPECT_EQ(fired, std::vector<int>{0});
}

TEST_F(Managers, TimerTaskRepeatingForeverFiresEveryThirdTickAndPausedNever) {
    std::vector<int> forever;
    int paused = 0;
    // A repeat count of -1 is not counted down, so the callback gets -1 each time. Nine ticks at
    // an interval of 3 give three calls, while the paused task would have had nine.
    TimerTask::AddTask(3, [&](int n) { forever.push_back(n); }, "loop", -1);
    auto held = TimerTask::AddTask(1, [&](int) { ++paused; }, "held", -1);
    held->Pause();
    for (int i = 0; i < 9; ++i) TimerTask::HeartBeat();
    EXPECT_EQ(forever, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(paused, 0);
}

TEST_F(Managers, TimerTaskRemovingAnEarlierTaskStillBeatsEachTaskOncePerTick) {
    std::vector<std::string> fired;
    auto a = TimerTask::AddTask(5, [&](int) { fired.push_back("a"); }, "a", -1);
    auto b = TimerTask::AddTask(1, [&](int) { fired.push_back("b"); }, "b", -1);
    TimerTask::AddTask(1, [&](int) {
        fired.push_back("c");
        TimerTask::RemoveTask(a);  // shifts every later task one place down
    }, "c", -1);
    // Tasks beat from the newest to the oldest. With a, b, c in the list, c runs first and removes
    // a, which moves b to place 0 and c to place 1. The next step must reach b without beating c a
    // second time, hence the order c, b.
    TimerTask::HeartBeat();
    EXPECT_EQ(fired, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(b->cTime, 0);  // beat once and recycled, not beaten again
    EXPECT_EQ(a->cTime, 0);  // removed before its turn
    // Both tasks repeat forever and their callbacks refer to the local vector, so they are taken
    // out of the shared list before it goes away.
    TimerTask::RemoveTaskByTarget("b");
    TimerTask::RemoveTaskByTarget("c");
}

TEST_F(Managers, TimerTaskCountingDownAndRemovalByTarget) {
    std::vector<int> fired;
    // Three repeats pass 2, 1 and 0. The two extra ticks give the spent task time to leave the
    // list.
    TimerTask::AddTask(1, [&](int n) { fired.push_back(n); }, "n", 3);
    for (int i = 0; i < 5; ++i) TimerTask::HeartBeat();
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(TimerTask::HaveTargetTask("n"));

    auto first = TimerTask::AddTask(5, nullptr, "same", 1);
    TimerTask::AddTask(5, nullptr, "same", 1);
    // Removal by target takes away one task per call, the newest match: of the two named "same",
    // the first stays.
    TimerTask::RemoveTaskByTarget("same");
    ASSERT_EQ(TimerTask::taskList().size(), 1u);
    EXPECT_EQ(TimerTask::taskList()[0], first);

    // A task that removes itself from its own end function.
    TimerTask::Clear();
    // The callback captures this variable by reference, so it can be declared empty and filled by
    // AddTask, because the callback runs only on a later HeartBeat.
    std::shared_ptr<Qn::Extend::Task> self;
    int calls = 0;
    self = TimerTask::AddTask(1, [&](int) { ++calls; TimerTask::RemoveTask(self); }, "self", -1);
    TimerTask::HeartBeat();
    TimerTask::HeartBeat();
    EXPECT_EQ(calls, 1);
}

TEST_F(Managers, CoreManagerTicksTheTimerOncePerSecondOfGameTime) {
    // The manager must exist, since it is what turns frames into timer ticks.
    Qn::CoreManager::Instance();
    int fired = 0;
    TimerTask::AddTask(2, [&](int) { ++fired; }, "t", -1);
    Engine::World::Instance().SetManualFrameStep(0.25);
    // 18 frames of 0.25 s make 4.5 s, so the ticks fall at 1, 2, 3 and 4 s and an interval of 2
    // fires twice. The spare half second keeps the fourth tick off the edge.
    Engine::World::Instance().RunFrames(4 * 4 + 2);  // a little over four seconds
    EXPECT_EQ(fired, 2);
}

TEST_F(Managers, FindChildLooksAtDirectChildrenBeforeDeeperOnes) {
    auto* root = Engine::GameObject::Create("root");
    auto* a = Engine::GameObject::Create("a", root->transform());
    auto* deep = Engine::GameObject::Create("target", a->transform());
    auto* b = Engine::GameObject::Create("b", root->transform());
    EXPECT_EQ(Qn::Extend::Sys::FindChild(root->transform(), "target"), deep->transform());
    // Although added last, after the branch holding the deeper match, the direct child now wins. A
    // plain depth-first search would still return the deeper one.
    auto* direct = Engine::GameObject::Create("target", root->transform());
    EXPECT_EQ(Qn::Extend::Sys::FindChild(root->transform(), "target"), direct->transform());
    EXPECT_EQ(Qn::Extend::Sys::FindChild(root->transform(), "none"), nullptr);
    (void)b;
}

TEST_F(Managers, JavaCallsFallBackToTheActivityWhenTheBridgeClassIsMissing) {
    auto activity = std::make_shared<A::JavaMethodTable>("Activity");
    activity->Define("getChannel", [](const A::JavaArgs&) -> A::JavaValue { return std::string("from-activity"); });
    A::SetCurrentActivity(activity);
    Engine::Log::Capture capture;
    // Reset discards the current bridge, so the next Instance() repeats the class lookup against
    // the activity just set. Neither bridge class is defined, which gives one warning for each
    // name and sends getChannel to the activity.
    Qn::AndroidBridge::Reset();
    EXPECT_EQ(Qn::AndroidBridge::Instance().CallFun<std::string>("getChannel"), "from-activity");
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Warning, "can't find 'com.sorvant.game.AndroidBridge'"));
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Warning, "can't find 'androidx.appcompat.app.nat.vm.AB'"));

    A::SetCurrentActivity(nullptr);
    Qn::AndroidBridge::Reset();
    Qn::AndroidBridge::Instance();
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "AndroidManger curActivity is null !"));
    // Without an activity the call yields the zero value of its return type instead of failing.
    EXPECT_EQ(Qn::AndroidBridge::Instance().CallActivityFun<int32_t>("anything"), 0);
}

TEST_F(Managers, DicToMapGivesAHashMapInOrderOrANullArgument) {
    // An empty map and an absent one stay distinct on the Java side: the first becomes a map of
    // size 0, the second a null argument. Entries keep insertion order, so b stays ahead of a.
    auto empty = Qn::AndroidBridge::DicToMap(Qn::TextMap{});
    ASSERT_TRUE(std::holds_alternative<A::JavaMap>(empty));
    EXPECT_EQ(std::get<A::JavaMap>(empty).size(), 0u);
    EXPECT_TRUE(A::IsNull(Qn::AndroidBridge::DicToMap(std::nullopt)));
    auto two = std::get<A::JavaMap>(Qn::AndroidBridge::DicToMap(Qn::TextMap{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(two.entries[0].first, "b");
    EXPECT_EQ(two.entries[1].first, "a");
}

}  // namespace

namespace {

// The run's statistics sender makes the bridge's manager on its first report, not before, and
// drops a report once the manager is gone at the application's end, as the manager's callers did.
TEST_F(Managers, TheStatisticsSenderMakesTheManagerOnItsFirstReportAndDropsReportsAfterTheEnd) {
    Publisher();
    // Constructing the sender must not create the manager, which the lookup two lines further down
    // confirms.
    Qn::TjStatisticsReports reports;
    Qn::IStatisticsReports& sender = reports;
    EXPECT_EQ(Engine::GameObject::Find("TjManager"), nullptr);
    A::ClearCalls();
    sender.TJCustomEvent("self_buy", Qn::TextMap{{"item_id", "ride_carousel"}});
    ASSERT_NE(Engine::GameObject::Find("TjManager"), nullptr);
    auto call = OnlyCall("TJCustomEvent");
    EXPECT_EQ(A::AsString(call.args[0]), "self_buy");
    EXPECT_EQ(std::get<A::JavaMap>(call.args[1]).entries, (Qn::TextMap{{"item_id", "ride_carousel"}}));

    // The application ends: the manager's object goes, and later reports go nowhere.
    Engine::GameObject::DestroyImmediate(Engine::GameObject::Find("TjManager"));
    A::ClearCalls();
    sender.TJCustomEvent("app_home_show");
    sender.TjPayOnAccount("BF1");
    EXPECT_TRUE(Engine::Android::CallsTo("TJCustomEvent").empty());
    EXPECT_TRUE(Engine::Android::CallsTo("TJChargeResult").empty());
    EXPECT_EQ(Engine::GameObject::Find("TjManager"), nullptr);
}

TEST(ManagersAcrossWorlds, AFreshWorldGetsAFreshManager) {
    Engine::World::Instance().Reset();
    // This test has no fixture, so it clears any singleton state left by earlier tests itself.
    Qn::TjManager::ResetSingleton();
    auto* first = Qn::TjManager::Instance();
    ASSERT_NE(first, nullptr);
    // Only the world is reset here, without ResetSingleton. Instance() must notice the change and
    // neither return the old pointer nor treat the manager as gone for good, as it does when its
    // object is destroyed within one world.
    Engine::World::Instance().Reset();
    auto* second = Qn::TjManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "TjManager");
    Engine::World::Instance().Reset();
}

}  // namespace

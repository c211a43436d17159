// A building's mood data per event and its aura controller.
#include "MoodFixture.h"

#include <functional>
#include <utility>

namespace Bustlefield::Visitors::Testing {
namespace {

using MC = MoodComponent;
using Row = VModules::GameConfiguration::ConfigLoader::Buildings;

Row MakeRow(const std::string& id) {
    Row r;
    r.id = id;
    r.allowNoncritical = true;
    return r;
}

// A queue whose waiting adds 2 anger a second (the controller holds on to the data).
struct AngryQueue {
    explicit AngryQueue(const EmotionManager* manager) : data(manager) {
        Row row = MakeRow("toilet");
        row.whileQueueing = "Anger:2";
        data.Init(row, nullptr);
        queue.Init(&data);
    }
    // A visitor's mood comes into the aura and waits (held here, past the queue's end).
    VisitorMood* Come(std::unique_ptr<VisitorMood> mood) {
        queue.OnVisitorEnterTrigger(mood.get());
        moods.push_back(std::move(mood));
        return moods.back().get();
    }
    BuildingMoodData data;
    MoodController queue;
    std::vector<std::unique_ptr<VisitorMood>> moods;
};

TEST_F(MoodTest, TimeToGetAngry) {
    struct Case { const char* whileQueueing; float madTime; float seconds; };
    const Case cases[] = {
        {"", 0.0f, -1.0f},
        {"Anger:2", 0.0f, 50.0f},
        {"Anger:2", 2.0f, 100.0f},
        {"Fun:2", 0.0f, -1.0f},
        {"Anger:-2", 0.0f, -1.0f},
        {"Anger:1,Anger:3", 0.0f, 25.0f},
    };
    for (const auto& c : cases) {
        Row row = MakeRow("queue");
        row.whileQueueing = c.whileQueueing;
        BuildingMoodData data(manager.get());
        MoodModuleStats stats{0.0f, c.madTime, 0.0f};
        data.Init(row, c.madTime != 0.0f ? &stats : nullptr);
        EXPECT_FLOAT_EQ(data.TimeToGetAngry(), c.seconds) << c.whileQueueing << " mad " << c.madTime;
    }
}

TEST_F(MoodTest, ALongQueueGivesEachWaitingVisitorOneStepAndNoneToThoseThatLeft) {
    // Longer than the pass looks ahead, with visitors leaving from the front,
    // the middle and the back between steps.
    AngryQueue angry(manager.get());
    MoodController& queue = angry.queue;
    const auto& moods = angry.moods;
    for (int i = 0; i < 20; ++i) angry.Come(Mood());
    queue.UpdateQueuedVisitorsMood(0.5f);
    for (const auto& m : moods) EXPECT_FLOAT_EQ(m->GetValue(MC::Anger), 1.0f);

    queue.OnVisitorTriggerExit(moods[0].get());
    queue.OnVisitorServed(moods[9].get());
    queue.OnVisitorRejected(moods[19].get());
    queue.UpdateQueuedVisitorsMood(0.5f);
    queue.UpdateQueuedVisitorsMood(0.5f);
    EXPECT_EQ(queue.GetWaitingAmount(), 17u);
    for (int i = 0; i < 20; ++i) {
        const bool left = i == 0 || i == 9 || i == 19;
        EXPECT_FLOAT_EQ(moods[static_cast<size_t>(i)]->GetValue(MC::Anger), left ? 1.0f : 3.0f) << "visitor " << i;
    }
}

// One listed twice leaves one place per exit and every place when served; the
// count is right between steps, and a later pass skips only those gone.
TEST_F(MoodTest, ExitsBetweenStepsLeaveTheOthersWaitingInTheirOrder) {
    AngryQueue angry(manager.get());
    MoodController& queue = angry.queue;
    auto a = Mood(), b = Mood(), c = Mood();
    for (VisitorMood* m : {a.get(), b.get(), a.get(), c.get()}) queue.OnVisitorEnterTrigger(m);
    queue.OnVisitorTriggerExit(a.get());
    EXPECT_EQ(queue.GetWaitingAmount(), 3u);
    queue.OnVisitorTriggerExit(c.get());
    queue.OnVisitorTriggerExit(c.get());  // not listed any more: nothing
    queue.OnVisitorEnterTrigger(c.get());
    EXPECT_EQ(queue.GetWaitingAmount(), 3u);
    const auto stepGives = [&](float angerA, float angerB, float angerC) {
        queue.UpdateQueuedVisitorsMood(0.5f);
        EXPECT_FLOAT_EQ(a->GetValue(MC::Anger), angerA);
        EXPECT_FLOAT_EQ(b->GetValue(MC::Anger), angerB);
        EXPECT_FLOAT_EQ(c->GetValue(MC::Anger), angerC);
    };
    stepGives(1, 1, 1);

    queue.OnVisitorEnterTrigger(a.get());
    queue.OnVisitorServed(a.get());  // both of its places
    queue.OnVisitorTriggerExit(a.get());
    EXPECT_EQ(queue.GetWaitingAmount(), 2u);
    stepGives(1, 2, 2);
    queue.OnVisitorTriggerExit(b.get());
    queue.OnVisitorTriggerExit(c.get());
    EXPECT_EQ(queue.GetWaitingAmount(), 0u);
}

// Against a plain list of the entries: every way into and out of the list,
// with moods standing in it several times, a null mood among them, moods
// coming back after they left and a list disposed and filled again, for a
// few moods and for a crowd long enough that the list is closed up after
// many leave. Each step gives 0.1 anger per entry, so each mood's anger
// counts the entries it had; the list holds the entries in their order.
TEST_F(MoodTest, TheWaitingListAnswersAsAPlainListThroughEveryWayInAndOut) {
    for (const size_t crowd : {size_t{6}, size_t{40}}) {
        AngryQueue angry(manager.get());
        MoodController& queue = angry.queue;
        std::vector<std::unique_ptr<VisitorMood>> moods;
        for (size_t i = 0; i < crowd; ++i) moods.push_back(Mood());
        std::vector<VisitorMood*> expected;
        std::vector<float> anger(moods.size(), 0.0f);
        uint32_t seed = 2024;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
        for (int step = 0; step < 3000; ++step) {
            const size_t pick = next() % (moods.size() + 1);
            VisitorMood* m = pick < moods.size() ? moods[pick].get() : nullptr;
            switch (next() % 9) {
                case 0: case 1: case 2: case 3:
                    queue.OnVisitorEnterTrigger(m);
                    expected.push_back(m);
                    break;
                case 4: case 5:
                    queue.OnVisitorTriggerExit(m);
                    if (auto it = std::find(expected.begin(), expected.end(), m); it != expected.end()) expected.erase(it);
                    break;
                case 6:
                    queue.OnVisitorServed(m);
                    std::erase(expected, m);
                    break;
                case 7:
                    queue.OnVisitorRejected(m);
                    std::erase(expected, m);
                    break;
                default:
                    if (step % 500 != 0) break;
                    queue.Dispose();
                    queue.Init(&angry.data);
                    expected.clear();
                    break;
            }
            ASSERT_EQ(queue.GetWaitingAmount(), expected.size()) << "crowd " << crowd << " step " << step;
            ASSERT_EQ(queue.WaitingVisitors(), expected) << "crowd " << crowd << " step " << step;
            if (step % 50 != 0) continue;
            queue.UpdateQueuedVisitorsMood(0.05f);
            for (VisitorMood* w : expected)
                for (size_t i = 0; i < moods.size(); ++i)
                    if (moods[i].get() == w) anger[i] += 0.1f;
            for (size_t i = 0; i < moods.size(); ++i)
                ASSERT_FLOAT_EQ(moods[i]->GetValue(MC::Anger), anger[i]) << "crowd " << crowd << " mood " << i << " step " << step;
        }
    }
}

// Most of a long queue walks off one by one, from the front, the middle and
// the back, and some come back: the list is closed up on the way and those
// still waiting keep the order they came in.
TEST_F(MoodTest, AQueueMostlyLeftKeepsTheRestInTheOrderTheyCame) {
    AngryQueue angry(manager.get());
    MoodController& queue = angry.queue;
    const auto& moods = angry.moods;
    for (int i = 0; i < 40; ++i) angry.Come(Mood());
    queue.OnVisitorEnterTrigger(moods[7].get());  // a second place, at the back
    for (int i = 0; i < 40; ++i)
        if (i % 5 != 0) queue.OnVisitorTriggerExit(moods[static_cast<size_t>(i)].get());
    queue.OnVisitorEnterTrigger(moods[1].get());
    queue.OnVisitorTriggerExit(moods[20].get());
    const std::vector<VisitorMood*> waiting{moods[0].get(),  moods[5].get(),  moods[10].get(), moods[15].get(), moods[25].get(),
                                            moods[30].get(), moods[35].get(), moods[7].get(),  moods[1].get()};
    EXPECT_EQ(queue.WaitingVisitors(), waiting);
    EXPECT_EQ(queue.GetWaitingAmount(), 9u);
    queue.UpdateQueuedVisitorsMood(0.5f);
    for (int i = 0; i < 40; ++i) {
        const bool stays = std::find(waiting.begin(), waiting.end(), moods[static_cast<size_t>(i)].get()) != waiting.end();
        EXPECT_FLOAT_EQ(moods[static_cast<size_t>(i)]->GetValue(MC::Anger), stays ? 1.0f : 0.0f) << "visitor " << i;
    }
}

// A visitor's change during the pass sends others out and in: those listed
// when the pass began get this step whether they leave before or after their
// turn; one that comes in meanwhile waits for the next step.
TEST_F(MoodTest, LeavingOrComingDuringAPassCountsFromTheNextStep) {
    struct CallingVisitor : FakeVisitor {
        std::function<void()> onChange;
        void OnMoodValueChanged(MoodComponent, float) override {
            if (auto call = std::exchange(onChange, nullptr)) call();
        }
    };
    AngryQueue angry(manager.get());
    MoodController& queue = angry.queue;
    CallingVisitor caller;
    const auto& moods = angry.moods;
    for (int i = 0; i < 30; ++i) angry.Come(i == 3 ? Mood(&caller) : Mood());
    auto newcomer = Mood();
    caller.onChange = [&] {
        queue.OnVisitorTriggerExit(moods[20].get());
        queue.OnVisitorTriggerExit(moods[1].get());
        queue.OnVisitorEnterTrigger(newcomer.get());
        queue.OnVisitorTriggerExit(moods[3].get());
        for (int i = 6; i < 19; ++i) queue.OnVisitorRejected(moods[static_cast<size_t>(i)].get());
    };
    queue.UpdateQueuedVisitorsMood(0.5f);
    queue.UpdateQueuedVisitorsMood(0.5f);
    for (int i = 0; i < 30; ++i) {
        const bool left = i == 1 || i == 3 || (i >= 6 && i < 19) || i == 20;
        EXPECT_FLOAT_EQ(moods[static_cast<size_t>(i)]->GetValue(MC::Anger), left ? 1.0f : 2.0f) << "visitor " << i;
    }
    EXPECT_FLOAT_EQ(newcomer->GetValue(MC::Anger), 1.0f);
    EXPECT_EQ(queue.GetWaitingAmount(), 15u);
}

TEST_F(MoodTest, DisplayListSkipsUnknownAndAbsentNames) {
    Row row = MakeRow("carousel");
    row.displayEmotions = {"Fun", "Joy", "Cold", "Thrill"};
    BuildingMoodData data(manager.get());
    data.Init(row, nullptr);
    EXPECT_EQ(data.GetMoodComponentsToDisplay(), (std::vector<MC>{MC::Fun, MC::Thrill}));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "building carousel: displayEmotions name \"Joy\""));
    EXPECT_FALSE(log.Contains("\"Cold\""));  // a real component, just not in this park
}

TEST_F(MoodTest, AuraAppliesEachEventAtItsMoment) {
    manager->SetEmotionBoost(2.0f);
    Row row = MakeRow("fountain");
    row.onEnter = "Fun:3";
    row.whileQueueing = "Fun:2";
    row.onService = "Fun:10";
    row.onStopService = "Anger:5";
    BuildingMoodData data(manager.get());
    data.Init(row, nullptr);

    MoodController decoration;
    decoration.Init(&data);
    decoration.SetIsDecorationBuilding(true);
    auto a = Mood();
    decoration.OnVisitorEnterTrigger(a.get());
    EXPECT_FLOAT_EQ(a->GetValue(MC::Fun), 6.0f);  // boosted ×2
    decoration.UpdateQueuedVisitorsMood(1.0f);
    EXPECT_FLOAT_EQ(a->GetValue(MC::Fun), 8.0f);  // not boosted
    decoration.OnVisitorServed(a.get());
    EXPECT_FLOAT_EQ(a->GetValue(MC::Fun), 18.0f);
    decoration.UpdateQueuedVisitorsMood(1.0f);  // served: no longer queueing
    EXPECT_FLOAT_EQ(a->GetValue(MC::Fun), 18.0f);
    EXPECT_EQ(decoration.GetWaitingAmount(), 0u);

    // Leaving a non-passive aura unserved: nothing; leaving a passive one: OnStopService.
    MoodController plain;
    plain.Init(&data);
    auto b = Mood();
    plain.OnVisitorEnterTrigger(b.get());
    plain.OnVisitorTriggerExit(b.get());
    EXPECT_FLOAT_EQ(b->GetValue(MC::Anger), 0.0f);
    MoodController passive;
    passive.Init(&data);
    passive.SetIsPassive(true);
    auto c = Mood();
    passive.OnVisitorEnterTrigger(c.get());
    passive.OnVisitorTriggerExit(c.get());
    EXPECT_FLOAT_EQ(c->GetValue(MC::Anger), 5.0f);

    // A ride without an OnStopService text releases its riders untouched.
    Row ride = MakeRow("coaster");
    ride.onService = "Thrill:10";
    BuildingMoodData rideData(manager.get());
    rideData.Init(ride, nullptr);
    MoodController rideController;
    rideController.Init(&rideData);
    auto d = Mood();
    log.Clear();
    rideController.OnVisitorStopService(d.get());
    EXPECT_FLOAT_EQ(d->GetValue(MC::Anger), 0.0f);
    EXPECT_EQ(Errors(), 0u);
    rideController.OnVisitorStopService(nullptr);  // a visitor object already gone
}

}  // namespace
}  // namespace Bustlefield::Visitors::Testing

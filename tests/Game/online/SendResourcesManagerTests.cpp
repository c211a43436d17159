// The resources the operators send: which entry becomes the gift on offer,
// what is recorded as received, the pay-out on acceptance, the check timer,
// and the publisher's reply read into entries.
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/online/SentResourcesEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/SendResourcesManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::OnlineTests {
namespace {

using Online::SendResourcesManager;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Strings = std::vector<std::string>;

// Knows three reward ids; any other, such as "zz", counts as unknown. Payments are only noted, in
// the order they arrive, so a test can check order and reason without a real economy.
struct FakeRewards : Rewards::IRewardsManager {
    std::set<std::string> known{"r1", "r2", "r3"};
    std::vector<std::pair<std::string, Currencies::CurrencyReason>> applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    bool RewardExists(const std::string& id) const override { return known.count(id) > 0; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, Popups::PopupReason, const std::string&,
                     const std::string&, const Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        applied.emplace_back(id, reason);
    }
};

// One log for all listeners, so that the order between different events can be compared. It is a
// global because the listeners are plain functions and have no fixture to write to.
std::vector<std::string> g_heard;
void OnPopup(const Popups::OpenPopupRequest& e) {
    // All three conditions must hold for the request to be logged. One with another popup, with
    // force set or with another reason leaves no entry, and the counts in the tests then fail.
    if (e.popup == Popups::Popup::SendResources && !e.force && e.reason == Popups::PopupReason::Screen) g_heard.push_back("popup");
}
void OnStart(const Rewards::RewardOpenSequenceStartProcessEvent& e) {
    if (e.currencyReason == Currencies::CurrencyReason::SendResources) g_heard.push_back("start");
}
// The finish saves the progress: what it would save is noted with it.
const Progress::ProgressData* g_progress = nullptr;
// Reads the progress at the moment the event arrives. "saved:a" after "finish" therefore proves
// that the id was recorded before the event was raised, not merely by the end of the claim.
void OnFinish(const Rewards::RewardOpenSequenceFinishProcessEvent& e) {
    g_heard.push_back(e.rewardOpenSequenceFinish ? "finish" : "finish(false)");
    if (g_progress && g_progress->sendResourcesReceivedIds)
        for (const auto& id : *g_progress->sendResourcesReceivedIds) g_heard.push_back("saved:" + id);
}

class SendResources : public ::testing::Test {
protected:
    void SetUp() override { Make(600); }
    // Builds the manager anew, also in the middle of a test that needs another interval or a clean
    // gift. The player, the applied rewards and the request count are kept, so progress set before
    // the call is what the new manager finds.
    void Make(int interval) {
        Engine::World::Instance().Reset();
        // The old manager is disposed before it is replaced, so that it no longer reacts to events
        // meant for the new one.
        if (manager) manager->Dispose();
        g_heard.clear();
        g_progress = &player.progress;
        config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + R"(, "settings": [{"id": "s",
            "checkSendResourcesIntervalSeconds": )" + std::to_string(interval) + "}]");
        manager = std::make_unique<SendResourcesManager>(config.get(), &player, &rewards);
        // Stands in for the publisher: the request is counted and its answer callback kept until
        // the test calls Answer. A further request overwrites the kept callback, so a test that
        // needs the older one must move it out first.
        manager->SetEntriesRequest([this](std::function<void(bool, const std::string&)> answer) {
            ++requests;
            pending = std::move(answer);
        });
        manager->Initialize();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
        bus.AddListener(EventDelegate<Rewards::RewardOpenSequenceStartProcessEvent>(&OnStart));
        bus.AddListener(EventDelegate<Rewards::RewardOpenSequenceFinishProcessEvent>(&OnFinish));
    }
    void TearDown() override {
        manager->Dispose();
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
        bus.RemoveListener(EventDelegate<Rewards::RewardOpenSequenceStartProcessEvent>(&OnStart));
        bus.RemoveListener(EventDelegate<Rewards::RewardOpenSequenceFinishProcessEvent>(&OnFinish));
        Engine::World::Instance().Reset();
        // The pointer leads into the fixture's player, which is destroyed after the test.
        g_progress = nullptr;
    }
    void Answer(const std::string& reply, bool ok = true) {
        ASSERT_TRUE(pending) << "no request is waiting";
        // The callback is taken out and the slot emptied before it is called. If the answer led to
        // a new request, emptying the slot afterwards would throw that one away.
        auto answer = std::move(pending);
        pending = nullptr;
        answer(ok, reply);
    }
    // Progress without a list reads the same as an empty list.
    Strings Received() { return player.progress.sendResourcesReceivedIds.value_or(Strings{}); }

    EconomyTests::FakePlayer player;
    FakeRewards rewards;
    std::shared_ptr<Config> config;
    // Declared after the player, the rewards and the configuration it holds pointers to, so it is
    // destroyed before them.
    std::unique_ptr<SendResourcesManager> manager;
    std::function<void(bool, const std::string&)> pending;
    int requests = 0;
};

// An entry reads id:rewards:description, with commas between the rewards. With {"a:zz",
// "b:r3:Hi"}, "a" has nothing that can be granted and is recorded as received, then "b" is
// offered. "b" itself is not recorded yet, since that waits for the acceptance.
TEST_F(SendResources, TheFirstUsableEntryBecomesTheGiftAndDeadOnesAreRecorded) {
    struct Case {
        const char* name;
        Strings received, entries;
        const char* currentId;  // "" = none
        Strings rewards;
        const char* description;
        Strings receivedAfter;
        int popups;
    };
    const Case cases[] = {
        {"first usable wins; the next is not looked at", {}, {"a:r1,r2:Hello", "b:r3"}, "a", {"r1", "r2"}, "Hello", {}, 1},
        {"unknown rewards are left out", {}, {"a:r1,zz,r2"}, "a", {"r1", "r2"}, "", {}, 1},
        {"nothing grantable: recorded, next tried", {}, {"a:zz", "b:r3:Hi"}, "b", {"r3"}, "Hi", {"a"}, 1},
        {"a received id is skipped unchanged", {"a"}, {"a:r1", "b:r2"}, "b", {"r2"}, "", {"a"}, 1},
        {"an entry without rewards is dropped", {}, {"a", "b:"}, "", {}, "", {"a", "b"}, 0},
        {"only three parts are read", {}, {"a:r1:Hi:there"}, "a", {"r1"}, "Hi", {}, 1},
        {"an entry without an id changes nothing", {}, {":r1"}, "", {}, "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Make, which keeps the player, so each case starts from its own list and not
        // from what the case before left behind.
        player.progress.sendResourcesReceivedIds = c.received;
        Make(600);
        // The entries are handed over directly; no request or reply is involved in this test.
        manager->CheckSendResources(c.entries);
        const auto* gift = manager->CurrentGift();
        if (*c.currentId) {
            ASSERT_NE(gift, nullptr);
            EXPECT_EQ(gift->id, c.currentId);
            EXPECT_EQ(gift->rewardIds, c.rewards);
            EXPECT_EQ(gift->description, c.description);
        } else {
            EXPECT_EQ(gift, nullptr);
        }
        EXPECT_EQ(Received(), c.receivedAfter);
        EXPECT_EQ(static_cast<int>(std::count(g_heard.begin(), g_heard.end(), "popup")), c.popups);
    }
}

TEST_F(SendResources, AcceptingPaysInOrderRecordsTheIdBeforeTheSaveAndLooksAgain) {
    manager->CheckSendResources({"a:r2,r1", "b:r3"});
    ASSERT_NE(manager->CurrentGift(), nullptr);
    // Forgets the "popup" of the offer, so the log below holds only what the claim causes.
    g_heard.clear();
    EventManager::Instance().Raise(GameEvents::SendResourcesClaimedEvent{});
    ASSERT_EQ(rewards.applied.size(), 2u);
    // Paid as listed in the entry, r2 before r1, and not sorted.
    EXPECT_EQ(rewards.applied[0].first, "r2");
    EXPECT_EQ(rewards.applied[1].first, "r1");
    EXPECT_EQ(rewards.applied[0].second, Currencies::CurrencyReason::SendResources);
    EXPECT_EQ(g_heard, (Strings{"start", "finish", "saved:a"})) << "the save of the sequence holds the gift's id";
    EXPECT_EQ(Received(), Strings{"a"});
    EXPECT_EQ(manager->CurrentGift(), nullptr);
    EXPECT_EQ(requests, 1) << "accepting checks again";

    // The next answer offers the next gift; a second claim of the old one pays nothing.
    Answer(R"({"code":200,"data":["a:r2,r1","b:r3"]})");
    ASSERT_NE(manager->CurrentGift(), nullptr);
    // The reply still lists "a", but its id is now recorded as received, so the search moves on to
    // "b".
    EXPECT_EQ(manager->CurrentGift()->id, "b");
    EventManager::Instance().Raise(GameEvents::SendResourcesClaimedEvent{});
    EventManager::Instance().Raise(GameEvents::SendResourcesClaimedEvent{});
    // Two payments for "a" and one for "b". The first of the two claims takes the gift away, and
    // the second finds nothing to pay.
    EXPECT_EQ(rewards.applied.size(), 3u);
    EXPECT_EQ(Received(), (Strings{"a", "b"}));
}

TEST_F(SendResources, TheParkStartMakesARealTimeTimerThatAsksOneRequestAtATime) {
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(manager->HasTimer());
    EXPECT_TRUE(manager->TimerRunning());
    EXPECT_TRUE(manager->Resolving());
    EXPECT_EQ(requests, 1);
    manager->CheckSendResourcesReceived();
    EXPECT_EQ(requests, 1) << "a request is in flight";
    Answer(R"({"code":200,"data":[]})");
    // An empty list is a complete answer too: it ends the request although no gift came of it.
    EXPECT_FALSE(manager->Resolving());

    // One frame of a quarter of a real second in a paused park: each tick adds that much real time.
    auto& world = Engine::World::Instance();
    world.SetClock(std::make_shared<Engine::ManualClock>());
    world.SetManualFrameStep(0.25);
    // At time scale 0 the scaled frame time is zero, so only a timer that counts unscaled time can
    // move on.
    Engine::Time::SetTimeScale(0.f);
    world.RunFrame();
    Engine::Time::SetTimeScale(1.f);
    ASSERT_FLOAT_EQ(Engine::Time::unscaledDeltaTime(), 0.25f);
    // 600 seconds in steps of 0.25 make 2400 ticks. After 2399 of them 599.75 seconds have passed
    // and nothing is asked; the next tick completes the interval.
    for (int i = 0; i < 4 * 600 - 1; ++i) manager->Tick();
    EXPECT_EQ(requests, 1);
    manager->Tick();
    EXPECT_EQ(requests, 2);

    // A request still unanswered a whole interval later is given up: asked again, its late answer dropped.
    auto unanswered = std::move(pending);
    for (int i = 0; i < 4 * 600; ++i) manager->Tick();
    EXPECT_EQ(requests, 3);
    // The entry would be a valid gift, so the missing gift shows that the late answer was refused
    // and not that its content was unusable.
    unanswered(true, R"({"data":["stale:r1"]})");
    EXPECT_EQ(manager->CurrentGift(), nullptr);
    EXPECT_TRUE(manager->Resolving()) << "the newer request still counts";

    // A reset drops the timer and an answer still on its way.
    EventManager::Instance().Raise(Lifecycle::RetryConnectionEvent{});
    EXPECT_FALSE(manager->HasTimer());
    EXPECT_FALSE(manager->Resolving());
    // Answers the third request, which was still open when the reset came. It too carries a usable
    // entry that must not become a gift.
    Answer(R"({"data":["late:r1"]})");
    EXPECT_EQ(manager->CurrentGift(), nullptr);
}

TEST_F(SendResources, WithoutAnIntervalOnlyTheParkStartChecks) {
    // An interval of 0 means no timer at all, not one that fires on every tick. The check at the
    // park start does not depend on it.
    Make(0);
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(manager->HasTimer());
    EXPECT_EQ(requests, 1);
    Answer(R"({"code":200,"data":["g1:r1"]})");
    ASSERT_NE(manager->CurrentGift(), nullptr);
    // A gift waiting to be taken is offered again at the next park start; nothing is asked meanwhile.
    g_heard.clear();
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_EQ(g_heard, Strings{"popup"});
    // Still the one request of the first park start: while a gift is waiting, starting a park
    // repeats the offer instead of asking.
    EXPECT_EQ(requests, 1);
}

// Needs no manager, as the parsing is a static function. "code" is not required for entries to be
// read, items that are not text are skipped one by one, and a reply that is empty, broken or of
// another shape gives an empty list instead of an error.
TEST(SendResourcesReply, EntriesAreTheTextsOfTheDataList) {
    const std::pair<const char*, Strings> cases[] = {
        {R"({"code":200,"data":["a:r1","b:r2:Hi"]})", {"a:r1", "b:r2:Hi"}},
        {R"({"code":200,"data":[]})", {}},
        {R"({"code":200})", {}},
        {R"({"data":["a:r1", 5, {"id":"x"}]})", {"a:r1"}},
        {R"({"data":"a:r1"})", {}},
        {"not json", {}},
        {"", {}},
    };
    for (const auto& [reply, entries] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(SendResourcesManager::EntriesFromReply(reply), entries);
    }
}

}  // namespace
}  // namespace Bustlefield::OnlineTests

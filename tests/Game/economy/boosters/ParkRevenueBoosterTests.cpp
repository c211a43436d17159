// The park's revenue boosters: totals, boosters of one kind stacking in time,
// the fireworks festival's booster beside the reward boosters, expiry, and a
// park left while a booster ends; the HUD label of the reward boosters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/economy/boosters/ParkRevenueBoosterService.h"
#include "Game/economy/boosters/ParkRevenueBoosterTimer.h"
#include "Game/persistence/ParkData.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::BoosterTests {
namespace {

using GameEvents::Subscription;
using ParkFeatures::ParkRevenueBoosterService;
using ParksSystem::ParkRevenueBooster;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

using Clock_ = TestSupport::FixedServerClock;

// Durations are given in seconds, so 3600 is the hour that later checks write as AddHours(1). The
// fireworks flag marks the festival's booster, which counts in the service's total but not on the
// label.
ParkRevenueBooster Def(const std::string& id, float multiplier, float seconds, bool fireworks = false) {
    ParkRevenueBooster b;
    b.id = id;
    b.revenueMultiplier = multiplier;
    VModules::GameConfiguration::SpecialTypes::Duration d;
    d.secondsValue = seconds;
    b.duration = d;
    b.fireworks = fireworks;
    return b;
}

// Time moves only when a test assigns clock.now, and no real timer runs. The service asks for
// timers through SubscriptionRequest and SubscriptionCancel, which are recorded here; a test plays
// the timer's part by raising SubscriptionExpired itself.
class Boosters : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        main = std::make_shared<Progress::ParkData>();
        spooky = std::make_shared<Progress::ParkData>();
        player.progress.parksData.emplace();
        (*player.progress.parksData)["main"] = main;
        (*player.progress.parksData)["spooky"] = spooky;
        // The current park is set before ParkInitialised is raised, so the service finds the right
        // record when it handles the event. Tests that switch parks keep the same order.
        player.progress.currentParkData = main;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::SubscriptionRequest>(this, &Boosters::OnRequest));
        bus.AddListener(EventDelegate<GameEvents::SubscriptionCancel>(this, &Boosters::OnCancel));
        service.Initialize();
        // Added before the park opens, yet the totals test finds only the entries of its three
        // additions, so opening a park without boosters reports no total.
        service.RevenueBoosterMultiplierUpdated().Add(this, [this](float total) { totals.push_back(total); });
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    void TearDown() override {
        // The service is disposed while the recording handlers are still subscribed and its clock
        // and player still exist.
        service.Dispose();
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::SubscriptionRequest>(this, &Boosters::OnRequest));
        bus.RemoveListener(EventDelegate<GameEvents::SubscriptionCancel>(this, &Boosters::OnCancel));
        Engine::World::Instance().Reset();
    }
    // The event is shared by several kinds of subscription, so others are filtered out to keep the
    // id lists exact.
    void OnRequest(const GameEvents::SubscriptionRequest& e) {
        if (e.subscription == Subscription::RevenueBooster) requested.push_back(e.id);
    }
    void OnCancel(const GameEvents::SubscriptionCancel& e) {
        if (e.subscription == Subscription::RevenueBooster) cancelled.push_back(e.id);
    }
    // A live view of the service's list, not a copy. Tests copy an id into a string before an
    // action that may replace or remove its entry.
    const std::vector<std::shared_ptr<ParksSystem::ExpirationParkRevenueBooster>>& Active() const {
        return *service.ActiveParkRevenueBooster();
    }

    // clock and player stand above service because its constructor takes their addresses.
    Clock_ clock;
    EconomyTests::FakePlayer player;
    std::shared_ptr<Progress::ParkData> main, spooky;
    ParkRevenueBoosterService service{&clock, &player};
    std::vector<float> totals;
    std::vector<std::string> requested, cancelled;
};

// Multipliers add up instead of multiplying: 2 + 1.5 = 3.5, then + 3 = 6.5, where a product would
// give 9. With none active the total is 1, not the empty sum 0.
TEST_F(Boosters, TotalsAreTheSumOfTheActiveMultipliersOrOne) {
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 1.0f);
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    service.AddRevenueBooster(Def("revenue_1_5x", 1.5f, 600));
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 3.5f);
    service.AddRevenueBooster(Def("fireworks", 3.0f, 60, /*fireworks=*/true));
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 6.5f);
    EXPECT_EQ(totals, (std::vector<float>{2.0f, 3.5f, 6.5f}));
    // Earliest end first.
    ASSERT_EQ(Active().size(), 3u);
    // The ends lie 60, 600 and 3600 seconds ahead, so the booster added last comes first and the
    // list does not follow the order of adding.
    EXPECT_EQ(Active()[0]->parkRevenueBooster->id, "fireworks");
    EXPECT_EQ(Active()[2]->parkRevenueBooster->id, "revenue_2x");
}

// A second boost of the same kind adds time, not strength. The first ends one hour after the
// start; the second, added ten minutes in, moves that end to two hours after the start, not to one
// hour from now, and the multiplier stays 2.
TEST_F(Boosters, TheSameBoostAgainRunsOnAfterTheFirstUnderANewIdAndTimer) {
    const auto first = clock.now;
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    ASSERT_EQ(Active().size(), 1u);
    const std::string firstId = *Active()[0]->id;
    // The id is the booster's id plus the ticks of its end, so it changes whenever the end moves.
    EXPECT_EQ(firstId, "revenue_2x_" + std::to_string(first.AddHours(1).Ticks()));
    // The tick count has 18 digits at this clock's time, so a shortened or differently scaled
    // number would be noticed.
    EXPECT_EQ(firstId.size(), std::string("revenue_2x_").size() + 18);
    clock.now = clock.now.AddMinutes(10);
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 2.0f);
    EXPECT_EQ(Active()[0]->expirationDate, first.AddHours(2));
    EXPECT_NE(*Active()[0]->id, firstId);
    // The old timer would go off at the old end, so it is cancelled under the old id and a new one
    // is requested under the new id.
    EXPECT_EQ(cancelled, std::vector<std::string>{firstId});
    EXPECT_EQ(requested, (std::vector<std::string>{firstId, *Active()[0]->id}));
}

TEST_F(Boosters, ExpiryAndClearEndTheirBoosterOnly) {
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    service.AddRevenueBooster(Def("fireworks", 3.0f, 60, true));
    // Copied now, as both entries are about to go. The 60-second festival booster sits at index 0
    // because it ends first.
    const std::string reward = *Active()[1]->id, fireworks = *Active()[0]->id;
    EventManager::Instance().Raise(
        GameEvents::SubscriptionExpired{.subscription = Subscription::RevenueBooster, .id = "unknown"});
    service.ClearRevenueBooster("fireworks");  // not a stored id: nothing
    // 2 + 3: neither the expiry of an unknown id nor the clearing of a bare booster id has removed
    // anything.
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 5.0f);
    service.ClearRevenueBooster(fireworks);
    EXPECT_EQ(cancelled.back(), fireworks);
    // Here the timer itself reports the end, so the entry disappears without a cancel, while the
    // explicit clear above did send one.
    EventManager::Instance().Raise(
        GameEvents::SubscriptionExpired{.subscription = Subscription::RevenueBooster, .id = reward});
    EXPECT_TRUE(Active().empty());
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 1.0f);
    EXPECT_EQ(cancelled.size(), 1u) << "an expired timer is not cancelled";
}

// Leaving a park cancels its timer but keeps the booster in that park's record. An end reached
// meanwhile is therefore noticed only on return, by comparing with the clock.
TEST_F(Boosters, AParkLeftWhileItsBoosterEndsReturnsUnboosted) {
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    const std::string id = *Active()[0]->id;
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    // Zero stands for no park at all, while an open park without boosters reads 1, as the spooky
    // park does below.
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 0.0f) << "no park is current in between";
    EXPECT_EQ(cancelled, std::vector<std::string>{id});
    EXPECT_EQ(main->parkRevenueBoosters->size(), 1u) << "the booster stays in the park's record";

    // Another park meanwhile: its own boosters, none.
    player.progress.currentParkData = spooky;
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "spooky", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 1.0f);
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "spooky", .goingToWorldMap = false});

    // Two hours pass on a one-hour booster and no SubscriptionExpired is raised, so the empty list
    // below comes from the check made when the park opens.
    clock.now = clock.now.AddHours(2);
    player.progress.currentParkData = main;
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(main->parkRevenueBoosters->empty());
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 1.0f);
}

TEST_F(Boosters, AParkReturnedToBeforeTheEndRestartsItsTimer) {
    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    const std::string id = *Active()[0]->id;
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    // Drops the request made when the booster was added, so the comparison below sees only the one
    // made on return.
    requested.clear();
    clock.now = clock.now.AddMinutes(30);
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    // Half of the hour is left. The id is unchanged, and since it contains the end, time spent
    // away from the park neither extends nor pauses the booster.
    EXPECT_EQ(requested, std::vector<std::string>{id});
    EXPECT_FLOAT_EQ(service.CurrentRevenueBoosterMultiplier(), 2.0f);
}

TEST_F(Boosters, TheLabelShowsTheRewardBoostersOnlyAndCountsDownToTheFirstEnd) {
    auto* label = ParkFeatures::ParkRevenueBoosterTimer::Build(Engine::UI::CreateUIObject("HUD", nullptr)->transform());
    // Construct hands over the clock and the service before Initialize, which needs them to set
    // the label's first state: hidden, with no booster running.
    label->Construct(nullptr, &clock, &service);
    label->Initialize();
    EXPECT_FALSE(label->m_root->activeSelf());

    service.AddRevenueBooster(Def("fireworks", 3.0f, 60, true));
    EXPECT_FALSE(label->m_root->activeSelf()) << "the festival's booster alone has no label";

    service.AddRevenueBooster(Def("revenue_2x", 2.0f, 3600));
    EXPECT_TRUE(label->m_root->activeSelf());
    // The service's total is 5 at this point, festival included, but the label adds up the reward
    // boosters only.
    EXPECT_EQ(label->m_multiplierText->PlainText(), "x2");
    EXPECT_TRUE(label->m_timer->IsTimerActive());
    // Set to the reward booster's end in an hour, although the festival's booster ends after 60
    // seconds.
    EXPECT_EQ(label->m_timer->Timer(), clock.now.AddHours(1));

    service.AddRevenueBooster(Def("revenue_1_5x", 1.5f, 600));
    EXPECT_EQ(label->m_multiplierText->PlainText(), "x3.5");
    // 600 seconds are ten minutes, so the newer booster now sets the countdown although the other
    // runs longer.
    EXPECT_EQ(label->m_timer->Timer(), clock.now.AddMinutes(10)) << "the earliest reward booster to end";

    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_FALSE(label->m_root->activeSelf());
    label->Dispose();
}

TEST(BoosterLabel, MultiplierTextsKeepAtMostOneDecimal) {
    using ParkFeatures::ParkRevenueBoosterTimer;
    // A whole number shows no decimal, and a tie rounds up: 3.25 is exact in binary, so it is a
    // true half and becomes 3.3, where rounding to even would give 3.2.
    for (auto [value, text] : std::vector<std::pair<float, std::string>>{{2.0f, "x2"}, {1.5f, "x1.5"}, {3.25f, "x3.3"}, {0.0f, "x0"}})
        EXPECT_EQ(ParkRevenueBoosterTimer::MultiplierText(value), text) << value;
}

}  // namespace
}  // namespace Bustlefield::BoosterTests

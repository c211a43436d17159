// The offline income: the leave stamp, the period on return, its clamping and
// golden minutes, the days opened, and when its popup is requested.
#include <gtest/gtest.h>

#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "tests/Game/economy/offline/OfflineFixtures.h"

namespace Bustlefield::OfflineTests {
namespace {

using OfflineIncome::OfflineIncomeManager;
using OfflineIncome::OfflineInfo;
using VEventManager::EventManager;

class OfflineIncomeTest : public ::testing::Test {
protected:
    void Build(const std::string& extraSettings = "", float rate = 100) {
        config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + "," + OfflineSettings(extraSettings));
        park = MainParkOf(player, rate);
        player.progress.completedTutorials.emplace({Tutorial::TutorialStep::WishingWell});
        manager = std::make_unique<OfflineIncomeManager>(config.get(), &player, &clock, &vaults, nullptr);
        manager->Initialize();
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    void TearDown() override {
        if (manager) manager->Dispose();
    }
    // Leaves the park for `seconds` (a pause) and comes back (the first vault appears).
    void AwayFor(double seconds) {
        EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
        clock.Advance(seconds);
        EventManager::Instance().Raise(GameEvents::MoneyVaultAppeared{.moneyVault = nullptr});
    }
    std::shared_ptr<OfflineInfo> RequestedInfo() const {
        if (requests.seen.empty() || !requests.seen.back().metadata) return nullptr;
        auto it = requests.seen.back().metadata->find(OfflineIncomeManager::CURRENT_OFFLINE_INFO);
        return it == requests.seen.back().metadata->end() ? nullptr : std::any_cast<std::shared_ptr<OfflineInfo>>(it->second);
    }

    EconomyTests::FakePlayer player;
    FakeClock clock;
    FakeVaults vaults;
    std::shared_ptr<Config> config;
    std::shared_ptr<Progress::ParkData> park;
    std::unique_ptr<OfflineIncomeManager> manager;
    PopupRequests requests;
};

TEST_F(OfflineIncomeTest, PauseStampsTheLeaveTimeAndSavesIt) {
    Build();
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(park->parkLastSession.Ticks(), clock.now.Ticks());
    ASSERT_FALSE(player.saves.empty());
    EXPECT_EQ(player.saves.back(), "活跃时间");
    // A pause during a real-money purchase is not a departure.
    park->parkLastSession = Engine::DateTime::MinValue();
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = true});
    EXPECT_EQ(park->parkLastSession.Ticks(), 0);
}

TEST_F(OfflineIncomeTest, IncomeFollowsTheVaultsAndGoldenMinutes) {
    struct Case {
        const char* name;
        const char* maxTime;
        int bought, golden;
        double away;
        float clamped;
        int64_t income;
    };
    const Case cases[] = {
        // 60 golden minutes at ×2 and 60 more: 100 × 0.5 × 60 × 2 + 100 × 0.5 × 60.
        {"one golden of two", "1 h", 2, 1, 7200, 7200, 9000},
        {"ten hours clamped to two vaults", "2 h", 2, 0, 36000, 14400, 12000},
        {"half an hour, no golden vault", "1 h", 1, 0, 1800, 1800, 1500},
        {"all of a short absence is golden", "1 h", 2, 2, 600, 600, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.seen.clear();
        vaults.bought = c.bought;
        vaults.golden = c.golden;
        Build(std::string(R"(, "offlineIncomeMaxTime": ")") + c.maxTime + "\"");
        AwayFor(c.away);
        auto info = RequestedInfo();
        ASSERT_TRUE(info);
        EXPECT_EQ(requests.seen.back().popup, Popups::Popup::OfflineIncome);
        EXPECT_FALSE(requests.seen.back().force);
        EXPECT_EQ(requests.seen.back().reason, Popups::PopupReason::ForcedPopup);
        EXPECT_FLOAT_EQ(info->clampedSecondsPassed, c.clamped);
        EXPECT_FLOAT_EQ(info->unclampedSecondsPassed, static_cast<float>(c.away));
        EXPECT_EQ(info->regularIncome, c.income);
        EXPECT_EQ(info->parkId, "main");
        EXPECT_TRUE(manager->IsOfflineIncomePendingToCollect());
        // The stamp stays in the save while the income waits; it goes in the save of the collection.
        EXPECT_NE(park->parkLastSession.Ticks(), 0);
        EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
            .validPark = true, .result = "collect", .totalGoldCollected = c.income, .secondsPassed = 0, .totalIncome = c.income});
        EXPECT_EQ(park->parkLastSession.Ticks(), 0);
        EXPECT_EQ(player.saves.back(), "OfflineIncomeCollected");
        EXPECT_FALSE(manager->IsOfflineIncomePendingToCollect());
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(OfflineIncomeTest, ARunningVIPPassAddsItsHoursToBothClamps) {
    // One vault of an hour, three at most, the VIP's hour on top: ten hours away pay two hours.
    vaults.bought = 1;
    vaults.golden = 0;
    bool vip = true;
    Build();
    manager->isVipAcquired = [&vip] { return vip; };
    AwayFor(36000);
    auto info = RequestedInfo();
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->maxSecondsForCurrentPlayer, 7200);
    EXPECT_FLOAT_EQ(info->maxSeconds, 3 * 3600 + 3600);
    EXPECT_FLOAT_EQ(info->clampedSecondsPassed, 7200);
    EXPECT_EQ(info->regularIncome, 100 * 0.5 * 120);

    // The pass over: the same absence pays the vault's hour only.
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
        .validPark = true, .result = "close", .totalGoldCollected = 6000, .secondsPassed = 7200, .totalIncome = 6000});
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
    vip = false;
    AwayFor(36000);
    info = RequestedInfo();
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->maxSecondsForCurrentPlayer, 3600);
    EXPECT_FLOAT_EQ(info->maxSeconds, 3 * 3600);
}

TEST_F(OfflineIncomeTest, TheCloudCopyChosenWritesNoLeaveStampUntilTheNextPark) {
    Build();
    // The device's own copy kept: stamps go on.
    EventManager::Instance().Raise(GameEvents::ProgressConflictPopupPressedEvent{.localSelected = true});
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(park->parkLastSession.Ticks(), clock.now.Ticks());
    park->parkLastSession = Engine::DateTime::MinValue();
    const size_t saves = player.saves.size();

    // The cloud copy chosen: neither a pause nor leaving the park stamps or saves.
    EventManager::Instance().Raise(GameEvents::ProgressConflictPopupPressedEvent{.localSelected = false});
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{});
    EXPECT_EQ(park->parkLastSession.Ticks(), 0);
    EXPECT_EQ(player.saves.size(), saves);

    // The next park started: stamps again.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(park->parkLastSession.Ticks(), clock.now.Ticks());
}

TEST_F(OfflineIncomeTest, ASwapToAnotherAccountWritesNoLeaveStampUntilTheNextPark) {
    Build();
    park->parkLastSession = Engine::DateTime::MinValue();
    const size_t saves = player.saves.size();
    EventManager::Instance().Raise(GameEvents::SwapAccountEvent{});
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{});
    EXPECT_EQ(park->parkLastSession.Ticks(), 0);
    EXPECT_EQ(player.saves.size(), saves);
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(park->parkLastSession.Ticks(), clock.now.Ticks());
}

TEST_F(OfflineIncomeTest, APeriodNeedsMoreThanTheMinimumAbsence) {
    Build();
    AwayFor(300);  // exactly offlineIncomeMinTime
    EXPECT_TRUE(requests.seen.empty());
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
    AwayFor(301);
    EXPECT_EQ(requests.seen.size(), 1u);
}

// A level's vaults appear while it loads, before the park starts and its vault list is whole:
// a popup asked for then closed itself against the half list and took the income with it.
TEST_F(OfflineIncomeTest, AReturnFoundWhileTheLevelLoadsIsCountedOnceWhenTheParkStarts) {
    Build();
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{});  // another park, or the map
    clock.Advance(900);
    EventManager::Instance().Raise(GameEvents::MoneyVaultAppeared{.moneyVault = nullptr});
    EventManager::Instance().Raise(GameEvents::MoneyVaultAppeared{.moneyVault = nullptr});
    EXPECT_TRUE(requests.seen.empty()) << "nothing asked for before the park starts";
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    ASSERT_EQ(requests.seen.size(), 1u);
    ASSERT_NE(RequestedInfo(), nullptr);
    EXPECT_FLOAT_EQ(RequestedInfo()->unclampedSecondsPassed, 900);
    // A park that starts again with no vault of its own found meanwhile asks for nothing more.
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{});
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{});
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_EQ(requests.seen.size(), 1u);
}

TEST_F(OfflineIncomeTest, AReturnWithoutPopupLeavesNothingPending) {
    // Each of these opened no popup and used to keep the period pending for
    // the whole session, so no later absence was ever paid.
    struct Case {
        const char* name;
        float rate;
        bool wishingWellDone;
    };
    for (const Case& c : {Case{"park earning nothing", 0, true}, Case{"income truncated to 0", 0.01f, true},
                          Case{"tutorial before the wishing well", 100, false}}) {
        SCOPED_TRACE(c.name);
        requests.seen.clear();
        Build("", c.rate);
        if (!c.wishingWellDone) player.progress.completedTutorials.emplace();
        AwayFor(600);
        EXPECT_TRUE(requests.seen.empty());
        EXPECT_FALSE(manager->IsOfflineIncomePendingToCollect());
        // Once it earns (and the tutorial is past the well) the next absence pays.
        park->parkIncomePerMinute = 100;
        player.progress.completedTutorials.emplace({Tutorial::TutorialStep::WishingWell});
        EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
        AwayFor(600);
        EXPECT_EQ(requests.seen.size(), 1u);
        manager->Dispose();
        manager.reset();
    }
}

TEST_F(OfflineIncomeTest, APendingPeriodBlocksTheNextUntilCollected) {
    Build();
    AwayFor(600);
    ASSERT_EQ(requests.seen.size(), 1u);
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
    AwayFor(600);
    EXPECT_EQ(requests.seen.size(), 1u);
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
        .validPark = true, .result = "close", .totalGoldCollected = 500, .secondsPassed = 600, .totalIncome = 500});
    EXPECT_FALSE(manager->IsOfflineIncomePendingToCollect());
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
    AwayFor(600);
    EXPECT_EQ(requests.seen.size(), 2u);
}

// The park is left before the popup asked for comes up (another popup first, then the world
// map): the period is not held pending for the rest of the run. The park's next start asks for
// the popup again, counted from the same stamp. A popup that did come up keeps its period
// pending across the leave: it pays or closes itself, and no second one is asked for.
TEST_F(OfflineIncomeTest, APopupNeverShownBeforeTheParkIsLeftIsAskedForAgainAtItsNextStart) {
    const auto leaveAndReturn = [&] {
        EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true});
        clock.Advance(30);
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        EventManager::Instance().Raise(GameEvents::MoneyVaultAppeared{.moneyVault = nullptr});
    };
    const auto popupStatus = [](bool active) {
        EventManager::Instance().Raise(Popups::PopupStatusChanged{.type = Popups::Popup::OfflineIncome, .active = active});
    };
    Build();
    AwayFor(7200);
    ASSERT_EQ(requests.seen.size(), 1u);
    const int64_t stamp = park->parkLastSession.Ticks();
    const float counted = RequestedInfo()->clampedSecondsPassed;

    leaveAndReturn();
    ASSERT_EQ(requests.seen.size(), 2u) << "the unseen income is offered again";
    EXPECT_EQ(RequestedInfo()->clampedSecondsPassed, counted) << "from the same stamp (the clamp holds it)";
    EXPECT_EQ(park->parkLastSession.Ticks(), stamp);
    EXPECT_TRUE(manager->IsOfflineIncomePendingToCollect());

    popupStatus(true);
    leaveAndReturn();
    EXPECT_EQ(requests.seen.size(), 2u) << "a popup on screen keeps its period: no second popup";
    EXPECT_TRUE(manager->IsOfflineIncomePendingToCollect());
    popupStatus(false);
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
        .validPark = true, .result = "collect", .totalGoldCollected = 1, .secondsPassed = 0, .totalIncome = 1});
    leaveAndReturn();
    EXPECT_EQ(requests.seen.size(), 2u) << "a collected income is not offered again";
}

// While the income waits in its popup, a pause saves the stamp it is counted
// from unchanged: a run that stops there offers the whole absence again, and
// nothing of it is lost before the collection's save.
TEST_F(OfflineIncomeTest, AWaitingIncomeKeepsItsStampInTheSaveUntilItIsCollected) {
    Build();
    AwayFor(7200);
    ASSERT_TRUE(manager->IsOfflineIncomePendingToCollect());
    const int64_t stamp = park->parkLastSession.Ticks();
    ASSERT_NE(stamp, 0);
    clock.Advance(60);
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_EQ(park->parkLastSession.Ticks(), stamp) << "the pause keeps the waiting income's stamp";
    EXPECT_EQ(player.saves.back(), "活跃时间");
    EventManager::Instance().Raise(GameEvents::OfflineIncomeCollected{
        .validPark = true, .result = "collect", .totalGoldCollected = 1, .secondsPassed = 0, .totalIncome = 1});
    EXPECT_EQ(park->parkLastSession.Ticks(), 0);
    EXPECT_EQ(player.saves.back(), "OfflineIncomeCollected");
    // The next pause stamps the new departure.
    EventManager::Instance().Raise(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    EXPECT_NE(park->parkLastSession.Ticks(), 0);
}

TEST_F(OfflineIncomeTest, DaysOpenedCountsWholeDaysFromTheTermsAtMostOncePerReturn) {
    Build();
    player.progress.tosAccepted = *Engine::DateTime::FromCalendar(2027, 1, 1, 6, 0, 0);  // days start at 06:00
    AwayFor(3600 * 5);  // 12:00 → 17:00, the same day
    EXPECT_EQ(park->daysOpened, 0);
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = nullptr});
    AwayFor(3600 * 24 * 3);  // three days later
    EXPECT_EQ(park->daysOpened, 1);
}

TEST(OfflineInfo, MaxHoursRoundUpTheMinutes) {
    OfflineInfo info;
    info.maxSecondsForCurrentPlayer = 5400;
    EXPECT_EQ(info.MaxMinutesForCurrentPlayer(), 90);
    EXPECT_EQ(info.MaxHoursForCurrentPlayer(), 2);
}

}  // namespace
}  // namespace Bustlefield::OfflineTests

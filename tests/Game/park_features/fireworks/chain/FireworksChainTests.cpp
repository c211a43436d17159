// The fireworks festival in the running game: the festival of the main
// park's level unlocked and launched on the real start-up, its wheel and
// result popups, a doubled boost, visitors' tickets whose extra share goes to
// the festival instead of the balance, the end of the show on the game clock
// and the pay-out collected into the balance; a show that resumes from its
// saved booster when the game starts again; and a launch paid for once and
// shown once whichever of its saves a kill leaves on the disk.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Engine/Core/KillPoints.h"
#include "Game/config/Settings.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "tests/support/SaveCapture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/sceneutils/IncomeAnimation.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/persistence/ParkRevenueBooster.h"
#include "Game/buildings/construction/SkipTimer.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using ParkFeatures::FireworksFestival;
using ParkFeatures::FireworksState;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class FireworksChain : public TestSupport::InProcessGame {
protected:
    FireworksChain() : InProcessGame("fireworks") {}
    void SetUp() override {
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &FireworksChain::OnCurrency));
        bus.AddListener(EventDelegate<GameEvents::FireworksLaunch>(this, &FireworksChain::OnLaunch));
        bus.AddListener(EventDelegate<GameEvents::FireworksOpenSpinner>(this, &FireworksChain::OnOpenSpinner));
        bus.AddListener(EventDelegate<GameEvents::FireworksFinished>(this, &FireworksChain::OnFinished));
        bus.AddListener(EventDelegate<GameEvents::AdFreeWatchEvent>(this, &FireworksChain::OnAdFree));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &FireworksChain::OnCurrency));
        bus.RemoveListener(EventDelegate<GameEvents::FireworksLaunch>(this, &FireworksChain::OnLaunch));
        bus.RemoveListener(EventDelegate<GameEvents::FireworksOpenSpinner>(this, &FireworksChain::OnOpenSpinner));
        bus.RemoveListener(EventDelegate<GameEvents::FireworksFinished>(this, &FireworksChain::OnFinished));
        bus.RemoveListener(EventDelegate<GameEvents::AdFreeWatchEvent>(this, &FireworksChain::OnAdFree));
        InProcessGame::TearDown();
    }

    // Each payment's share reaches the festival just before the payment reaches the balance:
    // the festival's growth since the last change of any balance is that payment's share.
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        const int64_t pile = festival ? festival->AccumulatedIncome() : 0;
        if (e.reason == Currencies::CurrencyReason::AttractionIncome && e.delta > 0 && festival && festival->IsRunning()) {
            rideTickets.push_back({e.delta, pile - lastPile});
            // The label over the visitor (shown just before) carries the boosted price.
            const auto gross = NumbersFormatter::ToKMB(e.delta * festival->IncomeMultiplierBoost());
            for (auto* go : Engine::World::Instance().AllObjects())
                if (auto* label = go && go->activeInHierarchy() ? go->GetComponent<ParkBuildings::IncomeAnimation>() : nullptr)
                    grossLabelShown |= label->Text() == gross;
        }
        if (e.reason == Currencies::CurrencyReason::FireworksFestival) payouts.push_back(e.delta);
        lastPile = pile;
    }
    void OnLaunch(const GameEvents::FireworksLaunch& e) { launches.push_back(e); }
    void OnOpenSpinner(const GameEvents::FireworksOpenSpinner& e) { spinnerReasons.push_back(e.reason); }
    void OnFinished(const GameEvents::FireworksFinished&) { ++finished; }
    void OnAdFree(const GameEvents::AdFreeWatchEvent&) { ++adFreeLaunches; }

    Progress::BuildingsData* Record() {
        auto& park = Project<Progress::IPlayerService>()->Progress().currentParkData;
        return park ? park->GetBuildingData("fireworks_launcher").get() : nullptr;
    }
    Engine::DateTime Now() { return Project<Clock::IServerTimerManager>()->GetCurrentDateTimeUtc(); }
    const ParksSystem::ExpirationParkRevenueBooster* FireworksBooster() {
        auto* boosters = BaseParks()->TryResolve<ParkFeatures::IParkRevenueBoosterService>();
        const auto* active = boosters ? boosters->ActiveParkRevenueBooster() : nullptr;
        if (active)
            for (auto& b : *active)
                if (b && b->id.value_or("").find("fireworks") != std::string::npos) return b.get();
        return nullptr;
    }
    // The boost marker over the main park's carousel.
    Engine::GameObject* CarouselMarker() {
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == "ride_carousel" && ride->m_buildingModule) return ride->m_buildingModule->GetBoostEffect();
        return nullptr;
    }
    void StartGameInPark() {
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        festival = Level()->TryResolve<FireworksFestival>();
        ASSERT_NE(festival, nullptr);
        ASSERT_TRUE(RunUntil([&] { return festival->State() != FireworksState::Init; }, 3000));
    }

    // A player past the festival's tutorial with advertisements removed: each launch of the free
    // button counts; the festival unlocked and ready, gems for a doubling.
    void ReadyForCountedLaunches() {
        auto* player = Project<Progress::IPlayerService>();
        player->Progress().completedTutorials->push_back(Tutorial::TutorialStep::LaunchFireworks);
        player->Ads().remove_ads_purchased = true;
        Record()->locked = false;
        auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
        ledger->ChangeCurrencyValue(ledger->CurrentPark().HardCurrency(), 100, Currencies::CurrencyReason::Cheat);
        ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
        ASSERT_GT(DoublingPrice(), 0);
    }
    int64_t Gems() { return Project<Currencies::IPlayerCurrencyManager>()->CurrentPark().HardCurrencyAmount(); }
    // The doubling's price (read while the game runs, kept for the checks after a kill).
    int64_t DoublingPrice() {
        if (auto* config = Project<Config>()) m_price = config->SettingsConfig()->fireworksSpinnerDoubleBoostPrice;
        return m_price;
    }
    int64_t m_price = 0;
    // The player's whole launch: the free button, the wheel, the doubling bought, the result closed.
    void LaunchDoubleAndRun() {
        ASSERT_TRUE(RunUntil([&] {
            festival->Launch();
            return festival->State() == FireworksState::SpinnerPopup;
        }, 600));
        auto* result = Shown<ParkFeatures::FireworksSpinnerResultPopup>();
        ASSERT_NE(result, nullptr);
        result->OnGemsButton();
        result->OnTap();
        RunUntil([] { return false; }, 30);
    }
    // The next start finishes what a kill left: a launch kept and not shown comes back as its
    // result popup, which the player closes. Then one show runs, its boost doubled exactly when
    // the doubling's gems were taken, and one launch is counted; or, when the kill came before
    // the launch's save landed, nothing was launched, counted or paid. `spun`, when known, is
    // the boost the wheel gave.
    void StartAgainAndFinish(std::optional<int32_t> spun, bool launched, long long atMs) {
        launches.clear();
        Launch(/*window=*/true, atMs);
        ASSERT_NO_FATAL_FAILURE(StartGameInPark());
        auto* player = Project<Progress::IPlayerService>();
        const bool charged = Gems() == m_gemsBefore - DoublingPrice();
        EXPECT_TRUE(charged || Gems() == m_gemsBefore) << Gems() << " gems from " << m_gemsBefore;
        if (!launched) {
            EXPECT_EQ(festival->PendingBoost(), 0);
            EXPECT_FALSE(charged);
            EXPECT_EQ(FireworksBooster(), nullptr);
            EXPECT_EQ(player->Progress().watchAdShootFireworksCount, 0);
            EXPECT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
            return;
        }
        int32_t shown = 0;
        if (festival->PendingBoost() > 0) {
            const bool doubled = festival->PendingDoubled();
            shown = festival->PendingBoost();
            EXPECT_EQ(doubled, charged) << "the doubled boost is kept exactly when its gems are taken";
            if (spun) {
                EXPECT_EQ(shown, doubled ? *spun * 2 : *spun) << "the boost kept is the boost spun";
            }
            auto* result = Shown<ParkFeatures::FireworksSpinnerResultPopup>();
            ASSERT_NE(result, nullptr) << "the launch paid for does not come back";
            EXPECT_EQ(result->m_spinnerResultPlate->activeSelf(), !doubled) << "the doubling is offered only once";
            ASSERT_NE(festival->SpinnerItem(), nullptr);
            EXPECT_EQ(festival->SpinnerItem()->Boost(), shown);
            result->OnTap();
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(launches[0].multiplied, doubled);
        } else {
            EXPECT_TRUE(RunUntil([&] { return festival->State() == FireworksState::Running; }, 600))
                << "the show that ran is not resumed";
            EXPECT_TRUE(launches.empty());
            // Each show of these runs was doubled before it ran.
            EXPECT_TRUE(charged);
            if (spun) shown = *spun * 2;
        }
        EXPECT_EQ(festival->PendingBoost(), 0);
        const auto* booster = FireworksBooster();
        ASSERT_NE(booster, nullptr) << "no show runs";
        if (shown > 0) {
            EXPECT_FLOAT_EQ(booster->parkRevenueBooster->revenueMultiplier, static_cast<float>(shown));
        }
        EXPECT_EQ(player->Progress().watchAdShootFireworksCount, 1);
        int shows = 0;
        for (const auto& b : *BaseParks()->TryResolve<ParkFeatures::IParkRevenueBoosterService>()->ActiveParkRevenueBooster())
            shows += b && b->id.value_or("").find("fireworks") != std::string::npos;
        EXPECT_EQ(shows, 1);
    }
    int64_t m_gemsBefore = 0;

    struct Ticket {
        int64_t credited;
        int64_t share;
    };
    FireworksFestival* festival = nullptr;
    int64_t lastPile = 0;
    std::vector<Ticket> rideTickets;
    std::vector<int64_t> payouts;
    std::vector<GameEvents::FireworksLaunch> launches;
    std::vector<std::string> spinnerReasons;
    int finished = 0;
    int adFreeLaunches = 0;
    bool grossLabelShown = false;
};

TEST_F(FireworksChain, ALaunchedShowTakesItsShareOfRideTicketsAndPaysItOutWhenCollected) {
    Launch(/*window=*/true);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    // Payments resolve the festival from the level.
    EXPECT_EQ(Level()->TryResolve<ParkFeatures::IFireworksFestivalIncome>(),
              static_cast<ParkFeatures::IFireworksFestivalIncome*>(festival));

    // A new park's festival waits behind its unlock price.
    ASSERT_EQ(festival->State(), FireworksState::Locked);
    ASSERT_NE(Record(), nullptr);
    EXPECT_GT(festival->UnlockPrice(), 0);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const auto soft = ledger->CurrentPark().SoftCurrency();
    ledger->ChangeCurrencyValue(soft, festival->UnlockPrice(), Currencies::CurrencyReason::Cheat);
    const int64_t beforeUnlock = ledger->CurrentPark().SoftCurrencyAmount();
    festival->Unlock();
    EXPECT_FALSE(Record()->locked);
    EXPECT_EQ(ledger->CurrentPark().SoftCurrencyAmount(), beforeUnlock - festival->UnlockPrice());
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));

    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    // The first launch is the tutorial's free one: not counted towards the day's limit.
    const auto launchedAt = Now();
    ASSERT_TRUE(RunUntil([&] {
        festival->Launch();
        return festival->State() == FireworksState::SpinnerPopup;
    }, 3000)) << "the launch button stays busy";
    EXPECT_EQ(spinnerReasons, std::vector<std::string>{"free"});
    EXPECT_EQ(Project<Progress::IPlayerService>()->Progress().watchAdShootFireworksCount, 0);
    // A short reload: the show's service time and ten seconds.
    EXPECT_NEAR((Record()->buildDate - launchedAt).TotalSeconds(), 60 + 10, 2);

    // The wheel spins and hands its item to the result popup, which tells the festival the boost.
    ASSERT_NE(Shown<ParkFeatures::FireworksSpinnerPopup>(), nullptr);
    auto* result = Shown<ParkFeatures::FireworksSpinnerResultPopup>();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(festival->SpinnerItem(), nullptr);
    const int32_t spun = festival->SpinnerItem()->Boost();
    EXPECT_GE(spun, 2);
    EXPECT_EQ(festival->IncomeMultiplierBoost(), spun);
    // Behind the popup the reload already runs.
    EXPECT_EQ(festival->State(), FireworksState::Cooldown);

    // Doubling for gems.
    ledger->ChangeCurrencyValue(ledger->CurrentPark().HardCurrency(), 100, Currencies::CurrencyReason::Cheat);
    result->OnGemsButton();
    EXPECT_EQ(festival->IncomeMultiplierBoost(), spun * 2);
    EXPECT_FALSE(result->m_spinnerResultPlate->activeSelf());

    // Closing the result popup starts the show: the launch reports the spun boost, the booster the doubled one.
    result->OnTap();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].booster, spun);
    EXPECT_TRUE(launches[0].multiplied);
    EXPECT_FLOAT_EQ(launches[0].serviceTime, 60.0f);
    EXPECT_EQ(festival->State(), FireworksState::Running);
    EXPECT_TRUE(festival->IsRunning());
    const auto* booster = FireworksBooster();
    ASSERT_NE(booster, nullptr);
    EXPECT_FLOAT_EQ(booster->parkRevenueBooster->revenueMultiplier, static_cast<float>(spun * 2));

    // While the show multiplies their tickets, the rides show their boost marker.
    Engine::World::Instance().RunFrame();
    auto* carousel = CarouselMarker();
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(carousel->activeSelf());

    // Visitors ride: the balance gets the unboosted ticket, the festival the rest of the boosted one.
    lastPile = festival->AccumulatedIncome();
    ASSERT_TRUE(RunUntil([&] { return rideTickets.size() >= 2; }, 20000)) << "no ride ticket was paid during the show";
    const int32_t boost = spun * 2;
    for (const auto& t : rideTickets) EXPECT_EQ(t.share, t.credited * (boost - 1)) << "credited " << t.credited;
    EXPECT_TRUE(grossLabelShown) << "no ticket's label showed the boosted price";
    const int64_t pile = festival->AccumulatedIncome();
    EXPECT_GT(pile, 0);

    // The game clock passes the show's end: the show stops and the boost is neutral again.
    MoveGameClockTo(kServerTimeMs + 2 * 60 * 1000);
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::Cooldown; }, 600));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(festival->IsRunning());
    EXPECT_EQ(festival->IncomeMultiplierBoost(), 1);
    const int64_t collected = festival->AccumulatedIncome();
    EXPECT_GE(collected, pile);
    festival->AccumulateIncome(50);
    EXPECT_EQ(festival->AccumulatedIncome(), collected) << "a share after the show is ignored";

    // A stopped park's ledger lets only its own reasons pass: the tap keeps the pile and its button.
    ledger->FilterCurrencyUpdates(std::make_shared<std::vector<Currencies::CurrencyReason>>(
        std::vector<Currencies::CurrencyReason>{Currencies::CurrencyReason::Cheat}));
    festival->OnCollectButton();
    EXPECT_TRUE(payouts.empty());
    EXPECT_EQ(festival->AccumulatedIncome(), collected);
    ASSERT_NE(festival->m_collectGroup, nullptr);
    EXPECT_TRUE(festival->m_collectGroup->activeSelf());
    ledger->FilterCurrencyUpdates(nullptr);

    // Collecting pays the whole pile into the balance.
    festival->OnCollectButton();
    ASSERT_EQ(payouts.size(), 1u);
    EXPECT_EQ(payouts[0], collected);
    EXPECT_EQ(festival->AccumulatedIncome(), 0);
    // After the reload the festival is ready again.
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
}

TEST_F(FireworksChain, CountedLaunchesReloadShortlyUntilTheDaysLimitThenUntilTheNextDay) {
    Launch(/*window=*/true);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    auto* player = Project<Progress::IPlayerService>();
    // After the tutorial, with advertisements removed, the free button's launches count.
    player->Progress().completedTutorials->push_back(Tutorial::TutorialStep::LaunchFireworks);
    player->Ads().remove_ads_purchased = true;
    Record()->locked = false;
    struct Case {
        int count;
        bool untilNextDay;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.count);
        const auto now = Now();
        festival->StartLaunch(false);
        // Its show starts (a launch waits for its show before the next can be counted).
        EventManager::Instance().Raise(GameEvents::FireworksRunEvent());
        EXPECT_EQ(player->Progress().watchAdShootFireworksCount, c.count);
        if (c.untilNextDay)
            EXPECT_EQ(Record()->buildDate, now.AddDays(1).Date());
        else
            EXPECT_NEAR((Record()->buildDate - now).TotalSeconds(), 70, 1);
    }
    EXPECT_EQ(spinnerReasons, (std::vector<std::string>{"free", "free", "free"}));
    EXPECT_EQ(adFreeLaunches, 3) << "each launch without an advertisement counts as one watched";
}

TEST_F(FireworksChain, AShowResumesFromItsSavedBoosterWhenTheGameStartsAgain) {
    Launch(/*window=*/true);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    Record()->locked = false;
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
    festival->StartLaunch(false);
    auto* result = Shown<ParkFeatures::FireworksSpinnerResultPopup>();
    ASSERT_NE(result, nullptr);
    const int32_t boost = festival->IncomeMultiplierBoost();
    // The result popup stays open past the reload's end: behind it the festival is ready again.
    MoveGameClockTo(kServerTimeMs + 80 * 1000);
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
    // Closing it starts the show, which sets the reload again from now.
    result->OnTap();
    ASSERT_TRUE(festival->IsRunning());
    EXPECT_NEAR((Record()->buildDate - Now()).TotalSeconds(), 70, 2);
    const auto end = FireworksBooster()->expirationDate;
    EXPECT_NEAR((end - Now()).TotalSeconds(), 60, 2);
    Project<Progress::IPlayerService>()->Save("test");
    Stop();

    // Twenty seconds later the game starts again: the show goes on with the same boost and end.
    Launch(/*window=*/true, kServerTimeMs + 100 * 1000);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::Running; }, 600));
    EXPECT_TRUE(festival->IsRunning());
    EXPECT_EQ(festival->IncomeMultiplierBoost(), boost);
    ASSERT_NE(FireworksBooster(), nullptr);
    EXPECT_EQ(FireworksBooster()->expirationDate, end);
}

// Every save a launch writes (the counted launch with its drawn boost, the doubling with its
// gems, the show with its booster) holds the launch either waiting with what was paid for it or
// running; a start from each shows it once, its doubling's gems taken once and only with the
// doubled boost.
TEST_F(FireworksChain, AKillAtAnySaveOfALaunchShowsItOnceAndTakesTheDoublingsGemsOnlyWithItsBoost) {
    m_publisherSettings = R"({"userData": {"persist": false}})";
    Launch(/*window=*/true);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    ASSERT_NO_FATAL_FAILURE(ReadyForCountedLaunches());
    m_gemsBefore = Gems();
    Project<Progress::IPlayerService>()->Save("test");

    TestSupport::SaveCapture saves;
    ASSERT_NO_FATAL_FAILURE(LaunchDoubleAndRun());
    const int32_t spun = launches.at(0).booster;
    saves.Stop();
    Kill();
    ASSERT_GE(saves.Saves().size(), 3u) << "the launch, the doubling and the show each save";

    enum class Held { Launched, Doubled, Running };
    std::vector<Held> held;
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const auto* entry = record->progress->parksData->TryGet("main");
        ASSERT_TRUE(entry && *entry);
        const auto& park = **entry;
        const auto* gems = record->progress->obscuredCurrencies->TryGet(Currencies::Currency::Gems);
        const int64_t paid = m_gemsBefore - (gems ? *gems : 0);
        bool booster = false;
        for (const auto& b : *park.parkRevenueBoosters) booster |= b && b->id.value_or("").find("fireworks") != std::string::npos;
        EXPECT_EQ(record->progress->watchAdShootFireworksCount, 1) << "save " << i;
        if (park.fireworksPendingBoost == spun && !park.fireworksPendingDoubled && paid == 0 && !booster)
            held.push_back(Held::Launched);
        else if (park.fireworksPendingBoost == spun * 2 && park.fireworksPendingDoubled && paid == DoublingPrice() && !booster)
            held.push_back(Held::Doubled);
        else if (park.fireworksPendingBoost == 0 && paid == DoublingPrice() && booster)
            held.push_back(Held::Running);
        else
            ADD_FAILURE() << "save " << i << " holds boost " << park.fireworksPendingBoost << (park.fireworksPendingDoubled ? " doubled" : "")
                          << ", " << paid << " gems paid, " << (booster ? "a" : "no") << " show";
    }
    EXPECT_EQ(held.front(), Held::Launched) << "the launch's own save holds its boost";
    EXPECT_EQ(held.back(), Held::Running);

    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        SCOPED_TRACE(testing::Message() << "restart from save " << i);
        saves.PutOnDisk(i);
        ASSERT_NO_FATAL_FAILURE(StartAgainAndFinish(spun, true, kServerTimeMs + 10 * 1000));
        Kill();
    }
}

// The same launch, its process killed at each named step (a forked child is killed with SIGKILL
// there; the parent starts the game again on the disk the child left).
TEST_F(FireworksChain, AKillAtEachStepOfALaunchShowsItOnceAndTakesTheDoublingsGemsOnlyWithItsBoost) {
    GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes in this test's folder
    m_publisherSettings = R"({"userData": {"persist": false}})";
    for (const char* step : {FireworksFestival::kKillLaunchUnsaved, FireworksFestival::kKillLaunchSaved,
                             FireworksFestival::kKillDoubleUnsaved, FireworksFestival::kKillDoubleSaved,
                             FireworksFestival::kKillRunUnsaved, FireworksFestival::kKillRunSaved}) {
        SCOPED_TRACE(step);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Launch(/*window=*/true);
        ASSERT_NO_FATAL_FAILURE(StartGameInPark());
        ASSERT_NO_FATAL_FAILURE(ReadyForCountedLaunches());
        m_gemsBefore = Gems();
        Project<Progress::IPlayerService>()->Save("test");
        EXPECT_EXIT(
            {
                Engine::Log::SetEcho(true);
                Engine::KillPoints::Arm(step);
                LaunchDoubleAndRun();
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), std::string("\\[KillPoint\\] ") + step);
        Kill();
        const bool launched = std::string(step) != FireworksFestival::kKillLaunchUnsaved;
        ASSERT_NO_FATAL_FAILURE(StartAgainAndFinish(std::nullopt, launched, kServerTimeMs + 10 * 1000));
        Kill();
    }
}

}  // namespace

// While the festival reloads, its skip panel floats under it with the gem price of the time
// left; a click on its gems button pays it and the festival is ready again at its next update.
TEST_F(FireworksChain, TheReloadsSkipPanelSellsTheRestOfTheReloadForGems) {
    Launch(/*window=*/true);
    ASSERT_NO_FATAL_FAILURE(StartGameInPark());
    auto* player = Project<Progress::IPlayerService>();
    player->Progress().completedTutorials->push_back(Tutorial::TutorialStep::LaunchFireworks);
    player->Ads().remove_ads_purchased = true;
    Record()->locked = false;
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 600));
    ASSERT_NE(festival->m_skipTimer, nullptr);
    EXPECT_FALSE(festival->m_skipTimer->gameObject()->activeSelf()) << "no panel while the festival is ready";
    // A reload of five minutes, as a counted launch leaves it (the wheel's popups aside).
    Record()->buildDate = Now().AddSeconds(300);
    ASSERT_TRUE(RunUntil([&] { return festival->m_skipTimer->gameObject()->activeInHierarchy(); }, 600))
        << "the reload shows no skip panel";
    EXPECT_EQ(festival->State(), FireworksState::Cooldown);
    EXPECT_EQ(festival->SkipPanelShown(), 1);
    EXPECT_EQ(festival->m_skipTimer->BuildingId(), "fireworks_launcher");
    const int64_t price = festival->m_skipTimer->GetPrice();
    EXPECT_GT(price, 0);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const auto hard = ledger->CurrentPark().HardCurrency();
    ledger->ChangeCurrencyValue(hard, price + 100, Currencies::CurrencyReason::Cheat);
    const int64_t before = ledger->GetCurrency(hard);
    // The player looks at the festival and clicks the panel's gems button.
    EventManager::Instance().Raise(GameEvents::CameraMove{
        .pos = festival->transform()->position(), .immediately = true, .tempUnlockBounds = true});
    Engine::World::Instance().RunFrames(5);
    ClickUI(festival->m_skipTimer->m_gemsButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return ledger->GetCurrency(hard) < before; }, 120)) << "the click paid nothing";
    EXPECT_LE(before - ledger->GetCurrency(hard), price) << "the price falls as the reload runs";
    EXPECT_LE(Record()->buildDate, Now()) << "the reload ends at once";
    ASSERT_TRUE(RunUntil([&] { return festival->State() == FireworksState::ReadyToLaunch; }, 180));
    EXPECT_FALSE(festival->m_skipTimer->gameObject()->activeSelf()) << "the panel goes with the reload";
}

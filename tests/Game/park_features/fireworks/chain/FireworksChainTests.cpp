// The fireworks festival in the running game: the festival of the main
// park's level unlocked and launched on the real start-up, its wheel and
// result popups, a doubled boost, visitors' tickets whose extra share goes to
// the festival instead of the balance, the end of the show on the game clock
// and the pay-out collected into the balance; and a show that resumes from
// its saved booster when the game starts again.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/sceneutils/IncomeAnimation.h"
#include "Game/park_features/events/FireworksEvents.h"
#include "Game/parks/events/TouchEvents.h"
#include "Game/economy/events/CurrencyEvents.h"
#include "Game/economy/events/AdsEvents.h"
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

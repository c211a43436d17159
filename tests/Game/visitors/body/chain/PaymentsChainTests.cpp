// The park earning by itself in the running game: the start-up chain run
// in-process into the main park's level file. Once the entrance opens, the
// bus brings groups, visitors pay the entrance at its gate, queue on both
// starting rides, ride and pay their tickets, and, done with the park, walk
// out through the exit shop with a parting gift into the destroyer that
// returns them to the pool; five minutes of game time raise the Gold
// balance through visitors' payments only, and the same seed replays them.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/ParkLayout.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using Currencies::CurrencyReason;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

constexpr double kRunSeconds = 300;

struct Heard {
    std::map<CurrencyReason, int64_t> goldByReason;
    std::vector<CurrencyReason> otherGold;
    int busLeft = 0, busArrived = 0, exited = 0, recycled = 0;
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.currency != Currency::Gold) return;
        goldByReason[e.reason] += e.delta;
    }
    void OnLeave(const GameEvents::BusLeaveEvent&) { ++busLeft; }
    void OnArrive(const GameEvents::BusArriveEvent&) { ++busArrived; }
    void OnExited(const GameEvents::VisitorExitedPark&) { ++exited; }
    // A body going back to its pool leaves the flow field.
    void OnRecycled(const GameEvents::FlowableDeleted&) { ++recycled; }
    void Listen(bool on) {
        auto& bus = EventManager::Instance();
        if (on) {
            bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Heard::OnCurrency));
            bus.AddListener(EventDelegate<GameEvents::BusLeaveEvent>(this, &Heard::OnLeave));
            bus.AddListener(EventDelegate<GameEvents::BusArriveEvent>(this, &Heard::OnArrive));
            bus.AddListener(EventDelegate<GameEvents::VisitorExitedPark>(this, &Heard::OnExited));
            bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &Heard::OnRecycled));
        } else {
            bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &Heard::OnCurrency));
            bus.RemoveListener(EventDelegate<GameEvents::BusLeaveEvent>(this, &Heard::OnLeave));
            bus.RemoveListener(EventDelegate<GameEvents::BusArriveEvent>(this, &Heard::OnArrive));
            bus.RemoveListener(EventDelegate<GameEvents::VisitorExitedPark>(this, &Heard::OnExited));
            bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &Heard::OnRecycled));
        }
    }
};

struct Outcome {
    int64_t start = 0, end = 0;
    bool queuedAndWalking = false;  // at some moment visitors stood in a queue while others walked the roads
    Heard heard;
};

class PaymentsChain : public TestSupport::InProcessGame {
protected:
    PaymentsChain() : InProcessGame("payments") {}

    // A new player's main park, the entrance opened, then five minutes of game time from `seed`.
    void PlayFiveMinutes(uint64_t seed, Outcome& out) {
        // A new player each time: nothing of an earlier run in the save folder.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Launch();
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        ASSERT_NE(layout, nullptr);
        ParkBuildings::Entrance* entrance = nullptr;
        std::vector<ParkBuildings::Attraction*> rides;
        ASSERT_TRUE(RunUntil([&] {
            entrance = layout->gameObject()->GetComponentInChildren<ParkBuildings::Entrance>();
            rides.clear();
            for (auto* r : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
                if (r != entrance) rides.push_back(r);
            if (!entrance || !entrance->IsInitialized() || rides.size() < 2) return false;
            for (auto* r : rides)
                if (!r->IsInitialized()) return false;
            return true;
        }, 600));
        ASSERT_NE(entrance->Spawner(), nullptr) << "the entrance found no spawner";
        EXPECT_EQ(entrance->State(), ParkBuildings::BusState::Arrived);
        auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
        ASSERT_NE(ledger, nullptr);

        // Let the start-up's answers (login, reports, offers) arrive before the seeded part, and
        // start it in the same phase of the visitors' five-frame cadence and of the physics steps
        // (both count from the start: 30 frames of 1/60 s are 25 steps of 0.02 s).
        int settle = 0;
        RunUntil([&] { return ++settle > 600 && Engine::Time::frameCount() % 30 == 0; }, 800);
        Engine::Random::InitState(seed);
        out.start = ledger->GetCurrency(Currency::Gold);
        out.heard.Listen(true);
        ASSERT_TRUE(OpenTheEntrance(layout));
        const double until = Engine::Time::time() + kRunSeconds;
        std::map<ParkBuildings::Attraction*, int> boarded;
        RunUntil([&] {
            for (auto* r : rides)
                if (r->Load() > 0) boarded[r] = 1;
            if (!out.queuedAndWalking && Engine::Time::frameCount() % 60 == 0) {
                bool queued = false, walking = false;
                for (auto* v : layout->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>()) {
                    queued |= v->IsQueued();
                    walking |= !v->IsQueued() && v->gameObject()->activeSelf();
                }
                out.queuedAndWalking = queued && walking;
            }
            return Engine::Time::time() >= until;
        }, static_cast<int>(kRunSeconds * 60 * 2));
        out.heard.Listen(false);
        out.end = ledger->GetCurrency(Currency::Gold);
        EXPECT_GE(Engine::Time::time(), until) << "the run did not reach five minutes of game time";
        // Both starting rides stand with their queue and board from it.
        EXPECT_EQ(boarded.size(), rides.size()) << "a starting ride never boarded";
        Stop();
    }
};

}  // namespace

TEST_F(PaymentsChain, FiveMinutesOfANewPlayersParkEarnGoldThroughTicketsAndGiftsAndReplayTheSame) {
    Outcome first;
    PlayFiveMinutes(20261229, first);
    if (HasFatalFailure()) return;
    EXPECT_GT(first.end, first.start);
    // Visitors done with the park walk out through the exit shop and pay their parting gifts.
    for (auto reason : {CurrencyReason::EntranceIncome, CurrencyReason::AttractionIncome, CurrencyReason::ExitShop})
        EXPECT_GT(first.heard.goldByReason[reason], 0) << Currencies::ToString(reason);
    int64_t sum = 0;
    for (auto& [reason, delta] : first.heard.goldByReason) {
        // Visitors' payments only (the popcorn stand by the way in sells too): no grant, no reward.
        EXPECT_TRUE(reason == CurrencyReason::EntranceIncome || reason == CurrencyReason::AttractionIncome ||
                    reason == CurrencyReason::ExitShop || reason == CurrencyReason::FoodStandIncome)
            << "gold changed through " << Currencies::ToString(reason);
        sum += delta;
    }
    EXPECT_EQ(first.end - first.start, sum);
    EXPECT_GT(first.heard.busLeft, 2);
    EXPECT_GT(first.heard.busArrived, 2);
    EXPECT_TRUE(first.queuedAndWalking);
    // Those who paid their parting gift walked on into the destroyer and went back to the pool
    // (a few may still be between the two when the run ends).
    EXPECT_GT(first.heard.exited, 10);
    EXPECT_GE(first.heard.recycled, first.heard.exited - 5);
    std::printf("five minutes: %d visitors left the park, %d recycled; gold by reason:", first.heard.exited, first.heard.recycled);
    for (auto& [reason, delta] : first.heard.goldByReason)
        std::printf(" %s=%lld", std::string(Currencies::ToString(reason)).c_str(), static_cast<long long>(delta));
    std::printf("\n");

    Outcome second;
    PlayFiveMinutes(20261229, second);
    if (HasFatalFailure()) return;
    EXPECT_EQ(second.start, first.start);
    EXPECT_EQ(second.end, first.end) << "the same seed earned differently";
    EXPECT_EQ(second.heard.goldByReason, first.heard.goldByReason);
}

// The main park's staff in the running game, as their rows say: the magical
// girl, recruited in the handbook for her price, works in turns at a random
// open ride of the park, doubling its ticket and its speed while she hovers
// there and letting it go when she rests (the tuning record shortens the
// turns); the dog team, bought through the emulated platform, shows at once
// and dances while the visitors' bus stands at the entrance, idle once it has
// left, and every visitor's entrance ticket is doubled.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/UnlockHandbookEntry.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/config/Config.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/park_features/staff/StaffMembers.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Staff::StaffDog;
using Staff::StaffMagicalGirl;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class StaffChain : public TestSupport::InProcessGame {
protected:
    StaffChain() : InProcessGame("staff") {}
    void BeforeStartGame() override {
        // Short turns: five seconds of work, changing rides after two, three of rest.
        auto web = m_services->Settings();
        web.tuningRecord = R"({"magicWorkTime": 5, "magicRestTime": 3, "magicIntervalTime": 2})";
        m_services->SetSettings(web);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &StaffChain::OnCurrency));
        bus.AddListener(EventDelegate<GameEvents::BusArriveEvent>(this, &StaffChain::OnBusArrive));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &StaffChain::OnCurrency));
        bus.RemoveListener(EventDelegate<GameEvents::BusArriveEvent>(this, &StaffChain::OnBusArrive));
        InProcessGame::TearDown();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::EntranceIncome) entrances.push_back(e.delta);
    }
    void OnBusArrive(const GameEvents::BusArriveEvent&) { ++busArrivals; }

    bool StartInTheMainPark() {
        Launch(/*window=*/true);
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000)) return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        return layout && OpenTheEntrance(layout);
    }
    // The level scene's staff objects stand beside the park's layout.
    template <class T>
    static T* InTheLevel() {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* found = go->GetComponent<T>()) return found;
        return nullptr;
    }
    ParkBuildings::Attraction* Ride(const std::string& id) {
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->GetBuildingId() == id) return ride;
        return nullptr;
    }
    // Rides of the park that run doubled now.
    std::vector<std::string> Doubled() {
        std::vector<std::string> ids;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->TicketPriceMultiplier() == 2 || ride->ServerTimeFactor() == 2) ids.push_back(ride->GetBuildingId());
        return ids;
    }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    bool Holds(const std::string& staffId) {
        const auto& list = Save().unlockStaff;
        return list && std::find(list->begin(), list->end(), staffId) != list->end();
    }
    // A game second of frames.
    void Seconds(float seconds) { Engine::World::Instance().RunFrames(static_cast<int>(seconds * 60)); }

    ParksSystem::ParkLayout* layout = nullptr;
    std::vector<int64_t> entrances;
    int busArrivals = 0;
};

}  // namespace

TEST_F(StaffChain, TheRecruitedMagicalGirlDoublesTheOpenRideSheWorksAtAndLetsItGoWhileSheRests) {
    ASSERT_TRUE(StartInTheMainPark());
    auto* girl = InTheLevel<StaffMagicalGirl>();
    ASSERT_NE(girl, nullptr) << "the main park's level has no magical girl";
    Seconds(2);
    EXPECT_FALSE(girl->Started()) << "not recruited yet";
    EXPECT_TRUE(Doubled().empty());

    // Recruited in the handbook for her row's price, in her row's currency.
    const Config* config = Config::Instance();
    ASSERT_NE(config, nullptr);
    const VModules::GameConfiguration::ConfigLoader::VisitorInfo* row = nullptr;
    for (const auto& r : config->Staff())
        if (r.id == Staff::kMagicGirlId) row = &r;
    ASSERT_NE(row, nullptr);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const auto currency = ledger->GetCurrencyWithType(row->currencyType);
    ledger->ChangeCurrencyValue(currency, row->unlockCost, Currencies::CurrencyReason::Cheat);
    const int64_t before = ledger->GetCurrency(currency);
    Actions::UnlockHandbookEntry recruit(Actions::ActionContext::From(*BaseParks()), row->id, true, currency, row->unlockCost);
    ASSERT_TRUE(recruit.Execute().Done());
    EXPECT_EQ(ledger->GetCurrency(currency), before - row->unlockCost);
    ASSERT_TRUE(Holds(Staff::kMagicGirlId));

    // She starts at once over one of the park's open rides, which runs doubled.
    ASSERT_TRUE(RunUntil([&] { return girl->Working(); }, 120)) << "the recruitment starts her work turn";
    const std::string first = girl->CurrentBuild();
    auto* ride = Ride(first);
    ASSERT_NE(ride, nullptr) << first;
    EXPECT_EQ(ride->TicketPriceMultiplier(), 2);
    EXPECT_EQ(ride->ServerTimeFactor(), 2);
    EXPECT_EQ(Doubled(), (std::vector<std::string>{first})) << "only the ride she works at";
    const float flown = girl->DistanceTravelled();
    Seconds(1);
    EXPECT_GT(girl->DistanceTravelled(), flown) << "she flies her path while she works";

    // Past her work turn she rests: no ride runs doubled; then she works again.
    ASSERT_TRUE(RunUntil([&] { return girl->Resting(); }, 60 * 8));
    EXPECT_FALSE(girl->Working());
    EXPECT_TRUE(Doubled().empty()) << "the ride she left is back to its own ticket and speed";
    ASSERT_TRUE(RunUntil([&] { return girl->Working(); }, 60 * 6)) << "the rest turn ends in a new work turn";
    EXPECT_EQ(Doubled().size(), 1u);
}

TEST_F(StaffChain, TheBoughtDogTeamShowsDancesWhileTheBusStandsAndDoublesTheEntranceTicket) {
    ASSERT_TRUE(StartInTheMainPark());
    auto* dogs = InTheLevel<StaffDog>();
    ASSERT_NE(dogs, nullptr) << "the main park's level has no dog team";
    EXPECT_FALSE(dogs->Shown());

    // Tickets before the dogs: wait for a few visitors through the entrance.
    ASSERT_TRUE(RunUntil([&] { return entrances.size() >= 3; }, 60 * 240)) << "nobody came in";
    const int64_t plain = *std::min_element(entrances.begin(), entrances.end());

    ASSERT_TRUE(Project<Shop::PurchaseManagerService>()->BuyProduct(Shops::Purchase::DogOffer));
    ASSERT_TRUE(RunUntil([&] { return Holds(Staff::kDogTeamId); }, 600)) << "the emulated platform delivers the offer";
    ASSERT_TRUE(RunUntil([&] { return dogs->Shown(); }, 60)) << "the recruitment shows the dogs in the main park";

    // The bus comes and goes: the dogs dance while it stands, idle after.
    const int arrivals = busArrivals;
    ASSERT_TRUE(RunUntil([&] { return busArrivals > arrivals; }, 60 * 240)) << "no bus came";
    EXPECT_TRUE(dogs->Dancing());
    ASSERT_TRUE(RunUntil([&] { return !dogs->Dancing(); }, 60 * 240)) << "the dogs still dance after the bus left";

    // A visitor who comes in now pays at least twice the smallest ticket seen before.
    entrances.clear();
    ASSERT_TRUE(RunUntil([&] { return entrances.size() >= 3; }, 60 * 240));
    for (int64_t paid : entrances) EXPECT_GE(paid, 2 * plain);
}

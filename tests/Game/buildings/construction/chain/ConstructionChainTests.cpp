// The real start-up on the main park: a ride is previewed in a free slot
// through the slots manager, confirmed and paid; a crew flies from the hut
// standing in the level and lands on the construction site; the build ends,
// the ride is opened with its stars and works; then it evolves and reopens.
#include <gtest/gtest.h>

#include "tests/Game/core/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/Log.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/ConstructionEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

constexpr const char* kRide = "ride_bumpers";

template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class ConstructionChain : public TestSupport::InProcessGame {
protected:
    ConstructionChain() : InProcessGame("construction") {}

    // Launched and every saved building placed.
    void Start(long long serverTimeMs = kServerTimeMs) {
        Heard<GameEvents::AllParkBuildingsPlaced> placedAll;
        Launch(false, serverTimeMs);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
        ASSERT_TRUE(RunUntil([&] { return !placedAll.events.empty(); }, 3000));
    }
    ParkBuildings::Attraction* RideInLevel(const std::string& id) {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }
};


bool Logged(const Engine::Log::Capture& log, const std::string& text) {
    for (auto& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(ConstructionChain, ARideIsBuiltByAFlyingCrewOpenedWithStarsAndEvolved) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(layout && slots && catalogue && ledger && players);
    ASSERT_TRUE(OpenTheEntrance(layout));

    // The level's huts: the free one is ready, the others show their buy sign.
    std::vector<Builders::BuildersHutDraggable*> huts;
    auto* hutsRoot = Engine::GameObject::Find("BuildersHuts");
    ASSERT_NE(hutsRoot, nullptr) << "the level's huts";
    for (auto* hut : hutsRoot->GetComponentsInChildren<Builders::BuildersHutDraggable>(true)) huts.push_back(hut);
    ASSERT_EQ(huts.size(), 3u);
    EXPECT_TRUE(huts[0]->HutBought());
    EXPECT_FALSE(huts[1]->HutBought());
    EXPECT_FALSE(huts[2]->HutBought());

    // The build menu's road: a free slot, the preview of the ride in it.
    ParksSystem::Slot* slot = slots->FindFirstEmptySlot();
    ASSERT_NE(slot, nullptr);
    const int slotIndex = slot->Index();
    ParksSystem::SlotsManager::SetLastSlot(slot);
    const auto* row = catalogue->GetBuilding(kRide);
    ASSERT_NE(row, nullptr);
    EventManager::Instance().Raise(GameEvents::PreviewBuilding(row, false));
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* preview = slots->PreviewObject();
        ride = preview ? preview->GetComponentInChildren<ParkBuildings::Attraction>(true) : nullptr;
        return ride && ride->IsInitialized();
    }, 3000)) << [&] {
        std::string out;
        for (auto& line : log.Lines())
            if (line.text.find("Slot") != std::string::npos || line.text.find("rror") != std::string::npos) out += line.text + "\n";
        return out;
    }();
    EXPECT_TRUE(ride->Locked());
    EXPECT_FALSE(ride->IsWorking());
    auto* hub = ride->m_buildingModule;
    ASSERT_TRUE(hub && hub->placementPanel && hub->openButton && hub->reopenButton);
    EXPECT_TRUE(hub->placementPanel->activeSelf());
    EXPECT_FALSE(hub->openButton->activeSelf());

    // Confirmed and paid: the site stands, the crew takes off from the free hut and lands.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    const int64_t stars = ledger->GetCurrency(Currencies::Currency::Star);
    Heard<Builders::BuildersHutTargetSetEvent> targets;
    Heard<Builders::BuilderArrivedToConstructionEvent> arrived;
    ride->OnTap();  // the placement panel's confirm
    auto record = players->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->building);
    EXPECT_EQ(record->slotIndex, slotIndex);
    EXPECT_LT(ledger->GetCurrency(Currencies::Currency::Gold), gold);
    EXPECT_TRUE(players->Progress().currentParkData->IsAttractionPlaced(kRide));
    ASSERT_NE(ride->ConstructionSite(), nullptr);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始建造设施"));
    ASSERT_EQ(targets.events.size(), 1u);
    EXPECT_EQ(targets.events[0].buildersHutId, huts[0]->HutId());
    EXPECT_TRUE(targets.events[0].targetBuildingsData.justStarted);
    EXPECT_EQ(targets.events[0].targetBuildingsData.buildersPositions.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return arrived.events.size() == 3; }, 60 * 60)) << "the crew never landed";
    EXPECT_TRUE(record->building) << "600 s of building are not over";

    // The build time shortened (as an ad skip does): the build ends, the crew goes home.
    auto* clock = Project<Clock::IServerTimerManager>();
    ASSERT_NE(clock, nullptr);
    record->buildDate = clock->GetCurrentDateTimeUtc();
    Heard<GameEvents::BuildingBuilt> built;
    EventManager::Instance().Raise(GameEvents::BuildingSkipTime(kRide));
    ASSERT_EQ(built.events.size(), 1u);
    EXPECT_FALSE(record->building);
    EXPECT_EQ(huts[0]->TargetId(), "") << "the crew is home and the hut free";
    EXPECT_TRUE(ride->ShouldOpen());
    EXPECT_FALSE(ride->IsWorking());
    EXPECT_FALSE(hub->placementPanel->activeSelf());
    EXPECT_TRUE(hub->openButton->activeSelf()) << "the built ride waits for its open button";

    // Opened: stars of a Rare ride, the remote save, the site gone, the ride working.
    Heard<GameEvents::BuildingOpened> opened;
    ride->OnTap();  // the open button
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_TRUE(record->opened);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Star) - stars, 250);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 建造设施完成 (remote)"));
    ASSERT_TRUE(RunUntil([&] { return ride->ConstructionSite() == nullptr; }, 60));
    EXPECT_TRUE(ride->IsWorking());
    Heard<GameEvents::OpenMenuRequest> menus;
    ride->OnTap();
    EXPECT_EQ(menus.events.size(), 1u) << "a working ride opens its upgrades";

    // An evolution closes it behind the evolution site; skipped, it waits to be reopened.
    auto evolution = catalogue->GetEvolutionByLevel(kRide, 2);
    ASSERT_NE(evolution, nullptr);
    EventManager::Instance().Raise(GameEvents::EvolutionStarted(kRide, evolution.get(), nullptr));
    EXPECT_TRUE(record->evolving);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始升级设施"));
    EXPECT_NE(ride->EvolutionSite(), nullptr);
    EXPECT_FALSE(ride->IsWorking());
    Heard<GameEvents::BuildingEvolvedEvent> evolved;
    EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped(kRide));
    ASSERT_EQ(evolved.events.size(), 1u);
    EXPECT_FALSE(hub->openButton->activeSelf());
    EXPECT_TRUE(hub->reopenButton->activeSelf());
    Heard<GameEvents::EvolutionFinished> finished;
    ride->OnTap();  // the reopen button
    ASSERT_EQ(finished.events.size(), 1u);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 升级设施完成 (remote)"));
    EXPECT_TRUE(record->reopened);
    EXPECT_EQ(record->evolutionLevel, 2);
    EXPECT_FALSE(hub->reopenButton->activeSelf());
    EXPECT_TRUE(ride->IsWorking());
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

TEST_F(ConstructionChain, ARideStartedBeforeQuittingFinishesAtItsSavedDateAfterARestart) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(slots && catalogue && ledger);
    ParksSystem::SlotsManager::SetLastSlot(slots->FindFirstEmptySlot());
    EventManager::Instance().Raise(GameEvents::PreviewBuilding(catalogue->GetBuilding(kRide), false));
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    ride->OnTap();
    auto record = Project<Progress::IPlayerService>()->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record && record->building);
    const auto buildDate = record->buildDate;
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始建造设施"));
    Stop();

    // Ten minutes and more later (the build takes 600 s), the saved ride stands in its slot and is done.
    ASSERT_NO_FATAL_FAILURE(Start(kServerTimeMs + 700 * 1000));
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    record = Project<Progress::IPlayerService>()->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record);
    ASSERT_TRUE(RunUntil([&] { return !ride->IsBuilding(); }, 600));
    EXPECT_FALSE(record->building);
    EXPECT_EQ(record->buildDate, buildDate) << "the saved date held";
    EXPECT_TRUE(ride->ShouldOpen());
    ride->OnTap();
    EXPECT_TRUE(record->opened);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 建造设施完成 (remote)"));
}

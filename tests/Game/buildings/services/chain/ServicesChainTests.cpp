// Service buildings in the running game: the start-up chain run in-process
// into the main park's level file, whose first area holds a bench, a toilet,
// a popcorn stand and a wishing well; the visitors walking in from the entrance use them.
#include <gtest/gtest.h>

#include "tests/Game/core/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/boot/startup/Scenes.h"
#include "Game/core/boot/startup/Startup.h"
#include "Game/core/boot/startup/scenes/GameScenes.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


class ServicesChain : public TestSupport::InProcessGame {
protected:
    ServicesChain() : InProcessGame("services") {}
    void SetUp() override {
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
        InProcessGame::TearDown();
    }
    std::vector<Visitors::VisitorGeneric*> Crowd() const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* child : m_crowd->children())
            if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>()) out.push_back(v);
        return out;
    }

    void OnInstantiated(const GameEvents::FlowableInstantiated& e) { instantiated.insert(e.flowable); }
    void OnDeleted(const GameEvents::FlowableDeleted& e) { ++deleted; (void)e; }

    // The spawner of the level, switched on as for a player who built the first ride and whose buildings are placed.
    Visitors::VisitorSpawner* OpenTheEntrance(ParksSystem::ParkLayout* layout) {
        if (!InProcessGame::OpenTheEntrance(layout)) return nullptr;
        auto* spawner = layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }

    Engine::Transform* m_crowd = nullptr;
    std::set<Visitors::IFlowable*> instantiated;
    int deleted = 0;
};

}  // namespace

TEST_F(ServicesChain, VisitorsWalkingTheFirstAreaUseItsBenchToiletFoodStandAndWell) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(m_crowd, nullptr);

    auto* services = layout->transform()->Find("Areas/Area 1/Services");
    ASSERT_NE(services, nullptr);
    auto* bench = services->gameObject()->GetComponentInChildren<ParkBuildings::BenchVariableTime>();
    auto* toilet = services->gameObject()->GetComponentInChildren<ParkBuildings::Toilet>();
    auto* well = services->gameObject()->GetComponentInChildren<ParkBuildings::WishingWell>();
    auto* stand = services->gameObject()->GetComponentInChildren<ParkBuildings::FoodStand>();
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(toilet, nullptr);
    ASSERT_NE(well, nullptr);
    // Bound to their rows: the bench's seats, the toilet's three stalls, the well's ticket.
    ASSERT_TRUE(RunUntil([&] { return bench->Config() && toilet->Config() && well->Config(); }));
    EXPECT_TRUE(bench->IsFixedTime());
    EXPECT_EQ(toilet->Users().size(), 3u);
    ASSERT_NE(well->GetModulesInfo(), nullptr);
    EXPECT_GT(well->GetModulesInfo()->TicketPrice(), 0);

    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    EXPECT_EQ(stand->GetFoodType(), ParkBuildings::Food::Popcorn);
    bool sat = false, relieved = false, fed = false;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd()) {
            sat |= v->HasVisited(bench->GetUniqueId());
            relieved |= v->HasVisited(toilet->GetUniqueId());
            fed |= v->CurrentFood() == ParkBuildings::Food::Popcorn && v->HasVisited(stand->GetUniqueId());
        }
        return sat && relieved && fed && well->AccumulatedIncome() > 0;
    }, 60 * 240)) << "bench " << sat << ", toilet " << relieved << ", stand " << fed << ", well " << well->AccumulatedIncome();
    EXPECT_LT(stand->Stock(), stand->StockCapacity());

    // The pile goes into the park's coins with one tap of the collect button.
    auto* currencies = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(currencies, nullptr);
    const auto soft = currencies->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    const int64_t before = currencies->GetCurrency(soft);
    const int64_t stored = well->AccumulatedIncome();
    ASSERT_TRUE(well->Collect());
    EXPECT_EQ(currencies->GetCurrency(soft), before + stored);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("DI: nothing is bound"), std::string::npos) << line.text;
    }
}

// Service buildings in the running game: the start-up chain run in-process
// into the main park's level file, whose first area holds a bench, a toilet,
// a popcorn stand and a wishing well; the visitors walking in from the entrance use them.
#include <gtest/gtest.h>

#include "tests/Game/core/boot/startup/chain/ChainProcessState.h"
#include "tests/support/FramePump.h"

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
#include "Game/tutorial/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

namespace fs = std::filesystem;

class ServicesChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("bf-services-chain-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ParksSystem::ParkLevelManager::ResetRunStateForTests();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &ServicesChain::OnInstantiated));
        bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &ServicesChain::OnDeleted));
        if (m_running) {
            auto& world = Engine::World::Instance();
            world.BroadcastQuit();
            Engine::PlayerPrefs::Save();
            world.Reset();
            Engine::Net::StopDesktopWebServices();
            Engine::Publisher::EmulatedPublisher::Uninstall();
            TestSupport::ResetStartupChainProcessState();
            if (m_window) Engine::Window::CloseMain();
        }
        Engine::Paths::SetPersistentDir("");
        fs::remove_all(m_dir);
    }

    // As the executable starts; with a window, its interface and input too (for touches).
    void Launch(bool window = false) {
        auto& world = Engine::World::Instance();
        world.Reset();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        if (window) {
            Engine::WindowOptions options;
            options.headless = true;
            Engine::Window::Open(options);
            m_window = true;
        }
        Engine::Publisher::Settings settings;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText("{}", settings, error)) << error;
        Engine::Publisher::EmulatedPublisher::Install(settings);
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = 1773144000000LL;  // 2026-03-10 12:00 UTC
        Engine::Net::StartDesktopWebServices(web);
        if (window) {
            Engine::UI::Install();
            Engine::Input::Install();
        }
        Startup::InstallGameScenes();
        Startup::StartGame();
        m_running = true;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return TestSupport::RunFramesUntil(done, maxFrames, 8, std::chrono::microseconds(200));
    }
    static bool SceneLoaded(const std::string& name) {
        for (auto& s : Engine::SceneManager::LoadedScenes())
            if (s.name == name) return true;
        return false;
    }
    Engine::DI::Container* Level() const {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle);
        return context ? context->container() : nullptr;
    }
    template <class T>
    T* Project() const {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<T>() : nullptr;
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
        EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced("main"));
        auto* player = Project<Progress::IPlayerService>();
        if (!player) return nullptr;
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        layout->UpdateState();
        auto* spawner = layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }
    // A press and release at a window pixel (y down), one frame each.
    void Tap(int x, int y) {
        for (Uint32 type : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.x = x;
                e.button.y = y;
                e.button.button = SDL_BUTTON_LEFT;
            }
            SDL_PushEvent(&e);
            Engine::World::Instance().RunFrame();
        }
        Engine::World::Instance().RunFrames(2);
    }

    fs::path m_dir;
    bool m_running = false;
    bool m_window = false;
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

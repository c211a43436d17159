// Offline income in the running game: the start-up chain run in-process as the
// executable runs it, quit, the time service two hours later, start again over
// the same save: the popup opens with the income the rules give, collecting it
// raises the balance by that amount, and a third start pays nothing again.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/core/boot/startup/Scenes.h"
#include "Game/core/boot/startup/Startup.h"
#include "Game/core/boot/startup/scenes/GameScenes.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/offline/OfflineIncomePopup.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "tests/Game/core/boot/startup/chain/ChainProcessState.h"
#include "tests/support/FramePump.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

namespace fs = std::filesystem;
constexpr int64_t kStartMs = 1798761600000LL;  // 2027-01-01 00:00 UTC
constexpr int64_t kTwoHoursMs = 2LL * 3600 * 1000;

class OfflineIncomeChain : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("bf-offline-chain-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        EventManager::Instance().AddListener(EventDelegate<GameEvents::OfflineIncomeCollected>(this, &OfflineIncomeChain::OnCollected));
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::OfflineIncomeCollected>(this, &OfflineIncomeChain::OnCollected));
        Stop();
        Engine::Paths::SetPersistentDir("");
        fs::remove_all(m_dir);
    }
    void OnCollected(const GameEvents::OfflineIncomeCollected& e) { collected.push_back(e); }

    // Starts the game as the executable does, the time service answering `timeMs`.
    void Launch(int64_t timeMs) {
        ParksSystem::ParkLevelManager::ResetRunStateForTests();
        auto& world = Engine::World::Instance();
        world.Reset();
        TestSupport::ResetStartupChainProcessState();
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        world.SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Publisher::Settings settings;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText("{}", settings, error)) << error;
        Engine::Publisher::EmulatedPublisher::Install(settings);
        Engine::Net::WebServicesSettings web;
        web.fixedTimeMs = timeMs;
        Engine::Net::StartDesktopWebServices(web);
        Startup::InstallGameScenes();
        Startup::StartGame();
        m_running = true;
        ASSERT_TRUE(RunUntil([&] { return Current() != nullptr && Engine::GameObject::Find("Money Vault 1"); }));
    }
    // Quits as the executable does.
    void Stop() {
        if (!m_running) return;
        m_running = false;
        auto& world = Engine::World::Instance();
        world.BroadcastQuit();
        Engine::PlayerPrefs::Save();
        world.Reset();
        Engine::Net::StopDesktopWebServices();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        TestSupport::ResetStartupChainProcessState();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return TestSupport::RunFramesUntil(done, maxFrames, 8, std::chrono::microseconds(200));
    }
    template <class T>
    T* Project() const {
        auto* project = Engine::DI::ProjectContext::Existing();
        return project ? project->container()->Resolve<T>() : nullptr;
    }
    Progress::ParkData* Current() const {
        auto* player = Project<Progress::IPlayerService>();
        return player && player->IsPlayerDataLoaded() ? player->Progress().currentParkData.get() : nullptr;
    }
    int64_t Gold() const { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gold); }
    OfflineIncome::OfflineIncomePopup* OpenPopup() const {
        auto* go = Engine::GameObject::Find("OfflineIncomePopup");
        return go ? go->GetComponent<OfflineIncome::OfflineIncomePopup>() : nullptr;
    }

    fs::path m_dir;
    bool m_running = false;
    std::vector<GameEvents::OfflineIncomeCollected> collected;
};

// The offline income's own lines and every error, shown when a step fails.
std::string Relevant(const Engine::Log::Capture& log) {
    std::string out;
    for (auto& line : log.Lines())
        if (line.text.find("OfflineIncome") != std::string::npos || line.text.find("Popup") != std::string::npos ||
            line.level >= Engine::Log::Level::Error)
            out += line.text + "\n";
    return out;
}

TEST_F(OfflineIncomeChain, TwoHoursAwayArePaidOnceThroughThePopup) {
    Engine::Log::Capture log;
    Launch(kStartMs);
    // The park report writes the park's income per minute; the tutorial is
    // taken past the wishing well as a player would have done by now.
    ASSERT_TRUE(RunUntil([&] { return Current()->parkIncomePerMinute > 0; }, 20000)) << Relevant(log);
    auto* player = Project<Progress::IPlayerService>();
    player->Progress().completedTutorials.emplace({Tutorial::TutorialStep::WishingWell});
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(OpenPopup(), nullptr);  // no time away yet
    const float income = Current()->parkIncomePerMinute;  // what the quit saves
    Stop();

    Launch(kStartMs + kTwoHoursMs);
    // One vault bought, two hours a vault: 120 minutes × the income × 0.5.
    const int64_t expected = static_cast<int64_t>(std::llround(income * 60.0f));
    ASSERT_TRUE(RunUntil([&] { return OpenPopup() && OpenPopup()->m_info; })) << Relevant(log);
    auto* popup = OpenPopup();
    EXPECT_TRUE(popup->m_validPark);
    EXPECT_EQ(popup->m_info->regularIncome, expected);
    EXPECT_FLOAT_EQ(popup->m_info->clampedSecondsPassed, 7200);
    const int64_t before = Gold();
    // The close button shows after its delay; then collect.
    ASSERT_TRUE(RunUntil([&] { return popup->m_closeButton->gameObject()->activeSelf(); }, 600));
    popup->OnCollect();
    EXPECT_EQ(Gold(), before + expected);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].totalGoldCollected, expected);
    EXPECT_TRUE(RunUntil([&] { return OpenPopup() == nullptr; }, 300));
    const int64_t after = Gold();
    Stop();

    Launch(kStartMs + kTwoHoursMs);
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(Gold(), after);
    EXPECT_EQ(collected.size(), 1u);
}

}  // namespace

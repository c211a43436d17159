#pragma once
// A fresh world, a bare phone with the emulated publisher (or none), and
// managers that are created anew by each test.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <unistd.h>

#include "Engine/Android/Answers.h"
#include "tests/support/FramePump.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/Extend/TimerTask.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("bf-bridge-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        Fresh();
    }
    void TearDown() override {
        Engine::Publisher::EmulatedPublisher::Uninstall();
        Fresh();
        Engine::PlayerPrefs::UseFolder("");
        std::filesystem::remove_all(m_dir);
    }

    // Installs the publisher with settings given as JSON text.
    Engine::Publisher::EmulatedPublisher& Publisher(const std::string& settingsJson = "{}") {
        Engine::Publisher::Settings s;
        std::string error;
        EXPECT_TRUE(Engine::Publisher::Settings::FromJsonText(settingsJson, s, error)) << error;
        auto& p = Engine::Publisher::EmulatedPublisher::Install(s);
        Qn::AndroidBridge::Reset();  // the bridge reads its class on creation
        return p;
    }

    // Runs frames until the Java layer has nothing left to deliver.
    void Deliver() {
        for (int i = 0; i < 5 && (Engine::Android::PendingAnswers() > 0 || i == 0); ++i)
            Engine::World::Instance().RunFrame();
    }

    // Runs frames until `done` holds: web requests finish on worker threads,
    // so this waits a little real time between frames. False after the limit.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10) {
        return TestSupport::RunFramesWithin(done, std::chrono::duration<double>(limitSeconds));
    }

    const std::filesystem::path& Dir() const { return m_dir; }

    static Engine::Android::JavaCall OnlyCall(const std::string& method) {
        auto calls = Engine::Android::CallsTo(method);
        EXPECT_EQ(calls.size(), 1u) << method;
        return calls.empty() ? Engine::Android::JavaCall{} : calls.front();
    }

private:
    void Fresh() {
        Engine::World::Instance().Reset();
        Engine::Android::Reset();
        Engine::Android::SetDispatcher({});
        Qn::AndroidBridge::Reset();
        Qn::CoreManager::ResetSingleton();
        Qn::TjManager::ResetSingleton();
        Qn::ToolManager::ResetSingleton();
        Qn::PayManager::ResetSingleton();
        Qn::ADManager::ResetSingleton();
        Qn::SocialManager::ResetSingleton();
        Qn::Extend::TimerTask::Clear();
        Qn::GlobalDate::checkNetData = Qn::CheckNetData{};
        Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::CSJ;
        Qn::GlobalDate::rankConfigInfo.reset();
        Qn::GlobalDate::wx_CheckNet_URL.clear();
        Engine::Net::SetCurrentWebServiceAddresses({});
    }
    std::filesystem::path m_dir;
};

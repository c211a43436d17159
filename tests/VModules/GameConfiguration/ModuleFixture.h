#pragma once
// A fresh world, preference store and built-in resource folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Engine/Core/MainThread.h"
#include "tests/support/FramePump.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "VModules/GameConfiguration/AConfigData.h"

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = std::filesystem::temp_directory_path() /
                 ("bf-cfgmod-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "data" / "Configs");
        std::filesystem::create_directories(m_root / "save");
        m_oldData = Engine::Paths::DataDir();
        Engine::Paths::SetDataDir((m_root / "data").string());
        Engine::PlayerPrefs::UseFolder((m_root / "save").string());
        Engine::World::Instance().Reset();
        Engine::MainThread::BindToCurrentThread();
        VModules::GameConfiguration::ConfigLoader::AConfigData::ResetCurrentForTests();
    }
    void TearDown() override {
        Engine::World::Instance().Reset();
        Engine::PlayerPrefs::UseFolder("");
        Engine::Paths::SetDataDir(m_oldData);
        VModules::GameConfiguration::ConfigLoader::AConfigData::ResetCurrentForTests();
        std::filesystem::remove_all(m_root);
    }
    // Writes Data/<relative>.
    void WriteData(const std::string& relative, const std::string& text) {
        std::ofstream(m_root / "data" / relative) << text;
    }
    // Runs frames until the predicate holds (network answers arrive between frames).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        return TestSupport::RunFramesUntil(done, maxFrames);
    }

private:
    std::filesystem::path m_root;
    std::string m_oldData;
};

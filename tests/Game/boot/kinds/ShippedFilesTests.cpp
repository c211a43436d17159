// Every level and template the game ships loads without one error, with the
// game's own component kinds: the same check a developer build runs at start,
// so a broken file never waits for the moment a player meets it (the visitors'
// emotion and clone effects, the collect particles).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/boot/startup/scenes/GameScenes.h"

TEST(ShippedFiles, EverySceneAndTemplateFileLoadsCleanly) {
    Engine::World::Instance().Reset();
    Bustlefield::Startup::RegisterGameSceneKinds();
    Engine::Log::Capture log;
    const auto report = Engine::SceneFiles::CheckAllFiles();
    // Five levels and two hundred templates: a folder lost here would pass vacuously.
    EXPECT_GT(report.files, 200);
    EXPECT_EQ(report.broken, std::vector<std::string>{});
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Error) ADD_FAILURE() << line.text;
    Engine::World::Instance().Reset();
}

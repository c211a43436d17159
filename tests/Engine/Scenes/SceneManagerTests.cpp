/*
 * Runs the scene manager through direct and asynchronous loads, additive loads and unloads,
 * checking the active scene, the handles, the build indexes and the order of notices. World and
 * SceneManager hold global state, so the fixture resets both before and after each test, then
 * registers the same three scenes. Its two listeners append to one list, which the tests compare
 * as text. Asynchronous operations are driven by calling RunFrame until they report being done.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneManager.h"

using namespace Engine;

namespace {
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        // Registration order counts: UnloadAndBuildIndexes expects Menu at build index 0 and Level
        // at 1, so a scene registered ahead of them would break it.
        SceneManager::RegisterScene("Menu", [](const Scene&) { GameObject::Create("MenuRoot"); });
        SceneManager::RegisterScene("Level", [](const Scene&) { GameObject::Create("LevelRoot"); });
        SceneManager::RegisterScene("Overlay", [](const Scene&) {});
        // The exclamation mark stands for single mode: "+Menu!" replaced the open scenes, "+Level"
        // was added to them.
        loadedId = SceneManager::AddSceneLoadedListener(
            [this](const Scene& s, LoadSceneMode m) { notices.push_back("+" + s.name + (m == LoadSceneMode::Single ? "!" : "")); });
        unloadedId = SceneManager::AddSceneUnloadedListener([this](const Scene& s) { notices.push_back("-" + s.name); });
    }
    void TearDown() override {
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        World::Instance().Reset();
    }
    std::vector<std::string> notices;
    int loadedId = 0, unloadedId = 0;
};
}  // namespace

TEST_F(Scenes, AsynchronousLoadReportsProgressOverFramesThenBuildsTheScene) {
    SceneManager::SetFramesPerOperation(4);
    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Single);
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation& o) { completed = o.succeeded(); });
    // The cap of ten frames makes a load that never finishes fail the test instead of hanging it.
    // Progress is read after each frame, the finishing one included, so the last value must be
    // exactly 1.
    for (int i = 0; i < 10 && !op->isDone(); ++i) {
        World::Instance().RunFrame();
        seen.push_back(op->progress());
    }
    EXPECT_TRUE(completed);
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), 1.f);
    EXPECT_EQ(seen.back(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    auto* root = GameObject::Find("MenuRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->sceneId(), SceneManager::GetSceneByName("Menu").handle);
    EXPECT_EQ(notices, (std::vector<std::string>{"-Untitled", "+Menu!"}));
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndSingleLoadClosesTheRest) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(GameObject::Find("LevelRoot")->sceneId(), SceneManager::GetSceneByName("Level").handle);
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Level")));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
    // Drops the notices of the first two loads, so the exact comparison below covers the Overlay
    // load alone.
    notices.clear();
    SceneManager::LoadScene("Overlay", LoadSceneMode::Single);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"-Menu", "-Level", "+Overlay!"}));
}

TEST_F(Scenes, UnloadAndBuildIndexes) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetSceneByName("Menu").buildIndex, 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Level").buildIndex, 1);
    auto op = SceneManager::UnloadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    while (!op->isDone()) World::Instance().RunFrame();
    EXPECT_TRUE(op->succeeded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
    // Looks at the last notice only, because the two loads above have already filled the list.
    EXPECT_EQ(notices.back(), "-Level");
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Level"), nullptr);  // not loaded
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);  // not registered
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

// The developers' small aids: the fixed switches, the object that hides
// outside a debugging build, and the lifecycle logger's text.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/core/DebugSwitches.h"
#include "Game/devtools/DebugOverlays.h"
#include "Game/platform_bridge/CoreManager.h"

using namespace Bustlefield;

TEST(DebugSwitches, DebugOptionsStayOffAndTheVersionCheckOn) {
    EXPECT_STREQ(DebugOptionsManager::DEBUG_OPTIONS_PREFS_KEY, "DEBUG_OPTIONS");
    EXPECT_STREQ(VersionCheckerManager::VERSION_CHECKER_PREFS_KEY, "VERSION_CHECKER");
    EXPECT_FALSE(DebugOptionsManager::AreDebugOptionsEnabled());
    EXPECT_TRUE(VersionCheckerManager::IsVersionCheckerEnabled());
}

TEST(DebugObjectDeactivator, WithoutTheDebugValueTheObjectAndItsButtonHide) {
    Engine::World::Instance().Reset();
    Qn::CoreManager::ResetSingleton();
    auto* holder = Engine::GameObject::Create("DebugPanel");
    auto* button = Engine::GameObject::Create("DebugButton");
    holder->AddComponent<Devtools::DebugObjectDeactivator>()->debugButton = button;
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(button->activeSelf());
    Engine::World::Instance().Reset();
    Qn::CoreManager::ResetSingleton();
}

TEST(SceneObjectFlowLogger, EachLifecycleMomentWritesItsObjectCallbackAndHierarchy) {
    Engine::World::Instance().Reset();
    Engine::Log::Capture log;
    auto* root = Engine::GameObject::Create("Root");
    auto* child = Engine::GameObject::Create("Leaf", root->transform());
    child->SetActive(false);
    auto* logger = child->AddComponent<Devtools::SceneObjectFlowLogger>();
    logger->m_printSceneHierarchy = true;
    EXPECT_EQ(logger->HierarchyText(), "sceneHierarchy=Root>Leaf,");
    child->SetActive(true);
    Engine::World::Instance().RunFrames(1);
    child->SetActive(false);
    Engine::GameObject::DestroyImmediate(root);
    for (const char* moment : {"Awake", "Start", "OnEnable", "OnDisable", "OnDestroy"})
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, std::string("[Leaf] ") + moment + ": sceneHierarchy=Root>Leaf, stack = "))
            << moment;
    Devtools::SceneObjectFlowLogger plain;
    EXPECT_EQ(plain.HierarchyText(), "");
    Engine::World::Instance().Reset();
}

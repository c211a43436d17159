// The developers' small aids: the fixed switches, the object that hides
// outside a debugging build, and the lifecycle logger's text.
#include <gtest/gtest.h>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "VModules/Buttons/VButtonUI.h"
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

TEST(AttractionTemplateLoader, EachPressPlacesTheNextBlockAtAFifthOfItsSize) {
    Engine::World::Instance().Reset();
    Engine::Assets::Catalogue::Clear();
    const std::vector<std::string> expected = {
        "AttractionBlocks/BullLL",          "AttractionBlocks/BumperML",       "AttractionBlocks/CarouselLL",
        "AttractionBlocks/ChineseDragonLL", "AttractionBlocks/CinemaML",       "AttractionBlocks/ClownML",
        "AttractionBlocks/DragonML",        "AttractionBlocks/FrankensteinML", "AttractionBlocks/GoldRushLL",
        "AttractionBlocks/HauntedHouseLL",  "AttractionBlocks/HulaDanceML",    "AttractionBlocks/KrakenML",
        "AttractionBlocks/LuckyCatML"};
    for (const auto& address : expected)
        Engine::Assets::Catalogue::RegisterPrefab(address, [address](Engine::Transform* parent) {
            return Engine::GameObject::Create(address.substr(address.find('/') + 1), parent);
        });
    auto* holder = Engine::GameObject::Create("LoadAttractionBlock");
    auto* button = holder->AddComponent<VModules::Buttons::VButtonUI>();
    auto* loader = holder->AddComponent<Devtools::Test>();
    loader->btn = button;
    Engine::World::Instance().RunFrames(1);
    EXPECT_EQ(loader->urls, expected);
    EXPECT_EQ(loader->flag, 0);

    button->OnTap().Invoke();
    button->OnTap().Invoke();
    EXPECT_EQ(loader->flag, 2);
    Engine::World::Instance().RunFrames(3);
    ASSERT_EQ(loader->Placed().size(), 2u);
    EXPECT_EQ(loader->Placed()[0]->name(), "BullLL");
    EXPECT_EQ(loader->Placed()[1]->name(), "BumperML");
    EXPECT_FLOAT_EQ(loader->Placed()[1]->transform()->localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(loader->Placed()[1]->transform()->localScale().z, 0.2f);

    // Past the thirteenth block a press loads nothing more.
    for (int i = 0; i < 12; ++i) button->OnTap().Invoke();
    Engine::World::Instance().RunFrames(3);
    EXPECT_EQ(loader->flag, 13);
    EXPECT_EQ(loader->Placed().size(), 13u);
    EXPECT_EQ(loader->Placed().back()->name(), "LuckyCatML");
    Engine::World::Instance().Reset();
    Engine::Assets::Catalogue::Clear();
}

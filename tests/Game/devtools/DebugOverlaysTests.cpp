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
#include "Engine/UI/UI.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;

TEST(DebugSwitches, DebugOptionsStayOffAndTheVersionCheckOn) {
    // The keys are C strings, so EXPECT_STREQ compares their characters where EXPECT_EQ would
    // compare addresses.
    EXPECT_STREQ(DebugOptionsManager::DEBUG_OPTIONS_PREFS_KEY, "DEBUG_OPTIONS");
    EXPECT_STREQ(VersionCheckerManager::VERSION_CHECKER_PREFS_KEY, "VERSION_CHECKER");
    EXPECT_FALSE(DebugOptionsManager::AreDebugOptionsEnabled());
    EXPECT_TRUE(VersionCheckerManager::IsVersionCheckerEnabled());
}

TEST(DebugObjectDeactivator, WithoutTheDebugValueTheObjectAndItsButtonHide) {
    Engine::World::Instance().Reset();
    // The manager is shared by the process; clearing it keeps a debug value from another test out
    // of this one, and the clearing at the end does the same for those that follow.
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
    // The leaf is made inactive before the logger is added, so Awake waits until it is activated.
    // That leaves time to set m_printSceneHierarchy, without which the Awake line would lack the
    // hierarchy.
    child->SetActive(false);
    auto* logger = child->AddComponent<Devtools::SceneObjectFlowLogger>();
    logger->m_printSceneHierarchy = true;
    EXPECT_EQ(logger->HierarchyText(), "sceneHierarchy=Root>Leaf,");
    child->SetActive(true);
    // Activation brings Awake and OnEnable, and this frame brings Start. Switching the leaf off
    // then gives OnDisable, and destroying its root gives OnDestroy.
    Engine::World::Instance().RunFrames(1);
    child->SetActive(false);
    Engine::GameObject::DestroyImmediate(root);
    for (const char* moment : {"Awake", "Start", "OnEnable", "OnDisable", "OnDestroy"})
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, std::string("[Leaf] ") + moment + ": sceneHierarchy=Root>Leaf, stack = "))
            << moment;
    // This logger belongs to no scene object, so with the hierarchy switch at its default the text
    // must come out empty without needing one.
    Devtools::SceneObjectFlowLogger plain;
    EXPECT_EQ(plain.HierarchyText(), "");
    Engine::World::Instance().Reset();
}

// The spawner switch: each change of its toggle flips the scene's visitor spawner on or off (the
// toggle's value is not read); while the switch is disabled its toggle does nothing.
TEST(ObjectSpawnerToggle, EachChangeOfItsToggleFlipsTheScenesVisitorSpawner) {
    Engine::World::Instance().Reset();
    auto* park = Engine::GameObject::Create("Park");
    park->SetActive(false);  // the spawner is only found, not run
    auto* spawner = park->AddComponent<Visitors::VisitorSpawner>();
    auto* panel = Engine::UI::CreateUIObject("SpawnerSwitch", nullptr);
    auto* toggle = panel->AddComponent<Engine::UI::Toggle>();
    // The switch is added last because it looks up the toggle on its own object and the spawner in
    // the scene while being added: both are checked right below, before any frame runs. The
    // spawner has to be found although its object is inactive.
    auto* spawnerSwitch = panel->AddComponent<Devtools::ObjectSpawnerToggle>();
    EXPECT_EQ(spawnerSwitch->m_toggle, toggle);
    EXPECT_EQ(spawnerSwitch->m_spawner.Get(), spawner);
    ASSERT_TRUE(spawner->enabled());
    // Successive values differ, so each call is a change that the toggle reports. The spawner
    // starts enabled and goes off, on, off.
    const std::vector<std::pair<bool, bool>> changes{{true, false}, {false, true}, {true, false}};  // value set, spawner after
    for (const auto& [value, running] : changes) {
        toggle->SetIsOn(value);
        EXPECT_EQ(spawner->enabled(), running) << "after setting " << value;
    }
    panel->SetActive(false);
    // The loop left the toggle at true, so setting false is a real change. Were the switch still
    // listening, the spawner would flip back on.
    toggle->SetIsOn(false);
    EXPECT_FALSE(spawner->enabled()) << "a disabled switch leaves the spawner alone";
    Engine::World::Instance().Reset();
}

// The language switcher: while enabled its label shows the id of the language on show at each
// change, its press asks the localization manager for the next language, and its second button
// turns the identifier display on, then off.
TEST(LocalizationDebug, TheLabelFollowsTheLanguageThePressCyclesAndTheSecondButtonShowsIdentifiers) {
    namespace L = VModules::Localization;
    Engine::World::Instance().Reset();
    // The language is shared by the whole process, so its name is remembered here and set again at
    // the end. The name is empty when no language was chosen, and then nothing is restored.
    const std::string before = L::Localization::language() ? L::Localization::language()->name : std::string();
    L::Localization::SetLanguage("English");
    // Counts the requests and changes no language, so the press can be checked apart from the
    // label. It lives on the stack and outlasts the panel, which goes with the world reset before
    // this test returns.
    struct Manager : LocalizationMgr::ILocalizationManager {
        int cycles = 0;
        void CycleLanguage() override { ++cycles; }
    } manager;
    auto* panel = Engine::UI::CreateUIObject("LanguageSwitch", nullptr);
    // The panel stays inactive while the label and the manager are put in place, so that both are
    // there when it is first enabled.
    panel->SetActive(false);
    auto* debug = panel->AddComponent<Devtools::LocalizationDebug>();
    debug->m_label = Engine::UI::CreateUIObject("Label", panel->transform())->AddComponent<Engine::UI::Text>();
    debug->Construct(&manager);
    panel->SetActive(true);
    // English was set before, so going to Chinese Simplified and back makes two real changes, and
    // the label must follow both at once, with no frame run between. The loop ends on English,
    // which the checks below rely on.
    for (const auto& [language, id] : std::vector<std::pair<std::string, std::string>>{{"Chinese Simplified", "zh-CN"}, {"English", "en"}}) {
        L::Localization::SetLanguage(language);
        EXPECT_EQ(debug->m_label->text(), id) << language;
    }
    debug->OnLocalizationPress();
    EXPECT_EQ(manager.cycles, 1);
    EXPECT_FALSE(debug->IdentifiersShown());
    debug->OnSetIdentifiers();
    EXPECT_TRUE(debug->IdentifiersShown());
    EXPECT_EQ(L::Localization::GetTranslation("MENU_BUTTON"), "MENU_BUTTON") << "identifiers on show";
    debug->OnSetIdentifiers();
    EXPECT_FALSE(debug->IdentifiersShown());
    EXPECT_NE(L::Localization::GetTranslation("MENU_BUTTON"), "MENU_BUTTON") << "the language's own text again";
    // Disabled, it no longer follows the language.
    panel->SetActive(false);
    L::Localization::SetLanguage("Chinese Simplified");
    // The label keeps the last id it was given while enabled, though the language itself has moved
    // on.
    EXPECT_EQ(debug->m_label->text(), "en");
    Engine::World::Instance().Reset();
    if (!before.empty()) L::Localization::SetLanguage(before);
}

TEST(AttractionTemplateLoader, EachPressPlacesTheNextBlockAtAFifthOfItsSize) {
    Engine::World::Instance().Reset();
    Engine::Assets::Catalogue::Clear();
    // The order matters: flag counts through this list, so the first press loads the first address
    // and the second press the next.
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
    // The button is handed over after the loader was added, so the loader can't have hooked onto
    // it yet. This frame gives it the chance before the first press.
    Engine::World::Instance().RunFrames(1);
    EXPECT_EQ(loader->urls, expected);
    EXPECT_EQ(loader->flag, 0);

    button->OnTap().Invoke();
    button->OnTap().Invoke();
    // The flag moves on within the press itself, while the placed objects are read after some
    // frames, which gives the loading time to finish.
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
    // Two presses and twelve more make 14 for 13 addresses. The last one finds none left, so flag
    // stays at 13 and no further object is placed.
    EXPECT_EQ(loader->flag, 13);
    EXPECT_EQ(loader->Placed().size(), 13u);
    EXPECT_EQ(loader->Placed().back()->name(), "LuckyCatML");
    Engine::World::Instance().Reset();
    // The catalogue is shared by the process, so the prefabs registered here are removed before
    // other tests run.
    Engine::Assets::Catalogue::Clear();
}

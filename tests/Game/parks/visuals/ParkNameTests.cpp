// The park's name sign: the first visit names the park after its entrance's
// title and keeps it, a saved name is shown as it is, an edit shows at once.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/visuals/ParkName.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using Engine::GameObject;

namespace {

class ParkNameSign : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        config.UpdateConfig(Config::ConfigDataNew::FromJson(
            R"({"buildings": [{"id": "entrance_main", "title": "MAIN_ENTRANCE_TITLE"}]})"));
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    Engine::UI::Text* Sign(const std::string& building = "entrance_main") {
        auto* go = GameObject::Create("Name");
        go->SetActive(false);
        auto* text = go->AddComponent<Engine::UI::Text>();
        auto* sign = go->AddComponent<ParksSystem::ParkName>();
        sign->m_parkBuildingId = building;
        sign->Construct(&player, &config);
        go->SetActive(true);
        Engine::World::Instance().RunFrame();
        return text;
    }
    Config config;
    Visitors::Testing::FakePlayer player;
};

TEST_F(ParkNameSign, AParkWithoutANameTakesItsEntrancesTitleAndKeepsIt) {
    auto* text = Sign();
    const std::string title = VModules::Localization::Localization::GetTranslation("MAIN_ENTRANCE_TITLE");
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(text->text(), title);
    // Kept as the default, by its key: it reads in whatever language is on show.
    EXPECT_EQ(player.progress.currentParkData->parkName, "MAIN_ENTRANCE_TITLE");

    VEventManager::EventManager::Instance().Raise(GameEvents::ParkNameEdited{.parkName = "Fun Town"});
    EXPECT_EQ(text->text(), "Fun Town");
}

TEST_F(ParkNameSign, ASavedNameIsShownAsItIs) {
    player.progress.currentParkData->parkName = std::string("Mia's park");
    EXPECT_EQ(Sign()->text(), "Mia's park");
    EXPECT_EQ(player.progress.currentParkData->parkName, "Mia's park");
}

// The settings' language button: the default name reads in each language, a name the player gave stays as typed.
TEST_F(ParkNameSign, TheDefaultNameFollowsTheLanguageAndATypedOneStaysAsTyped) {
    using VModules::Localization::Localization;
    const std::string before = Localization::language() ? Localization::language()->name : "Chinese Simplified";
    auto* text = Sign();
    Localization::SetLanguage("English");
    EXPECT_EQ(text->text(), "Sunny Park");
    Localization::SetLanguage("Chinese Simplified");
    EXPECT_EQ(text->text(), "阳光乐园");
    // Hidden across the switch (its entrance's panel open), it reads the new language once shown again.
    text->gameObject()->SetActive(false);
    Localization::SetLanguage("English");
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Sunny Park");
    Localization::SetLanguage("Chinese Simplified");
    VEventManager::EventManager::Instance().Raise(GameEvents::ParkNameEdited{.parkName = "阳光乐园 Sunny"});
    Localization::SetLanguage("English");
    EXPECT_EQ(text->text(), "阳光乐园 Sunny");
    Localization::SetLanguage(before);
}

TEST_F(ParkNameSign, AnUnknownEntranceLogsAndLeavesTheNameEmpty) {
    Engine::Log::Capture log;
    EXPECT_EQ(Sign("entrance_nowhere")->text(), "");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "entrance_nowhere"));
}

}  // namespace

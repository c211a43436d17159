// A new player's walk through the opening tutorial on the real start-up, with
// clicks only where a player would click: through the guide's hole onto the
// first ride's open button, through the text tutorial's pages, and through the
// hole onto the ride the upgrade step frames.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class OpeningStepsChain : public TestSupport::InProcessGame {
protected:
    OpeningStepsChain() : InProcessGame("opening_steps") { m_playTutorial = true; }

    static bool Logged(const Engine::Log::Capture& log, const std::string& text) {
        const auto& lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; });
    }
    static bool GuideShows() { return Tutorial::GuideManager::inst().isShowing(); }
    // The screen rectangle of the guide's hole.
    static Engine::Rect Hole() {
        const auto& targets = Guider::GuideManager::inst().targets();
        return targets.empty() || !targets.front() ? Engine::Rect{} : targets.front()->ScreenRect();
    }
    void ClickAt(Engine::Vector2 p) { Click(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // The open button of a ride that waits to be opened.
    VModules::Buttons::VButtonUI* ShownOpenButton() {
        const int level = Engine::SceneManager::GetSceneByName(k::Scenes::MAIN_PARK_LEVEL).handle;
        for (auto* root : Engine::World::Instance().RootObjects(level))
            for (auto* buttons : root->GetComponentsInChildren<ParkBuildings::RideStepButtons>(true))
                if (buttons->openButton && buttons->openButton->gameObject()->activeInHierarchy()) return buttons->openButton;
        return nullptr;
    }

    // Pages through the text tutorial popup as a player does, until it closes.
    void ReadTextTutorial() {
        auto* popup = Shown<Tutorial::TextTutorialPopup>();
        ASSERT_NE(popup, nullptr) << "the text tutorial popup did not come";
        Engine::Ref<Tutorial::TextTutorialPopup> alive(popup);
        for (int presses = 0; presses < 40 && alive && alive->gameObject()->activeInHierarchy(); ++presses) {
            ClickUI(alive->m_nextButton->gameObject());
            RunUntil([&] { return !alive || !alive->gameObject()->activeInHierarchy() || !alive->IsTyping(); }, 600);
        }
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeInHierarchy(); }, 3000));
    }
};

TEST_F(OpeningStepsChain, ANewPlayerOpensTheFirstRideAndOpensItsUpgradePanelThroughTheGuide) {
    Engine::Log::Capture log;
    Launch(true);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::OpenAttraction); }, 20000));
    EXPECT_TRUE(Logged(log, "[TutorialController] step BuildAttraction is done"));
    // The opening step frames the first ride; nothing else on screen takes a touch.
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 6000));
    EXPECT_FALSE(Logged(log, "no guide mask hears"));
    VModules::Buttons::VButtonUI* open = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (open = ShownOpenButton()) != nullptr; }, 6000)) << "the first ride shows no open button";
    const Engine::Rect hole = Hole();
    const Engine::Vector2 openAt = open->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center();
    ASSERT_TRUE(hole.Contains(openAt)) << "the open button lies outside the guide's hole";
    auto& events = Engine::UI::EventSystem::Current();
    auto* overlay = Guider::GuideManager::inst().guide();
    ASSERT_NE(overlay, nullptr);
    const Engine::Vector2 corner{5, Engine::UI::ScreenSize().y - 5};
    EXPECT_EQ(events.Raycast(corner), overlay->gameObject()) << "a touch outside the hole must be taken by the overlay";
    ClickAt(corner);
    EXPECT_FALSE(TutorialController::IsStepCompleted(TutorialStep::OpenAttraction));

    // Through the hole onto the open button.
    ClickAt(openAt);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(TutorialStep::OpenAttraction); }, 600));
    EXPECT_TRUE(Logged(log, "[TutorialController] step OpenAttraction is done"));
    EXPECT_FALSE(GuideShows());

    // The upgrade step talks, then frames the ride to tap with the hand.
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::UpgradeAttraction); }, 6000));
    ReadTextTutorial();
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 600)) << "no highlight after the upgrade step's text";
    ClickAt(Hole().center());
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(TutorialStep::UpgradeAttraction); }, 600));
    EXPECT_TRUE(Logged(log, "[TutorialController] step UpgradeAttraction is done"));
    // The module step runs next and frames the upgrade panel's first module button.
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::UpgradeModule); }, 600));
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 600)) << "the module step frames no module button";
    auto* moduleButton = Engine::GameObject::Find("ModuleButton0");
    ASSERT_NE(moduleButton, nullptr);
    EXPECT_TRUE(Hole().Contains(moduleButton->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center()));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    for (TutorialStep step : {TutorialStep::BuildAttraction, TutorialStep::OpenAttraction, TutorialStep::UpgradeAttraction})
        EXPECT_TRUE(Progress::ListContains(player->Progress().completedTutorials, step)) << static_cast<int>(step);
}

}  // namespace

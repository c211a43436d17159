// Screens that used to draw white on cream, read as the long session's gate reads them: the
// game in-process with a window, the investor's popup opened as its HUD button asks for it,
// every drawn frame judged. Its amount and its count of the day's visits read at 3:1 or better.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "App/DrawnFrameCheck.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;

namespace {

class ReadableScreens : public TestSupport::InProcessGame {
protected:
    ReadableScreens() : InProcessGame("readable-screens") {}
};

TEST_F(ReadableScreens, TheInvestorsAmountAndVisitsReadOnTheirCreamPanel) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    App::DrawnFrameCheck check{{}, {}};
    std::vector<std::string> hard;
    int framesRead = 0;
    Engine::UI::SetFrameObserver([&](const std::vector<Engine::UI::ShownGraphic>& shown) {
        ++framesRead;
        for (auto& f : check.Check(shown, Engine::UI::ScreenSize(), false, "ParkCanvas"))
            if (f.rfind("a text hard to read: ", 0) == 0 && f.find("InvestorPopup") != std::string::npos) hard.push_back(f);
    });
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::Investor, .force = false, .reason = Popups::PopupReason::Investor});
    auto* investor = Shown<Currencies::InvestorPopup>();
    ASSERT_NE(investor, nullptr);
    // Once it has popped up whole, its texts are judged frame after frame.
    Engine::World::Instance().RunFrames(60);
    Engine::UI::SetFrameObserver(nullptr);
    EXPECT_GT(framesRead, 30);
    EXPECT_FALSE(investor->m_amountText->PlainText().empty());
    EXPECT_FALSE(investor->m_remainingText->PlainText().empty());
    EXPECT_TRUE(hard.empty()) << ::testing::PrintToString(hard);
}

}  // namespace

// The park-expansion step of the opening tutorial in the running game: its
// text promises the area the guide then frames, and the price plate charges
// for it. A player short of the price is told how much to save up and is not
// led to the plate; once the park's takings cover the price the step speaks,
// frames the expand button and the plate's confirm, and the purchase goes
// through without a shortage popup.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/toasts/FloatingMessage.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "tests/support/EventRecorder.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using Currencies::Currency;
using Tutorial::TutorialController;
using S = Tutorial::TutorialStep;

class ExpansionStepChain : public TestSupport::InProcessGame {
protected:
    ExpansionStepChain() : InProcessGame("expansion_step") {}
    void TearDown() override {
        // The captured game log is printed only for a failed test, cut down to the lines about
        // tutorials, popups and expansions.
        if (HasFailure())
            for (const auto& line : m_log.Lines())
                if (line.text.find("Tutorial") != std::string::npos || line.text.find("Popup") != std::string::npos ||
                    line.text.find("Expansion") != std::string::npos)
                    std::printf("  game: %s\n", line.text.c_str());
        InProcessGame::TearDown();
    }
    // Lives as long as the fixture, so it covers both launches made by StartAtTheExpansionStep.
    Engine::Log::Capture m_log;

    // The order matters: the level is asked for only once its scene is loaded, and is checked for
    // null before use.
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }

    // A returning player who has done every step but the expansion and those after it.
    void StartAtTheExpansionStep(int64_t gold) {
        // The game is launched twice. The first run only provides a real save to edit; the second
        // starts from that save with the tutorial switched on.
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
        ASSERT_NE(ledger, nullptr);
        // The ledger takes a change and not a target, so the difference to the present balance is
        // passed. It may be negative.
        ledger->ChangeCurrencyValue(Currency::Gold, gold - ledger->GetCurrency(Currency::Gold), Currencies::CurrencyReason::Cheat);
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto& done = player->Progress().completedTutorials;
        // Replaces any steps the save already holds with an empty list, so the loop below alone
        // decides what counts as done.
        done.emplace();
        for (S step : TutorialController::TutorialSteps()) {
            // Stops before the expansion step, leaving it and every later step open.
            if (step == S::TreeMovement) break;
            done->push_back(step);
        }
        // Marks the welcome popup, the sign for a park on sale and the offers as already seen, so
        // they do not compete with the tutorial on the second launch.
        player->Progress().currentParkData->welcomePopupShown = true;
        player->Progress().parkAvailableToBuySignShowed = true;
        MarkOffersShown();
        Stop();
        // Set between the two launches, so only the second one plays the tutorial.
        m_playTutorial = true;
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    }

    static bool GuideShows() { return Tutorial::GuideManager::inst().isShowing(); }
    static Engine::Rect Hole() {
        const auto& targets = Guider::GuideManager::inst().targets();
        // Without a target, or with one that has gone away, the hole is an empty rectangle.
        // Callers wait for GuideShows() before they click its centre.
        return targets.empty() || !targets.front() ? Engine::Rect{} : targets.front()->ScreenRect();
    }
    // Coordinates are cut to whole pixels, which is harmless for the centre of a button.
    void ClickAt(Engine::Vector2 p) { Click(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // The texts of the toasts on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // Walks every object in the world and skips inactive ones, so a hidden toast does not
        // count as on screen.
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (go->activeInHierarchy())
                if (auto* toast = go->GetComponent<Popups::FloatingMessage>()) out.push_back(toast->ShownText());
        return out;
    }
    // The types of the popups on screen.
    static std::vector<Popups::Popup> OpenPopups() {
        std::vector<Popups::Popup> out;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (go->activeInHierarchy())
                if (auto* popup = go->GetComponent<Popups::BasePopup>(); popup && popup->IsShown()) out.push_back(popup->Type());
        return out;
    }
    static bool Showing(Popups::Popup type) {
        const auto open = OpenPopups();
        return std::find(open.begin(), open.end(), type) != open.end();
    }

    void ReadTextTutorial() {
        auto* popup = Shown<Tutorial::TextTutorialPopup>();
        ASSERT_NE(popup, nullptr) << "the text tutorial popup did not come";
        // The last press can destroy the popup, so every later look at it goes through this Ref.
        Engine::Ref<Tutorial::TextTutorialPopup> alive(popup);
        // The number of text pages is not fixed here; 40 presses is only a bound that keeps a
        // popup that never closes from hanging the test.
        for (int presses = 0; presses < 40 && alive && alive->gameObject()->activeInHierarchy(); ++presses) {
            ClickUI(alive->m_nextButton->gameObject());
            // After each press, waits until the line has been typed out or the popup is gone, so
            // the next press meets a settled popup.
            RunUntil([&] { return !alive || !alive->gameObject()->activeInHierarchy() || !alive->IsTyping(); }, 600);
        }
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeInHierarchy(); }, 3000));
    }
};

TEST_F(ExpansionStepChain, AStepShortOfThePriceSaysWhatToSaveUpAndSpeaksOnceTheBalanceCoversIt) {
    // A new park's purse, short of the second area's 1000 Gold.
    StartAtTheExpansionStep(450);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(ledger && player);
    ASSERT_EQ(ledger->GetCurrency(Currency::Gold), 450);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::TreeMovement); }, 600));

    // Short of the price: the step tells what to save up and neither talks nor frames anything.
    ASSERT_TRUE(RunUntil([] {
        const auto toasts = Toasts();
        return std::find(toasts.begin(), toasts.end(), "攒够1K金币，就能扩建游乐场了！") != toasts.end();
    }, 120)) << "no word of the price to save up";
    // An optional screenshot of the notice for a person to look at; without the environment
    // variable nothing is written.
    if (const char* shot = std::getenv("BF_SAVE_UP_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
    // Looks 20 times, once every 60 frames, so a popup or highlight that appears late in the wait
    // is caught too.
    for (int frame = 0; frame < 20 * 60; frame += 60) {
        Engine::World::Instance().RunFrames(60);
        ASSERT_FALSE(Showing(Popups::Popup::TextTutorial)) << "the step promised an area the player cannot pay";
        ASSERT_FALSE(GuideShows());
    }
    const auto lines = m_log.Lines();
    // Exactly one line: the step reports its wait when it begins and does not repeat it while it
    // keeps checking the balance.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.text.find("the expansion step waits: main_area_2 costs 1000") != std::string::npos; }),
              1);

    // The park's takings reach the price: the step speaks and frames the button, then the plate's confirm.
    ledger->ChangeCurrencyValue(Currency::Gold, 1000 - ledger->GetCurrency(Currency::Gold), Currencies::CurrencyReason::Cheat);
    ReadTextTutorial();
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 600)) << "no highlight on the expand button";
    ClickAt(Hole().center());
    Engine::World::Instance().RunFrames(5);
    // Finds the plate that is active in the scene. The cast on the last return gives both returns
    // of the lambda the same pointer type, which its deduced return type requires.
    auto* plate = [] {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* p = go->GetComponent<ParksSystem::ParkExpansionUIPlate>(); p && go->activeInHierarchy()) return p;
        return static_cast<ParksSystem::ParkExpansionUIPlate*>(nullptr);
    }();
    ASSERT_NE(plate, nullptr) << "the tap on the expand button opened no price plate";
    // The guide may still frame the expand button for a while after the tap, so this waits until
    // the hole covers the middle of the confirm button.
    ASSERT_TRUE(RunUntil([&] {
        return GuideShows() && Hole().Contains(plate->m_confirmButton->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center());
    }, 600)) << "the guide does not frame the plate's confirm";
    // Created after the balance was topped up, so that change is not among the recorded ones.
    TestSupport::EventRecorder<GameEvents::CurrencyChanged> changes;
    ClickAt(Hole().center());

    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::TreeMovement); }, 600));
    EXPECT_TRUE(player->Progress().currentParkData->IsAreaUnlocked("main_area_2"));
    std::vector<int64_t> paid;
    // Filtered by reason, because the park may earn Gold while the purchase runs.
    for (const auto& c : changes.events)
        if (c.reason == Currencies::CurrencyReason::AreaExpansion) paid.push_back(c.delta);
    // One entry of -1000 rules out both a second charge and a price paid in parts.
    EXPECT_EQ(paid, std::vector<int64_t>{-1000}) << "the area is paid in full, once";
    EXPECT_FALSE(Showing(Popups::Popup::LackSoftCurrency));
    const auto toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "攒够1K金币，就能扩建游乐场了！"), 0) << "the notice outlived the wait";
}

TEST_F(ExpansionStepChain, APlayerWhoCanPayIsLedStraightToTheArea) {
    // 1200 Gold is above the price of 1000 from the start, so the waiting branch must not be
    // entered at all.
    StartAtTheExpansionStep(1200);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::TreeMovement); }, 600));
    ReadTextTutorial();
    ASSERT_TRUE(RunUntil([] { return GuideShows(); }, 600));
    // No toast of any kind may be on screen, not just the one about saving up.
    EXPECT_TRUE(Toasts().empty());
    const auto lines = m_log.Lines();
    // The log reaches back over both launches, so a wait that was entered and left again unseen
    // would still be found here.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const auto& l) { return l.text.find("the expansion step waits") != std::string::npos; }));
}

}  // namespace

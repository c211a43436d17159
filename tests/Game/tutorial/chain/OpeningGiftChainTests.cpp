// The opening gift on the real start-up: a player whose tutorial has reached
// the task-board step sees no gift until the step completes; then the HUD's
// gift button appears with its day-long timer and the gift popup opens.
//
// BF_OPENING_GIFT_SHOT=<prefix> keeps the gift as the player meets it:
// <prefix>-1.png (two sealed envelopes), <prefix>-2.png (the free one opened).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Window/Window.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/screens/taskboard/TaskBoardHUDController.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/economy/popups/GiftPopups.h"
#include "Game/screens/hud/OpenGiftHUDController.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/widgets/ProgressWidgets.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class OpeningGiftChain : public TestSupport::InProcessGame {
protected:
    OpeningGiftChain() : InProcessGame("openinggift") { m_playTutorial = true; }
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    static Currencies::OpenGiftPopup* ShownGift() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        auto* popups = context ? context->container()->TryResolve<Popups::PopupController>() : nullptr;
        auto* gift = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Currencies::OpenGiftPopup>(true) : nullptr;
        return gift && gift->IsShown() ? gift : nullptr;
    }
    // A first run leaves a save in which every step before the task board's is done.
    void SaveAPlayerBeforeTheTaskStep() {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        for (TutorialStep step : TutorialController::TutorialSteps()) {
            if (step == TutorialStep::Task) break;
            if (!Progress::ListContains(done, step)) done->push_back(step);
        }
        // The park's welcome was seen then: the next start greets nobody.
        player->Progress().currentParkData->welcomePopupShown = true;
        MarkOffersShown();
        player->Save("test", false);
        Stop();
    }
    // The texts of an object's shown texts that do not fit their own rectangles whole.
    static std::string TextsOutOfTheirBoxes(Engine::GameObject* root) {
        std::string out;
        for (auto* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
            if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
            const Engine::Rect r = text->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const auto layout = text->LayoutIn({r.width, r.height});
            if (!layout.fits || layout.truncated) out += " \"" + text->PlainText() + "\"";
        }
        return out;
    }
    static void Shot(int n) {
        if (const char* prefix = std::getenv("BF_OPENING_GIFT_SHOT"))
            Engine::Window::Main()->SaveScreenshot(std::string(prefix) + "-" + std::to_string(n) + ".png");
    }
};

TEST_F(OpeningGiftChain, TheGiftButtonAppearsWhenTheTaskStepCompletes) {
    // A first run leaves a save; every step before the task board's is then recorded in it.
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    for (TutorialStep step : TutorialController::TutorialSteps()) {
        if (step == TutorialStep::Task) break;
        if (!Progress::ListContains(done, step)) done->push_back(step);
    }
    // The park's welcome was seen then: the next start greets nobody.
    player->Progress().currentParkData->welcomePopupShown = true;
    player->Save("test", false);
    Stop();

    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    auto* column = Engine::GameObject::Find("GiftButtons");
    ASSERT_NE(column, nullptr);
    auto* hud = column->GetComponent<Screens::OpenGiftHUDController>();
    ASSERT_NE(hud, nullptr);
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(hud->m_openGift.hud->activeSelf()) << "no gift before the step completes";
    EXPECT_EQ(ShownGift(), nullptr);

    // The task-board button's tap takes the step's mask away (popups wait while it shows), then the
    // board closes (its close button's event): the step completes and offers the gift.
    VEventManager::EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest{});
    VEventManager::EventManager::Instance().Raise(GameEvents::CompleLookTaskEvent{});
    EXPECT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_TRUE(hud->m_openGift.hud->activeSelf());
    EXPECT_TRUE(hud->m_openGift.timer->IsTimerActive());
    EXPECT_TRUE(RunUntil([] { return ShownGift() != nullptr; }, 600)) << "the gift popup opens with it";
    // A fresh window: nothing claimed yet.
    player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Progress().openGiftClaimFree);
    EXPECT_FALSE(player->Progress().openGiftClaimAD);
}

// The level's task-board stand follows the task board's step: a spark over it
// once the first ride is built and until the step is done (the level's bridge
// asks the tutorial's step conditions), the camera brought to it and the stand
// pulsing while the step runs.
TEST_F(OpeningGiftChain, TheTaskBoardStandSparklesBeforeItsStepAndPulsesWhileItRuns) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    for (TutorialStep step : TutorialController::TutorialSteps()) {
        if (step == TutorialStep::Task) break;
        if (!Progress::ListContains(done, step)) done->push_back(step);
    }
    player->Progress().currentParkData->welcomePopupShown = true;
    player->Save("test", false);
    Stop();

    struct Moves {
        std::vector<Engine::Vector3> to;
        void On(const GameEvents::CameraMove& e) { to.push_back(e.pos); }
    } moves;

    VEventManager::Listen(&moves, &Moves::On);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* stand = Engine::GameObject::Find("TaskBoardStand");
    ASSERT_NE(stand, nullptr);
    auto* spark = stand->transform()->Find("Spark")->gameObject();
    auto* pulse = stand->GetComponent<Engine::Animation>();
    ASSERT_NE(pulse, nullptr);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(spark->activeSelf()) << "the first ride stands and the board's step is ahead";
    EXPECT_TRUE(pulse->isPlaying()) << "the stand pulses while its step runs";
    VEventManager::Unlisten(&moves, &Moves::On);
    const auto standAt = stand->transform()->position();
    EXPECT_TRUE(std::any_of(moves.to.begin(), moves.to.end(), [&](const Engine::Vector3& p) {
        return std::abs(p.x - standAt.x) + std::abs(p.y - standAt.y) < 0.01f;
    })) << "the camera is asked to the stand";

    VEventManager::EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest{});
    VEventManager::EventManager::Instance().Raise(GameEvents::CompleLookTaskEvent{});
    ASSERT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    EXPECT_TRUE(RunUntil([&] { return !spark->activeSelf(); }, 10)) << "the step is done";
    EXPECT_FALSE(pulse->isPlaying());
    EXPECT_FLOAT_EQ(stand->transform()->localScale().x, 1.f) << "back at its first frame";
}

// The gift as the player meets it, through taps at window pixels: the task
// board's button opens the board, its close ends the step, and the gift comes
// up with two sealed red envelopes, each with its amount under it; the free
// claim's tap opens the free envelope and pays its 1,000 Gold, the other stays
// sealed.
TEST_F(OpeningGiftChain, TheGiftComesUpAsTwoSealedEnvelopesAndTheFreeClaimOpensItsOwn) {
    SaveAPlayerBeforeTheTaskStep();
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::Task); }, 6000));
    auto* holder = Engine::GameObject::Find("TaskBoardHUD");
    auto* board = holder ? holder->GetComponent<Tasks::TaskBoardHUDController>() : nullptr;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->m_taskBoardButton->activeInHierarchy(); }, 600));
    ClickUI(board->m_taskBoardButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(30);
    ClickUI(popup->m_closeButton->gameObject());
    ASSERT_TRUE(TutorialController::IsStepCompleted(TutorialStep::Task));
    Currencies::OpenGiftPopup* gift = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (gift = ShownGift()) != nullptr; }, 600)) << "the gift popup opens with the step's end";
    Engine::World::Instance().RunFrames(60);  // its opening plays out

    // Sealed: each envelope a picture of its own, not a plain shape, with its amount under it.
    ASSERT_TRUE(gift->m_freeClosed->activeInHierarchy());
    ASSERT_TRUE(gift->m_adClosed->activeInHierarchy());
    EXPECT_FALSE(gift->m_freeOpen->activeInHierarchy());
    for (auto* envelope : {gift->m_freeClosed, gift->m_adClosed, gift->m_freeOpen, gift->m_adOpen}) {
        const std::string& picture = envelope->GetComponent<Engine::UI::Image>()->sprite;
        EXPECT_EQ(Engine::PictureCatalogue::SourceOf(picture), Engine::PictureCatalogue::Source::VectorPicture) << picture;
    }
    auto labelOf = [](Engine::GameObject* envelope) {
        return envelope->transform()->Find("Label")->GetComponent<Engine::UI::Text>();
    };
    // The amounts with the Gold icon before them.
    EXPECT_EQ(labelOf(gift->m_freeClosed)->text(), "<sprite name=gold>1K");
    EXPECT_EQ(labelOf(gift->m_adClosed)->text(), "<sprite name=gold>5K");
    // The message reads above the envelopes, clear of them.
    const Engine::Rect message = gift->m_message->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    for (auto* envelope : {gift->m_freeClosed, gift->m_adClosed})
        EXPECT_LE(message.y + message.height, envelope->GetComponent<Engine::UI::RectTransform>()->ScreenRect().y)
            << "the message runs behind an envelope";
    for (auto* envelope : {gift->m_freeClosed, gift->m_adClosed}) {
        const Engine::Rect art = envelope->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const Engine::Rect amount = labelOf(envelope)->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        EXPECT_GE(amount.y, art.y + art.height - 1) << labelOf(envelope)->text() << " lies over its envelope";
    }
    EXPECT_EQ(TextsOutOfTheirBoxes(gift->gameObject()), "");
    Shot(1);

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    ClickUI(gift->m_claimFreeButton->gameObject());
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + Currencies::OpenGiftPopup::kFreeReward);
    EXPECT_TRUE(gift->m_freeOpen->activeInHierarchy()) << "the claimed envelope opens";
    EXPECT_FALSE(gift->m_freeClosed->activeInHierarchy());
    EXPECT_TRUE(gift->m_adClosed->activeInHierarchy()) << "the advertisement's envelope stays sealed";
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(TextsOutOfTheirBoxes(gift->gameObject()), "");
    Shot(2);
}

}  // namespace

// A claimed reward's coins on the real start-up: the task board's claim button
// pays 100 Gold, the coins fly from the button to the HUD's Gold plate and the
// plate counts up to the balance as they land.
//
// BF_CLAIM_SHOT=<prefix> keeps the flight as <prefix>-1.png (the burst out of
// the button), <prefix>-2.png (on the way) and <prefix>-3.png (landed).
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/CurrencyFlight.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/screens/hud/ParksHeaderHUD.h"
#include "Game/screens/taskboard/TaskBoardHUDController.h"
#include "Game/screens/taskboard/TaskBoardPopup.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using Currencies::Currency;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

// Starts the game twice: the first run produces a save with a known task on the board, and the
// second plays the claim from it. The test completes the task with like events, opens the board
// from the HUD and clicks the claim button. From there it steps through the frames and compares
// three things: the ledger, which is paid at the click, the amount the plate still holds back, and
// the positions of the coins on screen. PrepareSave has to finish before the second launch.
class ClaimFlightChain : public TestSupport::InProcessGame {
protected:
    ClaimFlightChain() : InProcessGame("claimflight") { m_playTutorial = true; }

    // Polled while the game loads, so the order matters: the level is dereferenced only after its
    // scene is loaded and the pointer is set.
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    // Null while the bar or its component does not exist; the test asserts the result before using
    // it.
    static Screens::ParksHeaderHUD* Header() {
        auto* bar = Engine::GameObject::Find("CurrencyBar");
        return bar ? bar->GetComponent<Screens::ParksHeaderHUD>() : nullptr;
    }
    static Rewards::CurrencyFlight* Flight() {
        auto* layer = Engine::GameObject::Find("CurrencyFlight");
        return layer ? layer->GetComponent<Rewards::CurrencyFlight>() : nullptr;
    }
    static std::string TextOf(Currencies::CurrencyItem* item) { return item->m_currencyText->text(); }

    // A first run leaves a save with the tutorial done and the likes task on the board.
    void PrepareSave() {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto& done = player->Progress().completedTutorials;
        // The list is optional and may be unset in a fresh save, so it is created before steps are
        // added. Steps the first run recorded are skipped, which avoids duplicates.
        if (!done) done.emplace();
        for (TutorialStep step : TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        auto& p = player->Progress();
        // Starts from an empty map, dropping whatever tasks the first run had put in the slots.
        p.currentTasksInSlots.emplace();
        p.currentTasksInSlots->insert_or_assign("slot_routine_1", "task_collect_likes");
        // An hour past the tests' server time, so the period is still running on the second launch
        // and the chosen task stays on the board.
        p.currentTasksFinishDate = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(3600);
        p.currentParkData->welcomePopupShown = true;
        MarkOffersShown();
        player->Save("test", false);
        Stop();
    }
    static void Shot(int n) {
        if (const char* prefix = std::getenv("BF_CLAIM_SHOT"))
            Engine::Window::Main()->SaveScreenshot(std::string(prefix) + "-" + std::to_string(n) + ".png");
    }
};

TEST_F(ClaimFlightChain, TheClaimedGoldFliesFromTheClaimButtonToItsPlateWhichCountsUpAsTheCoinsLand) {
    PrepareSave();
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* c = BaseParks();
    Tasks::ITaskBoardManager* board = nullptr;
    // Waits for the board to resolve and then for its slots. The lambda also stores the board in
    // the outer variable, which the code below relies on.
    ASSERT_TRUE(RunUntil([&] { return (board = c ? c->TryResolve<Tasks::ITaskBoardManager>() : nullptr) && board->CurrentTaskSlots(); }, 6000));
    Tasks::TaskBoardSlotsInfo* likes = nullptr;
    for (auto* slot : *board->CurrentTaskSlots())
        if (slot->id == "slot_routine_1") likes = slot;
    ASSERT_NE(likes, nullptr);
    ASSERT_NE(likes->taskAssigned, nullptr);
    // One event per like still needed, with the count taken from the task's own target.
    for (int i = 0; i < likes->taskAssigned->progressData.completeTaskValue; ++i)
        VEventManager::EventManager::Instance().Raise(GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::Funny});
    ASSERT_TRUE(likes->IsAvailableToClaim());

    auto* hudHolder = Engine::GameObject::Find("TaskBoardHUD");
    auto* hud = hudHolder ? hudHolder->GetComponent<Tasks::TaskBoardHUDController>() : nullptr;
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->m_taskBoardButton->activeInHierarchy(); }, 600));
    ClickUI(hud->m_taskBoardButton);
    auto* popup = Shown<Tasks::TaskBoardPopup>();
    ASSERT_NE(popup, nullptr);
    Tasks::TaskSlot* view = nullptr;
    for (auto* s : popup->Slots())
        if (s->Slot() == likes) view = s;
    ASSERT_NE(view, nullptr);
    // Gives the popup time to settle before positions are measured.
    Engine::World::Instance().RunFrames(30);

    auto* header = Header();
    auto* flight = Flight();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(ledger, nullptr);
    auto* gold = header->m_softCurrencyItem;
    // Nothing may be held back beforehand, or the 100 expected after the click could not be put
    // down to this claim.
    ASSERT_EQ(gold->HeldBack(), 0);
    // Measured before the click, because a claimed slot hides its button.
    const auto button = view->m_claimButton->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center();
    const auto plate = gold->m_currencyIcon->rectTransform()->ScreenRect().center();

    ClickUI(view->m_claimButton->gameObject());
    // Paid at once, shown without it: the plate holds the 100 back while the coins fly.
    EXPECT_EQ(gold->HeldBack(), 100);
    // The ledger is read after the click and already includes the payment, so the balance less 100
    // is what the plate showed before the claim.
    EXPECT_EQ(TextOf(gold), NumbersFormatter::ToKMBBold(ledger->GetCurrency(Currency::Gold) - 100));
    Engine::World::Instance().RunFrames(2);
    // At this point every coin is out and none has landed.
    ASSERT_EQ(flight->CoinsInFlight(), Rewards::CurrencyFlight::kMaxCoins);
    // The coins leave from the button, not from the middle of the screen.
    auto coinsNear = [&](Engine::Vector2 p, float within) {
        // Counts coins whose centre lies in a square around the point: within 60 means less than
        // 60 away on each axis, not a radius.
        int n = 0;
        for (auto* t : flight->transform()->children()) {
            const auto at = t->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center();
            if (std::abs(at.x - p.x) < within && std::abs(at.y - p.y) < within) ++n;
        }
        return n;
    };
    // One coin is enough, since the others may already have spread out from the button.
    EXPECT_GE(coinsNear(button, 60), 1) << "no coin at the claim button";
    Engine::World::Instance().RunFrames(10);
    Shot(1);

    // Landing a coin at a time: the plate counts up, never down, and never past the balance.
    int64_t lastHeld = gold->HeldBack();
    int steps = 0;
    bool sawCoinAtPlate = false;
    // Goes one frame at a time so that each drop is seen. It ends when nothing is held back, or
    // after 120 frames if the coins never arrive.
    for (int frame = 0; frame < 120 && gold->HeldBack() > 0; ++frame) {
        Engine::World::Instance().RunFrames(1);
        if (frame == 24) Shot(2);
        if (coinsNear(plate, 40) > 0) sawCoinAtPlate = true;
        EXPECT_LE(gold->HeldBack(), lastHeld);
        // Counts frames with a drop, not coins: two coins landing in the same frame make one step,
        // so the check below is a lower bound.
        if (gold->HeldBack() < lastHeld) ++steps;
        lastHeld = gold->HeldBack();
    }
    EXPECT_EQ(gold->HeldBack(), 0) << "the coins landed within two seconds";
    EXPECT_GE(steps, 4) << "the plate counts up in steps, not at once";
    EXPECT_TRUE(sawCoinAtPlate) << "the coins end at the Gold plate";
    // Leaves time for the last coins to be cleared away before the flight is expected to be empty.
    Engine::World::Instance().RunFrames(20);
    Shot(3);
    EXPECT_EQ(flight->CoinsInFlight(), 0);
    // With nothing held back, the plate must show the full balance, including any Gold earned
    // during the flight.
    EXPECT_EQ(TextOf(gold), NumbersFormatter::ToKMBBold(ledger->GetCurrency(Currency::Gold)));
    EXPECT_TRUE(likes->claimed);
}

}  // namespace

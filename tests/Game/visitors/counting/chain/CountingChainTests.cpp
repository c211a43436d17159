// The crowd's count in the running game: the main park's level binds its
// counter, the HUD plate shows the visitors the entrance lets in against the
// cap, and a full park starts the first-full sequence.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class CountingChain : public TestSupport::InProcessGame {
protected:
    CountingChain() : InProcessGame("counting") {}
};

// Counts from program start and is never reset, so the test relies on adding its listener late and
// on being the one user of this counter.
int tutorialRequests = 0;
void OnPopup(const Popups::OpenPopupRequest& e) {
    if (e.popup == Popups::Popup::TextTutorial) ++tutorialRequests;
}

// Gives null when the canvas, the path or the Text component is missing, so callers assert on the
// result before reading it.
Engine::UI::Text* Label(const char* path) {
    auto* canvas = Engine::GameObject::Find("VisitorsCapCanvas");
    auto* t = canvas ? canvas->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
}

}  // namespace

TEST_F(CountingChain, TheHudShowsTheParksVisitorsAgainstTheCapAndAFullParkOpensTheRocketTutorial) {
    Engine::Log::Capture log;
    Launch();
    // The order of the conditions matters: Level() is tested for null before IsStarted() is called
    // on it.
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* counter = Level()->TryResolve<Visitors::CountVisitors>();
    ASSERT_NE(counter, nullptr) << "the level binds the crowd's counter";
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(RunUntil([&] { return counter->Counting(); }, 6000)) << "counting starts with the park";
    auto* count = Label("Plate/Count");
    ASSERT_NE(count, nullptr);
    // Read before the entrance opens, so the count is exactly 0 and the label can be compared as a
    // whole.
    EXPECT_EQ(count->text(), "0/2000");

    ASSERT_TRUE(OpenTheEntrance(layout));
    // At least six, not exactly six: visitors walk in at their own pace and several may arrive
    // between two checks.
    ASSERT_TRUE(RunUntil([&] { return counter->Count() >= 6; }, 60 * 40));
    // Lets the saved number and the plate catch up with the counter before they are compared.
    Engine::World::Instance().RunFrames(3);
    // Read once and reused, so that the label is compared with the same number as the counter.
    const int n = player->AnalyticsUserData().visitors_counter;
    EXPECT_EQ(n, counter->Count());
    EXPECT_GE(n, 6);
    EXPECT_EQ(count->text(), std::to_string(n) + "/2000");
    EXPECT_TRUE(count->gameObject()->activeInHierarchy());
    // The plate's bar holds the same share of the cap.
    auto* capCanvas = Engine::GameObject::Find("VisitorsCapCanvas");
    auto* fillTransform = capCanvas ? capCanvas->transform()->Find("Plate/Fill") : nullptr;
    auto* fillObject = fillTransform ? fillTransform->gameObject() : nullptr;
    auto* fill = fillObject ? fillObject->GetComponent<UIWidgets::ProgressElement>() : nullptr;
    ASSERT_NE(fill, nullptr);
    // Taken back from the label, so the bar is held against what the plate shows. A label of
    // "6/2000", for instance, asks for a share of 0.003.
    const int shown = std::stoi(count->text());
    EXPECT_FLOAT_EQ(fill->Progress(), static_cast<float>(shown) / 2000.f);
    EXPECT_FLOAT_EQ(fillObject->GetComponent<Engine::UI::RectTransform>()->anchorMax.x, static_cast<float>(shown) / 2000.f);

    // The park fills up (stand-ins for the rest of the crowd): the full look and, the rocket never taken, the sequence.
    ASSERT_FALSE(player->Progress().parkFirstFull);
    // Added only now, so text tutorials opened earlier in the launch don't count as the rocket's.
    EventManager::Instance().AddListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
    auto* crowd = counter->transform();
    while (crowd->childCount() < Visitors::VisitorsCapVisuals::kVisitorsCap)
        Engine::GameObject::Create("StandIn", crowd)->SetActive(false);
    // The result is kept and asserted after the listener is gone, so that a failure here doesn't
    // leave it on the bus.
    const bool opened = RunUntil([&] { return tutorialRequests > 0; }, 600);
    EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&OnPopup));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "第一次满"));
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_TRUE(RunSession()->rocketTutorialPending);
    auto* full = Label("Plate/CountFull");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->gameObject()->activeInHierarchy());
    EXPECT_FALSE(count->gameObject()->activeInHierarchy());
    // Real visitors may push the number past the cap, so the fixed part after the slash and the
    // number before it are checked separately. stoi stops at the slash.
    EXPECT_EQ(full->text().substr(full->text().find('/')), "/2000");
    EXPECT_GE(std::stoi(full->text()), 2000);
    EXPECT_FLOAT_EQ(fill->Progress(), 1.f) << "a full park fills the bar, never beyond";
    auto* limit = layout ? Engine::GameObject::Find("VisitorsCap") : nullptr;
    ASSERT_NE(limit, nullptr);
    // The limit object is found by its path under VisitorsCap, so renaming either object in the
    // level breaks this check.
    EXPECT_TRUE(limit->transform()->Find("Limit")->gameObject()->activeSelf());
}

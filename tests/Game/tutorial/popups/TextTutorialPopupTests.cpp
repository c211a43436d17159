/*
 * Drives the text tutorial popup through its hooks and its next button, and checks the text it
 * shows and the events it raises. Each test hands Open a step's metadata, then presses
 * OnNextButton, runs world frames by hand or raises a finish event. Recorders are made before
 * Open, because a popup may already raise events while it is being shown. The world, its clock and
 * the guide manager's isTextShowing flag outlive a single test, so the fixture puts them back
 * around each one.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Core/World.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::Popups::PopupStatusChanged;

// The popup with its set-up and show hooks reachable, as the popup layer calls them.
class Popup : public T::TextTutorialPopup {
public:
    using TextTutorialPopup::OnSetup;
    using TextTutorialPopup::OnShow;
};

class TextTutorialPopupTest : public ::testing::Test {
protected:
    // The reset comes first, so the popup is made in an empty world that already runs on the
    // manual clock.
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        popup = Engine::GameObject::Create("TextTutorialPopup")->AddComponent<Popup>();
    }
    // The flag sits on the guide manager singleton, not in the world, so it is cleared by hand. A
    // test that ends with its popup still open could otherwise leave it true for later tests.
    void TearDown() override {
        Engine::World::Instance().Reset();
        T::GuideManager::inst().isTextShowing = false;
    }
    // Metadata must be in place before the two hooks run. On return the first line is being typed,
    // or the popup has already closed when its step has no lines.
    void Open(Bustlefield::Popups::PopupMetadataPtr metadata) {
        popup->Metadata = std::move(metadata);
        popup->OnSetup();
        popup->OnShow();
    }
    // Counts characters, not bytes: "点击" takes 6 bytes in UTF-8 but counts as 2 here.
    static size_t CodePoints(const std::string& text) { return Engine::Utf8::Decode(text).size(); }

    Popup* popup = nullptr;
};

TEST_F(TextTutorialPopupTest, LinesAreTypedOutAndTheButtonFinishesALineBeforeItAdvances) {
    Recorder<PopupStatusChanged> status;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::BuildAttraction}}));
    const auto lines = T::TextTutorialPopup::LinesOf(TutorialStep::BuildAttraction);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(popup->IsTyping());
    Engine::World::Instance().RunFrames(3);
    // One character a frame, whole characters however many bytes they take.
    EXPECT_EQ(CodePoints(popup->ShownText()), 3u);
    // The line is cut while decoded and then encoded again. Cutting three bytes instead would
    // leave a single Chinese character.
    EXPECT_EQ(popup->ShownText(), Engine::Utf8::Encode(Engine::Utf8::Decode(lines[0]).substr(0, 3)));

    // A press while typing fills in the line and leaves the index at 0; the next press, with
    // typing over, moves to index 1.
    popup->OnNextButton();
    EXPECT_FALSE(popup->IsTyping());
    EXPECT_EQ(popup->Index(), 0);
    EXPECT_EQ(popup->ShownText(), lines[0]);

    popup->OnNextButton();
    EXPECT_EQ(popup->Index(), 1);
    EXPECT_TRUE(popup->IsTyping());
    // One frame for each character and one to spare, so the second line ends by itself without a
    // press.
    Engine::World::Instance().RunFrames(static_cast<int>(CodePoints(lines[1])) + 1);
    EXPECT_FALSE(popup->IsTyping());
    EXPECT_EQ(popup->ShownText(), lines[1]);
    EXPECT_EQ(status.size(), 0u) << "nothing closes before the last line is dismissed";
}

TEST_F(TextTutorialPopupTest, TheLastLineHandsTheTargetToTheMaskAndTheExpansionPageAsksForItsButton) {
    // The three recorders write their labels into this one list, which is how the sequence across
    // different event types can be compared.
    std::vector<std::string> order;
    Recorder<GameEvents::ShowTutorialMaskRequest> masks(&order, "mask");
    Recorder<GameEvents::AreaExpandShowMaskRequest> expand(&order, "expand");
    Recorder<PopupStatusChanged> status(&order, "hidden");
    auto* target = Engine::GameObject::Create("Target")->transform();
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::Upgrade},
                                            {"currentTutorialMask", target},
                                            {"currentTutorialSize", Engine::Vector2{300, 200}},
                                            {"currentTutorialHandTop", true},
                                            {"currentTutorialHandText", std::string("点击")}}));
    popup->OnNextButton();  // finish typing
    popup->OnNextButton();  // past the only line
    // The mask request has to go out before the popup reports itself hidden, with the expansion
    // page's request in between.
    EXPECT_EQ(order, (std::vector<std::string>{"mask", "expand", "hidden"}));
    ASSERT_EQ(masks.size(), 1u);
    const auto& m = masks.events[0];
    EXPECT_EQ(m.m_rect, target);
    EXPECT_TRUE(m.m_worldObj);
    EXPECT_FLOAT_EQ(m.m_rectSize_x, 300);
    EXPECT_FLOAT_EQ(m.m_rectSize_y, 200);
    EXPECT_TRUE(m.m_showHand);
    EXPECT_TRUE(m.m_handtop);
    EXPECT_EQ(m.m_tutorailText, "点击");
    // A second press on the closing popup does nothing more.
    popup->OnNextButton();
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(TextTutorialPopupTest, TheTooltipsLastLineFinishesItsStepWithoutAMaskWhenNoTargetWasGiven) {
    Recorder<GameEvents::ShowTutorialMaskRequest> masks;
    Recorder<GameEvents::CompleToolTipEvent> read;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::Tooltip}}));
    // Tooltip has two lines and each takes two presses: finish line one, advance, finish line two,
    // dismiss.
    for (int i = 0; i < 4; ++i) popup->OnNextButton();
    EXPECT_EQ(masks.size(), 0u);
    EXPECT_EQ(read.size(), 1u);
}

// Ghost has no guide lines, so the closing event is already there when Open returns, without a
// press.
TEST_F(TextTutorialPopupTest, AStepWithoutLinesClosesAtOnce) {
    Recorder<PopupStatusChanged> status;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::Ghost}}));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status.events[0].active);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(TextTutorialPopupTest, TheGuideWordsLeaveWhenTheirStepFinishesMeanwhile) {
    Recorder<PopupStatusChanged> status;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::BuildAttraction}}));
    EXPECT_TRUE(T::GuideManager::inst().isTextShowing);
    // The popup compares the finished step with its own, so the end of another step must leave it
    // open.
    VEventManager::EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = TutorialStep::OpenAttraction});
    EXPECT_EQ(status.size(), 0u);
    VEventManager::EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = TutorialStep::BuildAttraction});
    EXPECT_EQ(status.size(), 1u);
    EXPECT_FALSE(T::GuideManager::inst().isTextShowing) << "visitors walk again once the words are gone";
}

}  // namespace
}  // namespace TutorialTests

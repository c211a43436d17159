// The video tutorial panel: its pages in order with their texts and
// analytics ids, the button that pages on and finally closes, the requests it
// ignores, a clip that does not load, and what hiding it records.
#include <gtest/gtest.h>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Video.h"
#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/tutorial/popups/TutorialElement.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using VModules::Localization::Localization;

class Panel : public T::TutorialElement {
public:
    using TutorialElement::OnHidden;
    using TutorialElement::OnSetup;
    using TutorialElement::OnShow;
};

// Keeps one built panel and the players it was constructed with. TearDown runs before the members
// are destroyed, so players is still there while the world is reset.
class TutorialElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::Assets::Catalogue::Reset();
        // The canvas is made after the resets, so the panel and its clip loads start from a clean
        // world and catalogue.
        auto* canvas = Engine::UI::CreateCanvas("Popups", 50);
        // The panel's hooks reachable, as the popup layer calls them.
        T::TutorialElement::Build(canvas->transform(), [this](Engine::GameObject* root) { return panel = root->AddComponent<Panel>(); });
        // The callback given to Build has stored the panel by now, as its assignment both fills
        // the member and returns the new component. Construct then has to come before Open, so
        // that the hooks find the players.
        panel->Construct(&players);
    }
    // Simulated failures are process-wide like the catalogue itself, so they are cleared here; a
    // clip made to fail in one test must load again in the next.
    void TearDown() override {
        Engine::Assets::Catalogue::ClearSimulatedFailures();
        Engine::World::Instance().Reset();
        Engine::Assets::Catalogue::Reset();
    }
    // Null metadata is allowed and makes the panel begin at its first page. The wait at the end
    // means a test starts with the page's load finished.
    void Open(Bustlefield::Popups::PopupMetadataPtr metadata) {
        panel->Metadata = std::move(metadata);
        panel->OnSetup();
        panel->OnShow();
        Loaded();
    }
    // ASSERT_TRUE returns from its function without a value, so it needs a void function; that is
    // why the loop that gives a bool stands apart. A failure here leaves this helper, not the test
    // that called it.
    void Loaded() { ASSERT_TRUE(RunUntilLoaded()); }
    // Runs no frame when nothing is loading. The limit of 20 frames turns a load that never ends
    // into a failed assertion instead of a hanging test.
    bool RunUntilLoaded() {
        for (int i = 0; i < 20 && panel->Loading(); ++i) Engine::World::Instance().RunFrame();
        return !panel->Loading();
    }
    std::string Button() const { return panel->m_buttonText->text(); }

    Players players;
    Panel* panel = nullptr;
};

TEST_F(TutorialElementTest, WithoutAStepThePanelWalksItsThreePagesAndTheLastButtonCloses) {
    struct Page {
        TutorialStep step;
        const char* title;
        const char* description;
        const char* analyticsId;
        const char* button;
        const char* clip;
    };
    // The order of the rows is the order of the pages, and the last row alone expects the closing
    // button text.
    const Page pages[] = {
        {TutorialStep::Decorations, "TUTORIAL_DECORATIONS_TITLE", "TUTORIAL_DECORATIONS_DESCRIPTION", "video_decorations", "BUTTON_NEXT",
         "Tutorial/Videos/Decorations"},
        {TutorialStep::HappyVisitors, "TUTORIAL_HAPPY_TITLE", "TUTORIAL_HAPPY_DESCRIPTION", "video_happy_visitors", "BUTTON_NEXT",
         "Tutorial/Videos/HappyVisitors"},
        {TutorialStep::AngryVisitors, "TUTORIAL_MAD_TITTLE", "TUTORIAL_MAD_DESCRIPTION", "video_angry_visitors", "BUTTON_GOT_IT",
         "Tutorial/Videos/AngryVisitors"},
    };
    Recorder<GameEvents::OnTutorialShown> shown;
    Recorder<Bustlefield::Popups::PopupStatusChanged> status;
    Open(nullptr);
    // Each round checks page i and then taps. The third tap closes the panel instead of turning a
    // page, so the status event is expected after the loop and not inside it.
    for (size_t i = 0; i < std::size(pages); ++i) {
        const Page& p = pages[i];
        SCOPED_TRACE(p.analyticsId);
        EXPECT_EQ(panel->CurrentStep(), p.step);
        EXPECT_EQ(panel->m_title->text(), Localization::GetTranslation(p.title));
        EXPECT_EQ(panel->m_description->text(), Localization::GetTranslation(p.description));
        EXPECT_EQ(Button(), Localization::GetTranslation(p.button));
        // Asserted, not just expected, because the next line dereferences the clip.
        ASSERT_TRUE(panel->m_videoPlayer->clip());
        EXPECT_EQ(panel->m_videoPlayer->clip()->name(), p.clip);
        // One event per page so far: a page reported twice, or not at all, breaks the count at
        // that page.
        ASSERT_EQ(shown.size(), i + 1);
        EXPECT_EQ(shown.events[i].step, p.step);
        EXPECT_EQ(shown.events[i].analyticsId, p.analyticsId);
        EXPECT_EQ(status.size(), 0u) << "nothing closes before the last page";
        panel->OnTap();
        Loaded();
    }
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status.events[0].active);
    EXPECT_EQ(status.events[0].type, Bustlefield::Popups::Popup::Tutorial);
}

TEST_F(TutorialElementTest, TheStepShownAStepOutOfRangeAndARequestDuringALoadChangeNothing) {
    Recorder<GameEvents::OnTutorialShown> shown;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::HappyVisitors}}));
    ASSERT_EQ(panel->CurrentStep(), TutorialStep::HappyVisitors);
    ASSERT_EQ(shown.size(), 1u);
    // The step on show comes first, then a number above and one below the range. None of them may
    // start a load, so no frame has to run before the checks.
    for (int step : {static_cast<int>(TutorialStep::HappyVisitors), 40, -1}) {
        panel->SetTutorial(step);
        EXPECT_FALSE(panel->Loading()) << step;
        EXPECT_EQ(panel->CurrentStep(), TutorialStep::HappyVisitors) << step;
    }
    // Next starts a load; a second request while it runs is ignored.
    panel->OnNext();
    ASSERT_TRUE(panel->Loading());
    // The request is dropped, not queued: once the load ends the panel stands at AngryVisitors,
    // and the two events are the opening page and this one.
    panel->SetTutorial(static_cast<int>(TutorialStep::Decorations));
    Loaded();
    EXPECT_EQ(panel->CurrentStep(), TutorialStep::AngryVisitors);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(TutorialElementTest, AClipThatDoesNotLoadKeepsTheButtonAndStillReportsThePage) {
    Recorder<GameEvents::OnTutorialShown> shown;
    Open(nullptr);
    ASSERT_EQ(Button(), Localization::GetTranslation("BUTTON_NEXT"));
    // Set after Open, so the first page's clip has loaded and there is a last clip to keep. The
    // failing name is the clip of the second page.
    Engine::Assets::Catalogue::SimulateFailure("Tutorial/Videos/HappyVisitors");
    panel->OnTap();
    Loaded();
    // The step moves on although its clip failed; the texts and the analytics event do not depend
    // on the video.
    EXPECT_EQ(panel->CurrentStep(), TutorialStep::HappyVisitors);
    EXPECT_EQ(panel->m_videoPlayer->clip()->name(), "Tutorial/Videos/Decorations") << "the last clip stays";
    EXPECT_EQ(Button(), Localization::GetTranslation("BUTTON_NEXT"));
    // HappyVisitors is the middle page, so one more page follows and the button must not close
    // yet.
    EXPECT_TRUE(panel->ShouldGoNext());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.events[1].step, TutorialStep::HappyVisitors);
}

// Ghost has no page in this panel. Nothing is loaded, there is no next page, and a single tap
// closes.
TEST_F(TutorialElementTest, APageNobodyWroteLeavesThePanelUsableAndItsButtonCloses) {
    Recorder<Bustlefield::Popups::PopupStatusChanged> status;
    Open(Bustlefield::Popups::MakeMetadata({{"currentTutorialStep", TutorialStep::Ghost}}));
    EXPECT_FALSE(panel->Loading());
    EXPECT_FALSE(panel->ShouldGoNext());
    EXPECT_EQ(Button(), Localization::GetTranslation("BUTTON_GOT_IT"));
    panel->OnTap();
    EXPECT_EQ(status.size(), 1u);
}

TEST_F(TutorialElementTest, HidingReleasesTheClipsLetsTheDragHintShowAndNamesTheLastStep) {
    Recorder<GameEvents::OnTutorialHidden> hidden;
    // Set to false first, so that the true found further down can only come from hiding the panel.
    players.progress.canShowDragTutorial = false;
    Open(nullptr);
    panel->OnTap();
    Loaded();
    // The first page's clip is still held while the second page is on show, so hiding has to
    // release the clips of both pages, not just the current one.
    EXPECT_GT(Engine::Assets::Catalogue::ReferenceCount("Tutorial/Videos/Decorations"), 0);
    panel->OnHidden();
    EXPECT_EQ(Engine::Assets::Catalogue::ReferenceCount("Tutorial/Videos/Decorations"), 0);
    EXPECT_EQ(Engine::Assets::Catalogue::ReferenceCount("Tutorial/Videos/HappyVisitors"), 0);
    EXPECT_TRUE(players.progress.canShowDragTutorial);
    ASSERT_EQ(hidden.size(), 1u);
    // The event names the page that was on show when the panel was hidden, here the second, not
    // the page it opened with.
    EXPECT_EQ(hidden.events[0].step, TutorialStep::HappyVisitors);
}

}  // namespace
}  // namespace TutorialTests

/*
 * Runs the emotion tutorial popup and the controller that asks for it with no popup layer behind
 * them. The popup tests give the popup hand-made settings, put a step in its metadata, call its
 * setup directly and page on, while recorders collect the events raised. The controller tests
 * raise tutorial requests on the shared event manager and then play the popup layer's answers
 * themselves, watching which popup requests and not-shown notices come out. The last test reads
 * the shipped settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::Popups::OpenPopupRequest;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;

// Makes OnSetup callable from a test, which has to start the popup by itself.
class Pages : public T::EmotionTutorialPopup {
public:
    using EmotionTutorialPopup::OnSetup;
};

class EmotionTutorialPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        popup = Engine::GameObject::Create("EmotionTutorialPopup")->AddComponent<Pages>();
        T::EmotionTutorialDescription description;
        description.step = TutorialStep::WishingWell;
        // Two pages, index 0 and 1, so one tap on next reaches the last page and a further tap has
        // nowhere to go.
        description.contents = {{"icon_a", "NO_SUCH_TEXT_ID", "first page"}, {"icon_b", "", "second page"}};
        popup->m_settings.elements = {description};
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    // The metadata has to be in place before OnSetup, which picks the pages by the step it finds
    // there.
    void Open(TutorialStep step) {
        popup->Metadata = Bustlefield::Popups::MakeMetadata({{T::EmotionTutorialPopup::CURRENT_TUTORIAL_STEP, step}});
        popup->OnSetup();
    }
    Pages* popup = nullptr;
};

TEST_F(EmotionTutorialPopupTest, PagesThroughTheStepsContentsAndClosesAfterTheLast) {
    Recorder<GameEvents::OnEmotionTutorialIndex> pages;
    Recorder<PopupStatusChanged> status;
    Open(TutorialStep::WishingWell);
    // A text the tables do not have falls back to the page's own words.
    EXPECT_EQ(popup->ShownText(), "first page");
    EXPECT_EQ(popup->ShownSprite(), "icon_a");
    popup->OnNextButton();
    EXPECT_EQ(popup->Index(), 1);
    EXPECT_EQ(popup->ShownText(), "second page");
    // One opening and one step forward make two events, so the first page is announced as well.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.events[1].step, TutorialStep::WishingWell);
    EXPECT_EQ(pages.events[1].index, 1);
    EXPECT_EQ(status.size(), 0u);
    popup->OnNextButton();
    popup->OnNextButton();  // a second tap while closing changes nothing
    EXPECT_EQ(popup->Index(), 1);
}

// The settings hold WishingWell alone. Opening at Ghost must neither announce a page nor borrow
// the words of the other step.
TEST_F(EmotionTutorialPopupTest, AStepWithoutPagesShowsNothing) {
    Recorder<GameEvents::OnEmotionTutorialIndex> pages;
    Open(TutorialStep::Ghost);
    EXPECT_EQ(pages.size(), 0u);
    EXPECT_TRUE(popup->ShownText().empty());
}

// The same request is raised before and after Dispose. A count of exactly 1 shows both that
// Initialize starts the listening and that Dispose ends it.
TEST_F(EmotionTutorialPopupTest, TheControllerAsksForTheEmotionPopupWithTheStep) {
    Recorder<OpenPopupRequest> requests;
    T::TutorialPopupController controller;
    controller.Initialize();
    VEventManager::EventManager::Instance().Raise(
        GameEvents::RequestTutorialPopup{.step = TutorialStep::WishingWell, .emotionsTutorial = true});
    controller.Dispose();
    VEventManager::EventManager::Instance().Raise(
        GameEvents::RequestTutorialPopup{.step = TutorialStep::WishingWell, .emotionsTutorial = true});
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.events[0].popup, Popup::EmotionsTutorial);
    EXPECT_FALSE(requests.events[0].force);
    EXPECT_EQ(requests.events[0].reason, PopupReason::ForcedPopup);
    EXPECT_EQ(requests.events[0].forcedSiblingIndex, 0);
    ASSERT_TRUE(requests.events[0].metadata);
    // any_cast throws if the held type differs, so the step must travel as a TutorialStep and not
    // as a plain number.
    EXPECT_EQ(std::any_cast<TutorialStep>(requests.events[0].metadata->at("currentTutorialStep")), TutorialStep::WishingWell);
}

// What the popup layer does with the asked popup, and whether its step hears that it will not come.
TEST_F(EmotionTutorialPopupTest, TheControllerTellsTheStepWhenItsPopupGoesWithoutShowing) {
    using Bustlefield::Popups::PopupNotShown;
    using Bustlefield::Popups::PopupRequestRefused;
    using Bustlefield::Popups::PopupStatusHidden;
    auto& bus = VEventManager::EventManager::Instance();
    const auto status = [](bool active) {
        return PopupStatusChanged{.type = Popup::EmotionsTutorial, .active = active, .reason = PopupReason::ForcedPopup, .metadata = nullptr};
    };
    // One way the popup layer may answer; told says whether the step must then receive
    // TutorialPopupNotShown.
    struct Case {
        const char* name;
        std::function<void()> answer;
        bool told;
    };
    const std::vector<Case> cases = {
        {"refused", [&] { bus.Raise(PopupRequestRefused{.type = Popup::EmotionsTutorial}); }, true},
        {"not made", [&] { bus.Raise(PopupNotShown{.type = Popup::EmotionsTutorial}); }, true},
        {"dropped from the queue", [&] { bus.Raise(PopupStatusHidden{.type = Popup::EmotionsTutorial}); }, true},
        {"shown and closed",
         [&] {
             // The hidden event alone counts as never shown, as in the case above. Here the popup
             // was active first, so the same event is an ordinary end and the step hears nothing.
             bus.Raise(status(true));
             bus.Raise(status(false));
             bus.Raise(PopupStatusHidden{.type = Popup::EmotionsTutorial});
         },
         false},
        {"another popup refused", [&] { bus.Raise(PopupRequestRefused{.type = Popup::Tutorial}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder<GameEvents::TutorialPopupNotShown> told;
        Recorder<OpenPopupRequest> requests;
        T::TutorialPopupController controller;
        controller.Initialize();
        bus.Raise(GameEvents::RequestTutorialPopup{.step = TutorialStep::ThrillEmotion, .emotionsTutorial = true});
        bus.Raise(GameEvents::RequestTutorialPopup{.step = TutorialStep::PhotoBooth, .emotionsTutorial = true});  // waits its turn
        ASSERT_EQ(requests.size(), 1u);
        c.answer();
        if (c.told) {
            ASSERT_EQ(told.size(), 1u);
            // The notice names the step whose popup was lost, not PhotoBooth, which is still
            // waiting.
            EXPECT_EQ(told.events[0].step, TutorialStep::ThrillEmotion);
        } else {
            EXPECT_EQ(told.size(), 0u);
        }
        // Only an answer about a different popup leaves the first one pending. The case is found
        // by its name, so renaming it in the table means renaming it here.
        const bool gone = std::string(c.name) != "another popup refused";
        // The step waiting behind is asked for once the first has gone, whichever way it went.
        EXPECT_EQ(requests.size(), gone ? 2u : 1u);
        controller.Dispose();
    }
}

TEST(EmotionTutorialSettings, TheGameShipsTheWellsPagesInBothLanguagesKeys) {
    const auto settings = T::EmotionTutorialSettings::Default();
    const auto* well = settings.GetByStep(TutorialStep::WishingWell);
    ASSERT_NE(well, nullptr);
    ASSERT_EQ(well->contents.size(), 3u);
    // The key finds the translated text and the words stand in when the tables lack it, so a page
    // needs both.
    for (const auto& page : well->contents) {
        EXPECT_FALSE(page.localization.empty());
        EXPECT_FALSE(page.text.empty());
    }
    // The emotion steps carry their own pages and the visitor they pick.
    const auto* mad = settings.GetByStep(TutorialStep::MadEmotion);
    ASSERT_NE(mad, nullptr);
    EXPECT_TRUE(mad->openVisitorPanel);
}

}  // namespace
}  // namespace TutorialTests

// The info button beside the park button: which of its two looks shows in
// which park, and what each asks for.
#include <gtest/gtest.h>

#include <any>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/park_features/seasonal/ParksInfoButtonHUD.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/Game/park_features/seasonal/SeasonalParkFixtures.h"
#include "tests/support/EventRecorder.h"

namespace Bustlefield::SpecialParkTests {
namespace {

// Builds the info button HUD on a fresh canvas over a fake park registry, then drives it by
// entering parks and invoking taps. What shows is read from the two buttons' own active flags, and
// what a tap asks for is read from recorded events. The world is reset after each test while the
// registry member, whose address the HUD was given, still exists.
class ParksInfoButton : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        hud = ParkFeatures::ParksInfoButtonHUD::Build(Engine::UI::CreateCanvas("HUD", 10)->transform());
        hud->Construct(&parks);
    }
    void TearDown() override { Engine::World::Instance().Reset(); }
    bool Main() const { return hud->m_mainParkInfoButton->gameObject()->activeSelf(); }
    bool Special() const { return hud->m_specialParkInfoButton->gameObject()->activeSelf(); }

    FakeParks parks;
    ParkFeatures::ParksInfoButtonHUD* hud = nullptr;
};

TEST_F(ParksInfoButton, OneOfTheTwoShowsByTheKindOfTheCurrentPark) {
    EXPECT_FALSE(Main());
    EXPECT_FALSE(Special()) << "nothing before the first park";
    // Both parks run on one HUD, so the second row also proves the switch: entering main has to
    // turn off the special button that spooky turned on.
    const std::tuple<const char*, bool, bool> cases[] = {{"spooky", false, true}, {"main", true, false}};
    for (const auto& [park, main, special] : cases) {
        parks.Enter(park);
        EXPECT_EQ(Main(), main) << park;
        EXPECT_EQ(Special(), special) << park;
    }
    // The main button is showing at this point, so passing false must hide it rather than swap in
    // the other one.
    hud->SetActiveCorrectButton(false);
    EXPECT_FALSE(Main());
    EXPECT_FALSE(Special());
}

TEST_F(ParksInfoButton, TheSpecialLookOpensTheGoalsOfTheAvailableParkAndTheMainLookTheTutorialPanel) {
    // The recorders are made before any tap, so the sizes checked below count what the taps
    // raised.
    TestSupport::EventRecorder<Popups::OpenPopupRequest> popups;
    TestSupport::EventRecorder<GameEvents::RequestTutorialPopup> tutorials;
    parks.available = "spooky";
    parks.Enter("spooky");
    hud->m_specialParkInfoButton->OnTap().Invoke();
    ASSERT_EQ(popups.size(), 1u);
    const auto& e = popups.events[0];
    EXPECT_EQ(e.popup, Popups::Popup::SpecialParkGoals);
    EXPECT_FALSE(e.force);
    EXPECT_EQ(e.reason, Popups::PopupReason::ParksSystem);
    ASSERT_TRUE(e.metadata);
    // any_cast throws unless the stored type matches exactly, so this also pins the id as a
    // std::string, not a character pointer.
    EXPECT_EQ(std::any_cast<std::string>(e.metadata->at("parkId")), "spooky");
    EXPECT_EQ(std::any_cast<Popups::Popup>(e.metadata->at("sourcePopup")), Popups::Popup::Unknown);

    parks.Enter("main");
    hud->m_mainParkInfoButton->OnTap().Invoke();
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials.events[0].step, Tutorial::TutorialStep::Decorations);
    EXPECT_FALSE(tutorials.events[0].emotionsTutorial) << "the video panel";
}

}  // namespace
}  // namespace Bustlefield::SpecialParkTests

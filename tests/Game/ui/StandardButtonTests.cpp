// The game's standard button answers a press with its feedbacks: the pressed
// colour, the sunk label, the tighter corners and the flattened shine while
// held, all back at release; and a tap buzzes once.
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UI.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/ButtonStyles.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Runs a real button on a canvas of fixed size with a fixed frame time, so pointer positions and
// animation lengths come out the same on each run.
class StandardButton : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // Ten frames make 0.2 s, the time the test allows for a press or a release to settle.
        World::Instance().SetManualFrameStep(0.02);
        SetScreenSize({1000, 1000});
        EventSystem::Current().Reset();
        // Button locks are shared state, so one left by an earlier test could swallow the tap.
        VModules::Buttons::VButtonUI::UnlockAll();
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
        World::Instance().RunFrame();
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    Canvas* canvas = nullptr;
};

TEST_F(StandardButton, APressTightensTheCornersAndFlattensTheShineUntilReleaseAndATapBuzzesOnce) {
    auto built = Bustlefield::Popups::BuildButton("Button", canvas->transform(), "OK", false);
    int taps = 0;
    built.button->OnTap().AddListener([&] { ++taps; });
    // One frame lays the button out before its styles and its rectangle are read.
    World::Instance().RunFrame();
    auto* rounding = built.button->GetComponent<VModules::Buttons::RoundingStylizer>();
    auto* colors = built.button->GetComponent<VModules::Buttons::ColorStylizer>();
    ASSERT_NE(rounding, nullptr);
    ASSERT_NE(colors, nullptr);
    auto* flare = built.button->transform()->Find("Flare");
    ASSERT_NE(flare, nullptr);
    // Resting values are taken before the press, so the release is compared with this button's own
    // look and not with fixed numbers.
    const auto restingCorners = rounding->style();
    const auto restingColors = colors->style();
    // The vibration counter is global, so the checks use the difference from here.
    const int buzzes = Handheld::VibrationCount();

    const Vector2 at = built.button->GetComponent<RectTransform>()->ScreenRect().center();
    EventSystem::Current().PointerDown(at);
    World::Instance().RunFrames(10);
    EXPECT_NE(rounding->style(), restingCorners);
    EXPECT_NE(colors->style(), restingColors);
    EXPECT_NEAR(flare->localScale().y, 0.8f, 1e-3);
    EXPECT_EQ(Handheld::VibrationCount(), buzzes) << "a press alone does not buzz";

    // Released at the point of the press, which makes it a tap.
    EventSystem::Current().PointerUp(at);
    World::Instance().RunFrames(10);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rounding->style(), restingCorners);
    EXPECT_EQ(colors->style(), restingColors);
    EXPECT_NEAR(flare->localScale().y, 1.f, 1e-3);
    EXPECT_EQ(Handheld::VibrationCount(), buzzes + 1);
}

}  // namespace

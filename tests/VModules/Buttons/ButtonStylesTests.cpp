/*
 * Checks how button styles reach the layers of a button and how animation feedbacks steer a clip.
 * In the style tests a stylizer is given its target layers first and a style afterwards, since
 * SetStyle applies the style at once and the results are read without running a frame. In the
 * animation tests the feedback is filled in before the VButtonUI is added, and presses are then
 * sent straight to the button's feedback controller, without pointer events.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "VModules/Buttons/ButtonStyles.h"
#include "VModules/Buttons/Feedbacks.h"

using namespace Engine;
using namespace Engine::UI;
using namespace VModules::Buttons;
namespace PP = VModules::ProceduralPolygons;

namespace {
// Resets the World on both sides of a test, so buttons and layers from one test are never found by
// another.
class ButtonStylesTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SetScreenSize({800, 800});
        canvas = CreateCanvas("UI", 0);
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    // Puts each polygon on a child object of its own, so layers can be switched and styled
    // separately.
    PP::ProceduralPolygon* Layer(const char* name, Transform* parent) {
        return CreateUIObject(name, parent)->AddComponent<PP::ProceduralPolygon>();
    }
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(ButtonStylesTest, CompositionHidesLayersAndLeavesTheOverlay) {
    GameObject* b = CreateUIObject("button", canvas->transform());
    auto* comp = b->AddComponent<CompositionStylizer>();
    comp->m_background = Layer("bg", b->transform());
    comp->m_flare = Layer("flare", b->transform());
    PP::ProceduralPolygon* overlay = Layer("overlay", b->transform());
    // Starts switched off and isn't handed to the stylizer, so a SetStyle that enabled every
    // polygon below the button would be noticed.
    overlay->SetEnabled(false);
    auto style = std::make_shared<CompositionStyle>();
    // Only the flare is turned off; the background relies on the style's default, which shows it.
    style->hasFlare = false;
    comp->SetStyle(style);
    EXPECT_FALSE(comp->m_flare->enabled());
    EXPECT_TRUE(comp->m_background->enabled());
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(ButtonStylesTest, SizeStyleScalesBodyWithOverlayAndContentApart) {
    GameObject* b = CreateUIObject("button", canvas->transform());
    auto* size = b->AddComponent<SizeStylizer>();
    size->m_body = CreateUIObject("body", b->transform())->AddComponent<VModules::UIGoodies::RectangleScaler>();
    size->m_overlay = CreateUIObject("overlay", b->transform())->AddComponent<VModules::UIGoodies::RectangleScaler>();
    size->m_content = CreateUIObject("content", b->transform())->AddComponent<VModules::UIGoodies::RectangleScaler>();
    auto style = std::make_shared<SizeStyle>();
    // The one body size drives both the body and the overlay, so the two stay aligned, while the
    // content has a factor of its own.
    style->bodySize = 0.9f;
    style->contentSize = 1.1f;
    int notices = 0;
    size->OnStyleChanged.Add([&] { ++notices; });
    size->SetStyle(style);
    EXPECT_FLOAT_EQ(size->m_body->scale(), 0.9f);
    EXPECT_FLOAT_EQ(size->m_overlay->scale(), 0.9f);
    EXPECT_FLOAT_EQ(size->m_content->scale(), 1.1f);
    EXPECT_EQ(notices, 1);
    // A null style is ignored: no notice goes out and the count stays at 1.
    size->SetStyle(nullptr);
    EXPECT_EQ(notices, 1);
}

TEST_F(ButtonStylesTest, ColourAndRoundingStylesReachTheirLayers) {
    GameObject* b = CreateUIObject("button", canvas->transform());
    auto* colors = b->AddComponent<ColorStylizer>();
    colors->m_background = Layer("bg", b->transform());
    colors->m_top = Layer("top", b->transform());
    auto body = std::make_shared<PP::BodyStyle>();
    body->body = PP::BodySettings::Colored(Color(1, 0, 0, 1));
    auto poly = std::make_shared<PP::ProceduralPolygonStyle>();
    poly->bodyStyle = body;
    auto look = std::make_shared<ColorStyle>();
    look->topStyle = poly;  // the background's entry is not set: it keeps its look
    colors->SetStyle(look);
    EXPECT_EQ(colors->m_top->GetBodySettings().color(), Color(1, 0, 0, 1));
    // White is the look a fresh polygon starts with, so an unset entry in the style must leave it
    // alone.
    EXPECT_EQ(colors->m_background->GetBodySettings().color(), Color::White());

    auto* rounding = b->AddComponent<RoundingStylizer>();
    // Both stylizers work on the same polygon: one sets its body, the other its corners, and
    // neither needs the other.
    rounding->m_background = colors->m_background;
    auto corners = std::make_shared<PP::RoundingStyle>();
    corners->cornersRoundings.assign(4, {false, 12});
    auto r = std::make_shared<RoundingStyle>();
    r->backgroundStyle = corners;
    rounding->SetStyle(r);
    // Reads the last of the four corners, which shows that the whole list arrived and not just its
    // first entry.
    EXPECT_EQ(colors->m_background->corners()[3].value, 12);
}

TEST_F(ButtonStylesTest, ABackwardReleaseClipStartsFromItsEnd) {
    GameObject* b = CreateUIObject("button", canvas->transform());
    auto* anim = b->AddComponent<Animation>();
    anim->playAutomatically = false;
    auto clip = std::make_shared<AnimationClip>("press");
    clip->SetLength(0.5f);
    auto* fb = b->AddComponent<AnimationFeedback>();
    fb->m_onPress = {clip, 1};
    fb->m_onRelease = {clip, -1};
    auto* button = b->AddComponent<VButtonUI>();
    // The test never adds the clip to the Animation itself; setting up the feedback must have done
    // so under the clip's own name.
    ASSERT_NE(anim->State("press"), nullptr);
    // Released without a press: time 0 becomes the length.
    button->feedbackController()->OnButtonReleased();
    // Playing backwards from time 0 would end at once with nothing to see, so the release has to
    // start at the clip's end, 0.5.
    EXPECT_FLOAT_EQ(anim->State("press")->time(), 0.5f);
    EXPECT_FLOAT_EQ(anim->State("press")->speed(), -1);
    // Pressed midway back up: the press continues from where the clip stands.
    anim->State("press")->SetTime(0.2f);
    // Restarting from 0 here would make the button jump. The press only turns the speed to 1 and
    // goes on from 0.2.
    button->feedbackController()->OnButtonPressed();
    EXPECT_FLOAT_EQ(anim->State("press")->time(), 0.2f);
    EXPECT_FLOAT_EQ(anim->State("press")->speed(), 1);
    EXPECT_TRUE(anim->IsPlaying("press"));
}

TEST_F(ButtonStylesTest, AClipLeftMidwayShowsItsEndPoseWhenEnabledAgain) {
    GameObject* b = CreateUIObject("button", canvas->transform());
    GameObject* target = CreateUIObject("player", b->transform());
    auto* anim = target->AddComponent<Animation>();
    anim->playAutomatically = false;
    auto clip = std::make_shared<AnimationClip>("press");
    clip->SetLength(1);
    auto* fb = b->AddComponent<CustomAnimationFeedback>();
    // The Animation sits on a child object, so the feedback has to be told which one to use.
    fb->m_customAnimation = anim;
    fb->m_onPress = {clip, 1};
    auto* button = b->AddComponent<VButtonUI>();
    button->feedbackController()->OnButtonPressed();
    anim->State("press")->SetTime(0.4f);
    // Switches the feedback off with the clip at 0.4 of 1 second, so it is left unfinished.
    fb->SetEnabled(false);
    fb->SetEnabled(true);
    World::Instance().RunFrame();  // the restore waits a frame
    World::Instance().RunFrame();
    // After being enabled again the clip must stand still and not carry on from 0.4.
    EXPECT_FALSE(anim->IsPlaying("press"));
}

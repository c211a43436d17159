// The tutorial's highlight: where its hole goes, which touches pass it, the
// hand and text beside it, and a second highlight replacing the first.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/mask/GuideMask.h"
#include "Game/tutorial/mask/TutorialMask.h"
#include "VEventManager/EventManager.h"

namespace {

using namespace Bustlefield;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;
using GameEvents::HideTutorialMaskRequest;
using GameEvents::ShowTutorialMaskRequest;

constexpr Vector2 kScreen{1080, 1920};  // the canvases' reference size: one canvas unit is one pixel

class GuideMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::UI::SetScreenSize(kScreen);
        Engine::UI::EventSystem::Current().Reset();
        park = Engine::UI::CreateCanvas("ParkCanvas", 10);
        mask = Tutorial::TutorialMask::Build(park->transform());
        // A button on a canvas of its own below the guide, at (100, 200) to (300, 300) from the lower left.
        auto* buttons = Engine::UI::CreateCanvas("Buttons", 20);
        button = ButtonAt(buttons->transform(), {100, 200}, {200, 100});
        other = ButtonAt(buttons->transform(), {700, 1500}, {200, 100});
    }
    void TearDown() override {
        Guider::GuideManager::inst().HideGuide();
        Engine::World::Instance().Reset();
        Engine::UI::SetScreenSize({0, 0});
        Engine::UI::EventSystem::Current().Reset();
    }
    Engine::UI::Button* ButtonAt(Engine::Transform* canvas, Vector2 corner, Vector2 size) {
        auto* go = Engine::UI::CreateUIObject("Button", canvas);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = corner;
        rt->sizeDelta = size;
        go->AddComponent<Engine::UI::Image>();
        auto* b = go->AddComponent<Engine::UI::Button>();
        b->onClick.AddListener([this, b] { ++(b == button ? taps : otherTaps); });
        return b;
    }
    static Rect ScreenOf(Engine::Component* c) { return c->GetComponent<RectTransform>()->ScreenRect(); }
    static void Show(Engine::Transform* target, bool world, Vector2 size, bool hand, bool top, std::string text = "") {
        VEventManager::EventManager::Instance().Raise(ShowTutorialMaskRequest{{.m_rect = target,
                                                                               .m_worldObj = world,
                                                                               .m_rectSize_x = size.x,
                                                                               .m_rectSize_y = size.y,
                                                                               .m_showHand = hand,
                                                                               .m_handtop = top,
                                                                               .m_tutorailText = std::move(text)}});
    }
    static void Hide() { VEventManager::EventManager::Instance().Raise(HideTutorialMaskRequest()); }
    static Guider::GuideMask* Overlay() { return Guider::GuideManager::inst().guide(); }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
        EXPECT_NEAR(actual.width, expected.width, 0.5f);
        EXPECT_NEAR(actual.height, expected.height, 0.5f);
    }
    void Tap(Vector2 at) { Engine::UI::EventSystem::Current().Click(at); }

    Engine::UI::Canvas* park = nullptr;
    Tutorial::TutorialMask* mask = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::UI::Button* other = nullptr;
    int taps = 0;
    int otherTaps = 0;
};

TEST_F(GuideMaskTest, AnInterfaceTargetIsTheOnlyPlaceTouchesPass) {
    // The element's own size holds; the request's size is for park objects only.
    Show(button->transform(), false, {999, 999}, false, false);
    ASSERT_TRUE(Tutorial::GuideManager::inst().isShowing());
    auto* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    ExpectRect(mask->m_mask->ScreenRect(), ScreenOf(button));
    // Drawn above everything, over the whole screen.
    ASSERT_NE(overlay->GetComponent<Engine::UI::Canvas>(), nullptr);
    EXPECT_EQ(overlay->GetComponent<Engine::UI::Canvas>()->sortingOrder, Guider::GuideManager::sortOrder);
    ExpectRect(overlay->rectTransform()->ScreenRect(), {0, 0, kScreen.x, kScreen.y});

    Tap(ScreenOf(button).center());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(Engine::UI::EventSystem::Current().Raycast(ScreenOf(other).center()), overlay->gameObject());
    Tap(ScreenOf(other).center());
    EXPECT_EQ(otherTaps, 0);
    // No hand and no text were asked for: only the overlay and its hole.
    EXPECT_FALSE(mask->m_hand->gameObject()->activeSelf());
    EXPECT_FALSE(mask->m_text->gameObject()->activeSelf());

    // A 4 x 4 grid of points; every cell but the hole is drawn.
    EXPECT_EQ(overlay->posList.size(), 4u);
    EXPECT_EQ(overlay->posList.front().size(), 4u);
    const auto& mesh = overlay->UpdateGeometry();
    EXPECT_EQ(mesh.currentVertCount(), 16);
    EXPECT_EQ(mesh.currentIndexCount(), 8 * 6);

    Hide();
    EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing());
    Tap(ScreenOf(other).center());
    EXPECT_EQ(otherTaps, 1) << "nothing of the guide may stay in the way once hidden";
}

TEST_F(GuideMaskTest, AParkObjectIsFramedAtItsScreenPointWithTheGivenSize) {
    auto* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({10, 20, -10});
    auto* camera = camGo->AddComponent<Engine::Camera>();
    camera->SetPixelSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    camera->SetOrthographicSize(12);
    auto* ride = Engine::GameObject::Create("Ride");
    ride->transform()->SetPosition({13, 17, 0});
    Show(ride->transform(), true, {400, 300}, false, false);

    const Engine::Vector3 sp = camera->WorldToScreenPoint(ride->transform()->position());
    const Rect framed = mask->m_mask->ScreenRect();
    EXPECT_NEAR(framed.width, 400, 0.5f);
    EXPECT_NEAR(framed.height, 300, 0.5f);
    // Screen points count from the bottom, the interface's pixels from the top.
    EXPECT_NEAR(framed.center().x, sp.x, 0.5f);
    EXPECT_NEAR(framed.center().y, kScreen.y - sp.y, 0.5f);
    EXPECT_EQ(Engine::UI::EventSystem::Current().Raycast(framed.center()), nullptr) << "the park below gets the touch";
}

TEST_F(GuideMaskTest, ASecondHighlightReplacesTheFirstWithTheHandAndTextAtTheNewPlace) {
    Show(button->transform(), false, {}, true, false, "tap here");
    auto* first = Overlay();
    ASSERT_NE(first, nullptr);
    const Rect a = ScreenOf(button);
    // Below the hole, pointing up; both drawn above the overlay. The hole stands 200 units above the
    // screen's bottom, no room for the text beyond the hand: it stands above the hole.
    EXPECT_TRUE(mask->m_hand->gameObject()->activeInHierarchy());
    EXPECT_EQ(mask->m_hand->transform()->parent(), first->transform());
    EXPECT_NEAR(mask->m_hand->ScreenRect().y, a.y + a.height, 0.5f);
    EXPECT_EQ(mask->m_text->text(), "tap here");
    EXPECT_NEAR(mask->m_text->rectTransform()->ScreenRect().yMax(), a.y, 0.5f);

    Show(other->transform(), false, {}, true, true);
    auto* second = Overlay();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the old overlay is gone at once";
    const Rect b = ScreenOf(other);
    // Above the new hole, pointing down; the old text is not left behind.
    EXPECT_NEAR(mask->m_hand->ScreenRect().y + mask->m_hand->ScreenRect().height, b.y, 0.5f);
    EXPECT_EQ(mask->m_hand->GetComponent<Engine::UI::Image>()->sprite, Tutorial::TutorialMask::kHandDownSprite);
    EXPECT_FALSE(mask->m_text->gameObject()->activeSelf());
    // Only the new target lets touches through.
    Tap(a.center());
    EXPECT_EQ(taps, 0);
    Tap(b.center());
    EXPECT_EQ(otherTaps, 1);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(park->gameObject()->GetComponentsInChildren<Guider::GuideMask>(true).size(), 1u);

    Hide();
    // The hand and the text go back under the mask, hidden.
    EXPECT_EQ(mask->m_hand->transform()->parent(), mask->transform());
    EXPECT_EQ(mask->m_text->transform()->parent(), mask->transform());
    EXPECT_FALSE(mask->m_hand->gameObject()->activeSelf());
}

// The text is wider than a button at the screen's edge: centred over the hand it would run off the
// screen (the first full park's guide over the rocket at the top left lost its line: half of it
// past the left edge, then all of it past the top once the rocket stood in its own place).
TEST_F(GuideMaskTest, TheTextOfTheGuideStaysOnTheScreenOverAButtonAtAnEdge) {
    auto* buttons = button->transform()->parent();
    struct Case {
        const char* name;
        Vector2 corner;
        bool top;
        bool beyondHand;  // room past the hand: the text stands there, else past the hole's other edge
    };
    for (const Case& c : {Case{"left edge, hand above", {10, 1300}, true, true},
                          Case{"left edge, hand below", {10, 600}, false, true},
                          Case{"right edge, hand above", {kScreen.x - 110, 1300}, true, true},
                          Case{"top left corner, hand above", {10, kScreen.y - 200}, true, false},
                          Case{"bottom edge, hand below", {400, 40}, false, false}}) {
        SCOPED_TRACE(c.name);
        auto* edge = ButtonAt(buttons, c.corner, {100, 90});
        Show(edge->transform(), false, {}, true, c.top, "try the speed-up");
        const Rect text = mask->m_text->rectTransform()->ScreenRect();
        EXPECT_GE(text.x, -0.5f);
        EXPECT_LE(text.xMax(), kScreen.x + 0.5f);
        EXPECT_GE(text.y, -0.5f);
        EXPECT_LE(text.yMax(), kScreen.y + 0.5f);
        const Rect hand = mask->m_hand->ScreenRect();
        const Rect target = ScreenOf(edge);
        EXPECT_FALSE(text.Overlaps(hand));
        EXPECT_FALSE(text.Overlaps(target)) << "the button stays readable";
        // Screen y runs down: a hand above the hole has the text above it, or else below the hole.
        if (c.beyondHand) {
            EXPECT_TRUE(c.top ? text.yMax() <= hand.y + 0.5f : text.y >= hand.yMax() - 0.5f);
        } else {
            EXPECT_TRUE(c.top ? text.y >= target.yMax() - 0.5f : text.yMax() <= target.y + 0.5f);
        }
        Hide();
    }
}

TEST_F(GuideMaskTest, TheHoleFollowsAMovingTarget) {
    Show(button->transform(), false, {}, false, false);
    auto* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    // The mask's rectangle is the guide's target; it moves as a target would.
    mask->m_mask->anchoredPosition = mask->m_mask->anchoredPosition + Vector2{500, 0};
    const Vector2 moved = mask->m_mask->ScreenRect().center();
    EXPECT_EQ(Engine::UI::EventSystem::Current().Raycast(moved), nullptr) << "touches follow the target at once";
    Engine::World::Instance().RunFrame();
    bool holeMoved = false;
    for (const Rect& hole : overlay->bounds) holeMoved |= std::abs(hole.center().x - moved.x) < 1;
    EXPECT_TRUE(holeMoved) << "the drawn hole follows on the next frame";
}

TEST_F(GuideMaskTest, RequestsThatCannotBeShownLeaveNoGuide) {
    Engine::Log::Capture log;
    // Hiding with nothing shown does nothing.
    Hide();
    EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing());
    // No target: an error, no guide, and a guide already showing goes.
    Show(button->transform(), false, {}, true, false);
    Show(nullptr, true, {100, 100}, true, false);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "without a target"));
    EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing());
    EXPECT_FALSE(mask->m_hand->gameObject()->activeSelf());
    // A target on no canvas: the guide hides itself and keeps nothing of the request.
    auto* loose = Engine::UI::CreateUIObject("Loose", nullptr)->GetComponent<RectTransform>();
    Guider::GuideManager::inst().SetGuide({loose}).ShowGuide(true);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "on no canvas"));
    EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing());
    EXPECT_TRUE(Guider::GuideManager::inst().targets().empty());
    Tap(ScreenOf(other).center());
    EXPECT_EQ(otherTaps, 1);
}

}  // namespace

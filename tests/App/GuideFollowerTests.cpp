// Where the guide-following player puts its finger in a framed hole.
#include <gtest/gtest.h>

#include "App/GuideFollower.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"

namespace {

using Bustlefield::App::GuideFollower;
using namespace Engine;
using namespace Engine::UI;

struct Clicks : Behaviour, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override {}
};

class FollowerTapPoint : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        Window::Open(o);
        SetScreenSize({0, 0});
        EventSystem::Current().Reset();
        canvas = CreateCanvas("UI", 0);
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
    // A picture of the given size centred at a canvas point; `clickable` answers a finger.
    GameObject* Panel(const char* name, Vector2 at, Vector2 size, bool clickable) {
        GameObject* go = CreateUIObject(name, canvas->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        if (clickable) go->AddComponent<Clicks>();
        return go;
    }
    static Vector2 Centre(GameObject* go) { return go->GetComponent<RectTransform>()->ScreenRect().center(); }
    Canvas* canvas = nullptr;
};

TEST_F(FollowerTapPoint, TheControlUnderTheCentreOrElseTheNearestInTheHoleOrElseTheParkBelow) {
    // The hole as the guide frames it: a rectangle that takes no touches itself.
    GameObject* frame = CreateUIObject("Hole", canvas->transform());
    auto* frameRect = frame->GetComponent<RectTransform>();
    frameRect->anchorMin = frameRect->anchorMax = {0, 0};
    frameRect->anchoredPosition = {250, 510};
    frameRect->sizeDelta = {300, 300};
    const Rect hole = frameRect->ScreenRect();
    const Vector2 centre = hole.center();
    std::string what;
    // Nothing of the interface in the hole: the finger goes to the park at the centre.
    EXPECT_EQ(GuideFollower::TapPointIn(hole, what), centre);
    EXPECT_EQ(what, "the park");

    // A picture that takes no touches is no target; a button off the centre but inside the hole is.
    Panel("Picture", {250, 510}, {300, 300}, false);
    GameObject* far = Panel("Far", {140, 560}, {40, 40}, true);
    GameObject* near = Panel("Near", {250, 560}, {60, 40}, true);
    Panel("Outside", {480, 510}, {40, 40}, true);
    EXPECT_EQ(GuideFollower::TapPointIn(hole, what), Centre(near));
    EXPECT_EQ(what, "Near");
    (void)far;

    // A button covered by another picture is not tapped through it.
    Panel("Cover", {250, 560}, {80, 60}, false);
    EXPECT_EQ(GuideFollower::TapPointIn(hole, what), Centre(far));
    EXPECT_EQ(what, "Far");

    // A control right under the centre wins.
    GameObject* middle = Panel("Middle", {250, 510}, {50, 50}, true);
    EXPECT_EQ(GuideFollower::TapPointIn(hole, what), centre);
    EXPECT_EQ(what, "Middle");
    (void)middle;
}

}  // namespace

/*
 * Checks device facts, screen measures, direction and rotation maths, and helpers that act on
 * scene transforms. The device and screen tests put chosen values into process-wide state, read
 * the answers and then take the values out again, so that later tests don't see them. The
 * transform tests work on the shared World: they reset it, build a small hierarchy, call the
 * helper and reset it once more.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/platform_bridge/Device.h"
#include "Game/core/utilities/Geometry.h"
#include "Game/ui/RectTransformExtensions.h"

using namespace Bustlefield::Utilities;

TEST(Device, AndroidFieldsComeFromThePhoneAndMissingOnesReadUnknown) {
    Engine::Android::Reset();
    Engine::Android::SetDeviceInfo({"Xiaomi", "22081212C", "Redmi", "12"});
    AndroidDevice device;
    EXPECT_EQ(device.GetManufacturer(), "Xiaomi");
    EXPECT_EQ(device.GetModel(), "22081212C");
    EXPECT_EQ(device.GetBrand(), "Redmi");
    EXPECT_EQ(device.GetOSVersion(), "12");
    EXPECT_EQ(device.GetOSName(), "Android");
    // The same device object has already answered Redmi and 12, so the Unknown below shows that
    // fields are read at each call and not remembered.
    Engine::Android::RemoveDeviceField("BRAND");
    Engine::Android::RemoveDeviceField("RELEASE");
    EXPECT_EQ(device.GetBrand(), "Unknown");
    EXPECT_EQ(device.GetOSVersion(), "Unknown");
    Engine::Android::Reset();

    DefaultDevice desktop;
    EXPECT_EQ(desktop.GetManufacturer(), "Unknown");
    EXPECT_FALSE(desktop.GetOSName().empty());
}

TEST(Device, ScreenFiguresFollowTheReportedDpi) {
    struct Case {
        ScreenMetrics screen;
        float mmToPixels;
        float diagonal;
        const char* type;
    };
    // Pixels per millimetre are dpi / 25.4, so 254 gives 10; below 100 dpi the value is that of
    // 300 dpi, 300 / 25.4 = 11.811. The diagonal does use the reported dpi: 1080 by 1920 is about
    // 2202.9 pixels, and 2202.9 / 99 = 22.25 inches. With dpi 0 the diagonal is 0 and the type
    // phone.
    const Case cases[] = {
        {{1080, 1920, 0}, 11.811024f, 0.f, "phone"},     // no dpi reported
        {{1080, 1920, 99}, 11.811024f, 22.25f, "tab"},    // below 100 dpi: the fixed value
        {{1080, 1920, 254}, 10.f, 8.6731f, "tab"},
        {{1080, 1920, 440}, 17.322834f, 5.0075f, "phone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.dpi);
        Device::SetScreen(c.screen);
        EXPECT_NEAR(Device::MmToPixels(), c.mmToPixels, 1e-4);
        EXPECT_NEAR(Device::DeviceDiagonalSizeInInches(), c.diagonal, 1e-2);
        EXPECT_EQ(Device::GetDeviceType(), c.type);
    }
    Device::SetScreen(std::nullopt);
}

TEST(DirectionHelper, MainDirectionFromTheDifference) {
    using E = Engine::Vector2;
    struct Case {
        E from, to;
        Direction expected;
    };
    // The direction is that of from minus to: (5, 1) - (0, 0) points RIGHT. The larger absolute
    // part decides, a tie goes to the vertical one, and no difference at all gives UP.
    const Case cases[] = {
        {{5, 1}, {0, 0}, Direction::RIGHT}, {{-5, 1}, {0, 0}, Direction::LEFT}, {{1, 5}, {0, 0}, Direction::UP},
        {{1, -5}, {0, 0}, Direction::DOWN}, {{2, 2}, {0, 0}, Direction::UP},    {{2, -2}, {0, 0}, Direction::DOWN},
        {{3, 3}, {3, 3}, Direction::UP},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectionHelper::GetDirection(c.from, c.to), c.expected) << c.from.x << "," << c.from.y;
    // The angle is in radians and turns counter-clockwise, so a quarter turn takes (1, 0) to (0,
    // 1).
    auto r = VectorHelper::Rotate({1, 0}, Engine::Mathf::PI / 2);
    EXPECT_NEAR(r.x, 0.f, 1e-6);
    EXPECT_NEAR(r.y, 1.f, 1e-6);
}

TEST(TransformHelper, CountsActiveChildrenAndDestroysThemAll) {
    Engine::World::Instance().Reset();
    auto* parent = Engine::GameObject::Create("Row")->transform();
    for (int i = 0; i < 4; ++i) Engine::GameObject::Create("Item", parent);
    parent->GetChild(1)->gameObject()->SetActive(false);
    // A child of a child must not be counted: of four direct children one is inactive, which
    // leaves 3.
    auto* grandChild = Engine::GameObject::Create("Inner", parent->GetChild(2));
    (void)grandChild;
    EXPECT_EQ(TransformHelper::GetActiveChildren(parent), 3);
    TransformHelper::DestoyChildren(parent);
    // The children are counted after a frame has run, so the check also holds when destruction
    // waits for the frame.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(parent->childCount(), 0);
    Engine::World::Instance().Reset();
}

TEST(RectTransformExtensions, EdgeOffsetsAndVisibleCorners) {
    Engine::World::Instance().Reset();
    Engine::UI::SetScreenSize({1000, 1000});
    auto* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::UI::RectTransform>();
    auto* canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas->scaleMode = Engine::UI::ScaleMode::ConstantPixelSize;
    auto* rt = Engine::GameObject::Create("Button", canvasObject->transform())->AddComponent<Engine::UI::RectTransform>();
    rt->sizeDelta = {100, 100};

    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    RectTransformExtensions::SetLeft(rt, 10);
    RectTransformExtensions::SetBottom(rt, 20);
    // Right and top are given as positive insets from their edges, so they land in offsetMax with
    // the sign turned: 30 becomes -30 and 40 becomes -40.
    RectTransformExtensions::SetRight(rt, 30);
    RectTransformExtensions::SetTop(rt, 40);
    EXPECT_EQ(rt->offsetMin(), (Engine::Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Engine::Vector2{-30, -40}));

    auto* tile = Engine::GameObject::Create("Tile", canvasObject->transform())->AddComponent<Engine::UI::RectTransform>();
    tile->sizeDelta = {100, 100};
    const int all = RectTransformExtensions::CountCornersVisible(tile);
    EXPECT_EQ(all, 4);
    EXPECT_TRUE(RectTransformExtensions::IsFullyVisible(tile));
    tile->anchoredPosition = {5000, 5000};
    EXPECT_EQ(RectTransformExtensions::CountCornersVisible(tile), 0);
    Engine::World::Instance().Reset();
}

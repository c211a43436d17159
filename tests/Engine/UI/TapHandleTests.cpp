/*
 * Checks that a TapHandle keeps its listener on a button's click event only while the handle holds
 * it. The fixture empties the shared world before and after each test, and the tests fire onClick
 * directly, so neither a pointer nor a canvas takes part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/TapHandle.h"
#include "Engine/UI/UI.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
class TapHandleTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
    Button* MakeButton() { return GameObject::Create("Button")->AddComponent<Button>(); }
};
}  // namespace

TEST_F(TapHandleTest, ATapReachesTheListenerOnlyWhileItsHandleHoldsIt) {
    Button* button = MakeButton();
    int taps = 0;
    {
        TapHandle handle(button, [&] { ++taps; });
        EXPECT_TRUE(handle);
        button->onClick.Invoke();
        EXPECT_EQ(taps, 1);
        handle.Reset();
        EXPECT_FALSE(handle);
        button->onClick.Invoke();
        EXPECT_EQ(taps, 1);
        // Assigning over a reset handle registers afresh: 1 + 10 gives 11, so the first listener
        // did not come back.
        handle = TapHandle(button, [&] { taps += 10; });
        button->onClick.Invoke();
        EXPECT_EQ(taps, 11);
    }
    // Gone with its scope.
    EXPECT_EQ(button->onClick.Count(), 0u);
}

TEST_F(TapHandleTest, MovedHandlesKeepOneListenerEachAndLetGoOnce) {
    Button* button = MakeButton();
    int other = 0;
    const int otherId = button->onClick.AddListener([&] { ++other; });  // someone else's listener
    int taps = 0;
    std::vector<TapHandle> handles;
    for (int i = 0; i < 5; ++i) handles.emplace_back(button, [&] { ++taps; });  // the vector moves them as it grows
    button->onClick.Invoke();
    EXPECT_EQ(taps, 5);
    TapHandle moved = std::move(handles.front());
    EXPECT_FALSE(handles.front());
    // Drops the four handles still listening along with the moved-from one, so the next tap
    // reaches only the moved handle: 5 + 1 = 6.
    handles.clear();
    button->onClick.Invoke();
    EXPECT_EQ(taps, 6);
    moved = TapHandle();
    EXPECT_EQ(button->onClick.Count(), 1u);
    button->onClick.Invoke();
    // The foreign listener heard all three taps, so dropping the handles never removed it.
    EXPECT_EQ(other, 3);
    button->onClick.RemoveListener(otherId);
}

TEST_F(TapHandleTest, AButtonDestroyedFirstIsLeftAloneAndANullButtonTakesNoTap) {
    Button* button = MakeButton();
    TapHandle handle(button, [] {});
    GameObject::DestroyImmediate(button->gameObject());
    EXPECT_FALSE(handle);
    handle.Reset();  // must not touch the destroyed button's event

    TapHandle none(nullptr, [] {});
    EXPECT_FALSE(none);
}

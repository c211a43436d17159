/*
 * Drives buttons through simulated pointer and key events and checks what they report: taps,
 * double taps, long presses, expiry, the back key, locking, cancelled presses, and style, toggle,
 * vibration and icon feedbacks. Most tests use a fixture whose buttons write both listener calls
 * and feedback calls into one shared log, so counts and order can be compared. Pointer events act
 * at once, whereas holds, gaps between presses, sliding off and the back key need the World to run
 * frames. The last test works on plain VButton objects without a World and checks when a tap's
 * click is heard.
 */
#include <gtest/gtest.h>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/ScrollRect.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Engine;
using namespace Engine::UI;
using namespace VModules::Buttons;

namespace {
// Counts every happening the forwarder hands out.
struct Recorder : AFeedback {
    // Stays null until the test sets it, and Add then does nothing, so a Recorder can be attached
    // before it has somewhere to write.
    std::vector<std::string>* log = nullptr;
    // Counted apart from the log, so comparisons of the whole log aren't upset by initialisation.
    int initialized = 0;
    void OnInitialized() override { ++initialized; }
    void Add(const char* s) { if (log) log->push_back(s); }
    void OnButtonPressed() override { Add("press-fb"); }
    void OnButtonReleased() override { Add("release-fb"); }
    void OnButtonTapped() override { Add("tap-fb"); }
    void OnButtonDoubleTapped() override { Add("double-fb"); }
    void OnButtonLongPressed() override { Add("long-fb"); }
    void OnButtonEnabled() override { Add("enable-fb"); }
    void OnButtonDisabled() override { Add("disable-fb"); }
    void OnButtonExpired() override { Add("expired-fb"); }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // A fixed step of 0.05 seconds makes the timing repeatable: RunSeconds(0.25) is about five
        // frames on any machine.
        World::Instance().SetManualFrameStep(0.05);
        SetScreenSize({1000, 1000});
        // The event system, the back button listener and the button lock are reached through
        // static calls and are reset one by one. Otherwise a held pointer, a waiting back button
        // or a lock could carry over into the next test.
        EventSystem::Current().Reset();
        BackButtonListener::ResetForTests();
        VButtonUI::UnlockAll();
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
        World::Instance().RunFrame();
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    // A 100 × 100 button with its centre at the canvas point.
    VButtonUI* MakeButton(const char* name, Vector2 at, bool backKey = false, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : canvas->transform());
        auto* rt = go->GetComponent<RectTransform>();
        // Anchoring to the canvas's lower left corner makes anchoredPosition the canvas point
        // itself.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = {100, 100};
        // Gives the pointer something to hit; without a graphic the button would receive no
        // events.
        go->AddComponent<HitOnlyGraphic>();
        // Added before the button, so it is already in place when the button gathers its
        // feedbacks.
        auto* rec = go->AddComponent<Recorder>();
        rec->log = &log;
        auto* b = go->AddComponent<VButtonUI>();
        b->m_respondToBackButton = backKey;
        if (backKey) {  // join the stack as an enabled button would
            // The flag is set only after AddComponent has enabled the button, so the button is
            // switched off and on to register. This also writes disable and enable entries to the
            // log, which is why tests using the back key clear it first.
            b->SetEnabled(false);
            b->SetEnabled(true);
        }
        // The listener keeps the bare name pointer, so callers must pass a string that outlives
        // the button, such as a literal.
        b->OnTap().AddListener([this, name] { log.push_back(std::string("tap ") + name); });
        b->OnDoubleTap().AddListener([this, name] { log.push_back(std::string("double ") + name); });
        return b;
    }
    // Canvas points count y upwards and pointer positions count it downwards from the top of the
    // 1000 high screen, so {500, 200} becomes {500, 800}.
    static Vector2 Screen(Vector2 canvasPoint) { return {canvasPoint.x, 1000 - canvasPoint.y}; }
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
    // Runs a single frame between press and release, far too short for a long press. No frame
    // follows the release, so callers see just what happened during it.
    void Tap(Vector2 at) {
        EventSystem::Current().PointerDown(Screen(at));
        World::Instance().RunFrame();
        EventSystem::Current().PointerUp(Screen(at));
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(ButtonTest, PressesInsideTheMultiPressWindowMakeADoubleTap) {
    // The two gaps lie on either side of the multi-press window: 0.25 seconds still joins the
    // presses, 0.35 doesn't.
    struct Case { double gap; int doubles; } cases[] = {{0.25, 1}, {0.35, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.gap);
        log.clear();
        VButtonUI* b = MakeButton("b", {200, 200});
        World::Instance().RunSeconds(1);
        EventSystem::Current().PointerDown(Screen({200, 200}));
        EventSystem::Current().PointerUp(Screen({200, 200}));
        World::Instance().RunSeconds(c.gap);
        EventSystem::Current().PointerDown(Screen({200, 200}));
        EventSystem::Current().PointerUp(Screen({200, 200}));
        // A double tap comes on top of the single taps and doesn't replace the second one, so both
        // cases count two.
        EXPECT_EQ(Count("tap b"), 2);
        EXPECT_EQ(Count("double b"), c.doubles);
        EXPECT_EQ(Count("double-fb"), c.doubles);
        // Must be gone at once, since the next round puts its button on the same spot and would
        // otherwise share it with this one.
        GameObject::DestroyImmediate(b->gameObject());
    }
}

TEST_F(ButtonTest, AHoldFiresALongPressOnlyWithAListenerOfItsOwn) {
    struct Case { bool ownListener; int longPresses; int taps; } cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.ownListener);
        log.clear();
        VButtonUI* b = MakeButton("b", {200, 200});
        int longs = 0;
        // The Recorder's long press feedback is there in both cases but doesn't count as a
        // listener; only one added this way turns long presses on.
        if (c.ownListener) b->AddLongPressListener([&] { ++longs; });
        EventSystem::Current().PointerDown(Screen({200, 200}));
        World::Instance().RunSeconds(1.2);
        // Read before the pointer goes up: the long press fires during the hold, not on release.
        EXPECT_EQ(longs, c.longPresses);
        EventSystem::Current().PointerUp(Screen({200, 200}));
        // A long press uses up the gesture, so no tap follows it. Without a listener even a hold
        // of 1.2 seconds ends as an ordinary tap.
        EXPECT_EQ(Count("tap b"), c.taps);
        EXPECT_EQ(Count("long-fb"), c.longPresses);
        GameObject::DestroyImmediate(b->gameObject());
    }
}

TEST_F(ButtonTest, APressLimitExpiresTheButtonUntilRemoved) {
    VButtonUI* b = MakeButton("b", {200, 200});
    b->button().SetPressLimit(2);
    Tap({200, 200});
    // The pause keeps the two taps from joining into a double tap.
    World::Instance().RunSeconds(1);
    EXPECT_EQ(b->state(), EVButtonState::ENABLED);
    Tap({200, 200});
    // The second tap still counts and expires the button in the same call, with no frame in
    // between.
    EXPECT_EQ(b->state(), EVButtonState::EXPIRED);
    EXPECT_EQ(Count("expired-fb"), 1);
    World::Instance().RunSeconds(1);
    Tap({200, 200});
    EXPECT_EQ(Count("tap b"), 2);  // ignored while expired
    b->button().RemovePressLimit();
    // Removing the limit is enough to make the button work again; it needs no switching off and
    // on.
    Tap({200, 200});
    EXPECT_EQ(Count("tap b"), 3);
}

TEST_F(ButtonTest, TheBackKeyTapsTheLastEnabledButtonFirst) {
    MakeButton("first", {200, 200}, true);
    MakeButton("second", {500, 200}, true);
    // Drops the entries written while the buttons joined the stack, as the size of the log is
    // checked below.
    log.clear();
    Input::SimulateKeyDown(KeyCode::Escape);
    World::Instance().RunFrame();
    ASSERT_EQ(log.size(), 2u);  // the tap and its tap feedback, no press or release feedback
    EXPECT_EQ(Count("tap second"), 1);
    EXPECT_EQ(Count("press-fb"), 0);
    EXPECT_EQ(Count("release-fb"), 0);
    World::Instance().RunFrame();  // no key this frame
    EXPECT_EQ(Count("tap first"), 0);
    // Each key press takes one button off the stack, so the second press reaches the button that
    // was enabled first.
    Input::SimulateKeyDown(KeyCode::Escape);
    World::Instance().RunFrame();
    EXPECT_EQ(Count("tap first"), 1);
    Input::SimulateKeyDown(KeyCode::Escape);
    World::Instance().RunFrame();
    EXPECT_EQ(Count("tap first") + Count("tap second"), 2);  // the stack is empty now
    // No test code creates this object; it comes into being once a button asks for the back key.
    EXPECT_NE(GameObject::Find("BackButtonListener"), nullptr);
}

TEST_F(ButtonTest, OneSingleTouchButtonAtATime) {
    VButtonUI* a = MakeButton("a", {200, 200});
    VButtonUI* b = MakeButton("b", {500, 200});
    VButtonUI* multi = MakeButton("m", {800, 200});
    multi->m_supportMultiTouch = true;
    EventSystem::Current().PointerDown(Screen({200, 200}));
    EXPECT_EQ(VButtonUI::currentlyPressedButton(), a);
    // While a is held, other single-touch buttons refuse input although nothing on them has
    // changed. The one marked for multi-touch stays usable.
    EXPECT_FALSE(b->isInteractable());
    EXPECT_TRUE(multi->isInteractable());
    EventSystem::Current().PointerUp(Screen({200, 200}));
    EXPECT_TRUE(b->isInteractable());
    VButtonUI::LockAll();
    // The global lock is stronger than multi-touch support and stops every button here.
    EXPECT_FALSE(multi->isInteractable());
    // The lock isn't tied to one button, so it is lifted again before the test ends.
    VButtonUI::UnlockAll();
}

TEST_F(ButtonTest, CanvasGroupsAboveStopTheButton) {
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    auto* outer = panel->AddComponent<CanvasGroup>();
    GameObject* inner = CreateUIObject("inner", panel->transform());
    inner->GetComponent<RectTransform>()->Stretch();
    VButtonUI* b = MakeButton("b", {200, 200}, false, inner->transform());
    // The group sits two levels above the button, so the whole chain of parents has to be
    // searched, not just the nearest one.
    outer->SetInteractable(false);
    EXPECT_FALSE(b->isInteractable());
    Tap({200, 200});
    EXPECT_EQ(Count("tap b"), 0);
    auto* own = inner->AddComponent<CanvasGroup>();
    // A group that ignores its parents ends the search there, so the blocked outer group no longer
    // matters.
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(b->isInteractable());
    // With the flag off again the outer group counts once more, and the button works because that
    // group is interactable too.
    own->SetIgnoreParentGroups(false);
    outer->SetInteractable(true);
    EXPECT_TRUE(b->isInteractable());
}

TEST_F(ButtonTest, SlidingOffOrScrollingNeverTaps) {
    MakeButton("b", {200, 200});
    EventSystem::Current().PointerDown(Screen({200, 200}));
    // The button covers 150 to 250 on both axes, so this point is well outside it.
    EventSystem::Current().PointerMove(Screen({600, 600}));
    World::Instance().RunFrame();  // the exit is handled in the button's next frame
    EventSystem::Current().PointerUp(Screen({600, 600}));
    EXPECT_EQ(Count("tap b"), 0);
    // A cancelled press still runs its release feedback once; otherwise the button would keep its
    // pressed look.
    EXPECT_EQ(Count("release-fb"), 1);

    // A button inside a scroll view: the finger drags the list.
    GameObject* view = CreateUIObject("view", canvas->transform());
    view->GetComponent<RectTransform>()->Stretch();
    auto* sr = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUIObject("content", view->transform());
    content->GetComponent<RectTransform>()->Stretch();
    sr->content = content->GetComponent<RectTransform>();
    MakeButton("inList", {500, 500}, false, content->transform());
    EventSystem::Current().PointerDown(Screen({500, 500}));
    // The button reaches from 450 to 550, so the pointer never leaves it. Taking over the drag for
    // the list must be what cancels the tap.
    EventSystem::Current().PointerMove(Screen({500, 520}));
    EventSystem::Current().PointerMove(Screen({500, 530}));
    EventSystem::Current().PointerUp(Screen({500, 530}));
    EXPECT_EQ(Count("tap inList"), 0);
}

TEST_F(ButtonTest, DisablingAndEnablingRunTheirFeedbacksInOrder) {
    VButtonUI* b = MakeButton("b", {200, 200});
    log.clear();
    b->SetEnabled(false);
    EXPECT_EQ(b->state(), EVButtonState::DISABLED);
    b->SetEnabled(true);
    EXPECT_EQ(b->state(), EVButtonState::ENABLED);
    EXPECT_EQ(log, (std::vector<std::string>{"disable-fb", "enable-fb"}));
    log.clear();
    // The listener shows up twice in the list below, before the press feedback and again before
    // the release feedback, with a lastPressDuration of 0 both times. Code listening to OnPress
    // must therefore expect more than one call per tap.
    b->OnPress().AddListener([this](EventData d) { if (d.lastPressDuration == 0) log.push_back("press listener"); });
    Tap({200, 200});
    // Press listeners before press feedbacks; release feedback, then the tap list (listener, forwarder).
    EXPECT_EQ(log, (std::vector<std::string>{"press listener", "press-fb", "press listener", "release-fb", "tap b", "tap-fb"}));
}

TEST_F(ButtonTest, ASwitchedOffFeedbackIsNeverInitialisedOrCalled) {
    GameObject* go = CreateUIObject("b", canvas->transform());
    auto* off = go->AddComponent<Recorder>();
    // Has to be set before the button is added, because the button sets up its feedbacks then.
    off->m_isEnabled = false;
    // Gets a log all the same, so that a stray call would leave a trace.
    off->log = &log;
    go->AddComponent<VButtonUI>();
    go->GetComponent<VButtonUI>()->SetEnabled(false);
    go->GetComponent<VButtonUI>()->SetEnabled(true);
    EXPECT_EQ(off->initialized, 0);
    EXPECT_TRUE(log.empty());
}

namespace {
struct Look : VModules::Stylizer::AStyle {
    int id = 0;
};
// Notes the id of every style applied, so the tests see the order of changes and not only the last
// one.
struct LookStylizer : VModules::Stylizer::AStylizer<Look> {
    std::vector<int> applied;
    // Reads m_style without a null check and so depends on SetStyle(nullptr) never getting this
    // far, which the style test below confirms.
    void ApplyStyle() override { applied.push_back(m_style->id); }
};
// Empty on purpose: the press and release behaviour comes wholly from the template, so the test
// covers that and nothing else.
struct LookFeedback : AStyleFeedback<Look> {};
std::shared_ptr<const Look> MakeLook(int id) {
    auto l = std::make_shared<Look>();
    l->id = id;
    return l;
}
}  // namespace

TEST_F(ButtonTest, StyleFeedbackShowsThePressStyleAndReturnsToTheRestingOne) {
    GameObject* go = CreateUIObject("b", canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {200, 200};
    go->AddComponent<HitOnlyGraphic>();
    auto* stylizer = go->AddComponent<LookStylizer>();
    // The resting style is in place before the feedback and the button are added, and the release
    // has to come back to it.
    stylizer->SetStyle(MakeLook(1));
    auto* fb = go->AddComponent<LookFeedback>();
    fb->m_onPress = MakeLook(2);
    go->AddComponent<VButtonUI>();
    EventSystem::Current().PointerDown(Screen({200, 200}));
    EXPECT_EQ(stylizer->style()->id, 2);
    EventSystem::Current().PointerUp(Screen({200, 200}));
    EXPECT_EQ(stylizer->style()->id, 1);  // tapping adds nothing
    // A screen sets a new look: the next release returns to it.
    stylizer->SetStyle(MakeLook(3));
    // Separates this tap from the press above, so the two don't make a double tap.
    World::Instance().RunSeconds(1);
    Tap({200, 200});
    EXPECT_EQ(stylizer->style()->id, 3);
    // In order: 1 set at rest, 2 on press, 1 on release, 3 set from outside, 2 on press, 3 on
    // release. The resting style is therefore looked up anew for each press and not kept from the
    // start.
    EXPECT_EQ(stylizer->applied, (std::vector<int>{1, 2, 1, 3, 2, 3}));
    // No style: nothing applied, nothing announced.
    int notices = 0;
    stylizer->OnStyleChanged.Add([&] { ++notices; });
    stylizer->SetStyle(nullptr);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(stylizer->applied.size(), 6u);
}

TEST_F(ButtonTest, ToggleFeedbackSwitchesBetweenOnAndCapturedOffStyles) {
    GameObject* go = CreateUIObject("t", canvas->transform());
    auto* colors = go->AddComponent<ColorStylizer>();
    auto off = std::make_shared<ColorStyle>();
    auto on = std::make_shared<ColorStyle>();
    // The toggle has no field set for its off style. It takes the one the stylizer shows at
    // set-up, so this must come before the button is added.
    colors->SetStyle(off);
    auto* toggle = go->AddComponent<ToggleFeedback>();
    toggle->m_onStyle = on;
    toggle->m_isOnByDefault = false;
    go->AddComponent<VButtonUI>();
    int changes = 0;
    colors->OnStyleChanged.Add([&] { ++changes; });
    toggle->isOn(true);
    // Asking for the state it already has changes nothing, which is why the count below is 2 and
    // not 3.
    toggle->isOn(true);
    EXPECT_EQ(colors->style(), on);
    toggle->isOn(false);
    EXPECT_EQ(colors->style(), off);
    EXPECT_EQ(changes, 2);
}

TEST_F(ButtonTest, VibrationAndIconFeedbacks) {
    GameObject* go = CreateUIObject("v", canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {200, 200};
    go->AddComponent<HitOnlyGraphic>();
    auto* vib = go->AddComponent<VibrationFeedback>();
    vib->m_onTap = true;
    GameObject* iconObj = CreateUIObject("icon", go->transform());
    auto* icon = go->AddComponent<VButtonIconFeedback>();
    icon->m_image = iconObj->AddComponent<Image>();
    icon->m_normalSprite = "btn_on";
    icon->m_disabledSprite = "btn_off";
    auto* b = go->AddComponent<VButtonUI>();
    // Compared with a starting count, because the counter is static and may already hold
    // vibrations from earlier tests.
    int before = Handheld::VibrationCount();
    Tap({200, 200});
    EXPECT_EQ(Handheld::VibrationCount(), before + 1);
    b->SetEnabled(false);
    // The sprite changes within the SetEnabled call, so no frame has to run before it is read.
    EXPECT_EQ(icon->m_image->sprite, "btn_off");
    b->SetEnabled(true);
    EXPECT_EQ(icon->m_image->sprite, "btn_on");
}

// One sound per tap: a click asked for inside a tap's listeners waits until they have all run and
// is dropped when one of them asked for a sound of its own; a tap inside a tap adds no second click.
TEST(TapSounds, AClickWaitsForTheTapsListenersAndGivesWayToTheirSound) {
    struct Case {
        const char* name;
        bool handlerSound;
        bool nestedTap;
        std::vector<std::string> heard;
    };
    // The lists give the order in which things are heard. A click is asked for first in every
    // handler yet comes last, or not at all when a sound was asked for, and "inner click" appears
    // in none of them.
    const std::vector<Case> cases = {
        {"the click alone", false, false, {"handler", "click"}},
        {"the handler's sound", true, false, {"sound", "handler"}},
        {"a tap inside the tap", false, true, {"inner handler", "handler", "click"}},
        {"a sound inside the inner tap", true, true, {"inner handler", "sound", "handler"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        VButton inner(0.3f, 1.f);
        inner.OnTap().AddListener([&] {
            TapSounds::Click([&] { heard.push_back("inner click"); });
            heard.push_back("inner handler");
            // With a nested tap the sound is asked for only here, inside the inner button. It must
            // still silence the click that the outer tap is holding back.
            if (c.handlerSound) {
                TapSounds::SoundAsked();
                heard.push_back("sound");
            }
        });
        VButton outer(0.3f, 1.f);
        outer.OnTap().AddListener([&] {
            // Asked for before the handler's own work, so a click played at once would stand first
            // in the list and fail the comparison.
            TapSounds::Click([&] { heard.push_back("click"); });
            if (c.nestedTap) {
                // Presses and releases the inner button while the outer tap's listeners are still
                // running, so the end of the inner tap must not let the outer click out early.
                inner.Press(0);
                inner.Release();
            } else if (c.handlerSound) {
                TapSounds::SoundAsked();
                heard.push_back("sound");
            }
            heard.push_back("handler");
        });
        outer.Press(0);
        outer.Release();
        EXPECT_EQ(heard, c.heard) << c.name;
        // The tap state has to be closed after every case, nested ones included, or later clicks
        // would go on waiting.
        EXPECT_FALSE(TapSounds::InTap());
    }
    // Outside a tap a click plays at once, and a sound asked for there holds nothing back.
    std::vector<std::string> heard;
    TapSounds::SoundAsked();
    TapSounds::Click([&] { heard.push_back("click"); });
    EXPECT_EQ(heard, std::vector<std::string>{"click"});
}

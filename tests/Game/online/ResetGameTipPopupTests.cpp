/*
 * Drives the popup two ways: through an OpenSystemPopupRequest answered by a system popup layer,
 * and built directly with no layer around it. The fixture puts the queue and the controller on one
 * object, and Open raises the request and then looks the popup up under the controller's root. The
 * tests read the outcome from the label, the button, the recorded Android calls and the session's
 * exit flag. Showing and hiding take frames in the layer, so frames are run between opening,
 * tapping and checking.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/core/SessionState.h"
#include "Game/online/ResetGameTipPopup.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"

using namespace Bustlefield;
using namespace Bustlefield::Popups;
using Engine::GameObject;

namespace {
class ResetGameTip : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::Android::Reset();
        Engine::Publisher::EmulatedPublisher::Install();
        Qn::AndroidBridge::Reset();
        Qn::ToolManager::ResetSingleton();
        auto* layer = GameObject::Create("SystemLayer");
        queue = layer->AddComponent<SystemModalManager>();
        queue->Initialize();
        // The layer is switched off while the controller is added, so that its root and its popup
        // table are filled in before the layer goes active.
        layer->SetActive(false);
        controller = layer->AddComponent<SystemPopupsController>();
        controller->m_root = BuildLayerRoot("SystemPopupsRoot", 100);
        // The table knows how to build this one popup. The request in Open has localpopup set, to
        // match.
        controller->m_popupInfoSettings.localPopups = {
            {Popup::ResetGameTip, [](Engine::Transform* parent) -> BasePopup* { return Online::ResetGameTipPopup::Build(parent); }}};
        layer->SetActive(true);
    }
    void TearDown() override {
        queue->Dispose();
        Engine::World::Instance().Reset();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        // The flag is global and outlives the world, so it is cleared by hand or the next test
        // could start with it set.
        Bustlefield::SessionState::exitPlayerSession = false;
    }
    Online::ResetGameTipPopup* Open(PopupMetadataPtr metadata) {
        VEventManager::EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::ResetGameTip,
                                                                             .force = true,
                                                                             .popupReason = PopupReason::ResetGameTip,
                                                                             .metadata = std::move(metadata),
                                                                             .forcedSiblingIndex = -1,
                                                                             .localpopup = true});
        // No frame is run after the raise, so the popup has to be built while the event is being
        // handled. The result is null when none was built, which is why the callers assert on it
        // before use.
        return controller->m_root->GetComponentInChildren<Online::ResetGameTipPopup>(true);
    }
    SystemModalManager* queue = nullptr;
    SystemPopupsController* controller = nullptr;
};
}  // namespace

TEST_F(ResetGameTip, WithoutButtonStaysUntilTheAppEnds) {
    // A missing "ShouCloseBtn" has to act like false: both rounds expect the same hidden button.
    for (auto meta : {MakeMetadata({{"TipsText", std::string("数据查询失败")}, {"ShouCloseBtn", false}}),
                      MakeMetadata({{"TipsText", std::string("数据查询失败")}})}) {
        auto* popup = Open(meta);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_desc->text(), "数据查询失败");
        EXPECT_FALSE(popup->m_quitButton->gameObject()->activeSelf());
        // The flag is up as soon as the popup is open, before a single frame has run.
        EXPECT_TRUE(Bustlefield::SessionState::exitPlayerSession);
        Engine::World::Instance().RunFrames(60);
        EXPECT_TRUE(controller->IsPopupActive(Popup::ResetGameTip));
        // Hiding from code is the way out here, as there is no button. The flag falls again with
        // it, so the second round starts from false and its own check of the flag means something.
        popup->HidePopup();
        Engine::World::Instance().RunFrames(10);
        EXPECT_FALSE(Bustlefield::SessionState::exitPlayerSession);
    }
}

TEST_F(ResetGameTip, ButtonExitsThenHidesThenRunsCallback) {
    int calls = 0;
    std::function<void()> cb = [&] { ++calls; };  // runs once the hide animation has ended
    auto* popup = Open(MakeMetadata({{"TipsText", std::string("版本数据冲突")}, {"ShouCloseBtn", true}, {"CallBack", cb}}));
    ASSERT_NE(popup, nullptr);
    // Lets the show animation pass, so the button is active when it is tapped.
    Engine::World::Instance().RunFrames(20);
    ASSERT_TRUE(popup->m_quitButton->gameObject()->activeInHierarchy());
    // Drops what was recorded while opening; the single "applicationExit" below then belongs to
    // the tap.
    Engine::Android::ClearCalls();
    popup->m_quitButton->OnTap().Invoke();
    EXPECT_EQ(Engine::Android::CallsTo("applicationExit").size(), 1u);
    EXPECT_EQ(calls, 0);
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(calls, 1);
}

// Without a layer the tap works at once: the callback has run and the object is inactive although
// no frame was run in between.
TEST_F(ResetGameTip, DirectFormRetries) {
    auto* popup = Online::ResetGameTipPopup::Build(nullptr);
    int retries = 0;
    popup->SetTetx("当前网络异常", false, [&] { ++retries; });
    EXPECT_FALSE(popup->m_quitButton->gameObject()->activeSelf());
    // The second call replaces the first, callback included. Were the callbacks added up, one tap
    // would count 2 retries instead of 1.
    popup->SetTetx("当前网络异常", true, [&] { ++retries; });
    EXPECT_EQ(popup->m_desc->text(), "当前网络异常");
    popup->m_quitButton->OnTap().Invoke();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->m_quitButton->OnTap().Invoke();  // one tap is handled once
    EXPECT_EQ(retries, 1);
}

// Both ways of pressing must end like a direct tap: one exit call, then the popup closes. The
// metadata has no "CallBack" here, so closing must also work without one.
TEST_F(ResetGameTip, TheBackKeyAndATouchTapItsButton) {
    struct Case { const char* how; std::function<void(Online::ResetGameTipPopup*)> tap; } cases[] = {
        {"escape", [](Online::ResetGameTipPopup*) { Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape); }},
        {"touch", [](Online::ResetGameTipPopup* p) { Engine::UI::EventSystem::Current().ClickObject(p->m_quitButton->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto* popup = Open(MakeMetadata({{"TipsText", std::string("版本数据冲突")}, {"ShouCloseBtn", true}}));
        ASSERT_NE(popup, nullptr);
        Engine::World::Instance().RunFrames(20);
        // The dialog is drawn from rounded procedural polygons.
        auto* panel = popup->GetComponentInChildren<VModules::ProceduralPolygons::ProceduralPolygon>();
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(panel->corners()[0].value, 0);
        Engine::Android::ClearCalls();
        c.tap(popup);
        // The tap is given one frame to take effect before the exit call is counted; the hiding
        // gets its own 20 frames afterwards.
        Engine::World::Instance().RunFrame();
        EXPECT_EQ(Engine::Android::CallsTo("applicationExit").size(), 1u);
        Engine::World::Instance().RunFrames(20);
        EXPECT_FALSE(controller->IsPopupActive(Popup::ResetGameTip));
    }
}

TEST_F(ResetGameTip, TheDialogKeepsInsideTheSafeArea) {
    Engine::UI::SetScreenSize({720, 1280});
    Engine::UI::SetSafeArea({0, 40, 720, 1160});  // 40 px bar at the bottom, an 80 px notch at the top
    auto* popup = Open(MakeMetadata({{"TipsText", std::string("版本数据冲突")}, {"ShouCloseBtn", true}}));
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(60);  // past the show animation
    auto* rt = popup->GetComponent<Engine::UI::RectTransform>();
    Engine::UI::Canvas* canvas = rt->canvas();
    ASSERT_NE(canvas, nullptr);
    // The safe area is in pixels and CanvasRect in canvas units. At a scale factor of 2, for
    // example, the 40 px bar would be 20 units high.
    float unitsPerPixel = 1 / canvas->scaleFactor();
    Engine::Rect r = rt->CanvasRect();
    EXPECT_NEAR(r.y, 40 * unitsPerPixel, 0.01);
    // The top edge follows from the area's end: 40 + 1160 = 1200, which leaves 80 of the 1280
    // pixels for the notch.
    EXPECT_NEAR(r.y + r.height, canvas->size().y - 80 * unitsPerPixel, 0.01);
    // Screen size and safe area are global and TearDown does not touch them, so they are put back
    // here for the tests that follow.
    Engine::UI::SetSafeArea({});
    Engine::UI::SetScreenSize({0, 0});
}

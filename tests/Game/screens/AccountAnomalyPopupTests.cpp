/*
 * Drives the account anomaly popup against an emulated publisher and a recorded Android layer, and
 * reads the outcome from the event bus, the session flag and the logged Java calls. Start takes
 * the platform's settings as JSON, resets the shared state and only then builds the popup; Tap
 * presses the contact button and lets frames pass for the answer. TearDown puts the process-wide
 * channel and exit flag back.
 */
#include <gtest/gtest.h>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/World.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/core/SessionState.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/screens/AccountAnomalyPopup.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
struct Floating {
    std::vector<std::string> texts;
    void On(const GameEvents::ShowFloatingMessage& e) { texts.push_back(e.customString); }
};

class AccountAnomaly : public ::testing::Test {
protected:
    void Start(const std::string& settings) {
        Engine::World::Instance().Reset();
        Engine::Android::Reset();
        Engine::Publisher::Settings s;
        std::string error;
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(settings, s, error)) << error;
        Engine::Publisher::EmulatedPublisher::Install(s);
        Qn::AndroidBridge::Reset();
        // Both resets must come before the Instance() calls below, or the popup would be wired to
        // bridges left from the previous test.
        Qn::CoreManager::ResetSingleton();
        Qn::SocialManager::ResetSingleton();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(&floating, &Floating::On));
        popup = Screens::AccountAnomalyPopup::Build(nullptr);
        // What the project context hands it: the login, the core and the social bridges.
        popup->Construct(nullptr, Qn::WechatLogin::Instance(), Qn::CoreManager::Instance(), Qn::SocialManager::Instance());
        // With animation off, hiding takes effect within the call: the first test reads the exit
        // flag right after HidePopup, with no frame run.
        popup->m_animate = false;
    }
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(&floating, &Floating::On));
        Engine::World::Instance().Reset();
        Engine::Publisher::EmulatedPublisher::Uninstall();
        // Static state outlives the fixture. ContactByChannel ends on VIVO, and
        // WeChatCustomerAnswers never picks a channel, so it counts on finding CSJ here.
        Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::CSJ;
        Bustlefield::SessionState::exitPlayerSession = false;
    }
    void Tap() {
        popup->btnRelation->OnTap().Invoke();
        Engine::World::Instance().RunFrames(3);  // platform answers arrive between frames
    }
    Floating floating;
    Screens::AccountAnomalyPopup* popup = nullptr;
};
}  // namespace

TEST_F(AccountAnomaly, HoldsTheSessionExitWhileOpen) {
    Start("{}");
    popup->OnModalShow();
    EXPECT_TRUE(Bustlefield::SessionState::exitPlayerSession);
    popup->HidePopup();
    EXPECT_FALSE(Bustlefield::SessionState::exitPlayerSession);
}

TEST_F(AccountAnomaly, ContactByChannel) {
    Start(R"({"social":{"login":false}})");
    popup->OnModalShow();
    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::CSJ;
    Tap();
    EXPECT_EQ(floating.texts, std::vector<std::string>{"微信登录失败!"});

    Qn::GlobalDate::gameChannel = Qn::GlobalDate::Channel::VIVO;
    // Cleared so that the single call counted below can only come from the second tap.
    Engine::Android::ClearCalls();
    Tap();
    EXPECT_EQ(Engine::Android::CallsTo("openClientCenter").size(), 1u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());  // contacting does not close it
}

TEST_F(AccountAnomaly, WeChatCustomerAnswers) {
    Start(R"({"social":{"login":true,"customerCode":1001}})");
    popup->OnModalShow();
    Tap();
    EXPECT_EQ(floating.texts, std::vector<std::string>{"未安装微信，无法打开!"});
}

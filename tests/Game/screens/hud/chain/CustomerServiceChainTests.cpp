// The investor HUD's customer-service button in the running game, on the
// publisher's CSJ channel: it shows once the main park has more than five
// areas open, signs in to WeChat through the platform's social service and
// opens the publisher's customer-service conversation; a failed sign-in or a
// phone without WeChat is told in a floating message.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/hud/InvestorHUDController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

class CustomerServiceChain : public TestSupport::InProcessGame {
protected:
    CustomerServiceChain() : InProcessGame("hud-customer") {}

    static Screens::InvestorHUDController* Hud() {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* c = go->GetComponent<Screens::InvestorHUDController>()) return c;
        return nullptr;
    }
    // The main park with six areas open: the button shows.
    Screens::InvestorHUDController* ReadyHud() {
        Launch(true);
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Hud(); }, 6000)) return nullptr;
        auto& park = *Project<Progress::IPlayerService>()->Progress().parksData->at("main");
        for (const char* area : {"main_area_2", "main_area_3", "main_area_4", "main_area_5", "main_area_6"}) park.UnlockArea(area);
        EventManager::Instance().Raise(GameEvents::ParkExpanded{.level = 6, .id = "main_area_6", .isDefaultExpansion = false, .actionTarget = nullptr});
        return Hud();
    }
    static std::vector<std::string> Opened(const char* method) {
        std::vector<std::string> args;
        for (const auto& e : Engine::Publisher::EmulatedPublisher::Current()->Events())
            if (e.method == method) args.push_back(Engine::Android::Describe(e.args));
        return args;
    }
};

}  // namespace

TEST_F(CustomerServiceChain, TheButtonSignsInAndOpensThePublishersConversation) {
    auto* hud = ReadyHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_customer->activeInHierarchy()) << "six open areas show the customer-service button";
    TestSupport::EventRecorder<GameEvents::ShowFloatingMessage> told;
    // Nothing of the HUD lies over it (the report button once did).
    const Engine::Rect r = hud->m_btnCustomer->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    auto* hit = Engine::UI::EventSystem::Current().Raycast(r.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == hud->m_customer || hit->transform()->IsChildOf(hud->m_customer->transform())) << hit->name();
    ClickUI(hud->m_btnCustomer->gameObject());
    RunUntil([] { return false; }, 10);
    EXPECT_EQ(Opened("login").size(), 1u);
    EXPECT_EQ(Opened("openWxCustomer"),
              (std::vector<std::string>{R"(("ww5b4c1f0e2d9a7b36", "https://work.weixin.qq.com/kfid/kfc3a7d91b2e4f06c58"))"}));
    EXPECT_EQ(told.size(), 0u) << "an open conversation needs no message";
}

TEST_F(CustomerServiceChain, AFailedSignInOrAPhoneWithoutWeChatIsTold) {
    auto* hud = ReadyHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_customer->activeInHierarchy());
    auto& social = Engine::Publisher::EmulatedPublisher::Current()->commerce().social;
    TestSupport::EventRecorder<GameEvents::ShowFloatingMessage> told;
    social.login = false;
    ClickUI(hud->m_btnCustomer->gameObject());
    RunUntil([] { return false; }, 10);
    EXPECT_TRUE(Opened("openWxCustomer").empty()) << "no conversation without a sign-in";
    social.login = true;
    social.customerCode = 1001;
    ClickUI(hud->m_btnCustomer->gameObject());
    RunUntil([] { return false; }, 10);
    std::vector<std::string> texts;
    for (const auto& e : told.events) texts.push_back(e.customString);
    EXPECT_EQ(texts, (std::vector<std::string>{"微信登录失败!", "未安装微信，无法打开!"}));
}

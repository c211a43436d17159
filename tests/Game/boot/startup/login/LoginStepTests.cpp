#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/World.h"
#include "Game/boot/startup/Startup.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/core/events/PopupEvents.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
struct Throwing : Progress::IPlayerProgressConflictResolver {
    void SetConflictResolved() override { throw std::runtime_error("broken save"); }
};
struct Requests {
    std::vector<std::string> texts;
    void On(const Popups::OpenSystemPopupRequest& e) {
        const std::string* t = e.metadata ? std::any_cast<std::string>(&e.metadata->at("TipsText")) : nullptr;
        texts.push_back(t ? *t : std::string());
    }
};
}  // namespace

TEST(LoginStep, AFailureInTheRunShowsTheResetTip) {
    Engine::World::Instance().Reset();
    Requests requests;
    EventManager::Instance().AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(&requests, &Requests::On));
    Throwing resolver;
    Startup::LoginProcessor login(nullptr, nullptr, &resolver, nullptr, nullptr);
    login.Initialize();
    for (int i = 0; i < 10 && requests.texts.empty(); ++i) Engine::World::Instance().RunFrame();
    EXPECT_EQ(requests.texts, std::vector<std::string>{"网络错误，请检查网络并点击右上角的功能按钮,重新进入小游戏"});
    login.Dispose();
    EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(&requests, &Requests::On));
    Engine::World::Instance().Reset();
}

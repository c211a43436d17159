/*
 * Runs the login processor frame by frame and checks how it reports two failures: a configuration
 * that loads as null, and an exception thrown later in the run. Both tests put a configuration
 * holder behind the global Config instance, listen on the shared event bus, call Initialize and
 * then step the world until the expected popup request arrives. World, bus and Config instance are
 * process-wide, so a test resets the world at both ends and takes its listeners off before they
 * leave scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/World.h"
#include "Game/boot/startup/Startup.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/services/AssetsEvents.h"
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
        // The pointer form of any_cast gives null for a value of another type instead of throwing.
        // Such a request, or one without metadata, is recorded as an empty string, so the waiting
        // loop still ends and the comparison shows the mismatch.
        const std::string* t = e.metadata ? std::any_cast<std::string>(&e.metadata->at("TipsText")) : nullptr;
        texts.push_back(t ? *t : std::string());
    }
};
// The project context's configuration holder, reading the document the test hands it.
struct Holder {
    Config config;
    int reads = 0;
    std::shared_ptr<const Config::ConfigDataNew> document = Config::ConfigDataNew::FromJson(R"({"settings":[{"id":"s"}]})");
    Holder() {
        // The lambda reads the member at call time, so a test can swap the document between two
        // loads. It captures this, so the holder must outlive the loads.
        config.SetAssetLoader([this](const std::string&) {
            ++reads;
            return document;
        });
        Config::SetInstance(&config);
    }
    ~Holder() { Config::SetInstance(nullptr); }
};
struct Heard {
    std::vector<Popups::Popup> popups;
    int configLoaded = 0;
    void OnPopup(const Popups::OpenSystemPopupRequest& e) { popups.push_back(e.popup); }
    void OnLoaded(const Configs::ConfigLoadedEvent&) { ++configLoaded; }
};
}  // namespace

// Entering the park on empty sheets would show no currency and no working
// building and save over the player's record: the player is asked to retry,
// and the retry reads the file again.
TEST(LoginStep, AnUnreadableConfigurationAsksToReloadAndTheRetryReadsItAgain) {
    Engine::World::Instance().Reset();
    Holder holder;
    holder.document = nullptr;
    Heard heard;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(&heard, &Heard::OnPopup));
    bus.AddListener(EventDelegate<Configs::ConfigLoadedEvent>(&heard, &Heard::OnLoaded));
    Startup::LoginProcessor login(nullptr, nullptr, nullptr, nullptr, nullptr);
    login.Initialize();
    // Ten frames bound the wait, so a popup that does not come fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 10 && heard.popups.empty(); ++i) Engine::World::Instance().RunFrame();
    EXPECT_EQ(heard.popups, std::vector<Popups::Popup>{Popups::Popup::ReloadAssets});
    EXPECT_EQ(heard.configLoaded, 0);
    EXPECT_EQ(holder.reads, 1);
    EXPECT_EQ(login.loadConfigRetries(), 1);

    // The document has to be replaced before the event, since the retry asks the loader again.
    holder.document = Config::ConfigDataNew::FromJson(R"({"settings":[{"id":"s"}]})");
    bus.Raise(AssetsEvents::RestarLoadAssetsEvents{});
    for (int i = 0; i < 10 && heard.configLoaded == 0; ++i) Engine::World::Instance().RunFrame();
    EXPECT_EQ(holder.reads, 2);
    EXPECT_EQ(heard.configLoaded, 1);
    EXPECT_EQ(heard.popups.size(), 1u);
    EXPECT_EQ(login.loadConfigRetries(), 1);  // the read that worked is no retry
    login.Dispose();
    bus.RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(&heard, &Heard::OnPopup));
    bus.RemoveListener(EventDelegate<Configs::ConfigLoadedEvent>(&heard, &Heard::OnLoaded));
    Engine::World::Instance().Reset();
}

TEST(LoginStep, AFailureInTheRunShowsTheResetTip) {
    Engine::World::Instance().Reset();
    Holder holder;  // the failure comes after the configuration
    Requests requests;
    EventManager::Instance().AddListener(EventDelegate<Popups::OpenSystemPopupRequest>(&requests, &Requests::On));
    Throwing resolver;
    Startup::LoginProcessor login(nullptr, nullptr, &resolver, nullptr, nullptr);
    login.Initialize();
    for (int i = 0; i < 10 && requests.texts.empty(); ++i) Engine::World::Instance().RunFrame();
    // The request carries a fixed tip, not the exception's own text "broken save".
    EXPECT_EQ(requests.texts, std::vector<std::string>{"网络错误，请检查网络并点击右上角的功能按钮,重新进入小游戏"});
    login.Dispose();
    EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenSystemPopupRequest>(&requests, &Requests::On));
    Engine::World::Instance().Reset();
}

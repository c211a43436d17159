// The upload through the bridge managers to the emulated publisher's
// user-data server, with its answers delivered between frames.
#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/core/SessionState.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "ServiceFixture.h"

namespace ServiceTest {
namespace {

using Engine::Publisher::EmulatedPublisher;
using Engine::Publisher::Reply;

// Runs the save layer against an emulated publisher instead of the fixture's recording bridge, so
// uploads pass through the platform managers and can be checked in the server's store.
class PublisherUploadTest : public SaveLayerTest {
protected:
    void SetUp() override {
        SaveLayerTest::SetUp();
        FreshBridge();
        publisher = &EmulatedPublisher::Install(Engine::Publisher::Settings::Defaults());
        Qn::AndroidBridge::Reset();
        // The store hands out the login, and the same value goes into the login singleton and the
        // record. All three must agree for the upload to reach the account that the tests look up.
        loginId = publisher->store().CreateGuest("device:test", "", 0).loginId;
        Qn::WechatLogin::Instance()->loginId = loginId;
        LocalSaveHelper::UseBridge(MakePlatformUserDataBridge());
        MakePlayer();
        record = MakeRecord(10, loginId, {{Currency::Gold, 64}});
        player->SetPlayerData(record);
        player->SetSettingsData(std::make_shared<Data::SettingsData>());
    }
    void TearDown() override {
        EmulatedPublisher::Uninstall();
        FreshBridge();
        SaveLayerTest::TearDown();
    }
    // Clears the process-wide singletons, the Java layer and its dispatcher. It runs before and
    // after each test, so no pending answer or manager state passes from one test to another.
    void FreshBridge() {
        Engine::World::Instance().Reset();
        Engine::Android::Reset();
        Engine::Android::SetDispatcher({});
        Qn::AndroidBridge::Reset();
        Qn::CoreManager::ResetSingleton();
        Qn::TjManager::ResetSingleton();
        Qn::ToolManager::ResetSingleton();
    }
    void Deliver() {
        // At least one frame runs even when no answer is pending yet, and at most five, so an
        // answer that keeps producing new ones cannot hang the test.
        for (int i = 0; i < 5 && (Engine::Android::PendingAnswers() > 0 || i == 0); ++i)
            Engine::World::Instance().RunFrame();
    }
    // Gives -1 when the stored text does not parse, a value no real counter in these tests has.
    // The login must already exist in the store.
    int64_t StoredCounter() {
        auto items = SaveEnvelope::Parse(publisher->store().Find(loginId)->itemList, nullptr);
        return items ? items->jorv_version : -1;
    }

    EmulatedPublisher* publisher = nullptr;
    std::string loginId;
    std::shared_ptr<PlayerData> record;
};

// The record starts at 10 and the two saves raise it to 11 and 12. The second waits for the first
// answer, so delivery is run twice before the server is expected to hold 12.
TEST_F(PublisherUploadTest, ConfirmedUploadStoresTheEnvelopeAndOpensTheGate) {
    player->Save("扩大公园");
    player->Save("摆放设施");  // waits for the first answer
    EXPECT_FALSE(Bustlefield::SessionState::canReportPlayDate);
    Deliver();
    Deliver();
    EXPECT_EQ(StoredCounter(), 12);
    EXPECT_TRUE(Bustlefield::SessionState::canReportPlayDate);
    EXPECT_EQ(LocalSaveHelper::LocalPersistencyUtil().forceSaveVersion, 12);

    // The server's copy reads back as the remote copy of the next start.
    auto items = SaveEnvelope::Parse(publisher->store().Find(loginId)->itemList, nullptr);
    ASSERT_TRUE(items && items->data2);
    auto remote = DecodePlayerData(*items->data2, nullptr);
    ASSERT_TRUE(remote);
    EXPECT_EQ(*remote->progress->loginId, loginId);
    EXPECT_EQ(UnpackCurrencies(*items->obscuredCurrencies, nullptr)->find(Currency::Gold)->second, 64);
}

TEST_F(PublisherUploadTest, BannedAccountAnswerOpensTheAnomalyPopupAndStopsUploads) {
    Reply banned;
    banned.mode = Reply::Mode::Fail;
    banned.code = 405;
    // The refusal is queued before the save, so the first report meets it. The publisher itself
    // stays up, which means a later upload could succeed if the client still sent one.
    publisher->settings().replies["report"].scripted.push_back(banned);
    Engine::Log::Capture log;
    player->Save("扩大公园");
    Deliver();
    EXPECT_TRUE(log.Contains("该玩家被封号"));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Bustlefield::Popups::Popup::AccountAnomaly);
    // A further save after the ban must not start an upload: the stored list is still the
    // account's initial empty object, and the play-date gate stays closed.
    player->Save("摆放设施");
    Deliver();
    EXPECT_FALSE(Bustlefield::SessionState::canReportPlayDate);
    EXPECT_EQ(publisher->store().Find(loginId)->itemList, "{}");  // nothing reached the server
}

}  // namespace
}  // namespace ServiceTest

// Saving: the counter, the one upload in flight with its pending record, the
// answer codes, the account deletion, and the scheduled, background and quit
// saves.
#include <any>

#include "Engine/Storage/WriteQueue.h"
#include <limits>

#include "ServiceFixture.h"
#include "Game/events/ui/MenuEvents.h"

namespace ServiceTest {
namespace {

using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;

// Starts every test with a player holding a record at counter 10 and one gold, so the first
// ordinary save gives 11. Nothing has been saved or uploaded yet.
class SavingTest : public SaveLayerTest {
protected:
    void SetUp() override {
        SaveLayerTest::SetUp();
        MakePlayer();
        record = MakeRecord(10, "10000001", {{Currency::Gold, 1}});
        player->SetPlayerData(record);
        player->SetSettingsData(std::make_shared<Data::SettingsData>());
    }
    TextLocalPersistencyUtil& Util() { return LocalSaveHelper::LocalPersistencyUtil(); }
    // Reads the counter through the normal checked load, so -1 means that no usable local copy was
    // found. The load is not passive: a file it finds damaged is moved aside.
    int64_t OnDisk() {
        auto local = Util().LoadLocalUserData(ProgressPath());
        return local ? local->jorv_version : -1;
    }
    // The same object that the player holds, not a copy. Tests read the counter from it after a
    // save and change it to alter what the next save or upload contains.
    std::shared_ptr<PlayerData> record;
};

// The reason text passed to Save decides the step: two ordinary reasons take the counter from 10
// to 12, and the purchase reason adds 1000 to give 1012.
TEST_F(SavingTest, OrdinarySavesAddOneAndPurchasesAThousandUploadingAtOnce) {
    player->Save("扩大公园");
    player->Save("摆放设施");
    EXPECT_EQ(record->jorv_version, 12);
    EXPECT_EQ(OnDisk(), 12);
    ASSERT_EQ(bridge->uploads.size(), 1u);  // the second waits for the first
    EXPECT_EQ(SentCounter(bridge->uploads[0].itemList), 11);
    // The gate is closed as long as an upload has no answer.
    EXPECT_FALSE(Bustlefield::SessionState::canReportPlayDate);

    player->Save("购买完成");
    EXPECT_EQ(record->jorv_version, 1012);
    ASSERT_EQ(bridge->uploads.size(), 2u);  // forced beside the one in flight
    EXPECT_EQ(SentCounter(bridge->uploads[1].itemList), 1012);
    // The local file is written by every save, whether or not its upload had to wait.
    EXPECT_EQ(OnDisk(), 1012);
}

// The cases sit on both sides of the limit. With the purchase step of 1000, a start of kMax - 1000
// lands exactly on kMax, while kMax - 999 would pass it by one and must stop there. Plain signed
// addition would be undefined at that point, and a wrapped negative counter would look older than
// every other copy.
TEST_F(SavingTest, ForgedCounterNearTheLargestValueSaturates) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case { int64_t start; const char* reason; int64_t expected; };
    for (const Case& c : {Case{kMax - 1, "扩大公园", kMax}, Case{kMax, "扩大公园", kMax},
                          Case{kMax - 999, "购买完成", kMax}, Case{kMax - 1000, "购买完成", kMax}}) {
        SCOPED_TRACE(c.start);
        record->jorv_version = c.start;
        player->Save(c.reason);
        EXPECT_EQ(record->jorv_version, c.expected);
        EXPECT_EQ(OnDisk(), c.expected);
    }
}

// While upload 0 is out, b, c and d raise the counter to 14 but share one waiting slot. The answer
// to upload 0 releases that slot once, and the record is packed at that moment, not when the save
// was asked for. That is why the 777 gold set after the last save is in the upload.
TEST_F(SavingTest, SavesDuringAnUploadLeadToExactlyOneFurtherUploadOfTheLiveRecord) {
    player->Save("a");
    player->Save("b");
    player->Save("c");
    player->Save("d");
    ASSERT_EQ(bridge->uploads.size(), 1u);
    record->progress->obscuredCurrencies->insert_or_assign(Currency::Gold, 777);  // changed after the last save
    bridge->Succeed(0, 11);
    ASSERT_EQ(bridge->uploads.size(), 2u);
    auto items = SaveEnvelope::Parse(bridge->uploads[1].itemList, nullptr);
    ASSERT_TRUE(items);
    // Sending the waiting record is not a save of its own: the counter stays at 14 from d and does
    // not become 15.
    EXPECT_EQ(items->jorv_version, 14);
    auto balances = UnpackCurrencies(*items->obscuredCurrencies, nullptr);
    EXPECT_EQ(balances->find(Currency::Gold)->second, 777);
    // Nothing was saved since the second upload left, so its answer starts no third one and the
    // gate can open.
    bridge->Succeed(1, 14);
    EXPECT_EQ(bridge->uploads.size(), 2u);
    EXPECT_TRUE(Bustlefield::SessionState::canReportPlayDate);
    // forceSaveVersion follows the highest counter the server has confirmed, here 14.
    EXPECT_EQ(Util().forceSaveVersion, 14);
}

// A purchase upload beside an ordinary one: each answer is credited to its
// own upload and the gate opens only when both have answered.
TEST_F(SavingTest, AnswersAreMatchedToTheirUploadsAndTheGateWaitsForAll) {
    player->Save("a");              // upload 0: 11
    player->Save("购买完成");       // upload 1: 1011, forced
    player->Save("b");              // pending
    ASSERT_EQ(bridge->uploads.size(), 2u);
    // The answers come in reverse order on purpose. The purchase is confirmed first, while upload
    // 0 is still out and keeps both the gate and the waiting record back.
    bridge->Succeed(1, 1011);
    EXPECT_FALSE(Bustlefield::SessionState::canReportPlayDate);
    EXPECT_EQ(bridge->uploads.size(), 2u);  // the pending record still waits
    // The older upload now answers 201 with a server counter below the
    // confirmed 1011: it is not newer data, so no popup.
    bridge->Answer(0, false, R"({"code":201,"body":{"player":{"itemList":{"jorv_version":11}}}})");
    EXPECT_TRUE(popups.empty());
    // With the last open answer in, the waiting record goes out even though that answer was a 201.
    // It carries 1012: 11 from a, 1011 from the purchase, 1012 from b.
    ASSERT_EQ(bridge->uploads.size(), 3u);
    EXPECT_EQ(SentCounter(bridge->uploads[2].itemList), 1012);
    // The late answer with counter 11 does not lower the confirmed value, and 1012 does not count
    // until its own upload is answered.
    EXPECT_EQ(Util().forceSaveVersion, 1011);
}

// Two groups of codes are covered. 0 and 502 are failures after which the waiting record is sent
// as usual; 201, 405 and 100001 stop uploading for good and raise a forced popup. For 201 the
// server's 30 is compared with the 11 that was sent, and a lower or equal local counter counts as
// outdated.
TEST_F(SavingTest, AnswerCodes) {
    const struct {
        int code;
        bool blocks;
        std::optional<Popup> popup;
        PopupReason reason;
        const char* tip;
        const char* line;
    } cases[] = {
        {0, false, std::nullopt, PopupReason::None, nullptr, "网络异常，数据上传失败！"},
        {201, true, Popup::SessionNoLongerValid, PopupReason::AccountAnomaly, "检测到有数据更新，请点击确认重新进入游戏",
         "本地数据版本号:11 小于或者等于 服务器端版本号：30"},
        {405, true, Popup::AccountAnomaly, PopupReason::AccountAnomaly, nullptr, "该玩家被封号"},
        {100001, true, Popup::ResetGameTip, PopupReason::ResetGameTip, "版本数据冲突，版本过低，请重新进入游戏",
         "客户端版本过低"},
        {502, false, std::nullopt, PopupReason::None, nullptr, "数据上报 到用户系统 失败：502"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new bridge for each case lets upload indexes start at 0 again, and the stop left by a
        // blocking code does not reach the next case.
        LocalSaveHelper::UseBridge(bridge = std::make_shared<FakeBridge>());
        Bustlefield::SessionState::canReportPlayDate = true;
        popups.clear();
        // Set back to 10 so that save a sends 11, the number expected in the log line of the 201
        // case.
        record->jorv_version = 10;
        Engine::Log::Capture log;
        player->Save("a");
        player->Save("b");  // pending
        bridge->Answer(0, false, R"({"code":)" + std::to_string(c.code) +
                                     R"(,"body":{"player":{"itemList":{"jorv_version":30}}}})");
        EXPECT_TRUE(log.Contains(c.line));
        // The gate ends up closed in every row, for two different reasons: a blocking code keeps
        // it shut, and after 0 or 502 the waiting record is already in flight as the second
        // upload.
        EXPECT_EQ(Bustlefield::SessionState::canReportPlayDate, !c.blocks && bridge->uploads.size() == 1);
        EXPECT_EQ(bridge->uploads.size(), c.blocks ? 1u : 2u);
        // Codes without a popup stop here; the purchase check below applies only to the blocking
        // ones.
        if (!c.popup) {
            EXPECT_TRUE(popups.empty());
            continue;
        }
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].popup, *c.popup);
        EXPECT_EQ(popups[0].popupReason, c.reason);
        EXPECT_TRUE(popups[0].force);
        EXPECT_TRUE(popups[0].localpopup);
        EXPECT_EQ(popups[0].forcedSiblingIndex, -1);
        // The tip travels as an std::any holding a std::string, so the cast must name exactly that
        // type. Code 405 has no tip, and then no metadata is attached at all.
        if (c.tip) EXPECT_EQ(std::any_cast<std::string>(popups[0].metadata->at("TipsText")), c.tip);
        else EXPECT_FALSE(popups[0].metadata);
        // Blocked for good: even a purchase uploads nothing more.
        player->Save("购买完成");
        // A purchase normally uploads even beside one in flight, which makes it the strongest test
        // that the stop holds.
        EXPECT_EQ(bridge->uploads.size(), 1u);
    }
}

// An answer that is not JSON has no code to act on. It still counts as the end of its upload,
// otherwise the gate would stay shut and save b could never be sent.
TEST_F(SavingTest, UnreadableAnswerCountsAsNetworkFailure) {
    player->Save("a");
    Engine::Log::Capture log;
    bridge->Answer(0, false, "not json");
    EXPECT_TRUE(log.Contains("数据上报失败 解析信息错误"));
    EXPECT_TRUE(log.Contains("解析信息为Null"));
    EXPECT_TRUE(Bustlefield::SessionState::canReportPlayDate);
    player->Save("b");
    EXPECT_EQ(bridge->uploads.size(), 2u);
}

// A deletion asked for while upload 0 is out has to wait like any other save. The waiting entry
// must remember that it is a deletion, because the waiting slot otherwise packs the live record,
// which still holds the full progress.
TEST_F(SavingTest, DeletionWaitingBehindAnUploadStaysADeletion) {
    player->Save("a");  // in flight
    Bustlefield::SessionState::deletlUserData = true;
    LocalSaveHelper::ClearProgressData();
    player->Save("删除账户");  // waits
    Engine::Log::Capture log;
    player->Save("摆放装饰");   // ignored while the deletion runs
    EXPECT_TRUE(log.Contains("删除数据中......"));
    // The device keeps the emptied record, never the full one.
    Engine::Storage::WriteQueue::Flush();
    auto local = Util().LoadLocalUserData(ProgressPath());
    ASSERT_TRUE(local);
    // The local file loads as valid but has no progress, so a restart cannot bring the deleted
    // park back.
    EXPECT_FALSE(local->progress);
    // ClearProgressData removed the settings file above; the deletion save has written it again.
    EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
    EXPECT_TRUE(Util().PendingDelete());

    bridge->Succeed(0, 11);
    ASSERT_EQ(bridge->uploads.size(), 2u);
    auto items = SaveEnvelope::Parse(bridge->uploads[1].itemList, nullptr);
    ASSERT_TRUE(items);
    // The "x" stands for an absent member, so the check also fails if the currency block is left
    // out of the envelope.
    EXPECT_EQ(items->obscuredCurrencies.value_or("x"), "");
    auto stub = DecodePlayerData(*items->data2, nullptr);
    ASSERT_TRUE(stub);
    EXPECT_FALSE(stub->progress);
    // The emptied record carries the live record's counter, so the ignored save in between did not
    // move the two apart.
    EXPECT_EQ(stub->jorv_version, record->jorv_version);
    // The success of upload 0 belongs to an ordinary save and must not close the app; only the
    // answer to the deletion does.
    EXPECT_EQ(bridge->exits, 0);
    bridge->Succeed(1, stub->jorv_version);
    EXPECT_EQ(bridge->exits, 1);  // the app closes after the deletion
}

TEST_F(SavingTest, AFailedDeletionIsToldAndSentAgainUntilConfirmed) {
    std::vector<std::string> messages;
    // The delegate is kept in a variable because the same one is needed to remove the listener at
    // the end; it refers to the local messages vector.
    VEventManager::EventDelegate<GameEvents::ShowFloatingMessage> listener = VEventManager::EventDelegate<
        GameEvents::ShowFloatingMessage>::Bind(this, "messages", [&](GameEvents::ShowFloatingMessage& e) {
        messages.push_back(e.key);
    });
    VEventManager::EventManager::Instance().AddListener(listener);
    Bustlefield::SessionState::deletlUserData = true;
    player->Save("删除账户");
    // Nothing is in flight this time, so the deletion is sent at once.
    ASSERT_EQ(bridge->uploads.size(), 1u);
    bridge->Fail(0, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"STR_ACCOUNT_DELETION_FAILED"});
    // After a failure the deletion counts as unconfirmed, which is the state that makes later
    // saves send it again.
    EXPECT_TRUE(Util().DeletionUnconfirmed());

    // The next save (refused as every save is during a deletion) sends the deletion again.
    player->Save("摆放装饰");
    // The refused save writes nothing of its own; it only triggers the repeat, which again holds
    // the emptied record as checked below.
    ASSERT_EQ(bridge->uploads.size(), 2u);
    auto items = SaveEnvelope::Parse(bridge->uploads[1].itemList, nullptr);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->obscuredCurrencies.value_or("x"), "");
    player->Save("摆放装饰");  // one at a time
    EXPECT_EQ(bridge->uploads.size(), 2u);
    EXPECT_EQ(bridge->exits, 0);
    bridge->Succeed(1, record->jorv_version);
    EXPECT_EQ(bridge->exits, 1);
    EXPECT_FALSE(Util().DeletionUnconfirmed());
    VEventManager::EventManager::Instance().RemoveListener(listener);
}

// Here the player's own timer repeats the deletion, without any further call to Save. A failed
// answer starts the wait, a retry in flight holds it, and a success ends it.
TEST_F(SavingTest, AFailedDeletionIsRetriedOnItsOwnAndTheDeviceKeepsOnlyTheEmptiedRecord) {
    // The park has stopped for the deletion: nothing else saves, so the retry cannot wait for a save.
    Bustlefield::SessionState::deletlUserData = true;
    const int64_t counterBefore = record->jorv_version;
    player->Save("删除账户");
    ASSERT_EQ(bridge->uploads.size(), 1u);
    bridge->Fail(0, 0);
    ASSERT_TRUE(Util().DeletionUnconfirmed());
    // A run that ended now would start from the emptied record: its counter is the newest.
    Engine::Storage::WriteQueue::Flush();
    // Local writes can still be queued at this point, so the queue is flushed before the file is
    // read.
    auto local = Util().LoadLocalUserData(ProgressPath());
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->progress);
    EXPECT_GT(local->jorv_version, counterBefore);

    Engine::Time::SetTimeScale(0.0f);  // real time: a paused game still retries
    // The two runs stop half a second before and half a second after the retry is due, which pins
    // the moment without relying on an exact frame.
    Engine::World::Instance().RunSeconds(Player::kDeletionRetrySeconds - 0.5);
    EXPECT_EQ(bridge->uploads.size(), 1u);
    Engine::World::Instance().RunSeconds(1.0);
    ASSERT_EQ(bridge->uploads.size(), 2u);
    // One at a time: the next waits for this one's answer.
    Engine::World::Instance().RunSeconds(3 * Player::kDeletionRetrySeconds);
    EXPECT_EQ(bridge->uploads.size(), 2u);
    bridge->Fail(1, 0);
    // The wait starts over after the second failure, so one more interval brings exactly one more
    // upload.
    Engine::World::Instance().RunSeconds(Player::kDeletionRetrySeconds + 0.5);
    ASSERT_EQ(bridge->uploads.size(), 3u);
    auto items = SaveEnvelope::Parse(bridge->uploads[2].itemList, nullptr);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->obscuredCurrencies.value_or("x"), "");
    EXPECT_EQ(bridge->exits, 0);
    bridge->Succeed(2, record->jorv_version);
    EXPECT_EQ(bridge->exits, 1);
    EXPECT_FALSE(Util().DeletionUnconfirmed());
    Engine::World::Instance().RunSeconds(3 * Player::kDeletionRetrySeconds);
    EXPECT_EQ(bridge->uploads.size(), 3u);  // confirmed: the retries end
    EXPECT_FALSE(player->DeletionRetryRunning());
    Engine::Time::SetTimeScale(1.0f);
}

// Each flag is tried alone: the first pass avoids saving, the second lifts that and ends the
// session instead. A refused save also leaves the counter at 10, so no number is used up without a
// file or upload to go with it.
TEST_F(SavingTest, NothingIsWrittenWhileSavingIsAvoidedOrTheSessionEnds) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        player->AvoidSaving(which == 0);
        Bustlefield::SessionState::exitPlayerSession = which == 1;
        player->Save("a");
        EXPECT_FALSE(std::filesystem::exists(ProgressPath()));
        EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
        EXPECT_EQ(record->jorv_version, 10);
        EXPECT_TRUE(bridge->uploads.empty());
    }
}

TEST_F(SavingTest, ScheduledSavingEveryFiveRealSeconds) {
    Engine::Log::Capture log;
    player->StartScheduledSave();
    player->StartScheduledSave();  // once only
    // The second start is ignored. Two running timers would save twice in each interval.
    EXPECT_EQ(log.Count("Save: StartScheduledSave"), 1u);
    EXPECT_TRUE(log.Contains("[GameSave]: Save: StartScheduledSave"));
    Engine::Time::SetTimeScale(0.0f);  // real time, not game time
    Engine::World::Instance().RunSeconds(4.9);
    EXPECT_EQ(record->jorv_version, 10);
    // 4.9 and 0.3 seconds make 5.2, just past the first interval; the next 5.2 seconds reach 10.4
    // and bring the second save.
    Engine::World::Instance().RunSeconds(0.3);
    EXPECT_EQ(record->jorv_version, 11);
    Engine::World::Instance().RunSeconds(5.2);
    EXPECT_EQ(record->jorv_version, 12);
    // Any other save resets the count.
    Engine::World::Instance().RunSeconds(3.0);
    player->Save("x");
    Engine::World::Instance().RunSeconds(3.0);
    // Only the save x was added. Without the reset, the six seconds around it would have held a
    // scheduled save as well and given 14.
    EXPECT_EQ(record->jorv_version, 13);
    Engine::Time::SetTimeScale(1.0f);

    // Nothing while the session-ending popup shows.
    Bustlefield::SessionState::exitPlayerSession = true;
    Engine::World::Instance().RunSeconds(10.0);
    // Ten seconds span two intervals, yet neither raises the counter; the timer may keep running,
    // but its saves are refused.
    EXPECT_EQ(record->jorv_version, 13);
    Bustlefield::SessionState::exitPlayerSession = false;

    player->StopScheduledSave();
    EXPECT_TRUE(log.Contains("[GameSave]: Save: StopScheduledSave"));
    EXPECT_FALSE(player->ScheduledRoutineRunning());
    Engine::World::Instance().RunSeconds(10.0);
    EXPECT_EQ(record->jorv_version, 13);
}

TEST_F(SavingTest, BackgroundAndQuitSaves) {
    struct Notices {
        std::vector<std::string> seen;
        void Paused(const ApplicationEvents::ApplicationPaused& e) { seen.push_back(e.paused ? "paused" : "resumed"); }
        void Focus(const ApplicationEvents::ApplicationFocusChanged& e) { seen.push_back(e.focusActive ? "focus" : "blur"); }
    } notices;
    auto& events = VEventManager::EventManager::Instance();
    events.AddListener(VEventManager::EventDelegate<ApplicationEvents::ApplicationPaused>(&notices, &Notices::Paused));
    events.AddListener(VEventManager::EventDelegate<ApplicationEvents::ApplicationFocusChanged>(&notices, &Notices::Focus));

    // Before scheduled saving is on, going away saves nothing.
    player->OnApplicationPause(true);
    player->OnApplicationPause(false);
    // The save is skipped, but the pause and resume notices are still sent; they are the first two
    // entries in the list checked at the end.
    EXPECT_EQ(record->jorv_version, 10);

    player->StartScheduledSave();
    player->OnApplicationFocus(false);
    player->OnApplicationPause(true);
    EXPECT_EQ(record->jorv_version, 12);  // each notice saves once
    EXPECT_FALSE(player->ScheduledRoutineRunning());
    // Going away stops the timer but keeps the started flag. That flag is what tells the return to
    // the foreground to run the timer again.
    EXPECT_TRUE(player->ScheduledSaveStarted());
    player->OnApplicationPause(false);
    player->OnApplicationFocus(true);
    EXPECT_TRUE(player->ScheduledRoutineRunning());

    player->OnApplicationQuit();
    EXPECT_EQ(record->jorv_version, 13);
    // Quitting saves once more, from 12 to 13, and clears the started flag, unlike a pause.
    EXPECT_FALSE(player->ScheduledSaveStarted());
    // Quitting adds no notice of its own, so the list ends with the return of focus.
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"paused", "resumed", "blur", "paused", "resumed", "focus"}));
    // The listeners point at the local notices object, so they are removed before it goes out of
    // scope.
    events.RemoveListener(VEventManager::EventDelegate<ApplicationEvents::ApplicationPaused>(&notices, &Notices::Paused));
    events.RemoveListener(VEventManager::EventDelegate<ApplicationEvents::ApplicationFocusChanged>(&notices, &Notices::Focus));
}

}  // namespace
}  // namespace ServiceTest

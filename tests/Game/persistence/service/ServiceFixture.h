/*
 * Builds the surroundings of one save-layer test and removes them again. A test can write local
 * files and script the login reply, start the service, and then look at what was uploaded, raised
 * or left on disk. Files and reply belong in place before StartService, which raises the event
 * that loads the record. Uploads pile up in the fake bridge, and nothing comes back until the test
 * answers them by index. The event manager, session flags and save helper are shared by the whole
 * process, so a test's changes there would reach the next one without the resets in setup and
 * teardown.
 */
#pragma once
// A temporary persistent folder, a scripted user-data bridge, the save object
// on a fresh world, a small configuration and collectors of the popups and
// failure events the save layer raises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/core/SessionState.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Engine/Core/Time.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/persistence/FixedServerClock.h"
#include "Game/persistence/LocalSaveEvents.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/persistence/service/Player.h"
#include "Game/persistence/service/PlayerService.h"
#include "Game/persistence/service/SaveEnvelope.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"

namespace ServiceTest {

using namespace Bustlefield::Progress;
using Bustlefield::Currencies::Currency;
using Bustlefield::Progress::Data::PlayerData;

// The platform as the save layer sees it; uploads wait until the test answers.
class FakeBridge : public IUserDataBridge {
public:
    struct Upload {
        std::string loginId;
        std::string itemList;
        ReportCallback callback;
        // Set by Answer, which refuses a second answer to the same upload; Unanswered counts the
        // entries where it is still false.
        bool answered = false;
    };
    std::string loginId = "10000001";
    std::string openId = "open-1";
    std::optional<RemoteItemList> reply;
    bool abandonJson = true;
    std::vector<Upload> uploads;
    std::vector<std::string> tracking;
    int exits = 0;
    int clears = 0;

    std::string LoginId() override { return loginId; }
    std::string OpenId() override { return openId; }
    std::optional<RemoteItemList> LoginReplyItemList() override { return reply; }
    // Empties the reply as well as counting the call, so a later LoginReplyItemList returns
    // nothing until the test sets a new one.
    void ClearLoginReply() override {
        ++clears;
        reply.reset();
    }
    bool AbandonJsonStorage() override { return abandonJson; }
    // Keeps the login id, the item list and the callback and drops the three integers. The
    // callback is never run inside Report, so the caller sees an upload that is still in flight.
    void Report(const std::string& id, int32_t, int32_t, int32_t, const std::string& itemList,
                ReportCallback callback) override {
        uploads.push_back({id, itemList, std::move(callback)});
    }
    void SendTrackingEvent(const std::string& eventId, const std::string&) override { tracking.push_back(eventId); }
    void ApplicationExit() override { ++exits; }

    // Answers upload i (in sending order).
    void Answer(size_t i, bool success, const std::string& text) {
        // A failed ASSERT returns from this function and not from the calling test, so after a
        // wrong index the callback is skipped and the test goes on.
        ASSERT_LT(i, uploads.size());
        ASSERT_FALSE(uploads[i].answered);
        uploads[i].answered = true;
        // The callback is copied out first because it may send another upload; push_back could
        // then move the vector's elements while a callback stored in one of them is running.
        auto cb = uploads[i].callback;
        cb(success, text);
    }
    // Wraps the counter in the server's reply shape: 7 gives
    // {"code":200,"cmd":3,"body":{"player":{"itemList":{"jorv_version":7}}}}.
    void Succeed(size_t i, int64_t serverCounter) {
        Answer(i, true, R"({"code":200,"cmd":3,"body":{"player":{"itemList":{"jorv_version":)" +
                            std::to_string(serverCounter) + "}}}}");
    }
    // Passes the code both as a failed flag and inside the text, so Fail(0, 502) delivers false
    // with {"code":502,"cmd":3,"msg":"x"}.
    void Fail(size_t i, int code) { Answer(i, false, R"({"code":)" + std::to_string(code) + R"(,"cmd":3,"msg":"x"})"); }
    size_t Unanswered() const {
        size_t n = 0;
        for (auto& u : uploads) n += u.answered ? 0 : 1;
        return n;
    }
};

// Reads the counter out of an uploaded text; -1 means that the text did not parse.
inline int64_t SentCounter(const std::string& itemList) {
    auto items = SaveEnvelope::Parse(itemList, nullptr);
    return items ? items->jorv_version : -1;
}

inline std::shared_ptr<PlayerData> MakeRecord(int64_t counter, const std::string& loginId,
                                              std::vector<std::pair<Currency, int64_t>> balances = {}) {
    auto record = std::make_shared<PlayerData>();
    record->jorv_version = counter;
    record->progress = std::make_shared<ProgressData>();
    record->progress->loginId = loginId;
    // The map is created even when no balances are given, because Balance dereferences it without
    // a check. If a currency is listed twice, the later value wins.
    record->progress->obscuredCurrencies.emplace();
    for (auto& [c, v] : balances) record->progress->obscuredCurrencies->insert_or_assign(c, v);
    return record;
}

// Turns an envelope into the type of the bridge's login reply, so a test can offer a saved
// envelope as the server's copy.
inline RemoteItemList ItemsOf(const SaveEnvelope& e) {
    RemoteItemList items;
    items.jorv_version = e.jorv_version;
    items.data = e.data;
    items.data2 = e.data2;
    items.obscuredCurrencies = e.obscuredCurrencies;
    return items;
}

// Returns -999 for a currency that has no entry, which keeps a missing balance apart from a
// balance of zero. The record must have its progress and its currency map.
inline int64_t Balance(const PlayerData& r, Currency c) {
    auto it = r.progress->obscuredCurrencies->find(c);
    return it == r.progress->obscuredCurrencies->end() ? -999 : it->second;
}

class SaveLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("bf-persist2-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Engine::Paths::SetPersistentDir(m_dir.string());
        Engine::PlayerPrefs::UseFolder(m_dir.string());
        Engine::World::Instance().Reset();
        ResetFlags();
        bridge = std::make_shared<FakeBridge>();
        LocalSaveHelper::UseBridge(bridge);
        auto& events = VEventManager::EventManager::Instance();
        // The delegates hold a pointer to this fixture while the event manager outlives it, so
        // each listener added here needs its matching removal in TearDown, with the same object
        // and method.
        events.AddListener(VEventManager::EventDelegate<Bustlefield::Popups::OpenSystemPopupRequest>(this, &SaveLayerTest::OnPopup));
        events.AddListener(VEventManager::EventDelegate<LocalLoadExceptionEvent>(this, &SaveLayerTest::OnLoadFailure));
        events.AddListener(VEventManager::EventDelegate<LocalSaveExceptionEvent>(this, &SaveLayerTest::OnSaveFailure));
    }
    void TearDown() override {
        auto& events = VEventManager::EventManager::Instance();
        events.RemoveListener(VEventManager::EventDelegate<Bustlefield::Popups::OpenSystemPopupRequest>(this, &SaveLayerTest::OnPopup));
        events.RemoveListener(VEventManager::EventDelegate<LocalLoadExceptionEvent>(this, &SaveLayerTest::OnLoadFailure));
        events.RemoveListener(VEventManager::EventDelegate<LocalSaveExceptionEvent>(this, &SaveLayerTest::OnSaveFailure));
        // The service goes first, while the player and the bridge it was built with are still in
        // place.
        service.reset();
        LocalSaveHelper::Reset();
        Engine::World::Instance().Reset();
        ResetFlags();
        Engine::PlayerPrefs::UseFolder("");
        std::filesystem::remove_all(m_dir);
    }

    static void ResetFlags() {
        Bustlefield::SessionState::canReportPlayDate = true;
        Bustlefield::SessionState::deletlUserData = false;
        Bustlefield::SessionState::exitPlayerSession = false;
    }

    // The save object on a persistent scene object.
    Player* MakePlayer() {
        auto* go = Engine::GameObject::Create("Player");
        // The game object owns the component; the fixture keeps a plain pointer, which must not be
        // used after the world is reset.
        player = go->AddComponent<Player>();
        return player;
    }

    // A configuration with one main park giving Gold 1500 and Gems -2 and
    // the initial shards of a ride.
    std::shared_ptr<Config> MakeConfig(const std::string& mainCurrencies = "{Gold:1500,Gems:-2}") {
        auto config = std::make_shared<Config>();
        // The park of type 2 stands first and a second park of type 1 stands last, so picking the
        // wrong park would show up as Special 300 or Cash 9. The currencies text is pasted in
        // unescaped and must not contain a double quote.
        const std::string doc = R"({"settings":[{"id":"s","initialBuildingShards":"{ride_carousel:10}"}],
            "parks":[{"id":"spooky","parkType":2,"initialCurrencies":"{Special:300}"},
                     {"id":"main","parkType":1,"initialCurrencies":")" + mainCurrencies + R"("},
                     {"id":"main2","parkType":1,"initialCurrencies":"{Cash:9}"}]})";
        auto data = Config::ConfigDataNew::FromJson(doc);
        // The loader returns the parsed document whatever path it is asked for, and it has to be
        // set before LoadDefaultConfig asks.
        config->SetAssetLoader([data](const std::string&) { return data; });
        config->LoadDefaultConfig();
        return config;
    }

    // A started player service over the persistent folder, with its record
    // loaded as the configuration's load would.
    PlayerService& StartService(std::shared_ptr<Config> config = nullptr) {
        // A player that the test made beforehand is kept, and so is the one from an earlier call.
        // On a second call the new service is built before the assignment destroys the old one.
        if (!player) MakePlayer();
        if (!config) config = MakeConfig();
        service = std::make_unique<PlayerService>(clock, player, config, bridge);
        // Initialize comes before the event, so that the service is set up when the configuration
        // is announced.
        service->Initialize();
        VEventManager::EventManager::Instance().Raise(Bustlefield::Configs::ConfigLoadedEvent());
        service->SetConflictResolved();
        return *service;
    }

    std::string ProgressPath() const { return (m_dir / "progress.dat").string(); }
    std::string SettingsPath() const { return (m_dir / "settings.dat").string(); }
    std::filesystem::path Dir() const { return m_dir; }

    // A file that cannot be opened reads as empty text, so a missing file and an empty one look
    // the same here.
    std::string ReadText(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteText(const std::string& path, const std::string& text) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void WriteLocal(const PlayerData& record, std::optional<int64_t> envelopeCounter = std::nullopt) {
        auto e = MakeEnvelope(record);
        // The record is already wrapped at this point, so only the envelope's own counter changes:
        // a record at 5 written with envelopeCounter 9 gives an envelope at 9 around data made
        // from 5.
        if (envelopeCounter) e.jorv_version = *envelopeCounter;
        WriteText(ProgressPath(), e.ToJsonText());
    }
    // Matches the start of the file name. The directory is listed in no particular order, so
    // callers should not rely on which name comes first.
    std::vector<std::string> FilesLike(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& f : std::filesystem::directory_iterator(m_dir))
            if (f.path().filename().string().rfind(prefix, 0) == 0) out.push_back(f.path().filename().string());
        return out;
    }

    void OnPopup(const Bustlefield::Popups::OpenSystemPopupRequest& e) { popups.push_back(e); }
    void OnLoadFailure(const LocalLoadExceptionEvent&) { ++loadFailures; }
    void OnSaveFailure(const LocalSaveExceptionEvent&) { ++saveFailures; }

    std::shared_ptr<FakeBridge> bridge;
    std::shared_ptr<FixedServerClock> clock =
        std::make_shared<FixedServerClock>(*Engine::DateTime::FromCalendar(2026, 12, 26, 10, 0, 0));
    Player* player = nullptr;
    std::unique_ptr<PlayerService> service;
    std::vector<Bustlefield::Popups::OpenSystemPopupRequest> popups;
    int loadFailures = 0;
    int saveFailures = 0;

private:
    std::filesystem::path m_dir;
};

}  // namespace ServiceTest

#include <atomic>
#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Net/LoopbackServer.h"
#include "Game/config/ConfigDataNew.h"
#include "ModuleFixture.h"
#include "VModules/GameConfiguration/VeltoConfigServer.h"
#include "VModules/GameConfiguration/WebRequestHelper.h"

using namespace VModules::GameConfiguration;
using namespace VModules::GameConfiguration::ConfigLoader;
using Engine::PlayerPrefs;
using Engine::Net::ServerAnswer;
using Engine::Net::ServerRequest;

namespace {

std::string Document(const std::string& variant) { return R"({"variant": ")" + variant + R"(", "parks": [{"id": "main"}]})"; }

// The configuration service on the loopback server: a client id, a data
// version, and the document for a client id.
class ServerLoader : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        server.Route("POST", "/configuration-feeder/clientId", [this](const ServerRequest& r) {
            ++idRequests;
            appIdAsked = r.Param("appId");
            return ServerAnswer::Text(200, "client-7");
        });
        server.Route("GET", "/configuration-feeder/config", [this](const ServerRequest& r) {
            if (r.Param("coordinate.clientId").empty()) {
                ++versionRequests;
                return ServerAnswer::Text(200, dataVersion);
            }
            ++documentRequests;
            clientIdAsked = r.Param("coordinate.clientId");
            versionAsked = r.Param("coordinate.dataVersion");
            return documentAnswer;
        });
        ASSERT_TRUE(server.Start());
        settings = std::make_shared<VeltoConfigServerSettings>();
        settings->developmentUrl = server.BaseUrl() + "/configuration-feeder";
        settings->selectedServerAppId = "app 1";
        loader.m_configServerSettings = settings;
        loader.m_fileSettings = std::make_shared<GeneratedFileSettings>();
        loader.m_tracker = std::make_shared<GameConfigurationTracker>();
        loader.OnConfigDataLoadError = [this] { ++loadErrors; };
    }
    void TearDown() override {
        server.Stop();
        ModuleTest::TearDown();
    }

    // Runs the loader until it delivers or gives up.
    void Load() {
        loader.LoadAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
        ASSERT_TRUE(RunUntil([this] { return delivered || loadErrors > 0; }));
    }

    Engine::Net::LoopbackServer server;
    std::shared_ptr<VeltoConfigServerSettings> settings;
    VeltoConfigServerDataLoader loader;
    std::string dataVersion = "1.4.0";
    ServerAnswer documentAnswer = ServerAnswer::Text(200, Document("remote"));
    std::atomic<int> idRequests{0}, versionRequests{0}, documentRequests{0};
    std::string appIdAsked, clientIdAsked, versionAsked;
    std::shared_ptr<ConfigData> delivered;
    int loadErrors = 0;
};

}  // namespace

TEST_F(ServerLoader, FirstRunMakesAClientIdDownloadsAndCachesTheDocument) {
    Load();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "remote");
    EXPECT_EQ(appIdAsked, "app 1");
    EXPECT_EQ(clientIdAsked, "client-7");
    EXPECT_EQ(versionAsked, "1.4.0");
    EXPECT_EQ(PlayerPrefs::GetString(VeltoConfigServerLoginController::CACHED_CLIENT_ID_KEY), "client-7");
    EXPECT_EQ(PlayerPrefs::GetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY), Document("remote"));
    EXPECT_EQ(PlayerPrefs::GetString(VeltoConfigServerDataLoader::CACHED_DATA_VERSION_KEY), "1.4.0");
    EXPECT_EQ(loader.m_tracker->UserData().config, "remote");
    RunUntil([] { return !WebRequestHelper::HasRunner(); }, 5);
    EXPECT_FALSE(WebRequestHelper::HasRunner()) << "the runner object lives only while requests are in flight";

    // The next run keeps its id; the same data version is served from the cache.
    delivered.reset();
    VeltoConfigServerDataLoader again;
    again.m_configServerSettings = settings;
    again.LoadAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
    ASSERT_TRUE(RunUntil([this] { return delivered != nullptr; }));
    EXPECT_EQ(idRequests, 1);
    EXPECT_EQ(documentRequests, 1) << "no document request for an unchanged version";
    EXPECT_EQ(delivered->variant, "remote");
}

TEST_F(ServerLoader, AFailedDownloadFallsBackToTheCacheThenTheBuiltInDocument) {
    documentAnswer = ServerAnswer::Text(500, "down");
    Engine::Log::Capture log;
    Load();
    EXPECT_EQ(delivered, nullptr);
    EXPECT_EQ(loadErrors, 1) << "no cache and no built-in document";
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Couldn't load game config from server: erroCorde = 500 :: HttpError"));

    loadErrors = 0;
    WriteData("Configs/GameConfig.json", Document("builtin"));
    Load();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "builtin");

    delivered.reset();
    PlayerPrefs::SetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY, Document("cached"));
    Load();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "cached");
}

TEST_F(ServerLoader, ABrokenDownloadNeverReplacesTheCachedDocument) {
    PlayerPrefs::SetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY, Document("cached"));
    PlayerPrefs::SetString(VeltoConfigServerDataLoader::CACHED_DATA_VERSION_KEY, "1.0.0");
    documentAnswer = ServerAnswer::Text(200, "{not a document");
    Load();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "cached");
    EXPECT_EQ(PlayerPrefs::GetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY), Document("cached"));
    EXPECT_EQ(PlayerPrefs::GetString(VeltoConfigServerDataLoader::CACHED_DATA_VERSION_KEY), "1.0.0");
}

TEST_F(ServerLoader, AnUnreachableServiceUsesTheCacheAndCacheClearing) {
    PlayerPrefs::SetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY, Document("cached"));
    settings->developmentUrl = "http://127.0.0.1:1/configuration-feeder";
    settings->requestTimeout = 1;
    Engine::Log::Capture log;
    Load();
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "cached");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Login Error: 0 :: NetworkError: "));

    PlayerPrefs::SetString(VeltoConfigServerLoginController::CACHED_CLIENT_ID_KEY, "id");
    loader.ClearConfigCache();
    loader.ClearUserCache();
    EXPECT_FALSE(PlayerPrefs::HasKey(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey(VeltoConfigServerDataLoader::CACHED_DATA_VERSION_KEY));
    EXPECT_FALSE(PlayerPrefs::HasKey(VeltoConfigServerLoginController::CACHED_CLIENT_ID_KEY));
}

TEST_F(ServerLoader, SettingsChecks) {
    std::vector<std::string> errors;
    VeltoConfigServerSettings empty;
    EXPECT_FALSE(empty.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"At least 1 server option has to be set",
                                                "the selected server option has to have 'appId' defined"}));
    VeltoConfigServerDataLoader bare;
    EXPECT_FALSE(bare.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid Config Server Settings", "Invalid File settings"}));
    EXPECT_TRUE((ConfigServerData{"a", "1", EServerType::PRODUCTION}.Equals({"b", "1", EServerType::PRODUCTION})));
    EXPECT_FALSE((ConfigServerData{"a", "1", EServerType::PRODUCTION}.Equals({"a", "1", EServerType::DEVELOPMENT})));
}

TEST_F(ServerLoader, CacheAndBuiltInLoadsWithoutTheService) {
    loader.LoadDefaultDataAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
    EXPECT_EQ(delivered, nullptr);
    EXPECT_EQ(loadErrors, 1) << "no built-in document";

    WriteData("Configs/GameConfig.json", Document("builtin"));
    loader.LoadCachedDataAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->variant, "builtin") << "without a cache the built-in document is used";

    PlayerPrefs::SetString(VeltoConfigServerDataLoader::CACHED_GAME_CONFIG_KEY, Document("cached"));
    loader.LoadCachedDataAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
    EXPECT_EQ(delivered->variant, "cached");
    loader.LoadDefaultDataAsync<ConfigData>([this](std::shared_ptr<ConfigData> d) { delivered = d; });
    EXPECT_EQ(delivered->variant, "builtin");
    EXPECT_EQ(idRequests + versionRequests + documentRequests, 0);
}

TEST(RequestFailureText, EachKindOfFailureHasItsText) {
    using Engine::Net::HttpResponse;
    using Engine::Net::HttpResult;
    auto response = [](HttpResult result, const char* error) {
        HttpResponse r;
        r.result = result;
        r.error = error;
        return r;
    };
    const struct {
        HttpResponse response;
        std::string url, text;
    } cases[] = {
        {response(HttpResult::TransportError, "refused"), "", "NetworkError: refused"},
        {response(HttpResult::TransportError, "refused"), "http://x/c", "NetworkError: refused :: url: http://x/c"},
        {response(HttpResult::HttpError, "404"), "http://x/c", "HttpError: 404 :: url: http://x/c"},
        {response(HttpResult::Success, ""), "http://x/c", "Download didn't succeed, but also didn't failed correctly: "},
    };
    for (const auto& c : cases) EXPECT_EQ(VModules::GameConfiguration::ConfigLoader::DescribeRequestFailure(c.response, c.url), c.text) << c.text;
}

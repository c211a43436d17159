/*
 * Takes the game from its first scene to the base parks scene. Splash asks for the server time,
 * publishes it and loads the Init scene; there InitProcessor logs in, queries the player's record
 * and, if it is accepted, loads the Login scene. LoginProcessor then initialises the asset
 * catalogue, reads the built-in configuration and loads BaseParks. Failures along the way mostly
 * end in a popup instead of a scene load, so the next step starts only after the one before it has
 * succeeded. Work that finishes later checks a weak reference or a shared alive flag before it
 * touches its object.
 */
#include "Game/boot/startup/Startup.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Telemetry/Telemetry.h"
#include "Engine/Time/Invariant.h"
#include "Game/config/Config.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/core/utilities/FrameYieldProvider.h"
#include "Game/online/AccountPopups.h"
#include "Game/online/ResetGameTipPopup.h"
#include "Game/persistence/service/SaveSummaries.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/core/events/PopupEvents.h"
#include "VModules/SceneLoader/SceneLoader.h"

int k::Scenes::nextSceneIndex() {
    int index = Engine::SceneManager::GetActiveScene().buildIndex;
    // Index 6 is the last of the seven scenes counted by TOTAL_SCENES, so 2 gives 3 and 6 wraps to
    // 0. The literal has to change together with that constant.
    return index == 6 ? 0 : index + 1;
}

namespace Bustlefield::Startup {

using VEventManager::EventManager;
using Popups::MakeMetadata;
using Popups::OpenSystemPopupRequest;
using Popups::Popup;
using Popups::PopupReason;

namespace {
// The first-launch keys hold a date-and-time text written and read here only.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

void LoadOnly(const std::string& scene) {
    VModules::SceneLoader::SceneLoader::LoadScene(scene, nullptr, nullptr, false, true);
}

// Shared by the blocking tips of both processors: the popup is forced and told through its
// metadata to leave out the close button. The metadata keys are plain strings, so their spelling
// must match what the popup looks up.
void ResetTip(PopupReason reason, const std::string& text) {
    EventManager::Instance().Raise(
        OpenSystemPopupRequest{.popup = Popup::ResetGameTip,
                               .force = true,
                               .popupReason = reason,
                               .metadata = MakeMetadata({{"TipsText", text}, {"ShouCloseBtn", false}}),
                               .forcedSiblingIndex = -1,
                               .localpopup = true});
}
}  // namespace

// ---- first scene ---------------------------------------------------------------------
Splash* Splash::Build() {
    auto* root = Engine::GameObject::Create("Splash");
    auto* splash = root->AddComponent<Splash>();
    // The popup is built up front on its own canvas and kept inactive, so OnTimeFailed only has to
    // fill it in and activate it.
    splash->resetGameTipPopup = Online::ResetGameTipPopup::Build(Engine::UI::CreateCanvas("SplashCanvas", 200)->transform());
    splash->resetGameTipPopup->gameObject()->SetActive(false);
    return splash;
}

void Splash::Awake() {
    // The save formatters are chosen by type at compile time and every save
    // goes through the LZ4 block-array container; nothing to register here.
    auto* core = Qn::CoreManager::Instance();
    // Without a core manager the method stops here, before the time request that leads to the Init
    // scene.
    if (!core) return;
    // The channel has to be set first, because the next lines read it back to choose the user-data
    // server.
    Qn::GlobalDate::SetGameChannel(core->GetChannel());
    const bool csj = Qn::GlobalDate::gameChannel == Qn::GlobalDate::Channel::CSJ;
    core->setGameSystemUrl(csj ? UserDataServers::csj : UserDataServers::others, "3");
    GetTime2("");
}

void Splash::GetTime2(const std::string& openId) {
    // The answer can arrive after the scene has changed and this object is gone. The callbacks
    // hold a Ref, which tests false by then, in place of a bare pointer; openId is copied so that
    // it outlives the call.
    Engine::Ref<Splash> self(this);
    Qn::WechatLogin::GetServerTime(
        [self, openId](Engine::DateTime t) {
            if (self) self->OnTime(openId, t);
        },
        [self, openId](int64_t) {
            if (self) self->OnTimeFailed(openId);
        });
}

void Splash::OnTime(const std::string& openId, Engine::DateTime t) {
    // The server time is published before the scene load, so code in the Init scene can already
    // rely on it. The launch events come last and need just the two arguments, nothing from this
    // object.
    Clock::ServerTimerManager::SetPublishedDateTime(t);
    LoadOnly(k::Scenes::INIT);
    SendFirstLaunchEvents(openId, t);
}

void Splash::OnTimeFailed(const std::string& openId) {
    if (!resetGameTipPopup) return;
    Engine::Ref<Splash> self(this);
    // The popup receives a callback that repeats the request with the same openId. Another failure
    // comes back through this method, so the player can retry until a time arrives.
    resetGameTipPopup->SetTetx(VModules::Localization::Tr(TextKeys::TIP_NETWORK_UNAVAILABLE), true, [self, openId] {
        if (self) self->GetTime2(openId);
    });
    resetGameTipPopup->gameObject()->SetActive(true);
}

// Sends the first-launch events once per openId, and the next-day event once if the game is opened
// on the calendar day after. PlayerPrefs holds one marker key for each, with openId as its suffix
// so that accounts on one device are tracked apart.
void SendFirstLaunchEvents(const std::string& openId, Engine::DateTime now) {
    const std::string k1 = std::string(Qn::WechatLogin::kFirstLaunchKey) + openId;
    const std::string k2 = std::string(Qn::WechatLogin::kNextDayKey) + openId;
    auto* tj = Qn::TjManager::Instance();
    if (!Engine::PlayerPrefs::HasKey(k1)) {
        if (tj) {
            tj->TjSendTrackingEvent("active", "");
            tj->TjSendTrackingEvent("active_register", "");
        }
        Engine::PlayerPrefs::SetString(k1, Engine::Invariant::Format(now, kTimeFormat));
        Engine::PlayerPrefs::Save();
        // A first launch ends here: the next-day check needs a stored first time from an earlier
        // run.
        return;
    }
    if (Engine::PlayerPrefs::HasKey(k2)) return;
    // The text is parsed with the same format that wrote it. Changing kTimeFormat would make times
    // already stored on devices unreadable, and those players would end in the error branch.
    auto first = Engine::Invariant::ParseExact(Engine::PlayerPrefs::GetString(k1), kTimeFormat);
    if (!first) {
        BFTLogger::LogError("First launch time unreadable: " + Engine::PlayerPrefs::GetString(k1));
        return;
    }
    const int64_t day = Engine::TimeSpan::TicksPerDay;
    // Days are counted from the midnight that began the first day, not from the launch moment. A
    // first launch at 23:50 and a return at 00:10 are 24 h 10 min after that midnight, which
    // divides to 1 and counts as the next day, though just 20 minutes passed.
    int64_t firstMidnight = first->Date().Ticks();
    int64_t days = (now.Ticks() - firstMidnight) / day;
    // 0 means still the first day, and the check may pass on a later run. From 2 upwards the day
    // was missed, and the event is not sent for this openId.
    if (days != 1) return;
    if (tj) tj->TjSendTrackingEvent("next_day_open", "");
    Engine::PlayerPrefs::SetString(k2, Engine::Invariant::Format(now, kTimeFormat));
    Engine::PlayerPrefs::Save();
}

// ---- init step -----------------------------------------------------------------------------
void InitProcessor::Initialize() {
    Engine::Telemetry::SetMetadata(CrashReportHandlerConstants::DEVICE_ID, "device_id");
    auto& bus = EventManager::Instance();
    // The loading screen is requested before login starts, so it is already up while the login and
    // the query are waiting for answers.
    bus.Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    bus.Raise(ApplicationEvents::StartAppLoadingTime{});
    if (m_login) m_login->Login(Guarded([](InitProcessor* self) { self->LoadLoginScene(); }));
    else BFTLogger::LogError("Init: no guest login is bound; the player is not logged in");
}

// Wraps a member action for callbacks that may outlive this object. The bare this pointer is used
// only after the weak pointer locks and the flag reads true; an expired pointer or a false flag
// turns the call into a no-op.
std::function<void()> InitProcessor::Guarded(std::function<void(InitProcessor*)> fn) {
    std::weak_ptr<bool> alive = m_alive;
    return [this, alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (a && *a) fn(this);
    };
}

// Despite the name, this only asks the server for the player's record. The Login scene is loaded
// by OnQueryAnswer, once the reply has been accepted.
void InitProcessor::LoadLoginScene() {
    if (!m_login || !m_userData) {
        BFTLogger::LogError("Init: no login or user-data server is bound; the player's record is not asked for");
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    m_userData->gameSystemQuery(m_login->LoginId(), Qn::AccountType::Travel, "", [this, alive](bool ok, const std::string& reply) {
        auto a = alive.lock();
        if (a && *a) OnQueryAnswer(ok, reply);
    });
}

void InitProcessor::OnQueryAnswer(bool ok, const std::string& reply) {
    Qn::IPlayerLogin* login = m_login;
    if (ok) {
        auto parsed = Qn::LoginReturnData::FromJson(reply);
        if (!parsed) {
            // A success without a readable record cannot admit the player.
            BFTLogger::LogError("gameSystemQuery: unreadable reply: " + reply);
            ResetTip(PopupReason::AccountAnomaly, VModules::Localization::Tr(TextKeys::TIP_NETWORK_REENTER_MINIGAME));
            return;
        }
        // Stored before the forbidden check, so the login object holds this reply even when the
        // player is then turned away.
        if (login) login->LastQueryReply() = *parsed;
        // A non-zero or set leftTime stops the start here: the account popup is raised and the
        // Login scene is not loaded.
        if (parsed->body.forbidden.leftTime) {
            EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::AccountAnomaly,
                                                                  .force = true,
                                                                  .popupReason = PopupReason::AccountAnomaly,
                                                                  .metadata = nullptr,
                                                                  .forcedSiblingIndex = -1,
                                                                  .localpopup = false});
            return;
        }
        LoadOnly(k::Scenes::LOGIN);
        return;
    }
    // A failed query may carry no readable record. An empty one then stands in, so the switch
    // still has a code to work on and the player still gets a response.
    Qn::LoginReturnData record = Qn::LoginReturnData::FromJson(reply).value_or(Qn::LoginReturnData{});
    switch (record.code) {
        case 100001:
            ResetTip(PopupReason::ResetGameTip, VModules::Localization::Tr(TextKeys::TIP_VERSION_CONFLICT_REENTER_MINIGAME));
            break;
        case 502:
            // The stored data is cleared before logging in again, so the new login does not start
            // from it. Its completion runs LoadLoginScene, which sends the query again and returns
            // to this method.
            Qn::WechatLogin::ClearAllCashData();
            if (login) login->Login(Guarded([](InitProcessor* self) { self->LoadLoginScene(); }));
            break;
        case 405:
            EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::AccountAnomaly,
                                                                  .force = true,
                                                                  .popupReason = PopupReason::AccountAnomaly,
                                                                  .metadata = nullptr,
                                                                  .forcedSiblingIndex = -1,
                                                                  .localpopup = true});
            break;
        case 0:
            ResetTip(PopupReason::AccountAnomaly, VModules::Localization::Tr(TextKeys::TIP_NETWORK_REENTER_MINIGAME));
            break;
        default:
            ResetTip(PopupReason::ResetGameTip, VModules::Localization::Tr(TextKeys::TIP_QUERY_FAILED_REENTER_MINIGAME));
            break;
    }
}

// Returns the text at body.player.itemList, or an empty string if the JSON is malformed or a step
// of the path is missing.
std::string InitProcessor::GetItemList(const std::string& json) {
    // The last argument turns parse exceptions off; bad input yields a discarded value, tested on
    // the next line.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) return {};
    const nlohmann::json* cur = &j;
    for (const char* key : {"body", "player", "itemList"}) {
        if (!cur->is_object() || !cur->contains(key)) return {};
        cur = &(*cur)[key];
    }
    // A string is returned without its quotes, other values as JSON text. Both the array [1,2] and
    // the string "[1,2]" therefore come back as [1,2], while an explicit null gives the word null.
    return cur->is_string() ? cur->get<std::string>() : cur->dump();
}

// ---- login step ---------------------------------------------------------------------------
LoginProcessor::LoginProcessor(Progress::IPlayerService* playerService, Progress::IPlayerDataProvider* playerDataProvider,
                               Progress::IPlayerProgressConflictResolver* conflictResolver,
                               Clock::IServerTimerManager* serverTimerManager, Lifecycle::GameManager* gameManager,
                               Online::OnlineProfileService* onlineProfileService, IAsyncProcessor* asyncProcessor,
                               LoginSettings loginSettings, Qn::IPlayerLogin* login)
    : m_playerService(playerService),
      m_playerDataProvider(playerDataProvider),
      m_playerProgressConflictResolver(conflictResolver),
      m_serverTimerManager(serverTimerManager),
      m_gameManager(gameManager),
      m_onlineProfileService(onlineProfileService),
      m_loginSettings(loginSettings),
      m_asyncProcessor(asyncProcessor),
      m_login(login) {
    // An initial value only: LoginAsync takes the time again before PreLoad on both of its paths,
    // so the duration logged by FinishLogin leaves out the catalogue's initialisation.
    if (m_serverTimerManager) startLoginATime = m_serverTimerManager->GetCurrentDateTimeUtc();
}

void LoginProcessor::Initialize() {
    Bustlefield::Loading::ReportDownloadProgress(1.0f);
    EventManager::Instance().Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "LoginScene"});
    // Guards against listening twice if Initialize runs again. The reload event has its own
    // subscription object because NoCheckVersion drops that listener alone, while the other two
    // must stay.
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &LoginProcessor::OnRetryConnectionEvent);
        m_restartLoadAssetsSubscription.Listen<AssetsEvents::RestarLoadAssetsEvents>(this, &LoginProcessor::OnRestarLoadAssets);
        m_subscriptions.Listen<AssetsEvents::RestarLoadAssetsSceneEvents>(this, &LoginProcessor::OnRestarLoadSceneAssets);
    }
    LoginAsync();
}

// Lowers the alive flag first, so a catalogue answer or a posted retry that is still pending does
// nothing when it runs.
void LoginProcessor::Dispose() {
    *m_alive = false;
    m_subscriptions.Clear();
    m_restartLoadAssetsSubscription.Clear();
}

void LoginProcessor::LoginAsync() {
    // The catalogue is initialised once. Later runs, started by a retry or a reload, go straight
    // to PreLoad with a fresh start time.
    if (m_assetsInitialized) {
        if (m_serverTimerManager) startLoginATime = m_serverTimerManager->GetCurrentDateTimeUtc();
        PreLoad();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    Engine::Assets::Catalogue::InitializeAsync().OnCompleted([this, alive](const Engine::Assets::AsyncOperationHandle& h) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // On failure m_assetsInitialized stays false, so another LoginAsync call initialises the
        // catalogue again instead of skipping it.
        if (h.Status() != Engine::Assets::AsyncOperationStatus::Succeeded) {
            EventManager::Instance().Raise(OpenSystemPopupRequest{
                .popup = Popup::ResetGameTip,
                .force = true,
                .popupReason = PopupReason::ResetGameTip,
                .metadata = MakeMetadata(
                    {{"TipsText", VModules::Localization::Tr(TextKeys::TIP_NETWORK_ERROR_REENTER_MINIGAME)},
                     {"ShouCloseBtn", false}}),
                .forcedSiblingIndex = -1,
                .localpopup = true});
            return;
        }
        m_assetsInitialized = true;
        AssetsHelper::UnloadAllAssetReferences();
        Utilities::FrameYieldProvider::ClearCachedYields();
        if (m_serverTimerManager) startLoginATime = m_serverTimerManager->GetCurrentDateTimeUtc();
        PreLoad();
    });
}

void LoginProcessor::PreLoad() {
    Bustlefield::Loading::ReportDownloadProgress(1.0f);
    NoCheckVersion();
}

void LoginProcessor::NoCheckVersion() {
    // A failure here used to end the run with only a log line, leaving the
    // player on the loading screen: the reset tip tells them what to do.
    try {
        m_isFirstSession = false;
        auto& bus = EventManager::Instance();
        // The stage is raised once per login run, so a reload after a failed configuration read
        // does not report it again. OnRetryConnectionEvent resets the flag to start a new run.
        if (!m_settingsStageRaised) bus.Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "DownLoadSettings"});
        m_settingsStageRaised = true;
        // Must come before ServerConfigLoaded, which listens again when the configuration cannot
        // be read. In the other order that new listener would be dropped and the player's retry
        // would go unheard.
        m_restartLoadAssetsSubscription.Clear();
        Engine::Telemetry::SetMetadata(CrashReportHandlerConstants::USER_ID, m_login ? m_login->LoginId() : std::string());
        // The steps up to LoadBaseParks are called from here, so a standard exception thrown
        // directly by one of them reaches the catch below.
        ServerConfigLoaded();
    } catch (const std::exception& e) {
        BFTLogger::LogError(std::string("Login run failed: ") + e.what());
        ResetTip(PopupReason::ResetGameTip, VModules::Localization::Tr(TextKeys::TIP_NETWORK_ERROR_REENTER_MINIGAME));
    }
}

void LoginProcessor::ServerConfigLoaded() {
    if (!Config::Load()) {
        // Entering the park on empty sheets would show 0/0 currencies and no
        // working building, and its first save would write over the player's
        // record: the player is asked to retry, which reads the file again.
        ++m_loadConfigRetries;
        BFTLogger::LogError("The built-in configuration cannot be read: the park is not entered (attempt " +
                                std::to_string(m_loadConfigRetries) + ")",
                            "Configs");
        // NoCheckVersion has just cleared this subscription, so a retry needs it back. The event
        // leads through OnRestarLoadAssets and LoginAsync to this method, where Config::Load is
        // tried again.
        if (m_restartLoadAssetsSubscription.Empty())
            m_restartLoadAssetsSubscription.Listen<AssetsEvents::RestarLoadAssetsEvents>(this, &LoginProcessor::OnRestarLoadAssets);
        EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::ReloadAssets,
                                                              .force = false,
                                                              .popupReason = PopupReason::ReloadAssets,
                                                              .metadata = MakeMetadata({{"LoadScene", false}}),
                                                              .forcedSiblingIndex = -1,
                                                              .localpopup = true});
        return;
    }
    Bustlefield::Loading::ReportDownloadProgress(1.0f);
    EventManager::Instance().Raise(ApplicationEvents::StageAppLoadingTime{.stageId = "LoadGameConfig"});
    // The load took the newer of the device's and the server's copies; the
    // player is not asked.
    m_localProgressSelected = false;
    FinishLogin();
}

void LoginProcessor::FinishLogin() {
    if (m_playerProgressConflictResolver) m_playerProgressConflictResolver->SetConflictResolved();
    // Elapsed milliseconds since the last LoginAsync start time, used only for the log. Without a
    // timer manager the value is 0 and login still completes.
    int64_t ms = m_serverTimerManager ? (m_serverTimerManager->GetCurrentDateTimeUtc().ToUnixMilliseconds() -
                                         startLoginATime.ToUnixMilliseconds())
                                      : 0;
    BFTLogger::Log("Login done in " + std::to_string(ms) + " ms");
    LoadBaseParks();
}

void LoginProcessor::LoadBaseParks() { AssetsHelper::LoadSceneTask(k::Scenes::BASE_PARKS, nullptr, true); }

void LoginProcessor::OnRetryConnectionEvent(const Lifecycle::RetryConnectionEvent&) {
    // Lets the new run raise the DownLoadSettings stage again, unlike a reload, which leaves the
    // flag set.
    m_settingsStageRaised = false;
    LoginAsync();
}

void LoginProcessor::OnRestarLoadAssets(const AssetsEvents::RestarLoadAssetsEvents&) {
    BFTLogger::Log("重新加载资源！");
    // Heard while the reload popup is still closing: the retry runs at the next
    // frame, so that a popup it asks for again is not refused as still open.
    std::weak_ptr<bool> alive = m_alive;
    // By the next frame this object may have been disposed, so the posted call checks the alive
    // flag as the catalogue callback does.
    Engine::MainThread::Post([this, alive] {
        auto a = alive.lock();
        if (a && *a) LoginAsync();
    });
}

void LoginProcessor::OnRestarLoadSceneAssets(const AssetsEvents::RestarLoadAssetsSceneEvents& e) {
    // The event's parkId is compared with a scene name here, and events for other scenes are
    // ignored. A match repeats only the scene load, without another login run or configuration
    // read.
    if (e.parkId != k::Scenes::BASE_PARKS) return;
    BFTLogger::Log("重新加载BasePark场景！");
    LoadBaseParks();
}

}  // namespace Bustlefield::Startup

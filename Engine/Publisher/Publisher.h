#pragma once
// The emulated publisher platform: the Java class "com.sorvant.game.AndroidBridge"
// of our stand-in phone. It answers the device and app getters, runs a guest
// user-data server whose records persist between runs, exchange codes,
// packaged files, pages, notifications, statistics, toasts and exit, and
// answers asynchronously through the Java layer's answer queue, in the text
// forms the game's bridge reads. What it answers comes from its Settings.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Android/JavaTypes.h"
#include "Engine/Publisher/Commerce.h"
#include "Engine/Publisher/Settings.h"
#include "Engine/Publisher/UserDataStore.h"

namespace Engine::Publisher {

inline constexpr const char* kBridgeClass = "com.sorvant.game.AndroidBridge";
inline constexpr const char* kActivityClass = "com.sorvant.game.MainActivity";
// The scene object and answer methods of the core bridge.
inline constexpr const char* kCoreObject = "CoreManager";
inline constexpr const char* kUserDataAnswer = "ReportUserDataCallBack";
inline constexpr const char* kCdKeyAnswer = "CDKeyCallBack";
// The payment, advertisement and social bridges' objects and answer methods.
inline constexpr const char* kPayObject = "PayManager";
inline constexpr const char* kPayAnswer = "PayCheckCallBack";
inline constexpr const char* kOrderAnswer = "OrderCheckCallBack";
inline constexpr const char* kAdObject = "ADManager";
inline constexpr const char* kSocialObject = "SocialManager";

// One thing the platform was asked to do that has no answer of its own
// (a page opened, a statistics event, a toast, ...), in call order.
struct PlatformEvent {
    std::string category;  // "page", "notification", "statistics", "tool", "account", "other"
    std::string method;
    Android::JavaArgs args;
};

struct Notification {
    int32_t id = 0;
    std::string body;
    int64_t fireDate = 0;
    int32_t unitInterval = 0;
    Android::JavaMap userInfo;
};

class EmulatedPublisher {
public:
    // Installs the platform into the Java layer (replacing any earlier one)
    // with these settings, loading its store from the persistent folder.
    static EmulatedPublisher& Install(Settings settings = Settings::Defaults());
    // Reads a settings file; a missing or unreadable file is logged and the
    // healthy default platform is installed instead. False on such a failure.
    static bool InstallFromFile(const std::string& path);
    // The executable's start: the settings file given with --publisher, or
    // the healthy default platform when the path is empty.
    static EmulatedPublisher& InstallForRun(const std::string& settingsFile);
    // Takes the bridge class out of the Java layer.
    static void Uninstall();
    static EmulatedPublisher* Current();

    ~EmulatedPublisher();

    Settings& settings() { return m_settings; }
    UserDataStore& store() { return m_store; }
    // The activity object the platform installs; later areas add its methods.
    std::shared_ptr<Android::JavaMethodTable> activity() const { return m_activity; }
    std::shared_ptr<Android::JavaMethodTable> bridgeClass() const { return m_class; }

    const std::vector<PlatformEvent>& Events() const { return m_events; }
    std::vector<PlatformEvent> EventsOf(const std::string& category) const;
    void ClearEvents() { m_events.clear(); }

    const std::map<int32_t, Notification>& Notifications() const { return m_notifications; }
    const std::vector<std::string>& Toasts() const { return m_toasts; }
    bool ExitRequested() const { return m_exitRequested; }
    // Run when the game asks the platform to end the application.
    void SetExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }

    const std::string& GameSystemUrl() const { return m_gameSystemUrl; }
    const std::string& GameSystemVersion() const { return m_gameSystemVersion; }
    const std::string& AccountId() const { return m_accountId; }

    // Payments: orders paid but not yet reported delivered, oldest first.
    CommerceSettings& commerce() { return m_commerce; }
    const std::vector<UndeliveredOrder>& UndeliveredOrders() const { return m_undelivered; }
    void AddUndeliveredOrder(UndeliveredOrder order) {
        m_undelivered.push_back(std::move(order));
        SaveUndelivered();
    }
    // Every order the game sent (pay id, user data), oldest first.
    const std::vector<UndeliveredOrder>& Orders() const { return m_orders; }

    // Milliseconds since 1970 for new records; replaceable for tests.
    void SetNowMs(std::function<int64_t()> now) { m_now = std::move(now); }

private:
    explicit EmulatedPublisher(Settings settings);
    void DefineMethods();
    void DefineGetters();
    void DefineUserData();
    void DefineCdKeys();
    void DefineReferral();
    void DefineRecorded();
    void DefineRankings();  // Rankings.cpp
    void DefinePayments();
    void DefineAds();
    void DefineSocial();
    void Order(const Android::JavaArgs& args);
    void AnswerPay(const std::string& text);
    // The undelivered orders outlive the run beside the user-data store.
    void LoadUndelivered();
    void SaveUndelivered();

    void Record(const std::string& category, const std::string& method, const Android::JavaArgs& args);
    // Sends key#flag#data through the user-data answer, as the reply says.
    void AnswerUserData(const std::string& key, const Reply& reply, bool ok, const std::string& data, int cmd);
    void Login(const Android::JavaArgs& args);
    void Query(const Android::JavaArgs& args);
    void Report(const Android::JavaArgs& args);
    void CdKey(const std::string& code, bool consume);
    std::string PackagedFile(const std::string& name) const;
    int64_t NowMs() const;

    Settings m_settings;
    UserDataStore m_store;
    std::shared_ptr<Android::JavaMethodTable> m_class;
    std::shared_ptr<Android::JavaMethodTable> m_activity;
    std::vector<PlatformEvent> m_events;
    std::map<int32_t, Notification> m_notifications;
    std::vector<std::string> m_toasts;
    bool m_exitRequested = false;
    std::function<void()> m_exitHandler;
    std::string m_gameSystemUrl;
    std::string m_gameSystemVersion;
    std::string m_accountId;
    std::function<int64_t()> m_now;
    CommerceSettings m_commerce;
    std::vector<UndeliveredOrder> m_undelivered;
    std::vector<UndeliveredOrder> m_orders;
    int64_t m_tradeCounter = 0;
};

}  // namespace Engine::Publisher

#pragma once
// Gifts of resources the operators send to the player. Each gift is a text
// entry "id:reward1,reward2[:description]"; the first one not received yet
// whose rewards exist becomes the current gift and opens Popup::SendResources.
// Taking it (SendResourcesClaimedEvent) applies its rewards, records its id
// in the progress's sendResourcesReceivedIds (saved with the progress) and
// looks again. An entry none of whose rewards exist is recorded at once, so
// it is never looked at again.
//
// Where the entries come from: the publisher's mail configuration ("mail"
// request of the user-data server), whose reply JSON carries them as texts
// in its "data" list. It is asked at each park start and then every
// checkSendResourcesIntervalSeconds of real time (0 or less: park starts only);
// one request at a time (one still unanswered when the timer comes round again
// is given up), and none while a gift waits to be taken.
//
// Lifetime: the base-parks context (Initialize listens, Dispose stops).
// Main thread only: the publisher's answer arrives between frames.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/ISentResourcesService.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/online/SentResourcesEvents.h"

class Config;
namespace GameEvents { struct ParkInitialised; struct ParkStoppedEvent; struct SendResourcesClaimedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Qn { class IUserDataServer; }

namespace Bustlefield::Online {

class SendResourcesManager : public ISentResourcesService,
                             public Engine::DI::IInitializable,
                             public Engine::DI::ITickable,
                             public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<ISentResourcesService>;
    // Asks for the gift entries; the answer (ok, reply JSON) may come on a later frame, or never.
    using EntriesRequest = std::function<void(std::function<void(bool ok, const std::string& reply)>)>;

    static constexpr const char* SEND_RESOURCES = "send_resources";

    // The gifts are asked of the user-data server unless a test sets its own request.
    SendResourcesManager(Config* config, Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewardsManager,
                         Qn::IUserDataServer* userData = nullptr);
    ~SendResourcesManager() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    const SentResourcesGift* CurrentGift() const override { return m_current ? &*m_current : nullptr; }
    const std::vector<std::string>* GetCurrentSendResourcesRewards() const { return m_current ? &m_current->rewardIds : nullptr; }
    const std::string* GetCurrentSendResourcesDescription() const { return m_current ? &m_current->description : nullptr; }
    const std::vector<std::string>& SendResourcesKey();

    // Park start: makes the timer when the setting asks for one, then checks.
    void Process();
    // The timer's tick: starts the timer and asks for the entries.
    void CheckSendResourcesReceived();
    // Picks the first usable gift of the entries (see the file comment).
    void CheckSendResources(const std::vector<std::string>& entries);
    // The gift entries of a mail-configuration reply: the texts of its "data" list.
    static std::vector<std::string> EntriesFromReply(const std::string& replyJson);

    // Replaces the publisher request (tests); the default asks the mail configuration.
    void SetEntriesRequest(EntriesRequest request) { m_request = std::move(request); }
    bool HasTimer() const { return m_timer.has_value(); }
    bool TimerRunning() const { return m_timer && m_timer->running; }
    bool Resolving() const { return m_resolvingGetSendResources; }

    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnSendResourcesClaimed(const GameEvents::SendResourcesClaimedEvent& e);

private:
    struct Timer {
        float intervalSeconds = 0;
        float elapsed = 0;
        bool running = false;
    };
    int32_t IntervalSeconds() const;
    std::vector<std::string>* ReceivedIds();
    bool WasReceived(const std::string& id);
    void OfferCurrent();

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Rewards::IRewardsManager* m_rewardsManager;
    std::vector<std::string> m_sendResourcesKey;
    std::optional<SentResourcesGift> m_current;
    std::optional<Timer> m_timer;
    bool m_resolvingGetSendResources = false;
    VEventManager::Subscriptions m_subscriptions;
    EntriesRequest m_request;
    // Answers of a request made before a reset or dispose are dropped.
    int m_generation = 0;
};

}  // namespace Bustlefield::Online

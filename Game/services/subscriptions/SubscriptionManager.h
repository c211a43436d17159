#pragma once
// Named expiry timers of the parks scene. A feature raises SubscriptionRequest
// with an end date; the manager polls the game clock once per real second for
// that timer and raises SubscriptionExpired when the date is reached. Nothing
// is kept on disk: features store their own end dates and ask again at start.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Subscriptions {

using GameEvents::Subscription;

// One live timer: its checking routine and the request that made it.
class SubscriptionElement {
public:
    std::optional<Engine::RoutineHandle> routine;
    std::optional<GameEvents::SubscriptionRequest> request;

    void Clear() {
        routine.reset();
        request.reset();
    }
};

class SubscriptionManager {
public:
    SubscriptionManager(std::shared_ptr<IAsyncProcessor> asyncProcessor,
                        std::shared_ptr<Clock::IServerTimerManager> serverTimerManager);
    ~SubscriptionManager();
    SubscriptionManager(const SubscriptionManager&) = delete;
    SubscriptionManager& operator=(const SubscriptionManager&) = delete;

    void Initialize();
    void Dispose();

    // Live timers (diagnostics and tests).
    size_t Count() const { return m_subscriptions ? m_subscriptions->size() : 0; }
    bool Has(const std::string& id) const { return m_subscriptions && m_subscriptions->count(id) > 0; }

private:
    using ElementPtr = std::shared_ptr<SubscriptionElement>;

    void OnSubscriptionRequest(const GameEvents::SubscriptionRequest& e);
    void OnSubscriptionCancel(const GameEvents::SubscriptionCancel& e);
    Engine::Routine CheckSubscriptionExpiration(ElementPtr element);
    void Expire(const ElementPtr& element);
    void StopAndClear(const ElementPtr& element);

    // Created at initialise, dropped at dispose. The key is the id alone.
    std::unique_ptr<std::map<std::string, ElementPtr>> m_subscriptions;
    std::shared_ptr<IAsyncProcessor> m_asyncProcessor;
    std::shared_ptr<Clock::IServerTimerManager> m_serverTimerManager;
    VEventManager::Subscriptions m_eventSubscriptions;
};

}  // namespace Bustlefield::Subscriptions

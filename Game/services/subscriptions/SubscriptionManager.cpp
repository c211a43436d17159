#include "Game/services/subscriptions/SubscriptionManager.h"

#include "Game/core/utilities/FrameYieldProvider.h"
#include "VEventManager/EventManager.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace Bustlefield::Subscriptions {

using GameEvents::SubscriptionCancel;
using GameEvents::SubscriptionExpired;
using GameEvents::SubscriptionRequest;
using VEventManager::EventManager;

SubscriptionManager::SubscriptionManager(std::shared_ptr<IAsyncProcessor> asyncProcessor,
                                         std::shared_ptr<Clock::IServerTimerManager> serverTimerManager)
    : m_asyncProcessor(std::move(asyncProcessor)), m_serverTimerManager(std::move(serverTimerManager)) {}

SubscriptionManager::~SubscriptionManager() {
    // A manager dropped without its dispose hook must not leave routines
    // running that point back at it.
    Dispose();
}

void SubscriptionManager::Initialize() {
    if (!m_subscriptions) m_subscriptions = std::make_unique<std::map<std::string, ElementPtr>>();
    m_eventSubscriptions.Listen<SubscriptionRequest>(this, &SubscriptionManager::OnSubscriptionRequest);
    m_eventSubscriptions.Listen<SubscriptionCancel>(this, &SubscriptionManager::OnSubscriptionCancel);
}

void SubscriptionManager::Dispose() {
    m_eventSubscriptions.Clear();
    if (!m_subscriptions) return;
    // Take the map first so that nothing done while stopping can reach it.
    auto subscriptions = std::move(m_subscriptions);
    for (auto& [id, element] : *subscriptions) StopAndClear(element);
    subscriptions->clear();
}

void SubscriptionManager::StopAndClear(const ElementPtr& element) {
    if (!element) return;
    if (element->routine && m_asyncProcessor) m_asyncProcessor->StopRoutine(element->routine);
    element->Clear();
}

void SubscriptionManager::OnSubscriptionRequest(const SubscriptionRequest& e) {
    if (!m_subscriptions) return;
    auto& map = *m_subscriptions;
    const std::string id = e.Id();
    if (auto it = map.find(id); it != map.end()) StopAndClear(it->second);  // replaced, not reported

    auto element = std::make_shared<SubscriptionElement>();
    element->request = e;
    element->request->id = id;
    map[id] = element;
    if (!m_asyncProcessor) return;

    // The first check runs inside StartRoutine: a date already reached expires
    // (and may be requested again by a listener) before the handle comes back,
    // so the handle is kept only while this element is still the live one.
    auto handle = m_asyncProcessor->StartRoutine(CheckSubscriptionExpiration(element));
    if (element->request && handle && handle->IsRunning()) element->routine = handle;
}

void SubscriptionManager::OnSubscriptionCancel(const SubscriptionCancel& e) {
    if (!m_subscriptions) return;
    auto it = m_subscriptions->find(e.id);
    if (it == m_subscriptions->end()) return;
    auto element = it->second;
    m_subscriptions->erase(it);
    StopAndClear(element);
}

Engine::Routine SubscriptionManager::CheckSubscriptionExpiration(ElementPtr element) {
    auto oneSecond = Utilities::FrameYieldProvider::WaitForSecondsRealTime(1.f);
    for (;;) {
        if (!element->request || !m_serverTimerManager) co_return;
        auto remaining = element->request->date - m_serverTimerManager->GetCurrentDateTimeUtc();
        if (remaining.TotalSeconds() <= 0) break;
        co_await static_cast<Engine::WaitCondition>(*oneSecond);
    }
    Expire(element);
}

void SubscriptionManager::Expire(const ElementPtr& element) {
    if (!m_subscriptions || !element->request) return;
    const std::string id = element->request->id;
    auto it = m_subscriptions->find(id);
    // Only the live timer of the id may expire; a replaced one is already stopped.
    if (it == m_subscriptions->end() || it->second != element) return;
    const auto subscription = element->request->subscription;
    m_subscriptions->erase(it);
    StopAndClear(element);
    EventManager::Instance().Raise(SubscriptionExpired{.subscription = subscription, .id = id});
}

}  // namespace Bustlefield::Subscriptions

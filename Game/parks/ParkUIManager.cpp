#include "Game/parks/ParkUIManager.h"

#include "Game/core/events/ParkEvents.h"
#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/ui/PopupControllers.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::ParksSystem {

using Currencies::CurrencyReason;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

ParkUIManager::ParkUIManager(ParkFeatures::IParkTokensService* tokens, Currencies::IPlayerCurrencyManager* currencies)
    : m_tokens(tokens), m_currencies(currencies),
      m_validCurrencyReasonsOnParkStopped(std::make_shared<std::vector<CurrencyReason>>(std::vector<CurrencyReason>{
          CurrencyReason::Gacha, CurrencyReason::ParkGoals, CurrencyReason::Offer, CurrencyReason::Cheat,
          CurrencyReason::Cinema, CurrencyReason::Purchase, CurrencyReason::SoftConvertion, CurrencyReason::SoftPurchase})) {}

ParkUIManager::~ParkUIManager() { Dispose(); }

void ParkUIManager::Initialize() {
    if (m_listening) return;
    m_listening = true;
    auto& bus = EventManager::Instance();
    bus.AddListener(EventDelegate<GameEvents::ParkInitialised>(this, &ParkUIManager::OnParkInitialised));
    bus.AddListener(EventDelegate<GameEvents::ParkStoppedEvent>(this, &ParkUIManager::OnParkStopped));
    bus.AddListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParkUIManager::OnRetryConnection));
}

void ParkUIManager::Dispose() {
    StopWaiting();
    if (!m_listening) return;
    m_listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<GameEvents::ParkInitialised>(this, &ParkUIManager::OnParkInitialised));
    bus.RemoveListener(EventDelegate<GameEvents::ParkStoppedEvent>(this, &ParkUIManager::OnParkStopped));
    bus.RemoveListener(EventDelegate<Lifecycle::RetryConnectionEvent>(this, &ParkUIManager::OnRetryConnection));
}

void ParkUIManager::StopWaiting() {
    if (!m_waitingPopupStatusChanged) return;
    m_waitingPopupStatusChanged = false;
    EventManager::Instance().RemoveListener(EventDelegate<Popups::PopupStatusChanged>(this, &ParkUIManager::OnPopupStatusChanged));
}

void ParkUIManager::OnParkStopped(const GameEvents::ParkStoppedEvent& e) {
    BFTLogger::Log("[ParkUIManager] OnParkStoppedEvent: e.popupToWaitClosing=" + Popups::ToString(e.popupToWaitClosing));
    m_popupToWaitClosing = e.popupToWaitClosing;
    if (m_tokens) m_tokens->EnableTokenUpdates(false);
    if (m_currencies) m_currencies->FilterCurrencyUpdates(m_validCurrencyReasonsOnParkStopped);
    if (!m_waitingPopupStatusChanged) {
        m_waitingPopupStatusChanged = true;
        EventManager::Instance().AddListener(EventDelegate<Popups::PopupStatusChanged>(this, &ParkUIManager::OnPopupStatusChanged));
    }
}

void ParkUIManager::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    BFTLogger::Log("[ParkUIManager] OnPopupStatusChanged: e.type=" + Popups::ToString(e.type) +
                   ", e.active=" + (e.active ? "True" : "False") +
                   ", popupToWaitClosing=" + Popups::ToString(m_popupToWaitClosing));
    if (e.active || e.type != m_popupToWaitClosing) return;
    m_popupToWaitClosing = Popups::Popup::Unknown;
    StopWaiting();
    if (m_tokens) m_tokens->EnableTokenUpdates(true);
    if (m_currencies) m_currencies->FilterCurrencyUpdates(nullptr);
}

void ParkUIManager::OnParkInitialised(const GameEvents::ParkInitialised&) { StopWaiting(); }

void ParkUIManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_popupToWaitClosing = Popups::Popup::Unknown;
    StopWaiting();
    if (m_currencies) m_currencies->FilterCurrencyUpdates(nullptr);
}

}  // namespace Bustlefield::ParksSystem

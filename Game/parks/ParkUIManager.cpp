/*
 * Freezes token gains and most currency changes while a stopped park waits for a popup, and thaws
 * them afterwards. A stop event stores the awaited popup, applies the restrictions and opens a
 * second, short-lived set of subscriptions. The popup turning inactive, or failing to show, leads
 * to Resume, which undoes all of this. The stored popup is the shared state: Unknown means that
 * nothing is awaited.
 */
#include "Game/parks/ParkUIManager.h"

#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/ui/PopupControllers.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::ParksSystem {

using Currencies::CurrencyReason;
using VEventManager::EventManager;

// The reasons that still pass while a park is stopped. They sit in a shared pointer because the
// filter call takes one, and null there stands for "no filter".
ParkUIManager::ParkUIManager(ParkFeatures::IParkTokensService* tokens, Currencies::IPlayerCurrencyManager* currencies)
    : m_tokens(tokens), m_currencies(currencies),
      m_validCurrencyReasonsOnParkStopped(std::make_shared<std::vector<CurrencyReason>>(std::vector<CurrencyReason>{
          CurrencyReason::Gacha, CurrencyReason::ParkGoals, CurrencyReason::Offer, CurrencyReason::Cheat,
          CurrencyReason::Cinema, CurrencyReason::Purchase, CurrencyReason::SoftConvertion, CurrencyReason::SoftPurchase})) {}

ParkUIManager::~ParkUIManager() { Dispose(); }

void ParkUIManager::Initialize() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ParkUIManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &ParkUIManager::OnParkStopped);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &ParkUIManager::OnRetryConnection);
}

void ParkUIManager::Dispose() {
    StopWaiting();
    m_subscriptions.Clear();
}

void ParkUIManager::StopWaiting() {
    m_popupWaitSubscription.Clear();
}

void ParkUIManager::OnParkStopped(const GameEvents::ParkStoppedEvent& e) {
    BFTLogger::Log("[ParkUIManager] OnParkStoppedEvent: e.popupToWaitClosing=" + Popups::ToString(e.popupToWaitClosing));
    m_popupToWaitClosing = e.popupToWaitClosing;
    if (m_tokens) m_tokens->EnableTokenUpdates(false);
    if (m_currencies) m_currencies->FilterCurrencyUpdates(m_validCurrencyReasonsOnParkStopped);
    // These listeners exist only between a stop and its end, so popup changes at other times never
    // reach the handlers.
    m_popupWaitSubscription.Listen<Popups::PopupStatusChanged>(this, &ParkUIManager::OnPopupStatusChanged);
    m_popupWaitSubscription.Listen<Popups::PopupNotShown>(this, &ParkUIManager::OnPopupNotShown);
}

void ParkUIManager::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    BFTLogger::Log("[ParkUIManager] OnPopupStatusChanged: e.type=" + Popups::ToString(e.type) +
                   ", e.active=" + (e.active ? "True" : "False") +
                   ", popupToWaitClosing=" + Popups::ToString(m_popupToWaitClosing));
    // Status changes of other popups, and the awaited popup becoming active, leave the freeze in
    // place.
    if (e.active || e.type != m_popupToWaitClosing) return;
    Resume();
}

void ParkUIManager::OnPopupNotShown(const Popups::PopupNotShown& e) {
    if (e.type != m_popupToWaitClosing) return;
    BFTLogger::LogError("[ParkUIManager] the popup " + Popups::ToString(e.type) +
                        " the stopped park waits for could not be shown; tokens and balances move again");
    Resume();
}

// Must undo both restrictions of OnParkStopped; leaving either one would keep tokens or balances
// blocked after play continues.
void ParkUIManager::Resume() {
    m_popupToWaitClosing = Popups::Popup::Unknown;
    StopWaiting();
    if (m_tokens) m_tokens->EnableTokenUpdates(true);
    if (m_currencies) m_currencies->FilterCurrencyUpdates(nullptr);
}

// A park stopped while the next one loads (a special park that ended as it was entered) still
// waits for its popup: dropping the wait here would leave the ledger frozen for the session.
void ParkUIManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (m_popupToWaitClosing == Popups::Popup::Unknown) StopWaiting();
}

// A retried connection drops the wait whatever popup was awaited, and lifts the currency filter
// without waiting for a popup event.
void ParkUIManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_popupToWaitClosing = Popups::Popup::Unknown;
    StopWaiting();
    if (m_currencies) m_currencies->FilterCurrencyUpdates(nullptr);
}

}  // namespace Bustlefield::ParksSystem

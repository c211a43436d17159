#pragma once
// While the park logic is stopped for a blocking popup the park must not keep
// earning or losing in the background: the currency ledger takes only a short
// list of reasons and token gains stop, until that popup starts hiding.
#include <memory>
#include <vector>

#include "Game/types/CurrencyReason.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

namespace GameEvents { struct ParkInitialised; struct ParkStoppedEvent; }
namespace Bustlefield::Popups { struct PopupStatusChanged; struct PopupNotShown; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkFeatures { class IParkTokensService; }

namespace Bustlefield::ParksSystem {

class ParkUIManager {
public:
    ParkUIManager(ParkFeatures::IParkTokensService* tokens, Currencies::IPlayerCurrencyManager* currencies);
    ~ParkUIManager();
    void Initialize();
    void Dispose();

    Popups::Popup PopupToWaitClosing() const { return m_popupToWaitClosing; }
    const std::vector<Currencies::CurrencyReason>& ValidReasons() const { return *m_validCurrencyReasonsOnParkStopped; }

private:
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    // The popup waited for never came: resume as if it had closed.
    void OnPopupNotShown(const Popups::PopupNotShown& e);
    void Resume();
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void StopWaiting();

    ParkFeatures::IParkTokensService* m_tokens;
    Currencies::IPlayerCurrencyManager* m_currencies;
    std::shared_ptr<std::vector<Currencies::CurrencyReason>> m_validCurrencyReasonsOnParkStopped;
    Popups::Popup m_popupToWaitClosing = Popups::Popup::Unknown;
    VEventManager::Subscriptions m_subscriptions;
    // Held from a park's stop until the pop-up it waits for has closed.
    VEventManager::Subscriptions m_popupWaitSubscription;
};

}  // namespace Bustlefield::ParksSystem

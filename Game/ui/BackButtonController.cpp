#include "Game/ui/BackButtonController.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/RetryConnectionEvent.h"
#include "Game/core/events/RewardSequenceEvents.h"

namespace Bustlefield::Popups {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Adds (or removes) one handler of the controller.
template <class E>
void Listen(bool add, BackButtonController* self, void (BackButtonController::*fn)(const E&)) {
    auto& bus = EventManager::Instance();
    if (add) bus.AddListener(EventDelegate<E>(self, fn));
    else bus.RemoveListener(EventDelegate<E>(self, fn));
}
}  // namespace

BackButtonController::~BackButtonController() { Dispose(); }

void BackButtonController::Initialize() {
    if (m_subscribed) return;
    m_subscribed = true;
    m_backButtonDisabledReasons.clear();
    Subscribe(true);
}

void BackButtonController::Dispose() {
    if (!m_subscribed) return;
    m_subscribed = false;
    Subscribe(false);
}

void BackButtonController::Subscribe(bool add) {
    Listen(add, this, &BackButtonController::OnRewardSequenceStart);
    Listen(add, this, &BackButtonController::OnRewardSequenceFinish);
    Listen(add, this, &BackButtonController::OnRewardVfx);
    Listen(add, this, &BackButtonController::OnRewardVfxFinished);
    Listen(add, this, &BackButtonController::OnTutorialShown);
    Listen(add, this, &BackButtonController::OnTutorialHidden);
    Listen(add, this, &BackButtonController::OnMenuStatusChanged);
    Listen(add, this, &BackButtonController::OnOfflineIncomeShown);
    Listen(add, this, &BackButtonController::OnOfflineIncomeCalculated);
    Listen(add, this, &BackButtonController::OnOpenPopupRequest);
    Listen(add, this, &BackButtonController::OnRetryConnection);
    Listen(add, this, &BackButtonController::OnCancelPreview);
    Listen(add, this, &BackButtonController::OnBuildingPlaced);
    Listen(add, this, &BackButtonController::OnPreviewBuilding);
    Listen(add, this, &BackButtonController::OnPlacingStored);
    Listen(add, this, &BackButtonController::OnAdsEnabled);
    Listen(add, this, &BackButtonController::OnAdsDisabled);
    Listen(add, this, &BackButtonController::OnDisplayQuit);
    Listen(add, this, &BackButtonController::OnHideQuit);
}

void BackButtonController::Tick() {
    if (!m_backButtonEnabled || !Engine::Input::GetBackKeyDown()) return;
    if (m_platform.isSupportExit && m_platform.isSupportExit()) {
        Engine::Log::Info("---IsSupportExit");
        if (m_platform.openExitGame) m_platform.openExitGame();
        return;
    }
    EventManager::Instance().Raise(BackButtonPressedEvent(sourceId));
}

void BackButtonController::ManageDisabledReason(const std::string& reason, bool add) {
    auto& list = m_backButtonDisabledReasons;
    auto it = std::find(list.begin(), list.end(), reason);
    const bool listed = it != list.end();
    // A reason added twice or removed when absent changes nothing, not even the flag.
    if (add == listed) return;
    if (add) list.push_back(reason);
    else list.erase(it);
    m_backButtonEnabled = list.empty();
}

void BackButtonController::ForceBackButtonState(bool enabled) {
    m_backButtonEnabled = enabled;
    m_backButtonDisabledReasons.clear();
}

void BackButtonController::OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e) {
    ManageDisabledReason(DISABLED_REASON_MENU, e.active);
}

}  // namespace Bustlefield::Popups

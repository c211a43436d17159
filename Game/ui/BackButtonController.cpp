/*
 * Collects events into two pieces of state, whether the back key works and who should answer it,
 * and reads both once per Tick. Most events add or remove a named reason that holds the key off,
 * or force the flag and forget the reasons. Initialize has to run before any event is heard, and
 * Dispose ends the listening.
 */
#include "Game/ui/BackButtonController.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Popups {

using VEventManager::EventManager;

BackButtonController::~BackButtonController() { Dispose(); }

void BackButtonController::Initialize() {
    // A second call while still listening does nothing; otherwise each handler would be registered
    // twice.
    if (!m_subscriptions.Empty()) return;
    m_backButtonDisabledReasons.clear();
    m_subscriptions.Listen(this, &BackButtonController::OnRewardSequenceStart);
    m_subscriptions.Listen(this, &BackButtonController::OnRewardSequenceFinish);
    m_subscriptions.Listen(this, &BackButtonController::OnRewardVfx);
    m_subscriptions.Listen(this, &BackButtonController::OnRewardVfxFinished);
    m_subscriptions.Listen(this, &BackButtonController::OnTutorialShown);
    m_subscriptions.Listen(this, &BackButtonController::OnTutorialHidden);
    m_subscriptions.Listen(this, &BackButtonController::OnMenuStatusChanged);
    m_subscriptions.Listen(this, &BackButtonController::OnOfflineIncomeShown);
    m_subscriptions.Listen(this, &BackButtonController::OnOfflineIncomeCalculated);
    m_subscriptions.Listen(this, &BackButtonController::OnOpenPopupRequest);
    m_subscriptions.Listen(this, &BackButtonController::OnRetryConnection);
    m_subscriptions.Listen(this, &BackButtonController::OnCancelPreview);
    m_subscriptions.Listen(this, &BackButtonController::OnBuildingPlaced);
    m_subscriptions.Listen(this, &BackButtonController::OnPreviewBuilding);
    m_subscriptions.Listen(this, &BackButtonController::OnPlacingStored);
    m_subscriptions.Listen(this, &BackButtonController::OnAdsEnabled);
    m_subscriptions.Listen(this, &BackButtonController::OnAdsDisabled);
    m_subscriptions.Listen(this, &BackButtonController::OnDisplayQuit);
    m_subscriptions.Listen(this, &BackButtonController::OnHideQuit);
}

void BackButtonController::Dispose() { m_subscriptions.Clear(); }

void BackButtonController::Tick() {
    if (!m_backButtonEnabled || !Engine::Input::GetBackKeyDown()) return;
    // A button on screen that answers the key (a popup's retry or close) takes
    // this press; raising it as well would close or prompt over what it did.
    if (VModules::Buttons::BackButtonListener::AnswersBackKeyThisFrame()) return;
    // Both platform functions are optional. Once the platform says it has a dialog, the press ends
    // here and no event is raised, even if openExitGame is empty.
    if (m_platform.isSupportExit && m_platform.isSupportExit()) {
        BFTLogger::Log("---IsSupportExit");
        if (m_platform.openExitGame) m_platform.openExitGame();
        return;
    }
    // The id is read at the moment of the press, so the latest ads or quit event decides who
    // answers.
    EventManager::Instance().Raise(BackButtonPressedEvent{.sourceId = sourceId});
}

void BackButtonController::ManageDisabledReason(const std::string& reason, bool add) {
    auto& list = m_backButtonDisabledReasons;
    auto it = std::find(list.begin(), list.end(), reason);
    const bool listed = it != list.end();
    // A reason added twice or removed when absent changes nothing, not even the flag.
    if (add == listed) return;
    if (add) list.push_back(reason);
    else list.erase(it);
    // The key works again when the last reason goes: with "tutorial" and "menu" listed, closing
    // the menu leaves one entry and the key stays off until the tutorial hides.
    m_backButtonEnabled = list.empty();
}

void BackButtonController::ForceBackButtonState(bool enabled) {
    // Clearing the list keeps no trace of why the key was off, so a removal that arrives later
    // finds nothing and leaves the forced state alone. The next real change to the list works the
    // flag out afresh from the list.
    m_backButtonEnabled = enabled;
    m_backButtonDisabledReasons.clear();
}

void BackButtonController::OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e) {
    // One event reports both opening and closing, so its flag chooses between adding and removing
    // the reason.
    ManageDisabledReason(DISABLED_REASON_MENU, e.active);
}

}  // namespace Bustlefield::Popups

/*
 * Builds the lost-connection and maintenance dialogs through one shared template and carries the
 * retry tap through to a game reset. OnShow stops and saves a current park, then listens to the
 * button; the tap runs OnRetryPressed and hides the popup. The reset itself sits in OnHidden, not
 * in the tap handler, so it comes after the hook and after the hide has begun.
 */
#include "Game/online/ConnectionPopups.h"

#include "Game/core/IParkLogicControl.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Online {

// Defined here and not in the header, so the template can be instantiated in this file, where both
// Build methods use it. The title and message are text identifiers, looked up while building.
template <class P>
P* ConnectionIssuePopup::BuildWith(Engine::Transform* parent, const char* name, const char* title, const char* message) {
    auto layout = Popups::BuildDialog(name, parent, Localization::GetText(title), Tr(TextKeys::RETRY));
    layout.message->SetText(Localization::GetText(message));
    layout.button->gameObject()->SetName("RetryButton");
    auto* popup = layout.root->AddComponent<P>();
    popup->m_retryButton = layout.button;
    return popup;
}

LoseConnectionPopup* LoseConnectionPopup::Build(Engine::Transform* parent) {
    return BuildWith<LoseConnectionPopup>(parent, "LoseConnectionPopup", "LOSE_CONNECTION_POPUP_TITLE",
                                          "LOSE_CONNECTION_POPUP_DESCRIPTION");
}

MaintenancePopup* MaintenancePopup::Build(Engine::Transform* parent) {
    return BuildWith<MaintenancePopup>(parent, "MaintenancePopup", "STR_MAINTENANCE_HEADLINE", "STR_MAINTENANCE_MESSAGE");
}

void ConnectionIssuePopup::OnShow() {
    const bool parkCurrent = m_currentParkProvider && m_currentParkProvider->CurrentParkId().has_value();
    if (parkCurrent) {
        // The stop comes before the save, so the save is asked for once the park logic has been
        // told to end. A save not yet loaded is left alone.
        if (m_gameManager) m_gameManager->StopParkLogic(type, true);
        // What was played up to the loss is kept for the login that follows the retry.
        if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Save(m_saveReason, false);
    }
    m_taps.Listen(m_retryButton, [this] {
        OnRetryPressed();
        HidePopup();
    });
}

// The tap handler captures this popup, so it is dropped on hiding; the next OnShow listens afresh.
void ConnectionIssuePopup::OnHide() {
    m_taps.Clear();
}

void ConnectionIssuePopup::OnHidden() {
    BFTLogger::Log(std::string("[") + Popups::ToString(type) + "] retry: the game starts again from the login", "Connection");
    if (m_gameManager)
        m_gameManager->ResetGame(true);
    else
        BFTLogger::LogError("[ConnectionIssuePopup] no game manager: the retry cannot reset the game", "Connection");
}

void MaintenancePopup::OnRetryPressed() {
    VEventManager::EventManager::Instance().Raise(GameEvents::MaintenancePopupPressed{.result = "retry"});
}

}  // namespace Bustlefield::Online

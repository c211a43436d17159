/*
 * Shows the dialog built by Build, stops the park logic when it opens and offers one button that
 * closes it and asks the application to exit. The session flag goes up in OnShow and down in
 * OnHide, and the button's listener is added and cleared at the same two points. Build must hand
 * over the button and the text before OnShow, which skips either one that is null.
 */
#include "Game/online/SessionNoLongerValidPopup.h"

#include "Game/core/IParkLogicControl.h"
#include "Game/core/SessionState.h"
#include "Game/services/localization/Localization.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Online {

SessionNoLongerValidPopup* SessionNoLongerValidPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SessionNoLongerValidPopup", parent,
                                      Tr(TextKeys::STR_SESSION_NO_LONGER_VALID_POPUP_TITLE),
                                      Tr(TextKeys::STR_SESSION_NO_LONGER_VALID_POPUP_BUTTON));
    auto* popup = layout.root->AddComponent<SessionNoLongerValidPopup>();
    popup->m_quitButton = layout.button;
    popup->m_desc = layout.message;
    return popup;
}

void SessionNoLongerValidPopup::OnShow() {
    // The opener's message; the popup's own when it names none.
    const std::string* text = MetadataValue<std::string>("TipsText");
    if (m_desc)
        m_desc->SetText(text ? *text : Tr(TextKeys::STR_SESSION_NO_LONGER_VALID_POPUP_DESCRIPTION));
    SessionState::exitPlayerSession = true;
    if (m_quitButton) {
        m_quitButton->gameObject()->SetActive(true);
        m_taps.Listen(m_quitButton, [this] { OnQuitTapped(); });
    }
    // Does nothing while no park is current (during start-up).
    if (m_gameManager) m_gameManager->StopParkLogic(Popups::Popup::SessionNoLongerValid, true);
}

void SessionNoLongerValidPopup::OnQuitTapped() {
    HidePopup();
    // Without a tool manager the tap only hides the popup and no exit is requested.
    if (auto* tools = Qn::ToolManager::Instance()) tools->ApplicationExit();
}

void SessionNoLongerValidPopup::OnHide() {
    SessionState::exitPlayerSession = false;
    m_taps.Clear();
}

}  // namespace Bustlefield::Online

/*
 * Shows a message with an optional button, reached in two ways. Through the popup layer, OnShow
 * takes the text, callback and button flag from the metadata, the button quits the application,
 * and the callback runs in OnHidden. Through SetTetx the caller passes the three directly, and the
 * button hides the object and runs the callback itself. Both ways share m_taps, which Listen
 * empties first so that one handler at most is attached.
 */
#include "Game/online/ResetGameTipPopup.h"

#include "Game/core/SessionState.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Online {

ResetGameTipPopup* ResetGameTipPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("ResetGameTipPopup", parent, VModules::Localization::Tr(TextKeys::RESET_GAME_TIP_TITLE),
                                      VModules::Localization::Tr(TextKeys::RESET_GAME_TIP_BUTTON));
    auto* popup = layout.root->AddComponent<ResetGameTipPopup>();
    popup->m_quitButton = layout.button;
    popup->m_desc = layout.message;
    return popup;
}

void ResetGameTipPopup::Listen(std::function<void()> fn) {
    Unlisten();
    m_taps.Listen(m_quitButton, std::move(fn));
}

void ResetGameTipPopup::Unlisten() {
    m_taps.Clear();
}

void ResetGameTipPopup::OnShow() {
    const std::string* text = MetadataValue<std::string>("TipsText");
    if (m_desc) m_desc->SetText(text ? *text : std::string());
    // Holds while the popup is shown; OnHide sets it back to false.
    SessionState::exitPlayerSession = true;
    if (const auto* cb = MetadataValue<std::function<void()>>("CallBack")) call = *cb;
    const bool* show = MetadataValue<bool>("ShouCloseBtn");
    // A missing flag hides the button just as false does.
    if (m_quitButton) m_quitButton->gameObject()->SetActive(show && *show);
    Listen([this] { OnQuitTapped(); });
}

void ResetGameTipPopup::OnQuitTapped() {
    if (auto* tools = Qn::ToolManager::Instance()) tools->ApplicationExit();
    HidePopup();
}

void ResetGameTipPopup::OnHide() {
    SessionState::exitPlayerSession = false;
    Unlisten();
}

void ResetGameTipPopup::OnHidden() {
    if (call) call();
}

void ResetGameTipPopup::SetTetx(const std::string& text, bool showCloseBtn, std::function<void()> callback) {
    if (m_desc) m_desc->SetText(text);
    call = std::move(callback);
    Unlisten();
    if (m_quitButton) {
        m_quitButton->gameObject()->SetActive(showCloseBtn);
        if (showCloseBtn) Listen([this] { OnDirectTapped(); });
    }
}

// The handler is removed and the object hidden before the callback runs, so a callback that shows
// the object again is not undone.
void ResetGameTipPopup::OnDirectTapped() {
    Unlisten();
    gameObject()->SetActive(false);
    if (call) call();
}

}  // namespace Bustlefield::Online

/*
 * Shows the account-anomaly dialog and routes its single button to customer service by channel.
 * Showing it stops the park logic, subscribes the button and raises a session-exit flag; closing
 * undoes the last two in separate steps, the tap in OnHide and the flag in OnHidden. On the CSJ
 * channel a tap runs a WeChat login and then the support chat, while other channels open the
 * publisher's client centre. Injected services may be null, so each is tested before use.
 */
#include "Game/screens/AccountAnomalyPopup.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Game/events/ui/MenuEvents.h"
#include "Game/core/IParkLogicControl.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/IPublisherServices.h"
#include "Game/core/SessionState.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/ui/PopupLayout.h"

namespace Bustlefield::Screens {

namespace {
// Callers pass text already run through Tr, so it travels in customString rather than as a key to
// look up.
void Floating(const std::string& text) {
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = text});
}
}  // namespace

AccountAnomalyPopup* AccountAnomalyPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("AccountAnomalyPopup", parent, VModules::Localization::Tr(TextKeys::ACCOUNT_ANOMALY_TITLE), VModules::Localization::Tr(TextKeys::ACCOUNT_ANOMALY_CONTACT));
    layout.message->SetText(VModules::Localization::Tr(TextKeys::ACCOUNT_ANOMALY_MESSAGE));
    auto* popup = layout.root->AddComponent<AccountAnomalyPopup>();
    popup->btnRelation = layout.button;
    return popup;
}

void AccountAnomalyPopup::OnShow() {
    if (m_gameManager) m_gameManager->StopParkLogic(Popups::Popup::AccountAnomaly, true);
    // OnHide drops this subscription, so a later showing does not stack a second handler on the
    // button.
    m_taps.Listen(btnRelation, [this] { OnRetryButtonClicked(); });
    SessionState::exitPlayerSession = true;
}

void AccountAnomalyPopup::OnHide() {
    m_taps.Clear();
}

void AccountAnomalyPopup::OnHidden() { SessionState::exitPlayerSession = false; }

void AccountAnomalyPopup::OnRetryButtonClicked() {
    if (Qn::GlobalDate::gameChannel == Qn::GlobalDate::Channel::CSJ) {
        Qn::ISocialService* social = m_social;
        if (!social) {
            BFTLogger::LogError("[AccountAnomaly] no social service: customer service is not opened");
            return;
        }
        // The callback captures the service pointer and not the popup, so a late login answer does
        // not touch a popup that may be gone. The chat opens only from inside it, after a
        // successful login.
        social->Login(Qn::LoginType::TYPE_WX, [social](bool ok) {
            if (!ok) {
                Floating(VModules::Localization::Tr(TextKeys::FLOATING_WECHAT_LOGIN_FAILED));
                return;
            }
            social->OpenWxCustomer(customerServiceId, customerServiceUrl, [](int32_t code, const std::string&) {
                // Success shows nothing; WxNotInstall picks the no-WeChat text, and any other code
                // falls through to the old-WeChat text.
                if (code == static_cast<int32_t>(Qn::WxCustomerStatus::WxOk)) return;
                Floating(VModules::Localization::Tr(code == static_cast<int32_t>(Qn::WxCustomerStatus::WxNotInstall)
                                                        ? TextKeys::FLOATING_NO_WECHAT
                                                        : TextKeys::FLOATING_OLD_WECHAT));
            });
        });
        return;
    }
    if (m_publisher) m_publisher->OpenClientCenter("", m_login ? m_login->LoginId() : std::string());
    else BFTLogger::LogError("[AccountAnomaly] no publisher services: customer service is not opened");
}

}  // namespace Bustlefield::Screens

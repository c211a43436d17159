#include "Game/screens/AccountAnomalyPopup.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Game/events/ui/MenuEvents.h"
#include "Game/core/IParkLogicControl.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/core/SessionState.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "Game/ui/PopupLayout.h"

namespace Bustlefield::Screens {

namespace {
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
    m_taps.Listen(btnRelation, [this] { OnRetryButtonClicked(); });
    SessionState::exitPlayerSession = true;
}

void AccountAnomalyPopup::OnHide() {
    m_taps.Clear();
}

void AccountAnomalyPopup::OnHidden() { SessionState::exitPlayerSession = false; }

void AccountAnomalyPopup::OnRetryButtonClicked() {
    if (Qn::GlobalDate::gameChannel == Qn::GlobalDate::Channel::CSJ) {
        auto* social = Qn::SocialManager::Instance();
        if (!social) return;
        social->Login(Qn::LoginType::TYPE_WX, [](bool ok) {
            if (!ok) {
                Floating("微信登录失败!");
                return;
            }
            if (auto* s = Qn::SocialManager::Instance())
                s->OpenWxCustomer(customerServiceId, customerServiceUrl, [](int32_t code, const std::string&) {
                    if (code == static_cast<int32_t>(Qn::WxCustomerStatus::WxOk)) return;
                    Floating(code == static_cast<int32_t>(Qn::WxCustomerStatus::WxNotInstall) ? "未安装微信，无法打开!"
                                                                                               : "微信版本过低，不支持微信客服!");
                });
        });
        return;
    }
    auto* login = Qn::WechatLogin::Instance();
    if (auto* core = Qn::CoreManager::Instance()) core->OpenClientCenter("", login ? login->LoginId() : std::string());
}

}  // namespace Bustlefield::Screens

#pragma once
// The account-anomaly screen shown to a banned account: it ends the park's
// session while open and offers a way to contact the publisher's support.
#include <string>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Lifecycle { class IParkLogicControl; }
namespace Qn {
class IPlayerLogin;
class IPublisherServices;
class ISocialService;
}  // namespace Qn

namespace Bustlefield::Screens {

class AccountAnomalyPopup : public Popups::BasePopup, public Engine::DI::Injectable<AccountAnomalyPopup> {
public:
    AccountAnomalyPopup() { type = Popups::Popup::AccountAnomaly; }
    VModules::Buttons::VButtonUI* btnRelation = nullptr;

    // The edition's customer-service conversation on the CSJ channel.
    static inline std::string customerServiceId = "bustlefield_support";
    static inline std::string customerServiceUrl = "https://support.bustlefield.example/wx";

    // The popup layer injects it when it builds it: without the game manager
    // a ban during play would leave the park running.
    void Construct(Lifecycle::IParkLogicControl* gameManager, Qn::IPlayerLogin* login, Qn::IPublisherServices* publisher,
                   Qn::ISocialService* social) {
        m_gameManager = gameManager;
        m_login = login;
        m_publisher = publisher;
        m_social = social;
    }
    void OnRetryButtonClicked();
    static AccountAnomalyPopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    // Names the player to customer service.
    Qn::IPlayerLogin* m_login = nullptr;
    Qn::IPublisherServices* m_publisher = nullptr;
    // The WeChat login and customer service of the CSJ channel.
    Qn::ISocialService* m_social = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Screens

#pragma once
// The HUD's VIP club button, in the top-right column: the VIP club tells it
// when to show (`ToggleVIPButtonHUD`: the club's area reached and no pass
// running, hidden in other parks) and it shows only in an edition with
// purchases. A tap opens the club's two passes through the live offer
// "vip_offers". It hears the club for its whole life, also while the HUD
// steps aside under a full-screen popup (a pass bought from the shop hides it).
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shops { class IOffersService; struct ToggleVIPButtonHUD; }

namespace Bustlefield::Screens {

class VIPHUDController : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Engine::GameObject* m_vipButtonObject = nullptr;
    VModules::Buttons::VButtonUI* m_vipButton = nullptr;

    // Under the HUD's safe area, below the top-right gift buttons; the button starts hidden.
    static VIPHUDController* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Shops::IOffersService* offersService) { m_offersService = offersService; }

    bool ButtonShown() const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnToggle(const Shops::ToggleVIPButtonHUD& e);
    void OnTap();

    Shops::IOffersService* m_offersService = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

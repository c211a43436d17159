#pragma once
// The HUD's piggy-bank button: it shows once the main park's jar is full,
// in the main park and in an edition with purchases, and opens the jar's
// popup. A jar filling up opens the popup by itself there; breaking the jar
// hides the button. It steps aside while a popup of its hide list shows and
// is weighed again when that popup closes. It hears the jar for its whole
// life, also while the HUD steps aside under a full-screen popup.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/PiggyBankEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace GameEvents { struct PiggyBankFullEvent; struct PiggyBankPopUpBuyEvent; struct ParkUninitialised; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Popups { class PopupStatusChanged; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Screens {

class PiggyBankHUDController : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Engine::GameObject* m_piggyButtonHUD = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    // The popups whose showing hides the button.
    std::vector<Popups::Popup> m_hidePopUps;

    static PiggyBankHUDController* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager, Config* config);

    bool ButtonShown() const;
    // Hidden when `active` is false; else shown exactly when the jar is full, the main park is current and purchases are on.
    void SetActiveCorrectButton(bool active);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool InMainParkWithPurchases() const;
    void OpenPopup();
    void OnFull(const GameEvents::PiggyBankFullEvent&);
    void OnBought(const GameEvents::PiggyBankPopUpBuyEvent&);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Config* m_config = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

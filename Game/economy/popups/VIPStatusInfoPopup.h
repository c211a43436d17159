#pragma once
// The VIP club's status while a pass runs: which pass it is and when it ends,
// the other pass still on sale, and the daily gems the pass has brought with
// their collect button and the countdown to the next ones. Opened by the VIP
// club's button while a pass runs.
//
//   auto* popup = VIPStatusInfoPopup::Build(layer);
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::Shops {

class DoubleOffer;
class IDoubleOfferManager;
class IVIPClubManager;
struct VIPAvailableDailyGemsUpdated;

class VIPStatusPass {
public:
    Engine::GameObject* m_passCover = nullptr;
    Engine::GameObject* m_purchaseButton = nullptr;
    UIWidgets::TimerElement* m_timer = nullptr;
};

class VIPStatusInfoPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    std::vector<DoubleOffer*> m_passesOnPopup;
    Engine::UI::Text* m_titleText = nullptr;
    VIPStatusPass m_silverPass;
    VIPStatusPass m_goldPass;
    // The daily gems (the VIP building's controls).
    Engine::UI::Text* m_dailyGemsText = nullptr;
    VModules::Buttons::VButtonUI* m_collectDailyGemsButton = nullptr;
    UIWidgets::TimerElement* m_dailyGemsTimer = nullptr;

    void Construct(Progress::IPlayerService* player, Clock::IServerTimerManager* timers, IDoubleOfferManager* doubleOffers,
                   IVIPClubManager* vip);
    void InjectFrom(Engine::DI::Container& c) override;

    static VIPStatusInfoPopup* Build(Engine::Transform* parent);

    void OnCollect();
    void RefreshDailyGems();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void ShowPass(VIPStatusPass& pass, bool active);
    void OnGemsUpdated(const VIPAvailableDailyGemsUpdated&) { RefreshDailyGems(); }
    Progress::IPlayerService* m_player = nullptr;
    Clock::IServerTimerManager* m_timers = nullptr;
    IDoubleOfferManager* m_doubleOffers = nullptr;
    IVIPClubManager* m_vip = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops

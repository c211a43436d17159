#pragma once
// The HUD's daily boosts: the investor button (shown while the park has had
// fewer than three investor rewards today, has at least three open areas and
// an advertisement is ready), the speed-up rocket button with its countdown
// (the same, or while a rocket runs) and the park report button (main park
// only). It keeps the game speed at 2 exactly while the saved rocketStopTime
// lies ahead on the game clock, polling once a second. The whole column hides
// while the world map is up. On the CSJ channel a customer-service button
// shows once the main park has more than five areas open: it logs in with
// WeChat and opens the publisher's customer-service conversation, telling the
// player with a floating text when either fails.
#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents {
struct ReceiveInvestorAwardEvent; struct ReceiveRocketAwardEvent; struct ParkFirstFullToRocketEvent; struct ParkUninitialised;
struct ParkExpanded; struct RefreshDailyCountEvent;
}
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Qn { class ISocialService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Screens {

class InvestorHUDController : public Engine::Behaviour, public Engine::DI::Injectable<InvestorHUDController> {
public:
    static constexpr float SECONDS_UPDATE_FIREWORKS = 1.0f;
    static constexpr int kDailyLimit = 2;  // offered while the day's count is at most this
    static constexpr int kMinimumAreas = 3;
    static constexpr int kCustomerServiceAreas = 5;  // more open areas of the main park than these
    // The publisher's customer-service account and its conversation link (edition settings).
    static constexpr const char* kCustomerServiceCompanyId = "ww5b4c1f0e2d9a7b36";
    static constexpr const char* kCustomerServiceUrl = "https://work.weixin.qq.com/kfid/kfc3a7d91b2e4f06c58";

    Engine::GameObject* m_InvestorHUD = nullptr;
    VModules::Buttons::VButtonUI* m_btnInvestor = nullptr;
    Engine::GameObject* m_RocketHUD = nullptr;
    VModules::Buttons::VButtonUI* m_btnRocket = nullptr;
    UIWidgets::TimerElement* m_rocketTime = nullptr;
    VModules::Buttons::VButtonUI* m_reportButton = nullptr;
    Engine::GameObject* m_ButtonsContainer = nullptr;
    Engine::GameObject* m_customer = nullptr;
    VModules::Buttons::VButtonUI* m_btnCustomer = nullptr;
    // Whether a rewarded advertisement is ready for a placement (the injected ads service's by default).
    std::function<bool(const std::string&)> isAdReady;
    // The WeChat login (its answer: logged in) and the customer-service conversation (its answer
    // code: 1000 opened, 1001 WeChat missing, else too old); the injected social service by default.
    std::function<void(std::function<void(bool)>)> wechatLogin;
    std::function<void(std::function<void(int32_t)>)> openCustomerConversation;

    bool startRocket = false;

    static InvestorHUDController* Build(Engine::Transform* hud);
    void Construct(Progress::IPlayerService* playerService, Clock::IServerTimerManager* clock, ParksSystem::IParksManager* parksManager,
                   Session::ParkSession* session, Shops::IAdsService* ads = nullptr, Qn::ISocialService* social = nullptr) {
        m_session.Set(session);
        m_ads = ads;
        m_social = social;
        m_playerService = playerService;
        m_serverTimerManager = clock;
        m_parksManager = parksManager;
    }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

    void UpdateInvestorButton();
    void UpdateRocketButton();
    void ShowInvestorPopUp();
    void ShowRoketPopUp();
    void OnClickReportButton();
    void OpenCustomerServiceConversation();

private:
    Shops::IAdsService* m_ads = nullptr;
    Qn::ISocialService* m_social = nullptr;
    bool AdReady(const std::string& placement) const;
    Progress::ParkData* Park() const;
    int UnlockedAreas() const;
    bool RocketRunning() const;
    void ShowRocketGroup();
    void ShowCustomerGroup();
    bool InMainPark() const;
    void OnCurrentParkUpdated();
    void OnInvestorAward(const GameEvents::ReceiveInvestorAwardEvent&) { UpdateInvestorButton(); }
    void OnRocketAward(const GameEvents::ReceiveRocketAwardEvent&) { UpdateRocketButton(); }
    void OnParkFirstFullToRocket(const GameEvents::ParkFirstFullToRocketEvent&);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnParkExpanded(const GameEvents::ParkExpanded&);
    void OnRefreshDailyCount(const GameEvents::RefreshDailyCountEvent&) { OnCurrentParkUpdated(); }

    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Session::SessionLink m_session;
    bool m_rocketTimerEnabled = false;
    bool m_rocketTimerEnabledChecked = false;
    float m_secondsLastUpdate = 0;
    bool m_worldMapActive = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

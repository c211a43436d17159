#pragma once
// The VIP club's building in the main park. Its tap target
// (`VIPClubDraggable`) opens the club: the running pass's status while the
// player is a VIP, else the two passes through the live offer "vip_offers".
// The building itself (`VIPBuilding`) shows a notice while no pass runs, and
// while one does, the gems of the VIP days not yet collected with a collect
// button, or the countdown to the next day's gems when none wait. Its
// interface (the gems, the button, the countdown) is built on a canvas of the
// level and follows the building's anchor over the park.
#include <cstdint>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/events/economy/VIPEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct SubscriptionExpired; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shops { class IOffersService; class IVIPClubManager; struct VIPStatusChanged; struct VIPAvailableDailyGemsUpdated; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::ParkBuildings {

class VIPClubDraggable : public ParksSystem::Draggable {
public:
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Shops::IVIPClubManager* vipClub, Shops::IOffersService* offersService) {
        m_vipClub = vipClub;
        m_offersService = offersService;
    }
    void OnTap() override;

private:
    Shops::IVIPClubManager* m_vipClub = nullptr;
    Shops::IOffersService* m_offersService = nullptr;
};

class VIPBuilding : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    // From the level: the canvas its interface is built on and the world point it stands over.
    Engine::GameObject* m_canvas = nullptr;
    Engine::GameObject* m_anchor = nullptr;
    // Shown while no pass runs: the club is open to join.
    Engine::GameObject* m_vipNotification = nullptr;
    // Built under the canvas when the building wakes.
    Engine::GameObject* m_interface = nullptr;
    Engine::GameObject* m_dailyGemsCollectVisuals = nullptr;
    Currencies::CurrencyItem* m_dailyGemsCurrencyItem = nullptr;
    VModules::Buttons::VButtonUI* m_collectDailyGemsButton = nullptr;
    UIWidgets::TimerElement* m_dailyGemsTimer = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Shops::IVIPClubManager* vipClub, Currencies::IPlayerCurrencyManager* currencies, Clock::IServerTimerManager* clock) {
        m_vipClub = vipClub;
        m_currencies = currencies;
        m_clock = clock;
    }

    int64_t CachedGems() const { return m_availableGems; }
    // The collect button's tap: the VIP days' gems go to the park's hard currency.
    void CollectGems();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void LateUpdate() override;

private:
    void BuildInterface();
    void ApplyNotification();
    void RefreshGemsVisuals();
    void RefreshTimer();
    void OnGemsUpdated(const Shops::VIPAvailableDailyGemsUpdated& e);
    void OnStatusChanged(const Shops::VIPStatusChanged&);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnDailyGemsCollected();

    Shops::IVIPClubManager* m_vipClub = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    Clock::IServerTimerManager* m_clock = nullptr;
    int64_t m_availableGems = 0;
    int64_t m_collecting = 0;  // the amount of the collection under way, for its effect
    Popups::TapSubscriptions m_taps;
    bool m_collectedListener = false;
    VEventManager::Subscriptions m_subscriptions;
};

// Registers "VIPClubDraggable" and "VIPBuilding" with the scene-file reader (Data/Scenes).
void RegisterVIPKinds();

}  // namespace Bustlefield::ParkBuildings

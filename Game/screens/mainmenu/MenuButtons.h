#pragma once
// The main menu's offer buttons and the shop's badge:
// - ShopButtonNotificationIcon: a badge on the shop button with its caption,
//   shown while a free box waits in the shop or an active offer was never
//   seen; the caption tells which (an unseen offer wins). It looks again on
//   every popup status change and whenever an offer becomes available; the
//   free-box notices only store their flag for the next look.
// - RevenueBoosterButton: opens the shop on its revenue-booster page.
// - SideLeftButtonController: shows the revenue-booster button in special
//   parks only, on every change of the current park.
// - HackEventOffersButton: opens the hack-event offer popup; HackEventOffersVisibility
//   shows it only where the park sells both event boosters.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace GameEvents { struct ParkInitialised; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shops {
class IOffersService; class IDoubleOfferManager; struct UpdateFreeMascotGachaBoxInShopEvent; struct UpdateFreeAttractionGachaBoxInShopEvent;
}
namespace Bustlefield::Popups { struct PopupStatusChanged; class LocalizedLabel; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Menu {

class ShopButtonNotificationIcon : public Engine::Behaviour, public Engine::DI::Injectable<ShopButtonNotificationIcon> {
public:
    Engine::GameObject* m_notificationIcon = nullptr;
    Popups::LocalizedLabel* m_notificationLocalizeText = nullptr;
    std::string m_offerAvailableText = "MENU_SHOP_BADGE_OFFER";
    std::string m_freeItemsText = "MENU_SHOP_BADGE_FREE";

    // A badge with its caption at the top right of the button (hidden until the first look).
    static ShopButtonNotificationIcon* Build(Engine::GameObject* button);

    void Construct(Shops::IOffersService* offersService);
    void UpdateNotificationIcon();
    void OnDestroy() override;

    bool HasFreeMascotGachaBoxInShop() const { return m_hasFreeMascotGachaBoxInShop; }
    bool HasFreeAttractionGachaBoxInShop() const { return m_hasFreeAttractionGachaBoxInShop; }

private:
    void Unsubscribe();
    void OnPopupStatusChanged(const Popups::PopupStatusChanged&) { UpdateNotificationIcon(); }
    void OnFreeMascotBox(const Shops::UpdateFreeMascotGachaBoxInShopEvent& e);
    void OnFreeAttractionBox(const Shops::UpdateFreeAttractionGachaBoxInShopEvent& e);

    bool m_hasFreeMascotGachaBoxInShop = false;
    bool m_hasFreeAttractionGachaBoxInShop = false;
    Shops::IOffersService* m_offersService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// Base of the two offer buttons: the tap is hooked while enabled.
class MenuTapButton : public Engine::Behaviour {
public:
    VModules::Buttons::VButtonUI* m_tapButton = nullptr;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnTapped() = 0;

private:
    Popups::TapSubscriptions m_taps;
};

class RevenueBoosterButton : public MenuTapButton {
public:
    static RevenueBoosterButton* Build(Engine::Transform* parent);
    void OnTapped() override;
};

class HackEventOffersButton : public MenuTapButton {
public:
    static HackEventOffersButton* Build(Engine::Transform* parent);
    void OnTapped() override;
};

// Shows the event-offer button only in a park that sells both event boosters,
// so its popup always has its two slots. On the menu page: checked whenever
// the page opens and at each park start.
class HackEventOffersVisibility : public Engine::Behaviour, public Engine::DI::Injectable<HackEventOffersVisibility> {
public:
    Engine::GameObject* m_button = nullptr;
    void Construct(Shops::IDoubleOfferManager* doubleOffers);
    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&) { Refresh(); }
    Shops::IDoubleOfferManager* m_doubleOffers = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class SideLeftButtonController : public Engine::Behaviour, public Engine::DI::Injectable<SideLeftButtonController> {
public:
    Engine::GameObject* m_revenueBoosterButton = nullptr;

    // The left column of the HUD holding the revenue-booster button (hidden until a special park).
    static SideLeftButtonController* Build(Engine::Transform* hud);

    void Construct(ParksSystem::IParksManager* parksManager);
    void OpenButtonsByPark();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ParksSystem::IParksManager* m_parksManager = nullptr;
    bool m_listening = false;
};

}  // namespace Bustlefield::Menu

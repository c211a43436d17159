#pragma once
// Shop tiles: one tile shows one shop row and sells it, for real money through
// the purchase manager, for currency through the ledger, or for free. The same
// tiles serve popups that offer a few products (the lack of coins). The live
// offer plate (`ShopLiveOfferElement`) shows an offer's title, its countdown
// when timed, its rewards and its price with the price before the discount. The factory builds a tile from the row's
// template name and keeps it only when the tile accepts the row.
//
//   auto* tile = factory->Create(row, layout);   // null: no tile sells the row
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/types/CurrencyType.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/VIPEvents.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::BetterScrollRect { class ScrollLayoutItem; }
namespace GameEvents { struct ItemPurchased; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Rewards { class IRewardsManager; class IRewardsViewFactory; class RewardInfo; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::UIWidgets { class TimerElement; class PurchasePrice; class PurchaseObjectToggle; }

namespace Bustlefield::Shops {

class IVIPClubManager;
struct VIPStatusChanged;

class ShopItemElement : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Engine::UI::Text* m_headerText = nullptr;
    Engine::UI::Text* m_descriptionText = nullptr;
    Engine::UI::Text* m_bannerText = nullptr;
    Engine::UI::Text* m_currencyItemText = nullptr;
    Engine::GameObject* m_plateSold = nullptr;
    std::string m_hardcodedOfferId;
    std::string m_offersPriceLocalization = "OFFER_BUY_FOR";
    bool m_isInsideShop = true;
    VModules::Buttons::VButtonUI* m_priceButton = nullptr;
    // The price label's real-money price, from the publisher's catalogue (may be absent).
    UIWidgets::PurchasePrice* m_purchasePrice = nullptr;
    // A product bought once: the price button until it is bought, the sold mark after, also when
    // it is bought while the tile shows. Made when the tile is bound to such a product.
    UIWidgets::PurchaseObjectToggle* m_soldToggle = nullptr;
    std::vector<VModules::Buttons::VButtonUI*> m_listButtons;
    std::string PriceString;
    Purchase purchase = Purchase::None;
    // Run after a purchase made from this tile was delivered.
    std::function<void()> ItemPurchased;

    void Construct(Config* config, Rewards::IRewardsManager* rewards, Currencies::IPlayerCurrencyManager* ledger,
                   Progress::IPlayerService* player, Shop::PurchaseManagerService* purchases, Actions::IPlayerActions* actions);
    void InjectFrom(Engine::DI::Container& c) override;

    // Binds the row; false when this tile cannot sell it.
    virtual bool SetItem(const ShopRow& row);
    virtual void OnButtonPressed();
    virtual void MakeIAPPurchase();
    virtual void OnInfoButton();
    virtual void OnPurchased(const GameEvents::ItemPurchased& e);
    void ShowPriceButton(bool show);
    void EnableButtons(bool enable);

    const ShopRow* Item() const { return m_item; }
    const Rewards::RewardInfo* Reward() const { return m_reward.get(); }
    const Rewards::RewardInfo* Price() const { return m_price.get(); }
    bool WaitingPurchaseResult() const { return m_waitingPurchaseResult; }
    // The tile's entry in a scroll list (the same object's layout item, made on first ask).
    VModules::BetterScrollRect::ScrollLayoutItem* GetScrollItem();

    // A booster's multiplier as its tile reads it: "x1.5", "x2".
    static std::string MultiplierText(float multiplier);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    bool ProcessRewardPrice(const Rewards::RewardInfo& price);
    void CheckSoldItem();
    void ApplyReward();
    // Opens the lack popup of the price's currency holding the refused purchase.
    void HandleLackOfCurrency(const Actions::PlayerActionPtr& action, const Actions::ActionQuery& q);

    Config* m_config = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;  // an in-game price is paid through the purchase action
    std::shared_ptr<Rewards::RewardInfo> m_reward;
    std::shared_ptr<Rewards::RewardInfo> m_price;
    std::string m_rewardId;
    const ShopRow* m_item = nullptr;
    const OffersRow* m_offer = nullptr;
    bool m_isIAP = false;
    ShopCategory m_category = ShopCategory::Unknown;
    bool m_waitingPurchaseResult = false;

private:
    VEventManager::Subscriptions m_subscriptions;
    Popups::TapSubscriptions m_taps;
};

// The tile of a no-ads product: its real-money purchase always goes as an offer's.
class NoAdsShopItemElement : public ShopItemElement {
public:
    static constexpr const char* kTemplate = "shop_item_no_ads";
    void MakeIAPPurchase() override;
};

// The shop plate of a live offer.
class ShopLiveOfferElement : public ShopItemElement {
public:
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::UI::Text* m_debugTxt = nullptr;
    bool m_isTimed = false;
    bool m_setRewards = true;
    bool m_setOnlineRewardCount = false;
    Engine::GameObject* m_oneLineRewards = nullptr;
    Engine::Transform* m_midRewardLine = nullptr;
    Engine::GameObject* m_doubleLineRewards = nullptr;
    Engine::Transform* m_topRewardLine = nullptr;
    Engine::Transform* m_bottomRewardLine = nullptr;
    float m_rewardScale = 0.35f;
    // The prices: the price now with the price before the discount, or one price alone.
    bool m_fillPrice = true;
    Engine::GameObject* m_discountedPriceGroup = nullptr;
    Engine::UI::Text* m_originalPriceText = nullptr;
    Engine::UI::Text* m_discountPriceText = nullptr;
    Engine::GameObject* m_singlePriceGroup = nullptr;
    Engine::UI::Text* m_simplePriceText = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    bool SetItem(const ShopRow& row) override;
    void OnButtonPressed() override;
    void OnInfoButton() override;
    void OnPurchased(const GameEvents::ItemPurchased& e) override;
    const OffersRow* Offer() const { return m_offer; }

    void OnEnable() override;
    void OnDisable() override;

    // The lines' reward counts for n rewards: (n, 0) on one line, else top and bottom.
    static std::pair<size_t, size_t> RewardLines(size_t n, bool onlineCount);

private:
    void SetRewards();
    void SetPrices();
    IOffersService* m_offersService = nullptr;
    IOffersManager* m_offersManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    bool m_subscribed = false;
};

// The VIP club's tile (the shop row "offer_vip_club", listed while the club's
// area is reached and no pass runs): its press and its info button open the
// two passes, or the running pass's status; a pass bought while the tile
// shows takes the tile out of the list.
class VIPShopItemElement : public ShopItemElement {
public:
    static constexpr const char* kTemplate = "shop_item_vip_club";
    void InjectFrom(Engine::DI::Container& c) override;
    bool SetItem(const ShopRow& row) override;
    void OnButtonPressed() override;
    void OnInfoButton() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenPasses();
    void OnVIPStatusChanged(const VIPStatusChanged& e);
    IOffersService* m_offersService = nullptr;
    IVIPClubManager* m_vipClub = nullptr;
    VEventManager::Subscriptions m_vipSubscriptions;
};

// Builds tiles in code from the row's template name: "plate_offer_…" names a
// live offer plate, "shop_item_vip_club" the VIP club's tile, a row selling a
// no-ads product the no-ads tile, any other name the plain tile.
class ShopItemsFactory : public IShopItemsFactory {
public:
    explicit ShopItemsFactory(Engine::DI::Container* container) : m_container(container) {}
    Engine::GameObject* Create(const ShopRow& row, Engine::Transform* parent) override;
    static bool IsLiveOfferTemplate(const std::string& templateName);

private:
    Engine::DI::Container* m_container;
};

}  // namespace Bustlefield::Shops

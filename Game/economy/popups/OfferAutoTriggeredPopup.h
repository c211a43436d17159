#pragma once
// The popup that sells a live offer, opened by itself at a park visit or by
// the player (a HUD button, a shop tile): its title and description, its
// rewards in up to two rows (a highlighted reward apart, with the rest
// below), the price with the crossed-out full price, a countdown for a timed
// offer. It is filled by the presenter's SetupOfferContentEvent once shown,
// reports each press, buys through its purchase button and, for a one-time
// offer, asks before the offer is thrown away. Two variants: the builders'
// hut offer (shows its gems) and the rides bundle (reports its pack).
//
// The confirmation that asks before a one-time offer is lost is
// OfferOneTimeConfirmPopup.
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/shop/Purchase.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct ItemPurchased; struct SetupOfferContentEvent; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class ButtonPurchase; class TimerElement; }

namespace Bustlefield::Shops {

class IOffersService;

// The rows a popup's rewards go into: (n, 0) for up to three, else (n / 2, (n + 1) / 2).
std::pair<size_t, size_t> OfferRewardRows(size_t count);

// The two price texts of an offer: what it costs and the full price it is
// discounted from (the product's price times the discount factor).
struct OfferPriceTexts {
    std::string discounted;
    std::string original;
};
OfferPriceTexts OfferPrices(const std::string& priceString, double price, const std::string& currencyCode, float priceDiscount);

class OfferAutoTriggeredPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_offerTitleText = nullptr;
    Engine::UI::Text* m_offerDescriptionText = nullptr;
    Engine::UI::Text* m_offerOriginalPriceText = nullptr;
    Engine::UI::Text* m_offerDiscountedPriceText = nullptr;
    UIWidgets::ButtonPurchase* m_buttonPurchase = nullptr;
    Engine::GameObject* m_mainContainer = nullptr;
    Engine::GameObject* m_timerContainer = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::UI::Text* m_rewardHighlightedText = nullptr;
    Engine::UI::Text* m_rewardHighlightedDescriptionText = nullptr;
    Engine::Transform* m_highlightedRewardContainerFirst = nullptr;
    Engine::Transform* m_highlightedRewardContainerSecond = nullptr;
    Engine::GameObject* m_secondaryRewardsObject = nullptr;
    Engine::Transform* m_secondaryRewardsContainer = nullptr;
    Engine::UI::Text* m_secondaryRewardsTitleText = nullptr;
    VModules::Buttons::VButtonUI* m_purchaseVButtonUI = nullptr;
    Engine::UI::Text* m_offerIdText = nullptr;

    // The popup's layout under parent, for the given popup type.
    static OfferAutoTriggeredPopup* Build(Engine::Transform* parent, Popups::Popup type);

    void Construct(Progress::IPlayerService* playerService, Rewards::IRewardsViewFactory* rewardsViewFactory,
                   Clock::IServerTimerManager* serverTimerManager, IOffersService* offersService,
                   Shop::PurchaseManagerService* purchases);
    void InjectFrom(Engine::DI::Container& c) override;
    void Awake() override;
    void Update() override;

    virtual void OnOfferItemPurchased(Purchase purchase);
    virtual void OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e);
    virtual void OnCloseButtonClicked();
    void OnPurchaseBUtton(const GameEvents::ItemPurchased& e);

    const std::string& OfferId() const { return m_offerId; }
    bool OfferPurchased() const { return m_offerPurchased; }
    size_t RewardVisualsShown() const { return m_listInstantiatedElements.size(); }

protected:
    void OnSetup() override;
    void OnShown() override;
    void OnHide() override;
    void OnHidden() override;
    void OnDestroy() override;

    Shop::PurchaseManagerService* m_purchases = nullptr;

private:
    void AddListeners();
    void RemoveListeners();
    void SetRewards(const std::vector<std::string>& rewards, const std::string& highlighted,
                    const GameEvents::SetupOfferContentEvent& e);
    void PlaceReward(const std::string& rewardId, Engine::Transform* container);
    void PlaceReward(Engine::GameObject* visual, Engine::Transform* container);
    void SetPrice(Purchase purchase, float priceDiscount);
    void Clear();

    Progress::IPlayerService* m_playerService = nullptr;
    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    IOffersService* m_offersService = nullptr;
    bool m_listenersAdded = false;
    std::string m_offerId;
    bool m_autoTriggered = false;
    bool m_showConfirmationWhenClosing = false;
    bool m_isNoAdsOffer = false;
    std::vector<Engine::GameObject*> m_listInstantiatedElements;
    bool m_offerPurchased = false;
    bool m_offerPopupDestroyed = false;
    bool m_needRebuild = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The builders' hut offer: shows the gems its rewards name.
class OfferBuildersHutPopup : public OfferAutoTriggeredPopup {
public:
    Engine::UI::Text* m_plusOfferCurrencyItem = nullptr;
    static OfferBuildersHutPopup* Build(Engine::Transform* parent);
    void OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e) override;
    void OnOfferItemPurchased(Purchase purchase) override;
    void OnCloseButtonClicked() override;
};

// The rides bundle offer: reports its pack once filled.
class OfferRidesBundlePopup : public OfferAutoTriggeredPopup {
public:
    static OfferRidesBundlePopup* Build(Engine::Transform* parent);
    void OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e) override;
};

class OfferOneTimeConfirmPopup : public Popups::BasePopup {
public:
    static constexpr const char* POPUP_OPENING_CONFIRMATION = "popupOpeningConfirmation";
    static constexpr const char* kTemplateAddress = "Popups/OfferOneTimeConfirmPopup";
    VModules::Buttons::VButtonUI* m_loseOfferButton = nullptr;
    VModules::Buttons::VButtonUI* m_goBackButton = nullptr;
    Popups::Popup m_popupOpeningConfirmation = Popups::Popup::Unknown;

    static OfferOneTimeConfirmPopup* Build(Engine::Transform* parent);
    void LoseOffer();
    void GoBack();

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    Popups::TapSubscriptions m_taps;
};

// The catalogue address of each offer popup's template.
const char* OfferPopupTemplateAddress(Popups::Popup type);

}  // namespace Bustlefield::Shops

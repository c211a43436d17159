#pragma once
// The small popups around the season pass: the start notice, the daily gift
// that offers the super track, and the end: the deferral offer, the tip shown
// when it is declined (back to the offer or on to the result), and the result
// popup that acknowledges the end and grants whatever is reached and unclaimed.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct ItemPurchased; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class VisualRewardElement; struct RewardOpenSequenceShownEvent; }
namespace Bustlefield::Shop { class PurchaseManagerService; }

namespace Bustlefield::Tasks {

class IPassManager;

// Popup::PassStart: the pass has begun. Close leaves the HUD's new-content tip on; Go opens the pass.
class PassStartPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PassStartPopup";
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_passButton = nullptr;

    PassStartPopup() { type = Popups::Popup::PassStart; }
    static PassStartPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container&) override {}
    void OnClickMiss();
    void OnClickPass();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Popups::TapSubscriptions m_taps;
};

// Popup::PassGift: once a calendar day, the super track on offer. "From" in the
// request names the opener ("Pass" or "Screen"), whose date it stamps.
class PassGiftPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PassGiftPopup";
    VModules::Buttons::VButtonUI* m_btnClose = nullptr;
    VModules::Buttons::VButtonUI* m_btnPay = nullptr;

    PassGiftPopup() { type = Popups::Popup::PassGift; }
    static PassGiftPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void OnClickClose();
    void OnClickPay();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    Popups::TapSubscriptions m_taps;
};

// Popup::OfferPassDeferPack: the paid deferral at the end; it closes once bought.
class OfferPassDeferPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/OfferPassDeferPopup";
    VModules::Buttons::VButtonUI* purchaseButton = nullptr;
    VModules::Buttons::VButtonUI* closeButton = nullptr;

    OfferPassDeferPopup() { type = Popups::Popup::OfferPassDeferPack; }
    static OfferPassDeferPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void OnClickButton();
    void OnClose();
    void OnPurchased(const GameEvents::ItemPurchased& e);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    IPassManager* m_passManager = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// Popup::PassFinshiTip: the deferral declined. Miss: on to the result; regret: back to the offer.
class PassFinishTipPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PassFinishTipPopup";
    VModules::Buttons::VButtonUI* m_missButton = nullptr;
    VModules::Buttons::VButtonUI* m_regretButton = nullptr;

    PassFinishTipPopup() { type = Popups::Popup::PassFinshiTip; }
    static PassFinishTipPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void OnClickMiss();
    void OnClickRegret();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    IPassManager* m_passManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

// Popup::PassResult: the end acknowledged. Tiles for what was claimed and what
// is left; confirming grants what is left (super first, then normal, per
// level) and closes once the reward presentation has shown the last of it.
// Its plate of tiles grows up to m_plateMaxHeight and scrolls beyond.
class PassResultPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PassResultPopup";
    VModules::Buttons::VButtonUI* m_okButton = nullptr;
    Engine::GameObject* m_parentContainer = nullptr;
    Engine::Transform* m_rewardsContainer = nullptr;
    Engine::Vector2 m_offsetClaimedKeyArtReward{12, 12};
    Engine::GameObject* m_descriptionRewards = nullptr;
    Engine::GameObject* m_descriptionNoRewards = nullptr;
    Engine::GameObject* m_confirmationButtonTextRewards = nullptr;
    Engine::GameObject* m_confirmationButtonTextNoRewards = nullptr;
    Engine::UI::RectTransform* m_rewardsPlateRectTransform = nullptr;
    float m_plateMaxHeight = 520.f;
    float m_tileHeight = 170.f;
    int m_tilesPerRow = 4;

    PassResultPopup() { type = Popups::Popup::PassResult; }
    static PassResultPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    bool HasAtLeastOneReward() const;
    const std::vector<Rewards::VisualRewardElement*>& Tiles() const { return m_listVisualRewardElement; }
    // The plate was capped at m_plateMaxHeight and its tiles scroll.
    bool Scrolls() const { return m_scrolls; }
    bool ConfirmBound() const { return m_listenersAdded; }
    void OnOkButtonClicked();

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void SetUpRewards();
    void SetUpNoRewards();
    void CheckRewardsPlateMaxHeight();
    void OnRewardOpenSequenceShownEvent(const Rewards::RewardOpenSequenceShownEvent& e);

    IPassManager* m_passManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    std::vector<Rewards::VisualRewardElement*> m_listVisualRewardElement;
    bool m_listenersAdded = false;
    bool m_scrolls = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tasks

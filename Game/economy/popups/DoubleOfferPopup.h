#pragma once
// The two-slot popup of double offers: the special parks' event boosters
// (`HackEventOffer`, slots "slot_hack_1/2") or the VIP passes
// (`VIPPassesPopUp`, slots "slot_vip_1/2"). Each slot view shows its offer's
// title, duration, reward rows and its own purchase button; the popup reports
// which slot was bought or that both were passed over, and closes itself when
// the current park lacks one of its slots.
//
//   auto* popup = DoubleOfferPopup::Build(layer, Popup::HackEventOffer);
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/economy/offers/DoubleOffers.h"
#include "Game/economy/popups/OfferPopup.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; class Image; }
namespace Bustlefield::Rewards { class IRewardsProvider; }

namespace Bustlefield::Shops {

class DoubleOfferRewardItem : public Engine::Behaviour {
public:
    Engine::UI::Text* m_rewardText = nullptr;
    Engine::UI::Image* m_rewardImage = nullptr;
};

// One slot of the popup.
class DoubleOffer : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    DoubleOffersSlots m_offerSlotId = DoubleOffersSlots::slot_hack_1;
    std::vector<DoubleOfferRewardItem*> m_rewardItems;
    Engine::UI::Text* m_offerTitle = nullptr;
    Engine::UI::Text* m_offerSubtitle = nullptr;
    UIWidgets::ButtonPurchase* m_purchaseButton = nullptr;

    void Construct(Rewards::IRewardsProvider* rewards, IDoubleOfferManager* doubleOffers);
    void InjectFrom(Engine::DI::Container& c) override;
    std::string SlotName() const;
    void SetSlotOffer(const DoubleOfferInfo& offer);

    // A normal reward's text: its key's text with the configured reward's amounts.
    static std::string NormalRewardText(const DoubleOfferNormalReward& reward, const Rewards::IRewardsProvider* rewards);

private:
    Rewards::IRewardsProvider* m_rewards = nullptr;
    IDoubleOfferManager* m_doubleOffers = nullptr;
};

class DoubleOfferPopup : public OfferPopup {
public:
    std::vector<DoubleOffer*> m_passesOnPopup;
    VModules::Buttons::VButtonUI* m_offer1Button = nullptr;
    VModules::Buttons::VButtonUI* m_offer2Button = nullptr;
    std::vector<std::string> m_offersIds;

    void Construct(Config* config, Shop::PurchaseManagerService* purchases, IDoubleOfferManager* doubleOffers);
    void InjectFrom(Engine::DI::Container& c) override;

    static DoubleOfferPopup* Build(Engine::Transform* parent, Popups::Popup type);

    // The slot at `position` was bought.
    void OnIAPBought(size_t position);
    // Both offers passed over.
    void ClosePopup();

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;

private:
    void OnSlotButton(size_t position);
    IDoubleOfferManager* m_doubleOffers = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Shops

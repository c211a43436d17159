/*
 * Declares a popup with two kinds of state: widgets, which Build fills once, and the shown box,
 * which lasts from one setup to the next clearing. The metadata keys are the contract with whoever
 * opens it. Opening a box can hide or even destroy the popup in the middle of a handler, so
 * m_resolvingGacha blocks repeated taps and m_alive lets callbacks find out whether the object
 * still exists.
 */
#pragma once
// Popup::GachaContentInfo: what a gacha box holds (the rewards it always
// gives, the rewards its other draws are made from, with the number of those
// draws) and one getting button: free, watch an advertisement, or its price.
// The box service opens it with the box's metadata; the button applies the
// box through the reward catalogue, and the box service decides whether the
// player can afford it. A successful opening of its box closes it and the
// lack-of-attraction-cards popup (CloseLackBuildChipPopEvent).
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/GachaVisualType.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/ui/BasePopup.h"

namespace VModules::UIGoodies { class UIGradient; }
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; class IRewardsViewFactory; class RewardInfo; }
namespace GameEvents { struct FreeGachaBoxAvailableEvent; struct GachaBoxOpenedThroughAdsProcessedEvent; }

namespace Bustlefield::Gacha {

class IGachaViewFactory;
class IGachaManager;

class GachaContentInfoPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/GachaContentInfoPopup";
    // Keys of the metadata that OnSetup reads. The opener has to store each value with the type
    // asked for there, for example int32_t for CURRENCY_AMOUNT and a shared_ptr to
    // GachaBoxContentInfo for GACHA_BOX_CONTENT_INFO.
    static constexpr const char* GACHA_BOX_ID = "gachaBoxId";
    static constexpr const char* GACHA_NAME_KEY = "gachaNameKey";
    static constexpr const char* GACHA_VISUAL_TYPE = "gachaVisualType";
    static constexpr const char* FREE = "free";
    static constexpr const char* FREE_THROUGH_ADS = "freeThroughAds";
    static constexpr const char* CURRENCY_AMOUNT = "currencyAmount";
    static constexpr const char* CURRENCY_TYPE = "currencyType";
    static constexpr const char* GACHA_BOX_CONTENT_INFO = "gachaBoxContentInfo";
    static constexpr const char* SHOW_GETTING_CHEST_BUTTON = "showGettingChestButton";

    // The widgets are public so that Build, or a test, can assign them. Entries of this list must
    // not be null, whereas Setup and ShowGettingButtons skip missing texts, containers and getting
    // buttons.
    std::vector<VModules::Buttons::VButtonUI*> m_listCloseButtons;
    Engine::UI::Text* m_gachaNameText = nullptr;
    Engine::Transform* m_gachaContentInfoParent = nullptr;
    VModules::UIGoodies::UIGradient* m_gachaBackgroundGradient = nullptr;
    Engine::GameObject* m_guaranteedRewardsContainer = nullptr;
    Engine::UI::Text* m_guaranteedRewardsTitleText = nullptr;
    Engine::Transform* m_guaranteedRewardsContentParent = nullptr;
    Engine::GameObject* m_notGuaranteedRewardsContainer = nullptr;
    Engine::UI::Text* m_notGuaranteedRewardsTitleText = nullptr;
    Engine::Transform* m_notGuaranteedRewardsContentParent = nullptr;
    VModules::Buttons::VButtonUI* m_purchaseButton = nullptr;
    VModules::Buttons::VButtonUI* m_freeButton = nullptr;
    VModules::Buttons::VButtonUI* m_adButton = nullptr;
    Currencies::CurrencyItem* m_priceCurrencyItem = nullptr;

    GachaContentInfoPopup() { type = Popups::Popup::GachaContentInfo; }
    void InjectFrom(Engine::DI::Container& c) override;
    // Takes the services without a container; the pointers are not owned and must outlive the
    // popup.
    void Construct(IGachaViewFactory* viewFactory, IGachaManager* gachaManager, Rewards::IRewardsViewFactory* rewardsViewFactory,
                   Currencies::IPlayerCurrencyManager* ledger, Rewards::IRewardsManager* rewardsManager, Progress::IPlayerService* player);
    static GachaContentInfoPopup* Build(Engine::Transform* parent);

    void OnPurchaseButton();
    void OnFreeButton();
    void OnAdButton();
    // The guaranteed rewards merged by their tile template; copies, never the configured rewards.
    static std::vector<std::shared_ptr<Rewards::RewardInfo>> MergeRewards(
        const std::vector<std::shared_ptr<Rewards::RewardInfo>>& rewards);

    const std::string& GachaBoxId() const { return m_gachaBoxId; }
    // Emptied by the next setup and on hiding, so the reference should not be kept beyond the
    // current showing.
    const std::vector<std::shared_ptr<Rewards::RewardInfo>>& MergedRewards() const { return m_listMergedRewardInfo; }
    // Counts the chest as well as the reward tiles; a reward without a tile is not counted.
    size_t CreatedCount() const { return m_listInstantiatedElements.size(); }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void Setup(const std::string& boxId, const std::string& nameKey, GachaVisualType visualType, bool free, bool freeThroughAds,
               int32_t amount, Currencies::CurrencyType currencyType, std::shared_ptr<GachaBoxContentInfo> content, bool showButton);
    void CreateRewardTile(const std::shared_ptr<Rewards::RewardInfo>& reward, Engine::Transform* parent, size_t index, size_t count,
                          const std::vector<std::string>& highlighted);
    void ShowGettingButtons(bool free, bool freeThroughAds);
    // May return after the popup is gone, so callers must not touch members afterwards.
    void ApplyBox(Currencies::CurrencyReason reason, GachaOpenReason openReason);
    void OnGachaOpened(const std::string& boxId);
    void OnFreeGachaBoxAvailable(const GameEvents::FreeGachaBoxAvailableEvent& e);
    void OnGachaBoxOpenedThroughAds(const GameEvents::GachaBoxOpenedThroughAdsProcessedEvent& e);
    // Serves both Setup and OnHide, and forgets the box id along with the created objects.
    void ClearContent();

    IGachaViewFactory* m_gachaViewFactory = nullptr;
    IGachaManager* m_gachaManager = nullptr;
    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Shops::IAdsService* m_ads = nullptr;
    // Empty while no box is shown; events are matched against it.
    std::string m_gachaBoxId;
    bool m_showGettingChestButton = false;
    // Objects made for the present box, destroyed by ClearContent. Whatever Setup creates has to
    // be added here, or it would remain under the next box.
    std::vector<Engine::GameObject*> m_listInstantiatedElements;
    std::vector<std::shared_ptr<Rewards::RewardInfo>> m_listMergedRewardInfo;
    // Set by a tap on a getting button and lowered when ApplyBox ends, when the advertisement's
    // second callback runs, or on the next show.
    bool m_resolvingGacha = false;
    // Whether the box was free before removed advertisements were taken into account.
    bool m_isOriginallyFree = false;
    // Also tells OnShow and OnHide whether the popup is connected, so it must hold at least one
    // subscription while shown.
    VEventManager::Subscriptions m_subscriptions;
    Popups::TapSubscriptions m_taps;
    // Only its lifetime matters, not its value: the popup is the sole owner, and callbacks keep
    // weak pointers that expire when it is destroyed.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Gacha

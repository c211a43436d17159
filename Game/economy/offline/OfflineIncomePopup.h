#pragma once
// The popup that shows what the park earned while the player was away, lets
// the player multiply it once (advertisement, free after advertisements were
// removed, or gems) and pays it into the park's soft currency on collect.
// It computes only the multiplied total; the amounts come with the request
// (metadata "currentOfflineInfo"), and every payment goes through the ledger.
//
// One instance per opening: set-up (validates, fills, counts up) → show
// (arms the buttons) → shown (close button after a delay) → collect → hide.
// An info for another park or a vault view that does not match closes
// itself one frame after it was shown, paying nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/economy/offline/OfflineInfo.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::MoneyVaults { class IMoneyVaults; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace GameEvents { struct PurchaseManagerInitialized; }
namespace Bustlefield::UIWidgets { class ConfigText; }

namespace Bustlefield::OfflineIncome {

class OfflineIncomePopup : public Popups::BasePopup, public Engine::DI::Injectable<OfflineIncomePopup> {
public:
    static constexpr const char* CURRENT_OFFLINE_INFO = "currentOfflineInfo";

    OfflineIncomePopup() { type = Popups::Popup::OfflineIncome; }
    void Construct(Config* config, Currencies::IPlayerCurrencyManager* currencies, Progress::IPlayerService* playerService,
                   MoneyVaults::IMoneyVaults* moneyVaults, Actions::IPlayerActions* intents = nullptr,
                   Shops::IAdsService* ads = nullptr);

    // ---- view ----
    // Amounts are currency labels (the icon of the park's soft currency, or of its hard currency for the
    // gem price), written in the short bold K/M/B form.
    Currencies::CurrencyItem* m_incomeCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_extraCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_incomeBeforeCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_incomeAfterCurrencyItem = nullptr;
    Engine::UI::Text* m_multiplierDescription = nullptr;
    Currencies::CurrencyItem* m_multiplierCurrencyItem = nullptr;
    Engine::UI::Text* m_capText = nullptr;
    Engine::UI::Text* m_timeText = nullptr;
    Engine::GameObject* m_preMultiplier = nullptr;
    Engine::GameObject* m_postMultiplier = nullptr;
    Engine::GameObject* m_offlineIncomeIAP = nullptr;
    Engine::GameObject* m_fullBar = nullptr;
    Engine::GameObject* m_filledBar = nullptr;
    float m_fullBarWidth = 600;
    float m_filledBarMinimumSize = 24;
    // One slot per money vault, each with one child per vault state.
    std::vector<std::vector<Engine::GameObject*>> m_vaultStates;
    std::vector<VModules::Buttons::VButtonUI*> m_vaultButtons;
    VModules::Buttons::VButtonUI* m_adButton = nullptr;
    VModules::Buttons::VButtonUI* m_freeButton = nullptr;
    VModules::Buttons::VButtonUI* m_gemsButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    // The share variant: a second set of the three buttons beside a share button. It is laid
    // out but never switched on; the share button only records the tap.
    Engine::GameObject* m_noShareButtonGroup = nullptr;
    Engine::GameObject* m_shareButtonGroup = nullptr;
    VModules::Buttons::VButtonUI* m_adButtonShare = nullptr;
    VModules::Buttons::VButtonUI* m_freeButtonShare = nullptr;
    VModules::Buttons::VButtonUI* m_gemsButtonShare = nullptr;
    VModules::Buttons::VButtonUI* m_shareButton = nullptr;
    Currencies::CurrencyItem* m_multiplierCurrencyItem_share = nullptr;
    // The factor each multiplier button gives, read from the settings.
    UIWidgets::ConfigText* m_gemsFactorText = nullptr;
    UIWidgets::ConfigText* m_adFactorText = nullptr;
    UIWidgets::ConfigText* m_freeFactorText = nullptr;

    // ---- the advertisement service as this popup asks it ----
    // Advertisements removed by purchase; without an answer here the player's save tells.
    std::function<bool()> adsRemoved;
    std::function<bool(const std::string& placement)> isAdReady = [](const std::string&) { return false; };
    std::function<void(const std::string& placement, std::function<void()> onSuccess)> showRewardedAd;

    // ---- state ----
    std::shared_ptr<OfflineInfo> m_info;
    int64_t m_offlineIncome = 0;
    int32_t m_multiplier = 1;
    std::string result = "close";
    bool m_validPark = false;
    bool m_retryConnectionEvent = false;
    float m_growthProgress = 0;
    bool clickShare = false;

    int64_t GetTotalIncome() const { return m_offlineIncome; }
    // The count-up's tick sound, for the popup's animation.
    void WelcomeCounterSound();

    // ---- buttons ----
    void OnAdButton();
    void OnAdWatched();
    void OnFreeButton();
    void OnGemsButton();
    // The income may still be bought up: a valid park, connected, not multiplied yet.
    bool Multipliable() const { return !m_retryConnectionEvent && m_validPark && m_multiplier == 1; }
    // What the gems buy, once paid.
    void OnGemsPaid();
    void OnCollect();
    void OnVaultButton(size_t slot);
    void OnShareButton() { clickShare = true; }

    // The popup under parent, with vaultSlots vault slots, inactive until shown.
    static OfflineIncomePopup* Build(Engine::Transform* parent, int vaultSlots);

    void Update() override;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnShown() override;
    void OnHide() override;
    void OnHidden() override;

private:
    void SetPopupState(bool preAd);
    void ShowGrowth(float progress);
    void AddListeners();
    void RemoveListeners();
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    // The store came up while the popup shows: the golden-vault offer may be sold now.
    void OnPurchaseManagerInitialized(const GameEvents::PurchaseManagerInitialized& e);
    void RefreshGoldenVaultOffer();
    bool AdsRemoved() const;
    Engine::Routine CloseDelayRoutine();
    Engine::Routine AdSuccessNextFrame();

    Config* m_config = nullptr;
    Shops::IAdsService* m_ads = nullptr;  // what the advertisement answers ask by default
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    MoneyVaults::IMoneyVaults* m_moneyVaults = nullptr;
    VEventManager::Subscriptions m_subscriptions;
    bool m_growing = false;
    Popups::TapSubscriptions m_taps;
    std::optional<Engine::RoutineHandle> m_closeDelay;
};

}  // namespace Bustlefield::OfflineIncome

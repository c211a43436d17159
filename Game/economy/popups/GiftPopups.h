#pragma once
// The gift popups the HUD's gift controller opens (reason Screen): the
// opening gift (a free packet of 1,000 Gold and an advertisement packet of
// 5,000), the extend gift (10 to 14 minutes of the park's income in Gold) and
// the unlock-build gift (10 Gems). Each pays into the fixed currency with
// reason OpenGift, records its claim flag in the progress record (saved with
// the next save) and shows the reward animation.
//
// A gift is paid at most once per window: the claim flag is tested and set
// before anything is paid, and a claimed packet's button is disabled, so a
// second tap (or a second advertisement) pays nothing. The gift controller
// clears the flags when it starts a new window.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/TapSubscriptions.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Engine::UI { class Text; }
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::Shops { class IAdsService; }

namespace Bustlefield::Currencies {

class IPlayerCurrencyManager;

// Whether the player bought the removal of advertisements.
bool AdsRemovedByPurchase(Progress::IPlayerService* playerService);

// A popup paid for by a rewarded advertisement, or at once when advertisements were removed.
class AdRewardPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_adButton = nullptr;    // shown while advertisements are not removed
    VModules::Buttons::VButtonUI* m_freeButton = nullptr;  // shown when they are: the reward without an advertisement
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_message = nullptr;

    // The platform's rewarded advertisement; onSuccess runs only after it was watched.
    std::function<void(const std::string& placement, std::function<void()> onSuccess)> showRewardedAd;
    std::function<bool()> adsRemoved;

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IPlayerCurrencyManager* ledger, Progress::IPlayerService* playerService) {
        m_ledger = ledger;
        m_playerService = playerService;
    }
    // The advertisement button: the reward on a watched advertisement only.
    virtual void OnAdButton();
    // The free button (advertisements removed): the reward at once.
    void OnFreeButton() { PayAdReward(); }
    void OnCloseButton() { HidePopup(); }

protected:
    virtual const char* AdPlacement() const = 0;
    virtual void PayAdReward() = 0;
    // Already paid in this window: no advertisement is offered for it again.
    virtual bool AdRewardClaimed() const { return false; }
    // Which of the advertisement and free buttons show.
    virtual void ShowButtons();
    void ShowAdvertisement();
    void OnShow() override;
    void OnHide() override;
    bool AdsRemoved() const;
    Progress::ProgressData* Progress() const;
    // Credits and shows the reward; false when the ledger refused it.
    bool Pay(Currency currency, int64_t amount, const char* animationId);
    static VModules::Buttons::VButtonUI* AddButton(const char* name, Engine::Transform* panel, const std::string& label,
                                                   Engine::Vector2 at);
    template <class P>
    static P* BuildGift(const char* name, Engine::Transform* parent, const std::string& title, const std::string& message) {
        auto layout = GiftLayout(name, parent, title);
        auto* popup = layout.root->template AddComponent<P>();
        AttachGift(popup, layout, message);
        return popup;
    }
    static Popups::DialogLayout GiftLayout(const char* name, Engine::Transform* parent, const std::string& title);
    static void AttachGift(AdRewardPopup* popup, const Popups::DialogLayout& layout, const std::string& message);
    static void SetActive(VModules::Buttons::VButtonUI* button, bool on);
    static void SetClaimed(VModules::Buttons::VButtonUI* button, bool claimed);

    IPlayerCurrencyManager* m_ledger = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Shops::IAdsService* m_ads = nullptr;

private:
    Popups::TapSubscriptions m_taps;
};

// Popup::OpenGift.
class OpenGiftPopup : public AdRewardPopup {
public:
    static constexpr int64_t kFreeReward = 1000;
    static constexpr int64_t kAdReward = 5000;
    static constexpr const char* kPlacement = "level_win_mfzs";

    VModules::Buttons::VButtonUI* m_claimFreeButton = nullptr;
    Engine::GameObject* m_freeOpen = nullptr;
    Engine::GameObject* m_freeClosed = nullptr;
    Engine::GameObject* m_adOpen = nullptr;
    Engine::GameObject* m_adClosed = nullptr;

    OpenGiftPopup() { type = Popups::Popup::OpenGift; }
    static OpenGiftPopup* Build(Engine::Transform* parent);
    // The free packet's claim button.
    void ClaimFree();
    // The packets' looks from the claim flags; the finish event whenever the advertisement packet is claimed.
    void UpdatePage();

protected:
    const char* AdPlacement() const override { return kPlacement; }
    void PayAdReward() override;
    bool AdRewardClaimed() const override;
    void OnShow() override;
    void OnHide() override;

private:
    Popups::TapSubscriptions m_claimTaps;
};

// Popup::ExtendGift.
class ExtendGiftPopup : public AdRewardPopup {
public:
    static constexpr const char* kPlacement = "level_fail_mfzs";
    static constexpr int kMinMinutes = 10;
    static constexpr int kMaxMinutes = 14;

    ExtendGiftPopup() { type = Popups::Popup::ExtendGift; }
    static ExtendGiftPopup* Build(Engine::Transform* parent);
    // (int64)(income per minute × minutes).
    static int64_t Reward(float incomePerMinute, int minutes);

protected:
    const char* AdPlacement() const override { return kPlacement; }
    void PayAdReward() override;
    bool AdRewardClaimed() const override;
    void OnShow() override;
};

// Popup::UnlockBuildGift.
class UnlockBuildGiftPopup : public AdRewardPopup {
public:
    static constexpr int64_t kReward = 10;
    static constexpr const char* kPlacement = "dj_mfzs";

    UnlockBuildGiftPopup() { type = Popups::Popup::UnlockBuildGift; }
    static UnlockBuildGiftPopup* Build(Engine::Transform* parent);

protected:
    const char* AdPlacement() const override { return kPlacement; }
    void PayAdReward() override;
    bool AdRewardClaimed() const override;
    void OnShow() override;
};

}  // namespace Bustlefield::Currencies

#pragma once
// The cinema popup (popup `Cinema`): the current cycle's board as reward
// plates, the top prize (the board's last reward) first and board index 0
// last, with the cycle's countdown. Only the lowest unclaimed index can be
// claimed: a free plate with its claim button, the others after a rewarded
// advertisement for "gift_mfzs"; with remove-ads bought every plate is free
// (one that was not free on the board says so with `AdFreeWatchEvent`). A
// plate tells the board its index (`CinemaRewardPressed`) and applies its
// reward with reason `Cinema`; the board records the claim when the reward
// system reports it applied. A new cycle while the popup is open rebuilds the
// plates. An advertisement not watched claims nothing.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct CinemaCycleUpdated; struct CinemaRewardClaimed; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Rewards { class IRewardsManager; class IRewardsViewFactory; class VisualRewardElement; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }

namespace Bustlefield::ParkFeatures {

class ICinemaManager;

// What a plate reads and calls; any may be null in a bare test scene.
struct CinemaServices {
    ICinemaManager* cinema = nullptr;
    Rewards::IRewardsManager* rewards = nullptr;
    Rewards::IRewardsViewFactory* rewardViews = nullptr;
    Progress::IPlayerService* player = nullptr;
    Currencies::IPlayerCurrencyManager* currencies = nullptr;
    Clock::IServerTimerManager* clock = nullptr;
    Shops::IAdsService* ads = nullptr;
    static CinemaServices From(Engine::DI::Container& container);
    Progress::ParkData* CurrentPark() const;
};

class CinemaRewardPlate : public Engine::Behaviour {
public:
    static constexpr const char* kAdPlacement = "gift_mfzs";

    // Builds a plate (the top prize's is taller) under parent.
    static CinemaRewardPlate* Build(Engine::Transform* parent, bool top);

    VModules::Buttons::VButtonUI* m_adsButton = nullptr;
    // The watch button's icon, and the one it shows while the button is off.
    static constexpr const char* kWatchIcon = "Cinema/WatchAd";
    static constexpr const char* kWatchIconOff = "Cinema/WatchAdOff";
    VModules::Buttons::VButtonUI* m_claimButton = nullptr;
    VModules::Buttons::VButtonUI* m_freeButton = nullptr;
    Engine::GameObject* m_rewardsContainer = nullptr;
    std::string RewardId;
    Rewards::VisualRewardElement* VisualRewardElement = nullptr;

    void SetServices(const CinemaServices& services) { m_services = services; }
    void SetReward(const std::string& rewardId, bool isFree, int32_t index);
    void SetClaimed(bool claimed);
    // Enables or disables the three buttons without hiding them.
    void SetClaimActive(bool active);
    bool IsRewardClaimed() const;
    bool ClaimActive() const { return m_claimActive; }
    int32_t Index() const { return m_index; }
    bool IsFree() const { return m_isFree; }
    void Claim(bool fromAd);
    void OnAdsButtonTapped();
    void OnClaimButtonTapped();

    void OnEnable() override;
    void OnDisable() override;

private:
    CinemaServices m_services;
    int32_t m_index = 0;
    bool m_isFree = false;
    bool m_isFreeOrigianlly = false;
    bool m_noAdsPurchased = false;
    bool m_claimActive = true;
    Popups::TapSubscriptions m_taps;
};

class CinemaPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/CinemaPopup";

    CinemaPopup() { type = Popups::Popup::Cinema; }
    static CinemaPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& container) override { m_services = CinemaServices::From(container); }
    void SetServices(const CinemaServices& services) { m_services = services; }

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_timer = nullptr;
    Engine::GameObject* m_layouter = nullptr;
    Engine::GameObject* m_visitorsHappy = nullptr;  // shown a moment after each claim
    std::vector<CinemaRewardPlate*> m_plates;  // in the order made: the top prize first
    std::vector<Rewards::VisualRewardElement*> m_listVisualRewardElements;

    void UpdateVisuals(bool instantiateNewRewards);
    void UpdateClaimState();
    void OnCycleUpdated(const GameEvents::CinemaCycleUpdated& e);
    void OnRewardClaimed(const GameEvents::CinemaRewardClaimed& e);
    void Update() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void DestroyPlates();
    void RefreshTimer();

    CinemaServices m_services;
    bool m_viewEnabled = false;
    float m_timerRefresh = 0;
    float m_happyLeft = 0;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures

#pragma once
// Popup::Pass: the season pass's screen. A vertical bar of level markers with
// the player's progress, two columns of reward tiles (the free track and the
// super track), a claim-all button per track, the button that buys the super
// track, the button that buys the next level for 20 of the park's hard
// currency, the points and the time left, and a button to the task board
// where the points are earned. The holders, markers and buy-a-level buttons
// follow the rows of the sheet in use: one holder per row on each track, one
// marker more than there are rows (marker 0 at zero points, marker k at the
// points of row k − 1) and one button per level.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/types/MascotIds.h"
#include "Game/types/PassRewardInfo.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Qn { class IStatisticsReports; }

namespace Engine::UI { class Image; class Text; class RectTransform; class ScrollRect; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct PassUpdateItemEvent; struct PassRewardFinishProcessEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class VisualRewardElement; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::Actions { class IPlayerActions; }

namespace Bustlefield::Tasks {

class IPassManager;

// One reward of one level on one track.
class PassRewardItem : public Engine::Behaviour {
public:
    VModules::Buttons::VButtonUI* m_button = nullptr;  // the claim button
    Engine::GameObject* m_unlock = nullptr;            // shown while claimable
    Engine::GameObject* m_lock = nullptr;              // shown below the threshold or while the super track is closed
    Engine::Transform* m_rewardParent = nullptr;
    bool m_isSuper = false;
    Engine::GameObject* m_sparkles = nullptr;  // on every super tile
    bool isUnlock = false;
    bool isClaim = false;  // claimed by a tap on this tile

    static PassRewardItem* Build(Engine::Transform* parent, int index, bool isSuper, Engine::Vector2 at);
    void InitRewardItem(const Progression::PassRewardInfo& info, Rewards::VisualRewardElement* tile, Progress::IPlayerService* playerService,
                        IPassManager* passManager);
    // The intents' face the claim goes through (the popup's).
    void SetActions(Actions::IPlayerActions* actions) { m_actions = actions; }
    void UpdateItemState();
    void SetRewardReached(bool reached, bool claimed);
    Engine::Transform* GetRewardParent() const { return m_rewardParent; }
    bool GetRewardCanClaim() const { return m_avilableToClaim && !isClaim; }
    bool Available() const { return m_avilableToClaim; }
    void OnClickClaim();
    const Progression::PassRewardInfo& RewardInfo() const { return _rewardInfo; }

    void OnDestroy() override;

private:
    Progression::PassRewardInfo _rewardInfo;
    Progress::IPlayerService* m_playerService = nullptr;
    IPassManager* m_passManager = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;
    bool m_avilableToClaim = false;
    Rewards::VisualRewardElement* m_visualRewardElement = nullptr;
    Popups::TapSubscriptions m_taps;
};

// A level marker on the bar.
class PassPoint : public Engine::Behaviour {
public:
    Engine::GameObject* finish = nullptr;  // shown once reached
    int32_t finishPoint = 0;
    void UpdateFinishState(int32_t point);
};

// The button that buys one level: it sets the points to `point`.
class PassUnlockLevel : public Engine::Behaviour {
public:
    int32_t point = 0;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    std::function<void(int32_t)> OnClickUnlockAction;
    void OnEnable() override;
    void OnDisable() override;

private:
    Popups::TapSubscriptions m_taps;
};

class PassPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/PassPopup";
    static constexpr const char* kLackGemsName = "buy_pass_level";
    static constexpr std::string_view kThemeMascotId = ::Bustlefield::Mascot::kPandaMascotId;
    static constexpr const char* kThemeAttractionId = "panda_slide";
    static constexpr const char* kThemeDecorationId = "panda_cake";
    static constexpr float kBarTop = -60.f;   // y of marker 0 below the track's top
    static constexpr float kMarkerStep = 200.f;
    // The scrolling window of the levels, in the panel's units from its centre: from under the
    // track titles down to above the claim buttons.
    static constexpr float kViewTop = 600.f;
    static constexpr float kViewHeight = 1050.f;
    static constexpr float kLastRowBelow = 130.f;  // the last level's tile and buy button reach this far under its marker

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_goToTask = nullptr;
    // The details of the three pass items in the collection.
    VModules::Buttons::VButtonUI* m_themeAttract = nullptr;
    VModules::Buttons::VButtonUI* m_themeMascot = nullptr;
    VModules::Buttons::VButtonUI* m_themeDecorat = nullptr;
    Engine::UI::Text* m_passToken = nullptr;
    VModules::Buttons::VButtonUI* m_superRewardPay = nullptr;
    VModules::Buttons::VButtonUI* m_normalRewardClaim = nullptr;
    VModules::Buttons::VButtonUI* m_superRewardClaim = nullptr;
    Engine::GameObject* m_normalUnderway = nullptr;
    Engine::GameObject* m_superlUnderway = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    Engine::UI::RectTransform* m_passProgress = nullptr;
    std::vector<PassPoint*> m_points;
    std::vector<PassUnlockLevel*> m_unlockLevelBtns;
    std::vector<PassRewardItem*> m_normalRewardItems;
    std::vector<PassRewardItem*> m_superRewardItems;
    Engine::Vector2 m_claimedRewardKeyArtSize{12, 12};
    int32_t realPassLevel = 0;

    PassPopup() { type = Popups::Popup::Pass; }
    static PassPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Progress::IPlayerService* playerService, IPassManager* passManager, Clock::IServerTimerManager* clock,
                   Rewards::IRewardsViewFactory* rewardViews, Currencies::IPlayerCurrencyManager* currencies,
                   Shop::PurchaseManagerService* purchases, Actions::IPlayerActions* actions = nullptr);

    void UpdatePassPopup();
    void UseDiamondUnlockPoint(int32_t point);
    void OnClose();
    void OnButtonPayClick();
    void OnButtonClaimNormalReward();
    void OnButtonClaimSuperReward();
    void OnBlickToTask();
    void OnButtonThemeMascot();
    void OnButtonthemeAttract();
    void OnButtonthemeDecorat();
    float BarHeight() const;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    Qn::IStatisticsReports* m_reports = nullptr;  // the publisher's statistics
    void EnsureHolders();
    void UpdateRewardItem(const GameEvents::PassUpdateItemEvent& e);
    void UpdateRewardState(const GameEvents::PassRewardFinishProcessEvent& e);
    void RefreshTrackState();
    void SetPassProgess();
    void SetRewardItem();
    void UpdateTileStates();
    void SetUnlockButtonoint();
    void ClaimTrack(bool isSuper);
    float MarkerY(int index) const;

    Progress::IPlayerService* m_playerService = nullptr;
    IPassManager* m_passManager = nullptr;
    Clock::IServerTimerManager* m_clock = nullptr;
    Rewards::IRewardsViewFactory* m_rewardViews = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    // The claims and the level purchase are the player's intents.
    Actions::IPlayerActions* m_actions = nullptr;
    Engine::Transform* m_track = nullptr;   // parent of the markers, holders and buttons: the scrolled content
    Engine::UI::ScrollRect* m_scroll = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tasks

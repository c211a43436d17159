#pragma once
// The HUD's special-park parts.
//
// ParksHUDController: the park button. In the main park it leads to the one
// special park that is announced ("SOON", counting down to its opening) or
// open ("OPEN", counting down to its end); inside a special park it leads
// back to the main park. A tap on it or on the park's portal starts the way
// into the other park: the special park's welcome popup (once its popups are
// registered) or the confirmation of going back to the main park.
//
// SpecialParksHUD: while the current park has token rules, its token total,
// booster badge, time left, the goals' rewards lined up along a bar that fills
// by the goals' thresholds, the goals button and the claim button of reached
// goals.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/park_features/seasonal/ServiceLifetimes.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; class RectTransform; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; class ParkData; }
namespace Clock { class IServerTimerManager; }
namespace Popups { class PopupController; struct PopupStatusChanged; }
namespace ParksSystem { class IParksManager; class IParksLoader; class IParksViewFactory; class ParksHUDButtonElement; }
namespace UIWidgets { class TimerElement; }
namespace Rewards { class IRewardsViewFactory; class VisualRewardElement; }
}  // namespace Bustlefield

namespace Bustlefield::ParkFeatures {

class IParkTokensService;
class IParkGoalsService;
class ParksTokenItem;
struct ParkPortalTappedEvent;

class ParksHUDController : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    static constexpr const char* kSoon = "SPECIAL_PARKS_SOON";
    static constexpr const char* kOpen = "SPECIAL_PARKS_OPEN";

    Engine::Transform* m_parkButtonsContainer = nullptr;

    static ParksHUDController* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(ParksSystem::IParksManager* parks, ParksSystem::IParksViewFactory* views, ParksSystem::IParksLoader* loader,
                   Progress::IPlayerService* player, Clock::IServerTimerManager* clock);
    void OnDestroy() override;

    // The button shown now (null when none) and the text key its header follows.
    ParksSystem::ParksHUDButtonElement* CurrentButton() const;
    const std::string& ButtonTextId() const { return m_buttonTextId; }
    void UpdateParkButton();
    // The way into a park, from the button or the portal.
    // `entrySource`: the way in the special park's welcome names to its entry.
    void LoadPark(const std::string& parkId, const char* entrySource);

private:
    void RemoveButton();
    void OnPortalTapped(const ParkPortalTappedEvent& e);
    void Unsubscribe();
    // The header follows its text's translation: switched to another id, or none ("").
    void ListenToHeaderText(const std::string& id);
    void OnHeaderText(const std::string& text);

    ParksSystem::IParksManager* m_parksManager = nullptr;
    ParksSystem::IParksViewFactory* m_parksViewFactory = nullptr;
    ParksSystem::IParksLoader* m_parksLoader = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Engine::Ref<Engine::GameObject> m_currentButtonObject;
    ParksSystem::ParksHUDButtonElement* m_currentParksHUDButtonElement = nullptr;
    std::string m_parkIdToEnter;
    std::string m_buttonTextId;
    ServiceLifetimes m_life;
    VEventManager::Subscriptions m_subscriptions;
};

class SpecialParksHUD : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    static constexpr float kTokenBarDelay = 1.0f;
    static constexpr float kBarFillSpeed = 0.05f;
    static constexpr float kDelaySecondsManualClaimRewards = 1.0f;

    Engine::GameObject* m_root = nullptr;
    VModules::Buttons::VButtonUI* m_openGoalsPopupButton = nullptr;
    Engine::UI::RectTransform* m_barContentImage = nullptr;
    Engine::UI::RectTransform* m_barContentDiffImage = nullptr;
    Engine::Transform* m_parentRewardsContainer = nullptr;
    Engine::GameObject* m_rewardSeparator = nullptr;
    Engine::Vector2 m_sizeRewards{64, 64};
    Engine::Vector2 m_offsetKeyArtReward{5, 5};
    float m_tokenBarDelay = kTokenBarDelay;
    float m_barFillSpeed = kBarFillSpeed;
    float m_delaySecondsManualClaimRewards = kDelaySecondsManualClaimRewards;
    Engine::Color m_checkmarkColor{0.2f, 0.75f, 0.3f, 1};
    ParksTokenItem* m_tokenItem = nullptr;
    VModules::Buttons::VButtonUI* m_tokenBoosterMessageButton = nullptr;
    VModules::Buttons::VButtonUI* m_tokenBoosterBadgeButton = nullptr;
    Engine::UI::Text* m_tokenBoosterText = nullptr;
    UIWidgets::TimerElement* m_remainingTime = nullptr;
    VModules::Buttons::VButtonUI* m_claimRewardsButton = nullptr;
    // While one of these popups shows, the HUD steps aside.
    std::vector<Popups::Popup> m_popupsThatHideThisObject;

    static SpecialParksHUD* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IParkTokensService* tokens, IParkGoalsService* goals, Rewards::IRewardsViewFactory* rewardViews,
                   Progress::IPlayerService* player, ParksSystem::IParksManager* parks, Clock::IServerTimerManager* clock,
                   Popups::PopupController* popups, IAsyncProcessor* async);
    void Update() override;
    void OnDestroy() override;

    bool TokensAvailable() const { return m_tokensAvailable; }
    float TargetRatio() const { return m_targetVisualRatio; }
    float ShownRatio() const { return m_currentVisualRatio; }
    bool Claiming() const { return m_claimingRewards; }
    // The goals' reward icons in goal order, with their thresholds, and the separators between them.
    const std::vector<std::pair<Engine::Ref<Rewards::VisualRewardElement>, int32_t>>& RewardIcons() const { return m_visualRewardsTokens; }
    const std::vector<Engine::Ref<Engine::GameObject>>& RewardSeparators() const { return m_listRewardSeparators; }
    // Where the fill's ratio puts a token total now (the bar's left edge is 0, its right edge 1).
    float RatioFor(int previous, int next, int total) const;
    void OnClaimTapped();
    void OnGoalsTapped();
    void OnBoosterTapped();

private:
    Progress::ParkData* CurrentRecord() const;
    void OnSetupParkTokens(bool available);
    void OnSetupParkGoals(bool available);
    void OnUpdateGoals(int previous, int next, int total, bool instant);
    void ShowBooster(float multiplier);
    void SetFill(float ratio, bool instant);
    void DrawFill();
    void ShowRoot();
    void StopRoutines();
    void ClearRewards();
    bool GoalWaiting(int32_t threshold) const;
    float SeparatorX(int index) const;
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    Engine::Routine InitialFillRoutine(std::weak_ptr<bool> alive);
    Engine::Routine ProgressRoutine(int previous, int next, int total, bool instant, std::weak_ptr<bool> alive);
    Engine::Routine ClaimRoutine(std::weak_ptr<bool> alive);
    void Unsubscribe();

    IParkTokensService* m_tokens = nullptr;
    IParkGoalsService* m_goals = nullptr;
    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Popups::PopupController* m_popupController = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    std::vector<std::pair<Engine::Ref<Rewards::VisualRewardElement>, int32_t>> m_visualRewardsTokens;
    std::vector<Engine::Ref<Engine::GameObject>> m_listRewardSeparators;
    bool m_tokensAvailable = false;
    bool m_goalsAvailable = false;
    bool m_claimingRewards = false;
    bool m_hiddenByPopup = false;
    float m_globalWidthProgressBar = 0.f;
    float m_widthProgressBar = 0.f;
    float m_currentVisualRatio = 0.f;
    float m_targetVisualRatio = 0.f;
    std::optional<Engine::RoutineHandle> m_initialFillRoutine;
    std::optional<Engine::RoutineHandle> m_progressRoutine;
    std::optional<Engine::RoutineHandle> m_claimRoutine;
    Popups::TapSubscriptions m_taps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ServiceLifetimes m_life;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures

#pragma once
// A show building of the main park (the castle and the pyramid).
//
// It starts in ruins: upgrading its renovation module pays section rewards
// that restore its sections; once all are restored it is renovated, its
// improvement module takes over and it can launch shows. A launch (free, or
// after a rewarded advertisement) runs the show for the row's `showDuration`
// under an expiry timer, starts the mini-game and lets visitors in its area
// sing; afterwards the building rests until its cooldown ends. At most one
// show runs at a time. The states and dates persist in the main park's save
// (requested at every state change); the first frame after a restart rebuilds
// the timers from them and ends a show that elapsed meanwhile with its
// rewards popup.
//
// Lifetime: enabled (listens) → first frame (state from the save) → taps and
// timers → disabled (stops listening, lets its visitors go). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/services/ServiceEffects.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/faces/IBigShowStage.h"
#include "Game/types/BigShowTypes.h"
#include "Game/park_features/bigshow/MusicSequenceMinigame.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"

class Config;
namespace Engine { class Animator; class AnimationClip; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Visitors { class VisitorGeneric; }
namespace Bustlefield::Rewards { struct RewardVFXFinishedEvent; }
namespace GameEvents {
struct BigShowSectionReward; struct BigShowMultiplierReward; struct BuildingUpgraded; struct SubscriptionRequest;
struct SubscriptionExpired; struct ItemPurchased; struct ForceRenovation; struct ForceReduceCooldown; struct ForceShowEnd;
struct ShowStarted; struct ShowFinished; struct CurrencyChanged; struct BigShowStateModified;
}

namespace Bustlefield::ParkFeatures {

class IBigShowsManager;
class BigShowSphereCaster;

// Heard by the mini-game: a show starts or resumes.
struct StartMusicMinigame {
    BigShow* bigShow = nullptr;
    const MusicalNotesSettings* musicalNotesSettings = nullptr;
    bool easyShow = false;
};

// Heard by the mini-game's countdown: the running show ends at finishDate.
struct SetShowTimer {
    Clock::IServerTimerManager* serverTimerManager = nullptr;
    Engine::DateTime finishDate{};
};

// One renovation section: its ruined and restored looks, and what runs when it is shown restored in play.
struct BigShowSection {
    std::string rewardId;
    Engine::GameObject* m_damaged = nullptr;
    Engine::GameObject* m_renovated = nullptr;
    std::shared_ptr<Engine::UI::UnityEvent> m_sectionRenovatedActions = std::make_shared<Engine::UI::UnityEvent>();
    void Toggle(bool isRenovated, bool unlockedInSession) const {
        if (m_damaged) m_damaged->SetActive(!isRenovated);
        if (m_renovated) m_renovated->SetActive(isRenovated);
        if (isRenovated && unlockedInSession && m_sectionRenovatedActions) m_sectionRenovatedActions->Invoke();
    }
};

class BigShow : public ParkBuildings::Building, public IBigShowStage {
public:
    // ---- set on the object ----
    bool isRenovated = false;
    Engine::GameObject* m_progressObject = nullptr;
    Engine::GameObject* m_upgradeNotification = nullptr;
    std::vector<BigShowSection> m_sections;
    MusicalNotesSettings m_musicalNotesSettings;
    std::string m_playlistName;
    GameEvents::Subscription m_showSubscription = GameEvents::Subscription::BigShowCastleShow;
    GameEvents::Subscription m_cooldownSubscription = GameEvents::Subscription::BigShowCastleCooldown;
    Engine::GameObject* m_launchButton = nullptr;
    Engine::GameObject* m_adButton = nullptr;
    Engine::GameObject* m_showCooldownTimer = nullptr;
    Engine::GameObject* m_tutorialArrow = nullptr;
    BigShowSphereCaster* m_bigShowSphereCaster = nullptr;
    // Plays `OpeningAnim` at a launch, `ShowAnim` while the show runs; the trigger "ShowFinished" ends them.
    Engine::Animator* m_animator = nullptr;
    std::string m_openingClip = "Clips/BigShowOpening";
    std::string m_showClip = "Clips/BigShowRunning";
    // The upgrade effect's scale on the building.
    Engine::Vector3 m_upgradeParticlesScale{1, 1, 1};
    static constexpr const char* kOpeningAnim = "OpeningAnim";
    static constexpr const char* kShowAnim = "ShowAnim";
    static constexpr const char* kShowFinishedTrigger = "ShowFinished";

    // ---- run time ----
    bool isFirstShowEver = false;
    bool m_waitingForVFXToFinish = false;
    // No upgrade effect plays (one at a time).
    bool UpEffectFinish() const { return m_upgradeBurst.Finished(); }
    // The animator's current state ("" without one).
    std::string AnimatorState() const;

    void Construct(Clock::IServerTimerManager* serverTimerManager, ::Config* config,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBigShowsManager* bigShowsManager);
    // The building's own injection, then the show's services.
    void InjectFrom(Engine::DI::Container& container) override;

    ShowStates State() const { return m_showStatus; }
    Engine::DateTime CooldownFinishDate() const { return m_cooldownFinishDate; }
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& VisitorsInsideShow() const { return m_visitorsInsideShow; }
    bool ButtonsEnabled() const { return m_buttonsEnabled; }
    const std::string& ProgressText() const { return m_progressText; }
    const std::string& CooldownText() const { return m_cooldownText; }

    // ---- module properties ----
    std::string CurrentModuleId() const;
    std::string CurrentStageModuleId() const override { return CurrentModuleId(); }
    bool Renovated() const override { return isRenovated; }
    int32_t CurrentModuleLevel() const;
    int32_t CurrentModuleMaxLevel() const;
    bool ModuleMaxLevelReached() const { return CurrentModuleLevel() >= CurrentModuleMaxLevel(); }
    // The current module's stat value at its current level (0 without a module).
    int32_t CurrentModuleStatValue() const;
    int32_t BigShowStartingNotes() const;
    int32_t BigShowMaxNotes() const;
    std::string ShowSubscriptionString() const { return GameEvents::SubscriptionName(m_showSubscription); }
    std::string CooldownSubscriptionString() const { return GameEvents::SubscriptionName(m_cooldownSubscription); }
    Progress::ParkData* ParkData() const;

    // ---- launch ----
    // The launch button's tap.
    void Run() { StartShow(false); }
    // The advertisement button's tap: the show starts a frame after a watched advertisement.
    void OnAdButtonTapped();
    void StartShow(bool fromAds);
    void SetTappable(bool tappable);
    void ShowRewardsPopUp();
    bool IsThisShowRunning();
    bool IsThisShowOnCooldown();

    // ---- renovation ----
    int32_t GetSectionsRestored();
    void RecoverProgress();
    void UpdateSections(bool unlockedInSession);
    void RenovateBigShow(bool renovatedInSession);
    void ShowTutorialArrow(bool show);
    void SetProgressOnUI();
    void ToggleUpgradeNotification();

    // ---- visitors in the show's area ----
    void OnVisitorEnter(Visitors::VisitorGeneric* visitor);
    void OnVisitorExit(Visitors::VisitorGeneric* visitor);
    void ClearAllVisitors();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The event handlers (public for the bus and for tests).
    void OnBigShowSectionReward(const GameEvents::BigShowSectionReward& e);
    void OnBigShowMultiplierReward(const GameEvents::BigShowMultiplierReward& e);
    void OnRewardVFXFinished(const Rewards::RewardVFXFinishedEvent& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnSubscriptionRequest(const GameEvents::SubscriptionRequest& e);
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnForceRenovation(const GameEvents::ForceRenovation& e);
    void OnForceReduceCooldown(const GameEvents::ForceReduceCooldown& e);
    void OnForceShowEnd(const GameEvents::ForceShowEnd& e);
    void OnShowStarted(const GameEvents::ShowStarted& e);
    void OnShowFinished(const GameEvents::ShowFinished& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnBigShowStateModified(const GameEvents::BigShowStateModified& e);

private:
    void SetBigShowState(ShowStates newState);
    void ResumeThisShow();
    void ResumeThisShowCooldown();
    void StartCooldown();
    void CheckIfPendingPopup();
    void SetButtons(bool enabled);
    void SetCooldownCountdown(Engine::DateTime date);
    bool AdsRemoved() const;
    bool LaunchIsFree() const;
    void TryMakeVisitorSing(Visitors::VisitorGeneric* visitor);
    Engine::DateTime Now() const;
    float ShowDuration() const;
    float ShowCooldown() const;
    void Save(const std::string& reason);
    Engine::Routine ShowRewardsPopUpCo();
    Engine::Routine StartDelayedShow();
    Engine::Routine CooldownCountdownRoutine();
    void BuildAnimatorController();
    void PlayState(const char* state);

    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    ::Config* m_config = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    IBigShowsManager* m_bigShowsManager = nullptr;
    Shops::IAdsService* m_ads = nullptr;

    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitorsInsideShow;
    Engine::DateTime m_cooldownFinishDate;
    ShowStates m_showStatus = ShowStates::WaitingForRenovation;
    bool m_buttonsEnabled = false;
    VEventManager::Subscriptions m_subscriptions;
    bool m_inFirstFrame = false;
    bool m_rewardsPopUpComing = false;  // the rewards popup's routine is under way
    std::string m_progressText;
    std::string m_cooldownText;
    Engine::DateTime m_countdownTarget;
    bool m_countdownRunning = false;
    ParkBuildings::UpgradeBurst m_upgradeBurst;
};

// The launch and advertisement buttons standing on the building: a tap runs its action while enabled.
class BigShowButton : public ParksSystem::Draggable {
public:
    enum class Action { Launch, Ad };
    BigShow* m_bigShow = nullptr;
    Action m_action = Action::Launch;
    BigShowButton() {
        m_draggable = false;
        m_selectable = false;
    }
    void OnTap() override;
};

// The building's tap target (selection opens its upgrade panel).
class BigShowDraggable : public ParksSystem::Draggable {};

void RegisterBigShowKinds();

}  // namespace Bustlefield::ParkFeatures

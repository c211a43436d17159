#pragma once
// The fireworks festival of a park level. The player launches it (free,
// through a rewarded advertisement, or free after advertisements were
// removed), spins a wheel of income boosts, may double the boost for gems,
// and the fireworks then run for the building's service time: every visitor
// payment in the park yields an extra share, payment × (boost − 1), which
// piles up in the festival until the player collects it. A reload follows
// each launch: short for the first counted launches of a day, until the next
// day after that. A running show survives a reload of the park as the park's
// revenue booster "fireworks"; the uncollected pile is not saved.
//
// A launch is paid for once and shown once, whatever stops the game: the
// launch draws the wheel's boost and keeps it in the park's save with the
// counted launch and the reload (one save, before the wheel shows); a
// doubling takes its gems and doubles the kept boost in one step and one
// save; the show's start adds its revenue booster and clears the kept boost
// in one step and one save. A launch kept and not yet shown (the game stopped,
// the park was left, the result popup went another way) comes back as its
// result popup the next time the festival stands in the park. Main thread.
//
// States: Init → (Locked →) Cooldown/ReadyToLaunch → SpinnerPopup →
// SpinnerResultPopup → Running → Cooldown → ReadyToLaunch ...
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyType.h"
#include "Game/buildings/services/ServiceEffects.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

class Config;
namespace Engine::Assets { class Prefab; }
namespace Engine::UI { class Text; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Shops { class IAdsService; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents {
struct DraggableTapped;
struct BuildingTimerSkipped;
struct ParkExpanded;
struct BuildingUnlocked;
struct CurrencyChanged;
struct BuildingUpgraded;
struct FireworksRunEvent;
struct FireworksSetIncomeBoostEvent;
struct FireworksSpinner;
struct FireworksMultiplySpinnerBoostEvent;
struct FireworksHideResultPopupEvent;
struct ParkUninitialised;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class BuildingsData; class ParkData; }
namespace Bustlefield::Popups { class ModalManager; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::ParkBuildings { class Building; class IBuildingsManager; class SkipTimer; }
namespace Bustlefield::Actions { class IPlayerActions; }

namespace Bustlefield::ParkFeatures {

class IFireworksTimer;
class FireworksFestivalZone;
class FireworksFestivalSpinnerItem;

enum class FireworksState : int32_t {
    Init = 0,
    Locked = 1,
    ReadyToLaunch = 2,
    SpinnerPopup = 3,
    SpinnerResultPopup = 4,
    Running = 5,
    Cooldown = 6,
};

class FireworksFestival : public Engine::Behaviour,
                          public IFireworksFestivalIncome,
                          public UIWidgets::ICurrencyUIChanger,
                          public UIWidgets::ITimer,
                          public ParksSystem::ITappableSetter,
                          public Engine::DI::Injectable<FireworksFestival> {
public:
    using Interfaces = Engine::DI::Interfaces<IFireworksFestivalIncome>;

    static constexpr const char* SPINNER_ITEM = "fireworksFestivalSpinnerItem";
    static constexpr const char* FIREWORKS_REVENUE_BOOSTER = "fireworks";
    static constexpr const char* FIREWORKS_ID = "fireworks";
    static constexpr float SECONDS_UPDATE_FIREWORKS = 1.0f;
    static constexpr int32_t MinMultiplierValue = 1;
    static constexpr const char* kAdPlacement = "coin_mfzs";
    static constexpr float kReloadExtraSeconds = 10.0f;  // the short reload outlasts the show by this much
    // Kill points (Engine/Core/KillPoints.h) of a launch's three saves: "-unsaved" stops the
    // process just before the save would land, "-saved" once it is on the disk.
    static constexpr const char* kKillLaunchUnsaved = "fireworks-launch-unsaved";
    static constexpr const char* kKillLaunchSaved = "fireworks-launch-saved";
    static constexpr const char* kKillDoubleUnsaved = "fireworks-double-unsaved";
    static constexpr const char* kKillDoubleSaved = "fireworks-double-saved";
    static constexpr const char* kKillRunUnsaved = "fireworks-run-unsaved";
    static constexpr const char* kKillRunSaved = "fireworks-run-saved";

    // ---- scene references (the level file; the interface is built when not given) ----
    Engine::GameObject* m_facade = nullptr;
    ParkBuildings::Building* m_building = nullptr;
    Engine::GameObject* m_unlockGroup = nullptr;
    VModules::Buttons::VButtonUI* m_unlockButton = nullptr;
    Engine::UI::Text* m_unlockPriceText = nullptr;
    VModules::Buttons::VButtonUI* m_launchButton = nullptr;
    Engine::GameObject* m_launchGlow = nullptr;
    std::shared_ptr<const Engine::Assets::Prefab> m_effectTemplate;
    ParksSystem::Draggable* m_draggable = nullptr;
    UIWidgets::TimerElement* m_reloadTimer = nullptr;
    Engine::GameObject* m_reloadTimerRoot = nullptr;
    // Sells the rest of the reload for gems while it runs (where the settings allow it).
    ParkBuildings::SkipTimer* m_skipTimer = nullptr;
    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    Engine::GameObject* m_notification = nullptr;
    Engine::GameObject* m_rocket = nullptr;
    Engine::GameObject* m_visualStateOn = nullptr;
    Engine::GameObject* m_visualStateOff = nullptr;
    Engine::GameObject* m_launchText = nullptr;
    Engine::GameObject* m_collectGroup = nullptr;
    Currencies::CurrencyItem* m_collectCurrencyItem = nullptr;
    VModules::Buttons::VButtonUI* m_collectButton = nullptr;
    Engine::Transform* m_completedRocket = nullptr;
    UIWidgets::CurrencyUIChanger* m_currencyUIChanger = nullptr;
    VModules::Buttons::VButtonUI* m_adsButton = nullptr;
    float m_rocketAnimationSeconds = 1.5f;  // how long the rocket's launch plays
    Engine::Vector3 m_upgradeEffectScale{1, 1, 1};
    Engine::GameObject* m_collectEffect = nullptr;  // where the collected coins burst

    void Construct(Config* config, Popups::ModalManager* modalManager, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* currencies, IFireworksTimer* fireworksTimer,
                   ParkBuildings::IBuildingsManager* buildingsManager, Clock::IServerTimerManager* clock,
                   IParkRevenueBoosterService* boosters, Engine::DI::Container* container, Session::ParkSession* session,
                   Sound::ISoundPlayer* sounds = nullptr, Shops::IAdsService* ads = nullptr);

    // ---- IFireworksFestivalIncome ----
    bool IsRunning() const override;
    int32_t IncomeMultiplierBoost() const override { return m_incomeMultiplierBoost; }
    void AccumulateIncome(int64_t amount) override;

    // ---- ICurrencyUIChanger ----
    int64_t GetCurrencyLimit() const override;
    bool OnCurrencyUIChange(bool sufficient) override;
    // ---- ITimer: the reload's end ----
    Engine::DateTime Timer() const override { return GetDateTime(); }
    bool IsTimerActive() const override { return m_reloadTimer && m_reloadTimer->IsTimerActive(); }
    Engine::DateTime GetDateTime() const;
    bool IsReady() const;
    // ---- ITappableSetter ----
    void SetTappable(bool tappable) override;

    int32_t CurrentRevenueBoosterMultiplier() const { return m_incomeMultiplierBoost; }
    FireworksState State() const { return m_state; }
    FireworksFestivalSpinnerItem* SpinnerItem() const { return m_spinnerItem.Get(); }
    Progress::BuildingsData* FireworksBuildingData() const;
    int64_t AccumulatedIncome() const { return m_accumulatedIncome; }
    int64_t UnlockPrice() const { return m_unlockPrice; }
    bool WasMultiplied() const { return m_wasMultiplied; }
    // The boost of the launch paid for and not yet shown, as the save keeps it (0: none).
    int32_t PendingBoost() const;
    bool PendingDoubled() const;
    const std::string& BuildingId() const;
    // How often the skip panel came up over the reload since the festival was made.
    int32_t SkipPanelShown() const { return m_skipPanelShown; }

    // ---- buttons ----
    void Launch();
    void OnAdsButtonClicked();
    void Unlock();
    void OnCollectButton();
    // The launch itself (the buttons' shared road).
    void StartLaunch(bool fromAds);
    void MultiplySpinnerBoost(int32_t multiplier);
    // What the doubling's gems buy, once paid.
    void DoubleKeptBoost(int32_t multiplier);

    // ---- event handlers ----
    void OnDraggableTapped(const GameEvents::DraggableTapped& e);
    void OnBuildingTimerSkipped(const GameEvents::BuildingTimerSkipped& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnBuildingUnlocked(const GameEvents::BuildingUnlocked& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnFireworksRun(const GameEvents::FireworksRunEvent& e);
    void OnSetIncomeBoost(const GameEvents::FireworksSetIncomeBoostEvent& e);
    void OnFireworksSpinner(const GameEvents::FireworksSpinner& e);
    void OnMultiplySpinnerBoost(const GameEvents::FireworksMultiplySpinnerBoostEvent& e);
    void OnHideResultPopup(const GameEvents::FireworksHideResultPopupEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

    // ---- once a second ----
    void UpdateState();
    void UpdateVisuals();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the festival's buttons, countdown and collect label over it, for a level that gives none.
    void BuildInterface();

private:
    void AddListeners();
    void RemoveListeners();
    void FirstFrame();
    void CheckIfCanStart();
    bool IsLocked() const;
    bool TutorialStepDone() const;
    bool AdsRemoved() const;
    void ChangeState(FireworksState state);
    void UpdateIncomeMultiplierBoost(int32_t boost);
    void UpdateTimerReload();
    void UpdateTimerDuration();
    void UpdateRevenueBoosterMultiplier();
    void CheckResumeFireworks();
    void StartShow();
    void StopFireworksFestivalAction();
    void TickShow(float dt);
    void Burst(Engine::Vector2 point);
    void ResetTimer();
    void BindSkipPanel();
    void UpdateSkipPanel(bool reloading);
    void UpdateUnlockPriceColour();
    void ShowCollectTotal();
    int64_t ReadUnlockCost() const;
    float ServiceTime() const;
    Engine::DateTime Now() const;
    Engine::DateTime FireworksEnd() const;
    const ParksSystem::ExpirationParkRevenueBooster* ActiveFireworksBooster() const;
    Progress::ParkData* ParkRecord() const;
    // The wheel's draw for a launch (0 when the wheel has no boosts).
    int32_t DrawLaunchBoost() const;
    // The launch kept in the save comes back as its result popup (or, without a wheel item
    // to show it with, its show starts at once).
    void OfferPendingLaunch();
    // Writes the save holding a step of a launch, with the step's two kill points.
    void SaveLaunchStep(const char* unsavedStep, const char* savedStep);

    Config* m_config = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Shops::IAdsService* m_ads = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    IFireworksTimer* m_fireworksTimer = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Clock::IServerTimerManager* m_clock = nullptr;
    IParkRevenueBoosterService* m_boosters = nullptr;
    Engine::DI::Container* m_container = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;
    Session::SessionLink m_session;

    Engine::Ref<FireworksFestivalSpinnerItem> m_spinnerItem;
    Engine::Vector3 m_completedRocketStart{};
    int64_t m_accumulatedIncome = 0;
    Engine::Vector3 m_burstPosition{};
    int64_t m_unlockPrice = 0;
    Currencies::CurrencyType m_unlockCurrency = Currencies::CurrencyType::Soft;
    int32_t m_incomeMultiplierBoost = MinMultiplierValue;
    bool m_wasMultiplied = false;
    bool m_tappable = true;
    bool m_fireworksTimerEnabled = false;
    bool m_fireworksTimerReported = false;
    float m_secondsSinceLastUpdate = 1.0f;
    FireworksState m_state = FireworksState::Init;
    bool m_firstFrameDone = false;
    int32_t m_skipPanelShown = 0;
    bool m_adsButtonShown = false;
    bool m_launchAnimationPlaying = false;
    float m_rocketPlayingFor = 0;

    // The show: volleys of bursts over the zone's points.
    struct Show {
        bool running = false;
        std::vector<Engine::Vector2> points;
        size_t nextPoint = 0;
        int volley = 0;
        float wait = 0;
    } m_show;
    Popups::TapSubscriptions m_taps;
    ParkBuildings::UpgradeBurst m_upgradeBurst;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures

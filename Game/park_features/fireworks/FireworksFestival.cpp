/*
 * Runs the park's fireworks festival: a launch draws an income boost, the popups show it, and a
 * timed show then multiplies the park's revenue while a pile of income gathers for the player to
 * collect. Control comes from button taps, from events and from Update, which polls the clock at
 * intervals and moves one state field between locked, ready, popup, running and cooldown. Three
 * stored values outlive the object's own fields: the building record's date ends the reload, the
 * park's pending boost marks a launch counted but not yet shown, and the revenue booster lets a
 * running show resume. In a launch the count is raised first, then the reload date is set, the
 * boost drawn and the save made; in a run the show's timer is set before the booster that copies
 * its remaining time. The bursts on screen are a separate loop that can stop early without ending
 * the show.
 */
#include "Game/park_features/fireworks/FireworksFestival.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/KillPoints.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/construction/SkipTimer.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/types/MenuElement.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/persistence/ParkRevenueBooster.h"
#include "Game/park_features/fireworks/FireworksFestivalZone.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/park_features/fireworks/IFireworksTimer.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Engine/Storage/WriteQueue.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/Modal.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/WorldAnchor.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Tutorial::TutorialStep;

namespace {
constexpr const char* kTag = "[Fireworks]";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Matches by substring, so an id with something added before or after the constant still counts as
// the festival's booster.
bool IsFireworksBooster(const ParksSystem::ExpirationParkRevenueBooster& b) {
    return b.id.value_or("").find(FireworksFestival::FIREWORKS_REVENUE_BOOSTER) != std::string::npos;
}

// One burst of the show: a glyph that rises, grows and fades, then removes itself.
class FireworksBurst : public Engine::Behaviour {
public:
    // Seconds from the first frame to removal; the scale below is worked out as a share of it.
    static constexpr float kLife = 1.2f;
    float elapsed = 0;
    void Update() override {
        elapsed += Engine::Time::deltaTime();
        // Capped at 1 so that a long frame can't overshoot the final size: 1.5 s elapsed over 1.2
        // gives 1, not 1.25.
        const float t = std::min(1.0f, elapsed / kLife);
        // The scale runs from 0.6 to 2.2; halfway, at 0.6 s, it is 0.6 + 1.6 * 0.5 = 1.4.
        transform()->SetLocalScale({0.6f + 1.6f * t, 0.6f + 1.6f * t, 1});
        if (t >= 1.0f) Engine::GameObject::Destroy(gameObject());
    }
};

// The fallback effect, described in code and used when Awake finds no template set. The static is
// built on the first call and shared by later ones, so nothing may change it for one festival
// alone.
std::shared_ptr<const Engine::Assets::Prefab> DefaultBurst() {
    static const auto burst = std::make_shared<const Engine::Assets::Prefab>("Effects/FireworksBurst", [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::Create("FireworksBurst", parent);
        auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(Engine::Sprite::Load("Effects/Fireworks"));
        sprite->SetSortingOrder(300);
        root->AddComponent<FireworksBurst>();
        return root;
    });
    return burst;
}
}  // namespace

// Stores plain pointers that the festival doesn't own, so the services have to outlive it. It may
// run before or after Awake: here the currencies go to a changer that already exists, and Awake
// passes them to one it creates itself. The later code checks most of these for null and does less
// when one is absent.
void FireworksFestival::Construct(Config* config, Popups::ModalManager* modalManager, Progress::IPlayerService* playerService,
                                  Currencies::IPlayerCurrencyManager* currencies, IFireworksTimer* fireworksTimer,
                                  ParkBuildings::IBuildingsManager* buildingsManager, Clock::IServerTimerManager* clock,
                                  IParkRevenueBoosterService* boosters, Engine::DI::Container* container,
                                  Session::ParkSession* session, Sound::ISoundPlayer* sounds, Shops::IAdsService* ads) {
    m_session.Set(session);
    m_config = config;
    m_sounds = sounds;
    m_ads = ads;
    m_modalManager = modalManager;
    m_playerService = playerService;
    m_currencies = currencies;
    m_fireworksTimer = fireworksTimer;
    m_buildingsManager = buildingsManager;
    m_clock = clock;
    m_boosters = boosters;
    m_container = container;
    m_actions = container ? container->TryResolve<Actions::IPlayerActions>() : nullptr;
    if (m_currencyUIChanger) m_currencyUIChanger->Construct(currencies);
}

// ---- reading ----

const std::string& FireworksFestival::BuildingId() const {
    // The result is a reference, so the "no building" answer needs a string that lives on after
    // the call.
    static const std::string none;
    return m_building ? m_building->GetBuildingId() : none;
}

// Fetched anew by each caller instead of being kept, because the current park and its data can
// change. Null until the player data is loaded, without a current park, or when the park has no
// such record.
Progress::BuildingsData* FireworksFestival::FireworksBuildingData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& park = m_playerService->Progress().currentParkData;
    return park ? park->GetBuildingData(BuildingId()).get() : nullptr;
}

Engine::DateTime FireworksFestival::Now() const { return m_clock ? m_clock->GetCurrentDateTimeUtc() : Engine::DateTime(); }

Engine::DateTime FireworksFestival::FireworksEnd() const { return m_fireworksTimer ? m_fireworksTimer->GetTimer() : Engine::DateTime(); }

float FireworksFestival::ServiceTime() const {
    auto* modules = m_building ? m_building->GetModulesInfo() : nullptr;
    return modules ? modules->ServiceTime() : 0.0f;
}

// Despite its name, the record's buildDate serves here as the moment the reload ends: the festival
// is reloading while the clock is before it.
Engine::DateTime FireworksFestival::GetDateTime() const {
    auto* record = FireworksBuildingData();
    return record ? record->buildDate : Engine::DateTime();
}

bool FireworksFestival::IsReady() const { return gameObject()->activeInHierarchy(); }

// The state alone isn't enough. It changes at a poll, a little after the timer has run out, and
// the timer check stops income from being added in that gap.
bool FireworksFestival::IsRunning() const {
    return m_state == FireworksState::Running && m_fireworksTimer && m_fireworksTimer->IsTimerActive();
}

// Both the saved flag and the setting must agree. With the unlock price switched off in the
// settings, a record still marked locked behaves as unlocked.
bool FireworksFestival::IsLocked() const {
    auto* record = FireworksBuildingData();
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    return record && record->locked && settings && settings->fireworksHasUnlockPrice;
}

// Unloaded data reads as "not done", which also keeps the advertisement button and the
// notification hidden.
bool FireworksFestival::TutorialStepDone() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& done = m_playerService->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), TutorialStep::LaunchFireworks) != done->end();
}

bool FireworksFestival::AdsRemoved() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Ads().remove_ads_purchased;
}

// The cheapest module upgrade is the amount behind the notification; without a building or its
// modules it is 0.
int64_t FireworksFestival::GetCurrencyLimit() const {
    auto* modules = m_building ? m_building->GetModulesInfo() : nullptr;
    return modules ? modules->MinUpgradeCost() : 0;
}

// An affordable upgrade isn't enough for the notification: a locked festival, an unfinished
// tutorial step or a waiting pile of income hides it. The result tells the caller what was
// decided, even when there is no notification object to switch.
bool FireworksFestival::OnCurrencyUIChange(bool sufficient) {
    const bool show = sufficient && !IsLocked() && m_accumulatedIncome <= 0 && TutorialStepDone();
    if (m_notification) m_notification->SetActive(show);
    return show;
}

// The flag blocks taps on the festival at once; the launch button follows at the next
// UpdateVisuals, which reads it.
void FireworksFestival::SetTappable(bool tappable) {
    m_tappable = tappable;
    if (m_draggable) m_draggable->SetTappable(tappable);
}

// Returns the first match as a pointer into the service's own list. Use it at once and don't keep
// it over a call that adds or clears boosters.
const ParksSystem::ExpirationParkRevenueBooster* FireworksFestival::ActiveFireworksBooster() const {
    const auto* active = m_boosters ? m_boosters->ActiveParkRevenueBooster() : nullptr;
    if (!active) return nullptr;
    for (const auto& b : *active)
        if (b && IsFireworksBooster(*b)) return b.get();
    return nullptr;
}

Progress::ParkData* FireworksFestival::ParkRecord() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// Zero means that no launch is waiting; the callers test for a value above zero.
int32_t FireworksFestival::PendingBoost() const {
    const auto* park = ParkRecord();
    return park ? park->fireworksPendingBoost : 0;
}

// The doubled flag counts only beside a waiting boost, so a flag left without one reads as false.
bool FireworksFestival::PendingDoubled() const {
    const auto* park = ParkRecord();
    return park && park->fireworksPendingBoost > 0 && park->fireworksPendingDoubled;
}

// Looks the festival up in the current park's list by id. No list or no match gives a price of 0.
int64_t FireworksFestival::ReadUnlockCost() const {
    const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!list) return 0;
    for (const auto& info : *list)
        if (info && info->id() == BuildingId()) return info->unlockCost();
    return 0;
}

// ---- the share ----

void FireworksFestival::AccumulateIncome(int64_t amount) {
    // Income counts only during a show, and amounts of zero or less are dropped, so this method
    // can't shrink the pile.
    if (amount <= 0 || !IsRunning()) return;
    m_accumulatedIncome += amount;
    ShowCollectTotal();
}

void FireworksFestival::ShowCollectTotal() {
    if (m_collectCurrencyItem) {
        // Set again at each change because the soft currency is asked of the current park, not
        // fixed when the item is built.
        if (m_currencies) m_collectCurrencyItem->SetCurrency(m_currencies->CurrentPark().SoftCurrency());
        m_collectCurrencyItem->SetCurrencyValue(m_accumulatedIncome);
    }
    if (m_collectGroup) m_collectGroup->SetActive(m_accumulatedIncome > 0);
}

// ---- life ----

void FireworksFestival::Awake() {
    // The launch button stands for the whole interface: if it is set already, nothing is built.
    if (!m_launchButton) BuildInterface();
    // The notification follows whether the cheapest module upgrade is affordable.
    if (!m_currencyUIChanger) {
        m_currencyUIChanger = gameObject()->AddComponent<UIWidgets::CurrencyUIChanger>();
        m_currencyUIChanger->Construct(m_currencies);
    }
    if (!m_effectTemplate) m_effectTemplate = DefaultBurst();
    // Creation: the neutral boost, and where the completed rocket goes back to.
    UpdateIncomeMultiplierBoost(MinMultiplierValue);
    // Remembered before anything moves the rocket; UpdateVisuals puts it back here when the launch
    // visuals are hidden.
    if (m_completedRocket) m_completedRocketStart = m_completedRocket->localPosition();
}

void FireworksFestival::OnEnable() { AddListeners(); }

// Clearing the reported mark makes UpdateVisuals send the timer event again after the festival is
// enabled, even if the value is the same as before.
void FireworksFestival::OnDisable() {
    RemoveListeners();
    m_upgradeBurst.Cancel();
    m_fireworksTimerReported = false;
}

// Often follows OnDisable, in which case the subscriptions are empty and the call does nothing.
void FireworksFestival::OnDestroy() { RemoveListeners(); }

void FireworksFestival::Start() {}

void FireworksFestival::AddListeners() {
    // Enabling twice must not subscribe twice, or a single event would be handled two times; a
    // filled list means the work is done.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::DraggableTapped>(this, &FireworksFestival::OnDraggableTapped);
    m_subscriptions.Listen<GameEvents::BuildingTimerSkipped>(this, &FireworksFestival::OnBuildingTimerSkipped);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &FireworksFestival::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::BuildingUnlocked>(this, &FireworksFestival::OnBuildingUnlocked);
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &FireworksFestival::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &FireworksFestival::OnBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::FireworksRunEvent>(this, &FireworksFestival::OnFireworksRun);
    m_subscriptions.Listen<GameEvents::FireworksSetIncomeBoostEvent>(this, &FireworksFestival::OnSetIncomeBoost);
    m_subscriptions.Listen<GameEvents::FireworksSpinner>(this, &FireworksFestival::OnFireworksSpinner);
    m_subscriptions.Listen<GameEvents::FireworksMultiplySpinnerBoostEvent>(this, &FireworksFestival::OnMultiplySpinnerBoost);
    m_subscriptions.Listen<GameEvents::FireworksHideResultPopupEvent>(this, &FireworksFestival::OnHideResultPopup);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &FireworksFestival::OnParkUninitialised);
    // The taps are bound afresh below, so old ones go first. The buttons come from BuildInterface
    // and need to exist by the time they are bound.
    m_taps.Clear();
    auto bind = [this](VModules::Buttons::VButtonUI* button, void (FireworksFestival::*handler)()) {
        m_taps.Listen(button, [this, handler] { (this->*handler)(); });
    };
    bind(m_launchButton, &FireworksFestival::Launch);
    bind(m_adsButton, &FireworksFestival::OnAdsButtonClicked);
    bind(m_unlockButton, &FireworksFestival::Unlock);
    bind(m_collectButton, &FireworksFestival::OnCollectButton);
}

void FireworksFestival::RemoveListeners() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_taps.Clear();
}

// Setup that waits for the first Update, so that services and park data have had time to arrive
// after Awake. Order matters: the lock state is settled first, then a show still covered by its
// booster resumes, and a launch left waiting is offered last.
void FireworksFestival::FirstFrame() {
    // Set before the work, so the setup isn't entered again on the next frame.
    m_firstFrameDone = true;
    m_wasMultiplied = false;
    if (m_buildingsManager && !BuildingId().empty()) m_buildingsManager->GetBuilding(BuildingId());
    CheckIfCanStart();
    if (m_currencyUIChanger && m_currencies)
        m_currencyUIChanger->SetElement(this, m_currencies->CurrentPark().SoftCurrency());
    BFTLogger::Log(std::string(kTag) + " the festival stands in the park" +
                       (IsLocked() ? ", locked behind " + std::to_string(m_unlockPrice) : std::string()) +
                       ", show of " + std::to_string(static_cast<int>(ServiceTime())) + " s",
                   "Gameplay");
    // Starts from a hidden timer; UpdateVisuals raises the same event with the real value once it
    // has compared the show's end with the clock.
    EventManager::Instance().Raise(GameEvents::FireworksEnableTimerEvent{.enable = false});
    CheckResumeFireworks();
    if (m_collectGroup) m_collectGroup->SetActive(m_accumulatedIncome > 0);
    // A launch paid for in an earlier run (or before the park was left) and never shown.
    if (PendingBoost() > 0 && !IsLocked()) OfferPendingLaunch();
}

// Runs on the first frame and again after each park expansion, so it has to stay repeatable. An
// inactive festival is left alone, which lets a later expansion bring it in.
void FireworksFestival::CheckIfCanStart() {
    if (!IsReady()) return;
    if (m_facade) m_facade->SetActive(true);
    EventManager::Instance().Raise(GameEvents::FeatureAppeared{.name = FIREWORKS_ID});
    if (IsLocked()) {
        // Written directly, not through ChangeState, so entering the locked state raises no event
        // and doesn't touch the boost.
        m_state = FireworksState::Locked;
        if (m_unlockGroup) m_unlockGroup->SetActive(true);
        m_unlockPrice = ReadUnlockCost();
        const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(BuildingId()) : nullptr;
        if (row) m_unlockCurrency = row->currencyType;
        if (m_unlockPriceText) m_unlockPriceText->SetText(NumbersFormatter::ToKMBBold(m_unlockPrice));
        // The colour depends on both the price and its currency, so it is worked out after the two
        // are read.
        UpdateUnlockPriceColour();
    } else {
        // Hides the price and shows the reload's end. The state isn't chosen here; the next
        // UpdateState takes it from the record's date.
        if (m_unlockGroup) m_unlockGroup->SetActive(false);
        if (m_reloadTimer) m_reloadTimer->SetTimer(m_clock, GetDateTime(), /*isUtcTime=*/true, 1.0f);
        BindSkipPanel();
    }
}

void FireworksFestival::BindSkipPanel() {
    if (m_skipTimer && !BuildingId().empty()) m_skipTimer->SetBuilding(BuildingId(), m_actions, m_currencies);
}

// Shown while the reload runs and costs something, when the settings sell it.
void FireworksFestival::UpdateSkipPanel(bool reloading) {
    // Called at each poll, so it has to be cheap to repeat: it works out whether the panel should
    // show and touches the object only when that differs from what is on screen.
    if (!m_skipTimer) return;
    bool show = false;
    if (reloading) {
        // A festival unlocked in play was never bound at its first frame.
        if (m_skipTimer->BuildingId() != BuildingId()) BindSkipPanel();
        // HasData is asked before the settings are read, so a config still loading counts as "not
        // sold" and the panel stays hidden.
        const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
        m_skipTimer->UpdateState(false);
        show = settings && settings->fireworksHasSkipTimer && m_skipTimer->GetPrice() > 0;
    }
    // Leaving here when nothing changes also makes the counter below count openings, not polls.
    if (m_skipTimer->gameObject()->activeSelf() == show) return;
    m_skipTimer->gameObject()->SetActive(show);
    if (show) ++m_skipPanelShown;
}

// The first call only does the setup. After that the rocket time and the bursts advance each
// frame, while the state and the visuals are polled at the longer interval.
void FireworksFestival::Update() {
    if (!m_firstFrameDone) {
        FirstFrame();
        return;
    }
    const float dt = Engine::Time::deltaTime();
    if (m_rocketPlayingFor > 0) m_rocketPlayingFor = std::max(0.0f, m_rocketPlayingFor - dt);
    if (m_show.running) TickShow(dt);
    if (IsLocked()) {
        // The count is held at zero while locked, so time spent locked doesn't build up towards a
        // poll.
        m_secondsSinceLastUpdate = 0;
        return;
    }
    m_secondsSinceLastUpdate += dt;
    if (m_secondsSinceLastUpdate < SECONDS_UPDATE_FIREWORKS) return;
    // Zeroed before UpdateState, not after: a state change sets the count to 1 to bring the next
    // poll nearer, and a later reset would wipe that out.
    m_secondsSinceLastUpdate = 0;
    UpdateState();
    UpdateVisuals();
}

// ---- states ----

void FireworksFestival::UpdateState() {
    const auto now = Now();
    FireworksState target = FireworksState::ReadyToLaunch;
    const bool reloading = now < GetDateTime();
    if (reloading) target = FireworksState::Cooldown;
    UpdateSkipPanel(reloading);
    if (m_state != FireworksState::Running) {
        ChangeState(target);
    } else if (now >= FireworksEnd()) {
        StopFireworksFestivalAction();
    }
}

// Repeating the current state does nothing, so the ready event is raised once on entry and not at
// each poll.
void FireworksFestival::ChangeState(FireworksState state) {
    if (m_state == state) return;
    if (state == FireworksState::ReadyToLaunch) EventManager::Instance().Raise(GameEvents::FireworksReady());
    // Checked before m_state is overwritten, because the old state is what matters: leaving a show
    // by whatever path puts the boost back to the neutral value.
    if (m_state == FireworksState::Running) UpdateIncomeMultiplierBoost(MinMultiplierValue);
    m_state = state;
    // Credits one second towards the next poll, so the visuals catch up with the new state sooner.
    m_secondsSinceLastUpdate = 1.0f;
}

// Ends the show but leaves the collected pile alone. The change to Cooldown also resets the boost;
// if the reload is over too, the next poll turns it into ReadyToLaunch.
void FireworksFestival::StopFireworksFestivalAction() {
    ChangeState(FireworksState::Cooldown);
    EventManager::Instance().Raise(GameEvents::FireworksFinished());
    m_show.running = false;
    BFTLogger::Log(std::string(kTag) + " the show ended with " + std::to_string(m_accumulatedIncome) + " to collect", "Gameplay");
}

// Changes the shown number and the field only. The park's revenue is raised separately by
// UpdateRevenueBoosterMultiplier, which reads this field.
void FireworksFestival::UpdateIncomeMultiplierBoost(int32_t boost) {
    m_incomeMultiplierBoost = boost;
    if (m_fireworksTimer) m_fireworksTimer->SetBoostText("x" + std::to_string(boost));
}

void FireworksFestival::UpdateVisuals() {
    const bool ready = m_state == FireworksState::ReadyToLaunch;
    const bool tutorialDone = TutorialStepDone();
    const bool noAds = AdsRemoved();
    // Before the tutorial step is done the launch is free of advertisements, and it is too for a
    // player who removed them; those cases get the plain launch button instead.
    const bool adRequired = ready && !noAds && tutorialDone;
    if (m_adsButton && m_adsButtonShown != adRequired) {
        m_adsButtonShown = adRequired;
        m_adsButton->gameObject()->SetActive(adRequired);
    }
    // The pile takes priority over the upgrade notification, the same rule as in
    // OnCurrencyUIChange.
    if (m_accumulatedIncome > 0 && m_notification) m_notification->SetActive(false);
    if (m_collectGroup) m_collectGroup->SetActive(m_accumulatedIncome > 0);
    if (m_launchButton) {
        // Shown and enabled are separate: when taps are off, a ready launch button stays visible
        // but can't be pressed.
        const bool enable = ready && !adRequired && m_tappable;
        m_launchButton->gameObject()->SetActive(ready && !adRequired);
        if (enable) m_launchButton->button().Enable();
        else m_launchButton->button().Disable();
    }
    if (m_launchText) m_launchText->SetActive(ready);
    if (m_reloadTimerRoot) m_reloadTimerRoot->SetActive(!ready && m_state != FireworksState::Running);
    const bool timerEnabled = m_fireworksTimer && Now() < FireworksEnd();
    // The event goes out on the first pass after enabling and then when the value flips, not at
    // each poll.
    if (!m_fireworksTimerReported || timerEnabled != m_fireworksTimerEnabled) {
        m_fireworksTimerReported = true;
        m_fireworksTimerEnabled = timerEnabled;
        EventManager::Instance().Raise(GameEvents::FireworksEnableTimerEvent{.enable = timerEnabled});
    }
    // The ready state ends as the show starts, so the rocket time keeps the launch visuals up
    // until its animation is over.
    const bool show = ready || m_rocketPlayingFor > 0;
    if (m_visualStateOn) m_visualStateOn->SetActive(show);
    if (m_rocket) m_rocket->SetActive(show);
    if (m_visualStateOff) m_visualStateOff->SetActive(!show);
    // Put back while hidden, so the jump to the start isn't seen and the next launch begins from
    // the right place.
    if (!show && m_completedRocket) m_completedRocket->SetLocalPosition(m_completedRocketStart);
    m_launchAnimationPlaying = ready;
    if (m_launchGlow) m_launchGlow->SetActive(tutorialDone && ready && noAds);
}

// ---- launching ----

void FireworksFestival::Launch() {
    // An open modal or a building that is only being previewed must not start a launch.
    if ((m_modalManager && m_modalManager->Busy()) || (m_building && m_building->IsPreviewed)) return;
    // A launch already counted comes first; starting another would draw a new boost over it.
    if (PendingBoost() > 0) return OfferPendingLaunch();
    StartLaunch(false);
}

void FireworksFestival::OnAdsButtonClicked() {
    if (m_building && m_building->IsPreviewed) return;
    // The launch already paid for is shown first; no advertisement is watched for nothing.
    if (PendingBoost() > 0) return OfferPendingLaunch();
    // The advertisement may finish after the festival is destroyed, so the callback holds a
    // reference it can test instead of a bare this.
    Engine::Ref<FireworksFestival> self(this);
    // A failed or skipped advertisement launches nothing and counts nothing.
    if (!m_ads) {
        BFTLogger::LogError(std::string(kTag) + ": no advertisement service: the " + kAdPlacement + " ad is not shown");
        return;
    }
    m_ads->OpenAD(kAdPlacement, [self] {
        if (self) self->StartLaunch(true);
    });
}

// Both launch buttons end here. An advertisement launch is counted, a launch without one after the
// tutorial step is counted as an ad-free watch, and a launch before that step isn't counted. All
// the progress is changed before the single save at the end.
void FireworksFestival::StartLaunch(bool fromAds) {
    if (PendingBoost() > 0) {
        // Never a second launch over one paid for and not shown: that one is offered again.
        BFTLogger::LogWarning(std::string(kTag) + " a launch is asked while the one paid before waits; that one is offered");
        return OfferPendingLaunch();
    }
    bool counted = fromAds;
    if (!fromAds && TutorialStepDone()) {
        // No advertisement because they were removed: the launch counts as one.
        EventManager::Instance().Raise(GameEvents::AdFreeWatchEvent());
        counted = true;
    }
    if (counted && m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        // Must come before UpdateTimerReload, which compares this count with the daily limit: with
        // a limit of 5, the launch that raises 4 to 5 is the one that pushes the reload to the
        // next day.
        progress.watchAdShootFireworksCount += 1;
        const auto today = m_clock ? m_clock->GetCurrentDateTime().Date() : Engine::DateTime();
        progress.watchAdShootFireworksDateTime = today;
    }
    EventManager::Instance().Raise(GameEvents::FireworksOpenSpinner{.reason = fromAds ? "ads" : "free"});
    // Set before the state changes, so a poll made while the wheel is open finds the festival
    // reloading and not ready again.
    UpdateTimerReload();
    ChangeState(FireworksState::SpinnerPopup);
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->AnalyticsUserData().fireworks_used_times += 1;
    // The wheel's result is drawn now and kept with the counted launch: the save below holds
    // both, so a launch on the disk always has the boost it shows.
    const int32_t boost = DrawLaunchBoost();
    // A draw of 0 means that there was no config to draw from; nothing is kept then, and no launch
    // is offered again later.
    if (auto* park = ParkRecord(); park && boost > 0) {
        park->fireworksPendingBoost = boost;
        park->fireworksPendingDoubled = false;
    }
    BFTLogger::Log(std::string(kTag) + " launched (" + (fromAds ? "ads" : "free") + "), the wheel opens for x" +
                       std::to_string(boost), "Gameplay");
    // The popup receives the boost already drawn, the same number that was kept above, so that the
    // two can agree.
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::FireworksSpinner,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{FireworksSpinnerPopup::kBoostKey, std::any(boost)}}),
        .forcedSiblingIndex = -1});
    if (m_launchButton) m_launchButton->button().Disable();
    // Saved last, so the count, the reload date and the kept boost reach the disk together.
    SaveLaunchStep(kKillLaunchUnsaved, kKillLaunchSaved);
}

int32_t FireworksFestival::DrawLaunchBoost() const {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!m_config || !settings) return 0;
    return FireworksFestivalSpinner::DrawBoost(m_config->FireworksBoosts(), settings->fireworksBoostIncomeSpinnerList);
}

// Asks for a save and marks two points around it for test runs: one stops before the progress file
// is renamed into place, the other is reached after the write has succeeded.
void FireworksFestival::SaveLaunchStep(const char* unsavedStep, const char* savedStep) {
    if (!m_playerService) return;
    const bool armed = Engine::KillPoints::IsArmed(unsavedStep) || Engine::KillPoints::IsArmed(savedStep);
    if (Engine::KillPoints::IsArmed(unsavedStep))
        Engine::KillPoints::StopBeforeRenameOf(Progress::LocalSaveHelper::kProgressFile);
    // Copied because the callback may run after this call has returned.
    const std::string saved = savedStep;
    m_playerService->SaveThen(Progress::SaveReason::LAUNCH_FIREWORKS, false, [saved](bool onDisk) {
        if (onDisk) Engine::KillPoints::Reach(saved);
    });
    // A headless run armed at the step waits for the write, so the kill comes at the same frame each time.
    if (armed) Engine::Storage::WriteQueue::Await();
}

// Brings back a launch that was counted but whose show hasn't run, after a restart or on a new
// tap. It skips the wheel and goes straight to the result popup, with the boost and the doubled
// mark read from the park's record.
void FireworksFestival::OfferPendingLaunch() {
    const int32_t boost = PendingBoost();
    if (boost <= 0) return;
    // Its wheel or its result is still up: nothing to offer twice.
    auto* popups = m_container ? m_container->TryResolve<Popups::PopupController>() : nullptr;
    if (popups && (popups->IsPopupActive(Popups::Popup::FireworksSpinner) ||
                   popups->IsPopupActive(Popups::Popup::FireworksSpinnerResult)))
        return;
    const bool doubled = PendingDoubled();
    // Restored from the record, since the field itself is lost between runs.
    m_wasMultiplied = doubled;
    auto* factory = m_container ? m_container->TryResolve<FireworksBoostFactory>() : nullptr;
    auto* item = factory ? factory->CreateFestivalSpinnerItem(boost, transform()) : nullptr;
    // Without an item the result can't be shown, so the show starts directly and the player still
    // gets the launch.
    if (!item) {
        BFTLogger::LogError(std::string(kTag) + " no wheel item to show the launch's boost x" + std::to_string(boost) +
                            " with; its show starts at once");
        UpdateIncomeMultiplierBoost(boost);
        OnFireworksRun(GameEvents::FireworksRunEvent());
        return;
    }
    BFTLogger::Log(std::string(kTag) + " the launch paid before comes back with boost x" + std::to_string(boost) +
                       (doubled ? " (doubled)" : ""), "Gameplay");
    // Called directly rather than raised, so the item is held by the festival and the state is set
    // before the popup opens.
    OnFireworksSpinner(GameEvents::FireworksSpinner{.spinnerItem = item});
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::FireworksSpinnerResult,
        .force = true,
        .reason = Popups::PopupReason::Screen,
        .metadata = Popups::MakeMetadata({{SPINNER_ITEM, std::any(item)},
                                          {FireworksSpinnerResultPopup::kDoubledKey, std::any(doubled)}}),
        .forcedSiblingIndex = -1});
}

// Moves the end of the reload. Below the daily limit it is now plus the show's length plus a
// margin; at the limit it is the start of the next day by the UTC clock, so 14:30 leads to 00:00
// tomorrow. A launch calls it twice, when the wheel opens and again when the show starts, and the
// later date replaces the earlier.
void FireworksFestival::UpdateTimerReload() {
    auto* record = FireworksBuildingData();
    if (!record || !m_playerService) return;
    const int32_t limit = Qn::GlobalDate::checkNetData.watchAdShootFirewirksCount;
    const auto now = Now();
    if (m_playerService->Progress().watchAdShootFireworksCount < limit)
        record->buildDate = now.AddSeconds(ServiceTime() + kReloadExtraSeconds);
    else
        record->buildDate = now.AddDays(1).Date();
    if (m_reloadTimer) m_reloadTimer->SetTimer(m_clock, record->buildDate, true, 1.0f);
}

void FireworksFestival::UpdateTimerDuration() {
    if (m_fireworksTimer) m_fireworksTimer->SetTimer(Now().AddSeconds(ServiceTime()));
}

// Turns the boost into a revenue booster that ends with the show. It needs UpdateTimerDuration to
// have run, because the time comes from the timer; a boost of 1 or an inactive timer adds nothing.
void FireworksFestival::UpdateRevenueBoosterMultiplier() {
    if (m_incomeMultiplierBoost <= 1 || !m_fireworksTimer || !m_fireworksTimer->IsTimerActive() || !m_boosters) return;
    const double seconds = (FireworksEnd() - Now()).TotalSeconds();
    if (seconds <= 0) return;
    // The old one is removed first so that two festival boosters don't stand side by side. The id
    // is copied by value_or before the list changes.
    if (const auto* old = ActiveFireworksBooster()) m_boosters->ClearRevenueBooster(old->id.value_or(""));
    ParksSystem::ParkRevenueBooster booster;
    booster.id = FIREWORKS_REVENUE_BOOSTER;
    booster.duration = VModules::GameConfiguration::SpecialTypes::Duration(static_cast<float>(seconds));
    booster.fireworks = true;
    booster.revenueMultiplier = static_cast<float>(m_incomeMultiplierBoost);
    m_boosters->AddRevenueBooster(booster);
}

// ---- the wheel and the result ----

void FireworksFestival::OnFireworksSpinner(const GameEvents::FireworksSpinner& e) {
    // An event without an item changes nothing, neither the state nor the item held before.
    if (!e.spinnerItem) return;
    const int32_t boost = e.spinnerItem->Boost();
    if (m_fireworksTimer) {
        m_fireworksTimer->ReplaceIncomeBoostTextComponent(boost);
        m_fireworksTimer->SetBoostText("x" + std::to_string(boost));
    }
    ChangeState(FireworksState::SpinnerResultPopup);
    m_spinnerItem = e.spinnerItem;
    // Kept under the festival, the item outlives the wheel's popup.
    e.spinnerItem->transform()->SetParent(transform(), false);
}

void FireworksFestival::OnSetIncomeBoost(const GameEvents::FireworksSetIncomeBoostEvent& e) { UpdateIncomeMultiplierBoost(e.boost); }

void FireworksFestival::OnHideResultPopup(const GameEvents::FireworksHideResultPopupEvent&) {
    // The item was moved under the festival, so closing the popup doesn't remove it and it is
    // destroyed here. It may already be gone, hence the check.
    if (auto* item = m_spinnerItem.Get()) Engine::GameObject::Destroy(item->gameObject());
    m_spinnerItem = nullptr;
}

void FireworksFestival::OnMultiplySpinnerBoost(const GameEvents::FireworksMultiplySpinnerBoostEvent& e) {
    MultiplySpinnerBoost(e.multiplier);
}

// Hands the purchase to an action with two parts: a check that can refuse, and the effect that
// applies the doubling. The boost changes in DoubleKeptBoost, not here.
void FireworksFestival::MultiplySpinnerBoost(int32_t multiplier) {
    if (!m_currencies) return;
    if (!m_actions) {
        BFTLogger::LogError(std::string(kTag) + " no player intents in this context: the boost is not doubled", "Gameplay");
        return;
    }
    // The lack popup may finish the doubling later: a festival gone by then sells nothing.
    const Engine::Ref<FireworksFestival> self(this);
    auto doubling = m_actions->DoubleSpinnerBoost(
        FIREWORKS_ID,
        [self] {
            if (!self) return Actions::ActionRefusal::Unavailable;
            // Bought once per launch: a second tap before the plate hides buys nothing.
            return self->PendingDoubled() ? Actions::ActionRefusal::AlreadyDone : Actions::ActionRefusal::None;
        },
        [self, multiplier] { self->DoubleKeptBoost(multiplier); });
    // A boost already doubled ends quietly here, before Attempt can take the purchase any further.
    if (doubling->Query().refusal == Actions::ActionRefusal::AlreadyDone) return;
    Actions::Attempt(doubling, m_currencies, "fireworks_multiply_spinner");
}

void FireworksFestival::DoubleKeptBoost(int32_t multiplier) {
    // The gems and the doubled boost of the kept launch change together and go in one save.
    const int32_t base = PendingBoost() > 0 ? PendingBoost() : m_incomeMultiplierBoost;
    UpdateIncomeMultiplierBoost(base * multiplier);
    if (auto* park = ParkRecord(); park && park->fireworksPendingBoost > 0) {
        park->fireworksPendingBoost = m_incomeMultiplierBoost;
        park->fireworksPendingDoubled = true;
    }
    if (auto* item = m_spinnerItem.Get()) item->SetBoost(m_incomeMultiplierBoost);
    EventManager::Instance().Raise(GameEvents::FireworksEnableResultPlateEvent{.enable = false});
    // Remembered for the launch event, which reports the boost from before the doubling.
    m_wasMultiplied = true;
    BFTLogger::Log(std::string(kTag) + " the boost is doubled to x" + std::to_string(m_incomeMultiplierBoost), "Gameplay");
    SaveLaunchStep(kKillDoubleUnsaved, kKillDoubleSaved);
}

// Starts the show from the result popup, or from OfferPendingLaunch when no item could be made.
// The order is fixed: restore the boost, report it, set the reload and the show's timer, add the
// booster, and only then clear the kept launch and save.
void FireworksFestival::OnFireworksRun(const GameEvents::FireworksRunEvent&) {
    // The kept launch is what runs: its boost, doubled or not.
    auto* park = ParkRecord();
    // Noted now because the record is cleared further down, while the save depends on whether a
    // launch was waiting at the start.
    const bool kept = park && park->fireworksPendingBoost > 0;
    if (kept) {
        UpdateIncomeMultiplierBoost(park->fireworksPendingBoost);
        m_wasMultiplied = park->fireworksPendingDoubled;
    }
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // The event carries the drawn boost and the doubled mark apart: a doubled x6 is reported as 3
    // with multiplied set.
    const int32_t reported = m_wasMultiplied ? m_incomeMultiplierBoost / 2 : m_incomeMultiplierBoost;
    EventManager::Instance().Raise(
        GameEvents::FireworksLaunch{.booster = reported,
                                    .cooldown = settings ? &settings->fireworksCooldown : nullptr,
                                    .serviceTime = ServiceTime(),
                                    .multiplied = m_wasMultiplied});
    // UpdateTimers: the reload counts again from now (the launch was counted already).
    m_wasMultiplied = false;
    UpdateTimerReload();
    // Before the booster, which takes its duration from this timer and does nothing if it isn't
    // active.
    UpdateTimerDuration();
    UpdateRevenueBoosterMultiplier();
    if (kept) {
        // The booster and the cleared launch go in one save: the disk holds the launch waiting or its show.
        park->fireworksPendingBoost = 0;
        park->fireworksPendingDoubled = false;
        SaveLaunchStep(kKillRunUnsaved, kKillRunSaved);
    }
    BindSkipPanel();
    BFTLogger::Log(std::string(kTag) + " the show runs for " + std::to_string(static_cast<int>(ServiceTime())) +
                       " s with boost x" + std::to_string(m_incomeMultiplierBoost), "Gameplay");
    // The boost has to be set by now; entering Running keeps it, and leaving Running resets it.
    StartShow();
}

// Continues a show after a restart or a return to the park. The active booster is the evidence
// that one was running, so without it nothing starts.
void FireworksFestival::CheckResumeFireworks() {
    const auto* booster = ActiveFireworksBooster();
    if (!booster || !booster->parkRevenueBooster) return;
    // The booster stores a float and the festival uses whole numbers; the fraction is dropped, so
    // 3.0 gives 3 and 2.9 gives 2.
    const int32_t boost = static_cast<int32_t>(std::trunc(booster->parkRevenueBooster->revenueMultiplier));
    if (m_fireworksTimer) m_fireworksTimer->ReplaceIncomeBoostTextComponent(boost);
    UpdateIncomeMultiplierBoost(boost);
    // Uses the booster's own end, not now plus the full length, so coming back doesn't make the
    // show longer.
    if (m_fireworksTimer) m_fireworksTimer->SetTimer(booster->expirationDate);
    BindSkipPanel();
    BFTLogger::Log(std::string(kTag) + " the show resumes with boost x" + std::to_string(boost), "Gameplay");
    StartShow();
}

// ---- the show ----

void FireworksFestival::StartShow() {
    ChangeState(FireworksState::Running);
    m_rocketPlayingFor = m_rocketAnimationSeconds;
    // A fresh record starts the bursts from the first point. A resumed show does the same, and its
    // timer may end it before all the volleys are played.
    m_show = Show{};
    m_show.running = true;
    auto* zone = m_container ? m_container->TryResolve<FireworksFestivalZone>() : nullptr;
    // The points are read once per show. Without a zone the list stays empty: TickShow then stops
    // the bursts, while the festival goes on running and gathering income.
    if (zone) m_show.points = zone->GetPositions();
}

// Plays the bursts in volleys, one burst at each point and then a pause. The wait is a running
// balance: frame time is taken off and the next interval added, so an overshoot isn't lost and a
// long frame can play several bursts.
void FireworksFestival::TickShow(float dt) {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    const float rate = settings ? settings->fireworksRate : 0.0f;
    // Stops the bursts only; the state, the timer and the income go on. A rate above zero also
    // proves that the settings exist, which the code below relies on.
    if (rate <= 0 || m_show.points.empty()) {
        m_show.running = false;
        return;
    }
    const float step = 1.0f / rate;
    m_show.wait -= dt;
    while (m_show.running && m_show.wait <= 0) {
        // The pause between volleys also sets their number: a rate of 0.5 gives a step of 2 s, and
        // a 60 s show gets 60 / 2 = 30 volleys.
        const int volleys = static_cast<int>(ServiceTime() / step);
        if (m_show.volley >= volleys) {
            m_show.running = false;
            return;
        }
        if (m_show.nextPoint < m_show.points.size()) {
            Burst(m_show.points[m_show.nextPoint++]);
            m_show.wait += Engine::Random::Range(settings->fireworksRateIntervalMin, settings->fireworksRateIntervalMax);
        } else {
            // All the points are done: the volley is counted here, and the next one starts at the
            // first point after the longer pause.
            m_show.nextPoint = 0;
            ++m_show.volley;
            m_show.wait += step;
        }
    }
}

void FireworksFestival::Burst(Engine::Vector2 point) {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    const float r = settings ? settings->fireworksZoneRadius : 0.0f;
    // Each axis is shifted on its own, so the spread is a square: around (4, 2) with a radius of
    // 0.5, x falls in 3.5 to 4.5 and y in 1.5 to 2.5.
    m_burstPosition = {point.x + Engine::Random::Range(-r, r), point.y + Engine::Random::Range(-r, r), 0};
    if (m_sounds) m_sounds->PlaySound("AmbientFireworkOneShoot");
    if (!m_effectTemplate) return;
    // Created without a parent and placed in world space, so the burst doesn't move with the
    // festival. The default one removes itself when its life is over.
    if (auto* go = m_effectTemplate->Instantiate(nullptr)) go->transform()->SetPosition(m_burstPosition);
}

// ---- collecting and unlocking ----

void FireworksFestival::OnCollectButton() {
    if (!m_currencies || !m_currencies->IsCurrentParkAvailable() || m_accumulatedIncome <= 0) return;
    // Copied because the pile is set to zero before the amount is written to the log.
    const int64_t amount = m_accumulatedIncome;
    // The pile is emptied only when the ledger took it: a stopped or finished
    // park keeps it, and its collect button, for later.
    if (!m_currencies->TakesParkIncome(Currencies::CurrencyReason::FireworksFestival)) {
        BFTLogger::Log(std::string(kTag) + " the park takes no income now; the pile of " + std::to_string(amount) +
                           " waits to be collected",
                       "Gameplay");
        return;
    }
    // The flag is a local read right after the call, so only a callback that runs before
    // ChangeCurrencyValue returns counts as payment.
    bool paid = false;
    m_currencies->ChangeCurrencyValue(m_currencies->CurrentPark().SoftCurrency(), amount,
                                      Currencies::CurrencyReason::FireworksFestival, [&paid] { paid = true; });
    if (!paid) {
        BFTLogger::LogWarning(std::string(kTag) + " the ledger refused the pile of " + std::to_string(amount) +
                                  "; it waits to be collected",
                              "Gameplay");
        return;
    }
    m_accumulatedIncome = 0;
    // The coins burst where the pile stood.
    static const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
    auto* pool = VFX::VFXPool::Instance();
    if (pool && templates && templates->goldCollectParticles.RuntimeKeyIsValid() && m_collectEffect)
        pool->PlayVFX(templates->goldCollectParticles.address(), m_collectEffect->transform(), true, 0);
    if (m_collectGroup) m_collectGroup->SetActive(false);
    // After the pile is zero, because OnCurrencyUIChange keeps the notification hidden while there
    // is income to collect.
    if (m_currencyUIChanger) m_currencyUIChanger->UpdateValue(true);
    if (m_sounds) m_sounds->PlaySound("UIgoldGet");
    BFTLogger::Log(std::string(kTag) + " collected " + std::to_string(amount), "Gameplay");
}

void FireworksFestival::Unlock() {
    // The selection is made before the action starts, so code that asks the session for the
    // building gets this one.
    if (auto* session = m_session.Get("FireworksFestival")) session->SetSelectedBuildingId(BuildingId());
    auto* actions = m_container ? m_container->TryResolve<Actions::IPlayerActions>() : nullptr;
    if (!actions || !m_currencies) {
        BFTLogger::LogError(std::string(kTag) + " no player intents in this context: the festival stays locked", "Gameplay");
        return;
    }
    // The unlock goes through its action, so the lack popup can finish it once the missing currency is bought.
    Actions::Attempt(actions->UnlockBuilding(BuildingId()), m_currencies, "fireworks_unlock");
}

void FireworksFestival::OnBuildingUnlocked(const GameEvents::BuildingUnlocked& e) {
    // The event comes for other buildings too, so the id is compared first.
    if (!e.building || e.building->id != BuildingId()) return;
    // From here IsLocked is false, and Update begins polling; the state leaves Locked at the first
    // poll.
    if (auto* record = FireworksBuildingData()) record->locked = false;
    if (m_unlockGroup) m_unlockGroup->SetActive(false);
    BFTLogger::Log(std::string(kTag) + " unlocked", "Gameplay");
}

// ---- other handlers ----

void FireworksFestival::OnDraggableTapped(const GameEvents::DraggableTapped& e) {
    // A tap counts only on this festival's own draggable, with taps on, the lock open and no
    // interface in front.
    if (!e.draggable || e.draggable != m_draggable || !m_tappable || IsLocked() || m_session.InterfaceActive("FireworksFestival")) return;
    if (auto* session = m_session.Get("FireworksFestival")) session->SelectBuilding(m_building);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

// An end date equal to now already counts as over, since UpdateState tests for strictly earlier,
// so the next poll can make the festival ready.
void FireworksFestival::ResetTimer() {
    const auto now = Now();
    if (auto* record = FireworksBuildingData()) record->buildDate = now;
    if (m_reloadTimer) m_reloadTimer->SetTimer(m_clock, now, true, 1.0f);
}

void FireworksFestival::OnBuildingTimerSkipped(const GameEvents::BuildingTimerSkipped& e) {
    if (e.buildingId == BuildingId()) ResetTimer();
}

void FireworksFestival::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    // An upgrade made while the effect is still playing doesn't restart it.
    if (e.buildingId != BuildingId() || !m_upgradeBurst.Finished()) return;
    if (m_upgradeBurst.Play(*this))
        if (auto* effect = m_upgradeBurst.Effect()) effect->transform()->SetLocalScale(m_upgradeEffectScale);
}

void FireworksFestival::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdateUnlockPriceColour(); }

void FireworksFestival::UpdateUnlockPriceColour() {
    if (!m_unlockPriceText || !m_currencies) return;
    // Strictly less, so a balance equal to the price shows as sufficient: 500 for a price of 500
    // is enough.
    const bool short_ = m_currencies->CurrentPark().GetCurrencyAmount(m_unlockCurrency) < m_unlockPrice;
    m_unlockPriceText->color = short_ ? m_notSufficientColor : m_sufficientColor;
    Engine::UI::SetOutline(m_unlockPriceText);  // the band keeps either colour readable on the plate
}

// Expansion may have activated the festival's ground, so the start check that gave up on an
// inactive object is run again.
void FireworksFestival::OnParkExpanded(const GameEvents::ParkExpanded&) { CheckIfCanStart(); }

void FireworksFestival::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    // Stops the timer only. The booster and a waiting launch stay, and the first-frame setup reads
    // them when a festival starts again.
    if (m_fireworksTimer) m_fireworksTimer->StopTimer();
}

// ---- the interface over the festival ----

void FireworksFestival::BuildInterface() {
    auto* canvasObject = Engine::UI::CreateUIObject("Canvas", transform());
    canvasObject->GetComponent<Engine::UI::RectTransform>()->Stretch();
    // Under the park's HUD (10), as every label that follows the park is.
    canvasObject->AddComponent<Engine::UI::Canvas>()->sortingOrder = 6;
    // Makes a group that follows the festival on screen at a height given in world units; a
    // positive dy is above it and a negative one below. It captures locals by reference, so it
    // must not be kept beyond this method.
    auto anchored = [&](const char* name, Engine::Vector2 size, float dy) {
        auto* go = Engine::UI::CreateUIObject(name, canvasObject->transform());
        go->GetComponent<Engine::UI::RectTransform>()->sizeDelta = size;
        auto* anchor = go->AddComponent<UIWidgets::WorldAnchoredElement>();
        anchor->m_anchor = gameObject();
        anchor->m_worldOffset = {0, dy, 0};
        return go;
    };
    auto button = [](const char* name, Engine::Transform* parent, const std::string& text) {
        auto b = Popups::BuildButton(name, parent, text, false);
        b.button->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {220, 80};
        return b;
    };
    auto* launch = anchored("Launch", {220, 80}, -1.8f);
    auto launchButton = button("LaunchButton", launch->transform(), Tr(TextKeys::FIREWORKS_FESTIVAL_BUTTON_LAUNCH));
    Popups::Localize(launchButton.label, TextKeys::FIREWORKS_FESTIVAL_BUTTON_LAUNCH);  // follows the settings' language button
    m_launchButton = launchButton.button;
    m_launchText = launchButton.label ? launchButton.label->gameObject() : nullptr;
    m_launchGlow = Engine::UI::CreateUIObject("Glow", launch->transform());
    m_launchGlow->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {240, 100};
    m_launchGlow->AddComponent<Engine::UI::Image>()->color = Engine::Color(1, 0.9f, 0.3f, 0.35f);
    // The first sibling is drawn first, which puts the glow behind the button created before it.
    m_launchGlow->transform()->SetSiblingIndex(0);
    m_launchGlow->SetActive(false);
    m_launchButton->gameObject()->SetActive(false);
    // Shares the launch button's place; UpdateVisuals shows one or the other, not both.
    auto* ads = anchored("Ads", {220, 80}, -1.8f);
    auto adsButton = button("AdsButton", ads->transform(), Tr(TextKeys::FIREWORKS_FESTIVAL_BUTTON_LAUNCH) + " ▶");
    m_adsButton = adsButton.button;
    // The label is a translated text plus a symbol, so the plain Localize used for the launch
    // button would lose the symbol; this callback rebuilds the whole string when the language
    // changes.
    if (auto* label = adsButton.label)
        Popups::FollowLanguage(label->gameObject(), [label] { label->SetText(Tr(TextKeys::FIREWORKS_FESTIVAL_BUTTON_LAUNCH) + " ▶"); });
    m_adsButton->gameObject()->SetActive(false);

    m_unlockGroup = anchored("Unlock", {220, 80}, -1.8f);
    // The label starts empty because CheckIfCanStart fills it with the price.
    auto unlock = button("UnlockButton", m_unlockGroup->transform(), "");
    m_unlockButton = unlock.button;
    m_unlockPriceText = unlock.label;
    m_unlockGroup->SetActive(false);

    m_reloadTimerRoot = anchored("Reload", {230, 64}, 1.9f);
    m_reloadTimerRoot->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.12f, 0.12f, 0.18f, 0.85f);
    auto* reloadText = Engine::UI::CreateUIObject("Text", m_reloadTimerRoot->transform());
    reloadText->GetComponent<Engine::UI::RectTransform>()->Stretch();
    auto* text = reloadText->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = 36;
    m_reloadTimer = reloadText->AddComponent<UIWidgets::TimerElement>();
    m_reloadTimer->m_text = text;
    m_reloadTimerRoot->SetActive(false);

    // The skip panel floats under the festival while it reloads.
    auto* skip = anchored("SkipPanel", {360, 150}, -3.4f);
    skip->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.12f, 0.12f, 0.18f, 0.85f);
    m_skipTimer = ParkBuildings::SkipTimer::BuildOn(*skip);
    skip->SetActive(false);

    m_collectGroup = anchored("Collect", {240, 140}, 2.2f);
    m_collectCurrencyItem = Currencies::CurrencyItem::Build(m_collectGroup->transform(), Currencies::CurrencyType::Soft, true,
                                                            Currencies::CurrencyIconPosition::Left);
    if (auto* r = m_collectCurrencyItem->GetComponent<Engine::UI::RectTransform>()) r->anchoredPosition = {0, 40};
    auto collect = button("CollectButton", m_collectGroup->transform(), Tr(TextKeys::BUTTON_COLLECT));
    collect.button->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, -30};
    Popups::Localize(collect.label, TextKeys::BUTTON_COLLECT);
    m_collectButton = collect.button;
    m_collectGroup->SetActive(false);
    // Made only if none was assigned. Its height matches the collect group's offset of 2.2, so the
    // coins appear where the pile was shown.
    if (!m_collectEffect) {
        m_collectEffect = Engine::GameObject::Create("CollectEffect", transform());
        m_collectEffect->transform()->SetLocalPosition({0, 2.2f, 0});
    }
}

}  // namespace Bustlefield::ParkFeatures

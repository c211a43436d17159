/*
 * Takes one park building from renovation through launch, show and cooldown, then back to ready.
 * The start dates kept in the park's data are the lasting record: Start reads them to resume after
 * a reload, and the checks compare them with the server timer. Control moves mostly through
 * events: a SubscriptionRequest raised here comes back to this building's own handler, which sets
 * the state, and each state set is announced so that other show buildings wait or become ready.
 * The dates and m_cooldownFinishDate must therefore be written before the requests are raised.
 */
#include "Game/park_features/bigshow/BigShow.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Animator.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include <algorithm>

#include "Engine/Core/Random.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/park_features/bigshow/BigShowConstants.h"
#include "Game/park_features/bigshow/BigShowSphereCaster.h"
#include "Game/park_features/bigshow/BigShowsManager.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/services/localization/Localization.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::ParkFeatures {

using VEventManager::EventManager;
using Visitors::VisitorGeneric;

namespace {
constexpr const char* kTag = "BigShow";
// The cooldown while launches stay under the day's limit: the show can run again this long after it ends.
constexpr float kShortCooldownSeconds = 10.f;
// The developers' commands end a show or a cooldown this soon.
constexpr float kForcedEndSeconds = 5.f;
constexpr float kRewardsCameraZoom = 40.f;
const Engine::Vector3 kRewardsCameraOffset{0, 10, 0};

// Creates the optional list on first use and appends the value only when it is not there yet, so
// repeated launches leave one entry per building.
template <class T>
void AddOnce(Progress::List<T>& list, const T& value) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), value) == list->end()) list->push_back(value);
}

// Fills every {0} and then every {1}: "{0}% {1}" with "50" and "done" gives "50% done".
std::string Format(std::string format, const std::string& a0, const std::string& a1 = {}) {
    for (auto [key, value] : {std::pair<std::string, std::string>{"{0}", a0}, {"{1}", a1}})
        for (size_t at; (at = format.find(key)) != std::string::npos;) format.replace(at, key.size(), value);
    return format;
}
}  // namespace

void BigShow::Construct(Clock::IServerTimerManager* serverTimerManager, ::Config* config,
                        Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBigShowsManager* bigShowsManager) {
    m_serverTimerManager = serverTimerManager;
    m_config = config;
    m_playerCurrencyManager = playerCurrencyManager;
    m_bigShowsManager = bigShowsManager;
}

// The advertisement service is optional, unlike the dependencies passed to Construct: m_ads may be
// null, and OnAdButtonTapped then logs an error and shows nothing.
void BigShow::InjectFrom(Engine::DI::Container& container) {
    Injectable<Building>::InjectFrom(container);
    container.Inject(this);
    m_ads = container.TryResolve<Shops::IAdsService>();
}

// ---- properties ----

Progress::ParkData* BigShow::ParkData() const { return m_bigShowsManager ? m_bigShowsManager->ParkData() : nullptr; }

// Setting isRenovated switches this from the renovation module to the improvement module, and with
// it the level, maximum, stat value and upgrade cost looked up through it. Code that displays any
// of these has to run after the flag is set.
std::string BigShow::CurrentModuleId() const {
    return Id() + (isRenovated ? BigShowConstants::IMPROVEMENT_MODULE_ENDING : BigShowConstants::RENOVATION_MODULE_ENDING);
}

int32_t BigShow::CurrentModuleLevel() const {
    const auto* park = ParkData();
    return park ? park->GetModuleLevel(Id(), CurrentModuleId()) : 0;
}

int32_t BigShow::CurrentModuleMaxLevel() const {
    const auto* park = ParkData();
    return park ? park->GetModuleMaxLevelByStats(Id(), CurrentModuleId()) : 0;
}

// The level picks an entry of the module's stat values and is held within the list: with five
// values, level 7 reads index 4 and a negative level reads index 0. A missing module or an empty
// list gives 0.
int32_t BigShow::CurrentModuleStatValue() const {
    const auto module = m_buildingsManager ? m_buildingsManager->GetModule(CurrentModuleId()) : nullptr;
    if (!module || module->statValues().empty()) return 0;
    const auto& values = module->statValues();
    const int32_t level = std::clamp<int32_t>(CurrentModuleLevel(), 0, static_cast<int32_t>(values.size()) - 1);
    return values[static_cast<size_t>(level)];
}

// These four read as 0 without a configuration row; Start returns early in that case, before it
// restores a show or cooldown.
int32_t BigShow::BigShowStartingNotes() const { return Config() ? Config()->startingNotesOnSequence : 0; }
int32_t BigShow::BigShowMaxNotes() const { return Config() ? Config()->maxNotesOnSequence : 0; }
float BigShow::ShowDuration() const { return Config() ? Config()->showDuration.secondsValue : 0.f; }
float BigShow::ShowCooldown() const { return Config() ? Config()->showCooldown.secondsValue : 0.f; }

// Without a server timer this is the earliest date, so the time elapsed since a stored start is
// negative and no show or cooldown counts as over.
Engine::DateTime BigShow::Now() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime::MinValue();
}

bool BigShow::AdsRemoved() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Ads().remove_ads_purchased;
}

// The free first launch belongs to each building separately and lasts until StartShow adds its id
// to bigShowsStarted. Once ads are removed, every launch is free whatever the configuration says.
bool BigShow::LaunchIsFree() const {
    const auto* park = ParkData();
    const bool firstFree = Config() && Config()->firstFree && !(park && Progress::ListContains(park->bigShowsStarted, Id()));
    return AdsRemoved() || firstFree;
}

void BigShow::Save(const std::string& reason) {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Save(reason, false);
}

// ---- engine hooks ----

void BigShow::Awake() {
    Building::Awake();
    BuildAnimatorController();
}

// Idle without a clip, the opening once and then the running show in a loop; the
// end trigger brings any state back to idle. A scene's own controller is kept.
void BigShow::BuildAnimatorController() {
    if (!m_animator || m_animator->runtimeAnimatorController()) return;
    // A clip that cannot be loaded is logged and becomes null. Its state is added all the same, so
    // Play and the transitions still find it by name.
    auto clip = [this](const std::string& address) -> std::shared_ptr<Engine::AnimationClip> {
        if (!address.empty() && Engine::SceneKinds::EnsureClipEntry(address))
            if (auto c = Engine::Assets::LoadNow<Engine::AnimationClip>(address)) return c;
        BFTLogger::LogError("the show building \"" + Id() + "\" has no clip at \"" + address + "\"; its state only waits", kTag);
        return nullptr;
    };
    auto controller = std::make_shared<Engine::AnimatorController>("BigShow");
    controller->AddState("Idle");
    controller->AddState(kOpeningAnim, clip(m_openingClip));
    controller->AddState(kShowAnim, clip(m_showClip));
    controller->SetDefaultState("Idle");
    controller->AddParameter(kShowFinishedTrigger, Engine::AnimatorControllerParameterType::Trigger);
    // With an exit time of 1 the opening plays through once and the running show follows without
    // any trigger.
    auto& opened = controller->AddTransition(kOpeningAnim, kShowAnim);
    opened.hasExitTime = true;
    opened.exitTime = 1;
    controller->AddAnyStateTransition("Idle", {{.mode = Engine::AnimatorConditionMode::If, .parameter = kShowFinishedTrigger, .threshold = 0}});
    m_animator->SetController(controller);
}

void BigShow::PlayState(const char* state) {
    if (!m_animator || !m_animator->runtimeAnimatorController()) return;
    // An end heard while idle must not cut the next show short.
    m_animator->ResetTrigger(kShowFinishedTrigger);
    m_animator->Play(state);
}

std::string BigShow::AnimatorState() const {
    if (!m_animator || !m_animator->runtimeAnimatorController()) return {};
    return m_animator->GetCurrentAnimatorStateInfo().name;
}

void BigShow::OnEnable() {
    Building::OnEnable();
    // A non-empty set means this building is already listening; going on would register every
    // handler a second time.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen(this, &BigShow::OnBigShowSectionReward);
    m_subscriptions.Listen(this, &BigShow::OnBigShowMultiplierReward);
    m_subscriptions.Listen(this, &BigShow::OnRewardVFXFinished);
    m_subscriptions.Listen(this, &BigShow::OnBuildingUpgraded);
    m_subscriptions.Listen(this, &BigShow::OnSubscriptionRequest);
    m_subscriptions.Listen(this, &BigShow::OnSubscriptionExpired);
    m_subscriptions.Listen(this, &BigShow::OnItemPurchased);
    m_subscriptions.Listen(this, &BigShow::OnForceRenovation);
    m_subscriptions.Listen(this, &BigShow::OnForceReduceCooldown);
    m_subscriptions.Listen(this, &BigShow::OnForceShowEnd);
    m_subscriptions.Listen(this, &BigShow::OnShowStarted);
    m_subscriptions.Listen(this, &BigShow::OnShowFinished);
    m_subscriptions.Listen(this, &BigShow::OnCurrencyChanged);
    m_subscriptions.Listen(this, &BigShow::OnBigShowStateModified);
    if (m_bigShowSphereCaster) {
        m_bigShowSphereCaster->EnterTriggered = [this](VisitorGeneric* v) { OnVisitorEnter(v); };
        m_bigShowSphereCaster->ExitTriggered = [this](VisitorGeneric* v) { OnVisitorExit(v); };
    }
}

void BigShow::OnDisable() {
    Building::OnDisable();
    m_upgradeBurst.Cancel();
    m_rewardsPopUpComing = false;  // its routine stops with the object
    m_subscriptions.Clear();
    if (m_bigShowSphereCaster) {
        m_bigShowSphereCaster->EnterTriggered = nullptr;
        m_bigShowSphereCaster->ExitTriggered = nullptr;
    }
    // The exit callback is gone by now, so visitors still listed would never be reported as
    // leaving; this hides their notes and empties the list.
    ClearAllVisitors();
}

void BigShow::Start() {
    Building::Start();
    if (!Config()) {
        BFTLogger::LogError("the show building \"" + Id() + "\" has no configuration row; it stays idle", kTag);
        return;
    }
    if (m_bigShowSphereCaster) m_bigShowSphereCaster->SetOverlapRadius(Config()->auraRadius);
    // The first frame only restores what the save holds: its state sets save nothing new.
    m_inFirstFrame = true;
    // Must come before the state is chosen, because it sets isRenovated from the saved sections
    // and the first branch below tests it.
    RecoverProgress();
    // The show is checked before the cooldown because a launch stores both dates, and a running
    // show would otherwise pass for one on cooldown. A show that ended in the meantime has its
    // date cleared by the first check, and the second then decides between the cooldown and Ready.
    if (!isRenovated)
        SetBigShowState(ShowStates::WaitingForRenovation);
    else if (IsThisShowRunning())
        ResumeThisShow();
    else if (IsThisShowOnCooldown())
        ResumeThisShowCooldown();
    else
        SetBigShowState(ShowStates::Ready);
    // Lowered before the pending notice is handled, so that the state change it causes is saved.
    m_inFirstFrame = false;
    CheckIfPendingPopup();
    ToggleUpgradeNotification();
    BFTLogger::Log("the show building \"" + Id() + "\" is up in state " + std::to_string(static_cast<int>(m_showStatus)), kTag);
}

// ---- the show cycle ----

bool BigShow::IsThisShowRunning() {
    // More than a query: once the duration has passed, this asks for the rewards popup and has the
    // stored start cleared, so calling it can end the show. With a duration of 60 seconds, 59
    // elapsed still counts as running and 60 does not. No stored start means no show.
    auto* park = ParkData();
    const auto* start = park && park->bigShowDate ? park->bigShowDate->TryGet(ShowSubscriptionString()) : nullptr;
    if (!start) return false;
    if ((Now() - *start).TotalSeconds() >= ShowDuration()) {
        ShowRewardsPopUp();
        m_bigShowsManager->ClearShowData(ShowSubscriptionString());
        return false;
    }
    return true;
}

bool BigShow::IsThisShowOnCooldown() {
    auto* park = ParkData();
    const auto* start = park && park->bigShowDate ? park->bigShowDate->TryGet(CooldownSubscriptionString()) : nullptr;
    if (!start) return false;
    // The cooldown entry normally holds the show's start, not its end, so the duration is added: a
    // 60 second show with a 300 second cooldown is over 360 seconds after that date. An elapsed
    // entry is cleared here too.
    if ((Now() - *start).TotalSeconds() >= ShowCooldown() + ShowDuration()) {
        m_bigShowsManager->ClearCooldownData(CooldownSubscriptionString());
        return false;
    }
    return true;
}

// Call only after IsThisShowRunning has returned true, since the stored date is read without a
// check. It enters the running animation directly, skipping the opening. Of the two requests
// below, this building's handler answers the first with OnShow and passes over the second, because
// the show is still running.
void BigShow::ResumeThisShow() {
    const Engine::DateTime start = *ParkData()->bigShowDate->TryGet(ShowSubscriptionString());
    const Engine::DateTime end = start.AddSeconds(ShowDuration());
    m_cooldownFinishDate = end.AddSeconds(ShowCooldown());
    PlayState(kShowAnim);
    m_visitorsInsideShow.clear();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::SubscriptionRequest{.date = end, .subscription = m_showSubscription});
    bus.Raise(GameEvents::SubscriptionRequest{.date = m_cooldownFinishDate, .subscription = m_cooldownSubscription});
    bus.Raise(SetShowTimer{.serverTimerManager = m_serverTimerManager, .finishDate = end});
    bus.Raise(StartMusicMinigame{
        .bigShow = this, .musicalNotesSettings = &m_musicalNotesSettings, .easyShow = ParkData()->isFirstShow});
}

// Needs the stored date that IsThisShowOnCooldown has just confirmed. The state itself changes
// when the request comes back to OnSubscriptionRequest, which is why the finish date is set first.
void BigShow::ResumeThisShowCooldown() {
    const Engine::DateTime start = *ParkData()->bigShowDate->TryGet(CooldownSubscriptionString());
    m_cooldownFinishDate = start.AddSeconds(ShowCooldown() + ShowDuration());
    EventManager::Instance().Raise(
        GameEvents::SubscriptionRequest{.date = m_cooldownFinishDate, .subscription = m_cooldownSubscription});
    SetCooldownCountdown(m_cooldownFinishDate);
}

// Changes only whether the buttons react to taps; whether they are visible is decided in
// SetBigShowState and ShowTutorialArrow.
void BigShow::SetButtons(bool enabled) {
    m_buttonsEnabled = enabled;
    for (auto* button : {m_launchButton, m_adButton}) {
        auto* b = button ? button->GetComponent<BigShowButton>() : nullptr;
        if (b) b->SetTappable(enabled);
    }
}

// The one place where the state changes: it brings the buttons, the visitor area, the timer and
// the music into line, then announces the state to the other show buildings and saves. Before
// passing OnCooldown, set m_cooldownFinishDate, as the countdown starts from it.
void BigShow::SetBigShowState(ShowStates newState) {
    m_showStatus = newState;
    // While the tutorial arrow is up, the buttons stay as ShowTutorialArrow set them.
    if (!isFirstShowEver) {
        const bool free = LaunchIsFree();
        const bool cooling = newState == ShowStates::OnCooldown;
        if (m_launchButton) m_launchButton->SetActive(free && !cooling && isRenovated);
        if (m_adButton) m_adButton->SetActive(!free && !cooling && isRenovated);
        // A visible button may still be locked: tapping needs the Ready state and no show running
        // anywhere in the park. A building that waits for another's show therefore keeps its
        // button on screen but inactive.
        SetButtons(!(m_bigShowsManager && m_bigShowsManager->IsABigShowRunning()) && newState == ShowStates::Ready);
    }
    if (m_bigShowSphereCaster) m_bigShowSphereCaster->ToggleBehaviour(newState == ShowStates::OnShow);
    if (m_showCooldownTimer) m_showCooldownTimer->SetActive(newState == ShowStates::OnCooldown);
    if (newState == ShowStates::OnCooldown) SetCooldownCountdown(m_cooldownFinishDate);
    auto& bus = EventManager::Instance();
    if (newState == ShowStates::OnShow) bus.Raise(GameEvents::MusicRequest{.playlist = m_playlistName});
    bus.Raise(GameEvents::BigShowStateModified{.bigShowId = Id(), .toState = newState});
    if (!m_inFirstFrame) Save("C");
}

// Starts only from Ready and only while no other show runs; any other call is logged and changes
// nothing. The flag tells whether an advertisement was watched for this launch, which affects the
// day's count, the events raised and the reported source.
void BigShow::StartShow(bool fromAds) {
    auto* park = ParkData();
    if (!park || !m_playerService) return;
    if (m_showStatus != ShowStates::Ready || m_bigShowsManager->IsABigShowRunning()) {
        BFTLogger::LogWarning("the show \"" + Id() + "\" cannot start now");
        return;
    }
    const Engine::DateTime start = Now();
    const Engine::DateTime end = start.AddSeconds(ShowDuration());
    // Read before AddOnce records the id below; afterwards every launch would look like a repeat.
    const bool firstLaunch = !Progress::ListContains(park->bigShowsStarted, Id());
    auto& progress = m_playerService->Progress();
    // Launches with ads removed count like watched ones, while a free first launch does not. The
    // count must rise before StartCooldown, which compares it with the limit.
    if (fromAds || AdsRemoved()) {
        ++progress.watchAdBigShowCount;
        progress.watchAdBigShowDateTime = m_serverTimerManager->GetCurrentDateTime().Date();
    }
    if (!park->bigShowDate) park->bigShowDate.emplace();
    // StartCooldown reads this date back, and its request makes the handler ask whether the show
    // is running. With the date already stored the answer is yes, so the building does not fall
    // into OnCooldown at launch.
    park->bigShowDate->insert_or_assign(ShowSubscriptionString(), start);
    AddOnce(park->bigShowsStarted, Id());
    AddOnce(park->enabledShow, Id());
    StartCooldown();
    PlayState(kOpeningAnim);
    m_visitorsInsideShow.clear();
    auto& bus = EventManager::Instance();
    // Reports a launch that went without an advertisement. With ads kept, the free first launch is
    // left out; with ads removed, the first launch is reported too.
    if (!fromAds && (AdsRemoved() || !(Config()->firstFree && firstLaunch))) bus.Raise(GameEvents::AdFreeWatchEvent());
    // Raised ahead of the show's request: where OnShowStarted hides the tutorial arrow, it also
    // clears isFirstShowEver, and the OnShow state that follows can then update the buttons again.
    bus.Raise(GameEvents::ShowStarted{.showSubscriptionId = m_showSubscription, .source = fromAds ? "ads" : "free"});
    bus.Raise(GameEvents::SubscriptionRequest{.date = end, .subscription = m_showSubscription});
    bus.Raise(StartMusicMinigame{
        .bigShow = this, .musicalNotesSettings = &m_musicalNotesSettings, .easyShow = park->isFirstShow});
    bus.Raise(SetShowTimer{.serverTimerManager = m_serverTimerManager, .finishDate = end});
    bus.Raise(GameEvents::BigShowScreenPressedEvent{
        .bigShowId = Id(), .result = "launch", .valueRenovate = 100, .valueImprove = CurrentModuleStatValue()});
    BFTLogger::Log("the show \"" + Id() + "\" started (" + (fromAds ? "ads" : "free") + ")", kTag);
}

void BigShow::StartCooldown() {
    auto* park = ParkData();
    const Engine::DateTime start = *park->bigShowDate->TryGet(ShowSubscriptionString());
    // With a limit of 3, a launch that brings the count to 2 gets the short cooldown: a 60 second
    // show is ready again 70 seconds after its start. At 3 the building waits until the next
    // midnight of the UTC clock, so a start at 15:30 ends its cooldown at 00:00 the following day.
    if (m_playerService->Progress().watchAdBigShowCount < Qn::GlobalDate::checkNetData.watchAdBigShowCount)
        m_cooldownFinishDate = start.AddSeconds(ShowDuration() + kShortCooldownSeconds);
    else
        m_cooldownFinishDate = start.AddDays(1).Date();
    park->bigShowDate->insert_or_assign(CooldownSubscriptionString(), start);
    EventManager::Instance().Raise(
        GameEvents::SubscriptionRequest{.date = m_cooldownFinishDate, .subscription = m_cooldownSubscription});
    SetCooldownCountdown(m_cooldownFinishDate);
}

// One routine serves every countdown. It reads the target afresh on each pass, so while it runs a
// new date only has to be stored. An inactive object keeps the date but starts no routine.
void BigShow::SetCooldownCountdown(Engine::DateTime date) {
    m_countdownTarget = date;
    if (m_countdownRunning || !gameObject()->activeInHierarchy()) return;
    m_countdownRunning = true;
    StartCoroutine(CooldownCountdownRoutine());
}

Engine::Routine BigShow::CooldownCountdownRoutine() {
    // Refreshed once a real-time second, as the clock ticks.
    while (true) {
        // Held at zero, so a target already passed does not show a negative time.
        const double left = std::max(0.0, (m_countdownTarget - Now()).TotalSeconds());
        m_cooldownText = TimeFormatter::ShortFormat(left);
        co_await Engine::Wait::SecondsRealtime(1.f);
    }
}

void BigShow::CheckIfPendingPopup() {
    if (!m_bigShowsManager || m_bigShowsManager->WaitingSubscription() != ShowSubscriptionString()) return;
    // Emptied before the event is raised so the notice is used once. The event then reaches
    // OnShowFinished, which ends the show as if it had finished in play.
    m_bigShowsManager->SetWaitingSubscription("");
    EventManager::Instance().Raise(GameEvents::ShowFinished{.showSubscriptionId = m_showSubscription});
}

void BigShow::OnAdButtonTapped() {
    // The callback may arrive after this building is gone; the reference lets it find that out,
    // where a captured this would dangle.
    Engine::Ref<BigShow> self(this);
    if (!m_ads) {
        BFTLogger::LogError(std::string("[BigShow] no advertisement service: the ") + BigShowConstants::AD_PLACEMENT +
                            " ad is not shown");
        return;
    }
    m_ads->OpenAD(BigShowConstants::AD_PLACEMENT, [self] {
        if (self) self->StartCoroutine(self->StartDelayedShow());
    });
}

// The launch waits for the next frame instead of running inside the advertisement's callback.
Engine::Routine BigShow::StartDelayedShow() {
    co_await Engine::Wait::NextFrame();
    StartShow(true);
}

void BigShow::SetTappable(bool tappable) {
    m_notTappable = !tappable;
    if (auto* draggable = GetComponent<BigShowDraggable>()) draggable->SetTappable(tappable);
}

void BigShow::ShowRewardsPopUp() {
    // A show that ended while the player was away is met twice at the park's
    // start (its elapsed date and the manager's pending notice): one end, one popup.
    if (m_rewardsPopUpComing || !gameObject()->activeInHierarchy()) return;
    m_rewardsPopUpComing = true;
    StartCoroutine(ShowRewardsPopUpCo());
}

Engine::Routine BigShow::ShowRewardsPopUpCo() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{
        .pos = transform()->position() - kRewardsCameraOffset, .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = kRewardsCameraZoom});
    co_await Engine::Wait::Seconds(1.f);
    const auto* park = ParkData();
    auto* current = m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().currentParkData.get() : nullptr;
    // The progress's current park is preferred and the manager's park is the fallback; with
    // neither, the currency is 0. One is added to the combos, so 4 combos pass on 5 and none pass
    // on 1.
    const auto* totals = current ? current : park;
    Rewards::BigShowRewards rewards{totals ? totals->bigShowTotalCurrency : 0, (totals ? totals->bigShowTotalCombos : 0) + 1};
    // Lowered before the popup is requested, so the end of a later show can ask for its own.
    m_rewardsPopUpComing = false;
    bus.Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::BigShowRewardsPopUp,
                                 .force = false,
                                 .reason = Popups::PopupReason::BigShows,
                                 .metadata = Popups::MakeMetadata({{Rewards::BigShowRewardsPopUp::REWARDS, rewards}})});
}

// ---- visitors in the show's area ----

void BigShow::OnVisitorEnter(VisitorGeneric* visitor) {
    // A visitor who already has this building among the visits is ignored, so walking out and in
    // again neither lists the visitor twice nor gives a second chance to sing.
    if (!visitor || visitor->HasVisited(GetUniqueId())) return;
    m_visitorsInsideShow.emplace_back(visitor);
    visitor->AddVisit(GetUniqueId());
    TryMakeVisitorSing(visitor);
}

void BigShow::TryMakeVisitorSing(VisitorGeneric* visitor) {
    // 0 to 100 inclusive: a probability of 0 still sings on a draw of 0.
    const int32_t r = Engine::Random::Range(0, 101);
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    auto* mood = visitor->GetMood();
    // A visitor without a mood counts as None. The emotions listed in the settings rule out
    // singing whatever the draw; without settings nobody is ruled out.
    const auto critical = mood ? mood->GetCriticalState() : Visitors::EmotionCriticalState::None;
    if (settings) {
        const auto& excluded = settings->bigShowCriticalEmotions;
        if (std::find(excluded.begin(), excluded.end(), critical) != excluded.end()) return;
    }
    // A probability of 40 succeeds on draws 0 to 40, which is 41 of the 101 possible values.
    if (Config() && Config()->singProbability >= static_cast<float>(r))
        EventManager::Instance().Raise(GameEvents::MakeVisitorSing{.visitor = visitor});
}

void BigShow::OnVisitorExit(VisitorGeneric* visitor) {
    if (!visitor) return;
    std::erase_if(m_visitorsInsideShow, [visitor](const auto& r) { return r.Get() == visitor; });
    visitor->HideMusicalNote(false);
}

void BigShow::ClearAllVisitors() {
    // Each entry is taken off the list before OnVisitorExit runs, because that call erases from
    // the same list. References whose visitor no longer exists are dropped without a call.
    while (!m_visitorsInsideShow.empty()) {
        auto* v = m_visitorsInsideShow.back().Get();
        m_visitorsInsideShow.pop_back();
        if (v) OnVisitorExit(v);
    }
    m_visitorsInsideShow.clear();
}

// ---- event handlers ----

void BigShow::OnSubscriptionRequest(const GameEvents::SubscriptionRequest& e) {
    // This building's own requests drive its state. A launch asks for the cooldown too, so that
    // request counts only when the show is not running; otherwise it would replace OnShow.
    if (e.subscription == m_showSubscription)
        SetBigShowState(ShowStates::OnShow);
    else if (e.subscription == m_cooldownSubscription && !IsThisShowRunning())
        SetBigShowState(ShowStates::OnCooldown);
}

// Only the end of the cooldown is handled here; the end of the show arrives as ShowFinished. The
// stored date is cleared first, so that later checks no longer find a cooldown.
void BigShow::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    if (e.subscription != m_cooldownSubscription) return;
    m_bigShowsManager->ClearCooldownData(CooldownSubscriptionString());
    SetBigShowState(m_bigShowsManager->IsABigShowRunning() ? ShowStates::WaitingForOtherShowToFinish : ShowStates::Ready);
}

void BigShow::OnShowFinished(const GameEvents::ShowFinished& e) {
    if (e.showSubscriptionId == m_showSubscription) {
        ClearAllVisitors();
        SetBigShowState(ShowStates::OnCooldown);
        if (m_animator && m_animator->runtimeAnimatorController()) m_animator->SetTrigger(kShowFinishedTrigger);
        ShowRewardsPopUp();
        BFTLogger::Log("the show \"" + Id() + "\" finished", kTag);
        return;
    }
    // Another building's show has ended, so the buttons unlock here unless this building is still
    // cooling down.
    if (!IsThisShowOnCooldown()) SetButtons(true);
}

void BigShow::OnShowStarted(const GameEvents::ShowStarted&) {
    // Applies to a show started by any building, as only one can run at a time.
    SetButtons(false);
    auto* park = ParkData();
    if (!park) return;
    if (!park->bigShowLaunched && park->firstBigShowRenovated.value_or("") == Id()) ShowTutorialArrow(false);
    park->bigShowLaunched = true;
}

// Answers only OnShow and OnCooldown from other buildings, and replies with the waiting state or
// Ready. Those replies are announced as well, but match neither case, so the buildings do not keep
// setting each other off.
void BigShow::OnBigShowStateModified(const GameEvents::BigShowStateModified& e) {
    if (e.bigShowId == Id()) return;
    if (e.toState == ShowStates::OnShow && !IsThisShowOnCooldown())
        SetBigShowState(ShowStates::WaitingForOtherShowToFinish);
    else if (e.toState == ShowStates::OnCooldown && m_showStatus == ShowStates::WaitingForOtherShowToFinish)
        SetBigShowState(ShowStates::Ready);
}

void BigShow::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    using Shops::Purchase;
    switch (e.purchaseId) {
        case Purchase::OfferNoAds:
        case Purchase::OfferNoAdsCheap:
        case Purchase::NoAds_CheapCheap_iOS:
        case Purchase::NoAds_CheapSupercheap_iOS:
        case Purchase::NoAds_Supercheap_iOS:
            if (m_launchButton) m_launchButton->SetActive(true);
            if (m_adButton) m_adButton->SetActive(false);
            break;
        default: break;
    }
}

void BigShow::OnForceReduceCooldown(const GameEvents::ForceReduceCooldown&) {
    if (!IsThisShowOnCooldown() || IsThisShowRunning()) return;
    auto& bus = EventManager::Instance();
    bus.Raise(
        GameEvents::SubscriptionCancel{.subscription = m_cooldownSubscription, .id = CooldownSubscriptionString()});
    const Engine::DateTime soon = Now().AddSeconds(kForcedEndSeconds);
    // Moves the stored start back so that the normal check ends the cooldown at the forced time.
    // With a 60 second show and a 300 second cooldown, the new start lies 355 seconds ago and 5 of
    // the 360 remain.
    ParkData()->bigShowDate->insert_or_assign(CooldownSubscriptionString(), soon.AddSeconds(-(ShowDuration() + ShowCooldown())));
    m_cooldownFinishDate = soon;
    bus.Raise(GameEvents::SubscriptionRequest{.date = m_cooldownFinishDate, .subscription = m_cooldownSubscription});
    Save("C");
}

void BigShow::OnForceShowEnd(const GameEvents::ForceShowEnd&) {
    if (!IsThisShowRunning()) return;
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::SubscriptionCancel{.subscription = m_showSubscription, .id = ShowSubscriptionString()});
    bus.Raise(
        GameEvents::SubscriptionCancel{.subscription = m_cooldownSubscription, .id = CooldownSubscriptionString()});
    const Engine::DateTime soon = Now().AddSeconds(kForcedEndSeconds);
    auto& dates = *ParkData()->bigShowDate;
    // Backdates the show so that its full duration is reached at the forced end: a 60 second show
    // now appears to have started 55 seconds ago. This comes before the requests below, whose
    // handler checks whether the show is still running.
    dates.insert_or_assign(ShowSubscriptionString(), soon.AddSeconds(-ShowDuration()));
    dates.insert_or_assign(CooldownSubscriptionString(), soon);
    m_cooldownFinishDate = soon.AddSeconds(ShowCooldown() + kForcedEndSeconds);
    bus.Raise(SetShowTimer{.serverTimerManager = m_serverTimerManager, .finishDate = soon});
    bus.Raise(GameEvents::SubscriptionRequest{.date = soon, .subscription = m_showSubscription});
    bus.Raise(GameEvents::SubscriptionRequest{.date = m_cooldownFinishDate, .subscription = m_cooldownSubscription});
    SetCooldownCountdown(m_cooldownFinishDate);
    Save("C");
}

// ---- renovation and improvement ----

int32_t BigShow::GetSectionsRestored() {
    auto* park = ParkData();
    if (!park) return 0;
    if (!park->bigShowProgress) park->bigShowProgress.emplace();
    if (!park->bigShowProgress->contains(Id())) {
        // A save that only knew the percentage: one section per 25 %.
        const int32_t percentage = CurrentModuleStatValue();
        // Whole sections only, as the division rounds down: 75 gives 3 and 90 also gives 3. Once
        // an entry is stored, the count comes from it and the percentage is no longer consulted.
        if (percentage > 25) park->bigShowProgress->insert_or_assign(Id(), percentage / 25);
    }
    const auto* restored = park->bigShowProgress->TryGet(Id());
    return restored ? *restored : 0;
}

void BigShow::RecoverProgress() {
    // A building with no sections passes this test with 0 restored and counts as renovated. The
    // renovation comes before the progress display, which reads isRenovated and the module it
    // selects.
    if (GetSectionsRestored() >= static_cast<int32_t>(m_sections.size())) RenovateBigShow(false);
    UpdateSections(false);
    SetProgressOnUI();
}

void BigShow::UpdateSections(bool unlockedInSession) {
    const int32_t restored = GetSectionsRestored();
    // Sections open in list order: with 2 restored, indexes 0 and 1 are on and the rest are off.
    for (size_t i = 0; i < m_sections.size(); ++i) m_sections[i].Toggle(static_cast<int32_t>(i) < restored, unlockedInSession);
}

// The argument separates a renovation just completed from one read back from the save. Only a
// fresh one can claim firstBigShowRenovated, and only while that is empty; a later building gets
// no arrow. On a reload the arrow returns for the recorded building until some show has been
// launched.
void BigShow::RenovateBigShow(bool renovatedInSession) {
    isRenovated = true;
    auto* park = ParkData();
    if (park && renovatedInSession) {
        if (park->firstBigShowRenovated.value_or("").empty()) {
            park->firstBigShowRenovated = Id();
            auto& bus = EventManager::Instance();
            bus.Raise(GameEvents::CameraMove{.pos = transform()->position() - kRewardsCameraOffset,
                                             .immediately = false,
                                             .tempUnlockBounds = false});
            bus.Raise(GameEvents::CameraZoom{.cameraSize = 0});
            ShowTutorialArrow(true);
        }
    } else if (park && !park->bigShowLaunched && park->firstBigShowRenovated.value_or("") == Id()) {
        ShowTutorialArrow(true);
    }
    SetBigShowState(m_bigShowsManager && m_bigShowsManager->IsABigShowRunning() ? ShowStates::WaitingForOtherShowToFinish
                                                                              : ShowStates::Ready);
}

// Showing the arrow forces the launch button on and the ad button off, and isFirstShowEver then
// keeps SetBigShowState from changing them. Hiding it only clears the flag, leaving the buttons
// for the next state change to set.
void BigShow::ShowTutorialArrow(bool show) {
    if (m_tutorialArrow) m_tutorialArrow->SetActive(show);
    isFirstShowEver = show;
    if (!show) return;
    if (m_launchButton) m_launchButton->SetActive(true);
    if (m_adButton) m_adButton->SetActive(false);
    SetButtons(true);
}

void BigShow::SetProgressOnUI() {
    if (m_progressObject) m_progressObject->SetActive(!isRenovated);
    m_progressText = Format("{0}% {1}", std::to_string(CurrentModuleStatValue()),
                            Tr(TextKeys::BIG_SHOW_RENOVATE_PROGRESS));
}

void BigShow::ToggleUpgradeNotification() {
    if (!m_upgradeNotification) return;
    bool affordable = false;
    const auto module = m_buildingsManager ? m_buildingsManager->GetModule(CurrentModuleId()) : nullptr;
    const int32_t level = CurrentModuleLevel();
    // The cost list is indexed by the current level, so the step from level 2 to 3 costs entry 2.
    // At the maximum level, or with no cost entry, the notification stays hidden.
    if (module && level < CurrentModuleMaxLevel() && m_playerCurrencyManager && level >= 0 &&
        static_cast<size_t>(level) < module->levelupCost().size()) {
        const auto currency = m_playerCurrencyManager->GetCurrencyWithType(module->currencyType());
        affordable = m_playerCurrencyManager->GetCurrency(currency) >= module->levelupCost()[static_cast<size_t>(level)];
    }
    m_upgradeNotification->SetActive(affordable);
}

void BigShow::OnBigShowSectionReward(const GameEvents::BigShowSectionReward& e) {
    const bool mine = std::any_of(m_sections.begin(), m_sections.end(), [&](const auto& s) { return s.rewardId == e.id; });
    auto* park = ParkData();
    if (!mine || !park) return;
    if (!park->bigShowProgress) park->bigShowProgress.emplace();
    // The count rises at once, and a building without an entry starts from 0. The sections and the
    // renovation itself wait for the reward effect, which the flag below lets OnRewardVFXFinished
    // recognise.
    ++(*park->bigShowProgress)[Id()];
    m_waitingForVFXToFinish = true;
}

// The event does not say which reward it belongs to, so only the flag set by this building's own
// section reward lets it through. Renovation runs first because the progress text and the upgrade
// notification depend on the module it switches to.
void BigShow::OnRewardVFXFinished(const Rewards::RewardVFXFinishedEvent&) {
    if (!m_waitingForVFXToFinish) return;
    if (!isRenovated && GetSectionsRestored() >= static_cast<int32_t>(m_sections.size())) {
        RenovateBigShow(true);
        EventManager::Instance().Raise(GameEvents::BigShowRestored{.bigShowId = Id()});
    }
    UpdateSections(true);
    SetProgressOnUI();
    ToggleUpgradeNotification();
    m_waitingForVFXToFinish = false;
}

void BigShow::OnBigShowMultiplierReward(const GameEvents::BigShowMultiplierReward& e) {
    auto* park = ParkData();
    // The reward's id has to contain this building's id. The new value replaces the stored
    // multiplier and is not added to it.
    if (!park || e.id.find(Id()) == std::string::npos) return;
    if (!park->bigShowMultiplier) park->bigShowMultiplier.emplace();
    park->bigShowMultiplier->insert_or_assign(Id(), e.multiplierValue);
    Save("显示倍数");
}

void BigShow::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != Id()) return;
    EventManager::Instance().Raise(
        GameEvents::BigShowBuildingUpgradedEvent{.buildingId = Id(), .isRenovated = isRenovated});
    SetProgressOnUI();
    // The upgrade effect, one at a time.
    if (m_upgradeBurst.Finished() && m_upgradeBurst.Play(*this))
        if (auto* effect = m_upgradeBurst.Effect()) effect->transform()->SetLocalScale(m_upgradeParticlesScale);
    ToggleUpgradeNotification();
}

void BigShow::OnCurrencyChanged(const GameEvents::CurrencyChanged&) {
    // At the maximum level nothing is left to buy, so changes of currency are ignored.
    if (CurrentModuleLevel() < CurrentModuleMaxLevel()) ToggleUpgradeNotification();
}

void BigShow::OnForceRenovation(const GameEvents::ForceRenovation&) {
    auto* park = ParkData();
    if (isRenovated || !park) return;
    if (!park->bigShowProgress) park->bigShowProgress.emplace();
    // Stores the full section count first, because UpdateSections reads it back and a later reload
    // derives isRenovated from it. From there it follows the ordinary restoration, without waiting
    // for a reward effect.
    park->bigShowProgress->insert_or_assign(Id(), static_cast<int32_t>(m_sections.size()));
    UpdateSections(false);
    RenovateBigShow(true);
    SetProgressOnUI();
    EventManager::Instance().Raise(GameEvents::BigShowRestored{.bigShowId = Id()});
}

void BigShowButton::OnTap() {
    // Taps do nothing while the button is locked or hidden, or when it has no building attached.
    if (!m_bigShow || !IsTappable() || !gameObject()->activeInHierarchy()) return;
    if (m_action == Action::Launch)
        m_bigShow->Run();
    else
        m_bigShow->OnAdButtonTapped();
}

}  // namespace Bustlefield::ParkFeatures

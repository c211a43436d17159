/*
 * Runs a timed reward pass from its start in the main park to its end popups, and pays out its
 * level rewards. Bus events drive it: the config's arrival picks the reward sheet, a park's
 * initialisation or expansion triggers the start or resumes the countdown, and taps and purchases
 * pay rewards or change the pass. The lasting state sits in the player's progress record, reached
 * through Progress(), which is null until the player data is loaded, so the methods ask for it
 * afresh. Levels, claims and popups are all worked out from that record and the copied sheet rows.
 * Initialize must run first; Dispose ends the subscriptions, the countdown and the waiting popups.
 */
#include "Game/analytics/ReportedTJManager.h"
#include "Game/progression/pass/PassManager.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/types/shop/PurchaseManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tasks {

using Currencies::CurrencyReason;
using Progression::PassRewardInfo;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Pass";

void Raise(Popups::Popup popup, bool force, Popups::PopupMetadataPtr metadata) {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = popup, .force = force, .reason = Popups::PopupReason::ParksSystem, .metadata = std::move(metadata)});
}

// The network value counts only when positive; 0 or a negative number falls back to the default,
// so a pass never gets a finish time at or before its start.
int32_t DurationDays() {
    const int32_t days = Qn::GlobalDate::checkNetData.passDurationDays;
    return days > 0 ? days : PassManager::kDefaultDurationDays;
}

// Same fallback as DurationDays, for the days a bought deferral gives.
int32_t DeferDays() {
    const int32_t days = Qn::GlobalDate::checkNetData.passDeferDays;
    return days > 0 ? days : PassManager::kDefaultDeferDays;
}
}  // namespace

// Only stores the services; nothing is read or subscribed until Initialize. Each pointer is tested
// before use, so a missing service switches off its part instead of crashing.
PassManager::PassManager(Config* config, Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager,
                         Rewards::IRewardsManager* rewardsManager, IAsyncProcessor* asyncProcessor,
                         ParksSystem::IParksManager* parksManager)
    : m_config(config), m_playerService(playerService), m_serverTimerManager(serverTimerManager),
      m_rewardsManager(rewardsManager), m_asyncProcessor(asyncProcessor), m_parksManager(parksManager) {}

// Dispose returns at once when it has already run, so an earlier explicit call does no harm.
// Without one, the async processor must still exist here, because StopCountdown calls it.
PassManager::~PassManager() { Dispose(); }

// ---- lifecycle ------------------------------------------------------------------------------

void PassManager::Initialize() {
    // A second call would subscribe every handler twice, and one tap would then be handled twice.
    if (m_initialized) return;
    m_initialized = true;
    // The token that waiting routines watch through a weak pointer. Each Initialize makes a new
    // one, so routines left from before a Dispose stay expired even if the service starts again.
    m_alive = std::make_shared<int>(0);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &PassManager::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &PassManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &PassManager::OnParkUninitialised);
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &PassManager::OnConfigLoaded);
    m_subscriptions.Listen<GameEvents::PassRewardButtonTappedEvent>(this, &PassManager::OnRewardTapped);
    if (m_playerService) {
        Progress::ChainPlayerDataLoaded(*m_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
    }
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &PassManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::PassClaimAllRewardEvent>(this, &PassManager::OnClaimAll);
    m_subscriptions.Listen<GameEvents::PassFinishClaimAllRewardEvent>(this, &PassManager::OnFinishClaimAll);
    // A holder that already has its document will not announce it again.
    if (m_config && m_config->HasData()) {
        m_configLoaded = true;
        ChooseSheet();
    }
}

// Resetting m_alive is what ends the popup waits: they are not kept in a handle as the countdown
// is, so they find out only through the expired token.
void PassManager::Dispose() {
    if (!m_initialized) return;
    m_initialized = false;
    m_subscriptions.Clear();
    StopCountdown();
    m_alive.reset();
}

// The one gate to the saved state: null with no player service or before the data is loaded.
Progress::ProgressData* PassManager::Progress() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
}

// With no timer service the time is MinValue, which makes a pass with any later finish time read
// as not over.
Engine::DateTime PassManager::Now() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime() : Engine::DateTime::MinValue();
}

// ---- the sheet ------------------------------------------------------------------------------

void PassManager::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_configLoaded = true;
    ChooseSheet();
}

// Fills m_passRewards from one of two sheets. PassNew serves a player without loaded progress, one
// whose pass has not been set up, one whose finished pass is acknowledged, and one already marked
// for it. Only a pass set up without that mark and not yet acknowledged as over stays on Pass.
void PassManager::ChooseSheet() {
    if (!m_config || !m_config->HasData()) return;
    auto* progress = Progress();
    // Progress is tested first because HasPassFinish also answers true without a record.
    const bool acknowledged = progress && HasPassFinish() && progress->passFinish;
    const bool useNew = !progress || !progress->setupPass || acknowledged || progress->useNewPassReward;
    // Written down because SetupPass later turns setupPass on: without the mark, the next call
    // would switch a pass begun on PassNew over to Pass in the middle of its run.
    if (useNew && progress) progress->useNewPassReward = true;
    const auto& rows = useNew ? m_config->PassNew() : m_config->Pass();
    m_passRewards.clear();
    for (const auto& row : rows) m_passRewards.push_back({row.level, row.points, row.normalRewards, row.superRewards});
    if (m_passRewards.empty()) BFTLogger::LogError(std::string("the pass sheet ") + (useNew ? "passNew" : "pass") + " has no rows", kTag);
}

// ---- start ----------------------------------------------------------------------------------

bool PassManager::InMainWithPassArea() const {
    // True only while the main park is current and the area named in the settings is unlocked
    // there. Missing progress, settings, park id or area list all answer false, so the pass does
    // not start on incomplete data.
    const auto* progress = Progress();
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!progress || !settings || !progress->currentParkId || *progress->currentParkId != Progress::kMainParkId) return false;
    const auto& park = progress->currentParkData;
    return park && park->unlockedAreas && Progress::ListContains(park->unlockedAreas, settings->firstPassExpansionId);
}

void PassManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_parkUp = false; }

bool PassManager::PopupsFree() const {
    // A popup has to wait while the guide is on screen, while no park is up, or while the world
    // map is open or about to open. With no parks manager the map counts as closed.
    if (Tutorial::GuideManager::inst().OnScreen() || !m_parkUp) return false;
    return !m_parksManager || (!m_parksManager->InWorldMap() && !m_parksManager->IsWorldMapPendingToPopUp());
}

void PassManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    m_parkUp = true;
    // An earlier choice may have been made before the player data was loaded, when PassNew is
    // taken without being marked. Choosing again must come before TriggerCheck, whose end popups
    // compare the player's points with the last row.
    if (m_configLoaded) ChooseSheet();
    if (InMainWithPassArea() && Qn::GlobalDate::IosPurchaseState()) TriggerCheck();
    // The park made current is the one initialised: what shows the pass redraws for it.
    UpdateCurrentPark(e.parkId);
}

// Unlocking the pass area starts the pass at once instead of at the next park initialisation. The
// expansion's id is compared directly, so the park's list of unlocked areas need not hold it yet.
void PassManager::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    const auto* progress = Progress();
    if (!settings || !progress || e.id != settings->firstPassExpansionId) return;
    if (!progress->currentParkId || *progress->currentParkId != Progress::kMainParkId || !Qn::GlobalDate::IosPurchaseState())
        return;
    TriggerCheck();
}

// Three cases: a pass never set up is started, an acknowledged one is left alone, and any other
// gets its countdown again and perhaps the gift popup. Both callers test the purchase state first,
// since SetupPass does nothing without it.
void PassManager::TriggerCheck() {
    auto* progress = Progress();
    if (!progress) return;
    if (!progress->setupPass) {
        // Setup comes first because StartCountdown reads the finish time it writes, and the notice
        // goes last so that its listeners find a started pass.
        SetupPass();
        StartCountdown();
        m_passAvailable.Invoke();
        return;
    }
    if (progress->passFinish) return;
    StartCountdown();
    // Measures elapsed time, not calendar dates: 23 hours after the stored time is not yet a new
    // day, 25 hours is.
    const bool newDay = (Now() - progress->passGiftPopTime).Days() >= 1;
    if (newDay && !progress->pass_super_purchased && Qn::GlobalDate::IosPurchaseState())
        RequestPopup(Popups::Popup::PassGift, Popups::MakeMetadata({{"From", std::string("Screen")}}));
}

// Starts the pass once per progress record: setupPass blocks a second run, which would otherwise
// move the finish time.
void PassManager::SetupPass() {
    auto* progress = Progress();
    if (!progress || progress->setupPass || !Qn::GlobalDate::IosPurchaseState()) return;
    progress->setupPass = true;
    progress->passStartTime = Now();
    progress->passFinishTime = Now().AddDays(DurationDays());
    // The list is optional and must be created before it is added to. The lookup then keeps the
    // building from being listed twice.
    if (!progress->unlockedBuildings) progress->unlockedBuildings.emplace();
    if (!Progress::ListContains(progress->unlockedBuildings, std::string(kTreePandaId)))
        progress->unlockedBuildings->push_back(kTreePandaId);
    BFTLogger::Log("the pass starts and runs " + std::to_string(DurationDays()) + " days", kTag);
    RequestPopup(Popups::Popup::PassStart);
}

// ---- popups ---------------------------------------------------------------------------------

void PassManager::RequestPopup(Popups::Popup popup, Popups::PopupMetadataPtr metadata) {
    // A park's tutorial asks its own popups at the same initialisation, after
    // this service has heard it: the pass's wait a frame, then until the
    // tutorial's guide is gone, so they neither cover it nor are refused.
    if (!m_asyncProcessor || !m_asyncProcessor->StartRoutine(RequestWhenGuideFree(popup, metadata)))
        Raise(popup, false, std::move(metadata));
}

// The popup and its metadata are taken by value because the routine outlives the call that started
// it. It holds the token weakly, so a waiting popup does not count as the service being alive.
Engine::Routine PassManager::RequestWhenGuideFree(Popups::Popup popup, Popups::PopupMetadataPtr metadata) {
    std::weak_ptr<int> alive = m_alive;
    co_await Engine::Wait::NextFrame();
    // An expired token also ends the wait, and it is tested first so that PopupsFree is not called
    // on a disposed service. The test after the wait then drops the popup.
    auto free = [this, alive] { return alive.expired() || PopupsFree(); };
    co_await Engine::Wait::Until(free);
    if (!alive.expired()) Raise(popup, false, std::move(metadata));
}

// ---- countdown ------------------------------------------------------------------------------

void PassManager::StartCountdown() {
    // One countdown at a time: a later trigger check replaces the running one.
    StopCountdown();
    const auto* progress = Progress();
    if (!progress) return;
    // Already over: the end popups at once, and nothing to count down.
    if (HasPassFinish()) {
        // An acknowledged end shows nothing more. Until passFinish is set, each trigger check
        // after the end asks for the end popup again.
        if (!progress->passFinish) ShowResults();
        return;
    }
    if (m_asyncProcessor) m_countdown = m_asyncProcessor->StartRoutine(Countdown());
}

// The handle is dropped even when there is no processor to stop the routine, so a later
// StartCountdown begins clean.
void PassManager::StopCountdown() {
    if (m_countdown && m_asyncProcessor) m_asyncProcessor->StopRoutine(m_countdown);
    m_countdown.reset();
}

Engine::Routine PassManager::Countdown() {
    std::weak_ptr<int> alive = m_alive;
    auto* progress = Progress();
    if (!progress) co_return;
    // The end is copied once, so a changed finish time has no effect on a running countdown.
    // Whoever moves it must call StartCountdown afterwards, as the deferral and
    // DebugReschedulePark do.
    const Engine::DateTime end = progress->passFinishTime;
    // Asks the game clock again every second instead of sleeping for the whole span, so a clock
    // corrected meanwhile is followed.
    while ((end - Now()).TotalSeconds() > 0) {
        co_await Engine::Wait::Seconds(1.0f);
        if (alive.expired()) co_return;
    }
    BFTLogger::Log("Park finished: parkId", kTag);
    // The routine lets go of its own handle as it ends, so a later StopCountdown does not try to
    // stop a finished routine.
    m_countdown.reset();
    ShowResults();
}

// Offers a deferral to a player who is short of the last level and has not bought one; otherwise
// shows the result. With a last level of 1000 points, 800 points bring the offer, while 1000
// points, or 800 after a deferral, bring the result. An empty sheet has a maximum of 0 and leads
// to the result.
void PassManager::ShowResults() {
    const auto* progress = Progress();
    if (!progress || !HasPassFinish() || !Qn::GlobalDate::IosPurchaseState()) return;
    if (GetMaxLevelToken() > static_cast<float>(progress->passToken) && !progress->firstBuyPassDefer)
        RequestPopup(Popups::Popup::OfferPassDeferPack);
    else
        RequestPopup(Popups::Popup::PassResult);
}

// Moves the end to the given seconds from now and withdraws the acknowledgement. With 0 or a
// negative number the pass is over at once, and StartCountdown asks for the end popup straight
// away because passFinish is false again.
void PassManager::DebugReschedulePark(double seconds) {
    auto* progress = Progress();
    if (!progress) return;
    progress->passFinishTime = Now().AddSeconds(seconds);
    progress->passFinish = false;
    StartCountdown();
    m_onCurrentPassUpdated.Invoke();
}

// Progress holds a single pass, so the park id plays no part; the call only tells listeners to
// redraw.
void PassManager::UpdateCurrentPark(const std::string&) { m_onCurrentPassUpdated.Invoke(); }

bool PassManager::HasPassFinish() const {
    const auto* progress = Progress();
    // The finish moment itself counts as over. The countdown also leaves its loop at exactly zero
    // seconds, so ShowResults does not turn it away.
    return !progress || Now() >= progress->passFinishTime;
}

// ---- levels ---------------------------------------------------------------------------------

float PassManager::GetMaxLevelToken() const {
    // Takes the last row as the highest, so the sheet must list its levels in rising order of
    // points.
    return m_passRewards.empty() ? 0.0f : static_cast<float>(m_passRewards.back().points);
}

float PassManager::GetCurrentLevelToken() const {
    const auto* progress = Progress();
    if (m_passRewards.empty() || !progress) return 0.0f;
    // The highest claimed level serves as a row index, which lands on the next level when the rows
    // are numbered from 1: passLevel 3 reads the fourth row. A negative value is raised to 0
    // before the cast, which would otherwise make it huge.
    const auto index = static_cast<size_t>(std::max(0, progress->passLevel));
    return static_cast<float>(index < m_passRewards.size() ? m_passRewards[index].points : m_passRewards.back().points);
}

// A level whose points exactly equal the player's is still returned here, while
// GetCurrentUnlockLevel moves past it.
int32_t PassManager::GetCurrentTokenForLevel() const {
    const auto* progress = Progress();
    if (m_passRewards.empty()) return 0;
    const int32_t token = progress ? progress->passToken : 0;
    for (const auto& row : m_passRewards)
        if (row.points >= token) return row.level;
    return m_passRewards.back().level;
}

PassRewardInfo PassManager::GetPassRewardInfo(int32_t index) const {
    if (m_passRewards.empty()) return {};
    // Without this, the cast would turn a negative index into a huge one and answer with the last
    // row instead of the first.
    if (index < 0) index = 0;
    return static_cast<size_t>(index) < m_passRewards.size() ? m_passRewards[static_cast<size_t>(index)] : m_passRewards.back();
}

// With levels 1, 2 and 3 at 100, 200 and 300 points, a player with 200 gets 3 here but 2 from
// GetCurrentTokenForLevel; with 350 the answers are 4 and 3. Missing progress counts as 0 points.
int32_t PassManager::GetCurrentUnlockLevel() const {
    const auto* progress = Progress();
    if (m_passRewards.empty()) return 0;
    const int32_t token = progress ? progress->passToken : 0;
    for (const auto& row : m_passRewards)
        if (row.points > token) return row.level;
    return m_passRewards.back().level + 1;
}

// Claims are kept by reward id, not by level, in a separate list for each track. An id must
// therefore appear once per track: if two rows shared it, claiming one would mark both.
bool PassManager::Claimed(const std::string& rewardId, bool isSuper) const {
    const auto* progress = Progress();
    if (!progress) return false;
    return Progress::ListContains(isSuper ? progress->currentPassSuperRewardsClaimed : progress->currentPassNormalRewardsClaimed,
                                  rewardId);
}

// Looks at points and claims but not at the finish time, so rewards reached during the pass still
// count after it has ended.
bool PassManager::HasReardCanClaim(bool isSuper) const {
    const auto* progress = Progress();
    if (!progress || (isSuper && !progress->pass_super_purchased)) return false;
    for (const auto& row : m_passRewards)
        if (row.points <= progress->passToken && !Claimed(isSuper ? row.superRewards : row.normalRewards, isSuper)) return true;
    return false;
}

std::vector<std::string> PassManager::GetAllToClaimReward() const {
    std::vector<std::string> ids;
    const auto* progress = Progress();
    if (!progress) return ids;
    for (const auto& row : m_passRewards) {
        // Skips the row instead of stopping, so the result does not depend on the order of the
        // rows.
        if (row.points > progress->passToken) continue;
        if (!Claimed(row.normalRewards, false)) ids.push_back(row.normalRewards);
        if (progress->pass_super_purchased && !Claimed(row.superRewards, true)) ids.push_back(row.superRewards);
    }
    return ids;
}

// ---- claims ---------------------------------------------------------------------------------

bool PassManager::PassRunning() const {
    // True from setup until the finish time, and false as soon as the end is acknowledged, even if
    // the finish time still lies ahead.
    const auto* progress = Progress();
    return progress && progress->setupPass && !progress->passFinish && !HasPassFinish();
}

// Searches by level number and answers nothing for an unknown one, unlike GetPassRewardInfo, which
// takes an index and falls back to the nearest row.
std::optional<PassRewardInfo> PassManager::PassLevel(int32_t level) const {
    for (const auto& row : m_passRewards)
        if (row.level == level) return row;
    return std::nullopt;
}

bool PassManager::SuperTrackOpen() const {
    const auto* progress = Progress();
    return progress && progress->pass_super_purchased;
}

ClaimState PassManager::PassRewardClaimState(int32_t level, bool isSuper) const {
    const auto* progress = Progress();
    const auto row = PassLevel(level);
    if (!progress || !row) return ClaimState::Unknown;
    // Tested before the points and the track, so a claimed reward stays Claimed whatever those say
    // now.
    if (Claimed(isSuper ? row->superRewards : row->normalRewards, isSuper)) return ClaimState::Claimed;
    if (row->points > progress->passToken || (isSuper && !progress->pass_super_purchased)) return ClaimState::NotReady;
    return ClaimState::Claimable;
}

// Records a claim without paying it or checking for an earlier one: callers test Claimed first, or
// the id would be added twice.
void PassManager::SavePassRewardAsClaimed(const std::string& rewardId, int32_t level, bool isSuper) {
    auto* progress = Progress();
    if (!progress) return;
    auto& list = isSuper ? progress->currentPassSuperRewardsClaimed : progress->currentPassNormalRewardsClaimed;
    if (!list) list.emplace();
    list->push_back(rewardId);
    Analytics::ReportedTJManager::TJ_Self_PandaReward(m_reports, isSuper, level, rewardId);
    // Levels can be claimed out of order, and the highest one stands: claiming 2 after 5 leaves 5.
    progress->passLevel = std::max(progress->passLevel, level);
    // Raised after the record is updated, so listeners that query the pass see the claim.
    EventManager::Instance().Raise(GameEvents::PassUpdateTokenEvent{});
}

void PassManager::OnRewardTapped(const GameEvents::PassRewardButtonTappedEvent& e) {
    // Only a reached and unclaimed reward of its level pays: a second tap (or a stale tile) pays nothing again.
    const auto row = PassLevel(e.level);
    if (!row || (e.isSuper ? row->superRewards : row->normalRewards) != e.rewardId ||
        PassRewardClaimState(e.level, e.isSuper) != ClaimState::Claimable) {
        BFTLogger::LogWarning("the pass reward " + e.rewardId + " of level " + std::to_string(e.level) +
                                  " is not claimable now: nothing granted",
                              kTag);
        // A refused tap raises the finish notice too, so whoever waits for the end of the process
        // hears it on both paths.
        EventManager::Instance().Raise(GameEvents::PassRewardFinishProcessEvent{});
        return;
    }
    auto& bus = EventManager::Instance();
    const auto reason = e.isSuper ? CurrencyReason::PassRewardSuper : CurrencyReason::PassRewardNormal;
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = reason});
    // Marked before the reward is applied: a tap handled while it is being paid already finds it
    // claimed, and a save made then holds the mark.
    SavePassRewardAsClaimed(e.rewardId, e.level, e.isSuper);
    if (m_rewardsManager) m_rewardsManager->ApplyReward(e.rewardId, reason, Popups::PopupReason::Pass);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    bus.Raise(GameEvents::PassRewardFinishProcessEvent{});
}

// Pays the reached and unclaimed rewards of one track inside a single open sequence, so the start
// and finish events are raised once however many rows pay.
void PassManager::OnClaimAll(const GameEvents::PassClaimAllRewardEvent& e) {
    const auto* progress = Progress();
    if (!progress) return;
    auto& bus = EventManager::Instance();
    const auto reason = e.isSuper ? CurrencyReason::PassRewardSuper : CurrencyReason::PassRewardNormal;
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = reason});
    for (const auto& row : m_passRewards) {
        const std::string& id = e.isSuper ? row.superRewards : row.normalRewards;
        // Asked row by row after the earlier claims are recorded, so an id repeated further down
        // the track is paid once.
        if (row.points > progress->passToken || Claimed(id, e.isSuper)) continue;
        SavePassRewardAsClaimed(id, row.level, e.isSuper);
        if (m_rewardsManager) m_rewardsManager->ApplyReward(id, reason, Popups::PopupReason::Pass);
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    bus.Raise(GameEvents::PassUpdateItemEvent{});
}

// Pays both tracks in one sequence, the super reward of each level before the normal one. With two
// levels reached, the super track open and nothing claimed, that makes four grants: super and
// normal of the first, then of the second. The sequence opens with the super reason, but each
// grant carries its own track's.
void PassManager::OnFinishClaimAll(const GameEvents::PassFinishClaimAllRewardEvent&) {
    const auto* progress = Progress();
    if (!progress) return;
    auto& bus = EventManager::Instance();
    bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::PassRewardSuper});
    for (const auto& row : m_passRewards) {
        if (row.points > progress->passToken) continue;
        // Both tests before the row's claims: a super id equal to the normal one is still granted once per track.
        const bool superOpen = progress->pass_super_purchased && !Claimed(row.superRewards, true);
        const bool normalOpen = !Claimed(row.normalRewards, false);
        if (superOpen) {
            SavePassRewardAsClaimed(row.superRewards, row.level, true);
            if (m_rewardsManager) m_rewardsManager->ApplyReward(row.superRewards, CurrencyReason::PassRewardSuper, Popups::PopupReason::Pass);
        }
        if (normalOpen) {
            SavePassRewardAsClaimed(row.normalRewards, row.level, false);
            if (m_rewardsManager)
                m_rewardsManager->ApplyReward(row.normalRewards, CurrencyReason::PassRewardNormal, Popups::PopupReason::Pass);
        }
    }
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    bus.Raise(GameEvents::PassUpdateItemEvent{});
}

// ---- purchases ------------------------------------------------------------------------------

void PassManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    auto* progress = Progress();
    if (!progress) return;
    using P = Shops::Purchase;
    static constexpr P kSold[] = {P::Pass_Super_Reward, P::Pass_Panda_Defer, P::Offer_Panda_GIGI, P::Offer_Panda_Cake,
                                  P::Offer_Panda_Slide};
    // Other purchases leave before the order is looked at, so their order ids are not marked as
    // delivered here.
    if (std::find(std::begin(kSold), std::end(kSold), e.purchaseId) == std::end(kSold)) return;
    auto* purchases = Shop::PurchaseManager::Instance();
    if (!e.orderId.empty()) {
        if (purchases && purchases->IsOrderDelivered(e.orderId)) return;  // delivered once
        // Marked before anything is granted: any save holding the delivery
        // holds the mark. Reported by the purchase manager once the save
        // holding it is on the disk. A delivery is ordinary news, not a
        // fault: both lines go to the log at information level.
        if (e.isLostOrder) BFTLogger::Log("补单 ：" + e.orderId, kTag);
        // The callback keeps its own copy of the order id because it may run after the event is
        // gone.
        if (purchases)
            purchases->ReportOrderDelivered(e.orderId, [id = e.orderId] { BFTLogger::Log("TjPayOnAccount :" + id, kTag); });
    }
    auto& bus = EventManager::Instance();
    // Gives an offer's reward inside its own open sequence. The super track and the deferral do
    // not use it: they change the pass itself.
    auto grant = [&](const char* rewardId) {
        bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::Purchase});
        if (m_rewardsManager)
            m_rewardsManager->ApplyReward(rewardId, CurrencyReason::Purchase, Popups::PopupReason::Offer);
        bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    };
    switch (e.purchaseId) {
        case P::Pass_Super_Reward:
            // Grants nothing by itself: the super rewards of levels already reached become
            // claimable.
            progress->pass_super_purchased = true;
            bus.Raise(GameEvents::PassUpdateItemEvent{});
            break;
        case P::Pass_Panda_Defer:
            // The new end counts from now, not from the old finish time: with 5 days of deferral,
            // a pass that ended 3 days ago runs 5 more days from the purchase.
            progress->passFinishTime = Now().AddDays(DeferDays());
            // Makes ShowResults bring the result next time, so the deferral is not offered twice.
            progress->firstBuyPassDefer = true;
            // Must follow the new finish time, which the countdown copies as it starts.
            StartCountdown();
            m_onCurrentPassUpdated.Invoke();
            break;
        case P::Offer_Panda_GIGI: grant("panda_10"); break;
        case P::Offer_Panda_Cake: grant("panda_cake_reward"); break;
        case P::Offer_Panda_Slide: grant("panda_slide_10"); break;
        default: return;
    }
}

// Reopens the super track from the purchase record when the progress record lacks the flag. It
// only ever sets the flag, so a missing purchase does not close the track.
void PassManager::OnPlayerDataLoaded() {
    auto* progress = Progress();
    if (progress && m_playerService->Purchases().IsPurchased(Shops::Purchase::Pass_Super_Reward)) progress->pass_super_purchased = true;
}

}  // namespace Bustlefield::Tasks

/*
 * Turns configuration rows into per-box states and moves each box between Free, FreeThroughAds and
 * Currency as it is opened and as its countdown ends. Loading the configuration builds the box
 * maps and switches the listeners on; loaded player data then makes the gacha service report its
 * information, and that answer fills the states OpenGacha consults. The service replies through
 * callback slots, so an opening begins in OpenGacha and ends in OnGachaOpened or
 * HandleFailureOpeningGacha, with m_opening held in between. Free dates and pending advertisement
 * openings live in the player's progress; the countdown routines mirror those dates into the
 * states.
 */
#include "Game/core/faces/IPlayerActions.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/economy/gacha/GachaManager.h"

#include <algorithm>
#include <cmath>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/ParksRows.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Gacha {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Gacha";
// Picks the advertisement counter in SetupFreeTimer: this box reads the watchAdOpenGacha fields,
// every other box the watchAdOpenWinterGacha ones.
constexpr const char* kAttractionSmallBox = "gacha_attraction_small";

// Builds a fresh map on each call, so rewards and payment do not share one. The values sit in
// std::any as std::string and BoxStates, and a reader has to any_cast to exactly those types. The
// state passed in is the one from before the opening, which tells how the box was paid.
Currencies::CurrencyMetadata OpeningMetadata(const std::string& boxId, BoxStates state) {
    return std::make_shared<std::map<std::string, std::any>>(std::map<std::string, std::any>{
        {GachaConstants::GACHA_ID, boxId}, {GachaConstants::BOX_STATE, state}});
}
}  // namespace

void TJ_Self_Chest_Open(Qn::IStatisticsReports* tj, const GachaResult* result) {
    if (!result || !tj) return;
    tj->TJCustomEvent("self_chest_open", Qn::TextMap{{"chest_id", result->gachaBoxId},
                                                      {"chest_reason", ToString(result->reason)},
                                                      {"item_id", result->GetRewardInfo()}});
}

GachaManager::GachaManager(Config* config, IGachaService* gachaService, Rewards::IRewardsManager* rewardsManager,
                           ParksSystem::IParksManager* parksManager, Clock::IServerTimerManager* timer,
                           Progress::IPlayerService* player, Currencies::IPlayerCurrencyManager* ledger,
                           IAsyncProcessor* asyncProcessor, Actions::IPlayerActions* intents, Shops::IAdsService* ads)
    : m_config(config), m_gachaService(gachaService), m_rewardsManager(rewardsManager), m_parksManager(parksManager),
      m_timer(timer), m_player(player), m_ledger(ledger), m_asyncProcessor(asyncProcessor), m_intents(intents) {
    // The ads pointer is captured here and not kept as a member. With no ads service the answer is
    // false, so UpdateGachaBoxState does not choose FreeThroughAds.
    IsAdReady = [ads](const std::string& placement) { return ads && ads->IsAdReady(placement); };
}

void GachaManager::Initialize() {
    // A non-empty subscription set marks the manager as initialized, so a second call neither
    // subscribes twice nor chains a second player-data handler.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &GachaManager::OnConfigLoadedEvent);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &GachaManager::OnRetryConnectionEvent);
    if (m_player) {
        // The player service keeps one action; chain onto it. It only acts while
        // the load-time listeners are on.
        Progress::ChainPlayerDataLoaded(*m_player, m_alive, [this] {
            if (m_loadListeners) OnPlayerDataLoaded();
        });
    }
    // A configuration that loaded before the subscription above will not announce itself again for
    // this listener, so it is picked up directly.
    if (m_config && m_config->HasData()) OnConfigLoaded();
}

void GachaManager::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    ManageListeners(false);
    ClearBoxStateDictionary();
    // Countdown routines hold a weak pointer to this token. Releasing it makes a routine that
    // still wakes up leave before it touches any member.
    m_alive.reset();
}

// Switches the bus requests and the service callbacks on or off together. The flag makes repeated
// calls harmless, so OnConfigLoaded can ask for listeners on every reload. It also gates the
// player-data action chained in Initialize, which stays registered but does nothing while the flag
// is false.
void GachaManager::ManageListeners(bool add) {
    if (add == m_loadListeners) return;
    m_loadListeners = add;
    if (add) {
        m_loadSubscriptions.Listen<GameEvents::OpenGachaRequestEvent>(this, &GachaManager::OnOpenGachaRequestEvent);
        m_loadSubscriptions.Listen<GameEvents::OpenGachaContentInfoRequestEvent>(this, &GachaManager::OnOpenGachaContentInfoRequestEvent);
        m_loadSubscriptions.Listen<GameEvents::RefreshDailyCountEvent>(this, &GachaManager::OnRefreshDailyCount);
    } else {
        m_loadSubscriptions.Clear();
    }
    if (!m_gachaService) return;
    auto& s = *m_gachaService;
    if (!add) {
        // The callbacks capture a raw this pointer, so the slots are emptied whenever the manager
        // stops listening; otherwise the service could call into a disposed manager.
        s.FailOpeningGacha = nullptr;
        s.GachaOpened = nullptr;
        s.FailObtainingGachaInformation = nullptr;
        s.GachaInformationGot = nullptr;
        s.GachaBoxUnlocked = nullptr;
        s.GachaContentInfoGot = nullptr;
        s.FailObtainingGachaContentInfo = nullptr;
        s.GachaBecomeFreeOnBackground = nullptr;
        return;
    }
    s.FailOpeningGacha = [this](const std::string& id, GachaResultError e) { OnFailOpeningGacha(id, e); };
    s.GachaOpened = [this](const std::string& id, std::shared_ptr<const GachaResult> r) { OnGachaOpened(id, std::move(r)); };
    s.FailObtainingGachaInformation = [this](GachaResultError e) { OnFailObtainingGachaFreeInformation(e); };
    s.GachaInformationGot = [this](const GachaBoxesInformation& info) { OnGachaInformationGot(info); };
    s.GachaBoxUnlocked = [this](const std::string& id) { OnGachaBoxUnlocked(id); };
    s.GachaContentInfoGot = [this](const std::string& id, std::shared_ptr<GachaBoxContentInfo> c) { OnGachaContentInfoGot(id, std::move(c)); };
    s.FailObtainingGachaContentInfo = [this](const std::string& id, GachaResultError e) { OnFailObtainingGachaContentInfo(id, e); };
    s.GachaBecomeFreeOnBackground = [this](const std::string& id) { OnGachaBecomeFreeOnBackground(id); };
}

// ---- loading --------------------------------------------------------------------------------------
void GachaManager::OnConfigLoadedEvent(const Configs::ConfigLoadedEvent&) { OnConfigLoaded(); }
void GachaManager::OnRetryConnectionEvent(const Lifecycle::RetryConnectionEvent&) { OnRetryConnection(); }
void GachaManager::OnRefreshDailyCount(const GameEvents::RefreshDailyCountEvent&) {}

// Rebuilds the maps from the current configuration; safe to repeat on a reload. Both box maps hold
// pointers to the configuration rows, not copies, so they are only good while those rows stay in
// place. The states are left empty here and are filled once the service answers in
// OnGachaInformationGot.
void GachaManager::OnConfigLoaded() {
    if (!m_config || !m_config->HasData()) return;
    ManageListeners(true);
    m_byPark = std::make_unique<ById<std::vector<const GachaBoxesRow*>>>();
    // Every park has its content row; the registry keeps both in one order.
    const auto* contents = m_parksManager ? m_parksManager->ParksContent() : nullptr;
    // Every park gets an entry up front, so a park without boxes yields an empty list and not a
    // missing one.
    if (contents)
        for (const auto& [parkId, content] : *contents) m_byPark->insert_or_assign(parkId, std::vector<const GachaBoxesRow*>{});
    m_boxes = std::make_unique<ById<const GachaBoxesRow*>>();
    for (const auto& row : m_config->GachaBoxes()) {
        // The first row with a given id wins; later duplicates enter neither the box map nor the
        // park lists.
        if (m_boxes->contains(row.id)) continue;
        m_boxes->insert_or_assign(row.id, &row);
        if (!contents) continue;
        // The lists follow the order of the rows, not that of gachaIds: with rows A, B, C and a
        // park naming C then A, the park's list becomes A, C.
        for (auto& [parkId, list] : *m_byPark) {
            const auto* content = contents->TryGet(parkId);
            if (content && std::find(content->gachaIds.begin(), content->gachaIds.end(), row.id) != content->gachaIds.end())
                list.push_back(&row);
        }
    }
    // The old states must be cleared before their map is replaced, because this is what stops
    // their countdown routines.
    ClearBoxStateDictionary();
    m_states = std::make_unique<ById<std::shared_ptr<GachaBoxState>>>();
    // A save loaded before this handler ran has announced itself already.
    if (m_player && m_player->IsPlayerDataLoaded()) OnPlayerDataLoaded();
}

void GachaManager::OnPlayerDataLoaded() {
    if (m_gachaService) m_gachaService->GetGachaInformation();
}

// Returns to the state before configuration loading, so the map getters give null again. The
// subscriptions made in Initialize stay, and the next ConfigLoadedEvent builds everything anew. An
// opening or content request under way is forgotten, which frees both flags for new requests.
void GachaManager::OnRetryConnection() {
    ManageListeners(false);
    if (m_byPark) m_byPark->clear();
    m_byPark.reset();
    m_boxes.reset();
    // Has to come before m_states is reset: with no map it returns at once and the countdowns
    // would not be stopped.
    ClearBoxStateDictionary();
    m_states.reset();
    m_opening = false;
    m_openingSource = Popups::PopupReason::None;
    m_contentRequested = false;
    m_showGettingChestButton = false;
    m_contentSource = Popups::PopupReason::None;
}

// Stops each box's countdown and empties the map without dropping it. An empty map means that the
// boxes are configured but the service's information has not arrived, and OpenGacha reports that
// as ServiceUnavailable.
void GachaManager::ClearBoxStateDictionary() {
    if (!m_states) return;
    for (auto& [id, state] : *m_states) {
        if (state->freeCountdownRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(state->freeCountdownRoutine);
        state->freeCountdownRoutine.reset();
    }
    m_states->clear();
}

std::vector<const GachaBoxesRow*> GachaManager::GetGachaBoxesCurrentPark() const {
    if (!m_byPark || !m_parksManager) return {};
    const auto current = m_parksManager->CurrentParkId();
    if (!current) return {};
    const auto* list = m_byPark->TryGet(*current);
    return list ? *list : std::vector<const GachaBoxesRow*>{};
}

// The list in the player's progress is optional; an absent list counts as holding no box.
bool GachaManager::InFreeThroughAds(const std::string& boxId) const {
    const auto& list = m_player->Progress().gachaFreeThroughAds;
    return list && std::find(list->begin(), list->end(), boxId) != list->end();
}

void GachaManager::RemoveFromFreeThroughAds(const std::string& boxId) {
    auto& list = m_player->Progress().gachaFreeThroughAds;
    if (list) std::erase(*list, boxId);
}

// ---- states ---------------------------------------------------------------------------------------
void GachaManager::OnGachaInformationGot(const GachaBoxesInformation& info) {
    BFTLogger::Log([&] {
        return "[GachaManager] OnGachaFreeInformationGot: listLockedBoxes=" +
               PrintCollection(&info.listLockedGachaBoxes, [](const std::string& s) { return s; }) + ", listGachaFreeInformation=" +
               PrintCollection(&info.listGachaFreeInformation, [](const auto& r) { return r->ToString(); });
    }, kTag);
    // An answer that arrives after a connection reset finds no maps and is dropped.
    if (!m_boxes || !m_states) return;
    // The states are rebuilt from nothing on each answer, so pointers taken from the map earlier
    // no longer refer to the live states.
    ClearBoxStateDictionary();
    for (const auto& [id, box] : *m_boxes) {
        auto state = std::make_shared<GachaBoxState>();
        const GachaFreeInformation* free = nullptr;
        // There is no early exit, so if several records name the same box the last one counts.
        // Without a record the box has no free timer and no free opening of either kind, and ends
        // up as Currency.
        for (const auto& r : info.listGachaFreeInformation)
            if (r && r->gachaBoxId == id) free = r.get();
        state->availableInShop = box->visibleInShop;
        state->unlocked = std::find(info.listLockedGachaBoxes.begin(), info.listLockedGachaBoxes.end(), id) == info.listLockedGachaBoxes.end();
        state->hasFreeTimer = free && box->freeTimer.secondsValue > 0;
        state->canBeFree = free && box->canBeGivenForFree;
        state->canBeFreeThroughAds = free && box->canBeGivenForFreeThroughAds;
        state->shopCategory = box->shopCategory;
        // The state has to be in the map before StartCountdown runs, since that method looks up
        // the shared pointer there to hand the routine a weak one.
        m_states->insert_or_assign(id, state);
        UpdateGachaBoxState(*box, *state, free);
        if (free) {
            state->secondsForFree = free->secondsForFree;
            if (state->secondsForFree > 0) StartCountdown(id, *state);
        } else {
            // Minus one marks a box without free information, as distinct from zero, which means
            // its free opening is due.
            state->secondsForFree = -1;
        }
    }
}

// Chooses how the next opening is paid, in the order Free, FreeThroughAds, Currency. For instance,
// with 120 seconds left, freeAvailable false, the box in the saved advertisement list and an
// advertisement ready, Free is passed over and FreeThroughAds is chosen if canBeFreeThroughAds is
// set. The state's canBe flags must be filled in before the call.
void GachaManager::UpdateGachaBoxState(const GachaBoxesRow& box, GachaBoxState& state, const GachaFreeInformation* free) {
    if (!free) {
        state.currentBoxState = BoxStates::Currency;
    } else if (state.canBeFree && (free->secondsForFree <= 0 || free->freeAvailable)) {
        state.currentBoxState = BoxStates::Free;
    } else if (state.canBeFreeThroughAds && (free->secondsForFree <= 0 || InFreeThroughAds(box.id)) && IsAdReady &&
               IsAdReady(kAdPlacement)) {
        state.currentBoxState = BoxStates::FreeThroughAds;
    } else {
        state.currentBoxState = BoxStates::Currency;
    }
    // Keeps the saved list in step with the state: an entry outlasts this call only if the box
    // resolved to FreeThroughAds.
    if (state.currentBoxState == BoxStates::Free || state.currentBoxState == BoxStates::Currency) RemoveFromFreeThroughAds(box.id);
}

void GachaManager::OnFailObtainingGachaFreeInformation(GachaResultError error) {
    BFTLogger::LogError(std::string("[GachaManager] OnFailObtainingGachaFreeInformation: gachaResultError=") + ToString(error), kTag);
    // The engine fails only without tables; asking again in the same call
    // would loop, so the next load or configuration asks again.
}

void GachaManager::OnGachaBoxUnlocked(const std::string& boxId) {
    BFTLogger::Log("[GachaManager] OnGachaBoxUnlocked: gachaBoxId=" + boxId, kTag);
    auto* state = m_states ? m_states->TryGet(boxId) : nullptr;
    if (!state) return;
    (*state)->unlocked = true;
    // Records the pending advertisement opening in the player's progress. The membership test
    // keeps the box from being listed twice, and currentBoxState is left as it was.
    if ((*state)->hasFreeTimer && (*state)->canBeFreeThroughAds && !InFreeThroughAds(boxId)) {
        auto& list = m_player->Progress().gachaFreeThroughAds;
        if (!list) list.emplace();
        list->push_back(boxId);
    }
}

void GachaManager::OnGachaBecomeFreeOnBackground(const std::string& boxId) {
    if (m_config && m_config->HasData()) {
        const auto* settings = m_config->SettingsConfig();
        // The two tutorial boxes are not announced to listeners. Without a loaded configuration
        // they cannot be recognised, and the announcement goes through for any box.
        if (settings && (boxId == settings->gachaMascotTutorialBox || boxId == settings->gachaAttractionTutorialBox)) return;
    }
    GachaBecomeFreeOnBackground.Invoke(boxId);
}

// ---- opening ----------------------------------------------------------------------------------------
void GachaManager::OnOpenGachaRequestEvent(const GameEvents::OpenGachaRequestEvent& e) {
    // An opening under way keeps its own source.
    if (!m_opening) m_openingSource = e.gachaSource;
    // Called even while another opening runs, so that the refusal and its log line stay in
    // OpenGacha. A caller that uses OpenGacha directly leaves the source at None.
    OpenGacha(e.gachaBoxId, e.gachaOpenReason);
}

// A balance equal to the cost is enough: 50 held against a cost of 50 passes. Without a ledger the
// answer is false, so a priced box counts as short of its price.
bool GachaManager::EnoughCurrencyToOpen(const GachaBoxesRow& box) const {
    return m_ledger && m_ledger->CurrentPark().GetCurrencyAmount(box.currencyType) >= box.cost;
}

// Checks that the box can be opened and passes the request to the service. Nothing is paid here;
// OnGachaOpened takes the price. Once m_opening is set, each way out must lead to OnGachaOpened or
// HandleFailureOpeningGacha, which clear it, or later openings would all be refused.
void GachaManager::OpenGacha(const std::string& gachaBoxId, GachaOpenReason reason) {
    if (m_opening) {
        BFTLogger::LogError("[GachaManager] OpenGacha: gachaBoxId=" + gachaBoxId + " already opening another gacha...", kTag);
        return;
    }
    m_opening = true;
    auto* state = m_states ? m_states->TryGet(gachaBoxId) : nullptr;
    if (!state) {
        // With no states at all the service's information is lacking, so the error is
        // ServiceUnavailable; with states present, a missing id means the box itself is unknown.
        HandleFailureOpeningGacha(gachaBoxId, !m_states || m_states->empty() ? GachaBoxOpeningError::ServiceUnavailable
                                                                              : GachaBoxOpeningError::InvalidGachaBoxId);
        return;
    }
    const auto* const* box = m_boxes ? m_boxes->TryGet(gachaBoxId) : nullptr;
    const BoxStates current = (*state)->currentBoxState;
    if (box && (current == BoxStates::Free || current == BoxStates::FreeThroughAds || EnoughCurrencyToOpen(**box))) {
        if (m_gachaService) m_gachaService->OpenGacha(gachaBoxId, reason);
        else HandleFailureOpeningGacha(gachaBoxId, GachaBoxOpeningError::ServiceUnavailable);
        return;
    }
    // The reason is passed on only here, because only a shortage of currency needs it, to repeat
    // the opening as it was asked for.
    HandleFailureOpeningGacha(gachaBoxId, box ? GachaBoxOpeningError::NotEnoughGems : GachaBoxOpeningError::InvalidGachaBoxId,
                              reason);
}

void GachaManager::HandleFailureOpeningGacha(const std::string& boxId, GachaBoxOpeningError error,
                                             GachaOpenReason reason) {
    // The source is copied and the flag released before the popup or any listener runs, so an
    // opening started from either is accepted and gets its own source.
    const Popups::PopupReason source = m_openingSource;
    m_opening = false;
    m_openingSource = Popups::PopupReason::None;
    if (error == GachaBoxOpeningError::NotEnoughGems) AskForTheMissingPrice(boxId, reason, source);
    FailOpeningGacha.Invoke(boxId, error);
}

void GachaManager::AskForTheMissingPrice(const std::string& boxId, GachaOpenReason reason, Popups::PopupReason source) {
    const auto* const* box = m_boxes ? m_boxes->TryGet(boxId) : nullptr;
    if (!box || !m_intents) {
        BFTLogger::LogError("[GachaManager] " + boxId + " is short of its price, but " +
                                (box ? "there are no player intents" : "the box has no row") + " to ask for it",
                            kTag);
        return;
    }
    // The lack popup holds the opening: once the missing currency is bought, the box opens as asked.
    auto open = m_intents->OpenGachaBox(boxId, (*box)->currencyType, static_cast<int64_t>((*box)->cost), reason, source);
    // Query is used to learn why the action cannot run, without executing it. Only a currency
    // shortage leads to the request for the missing amount; another refusal, such as one tied to
    // the box, would not be solved by buying currency and is logged.
    const Actions::ActionQuery q = open->Query();
    if (q.refusal != Actions::ActionRefusal::NotEnoughCurrency) {
        BFTLogger::LogError("[GachaManager] " + open->Describe() + " was refused (" + q.refusalTextId + ")", kTag);
        return;
    }
    Actions::AskForMissing(open, q, m_ledger, boxId + "_chest", {.reason = source});
}

// Reduces the service's errors to two: ServiceUnavailable is kept and everything else becomes
// Unknown. Neither is NotEnoughGems, so a failure reported by the service does not bring up the
// request for currency.
void GachaManager::OnFailOpeningGacha(const std::string& boxId, GachaResultError error) {
    BFTLogger::LogError("[GachaManager] OnFailOpeningGacha: gachaBoxId=" + boxId + ", gachaResultError=" + ToString(error), kTag);
    HandleFailureOpeningGacha(boxId, error == GachaResultError::ServiceUnavailable ? GachaBoxOpeningError::ServiceUnavailable
                                                                                     : GachaBoxOpeningError::Unknown);
}

// Finishes an opening in a fixed order: announce the result sequence, apply the rewards, move the
// box to its next state, take the price if there is one, then release the opening and tell the
// listeners. m_opening stays set throughout the rewards, so a reward that asks for another box is
// refused in OpenGacha.
void GachaManager::OnGachaOpened(const std::string& boxId, std::shared_ptr<const GachaResult> result) {
    BFTLogger::Log([&] { return "[GachaManager] OnGachaOpened: gachaBoxId=" + boxId + ", gachaResult=" + result->ToString(); }, kTag);
    TJ_Self_Chest_Open(m_reports, result.get());
    auto* found = m_states ? m_states->TryGet(boxId) : nullptr;
    const auto* const* box = m_boxes ? m_boxes->TryGet(boxId) : nullptr;
    if (!found || !box) {
        HandleFailureOpeningGacha(boxId, GachaBoxOpeningError::InvalidGachaBoxId);
        return;
    }
    auto state = *found;  // kept alive across the rewards' listeners
    // Taken before the rewards are applied, so that the result event, the metadata and the choice
    // below all describe the same opening even if a reward listener changes the state.
    const BoxStates before = state->currentBoxState;
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::SetupGachaResultSequenceEvent{.gachaBoxId = boxId,
                                                        .gachaVisualType = (*box)->template_,
                                                        .isFree = before == BoxStates::Free,
                                                        .gachaResult = result});
    for (const auto& item : result->listRewardItems) {
        // A drawn item without reward information is passed over and the remaining items are still
        // applied.
        if (!item.rewardInfo || !m_rewardsManager) continue;
        m_rewardsManager->ApplyReward(item.rewardInfo->Id, Currencies::CurrencyReason::Gacha, Popups::PopupReason::Gacha, item.mascotId,
                                      item.buildingId, item.rewardConversionRate.get(), GachaOpenReason::None,
                                      OpeningMetadata(boxId, before));
    }
    // Moves the box on by how it was opened. A box with both free kinds goes from Free to
    // FreeThroughAds with its timer started, then to Currency after the advertisement opening, and
    // returns to Free when OnFreeGachaBoxAvailable runs at the end of the countdown.
    switch (before) {
        case BoxStates::Free:
            state->currentBoxState = state->canBeFreeThroughAds ? BoxStates::FreeThroughAds : BoxStates::Currency;
            SetupFreeTimer(boxId, *state);
            break;
        case BoxStates::FreeThroughAds:
            state->currentBoxState = BoxStates::Currency;
            RemoveFromFreeThroughAds(boxId);
            bus.Raise(GameEvents::GachaBoxOpenedThroughAdsProcessedEvent{.gachaBoxId = boxId});
            // A box that can also be Free had its timer started by the Free opening, so only a box
            // limited to advertisements starts one here.
            if (!state->canBeFree) SetupFreeTimer(boxId, *state);
            break;
        case BoxStates::Currency:
        case BoxStates::None:
            if ((*box)->cost > 0 && m_ledger) {
                // The tap checked the balance before the box was asked for; its price is taken once the box is open.
                auto pay = m_intents ? m_intents->PayGachaBox(boxId, (*box)->currencyType, static_cast<int64_t>((*box)->cost),
                                                              OpeningMetadata(boxId, before))
                                     : nullptr;
                const auto paid = pay ? pay->Execute() : Actions::ActionResult{Actions::ActionRefusal::Unavailable, {}};
                if (!paid.Done())
                    BFTLogger::LogError("[GachaManager] OnGachaOpened: gachaBoxId=" + boxId + " could not be paid (" +
                                            (pay ? paid.refusalTextId : std::string("no player intents")) + ")",
                                        kTag);
            }
            break;
    }
    // Released before GachaOpened is invoked, so a listener may open the next box from its
    // handler.
    m_opening = false;
    m_openingSource = Popups::PopupReason::None;
    GachaOpened.Invoke(boxId);
}

// ---- free countdowns ----------------------------------------------------------------------------------
void GachaManager::SetupFreeTimer(const std::string& boxId, GachaBoxState& state) {
    auto& progress = m_player->Progress();
    const bool small = boxId == kAttractionSmallBox;
    const int32_t count = small ? progress.watchAdOpenGachaCount : progress.watchAdOpenWinterGachaCount;
    const Engine::DateTime adDate = small ? progress.watchAdOpenGachaDateTime : progress.watchAdOpenWinterGachaDateTime;
    const auto& tuning = Qn::GlobalDate::checkNetData;
    // The wait depends on the advertisement counter: 0 takes gachaFreeTime_1, 1 takes
    // gachaFreeTime_2, 2 takes gachaFreeTime_3, and any other count takes gachaFreeTime_4.
    const double seconds = count == 0 ? tuning.gachaFreeTime_1 : count == 1 ? tuning.gachaFreeTime_2
                                                              : count == 2 ? tuning.gachaFreeTime_3 : tuning.gachaFreeTime_4;
    state.secondsForFree = seconds;
    StartCountdown(boxId, state);
    if (!progress.gachaNextFreeDate) progress.gachaNextFreeDate.emplace();
    // A date already saved for the box is kept, and no start event is raised. The countdown
    // started above then runs to that older date.
    if (progress.gachaNextFreeDate->contains(boxId)) {
        BFTLogger::LogError("[GachaManager] OnGachaBoxUnlocked: gachaBoxId=" + boxId + " already have an entry in gachaNextFreeDate", kTag);
        return;
    }
    const Engine::DateTime now = m_timer ? m_timer->GetCurrentDateTimeUtc() : Engine::DateTime::MinValue();
    Engine::DateTime end = now.AddSeconds(seconds);
    const Engine::DateTime nextMidnight = now.Date().AddDays(1);
    // A countdown past midnight ends at the midnight after the last advertisement.
    if (end > nextMidnight && adDate > Engine::DateTime::MinValue()) end = adDate.Date().AddDays(1);
    progress.gachaNextFreeDate->insert_or_assign(boxId, end);
    EventManager::Instance().Raise(GameEvents::FreeGachaBoxTimerStartedEvent{.gachaBoxId = boxId, .nextFreeDate = end});
}

// Any countdown already running for the box is stopped first, so a box has one routine at most.
// The routine receives weak pointers only, so it does not keep the state alive after the map has
// been rebuilt.
void GachaManager::StartCountdown(const std::string& boxId, GachaBoxState& state) {
    if (state.freeCountdownRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(state.freeCountdownRoutine);
    state.freeCountdownRoutine.reset();
    // The countdown's first step runs at once.
    if (state.secondsForFree <= 0) {
        OnFreeGachaBoxAvailable(boxId, state);
        return;
    }
    if (!m_asyncProcessor || !m_states) return;
    auto* shared = m_states->TryGet(boxId);
    if (!shared) return;
    state.freeCountdownRoutine = m_asyncProcessor->StartRoutine(CountdownSecondsForFreeRoutine(boxId, *shared, m_alive));
}

// Ticks once a second in real time until the saved date passes. The parameters are taken by value
// because the coroutine outlives the call that started it, and references to the caller's strings
// could dangle.
Engine::Routine GachaManager::CountdownSecondsForFreeRoutine(std::string boxId, std::weak_ptr<GachaBoxState> weak, std::weak_ptr<int> alive) {
    while (true) {
        co_await Engine::Wait::SecondsRealtime(1.f);
        auto state = weak.lock();
        // Checked after each wait and before any member is used, since the manager may have been
        // disposed or the states rebuilt in the meantime.
        if (alive.expired() || !state) co_return;
        const auto& dates = m_player->Progress().gachaNextFreeDate;
        const auto* stored = dates ? dates->TryGet(boxId) : nullptr;
        // No saved date counts as the wait being over. The one-second wait before this check gives
        // SetupFreeTimer time to store the date, which it does only after starting the countdown.
        if (!stored) {
            state->freeCountdownRoutine.reset();
            OnFreeGachaBoxAvailable(boxId, *state);
            co_return;
        }
        // Recomputed from the clock on each tick and not counted down, so late or skipped ticks do
        // not add up to an error.
        state->secondsForFree = (*stored - m_timer->GetCurrentDateTimeUtc()).TotalSeconds();
        if (state->secondsForFree <= 0) {
            // The handle is dropped before the call because OnFreeGachaBoxAvailable stops whatever
            // routine the state still holds, and that would be the one now running.
            state->freeCountdownRoutine.reset();
            OnFreeGachaBoxAvailable(boxId, *state);
            co_return;
        }
    }
}

void GachaManager::OnFreeGachaBoxAvailable(const std::string& boxId, GachaBoxState& state) {
    BFTLogger::Log("[GachaManager] OnFreeGachaBoxAvailable: gachaBoxId=" + boxId, kTag);
    auto& progress = m_player->Progress();
    // The date has to go, since SetupFreeTimer does not replace an existing entry and the next
    // wait would otherwise run to the old date.
    if (progress.gachaNextFreeDate) progress.gachaNextFreeDate->erase(boxId);
    if (state.canBeFreeThroughAds && !InFreeThroughAds(boxId)) {
        if (!progress.gachaFreeThroughAds) progress.gachaFreeThroughAds.emplace();
        progress.gachaFreeThroughAds->push_back(boxId);
    }
    state.secondsForFree = 0;
    // Free takes precedence over the advertisement, as in UpdateGachaBoxState, though here the
    // readiness of an advertisement is not asked for.
    state.currentBoxState = state.canBeFree ? BoxStates::Free : BoxStates::FreeThroughAds;
    if (state.freeCountdownRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(state.freeCountdownRoutine);
    state.freeCountdownRoutine.reset();
    EventManager::Instance().Raise(GameEvents::FreeGachaBoxAvailableEvent{.gachaBoxId = boxId});
}

// ---- content popup ------------------------------------------------------------------------------------
void GachaManager::GetGachaContentInfo(const std::string& gachaBoxId) {
    if (m_gachaService) m_gachaService->GetGachaContentInfo(gachaBoxId);
}

void GachaManager::OnOpenGachaContentInfoRequestEvent(const GameEvents::OpenGachaContentInfoRequestEvent& e) {
    // One popup request is handled at a time; another that arrives before the answer is ignored.
    // The request's details are stored before the service is called, because an answer given
    // inside that call reads them.
    if (m_contentRequested) return;
    m_contentRequested = true;
    m_showGettingChestButton = e.showGettingChestButton;
    m_contentSource = e.gachaSource;
    if (m_gachaService) m_gachaService->GetGachaContentInfo(e.gachaBoxId);
    else OnFailObtainingGachaContentInfo(e.gachaBoxId, GachaResultError::ServiceUnavailable);
}

// Serves two kinds of caller. An answer to GetGachaContentInfo goes to the listeners of
// GachaContentInfoGot, while an answer to a bus request, marked by m_contentRequested, opens the
// popup instead.
void GachaManager::OnGachaContentInfoGot(const std::string& boxId, std::shared_ptr<GachaBoxContentInfo> content) {
    if (!m_contentRequested) {
        GachaContentInfoGot.Invoke(boxId, std::move(content));
        return;
    }
    const auto* const* box = m_boxes ? m_boxes->TryGet(boxId) : nullptr;
    const auto* state = m_states ? m_states->TryGet(boxId) : nullptr;
    // The request is copied and cleared before anything else happens, so the next one is accepted
    // even if the box turns out to be unknown and no popup opens.
    const Popups::PopupReason source = m_contentSource;
    const bool showButton = m_showGettingChestButton;
    m_contentRequested = false;
    m_showGettingChestButton = false;
    m_contentSource = Popups::PopupReason::None;
    if (!box) return;
    // The free entries are false when the box has no state, so the popup then describes it as a
    // priced box.
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)["gachaBoxId"] = boxId;
    (*metadata)["gachaNameKey"] = (*box)->name;
    (*metadata)["gachaVisualType"] = (*box)->template_;
    (*metadata)["free"] = state && (*state)->CompareBoxState(BoxStates::Free);
    (*metadata)["freeThroughAds"] = state && (*state)->CompareBoxState(BoxStates::FreeThroughAds);
    (*metadata)["currencyAmount"] = (*box)->cost;
    (*metadata)["currencyType"] = (*box)->currencyType;
    (*metadata)["gachaBoxContentInfo"] = content;
    (*metadata)["showGettingChestButton"] = showButton;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::GachaContentInfo,
                                                            .force = true,
                                                            .reason = source,
                                                            .metadata = metadata,
                                                            .forcedSiblingIndex = -1});
}

// A failed popup request only clears the pending request; the failure listeners are told just when
// the content was asked for through GetGachaContentInfo.
void GachaManager::OnFailObtainingGachaContentInfo(const std::string& boxId, GachaResultError error) {
    if (m_contentRequested) {
        m_contentRequested = false;
        m_showGettingChestButton = false;
        m_contentSource = Popups::PopupReason::None;
        return;
    }
    FailObtainingGachaContentInfo.Invoke(boxId, error);
}

}  // namespace Bustlefield::Gacha

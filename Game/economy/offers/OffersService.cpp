/*
 * Decides which configured offers the player can get in the current park, and when each one
 * starts, pops up and ends. The configuration and the park's player data may arrive in either
 * order; once both are there, Process fills a pending list, and pending offers that are unlocked,
 * inside their time window and meet their conditions also enter the active list. Park actions and
 * countdowns repeat that test later, and callbacks tell the listeners what changed. Unlock flags,
 * timer ends and counters live in the player's offers record, so they outlast a rebuild of the
 * in-memory lists. Those lists hold pointers to configuration rows and compare them by address.
 */
#include "Game/economy/offers/OffersService.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/OffersRows.h"
#include "Game/config/ParksRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/Settings.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Offers";

// An absent list counts as an empty one, which suits save fields that are created on first use.
template <class T>
bool Contains(const std::optional<std::vector<T>>& list, const T& value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// A value already in the list keeps its place, so adding it again changes nothing.
template <class T>
void AppendOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Creates the map and the key when missing and returns the stored value for changing in place. The
// seed is written only for a new key, so a call on an existing save keeps what was recorded there.
template <class V>
V& Entry(Progress::Map<V>& map, const std::string& key, V seed) {
    if (!map) map.emplace();
    if (V* v = map->TryGet(key)) return *v;
    map->insert_or_assign(key, seed);
    return *map->TryGet(key);
}
}  // namespace

OffersService::OffersService(Config* config, Clock::IServerTimerManager* serverTimerManager, IAsyncProcessor* asyncProcessor,
                             Progress::IPlayerService* playerService, Progression::IParkActionsService* parkActionsService,
                             ParksSystem::ICurrentParkProvider* parksManager, Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                             Shop::PurchaseManagerService* purchases, Qn::IPlayerLogin* login)
    : m_config(config),
      m_serverTimerManager(serverTimerManager),
      m_asyncProcessor(asyncProcessor),
      m_playerService(playerService),
      m_parkActionsService(parkActionsService),
      m_parksManager(parksManager),
      m_purchases(purchases),
      m_conditionSystem(playerService, parkActionsService, playerCurrencyManager, config, this, login) {}

// Dispose returns early when nothing is subscribed, so the countdowns are stopped here once more.
// A routine left running would resume on a destroyed service.
OffersService::~OffersService() {
    Dispose();
    StopAllCountdowns();
}

void OffersService::Initialize() {
    // Live subscriptions mark the service as initialised, so a second call does not register the
    // handlers twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &OffersService::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &OffersService::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::NoAdsPurchasedEvent>(this, &OffersService::OnNoAdsPurchased);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &OffersService::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::SpecialParkFinished>(this, &OffersService::OnSpecialParkFinished);
    m_parkDataHook = std::make_shared<int>(0);
    if (m_playerService)
        Progress::ChainPlayerCurrentParkDataLoaded(*m_playerService, m_parkDataHook,
                                                   [this](const std::string& parkId) { OnPlayerCurrentParkDataLoaded(parkId); });
    // A configuration loaded before this service existed is not announced again.
    if (::Config::ConfigLoaded && m_config && m_config->HasData()) OnConfigLoaded(Configs::ConfigLoadedEvent{});
}

void OffersService::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    // Takes out the listeners that Process added during setup; they are kept apart from the
    // subscriptions made in Initialize.
    ManageAutotriggerOfferListeners(false);
    m_parkDataHook.reset();
    StopAllCountdowns();
}

// ---- small facts -------------------------------------------------------------------------------
Engine::DateTime OffersService::Now() const {
    // Without a server clock the time stands at MinValue, so no countdown with a later end ever
    // comes due.
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime::MinValue();
}

// The single gate to the saved offer data: null until the player data is loaded, so callers test
// it before use. Writes through the pointer change the player's record directly.
Progress::OffersData* OffersService::Record() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Offers() : nullptr;
}

std::optional<std::string> OffersService::CurrentParkId() const {
    return m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
}

bool OffersService::IsRemovedForever(const std::string& offerId) const {
    const auto* record = Record();
    return record && Contains(record->liveOffersRemovedList, offerId);
}

// Matches by address, so the row has to come from this service's index; an equal copy of a row
// would not be found.
bool OffersService::IsOfferOfCurrentPark(const OffersRow& offer) const {
    const auto park = CurrentParkId();
    if (!park) return false;
    const auto it = m_offersByPark.find(*park);
    return it != m_offersByPark.end() && std::find(it->second.begin(), it->second.end(), &offer) != it->second.end();
}

// One recorded purchase of either kind is enough. Before the player data is loaded the player
// counts as not paying.
bool OffersService::IsPayingPlayer() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& p = m_playerService->Purchases();
    return (p.purchases && !p.purchases->empty()) || (p.consumablePurchases && !p.consumablePurchases->empty());
}

// True means the offer must not be put up, which covers more than ownership: the offer has no
// product, the store does not list it, or it is a non-consumable the player already has. A
// consumable that the store lists gives false however often it was bought.
bool OffersService::IsOwnedProduct(const OffersRow& offer) const {
    if (!m_purchases) return false;
    // An offer whose product the store does not sell cannot be bought (looked up
    // quietly: this edition's store leaves out several configured offers).
    const std::string name(ToString(offer.priceIngame));
    const auto& items = m_purchases->Items();
    const auto product = std::find_if(items.begin(), items.end(), [&name](const auto& i) { return i.gameItemId == name; });
    // The missing product has to be ruled out before the next line reads through the iterator.
    if (offer.priceIngame == Purchase::None || product == items.end()) return true;
    return product->productType == Shop::ProductType::NonConsumable && m_purchases->IsItemPurchased(offer.priceIngame);
}

// A negative repurchaseMax means no limit, and 0 means a single purchase. With 0, one recorded
// purchase gives true; with 3, two purchases give false and the third gives true.
bool OffersService::OfferHasBeenBoughtMaxTimes(const OffersRow& offer) const {
    if (offer.repurchaseMax < 0) return false;
    const int32_t most = offer.repurchaseMax == 0 ? 1 : offer.repurchaseMax;
    return TimesOfferPurchased(offer.id) >= most;
}

// A negative starterAppearances means no limit, and an offer without a counter has not reached its
// limit. With a limit of 2, one counted appearance gives false and two give true.
bool OffersService::HasMaxStarterAppearances(const OffersRow& offer) const {
    if (offer.starterAppearances < 0) return false;
    const auto* record = Record();
    const int32_t* shown = record && record->autoTriggeredOfferShown ? record->autoTriggeredOfferShown->TryGet(offer.id) : nullptr;
    return shown && *shown >= offer.starterAppearances;
}

// ---- loading and processing --------------------------------------------------------------------
void OffersService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    m_loadingState.configLoaded = true;
    Process(std::nullopt);
    m_conditionSystem.UpdateConditions();
}

void OffersService::OnPlayerCurrentParkDataLoaded(const std::string& parkId) {
    m_loadingState.playerCurrentParkDataLoaded = true;
    Process(parkId);
}

// Runs after either loading event and goes on only when both have come and the player record can
// be read. It runs again on each later load of park data, which is how the lists follow a change
// of park.
void OffersService::Process(const std::optional<std::string>& parkId) {
    // The index is built once and kept until OnRetryConnection drops it. If the configuration had
    // no data yet, it stays unset and the next call tries again.
    if (m_loadingState.configLoaded && !m_offersConfig) ProcessConfig();
    if (!m_loadingState.configLoaded || !m_loadingState.playerCurrentParkDataLoaded || !Record()) return;
    // Must come before the pending pass: an offer without an unlock entry in the record cannot
    // become active.
    CheckEmptyPlayerOfferData();
    // The park action and offer closing listeners are added only on the first full pass; later
    // passes just rebuild the lists.
    if (!m_loadingState.setupCompleted) {
        ProcessPendingPlayerOffers();
        ManageAutotriggerOfferListeners(true);
        m_loadingState.setupCompleted = true;
    } else {
        ClearPendingPlayerOffers();
        ProcessPendingPlayerOffers();
    }
    std::string onSale;
    for (const OffersRow* offer : m_activeOffers) onSale += (onSale.empty() ? "" : ", ") + offer->id;
    BFTLogger::Log("[OffersService] " + CurrentParkId().value_or("") + ": " + std::to_string(m_pendingOffers.size()) +
                       " pending, on sale: " + (onSale.empty() ? "none" : onSale), kTag);
    // Called last, when the lists are complete and sorted. Listeners get an empty id when the
    // configuration event started the pass.
    m_onOffersUpdated.Invoke(parkId.value_or(""));
}

void OffersService::ProcessConfig() {
    if (!m_config || !m_config->HasData()) return;
    // The maps below store addresses of configuration rows, so the data is held here for as long
    // as they are in use.
    m_configData = m_config->DataShared();
    const auto* settings = m_config->SettingsConfig();
    m_maximumOffersOnLaunch = settings ? settings->maxOffersLaunch : 0;
    m_offersConfig.emplace();
    m_offersConfigByPurchaseId.clear();
    m_offersByPurchaseId.clear();
    m_offersByPark.clear();
    // The bare lookup creates an empty list, so a park without offers has an entry too.
    for (const auto& park : m_config->Parks()) m_offersByPark[park.id];
    for (const auto& row : m_config->Offers()) {
        (*m_offersConfig)[row.id] = &row;
        // Both purchase indexes use priceIngame as their key. The second takes only rows that also
        // carry a historicPrice, so GetOffersByPurchaseId returns a subset of what
        // GetOfferConfigByPurchaseId returns for the same product.
        m_offersConfigByPurchaseId[row.priceIngame].push_back(&row);
        if (row.historicPrice != Purchase::None) m_offersByPurchaseId[row.priceIngame].push_back(&row);
        // An offer is listed under each park content that names it, so one row can belong to
        // several parks.
        for (const auto& content : m_config->ParksContent())
            if (std::find(content.offerIds.begin(), content.offerIds.end(), row.id) != content.offerIds.end())
                m_offersByPark[content.id].push_back(&row);
    }
}

// Gives the current park's offers their starting entries in the record. Entries that exist are
// left alone, except that an unlock flag may go from false to true.
void OffersService::CheckEmptyPlayerOfferData() {
    auto* record = Record();
    const auto park = CurrentParkId();
    if (!record || !park) return;
    // The conditional yields a temporary map; binding it to a const reference keeps it alive to
    // the end of the function, and with it the lambda's capture.
    const auto& counts = m_parkActionsService ? m_parkActionsService->ParkActionsTimesTriggered()
                                              : std::map<std::string, int32_t>{};
    // An offer that names no park action is unlocked from the start. The others need their action
    // to have been triggered at least once, also before the offer was first recorded.
    auto unlockedNow = [&counts](const OffersRow& offer) {
        if (offer.parkActionUnlock.empty()) return true;
        const auto it = counts.find(offer.parkActionUnlock);
        return it != counts.end() && it->second >= 1;
    };
    for (const OffersRow* offer : m_offersByPark[*park]) {
        // The unlock entry doubles as the sign that this offer was seeded before, so the remaining
        // fields are skipped. The flag is only ever raised here, which catches an action triggered
        // since the last pass.
        if (record->offersParkActionUnlocked && record->offersParkActionUnlocked->contains(offer->id)) {
            bool& unlocked = *record->offersParkActionUnlocked->TryGet(offer->id);
            if (!unlocked && unlockedNow(*offer)) unlocked = true;
            continue;
        }
        Entry(record->offersParkActionUnlocked, offer->id, unlockedNow(*offer));
        Entry(record->autoTriggeredOfferShown, offer->id, 0);
        Entry(record->autoTriggeredOfferLastTimeShown, offer->id, Engine::DateTime::MinValue());
        Entry(record->offersPurchased, offer->id, 0);
        // A double offer keeps its impressions and activation order under the ids in
        // doubleOfferIds, not under its own id.
        if (offer->doubleOffer) {
            for (const auto& id : offer->doubleOfferIds) {
                Entry(record->offerImpressions, id, 0);
                Entry(record->offerActivationOrder, id, -1);
            }
        } else {
            Entry(record->offerImpressions, offer->id, 0);
            Entry(record->offerActivationOrder, offer->id, -1);
        }
    }
}

// Touches only memory. The timer ends stay in the record, so ProcessPendingPlayerOffers can resume
// the countdowns.
void OffersService::ClearPendingPlayerOffers() {
    StopAllCountdowns();
    m_pendingOffers.clear();
    m_pendingOffersByParkAction.clear();
    m_activeOffers.clear();
}

// Rebuilds the three lists from the configuration and the record. An offer is first tested for
// reasons that exclude it altogether, then sorted by its kind of timer: relative, fixed dates or
// none.
void OffersService::ProcessPendingPlayerOffers() {
    StopAllCountdowns();
    m_pendingOffers.clear();
    m_pendingOffersByParkAction.clear();
    m_activeOffers.clear();
    m_conditionSystem.InvalidateAllCaches();
    auto* record = Record();
    const auto park = CurrentParkId();
    if (!record || !park) return;
    const Engine::DateTime now = Now();
    const bool paying = IsPayingPlayer();
    for (const OffersRow* offer : m_offersByPark[*park]) {
        if (IsRemovedForever(offer->id) || OfferHasBeenBoughtMaxTimes(*offer) || IsOwnedProduct(*offer) ||
            (!offer->availableForPayers && paying))
            continue;
        if (OffersHelper::OfferHasRelativeExpireTimer(*offer)) {
            // A recorded end means the relative timer was started earlier, perhaps in a previous
            // session. Its countdown resumes towards that same end, or the offer is marked expired
            // if the end has passed. Without a recorded end the offer goes on to the checks below.
            const Engine::DateTime* end = record->offerRelativeTimeOut ? record->offerRelativeTimeOut->TryGet(offer->id) : nullptr;
            if (end && now >= *end) {
                OnOfferExpired(offer->id);
                continue;
            }
            if (end) {
                StartCountdown(*offer, *end, false);
                AddPendingOffer(*offer);
                continue;
            }
        }
        if (OffersHelper::IsOfferFixedTimed(*offer)) {
            // A running offer counts down to its end, a coming one to its start, with the flag
            // telling CheckCountdowns which of the two is due. Coming offers are already pending,
            // but CheckIfNeedToMakeOfferActive keeps them out of the active list until the start
            // date.
            switch (OffersHelper::GetOfferFixedTimeState(*offer, now)) {
                case OfferTimeState::IsActive:
                    if (!HasCountdown(offer->id)) StartCountdown(*offer, offer->endDate.Value(), false);
                    AddPendingOffer(*offer);
                    break;
                case OfferTimeState::ComingSoon:
                    if (!HasCountdown(offer->id)) StartCountdown(*offer, offer->startDate.Value(), true);
                    AddPendingOffer(*offer);
                    break;
                default: OnOfferExpired(offer->id); break;
            }
            continue;
        }
        // Offers without fixed dates end up here. One with a relative timer that has not started
        // is added whatever its appearance count, since its timer will end it; an untimed one
        // drops out once its appearances are used up.
        if (OffersHelper::OfferHasRelativeExpireTimer(*offer) || !HasMaxStarterAppearances(*offer)) AddPendingOffer(*offer);
    }
    SortActiveOffersByPriority();
}

void OffersService::AddPendingOffer(const OffersRow& offer) {
    AppendOnce(m_pendingOffers, &offer);
    if (!offer.parkActionUnlock.empty() && m_config && m_config->HasData()) {
        // The offer names its action by id, while CheckPendingOffersByParkAction looks offers up
        // by action type, so the type is resolved here once.
        for (const auto& action : m_config->ParkActions())
            if (action.id == offer.parkActionUnlock) {
                AppendOnce(m_pendingOffersByParkAction[action.type], &offer);
                break;
            }
    }
    CheckIfNeedToMakeOfferActive(offer);
}

// Moves an offer on sale when its unlock flag is set, its dates allow it and its conditions hold.
// It does not announce the offer: that is left to OnMakeOfferActive, so a rebuild can fill the
// list without raising a popup or button for each offer.
void OffersService::CheckIfNeedToMakeOfferActive(const OffersRow& offer) {
    auto* record = Record();
    if (!record) return;
    if (std::find(m_activeOffers.begin(), m_activeOffers.end(), &offer) != m_activeOffers.end()) return;
    const bool* unlocked = record->offersParkActionUnlocked ? record->offersParkActionUnlocked->TryGet(offer.id) : nullptr;
    if (!unlocked || !*unlocked) return;
    const OfferTimeState state = OffersHelper::GetOfferFixedTimeState(offer, Now());
    if (state != OfferTimeState::NotTimed && state != OfferTimeState::IsActive) return;
    if (!m_conditionSystem.EvaluateCondition(offer.conditions, offer.id, true)) return;
    m_activeOffers.push_back(&offer);
    if (!record->liveOffersActivated) record->liveOffersActivated.emplace();
    // This mark outlives the active list. OnOfferExpired and WasOfferExpired use it to tell an
    // offer that ran out from one the player never had.
    AppendOnce(*record->liveOffersActivated, offer.id);
    // The relative timer starts when the offer goes on sale, not while it is pending.
    StartRelativeTimer(offer);
    SortActiveOffersByPriority();
}

// Highest priority first. The sort is stable, so equal priorities keep their order: A with 5, B
// with 9 and C with 5 become B, A, C. CheckIfCanTriggerOffers relies on this order when it picks
// the popups.
void OffersService::SortActiveOffersByPriority() {
    auto byPriority = [](const OffersRow* a, const OffersRow* b) { return a->priority > b->priority; };
    for (auto& [type, list] : m_pendingOffersByParkAction) std::stable_sort(list.begin(), list.end(), byPriority);
    std::stable_sort(m_pendingOffers.begin(), m_pendingOffers.end(), byPriority);
    std::stable_sort(m_activeOffers.begin(), m_activeOffers.end(), byPriority);
}

// ---- timers ------------------------------------------------------------------------------------
void OffersService::StartRelativeTimer(const OffersRow& offer) {
    if (!OffersHelper::OfferHasRelativeExpireTimer(offer)) return;
    auto* record = Record();
    if (!record) return;
    if (!record->offerRelativeTimeOut) record->offerRelativeTimeOut.emplace();
    // An existing end is kept, so calling this again never extends the offer. With a timer of 3600
    // seconds, an offer activated at 12:00 ends at 13:00, and a second call at 12:30 changes
    // nothing.
    if (!record->offerRelativeTimeOut->contains(offer.id))
        record->offerRelativeTimeOut->insert_or_assign(offer.id, Now().AddSeconds(offer.relativeTimer.secondsValue));
    const Engine::DateTime end = *record->offerRelativeTimeOut->TryGet(offer.id);
    StartCountdown(offer, end, false);
}

// Replaces a countdown already running for the offer, so each offer id has at most one. With
// activation set, the end is the moment the offer starts.
void OffersService::StartCountdown(const OffersRow& offer, Engine::DateTime end, bool activation) {
    StopCountdown(offer.id);
    Countdown& countdown = m_offerCountdownRoutines[offer.id];
    countdown.end = end;
    countdown.activation = activation;
    // The entry is filled in first because the routine finds its end time through the map. Without
    // an async processor the entry still exists, but no routine watches it.
    if (m_asyncProcessor) countdown.routine = m_asyncProcessor->StartRoutine(CountdownOfferRoutine(offer.id));
}

void OffersService::StopCountdown(const std::string& offerId) {
    const auto it = m_offerCountdownRoutines.find(offerId);
    if (it == m_offerCountdownRoutines.end()) return;
    // Copied out because erasing the entry invalidates the iterator.
    const auto routine = it->second.routine;
    m_offerCountdownRoutines.erase(it);
    if (m_asyncProcessor && routine) m_asyncProcessor->StopRoutine(routine);
}

void OffersService::StopAllCountdowns() {
    // The map is emptied before the first routine is stopped, so the registry no longer names
    // routines that are being shut down. The clear is needed because a moved-from map is not
    // guaranteed to be empty.
    auto routines = std::move(m_offerCountdownRoutines);
    m_offerCountdownRoutines.clear();
    for (auto& [id, countdown] : routines)
        if (m_asyncProcessor && countdown.routine) m_asyncProcessor->StopRoutine(countdown.routine);
}

// Compares with the server clock once per real second instead of waiting out the whole time, so a
// corrected clock or a long pause is noticed at the next check. An offer may therefore end up to
// about a second late: with 0.5 s left the routine waits another second. The id is taken by value
// because the coroutine outlives the caller's string.
Engine::Routine OffersService::CountdownOfferRoutine(std::string offerId) {
    for (;;) {
        co_await Engine::Wait::SecondsRealtime(1.0f);
        // Looked up again after each wait, since the countdown may have been stopped or replaced
        // meanwhile.
        const auto it = m_offerCountdownRoutines.find(offerId);
        if (it == m_offerCountdownRoutines.end()) co_return;
        if (it->second.end - Now() > Engine::TimeSpan(0)) continue;
        CheckCountdowns();
        // The routine has to end here: if handling the offer started a new countdown under the
        // same id, that one has its own routine.
        co_return;
    }
}

// Handles what is due in two steps, because the handlers below add and remove countdowns and would
// disturb a loop over the map itself. A remaining time of exactly zero counts as due.
void OffersService::CheckCountdowns() {
    const Engine::DateTime now = Now();
    std::vector<std::pair<std::string, bool>> due;
    for (const auto& [id, countdown] : m_offerCountdownRoutines)
        if (!(countdown.end - now > Engine::TimeSpan(0))) due.emplace_back(id, countdown.activation);
    for (const auto& [id, activation] : due) {
        // Unregistered first, so that a new countdown of the same offer can start.
        const auto it = m_offerCountdownRoutines.find(id);
        // A handler of an earlier offer in this pass may have removed the entry.
        if (it == m_offerCountdownRoutines.end()) continue;
        m_offerCountdownRoutines.erase(it);
        const OffersRow* offer = GetOfferConfigById(id);
        if (!offer) continue;
        if (activation) ActivateOfferOnTimer(*offer);
        else DeactivateOfferOnTimer(*offer);
    }
}

void OffersService::ActivateOfferOnTimer(const OffersRow& offer) {
    // A result cached before the start date may no longer hold, so the condition is worked out
    // afresh.
    m_conditionSystem.InvalidateCache(offer.conditions);
    AddPendingOffer(offer);
    SortActiveOffersByPriority();
    OnMakeOfferActive(offer);
    // The start countdown is over, so one for the end takes its place. This happens even if the
    // conditions kept the offer from going active, so that it still leaves the pending list on its
    // end date. An offer with a relative timer follows that timer instead.
    if (OffersHelper::GetOfferFixedTimeState(offer, Now()) == OfferTimeState::IsActive &&
        !OffersHelper::OfferHasRelativeExpireTimer(offer) && !HasCountdown(offer.id))
        StartCountdown(offer, offer.endDate.Value(), false);
}

void OffersService::DeactivateOfferOnTimer(const OffersRow& offer) {
    // Marked first, so that a listener told of the removal already gets the right answer from
    // WasOfferExpired.
    OnOfferExpired(offer.id);
    RemoveOfferFromActive(offer);
}

void OffersService::OnOfferExpired(const std::string& offerId) {
    auto* record = Record();
    // Only an offer that was once active can expire, and it is written down once.
    if (!record || !Contains(record->liveOffersActivated, offerId) || Contains(record->liveOffersExpired, offerId)) return;
    if (!record->liveOffersExpired) record->liveOffersExpired.emplace();
    record->liveOffersExpired->push_back(offerId);
}

// Answers from the record first and otherwise from the clock, which covers the time between an
// offer's end and the countdown noticing it. An offer that was never active has not expired; one
// that was active but has left the configuration counts as expired.
bool OffersService::WasOfferExpired(const std::string& offerId) const {
    const auto* record = Record();
    if (!record) return false;
    if (Contains(record->liveOffersExpired, offerId)) return true;
    if (!Contains(record->liveOffersActivated, offerId)) return false;
    const OffersRow* offer = GetOfferConfigById(offerId);
    if (!offer) return true;
    if (OffersHelper::OfferHasRelativeExpireTimer(*offer)) {
        const Engine::DateTime* end = record->offerRelativeTimeOut ? record->offerRelativeTimeOut->TryGet(offerId) : nullptr;
        return end && Now() >= *end;
    }
    return OffersHelper::GetOfferFixedTimeState(*offer, Now()) == OfferTimeState::Completed;
}

// Takes the offer out of the pending lists as well, so a later park action cannot bring it back
// before the next rebuild.
void OffersService::RemoveOfferFromActive(const OffersRow& offer) {
    bool held = false;
    auto drop = [&held, &offer](std::vector<const OffersRow*>& list) {
        const auto before = list.size();
        std::erase(list, &offer);
        held |= list.size() != before;
    };
    drop(m_pendingOffers);
    drop(m_activeOffers);
    if (!offer.parkActionUnlock.empty())
        for (auto& [type, list] : m_pendingOffersByParkAction) drop(list);
    // Announced only if a list really held the offer, so repeated calls do not tell listeners
    // twice.
    if (held) m_onOfferBecomesUnavailable.Invoke(offer, false);
}

// ---- park actions and pop-ups ------------------------------------------------------------------
void OffersService::ManageAutotriggerOfferListeners(bool add) {
    // Makes repeated calls harmless: setup, Dispose and OnRetryConnection can each ask for a state
    // that is already in place.
    if (add == m_offerAutoTriggerListenerAdded) return;
    m_offerAutoTriggerListenerAdded = add;
    if (add) {
        m_autoTriggerSubscription.Listen<GameEvents::OfferClosedEvent>(this, &OffersService::OnAutoTriggeredOfferClosedEvent);
        if (m_parkActionsService)
            m_parkActionsService->OnParkActionTriggered().Add(
                this, [this](const VModules::GameConfiguration::ConfigLoader::ParkActions& a, IParkActionTarget* t) {
                    OnParkActionTriggered(a, t);
                });
    } else {
        m_autoTriggerSubscription.Clear();
        if (m_parkActionsService) m_parkActionsService->OnParkActionTriggered().Remove(this);
    }
}

void OffersService::OnParkActionTriggered(const VModules::GameConfiguration::ConfigLoader::ParkActions& action,
                                          IParkActionTarget*) {
    // A bought attraction counts only once the current park's saved buildings contain it;
    // otherwise the trigger is ignored.
    if (action.type == Progression::ParkAction::AttractionBought) {
        const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
        const auto& park = progress ? progress->currentParkData : nullptr;
        bool found = false;
        if (park && park->attractionBuildings)
            for (const auto& building : *park->attractionBuildings)
                if (building && building->id == action.attraction) found = true;
        if (!found) return;
    }
    CheckPendingOffersByParkAction(action.type, action.id);
}

void OffersService::CheckPendingOffersByParkAction(Progression::ParkAction type, const std::string& triggerId) {
    const auto it = m_pendingOffersByParkAction.find(type);
    auto* record = Record();
    if (it == m_pendingOffersByParkAction.end() || !record) return;
    // The action may have changed what the conditions depend on, so no earlier result is reused.
    m_conditionSystem.InvalidateAllCaches();
    const bool paying = IsPayingPlayer();
    const auto offers = it->second;  // making one active may reorder the list
    for (const OffersRow* offer : offers) {
        if (offer->parkActionUnlock != triggerId || (!offer->availableForPayers && paying)) continue;
        bool& unlocked = Entry(record->offersParkActionUnlocked, offer->id, false);
        // The first trigger unlocks the offer and tests whether it can go on sale. The call after
        // this block runs on each trigger, so an offer that is already active is announced again
        // when its action repeats.
        if (!unlocked) {
            unlocked = true;
            CheckIfNeedToMakeOfferActive(*offer);
        }
        OnMakeOfferActive(*offer);
    }
}

// Tells the listeners about an offer that is on sale and does nothing for one that is not, so
// callers need not check whether activation succeeded. The HUD button and the instant popup are
// independent, and one offer can raise both.
void OffersService::OnMakeOfferActive(const OffersRow& offer) {
    if (std::find(m_activeOffers.begin(), m_activeOffers.end(), &offer) == m_activeOffers.end()) return;
    StartRelativeTimer(offer);
    if (OffersHelper::ShouldAddHUDButton(offer)) m_onOfferBecomesAvailable.Invoke(offer);
    if (offer.instantlyShowOnTrigger) m_onAutoTriggerOfferShown.Invoke(offer);
}

bool OffersService::IsOfferAvailableToTriggerAsPopup(const OffersRow& offer) {
    auto* record = Record();
    if (!record || IsRemovedForever(offer.id) || !IsOfferOfCurrentPark(offer)) return false;
    if (!OffersHelper::IsOfferOffCooldown(offer, *record, Now())) return false;
    if (offer.adsQuantityCooldown > 0) {
        // Record returned data, so the player service is known to exist here.
        auto& ads = m_playerService->Ads();
        // Once set, this flag is not cleared here, and it is set even if the popup is refused
        // below. The two tests read different counters: with adsQuantityCooldown 5, a total of 5
        // sets the flag, but the popup also needs 5 in ads_seen_to_show_ads_popup, so a 4 there
        // refuses it.
        if (!ads.remove_ads_offer_active)
            ads.remove_ads_offer_active = ads.total_ads_seen_to_show_ads_popup >= offer.adsQuantityCooldown;
        if (ads.remove_ads_purchased || ads.ads_seen_to_show_ads_popup < offer.adsQuantityCooldown) return false;
    }
    return !HasMaxStarterAppearances(offer);
}

// Picks the automatic popups from the active offers, best priority first. A guide on screen
// discards the whole selection, not just the offer being looked at.
void OffersService::CheckIfCanTriggerOffers() {
    std::vector<const OffersRow*> result;
    const auto active = m_activeOffers;
    for (const OffersRow* offer : active) {
        if (Tutorial::GuideManager::inst().OnScreen()) {
            result.clear();
            break;
        }
        if (!IsOfferAvailableToTriggerAsPopup(*offer)) continue;
        result.push_back(offer);
        // Tested after adding, so with a limit of 3 the loop ends as soon as the third offer is
        // in.
        if (static_cast<int32_t>(result.size()) >= m_maximumOffersOnLaunch) break;
    }
    // Sent even when nothing was found, so a listener waiting for the answer can carry on.
    m_onAutoTriggerOffersAvailable.Invoke(result);
}

void OffersService::OnAutoTriggeredOfferClosedEvent(const GameEvents::OfferClosedEvent& e) {
    const OffersRow* offer = e.offerId.empty() ? nullptr : GetOfferConfigById(e.offerId);
    auto* record = Record();
    if (!offer || !record) return;
    // Only automatic popups use up appearances; an offer the player opened is not counted.
    if (e.autoTrigger) {
        Entry(record->autoTriggeredOfferShown, offer->id, 0) += 1;
        if (!record->autoTriggeredOfferLastTimeShown) record->autoTriggeredOfferLastTimeShown.emplace();
        record->autoTriggeredOfferLastTimeShown->insert_or_assign(offer->id, Now());
        // Kept at once: a run that ends before the next scheduled save would pop the offer up
        // again as soon as the game starts.
        if (m_playerService) m_playerService->Save(kAutoTriggerClosedSaveReason, false);
    }
    // A bought offer leaves the lists when its popup closes, however the popup was opened.
    // OnOfferPurchased itself only counts.
    if (e.offerPurchased || IsRemovedForever(offer->id)) RemoveOfferFromActive(*offer);
}

// ---- purchases and withdrawals -----------------------------------------------------------------
void OffersService::OnItemPurchased(const GameEvents::ItemPurchased&) {
    auto* record = Record();
    if (!record) return;
    const auto active = m_activeOffers;  // each is tested once, also after a removal
    for (const OffersRow* offer : active) {
        if (!offer->recheckCondition) continue;
        const bool* unlocked = record->offersParkActionUnlocked ? record->offersParkActionUnlocked->TryGet(offer->id) : nullptr;
        if (!m_conditionSystem.EvaluateCondition(offer->conditions, offer->id, true) || !unlocked || !*unlocked)
            RemoveOfferFromActive(*offer);
    }
}

// The count is what OfferHasBeenBoughtMaxTimes reads at the next rebuild.
void OffersService::OnOfferPurchased(const std::string& offerId) {
    if (auto* record = Record()) Entry(record->offersPurchased, offerId, 0) += 1;
}

void OffersService::OnNoAdsPurchased(const GameEvents::NoAdsPurchasedEvent& e) {
    // Handles restored purchases only; a fresh one is left to the ordinary purchase path.
    if (!e.restored) return;
    const OffersRow* offer = OffersHelper::FindNoAdsOffer(m_config);
    if (!offer) return;
    // The lists match by address, so the row found is exchanged for the one in this service's
    // index.
    if (const OffersRow* known = GetOfferConfigById(offer->id)) offer = known;
    RemoveOfferFromActive(*offer);
    // Set to 1 instead of added to, so restoring several times does not raise the count.
    if (auto* record = Record()) Entry(record->offersPurchased, offer->id, 0) = 1;
}

// The id is recorded even if the configuration does not know it, so the ban holds should the offer
// appear later. Removing it from the lists takes effect at once, and the recorded id keeps it out
// of later rebuilds.
void OffersService::RemoveAutoTriggeredOfferForever(const std::string& offerId) {
    auto* record = Record();
    if (record) {
        if (!record->liveOffersRemovedList) record->liveOffersRemovedList.emplace();
        AppendOnce(*record->liveOffersRemovedList, offerId);
    }
    if (const OffersRow* offer = GetOfferConfigById(offerId)) RemoveOfferFromActive(*offer);
}

// Locks the finished park's offers again. The next seeding pass in that park raises a flag once
// more if the offer needs no action or its action's count is still at least 1.
void OffersService::OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e) {
    auto* record = Record();
    if (!record || !record->offersParkActionUnlocked) return;
    for (const OffersRow* offer : m_offersByPark[e.parkId])
        if (bool* unlocked = record->offersParkActionUnlocked->TryGet(offer->id)) *unlocked = false;
}

// Zeroes the counters only for rows that ask for it, which makes those offers eligible as
// automatic popups again as far as their appearance limit goes.
void OffersService::ResetStarterAppearences(const std::string& parkId) {
    auto* record = Record();
    if (!record || !record->autoTriggeredOfferShown) return;
    for (const OffersRow* offer : m_offersByPark[parkId])
        if (offer->resetStarterAppearences)
            if (int32_t* shown = record->autoTriggeredOfferShown->TryGet(offer->id)) *shown = 0;
}

// Returns to the state before loading, so that the next loading events run the whole setup again.
// The subscriptions from Initialize stay, since those events arrive through them.
void OffersService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    ManageAutotriggerOfferListeners(false);
    ClearPendingPlayerOffers();
    m_offersConfig.reset();
    m_offersConfigByPurchaseId.clear();
    m_offersByPurchaseId.clear();
    m_offersByPark.clear();
    // Released only after the lists and maps, which point into this data.
    m_configData.reset();
    m_maximumOffersOnLaunch = 0;
    m_loadingState.Clear();
}

// ---- queries -----------------------------------------------------------------------------------
const OffersRow* OffersService::GetOfferConfigById(const std::string& id) const {
    if (!m_offersConfig) return nullptr;
    const auto it = m_offersConfig->find(id);
    return it == m_offersConfig->end() ? nullptr : it->second;
}

std::vector<const OffersRow*> OffersService::GetOfferConfigByPurchaseId(Purchase purchase) const {
    const auto it = m_offersConfigByPurchaseId.find(purchase);
    return it == m_offersConfigByPurchaseId.end() ? std::vector<const OffersRow*>{} : it->second;
}

std::vector<const OffersRow*> OffersService::GetOffersByPurchaseId(Purchase purchase) const {
    const auto it = m_offersByPurchaseId.find(purchase);
    return it == m_offersByPurchaseId.end() ? std::vector<const OffersRow*>{} : it->second;
}

// MinValue means that no end is known, so callers must not read it as a date. A relative timer
// that has not started gives that value too.
Engine::DateTime OffersService::GetOfferEndTime(const OffersRow& offer) const {
    if (OffersHelper::OfferHasRelativeExpireTimer(offer)) {
        const auto* record = Record();
        const Engine::DateTime* end = record && record->offerRelativeTimeOut ? record->offerRelativeTimeOut->TryGet(offer.id) : nullptr;
        return end ? *end : Engine::DateTime::MinValue();
    }
    if (offer.endDate.HasValue()) return offer.endDate.Value();
    return Engine::DateTime::MinValue();
}

// The full length in minutes, not the time left, and 0 for an offer without a timer. A relative
// timer of 5400 seconds gives 90.0.
double OffersService::GetOfferDuration(const OffersRow& offer) const {
    if (OffersHelper::IsOfferFixedTimed(offer)) return (offer.endDate.Value() - offer.startDate.Value()).TotalMinutes();
    if (OffersHelper::OfferHasRelativeExpireTimer(offer)) return offer.relativeTimer.secondsValue / 60.0;
    return 0.0;
}

void OffersService::OnOfferSeenInStore(const OffersRow& offer) {
    if (auto* record = Record()) Entry(record->offerSeenInStore, offer.id, 0) += 1;
}

bool OffersService::HaveUnseenActiveOffers() const {
    const auto* record = Record();
    if (!record) return false;
    for (const OffersRow* offer : m_activeOffers) {
        // An offer without a shop plate has nothing to be seen in the store, so it cannot count as
        // unseen.
        if (offer->shopPlateTemplate.empty()) continue;
        const int32_t* seen = record->offerSeenInStore ? record->offerSeenInStore->TryGet(offer->id) : nullptr;
        const int32_t* impressions = record->offerImpressions ? record->offerImpressions->TryGet(offer->id) : nullptr;
        // A missing counter is treated like zero. One view in the store or one impression is
        // enough to make the offer seen.
        if ((!seen || *seen <= 0) && (!impressions || *impressions <= 0)) return true;
    }
    return false;
}

int32_t OffersService::TimesOfferPurchased(const std::string& offerId) const {
    const auto* record = Record();
    const int32_t* count = record && record->offersPurchased ? record->offersPurchased->TryGet(offerId) : nullptr;
    return count ? *count : 0;
}

}  // namespace Bustlefield::Shops

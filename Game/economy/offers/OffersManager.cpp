/*
 * Queues the offers of a park visit, shows them one popup at a time and delivers what their orders
 * paid for. Events report when the offers service, the park and its buildings are ready; then the
 * service is asked for offers, and its answer fills m_listAvailableOffers. The front row becomes
 * m_currentOffer, its popup is filled once it reports itself active, and its closing leads to the
 * next row. When the queue runs dry, one event announces the end of the wave. Purchases are
 * matched to the open offer, a restored product, an offer id saved in the progress or a replayed
 * order. Initialize must run before any of this, and Dispose undoes it.
 */
#include "Game/economy/offers/OffersManager.h"

#include <algorithm>

#include "Game/config/FeatureRows.h"
#include "Game/config/OffersRows.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/shop/PurchaseManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;
using P = Purchase;

namespace {
constexpr const char* kTag = "Offers";
constexpr const char* kVipOffers = "vip_offers";
constexpr const char* kPurchaseStartedReason = "开始领取购买奖励";
}  // namespace

// The popup types whose status changes drive the queue: shown means fill the content, hidden means
// move on to the next offer. An offer popup of a type left out of this list would get no content
// from here, and its closing would not release m_currentOffer.
const std::vector<Popups::Popup>& OffersManager::OfferPopupTypes() {
    using Popups::Popup;
    static const std::vector<Popup> types{Popup::OfferTimeLimited, Popup::OfferStarterPack, Popup::OfferOneTime,
                                          Popup::OfferNoAds,       Popup::OfferBuildersHut, Popup::HackEventOffer,
                                          Popup::VIPPassesPopUp,   Popup::RidesBundleOffer};
    return types;
}

// Products that OnItemPurchased hands to OnOfferPurchaseRestored when the purchase is a restored
// one. A restored product outside this list goes on to the checks for a saved offer id and a
// replayed order.
const std::vector<Purchase>& OffersManager::NoConsumableBuildingOffers() {
    static const std::vector<Purchase> offers{
        P::OfferBuildersHut,           P::OfferEpicRide1,          P::OfferEpicRide2,
        P::OfferDeluxeChests,          P::SpookyOffer1,            P::SpaceOffer1,
        P::OfferBuilders1_Cheap_iOS,   P::OfferBuilders1_Supercheap_iOS, P::EpicRide1_Cheap_iOS,
        P::EpicRide2_Cheap_iOS,        P::EpicRide1_Supercheap_iOS, P::EpicRide2_Supercheap_iOS,
        P::DeluxeChests_Cheap_iOS,     P::DeluxeChests_Supercheap_iOS, P::OfferSpooky1_Cheap_iOS,
        P::OfferSpooky1_Supercheap_iOS, P::OfferSpace1_Cheap_iOS,  P::OfferSpace1_Supercheap_iOS};
    return offers;
}

// The flag goes down before the rest, so a delayed routine that still holds the weak pointer sees
// false, or an expired pointer, and leaves before it touches a member.
OffersManager::~OffersManager() {
    *m_alive = false;
    Dispose();
}

void OffersManager::Initialize() {
    // Live subscriptions mean the manager is already set up; a second pass would register the
    // handlers twice. Dispose empties them, which lets Initialize run again.
    if (!m_subscriptions.Empty()) return;
    m_listAvailableOffers.clear();
    m_haveOfferOpen = false;
    *m_alive = true;
    m_subscriptions.Listen<GameEvents::PurchaseManagerInitialized>(this, &OffersManager::OnPurchaseManagerInitialized);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &OffersManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &OffersManager::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &OffersManager::OnParkStopped);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &OffersManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::WorldMapPopUpEvent>(this, &OffersManager::OnWorldMapPopUp);
    m_subscriptions.Listen<GameEvents::ParkUnlockableBuildingsSetupCompleted>(this, &OffersManager::OnUnlockableBuildingsSetupCompleted);
    m_subscriptions.Listen<GameEvents::ItemPurchaseStarted>(this, &OffersManager::OnItemPurchaseStarted);
    m_subscriptions.Listen<GameEvents::PurchaseOrderSending>(this, &OffersManager::OnPurchaseOrderSending);
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &OffersManager::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::LostTradeItemPurchaser>(this, &OffersManager::OnLostTradeItemPurchaser);
    m_subscriptions.Listen<GameEvents::SpecialParkFinished>(this, &OffersManager::OnSpecialParkFinished);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &OffersManager::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::OpenOfferEvent>(this, &OffersManager::OnOpenOffer);
    m_subscriptions.Listen<GameEvents::OfferClosedEvent>(this, &OffersManager::OnOfferClosed);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &OffersManager::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &OffersManager::OnTutorialStarted);
    if (auto* offers = m_deps.offersService) {
        // The service's report is one of the three readiness flags CheckAvailableOffers waits for.
        // It can come before or after the park's events, so the check is repeated here.
        offers->OnOffersUpdated().Add(this, [this](const std::string&) {
            m_offerServiceSetupCompleted = true;
            CheckAvailableOffers();
        });
        offers->OnAutoTriggerOffersAvailable().Add(this, [this](const std::vector<const OffersRow*>& list) {
            // The answer replaces whatever was still waiting; it is not appended.
            m_listAvailableOffers = list;
            // A wave asked while an offer's popup is up finds that offer still off cooldown: it is shown
            // already, and queued again it would reopen the moment the player closes it.
            if (m_currentOffer) std::erase(m_listAvailableOffers, m_currentOffer);
            OpenAvailableOffers(true, false);
        });
        // Passes on the id and not the row, because the routine outlasts this call and looks the
        // row up afresh after its wait.
        offers->OnAutoTriggerOfferShown().Add(this, [this](const OffersRow& offer) {
            if (m_deps.asyncProcessor)
                m_autoTriggerOfferRoutine = m_deps.asyncProcessor->StartRoutine(AutoTriggerOfferRoutine(offer.id, m_alive));
        });
        // Tells Dispose that there are handlers to take off the service.
        m_engineListened = true;
    }
}

// Takes back what Initialize registered and stops the three delayed routines. The service's
// handlers are removed by owner, so the same this pointer must be used for adding and removing.
void OffersManager::Dispose() {
    m_subscriptions.Clear();
    if (m_engineListened && m_deps.offersService) {
        m_deps.offersService->OnOffersUpdated().Remove(this);
        m_deps.offersService->OnAutoTriggerOffersAvailable().Remove(this);
        m_deps.offersService->OnAutoTriggerOfferShown().Remove(this);
    }
    m_engineListened = false;
    StopListeningGacha();
    if (m_deps.asyncProcessor) {
        m_deps.asyncProcessor->StopRoutine(m_autoTriggerOfferRoutine);
        m_deps.asyncProcessor->StopRoutine(m_openNextOfferRoutine);
        m_deps.asyncProcessor->StopRoutine(m_waveRoutine);
    }
    m_autoTriggerOfferRoutine.reset();
    m_openNextOfferRoutine.reset();
    m_waveRoutine.reset();
}

// Held weakly: CheckAvailableOffers locks it at each check, and once the income manager is gone
// there is no pending income to wait for.
void OffersManager::SetOfflineIncome(std::weak_ptr<OfflineIncome::IOfflineIncomeManager> offlineIncome) {
    m_offlineIncomeManager = std::move(offlineIncome);
}

bool OffersManager::PurchaseInterfaceEnabled() const { return Qn::GlobalDate::IosPurchaseState(); }

// ---- the visit's wave --------------------------------------------------------------------------------
bool OffersManager::OpeningTutorialDone() {
    // Before the task board's step the guide leads every tap: an offer over
    // it would take taps meant for the guide's hole (a purchase among them).
    return Tutorial::TutorialStepState::IsStepCompleted(Tutorial::TutorialStep::Task) || !Tutorial::TutorialStepState::HasQueries();
}

// The gate before a wave. It is called from each event that can make a condition true, so the
// order of those events does not matter. If the service reports first, then the park, then the
// buildings, the first two calls return at the first line and the third goes on.
void OffersManager::CheckAvailableOffers() {
    if (!m_offerServiceSetupCompleted || !m_parkInitialized || !m_unlockableBuildingSetupCompleted) return;
    if (!OpeningTutorialDone()) return;
    const auto offline = m_offlineIncomeManager.lock();
    // Pending offline income goes first. Closing the Welcome or OfflineIncome popup sets the flag
    // and calls this check again, so the wave is put off and not lost.
    if (offline && offline->IsOfflineIncomePendingToCollect() && !m_welcomeOrOfflineIncomePopupsShown) return;
    if (m_deps.parksManager && m_deps.parksManager->IsWorldMapPendingToPopUp()) return;
    if (!PurchaseInterfaceEnabled()) {
        // No offer can be sold in this edition: the wave is empty, and the park's own popups must not wait for it.
        if (m_visitAnnouncedWithoutPurchases) return;
        // Keeps the announcement to one per visit, however often the check is repeated; leaving
        // the park or retrying the connection resets it.
        m_visitAnnouncedWithoutPurchases = true;
        EventManager::Instance().Raise(GameEvents::OffersAvailableInSessionProcessedEvent{});
        return;
    }
    // Stays set until OpenAvailableOffers finds the queue empty and announces the end of the wave,
    // or ClearQueueState calls the wave off.
    m_processingAvailableOffers = true;
    // Used up by this wave: if income is pending at a later check, a popup has to close again
    // first.
    m_welcomeOrOfflineIncomePopupsShown = false;
    // The tutorial's steps of the park's start begin on the frames after it:
    // the engine is asked a moment later, so such a step is known by then.
    if (m_deps.asyncProcessor) {
        // A repeated check restarts the delay, so several events in a row lead to one question to
        // the service and not to one each.
        m_deps.asyncProcessor->StopRoutine(m_waveRoutine);
        m_waveRoutine = m_deps.asyncProcessor->StartRoutine(WaveRoutine(m_alive));
        // Without a started routine the code falls through and asks the service directly, with no
        // delay.
        if (m_waveRoutine) return;
    }
    // The engine answers at once through OnAutoTriggerOffersAvailable.
    if (m_deps.offersService) m_deps.offersService->CheckIfCanTriggerOffers();
}

// Asks the service for offers after a short delay. The state is tested after the wait, not before
// it: meanwhile the manager may be gone, or ClearQueueState may have called the wave off by
// clearing m_processingAvailableOffers.
Engine::Routine OffersManager::WaveRoutine(std::weak_ptr<bool> alive) {
    co_await Engine::Wait::Seconds(DELAY_SECONDS_WAVE_START);
    const auto a = alive.lock();
    if (!a || !*a || !m_processingAvailableOffers || !m_deps.offersService) co_return;
    m_deps.offersService->CheckIfCanTriggerOffers();
}

// Opens the front offer, or ends the wave when nothing is queued. The early returns leave the
// queue as it is, so a later call can pick it up. autoTrigger is kept for the popup's content,
// while force goes straight to the view factory.
void OffersManager::OpenAvailableOffers(bool autoTrigger, bool force) {
    const auto& guide = Tutorial::GuideManager::inst();
    if (guide.OnScreen()) return;
    // A running tutorial step leads the player's taps; its end opens what waits.
    if (!m_runningSteps.empty()) return;
    if (!m_listAvailableOffers.empty()) {
        // One offer at a time: the current one holds the queue until its popup has closed and the
        // delay after it is over.
        if (m_currentOffer) return;
        m_haveOfferOpen = true;
        m_currentOffer = GetNextOffer();
        if (!m_currentOffer) return;
        m_autoTrigger = autoTrigger;
        if (IsVipClubOffer(*m_currentOffer) && m_deps.vipAcquired && m_deps.vipAcquired()) {
            // A running pass needs no passes' popup. Held as the current offer
            // it would stop the queue, and the wave would never announce its end.
            m_listAvailableOffers.erase(m_listAvailableOffers.begin());
            m_currentOffer = nullptr;
            m_haveOfferOpen = false;
            // Each nested call starts with one row fewer, so the recursion ends at the latest with
            // an empty queue.
            OpenAvailableOffers(autoTrigger, force);
            return;
        }
        if (!m_deps.viewFactory) return;
        if (m_deps.viewFactory->GetPopupTypeByOfferId(m_currentOffer->id) == Popups::Popup::Unknown) {
            // No popup would ever show or hide for it: drop it instead of holding the queue.
            BFTLogger::LogError("offer " + m_currentOffer->id + " names no known popup (\"" + m_currentOffer->offerTemplate +
                                    "\"); it is not shown",
                                kTag);
            m_listAvailableOffers.erase(m_listAvailableOffers.begin());
            m_currentOffer = nullptr;
            m_haveOfferOpen = false;
            OpenAvailableOffers(autoTrigger, force);
            return;
        }
        // The row stays at the front of the queue while its popup comes up; CurrentOfferProcessed
        // takes it out once the content has been dealt with.
        m_deps.viewFactory->CreateOfferPopup(m_currentOffer->id, force);
        return;
    }
    // The flag limits the announcement to one per wave: a later call with an empty queue, such as
    // after a popup the player opened, passes silently.
    if (m_processingAvailableOffers) {
        m_processingAvailableOffers = false;
        EventManager::Instance().Raise(GameEvents::OffersAvailableInSessionProcessedEvent{});
    }
}

// Tells whether the shop has the product and, through nonConsumable, whether it can be bought just
// once. With no purchase service to ask, the product counts as known and consumable, so the offer
// is not dropped.
bool OffersManager::ProductKnown(Purchase purchase, bool* nonConsumable) const {
    *nonConsumable = false;
    if (!m_deps.purchases) return true;
    const auto product = m_deps.purchases->GetProduct(purchase);
    if (!product) return false;
    *nonConsumable = product->productType == VModules::ShopCore::ProductType::NonConsumable;
    return true;
}

// Drops rows that cannot be sold from the front until one can, and returns that row without
// removing it. With a queue of A, a non-consumable already bought, and B, a known product, A is
// erased and B is returned as the new front. OpenAvailableOffers relies on this when it erases the
// front to drop the current offer.
const OffersRow* OffersManager::GetNextOffer() {
    while (!m_listAvailableOffers.empty()) {
        const OffersRow* head = m_listAvailableOffers.front();
        // A double offer is taken as it is: the product in its own priceIngame is not looked up.
        if (head->doubleOffer) return head;
        bool nonConsumable = false;
        const bool known = ProductKnown(head->priceIngame, &nonConsumable);
        // The purchase count matters for non-consumables alone; a consumable offer bought three
        // times can still be shown.
        const bool boughtOut = nonConsumable && m_deps.offersService && m_deps.offersService->TimesOfferPurchased(head->id) > 0;
        if (known && !boughtOut) return head;
        if (!known) BFTLogger::LogWarning("offer " + head->id + " sells a product the shop does not know; it is not shown", kTag);
        m_listAvailableOffers.erase(m_listAvailableOffers.begin());
    }
    return nullptr;
}

// ---- filling the open popup ----------------------------------------------------------------------------
void OffersManager::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // The closing of either popup may be the last thing the wave was waiting for, so the gate is
    // tried again.
    if ((e.type == Popups::Popup::Welcome || e.type == Popups::Popup::OfflineIncome) && !e.active) {
        m_welcomeOrOfflineIncomePopupsShown = true;
        CheckAvailableOffers();
        return;
    }
    const auto& types = OfferPopupTypes();
    if (std::find(types.begin(), types.end(), e.type) == types.end()) return;
    if (e.active) {
        ProcessCurrentOffer();
        return;
    }
    // m_currentOffer stays set during the delay, so a call to OpenAvailableOffers in between stops
    // at its one-at-a-time check and cannot open a popup too early.
    if (m_deps.asyncProcessor) {
        m_openNextOfferRoutine = m_deps.asyncProcessor->StartRoutine(OpenNextOfferRoutine(m_alive));
    } else {
        // Cleared before the call, which would otherwise return at once because an offer is still
        // current.
        m_currentOffer = nullptr;
        OpenAvailableOffers(true, false);
    }
}

// Fills the popup that has just come up. If the highlighted reward is a gacha box with pulls, its
// contents are requested first and SetupOffer runs when they arrive; in the other cases it runs at
// once without them.
void OffersManager::ProcessCurrentOffer() {
    // A second active report while the contents are awaited would otherwise register the gacha
    // handlers twice.
    if (!m_currentOffer || m_processingOffer) return;
    m_processingOffer = true;
    m_processingOfferGachaBoxId.reset();
    const std::string& highlighted = m_currentOffer->rewardHighlighted;
    if (!highlighted.empty() && m_deps.rewards && m_deps.gacha) {
        const auto reward = m_deps.rewards->GetReward(highlighted);
        const auto* boxes = m_deps.gacha->GachaBoxesConfig();
        if (reward && reward->rewardType == Rewards::RewardType::Gacha && boxes) {
            const auto it = boxes->find(reward->gachaId);
            if (it != boxes->end() && it->second && it->second->gachaPulls > 0) {
                m_processingOfferGachaBoxId = reward->gachaId;
                m_gachaRemovers.push_back(m_deps.gacha->GachaContentInfoGot.Remover(this));
                m_gachaRemovers.push_back(m_deps.gacha->FailObtainingGachaContentInfo.Remover(this));
                m_deps.gacha->GachaContentInfoGot.Add(this, [this](const std::string& boxId, std::shared_ptr<Gacha::GachaBoxContentInfo> info) {
                    // Answers about other boxes pass by, and listening goes on until the awaited
                    // box answers or fails.
                    if (!m_processingOfferGachaBoxId || boxId != *m_processingOfferGachaBoxId) return;
                    // Listening ends before the content is sent, so a second answer for the same
                    // box does not fill the popup again.
                    StopListeningGacha();
                    SetupOffer(std::move(info));
                });
                m_deps.gacha->FailObtainingGachaContentInfo.Add(this, [this](const std::string& boxId, Gacha::GachaResultError) {
                    if (!m_processingOfferGachaBoxId || boxId != *m_processingOfferGachaBoxId) return;
                    StopListeningGacha();
                    // Without its contents the offer is given up: it leaves the queue and its
                    // popup is asked to close. That closing comes back through
                    // OnPopupStatusChanged, which moves on to the next offer.
                    const Popups::Popup type =
                        m_currentOffer && m_deps.viewFactory ? m_deps.viewFactory->GetPopupTypeByOfferId(m_currentOffer->id) : Popups::Popup::Unknown;
                    CurrentOfferProcessed();
                    EventManager::Instance().Raise(Popups::ClosePopupsRequest{.listPopups = {type}});
                });
                // Requested after both handlers are in place, so an answer given during this very
                // call is heard too.
                m_deps.gacha->GetGachaContentInfo(reward->gachaId);
                return;
            }
        }
    }
    SetupOffer(nullptr);
}

// The list is emptied before the removers run, so a further call finds nothing left to remove.
void OffersManager::StopListeningGacha() {
    // Through the chains' own removers: the gacha manager may already be disposed with its container.
    auto removers = std::move(m_gachaRemovers);
    m_gachaRemovers.clear();
    for (auto& remove : removers) remove();
}

// Sends the current row to the popup as one event; info is null when there is no gacha box to
// show. The discount is a ratio and not a percentage: an original price of 10 and a price of 4
// give 2.5.
void OffersManager::SetupOffer(std::shared_ptr<Gacha::GachaBoxContentInfo> info) {
    // The park may have been left or the connection retried while the box's contents were on their
    // way. Then no content is sent, but the offer is still marked as processed, so the next one is
    // not blocked.
    if (m_currentOffer && m_offerServiceSetupCompleted && m_parkInitialized && m_unlockableBuildingSetupCompleted) {
        const OffersRow& offer = *m_currentOffer;
        GameEvents::SetupOfferContentEvent e;
        e.offerId = offer.id;
        e.offerTitleKey = offer.title;
        e.offerDescriptionKey = offer.description;
        e.offerTitleRaw = offer.titleRaw;
        e.offerDescriptionRaw = offer.descriptionRaw;
        e.rewards = offer.rewards;
        e.visualRewardHighlighted = offer.rewardHighlighted;
        e.rewardHighlightedTitleKey = offer.titleHighlightedReward;
        e.rewardHighlightedDescriptionKey = offer.descriptionHighlightedReward;
        e.rewardHighlightedTitleRaw = offer.titleHighlightedRaw;
        e.rewardHighlightedDescriptionRaw = offer.descriptionHighlightedRaw;
        // A row without a shown price has no discount.
        e.priceDiscount = offer.price > 0.f ? offer.priceOriginal / offer.price : 1.f;
        e.purchase = offer.priceIngame;
        // Comes from the OpenAvailableOffers call that made this offer the current one.
        e.autoTriggered = m_autoTrigger;
        // Set for timed offers alone; otherwise the event's end time keeps its default.
        if (m_deps.offersService && m_deps.offersService->IsOfferTimed(offer)) e.endDateTime = m_deps.offersService->GetOfferEndTime(offer);
        e.gachaBoxContentInfo = std::move(info);
        e.showConfirmationWhenClosing = offer.showWarningOnClose;
        e.starterCooldown = offer.starterCooldown;
        e.doubleOffer = offer.doubleOffer;
        e.doubleOfferIds = offer.doubleOfferIds;
        e.durationInMinutes = m_deps.offersService ? m_deps.offersService->GetOfferDuration(offer) : 0.0;
        EventManager::Instance().Raise(std::move(e));
    }
    CurrentOfferProcessed();
}

// Ends the filling and not the showing: m_currentOffer stays set, because the purchase handlers
// compare products with it while the popup is up.
void OffersManager::CurrentOfferProcessed() {
    m_processingOffer = false;
    m_processingOfferGachaBoxId.reset();
    // The shown offer leaves the queue; a wave asked since may have queued others without it.
    if (!m_listAvailableOffers.empty() && m_listAvailableOffers.front() == m_currentOffer)
        m_listAvailableOffers.erase(m_listAvailableOffers.begin());
}

// Moves on after a closed popup, with a pause in between. Clearing m_currentOffer is what frees
// the queue; if nothing is left in it, the call that follows announces the end of the wave.
Engine::Routine OffersManager::OpenNextOfferRoutine(std::weak_ptr<bool> alive) {
    co_await Engine::Wait::Seconds(DELAY_SECONDS_CLEAN_MODAL_PREVIOUS_OFFER);
    const auto a = alive.lock();
    if (!a || !*a) co_return;
    m_currentOffer = nullptr;
    OpenAvailableOffers(true, false);
}

Engine::Routine OffersManager::AutoTriggerOfferRoutine(std::string offerId, std::weak_ptr<bool> alive) {
    co_await Engine::Wait::Seconds(DELAY_SECONDS_SHOWING_AUTO_TRIGGERED_OFFER);
    // The weak pointer lives in the routine's own frame, so it can be tested even when the manager
    // no longer exists.
    const auto a = alive.lock();
    if (!a || !*a || !m_deps.offersService) co_return;
    // The row is looked up again: a configuration load meanwhile replaces the rows.
    const OffersRow* offer = m_deps.offersService->GetOfferConfigById(offerId);
    // The offer may have left the configuration, or purchases may have been switched off, during
    // the wait.
    if (!offer || !PurchaseInterfaceEnabled()) co_return;
    // Rows are compared by address, so an offer a wave has queued in the meantime is not queued a
    // second time.
    if (std::find(m_listAvailableOffers.begin(), m_listAvailableOffers.end(), offer) != m_listAvailableOffers.end()) co_return;
    m_listAvailableOffers.push_back(offer);
    OpenAvailableOffers(true, false);
}

// ---- requests and resets -----------------------------------------------------------------------------
bool OffersManager::IsVipClubOffer(const OffersRow& offer) {
    return offer.id == kVipOffers;
}

// Opens an offer on request. Waiting offers are discarded in its favour, together with the hold of
// the current one.
void OffersManager::OnOpenOffer(const GameEvents::OpenOfferEvent& e) {
    if (!e.offer) return;
    if (IsVipClubOffer(*e.offer) && m_deps.vipAcquired && m_deps.vipAcquired()) {
        // While a pass runs the VIP club's button shows the pass's status instead.
        EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::VIPStatusInfoPopUp,
                                                                .force = true,
                                                                .reason = Popups::PopupReason::VIPPass,
                                                                .metadata = nullptr,
                                                                .forcedSiblingIndex = -1});
        return;
    }
    // With an empty queue the current offer is kept. If its popup is still up, the requested offer
    // is queued behind it and opens after that popup has closed.
    if (!m_listAvailableOffers.empty()) {
        m_listAvailableOffers.clear();
        m_currentOffer = nullptr;
    }
    if (std::find(m_listAvailableOffers.begin(), m_listAvailableOffers.end(), e.offer) == m_listAvailableOffers.end())
        m_listAvailableOffers.push_back(e.offer);
    OpenAvailableOffers(e.autoTrigger, true);
}

// From here on a purchase is no longer matched to the current offer. The offer itself is released
// later, by the popup's hidden status.
void OffersManager::OnOfferClosed(const GameEvents::OfferClosedEvent&) { m_haveOfferOpen = false; }

void OffersManager::OnTutorialStarted(const GameEvents::TutorialStarted& e) { m_runningSteps.insert(static_cast<int>(e.step)); }

// Resumes what a running step held back. With steps 3 and 5 running, the end of 3 changes nothing,
// and the end of 5 opens the queue.
void OffersManager::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    const bool wasRunning = m_runningSteps.erase(static_cast<int>(e.step)) > 0;
    // The end of this step can satisfy OpeningTutorialDone, so the whole gate is tried again and
    // not just the queue.
    if (e.step == Tutorial::TutorialStep::Task) {
        CheckAvailableOffers();
        return;
    }
    // An empty queue still needs the call while a wave is under way, because its end has yet to be
    // announced. A step whose start was not heard resumes nothing.
    if (wasRunning && m_runningSteps.empty() && !m_currentOffer && (!m_listAvailableOffers.empty() || m_processingAvailableOffers))
        OpenAvailableOffers(true, false);
}

void OffersManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    m_parkInitialized = true;
    CheckAvailableOffers();
}

void OffersManager::OnUnlockableBuildingsSetupCompleted(const GameEvents::ParkUnlockableBuildingsSetupCompleted&) {
    m_unlockableBuildingSetupCompleted = true;
    CheckAvailableOffers();
}

// Returns the park's flags to their state before a visit, so the next park has to report itself
// again. The service's readiness is not tied to a park and is kept.
void OffersManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    ClearQueueState();
    // A step cut short by leaving may send no finish, and its entry would block the offers of the
    // next visit.
    m_runningSteps.clear();
    m_parkInitialized = false;
    m_unlockableBuildingSetupCompleted = false;
    m_visitAnnouncedWithoutPurchases = false;
}

// The service has to report its offers again before a new wave, while the park is still there and
// keeps its flags.
void OffersManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    ClearQueueState();
    m_offerServiceSetupCompleted = false;
    // ClearQueueState leaves the current offer set, and OpenAvailableOffers would stop at it.
    m_currentOffer = nullptr;
    m_visitAnnouncedWithoutPurchases = false;
}

// Drops the queue and the offer in progress but keeps the readiness flags, so the next successful
// check can start a new wave.
void OffersManager::OnWorldMapPopUp(const GameEvents::WorldMapPopUpEvent&) {
    ClearQueueState();
    m_currentOffer = nullptr;
}

void OffersManager::OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e) {
    // Reset before the check, so that the wave it may start is worked out from the new counts.
    if (m_deps.offersService) m_deps.offersService->ResetStarterAppearences(e.parkId);
    CheckAvailableOffers();
}

// Calls off the wave without announcing its end. The routines are stopped first, so none can
// refill or reopen the queue afterwards. m_currentOffer is left to the callers, which differ in
// whether they clear it.
void OffersManager::ClearQueueState() {
    if (m_deps.asyncProcessor) {
        m_deps.asyncProcessor->StopRoutine(m_waveRoutine);
        m_deps.asyncProcessor->StopRoutine(m_autoTriggerOfferRoutine);
        m_deps.asyncProcessor->StopRoutine(m_openNextOfferRoutine);
    }
    m_autoTriggerOfferRoutine.reset();
    m_openNextOfferRoutine.reset();
    m_waveRoutine.reset();
    m_listAvailableOffers.clear();
    StopListeningGacha();
    // The queue is empty by now, so this just resets the processing flag and the awaited box.
    CurrentOfferProcessed();
    m_processingAvailableOffers = false;
}

// ---- purchases -----------------------------------------------------------------------------------------
void OffersManager::OnItemPurchaseStarted(const GameEvents::ItemPurchaseStarted&) { RememberOfferPurchase(); }

void OffersManager::OnPurchaseOrderSending(const GameEvents::PurchaseOrderSending&) { RememberOfferPurchase(); }

// Writes the open offer's id into the progress and saves it, so that an order completed in a later
// run can still be matched to its offer by OnItemPurchased. There is one slot: starting a purchase
// in another offer overwrites the id.
void OffersManager::RememberOfferPurchase() {
    if (!m_haveOfferOpen || !m_currentOffer || !m_deps.playerService || !m_deps.playerService->IsPlayerDataLoaded()) return;
    auto& pending = m_deps.playerService->Progress().purchaseOfferId;
    if (pending && *pending == m_currentOffer->id) return;  // saved when the order was sent
    pending = m_currentOffer->id;
    m_deps.playerService->Save(kPurchaseStartedReason, false);
}

// With no purchase manager an order counts as not delivered.
bool OffersManager::OrderDelivered(const std::string& orderId) {
    auto* purchases = Shop::PurchaseManager::Instance();
    return purchases && purchases->IsOrderDelivered(orderId);
}

// Looks for the offer behind a purchase, from the surest match to the weakest: the open popup, a
// restored product, the offer id saved in the progress, and last a replayed order matched by
// product alone. The first match ends the search, so one event is not delivered along two paths.
void OffersManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    // An item an offer's own rewards hand out (the no-ads offer grants its no-ads item) is part of
    // that delivery, not a new purchase: delivering again would recurse without end.
    if (m_delivering) return;
    // The product has to match as well: something else can be bought while an offer is open.
    if (m_haveOfferOpen && m_currentOffer && m_currentOffer->priceIngame == e.purchaseId) {
        OnOfferPurchased(*m_currentOffer, e.isFinish, e.orderId, e.isLostOrder);
        return;
    }
    const auto& restorable = NoConsumableBuildingOffers();
    if (e.restoredPurchase && std::find(restorable.begin(), restorable.end(), e.purchaseId) != restorable.end()) {
        OnOfferPurchaseRestored(e.purchaseId);
        return;
    }
    // A purchase started in an offer popup of an earlier run.
    if (!m_deps.playerService || !m_deps.playerService->IsPlayerDataLoaded() || !m_deps.offersService) return;
    const auto& pending = m_deps.playerService->Progress().purchaseOfferId;
    if (pending && !pending->empty()) {
        const OffersRow* offer = m_deps.offersService->GetOfferConfigById(*pending);
        // The saved id counts only if its offer sells this very product. If the saved offer sells
        // one product and the event names another, nothing is granted here and the id stays for
        // its own order.
        if (offer && offer->priceIngame == e.purchaseId) {
            OnOfferPurchased(*offer, e.isFinish, e.orderId, e.isLostOrder);
            return;
        }
    }
    // A paid order replayed from an earlier run that saved nothing of its
    // offer (a save from before the offer was written down when the order was
    // sent): the first offer that sells the product with rewards of its own
    // is what was paid for, unless an owner delivered the order already.
    if (!e.isLostOrder || e.orderId.empty() || OrderDelivered(e.orderId)) return;
    // Stops at the first offer with rewards, as one order pays for one offer even when several
    // sell the product.
    for (const OffersRow* offer : m_deps.offersService->GetOfferConfigByPurchaseId(e.purchaseId))
        if (!offer->rewards.empty()) {
            BFTLogger::Log("补单 礼包 " + offer->id + " 按商品发放: " + e.orderId, kTag);
            OnOfferPurchased(*offer, e.isFinish, e.orderId, true);
            m_deps.offersService->OnOfferPurchased(offer->id);
            return;
        }
}

// Grants a restored product's rewards once: the first offer selling it is used, and a purchase
// count other than zero ends the method. Restoring the same product again therefore adds nothing.
void OffersManager::OnOfferPurchaseRestored(Purchase purchase) {
    auto* offers = m_deps.offersService;
    if (!offers) return;
    const auto candidates = offers->GetOffersByPurchaseId(purchase);
    if (candidates.empty()) return;
    const OffersRow& offer = *candidates.front();
    if (offers->TimesOfferPurchased(offer.id) != 0) return;
    // Counted before the rewards are applied, so the count is already up if applying them leads to
    // another restore.
    offers->OnOfferPurchased(offer.id);
    offers->RemoveAutoTriggeredOfferForever(offer.id);
    bool gacha = false;
    // Makes OnItemPurchased ignore purchases raised by the rewards themselves.
    m_delivering = true;
    for (const auto& id : offer.rewards) {
        if (m_deps.rewards) {
            const auto reward = m_deps.rewards->GetReward(id);
            gacha = gacha || (reward && reward->rewardType == Rewards::RewardType::Gacha);
            m_deps.rewards->ApplyReward(id, Currencies::CurrencyReason::Offer, Popups::PopupReason::Offer);
        }
    }
    m_delivering = false;
    // Raised after the last reward, and once, even if several of them are gacha boxes.
    if (gacha) EventManager::Instance().Raise(GameEvents::ClearGachaOpenSequenceEvent{});
}

// Delivers a paid order that was left over. Offers with rewards of their own are granted here; for
// the rest the order is passed on as an ItemPurchased event marked as lost. Without an offers
// service the list is empty, and the order takes the pass-on route.
void OffersManager::OnLostTradeItemPurchaser(const GameEvents::LostTradeItemPurchaser& e) {
    const auto offers = m_deps.offersService ? m_deps.offersService->GetOfferConfigByPurchaseId(e.purchaseId) : std::vector<const OffersRow*>{};
    auto& bus = EventManager::Instance();
    // Another owner heard the order first (the double offers deliver an
    // event booster on this same event): it is delivered once.
    if (OrderDelivered(e.tradeId)) return;
    if (offers.empty()) {
        // No offer sells it (a golden vault, the pass's deferral): the
        // product's owner delivers it on hearing the purchase, as it does a
        // fresh one.
        bus.Raise(GameEvents::ItemPurchased{.purchaseId = e.purchaseId,
                                            .orderId = e.tradeId,
                                            .isLostOrder = true,
                                            .restoredPurchase = e.restoredPurchase,
                                            .isFinish = e.isFinish});
        return;
    }
    // Several offers may sell the same product without rewards, yet the product's owner must hear
    // of the order once. With two such offers the event is raised for the first, and both are
    // reported closed.
    bool handedOn = false;
    for (const OffersRow* offer : offers) {
        // An offer with no rewards of its own (the VIP club's "vip_offers"
        // sells the passes, which the club delivers) hands the order to the
        // product's owner, once, as the rides bundle does.
        if (offer->priceIngame == Purchase::Rides_BundleOffer_1 || offer->rewards.empty()) {
            // This manager hears the event too. An offer without rewards is skipped by its search
            // for replayed orders, which leaves the delivery to the owner.
            if (!handedOn)
                bus.Raise(GameEvents::ItemPurchased{.purchaseId = e.purchaseId,
                                                    .orderId = e.tradeId,
                                                    .isLostOrder = true,
                                                    .restoredPurchase = false,
                                                    .isFinish = e.isFinish});
            handedOn = true;
        } else {
            // If a second offer with rewards sells the product, the order already carries its mark
            // by then and the rewards are not granted again.
            OnOfferPurchased(*offer, e.isFinish, e.tradeId, true);
            m_deps.offersService->OnOfferPurchased(offer->id);
        }
        // Also reaches OnOfferClosed here, which clears m_haveOfferOpen.
        bus.Raise(GameEvents::OfferClosedEvent{.offerId = offer->id, .autoTrigger = false, .offerPurchased = true});
    }
}

// Delivers an offer's rewards for one order, then clears the saved offer id. The id is cleared as
// well when the order was delivered before or the offer has no rewards, since nothing is left to
// match. An empty order id cannot be checked or marked, so the rewards are then granted without
// that guard.
void OffersManager::OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) {
    if (!offer.rewards.empty() && !orderId.empty() && OrderDelivered(orderId)) {
        // Heard again for an order delivered once (a replay): the guard, not a fault.
        BFTLogger::Log("the order " + orderId + " of offer " + offer.id + " was delivered already; not again", kTag);
    } else if (!offer.rewards.empty()) {
        auto& bus = EventManager::Instance();
        // Marked before anything is granted: any save that holds the rewards
        // holds the mark. Reported to the publisher by the purchase manager
        // once the save holding the delivery is on the disk.
        if (!orderId.empty()) {
            if (isLostOrder) BFTLogger::Log("补单成功 开始消单 ：" + orderId, kTag);
            if (auto* purchases = Shop::PurchaseManager::Instance())
                purchases->ReportOrderDelivered(orderId, [orderId] { BFTLogger::Log("TjPayOnAccount 购买上报完成:" + orderId, kTag); });
        }
        // Start and finish events enclose the rewards, so listeners can treat them as one
        // sequence; isFinish is passed on with the second.
        bus.Raise(Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::Offer});
        if (m_deps.rewards) {
            // Up during the grants, so that an item purchase raised by a reward is not taken for a
            // new order of this same offer.
            m_delivering = true;
            for (const auto& id : offer.rewards) m_deps.rewards->ApplyReward(id, Currencies::CurrencyReason::Offer, Popups::PopupReason::Offer);
            m_delivering = false;
        }
        BFTLogger::Log("发放礼包奖励 完成", kTag);
        bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = isFinish});
    }
    if (m_deps.playerService && m_deps.playerService->IsPlayerDataLoaded()) {
        auto& pending = m_deps.playerService->Progress().purchaseOfferId;
        // The id of a different offer stays, because its own order may still arrive.
        if (pending && *pending == offer.id) pending.reset();
    }
}

}  // namespace Bustlefield::Shops

/*
 * Holds the state of the offer engine and hands it out through small getters, with the rest of the
 * work left to the methods declared here. Config rows are held as raw pointers, and the same row
 * can sit in several lookup maps as well as in the pending and active lists. One shared data block
 * keeps the rows alive, so the pointers are good only until the config is built again. Notices
 * come in through the public On... handlers, and changes go out through five callback lists that
 * belong to the service.
 */
#pragma once
// The live offer engine: for the park being played it decides which offers
// are candidates (pending), which are on sale (active), when a timed offer
// starts and ends (a countdown per offer, checked once a second), which active
// offers pop up by themselves at the start of a visit, and it keeps every
// per-offer counter in the player's offer record. It shows nothing itself.
//
//   offers.GetActiveOffers();          // on sale now, highest priority first
//   offers.GetOfferEndTime(*offer);    // when a timed one leaves the sale
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/economy/offers/OfferConditions.h"
#include "Game/economy/offers/OffersHelper.h"
#include "Game/types/ParkAction.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/park_features/SeasonalParkEvents.h"

class Config;
class IParkActionTarget;
namespace Engine { struct RoutineHandle; }
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace VModules::GameConfiguration::ConfigLoader { class ParkActions; }
namespace GameEvents { struct ItemPurchased; struct NoAdsPurchasedEvent; struct SpecialParkFinished; struct OfferClosedEvent; }

namespace Bustlefield::Shops {

class OffersService : public IOffersService, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersService>;
    static constexpr const char* kAutoTriggerClosedSaveReason = "关闭自动弹出的礼包";

    // Three separate facts about start-up, all false at first, so that they can arrive in any
    // order and be tested one by one. Outside code gets a read-only view through Loading().
    struct LoadingState {
        bool setupCompleted = false;
        bool configLoaded = false;
        bool playerCurrentParkDataLoaded = false;
        // The chained assignment sets all three flags together. A flag added to this struct has to
        // be added here too, or it would keep its old value after a clear.
        void Clear() { setupCompleted = configLoaded = playerCurrentParkDataLoaded = false; }
    };

    // The purchase manager is optional: without it no product counts as missing.
    OffersService(Config* config, Clock::IServerTimerManager* serverTimerManager, IAsyncProcessor* asyncProcessor,
                  Progress::IPlayerService* playerService, Progression::IParkActionsService* parkActionsService,
                  ParksSystem::ICurrentParkProvider* parksManager, Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                  Shop::PurchaseManagerService* purchases = nullptr, Qn::IPlayerLogin* login = nullptr);
    ~OffersService() override;

    void Initialize() override;
    void Dispose() override;

    // These five getters return the member list itself, not a copy, so that a subscriber can add
    // its callback to it. The reference is valid for as long as the service exists.
    Progression::CallbackList<const std::string&>& OnOffersUpdated() override { return m_onOffersUpdated; }
    Progression::CallbackList<const std::vector<const OffersRow*>&>& OnAutoTriggerOffersAvailable() override { return m_onAutoTriggerOffersAvailable; }
    Progression::CallbackList<const OffersRow&>& OnOfferBecomesAvailable() override { return m_onOfferBecomesAvailable; }
    Progression::CallbackList<const OffersRow&, bool>& OnOfferBecomesUnavailable() override { return m_onOfferBecomesUnavailable; }
    Progression::CallbackList<const OffersRow&>& OnAutoTriggerOfferShown() override { return m_onAutoTriggerOfferShown; }

    // Returns the live list. A caller that loops over it while doing something that changes the
    // active offers should copy the vector first, since adding or removing entries can invalidate
    // its iterators. The same holds for the pending list.
    const std::vector<const OffersRow*>& GetActiveOffers() const override { return m_activeOffers; }
    const std::vector<const OffersRow*>& GetPendingOffers() const override { return m_pendingOffers; }
    const OffersRow* GetOfferConfigById(const std::string& id) const override;
    // The vector is returned by value and belongs to the caller, but the rows in it do not. They
    // still live in the config data and must not be kept past the next build.
    std::vector<const OffersRow*> GetOfferConfigByPurchaseId(Purchase purchase) const override;
    // The rows with a former product whose product is this one.
    std::vector<const OffersRow*> GetOffersByPurchaseId(Purchase purchase) const override;
    void CheckIfCanTriggerOffers() override;
    void RemoveAutoTriggeredOfferForever(const std::string& offerId) override;
    void OnOfferPurchased(const std::string& offerId) override;
    Engine::DateTime GetOfferEndTime(const OffersRow& offer) const override;
    double GetOfferDuration(const OffersRow& offer) const override;
    void OnOfferSeenInStore(const OffersRow& offer) override;
    bool HaveUnseenActiveOffers() const override;
    int32_t TimesOfferPurchased(const std::string& offerId) const override;
    bool WasOfferExpired(const std::string& offerId) const override;
    void ResetStarterAppearences(const std::string& parkId) override;
    bool IsOfferTimed(const OffersRow& offer) const override { return OffersHelper::IsOfferTimed(offer); }

    const LoadingState& Loading() const { return m_loadingState; }
    // Gives out the service's own condition system for changes, not a copy, so what a caller
    // alters there affects this service.
    ConditionSystem& Conditions() { return m_conditionSystem; }
    // Tells only that an entry exists for the id, whichever kind it is. An offer waiting to start
    // and an offer waiting to end both give true.
    bool HasCountdown(const std::string& offerId) const { return m_offerCountdownRoutines.count(offerId) > 0; }
    // One look at every running countdown (their routines do this once a second).
    void CheckCountdowns();

    // The bus and player-service notices (public so that tests can drive them).
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnPlayerCurrentParkDataLoaded(const std::string& parkId);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnNoAdsPurchased(const GameEvents::NoAdsPurchasedEvent& e);
    void OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e);
    void OnAutoTriggeredOfferClosedEvent(const GameEvents::OfferClosedEvent& e);
    void OnParkActionTriggered(const VModules::GameConfiguration::ConfigLoader::ParkActions& action, IParkActionTarget* target);

private:
    // One running countdown, stored under its offer's id. The activation flag separates a wait for
    // the offer's start from a wait for its end, and a new entry counts as the latter until told
    // otherwise.
    struct Countdown {
        // A point in time rather than a number of seconds left, so a late or skipped check does
        // not make the countdown drift.
        Engine::DateTime end;
        bool activation = false;
        // Optional, so an entry can exist without a routine attached. The handle is stored by
        // value inside the optional, which means its full type must be known here and the forward
        // declaration above is not enough.
        std::optional<Engine::RoutineHandle> routine;
    };

    // The park id is optional so that having no park can be passed on as such, without using an
    // empty string for it.
    void Process(const std::optional<std::string>& parkId);
    void ProcessConfig();
    void CheckEmptyPlayerOfferData();
    void ProcessPendingPlayerOffers();
    void ClearPendingPlayerOffers();
    void AddPendingOffer(const OffersRow& offer);
    void CheckIfNeedToMakeOfferActive(const OffersRow& offer);
    void SortActiveOffersByPriority();
    void StartRelativeTimer(const OffersRow& offer);
    void StartCountdown(const OffersRow& offer, Engine::DateTime end, bool activation);
    void StopCountdown(const std::string& offerId);
    void StopAllCountdowns();
    // Takes the id by value on purpose. The routine goes on after the call that started it, and a
    // reference could point to a string that is gone by then, such as the map key of a countdown
    // that was removed.
    Engine::Routine CountdownOfferRoutine(std::string offerId);
    void ActivateOfferOnTimer(const OffersRow& offer);
    void DeactivateOfferOnTimer(const OffersRow& offer);
    void OnOfferExpired(const std::string& offerId);
    void RemoveOfferFromActive(const OffersRow& offer);
    void CheckPendingOffersByParkAction(Progression::ParkAction type, const std::string& triggerId);
    void OnMakeOfferActive(const OffersRow& offer);
    bool IsOfferAvailableToTriggerAsPopup(const OffersRow& offer);
    bool HasMaxStarterAppearances(const OffersRow& offer) const;
    bool OfferHasBeenBoughtMaxTimes(const OffersRow& offer) const;
    bool IsPayingPlayer() const;
    bool IsOwnedProduct(const OffersRow& offer) const;
    bool IsRemovedForever(const std::string& offerId) const;
    bool IsOfferOfCurrentPark(const OffersRow& offer) const;
    void ManageAutotriggerOfferListeners(bool add);
    Engine::DateTime Now() const;
    // A const method that returns a pointer to changeable data: const methods of this class can
    // therefore still write to the player's offer record through it.
    Progress::OffersData* Record() const;
    std::optional<std::string> CurrentParkId() const;

    Progression::CallbackList<const std::string&> m_onOffersUpdated;
    Progression::CallbackList<const std::vector<const OffersRow*>&> m_onAutoTriggerOffersAvailable;
    Progression::CallbackList<const OffersRow&> m_onOfferBecomesAvailable;
    Progression::CallbackList<const OffersRow&, bool> m_onOfferBecomesUnavailable;
    Progression::CallbackList<const OffersRow&> m_onAutoTriggerOfferShown;

    Config* m_config;
    Clock::IServerTimerManager* m_serverTimerManager;
    IAsyncProcessor* m_asyncProcessor;
    Progress::IPlayerService* m_playerService;
    Progression::IParkActionsService* m_parkActionsService;
    ParksSystem::ICurrentParkProvider* m_parksManager;
    // May be null, as the constructor's default shows, so each use needs a check.
    Shop::PurchaseManagerService* m_purchases;
    ConditionSystem m_conditionSystem;
    LoadingState m_loadingState;
    bool m_offerAutoTriggerListenerAdded = false;
    // Kept apart from the auto-trigger subscription below, so that one can be dropped while the
    // general listeners stay in place.
    VEventManager::Subscriptions m_subscriptions;
    // Heard only while offers are triggered by the park's actions.
    VEventManager::Subscriptions m_autoTriggerSubscription;
    // Keeps this service's place in the save's park-loaded notice while it is set up.
    std::shared_ptr<int> m_parkDataHook;

    // The optional tells a config that has not been built (no value) from one that was built and
    // has no offers (an empty map).
    std::optional<std::map<std::string, const OffersRow*>> m_offersConfig;
    // One product can be sold by several offers, hence a list of rows for each purchase.
    std::map<Purchase, std::vector<const OffersRow*>> m_offersConfigByPurchaseId;
    std::map<Purchase, std::vector<const OffersRow*>> m_offersByPurchaseId;
    std::map<std::string, std::vector<const OffersRow*>> m_offersByPark;
    int32_t m_maximumOffersOnLaunch = 0;
    std::vector<const OffersRow*> m_pendingOffers;
    std::map<Progression::ParkAction, std::vector<const OffersRow*>> m_pendingOffersByParkAction;
    std::vector<const OffersRow*> m_activeOffers;
    // With the offer id as key, an offer has at most one countdown at a time, either towards its
    // start or towards its end, never both.
    std::map<std::string, Countdown> m_offerCountdownRoutines;
    // The type is erased to void, but a shared_ptr still destroys the data correctly. Replacing it
    // can free the old rows, so every map and list of row pointers above has to be refilled or
    // emptied along with it.
    std::shared_ptr<const void> m_configData;  // keeps the rows pointed at alive until the next build
};

}  // namespace Bustlefield::Shops

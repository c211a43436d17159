#pragma once
// The live offer presenter: turns the offer engine's decisions into popups,
// one at a time, and delivers what a bought offer contains.
//
// At the start of each park visit it waits until the engine, the park and its
// unlockable buildings are set up and the welcome or offline-income popup is
// done, then takes the engine's automatic pop-ups as its queue and opens them
// one after the other (the next one 0.2 s after the previous popup hides).
// When the queue is worked off it announces the end of the wave, and the park
// shows its own pending popups. An offer opened by a HUD button or a shop tile
// jumps the queue; one a park action triggers joins it 1 s later.
//
// Delivery: the rewards of the offer in the open popup once its product is
// bought, the offer whose purchase was started in a popup of an earlier run
// (`purchaseOfferId` in the save), restored building offers and lost orders.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <functional>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/WorldMapEvents.h"

namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::Gacha { class IGachaManager; class GachaBoxContentInfo; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace GameEvents {
struct LostTradeItemPurchaser; struct ItemPurchaseStarted; struct ItemPurchased; struct PurchaseManagerInitialized;
struct ParkInitialised; struct ParkUninitialised; struct ParkStoppedEvent; struct WorldMapPopUpEvent;
struct ParkUnlockableBuildingsSetupCompleted; struct SpecialParkFinished; struct OpenOfferEvent; struct OfferClosedEvent; struct PurchaseOrderSending;
struct TutorialFinished; struct TutorialStarted;
}

namespace Bustlefield::Shops {

class OffersManager : public IOffersManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersManager>;

    static constexpr float DELAY_SECONDS_SHOWING_AUTO_TRIGGERED_OFFER = 1.0f;
    static constexpr float DELAY_SECONDS_CLEAN_MODAL_PREVIOUS_OFFER = 0.2f;
    // Between a wave's conditions holding and the engine being asked.
    static constexpr float DELAY_SECONDS_WAVE_START = 0.5f;
    // The popups that show an offer.
    static const std::vector<Popups::Popup>& OfferPopupTypes();
    // Building offers whose restored purchases are granted again here.
    static const std::vector<Purchase>& NoConsumableBuildingOffers();

    // Any service but the offers engine may be absent: the presenter then
    // does without (no popups without a view factory, no rewards without the
    // reward catalogue, every product known without the purchase manager).
    struct Dependencies {
        Progress::IPlayerService* playerService = nullptr;
        IOffersService* offersService = nullptr;
        IOffersViewFactory* viewFactory = nullptr;
        Rewards::IRewardsManager* rewards = nullptr;
        Gacha::IGachaManager* gacha = nullptr;
        IAsyncProcessor* asyncProcessor = nullptr;
        ParksSystem::IParksManager* parksManager = nullptr;
        Shop::PurchaseManagerService* purchases = nullptr;
        // The VIP status: true once the player holds the club's pass.
        std::function<bool()> vipAcquired;
    };

    explicit OffersManager(Dependencies deps) : m_deps(std::move(deps)) {}
    OffersManager(Rewards::IRewardsManager* rewards, IOffersService* offers) : OffersManager(WithRewards(rewards, offers)) {}
    ~OffersManager() override;
    void Initialize() override;
    void Dispose() override;

    void SetOfflineIncome(std::weak_ptr<OfflineIncome::IOfflineIncomeManager> offlineIncome) override;
    std::vector<const OffersRow*> DebugGetAvailableOffers() const override { return m_listAvailableOffers; }
    void OnOfferPurchased(const OffersRow& offer, bool isFinish, const std::string& orderId, bool isLostOrder) override;

    // State a test or the developer tools read.
    const OffersRow* CurrentOffer() const { return m_currentOffer; }
    bool ProcessingAvailableOffers() const { return m_processingAvailableOffers; }
    bool HaveOfferOpen() const { return m_haveOfferOpen; }

    // The bus notices (public so that tests can drive them).
    void OnLostTradeItemPurchaser(const GameEvents::LostTradeItemPurchaser& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);

private:
    static Dependencies WithRewards(Rewards::IRewardsManager* rewards, IOffersService* offers) {
        Dependencies deps;
        deps.rewards = rewards;
        deps.offersService = offers;
        return deps;
    }
    void CheckAvailableOffers();
    void OpenAvailableOffers(bool autoTrigger, bool force);
    const OffersRow* GetNextOffer();
    void ProcessCurrentOffer();
    void SetupOffer(std::shared_ptr<Gacha::GachaBoxContentInfo> info);
    void CurrentOfferProcessed();
    void StopListeningGacha();
    void ClearQueueState();
    void OnOfferPurchaseRestored(Purchase purchase);
    bool PurchaseInterfaceEnabled() const;
    bool ProductKnown(Purchase purchase, bool* nonConsumable) const;
    Engine::Routine OpenNextOfferRoutine(std::weak_ptr<bool> alive);
    Engine::Routine AutoTriggerOfferRoutine(std::string offerId, std::weak_ptr<bool> alive);

    void OnPurchaseManagerInitialized(const GameEvents::PurchaseManagerInitialized&) { CheckAvailableOffers(); }
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnParkStopped(const GameEvents::ParkStoppedEvent&) { ClearQueueState(); }
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void OnWorldMapPopUp(const GameEvents::WorldMapPopUpEvent& e);
    void OnUnlockableBuildingsSetupCompleted(const GameEvents::ParkUnlockableBuildingsSetupCompleted& e);
    void OnItemPurchaseStarted(const GameEvents::ItemPurchaseStarted& e);
    void OnPurchaseOrderSending(const GameEvents::PurchaseOrderSending& e);
    // Writes down the open offer as what the purchase under way is for.
    void RememberOfferPurchase();
    static bool OrderDelivered(const std::string& orderId);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnSpecialParkFinished(const GameEvents::SpecialParkFinished& e);
    // The VIP club's live offer (the passes' popup).
    static bool IsVipClubOffer(const OffersRow& offer);
    void OnOpenOffer(const GameEvents::OpenOfferEvent& e);
    void OnOfferClosed(const GameEvents::OfferClosedEvent& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);
    Engine::Routine WaveRoutine(std::weak_ptr<bool> alive);
    static bool OpeningTutorialDone();

    Dependencies m_deps;
    std::weak_ptr<OfflineIncome::IOfflineIncomeManager> m_offlineIncomeManager;
    bool m_offerServiceSetupCompleted = false;
    bool m_parkInitialized = false;
    bool m_unlockableBuildingSetupCompleted = false;
    bool m_welcomeOrOfflineIncomePopupsShown = false;
    std::vector<const OffersRow*> m_listAvailableOffers;
    const OffersRow* m_currentOffer = nullptr;
    bool m_delivering = false;  // an offer's rewards are being handed out
    std::vector<std::function<void()>> m_gachaRemovers;  // take this manager's gacha listeners out
    bool m_autoTrigger = false;
    bool m_processingOffer = false;
    std::optional<std::string> m_processingOfferGachaBoxId;
    std::optional<Engine::RoutineHandle> m_autoTriggerOfferRoutine;
    std::optional<Engine::RoutineHandle> m_openNextOfferRoutine;
    std::optional<Engine::RoutineHandle> m_waveRoutine;
    std::set<int> m_runningSteps;  // tutorial steps started and not yet finished
    bool m_processingAvailableOffers = false;
    bool m_haveOfferOpen = false;
    // Without a purchase interface no wave runs; the park still hears that the
    // visit's offers are done, once per visit.
    bool m_visitAnnouncedWithoutPurchases = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    VEventManager::Subscriptions m_subscriptions;
    bool m_engineListened = false;
};

}  // namespace Bustlefield::Shops

#pragma once
// The rewarded-advertisement facade every feature goes through: readiness by
// placement, showing an ad behind a three-second loading overlay, the
// caller's success action after a fully watched ad (once the game clock has
// been re-synchronised with the server, or without it when the time cannot be
// had), the failure action otherwise, the count of watched ads (AdSeenEvent,
// for the remove-ads offer and the park actions) and the player's remove-ads
// purchase. Lives on the project context's object, bound as IAdsService;
// main thread only.
//
//   ads->OpenAD("box_mfzs", [] { grant(); }, [] { undo(); });  // ads: the injected IAdsService
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/economy/IAdsService.h"
#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/PurchaseEvents.h"

namespace Bustlefield::Progress { class IPlayerService; class AdsData; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Qn { class IAdPlayer; }
namespace GameEvents { struct ItemPurchased; }

namespace Bustlefield::Shops {

class AdsManager : public Engine::Behaviour,
                   public IAdsService,
                   public Engine::DI::IInitializable,
                   public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IAdsService>;
    static constexpr float kLoadingSeconds = 3.f;

    void Construct(Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager,
                   Qn::IAdPlayer* adPlayer);
    void Initialize() override;
    void Dispose() override;
    void OnDestroy() override;

    bool IsAdReady(const std::string& placement) const override;
    // Either action may be empty. Several requests may overlap; each keeps its own actions.
    void OpenAD(const std::string& placement, std::function<void()> suncessAction,
                std::function<void()> failAction = {}) override;
    // One more watched ad, announced with the new count.
    void RewardedAdSeenAddAdAndRaiseEvent();

    static bool IsRemoveAdsPurchased();
    static bool IsNoAdsPurchase(Shops::Purchase purchase);
    static bool WasNoAdsPurchaseMade();
    // Sets the flag in the loaded save and raises NoAdsPurchasedEvent.
    static void RemoveAdsPurchased(bool restored);
    // The remove-ads products, in order.
    static const std::vector<Shops::Purchase>& AdsPurchases();

private:
    static Progress::AdsData* s_adsData();
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnPlayerDataLoaded();
    void OnWatched(std::function<void()> suncessAction);
    Engine::Routine LoadingRoutine();

    static inline AdsManager* _instance = nullptr;
    static inline Progress::IPlayerService* s_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    // The platform's videos; without it no ad is ready.
    Qn::IAdPlayer* m_adPlayer = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops

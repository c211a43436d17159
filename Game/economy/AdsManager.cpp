/*
 * Plays rewarded videos, pays out what the caller asked for and records that ads were removed by a
 * purchase. OpenAD starts the video and waits for its result; a success goes through OnWatched,
 * which asks for the server time, runs the caller's action and then counts the ad in the save. The
 * purchase side sets one saved flag, either from a purchase event or from the bought list once the
 * player data is loaded. Construct must run before Initialize, which reads the service pointer.
 * Callbacks that may outlast the manager watch m_alive, a token that Dispose replaces.
 */
#include "Game/economy/AdsManager.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/WechatLogin.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

namespace {
void Toast(const std::string& text) {
    EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = text});
}
}  // namespace

void AdsManager::Construct(Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager,
                           Qn::IAdPlayer* adPlayer) {
    _instance = this;
    s_playerService = playerService;
    m_serverTimerManager = serverTimerManager;
    m_adPlayer = adPlayer;
}

void AdsManager::Initialize() {
    // Cleared first, so that a repeated Initialize doesn't handle each purchase twice.
    m_subscriptions.Clear();
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &AdsManager::OnItemPurchased);
    if (s_playerService) {
        Progress::ChainPlayerDataLoaded(*s_playerService, m_alive, [this] { OnPlayerDataLoaded(); });
        // The data may already be there when the hook is chained. Running the handler twice
        // changes nothing, because it can only set a flag to true.
        if (s_playerService->IsPlayerDataLoaded()) OnPlayerDataLoaded();
    }
}

void AdsManager::Dispose() {
    m_subscriptions.Clear();
    m_alive = std::make_shared<bool>(true);  // the loaded hook of the old chain goes quiet
}

void AdsManager::OnDestroy() {
    Dispose();
    // A later Construct may have made another manager current. Only the current one clears the
    // pointers, so the end of an old manager doesn't cut off its successor.
    if (_instance == this) {
        _instance = nullptr;
        s_playerService = nullptr;
    }
}

bool AdsManager::IsAdReady(const std::string& placement) const {
    if (!m_adPlayer) {
        BFTLogger::LogError("[AdsManager] no video player is bound: \"" + placement + "\" is not ready");
        return false;
    }
    return m_adPlayer->IsAdReady(placement);
}

// The animation lasts a fixed real time, independent of the ad's result and of stopped game time.
Engine::Routine AdsManager::LoadingRoutine() {
    EventManager::Instance().Raise(GameEvents::LoadingAnimationRequest{.show = true, .message = ""});
    co_await Engine::Wait::SecondsRealtime(kLoadingSeconds);
    EventManager::Instance().Raise(GameEvents::LoadingAnimationRequest{.show = false, .message = ""});
}

void AdsManager::OpenAD(const std::string& placement, std::function<void()> suncessAction, std::function<void()> failAction) {
    StartCoroutine(LoadingRoutine());
    Qn::IAdPlayer* bridge = m_adPlayer;
    if (!bridge || !IsAdReady(placement)) {
        Toast(VModules::Localization::Tr(TextKeys::FLOATING_AD_NOT_LOADED));
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    bridge->OpenAd(placement, [this, alive, suncessAction = std::move(suncessAction), failAction = std::move(failAction)](
                                  Qn::ADResult result, const Qn::ADParam&) {
        switch (result) {
            case Qn::ADResult::Success:
                // The result can come after Dispose. A watched ad is still paid out then, but the
                // server time request and the count are left out, and this is not touched.
                if (alive.expired()) {
                    if (suncessAction) suncessAction();
                    return;
                }
                OnWatched(suncessAction);
                break;
            // The player can still report this after IsAdReady said yes, so the case is handled
            // here as well as before the start.
            case Qn::ADResult::NotReady:
                if (failAction) failAction();
                Toast(VModules::Localization::Tr(TextKeys::FLOATING_AD_NOT_LOADED));
                EventManager::Instance().Raise(GameEvents::MusicStateChanged());
                break;
            case Qn::ADResult::Failed:
                if (failAction) failAction();
                Toast(VModules::Localization::Tr(TextKeys::FLOATING_AD_NOT_WATCHED));
                EventManager::Instance().Raise(GameEvents::MusicStateChanged());
                break;
        }
    });
}

void AdsManager::OnWatched(std::function<void()> suncessAction) {
    std::weak_ptr<bool> alive = m_alive;
    // Both outcomes of the time request end here, so a failed request doesn't cost the player the
    // reward. The time is published before the action runs, letting the action work with the fresh
    // clock.
    auto grant = [this, alive, suncessAction](bool fetched, Engine::DateTime time) {
        // The watched ad counts once, whether or not the time came back.
        if (fetched) Clock::ServerTimerManager::SetPublishedDateTime(time);
        if (suncessAction) suncessAction();
        // Tested after the action, not before, because the action itself may dispose of the
        // manager.
        if (!alive.expired()) RewardedAdSeenAddAdAndRaiseEvent();
    };
    Qn::WechatLogin::GetServerTime([grant](Engine::DateTime time) { grant(true, time); }, [grant](long) { grant(false, {}); });
}

void AdsManager::RewardedAdSeenAddAdAndRaiseEvent() {
    auto* ads = s_adsData();
    if (!ads) {
        BFTLogger::LogError("[AdsManager] a watched ad before the player data is loaded is not counted");
        return;
    }
    ads->AddAdsSeenToShowPopup();
    // The level is read after the call above, so listeners get the counter as that call left it.
    EventManager::Instance().Raise(GameEvents::AdSeenEvent{.level = ads->ads_seen_to_show_ads_popup});
}

// Null until the player data is loaded; each caller tests for it.
Progress::AdsData* AdsManager::s_adsData() {
    return s_playerService && s_playerService->IsPlayerDataLoaded() ? &s_playerService->Ads() : nullptr;
}

// Both the live purchase event and the check of the saved list go by this one list, so a new
// ad-removing product has to be added here to count in either.
const std::vector<Shops::Purchase>& AdsManager::AdsPurchases() {
    static const std::vector<Shops::Purchase> list = {Purchase::OfferNoAds, Purchase::OfferNoAdsCheap, Purchase::NoAds_CheapCheap_iOS,
                                                      Purchase::NoAds_CheapSupercheap_iOS, Purchase::NoAds_Supercheap_iOS};
    return list;
}

// Also false while the data isn't loaded, so a no can mean "not known yet".
bool AdsManager::IsRemoveAdsPurchased() {
    auto* ads = s_adsData();
    return ads && ads->remove_ads_purchased;
}

bool AdsManager::IsNoAdsPurchase(Shops::Purchase purchase) {
    const auto& list = AdsPurchases();
    return std::find(list.begin(), list.end(), purchase) != list.end();
}

bool AdsManager::WasNoAdsPurchaseMade() {
    if (!s_playerService || !s_playerService->IsPlayerDataLoaded()) return false;
    // The bought list holds the products' names (read here without the save's own library, which sits above the bridge).
    const auto& bought = s_playerService->Purchases().purchases;
    if (!bought) return false;
    return std::any_of(AdsPurchases().begin(), AdsPurchases().end(), [&bought](Purchase p) {
        // Compared by name, so changing what ToString returns for a product would make earlier
        // purchases of it go unrecognised.
        return std::find(bought->begin(), bought->end(), std::string(Shops::ToString(p))) != bought->end();
    });
}

void AdsManager::RemoveAdsPurchased(bool restored) {
    auto* ads = s_adsData();
    // Without loaded data neither the flag nor the event follows; OnPlayerDataLoaded later derives
    // the flag from the bought list.
    if (!ads) return;
    ads->remove_ads_purchased = true;
    EventManager::Instance().Raise(GameEvents::NoAdsPurchasedEvent{.noAdsPurchased = true, .restored = restored});
}

void AdsManager::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    if (IsNoAdsPurchase(e.purchaseId)) RemoveAdsPurchased(e.restoredPurchase);
}

// Only ever sets the flag: one already saved stays even if the bought list names no such product.
// Unlike RemoveAdsPurchased it raises no event.
void AdsManager::OnPlayerDataLoaded() {
    if (WasNoAdsPurchaseMade())
        if (auto* ads = s_adsData()) ads->remove_ads_purchased = true;
}

}  // namespace Bustlefield::Shops

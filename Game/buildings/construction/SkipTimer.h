#pragma once
// The skip panel that floats over a ride while it is built or evolved: the
// ride's title, the gem price of finishing now (from the timer's finish date,
// never below the price of the shortest charged time, falling as the timer
// runs; refreshed each frame), and the cut of one rewarded advertisement —
// or, once the player bought the removal of advertisements, the same cut for
// free. The cut buttons show while the running timer has cuts left (its
// `skipped_by_ads` below the limit) and the cut is not zero; the caption
// naming the cut shows, besides, only with more than 30 minutes left and an
// advertisement ready.
//
// Every choice goes through the skip action (gems, ad, free): it
// pays or cuts, raises the ride's event (`BuildingTimerSkipped` or
// `BuildingSkipTime`) and saves once with "跳过建造时间". Short of gems it
// opens the gem shortage popup (or, where the edition sells nothing, the
// text "钻石不足！"); a cut refused shows the refusal's text. The site binds
// the panel with SetBuilding whenever the ride refreshes its construction or
// evolution; the panel never hides itself, its ride does.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/ui/TapSubscriptions.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/PurchaseEvents.h"

namespace GameEvents { struct NoAdsPurchasedEvent; struct BuildingSkipTime; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class CurrencyItem; class IPlayerCurrencyManager; }
namespace Bustlefield::Shops { class IAdsService; }

namespace Bustlefield::ParkBuildings {

class SkipTimer : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    // More minutes than these left show the caption of the advertisement's cut.
    static constexpr double kCaptionMinutes = 30;

    Engine::UI::Text* m_title = nullptr;
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    Engine::UI::Text* m_adsTitle = nullptr;
    VModules::Buttons::VButtonUI* m_gemsButton = nullptr;
    VModules::Buttons::VButtonUI* m_adsButton = nullptr;
    VModules::Buttons::VButtonUI* m_freeButton = nullptr;  // optional
    // Whether a rewarded advertisement is ready for a placement (the injected ads service's by default).
    std::function<bool(const std::string&)> isAdReady;
    // Shows a rewarded advertisement in place of the platform's (for a test); empty uses the platform's.
    Actions::ShowRewardedAd showRewardedAd;
    // The intents the skips run through, and the ledger whose lack popup a gem shortage opens.
    Actions::IPlayerActions* m_actions = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    Shops::IAdsService* m_ads = nullptr;

    // The panel's parts under an object of the site's canvas.
    static SkipTimer* BuildOn(Engine::GameObject& go);
    void InjectFrom(Engine::DI::Container& c) override;

    // Binds the panel to a building, its skips run through these intents (the
    // ride's: its site is made from a template, not injected).
    void SetBuilding(const std::string& buildingId, Actions::IPlayerActions* actions, Currencies::IPlayerCurrencyManager* currencies);
    void SetBuilding(const std::string& buildingId);
    int64_t GetPrice() const { return m_lastPrice; }
    const std::string& BuildingId() const { return m_buildingId; }
    Engine::DateTime FinishDate() const { return m_finishDate; }

    void GemsButton();
    void AdsButton();
    void FreeButton();
    void UpdateState(bool updateAdsButton);
    // The title and the advertisement's caption in the language on show.
    void WriteWords();
    void ActiveNeededButton(bool active);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool AdReady() const;
    Actions::SkipOffer Offer() const;
    void Cut(int kind);
    void OnNoAdsPurchased(const GameEvents::NoAdsPurchasedEvent&) { ActiveNeededButton(true); }
    void OnBuildingSkipTime(const GameEvents::BuildingSkipTime& e);

    std::string m_buildingId;
    Engine::DateTime m_finishDate;
    int64_t m_lastPrice = 0;
    bool m_ready = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings

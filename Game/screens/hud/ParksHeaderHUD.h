#pragma once
// The park HUD's currency header: the current park's soft, hard and special
// balances (each park's three currencies from its configuration row, so the
// space park shows its Cash where the main park shows Gold) and, in the main
// park only, the star balance. The coin, candy and star buttons open the
// currency-info popup for the soft currency, `Special` and `Star` (the candy
// button asks for `Special` whatever the park's own special currency is); the
// hard currency has no button.
//
// It fills on the registry's CurrentParkUpdated, never before the first one
// (the balances read the current park), and follows CurrencyChanged (the
// first of soft, hard, special matching the event's currency wins; Star only
// writes the star text, even while the star group is hidden) and
// RefreshStarAmountEvent. Park currencies use the short bold form; the star
// balance is written in full digits.
//
// It answers CurrencyCounterQuery for the park currency it shows: a claim's
// coins fly to its plates, which count up as they land.
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct CurrencyChanged; struct RefreshStarAmountEvent; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Rewards { struct CurrencyCounterQuery; }

namespace Bustlefield::Screens {

class ParksHeaderHUD : public Engine::Behaviour, public Engine::DI::Injectable<ParksHeaderHUD> {
public:
    // The currency-info popup's metadata key of the currency it explains (a `Currency`).
    static constexpr const char* kCurrencyKey = "Currency";

    Currencies::CurrencyItem* m_softCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_hardCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_specialCurrencyItem = nullptr;
    Engine::GameObject* m_StarItem = nullptr;
    Engine::UI::Text* starAmountText = nullptr;
    Currencies::CurrencyItem* m_starIcon = nullptr;  // the star's icon beside its text
    VModules::Buttons::VButtonUI* m_btnCoin = nullptr;
    VModules::Buttons::VButtonUI* m_btnCandy = nullptr;
    VModules::Buttons::VButtonUI* m_btnstar = nullptr;

    // The header under the HUD: three plates and the star group along the top.
    static ParksHeaderHUD* Build(Engine::Transform* hud);

    void Construct(Currencies::IPlayerCurrencyManager* ledger, ParksSystem::IParksManager* parksManager,
                   Progress::IPlayerService* playerService);
    void OnDestroy() override;

    void OnCurrentParkUpdated();
    void OnCoinButton();
    void OnCandyButton();
    void OnStarButton();

private:
    void OpenCurrencyInfo(Currencies::Currency currency);
    void SetStarText();
    void Unsubscribe();
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnRefreshStarAmount(const GameEvents::RefreshStarAmountEvent&) { SetStarText(); }
    void OnCounterQuery(Rewards::CurrencyCounterQuery& query);

    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

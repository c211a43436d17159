#pragma once
// The HUD's live offer buttons: one per offer on sale that names a button,
// at most `maxOffersHud` in the offer column (a button that goes top right is
// not held to it), each with a countdown when its offer is timed. The
// buttons are rebuilt from the offers engine's list at each park start,
// follow offers coming on and off sale, and go when the park is left. The
// offer column steps aside while an offer popup shows.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/types/Popup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"

class Config;
namespace GameEvents { struct ParkUninitialised; }
namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Shops { class IOffersService; class IOffersViewFactory; class OfferButtonElement; }

namespace Bustlefield::Screens {

class OfferHUDController : public Engine::Behaviour, public Engine::DI::Injectable<OfferHUDController> {
public:
    using OffersRow = VModules::GameConfiguration::ConfigLoader::Offers;
    // The popups whose showing hides the offer column.
    static const std::vector<Popups::Popup>& OfferPopupOfferTypes();

    Engine::GameObject* m_offerButtonContainer = nullptr;
    Engine::GameObject* m_topRightVerticalContainer = nullptr;

    static OfferHUDController* Build(Engine::Transform* hud);
    void Construct(Config* config, Shops::IOffersService* offersService, Shops::IOffersViewFactory* viewFactory,
                   Clock::IServerTimerManager* serverTimerManager);
    void OnDestroy() override;

    // The buttons by offer id (for tests and the developer tools).
    const std::map<std::string, Shops::OfferButtonElement*>& Buttons() const { return m_instantiatedOfferButtonElements; }

    void OnAutoTriggerOffersAvailable();
    void AddOfferButton(const OffersRow& offer);
    void RemoveOfferButton(const std::string& offerId);
    void RemoveAllOfferButtons();

private:
    void Unsubscribe();
    int MaxOffersHud() const;
    void LayOut();
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised&) { RemoveAllOfferButtons(); }

    Config* m_config = nullptr;
    Shops::IOffersService* m_offersService = nullptr;
    Shops::IOffersViewFactory* m_viewFactory = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    std::map<std::string, Shops::OfferButtonElement*> m_instantiatedOfferButtonElements;
    std::vector<std::string> m_order;  // ids in the order their buttons were added, for the layout
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

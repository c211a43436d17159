#pragma once
// How a live offer reaches the screen: the factory that maps an offer row to
// its popup (by the row's `offerTemplate`) and to its HUD button (by its
// `buttonTemplate`), and the HUD button itself, which opens its offer when
// tapped and shows a countdown for a timed offer.
//
//   factory.CreateOfferPopup("offer_starter_pack", true);   // asks for OfferStarterPack
//   auto* button = factory.CreateOfferButtonElement("offer_starter_pack", column);
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Hooks.h"
#include "Engine/Time/DateTime.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/types/Popup.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::Clock { class IServerTimerManager; }

namespace Bustlefield::Shops {

class OfferButtonElement : public Engine::Behaviour {
public:
    Engine::GameObject* m_timerObject = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    VModules::Buttons::VButtonUI* m_offerButton = nullptr;
    const OffersRow* m_offer = nullptr;

    // A round button with the offer's title and a countdown line under it.
    static OfferButtonElement* Build(Engine::Transform* parent, const std::string& name, const std::string& labelKey);

    void Setup(const OffersRow& offer) { m_offer = &offer; }
    void ShowTimer(bool show);
    void SetTimer(Clock::IServerTimerManager* serverTimerManager, Engine::DateTime date, bool isUtc);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    int m_listener = -1;
};

// The offers' popup and button templates: which popup an `offerTemplate`
// name opens and which button a `buttonTemplate` name builds.
struct OfferVisualSettings {
    std::map<std::string, Popups::Popup> popupTemplates;
    // Each button template builds its button under a parent, labelled by the offer's title key.
    std::map<std::string, std::function<OfferButtonElement*(Engine::Transform*, const std::string& labelKey)>> buttonTemplates;

    static std::shared_ptr<const OfferVisualSettings> Default();
};

class OffersViewFactory : public IOffersViewFactory {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersViewFactory>;
    explicit OffersViewFactory(IOffersService* offersService, std::shared_ptr<const OfferVisualSettings> settings = nullptr);

    void CreateOfferPopup(const std::string& offerId, bool force) override;
    OfferButtonElement* CreateOfferButtonElement(const std::string& offerId, Engine::Transform* parent) override;
    Popups::Popup GetPopupTypeByOfferId(const std::string& offerId) const override;

private:
    IOffersService* m_offersService;
    std::shared_ptr<const OfferVisualSettings> m_settings;
};

}  // namespace Bustlefield::Shops

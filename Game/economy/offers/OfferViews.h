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
#include "Game/config/lookups/LookupLists.h"
#include "Game/types/Popup.h"
#include "Game/ui/TapSubscriptions.h"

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
    Popups::TapSubscriptions m_taps;
};

// Maps an offer to its popup and its HUD button through the two settings
// lists, read from the designers' lists the first time the properties are
// read and kept for later reads. A list that does not load is empty: the
// offer's popup request carries Unknown and it gets no button.
class OffersViewFactory : public IOffersViewFactory {
public:
    using Interfaces = Engine::DI::Interfaces<IOffersViewFactory>;
    explicit OffersViewFactory(IOffersService* offersService,
                               std::string templatesPath = ::OfferTemplatesVisualSettings::DefaultPath,
                               std::string buttonsPath = ::OfferButtonsVisualSettings::DefaultPath);

    void CreateOfferPopup(const std::string& offerId, bool force) override;
    OfferButtonElement* CreateOfferButtonElement(const std::string& offerId, Engine::Transform* parent) override;
    Popups::Popup GetPopupTypeByOfferId(const std::string& offerId) const override;

    const ::OfferButtonsVisualSettings* OfferButtonsVisualSettings() const;
    const ::OfferTemplatesVisualSettings* OfferTemplatesVisualSettings() const;

private:
    IOffersService* m_offersService;
    std::string m_templatesPath, m_buttonsPath;
    mutable std::shared_ptr<const ::OfferTemplatesVisualSettings> m_templates;
    mutable std::shared_ptr<const ::OfferButtonsVisualSettings> m_buttons;
};

}  // namespace Bustlefield::Shops

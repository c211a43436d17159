#pragma once
// The fireworks festival's two popups. The spinner popup spins the boost
// wheel as it shows and, once the wheel stops, hides and asks for the result
// popup with the chosen item. The result popup shows the boost and the
// doubled boost, tells the festival the boost, offers the doubling for gems
// (unless the boost shown is doubled already) and, when tapped closed, starts the fireworks (FireworksRunEvent); hidden
// any other way it starts nothing. Both are made anew for each showing.
#include <cstdint>

#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

class Config;
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct FireworksSpinner; struct FireworksEnableResultPlateEvent; struct CurrencyChanged; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Sound { class ISoundPlayer; }

namespace Bustlefield::ParkFeatures {

class FireworksFestivalSpinner;
class FireworksFestivalSpinnerItem;
class FireworksBoostFactory;

class FireworksSpinnerPopup : public Popups::BasePopup, public Engine::DI::Injectable<FireworksSpinnerPopup> {
public:
    // The metadata key of the boost the launch drew and saved: the wheel stops on it.
    static constexpr const char* kBoostKey = "fireworksBoost";

    FireworksSpinnerPopup() { type = Popups::Popup::FireworksSpinner; }
    static FireworksSpinnerPopup* Build(Engine::Transform* parent);
    void Construct(Config* config, FireworksBoostFactory* factory, Sound::ISoundPlayer* sounds = nullptr) {
        m_config = config;
        m_fireworksBoostFactory = factory;
        m_sounds = sounds;
    }

    FireworksFestivalSpinner* m_spinner = nullptr;

    void OnSpinnerStopped(const GameEvents::FireworksSpinner& e);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Config* m_config = nullptr;
    FireworksBoostFactory* m_fireworksBoostFactory = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class FireworksSpinnerResultPopup : public Popups::BasePopup, public Engine::DI::Injectable<FireworksSpinnerResultPopup> {
public:
    // The metadata key of the chosen item.
    static constexpr const char* kSpinnerItemKey = "fireworksFestivalSpinnerItem";
    // The metadata key telling that the boost shown is already doubled (a launch offered
    // again after a restart): the doubling plate stays hidden.
    static constexpr const char* kDoubledKey = "fireworksBoostDoubled";

    FireworksSpinnerResultPopup() { type = Popups::Popup::FireworksSpinnerResult; }
    static FireworksSpinnerResultPopup* Build(Engine::Transform* parent);
    void Construct(Currencies::IPlayerCurrencyManager* ledger, Config* config) {
        m_playerCurrencyManager = ledger;
        m_config = config;
    }

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::GameObject* m_spinnerItem = nullptr;  // marks where the chosen item stands
    Engine::UI::Text* m_boostFromText = nullptr;
    Engine::UI::Text* m_boostDoubleText = nullptr;
    Engine::GameObject* m_spinnerResultPlate = nullptr;  // the doubling offer
    Currencies::CurrencyItem* m_currencyItem = nullptr;  // the doubling's price
    VModules::Buttons::VButtonUI* m_gemsButton = nullptr;
    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    Engine::Ref<FireworksFestivalSpinnerItem> m_fireworksFestivalSpinnerItem;

    // Hides the popup and starts the fireworks.
    void OnTap();
    void OnClose() { OnTap(); }
    void OnGemsButton();
    void OnEnablePlate(const GameEvents::FireworksEnableResultPlateEvent& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged&);
    // "x<size=120%>3</size=120%>": the boost as the popup's texts show it.
    static std::string BoostText(int32_t boost);

protected:
    void OnSetup() override;
    void OnHide() override;

private:
    void SetupSpinnerItem();
    void UpdatePriceColour();
    int64_t DoublingPrice() const;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Config* m_config = nullptr;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures

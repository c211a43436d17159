#pragma once
// Controls that follow the player's balances: a watcher telling an element
// whether its price is affordable, a button that enables itself when it is,
// a price text that turns red when it is not, a live balance text and a text
// showing one of the global settings.
//
//   auto* watcher = go->AddComponent<CurrencyUIChanger>();
//   watcher->Construct(ledger);
//   watcher->SetElement(button, Currency::Gems);
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/types/TextColours.h"

namespace GameEvents { struct CurrencyChanged; struct ParkInitialised; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
class Config;

namespace Bustlefield::UIWidgets {

using Currencies::Currency;

// An element that shows whether the player can afford its price.
class ICurrencyUIChanger {
public:
    virtual ~ICurrencyUIChanger() = default;
    virtual int64_t GetCurrencyLimit() const = 0;
    // Returns the affordability the element now shows.
    virtual bool OnCurrencyUIChange(bool sufficient) = 0;
};

// Which integer of the global settings row a widget shows.
enum class ConfigValue : int32_t {
    None = 0,
    OfflineIncomeGemsFactor = 1,
    OfflineIncomeGemsPrice = 2,
    OfflineIncomeAdsFactor = 3,
};
// The settings integer a value names; 0 for None or without loaded settings.
int32_t ReadConfigValue(const Config* config, ConfigValue value);

class CurrencyUIChanger : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    ICurrencyUIChanger* m_element = nullptr;
    Currency m_currency = Currency::Gold;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    bool m_sufficient = false;

    void Construct(Currencies::IPlayerCurrencyManager* ledger) { m_playerCurrencyManager = ledger; }
    void InjectFrom(Engine::DI::Container& c) override;

    void UpdateValue(bool force);
    void SetElement(ICurrencyUIChanger* element, Currency currency);
    void SetCurrency(Currency currency);

    void OnEnable() override;
    void Start() override { UpdateValue(true); }
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    VEventManager::Subscriptions m_subscriptions;
};

// A button enabled exactly while its price is affordable.
class VButtonCurrencyChanger : public Engine::Behaviour, public ICurrencyUIChanger {
public:
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::UI::Text* m_priceText = nullptr;  // shown beside it; not written here
    int64_t m_price = 0;

    void Awake() override;
    int64_t GetCurrencyLimit() const override { return m_price; }
    bool OnCurrencyUIChange(bool sufficient) override;
    void EnableButton(bool enabled);
};

// A price text coloured by whether the balance covers it.
class CurrencyTextColorChanger : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Engine::UI::Text* m_text = nullptr;
    Currency m_currency = Currency::Gold;
    Engine::Color m_sufficientColor = Engine::Color::White();
    Engine::Color m_insufficientColor = TextColours::kUnaffordable;
    ConfigValue m_configValue = ConfigValue::None;
    Config* m_config = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;

    int32_t Price() const { return m_price; }
    void SetPrice(int32_t price) { m_price = price; }

    void Construct(Config* config, Currencies::IPlayerCurrencyManager* ledger) {
        m_config = config;
        m_playerCurrencyManager = ledger;
    }
    void InjectFrom(Engine::DI::Container& c) override;
    // Only the gems price of the offline multiplier is a price; other values give 0.
    int32_t GetConfigPrice() const;
    void UpdateVisuals();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    int32_t m_price = 0;
    VEventManager::Subscriptions m_subscriptions;
};

// A text showing one balance in its short bold form (1.5K).
class CurrencyUpdater : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Currency currency = Currency::Gold;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Engine::UI::Text* m_text = nullptr;

    void Construct(Currencies::IPlayerCurrencyManager* ledger) {
        m_playerCurrencyManager = ledger;
        UpdateCurrency();
    }
    void InjectFrom(Engine::DI::Container& c) override;
    void UpdateCurrency();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    // The balances read the current park: a park coming in refreshes the text.
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    VEventManager::Subscriptions m_subscriptions;
};

// A text showing a settings integer, alone or inside a translated format.
class ConfigText : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    std::string m_textKey;
    bool m_omitKey = false;
    ConfigValue m_configValue = ConfigValue::None;
    Engine::UI::Text* m_text = nullptr;
    Config* m_config = nullptr;
    std::vector<std::string> m_params;

    void Construct(Config* config);
    void InjectFrom(Engine::DI::Container& c) override;
    // One delivery of the key's translation.
    void UpdateText(const std::string& newValue);
    void UpdateParametersText();

    void Awake() override;
    void OnDestroy() override;
    // An object destroyed before it ever woke (an inactive template's text, injected and then
    // gone with its scene) gets no OnDestroy: the language's listener is let go here too.
    ~ConfigText() override;

private:
    void StopListening();
    bool m_registered = false;
};

// Registers the widgets above with the scene-file reader (Data/Scenes).
void RegisterCurrencyWidgetKinds();

}  // namespace Bustlefield::UIWidgets

#pragma once
// The currency visuals: the record of each currency (icon, rich-text sprite
// code, tile template, collect effect) from "CurrenciesVisualSettings", and
// the amount label that shows a balance with its icon.
#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/types/CurrencyType.h"
#include "Game/core/faces/ICurrencyViewFactory.h"

namespace Bustlefield::Currencies {

class IPlayerCurrencyManager;

class CurrencyViewFactory : public ICurrencyViewFactory {
public:
    CurrencyViewFactory();
    const CurrencyVisualItem* GetCurrencyItem(Currency currency) const override;

private:
    Engine::Assets::AssetReference m_settings;
};

enum class CurrencyIconPosition { Left = 0, Right = 1 };

class ICurrencyItem {
public:
    virtual ~ICurrencyItem() = default;
    virtual void SetCurrency(Currency currency) = 0;
    virtual void SetCurrencyIconPosition(CurrencyIconPosition position) = 0;
    virtual void SetCurrencyTextColor(Engine::Color color) = 0;
    virtual void SetCurrencyValue(int64_t value, bool formatKMB = true, bool bold = false) = 0;
};

// A label of an amount with the icon of its currency before or after it.
class CurrencyItem : public Engine::Behaviour, public ICurrencyItem, public Engine::DI::Injectable<CurrencyItem> {
public:
    // Builds a label (icon and text) under parent.
    static CurrencyItem* Build(Engine::Transform* parent, CurrencyType parkCurrencyType, bool showIcon,
                               CurrencyIconPosition position);

    void Construct(ICurrencyViewFactory* currencyViewFactory, IPlayerCurrencyManager* playerCurrencyManager);
    void Start() override;

    void SetCurrency(Currency currency) override;
    void SetCurrencyIconPosition(CurrencyIconPosition position) override;
    void SetCurrencyTextColor(Engine::Color color) override;
    void SetCurrencyValue(int64_t value, bool formatKMB = true, bool bold = false) override;

    // A claimed amount on its way to this counter: the label keeps showing the
    // balance without it until it lands, a part at a time, so the counter
    // counts up as the coins arrive. A change of currency drops what is held.
    void HoldBack(int64_t amount);
    void Land(int64_t amount);
    int64_t HeldBack() const { return m_heldBack; }
    // The balance the label was last given, held amounts included.
    int64_t Value() const { return m_value; }

    CurrencyType m_parkCurrencyType = CurrencyType::Unknown;
    Engine::UI::Image* m_currencyIcon = nullptr;
    Engine::UI::Text* m_currencyText = nullptr;
    bool m_showCurrencyIcon = true;
    CurrencyIconPosition m_currencyIconPosition = CurrencyIconPosition::Left;

private:
    ICurrencyViewFactory* m_currencyViewFactory = nullptr;
    IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    std::string m_currencySpriteCode;
    std::optional<Currency> m_pendingCurrency;
    void ShowValue();
    int64_t m_value = 0, m_heldBack = 0;
    bool m_formatKMB = true, m_bold = false, m_valueSet = false;
};

}  // namespace Bustlefield::Currencies

#pragma once
// The visual records of the currencies (pictures, collect effects), looked up
// by currency from the currency visual settings.
#include <memory>

#include "Engine/Assets/Catalogue.h"
#include "Game/economy/Currency.h"

namespace Bustlefield::Currencies {

class CurrencyVisualItem {
public:
    Currency currency = Currency::Gold;
    // Template of the pooled particle animation that flies collected currency on the interface.
    std::shared_ptr<const Engine::Assets::Prefab> collectCurrencyUI;
};

class ICurrencyViewFactory {
public:
    virtual ~ICurrencyViewFactory() = default;
    // The first visual item of the currency; null when the settings have none.
    virtual const CurrencyVisualItem* GetCurrencyItem(Currency currency) const = 0;
};

}  // namespace Bustlefield::Currencies

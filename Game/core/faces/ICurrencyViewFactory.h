#pragma once
// The visual records of the currencies (pictures, collect effects), looked up
// by currency from the currency visual settings.
#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Game/types/Currency.h"

namespace Bustlefield::Currencies {

class CurrencyVisualItem {
public:
    Currency currency = Currency::Gold;
    // Inline sprite code of the icon in rich text (so spelled in the settings).
    std::string currentyAtlasSpriteCode;
    std::string currencySprite;  // icon address
    std::string currencyLocalizationKey;
    std::string rewardTemplate;  // tile template of a dynamic amount; empty: none
    std::string gachaCardTemplate;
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

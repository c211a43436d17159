#pragma once
// The one text lookup of all game code.
#include <string>

#include "Game/types/Currency.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

class Localization {
public:
    // The identifier's text in the current language, or the identifier itself
    // when the tables do not hold it.
    static std::string GetText(const std::string& identifier);
    // A currency's name in the current language ("金币", "Gold"): never its enum name on screen.
    static std::string CurrencyName(Bustlefield::Currencies::Currency currency) {
        using Bustlefield::Currencies::Currency;
        using VModules::Localization::Tr;
        switch (currency) {
            case Currency::Gems: return Tr(TextKeys::GEMS);
            case Currency::Gold: return Tr(TextKeys::REWARD_GOLD);
            case Currency::Emeralds: return Tr(TextKeys::CURRENCY_INFO_EMERALDS_NAME);
            case Currency::Cash: return Tr(TextKeys::CASH);
            case Currency::Special: return Tr(TextKeys::CURRENCY_INFO_SPECIAL_NAME);
            case Currency::WinterCash: return Tr(TextKeys::CURRENCY_INFO_WINTERCASH_NAME);
            case Currency::Star: return Tr(TextKeys::CURRENCY_INFO_STAR_NAME);
        }
        return std::string(Bustlefield::Currencies::ToString(currency));
    }
};

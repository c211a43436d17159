#pragma once
// One handbook entry: a special visitor type or a staff member, as copied from
// its configuration row, with whether its unlock condition is met and whether
// the player has put it to use.
#include <cstdint>
#include <string>

#include "Game/config/BuildingContentRows.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/shop/Purchase.h"

namespace Bustlefield::Visitors {

using VModules::GameConfiguration::ConfigLoader::VisitorUnlockType;

class HandBookVisitorInfo {
public:
    std::string m_id;
    std::string m_name;       // localization key
    std::string m_skillName;  // localization key
    std::string m_about;      // localization key
    std::string m_unlockBuilds;  // building (visitors) or mascot (staff); empty: unlocked from the start
    int64_t m_unlockCost = 0;
    Currencies::CurrencyType m_currencyType = Currencies::CurrencyType::Unknown;
    VisitorUnlockType m_unlockType = VisitorUnlockType::None;
    Shops::Purchase m_priceIngame = Shops::Purchase::None;
    bool m_isUnlock = false;
    bool m_isUse = false;
    std::string m_sprite;  // set by the popup from its picture list
    bool isStaff = false;
};

}  // namespace Bustlefield::Visitors

#pragma once
// The handbook: entries bought, unlocked and recruited.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// A handbook entry was bought with currency.
struct PriceBuyhandbookEvent {
    std::string m_id{};      // visitor or staff id
    bool m_isStaff = false;  // true for staff
};

// A handbook entry was unlocked: refresh the handbook page.
struct UpdatehandbookUIEvent {};

// A handbook entry was unlocked and reported.
struct UnlockNewHandBookEvent {
    const Bustlefield::Visitors::HandBookVisitorInfo* info = nullptr;  // the entry
};

// A staff member was unlocked in the handbook for the first time.
struct RecruitmentNewStaffEvent {
    std::string staffId{};  // the staff id
};

// A visitor kind was unlocked in the handbook for the first time.
struct RecruitmentNewVisitorEvent {
    std::string visitorId{};  // the visitor kind
};

}  // namespace GameEvents

#pragma once
// The VIP club's notices and its status, for the club and the views around it
// (its building, HUD button and shop tile, the park entrance's gate).
#include <cstdint>

#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

enum class VIPStates : int32_t { Available = 0, Acquired = 1 };

struct VIPStatusChanged {
    VIPStates state{};
};

struct VIPAvailableDailyGemsUpdated {
    int64_t m_gems = 0;

    int64_t AvailableDailyGems() const { return m_gems; }
};

struct ToggleVIPButtonHUD {
    bool state{};
};

struct ForceRemoveVIPStatus {};

// The developer tools: while a pass runs its days move one back, so one more day's gems are due.
struct ForceVIPDailyGems {};

}  // namespace Bustlefield::Shops

#pragma once
// The VIP club's notices and its status, for the club and the views around it
// (its building, HUD button and shop tile, the park entrance's gate).
#include <cstdint>

#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

enum class VIPStates : int32_t { Available = 0, Acquired = 1 };

class VIPStatusChanged : public VEventManager::GameEvent {
public:
    explicit VIPStatusChanged(VIPStates state_) : state(state_) {}
    VIPStates state;
};

class VIPAvailableDailyGemsUpdated : public VEventManager::GameEvent {
public:
    explicit VIPAvailableDailyGemsUpdated(int64_t gems) : m_gems(gems) {}
    int64_t AvailableDailyGems() const { return m_gems; }

private:
    int64_t m_gems;
};

class ToggleVIPButtonHUD : public VEventManager::GameEvent {
public:
    explicit ToggleVIPButtonHUD(bool state_) : state(state_) {}
    bool state;
};

class ForceRemoveVIPStatus : public VEventManager::GameEvent {};

// The developer tools: while a pass runs its days move one back, so one more day's gems are due.
class ForceVIPDailyGems : public VEventManager::GameEvent {};

}  // namespace Bustlefield::Shops

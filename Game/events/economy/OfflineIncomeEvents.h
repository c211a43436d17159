#pragma once
// The offline-income popup and its collection.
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

// The offline-income popup shows its amounts.
struct OfflineIncomeShown {
    const Bustlefield::OfflineIncome::OfflineInfo* offlineInfo = nullptr;  // the computed offline income
};

// The offline-income popup's close button became active.
struct OfflineIncomeCalculated {};

// Offline income was collected, or the popup closed without it.
struct OfflineIncomeCollected {
    bool validPark = false;  // true on collect
    std::string result{};    // the collect option
    int64_t totalGoldCollected = 0;  // soft currency collected
    int32_t secondsPassed = 0;  // offline seconds counted
    int64_t totalIncome = 0;  // total offline income
};

}  // namespace GameEvents

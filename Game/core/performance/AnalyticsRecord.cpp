/*
 * Reaches the analytics record through the loaded player data, giving null as soon as one step is
 * missing.
 */
#include "Game/core/performance/AnalyticsRecord.h"

#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerData.h"

namespace Bustlefield::Performance {

::AnalyticsUserData* FindAnalyticsRecord(Progress::IPlayerService* playerService) {
    if (!playerService || !playerService->IsPlayerDataLoaded()) return nullptr;
    // The cast succeeds only when the service object also implements the data provider interface.
    auto* provider = dynamic_cast<Progress::IPlayerDataProvider*>(playerService);
    auto* player = provider ? provider->PlayerData() : nullptr;
    return player ? player->analyticsUserData.get() : nullptr;
}

}  // namespace Bustlefield::Performance

#pragma once
// The world map's islands service as the popups and the islands see it: one
// island per park, bought and travelled to from the world map.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Game/types/Currency.h"
#include "Game/types/WorldMapIslandState.h"

namespace Bustlefield::ParksSystem {

struct ParkIslandInfo {
    std::string parkId;
    int64_t cost = 0;
    Currencies::Currency currency = Currencies::Currency::Gold;
    Engine::Vector3 islandPosition{};
};

class IWorldMapIslandsManager {
public:
    using BoughtCallback = std::function<void(const std::string& parkId)>;
    virtual ~IWorldMapIslandsManager() = default;
    // Called with a bought park's id once it is available, before it is saved
    // and entered (the islands on screen redraw then). One listener per owner:
    // adding again replaces it; the owner removes it before it goes.
    virtual void AddParkBoughtListener(const void* owner, BoughtCallback callback) = 0;
    virtual void RemoveParkBoughtListener(const void* owner) = 0;
    virtual const ParkIslandInfo& CurrentParkIslandCostInfo() const = 0;
    virtual void ParkIslandTapped(const std::string& parkId, WorldMapIslandState islandState,
                                  Engine::Vector3 islandPosition) = 0;
    virtual void CreateParkDataIfNew(const std::string& parkId) = 0;
    virtual WorldMapIslandState GetIslandState(const std::string& parkId) const = 0;
    // The tapped park was paid for: it becomes available, gets its shards, is saved and entered.
    virtual void PersistentParkBought() = 0;
    virtual void GoToCurrentPersistentPark() = 0;
    // Cost and currency of the park; position zero.
    virtual ParkIslandInfo GetParkIslandInfo(const std::string& parkId) const = 0;
    virtual std::string GetCurrentParkName() const = 0;
    virtual std::string GetLastPersistentParkName() const = 0;
    virtual std::string GetParkEntranceName(const std::string& parkId) const = 0;
    virtual bool IsThisLastPlayedPark(const std::string& parkId) const = 0;
};

}  // namespace Bustlefield::ParksSystem

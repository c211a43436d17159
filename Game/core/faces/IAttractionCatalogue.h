#pragma once
// What the slots ask of the buildings catalogue about the attractions of the
// current park: the template of a building, its shards and their thresholds,
// and the camera zoom its placement uses.
#include <cstdint>
#include <optional>
#include <string>

namespace Bustlefield::ParkBuildings {

class IAttractionCatalogue {
public:
    virtual ~IAttractionCatalogue() = default;
    // Empty when there is no current park or it does not list the building.
    virtual std::optional<std::string> GetBuildingTemplateId(const std::string& buildingId) const = 0;
    virtual int32_t GetShards(const std::string& buildingId) const = 0;
    // The shard threshold of a level index (the last one beyond the end; 0 without a progression).
    virtual int32_t GetShardsForLevel(const std::string& buildingId, int32_t level) const = 0;
    // Stores the shards when forced or when they rise.
    virtual void SetShards(const std::string& buildingId, int32_t shards, bool force) = 0;
    // The most shards the building takes; 0 for an unknown building.
    virtual int32_t MaxShards(const std::string& buildingId) const = 0;
    // The camera size its placement zooms to; 0 (the last size) for an unknown building.
    virtual float PlacementZoom(const std::string& buildingId) = 0;
};

}  // namespace Bustlefield::ParkBuildings

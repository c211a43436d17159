/*
 * Passes each question about a building straight to the buildings manager and keeps no copy, so
 * the answers follow the manager's current state. With a null manager the reads give nullopt or
 * zero and a shard write does nothing.
 */
#pragma once
// The buildings catalogue as the slots see it (they may not include the
// buildings' rooms): a thin view bound beside the attractions factory.
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/faces/IAttractionCatalogue.h"

namespace Bustlefield::Installers {

class AttractionCatalogue : public ParkBuildings::IAttractionCatalogue {
public:
    explicit AttractionCatalogue(ParkBuildings::IBuildingsManager* catalogue) : m_catalogue(catalogue) {}

    std::optional<std::string> GetBuildingTemplateId(const std::string& buildingId) const override {
        return m_catalogue ? m_catalogue->GetBuildingPrefabId(buildingId) : std::nullopt;
    }
    int32_t GetShards(const std::string& buildingId) const override {
        return m_catalogue ? m_catalogue->GetShards(buildingId) : 0;
    }
    int32_t GetShardsForLevel(const std::string& buildingId, int32_t level) const override {
        return m_catalogue ? m_catalogue->GetShardsForLevel(buildingId, level) : 0;
    }
    void SetShards(const std::string& buildingId, int32_t shards, bool force) override {
        if (m_catalogue) m_catalogue->SetShards(buildingId, shards, force);
    }
    // Looks the building up in the manager's table of caps: an entry of 50 gives 50. A missing
    // table or entry gives 0, which a caller can't tell from a stored cap of 0.
    int32_t MaxShards(const std::string& buildingId) const override {
        const auto* max = m_catalogue ? m_catalogue->MaxShardsPerBuilding() : nullptr;
        const int32_t* cap = max ? max->TryGet(buildingId) : nullptr;
        return cap ? *cap : 0;
    }
    float PlacementZoom(const std::string& buildingId) override {
        const auto* row = m_catalogue ? m_catalogue->GetBuilding(buildingId) : nullptr;
        return row ? row->zoom : 0.f;
    }

private:
    // Not owned: the manager must outlive this view.
    ParkBuildings::IBuildingsManager* m_catalogue;
};

}  // namespace Bustlefield::Installers

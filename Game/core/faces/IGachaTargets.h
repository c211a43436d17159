#pragma once
// What the gacha pull engine asks of the catalogues whose members receive
// shards: the shards held and the cap of each member, and the members of a
// rarity (filtered by park when a list of parks is given). The buildings
// catalogue answers for attractions; a mascot catalogue for mascots.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game/types/OrderedMap.h"
#include "Game/types/Rarity.h"

namespace VModules::GameConfiguration::ConfigLoader { class Buildings; }

namespace Bustlefield::ParkBuildings {

class IBuildingShardsCatalogue {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Buildings;
    virtual ~IBuildingShardsCatalogue() = default;
    // Null before the catalogue is built.
    virtual const std::map<Gacha::Rarity, std::vector<const Row*>>* BuildingsPerRarity() const = 0;
    virtual const Progress::OrderedMap<std::string, int32_t>* MaxShardsPerBuilding() const = 0;
    virtual const std::vector<std::string>* PremiumBuildings() const = 0;
    virtual int32_t GetShards(const std::string& buildingId) const = 0;
    virtual std::vector<const Row*> GetBuildingsPerRarityAndPark(Gacha::Rarity rarity,
                                                                 const std::vector<std::string>& parks) const = 0;
};

}  // namespace Bustlefield::ParkBuildings

namespace Bustlefield::Mascot {

class IMascotShardsCatalogue {
public:
    virtual ~IMascotShardsCatalogue() = default;
    // Null before the catalogue is built.
    virtual const Progress::OrderedMap<std::string, int32_t>* MaxShardsPerMascot() const = 0;
    // In catalogue order; every park when parks is empty.
    virtual std::vector<std::string> MascotsPerRarityAndPark(Gacha::Rarity rarity, const std::vector<std::string>& parks) const = 0;
};

}  // namespace Bustlefield::Mascot

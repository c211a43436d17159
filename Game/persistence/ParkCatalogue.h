#pragma once
// What the park records need of the configuration holder, the buildings
// catalogue and the decoration template list. The services that own them
// implement these interfaces (or adapt to them), so the save model does not
// depend on those services, and tests hand in small fakes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/types/ModuleStat.h"
#include "Game/config/Buildings.h"

namespace Bustlefield::Progress {

using BuildingsRow = VModules::GameConfiguration::ConfigLoader::Buildings;

// One module of the buildings catalogue, as the save needs it.
struct CatalogueModule {
    std::string id;
    int32_t initialLevel = 0;
    int32_t statValueCount = 0;  // number of stat values of the module
    ParkBuildings::ModuleStat statModified = ParkBuildings::ModuleStat::Unknown;
};

// The configuration holder: every row of the buildings sheet, in sheet order.
class IProgressConfig {
public:
    virtual ~IProgressConfig() = default;
    virtual const std::vector<BuildingsRow>& BuildingsRows() const = 0;
};

// The buildings catalogue and the park's decoration templates.
class IParkBuildingsCatalogue {
public:
    virtual ~IParkBuildingsCatalogue() = default;
    // Whether the park's building list holds the id. A park the catalogue
    // does not know throws std::out_of_range (callers make only configured
    // parks current).
    virtual bool ParkHasBuilding(const std::string& parkId, const std::string& buildingId) const = 0;
    virtual std::shared_ptr<const CatalogueModule> GetModule(const std::string& moduleId) const = 0;
    // The building id of the decoration that a template of the template list
    // "DecorationsList" places; nothing when the list has no such template or
    // it places no decoration.
    virtual std::optional<std::string> GetDecorationBuildingId(const std::string& templateName) const = 0;
};

}  // namespace Bustlefield::Progress

/*
 * Keeps what a save holds about one building: its place, dates, state flags, modules and evolution
 * level, with helpers that read ownership from the flags.
 */
#pragma once
// The save record of one building of a park.
#include <cstdint>
#include <memory>

#include "Game/types/BuildingCategory.h"
#include "Game/types/BuildingType.h"
#include "Game/types/Rarity.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkCatalogue.h"
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

class BuildingsData {
public:
    Text id;
    int32_t slotIndex = 0;  // number of the slot the building stands in
    float x = 0.0f;
    float y = 0.0f;
    Time buildDate;  // end of the running construction
    bool building = false;
    Time evolveDate;
    bool evolving = false;
    bool shouldEvolve = false;
    bool reopened = true;
    bool opened = false;
    bool locked = true;
    bool stored = false;
    int32_t storedAmount = 0;
    Map<std::shared_ptr<ModulesData>> modules;
    int32_t evolutionLevel = 1;
    int32_t skipped_by_ads = 0;
    ParkBuildings::BuildingCategory category = ParkBuildings::BuildingCategory::None;
    ParkBuildings::BuildingType type = ParkBuildings::BuildingType::Unknown;
    Time constructionStartedDate;
    Gacha::Rarity rarity = Gacha::Rarity::None;

    BuildingsData() = default;
    // The module map starts present but empty here, while a default-built record has none; the
    // remaining fields keep their defaults, so the building starts locked.
    explicit BuildingsData(const BuildingsRow& row)
        : id(row.id), modules(OrderedMap<std::string, std::shared_ptr<ModulesData>>{}),
          category(row.category), type(row.type), rarity(row.rarity) {}

    bool IsBought() const { return !locked && (opened || stored || evolving); }
    // Also true during construction, which shows as the building flag or as a buildDate other than
    // MinValue. A locked building gives false whatever its other flags say.
    bool IsBoughtOrBuilding() const {
        return !locked && (opened || stored || evolving || building || buildDate != Time::MinValue());
    }
    // Gives null if there is no module map or the id is not in it.
    std::shared_ptr<ModulesData> GetModuleById(const std::string& moduleId) const {
        if (!modules) return nullptr;
        const auto* m = modules->TryGet(moduleId);
        return m ? *m : nullptr;
    }
    // Drops the module map (the developers' building reset).
    void Clear() { modules.reset(); }
};

}  // namespace Bustlefield::Progress

#pragma once
// One row of the buildings sheet: every placeable building. It is also kept in
// the save (a park's stored attraction and decoration buildings), so it has a
// named-value form besides the field dictionary, and the save writes it in its
// own binary form field by field in the order below.
//
// Absent values: a row rebuilt from named values (or read from the save) never
// holds a missing text or duration: texts default to "" and durations to 0
// seconds, because the features read them as present.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/types/BuildingCategory.h"
#include "Game/types/BuildingShowInMenu.h"
#include "Game/types/BuildingType.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/Rarity.h"
#include "Game/types/EmotionCriticalState.h"
#include "VModules/GameConfiguration/ConfigValue.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

class Buildings {
public:
    using Duration = SpecialTypes::Duration;


    std::string id;                                                    // 0: the key of the catalogue and the save
    std::string park;                                                  // 1
    std::string analyticsId;                                           // 2
    float zoom = 0.0f;                                                 // 3
    bool removable = false;                                            // 4
    bool isPremium = false;                                            // 5
    Bustlefield::ParkBuildings::BuildingShowInMenu showInMenu{};       // 6
    std::string menuTabId;                                             // 7: "MENU_DECORATIONS" marks a decoration
    std::vector<int32_t> shardTiers;                                   // 8
    bool shouldNotify = false;                                         // 9
    Bustlefield::ParkBuildings::BuildingCategory category{};           // 10
    Bustlefield::ParkBuildings::BuildingType type{};                   // 11
    Bustlefield::Gacha::Rarity rarity{};                               // 12
    std::string icon;                                                  // 13
    std::string template_;                                             // 14: field name "template"
    int32_t laps = 0;                                                  // 15
    Duration lapsTime;                                                 // 16
    std::vector<std::string> modules;                                  // 17
    std::string underConstructionTemplate;                             // 18
    int64_t unlockCost = 0;                                            // 19
    Bustlefield::Currencies::CurrencyType currencyType{};              // 20
    bool firstFree = false;                                            // 21
    Duration buildTime;                                                // 22
    Duration videoDurationDecrease;                                    // 23
    int32_t videoMaxAmount = 0;                                        // 24
    std::string title;                                                 // 25
    int32_t limit = 0;                                                 // 26: 0 means no limit
    std::vector<std::string> evolutions;                               // 27
    std::vector<std::string> photoFrames;                              // 28
    float priceMultiplier = 0.0f;                                      // 29
    float auraRadius = 0.0f;                                           // 30
    Duration queueWaitingTime;                                         // 31
    Duration serviceTime;                                              // 32
    std::vector<Bustlefield::Visitors::EmotionCriticalState> criticalEmotionsFilter;  // 33
    bool allowNoncritical = false;                                     // 34
    std::string minEmotionToEnter;                                     // 35
    std::string onEnter;                                               // 36
    std::string whileQueueing;                                         // 37
    std::string onService;                                             // 38
    std::string whileService;                                          // 39
    std::string onStopService;                                         // 40
    std::string onRejected;                                            // 41
    std::string itemAffector;                                          // 42
    std::vector<std::string> displayEmotions;                          // 43
    bool showEmotionChangeEffect = false;                              // 44
    std::string description;                                           // 45
    bool isPassiveAura = false;                                        // 46
    Duration showDuration;                                             // 47
    float singProbability = 0.0f;                                      // 48
    Duration showCooldown;                                             // 49
    int32_t startingNotesOnSequence = 0;                               // 50
    int32_t maxNotesOnSequence = 0;                                    // 51
    // Field name -> value, filled by OnAfterDeserialize only (absent on rows
    // read from the save or built by code). Not serialised.
    std::optional<FieldDictionary> dict;                               // 52

    Buildings() = default;

    // Calls `visit(name, field)` for fields 1 to 51 in declaration order (not
    // `id`, not `dict`). Shared by the loader, the dictionary fill and the
    // named-value form; usable by any other writer of the row.
    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("park", r.park);
        visit("analyticsId", r.analyticsId);
        visit("zoom", r.zoom);
        visit("removable", r.removable);
        visit("isPremium", r.isPremium);
        visit("showInMenu", r.showInMenu);
        visit("menuTabId", r.menuTabId);
        visit("shardTiers", r.shardTiers);
        visit("shouldNotify", r.shouldNotify);
        visit("category", r.category);
        visit("type", r.type);
        visit("rarity", r.rarity);
        visit("icon", r.icon);
        visit("template", r.template_);
        visit("laps", r.laps);
        visit("lapsTime", r.lapsTime);
        visit("modules", r.modules);
        visit("underConstructionTemplate", r.underConstructionTemplate);
        visit("unlockCost", r.unlockCost);
        visit("currencyType", r.currencyType);
        visit("firstFree", r.firstFree);
        visit("buildTime", r.buildTime);
        visit("videoDurationDecrease", r.videoDurationDecrease);
        visit("videoMaxAmount", r.videoMaxAmount);
        visit("title", r.title);
        visit("limit", r.limit);
        visit("evolutions", r.evolutions);
        visit("photoFrames", r.photoFrames);
        visit("priceMultiplier", r.priceMultiplier);
        visit("auraRadius", r.auraRadius);
        visit("queueWaitingTime", r.queueWaitingTime);
        visit("serviceTime", r.serviceTime);
        visit("criticalEmotionsFilter", r.criticalEmotionsFilter);
        visit("allowNoncritical", r.allowNoncritical);
        visit("minEmotionToEnter", r.minEmotionToEnter);
        visit("onEnter", r.onEnter);
        visit("whileQueueing", r.whileQueueing);
        visit("onService", r.onService);
        visit("whileService", r.whileService);
        visit("onStopService", r.onStopService);
        visit("onRejected", r.onRejected);
        visit("itemAffector", r.itemAffector);
        visit("displayEmotions", r.displayEmotions);
        visit("showEmotionChangeEffect", r.showEmotionChangeEffect);
        visit("description", r.description);
        visit("isPassiveAura", r.isPassiveAura);
        visit("showDuration", r.showDuration);
        visit("singProbability", r.singProbability);
        visit("showCooldown", r.showCooldown);
        visit("startingNotesOnSequence", r.startingNotesOnSequence);
        visit("maxNotesOnSequence", r.maxNotesOnSequence);
    }
    static constexpr int FieldCount = 51;  // fields 1 to 51 visited above

    // Engine serialisation hooks: before-serialise does nothing; after-deserialise
    // fills the field dictionary.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    // Value of a field by name (see TryGetFieldValue): true when present.
    template <class T>
    bool TryGetValue(std::string_view fieldName, T& value) const {
        return TryGetFieldValue(dict, fieldName, value);
    }

    // Named-value form: a JSON object of fields 1 to 51 in order, then "id"
    // last. Enumerations are written as numbers, durations as seconds.
    void GetObjectData(nlohmann::ordered_json& info) const;
    // Rebuilds a row from named values. A missing or mistyped value is logged as
    // a warning and costs only that field (its default; lists become empty).
    // The dictionary is not filled.
    static Buildings FromNamedValues(const nlohmann::ordered_json& info);
};

}  // namespace VModules::GameConfiguration::ConfigLoader

#pragma once
// Rows of the progression sheets: park actions, task board, park report, trophies, tournaments, pass.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"
#include "Game/types/LeaderboardDisplayType.h"
#include "Game/types/ParkAction.h"
#include "Game/types/TaskType.h"
#include "Game/types/TournamentScoreType.h"
#include "Game/types/TrophyCategory.h"
#include "Game/types/shop/Purchase.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"

namespace VModules::GameConfiguration::ConfigLoader {

// A countable park happening, with its filters.
class ParkActions : public ConfigRow<ParkActions> {
public:
    Bustlefield::Progression::ParkAction type{};  // Kind of happening (AttractionBought, AttractionEvolution, ParkExpansion, AdSeen, ......
    std::string building;  // Building id that must be involved; empty: any
    std::string attraction;  // Attraction id that must be involved; empty: any
    std::string trophy;  // Trophy id that must be involved; empty: any
    std::string mascot;  // Mascot id that must be involved; empty: any
    Bustlefield::Shops::Purchase purchase{};  // Product that must be involved (compared by its name); None: any
    int32_t level = 0;  // Level that must be reached (for example the evolution step); 0: any
    std::string parkId;  // Park in which it counts; empty: any park

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("type", r.type);
        visit("building", r.building);
        visit("attraction", r.attraction);
        visit("trophy", r.trophy);
        visit("mascot", r.mascot);
        visit("purchase", r.purchase);
        visit("level", r.level);
        visit("parkId", r.parkId);
    }
    static constexpr int FieldCount = 8;
};

// One task of the task board.
class Tasks : public ConfigRow<Tasks> {
public:
    std::string parkActionId;  // Id of the parkActions row whose happenings advance the task
    Bustlefield::Progression::TaskType type{};  // Journey = 1 or Routine = 2 (Unknown = 0): the kind of slot that can hold the task
    int32_t set = 0;  // Set number; a slot takes tasks of its own set
    std::string unlockAreaId;  // Area that must be unlocked before the task is given
    int32_t value = 0;  // Happenings needed to complete the task
    std::string reward;  // Reward id of the task
    int32_t roadPoints = 0;  // Points the task adds to the task reward road
    std::string description;  // Localization key of the task's text

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("parkActionId", r.parkActionId);
        visit("type", r.type);
        visit("set", r.set);
        visit("unlockAreaId", r.unlockAreaId);
        visit("value", r.value);
        visit("reward", r.reward);
        visit("roadPoints", r.roadPoints);
        visit("description", r.description);
    }
    static constexpr int FieldCount = 8;
};

// One slot of the task board.
class TaskBoardSlots : public ConfigRow<TaskBoardSlots> {
public:
    Bustlefield::Progression::TaskType type{};  // Kind of task the slot holds
    int32_t expansionsNeeded = 0;  // Expansions needed before the slot is in use
    int32_t set = 0;  // Set of tasks the slot takes

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("type", r.type);
        visit("expansionsNeeded", r.expansionsNeeded);
        visit("set", r.set);
    }
    static constexpr int FieldCount = 3;
};

// A reward road of the task board.
class TaskRewardRoad : public ConfigRow<TaskRewardRoad> {
public:
    std::string roadRewards;  // Milestones of the road with their rewards, parsed by progression
    int32_t expansionsNeeded = 0;  // Expansions needed before this road applies
    bool loopRoad = false;  // The road starts again after its last milestone

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("roadRewards", r.roadRewards);
        visit("expansionsNeeded", r.expansionsNeeded);
        visit("loopRoad", r.loopRoad);
    }
    static constexpr int FieldCount = 3;
};

// A tab or field of the park report.
class ParkReport : public ConfigRow<ParkReport> {
public:
    std::string component;  // "Field" marks a field of the report; other rows describe tabs
    int32_t tabIndex = 0;  // Tab the row belongs to
    int32_t fieldCalculationOrder = 0;  // Order in which fields are calculated, lowest first
    std::string template_;  // Key of the row's visual
    std::string title;  // Localization key of the title
    std::string trophy;  // Trophy id tied to the field
    std::string fieldFormat;  // Name of the field's display format, parsed by progression
    std::string formatMetadata;  // Extra data of that format
    bool showInReport = false;  // The field is shown in the report

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("component", r.component);
        visit("tabIndex", r.tabIndex);
        visit("fieldCalculationOrder", r.fieldCalculationOrder);
        visit("template", r.template_);
        visit("title", r.title);
        visit("trophy", r.trophy);
        visit("fieldFormat", r.fieldFormat);
        visit("formatMetadata", r.formatMetadata);
        visit("showInReport", r.showInReport);
    }
    static constexpr int FieldCount = 9;
};

// One park trophy.
class Trophies : public ConfigRow<Trophies> {
public:
    std::string keyart;  // Key of the trophy's picture
    std::string decorationTemplate;  // Key of the trophy's decoration placed in the park
    std::string collectionTemplate;  // Key of the trophy's item in the collection screen
    Bustlefield::Progression::TrophyCategory category{};  // None = 0, Rides = 1, Mascots = 2, Shops = 3, Visitors = 4, Park = 5, Decorations = 6,...
    std::vector<int32_t> tierLevelUp;  // Progress needed for each tier; entry 0 is the first tier
    bool isMoneyValue = false;  // The trophy's progress is shown as money
    Bustlefield::Gacha::MascotEffect effect{};  // Boost the trophy gives
    Bustlefield::Gacha::InfluenceType influenceType{};  // Where the boost applies; Park = 4: the whole park
    std::vector<int32_t> influenceArea;  // Area of influence by tier
    std::vector<int32_t> influenceEffectEfficiency;  // Strength of the boost by tier
    std::string name;  // Localization key of the name
    std::string smallDescriptionMilestone;  // No reader
    std::string detailedDescriptionMilestone;  // Localization key of the milestone text, formatted with the milestone's value
    std::string detailedDescriptionPerk;  // Localization key of the perk's text

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("keyart", r.keyart);
        visit("decorationTemplate", r.decorationTemplate);
        visit("collectionTemplate", r.collectionTemplate);
        visit("category", r.category);
        visit("tierLevelUp", r.tierLevelUp);
        visit("isMoneyValue", r.isMoneyValue);
        visit("effect", r.effect);
        visit("influenceType", r.influenceType);
        visit("influenceArea", r.influenceArea);
        visit("influenceEffectEfficiency", r.influenceEffectEfficiency);
        visit("name", r.name);
        visit("smallDescriptionMilestone", r.smallDescriptionMilestone);
        visit("detailedDescriptionMilestone", r.detailedDescriptionMilestone);
        visit("detailedDescriptionPerk", r.detailedDescriptionPerk);
    }
    static constexpr int FieldCount = 14;
};

// One tournament against simulated opponents.
class Tournaments : public ConfigRow<Tournaments> {
public:
    std::string tournamentId;  // Tournament id that parks name in Parks.tournamentId
    std::vector<std::string> positionRewards;  // Rewards by leaderboard position, parsed by progression
    std::string trophies;  // Trophies granted by the tournament, parsed by progression
    Bustlefield::Progression::TournamentScoreType scoreType{};  // ParkRevenue = 0 or ParkTokens = 1: what the score counts
    std::string botScoreIncrementRate;  // Score increments of the simulated opponents, parsed by progression
    int32_t botScoreUpdateRate = 0;  // Minutes between two score updates of the simulated opponents; 0: none
    Bustlefield::Progression::LeaderboardDisplayType leaderboardDisplayType{};  // HeaderStatic = 0, FullScrollable = 1, Mixed = 2
    std::string headlineString;  // Localization key of the headline

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("tournamentId", r.tournamentId);
        visit("positionRewards", r.positionRewards);
        visit("trophies", r.trophies);
        visit("scoreType", r.scoreType);
        visit("botScoreIncrementRate", r.botScoreIncrementRate);
        visit("botScoreUpdateRate", r.botScoreUpdateRate);
        visit("leaderboardDisplayType", r.leaderboardDisplayType);
        visit("headlineString", r.headlineString);
    }
    static constexpr int FieldCount = 8;
};

// One level of the season pass (both pass sheets).
class PassRewards : public ConfigRow<PassRewards> {
public:
    int32_t level = 0;  // Pass level
    int32_t points = 0;  // Points of the level
    std::string normalRewards;  // Rewards of the free track
    std::string superRewards;  // Rewards of the paid track

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("level", r.level);
        visit("points", r.points);
        visit("normalRewards", r.normalRewards);
        visit("superRewards", r.superRewards);
    }
    static constexpr int FieldCount = 4;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

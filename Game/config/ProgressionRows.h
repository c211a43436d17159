#pragma once
// Rows of the progression sheets: park actions, task board, park report, trophies, tournaments, pass.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/gacha/InfluenceType.h"
#include "Game/gacha/MascotEffect.h"
#include "Game/progression/LeaderboardDisplayType.h"
#include "Game/progression/ParkAction.h"
#include "Game/progression/TaskType.h"
#include "Game/progression/TournamentScoreType.h"
#include "Game/progression/TrophyCategory.h"
#include "Game/shop/Purchase.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"

namespace VModules::GameConfiguration::ConfigLoader {

// A countable park happening, with its filters.
class ParkActions : public ConfigRow<ParkActions> {
public:
    Bustlefield::Progression::ParkAction type{};
    std::string building;
    std::string attraction;
    std::string trophy;
    std::string mascot;
    Bustlefield::Shops::Purchase purchase{};
    int32_t level = 0;
    std::string parkId;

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
    std::string parkActionId;
    Bustlefield::Progression::TaskType type{};
    int32_t set = 0;
    std::string unlockAreaId;
    int32_t value = 0;
    std::string reward;
    int32_t roadPoints = 0;
    std::string description;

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
    Bustlefield::Progression::TaskType type{};
    int32_t expansionsNeeded = 0;
    int32_t set = 0;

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
    std::string roadRewards;
    int32_t expansionsNeeded = 0;
    bool loopRoad = false;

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
    std::string component;
    int32_t tabIndex = 0;
    int32_t fieldCalculationOrder = 0;
    std::string template_;
    std::string title;
    std::string trophy;
    std::string fieldFormat;
    std::string formatMetadata;
    bool showInReport = false;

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
    std::string keyart;
    std::string decorationTemplate;
    std::string collectionTemplate;
    Bustlefield::Progression::TrophyCategory category{};
    std::vector<int32_t> tierLevelUp;
    bool isMoneyValue = false;
    Bustlefield::Gacha::MascotEffect effect{};
    Bustlefield::Gacha::InfluenceType influenceType{};
    std::vector<int32_t> influenceArea;
    std::vector<int32_t> influenceEffectEfficiency;
    std::string name;
    std::string smallDescriptionMilestone;
    std::string detailedDescriptionMilestone;
    std::string detailedDescriptionPerk;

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
    std::string tournamentId;
    std::vector<std::string> positionRewards;
    std::string trophies;
    Bustlefield::Progression::TournamentScoreType scoreType{};
    std::string botScoreIncrementRate;
    int32_t botScoreUpdateRate = 0;
    Bustlefield::Progression::LeaderboardDisplayType leaderboardDisplayType{};
    std::string headlineString;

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
    int32_t level = 0;
    int32_t points = 0;
    std::string normalRewards;
    std::string superRewards;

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

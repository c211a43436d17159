#pragma once
// Rows of the modules, evolutions, photo frames, visitor and staff handbook and emotions sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/buildings/ModuleStat.h"
#include "Game/economy/CurrencyType.h"
#include "Game/shop/Purchase.h"
#include "Game/visitors/EmotionCriticalState.h"
#include "Game/visitors/HandObjectType.h"
#include "Game/visitors/HatType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// How a handbook entry is put in use.
enum class VisitorUnlockType : int32_t { None = 0, Curreny = 1, Pay = 2 };

// One upgradable module of a building.
class Modules : public ConfigRow<Modules> {
public:
    std::string analyticsReason;
    int32_t unlockEvolution = 0;
    bool shouldReset = false;
    bool evoCheck = false;
    std::vector<int32_t> levelupCost;
    Bustlefield::Currencies::CurrencyType currencyType{};
    Bustlefield::ParkBuildings::ModuleStat statModified{};
    std::vector<int32_t> statValues;
    int32_t initialLevel = 0;
    bool isFloat = false;
    std::string statPostfix;
    Bustlefield::ParkBuildings::ModuleStat statModified2{};
    std::vector<int32_t> statValues2;
    std::string statPostfix2;
    bool showInSummary = false;
    std::string title;
    std::string description;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("analyticsReason", r.analyticsReason);
        visit("unlockEvolution", r.unlockEvolution);
        visit("shouldReset", r.shouldReset);
        visit("evoCheck", r.evoCheck);
        visit("levelupCost", r.levelupCost);
        visit("currencyType", r.currencyType);
        visit("statModified", r.statModified);
        visit("statValues", r.statValues);
        visit("initialLevel", r.initialLevel);
        visit("isFloat", r.isFloat);
        visit("statPostfix", r.statPostfix);
        visit("statModified2", r.statModified2);
        visit("statValues2", r.statValues2);
        visit("statPostfix2", r.statPostfix2);
        visit("showInSummary", r.showInSummary);
        visit("title", r.title);
        visit("description", r.description);
    }
    static constexpr int FieldCount = 17;
};

// One evolution step of a building.
class Evolutions : public ConfigRow<Evolutions> {
public:
    std::string analyticsReason;
    int32_t evolutionStep = 0;
    int32_t evolutionCost = 0;
    Bustlefield::Currencies::CurrencyType currencyType{};
    SpecialTypes::Duration evolutionTime;
    SpecialTypes::Duration videoDurationDecrease;
    int32_t videoMaxAmount = 0;
    Bustlefield::ParkBuildings::ModuleStat moduleModified{};
    int32_t maxLevel = 0;
    std::string moduleUnlock;
    int64_t rewardCurrencyAmount = 0;
    Bustlefield::Currencies::CurrencyType rewardCurrencyType{};
    float costCoef = 0.0f;
    std::string description;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("analyticsReason", r.analyticsReason);
        visit("evolutionStep", r.evolutionStep);
        visit("evolutionCost", r.evolutionCost);
        visit("currencyType", r.currencyType);
        visit("evolutionTime", r.evolutionTime);
        visit("videoDurationDecrease", r.videoDurationDecrease);
        visit("videoMaxAmount", r.videoMaxAmount);
        visit("moduleModified", r.moduleModified);
        visit("maxLevel", r.maxLevel);
        visit("moduleUnlock", r.moduleUnlock);
        visit("rewardCurrencyAmount", r.rewardCurrencyAmount);
        visit("rewardCurrencyType", r.rewardCurrencyType);
        visit("costCoef", r.costCoef);
        visit("description", r.description);
    }
    static constexpr int FieldCount = 14;
};

// One wish of a photo booth.
class PhotoFrame : public ConfigRow<PhotoFrame> {
public:
    Bustlefield::Visitors::EmotionCriticalState emotionCriticalState{};
    Bustlefield::Visitors::HatType hat{};
    Bustlefield::Visitors::HandObjectType item{};
    int32_t moodLevel = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("emotionCriticalState", r.emotionCriticalState);
        visit("hat", r.hat);
        visit("item", r.item);
        visit("moodLevel", r.moodLevel);
    }
    static constexpr int FieldCount = 4;
};

// One handbook entry (visitor kind or staff member). Its field dictionary also answers "id".
class VisitorInfo : public ConfigRow<VisitorInfo> {
public:
    std::string name;
    std::string skillName;
    std::string about;
    std::string unlockBuilds;
    int64_t unlockCost = 0;
    Bustlefield::Currencies::CurrencyType currencyType{};
    VisitorUnlockType unlockType{};
    Bustlefield::Shops::Purchase priceIngame{};

    // "id" first, then the eight fields.
    void OnAfterDeserialize() override {
        FieldDictionary fields;
        fields.Add("id", id);
        VisitFields(*this, [&fields](const char* name, const auto& field) { fields.Add(name, field); });
        dict = std::move(fields);
    }

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("name", r.name);
        visit("skillName", r.skillName);
        visit("about", r.about);
        visit("unlockBuilds", r.unlockBuilds);
        visit("unlockCost", r.unlockCost);
        visit("currencyType", r.currencyType);
        visit("unlockType", r.unlockType);
        visit("priceIngame", r.priceIngame);
    }
    static constexpr int FieldCount = 8;
};

// One mood component; the id is the component's name.
class Emotions : public ConfigRow<Emotions> {
public:
    int32_t priority = 0;
    int32_t displayOrder = 0;
    bool isPositive = false;
    std::string visualName;
    Bustlefield::Visitors::EmotionCriticalState criticalState{};
    bool showInVisitor = false;
    bool startsUnlocked = false;
    std::string onPositiveValue;
    std::string whilePositiveValue;
    std::string onCriticalValue;
    std::string whileCriticalValue;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("priority", r.priority);
        visit("displayOrder", r.displayOrder);
        visit("isPositive", r.isPositive);
        visit("visualName", r.visualName);
        visit("criticalState", r.criticalState);
        visit("showInVisitor", r.showInVisitor);
        visit("startsUnlocked", r.startsUnlocked);
        visit("onPositiveValue", r.onPositiveValue);
        visit("whilePositiveValue", r.whilePositiveValue);
        visit("onCriticalValue", r.onCriticalValue);
        visit("whileCriticalValue", r.whileCriticalValue);
    }
    static constexpr int FieldCount = 11;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

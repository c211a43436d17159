#pragma once
// Rows of the modules, evolutions, photo frames, visitor and staff handbook and emotions sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/ModuleStat.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// How a handbook entry is put in use.
enum class VisitorUnlockType : int32_t { None = 0, Curreny = 1, Pay = 2 };

// One upgradable module of a building.
class Modules : public ConfigRow<Modules> {
public:
    std::string analyticsReason;  // Reason reported with an upgrade of the module
    int32_t unlockEvolution = 0;  // Evolution step that unlocks the module
    bool shouldReset = false;  // When the building evolves, the module's earlier level limit is dropped (its levels start again),...
    bool evoCheck = false;  // For an attraction only modules with this flag count when checking whether the building is ready...
    std::vector<int32_t> levelupCost;  // Price of each level-up; the catalogue multiplies each by the park's multiplier, truncates, and...
    Bustlefield::Currencies::CurrencyType currencyType{};  // Soft, Hard or Special currency of the level-up price
    Bustlefield::ParkBuildings::ModuleStat statModified{};  // Stat the module changes; it also decides which park action an upgrade counts as
    std::vector<int32_t> statValues;  // The stat's value at each level
    int32_t initialLevel = 0;  // Level of a new module record
    bool isFloat = false;  // No reader
    std::string statPostfix;  // Suffix shown after the stat value
    Bustlefield::ParkBuildings::ModuleStat statModified2{};  // Second stat the module changes
    std::vector<int32_t> statValues2;  // The second stat's value at each level
    std::string statPostfix2;  // Suffix of the second stat
    bool showInSummary = false;  // The module is listed in the building's summary
    std::string title;  // Localization key of the module's name
    std::string description;  // Localization key of the module's description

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
    std::string analyticsReason;  // No reader
    int32_t evolutionStep = 0;  // Number of the evolution step (also the level of the park action for an attraction evolution)
    int32_t evolutionCost = 0;  // Price; the catalogue multiplies it by the park's multiplier and truncates
    Bustlefield::Currencies::CurrencyType currencyType{};  // Currency of the price
    SpecialTypes::Duration evolutionTime;  // Time the evolution takes
    SpecialTypes::Duration videoDurationDecrease;  // Time removed by one rewarded advertisement
    int32_t videoMaxAmount = 0;  // Most advertisement skips of the evolution
    Bustlefield::ParkBuildings::ModuleStat moduleModified{};  // Stat of the module whose level limit the evolution raises
    int32_t maxLevel = 0;  // New level limit of that module
    std::string moduleUnlock;  // Module id unlocked by the evolution
    int64_t rewardCurrencyAmount = 0;  // Currency granted when the evolution completes
    Bustlefield::Currencies::CurrencyType rewardCurrencyType{};  // Currency of that grant
    float costCoef = 0.0f;  // After this evolution, factor of the level-up prices of the building's soft-currency modules that...
    std::string description;  // Localization key of the description, shown with the evolution's rewards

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
    Bustlefield::Visitors::EmotionCriticalState emotionCriticalState{};  // Wished critical emotion; None = 0: no wish
    Bustlefield::Visitors::HatType hat{};  // Wished hat; None = 0: no wish
    Bustlefield::Visitors::HandObjectType item{};  // Wished hand item; None = 0: no wish
    int32_t moodLevel = 0;  // Wished mood range; below 1: no wish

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
    std::string name;  // Localization key of the name
    std::string skillName;  // Localization key of the skill's name
    std::string about;  // Localization key of the description
    std::string unlockBuilds;  // Id of the building or mascot whose shards unlock the entry; empty: unlocked from the start
    int64_t unlockCost = 0;  // Price of unlocking the entry
    Bustlefield::Currencies::CurrencyType currencyType{};  // Currency of that price
    VisitorUnlockType unlockType{};  // None = 0: always in use (its id is added to the save's list of unlocked visitors); Curreny = 1:...
    Bustlefield::Shops::Purchase priceIngame{};  // Product of a paid unlock (the entry "VipVisitor" is also in use once its product has been bought)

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
    int32_t priority = 0;  // Priority of the emotion, which the emotion manager answers for a mood component or a critical state
    int32_t displayOrder = 0;  // Order in which emotions are listed
    bool isPositive = false;  // The emotion is a positive one
    std::string visualName;  // Localization key of the emotion's name
    Bustlefield::Visitors::EmotionCriticalState criticalState{};  // Critical state the emotion reaches
    bool showInVisitor = false;  // The emotion is displayed over visitors
    bool startsUnlocked = false;  // The emotion is unlocked from the start
    std::string onPositiveValue;  // Mood effect when the emotion increases (mood-affector text)
    std::string whilePositiveValue;  // Mood effect while the emotion is present
    std::string onCriticalValue;  // Mood effect when the emotion becomes critical
    std::string whileCriticalValue;  // Mood effect while it is critical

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

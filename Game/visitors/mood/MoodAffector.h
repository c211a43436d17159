/*
 * Stores mood effects as levels with a minimum and a maximum, and groups them into affectors and
 * an entry filter. A MoodEffect ties one component to its levels, a current level and two
 * modifiers. A MoodAffector is filled by one of its Init calls and has room for a list of effects
 * and a list of nested affectors, with the index of the chosen one beside them. MoodFilter owns an
 * optional affector next to its list of critical states, and tests a visitor's mood without
 * changing it.
 */
#pragma once
// Parsed mood-affector texts ("Fun:10", "Fun,Thrill:10:20,5", "(Nausea:1,Fear:1),Cute:5"):
// what a building, chain or mascot does to a mood, and the entry test built on it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/core/log/DataPlace.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/MoodComponent.h"

namespace Bustlefield::Visitors {

class EmotionManager;
class VisitorMood;

struct MoodEffectLevel {
    float minValue = 0.0f;
    float maxValue = 0.0f;
    bool isRange = false;
};

// The module stats that change a building's mood effects.
struct MoodModuleStats {
    float nauseaIncrease = 0.0f;
    float madTimeCoefficient = 0.0f;
    float fearIncrease = 0.0f;
};

class MoodEffect {
public:
    // The first level is required, so m_levels is never empty and GetMaxLevel is at least 0.
    MoodEffect(MoodComponent component, MoodEffectLevel first) : moodComponent(component), m_levels{first} {}

    MoodComponent moodComponent;

    float GetValue(float boost, int level = -1) const;
    float GetMinValue(int level = -1) const;
    float GetMaxValue(int level = -1) const;
    bool IsRange(int level = -1) const;
    bool IsEmpty(int level = -1) const;
    bool IsNegative(int level = -1) const;
    bool VisitorFits(const VisitorMood& mood) const;
    // Appends only: the current level stays where it was until SetLevel is called.
    void AddLevel(float min, float max, bool isRange) { m_levels.push_back({min, max, isRange}); }
    void SetLevel(int level);
    int GetLevel() const { return m_level; }
    // The highest valid index, not the number of levels: three levels give 2.
    int GetMaxLevel() const { return static_cast<int>(m_levels.size()) - 1; }
    std::optional<MoodEffectLevel> GetLevelStats(int level) const;
    float Modify(float value) const;
    void SetModifiers(float additive, float multiplying) {
        m_additiveModifier = additive;
        m_multiplyingModifier = multiplying;
    }
    std::string GetString() const;

private:
    // A negative level stands for the current one: with m_level at 2, -1 gives 2 while 0 gives 0.
    // No upper bound is applied here.
    int Resolve(int level) const { return level < 0 ? m_level : level; }
    std::vector<MoodEffectLevel> m_levels;
    int m_level = 0;
    float m_additiveModifier = 0.0f;
    float m_multiplyingModifier = 0.0f;  // 0: none
};

class MoodAffector {
public:
    explicit MoodAffector(const EmotionManager* emotionManager) : m_emotionManager(emotionManager) {}

    void InitFromConfig(std::string_view text);
    // The same, naming the configuration cell the text comes from in every
    // parse error (each distinct error is logged once per run: affectors are
    // parsed again at every park set-up).
    void InitFromConfig(std::string_view text, const DataPlace& place);
    void InitFromEmotion(MoodComponent component, float minValue, float maxValue);

    // Const, so applying cannot record a new random choice; m_chosenEffectIdx changes only through
    // non-const calls such as ChooseRandomEffect.
    void ApplyToVisitorMood(VisitorMood* mood, bool isPerSecond, float timeDelta, bool doNotPropagate, bool onlyUnlocked,
                            bool showEmotionChangeEffect, bool isEffectFromDecoration) const;
    bool VisitorFitsCriteria(const VisitorMood& mood) const;
    bool IsEmpty() const;
    void ChooseRandomEffect();
    void SetLevel(int level);
    void UpdateModifiers(const MoodModuleStats& modules, bool isOnWait);
    void SetAdditiveModifier(MoodComponent component, float amount);
    void SetMultiplyingModifier(MoodComponent component, float amount);
    void ApplyModifiers();
    // Refers to the affector's own member, so it must not outlive the affector, and the optional
    // has to be checked before its list is read.
    const std::optional<std::vector<MoodEffect>>& GetMoodEffects() const { return m_moodEffects; }
    const std::optional<std::vector<MoodAffector>>& GetRandomEffects() const { return m_randomEffects; }
    bool OnlyApplySingleEffect() const { return m_onlyApplySingleEffect; }
    int ChosenEffectIdx() const { return m_chosenEffectIdx; }
    std::string ShowValue() const;
    void Dispose();

private:
    // The maps come in as arguments, so the amounts need not be the ones this affector holds
    // itself.
    void ApplyModifiers(const std::map<MoodComponent, float>& additive, const std::map<MoodComponent, float>& multiplying);
    bool Present(MoodComponent component) const;

    void ParseError(const std::string& message) const;
    std::optional<float> Number(std::string_view text) const;

    // Not owned: the manager has to outlive the affector.
    const EmotionManager* m_emotionManager;
    DataPlace m_place;
    std::optional<std::vector<MoodEffect>> m_moodEffects;
    // Affectors nest here. The vector makes this possible, since it may name the class before its
    // definition is complete, which a direct member could not.
    std::optional<std::vector<MoodAffector>> m_randomEffects;
    // -1 until an effect is chosen, so it must be checked before it serves as an index.
    int m_chosenEffectIdx = -1;
    bool m_onlyApplySingleEffect = false;
    std::map<MoodComponent, float> m_additiveModifiers;
    std::map<MoodComponent, float> m_multiplyingModifiers;
};

class MoodFilter {
public:
    void Init(const EmotionManager* emotionManager, const std::vector<EmotionCriticalState>& criticalStates,
              bool allowNonCritical, std::string_view minEmotionStats, bool reverse, const DataPlace& place = {});
    bool FitsVisitor(const VisitorMood& mood) const;
    void Dispose();
    const std::vector<EmotionCriticalState>& CriticalFilter() const { return m_moodCriticalFilter; }

private:
    std::vector<EmotionCriticalState> m_moodCriticalFilter;
    bool m_reverseFilter = false;
    bool m_allowNonCritical = false;
    std::optional<MoodAffector> m_minEmotionToEnter;
};

}  // namespace Bustlefield::Visitors

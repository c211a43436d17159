/*
 * Turns a configuration text into mood effects, then adds them to a visitor's mood or tests the
 * visitor against them as minimum levels. An affector owns a list of effects plus nested affectors
 * built from bracketed groups; a group applies one chosen alternative, while an affector without
 * the single-effect flag applies everything it holds. Parsing has to come first, because SetLevel,
 * ApplyModifiers and ChooseRandomEffect change the effects it created, and parsing another
 * non-empty text replaces them. Components missing from the current park are dropped while
 * parsing, so the result holds for that park only. MoodFilter combines such an affector with a
 * check on the visitor's critical state.
 */
#include "Game/visitors/mood/MoodAffector.h"

#include "Engine/Core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>

#include "Engine/Core/Random.h"
#include "Engine/Core/Strings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

namespace {

using Engine::Strings::Split;
using Engine::Strings::Trim;

// Invariant-culture number: optional sign, decimals, exponent, surrounding blanks.
// Values that do not fit a float are refused too: an infinite level would poison every
// sum and clamp downstream.
std::optional<float> TryParseNumber(std::string_view text) {
    auto t = Trim(text);
    if (t.empty()) return std::nullopt;
    // strtod on its own would also take words such as "inf" and "nan" and hexadecimal forms like
    // "0x10", so other characters are refused before it runs.
    for (char ch : t) {
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.' || ch == 'e' ||
              ch == 'E'))
            return std::nullopt;
    }
    std::string s(t);
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so a stale value would
    // make a good number look out of range.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the text: "5-3" passes the character check, but strtod
    // stops after the 5 and the item is refused. 1e39 fits a double but not a float, so the size
    // limit catches it before the cast.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 3.0e38) return std::nullopt;
    return static_cast<float>(v);
}


// Matches a name regardless of case and returns its index in the name table as the component.
std::optional<MoodComponent> ParseComponentName(std::string_view text) {
    auto t = Trim(text);
    for (size_t i = 0; i < MOOD_COMPONENT_LENGTH; ++i) {
        auto name = kMoodComponentNames[i];
        // The lengths are compared first because std::equal reads as many characters from the text
        // as the name has, and would run past a shorter text.
        if (name.size() == t.size() &&
            std::equal(name.begin(), name.end(), t.begin(), [](char a, char b) {
                // tolower is undefined for negative values, which a plain char outside ASCII can
                // have, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<MoodComponent>(i);
    }
    return std::nullopt;
}

std::string FormatFloat(float v) { return fmt::format("{}", v); }

}  // namespace

// ---- MoodEffect ----

float MoodEffect::Modify(float value) const {
    // The addition comes before the factor: 4 with +2 and a factor of 0.5 gives 3. A factor of 0
    // means "no factor", the value ApplyModifiers hands to components without an entry, so it
    // cannot be used to cancel an effect.
    float v = value + m_additiveModifier;
    return m_multiplyingModifier != 0.0f ? v * m_multiplyingModifier : v;
}

// Returns a copy of the level that Resolve picks. A level outside the list is logged and gives
// nothing, which the getters below turn into 0 or false.
std::optional<MoodEffectLevel> MoodEffect::GetLevelStats(int level) const {
    int l = Resolve(level);
    if (l < 0 || l >= static_cast<int>(m_levels.size())) {
        BFTLogger::LogError(fmt::format("trying to get level {} of an effect that don't have it", l));
        return std::nullopt;
    }
    return m_levels[static_cast<size_t>(l)];
}

float MoodEffect::GetMinValue(int level) const {
    auto s = GetLevelStats(level);
    return s ? Modify(s->minValue) : 0.0f;
}

float MoodEffect::GetMaxValue(int level) const {
    auto s = GetLevelStats(level);
    if (!s) return 0.0f;
    // A plain level reports its minimum as its maximum too, so callers may ask for both without
    // checking for a range.
    return Modify(s->isRange ? s->maxValue : s->minValue);
}

bool MoodEffect::IsRange(int level) const {
    auto s = GetLevelStats(level);
    return s && s->isRange;
}

bool MoodEffect::IsEmpty(int level) const {
    float mn = GetMinValue(level);
    // Works on modified values, so a level of 0 with an addition of 2 is not empty. A range from 0
    // to 5 is not empty either, while a missing level is.
    return mn == 0.0f && !(IsRange(level) && GetMaxValue(level) > mn);
}

bool MoodEffect::IsNegative(int level) const { return GetMinValue(level) < 0.0f; }

float MoodEffect::GetValue(float boost, int level) const {
    // A queue adds this to every waiting visitor each step: the level is
    // looked up once (each getter copies it out through an optional). A
    // missing level takes the getters' road, which says so.
    float mn = 0.0f, mx = 0.0f;
    bool range = false;
    if (const int l = Resolve(level); l >= 0 && l < static_cast<int>(m_levels.size())) {
        const MoodEffectLevel& s = m_levels[static_cast<size_t>(l)];
        mn = Modify(s.minValue);
        range = s.isRange;
        if (range) mx = Modify(s.maxValue);
    } else {
        mn = GetMinValue(level);
        range = IsRange(level);
        if (range) mx = GetMaxValue(level);
    }
    // The bounds are put in order because the text may give them reversed and a negative factor
    // swaps them. Each call draws afresh, and the boosted draw is not rounded.
    if (range) {
        // The game's one generator: a seeded run draws the same moods again.
        return Engine::Random::Range(std::min(mn, mx), std::max(mn, mx)) * boost;
    }
    // Only a boost that differs from 1 rounds up: 3 at 1.5 gives 4.5 and so 5, and -3 gives -4.
    // Without a boost, a fractional level such as 2.5 stays as it is.
    if (std::fabs(boost - 1.0f) > 1e-6f * std::max(1.0f, std::fabs(boost))) return std::ceil(mn * boost);
    return mn;
}

// Reads the effect as a minimum: a visitor exactly at the level passes. A range has no single
// threshold, so it is logged and nobody fits.
bool MoodEffect::VisitorFits(const VisitorMood& mood) const {
    if (IsRange()) {
        BFTLogger::LogError("mood ranges don't apply to criteria checks");
        return false;
    }
    return mood.GetValue(moodComponent) >= GetMinValue();
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds are reversed.
void MoodEffect::SetLevel(int level) { m_level = std::clamp(level, 0, std::max(0, GetMaxLevel())); }

std::string MoodEffect::GetString() const {
    std::vector<std::string> parts;
    for (const auto& l : m_levels) {
        std::string s = FormatFloat(l.minValue);
        if (l.isRange) s += "-" + FormatFloat(l.maxValue);
        if (m_additiveModifier != 0.0f || m_multiplyingModifier != 0.0f) {
            s += "(";
            if (m_additiveModifier != 0.0f) s += fmt::format(" +{}", m_additiveModifier);
            s += " ";
            if (m_multiplyingModifier != 0.0f && m_multiplyingModifier != 1.0f)
                s += fmt::format("*{}", m_multiplyingModifier);
            s += ")";
        }
        parts.push_back(std::move(s));
    }
    return fmt::format("{}: {}", ToString(moodComponent), fmt::join(parts, ", "));
}

// ---- MoodAffector ----

bool MoodAffector::Present(MoodComponent component) const {
    if (component == MoodComponent::Random) return true;
    return m_emotionManager == nullptr || m_emotionManager->EmotionPresentInTheCurrentPark(component);
}

// The maximum counts only when it is above the minimum: 3 and 5 make a range, while 5 and 5, or 5
// and 3, make a plain 5.
void MoodAffector::InitFromEmotion(MoodComponent component, float minValue, float maxValue) {
    m_moodEffects.emplace();
    m_randomEffects.emplace();
    m_moodEffects->emplace_back(component, MoodEffectLevel{minValue, maxValue, minValue < maxValue});
}

void MoodAffector::ParseError(const std::string& message) const {
    // A text of the configuration is parsed again at every park set-up: its
    // errors are said once, with the cell to mend. A text from elsewhere is
    // reported each time.
    if (m_place.Known())
        BFTLogger::LogErrorOnce(message + m_place.Text());
    else
        BFTLogger::LogError(message);
}

// Logs an unreadable value and returns nothing. The parser then uses 0, so a bad number does not
// remove its effect.
std::optional<float> MoodAffector::Number(std::string_view text) const {
    if (auto v = TryParseNumber(text)) return *v;
    ParseError("can't parse mood value " + std::string(text));
    return std::nullopt;
}

void MoodAffector::InitFromConfig(std::string_view text, const DataPlace& place) {
    // Has to be set before parsing, because ParseError uses the place to name the cell and to log
    // it only once.
    m_place = place;
    InitFromConfig(text);
}

// With A to D as component names, "A:1,2,B:3:5,(C:1,D:2)" gives A with levels 1 and 2, B with one
// level ranging from 3 to 5, and a nested group that applies either C or D.
void MoodAffector::InitFromConfig(std::string_view text) {
    // An empty text changes nothing, so effects from an earlier parse stay.
    if (text.empty()) return;
    const std::string whole(text);
    m_moodEffects.emplace();
    m_randomEffects.emplace();

    // Indices are kept because the vector may reallocate as it grows, which would break pointers
    // to its effects.
    std::vector<size_t> group;  // indices into m_moodEffects made by the last value item
    std::vector<MoodComponent> pending;
    // Tells why the group is empty: true means no value item came before the level, which is an
    // error; false means its component is not in this park, so its further levels are skipped
    // without a message.
    bool presence = true;
    int depth = 0;
    size_t openIdx = 0;
    const auto items = Split(text, ',');

    auto addLevel = [&](float mn, float mx, bool range) {
        if (group.empty() && presence) {
            ParseError("adding level to zero mood: " + whole);
            return;
        }
        for (size_t idx : group) (*m_moodEffects)[idx].AddLevel(mn, mx, range);
    };

    for (size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        if (!item.empty() && item.front() == '(') {
            if (depth == 0) openIdx = i;
            ++depth;
        }
        // The split also cut at commas inside brackets, so "(A:1,B:2)" arrives as "(A:1" and
        // "B:2)". Items are skipped until the bracket closes, then joined again and parsed without
        // the outer brackets.
        if (depth > 0) {
            if (!item.empty() && item.back() == ')') --depth;
            if (depth > 0) continue;
            std::string joined;
            for (size_t k = openIdx; k <= i; ++k) {
                if (k > openIdx) joined += ',';
                joined += items[k];
            }
            std::string inner = joined.size() >= 2 ? joined.substr(1, joined.size() - 2) : std::string();
            MoodAffector sub(m_emotionManager);
            sub.m_place = m_place;
            sub.m_onlyApplySingleEffect = true;
            // The first alternative applies until ChooseRandomEffect picks another.
            sub.m_chosenEffectIdx = 0;
            if (inner.empty())
                ParseError("error parsing mood affector: " + whole);
            else
                sub.InitFromConfig(inner);
            m_randomEffects->push_back(std::move(sub));
            continue;
        }
        if (Trim(item).empty()) {
            ParseError("error parsing mood affector: " + whole);
            continue;
        }
        const auto parts = Split(item, ':');
        if (parts.size() == 1) {
            // A bare number is a further level of the last value item; a bare name waits for the
            // next value, so "A,B:5" gives both A and B a level of 5.
            if (auto v = TryParseNumber(parts[0])) {
                addLevel(*v, *v, false);
            } else if (auto c = ParseComponentName(parts[0])) {
                if (pending.empty()) group.clear();
                pending.push_back(*c);
            } else {
                ParseError("can't parse mood " + std::string(parts[0]));
                ParseError("can't parse mood value " + std::string(parts[0]));
                // The zero level holds the place of the unreadable one, so later levels keep their
                // numbers: "A:1,x,3" yields levels 1, 0 and 3.
                addLevel(0.0f, 0.0f, false);
            }
            continue;
        }
        // Two parts starting with a number are a range level, as in "3:5". For this reason a
        // component given by number is accepted only with three parts, as in "2:3:5".
        if (parts.size() == 2 && TryParseNumber(parts[0])) {
            float mn = Number(parts[0]).value_or(0.0f);
            float mx = Number(parts[1]).value_or(0.0f);
            addLevel(mn, mx, true);
            continue;
        }
        // A value item: component ":" min [":" max].
        std::optional<MoodComponent> component = ParseComponentName(parts[0]);
        if (!component && parts.size() >= 3) {
            if (auto n = TryParseNumber(parts[0]); n && *n == std::floor(*n) && *n >= 0 && *n < MOOD_COMPONENT_LENGTH)
                component = static_cast<MoodComponent>(static_cast<int>(*n));
        }
        if (!component) {
            ParseError("can't parse mood " + std::string(parts[0]));
            continue;
        }
        MoodEffectLevel level;
        level.minValue = Number(parts[1]).value_or(0.0f);
        if (parts.size() >= 3) {
            level.maxValue = Number(parts[2]).value_or(0.0f);
            level.isRange = true;
        } else {
            level.maxValue = level.minValue;
        }
        pending.push_back(*component);
        // Levels that follow belong to the effects made here, no longer to those of the previous
        // value item.
        group.clear();
        for (MoodComponent c : pending) {
            if (Present(c)) {
                m_moodEffects->emplace_back(c, level);
                group.push_back(m_moodEffects->size() - 1);
                presence = true;
            } else {
                presence = false;
            }
        }
        pending.clear();
    }
    if (depth > 0) ParseError("error parsing mood affector: " + whole + " (unclosed group dropped)");
}

void MoodAffector::ApplyToVisitorMood(VisitorMood* mood, bool isPerSecond, float timeDelta, bool doNotPropagate,
                                      bool onlyUnlocked, bool showEmotionChangeEffect,
                                      bool isEffectFromDecoration) const {
    if (mood == nullptr) return;
    const float boost =
        (isEffectFromDecoration && m_emotionManager) ? m_emotionManager->GetEmotionBoost(true) : 1.0f;
    // The boost, with its rounding, is applied before the time: a level of 3 boosted by 1.5
    // becomes 5, and over half a second adds 2.5.
    auto applyOne = [&](const MoodEffect& e) {
        if (onlyUnlocked && m_emotionManager && !m_emotionManager->IsEmotionUnlocked(e.moodComponent)) return;
        float value = e.GetValue(boost);
        mood->AddValue(e.moodComponent, isPerSecond ? value * timeDelta : value, doNotPropagate,
                       showEmotionChangeEffect);
    };
    const size_t effectCount = m_moodEffects ? m_moodEffects->size() : 0;
    if (m_onlyApplySingleEffect) {
        // The alternatives are the effects followed by the nested groups.
        if (m_chosenEffectIdx < 0) return;
        size_t idx = static_cast<size_t>(m_chosenEffectIdx);
        // With two effects and one group, indices 0 and 1 are the effects and index 2 is the
        // group. An index past the end applies nothing.
        if (idx < effectCount) {
            applyOne((*m_moodEffects)[idx]);
        } else if (m_randomEffects && idx - effectCount < m_randomEffects->size()) {
            (*m_randomEffects)[idx - effectCount].ApplyToVisitorMood(mood, isPerSecond, timeDelta, doNotPropagate,
                                                                      onlyUnlocked, false, false);
        }
        return;
    }
    if (m_moodEffects)
        for (const auto& e : *m_moodEffects) applyOne(e);
    if (m_randomEffects)
        for (const auto& g : *m_randomEffects)
            g.ApplyToVisitorMood(mood, isPerSecond, timeDelta, doNotPropagate, onlyUnlocked, false, false);
}

// An ordinary affector needs every effect and group to fit, whereas a single-effect one needs just
// one. The chosen index plays no part here, so any alternative may satisfy it. Without effects or
// groups, everyone fits.
bool MoodAffector::VisitorFitsCriteria(const VisitorMood& mood) const {
    const bool hasEffects = m_moodEffects && !m_moodEffects->empty();
    const bool hasGroups = m_randomEffects && !m_randomEffects->empty();
    if (!hasEffects && !hasGroups) return true;
    if (m_onlyApplySingleEffect) {
        if (hasEffects)
            for (const auto& e : *m_moodEffects)
                if (e.VisitorFits(mood)) return true;
        if (hasGroups)
            for (const auto& g : *m_randomEffects)
                if (g.VisitorFitsCriteria(mood)) return true;
        return false;
    }
    if (hasEffects)
        for (const auto& e : *m_moodEffects)
            if (!e.VisitorFits(mood)) return false;
    if (hasGroups)
        for (const auto& g : *m_randomEffects)
            if (!g.VisitorFitsCriteria(mood)) return false;
    return true;
}

bool MoodAffector::IsEmpty() const {
    if (m_moodEffects)
        for (const auto& e : *m_moodEffects)
            if (!e.IsEmpty()) return false;
    if (m_randomEffects)
        for (const auto& g : *m_randomEffects)
            if (!g.IsEmpty()) return false;
    return true;
}

// Picks over effects and groups together, numbered as ApplyToVisitorMood reads them. With nothing
// to choose from, the old index stays. Nested groups choose again even when they were not picked
// themselves.
void MoodAffector::ChooseRandomEffect() {
    if (m_onlyApplySingleEffect) {
        size_t n = (m_moodEffects ? m_moodEffects->size() : 0) + (m_randomEffects ? m_randomEffects->size() : 0);
        if (n > 0) m_chosenEffectIdx = Engine::Random::Range(0, static_cast<int>(n));
    }
    if (m_randomEffects)
        for (auto& g : *m_randomEffects) g.ChooseRandomEffect();
}

void MoodAffector::SetLevel(int level) {
    level = std::max(level, 0);
    // Each effect is capped at its own highest level, so a level meant for a longer list leaves a
    // shorter one at its end.
    if (m_moodEffects)
        for (auto& e : *m_moodEffects) e.SetLevel(std::min(level, e.GetMaxLevel()));
    if (m_randomEffects)
        for (auto& g : *m_randomEffects) g.SetLevel(level);
}

// Replaces the stored amount rather than adding to it. The effects see it only after
// ApplyModifiers.
void MoodAffector::SetAdditiveModifier(MoodComponent component, float amount) {
    if (Present(component)) m_additiveModifiers[component] = amount;
}

void MoodAffector::SetMultiplyingModifier(MoodComponent component, float amount) {
    if (Present(component)) m_multiplyingModifiers[component] = amount;
}

void MoodAffector::UpdateModifiers(const MoodModuleStats& modules, bool isOnWait) {
    m_additiveModifiers.clear();
    if (modules.nauseaIncrease != 0.0f) SetAdditiveModifier(MoodComponent::Nausea, modules.nauseaIncrease);
    // The factor is the inverse of the coefficient, so 2 halves the anger gained while waiting.
    // The test for zero also guards the division.
    if (modules.madTimeCoefficient != 0.0f && isOnWait)
        SetMultiplyingModifier(MoodComponent::Anger, 1.0f / modules.madTimeCoefficient);
    if (modules.fearIncrease != 0.0f) SetAdditiveModifier(MoodComponent::Fear, modules.fearIncrease);
    ApplyModifiers();
}

void MoodAffector::ApplyModifiers() { ApplyModifiers(m_additiveModifiers, m_multiplyingModifiers); }

void MoodAffector::ApplyModifiers(const std::map<MoodComponent, float>& additive,
                                  const std::map<MoodComponent, float>& multiplying) {
    auto get = [](const std::map<MoodComponent, float>& m, MoodComponent c) {
        auto it = m.find(c);
        return it == m.end() ? 0.0f : it->second;
    };
    // A component without an entry gets 0 for both, which overwrites what the effect had before.
    // Groups take the maps of the outer affector, not their own.
    if (m_moodEffects)
        for (auto& e : *m_moodEffects) e.SetModifiers(get(additive, e.moodComponent), get(multiplying, e.moodComponent));
    if (m_randomEffects)
        for (auto& g : *m_randomEffects) g.ApplyModifiers(additive, multiplying);
}

std::string MoodAffector::ShowValue() const {
    std::vector<std::string> parts;
    if (m_onlyApplySingleEffect) parts.emplace_back("one of:");
    if (m_moodEffects)
        for (const auto& e : *m_moodEffects) parts.push_back(e.GetString());
    if (m_randomEffects)
        for (const auto& g : *m_randomEffects) parts.push_back("(" + g.ShowValue() + ")");
    return fmt::format("{}", fmt::join(parts, ";"));
}

// Afterwards the affector applies nothing and any visitor meets its criteria, since both lists are
// gone.
void MoodAffector::Dispose() {
    m_moodEffects.reset();
    m_randomEffects.reset();
    m_emotionManager = nullptr;
}

// ---- MoodFilter ----

void MoodFilter::Init(const EmotionManager* emotionManager, const std::vector<EmotionCriticalState>& criticalStates,
                      bool allowNonCritical, std::string_view minEmotionStats, bool reverse, const DataPlace& place) {
    m_moodCriticalFilter.clear();
    // States whose component is not in the current park are left out here, so the list reflects
    // the park at the time of Init.
    for (auto s : criticalStates) {
        if (emotionManager == nullptr ||
            emotionManager->EmotionPresentInTheCurrentPark(emotionManager->GetComponentFromCriticalState(s)))
            m_moodCriticalFilter.push_back(s);
    }
    m_allowNonCritical = allowNonCritical;
    m_reverseFilter = reverse;
    // A new affector is made each time, because InitFromConfig ignores an empty text and an old
    // one would keep its former minimums.
    m_minEmotionToEnter.emplace(emotionManager);
    m_minEmotionToEnter->InitFromConfig(minEmotionStats, place);
}

// The minimum levels are checked first and bind every visitor, whatever the other settings. After
// that, a visitor who is not critical depends on m_allowNonCritical alone.
bool MoodFilter::FitsVisitor(const VisitorMood& mood) const {
    if (m_minEmotionToEnter && !m_minEmotionToEnter->IsEmpty() && !m_minEmotionToEnter->VisitorFitsCriteria(mood))
        return false;
    if (!mood.IsCritical()) return m_allowNonCritical;
    const bool listed = std::find(m_moodCriticalFilter.begin(), m_moodCriticalFilter.end(), mood.GetCriticalState()) !=
                        m_moodCriticalFilter.end();
    // Reversal turns the list into the states to refuse. With an empty list, a reversed filter
    // admits every critical visitor and a normal one admits none.
    return m_reverseFilter ? !listed : listed;
}

void MoodFilter::Dispose() {
    m_moodCriticalFilter.clear();
    if (m_minEmotionToEnter) m_minEmotionToEnter->Dispose();
    m_minEmotionToEnter.reset();
}

}  // namespace Bustlefield::Visitors

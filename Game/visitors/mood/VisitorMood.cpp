/*
 * Keeps one visitor's mood values within 0 to 100 and turns their changes into faces, animations,
 * events and further mood effects. Additions pass through AddValue into SetValue, which clamps and
 * stores the value and hands the old and new ones to OnValueChanged. From there a value that
 * reaches or leaves 100 updates the stack of critical states, whose front entry is the main one
 * and decides the visible mood. UpdateMood runs the lasting effects of the components that are
 * present. Init or InitFromMood must supply the visitor and the emotion manager first.
 */
#include "Game/visitors/mood/VisitorMood.h"

#include "Engine/Core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "Engine/Core/Random.h"
#include "Game/config/Settings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

namespace {
size_t Idx(MoodComponent c) { return static_cast<size_t>(c); }
// A negative enum value would turn into a huge index, so this one comparison covers both ends of
// the array.
bool Valid(MoodComponent c) { return Idx(c) < MOOD_COMPONENT_LENGTH; }
}  // namespace

void VisitorMood::Init(IMoodVisitor* visitor, const Settings* settings, EmotionManager* emotionManager,
                       Progress::IPlayerService* playerService) {
    TakeVisitor(visitor);
    m_settings = settings;
    m_hot.m_emotionManager = emotionManager;
    m_playerService = playerService;
    ClearBlockedEffects();
    // -1 marks a component the park does not have. Only the listed ones are raised to 0, and
    // SetValue and AddValue refuse the rest.
    m_hot.m_components.fill(INVALID_MOOD_VALUE);
    if (m_hot.m_emotionManager)
        if (const auto* list = m_hot.m_emotionManager->GetEmotionsList())
            for (auto c : *list)
                if (Valid(c)) m_hot.m_components[Idx(c)] = 0.0f;
    m_criticalStates.clear();
    // Runs once the critical states are cleared, so the visitor starts with a calm face.
    NeedToChangeVisual();
    m_hot.initScuess = true;
}

// Copies the values directly instead of through SetValue, so no event, animation or affector
// follows. The hearing and the kind's component are asked of the new visitor, not taken over from
// the other mood.
void VisitorMood::InitFromMood(const VisitorMood& other, IMoodVisitor* newVisitor) {
    TakeVisitor(newVisitor);
    m_hot.m_components = other.m_hot.m_components;
    m_settings = other.m_settings;
    m_hot.m_emotionManager = other.m_hot.m_emotionManager;
    m_criticalStates = other.m_criticalStates;
    m_hot.m_blockedEmotions = other.m_hot.m_blockedEmotions;
    m_blockedBeyond = other.m_blockedBeyond;
    m_activeMoodTime = other.m_activeMoodTime;
}

void VisitorMood::Dispose() {
    m_criticalStates.clear();
    ClearBlockedEffects();
    m_criticalTriggered.clear();
    TakeVisitor(nullptr);
    m_settings = nullptr;
    m_hot.m_emotionManager = nullptr;
    m_playerService = nullptr;
    m_hot.initScuess = false;
}

// Asks the visitor once and keeps the answers, so that a value change needs no virtual calls for
// them. The raw hearing pointer is valid only while m_hearingOwner holds its share, so the two
// must change together. The look lines belong to the previous visitor and are dropped.
void VisitorMood::TakeVisitor(IMoodVisitor* visitor) {
    m_hot.m_visitor = visitor;
    m_hot.m_visitorChangeFields = visitor ? visitor->ValueChangeFields() : nullptr;
    m_hearingOwner = visitor ? visitor->ValueChangeHearing() : nullptr;
    m_hot.m_hearing = m_hearingOwner.get();
    m_hot.m_kindState = visitor ? visitor->KindMoodState() : MoodComponent::None;
    m_lookLines = {};
}

// Gives -1 both for a component out of range and for one the park lacks, so a caller can test for
// a negative result.
float VisitorMood::GetValue(MoodComponent component) const {
    return Valid(component) ? m_hot.m_components[Idx(component)] : INVALID_MOOD_VALUE;
}

bool VisitorMood::IsPositive(MoodComponent c) const {
    // Without a manager every component counts as positive, so IsCriticallyBad is then false.
    return m_hot.m_emotionManager ? m_hot.m_emotionManager->IsPositiveEmotion(c) : true;
}

// The highest positive component, not a total: positive values of 30 and 70 give 70, and a
// negative emotion at 90 adds nothing. With no positive value above zero the result is 0.
float VisitorMood::GetSummary() const {
    float best = 0.0f;
    for (size_t i = 0; i < MOOD_COMPONENT_LENGTH; ++i) {
        auto c = static_cast<MoodComponent>(i);
        if (c == MoodComponent::Random || m_hot.m_components[i] < 0.0f) continue;
        if (IsPositive(c)) best = std::max(best, m_hot.m_components[i]);
    }
    return best;
}

// Judges the main critical state alone; a bad state further back in the stack does not count.
bool VisitorMood::IsCriticallyBad() const {
    if (!IsCritical()) return false;
    auto c = m_hot.m_emotionManager ? m_hot.m_emotionManager->GetComponentFromCriticalState(GetCriticalState())
                                  : MoodComponent::None;
    return !IsPositive(c);
}

bool VisitorMood::GetIfCriticalTriggered(EmotionCriticalState state) {
    // Leaves an existing entry as it is and inserts false on the first question about a state,
    // which is why the method is not const.
    auto [it, inserted] = m_criticalTriggered.emplace(state, false);
    return it->second;
}

void VisitorMood::SetValue(MoodComponent component, float value, bool doNotPropagate, bool showEmotionChangeEffect) {
    if (component == MoodComponent::Random) {
        BFTLogger::LogError("random mood can only be used for visual purposes");
        return;
    }
    // A blocked component is left alone silently, before the check that logs an error.
    if (!CanModify(component)) return;
    if (!Valid(component) || m_hot.m_components[Idx(component)] < 0.0f) {
        BFTLogger::LogError("can't find component " + std::string(ToString(component)));
        return;
    }
    // Has to be read before the new value is stored, or OnValueChanged could not tell whether the
    // summary moved. For a component that is not positive the summary is not needed, and -1 is
    // passed.
    const float oldSummary = IsPositive(component) ? GetSummary() : -1.0f;
    const float oldValue = m_hot.m_components[Idx(component)];
    // NaN would escape the clamp and stay forever; it counts as 0.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 100.0f);
    m_hot.m_components[Idx(component)] = clamped;
    OnValueChanged(component, oldValue, clamped, oldSummary, doNotPropagate);
    // Compares the requested value, not the clamped one: adding 5 at 100 asks for 105 and still
    // shows an increase, though the stored value stays the same.
    if (showEmotionChangeEffect && m_hot.m_visitor)
        m_hot.m_visitor->ShowEmotionChangeEffect(component, value > oldValue);
}

void VisitorMood::AddValue(MoodComponent component, float amount, bool doNotPropagate, bool showEmotionChangeEffect) {
    // Holds for additions only; SetValue can still change the kind's own component.
    if (m_hot.m_kindState != MoodComponent::None && m_hot.m_kindState == component) return;
    if (!Valid(component) || m_hot.m_components[Idx(component)] < 0.0f) {
        BFTLogger::LogError("can't find component " + std::string(ToString(component)));
        return;
    }
    float next = m_hot.m_components[Idx(component)] + amount;
    if (m_hot.initScuess) {
        // A visitor never starts its life already excited: the first addition is capped.
        m_hot.initScuess = false;
        // The cap applies to the resulting value, not to the amount: a first addition of 40 to 0
        // stores 10, and a second one of 40 then gives 50.
        next = std::min(next, 10.0f);
    }
    SetValue(component, next, doNotPropagate, showEmotionChangeEffect);
}

void VisitorMood::ApplyEffect(MoodComponent component, float value, bool isPerSecond, float timeDelta,
                              bool doNotPropagate, bool showEmotionChangeEffect) {
    // A rate is scaled by the elapsed time: 3 per second over 0.5 seconds adds 1.5.
    AddValue(component, isPerSecond ? value * timeDelta : value, doNotPropagate, showEmotionChangeEffect);
}

void VisitorMood::SetValueRatio(MoodComponent component, float ratio) { SetValue(component, ratio * 100.0f, false, false); }

// Takes ratios from 0 to 1 in either order and stores a value on the 0 to 100 scale. Rounding goes
// to the nearest multiple of the step, so it can leave the drawn range: with a step of 5, a draw
// of 42 between 41 and 42 becomes 40.
void VisitorMood::SetRandom(MoodComponent component, float minRatio, float maxRatio) {
    float lo = std::clamp(minRatio, 0.0f, 1.0f) * 100.0f;
    float hi = std::clamp(maxRatio, 0.0f, 1.0f) * 100.0f;
    if (hi < lo) std::swap(lo, hi);
    // The game's one generator: a seeded run draws the same moods again.
    float v = Engine::Random::Range(lo, hi);
    float step = m_settings ? m_settings->randomEmotionStep : 0.0f;
    // A missing step would divide by zero; the drawn value is kept unrounded.
    if (step > 0.0f) v = std::nearbyint(v / step) * step;
    SetValue(component, v, false, false);
}

// Goes through SetValue, so critical states end properly and the visitor is told, while the
// manager's affectors are held back. Blocked components keep their values.
void VisitorMood::Reset() {
    for (size_t i = 0; i < MOOD_COMPONENT_LENGTH; ++i) {
        auto c = static_cast<MoodComponent>(i);
        if (c != MoodComponent::Random && m_hot.m_components[i] >= 0.0f) SetValue(c, 0.0f, true, false);
    }
}

void VisitorMood::OnValueChanged(MoodComponent component, float oldValue, float newValue, float oldSummary,
                                 bool doNotPropagate) {
    // Without a visitor nothing below runs, neither the critical stack nor the affectors.
    if (oldValue == newValue || m_hot.m_visitor == nullptr) return;
    if (component == MoodComponent::Cold) m_hot.m_visitor->UpdateSpeed();
    if (!m_hot.m_hearing || m_hot.m_hearing->Hears(component)) m_hot.m_visitor->OnMoodValueChanged(component, newValue);
    // The exact comparison works because SetValue clamps to precisely 100.
    if (newValue == 100.0f) {
        OnValueCriticalHigh(component);
    } else if (oldValue == 100.0f) {
        OnValueStoppedBeingCritical(component);
    } else if (IsPositive(component) && !IsCritical() && GetSummary() != oldSummary) {
        // Reached only when the highest positive value has moved and nothing is critical: a rise
        // from 30 to 40 beside another positive value of 70 leaves the face and the timer alone.
        m_activeMoodTime = 0.0f;
        NeedToChangeVisual();
    }
    // The affectors receive this mood, so they come last, when the critical stack already matches
    // the new value.
    if (!doNotPropagate && m_hot.m_emotionManager) {
        // Reaching 100 takes precedence: a jump from 0 straight to 100 applies the critical
        // affectors and not the increased ones.
        if (newValue == 100.0f)
            m_hot.m_emotionManager->ApplyMoodAffectors(component, EmotionEvent::OnEmotionCritical, this, false, 0.0f);
        else if (oldValue <= 0.0f && newValue > 0.0f)
            m_hot.m_emotionManager->ApplyMoodAffectors(component, EmotionEvent::OnEmotionIncreased, this, false, 0.0f);
    }
}

// Keeps the stack sorted with the highest priority first. If a state of priority 5 is present and
// one of priority 3 arrives, the new one waits behind it and the face does not change.
void VisitorMood::OnValueCriticalHigh(MoodComponent component) {
    const auto state = m_hot.m_emotionManager ? m_hot.m_emotionManager->GetCriticalStateFromComponent(component)
                                            : EmotionCriticalState::None;
    m_criticalStates.push_back(state);
    // Stable: equal priorities keep the order in which they became critical.
    std::stable_sort(m_criticalStates.begin(), m_criticalStates.end(),
                     [this](EmotionCriticalState a, EmotionCriticalState b) {
                         // Without a manager no state outranks another, so the order of arrival
                         // stands.
                         const EmotionManager* emotions = m_hot.m_emotionManager;
                         return emotions && emotions->GetPriority(a) > emotions->GetPriority(b);
                     });
    if (m_criticalStates.front() == state) OnNewCriticalValueSet(state);
    if (m_hot.m_visitor) m_hot.m_visitor->OnCriticalStatesChanged();
}

void VisitorMood::OnNewCriticalValueSet(EmotionCriticalState state) {
    if (state == EmotionCriticalState::Sick && m_hot.m_visitor) {
        m_hot.m_visitor->SetPukeTimers();
        m_hot.m_visitor->UpdateSpeed();
    }
    m_activeMoodTime = 0.0f;
    NeedToChangeVisual();
}

void VisitorMood::OnValueStoppedBeingCritical(MoodComponent component) {
    if (m_criticalStates.empty()) {
        BFTLogger::LogError("empty critical emotion stack");
        return;
    }
    // The visitor hears of the removal while the state is still in the stack.
    if (m_hot.m_visitor) m_hot.m_visitor->OnRemovedCriticalState(component);
    const auto state = m_hot.m_emotionManager ? m_hot.m_emotionManager->GetCriticalStateFromComponent(component)
                                            : EmotionCriticalState::None;
    // Must be read before the erase, which may put another state at the front.
    const bool wasMain = m_criticalStates.front() == state;
    std::erase(m_criticalStates, state);
    // Comes after the erase, so the refresh sees the next critical state, or a calm mood if none
    // is left.
    if (wasMain) OnOldMainCriticalRemoved(state);
    if (m_hot.m_visitor) m_hot.m_visitor->OnCriticalStatesChanged();
}

void VisitorMood::OnOldMainCriticalRemoved(EmotionCriticalState state) {
    if (state == EmotionCriticalState::Sick && m_hot.m_visitor) m_hot.m_visitor->UpdateSpeed();
    m_activeMoodTime = 0.0f;
    NeedToChangeVisual();
}

// The active mood time advances even without a manager. A component at 100 gets the critical
// affectors only, one between 0 and 100 the present ones, and a component at 0 or missing from the
// park gets none.
void VisitorMood::UpdateMood(float deltaTime) {
    m_activeMoodTime += deltaTime;
    if (!m_hot.m_emotionManager) return;
    for (size_t i = 0; i < MOOD_COMPONENT_LENGTH; ++i) {
        auto c = static_cast<MoodComponent>(i);
        float v = m_hot.m_components[i];
        if (v >= 100.0f)
            m_hot.m_emotionManager->ApplyMoodAffectors(c, EmotionEvent::WhileEmotionCritical, this, true, deltaTime);
        else if (v > 0.0f)
            m_hot.m_emotionManager->ApplyMoodAffectors(c, EmotionEvent::WhileEmotionPresent, this, true, deltaTime);
    }
}

int VisitorMood::GetMoodStage() const {
    return m_hot.m_emotionManager ? m_hot.m_emotionManager->GetRangeIdFromMood(GetSummary()) : 0;
}

// Shows whatever the front of the stack says now. When the main state ends and another moves up,
// this runs again for that one, with its like, event and animation.
void VisitorMood::NeedToChangeVisual() {
    if (m_hot.m_visitor == nullptr) return;
    if (IsCritical()) {
        const auto state = GetCriticalState();
        const auto c =
            m_hot.m_emotionManager ? m_hot.m_emotionManager->GetComponentFromCriticalState(state) : MoodComponent::None;
        switch (state) {
            case EmotionCriticalState::Laughing: m_hot.m_visitor->TryShowLike(LikeType::Funny, false); break;
            case EmotionCriticalState::Thrilled: m_hot.m_visitor->TryShowLike(LikeType::Thrill, false); break;
            case EmotionCriticalState::Charmed: m_hot.m_visitor->TryShowLike(LikeType::Cute, false); break;
            default: m_hot.m_visitor->HideLike(false); break;
        }
        if (m_settings) {
            const auto& big = m_settings->bigShowCriticalEmotions;
            if (std::find(big.begin(), big.end(), state) != big.end()) m_hot.m_visitor->HideMusicalNote(true);
        }
        GameEvents::CriticalEmotionTriggeredEvent ev{.visitorMood = this, .emotionCriticalState = state};
        VEventManager::EventManager::Instance().Raise(ev);
        // Both records outlast the state itself: they tell that it was reached, not that it still
        // holds.
        m_anyCriticalTriggered = true;
        m_criticalTriggered[state] = true;
        if (IsPositive(c))
            m_hot.m_visitor->StartEmotionAnim(c);
        else
            m_hot.m_visitor->StopEmotionAnim(false);
        m_hot.m_visitor->OnNewCriticalState(c);
        // The frozen face comes with the freeze animation, not at once.
        if (c != MoodComponent::Cold) m_hot.m_visitor->SetMoodStage(GetMoodStage(), state);
    } else {
        m_hot.m_visitor->StopEmotionAnim(false);
        m_hot.m_visitor->HideLike(false);
        m_hot.m_visitor->SetMoodStage(GetMoodStage(), EmotionCriticalState::None);
    }
    if (m_hot.m_visitor->IsSelected()) {
        GameEvents::MoodChanged ev;
        ev.visitor = m_hot.m_visitor->AsVisitorGeneric();
        VEventManager::EventManager::Instance().Raise(ev);
    }
}

// Picks a value by mood: the first entry for critically bad, the last for critically good, and the
// calm stages between them. With 4 visual stages the list needs 7 entries: index 0 is bad, 1 to 5
// are stages 0 to 4, and 6 is good. A missing or short list is logged and gives 0.
float VisitorMood::GetMoodBasedCoefficient(const std::vector<float>* sequence) const {
    if (sequence == nullptr) {
        BFTLogger::LogError("no mood coefficient sequence");
        return 0.0f;
    }
    const size_t n = m_settings ? m_settings->visitorMoodVisualStages.size() : 0;
    if (sequence->size() < n + 3) {
        BFTLogger::LogError(fmt::format("mood coefficient list should have {} values", n + 3));
        return 0.0f;
    }
    if (IsCriticallyBad()) return sequence->front();
    if (IsCriticallyGood()) return sequence->back();
    // Shifted by one because the first entry is taken by the critically bad value; a negative
    // stage counts as stage 0.
    size_t idx = static_cast<size_t>(std::max(0, GetMoodStage())) + 1;
    return (*sequence)[std::min(idx, sequence->size() - 1)];
}

// Sends every component slot, including the -1 of those the park lacks, so the emotions list has
// to be used to pick out the real ones. Without a manager that list is empty.
void VisitorMood::VisitorExitThePark() {
    if (m_hot.m_visitor && m_hot.m_visitor->IsPrePopulation()) return;
    std::vector<MoodComponent> list;
    if (m_hot.m_emotionManager)
        if (const auto* l = m_hot.m_emotionManager->GetEmotionsList()) list = *l;
    GameEvents::VisitorLeavesSaveMoodLevelEvent ev{
        .moodComponents = std::vector<float>(m_hot.m_components.begin(), m_hot.m_components.end()),
        .emotionsList = list};
    VEventManager::EventManager::Instance().Raise(ev);
}

}  // namespace Bustlefield::Visitors

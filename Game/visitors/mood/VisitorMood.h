#pragma once
// One visitor's feelings: a 0..100 value per mood component of the park, the stack of
// critical states (components at exactly 100), the blocked components and the time
// since the visible mood last changed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Game/types/LikeType.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/EmotionEvent.h"
#include "Game/types/MoodComponent.h"

namespace VModules::GameConfiguration::ConfigLoader { class Settings; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Visitors {

class EmotionManager;
class VisitorGeneric;

// The components whose value changes someone beyond the visitor hears, a bit
// each: kept by the one who listens (the tutorial's tracker) and shared with
// the moods, so that a change nobody hears leaves the visitor's lines alone (a
// queue's mood pass changes every waiter's mood each step, and almost nothing
// is tracked).
struct MoodChangeHearing {
    uint32_t components = 0;
    bool Hears(MoodComponent c) const { return (components >> static_cast<uint32_t>(c)) & 1u; }
    void Hear(MoodComponent c) { components |= 1u << static_cast<uint32_t>(c); }
};

// What the mood asks of the visitor that owns it (body, animations, likes, speed).
class IMoodVisitor {
public:
    virtual ~IMoodVisitor() = default;
    virtual void StartEmotionAnim(MoodComponent) {}
    virtual void StopEmotionAnim(bool) {}
    virtual void OnNewCriticalState(MoodComponent) {}
    virtual void OnRemovedCriticalState(MoodComponent) {}
    // The face to show: the mood stage when calm, else the main critical state.
    virtual void SetMoodStage(int /*stage*/, EmotionCriticalState /*critical*/) {}
    virtual void TryShowLike(LikeType, bool /*forceShow*/) {}
    virtual void HideLike(bool) {}
    virtual void HideMusicalNote(bool) {}
    virtual void SetPukeTimers() {}
    virtual void UpdateSpeed() {}
    virtual void ShowEmotionChangeEffect(MoodComponent, bool /*increasing*/) {}
    // Every change of a component's value that the hearing below lets through,
    // and every change of the critical states (the tutorial's visitor tracker hears them).
    virtual void OnMoodValueChanged(MoodComponent, float /*value*/) {}
    // Which value changes reach OnMoodValueChanged, as the mood takes its
    // visitor (the hearing itself may change after); null: every one.
    virtual std::shared_ptr<const MoodChangeHearing> ValueChangeHearing() const { return nullptr; }
    virtual void OnCriticalStatesChanged() {}
    // Where the fields lie that the visitor's side of a value change reads
    // beyond this face's own line, for a queue's mood pass to ask for them
    // ahead; null when there are none. Asked once per mood; never read through.
    virtual const void* ValueChangeFields() const { return nullptr; }
    virtual bool IsSelected() const { return false; }
    virtual bool IsPrePopulation() const { return false; }
    // The component this kind of visitor never changes through additions (None:
    // none); asked once, as the mood takes its visitor.
    virtual MoodComponent KindMoodState() const { return MoodComponent::None; }
    virtual VisitorGeneric* AsVisitorGeneric() { return nullptr; }
};

// On a line of its own: the bytes an addition reads (kHotBytes) then lie on
// two lines, not three, and a plain addition of anger (every queue's wait)
// on the first alone (a queue's mood pass reads them for every waiter).
class alignas(64) VisitorMood {
public:
    static constexpr float INVALID_MOOD_VALUE = -1.0f;
    using Settings = VModules::GameConfiguration::ConfigLoader::Settings;

    void Init(IMoodVisitor* visitor, const Settings* settings, EmotionManager* emotionManager,
              Progress::IPlayerService* playerService);
    void InitFromMood(const VisitorMood& other, IMoodVisitor* newVisitor);
    void Dispose();

    void UpdateMood(float deltaTime);
    void SetValue(MoodComponent component, float value, bool doNotPropagate = false,
                  bool showEmotionChangeEffect = false);
    void AddValue(MoodComponent component, float amount, bool doNotPropagate = false,
                  bool showEmotionChangeEffect = false);
    void ApplyEffect(MoodComponent component, float value, bool isPerSecond, float timeDelta, bool doNotPropagate,
                     bool showEmotionChangeEffect);
    void SetValueRatio(MoodComponent component, float ratio);
    void SetRandom(MoodComponent component, float minRatio, float maxRatio);
    void Reset();

    float GetValue(MoodComponent component) const;
    float GetSummary() const;
    bool IsCritical() const { return !m_criticalStates.empty(); }
    bool IsCritical(MoodComponent component) const { return GetValue(component) >= 100.0f; }
    EmotionCriticalState GetCriticalState() const {
        return m_criticalStates.empty() ? EmotionCriticalState::None : m_criticalStates.front();
    }
    const std::vector<EmotionCriticalState>& GetCriticalStates() const { return m_criticalStates; }
    bool IsCriticallyBad() const;
    bool IsCriticallyGood() const { return IsCritical() && !IsCriticallyBad(); }
    float GetActiveMoodTime() const { return m_activeMoodTime; }
    void ResetMoodTimer() { m_activeMoodTime = 0.0f; }
    bool AnyCriticalTriggered() const { return m_anyCriticalTriggered; }
    bool GetIfCriticalTriggered(EmotionCriticalState state);
    IMoodVisitor* GetVisitor() const { return m_hot.m_visitor; }
    // The visitor's ValueChangeFields as the mood took it with its visitor.
    const void* VisitorChangeFields() const { return m_hot.m_visitorChangeFields; }
    // Whether a value change may reach the visitor at all (its hearing hears some component).
    bool VisitorHearsChanges() const {
        return m_hot.m_visitor && (!m_hot.m_hearing || m_hot.m_hearing->components != 0);
    }
    // The lines the visitor's looks read when a change asks for the change
    // arrow, as the looks last noted them (null: none), for a queue's mood
    // pass to ask for them ahead. Hints only: never read through, and a
    // stale one only makes a fetch miss.
    static constexpr size_t kLookLines = 4;
    using LookLines = std::array<const void*, kLookLines>;
    void NoteLookLines(const LookLines& lines) { m_lookLines = lines; }
    const LookLines& NotedLookLines() const { return m_lookLines; }
    // Where the noted lines are kept (apart from the hot bytes), to be asked for before they are read.
    const void* LookLinesAddress() const { return &m_lookLines; }
    bool CanModify(MoodComponent component) const {
        const auto bit = static_cast<uint32_t>(component);
        return bit < kBlockBits ? !((m_hot.m_blockedEmotions >> bit) & 1u) : !m_blockedBeyond.count(component);
    }
    void SetBlockedEmotion(MoodComponent component) {
        const auto bit = static_cast<uint32_t>(component);
        if (bit < kBlockBits) m_hot.m_blockedEmotions = static_cast<uint16_t>(m_hot.m_blockedEmotions | (1u << bit));
        else m_blockedBeyond.insert(component);
    }
    void ClearBlockedEffects() {
        m_hot.m_blockedEmotions = 0;
        m_blockedBeyond.clear();
    }
    float GetMoodBasedCoefficient(const std::vector<float>* sequence) const;
    // The calm stage index of the face (0 .. N).
    int GetMoodStage() const;
    void NeedToChangeVisual();
    void VisitorExitThePark();
    void OnVisitorExit() {}
    const EmotionManager* GetEmotionManager() const { return m_hot.m_emotionManager; }

private:
    bool IsPositive(MoodComponent c) const;
    void OnValueChanged(MoodComponent component, float oldValue, float newValue, float oldSummary,
                        bool doNotPropagate);
    void OnValueCriticalHigh(MoodComponent component);
    void OnValueStoppedBeingCritical(MoodComponent component);
    void OnNewCriticalValueSet(EmotionCriticalState state);
    void OnOldMainCriticalRemoved(EmotionCriticalState state);
    // Takes what the mood keeps of its visitor (null: none).
    void TakeVisitor(IMoodVisitor* visitor);

    // What an addition reads, on the mood's first line: a queue's mood pass
    // adds to every waiting visitor each step, and each of them is a miss.
    // An addition that neither starts nor ends a critical state or the
    // component, to a component that is not positive and whose value lies
    // on this line (a queue's wait adds anger), reads nothing else of the
    // mood; nor does the pass's look at the visitor's hearing a few waiters ahead.
    struct Hot {
        IMoodVisitor* m_visitor = nullptr;
        MoodComponent m_kindState = MoodComponent::None;  // the visitor's KindMoodState
        bool initScuess = false;                          // set by Init: the first addition is capped
        uint16_t m_blockedEmotions = 0;                   // a bit per blocked component below kBlockBits
        const MoodChangeHearing* m_hearing = nullptr;     // held by m_hearingOwner
        EmotionManager* m_emotionManager = nullptr;
        const void* m_visitorChangeFields = nullptr;  // the visitor's ValueChangeFields (the pass reads it ahead)
        std::array<float, MOOD_COMPONENT_LENGTH> m_components{};
    };
    static constexpr uint32_t kBlockBits = 16;
    static_assert(MOOD_COMPONENT_LENGTH <= kBlockBits, "every component has its blocked bit");
    static constexpr size_t kComponentsAt = offsetof(Hot, m_components);

    Hot m_hot;
    // The rest of what a positive addition reads (the summary's values and the critical states), on the second line.
    bool m_anyCriticalTriggered = false;
    float m_activeMoodTime = 0.0f;
    std::vector<EmotionCriticalState> m_criticalStates;
    // On the third line, whole: a queue that shows the change arrow reads it a few waiters ahead.
    alignas(32) LookLines m_lookLines{};
    std::set<MoodComponent> m_blockedBeyond;  // blocked values no component has (bad data): never in practice
    const Settings* m_settings = nullptr;
    std::map<EmotionCriticalState, bool> m_criticalTriggered;
    Progress::IPlayerService* m_playerService = nullptr;
    std::shared_ptr<const MoodChangeHearing> m_hearingOwner;

public:
    // The bytes an addition reads lie within this many from the start (the mood pass fetches them ahead).
    static constexpr size_t kHotBytes = 128;
    // Whether an addition to the component reads only the mood's first line
    // (see Hot), for a queue's mood pass to ask for that line alone. A
    // positive component's additions read the summary: every value, and the critical states.
    static constexpr bool AdditionOnFirstLine(MoodComponent component, bool positive) {
        const auto index = static_cast<size_t>(component);
        return !positive && index < MOOD_COMPONENT_LENGTH && kComponentsAt + (index + 1) * sizeof(float) <= 64;
    }
};

}  // namespace Bustlefield::Visitors

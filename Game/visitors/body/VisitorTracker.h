#pragma once
// The visitors the emotion tutorials can show: one candidate per tracked
// critical state and one per tracked mood component, plus the visitors that
// carry a tutorial arrow. Moods report every change, the tutorial steps say
// what they want tracked and read the candidates. A candidate keeps its place
// until it leaves that state (or the park); a second visitor in the same state
// never replaces it. One tracker per park session, made on first use.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

class VisitorTracker {
public:
    static constexpr float kDefaultTriggerValue = 50.0f;

    // The session's tracker, made when first asked for; null without a session.
    static VisitorTracker* Of(Session::ParkSession* session);

    // Forgets what is tracked and takes a new required value for components tracked from now on.
    void Init(float triggerValue);
    // Starts tracking a critical state and a component (None: that half is not tracked).
    void AddTracker(EmotionCriticalState criticalState, MoodComponent emotion);

    void OnEmotionValueChanged(MoodComponent component, float value, VisitorGeneric* visitor);
    void OnCriticalStateChanged(VisitorGeneric* visitor);
    void OnVisitorExitedPark(VisitorGeneric* visitor) { ClearVisitorFromTracks(visitor); }
    void ClearVisitorFromTracks(VisitorGeneric* visitor);

    void SetVisitorOfCriticalState(EmotionCriticalState state, VisitorGeneric* visitor);
    bool HaveVisitorOfCriticalState(EmotionCriticalState state) const;
    VisitorGeneric* GetVisitorInCriticalState(EmotionCriticalState state) const;
    void ClearVisitorOfCriticalState(EmotionCriticalState state) { m_visitorsInCriticalState.erase(state); }

    bool HaveVisitorOfSpecifiedMood(MoodComponent component) const { return m_moodVisitors.count(component) > 0; }
    VisitorGeneric* GetVisitorOfSpecifiedMood(MoodComponent component) const;
    void ClearVisitorOfSpecifiedMood(MoodComponent component) { m_moodVisitors.erase(component); }

    void AddVisitorWithArrowToTracker(VisitorGeneric* visitor);
    bool HaveVisitorWithArrow(VisitorGeneric* visitor) const;
    void ClearVisitorOfVisitorsWithArrow(VisitorGeneric* visitor);

    bool IsTracked(EmotionCriticalState state) const { return m_criticalStatesToTrack.count(state) > 0; }
    // The components whose value changes the tracker hears (those it tracks),
    // kept as they change for the moods it is handed to.
    std::shared_ptr<const MoodChangeHearing> Hearing() const { return m_hearing; }
    float TriggerValue() const { return m_triggerValue; }

private:
    std::map<EmotionCriticalState, Engine::Ref<VisitorGeneric>> m_visitorsInCriticalState;
    std::map<MoodComponent, Engine::Ref<VisitorGeneric>> m_moodVisitors;
    std::set<EmotionCriticalState> m_criticalStatesToTrack;
    std::map<MoodComponent, float> m_moodComponentRequiredValue;
    std::vector<Engine::Ref<VisitorGeneric>> m_visitorWithArrowToTrack;
    float m_triggerValue = kDefaultTriggerValue;
    std::shared_ptr<MoodChangeHearing> m_hearing = std::make_shared<MoodChangeHearing>();
};

}  // namespace Bustlefield::Visitors

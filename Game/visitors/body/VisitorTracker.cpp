/*
 * Keeps the places for tutorial candidates in step with what the moods report. AddTracker decides
 * what is followed, and the two change handlers fill a place with the first visitor that fits and
 * free it when that visitor no longer does. Candidates are held as Ref and read through Get, so a
 * lookup can give null even where an entry exists. Init should come before AddTracker, because
 * each component takes its required value when it is added.
 */
#include "Game/visitors/body/VisitorTracker.h"

#include <algorithm>
#include <memory>

#include "Game/core/session/ParkSession.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

VisitorTracker* VisitorTracker::Of(Session::ParkSession* session) {
    if (!session) return nullptr;
    // The session owns the tracker; callers get a plain pointer that is good only while the
    // session keeps it.
    if (!session->visitorTracker) session->visitorTracker = std::make_shared<VisitorTracker>();
    return session->visitorTracker.get();
}

void VisitorTracker::Init(float triggerValue) {
    m_criticalStatesToTrack.clear();
    m_moodComponentRequiredValue.clear();
    // The shared object is emptied, not replaced, because moods that were handed it through
    // Hearing must see the change.
    m_hearing->components = 0;
    m_triggerValue = triggerValue;
}

void VisitorTracker::AddTracker(EmotionCriticalState criticalState, MoodComponent emotion) {
    if (criticalState != EmotionCriticalState::None) m_criticalStatesToTrack.insert(criticalState);
    // A component already tracked keeps its required value. The change is heard only from here on,
    // since Init clears the hearing.
    if (emotion != MoodComponent::None && !m_moodComponentRequiredValue.count(emotion)) {
        m_moodComponentRequiredValue[emotion] = m_triggerValue;
        m_hearing->Hear(emotion);
    }
}

void VisitorTracker::OnEmotionValueChanged(MoodComponent component, float value, VisitorGeneric* visitor) {
    const auto required = m_moodComponentRequiredValue.find(component);
    if (required == m_moodComponentRequiredValue.end() || !visitor) return;
    // The required value itself is enough: at 50, a report of 50 takes the place and 49.9 frees
    // it.
    if (value >= required->second) {
        // The first visitor to get there stays the candidate.
        auto it = m_moodVisitors.find(component);
        if (it == m_moodVisitors.end()) m_moodVisitors[component] = Engine::Ref<VisitorGeneric>(visitor);
        return;
    }
    auto it = m_moodVisitors.find(component);
    // Only the candidate's own drop frees the place; another visitor's low value says nothing
    // about it.
    if (it != m_moodVisitors.end() && it->second.Get() == visitor) m_moodVisitors.erase(it);
}

void VisitorTracker::OnCriticalStateChanged(VisitorGeneric* visitor) {
    if (!visitor) return;
    VisitorMood* mood = visitor->GetMood();
    const EmotionCriticalState current = mood ? mood->GetCriticalState() : EmotionCriticalState::None;
    bool met = false;
    // A copy is walked because the loop writes to and erases from the map itself.
    const auto entries = m_visitorsInCriticalState;
    for (const auto& [state, candidate] : entries) {
        if (state == current) {
            // An entry whose visitor is gone passes to the reporting visitor; a living candidate
            // stays.
            if (!candidate.Get()) m_visitorsInCriticalState[state] = Engine::Ref<VisitorGeneric>(visitor);
            met = true;
        } else if (candidate.Get() == visitor) {
            // The visitor left that state.
            m_visitorsInCriticalState.erase(state);
        }
    }
    // Reached with no entry for this state yet. None is never tracked, so a visitor without a
    // critical state takes no place here.
    if (!met && IsTracked(current)) m_visitorsInCriticalState[current] = Engine::Ref<VisitorGeneric>(visitor);
}

void VisitorTracker::ClearVisitorFromTracks(VisitorGeneric* visitor) {
    if (!visitor) return;
    std::erase_if(m_visitorsInCriticalState, [visitor](const auto& entry) { return entry.second.Get() == visitor; });
    std::erase_if(m_moodVisitors, [visitor](const auto& entry) { return entry.second.Get() == visitor; });
    ClearVisitorOfVisitorsWithArrow(visitor);
}

void VisitorTracker::SetVisitorOfCriticalState(EmotionCriticalState state, VisitorGeneric* visitor) {
    m_visitorsInCriticalState[state] = Engine::Ref<VisitorGeneric>(visitor);
}

bool VisitorTracker::HaveVisitorOfCriticalState(EmotionCriticalState state) const {
    return GetVisitorInCriticalState(state) != nullptr;
}

VisitorGeneric* VisitorTracker::GetVisitorInCriticalState(EmotionCriticalState state) const {
    const auto it = m_visitorsInCriticalState.find(state);
    return it == m_visitorsInCriticalState.end() ? nullptr : it->second.Get();
}

VisitorGeneric* VisitorTracker::GetVisitorOfSpecifiedMood(MoodComponent component) const {
    const auto it = m_moodVisitors.find(component);
    return it == m_moodVisitors.end() ? nullptr : it->second.Get();
}

void VisitorTracker::AddVisitorWithArrowToTracker(VisitorGeneric* visitor) {
    if (visitor && !HaveVisitorWithArrow(visitor)) m_visitorWithArrowToTrack.emplace_back(visitor);
}

bool VisitorTracker::HaveVisitorWithArrow(VisitorGeneric* visitor) const {
    return visitor && std::any_of(m_visitorWithArrowToTrack.begin(), m_visitorWithArrowToTrack.end(),
                                  [visitor](const auto& ref) { return ref.Get() == visitor; });
}

void VisitorTracker::ClearVisitorOfVisitorsWithArrow(VisitorGeneric* visitor) {
    // Also drops entries whose visitor no longer exists, so the list does not gather dead
    // references.
    std::erase_if(m_visitorWithArrowToTrack,
                  [visitor](const auto& ref) { return !ref.Get() || ref.Get() == visitor; });
}

}  // namespace Bustlefield::Visitors

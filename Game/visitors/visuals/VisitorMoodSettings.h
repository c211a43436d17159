#pragma once
// The faces of a visitor's mood: one picture per calm mood stage, from glum
// to delighted, and one per critical state. The visitor panel shows them, and
// a ride's rider figures wear the face of the visitor on the seat.
#include <string>
#include <utility>
#include <vector>

#include "Game/types/EmotionCriticalState.h"

namespace Bustlefield::Visitors {

class VisitorMood;

struct VisitorMoodSettings {
    std::vector<std::string> m_moodVisuals;  // by mood stage
    std::vector<std::pair<EmotionCriticalState, std::string>> m_visitorCriticalSettings;

    // None (and a log line) for a state without a picture.
    std::string GetSpriteForCritical(EmotionCriticalState state) const;
    // The last stage's picture beyond the list.
    std::string GetSpriteForMood(int stage) const;
    // The face a mood shows now: its main critical state's, else its stage's; none without a mood.
    std::string FaceOf(const VisitorMood* mood) const;
    static const VisitorMoodSettings& Default();
};

}  // namespace Bustlefield::Visitors

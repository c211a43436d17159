/*
 * Picks the picture address for a visitor's face. FaceOf asks the mood for its critical state
 * first and uses the mood stage only without one, so a critical state hides the stage. Default
 * builds one shared table on first use, and the lookups only read the table they are called on.
 */
#include "Game/visitors/visuals/VisitorMoodSettings.h"

#include <algorithm>

#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

std::string VisitorMoodSettings::GetSpriteForCritical(EmotionCriticalState state) const {
    for (const auto& [s, visual] : m_visitorCriticalSettings)
        if (s == state) return visual;
    BFTLogger::LogWarning("can't find sprite for " + std::string(ToString(state)));
    return {};
}

std::string VisitorMoodSettings::GetSpriteForMood(int stage) const {
    // An empty list would give std::clamp an upper bound of -1, below its lower bound, which it
    // does not allow. With 5 pictures, stage 7 gives index 4 and stage -2 gives index 0.
    if (m_moodVisuals.empty()) return {};
    return m_moodVisuals[static_cast<size_t>(std::clamp(stage, 0, static_cast<int>(m_moodVisuals.size()) - 1))];
}

std::string VisitorMoodSettings::FaceOf(const VisitorMood* mood) const {
    if (!mood) return {};
    const EmotionCriticalState critical = mood->GetCriticalState();
    if (critical != EmotionCriticalState::None) return GetSpriteForCritical(critical);
    return GetSpriteForMood(mood->GetMoodStage());
}

const VisitorMoodSettings& VisitorMoodSettings::Default() {
    // The pictures table (Data/Pictures) draws these addresses: a face per mood
    // stage, from glum to delighted, and one per critical state.
    static const VisitorMoodSettings settings = [] {
        VisitorMoodSettings s;
        constexpr int kStages = 5;
        for (int stage = 0; stage < kStages; ++stage) s.m_moodVisuals.push_back("VisitorFaces/Stage" + std::to_string(stage));
        // The loop ends with Frozen, so a state numbered after it would have no picture here.
        for (int state = 1; state <= static_cast<int>(EmotionCriticalState::Frozen); ++state) {
            const auto critical = static_cast<EmotionCriticalState>(state);
            s.m_visitorCriticalSettings.emplace_back(critical, "VisitorFaces/" + std::string(ToString(critical)));
        }
        return s;
    }();
    return settings;
}

}  // namespace Bustlefield::Visitors

#pragma once
// What a building does to moods, per event, and the building's side of its aura.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Game/core/utilities/AddressTable.h"
#include "Game/types/EmotionEvent.h"
#include "Game/visitors/mood/MoodAffector.h"

namespace VModules::GameConfiguration::ConfigLoader { class Buildings; class Mascots; }

namespace Bustlefield::Visitors {

class EmotionManager;
class VisitorMood;

class BuildingMoodData {
public:
    using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;

    explicit BuildingMoodData(const EmotionManager* emotionManager) : m_emotionManager(emotionManager) {}

    void Init(const Buildings& configData, const MoodModuleStats* modulesInfo);
    void InitMascot(const std::vector<EmotionCriticalState>& mascotCriticalFilter);
    void InitTrophy();

    const MoodAffector* GetMoodAffector(EmotionEvent event) const;
    const MoodFilter& GetMoodFilter() const { return m_moodFilter; }
    const std::vector<MoodComponent>& GetMoodComponentsToDisplay() const { return m_moodComponentsToDisplay; }
    bool IsPassive() const { return m_isPassive; }
    bool ShowEmotionChangeEffect() const { return m_showEmotionChangeEffect; }

    // The visitor's mood is null when the visitor object is gone.
    void ApplyEventToVisitor(EmotionEvent event, VisitorMood* visitor, bool perSecond, float deltaTime,
                             bool isEffectFromDecoration, bool onlyUnlocked = false) const;
    void UpdateAffectors(const MoodModuleStats& modulesInfo);
    void UpdateModifiers(const MoodModuleStats& modulesInfo) { UpdateAffectors(modulesInfo); }
    void UpdateEmotionChangeEffect(const Buildings& configData);
    float TimeToGetAngry() const;
    void Dispose();

private:
    const EmotionManager* m_emotionManager;
    std::array<std::optional<MoodAffector>, EMOTION_EVENT_LENGTH> m_moodAffectors;
    MoodFilter m_moodFilter;
    std::vector<MoodComponent> m_moodComponentsToDisplay;
    bool m_isPassive = false;
    bool m_showEmotionChangeEffect = false;
};

class MoodController {
public:
    void Init(const BuildingMoodData* moodData) { m_moodData = moodData; }
    void SetIsPassive(bool flag) { m_passiveAura = flag; }
    void SetIsDecorationBuilding(bool flag) { m_isDecorationBuildingMoodController = flag; }

    void OnVisitorEnterTrigger(VisitorMood* visitor);
    void UpdateQueuedVisitorsMood(float deltaTime);
    void UpdateServiceVisitorMood(VisitorMood* visitor, float deltaTime);
    void OnVisitorServed(VisitorMood* visitor);
    void OnVisitorStopService(VisitorMood* visitor);
    void OnVisitorRejected(VisitorMood* visitor);
    void OnVisitorTriggerExit(VisitorMood* visitor);
    void OnVisitorTriggerStay(VisitorMood*) {}
    size_t GetWaitingAmount() const { return m_waitingVisitors.size(); }
    void Dispose();

private:
    void Remove(VisitorMood* visitor);
    // Whether the mood is surely not in the waiting list (false for null: it is searched for).
    bool Unlisted(const VisitorMood* visitor) const;
    // Takes `times` entries of the mood off its count.
    void Unlist(const VisitorMood* visitor, uint32_t times);
    void Apply(EmotionEvent event, VisitorMood* visitor, bool perSecond, float delta, bool decoration) const;

    const BuildingMoodData* m_moodData = nullptr;
    std::vector<VisitorMood*> m_waitingVisitors;
    // How often each mood stands in the list: most who leave an aura never
    // waited in it, and a wide aura's list is thousands long.
    Utilities::AddressTable m_listed;
    // The pass's copy of the waiting list, kept between steps so that no step allocates one.
    std::vector<VisitorMood*> m_passCopy;
    bool m_inPass = false;
    bool m_passiveAura = false;
    bool m_isDecorationBuildingMoodController = false;
};

}  // namespace Bustlefield::Visitors

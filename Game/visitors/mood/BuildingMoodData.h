#pragma once
// What a building does to moods, per event, and the building's side of its aura.
#include <array>
#include <cstdint>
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
    const EmotionManager* GetEmotionManager() const { return m_emotionManager; }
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
    size_t GetWaitingAmount() const { return m_waitingVisitors.size() - m_left; }
    // The moods waiting, in the order they came (a null one for each visitor that came without one).
    std::vector<VisitorMood*> WaitingVisitors() const;
    void Dispose();

private:
    void Remove(VisitorMood* visitor);
    // Whether the mood is surely not in the waiting list (false for null: it is searched for).
    bool Unlisted(const VisitorMood* visitor) const;
    // Takes the mood's first place in the list; false when it has none.
    bool TakeFirst(VisitorMood* visitor);
    void Leave(size_t place);
    // The next place of the mood from `from` on; the list's length when none.
    size_t NextPlace(const VisitorMood* visitor, size_t from) const;
    void CloseUpIfSparse();
    void Apply(EmotionEvent event, VisitorMood* visitor, bool perSecond, float delta, bool decoration) const;

    const BuildingMoodData* m_moodData = nullptr;
    // The moods in the order they came. A wide aura's list is thousands long
    // and most who leave it stood in it a while: a mood that leaves marks its
    // place as left, so no place moves (each step's pass walks the list in
    // place) and the list is closed up only once it is mostly marks.
    std::vector<uintptr_t> m_waitingVisitors;
    size_t m_left = 0;  // the places marked as left
    // Each listed mood's first place, with kLater when it stands later in the list too.
    Utilities::AddressTable m_listed;
    bool m_inPass = false;
    size_t m_passAt = 0, m_passEnd = 0;  // during a pass: its place and the list's length when it began
    unsigned long m_disposals = 0;       // a pass stops when the list is disposed of under it
    bool m_passiveAura = false;
    bool m_isDecorationBuildingMoodController = false;
};

}  // namespace Bustlefield::Visitors

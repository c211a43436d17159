#pragma once
// A row of stat items under a panel: each item is an emotion range with its
// change, or a plain stat value with its change, with the icon of its stat
// ("ModuleStatIconsList") or emotion. Items are made on demand, reused in
// order and hidden when a fill needs fewer, never destroyed. The upgrade
// panel fills one with the open module's one or two stats and another with a
// mascot's emotion effects and figures, or with a decoration's emotions.
//
//   bar->Init(emotionManager);
//   bar->Reset();
//   bar->AddGeneralStat(ModuleStat::EntryTicket, "", 2, 12, false);  // "12" and "+2"
//   bar->HideUnused();
//   bar->ForceRebuild();
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Game/types/ModuleStat.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"

namespace Engine::UI { class Text; class Image; }
namespace VModules::GameConfiguration::ConfigLoader { class Mascots; }
namespace Bustlefield::Visitors { class BuildingMoodData; class MoodAffector; }

namespace Bustlefield::Menu {

// One item: the icon and the text the item record composes.
class StatsBarItem : public Engine::Behaviour {
public:
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Text* m_text = nullptr;
    Visitors::EmotionItem m_item;
    std::string m_iconAddress;

    // Shows the record's text and the icon.
    void Show(const std::string& iconAddress);
    const std::string& Text() const { return m_item.m_text; }

    static StatsBarItem* Build(Engine::Transform* parent);
};

class StatsBar : public Engine::Behaviour {
public:
    using MascotsRow = VModules::GameConfiguration::ConfigLoader::Mascots;
    static constexpr const char* COLOR_STAT_BOOSTED = "<color=#FFC04EFF>";
    static constexpr const char* COLOR_STAT_DEFAULT = "<color=#FFFFFFFF>";
    // The icon of the clone figure (the mascots that clone visitors).
    std::string m_cloneSprite = "Sprites/ModuleStats/Clone";
    Engine::Transform* m_container = nullptr;  // the bar's own object when none
    std::vector<StatsBarItem*> m_items;
    bool m_adaptSize = false;
    float m_singleItemWidth = 0.f;
    float m_fullItemsWidth = 0.f;
    float m_itemWidth = 150.f;  // the layout's step between two items

    // Keeps the emotion manager; the next item stays where it was.
    // Keeps the emotion catalogue and takes the current park's icon set.
    void Init(const Visitors::EmotionManager* emotionManager) {
        m_emotionManager = emotionManager;
        m_visualSettings = &Visitors::ParkEmotionVisualSettings::ForCurrentPark(emotionManager);
    }
    void Reset() { m_itemIdx = 0; }
    int ItemCount() const { return m_itemIdx; }

    // One module stat: comfort seats and nausea show as the nausea emotion, fear as fear
    // (only where the current park has that emotion); any other stat as its plain value.
    void AddGeneralStat(ParkBuildings::ModuleStat stat, const std::string& statPostfix, int64_t additionalValue, int64_t statValue,
                        bool isStatValueBoosted);
    void AddStatEmotion(Visitors::MoodComponent component, float minValue, float maxValue, float minChange, float maxChange,
                        bool isBlocked);
    void AddNonEmotionStat(ParkBuildings::ModuleStat stat, int64_t value, int64_t increase, bool isPercent,
                           const std::string& postfix, bool isStatValueBoosted);
    void AddNonEmotionStat(const std::string& iconAddress, int64_t value, int64_t increase, bool isPercent,
                           const std::string& postfix, bool isStatValueBoosted);
    void SetupFromEmotionSummaryData(const std::vector<Visitors::EmotionData>* rows, float emotionBoost);
    // A building's emotions, from the first item.
    void InitFromBuildingData(const Visitors::BuildingMoodData* moodData, float emotionBoost);
    // A mascot's emotions and figures at its level, from the first item. A placed mascot
    // hands its own affector and blocked emotions; otherwise they come from the row.
    void InitMascot(const MascotsRow& row, int32_t mascotLevel, const Visitors::MoodAffector* placedAffector = nullptr,
                    const std::vector<Visitors::MoodComponent>* placedBlocked = nullptr);
    // The boost and served-items figures of a mascot row at its level.
    void AddNonEmotionStats(const MascotsRow& row, int32_t mascotLevel);
    static Visitors::MoodComponent GetEmotionFromStat(ParkBuildings::ModuleStat stat);
    static std::string IconOf(ParkBuildings::ModuleStat stat);

    void HideUnused();
    // Lays the shown items out side by side at once.
    void ForceRebuild();

    void Start() override { ForceRebuild(); }

    static StatsBar* Build(Engine::Transform* parent, const std::string& name);

private:
    StatsBarItem* GetNextItem();
    const Visitors::EmotionManager* m_emotionManager = nullptr;
    const Visitors::EmotionVisualSettings* m_visualSettings = nullptr;
    int m_itemIdx = 0;
};

}  // namespace Bustlefield::Menu

#pragma once
// The statistics rows of a selected building's panel: a pool of rows reused
// from the top on every refresh (module stats, the emotion ranges the building
// causes, the last visitor's waiting time).
//
//   stats->Reset();
//   stats->AddStat("Seats", ModuleStat::BusCapacity, "12", true);
//   stats->SetEmotionStats(moodData, boost);
//   stats->HideUnused();
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Game/types/ModuleStat.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"
#include "Game/types/TextColours.h"

namespace Engine::UI { class Text; class Image; }

namespace Bustlefield::Menu {

class IconTextElement : public Engine::Behaviour {
public:
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Text* m_text = nullptr;

    void SetText(const std::string& text);
    void SetTextID(const std::string& key);
    // A sprite address.
    void SetIcon(const std::string& sprite);
    void SetIconColor(Engine::Color color);
};

class StatContainer : public IconTextElement {
public:
    Engine::UI::Text* m_value = nullptr;
    Engine::Color m_sufficientColor = Engine::Color(0, 0, 0, 1);
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    Engine::Color m_mainIconColor = Engine::Color::White();
    Engine::GameObject* m_iconFace = nullptr;
    Engine::GameObject* m_sliderMaxWaitingTime = nullptr;  // its image fills by the waiting time
    Visitors::EmotionItem m_emotionItem;
    float m_sliderValue = 0.f;

    void SetValue(const std::string& value, bool isSufficient, bool isEmotion);
    void SetMaxWaitingTime(float value);
    // The range in the park's icon set: the component's icon beside it.
    void SetEmotion(const Visitors::EmotionManager* emotionManager, Visitors::MoodComponent component, int minValue,
                    int maxValue, const Visitors::EmotionVisualSettings* emotionVisualSettings);
};

// A row's emotion range after a boost: both ends rounded up to whole numbers.
struct EmotionRange {
    int minValue = 0;
    int maxValue = 0;
};
EmotionRange BoostedEmotionRange(float minValue, float maxValue, float boost);

class StatsInfoContainer : public Engine::Behaviour {
public:
    std::vector<StatContainer*> m_stats;
    // Makes one row under the container; the default builds icon, title and value.
    std::function<StatContainer*(Engine::Transform*)> m_statVisual;
    Engine::Transform* m_container = nullptr;
    float m_elementScale = 0.7f;
    int m_freeIndex = 0;
    const Visitors::EmotionManager* m_emotionManager = nullptr;
    const Visitors::EmotionVisualSettings* m_emotionVisualSettings = nullptr;  // the current park's

    void Construct(const Visitors::EmotionManager* emotionManager) { m_emotionManager = emotionManager; }
    // From the first row again, in the current park's icon set.
    void Reset() {
        m_freeIndex = 0;
        m_emotionVisualSettings = &Visitors::ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager);
    }
    void AddStat(const std::string& title, ParkBuildings::ModuleStat stat, const std::string& value, bool isSufficient);
    void SetEmotionStats(const Visitors::BuildingMoodData* moodData, float boostEmotion);
    void AddEmotion(const Visitors::EmotionData& emotionData, float boostEmotion);
    void HideUnused();

    // The default row: icon, title and value side by side.
    static StatContainer* BuildDefaultRow(Engine::Transform* parent);

private:
    StatContainer* NextRow();
};

}  // namespace Bustlefield::Menu

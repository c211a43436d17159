#pragma once
// The emotion catalogue: which mood components each park uses, the configuration row of
// each, which emotions the player has unlocked, the mood stages of faces, the decoration
// boost, the cold-movement steps and the emotion-to-emotion chains. Plus the summaries
// that condense affectors into display rows, and the texts of those rows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/config/ConfigParser.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/EmotionEvent.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; class Emotions; class Mascots; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace GameEvents { struct BuildingPlaced; struct ParkInitialised; struct MascotPlaced; struct PremiumBuildingInstalled; struct BoostEffectUpdatedEvent; }

namespace Bustlefield::Visitors {

class BuildingMoodData;
class VisitorMood;

// Where the catalogue finds a building's configuration row by id. The buildings
// catalogue can answer this once it is in place; until then the configuration does.
class IBuildingMoodRows {
public:
    virtual ~IBuildingMoodRows() = default;
    virtual const VModules::GameConfiguration::ConfigLoader::Buildings* GetBuilding(const std::string& id) const = 0;
};

// Reads building rows straight from the configuration sheet.
class ConfigBuildingMoodRows : public IBuildingMoodRows {
public:
    explicit ConfigBuildingMoodRows(const Config* config) : m_config(config) {}
    const VModules::GameConfiguration::ConfigLoader::Buildings* GetBuilding(const std::string& id) const override;

private:
    const Config* m_config;
};

// The saved list of unlocked emotions, in unlock order.
class IUnlockedEmotionsStore {
public:
    virtual ~IUnlockedEmotionsStore() = default;
    virtual std::vector<MoodComponent>& UnlockedEmotions() = 0;
};

// The unlock list kept in the player's save.
class PlayerUnlockedEmotions : public IUnlockedEmotionsStore {
public:
    explicit PlayerUnlockedEmotions(Progress::IPlayerService* player) : m_player(player) {}
    std::vector<MoodComponent>& UnlockedEmotions() override;

private:
    Progress::IPlayerService* m_player;
    std::vector<MoodComponent> m_fallback;  // without a player service: kept for the session only
};

struct EmotionData {
    MoodComponent component = MoodComponent::None;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    float nextMinValue = 0.0f;
    float nextMaxValue = 0.0f;
    bool isBlocked = false;
    bool IsEmpty() const { return minValue == 0.0f && maxValue == 0.0f && !isBlocked; }
    bool IsNextEmpty() const { return nextMinValue == 0.0f && nextMaxValue == 0.0f; }
};

class EmotionSummaryData {
public:
    void InitFromBuilding(const BuildingMoodData& moodData, const std::vector<EmotionEvent>& eventsToCount,
                          bool includeAll, bool onlyForUnlocks);
    void InitFromAffector(const MoodAffector& affector, const std::vector<MoodComponent>* componentsToList,
                          bool onlyForUnlocks);
    void InitFromAffectors(const std::vector<const MoodAffector*>& affectors,
                           const std::vector<MoodComponent>* componentsToList, bool onlyForUnlocks);
    bool IsEmpty() const { return m_emotionData.empty(); }
    const std::vector<EmotionData>& GetData() const { return m_emotionData; }
    void UpdateWithBlocked(const std::vector<MoodComponent>& components);
    void MergeWithData(const EmotionSummaryData& other);

private:
    std::vector<EmotionData> m_emotionData;
};

class EmotionManager {
public:
    using Emotions = VModules::GameConfiguration::ConfigLoader::Emotions;
    static constexpr int EMOTIONS_MAX_VALUE = 100;

    EmotionManager(const Config* config, const ParksSystem::ICurrentParkProvider* parks, IUnlockedEmotionsStore* unlocks,
                   const IBuildingMoodRows* buildings);

    // The game's own: unlocks kept in the player's save, building rows read from the configuration.
    static std::shared_ptr<EmotionManager> Create(const Config* config, const ParksSystem::ICurrentParkProvider* parks,
                                                  Progress::IPlayerService* player);

    // Context hooks: listens to the building, mascot and park events, then builds the catalogue.
    void Initialize();
    void Dispose();

    // Builds the catalogue from the configuration (once per service life).
    void Process();
    void Clear();
    bool Processed() const { return m_processed; }

    // The current park is set up: preinstalled buildings checked, starting unlocks, chains parsed.
    void OnParkInitialised(const std::vector<std::string>& preinstalledBuildingIds);
    // The current park's save is loaded: placed buildings and decorations are checked.
    void OnCurrentParkDataLoaded(const std::vector<std::string>& placedAttractionIds,
                                 const std::vector<std::string>& placedDecorationIds);

    const std::vector<MoodComponent>* GetEmotionsList() const { return GetEmotionsListForCurrentPark(); }
    const std::vector<MoodComponent>* GetEmotionsListForCurrentPark() const;
    const std::vector<MoodComponent>* GetEmotionsListForPark(const std::string& parkId) const;
    const std::vector<MoodComponent>& GetFullEmotionsList() const { return m_emotionList; }
    bool EmotionPresentInTheCurrentPark(MoodComponent component) const;
    bool IsPositiveEmotion(MoodComponent component) const;
    static bool IsRandom(MoodComponent component) { return component == MoodComponent::Random; }
    std::vector<MoodComponent> GetPositiveEmotionsList() const;
    std::string GetEmotionName(MoodComponent component) const;
    int GetPriority(EmotionCriticalState state) const { return GetPriority(GetComponentFromCriticalState(state)); }
    int GetPriority(MoodComponent component) const;
    MoodComponent GetComponentFromCriticalState(EmotionCriticalState state) const;
    EmotionCriticalState GetCriticalStateFromComponent(MoodComponent component) const;
    bool NeedToDisplayInVisitor(MoodComponent component) const;
    std::vector<MoodComponent> GetEmotionComponents(const std::vector<std::string>& names) const;
    static const std::vector<EmotionEvent>& GetAttractionEvents();
    static const std::vector<EmotionEvent>& GetIntendedAttractionEvents();
    std::string GetCurrentParkSettingsId() const;
    const Emotions* GetRow(MoodComponent component) const;

    bool IsEmotionUnlocked(MoodComponent component) const;
    void UnlockEmotion(MoodComponent component);
    void UnlockStartingEmotions();
    void CheckBuildingEmotions(const std::string& buildingId);
    void CheckBuildingEmotions(const BuildingMoodData& moodData);
    void CheckMascotEmotions(const VModules::GameConfiguration::ConfigLoader::Mascots& mascot);
    void CheckUnlockEmotions(const EmotionSummaryData& summary);
    int GetUnlockedVisibleEmotionsCount() const;
    void ResetUnlockedEmotions();

    void LoadEmotionAffector(const std::string& text, EmotionEvent event,
                             std::array<std::optional<MoodAffector>, EMOTION_EVENT_LENGTH>& slots,
                             const DataPlace& place = {}) const;
    void LoadEmotionAffectors();
    const MoodAffector* GetMoodAffector(MoodComponent component, EmotionEvent event) const;
    void ApplyMoodAffectors(MoodComponent component, EmotionEvent event, VisitorMood* mood, bool isPerSecond,
                            float timeDelta) const;

    std::optional<std::vector<EmotionData>> GetEmotionData(const BuildingMoodData* moodData) const;
    bool HaveEmotionsToShow(const BuildingMoodData* moodData) const { return GetEmotionData(moodData).has_value(); }
    int GetRangeIdFromMood(float value) const;
    float GetEmotionBoost(bool isDecoration) const { return isDecoration ? m_emotionBoost : 1.0f; }
    // A decoration-boost effect changed (trophies raise it).
    void SetEmotionBoost(float boost) { m_emotionBoost = boost; }
    float GetColdMovementCoefficient(float cold) const;
    const std::vector<int>& GetMoodStages() const { return m_moodStages; }

    // Turns a localization key into the player's language (identity until set).
    void SetTranslator(std::function<std::string(const std::string&)> translate) { m_translate = std::move(translate); }

private:
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnParkInitialisedEvent(const GameEvents::ParkInitialised& e);
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    // The decoration-effect trophies' factor becomes the decorations' emotion boost.
    void OnBoostEffectUpdated(const GameEvents::BoostEffectUpdatedEvent& e);
    void OnPremiumBuildingInstalled(const GameEvents::PremiumBuildingInstalled& e);
    void LogCatalogue() const;
    void OnPlayerCurrentParkDataLoaded(const std::string& parkId);
    void ProcessConfig();
    void SortEmotionList(std::vector<MoodComponent>& list) const;
    void SortAll();

    const Config* m_config;
    const ParksSystem::ICurrentParkProvider* m_parks;
    IUnlockedEmotionsStore* m_unlocks;
    const IBuildingMoodRows* m_buildings;
    bool m_processed = false;
    std::map<std::string, std::vector<MoodComponent>> m_emotionsListByPark;
    std::map<MoodComponent, const Emotions*> m_emotionsData;
    std::map<EmotionCriticalState, MoodComponent> m_criticals;
    std::optional<std::array<bool, MOOD_COMPONENT_LENGTH>> m_positiveEmotions;
    std::vector<MoodComponent> m_emotionList;
    std::vector<int> m_moodStages;
    float m_emotionBoost = 1.0f;
    float m_frozenMovementCoefficient = 0.0f;
    std::array<std::array<std::optional<MoodAffector>, EMOTION_EVENT_LENGTH>, MOOD_COMPONENT_LENGTH> m_emotionAffectors;
    std::array<bool, MOOD_COMPONENT_LENGTH> m_unlockedEmotions{};
    std::optional<Configs::ColdMovementSettings> m_coldMovementCoefficients;
    std::function<std::string(const std::string&)> m_translate;
    VEventManager::Subscriptions m_subscriptions;
    bool m_playerCurrentParkDataLoaded = false;
    Progress::IPlayerService* m_playerService = nullptr;
    // Keeps this service's place in the save's park-loaded notice while it is set up.
    std::shared_ptr<int> m_parkDataHook;
    std::unique_ptr<IUnlockedEmotionsStore> m_ownedUnlocks;
    std::unique_ptr<IBuildingMoodRows> m_ownedBuildings;
};

// One row of a building plate or stat bar: its text (value range and trend arrow).
class EmotionItem {
public:
    uint32_t m_upColor = 0x3FBF3FFF;    // RRGGBBAA
    uint32_t m_downColor = 0xDF3F3FFF;
    bool m_displayName = false;

    void Init(const EmotionManager* emotionManager, MoodComponent component, float minValue, float maxValue,
              bool hideArrows, float minIncrease, float maxIncrease, bool isBlocked, const std::string& postfix);
    void Init(const std::string& value, float minIncrease, float maxIncrease, bool isPercent, const std::string& postfix,
              bool isNegative);
    std::string GetArrowString(bool increase, bool isPositive) const;
    uint32_t GetColor(bool increase, bool isPositive) const { return increase == isPositive ? m_upColor : m_downColor; }

    MoodComponent component = MoodComponent::None;
    bool blocked = false;
    bool active = false;
    std::string m_text;
    std::string m_name;
};

// The rows of a summary, in order.
class EmotionPlate {
public:
    void Init(const EmotionManager* emotionManager, const EmotionSummaryData* summary);
    void AddEmotion(const EmotionManager* emotionManager, MoodComponent component, float minValue, float maxValue);
    const std::vector<EmotionItem>& Items() const { return m_precreatedItems; }
    size_t ActiveCount() const { return m_nextIdx; }

private:
    std::vector<EmotionItem> m_precreatedItems;
    size_t m_nextIdx = 0;
};

}  // namespace Bustlefield::Visitors

#pragma once
// The fireworks boost wheel: its items (a label and a whole-number boost),
// the factory that styles each item by the colour tier of its boost, and the
// wheel itself, which lays seven laps of the configured boosts on a strip,
// draws the result by weight from the lap before the last and slides the
// strip until that item stands under the pointer, then raises
// FireworksSpinner with it. The chosen item outlives the strip: the festival
// keeps it while the result popup shows it. Main thread.
//
//   spinner->RunSpinner(factory, config.FireworksBoosts(), laps, duration, impulse, savedBoost);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/config/FeatureRows.h"

class Config;
namespace Engine::Assets { class Prefab; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Engine::UI { class Text; class RectTransform; }

namespace Bustlefield::ParkFeatures {

using BoostRows = std::vector<VModules::GameConfiguration::ConfigLoader::FireworksBoosts>;

class FireworksFestivalSpinnerItem : public Engine::Behaviour {
public:
    Engine::UI::Text* m_boostLabel = nullptr;
    int32_t m_boost = 0;

    Engine::UI::Text* BoostLabel() const { return m_boostLabel; }
    int32_t Boost() const { return m_boost; }
    // Stores the boost and shows it as "x<boost>".
    void SetBoost(int32_t boost);

    // An item template of that colour (a tile with its label), at a fixed address per tier.
    static std::shared_ptr<const Engine::Assets::Prefab> Template(int tier, Engine::Color color);
    static constexpr float kWidth = 140.0f;
};

class FireworksBoostFactory : public Engine::DI::IDisposable {
public:
    using Templates = std::vector<std::shared_ptr<const Engine::Assets::Prefab>>;
    using InjectConstructor = Engine::DI::Constructor<Config*>;
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IDisposable>;

    explicit FireworksBoostFactory(Config* config);
    // A factory over given rows (tests, tools).
    explicit FireworksBoostFactory(BoostRows rows) : m_fireworksBoosts(std::move(rows)) {}

    void Setup(Templates templates) { m_spinnerItemPrefabs = std::move(templates); }
    // A new item of the boost's tier under parent, showing the boost; null without templates.
    FireworksFestivalSpinnerItem* CreateFestivalSpinnerItem(int32_t boost, Engine::Transform* parent) const;
    // The template index of the first row with that multiplier (its colour − 1); a random
    // template index when no row has it. -1 without templates.
    int GetColorTierForBoost(int32_t boost) const;
    void Dispose() override {
        m_spinnerItemPrefabs.clear();
        m_fireworksBoosts.clear();
    }
    const Templates& SpinnerItemPrefabs() const { return m_spinnerItemPrefabs; }

private:
    Templates m_spinnerItemPrefabs;
    BoostRows m_fireworksBoosts;
};

class FireworksFestivalSpinner : public Engine::Behaviour {
public:
    static constexpr float kPlacementRest = 0.5f;  // seconds between placing the strip and sliding it
    static constexpr float kEndRest = 0.5f;        // seconds the result stands before it is announced

    Engine::UI::RectTransform* m_spinnerRoot = nullptr;
    int m_limitCount = 7;  // laps in the strip; the result comes from the lap before the last
    std::vector<Engine::Ref<FireworksFestivalSpinnerItem>> m_items;
    Engine::Ref<FireworksFestivalSpinnerItem> m_fireworksFestivalSpinnerItem;
    BoostRows m_fireworksBoosts;
    std::vector<int32_t> m_fireworksBoostIncomeSpinnerList;
    float m_fireworksSpinnerDuration = 0;
    float m_fireworksSpinnerImpulse = 0;
    const FireworksBoostFactory* m_fireworksBoostFactory = nullptr;
    // Where the spin's sound goes (the popup's); silent without one.
    Sound::ISoundPlayer* m_sounds = nullptr;
    // The draw in [0, total): Engine::Random unless a test sets it.
    std::function<int32_t(int32_t total)> drawWeight;

    // Builds the strip and starts the spin (any running spin is dropped first). With a
    // result (a boost of the lap, drawn and saved by the launch) the wheel stops on it; with
    // 0 it draws one itself.
    void RunSpinner(const FireworksBoostFactory* factory, BoostRows boosts, std::vector<int32_t> lap, float duration,
                    float impulse, int32_t result = 0);
    // Stops the spin and drops the strip, the rows, the lap and the factory; the chosen item survives.
    void Clear();

    int32_t GetWeightForBoost(int32_t boost) const;
    int32_t GetSumWeightSpinner() const;
    // The first lap index whose running weight sum reaches the draw; 0 when none does.
    int GetIndexOfWeight(int32_t weight) const;
    // The strip index of the drawn item (or of the first item of the given result): a lap
    // index in the lap before the last.
    int GetRandomIndex() const;
    // The wheel's weighted draw over one lap, as GetRandomIndex makes it, as a boost (0 for
    // an empty lap): a launch draws its result with it before the wheel shows.
    static int32_t DrawBoost(const BoostRows& rows, const std::vector<int32_t>& lap,
                             const std::function<int32_t(int32_t total)>& draw = {});
    bool IsSpinning() const { return m_phase != Phase::Idle; }

    void Update() override;

private:
    enum class Phase { Idle, Placing, Resting, Moving, Ending };
    void GenerateItems();
    void ClearItems();
    void Place();
    Phase m_phase = Phase::Idle;
    float m_elapsed = 0;
    float m_fromX = 0;
    float m_toX = 0;
    int m_chosenIndex = -1;
    int32_t m_result = 0;
};

}  // namespace Bustlefield::ParkFeatures

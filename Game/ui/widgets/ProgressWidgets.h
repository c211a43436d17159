#pragma once
// Time and progress displays: the countdown text timed features bind to a
// date of the game clock, a plate of current and maximum time with its bar,
// the bars themselves, and the rarity tags.
//
//   timer->SetTimer(clock, offerEnd, true, 1.f);   // "<b>2</b>h <b>05</b>m", refreshed each second
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Time/DateTime.h"

class ShardsRaritySettings;
namespace Engine { class Transform; }
namespace Engine::UI { class Text; class RectTransform; class Image; }
namespace Bustlefield::Gacha { enum class Rarity : int32_t; }
namespace Bustlefield::Clock { class IServerTimerManager; }

namespace Bustlefield::UIWidgets {

// A countdown other parts of its object read: its target date and whether it runs.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual Engine::DateTime Timer() const = 0;
    virtual bool IsTimerActive() const = 0;
};

class TimerElement : public Engine::Behaviour, public ITimer {
public:
    Engine::UI::Text* m_text = nullptr;
    std::string m_descriptionStrId;  // a format with one placeholder; may be empty
    bool m_set = false;
    Engine::DateTime m_date;
    bool m_isUtcTime = true;
    float m_secondsUpdate = 1.f;
    bool m_useString = false;
    std::string m_descriptionStr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    float m_acumSecondsSinceLastUpdate = 0.f;

    void SetTimer(Clock::IServerTimerManager* serverTimerManager, Engine::DateTime date, bool isUtcTime, float secondsUpdate);
    // Stops counting; the last text stays.
    void StopTimer() { m_set = false; }
    Engine::DateTime Timer() const override { return m_date; }
    bool IsTimerActive() const override { return m_set; }
    // One frame of the given length.
    void Tick(float deltaSeconds);
    // Seconds left, never negative.
    double RemainingSeconds() const;

    void Awake() override;
    void Update() override;
    // While shown, a language change writes the countdown again at once (its units are words).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Write(double seconds);
    double m_shownSeconds = -1;  // the time last written; none yet
};

// A bar whose upper anchor follows the progress, clamped to its limits.
class ProgressElement : public Engine::Behaviour {
public:
    float m_minProgress = 0.f;
    float m_maxProgress = 1.f;
    float m_progress = 0.f;

    void SetProgress(float value);
    float Progress() const { return m_progress; }
    void Awake() override { SetProgress(m_progress); }
};

// A fill bar sized by a share of its width, with a percent text.
class RectProgressElement : public Engine::Behaviour {
public:
    float m_minWidth = 0.f;
    float m_maxWidth = 100.f;
    Engine::UI::RectTransform* fillBar = nullptr;
    Engine::UI::Text* progressText = nullptr;

    // An empty customProgress shows the share as a percentage ("25%").
    void SetProgress(float currentProgress, float maxProgress, const std::string& customProgress = "");
};

// A building's or mascot's shards within its level: "current/next" (or the
// max-level text), a fill whose upper anchor follows the share, and the
// rarity's card icon and colours.
//
//   shards->SetRarity(Gacha::Rarity::Rare);
//   shards->SetProgress(catalogue->GetShardsProgressionInLevel(id, held, park));
class ShardsProgressElement : public Engine::Behaviour {
public:
    Engine::UI::Text* m_shards = nullptr;
    Engine::GameObject* m_progressBar = nullptr;
    Engine::UI::Image* m_progressIcon = nullptr;
    std::shared_ptr<const ShardsRaritySettings> m_settings;  // the shared list when none is given
    bool m_isMascot = false;

    void SetRarity(Gacha::Rarity rarity);
    // Any record with the level-progress fields (currentShardsInLevel, shardsNextLevel, isMaxLevel).
    template <class ProgressData>
    void SetProgress(const ProgressData& progressData) {
        SetProgress(progressData.currentShardsInLevel, progressData.shardsNextLevel, progressData.isMaxLevel);
    }
    // With max 0 the fill keeps its last share.
    void SetProgress(int32_t currentShardsInLevel, int32_t maxShardsInLevel, bool isMaxLevel);
    float FillShare() const;
};

class TimePlate : public Engine::Behaviour {
public:
    Engine::UI::Text* m_currentTime = nullptr;
    Engine::UI::Text* m_maxTime = nullptr;
    ProgressElement* m_progress = nullptr;

    void SetValues(float seconds, float maxSeconds, const std::string& locKey);
};

enum class Rarity : int32_t { None = 0, Common = 1, Rare = 2, Epic = 3, Events = 4 };

class RarityElement : public Engine::Behaviour {
public:
    Rarity m_rarity = Rarity::None;
    Rarity GetRarity() const { return m_rarity; }
};

class RarityLevel : public RarityElement {
public:
    Engine::UI::Text* m_level = nullptr;
    void SetLevel(int level);
};

// The two lines of a timed HUD plate: a large value over its countdown, both
// at the top of the plate (the revenue boosters' and the fireworks' plates).
struct ValueOverCountdown {
    Engine::UI::Text* value = nullptr;
    TimerElement* countdown = nullptr;
};
ValueOverCountdown BuildValueOverCountdown(Engine::Transform* plate);

// "%g"-like text with up to seven significant digits (0.25 → "0.25", 100 → "100").
std::string GeneralNumber(double value);

// Registers the widgets above with the scene-file reader (Data/Scenes).
void RegisterProgressWidgetKinds();

}  // namespace Bustlefield::UIWidgets

#pragma once
// The rhythm mini-game of a running big show, on the park's interface: a
// sequence of notes to play, shown in slots; singing visitors carry notes; a
// tap on a visitor's note that matches the expected slot pays a little of the
// note reward through the visitor and moves on, a full sequence pays gold
// with the combo multiplier and lengthens the next one; a wrong tap breaks the
// sequence and resets the combo. After each win or loss the result shows for
// `m_resultPresentationTime` seconds and listening starts again.
//
// Idle until `StartMusicMinigame`, running until `ShowFinished`. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "Game/types/BigShowTypes.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/ParkEvents.h"

class Config;
namespace Engine::UI { class Text; class Image; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace GameEvents {
struct VisitorMusicalNotePressed; struct ShowFinished; struct MakeVisitorSing; struct MusicalNoteAppeared;
struct MusicalNoteDisappeared; struct ParkInitialised;
}

namespace Bustlefield::ParkFeatures {

class BigShow;
struct StartMusicMinigame;
struct SetShowTimer;

// A show's set of notes (one settings asset per show).
struct MusicalNotesSettings {
    std::string soundGroupName = "CastleNote";  // a sound id of the sound table
    Engine::Color doneColor{0.45f, 0.8f, 0.35f, 1};
    std::vector<MusicalNote> musicalNotes;
};

// One slot of the sequence on screen.
class MusicalNoteUIVisuals : public Engine::Behaviour {
public:
    enum class NoteStates : int32_t { Undone = 0, Done = 1, Current = 2, Incorrect = 3 };

    Engine::UI::Image* m_noteImage = nullptr;
    Engine::UI::Image* m_noteOutline = nullptr;
    Engine::GameObject* m_checkMark = nullptr;
    Engine::GameObject* m_cross = nullptr;

    NoteStates State() const { return state; }
    void SetState(NoteStates value);
    void SetMusicalNote(const MusicalNote& note, const MusicalNotesSettings* settings);
    const MusicalNote& Note() const { return m_musicalNote; }

private:
    const MusicalNotesSettings* m_musicalNotesSettings = nullptr;
    MusicalNote m_musicalNote;
    NoteStates state = NoteStates::Undone;
};

class MusicSequenceMinigame : public Engine::Behaviour, public Engine::DI::Injectable<MusicSequenceMinigame> {
public:
    // Built by the component itself when the level leaves them empty.
    Engine::GameObject* m_root = nullptr;
    Engine::UI::Text* m_showDurationTimer = nullptr;
    std::vector<MusicalNoteUIVisuals*> m_musicalNotesVisuals;
    Engine::UI::Text* m_comboText = nullptr;
    Engine::UI::Text* m_multiplierText = nullptr;
    Engine::UI::Text* m_rewardText = nullptr;
    Engine::UI::Text* m_resultText = nullptr;
    int m_slotsCount = 8;
    float m_resultPresentationTime = 1.0f;

    void Construct(Rewards::IRewardsManager* rewardsManager, Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                   Config* config, Progress::IPlayerService* playerService, Sound::ISoundPlayer* sounds = nullptr);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Re-arms listening with a fresh sequence state (the end of the win and lose presentation calls it).
    void CheckFromTheBeginning();
    void ResetCombo() { SetComboLevel(0); }
    int32_t NoteIndexChecked() const { return m_noteIndexChecked; }
    void SetNoteIndexChecked(int32_t value);
    int32_t ComboLevel() const { return m_currentComboLevel; }
    void SetComboLevel(int32_t level);
    // The show's time left, in the language on show.
    void WriteTimeLeft();
    float ComboMultiplier() const;
    float GetImprovementMultiplier() const;

    // Read by tests and views.
    const std::vector<MusicalNote>& Sequence() const { return m_musicalNotesSequence; }
    bool Running() const { return !m_enabledShowId.empty(); }
    const std::string& RunningShowId() const { return m_enabledShowId; }
    bool Listening() const { return m_listenNotes; }
    int32_t NotesShownOnSequence() const { return m_notesShownOnSequence; }
    int32_t MaxNotesOnSequence() const { return m_maxNotesOnSequence; }
    int32_t SequencesCompleted() const { return m_sequencesCompleted; }
    int32_t NotesAmongVisitors() const { return m_currentMusicalNotesAmongVisitors; }
    int32_t HigherCombo() const { return m_higherCombo; }
    bool EasyShow() const { return m_easyShow; }
    // The weighted draw of Algorithms 4 (public for tests).
    MusicalNote GetMusicalNoteBasedOnWeight() const;
    void UpdateNotesWeight(bool boostCurrentNote);

    // A show starts or resumes: its id, its row's starting and full sequence lengths, its notes.
    void StartSequence(const std::string& showId, int32_t startingNotes, int32_t maxNotes, const MusicalNotesSettings& settings,
                       bool easyShow);
    void OnStartMusicMinigame(const StartMusicMinigame& e);
    void OnSetShowTimer(const SetShowTimer& e);
    void OnVisitorMusicalNotePressed(const GameEvents::VisitorMusicalNotePressed& e);
    void OnShowFinished(const GameEvents::ShowFinished& e);
    void OnMakeVisitorSing(const GameEvents::MakeVisitorSing& e);
    void OnMusicalNoteAppeared(const GameEvents::MusicalNoteAppeared& e);
    void OnMusicalNoteDisappeared(const GameEvents::MusicalNoteDisappeared& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);

private:
    void BuildInterface();
    void GenerateMusicSequence();
    void GiveSlotsTheirNotes();
    void StepCompleted();
    void SequenceCompleted();
    void SequenceFailed();
    void ResetSequenceProgress();
    void GiveSequenceReward();
    void UnlockStep();
    void IncreaseCombo();
    void NotifyCurrentNote();
    void PlaySound(const std::string& id) const;
    Progress::ParkData* CurrentParkData() const;
    Engine::Routine ResultRoutine(bool won);
    Engine::Routine TimerRoutine();

    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Clock::IServerTimerManager* m_timerClock = nullptr;

    MusicalNotesSettings m_musicalNotesSettings;
    std::vector<MusicalNote> m_musicalNotesSequence;
    std::string m_enabledShowId;  // the running show; empty outside a show
    int32_t m_startingNotesOnSequence = 0;
    int32_t m_notesShownOnSequence = 0;
    int32_t m_maxNotesOnSequence = 0;
    int32_t m_sequencesCompleted = 0;
    int32_t m_currentMusicalNotesAmongVisitors = 0;
    int32_t m_noteIndexChecked = 0;
    bool m_listenNotes = false;
    bool m_easyShow = false;
    int32_t m_currentComboLevel = 0;
    int32_t m_currentMultiplierApplied = 0;
    int32_t m_higherCombo = 0;
    Engine::DateTime m_showFinishDate;
    Engine::RoutineHandle m_timerRoutine;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkFeatures

/*
 * Runs a tap-the-notes sequence driven by events. StartSequence picks and shuffles notes, fills
 * the slots and arms listening; requests to sing draw weighted notes for visitors; a tap is
 * compared with the note at m_noteIndexChecked. A match goes through StepCompleted and, at the end
 * of the shown part, SequenceCompleted; a mismatch goes to SequenceFailed. Both endings switch
 * m_listenNotes off and leave it to ResultRoutine to call CheckFromTheBeginning, which switches it
 * on again. A non-empty m_enabledShowId marks a running show, so it is set before the steps that
 * ask Running().
 */
#include "Game/park_features/bigshow/MusicSequenceMinigame.h"

#include <algorithm>
#include <sstream>

#include "Engine/Core/Random.h"
#include "Engine/UI/UI.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/core/utilities/Extensions.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/park_features/bigshow/BigShowConstants.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/services/localization/Localization.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::ParkFeatures {

using NoteStates = MusicalNoteUIVisuals::NoteStates;

namespace {
constexpr const char* kTag = "BigShow";

// Searches from the start again after each replacement, so the value must not contain "{0}" itself
// or the loop would not end; the callers here pass number texts. A format without the mark comes
// back unchanged.
std::string FormatWith(std::string format, const std::string& value) {
    for (size_t at; (at = format.find("{0}")) != std::string::npos;) format.replace(at, 3, value);
    return format;
}

// The float's shortest text, as the multiplier label shows it ("1.5", "2").
std::string DefaultText(float value) {
    // A stream drops trailing zeros that std::to_string would keep: 1.5 gives "1.5" here and
    // "1.500000" there.
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// ---- a slot ----

void MusicalNoteUIVisuals::SetState(NoteStates value) {
    // A repeated state changes nothing, so marks, tint and scale must already agree with the state
    // a slot starts in. That is why BuildInterface creates both marks hidden: a new slot is
    // Undone, and a first SetState(Undone) stops here.
    if (state == value) return;
    state = value;
    if (m_checkMark) m_checkMark->SetActive(value == NoteStates::Done);
    if (m_cross) m_cross->SetActive(value == NoteStates::Incorrect);
    const bool tinted = value == NoteStates::Done || value == NoteStates::Incorrect;
    const Engine::Color tint = tinted && m_musicalNotesSettings ? m_musicalNotesSettings->doneColor : Engine::Color::White();
    if (m_noteImage) m_noteImage->color = tint;
    if (m_noteOutline) m_noteOutline->color = tint;
    // The current note stands out by size (its clip); the others idle.
    transform()->SetLocalScale(value == NoteStates::Current ? Engine::Vector3{1.2f, 1.2f, 1} : Engine::Vector3{1, 1, 1});
}

// Copies the note but keeps only the address of the settings, which must stay alive as long as the
// slot uses them. The mini-game passes its own m_musicalNotesSettings member, so a new show
// replaces the contents while the address stays good. The state is left alone: a slot may change
// its note while it still shows Done or Incorrect.
void MusicalNoteUIVisuals::SetMusicalNote(const MusicalNote& note, const MusicalNotesSettings* settings) {
    m_musicalNote = note;
    m_musicalNotesSettings = settings;
    if (m_noteImage) m_noteImage->sprite = note.sprite;
    if (m_noteOutline) m_noteOutline->sprite = note.outlineSprite;
}

// ---- the mini-game ----

void MusicSequenceMinigame::Construct(Rewards::IRewardsManager* rewardsManager,
                                      Currencies::IPlayerCurrencyManager* playerCurrencyManager, Config* config,
                                      Progress::IPlayerService* playerService, Sound::ISoundPlayer* sounds) {
    // Plain pointers, not owned. Their users check them first, so a missing service only drops its
    // effect: without a config the combo multiplier is 1, without sounds nothing plays.
    m_rewardsManager = rewardsManager;
    m_sounds = sounds;
    m_playerCurrencyManager = playerCurrencyManager;
    m_config = config;
    m_playerService = playerService;
}

void MusicSequenceMinigame::Awake() {
    // A root set by the level is kept, otherwise the interface is built here. Either way it stays
    // hidden until StartSequence shows it.
    if (!m_root) BuildInterface();
    if (m_root) m_root->SetActive(false);
}

void MusicSequenceMinigame::BuildInterface() {
    // A band at the top of the screen: the time left, the slots, the combo and its multiplier.
    using Engine::UI::CreateUIObject;
    m_root = CreateUIObject("MiniGame", transform());
    auto* rootRect = m_root->GetComponent<Engine::UI::RectTransform>();
    rootRect->anchorMin = {0.5f, 1};
    rootRect->anchorMax = {0.5f, 1};
    rootRect->pivot = {0.5f, 1};
    rootRect->anchoredPosition = {0, -260};
    rootRect->sizeDelta = {1000, 300};
    auto* plate = m_root->AddComponent<Engine::UI::Image>();
    plate->color = Engine::Color(0.12f, 0.08f, 0.25f, 0.75f);
    plate->raycastTarget = false;
    auto text = [&](const std::string& name, Engine::Vector2 at, int size) {
        auto* go = CreateUIObject(name, m_root->transform());
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = {480, 60};
        auto* t = go->AddComponent<Engine::UI::Text>();
        t->fontSize = size;
        return t;
    };
    m_showDurationTimer = text("Timer", {0, 110}, 40);
    m_comboText = text("Combo", {-250, -110}, 40);
    m_multiplierText = text("Multiplier", {250, -110}, 40);
    m_rewardText = text("Reward", {0, -110}, 44);
    m_rewardText->color = Engine::Color(1, 0.85f, 0.2f, 1);
    // The reward and result labels start hidden. GiveSequenceReward and ResultRoutine show them,
    // and the end of the presentation hides both again.
    m_rewardText->gameObject()->SetActive(false);
    m_resultText = text("Result", {0, 170}, 48);
    m_resultText->gameObject()->SetActive(false);

    const float step = 110;
    // Centres the row on the band: with 8 slots, left is -110 * 7 / 2 = -385 and the last slot
    // lands at +385. Counting the 96 wide slots, the row takes 866 of the band's 1000 units; ten
    // slots would need 1086, so a larger count also needs a smaller step or a wider band.
    const float left = -step * (static_cast<float>(m_slotsCount) - 1) / 2;
    for (int i = 0; i < m_slotsCount; ++i) {
        auto* slot = CreateUIObject("Slot " + std::to_string(i + 1), m_root->transform());
        auto* rect = slot->GetComponent<Engine::UI::RectTransform>();
        rect->anchoredPosition = {left + step * static_cast<float>(i), 0};
        rect->sizeDelta = {96, 96};
        auto* outline = slot->AddComponent<Engine::UI::Image>();
        outline->raycastTarget = false;
        auto* noteObject = CreateUIObject("Note", slot->transform());
        noteObject->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {80, 80};
        auto* note = noteObject->AddComponent<Engine::UI::Image>();
        note->raycastTarget = false;
        auto mark = [&](const std::string& name, const std::string& glyph) {
            auto* go = CreateUIObject(name, slot->transform());
            auto* r = go->GetComponent<Engine::UI::RectTransform>();
            r->anchoredPosition = {30, -30};
            r->sizeDelta = {44, 44};
            auto* image = go->AddComponent<Engine::UI::Image>();
            image->sprite = glyph;
            image->raycastTarget = false;
            go->SetActive(false);
            return go;
        };
        auto* visuals = slot->AddComponent<MusicalNoteUIVisuals>();
        visuals->m_noteOutline = outline;
        visuals->m_noteImage = note;
        visuals->m_checkMark = mark("Check", "Glyphs/2705");
        visuals->m_cross = mark("Cross", "Glyphs/274C");
        // The position in this vector is the position in the sequence: slot i shows
        // m_musicalNotesSequence[i], and the other methods index both with the same number.
        m_musicalNotesVisuals.push_back(visuals);
    }
}

void MusicSequenceMinigame::OnEnable() {
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnVisitorMusicalNotePressed);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnStartMusicMinigame);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnSetShowTimer);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnShowFinished);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnMakeVisitorSing);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnMusicalNoteAppeared);
    // The combo, the multiplier and the countdown are words too: written again at a language change.
    auto rewrite = [this] {
        if (!m_root) return;
        SetComboLevel(m_currentComboLevel);
        WriteTimeLeft();
    };
    rewrite();  // hidden a while: a language change may have passed meanwhile
    // Registered with this object as the key, which OnDisable uses to remove it. The lambda holds
    // a raw pointer to the component, so the two calls must stay paired.
    VModules::Localization::Localization::AddLanguageChangedListener(this, rewrite);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnMusicalNoteDisappeared);
    m_subscriptions.Listen(this, &MusicSequenceMinigame::OnParkInitialised);
}

void MusicSequenceMinigame::OnDisable() {
    m_subscriptions.Clear();
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
}

Progress::ParkData* MusicSequenceMinigame::CurrentParkData() const {
    // Null while the player data is not loaded or no park is current. The pointer is borrowed from
    // the progress, so callers ask for it again at each use instead of keeping it.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

void MusicSequenceMinigame::PlaySound(const std::string& id) const {
    if (m_sounds) m_sounds->PlaySound(id);
}

float MusicSequenceMinigame::ComboMultiplier() const {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Besides giving the neutral factor, this keeps the clamp below valid: an empty table would
    // make its upper bound -1.
    if (!settings || settings->bigShowComboMultipliers.empty()) return 1.f;
    const auto& list = settings->bigShowComboMultipliers;
    return list[static_cast<size_t>(std::clamp<int32_t>(m_currentMultiplierApplied, 0, static_cast<int32_t>(list.size()) - 1))];
}

float MusicSequenceMinigame::GetImprovementMultiplier() const {
    const auto* park = CurrentParkData();
    // The park keeps one value per show id. A missing park, table or entry gives 1, and so does a
    // value below 1, so an improvement can raise a payout but not lower it.
    const float* value = park && park->bigShowMultiplier ? park->bigShowMultiplier->TryGet(m_enabledShowId) : nullptr;
    return value && *value >= 1.f ? *value : 1.f;
}

void MusicSequenceMinigame::OnStartMusicMinigame(const StartMusicMinigame& e) {
    if (!e.bigShow) return;
    StartSequence(e.bigShow->Id(), e.bigShow->BigShowStartingNotes(), e.bigShow->BigShowMaxNotes(),
                  e.musicalNotesSettings ? *e.musicalNotesSettings : MusicalNotesSettings{}, e.easyShow);
}

void MusicSequenceMinigame::StartSequence(const std::string& showId, int32_t startingNotes, int32_t maxNotes,
                                          const MusicalNotesSettings& settings, bool easyShow) {
    // The id doubles as the running flag, so a show without one cannot be started.
    if (showId.empty()) return;
    m_enabledShowId = showId;
    m_musicalNotesSettings = settings;
    m_higherCombo = 0;
    m_easyShow = easyShow;
    // The best combo is counted per show: the local record and the park's copy both restart at 0.
    if (auto* park = CurrentParkData()) park->bigShowTotalCombos = 0;
    m_startingNotesOnSequence = startingNotes;
    m_notesShownOnSequence = startingNotes;
    m_maxNotesOnSequence = maxNotes;
    m_sequencesCompleted = 0;
    // The sequence is set up whichever park is open; only the visibility of the interface depends
    // on it being the main one.
    const bool inMain = m_playerService && m_playerService->IsPlayerDataLoaded() &&
                        m_playerService->Progress().currentParkId.value_or("") == BigShowConstants::MAIN_PARK_ID;
    if (m_root) m_root->SetActive(inMain);
    if (static_cast<int32_t>(m_musicalNotesSettings.musicalNotes.size()) < m_maxNotesOnSequence ||
        static_cast<int32_t>(m_musicalNotesVisuals.size()) < m_maxNotesOnSequence) {
        BFTLogger::LogError("the show \"" + m_enabledShowId + "\" wants " + std::to_string(m_maxNotesOnSequence) +
                                " notes; its set or the slots hold fewer, the sequence is shortened", kTag);
        // Notes and slots are indexed together, so the length is cut to the smaller of the two: a
        // show that wants 8 with 6 notes and 8 slots gets 6. This must come before
        // GenerateMusicSequence, whose resize would otherwise pad the sequence with blank notes.
        m_maxNotesOnSequence = static_cast<int32_t>(
            std::min(m_musicalNotesSettings.musicalNotes.size(), m_musicalNotesVisuals.size()));
    }
    m_notesShownOnSequence = std::clamp(m_notesShownOnSequence, 0, m_maxNotesOnSequence);
    GenerateMusicSequence();
    SetComboLevel(0);
    CheckFromTheBeginning();
    BFTLogger::Log("the music sequence of \"" + m_enabledShowId + "\" starts with " +
                       std::to_string(m_notesShownOnSequence) + " of " + std::to_string(m_maxNotesOnSequence) + " notes",
                   kTag);
}

void MusicSequenceMinigame::GenerateMusicSequence() {
    // Works on a copy so that the show's set stays whole. The shuffle comes before the cut, which
    // makes the choice of notes random too: with a set of 12 and a length of 8, a different four
    // may be left out at each start.
    std::vector<MusicalNote> notes = m_musicalNotesSettings.musicalNotes;
    Utilities::Extensions::Shuffle(notes);
    notes.resize(static_cast<size_t>(std::max(0, m_maxNotesOnSequence)));
    m_musicalNotesSequence = std::move(notes);
    Utilities::Extensions::Shuffle(m_musicalNotesSequence);
    GiveSlotsTheirNotes();
    ResetSequenceProgress();
    // Slots past the shown count already hold their notes and are merely hidden, so a longer
    // sequence later only has to reveal them.
    for (size_t i = 0; i < m_musicalNotesVisuals.size(); ++i)
        if (m_musicalNotesVisuals[i]) m_musicalNotesVisuals[i]->gameObject()->SetActive(static_cast<int32_t>(i) < m_notesShownOnSequence);
    NotifyCurrentNote();
}

void MusicSequenceMinigame::GiveSlotsTheirNotes() {
    for (size_t i = 0; i < m_musicalNotesSequence.size() && i < m_musicalNotesVisuals.size(); ++i)
        if (m_musicalNotesVisuals[i]) m_musicalNotesVisuals[i]->SetMusicalNote(m_musicalNotesSequence[i], &m_musicalNotesSettings);
}

void MusicSequenceMinigame::CheckFromTheBeginning() {
    // Outside a show nothing may be armed, since there is no sequence to compare a tap with.
    if (!Running()) return;
    m_noteIndexChecked = 0;
    UpdateNotesWeight(true);
    for (size_t i = 0; i < m_musicalNotesSequence.size() && i < m_musicalNotesVisuals.size(); ++i) {
        auto* slot = m_musicalNotesVisuals[i];
        if (!slot) continue;
        slot->SetState(NoteStates::Undone);
        // A length changed by UnlockStep or ResetSequenceProgress becomes visible here, after the
        // result presentation, not at the moment it changes.
        slot->gameObject()->SetActive(static_cast<int32_t>(i) < m_notesShownOnSequence);
    }
    // Slot 0 is marked directly because NotifyCurrentNote returns early at the last index, which
    // in a sequence of one note is already index 0.
    if (!m_musicalNotesVisuals.empty() && m_musicalNotesVisuals[0] && m_maxNotesOnSequence > 0)
        m_musicalNotesVisuals[0]->SetState(NoteStates::Current);
    NotifyCurrentNote();
    m_listenNotes = true;
    if (m_resultText) m_resultText->gameObject()->SetActive(false);
}

void MusicSequenceMinigame::SetNoteIndexChecked(int32_t value) {
    // Capped at the top only. With an empty sequence the cap itself is -1, which is why the code
    // that reads the index as a position takes max(0, index) first.
    m_noteIndexChecked = std::min(value, m_maxNotesOnSequence - 1);
    UpdateNotesWeight(true);
    NotifyCurrentNote();
}

void MusicSequenceMinigame::UpdateNotesWeight(bool boostCurrentNote) {
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    if (!s) return;
    // Sorts the notes into three classes. With 3 notes shown, index 1 expected and the boost on,
    // note 1 gets the current weight, notes 0 and 2 the on-sequence weight, and the rest the
    // default weight, or 0 in an easy show. The weights sit in the sequence entries and travel
    // with them in a shuffle, so they have to be computed again after the order, the index or the
    // shown count changes.
    for (size_t i = 0; i < m_musicalNotesSequence.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        int32_t weight;
        if (index < m_notesShownOnSequence) {
            const bool current = index == m_noteIndexChecked && boostCurrentNote;
            weight = m_easyShow ? (current ? s->firstTimeNoteCurrentWeight : s->firstTimeNoteOnSequenceWeight)
                                : (current ? s->noteCurrentWeight : s->noteOnSequenceWeight);
        } else {
            weight = m_easyShow ? 0 : s->noteDefaultWeight;
        }
        m_musicalNotesSequence[i].weight = weight;
    }
}

MusicalNote MusicSequenceMinigame::GetMusicalNoteBasedOnWeight() const {
    if (m_musicalNotesSequence.empty()) return {};
    int32_t total = 0;
    for (const auto& note : m_musicalNotesSequence) total += note.weight;
    int32_t r = total > 0 ? Engine::Random::Range(0, total) : 0;
    // Walks the notes and subtracts weights until the draw falls below zero. With weights 5, 1, 1
    // a draw of 0 to 4 picks the first note, 5 the second and 6 the third. A note of weight 0
    // cannot push the draw below zero, so it is passed over.
    for (const auto& note : m_musicalNotesSequence) {
        r -= note.weight;
        if (r < 0) return note;
    }
    // Reached when all weights are zero: the draw stays at 0 and the first note stands in.
    return m_musicalNotesSequence.front();
}

void MusicSequenceMinigame::OnMakeVisitorSing(const GameEvents::MakeVisitorSing& e) {
    if (!e.visitor || m_musicalNotesSequence.empty()) return;
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    // The cap limits how many notes are out among visitors at once. Without settings there is no
    // cap.
    if (s && m_currentMusicalNotesAmongVisitors >= s->bigShowVisitorsMaximumNotes) return;
    const MusicalNote note = GetMusicalNoteBasedOnWeight();
    e.visitor->SetMusicalNoteObject(note);
    // This component listens to the event as well: OnMusicalNoteAppeared adds to the count that
    // the cap above reads, so the count must not be raised here too.
    VEventManager::EventManager::Instance().Raise(GameEvents::MusicalNoteAppeared{.type = note.type});
}

void MusicSequenceMinigame::OnMusicalNoteAppeared(const GameEvents::MusicalNoteAppeared& e) {
    // Every appearance counts, whatever its type. The boost dropped below comes back with the next
    // UpdateNotesWeight(true), for example when a step is completed or the sequence restarts.
    ++m_currentMusicalNotesAmongVisitors;
    const auto expected = static_cast<size_t>(std::max(0, m_noteIndexChecked));
    // One copy of the expected note is on show: stop favouring it.
    if (expected < m_musicalNotesSequence.size() && m_musicalNotesSequence[expected].type == e.type) UpdateNotesWeight(false);
}

void MusicSequenceMinigame::OnMusicalNoteDisappeared(const GameEvents::MusicalNoteDisappeared&) {
    // Held at zero because OnShowFinished resets the count, and a note may still disappear after
    // that.
    m_currentMusicalNotesAmongVisitors = std::max(0, m_currentMusicalNotesAmongVisitors - 1);
}

void MusicSequenceMinigame::OnVisitorMusicalNotePressed(const GameEvents::VisitorMusicalNotePressed& e) {
    // Played before the listening check, so a tap during the win or lose presentation still sounds
    // but is not judged.
    PlaySound(m_musicalNotesSettings.soundGroupName);
    if (!m_listenNotes) return;
    const auto expected = static_cast<size_t>(std::max(0, m_noteIndexChecked));
    // Compares types, not visitors: any singer carrying the expected type will do. An index
    // outside the sequence counts as a wrong tap, which also keeps the lookup in range.
    if (expected >= m_musicalNotesSequence.size() || e.musicalNote.type != m_musicalNotesSequence[expected].type) {
        SequenceFailed();
        return;
    }
    // The note reward, paid by the singer.
    const auto reward = m_rewardsManager
                            ? m_rewardsManager->GetReward(m_enabledShowId + BigShowConstants::BIG_SHOW_NOTE_TAPPED_REWARD_ENDING)
                            : nullptr;
    if (reward && reward->Currency && e.visitor) {
        const int64_t amount = reward->GetCurrency(*reward->Currency);
        // The cast drops the fraction: an amount of 5 with a combo multiplier of 1.5 and no
        // improvement pays 7, not 7.5.
        int64_t value = static_cast<int32_t>(GetImprovementMultiplier() * (ComboMultiplier() * static_cast<float>(amount)));
        e.visitor->PlayMusicalNoteCoinAnimation(*reward->Currency, value, m_enabledShowId);
    } else if (!reward) {
        BFTLogger::LogError("no note reward \"" + m_enabledShowId + BigShowConstants::BIG_SHOW_NOTE_TAPPED_REWARD_ENDING + "\"", kTag);
    }
    // The step counts even when no reward was found or paid, so a gap in the reward table does not
    // block the sequence.
    StepCompleted();
}

void MusicSequenceMinigame::StepCompleted() {
    const auto expected = static_cast<size_t>(std::max(0, m_noteIndexChecked));
    if (expected < m_musicalNotesVisuals.size() && m_musicalNotesVisuals[expected])
        m_musicalNotesVisuals[expected]->SetState(NoteStates::Done);
    // Raised before the index moves, with numbers that start at 1: the third note of the second
    // sequence reports sequence 2, note 3.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::BigShowMiniGameNotePressedEvent{.sequenceNumber = m_sequencesCompleted + 1,
                                                    .sequenceMaxNotes = m_notesShownOnSequence,
                                                    .sequenceCurrentNotes = m_noteIndexChecked + 1});
    // The unclamped value is kept for the completion test. With 8 of 8 notes shown, the last tap
    // gives next = 8 while the stored index stays at 7; testing the stored index would never end
    // the sequence.
    const int32_t next = m_noteIndexChecked + 1;
    m_noteIndexChecked = std::min(next, m_maxNotesOnSequence - 1);
    UpdateNotesWeight(true);
    NotifyCurrentNote();
    if (next >= m_notesShownOnSequence) SequenceCompleted();
}

void MusicSequenceMinigame::SequenceCompleted() {
    m_listenNotes = false;
    PlaySound(BigShowConstants::BIG_SHOW_WIN_SOUND_ID);
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    if (s && s->bigShowShuffleSequenceOnUpdate) {
        Utilities::Extensions::Shuffle(m_musicalNotesSequence);
        GiveSlotsTheirNotes();
    }
    // The order matters: the reward is paid with the multiplier of the combo reached so far, and
    // only then does the combo grow. The first sequence of a show therefore pays at level 0.
    GiveSequenceReward();
    UnlockStep();
    IncreaseCombo();
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResultRoutine(true));
}

void MusicSequenceMinigame::SequenceFailed() {
    m_listenNotes = false;
    for (size_t i = 0; i < m_musicalNotesSequence.size() && i < m_musicalNotesVisuals.size(); ++i)
        if (m_musicalNotesVisuals[i]) m_musicalNotesVisuals[i]->SetState(NoteStates::Incorrect);
    PlaySound(BigShowConstants::BIG_SHOW_LOSE_SOUND_ID);
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    if (s && s->bigShowShuffleSequenceOnUpdate) {
        Utilities::Extensions::Shuffle(m_musicalNotesSequence);
        GiveSlotsTheirNotes();
    }
    // Takes the length back to the start when growing sequences are enabled. The index is not
    // touched here; CheckFromTheBeginning resets it after the presentation.
    ResetSequenceProgress();
    SetComboLevel(0);
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResultRoutine(false));
}

Engine::Routine MusicSequenceMinigame::ResultRoutine(bool won) {
    // The win or lose presentation; listening starts again when it ends.
    if (m_resultText) {
        m_resultText->SetText(Tr(won ? TextKeys::BIG_SHOW_SEQUENCE_WIN : TextKeys::BIG_SHOW_SEQUENCE_LOSE));
        m_resultText->gameObject()->SetActive(true);
    }
    // m_listenNotes is false during this wait. The reward label, shown only for a win, is hidden
    // here, and the result label by CheckFromTheBeginning.
    co_await Engine::Wait::Seconds(m_resultPresentationTime);
    if (m_rewardText) m_rewardText->gameObject()->SetActive(false);
    CheckFromTheBeginning();
}

void MusicSequenceMinigame::ResetSequenceProgress() {
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    // Without the growing-sequence setting the length never changed, so only the combo is reset
    // and the completed count runs on.
    if (Running() && s && s->bigShowIncreaseSequence) {
        m_notesShownOnSequence = std::min(m_startingNotesOnSequence, m_maxNotesOnSequence);
        m_sequencesCompleted = 0;
    }
    SetComboLevel(0);
}

void MusicSequenceMinigame::GiveSequenceReward() {
    if (!Running() || !m_rewardsManager) return;
    const auto reward = m_rewardsManager->GetReward(m_enabledShowId + BigShowConstants::BIG_SHOW_SEQUENCE_REWARD_ENDING);
    if (!reward) {
        BFTLogger::LogError("no sequence reward \"" + m_enabledShowId + BigShowConstants::BIG_SHOW_SEQUENCE_REWARD_ENDING + "\"", kTag);
        return;
    }
    const int64_t amount = reward->GetCurrency(Currencies::Currency::Gold);
    // Truncated like the note reward, but into 64 bits: 100 gold with both multipliers at 1.5 pays
    // 225.
    const auto value = static_cast<int64_t>(ComboMultiplier() * static_cast<float>(amount) * GetImprovementMultiplier());
    if (m_playerCurrencyManager)
        m_playerCurrencyManager->ChangeCurrencyValue(Currencies::Currency::Gold, value, Currencies::CurrencyReason::BigShowSequence);
    if (m_rewardText) {
        m_rewardText->SetText(NumbersFormatter::ToKMB(value));
        m_rewardText->gameObject()->SetActive(true);
    }
    if (auto* park = CurrentParkData()) park->bigShowTotalCurrency += value;
    BFTLogger::Log("a completed sequence of \"" + m_enabledShowId + "\" pays " + std::to_string(value) + " gold", kTag);
}

void MusicSequenceMinigame::UnlockStep() {
    ++m_sequencesCompleted;
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    // Grows by one note up to the full length: starting at 3 with a maximum of 5, the sequences
    // run 3, 4, 5, 5.
    if (Running() && s && s->bigShowIncreaseSequence) m_notesShownOnSequence = std::min(m_notesShownOnSequence + 1, m_maxNotesOnSequence);
}

void MusicSequenceMinigame::IncreaseCombo() {
    SetComboLevel(m_currentComboLevel + 1);
    // Only a new record reaches the park data, so a broken combo does not lower the stored best.
    if (m_currentComboLevel > m_higherCombo) {
        m_higherCombo = m_currentComboLevel;
        if (auto* park = CurrentParkData()) park->bigShowTotalCombos = m_higherCombo;
    }
}

void MusicSequenceMinigame::NotifyCurrentNote() {
    // Leaves the last index alone. StepCompleted clamps the index there, and without this return
    // the slot it has just marked Done would turn back to Current.
    if (m_noteIndexChecked >= m_maxNotesOnSequence - 1) return;
    const auto index = static_cast<size_t>(std::max(0, m_noteIndexChecked));
    if (index < m_musicalNotesVisuals.size() && m_musicalNotesVisuals[index])
        m_musicalNotesVisuals[index]->SetState(NoteStates::Current);
}

void MusicSequenceMinigame::SetComboLevel(int32_t level) {
    m_currentComboLevel = level;
    if (m_comboText) m_comboText->SetText(FormatWith(Tr(TextKeys::BIG_SHOW_COMBO_TEXT), std::to_string(level + 1)));
    const auto* s = m_config ? m_config->SettingsConfig() : nullptr;
    // The label counts from 1 and has no upper limit, while the multiplier stops at the table's
    // last entry. With multipliers 1, 1.5, 2, level 5 shows combo 6 and applies 2. An empty table
    // makes last -1, which the max turns back into index 0.
    const int32_t last = s ? static_cast<int32_t>(s->bigShowComboMultipliers.size()) - 1 : 0;
    m_currentMultiplierApplied = std::max(0, std::min(level, last));
    if (m_multiplierText)
        m_multiplierText->SetText(FormatWith(Tr(TextKeys::BIG_SHOW_COMBO_MULTIPLIER), DefaultText(ComboMultiplier())));
}

void MusicSequenceMinigame::OnSetShowTimer(const SetShowTimer& e) {
    m_timerClock = e.serverTimerManager;
    m_showFinishDate = e.finishDate;
    // Ends the previous countdown first, so a repeated event does not leave two loops writing the
    // same label.
    m_timerRoutine.Stop();
    if (gameObject()->activeInHierarchy()) m_timerRoutine = StartCoroutine(TimerRoutine());
}

void MusicSequenceMinigame::WriteTimeLeft() {
    if (!m_timerClock) return;
    // Past the finish date the difference is negative; the label then stays at zero until the show
    // is ended by its event.
    const double left = std::max(0.0, (m_showFinishDate - m_timerClock->GetCurrentDateTimeUtc()).TotalSeconds());
    if (m_showDurationTimer) m_showDurationTimer->SetText(TimeFormatter::ShortFormat(left));
}

Engine::Routine MusicSequenceMinigame::TimerRoutine() {
    while (m_timerClock) {
        WriteTimeLeft();
        co_await Engine::Wait::SecondsRealtime(1.f);
    }
}

void MusicSequenceMinigame::OnShowFinished(const GameEvents::ShowFinished&) {
    if (m_root) m_root->SetActive(false);
    // Stops the countdown and also a pending ResultRoutine, which would otherwise go on to
    // CheckFromTheBeginning. Clearing the id below makes that call return at once as well.
    StopAllCoroutines();
    m_timerClock = nullptr;
    m_enabledShowId.clear();
    m_listenNotes = false;
    for (auto* slot : m_musicalNotesVisuals)
        if (slot) slot->SetState(NoteStates::Undone);
    m_musicalNotesSequence.clear();
    m_currentMusicalNotesAmongVisitors = 0;
}

void MusicSequenceMinigame::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // Only hides the band. The running sequence, its combo and its timer are left as they are.
    if (e.parkId != BigShowConstants::MAIN_PARK_ID && m_root) m_root->SetActive(false);
}

}  // namespace Bustlefield::ParkFeatures

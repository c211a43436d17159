// The settings and the welcome in the running game: the start-up chain run
// in-process with a recording sound device and an emulated publisher whose
// exchange codes answer each of the ten states.
#include <gtest/gtest.h>

#include "VModules/Buttons/Feedbacks.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/UI/UI.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SettingsData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/parks/visuals/ParkName.h"
#include "Game/screens/settings/SettingsPopup.h"
#include "Game/screens/system/SystemPopups.h"
#include "Game/ui/PopupLayout.h"
#include "Engine/Core/Log.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Csv.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using Screens::SettingsPopup;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Listens for events of type E from construction to destruction and keeps a copy of each in the
// order raised. The delegate is bound to this object's address, and the destructor removes it by
// building an equal one, so a Heard has to stay where it was made. What was raised before it
// existed is not in the list.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// The silent device with a record of every voice: whether it plays, looping, at which volume.
class RecordingBackend : public Engine::IAudioBackend {
public:
    // Play fills this by position, as {loop, true, volume, clip name}, so the order of the fields
    // matters.
    struct Voice {
        bool loop = false;
        bool playing = true;
        float volume = 0;
        std::string clip;  // the address the clip was loaded by
    };
    // Static, because the backend object itself is handed over to Engine::Audio and the tests
    // still need to read the record. The map is sorted by id, and ids grow with each Play, so
    // walking it gives the voices in the order they started.
    static inline std::map<int, Voice> voices;
    // A new backend numbers its voices from 1 again, so the record of the previous one is dropped
    // here; otherwise old entries would mix with new ones under the same ids.
    RecordingBackend() : m_null(Engine::MakeNullAudioBackend()) { voices.clear(); }
    std::string Name() const override { return "recording"; }
    // Loading is left to the null backend, which supplies the clip's length; only the playing side
    // is recorded here.
    bool Decode(const std::string& path, float& length, std::shared_ptr<void>& data) override {
        return m_null->Decode(path, length, data);
    }
    // The id is incremented before use, so the first voice is 1 and 0 is free to mean "before any
    // voice".
    int Play(const Engine::AudioClip& clip, bool loop, float volume) override {
        voices[++m_next] = {loop, true, volume, clip.name()};
        return m_next;
    }
    // A stopped voice keeps its entry and is only marked as not playing, so EffectsAfter still
    // finds effects that have already ended.
    void Stop(int voice) override { voices[voice].playing = false; }
    void SetVolume(int voice, float volume) override { voices[voice].volume = volume; }
    // Pausing is not recorded: a paused voice still counts as playing.
    void Pause(int) override {}
    void Resume(int) override {}
    // Uses find rather than operator[], so asking about an unknown id answers false and adds no
    // entry to the record.
    bool IsPlaying(int voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.playing;
    }
    // Music a player hears: a looping voice playing above silence.
    static bool MusicAudible() {
        // A loop at volume 0 counts as silence, so the answer is the same whether the game stops
        // the music's voice or only turns it down.
        for (const auto& [id, v] : voices)
            if (v.loop && v.playing && v.volume > 0) return true;
        return false;
    }
    static size_t Count() { return voices.size(); }
    // The sound ids of the effects started after voice `after` ("…/UIselect.mp3" is "UIselect", the
    // variant "…/UIopen_04.wav" is "UIopen").
    static std::vector<std::string> EffectsAfter(int after) {
        std::vector<std::string> ids;
        for (const auto& [id, v] : voices) {
            // Loops are taken to be music and left out; `after` itself is excluded, so passing
            // Last() gives only what starts from then on.
            if (id <= after || v.loop) continue;
            // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
            // is kept.
            std::string name = v.clip.substr(v.clip.find_last_of('/') + 1);
            name = name.substr(0, name.find('.'));
            // The tail after the last underscore is cut only when it is made of digits alone.
            // "UIopen_04" has its underscore at 6 and the tail "04", so it becomes "UIopen"; a
            // name ending in a word after the underscore, or in the underscore itself, stays
            // whole.
            const size_t cut = name.find_last_of('_');
            if (cut != std::string::npos && cut + 1 < name.size() &&
                name.find_first_not_of("0123456789", cut + 1) == std::string::npos)
                name.resize(cut);
            ids.push_back(name);
        }
        return ids;
    }
    // The highest id so far, as the map is sorted. With no voice yet it gives 0, and
    // EffectsAfter(0) then lists every effect.
    static int Last() { return voices.empty() ? 0 : voices.rbegin()->first; }

private:
    std::unique_ptr<Engine::IAudioBackend> m_null;
    int m_next = 0;
};

// The fixture of the settings tests. A test calls Launch, waits with Started and then usually goes
// through OpenSettings; the popup's buttons are then tapped through ClickUI, and the effects are
// read from the saved settings, the raised events, the recording device or the emulated publisher.
class SettingsChain : public TestSupport::InProcessGame {
protected:
    SettingsChain() : InProcessGame("settings") {}

    // Puts the recording device and the emulated publisher in place ahead of the game's start, so
    // the sounds of the start-up are recorded too.
    void BeforeStartGame() override {
        Engine::Audio::SetBackend(std::make_unique<RecordingBackend>());
        // One exchange code per answer the publisher's Java layer gives.
        Engine::Publisher::Settings settings;
        std::string error;
        // The key is the code a player types, and its "result" decides which message the popup
        // shows. If the JSON is refused, the parser's own error is printed and this function
        // returns before the publisher is installed.
        ASSERT_TRUE(Engine::Publisher::Settings::FromJsonText(R"({"cdKey": {"supported": true, "codes": {
            "OK": {"payId": "81670327", "result": 1, "uses": 0}, "BAD": {"result": 3}, "NOOP": {"result": 402},
            "VOID": {"result": 403}, "NET": {"result": 4}, "TAKEN": {"result": 405}, "LATE": {"result": -1},
            "AGAIN": {"result": 2}, "NONE": {"result": 0}, "BUSY": {"result": 505}}}})",
                                                              settings, error))
            << error;
        Engine::Publisher::EmulatedPublisher::Install(settings);
    }
    // The game is torn down first, while its audio device is still there. The useCDK flag is
    // static and would outlive the test that set it, showing the exchange panel in later tests, so
    // it is put back to false.
    void TearDown() override {
        InProcessGame::TearDown();
        Qn::GlobalDate::checkNetData.useCDK = false;
        Engine::Audio::Shutdown();
    }

    bool Started() {
        // The checks run from left to right: the scene has to be loaded and Level() non-null
        // before the level can be asked whether it has started.
        return RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000);
    }
    // Takes the player's way to the settings: tap the menu button, wait for the settings button
    // inside the menu, tap it and wait for the popup. It returns null when a button or the popup
    // is not found, so callers check the result before using it.
    SettingsPopup* OpenSettings() {
        auto* menuButton = Engine::GameObject::Find("MenuButton");
        if (!menuButton) return nullptr;
        ClickUI(menuButton);
        Engine::GameObject* opener = nullptr;
        // Finding the button is not enough: it may exist while the menu that holds it is still
        // inactive, so the wait also asks for activeInHierarchy.
        RunUntil([&] {
            opener = Engine::GameObject::Find("SettingsButton");
            return opener && opener->activeInHierarchy();
        }, 500);
        if (!opener) return nullptr;
        ClickUI(opener);
        auto* popup = Shown<SettingsPopup>();
        // Some frames pass before the popup is handed over, so no test taps it in the very frame
        // it appears.
        if (popup) Engine::World::Instance().RunFrames(30);
        return popup;
    }
};

}  // namespace

TEST_F(SettingsChain, MusicAndSoundSwitchesReachTheSoundDevice) {
    Launch(true);
    ASSERT_TRUE(Started());
    // Music has to be heard first, or the later check that it falls silent would pass without the
    // switch doing anything.
    ASSERT_TRUE(RunUntil([] { return RecordingBackend::MusicAudible(); }, 600)) << "the park's music plays at start";
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    // The off button is the one shown while music is on, since it names what a tap will do; the on
    // button takes its place after the tap.
    EXPECT_TRUE(popup->m_musicOffButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_musicOnButton->gameObject()->activeSelf());
    // The copy button is off: its label feedback greys its label, the music button's stays as it was.
    {
        auto* copy = popup->m_copyPlayerIdButton->GetComponent<VModules::Buttons::VButtonTextColorFeedback>();
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->m_text, nullptr);
        EXPECT_FALSE(popup->m_copyPlayerIdButton->isActiveAndEnabled());
        EXPECT_EQ(copy->m_text->color, copy->m_disabledColor);
        // The two colours have to differ, or the check for the disabled colour would also pass on
        // a label that was never greyed.
        EXPECT_NE(copy->m_normalColor, copy->m_disabledColor);
    }

    // The listener is created only now, so the count of one covers the tap alone and not events
    // raised during the start.
    Heard<GameEvents::MusicStateChanged> changed;
    ClickUI(popup->m_musicOffButton->gameObject());
    EXPECT_FALSE(player->Settings().musicEnabled);
    EXPECT_EQ(changed.events.size(), 1u);
    EXPECT_FALSE(RecordingBackend::MusicAudible()) << "music off silences the device";
    EXPECT_TRUE(popup->m_musicOnButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_musicOffButton->gameObject()->activeSelf());

    // Sounds go off before the music comes back on, so the tap on the music button falls into the
    // time when effects must be silent.
    ClickUI(popup->m_soundsOffButton->gameObject());
    EXPECT_FALSE(player->Settings().soundsEnabled);
    // Play numbers voices from 1 without gaps, so the count also serves as the last id in use; a
    // greater id belongs to a voice started after this point.
    const size_t before = RecordingBackend::Count();
    ClickUI(popup->m_musicOnButton->gameObject());  // its tap would play "UIselect"
    EXPECT_TRUE(RunUntil([] { return RecordingBackend::MusicAudible(); }, 120)) << "music on plays again";
    // An effect may still reach the device while sounds are off, provided its volume is 0. Loops
    // are skipped because the music has just become audible again.
    for (const auto& [id, voice] : RecordingBackend::voices)
        if (id > static_cast<int>(before) && !voice.loop) {
            EXPECT_EQ(voice.volume, 0.f) << "an effect is heard with sounds off";
        }
    ClickUI(popup->m_soundsOnButton->gameObject());
    EXPECT_TRUE(player->Settings().soundsEnabled);
}

// A button's own tap sound follows the settings' sound switch: heard while sounds are on,
// muted from the moment they are switched off (a button made afterwards wakes muted), heard
// again once they are back on.
TEST_F(SettingsChain, AButtonsOwnTapSoundFollowsTheSoundSwitch) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(player->Settings().soundsEnabled);
    // The privacy button plays no sound of its own: its tap is its click.
    auto* own = popup->m_privacyPolicyButton;
    ASSERT_NE(own, nullptr);
    // This test reads the button's own audio source instead of the device's record, so it can tell
    // this button's sound from those of others.
    auto* source = own->GetComponent<Engine::AudioSource>();
    auto* feedback = own->GetComponent<VModules::Buttons::AudioFeedback>();
    ASSERT_NE(source, nullptr) << "the button carries its own audio source";
    ASSERT_NE(feedback, nullptr);
    // The tap clip arrives some frames after the button. Tapping before that would be silent for a
    // reason that has nothing to do with the switch.
    ASSERT_TRUE(RunUntil([&] { return feedback->tapData() != nullptr; }, 120)) << "the tap clip never loaded";
    // Both conditions are needed, because a muted source can still report that it is playing.
    auto heardFrom = [&] {
        ClickUI(own->gameObject());
        return source->isPlaying() && !source->mute();
    };
    EXPECT_TRUE(heardFrom()) << "sounds on: the tap is heard from the button";

    ClickUI(popup->m_soundsOffButton->gameObject());
    ASSERT_FALSE(player->Settings().soundsEnabled);
    // Checked before the button is tapped again: the switch itself has to reach sources that
    // already exist.
    EXPECT_TRUE(source->mute()) << "switching sounds off mutes the button's source";
    EXPECT_FALSE(heardFrom());
    {
        // This button did not exist when the switch was tapped, so it has to pick up the muted
        // state from the current setting as it wakes. It is destroyed afterwards to leave the
        // popup as it was.
        auto made = Popups::BuildButton("Late", popup->transform(), "late", false);
        auto* late = made.button->GetComponent<Engine::AudioSource>();
        ASSERT_NE(late, nullptr);
        EXPECT_TRUE(late->mute()) << "a button made while sounds are off wakes muted";
        Engine::GameObject::Destroy(made.button->gameObject());
    }

    ClickUI(popup->m_soundsOnButton->gameObject());
    ASSERT_TRUE(player->Settings().soundsEnabled);
    EXPECT_FALSE(source->mute());
    EXPECT_TRUE(heardFrom()) << "sounds back on: the tap is heard again";
}

// One sound per tap: a button's own click, unless what the tap does plays an interface sound of
// its own, which then is the one heard (the menu's open and close, a switch, a popup's close).
TEST_F(SettingsChain, EachTapSoundsOnceWithTheSoundOfWhatItDoes) {
    Launch(true);
    ASSERT_TRUE(Started());
    // Lets the sounds that follow the start pass, so they are not counted towards the first tap.
    Engine::World::Instance().RunFrames(60);
    auto* menuButton = Engine::GameObject::Find("MenuButton");
    ASSERT_NE(menuButton, nullptr);
    // What the device was asked to play for one tap, once the clips it asked for have loaded.
    auto heard = [&](Engine::GameObject* at) {
        // Remembers the last voice, taps, gives the clips 20 frames to load and start, then lists
        // the effects with greater ids. The tests compare the whole list, so a button's click
        // heard on top of an "UIopen" would fail as two entries.
        const int before = RecordingBackend::Last();
        ClickUI(at);
        Engine::World::Instance().RunFrames(20);
        return RecordingBackend::EffectsAfter(before);
    };
    using Sounds = std::vector<std::string>;
    EXPECT_EQ(heard(menuButton), Sounds{"UIopen"}) << "the menu opens";
    Engine::GameObject* opener = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        opener = Engine::GameObject::Find("SettingsButton");
        return opener && opener->activeInHierarchy();
    }, 500));
    // The list is taken right after the tap and compared later, so nothing played while waiting
    // for the popup gets into it.
    const Sounds opening = heard(opener);
    auto* popup = Shown<SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(opening, Sounds{"UIopen"}) << "the settings open";
    EXPECT_EQ(heard(popup->m_privacyPolicyButton->gameObject()), Sounds{"UIselect"}) << "the button's own click";
    EXPECT_EQ(heard(popup->m_languageButton->gameObject()), Sounds{"UIselect"}) << "the language cycle's sound";
    EXPECT_EQ(heard(popup->m_languageButton->gameObject()), Sounds{"UIselect"}) << "and back";
    EXPECT_EQ(heard(popup->m_musicOffButton->gameObject()), Sounds{"UIselect"}) << "the music switch";
    EXPECT_EQ(heard(popup->m_musicOnButton->gameObject()), Sounds{"UIselect"});
    // Comes last because the tap takes away the popup whose buttons the lines above use.
    EXPECT_EQ(heard(popup->m_closeButton->gameObject()), Sounds{"UIclose"}) << "the popup closes";
}

TEST_F(SettingsChain, TheLanguageCycleSwitchesTheTextsAtOnceAndSurvivesARestart) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    auto* title = popup->transform()->Find("Panel/Title")->gameObject()->GetComponent<Engine::UI::Text>();
    // This label belongs to the main menu, which was built before the switch. Its new text shows
    // that labels already on screen are refreshed without being opened again.
    auto* collection = Engine::GameObject::Find("CollectionButton")->GetComponentInChildren<Engine::UI::Text>();
    EXPECT_EQ(title->text(), "设置");
    ClickUI(popup->m_languageButton->gameObject());
    auto* player = Project<Progress::IPlayerService>();
    EXPECT_EQ(player->Settings().currentLanguageId, "en");
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(collection->text(), "Collection") << "the main menu's labels follow too";
    EXPECT_NE(popup->m_playerIdText->text().find("Player ID:"), std::string::npos);
    // Everything taken from this run, such as popup, title and player, ends with it; the second
    // run looks up its own services.
    Stop();

    Launch(true);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    // The saved id alone would not show that the language was applied, so a translation is looked
    // up as well.
    EXPECT_EQ(VModules::Localization::Localization::GetTranslation("SETTINGS_TITLE"), "Settings");
}

TEST_F(SettingsChain, EachExchangeCodeAnswerShowsItsMessageAndTheAcceptedOneGrantsItsPrize) {
    Launch(true);
    ASSERT_TRUE(Started());
    // Set before the settings are opened; the check below makes sure the exchange panel is really
    // shown.
    Qn::GlobalDate::checkNetData.useCDK = true;
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_cdkObj->activeSelf());
    Heard<GameEvents::ShowFloatingMessage> messages;
    // Clears the earlier messages, enters the code, taps the use button and waits for an answer,
    // so the returned text belongs to this code. "(nothing)" tells a missing answer apart from a
    // message with an empty text.
    auto redeem = [&](const std::string& code) -> std::string {
        messages.events.clear();
        popup->inputField->SetText(code);
        ClickUI(popup->btnUseKey->gameObject());
        RunUntil([&] { return !messages.events.empty(); }, 120);
        return messages.events.empty() ? "(nothing)" : messages.events.back().customString;
    };
    EXPECT_EQ(redeem(""), "请输入兑换码！");
    auto* currencies = BaseParks()->TryResolve<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(currencies, nullptr);
    // Read before the ten codes are tried and compared after all of them. A gain of exactly 100
    // therefore shows both that "OK" paid once and that the nine refused codes paid nothing.
    const int64_t candy = currencies->GetCurrency(Currencies::Currency::Special);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"OK", "兑换成功！"},     {"BAD", "兑换码不正确！"},   {"NOOP", "无效操作！"},
        {"VOID", "兑换码无效！"}, {"NET", "网络错误！"},       {"TAKEN", "商品已兑换！"},
        {"LATE", "兑换码已过期！"}, {"AGAIN", "不能重复使用兑换码！"}, {"NONE", "兑换码不存在！"},
        {"BUSY", "系统繁忙！"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(redeem(code), message) << code;
    EXPECT_EQ(currencies->GetCurrency(Currencies::Currency::Special), candy + 100) << "pay id 81670327 stands for 100 candy";
}

TEST_F(SettingsChain, ACodeTypedOnTheKeyboardIsTheCodeTheUseButtonSends) {
    Launch(true);
    ASSERT_TRUE(Started());
    Qn::GlobalDate::checkNetData.useCDK = true;
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_cdkObj->activeSelf());
    Heard<GameEvents::ShowFloatingMessage> messages;
    // The field is tapped, the code typed through the platform's text input; the use button ends the edit.
    ClickUI(popup->inputField->gameObject());
    // The event starts zeroed and the copy leaves out the last byte, so the text stays terminated.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, "BAD", sizeof(typed.text.text) - 1);
    SDL_PushEvent(&typed);
    // The pushed event only waits in SDL's queue; a frame has to run before the field receives the
    // text.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(popup->inputField->text(), "BAD");
    ClickUI(popup->btnUseKey->gameObject());
    RunUntil([&] { return !messages.events.empty(); }, 120);
    ASSERT_FALSE(messages.events.empty());
    EXPECT_EQ(messages.events.back().customString, "兑换码不正确！") << "the emulated platform's answer to \"BAD\"";
    // text() is the field's value while m_label is what is drawn, and a caret would show up only
    // in the latter.
    EXPECT_EQ(popup->inputField->m_label->text(), "BAD") << "the edit ended: no caret";
}

TEST_F(SettingsChain, RestoreAsksThePlatformForPaidOrdersAndClosingTellsTheCommunityWasNotUsed) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    Heard<GameEvents::SettingsPopupPressedEvent> pressed;
    Heard<GameEvents::ShowFloatingMessage> told;
    // The calls are counted from before the tap, as the start-up may already have asked for
    // orders; only the difference of one matters.
    const size_t asked = Engine::Android::CallsTo("replenishmentPayOrder").size();
    // The reference turns false once the popup is destroyed, which a raw pointer could not show.
    // After the wait below `popup` must not be used any more.
    Engine::Ref<SettingsPopup> alive(popup);
    ClickUI(popup->m_restoreButton->gameObject());
    EXPECT_EQ(Engine::Android::CallsTo("replenishmentPayOrder").size(), asked + 1);
    // The platform holds no paid order: the player is told there is nothing to restore.
    ASSERT_EQ(told.events.size(), 1u);
    EXPECT_EQ(told.events[0].key, "RESTORE_PURCHASES_NOTHING");
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 600)) << "the restore closes the settings";
    ASSERT_EQ(pressed.events.size(), 1u);
    EXPECT_FALSE(pressed.events.front().discordPressed);
}

TEST_F(SettingsChain, AReturningPlayerIsWelcomedOnceAndTheNextStartGivesTheFirstCrowd) {
    // The first run: a new player whose first ride is built.
    Launch();
    ASSERT_TRUE(Started());
    auto* player = Project<Progress::IPlayerService>();
    auto& done = player->Progress().completedTutorials;
    // The list of finished tutorials is optional and may not exist yet for a new player, so it is
    // created before the step is added.
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    EXPECT_EQ(Shown<Screens::WelcomePopup>(), nullptr) << "no welcome in the run that built the ride";
    // The second run reads what is saved here; without the save it would not know of the finished
    // step and would have nobody to welcome back.
    player->Save("test", false);
    Stop();

    // The second run greets the player; showing the welcome marks it.
    Launch(true);
    ASSERT_TRUE(Started());
    auto* welcome = Shown<Screens::WelcomePopup>();
    ASSERT_NE(welcome, nullptr) << "the returning player is not welcomed";
    // The game was started anew, so the service is looked up again; the earlier pointer belonged
    // to the run that was stopped.
    player = Project<Progress::IPlayerService>();
    EXPECT_TRUE(player->Progress().currentParkData->welcomePopupShown);
    Engine::Ref<Screens::WelcomePopup> alive(welcome);
    ClickUI(welcome->m_button->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 600));
    // Carries the welcomePopupShown mark over to the third run, which relies on it to stay without
    // a welcome.
    player->Save("test", false);
    Stop();

    // The third run: no welcome again, and the pre-population spawner gives the park its first crowd.
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(Started());
    EXPECT_TRUE(RunUntil([&] { return log.Contains("a first crowd of"); }, 3000)) << "no first crowd";
    EXPECT_EQ(Shown<Screens::WelcomePopup>(), nullptr) << "the welcome comes once";
}

namespace {
// One table of Data/Localization, read by its quotes as the game reads it (a
// value may hold a line break), in the identifiers' order.
std::vector<std::string> ReadTable(const std::string& file) {
    // CsvReader gets a pointer to the text, so the text has to live until ReadAll has returned.
    std::ifstream in(Engine::Paths::Data("Localization/" + file));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return VModules::Localization::CsvReader(&text).ReadAll();
}
}  // namespace

TEST_F(SettingsChain, AfterTheLanguageSwitchNoVisibleTextOfTheParkScreenStaysInTheOldLanguage) {
    Launch(true);
    ASSERT_TRUE(Started());
    // Every Chinese text of the tables whose English differs: seen after the switch, it was left behind.
    const auto ids = ReadTable("IDENTIFIERS.txt");
    const auto english = ReadTable("English.txt");
    const auto chinese = ReadTable("Chinese Simplified.txt");
    // The three tables are matched by row number, so equal lengths are needed before one index can
    // be used for all of them.
    ASSERT_EQ(ids.size(), english.size());
    ASSERT_EQ(ids.size(), chinese.size());
    std::map<std::string, std::string> stale;  // Chinese text -> its identifier
    // Texts that are equal in both languages are left out, since seeing one would not tell which
    // language it came from. When two identifiers share a Chinese text, emplace keeps the first,
    // and a failure names that one.
    for (size_t i = 0; i < ids.size(); ++i)
        if (!chinese[i].empty() && chinese[i] != english[i]) stale.emplace(chinese[i], ids[i]);

    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ClickUI(popup->m_languageButton->gameObject());
    ASSERT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    Engine::World::Instance().RunFrames(2);
    // Collects "object shows identifier" for each visible text that equals a stale one. The whole
    // text has to match, so a label with a number or name filled in is not recognised. An empty
    // list means the switch reached everything that was compared.
    auto leftBehind = [&] {
        std::vector<std::string> left;
        for (auto* go : Engine::World::Instance().AllObjects()) {
            // The park's name is the player's own (the entrance's title when the park was made).
            if (!go->activeInHierarchy() || go->GetComponent<ParksSystem::ParkName>()) continue;
            for (auto* text : go->GetComponents<Engine::UI::Text>()) {
                auto it = stale.find(text->text());
                if (it != stale.end()) left.push_back(go->name() + " shows " + it->second);
            }
        }
        return left;
    };
    EXPECT_EQ(leftBehind(), std::vector<std::string>{}) << "with the settings over the menu";

    // The settings and the menu closed: the park screen's HUD alone.
    Engine::Ref<SettingsPopup> alive(popup);
    ClickUI(popup->m_closeButton->gameObject());
    // The popup may be destroyed or merely switched off when closed, and either will do. The
    // reference is tested first, because the object can be asked only while it exists.
    ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 600));
    EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(leftBehind(), std::vector<std::string>{}) << "on the park screen";
}

namespace {
// A phone of a channel that shows the feedback e-mail (vivo), with the address the publisher's configuration gives.
class VivoSettingsChain : public SettingsChain {
protected:
    void BeforeStartGame() override {
        // The base installs the emulated publisher, so it has to run first; the lines below change
        // the settings of that installed publisher.
        SettingsChain::BeforeStartGame();
        auto& settings = Engine::Publisher::EmulatedPublisher::Current()->settings();
        settings.texts["channel"] = "bustlefield_vivo";
        settings.configValues["Email"] = "help@park.example";
    }
};
}  // namespace

TEST_F(VivoSettingsChain, TheLegalButtonsOpenThePublishersPagesAndTheFeedbackAddressIsShown) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_email, nullptr);
    EXPECT_TRUE(popup->m_email->activeInHierarchy()) << "a vivo phone shows the feedback e-mail";
    EXPECT_EQ(popup->m_emailText->text(), "反馈邮箱：help@park.example");

    auto* publisher = Engine::Publisher::EmulatedPublisher::Current();
    // Drops the pages recorded so far, so the list compared at the end holds only those opened by
    // the two taps.
    publisher->ClearEvents();
    ClickUI(popup->m_termsOfServiceButton->gameObject());
    // The terms also show in the game, over the settings, until their close button.
    ASSERT_NE(popup->privacyWindow, nullptr);
    EXPECT_TRUE(popup->privacyWindow->activeInHierarchy());
    const std::string terms = popup->privacyText->text();
    // rfind with position 0 looks only at the start, so this asks whether the text begins with the
    // sentence.
    EXPECT_EQ(terms.rfind("欢迎游玩本游戏。游玩即表示你同意：", 0), 0u) << terms;
    EXPECT_NE(terms.find('\n'), std::string::npos) << "the text is broken into lines that fit its box";
    // Saves a picture only when the environment variable is set, with its value as the file's
    // path; a normal run skips it.
    if (const char* shot = std::getenv("BF_TERMS_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
    ClickUI(popup->m_privacyWindowCloseButton->gameObject());
    EXPECT_FALSE(popup->privacyWindow->activeInHierarchy());
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy()) << "the terms' close leaves the settings open";
    ClickUI(popup->m_privacyPolicyButton->gameObject());
    // Both pages are compared at the end in the order opened, so this also covers the terms page
    // of the earlier tap and shows that closing the window opened nothing.
    std::vector<std::string> opened;
    for (const auto& e : publisher->EventsOf("page")) opened.push_back(e.method);
    EXPECT_EQ(opened, (std::vector<std::string>{"openUserAgreementByWeb", "openPrivacyPolicy"}));
}

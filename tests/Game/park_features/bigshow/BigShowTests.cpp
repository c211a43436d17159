// The big shows' rules without a scene: the road text reader, the end of a
// show whose timer expires in and out of the main park, the milestone payouts
// of module upgrades, and the rhythm mini-game's sequence, weights, combo and
// rewards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UI.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/park_features/bigshow/BigShowRoadViews.h"
#include "Game/park_features/bigshow/BigShowsManager.h"
#include "Game/park_features/bigshow/MusicSequenceMinigame.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/support/LoadedConfig.h"
#include "Game/events/services/SubscriptionEvents.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkFeatures;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// ---- the road text ----

struct RoadCase {
    // Text in the form of a road row's "milestones" field, such as "1:[a],2:[b]", paired with the
    // milestones it should give.
    const char* text;
    std::vector<BigShowRoadStageReward> milestones;
};

// Order counts, both of the milestones and of the ids inside each one. The sizes are compared
// first, so b[i] exists for each index of a, and two empty lists are the same.
bool Same(const std::vector<BigShowRoadStageReward>& a, const std::vector<BigShowRoadStageReward>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].level != b[i].level || a[i].rewards != b[i].rewards) return false;
    return true;
}

TEST(BigShowsRoadParser, ReadsMilestonesWithOptionalBracketsAndKeepsEmptyIds) {
    // The brackets may be left open or left out, and blanks around the text are dropped. A
    // trailing comma yields one more id, the empty one, so "[r1,]" gives two ids. A level that
    // occurs twice stays as two milestones in text order, and an empty or blank text gives no
    // milestone rather than an error.
    const RoadCase cases[] = {
        {"25:[r1],50:[r2,r3]", {{25, {"r1"}}, {50, {"r2", "r3"}}}},
        {"25:[r1", {{25, {"r1"}}}},
        {"25:r1", {{25, {"r1"}}}},
        {"25:[r1,]", {{25, {"r1", ""}}}},
        {"  4:[a],4:[b] ", {{4, {"a"}}, {4, {"b"}}}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Same(BigShowsRoadParser::ParseStages(c.text), c.milestones)) << c.text;
}

TEST(BigShowsRoadParser, AMalformedTextFailsWithItsMessageAndTheText) {
    // Each pair holds a text and a fragment its error must contain. A missing or second colon
    // gives the syntax message. For "x:[r1]", whose level is not a number, only the end of the
    // message is pinned, so the reason in front of it may read differently.
    const std::pair<const char*, const char*> cases[] = {
        {"25[r1]", "{syntax error defining level:[rewards]}"},
        {"x:[r1]", "} parsing stage_rewards=x:[r1]"},
        {"1:2:[a]", "{syntax error defining level:[rewards]}"},
    };
    for (const auto& [text, part] : cases) {
        // A text that is read without an exception adds a failure but does not leave the loop, so
        // the remaining cases still run.
        try {
            BigShowsRoadParser::ParseStages(text);
            ADD_FAILURE() << text << " was read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // the prefix.
            EXPECT_EQ(message.rfind("[ParksParser] ParseBigShowsRoad: error {", 0), 0u) << message;
            EXPECT_NE(message.find(part), std::string::npos) << message;
            // The message must end with the offending text, character for character.
            EXPECT_EQ(message.substr(message.size() - std::string(text).size()), text) << message;
        }
    }
}

// ---- fakes ----

// A save standing in the main park.
class Player : public TestSupport::FakePlayerService {
public:
    // The map entry, the current park and `main` all share one ParkData. A test that writes
    // through `main` therefore changes what the code under test reads, whichever way it reaches
    // the park.
    Player() {
        progress.parksData.emplace();
        main = std::make_shared<Progress::ParkData>();
        progress.parksData->insert_or_assign("main", main);
        progress.currentParkId = "main";
        progress.currentParkData = main;
    }
    std::shared_ptr<Progress::ParkData> main;
};

// Looks rewards up in the loaded config but only notes down which ones are applied; no currency
// moves.
class Rewards : public Bustlefield::Rewards::IRewardsManager {
public:
    explicit Rewards(std::shared_ptr<Config> config) : m_config(std::move(config)) {}
    // Hands out a fresh copy of the config row, so a caller cannot change the config through it.
    // An unknown id gives null, which is also how RewardExists answers.
    std::shared_ptr<Bustlefield::Rewards::RewardInfo> GetReward(const std::string& id) const override {
        for (const auto& row : m_config->Rewards())
            if (row.id == id) return std::make_shared<Bustlefield::Rewards::RewardInfo>(row);
        return nullptr;
    }
    // The id is not checked against the config, so tests can use ids such as "s1" without a
    // rewards sheet.
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, Popups::PopupReason, const std::string&,
                     const std::string&, const Bustlefield::Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        applied.emplace_back(id, reason);
    }
    bool RewardExists(const std::string& id) const override { return GetReward(id) != nullptr; }
    // In call order, with an id applied twice listed twice; the payout test relies on both.
    std::vector<std::pair<std::string, Currencies::CurrencyReason>> applied;

private:
    // Shared ownership keeps the rows alive even when the test swaps its own config for another.
    std::shared_ptr<Config> m_config;
};

// Records payments and refuses every spend. Balances are not kept: GetCurrency stays 0 however
// much was paid, so tests look at `paid` instead.
class Ledger : public Currencies::IPlayerCurrencyManager {
public:
    bool IsCurrentParkAvailable() const override { return true; }
    const Currencies::PlayerParkCurrencies& CurrentPark() const override { return m_park; }
    int64_t GetCurrency(Currencies::Currency) const override { return 0; }
    Currencies::CurrencyType GetCurrentParkCurrencyType(Currencies::Currency) const override { return Currencies::CurrencyType::Soft; }
    Currencies::Currency GetCurrencyWithType(Currencies::CurrencyType) const override { return Currencies::Currency::Gold; }
    Popups::Popup GetCurrencyPopupWithType(Currencies::CurrencyType) const override { return Popups::Popup{}; }
    // Neither callback is run, so code that waits for one to go on would not continue under this
    // fake.
    void ChangeCurrencyValue(Currencies::Currency currency, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        paid.push_back({currency, value, reason});
    }
    bool TrySpendCurrency(Currencies::Currency, int64_t, Currencies::CurrencyReason, Currencies::Callback, Currencies::Callback) override {
        return false;
    }
    bool TrySpendCurrencyWithBuilding(Currencies::Currency, int64_t, Currencies::CurrencyReason, Currencies::CurrencyMetadata,
                                      Currencies::Callback) override {
        return false;
    }
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<Currencies::CurrencyReason>>) override {}
    // Follows IsCurrentParkAvailable, which is true here, so income is accepted whatever its
    // reason.
    bool TakesParkIncome(Currencies::CurrencyReason) const override { return IsCurrentParkAvailable(); }
    struct Payment {
        Currencies::Currency currency;
        int64_t value;
        Currencies::CurrencyReason reason;
    };
    std::vector<Payment> paid;

private:
    Currencies::PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

std::shared_ptr<Config> ConfigOf(const std::string& sheets) { return TestSupport::LoadedConfig(sheets); }

// `fields` is pasted directly behind the last setting inside the same JSON object, so it must be
// empty or begin with a comma, as in `, "bigShowIncreaseSequence": true`. The five weights differ
// from one another, so a test can tell from a note's weight which setting it came from.
std::string SettingsSheet(const std::string& fields) {
    return R"("settings": [{"id": "settings", "bigShowComboMultipliers": [1.0, 1.5, 2.0], "bigShowVisitorsMaximumNotes": 2,
        "noteDefaultWeight": 1, "firstTimeNoteOnSequenceWeight": 5, "firstTimeNoteCurrentWeight": 10,
        "noteOnSequenceWeight": 3, "noteCurrentWeight": 6)" +
           fields + "}]";
}

// Both ids begin with "show", the show id that the Minigame fixture starts. The sequence payouts
// of 100, 300 and 400 checked below are the 100 gold of show_reward times the multipliers.
constexpr const char* kRewardsSheet = R"("rewards": [
    {"id": "show_note_reward", "rewardType": 1, "currencyValue": "{Gold:10}"},
    {"id": "show_reward", "rewardType": 1, "currencyValue": "{Gold:100}"}])";

// ---- the show timers ----

struct Finished {
    std::vector<GameEvents::Subscription> kinds;
    // Keeps each finished show in order, so a test can tell a show ending once from it ending
    // twice.
    void On(const GameEvents::ShowFinished& e) { kinds.push_back(e.showSubscriptionId); }
};

class BigShowsManagerTest : public ::testing::Test {
protected:
    // Leaves a castle show running in the main park: a show date, a cooldown date and the show
    // listed as enabled. The dates are keyed by subscription name, the same name that Expire sends
    // as the id.
    void SetUp() override {
        EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowFinished>(&finished, &Finished::On));
        manager.Initialize();
        auto& park = *player.main;
        park.bigShowDate.emplace();
        park.bigShowDate->insert_or_assign("BigShowCastleShow", Engine::DateTime(1000));
        park.bigShowDate->insert_or_assign("BigShowCastleCooldown", Engine::DateTime(1000));
        park.enabledShow.emplace(std::vector<std::string>{"big_show_castle"});
    }
    // The event manager is a singleton that outlives the fixture. Without this, the next test's
    // events would reach a destroyed manager and a destroyed listener.
    void TearDown() override {
        manager.Dispose();
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowFinished>(&finished, &Finished::On));
    }
    // Plays the part of the timer service. Handlers have run by the time Raise returns, so tests
    // check the result on the next line.
    void Expire(GameEvents::Subscription kind) {
        EventManager::Instance().Raise(
            GameEvents::SubscriptionExpired{.subscription = kind, .id = GameEvents::SubscriptionName(kind)});
    }
    Player player;
    std::shared_ptr<Config> config = ConfigOf(R"("bigShowsRoad": [{"id": "r", "roadId": "show_renovation", "milestones": "1:[a],2:[b]"}])");
    // Takes plain pointers to the config and the player, so both must be declared above it:
    // members are built in this order and destroyed in reverse.
    BigShowsManager manager{config.get(), &player};
    Finished finished;
};

TEST_F(BigShowsManagerTest, AShowTimerExpiringInTheMainParkEndsTheShowAtOnce) {
    // No test code calls ProcessConfig here; Initialize in SetUp has already read the road.
    ASSERT_NE(manager.GetStageWithId("show_renovation"), nullptr);
    EXPECT_EQ(manager.GetStageWithId("show_renovation")->Milestones.size(), 2u);
    EXPECT_EQ(manager.GetStageWithId("nothing"), nullptr);
    ASSERT_TRUE(manager.IsABigShowRunning());
    Expire(GameEvents::Subscription::BigShowCastleCooldown);  // not a show timer: nothing
    EXPECT_TRUE(finished.kinds.empty());
    Expire(GameEvents::Subscription::BigShowCastleShow);
    ASSERT_EQ(finished.kinds.size(), 1u);
    EXPECT_EQ(finished.kinds[0], GameEvents::Subscription::BigShowCastleShow);
    EXPECT_FALSE(manager.IsABigShowRunning());
    // Only the show's own date is removed. The cooldown entry has to survive, although its expiry
    // was raised a moment earlier.
    EXPECT_FALSE(player.main->bigShowDate->contains("BigShowCastleShow"));
    EXPECT_TRUE(player.main->bigShowDate->contains("BigShowCastleCooldown"));
    EXPECT_FALSE(player.main->isFirstShow);
    EXPECT_TRUE(manager.WaitingSubscription().empty());
}

TEST_F(BigShowsManagerTest, AShowTimerExpiringInAnotherParkWaitsForTheMainPark) {
    // Only the current park's id changes. The main park's record stays reachable through `main`,
    // which lets the test see that the show's data is cleared there even while the player is
    // elsewhere.
    player.progress.currentParkId = "spooky";
    Expire(GameEvents::Subscription::BigShowCastleShow);
    EXPECT_TRUE(finished.kinds.empty());
    // The finish is put off, not lost: the name of the expired show is kept until the main park
    // can present its end.
    EXPECT_EQ(manager.WaitingSubscription(), "BigShowCastleShow");
    EXPECT_FALSE(manager.IsABigShowRunning()) << "the date is cleared at the expiry";
    EXPECT_FALSE(player.main->isFirstShow);
}

TEST_F(BigShowsManagerTest, ClearingAShowThatIsNotSavedChangesNothing) {
    // The saved dates hold only the castle's keys, so an unknown key must not clear the running
    // show or use up the first-show flag.
    manager.ClearShowData("BigShowPyramidShow");
    EXPECT_TRUE(player.main->isFirstShow);
    EXPECT_TRUE(manager.IsABigShowRunning());
    manager.ClearCooldownData("BigShowPyramidCooldown");
    // Still the castle's show and cooldown dates; clearing an absent cooldown removes neither.
    EXPECT_EQ(player.main->bigShowDate->size(), 2u);
}

TEST(BigShowsManager, ARepeatedRoadFailsAndKeepsTheRoadsReadBefore) {
    Player player;
    auto config = ConfigOf(R"("bigShowsRoad": [{"id": "a", "roadId": "x", "milestones": "1:[a]"},
                                                {"id": "b", "roadId": "x", "milestones": "2:[b]"}])");
    BigShowsManager manager(config.get(), &player);
    // Called directly instead of through Initialize, so the exception for the second "x" arrives
    // here.
    EXPECT_THROW(manager.ProcessConfig(), std::runtime_error);
    ASSERT_NE(manager.GetStageWithId("x"), nullptr);
    // Level 1 belongs to the first row; level 2 would mean that the repeated road had replaced it.
    EXPECT_EQ(manager.GetStageWithId("x")->Milestones[0].level, 1);
}

// ---- milestone payouts ----

TEST(BigShowRewardsService, AnUpgradeToAMilestoneLevelPaysItsRewardsOnce) {
    Player player;
    // Level 2 is listed twice on purpose. Only the first milestone of a level pays, so the id
    // "never" must not turn up among the applied rewards.
    auto config = ConfigOf(R"("bigShowsRoad": [
        {"id": "a", "roadId": "castle_renovation", "milestones": "2:[s1,s2],2:[never],3:[s3]"},
        {"id": "b", "roadId": "castle_improvement", "milestones": "1:[m1]"}])");
    BigShowsManager manager(config.get(), &player);
    // The service finds milestones through the manager, so the roads have to be read before the
    // first upgrade is raised.
    manager.ProcessConfig();
    Rewards rewards(config);
    BigShowRewardsService service(&manager, &player, &rewards);
    service.Initialize();

    // The two rows share the id "castle" and differ only in type, which proves that the type
    // decides whether an upgrade pays.
    VModules::GameConfiguration::ConfigLoader::Buildings show, ride;
    show.id = "castle";
    show.type = ParkBuildings::BuildingType::BigShow;
    ride.id = "castle";
    ride.type = ParkBuildings::BuildingType::Funny;
    auto record = std::make_shared<Progress::BuildingsData>();
    record->modules.emplace();
    auto renovation = std::make_shared<Progress::ModulesData>();
    // Each module id equals a roadId above; that match is what ties a module's level to its
    // milestones.
    renovation->id = "castle_renovation";
    record->modules->insert_or_assign("castle_renovation", renovation);
    auto improvement = std::make_shared<Progress::ModulesData>();
    improvement->id = "castle_improvement";
    record->modules->insert_or_assign("castle_improvement", improvement);
    player.main->buildingsData.emplace();
    player.main->buildingsData->insert_or_assign("castle", record);
    // The level is written to the save before the event goes out, because the event itself carries
    // no level and its moduleInfo is null.
    auto upgrade = [&](const VModules::GameConfiguration::ConfigLoader::Buildings& row, const std::string& module, int level) {
        record->modules->at(module)->level = level;
        EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
            .buildingId = "castle", .buildingConfig = &row, .moduleId = module, .moduleInfo = nullptr});
    };

    upgrade(show, "castle_renovation", 1);  // no milestone at 1
    EXPECT_TRUE(rewards.applied.empty());
    upgrade(ride, "castle_renovation", 2);  // not a show building
    EXPECT_TRUE(rewards.applied.empty());
    // The ride's upgrade has already put the saved level at 2, yet the milestone still pays now:
    // the ride's event did not use it up.
    upgrade(show, "castle_renovation", 2);
    ASSERT_EQ(rewards.applied.size(), 2u);
    EXPECT_EQ(rewards.applied[0], std::make_pair(std::string("s1"), Currencies::CurrencyReason::BigShowRenovate));
    EXPECT_EQ(rewards.applied[1].first, "s2");
    upgrade(show, "castle_improvement", 1);
    ASSERT_EQ(rewards.applied.size(), 3u);
    // The road decides the reason: renovation milestones are booked as BigShowRenovate,
    // improvement ones as BigShowImprove.
    EXPECT_EQ(rewards.applied[2], std::make_pair(std::string("m1"), Currencies::CurrencyReason::BigShowImprove));
    service.Dispose();
}

// ---- the mini-game ----

MusicalNotesSettings SixNotes() {
    MusicalNotesSettings settings;
    // Types 0 to 5, each used once, so comparing types is enough to tell two notes apart.
    for (int i = 0; i < 6; ++i) {
        MusicalNote note;
        note.type = static_cast<MusicalNoteObjectType>(i);
        note.sprite = "Glyphs/1F3B" + std::to_string(5 + i);
        settings.musicalNotes.push_back(note);
    }
    return settings;
}

class Minigame : public ::testing::Test {
protected:
    // Builds the game by hand, without a scene. The slot count and the dependencies are set before
    // Awake is called. By default the settings let the sequence grow after a win; pass other
    // fields to change that.
    void Make(const std::string& settingsFields = R"(, "bigShowIncreaseSequence": true)") {
        config = ConfigOf(SettingsSheet(settingsFields) + "," + kRewardsSheet);
        rewards = std::make_unique<Rewards>(config);
        object = Engine::GameObject::Create("BigShowCanvas");
        game = object->AddComponent<MusicSequenceMinigame>();
        game->m_slotsCount = 6;
        game->Construct(rewards.get(), &ledger, config.get(), &player);
        game->Awake();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the game goes while the ledger,
        // player, config and rewards it points to still exist. A test that never called Make has
        // no object to destroy.
        if (object) Engine::GameObject::DestroyImmediate(object);
    }
    // By default 3 notes are shown out of a sequence of 5, drawn from six. "show" is also the key
    // under which the park's improvement multiplier is looked up.
    void Start(bool easy = false, int starting = 3, int max = 5) {
        game->StartSequence("show", starting, max, SixNotes(), easy);
    }
    // Needs a started sequence, since the index is used unchecked; after the show has ended the
    // sequence is empty.
    MusicalNote Expected() const { return game->Sequence()[static_cast<size_t>(game->NoteIndexChecked())]; }
    // Goes through the event a visitor's note raises, not through a method of the game, so the
    // listening state is tested as well.
    void Tap(const MusicalNote& note) {
        EventManager::Instance().Raise(GameEvents::VisitorMusicalNotePressed{.musicalNote = note, .visitor = nullptr});
    }
    // Finds a note that is sure to be judged wrong. Types within a sequence are distinct, so any
    // sequence of two or more notes has one.
    MusicalNote Other() const {
        for (const auto& n : game->Sequence())
            if (n.type != Expected().type) return n;
        return {};
    }
    // Filters by reason, so payments booked for something else do not disturb a comparison of
    // sequence payouts.
    std::vector<int64_t> Paid(Currencies::CurrencyReason reason) const {
        std::vector<int64_t> out;
        for (const auto& p : ledger.paid)
            if (p.reason == reason) out.push_back(p.value);
        return out;
    }

    Player player;
    Ledger ledger;
    std::shared_ptr<Config> config;
    std::unique_ptr<Rewards> rewards;
    Engine::GameObject* object = nullptr;
    MusicSequenceMinigame* game = nullptr;
};

TEST_F(Minigame, ASequenceHasDistinctNotesAndShowsItsStartingSlots) {
    Make();
    Start();
    ASSERT_EQ(game->Sequence().size(), 5u);
    // Compares each pair once: five notes make ten pairs.
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(game->Sequence()[i].type, game->Sequence()[j].type);
    EXPECT_TRUE(game->Listening());
    EXPECT_EQ(game->NoteIndexChecked(), 0);
    EXPECT_EQ(game->m_musicalNotesVisuals[0]->State(), MusicalNoteUIVisuals::NoteStates::Current);
    // Six slots exist but only the first three are on. Slots 3 and 4 hold notes not yet shown, and
    // slot 5 has no note in a sequence of five.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(game->m_musicalNotesVisuals[i]->gameObject()->activeSelf(), i < 3) << i;
}

TEST_F(Minigame, WeightsFavourTheExpectedNoteAndTheEasyShowHidesNotesBeyondTheShownPart) {
    struct Case {
        bool easy;
        bool boost;
        // By position, with the expected note first, then two other shown notes, then two beyond
        // the shown part. The normal show uses 3 for shown notes, 6 for a boosted expected one and
        // 1 beyond. The easy show uses the first-time weights 5 and 10, and 0 beyond.
        std::vector<int32_t> weights;
    } cases[] = {
        {false, true, {6, 3, 3, 1, 1}},
        {false, false, {3, 3, 3, 1, 1}},
        {true, true, {10, 5, 5, 0, 0}},
        {true, false, {5, 5, 5, 0, 0}},
    };
    Make();
    for (const auto& c : cases) {
        Start(c.easy);
        game->UpdateNotesWeight(c.boost);
        std::vector<int32_t> got;
        for (const auto& n : game->Sequence()) got.push_back(n.weight);
        EXPECT_EQ(got, c.weights) << "easy " << c.easy << " boost " << c.boost;
    }
    // The easy show never draws a note beyond the shown part.
    Start(true);
    for (int i = 0; i < 200; ++i) {
        const auto drawn = game->GetMusicalNoteBasedOnWeight();
        EXPECT_TRUE(drawn.type == game->Sequence()[0].type || drawn.type == game->Sequence()[1].type ||
                    drawn.type == game->Sequence()[2].type);
    }
}

TEST_F(Minigame, WithAllWeightsZeroTheDrawGivesTheFirstNote) {
    Make();
    // This sheet names no note weights, so they are all zero. Constructing the game again makes it
    // read the new settings, while the Rewards fake still holds the earlier config.
    config = ConfigOf(R"("settings": [{"id": "settings", "bigShowComboMultipliers": [1.0]}])");
    game->Construct(rewards.get(), &ledger, config.get(), &player);
    Start();
    game->UpdateNotesWeight(true);
    // One draw could hit the first note by luck; twenty in a row rule out a random choice for
    // practical purposes.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(game->GetMusicalNoteBasedOnWeight().type, game->Sequence()[0].type);
}

TEST_F(Minigame, CorrectTapsCompleteTheSequencePayGoldAndLengthenTheNext) {
    Make();
    Start();
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(game->Listening()) << step;
        Tap(Expected());
    }
    EXPECT_FALSE(game->Listening()) << "nothing is judged until the win presentation ends";
    EXPECT_EQ(Paid(Currencies::CurrencyReason::BigShowSequence), std::vector<int64_t>{100}) << "combo level 0 pays x1";
    EXPECT_EQ(player.main->bigShowTotalCurrency, 100);
    EXPECT_EQ(game->ComboLevel(), 1);
    EXPECT_EQ(player.main->bigShowTotalCombos, 1);
    // The win adds one note, from 3 to 4, because the default settings switch
    // bigShowIncreaseSequence on.
    EXPECT_EQ(game->NotesShownOnSequence(), 4);
    EXPECT_EQ(game->SequencesCompleted(), 1);
    // A tap while the win plays only goes.
    Tap(Expected());
    EXPECT_EQ(Paid(Currencies::CurrencyReason::BigShowSequence).size(), 1u);

    // The second sequence pays with the combo multiplier of level 1 (1.5) and the improvement multiplier.
    player.main->bigShowMultiplier.emplace();
    player.main->bigShowMultiplier->insert_or_assign("show", 2.0f);
    // Stands for the end of the win presentation: judging starts again at the first note. Without
    // it the taps below would be ignored.
    game->CheckFromTheBeginning();
    for (int step = 0; step < 4; ++step) Tap(Expected());
    // The second payout is 100 x 1.5 x 2.0 = 300, from the reward, the combo level before this win
    // and the improvement.
    EXPECT_EQ(Paid(Currencies::CurrencyReason::BigShowSequence), (std::vector<int64_t>{100, 300}));
    EXPECT_EQ(game->NotesShownOnSequence(), 5);
    game->CheckFromTheBeginning();
    for (int step = 0; step < 5; ++step) Tap(Expected());
    EXPECT_EQ(game->NotesShownOnSequence(), 5) << "never beyond the full sequence";
    // The combo goes on counting past the last multiplier index, 2; only the lookup is held at the
    // end of the list.
    EXPECT_EQ(game->ComboLevel(), 3);
    game->CheckFromTheBeginning();
    for (int step = 0; step < 5; ++step) Tap(Expected());
    // Level 3 is beyond the three multipliers: the last one (2.0) holds; x2 for the improvement.
    EXPECT_EQ(Paid(Currencies::CurrencyReason::BigShowSequence).back(), 400);
}

TEST_F(Minigame, AWrongTapFailsTheSequenceAndReturnsToTheStart) {
    Make();
    Start();
    // Wins one sequence first, so that the combo is 1 and four notes are shown; otherwise the
    // resets checked below would look the same as the starting values.
    for (int step = 0; step < 3; ++step) Tap(Expected());
    game->CheckFromTheBeginning();
    ASSERT_EQ(game->NotesShownOnSequence(), 4);
    Tap(Expected());
    Tap(Other());
    EXPECT_FALSE(game->Listening());
    EXPECT_EQ(game->ComboLevel(), 0);
    EXPECT_EQ(game->NotesShownOnSequence(), 3);
    EXPECT_EQ(game->SequencesCompleted(), 0);
    // All five turn incorrect, including the first, which was tapped correctly, and the fifth,
    // which was not yet shown.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(game->m_musicalNotesVisuals[i]->State(), MusicalNoteUIVisuals::NoteStates::Incorrect) << i;
    // The one payment is from the sequence won earlier; failing neither pays nor takes it back.
    EXPECT_EQ(Paid(Currencies::CurrencyReason::BigShowSequence).size(), 1u);
    game->CheckFromTheBeginning();
    EXPECT_TRUE(game->Listening());
    EXPECT_EQ(game->m_musicalNotesVisuals[0]->State(), MusicalNoteUIVisuals::NoteStates::Current);
}

TEST_F(Minigame, AShowMultiplierBelowOneOrMissingCountsAsOne) {
    Make();
    Start();
    // The park has no multiplier map yet. The later values take effect without a restart, because
    // the map is read at each call.
    EXPECT_EQ(game->GetImprovementMultiplier(), 1.f);
    player.main->bigShowMultiplier.emplace();
    player.main->bigShowMultiplier->insert_or_assign("show", 0.5f);
    EXPECT_EQ(game->GetImprovementMultiplier(), 1.f);
    player.main->bigShowMultiplier->insert_or_assign("show", 1.25f);
    EXPECT_EQ(game->GetImprovementMultiplier(), 1.25f);
}

TEST_F(Minigame, TheShowsEndForgetsTheSequenceAndTheNotesOnShow) {
    Make();
    Start();
    EventManager::Instance().Raise(GameEvents::MusicalNoteAppeared{.type = MusicalNoteObjectType::a});
    EventManager::Instance().Raise(GameEvents::MusicalNoteAppeared{.type = MusicalNoteObjectType::b});
    EventManager::Instance().Raise(GameEvents::MusicalNoteDisappeared());
    // Two notes appeared and one went, so 2 - 1 = 1 is left before the show ends, and the zero
    // below is a real reset.
    EXPECT_EQ(game->NotesAmongVisitors(), 1);
    EventManager::Instance().Raise(
        GameEvents::ShowFinished{.showSubscriptionId = GameEvents::Subscription::BigShowCastleShow});
    EXPECT_FALSE(game->Running());
    EXPECT_TRUE(game->Sequence().empty());
    EXPECT_EQ(game->NotesAmongVisitors(), 0);
    // A tap after the end changes nothing.
    Tap(MusicalNote{});
    // Checks the whole ledger, whatever the reason: no sequence was completed here, so nothing may
    // have been paid.
    EXPECT_TRUE(ledger.paid.empty());
}

}  // namespace

// ---- the road views ----

namespace {

// The smallest stage a road can be built from: the road takes its milestones from the module id
// set here.
struct Stage : IBigShowStage {
    std::string module;
    bool renovated = false;
    std::string CurrentStageModuleId() const override { return module; }
    bool Renovated() const override { return renovated; }
};

}  // namespace

TEST(BigShowRoadItem, TheBonusTextRoundsHalvesToTheEvenNeighbour) {
    // 1.125 and 1.375 are exact in binary, so their bonuses are true halves: 12.5 goes down to 12
    // and 37.5 up to 38, each to the even neighbour. Rounding halves up would give 13 for the
    // first.
    const std::pair<float, const char*> cases[] = {{1.f, "+0%"}, {1.25f, "+25%"}, {1.5f, "+50%"}, {2.f, "+100%"}, {1.125f, "+12%"},
                                                   {1.375f, "+38%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(BigShowRoadItem::MultiplierText(value), text) << value;
}

TEST(BigShowRoad, TheBarWalksTheItemsUpToTheLevelAndNeverShrinks) {
    Player player;
    // The levels are written from high to low on purpose; the items must still come out as 10, 20,
    // 40.
    auto config = ConfigOf(R"("bigShowsRoad": [{"id": "a", "roadId": "castle_renovation", "milestones": "40:[c],20:[b],10:[a]"}])");
    BigShowsManager manager(config.get(), &player);
    manager.ProcessConfig();
    auto* panel = Engine::GameObject::Create("Panel");
    BuildBigShowRoads(panel->transform());
    auto* road = panel->GetComponentInChildren<BigShowRoadRenovate>(true);
    ASSERT_NE(road, nullptr);
    road->Construct(nullptr, &manager, nullptr);
    // Has to be set before CreateMilestones, which starts the bar at this width and returns to it
    // when the road is built again.
    road->m_fillProgressBar->sizeDelta.x = 5;  // the bar as laid out
    Stage stage;
    stage.module = "castle_renovation";
    road->CreateMilestones(stage);
    ASSERT_EQ(road->m_roadItems.size(), 3u);
    EXPECT_EQ(road->m_roadItems[0]->GetRoadLevel(), 10);
    EXPECT_EQ(road->m_roadItems[2]->GetRoadLevel(), 40);
    const float w = road->m_itemWidth, start = road->m_leftInset;
    EXPECT_EQ(road->m_fillProgressBar->sizeDelta.x, 5) << "the bar starts at its laid-out width";

    // The cases run in order on the same bar, so each depends on the one before. Level 15 lies
    // half way from 10 to 20 and gives one item and a half. Level 12 alone would give 1.2 items,
    // less than is already filled, so the bar stays.
    struct Case {
        int32_t level;
        float width;
    } cases[] = {
        {0, start},                       // only the start offset
        {5, start + w / 100 * 50},        // half way to the first item
        {10, start + w},                  // the first item reached
        {15, start + w + w / 100 * 50},   // half way from 10 to 20
        {12, start + w + w / 100 * 50},   // a lower level leaves the bar as it was
        {99, start + 3 * w},              // beyond every milestone: all items
    };
    for (const auto& c : cases) {
        road->ApplyRoadProgress(c.level, std::to_string(c.level) + "%", false, false);
        EXPECT_FLOAT_EQ(road->m_fillProgressBar->sizeDelta.x, c.width) << c.level;
        EXPECT_EQ(road->m_currentRoadLevelText->text(), std::to_string(c.level) + "%");
    }
    EXPECT_TRUE(road->m_roadItems[0]->Reached() && road->m_roadItems[1]->Reached() && road->m_roadItems[2]->Reached());
    road->ApplyRoadProgress(20, "20%", false, false);
    EXPECT_TRUE(road->m_roadItems[1]->Reached()) << "the item of the level itself is reached";
    // Unlike the bar, the reached marks do go back: the item at 40 was reached at level 99 and is
    // not at 20.
    EXPECT_FALSE(road->m_roadItems[2]->Reached());
    // Built again, the bar is back at its laid-out width.
    road->CreateMilestones(stage);
    EXPECT_EQ(road->m_fillProgressBar->sizeDelta.x, 5);
    // Still three, so building again replaces the old items instead of adding to them.
    EXPECT_EQ(road->m_roadItems.size(), 3u);
    // There is no fixture here to clean up, so the test destroys the panel, and the road under it,
    // itself.
    Engine::GameObject::DestroyImmediate(panel);
}

// The tournaments: the readers of the sheet's three text columns, the
// opponents drawn from the bot names, scores and ranks, the time-driven
// catch-up of the opponents, the finish by rank and the one-by-one hand-out
// of what it won.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/progression/tournaments/TournamentParser.h"
#include "Game/progression/tournaments/TournamentsManager.h"
#include "VEventManager/EventManager.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/FakeParksManager.h"
#include "tests/support/FakePlayerService.h"
#include "tests/support/FixedServerClock.h"

using namespace Bustlefield;
using namespace Bustlefield::Tournaments;
using Progression::IncrementRate;
using Progression::TournamentRankInfo;
using Progression::TournamentScoreType;
using Progression::TournamentTrophy;
using VEventManager::EventManager;

// ---- the readers ----------------------------------------------------------------------------

TEST(TournamentParser, RankPartsCountRecordsAndRanksFollowTheWrittenOrder) {
    // One row of the table: the sheet's elements as text, and the records the reader must give
    // back. An element is a rank part followed by its rewards, each set off by a colon.
    struct Case {
        std::vector<std::string> entries;
        std::vector<TournamentRankInfo> ranks;
    };
    // The rank part only says how many records an element makes; a running counter numbers them.
    // "1-3:x:y" makes three records for ranks 1 to 3, and "4:z" then takes 4. A backward range
    // such as "3-1:a" makes none, so "1:b" after it still gets rank 1. An element with no rewards
    // keeps its place with an empty list, and a reward written twice stays twice.
    const std::vector<Case> cases{
        {{"1-3:x:y", "4:z"}, {{1, {"x", "y"}}, {2, {"x", "y"}}, {3, {"x", "y"}}, {4, {"z"}}}},
        // The same two elements the other way round: the numbers only count.
        {{"4:z", "1-3:x:y"}, {{1, {"z"}}, {2, {"x", "y"}}, {3, {"x", "y"}}, {4, {"x", "y"}}}},
        {{"3-1:a", "1:b"}, {{1, {"b"}}}},
        {{"1"}, {{1, {}}}},
        {{"1:box:box"}, {{1, {"box", "box"}}}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TournamentParser::ParseTournamentRewards(c.entries), c.ranks) << c.entries.size();
}

TEST(TournamentParser, TrophiesAndIncrementRatesReadTheirElements) {
    // Empty text gives an empty list, not one blank record. t_revenue in the sheet below relies on
    // this, since its trophies column is empty.
    EXPECT_TRUE(TournamentParser::ParseTournamentTrophies("").empty());
    EXPECT_EQ(TournamentParser::ParseTournamentTrophies("1:t1,2:t2"), (std::vector<TournamentTrophy>{{1, "t1"}, {2, "t2"}}));
    // An element without one ":" still takes a place, with no rank a competitor can hold.
    EXPECT_EQ(TournamentParser::ParseTournamentTrophies("1:t1,bad,3:a:b"),
              (std::vector<TournamentTrophy>{{1, "t1"}, {0, ""}, {0, ""}}));

    using T = TournamentScoreType;
    // Each element is a score type, a colon, and the lowest and highest gain of one step. The
    // records keep the written order.
    EXPECT_EQ(TournamentParser::ParseTournamentIncrementRate("ParkTokens:1-5,ParkRevenue:100-500"),
              (std::vector<IncrementRate>{{T::ParkTokens, 1, 5}, {T::ParkRevenue, 100, 500}}));
    // The type may also be written as its number: 1 for ParkTokens and 0 for ParkRevenue, the same
    // values the scoreType column uses.
    EXPECT_EQ(TournamentParser::ParseTournamentIncrementRate("1:2-3,0:7-7"),
              (std::vector<IncrementRate>{{T::ParkTokens, 2, 3}, {T::ParkRevenue, 7, 7}}));
    // Malformed elements are dropped here, while the trophy reader keeps a blank record for them.
    // The good element between them must still be read.
    EXPECT_EQ(TournamentParser::ParseTournamentIncrementRate("nocolon,ParkTokens:4-6,a:b:c"),
              (std::vector<IncrementRate>{{T::ParkTokens, 4, 6}}));
    // The shape is right but the type name is unknown, so the element gives no record.
    EXPECT_TRUE(TournamentParser::ParseTournamentIncrementRate("Bogus:1-2").empty());
}

// ---- the service ----------------------------------------------------------------------------

namespace {

// A park of the registry, with the tournament it runs and its length.
void AddPark(TestSupport::FakeParksManager& parks, const std::string& id, ParksSystem::ParkType type,
             const std::string& tournamentId, double durationSeconds) {
    // The registry returns a reference to the stored park, so the fields set below change the
    // registered entry itself.
    auto& info = parks.AddPark(id, type);
    info.tournamentId = tournamentId;
    // A duration of 0 leaves the park's own default untouched, which is how the main park is
    // added.
    if (durationSeconds > 0) info.parkDuration = ParksSystem::ParkInfo::Duration(static_cast<float>(durationSeconds));
}

// Every reward the service hands out, in order; "box" is a box, the rest currencies.
class FakeRewards : public Rewards::IRewardsManager {
public:
    // applied and reasons grow together in ApplyReward, so the same index in both describes one
    // hand-out.
    std::vector<std::string> applied;
    std::vector<Gacha::GachaOpenReason> reasons;
    // The ids GetReward can resolve. Trophy ids are left out, as trophies are credited through the
    // ProvideTournamentTrophy event and not through this manager.
    std::set<std::string> known{"x", "y", "z", "box"};

    // An unknown id gives null. A known one gets a fresh RewardInfo on each call, with its type
    // decided by the id alone.
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string& id) const override {
        if (!known.count(id)) return nullptr;
        Rewards::RewardInfo::Row row;
        row.id = id;
        row.rewardType = id == "box" ? Rewards::RewardType::Gacha : Rewards::RewardType::Currency;
        return std::make_shared<Rewards::RewardInfo>(row);
    }
    // The two reasons are checked here, so each test that hands out a reward checks them too. The
    // gacha reason is only recorded, for the test that hands out boxes to compare.
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, Popups::PopupReason popupReason, const std::string&,
                     const std::string&, const Rewards::RewardConversionRate*, Gacha::GachaOpenReason gachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        EXPECT_EQ(reason, Currencies::CurrencyReason::Tournament);
        EXPECT_EQ(popupReason, Popups::PopupReason::Tournament);
        applied.push_back(id);
        reasons.push_back(gachaOpenReason);
    }
    bool RewardExists(const std::string& id) const override { return known.count(id) > 0; }
};

// Builds the config as JSON text with two tournaments. Both get the same increment rates, and each
// uses the one matching its scoreType. updateRate, in minutes, reaches only t_spooky; t_revenue is
// fixed at 0. The position rewards of t_spooky make 1 + 2 + 17 = 20 records, one for each place on
// a full leaderboard.
std::string Sheet(int botNames, const std::string& incrementRate = "ParkTokens:5-5,ParkRevenue:100-100", int updateRate = 10) {
    std::string names;
    // The comma goes before each name but the first, so two names give "bot0","bot1" and zero
    // names leave a valid empty array.
    for (int i = 0; i < botNames; ++i) names += std::string(i ? "," : "") + "\"bot" + std::to_string(i) + "\"";
    return R"({"settings": [{"id": "settings", "botNames": [)" + names +
           R"(], "notificationCloseSpecialParkAboutToEnd": "1 h"}],
  "tournaments": [
    {"id": "t_spooky", "tournamentId": "t_spooky", "positionRewards": ["1:x:y", "2-3:z", "4-20:box:box"],
     "trophies": "1:tournament_spooky_1,2:tournament_spooky_2,3:tournament_spooky_3", "scoreType": 1,
     "botScoreIncrementRate": ")" + incrementRate + R"(", "botScoreUpdateRate": )" + std::to_string(updateRate) + R"(,
     "leaderboardDisplayType": 2, "headlineString": "SPOOKY_TOURNAMENT_HEADLINE"},
    {"id": "t_revenue", "tournamentId": "t_revenue", "positionRewards": ["1:x"], "trophies": "", "scoreType": 0,
     "botScoreIncrementRate": ")" + incrementRate + R"(", "botScoreUpdateRate": 0, "leaderboardDisplayType": 0,
     "headlineString": "SPACE_TOURNAMENT_HEADLINE"}
  ]})";
}

class TournamentsService : public ::testing::Test {
protected:
    // Sets up config, parks and saved progress before the manager is created and initialised. It
    // can run again within one test, provided the old manager is disposed and the saved tournament
    // state is reset first.
    void Build(int botNames = 6, const std::string& incrementRate = "ParkTokens:5-5,ParkRevenue:100-100", int updateRate = 10) {
        config.UpdateConfig(Config::ConfigDataNew::FromJson(Sheet(botNames, incrementRate, updateRate)));
        AddPark(parks, "main", ParksSystem::ParkType::Main, "", 0);
        AddPark(parks, "spooky", ParksSystem::ParkType::Special, "t_spooky", 3600);  // one hour
        AddPark(parks, "fair", ParksSystem::ParkType::Special, "t_revenue", 3600);
        // Both lists are optional fields. Filling them with empty lists lets the tests dereference
        // them without a check.
        players.progress.tournamentCompetitors.emplace();
        players.progress.tournamentRewardsToCollect.emplace();
        manager = std::make_unique<TournamentsManager>(&config, &players, &parks, &rewards, &clock, nullptr);
        manager->Initialize();
    }
    // Plays the entry into a park. The current park is set in the progress and in the registry
    // before the event goes out, so a listener that asks either one already sees the new park.
    void Enter(const std::string& parkId) {
        players.progress.currentParkId = parkId;
        parks.current = parkId;
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = parkId, .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // Not a plain read: ProcessedCompetitors also applies the opponents' overdue steps and writes
    // new ranks, so calling this can change scores.
    std::vector<std::string> Order() {
        std::vector<std::string> ids;
        for (const auto& c : manager->ProcessedCompetitors()) ids.push_back(*c->competitorId);
        return ids;
    }
    // Indexes the saved list, which stays in creation order: 0 is the player, 1 onwards the
    // opponents. It is not the leaderboard order. The list must have been filled by entering a
    // tournament park, as the index is not checked.
    Progress::TournamentCompetitor& Stored(size_t i) { return *(*players.progress.tournamentCompetitors)[i]; }
    // The event bus is shared between tests, so the manager is disposed while the objects it was
    // given still exist. The pointer is null if the test ended before Build created the manager.
    void TearDown() override {
        if (manager) manager->Dispose();
    }

    Config config;
    TestSupport::FakePlayerService players;
    TestSupport::FakeParksManager parks;
    FakeRewards rewards;
    // Time moves only when a test calls Advance, which makes the number of opponent steps exact.
    TestSupport::FixedServerClock clock;
    // Declared last so that it is destroyed first, before the config, services and clock whose
    // addresses it was given.
    std::unique_ptr<TournamentsManager> manager;
};

}  // namespace

TEST_F(TournamentsService, BotNamesGiveAtMostNineteenOpponentsAndTheFirstShuffledNameIsNotUsed) {
    struct Case {
        int names;
        size_t competitors;
    };
    // With 25 names, 24 are usable, the cap leaves 19, and the player makes 20. With 10 names, 9
    // opponents and the player make 10. A single name leaves no opponent, so the player stands
    // alone.
    for (const Case c : {Case{25, 20}, Case{10, 10}, Case{1, 1}}) {
        Build(c.names);
        Enter("spooky");
        const auto& list = *players.progress.tournamentCompetitors;
        ASSERT_EQ(list.size(), c.competitors) << c.names << " names";
        EXPECT_EQ(*list[0]->competitorId, "local_player");
        EXPECT_EQ(*list[0]->competitorName, "TOURNAMENT_LOCAL_PLAYER_NAME");  // shown in the language on show
        std::set<std::string> bots;
        for (size_t i = 1; i < list.size(); ++i) {
            EXPECT_FALSE(list[i]->isLocalPlayer);
            // An opponent's name doubles as its id, so distinct names are what keep the ids
            // distinct.
            EXPECT_EQ(list[i]->competitorId, list[i]->competitorName);
            bots.insert(*list[i]->competitorId);
        }
        EXPECT_EQ(bots.size(), c.competitors - 1) << "each opponent has a name of its own";
        // The saved progress outlives the manager. Unless the started flag is reset, the next
        // entry would find a tournament running and start none, and the next case would see the
        // old list.
        manager->Dispose();
        players.progress.tournamentCompetitors->clear();
        players.progress.isTournamentStarted = false;
    }
}

TEST_F(TournamentsService, EnteringItsParkStartsItOnceWithOneForcedStepForTheOpponents) {
    Build();
    TestSupport::EventRecorder<GameEvents::TournamentStarted> started;
    Enter("main");
    EXPECT_FALSE(manager->IsTournamentStarted()) << "the main park names no tournament";
    Enter("spooky");
    ASSERT_TRUE(manager->IsTournamentStarted());
    EXPECT_EQ(manager->CurrentTournamentId(), "t_spooky");
    EXPECT_EQ(manager->CurrentTournamentParkId(), "spooky");
    EXPECT_EQ(players.progress.tournamentStartingDate, clock.now);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(players.saves, (std::vector<std::string>{"tournament started"}));
    // The range 5-5 leaves nothing to chance, so one step is exactly 5. The tournament scores
    // tokens, so the revenue range of 100 plays no part.
    for (size_t i = 1; i < players.progress.tournamentCompetitors->size(); ++i) EXPECT_EQ(Stored(i).competitorExperience, 5);
    Enter("spooky");
    EXPECT_EQ(started.size(), 1u) << "a running tournament is not started again";
}

TEST_F(TournamentsService, ThePlayerRanksAboveEqualOpponentsAndOpponentsKeepTheirCreationOrder) {
    // A 0-0 range makes the forced step add nothing, so the scores below are only those the test
    // sets.
    Build(4, "ParkTokens:0-0");
    Enter("spooky");
    // The names are shuffled, so the ids have to be read back instead of assumed.
    const std::string a = *Stored(1).competitorId, b = *Stored(2).competitorId, c = *Stored(3).competitorId;
    Stored(2).competitorExperience = 7;
    players.progress.tokensGained = 7;  // the player ties the second opponent
    // The scores are 7 for the player, 7 for b and 0 for a and c. The player wins the first tie,
    // and a comes before c because it was created earlier.
    EXPECT_EQ(Order(), (std::vector<std::string>{"local_player", b, a, c}));
    EXPECT_EQ(manager->LocalUser()->competitorRank, 1);
    // Ranks count from 1, so a, third in the order, holds rank 3.
    EXPECT_EQ(Stored(1).competitorRank, 3);
    EXPECT_EQ(*players.progress.tournamentCompetitors->front()->competitorId, "local_player") << "the stored order stays";
}

TEST_F(TournamentsService, OpponentsCatchUpOneStepPerRateUpToTheParksEnd) {
    Build(3, "ParkTokens:5-5", 10);
    Enter("spooky");
    // 35 minutes hold three whole steps of ten; the odd five minutes earn nothing yet. The score
    // is 5 from the start plus 15, and the forced step is not counted in timesUpdated.
    clock.Advance(35 * 60);
    manager->ProcessedCompetitors();
    EXPECT_EQ(players.progress.timesUpdated, 3);
    EXPECT_EQ(Stored(1).competitorExperience, 5 + 3 * 5);
    // 155 minutes have now passed, which would be 15 steps, but the park lasts only 60 minutes, so
    // the total stops at 6. Three are already applied and only three more are added: 20 + 15 = 35.
    // The second call must add nothing.
    clock.Advance(2 * 3600);
    manager->ProcessedCompetitors();
    manager->ProcessedCompetitors();
    EXPECT_EQ(players.progress.timesUpdated, 6) << "one hour of park at one step per ten minutes";
    EXPECT_EQ(Stored(1).competitorExperience, 5 + 6 * 5);
}

TEST_F(TournamentsService, ARateOfZeroLeavesOnlyTheForcedStep) {
    // A rate of 0 means no timed steps at all, so the hour that passes below changes neither the
    // score nor the counter.
    Build(3, "ParkTokens:5-5", 0);
    Enter("spooky");
    clock.Advance(3600);
    manager->ProcessedCompetitors();
    EXPECT_EQ(Stored(1).competitorExperience, 5);
    EXPECT_EQ(players.progress.timesUpdated, 0);
}

TEST_F(TournamentsService, OnlyGainsInTheTournamentsParkCount) {
    Build();
    Enter("fair");  // a revenue tournament
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CurrencyChanged{.parkId = "fair",
                                          .currency = Currencies::Currency::Gold,
                                          .delta = 300,
                                          .reason = Currencies::CurrencyReason::AttractionIncome,
                                          .metadata = nullptr});
    // A loss is skipped, not subtracted. The gain of 20 that follows is added to the 300 of
    // another currency, unit for unit, which makes 320.
    bus.Raise(GameEvents::CurrencyChanged{.parkId = "fair",
                                          .currency = Currencies::Currency::Gems,
                                          .delta = -50,
                                          .reason = Currencies::CurrencyReason::AttractionIncome,
                                          .metadata = nullptr});
    bus.Raise(GameEvents::CurrencyChanged{.parkId = "fair",
                                          .currency = Currencies::Currency::Gems,
                                          .delta = 20,
                                          .reason = Currencies::CurrencyReason::AttractionIncome,
                                          .metadata = nullptr});
    // The player leaves for the main park and the next event names that park too, so its 1000 must
    // not reach the total.
    players.progress.currentParkId = "main";
    bus.Raise(GameEvents::CurrencyChanged{.parkId = "main",
                                          .currency = Currencies::Currency::Gold,
                                          .delta = 1000,
                                          .reason = Currencies::CurrencyReason::AttractionIncome,
                                          .metadata = nullptr});
    bus.Raise(GameEvents::SpecialParkTokenGainedEvent{.value = 9, .action = "action"});
    EXPECT_EQ(players.progress.tournamentRevenue, 320) << "every currency's increases in the park, no decrease, nothing elsewhere";
    EXPECT_EQ(players.progress.tokensGained, 0) << "a revenue tournament does not count tokens";
    // Ranking is what carries the collected revenue into the player's leaderboard score, so it
    // runs before that score is read.
    manager->ProcessedCompetitors();
    EXPECT_EQ(manager->LocalUser()->competitorExperience, 320);
}

TEST_F(TournamentsService, TheFinishKeepsTheRankLastShownAndPaysThePodiumATrophy) {
    Build(6, "ParkTokens:0-0");
    Enter("spooky");
    Stored(1).competitorExperience = 10;
    players.progress.tokensGained = 5;
    // This call does more than check the order: it stores rank 2 and the score of 5 on the
    // player's entry, and the finish below works from those.
    ASSERT_EQ(manager->ProcessedCompetitors()[1]->competitorId, "local_player");  // rank 2 on the leaderboard
    players.progress.tokensGained = 50;  // gained since: the finish does not look again
    TestSupport::EventRecorder<GameEvents::TournamentFinished> finished;
    EventManager::Instance().Raise(GameEvents::ForceTournamentFinish{});
    ASSERT_EQ(finished.size(), 1u);
    const auto& e = finished.events.front();
    EXPECT_EQ(e.rank, 2);
    EXPECT_EQ(e.parkId, "spooky");
    // Rank 2 falls in "2-3:z" and has the second trophy. The event lists both together.
    EXPECT_EQ(e.rewardsGained, (std::vector<std::string>{"z", "tournament_spooky_2"}));
    // The gap uses the player's score from the last ranking, 5, and not the 50 tokens held by now.
    EXPECT_EQ(e.diffWithFirstPlaceScore, 10 - 5);
    // In the progress the trophy is kept apart from the rewards, because it is credited by its own
    // event after they are handed out.
    EXPECT_EQ(*players.progress.tournamentRewardsToCollect, (std::vector<std::string>{"z"}));
    EXPECT_EQ(*players.progress.tournamentTrophyToCollect, "tournament_spooky_2");
    EXPECT_FALSE(manager->IsTournamentStarted());
    EXPECT_EQ(players.saves.back(), "tournament finished");
}

TEST_F(TournamentsService, ALeaderboardNeverBuiltIsRankedAtTheFinishAndRankFourWinsNoTrophy) {
    Build(6, "ParkTokens:0-0");
    Enter("spooky");
    // Three opponents at 100 stand above the player at 0. The other two are also at 0 and lose the
    // tie, so the player is fourth. No ranking has been asked for yet, so the finish has to make
    // one.
    for (size_t i = 1; i <= 3; ++i) Stored(i).competitorExperience = 100;
    TestSupport::EventRecorder<GameEvents::TournamentFinished> finished;
    manager->FinishTournament();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.events.front().rank, 4);
    EXPECT_EQ(finished.events.front().rewardsGained, (std::vector<std::string>{"box", "box"}));
    // Accepts both an unset field and an empty string as no trophy.
    EXPECT_TRUE(players.progress.tournamentTrophyToCollect.value_or("").empty());
}

TEST_F(TournamentsService, ClosingTheRewardsPopupHandsOutEachRewardOnceThenTheTrophy) {
    Build(3, "ParkTokens:0-0");
    Enter("spooky");
    players.progress.tokensGained = 1;
    manager->FinishTournament();  // rank 1: x and y, the first trophy
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    // Returning to the main park only asks for the popup. Nothing is handed out until
    // ProvideTournamentRewards is raised.
    Enter("main");
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.events.front();
    EXPECT_EQ(request.popup, Popups::Popup::TournamentRewards);
    ASSERT_TRUE(request.metadata);
    // any_cast throws unless the stored type matches exactly, so these lines also fix the types
    // the popup's metadata must carry.
    EXPECT_EQ(std::any_cast<int32_t>(request.metadata->at("userRank")), 1);
    EXPECT_EQ(std::any_cast<std::string>(request.metadata->at("trophyReward")), "tournament_spooky_1");
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(request.metadata->at("pendingRewards")), (std::vector<std::string>{"x", "y"}));

    TestSupport::EventRecorder<GameEvents::ProvideTournamentTrophy> trophies;
    auto& bus = EventManager::Instance();
    // Starts the hand-out. A reward leaves the saved list when it is given, so the list always
    // holds just what is still owed: here y, after x was applied.
    bus.Raise(GameEvents::ProvideTournamentRewards{});
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"x"})) << "one reward at a time";
    EXPECT_EQ(*players.progress.tournamentRewardsToCollect, (std::vector<std::string>{"y"}));
    // The end of one reward's effect triggers the next. The trophy waits even when the list is
    // empty, until the last reward's effect has finished too.
    bus.Raise(Rewards::RewardVFXFinishedEvent{});
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(trophies.events.empty());
    bus.Raise(Rewards::RewardVFXFinishedEvent{});
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies.events.front().trophyId, "tournament_spooky_1");
    EXPECT_TRUE(manager->CurrentTournamentId().empty()) << "the tournament's data is cleared after the trophy";
    EXPECT_TRUE(players.progress.tournamentCompetitors->empty());
    bus.Raise(Rewards::RewardVFXFinishedEvent{});
    EXPECT_EQ(rewards.applied.size(), 2u) << "the hand-out has stopped listening";
    EXPECT_EQ(trophies.size(), 1u);
}

TEST_F(TournamentsService, AnIdGrantedTwiceIsHandedOutTwiceAsABox) {
    Build(6, "ParkTokens:0-0");
    Enter("spooky");
    for (size_t i = 1; i <= 3; ++i) Stored(i).competitorExperience = 100;
    // The list holds the same id twice, so taking out one box must leave the other for the next
    // step.
    manager->FinishTournament();  // rank 4: box twice
    EventManager::Instance().Raise(GameEvents::ProvideTournamentRewards{});
    EventManager::Instance().Raise(Rewards::RewardVFXFinishedEvent{});
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"box", "box"}));
    EXPECT_EQ(rewards.reasons, (std::vector<Gacha::GachaOpenReason>{Gacha::GachaOpenReason::Tournament, Gacha::GachaOpenReason::Tournament}));
}

TEST_F(TournamentsService, AMainParkEntryWithOnlyATrophyPendingCreditsItAndClears) {
    Build();
    // Sets by hand the state of a finished tournament whose rewards are all collected but whose
    // trophy is not. With no reward to show, entering the main park credits the trophy directly
    // and asks for no popup.
    players.progress.currentTournamentId = "t_spooky";
    players.progress.tournamentTrophyToCollect = "tournament_spooky_3";
    TestSupport::EventRecorder<GameEvents::ProvideTournamentTrophy> trophies;
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    Enter("main");
    ASSERT_EQ(trophies.size(), 1u);
    EXPECT_EQ(trophies.events.front().trophyId, "tournament_spooky_3");
    EXPECT_TRUE(requests.events.empty());
    EXPECT_TRUE(players.progress.tournamentTrophyToCollect.value_or("").empty());
    EXPECT_TRUE(manager->CurrentTournamentId().empty());
}

TEST_F(TournamentsService, ANewTournamentDiscardsTheRewardsOfTheLastAndStartsWhenItsParkOpens) {
    Build();
    // Leftovers of an earlier tournament: a reward and a trophy never collected. The new start
    // must drop both, or they would be paid out with the new results.
    players.progress.currentTournamentId = "t_revenue";
    players.progress.tournamentRewardsToCollect = std::vector<std::string>{"x"};
    players.progress.tournamentTrophyToCollect = "tournament_spooky_1";
    // No park entry is raised here; the registry's signal with the park id is enough to start the
    // tournament.
    parks.announcementFinished.Invoke("spooky");
    ASSERT_TRUE(manager->IsTournamentStarted()) << "the park's opening starts its tournament";
    EXPECT_EQ(manager->CurrentTournamentId(), "t_spooky");
    EXPECT_TRUE(players.progress.tournamentRewardsToCollect->empty());
    EXPECT_TRUE(players.progress.tournamentTrophyToCollect.value_or("").empty());
}

TEST_F(TournamentsService, AForcedRankHoldsWhileScoresStayFrozen) {
    Build(6);
    Enter("spooky");
    // Forcing a rank also switches off automatic scoring. Otherwise the 1000 tokens below would
    // lift the player to first place, as the opponents could reach only 5 + 6 * 5 = 35 in the
    // hour.
    EventManager::Instance().Raise(GameEvents::ForceLocalUserRank{.desiredRank = 3});
    EXPECT_FALSE(manager->AutoUpdateScore());
    clock.Advance(3600);
    players.progress.tokensGained = 1000;
    const auto order = Order();
    // Index 2 is rank 3, as the order counts from 0.
    EXPECT_EQ(order[2], "local_player");
    // The forced score is 20 less the player's index of 2, so 18, and the tokens gained since have
    // not replaced it.
    EXPECT_EQ(manager->LocalUser()->competitorExperience, 20 - 2);
}

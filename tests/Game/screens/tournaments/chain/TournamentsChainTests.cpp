// The tournaments on the real start-up: the spooky park's opening (the
// registry's notice) or the player's entry into it starts its tournament; the opponents' scores move with
// the game clock, which the emulated publisher's web services move; the
// leaderboard ranks everyone with the podium's colours; the claimed special
// park finishes it, and the rewards popup pays by rank exactly once, across a
// restart between the finish and the hand-out, and each podium place's trophy climbs.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/support/SaveCapture.h"

#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/parks/IParksLoader.h"
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/screens/tournaments/TournamentHUDController.h"
#include "Game/screens/trophies/TrophiesUpdatePopup.h"
#include "Game/types/TutorialStep.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/progression/tournaments/TournamentsManager.h"
#include "Game/screens/tournaments/LeaderboardPopup.h"
#include "Game/screens/tournaments/TournamentRewardsPopup.h"
#include "Engine/UI/UI.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using VEventManager::EventManager;

// The helpers look up the save, the services and the trophies in the running game on every call
// and keep no pointer between calls, because a test may change parks or restart the game in
// between.
class TournamentsChain : public TestSupport::InProcessGame {
protected:
    TournamentsChain() : InProcessGame("tournaments") {}

    // The order matters: Level() is tested before it is dereferenced, so this can be polled from
    // the first moments of a start, when no level exists yet.
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    // The manager is resolved from the base parks container and is null while that container is
    // absent or does not hold it. StartInMain and InPark therefore wait for a non-null result
    // before a test dereferences it.
    static Tournaments::TournamentsManager* Service() {
        auto* c = BaseParks();
        return c ? c->TryResolve<Tournaments::TournamentsManager>() : nullptr;
    }
    // A missing map, a missing entry and a null entry all read as 0, so a trophy that was not
    // earned yet can be compared by difference, for example 0 before and 1 after.
    int64_t Trophy(const std::string& id) {
        const auto& map = Save().trophiesProgression;
        const auto* entry = map ? map->TryGet(id) : nullptr;
        return entry && *entry ? (*entry)->progressionValue : 0;
    }
    // Used for the first start and again after Stop() or Kill(). It waits for the manager as well
    // as the level, as the tests dereference Service() right after it. The return type has to be
    // void, because ASSERT_TRUE leaves the function with a plain return.
    void StartInMain() {
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted() && Service(); }, 6000));
    }
    // Writes straight into the save. The list is optional and may be absent, so it is created
    // before the step is appended.
    void CompleteTournamentTutorial() {
        auto& done = Save().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::Tournament);
    }
    // Scans the world's objects and returns the first button whose object is active in the
    // hierarchy, or null. Being found is not the same as being shown: callers still ask Shown().
    static Tournaments::TournamentHUDController* HudButton() {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* b = go->activeInHierarchy() ? go->GetComponent<Tournaments::TournamentHUDController>() : nullptr) return b;
        return nullptr;
    }
    // Waits until the parks manager, the save and the container agree on the park, since they need
    // not change at the same moment during a load. Returns false at the time limit instead of
    // asserting, so the caller must check the result.
    bool InPark(const std::string& park) {
        return RunUntil([&] {
            auto* parks = Project<ParksSystem::IParksManager>();
            return parks && parks->CurrentParkId().value_or("") == park && BaseParks() &&
                   Save().currentParkId.value_or("") == park && Service();
        }, 6000);
    }
    // Clicks the button and waits until the popup is either destroyed or inactive. The Ref is what
    // makes the first case testable: it turns empty when the object goes, where the raw pointer
    // would dangle.
    void Close(Popups::BasePopup* popup, VModules::Buttons::VButtonUI* button) {
        Engine::Ref<Popups::BasePopup> alive(popup);
        ClickUI(button->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 600));
    }
};

TEST_F(TournamentsChain, TheSpookyParkOpeningStartsItsTournamentAndTheLeaderboardRanksByTheClock) {
    StartInMain();
    auto* service = Service();
    ASSERT_FALSE(service->IsTournamentStarted());
    // Invokes the countdown's event by hand instead of waiting for the countdown. The next line
    // asserts without running a frame, so the tournament has to start inside this call.
    Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
    ASSERT_TRUE(service->IsTournamentStarted());
    EXPECT_EQ(service->CurrentTournamentParkId(), "spooky");
    // A reference to the list in the save, not a copy: the second sum further down reads the
    // opponents' scores as they are by then.
    const auto& competitors = *Save().tournamentCompetitors;
    ASSERT_EQ(competitors.size(), 8u) << "eight bot names: the player and seven opponents";
    int64_t afterStart = 0;
    // Index 0 is the player's entry and is left out, so the sum covers the seven opponents at 1 to
    // 7.
    for (size_t i = 1; i < competitors.size(); ++i) afterStart += competitors[i]->competitorExperience;
    EXPECT_GT(afterStart, 0) << "one forced step at the start";

    // Without a token the player is last: the mixed layout keeps the header-static one.
    auto& bus = EventManager::Instance();
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Leaderboard, .force = false, .reason = Popups::PopupReason::Tournament});
    auto* board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    // InUse() points at one of the board's own layouts, so the choice is checked by address.
    EXPECT_EQ(board->InUse(), &board->m_headerStaticClassification);
    EXPECT_EQ(service->LocalUser()->competitorRank, 8);
    {
        // The first board has to be gone before the second request, or the later lookup could hand
        // back this one with the layout chosen at zero tokens. The Ref lives in its own block, as
        // board is reused below.
        Engine::Ref<Tournaments::LeaderboardPopup> open(board);
        ClickUI(board->m_closeButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !open || !open->gameObject()->activeSelf(); }, 600));
    }

    // An hour and five minutes later, at one step per thirty minutes: two more steps each.
    MoveGameClockTo(kServerTimeMs + 65 * 60 * 1000);
    // Set before the board is requested, because the ranking shown is made from the score at that
    // time.
    Save().tokensGained = 1000;  // far ahead of everyone
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Leaderboard, .force = false, .reason = Popups::PopupReason::Tournament});
    board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    // 65 minutes hold two whole steps of 30 with 5 left over, and a third would be due only at 90,
    // so a little extra running time does not change the count. The forced step at the start is
    // not part of it.
    EXPECT_EQ(Save().timesUpdated, 2);
    int64_t later = 0;
    for (size_t i = 1; i < competitors.size(); ++i) later += competitors[i]->competitorExperience;
    // A lower bound only: 2 steps times 7 opponents times at least 1 token gives 14 more than the
    // sum after the start.
    EXPECT_GE(later, afterStart + 2 * 7) << "each step adds at least one token to each of the seven";
    // Mixed layout with the player on the podium: the full-scrollable one.
    ASSERT_EQ(board->InUse(), &board->m_fullScrollableClasification);
    EXPECT_FALSE(board->m_headerStaticClassification.m_classificationContainer->activeSelf());
    const auto& rows = board->m_fullScrollableClasification.m_competitors;
    // Rows are in rank order, so rows[0] is the leader. The name is the Chinese word for "me",
    // which is how the player's own row is recognised.
    EXPECT_EQ(rows[0]->m_nameText->text(), "我");
    EXPECT_EQ(rows[0]->m_rankText->text(), "1");
    EXPECT_EQ(rows[0]->m_experienceText->text(), "1000");
    EXPECT_TRUE(rows[0]->m_userBackground->activeSelf());
    EXPECT_FALSE(rows[7]->m_rankIconContainer->activeSelf()) << "no star below the podium";
    // Podium colours are indexed by rank minus one. The player's row takes its star colour from
    // the list, while an opponent's row takes the plate colour and keeps a white star.
    const auto& podium = board->m_palettes.podium.userColors;
    EXPECT_EQ(rows[0]->m_starIconFront->color, podium[0].starFrontColor) << "the player's podium star";
    EXPECT_EQ(rows[1]->m_starIconFront->color, Engine::Color::White()) << "an opponent's front star is white";
    EXPECT_EQ(rows[1]->m_botBackground->color, podium[1].plateColor);
    const auto& spooky = board->m_palettes.parks.front();
    // The row colours below are read from the first palette, so this guards the assumption that
    // the first one belongs to the spooky park.
    ASSERT_EQ(spooky.parkId, "spooky");
    // Below the podium two colours alternate by the zero-based row index: row 3 takes entry 1 and
    // row 4 takes entry 0, as index modulo 2 gives.
    EXPECT_EQ(rows[3]->m_botBackground->color, spooky.rows.a_usersAlternativeColors[1]) << "index 3 takes entry 1";
    EXPECT_EQ(rows[4]->m_botBackground->color, spooky.rows.a_usersAlternativeColors[0]);
    EXPECT_EQ(board->m_headline->text(), "惊魂锦标赛") << "the headline of the tournament's row, in the player's language";
}

TEST_F(TournamentsChain, TheFinishPaysByRankOnceAcrossARestartAndThePodiumTrophyClimbs) {
    StartInMain();
    Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
    auto* service = Service();
    ASSERT_TRUE(service->IsTournamentStarted());
    // The opponents have only their step from the start, as the clock is not moved here, so 1000
    // tokens put the player first. It must be in place before the finish, which fixes the rewards
    // by rank.
    Save().tokensGained = 1000;
    const int64_t trophyBefore = Trophy("tournament_spooky_1");
    EventManager::Instance().Raise(
        GameEvents::SpecialParkFinished{.numberRewardsGained = 0, .numberBoostersActivated = 0, .parkId = "spooky"});
    ASSERT_TRUE(RunUntil([&] { return !service->IsTournamentStarted(); }, 60)) << "the finish follows a frame later";
    // The vectors are compared in order: gems first, then gold. At this point the rewards are only
    // recorded as waiting.
    EXPECT_EQ(*Save().tournamentRewardsToCollect, (std::vector<std::string>{"reward_gems_medium", "reward_gold_big"}));
    EXPECT_EQ(*Save().tournamentTrophyToCollect, "tournament_spooky_1");
    auto* popup = Shown<Tournaments::TournamentRewardsPopup>();
    ASSERT_NE(popup, nullptr) << "in the main park the rewards popup comes at once";
    EXPECT_EQ(popup->m_rankText->text(), "1");
    // Rank 1 takes entry 0 of the podium colours.
    EXPECT_EQ(popup->m_rankGlow->color, popup->m_palettes.parks.front().rewards.firstToThirdRankColors[0]);
    EXPECT_TRUE(popup->m_spookyHeader->activeSelf());
    EXPECT_FALSE(popup->m_spaceHeader->activeSelf());
    EXPECT_EQ(popup->Tiles().size(), 2u);
    EXPECT_TRUE(popup->m_trophyContainer->activeSelf());
    // Nothing was confirmed, so the waiting rewards have to survive in the save. From here on
    // service and popup belong to the ended run and must be looked up again.
    Stop();  // the game closes before the popup is closed

    StartInMain();
    popup = Shown<Tournaments::TournamentRewardsPopup>();
    ASSERT_NE(popup, nullptr) << "the main park asks again while rewards wait";
    // Balances are read after the restart and before the click, so the differences below contain
    // the hand-out alone: 50 gems and 5000 gold.
    const int64_t gems = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems);
    const int64_t gold = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gold);
    ClickUI(popup->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Trophy("tournament_spooky_1") == trophyBefore + 1; }, 3000)) << "the trophy comes after the rewards";
    // The emptied tournament id marks the end of the hand-out. The balances are read only after
    // it, when both rewards and the trophy have been dealt with.
    ASSERT_TRUE(RunUntil([&] { return Service()->CurrentTournamentId().empty(); }, 600));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 50);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + 5000);
    Stop();

    // A third start shows that the payment itself was saved: a hand-out kept only in memory would
    // bring the popup back here.
    StartInMain();
    // An absence cannot be waited for by condition, so a fixed number of frames gives the popup
    // the chance to appear.
    Engine::World::Instance().RunFrames(120);
    auto* c = BaseParks();
    auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(popups->IsPopupActive(Popups::Popup::TournamentRewards)) << "nothing is left to pay";
    // trophyBefore dates from the first run, so this difference spans both restarts and would
    // reveal a second credit.
    EXPECT_EQ(Trophy("tournament_spooky_1"), trophyBefore + 1);
    ledger = Project<Currencies::IPlayerCurrencyManager>();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 50);
}

// The spooky park opened while no tournament ran (the developers' clear stands
// for a save from before its tournament): the player's entry starts it, the
// leaderboard comes on the entry, the park's tokens are the player's score and
// the HUD's button, shown only there, opens the leaderboard again.
TEST_F(TournamentsChain, EnteringTheSpookyParkStartsItsTournamentWhoseTokensScoreAndWhoseButtonShowsTheLeaderboard) {
    StartInMain();
    CompleteTournamentTutorial();
    // The area is unlocked in the park's data before the event announces it, so a listener that
    // looks at the data finds it already open.
    Save().currentParkData->UnlockArea("main_area_3");
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    // Two days and two minutes make 172,920,000 ms after the server's start time. The park is
    // opened by the clock here, not by an invoked notice.
    MoveGameClockTo(kServerTimeMs + 2 * 24 * 3600 * 1000LL + 2 * 60 * 1000);
    ASSERT_TRUE(RunUntil([&] { return Project<ParksSystem::IParksManager>()->IsParkOpened("spooky"); }));
    // Has to follow the park's opening: cleared earlier, the tournament could be started again by
    // the opening itself, and the entry would prove nothing.
    bus.Raise(GameEvents::ClearTournamentData());
    ASSERT_FALSE(Service()->IsTournamentStarted());
    // No button object and a button that is hidden both count as not shown.
    EXPECT_EQ(HudButton() ? HudButton()->Shown() : false, false) << "no button in the main park";

    BaseParks()->Resolve<ParksSystem::IParksLoader>()->LoadPark("spooky");
    ASSERT_TRUE(InPark("spooky"));
    // Looked up only after the park change, because the manager is resolved from the container of
    // the park that is now loaded.
    auto* service = Service();
    ASSERT_TRUE(RunUntil([&] { return service->IsTournamentStarted(); }, 600)) << "the entry starts the park's tournament";
    EXPECT_EQ(service->CurrentTournamentId(), "tournament_spooky");
    EXPECT_EQ(Save().tournamentCompetitors->size(), 8u);
    // The park's goals come first on a first visit; the leaderboard waits behind them.
    auto* goals = Shown<ParkFeatures::SpecialParkGoalsPopup>();
    ASSERT_NE(goals, nullptr);
    Close(goals, goals->m_closeButton);
    auto* board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr) << "the tournament's park shows its leaderboard on the entry";
    Close(board, board->m_closeButton);

    // An advertisement seen in the park wins its tokens: they are the player's score.
    auto* parkData = Save().parksData->at("spooky").get();
    // A copy of the count before the advertisement, while parkData keeps pointing at the live
    // value. The park may already hold tokens, so everything below is compared by difference.
    const int32_t tokens = parkData->tokens;
    bus.Raise(GameEvents::AdSeenEvent{.level = 0});
    ASSERT_TRUE(RunUntil([&] { return parkData->tokens > tokens; }, 600));
    // The score counts what was won since the tournament began, not what the park holds: with 10
    // tokens before and 15 after, it is 5.
    EXPECT_EQ(Save().tokensGained, parkData->tokens - tokens);
    // Called for its effect: it brings the player's entry up to date with the tokens gained, which
    // LocalUser() then returns.
    service->ProcessedCompetitors();
    EXPECT_EQ(service->LocalUser()->competitorExperience, parkData->tokens - tokens);

    auto* button = HudButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil([&] { return button->Shown(); }, 600)) << "the park's HUD shows the leaderboard button";
    ClickUI(button->m_button->gameObject());
    board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    // The row is searched by name, as its position depends on the opponents' scores. Without the
    // flag a board that lacks the player would pass, since the check inside the loop would not
    // run.
    bool listed = false;
    for (const auto* row : board->InUse()->m_competitors)
        if (row->m_nameText->text() == "我") {
            listed = true;
            EXPECT_EQ(row->m_experienceText->text(), std::to_string(parkData->tokens - tokens));
        }
    EXPECT_TRUE(listed) << "the player's row is on the board";
}

// Each podium place of the spooky tournament credits its own trophy, through
// the rewards popup's hand-out; the space park's three trophies climb from the
// same event (no space tournament is configured).
TEST_F(TournamentsChain, TheSixTournamentTrophiesClimbWithThePodiumPlaces) {
    StartInMain();
    // What a podium place must yield: the trophy's id and the reward ids in the order in which
    // they are stored as waiting.
    struct Place {
        int32_t rank;
        const char* trophy;
        std::vector<std::string> rewards;
    };
    const Place places[] = {
        {1, "tournament_spooky_1", {"reward_gems_medium", "reward_gold_big"}},
        {2, "tournament_spooky_2", {"reward_gems_small"}},
        {3, "tournament_spooky_3", {"reward_gems_small"}},
    };
    // All places run in one game without a restart, so each pass must leave the tournament cleared
    // and its popups closed before the next notice can start a new one.
    for (const auto& place : places) {
        SCOPED_TRACE(place.trophy);
        auto* service = Service();
        const int64_t before = Trophy(place.trophy);
        Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
        ASSERT_TRUE(service->IsTournamentStarted());
        // The developers' cheat menu puts the player at the rank; the leaderboard's read ranks it.
        EventManager::Instance().Raise(GameEvents::ForceLocalUserRank{.desiredRank = place.rank});
        service->ProcessedCompetitors();
        // Checked before the finish, as the rewards follow from the rank: a wrong rank is reported
        // here and not as a puzzling reward list.
        ASSERT_EQ(service->LocalUser()->competitorRank, place.rank);
        EventManager::Instance().Raise(GameEvents::SpecialParkFinished{
            .numberRewardsGained = 0, .numberBoostersActivated = 0, .parkId = "spooky"});
        ASSERT_TRUE(RunUntil([&] { return !service->IsTournamentStarted(); }, 60));
        EXPECT_EQ(*Save().tournamentRewardsToCollect, place.rewards);
        EXPECT_EQ(*Save().tournamentTrophyToCollect, place.trophy);
        auto* popup = Shown<Tournaments::TournamentRewardsPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_rankText->text(), std::to_string(place.rank));
        const auto& palette = popup->m_palettes.parks.front().rewards;
        // The third place's glow is the one of the fourth to the tenth.
        EXPECT_EQ(popup->m_rankGlow->color, place.rank < 3 ? palette.firstToThirdRankColors[place.rank - 1] : palette.fourthToTenthRankColor);
        EXPECT_TRUE(popup->m_trophyContainer->activeSelf());
        EXPECT_EQ(popup->Tiles().size(), place.rewards.size());
        ClickUI(popup->m_confirmButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Trophy(place.trophy) == before + 1; }, 3000));
        ASSERT_TRUE(RunUntil([&] { return service->CurrentTournamentId().empty(); }, 600));
        // The trophy's first tier is announced: its popup is continued before the next place.
        auto* tier = Shown<ParkTrophies::TrophiesUpdatePopup>();
        ASSERT_NE(tier, nullptr);
        // The button becomes active some time after the popup is shown, so the click has to wait
        // for it.
        ASSERT_TRUE(RunUntil([&] { return tier->m_continueButton->gameObject()->activeInHierarchy(); }, 1200));
        Close(tier, tier->m_continueButton);
    }
    for (const char* trophy : {"tournament_space_1", "tournament_space_2", "tournament_space_3"}) {
        SCOPED_TRACE(trophy);
        const int64_t before = Trophy(trophy);
        EventManager::Instance().Raise(GameEvents::ProvideTournamentTrophy{.trophyId = trophy});
        // Read without running a frame, so the credit has to happen while the event is being
        // raised.
        EXPECT_EQ(Trophy(trophy), before + 1);
    }
}

}  // namespace

namespace {

// Every save written while a finished tournament hands out its rewards (50
// gems, then gold) and its podium trophy holds each paid reward with its
// entry gone from the waiting list, and the trophy with its record cleared;
// a fresh start from each of them ends with each paid exactly once.
TEST_F(TournamentsChain, AKillAtAnySaveOfTheHandOutPaysEachRewardExactlyOnce) {
    m_publisherSettings = R"({"userData": {"persist": false}})";  // each start reads the save on the disk
    StartInMain();
    Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
    ASSERT_TRUE(Service()->IsTournamentStarted());
    Save().tokensGained = 1000;
    EventManager::Instance().Raise(
        GameEvents::SpecialParkFinished{.numberRewardsGained = 0, .numberBoostersActivated = 0, .parkId = "spooky"});
    auto* popup = Shown<Tournaments::TournamentRewardsPopup>();
    ASSERT_NE(popup, nullptr);
    const int64_t gems = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems);
    const int64_t trophy = Trophy("tournament_spooky_1");
    // Takes the progress as an argument, so it works on a captured save with no game running. A
    // missing table or entry counts as 0.
    auto gemsOf = [](const Progress::ProgressData& p) {
        const auto* v = p.obscuredCurrencies ? p.obscuredCurrencies->TryGet(Currencies::Currency::Gems) : nullptr;
        return v ? *v : 0;
    };
    auto trophyOf = [](const Progress::ProgressData& p) -> int64_t {
        const auto* entry = p.trophiesProgression ? p.trophiesProgression->TryGet("tournament_spooky_1") : nullptr;
        return entry && *entry ? (*entry)->progressionValue : 0;
    };

    // Capturing starts right before the click, after the baselines are read, so the saves of the
    // start and the finish stay out of the set.
    TestSupport::SaveCapture saves;
    ClickUI(popup->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Service()->CurrentTournamentId().empty(); }, 3000));
    // The condition is never true: this simply runs on to the limit, so that saves written just
    // after the id was cleared are captured too.
    RunUntil([] { return false; }, 60);
    saves.Stop();
    Kill();
    // With an empty set both loops below would pass without checking anything.
    ASSERT_FALSE(saves.Saves().empty());
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const auto& p = *record->progress;
        // Two states are allowed: the reward waits and the balance is unchanged, or it is gone
        // from the list and the balance is 50 higher. Gone but unpaid would lose it on a restart;
        // waiting but paid would pay it twice.
        const bool gemsWait = Progress::ListContains(p.tournamentRewardsToCollect, std::string("reward_gems_medium"));
        // An absent record and an empty one both mean that no trophy waits.
        const bool trophyWaits = p.tournamentTrophyToCollect && !p.tournamentTrophyToCollect->empty();
        EXPECT_EQ(gemsOf(p) - gems, gemsWait ? 0 : 50) << "save " << i << (gemsWait ? ": the gems wait" : ": the gems were paid");
        EXPECT_EQ(trophyOf(p) - trophy, trophyWaits ? 0 : 1) << "save " << i << (trophyWaits ? ": the trophy waits" : ": the trophy was given");
    }
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        SCOPED_TRACE("restart from save " + std::to_string(i));
        // Must come before the start, which reads the save from the disk.
        saves.PutOnDisk(i);
        StartInMain();
        // Either outcome is fine, depending on the save: the hand-out was already complete, or the
        // popup asks again. The result is ignored because the next lines tell the two apart.
        RunUntil([&] { return Service()->CurrentTournamentId().empty() || Shown<Tournaments::TournamentRewardsPopup>(); }, 600);
        if (auto* again = Service()->CurrentTournamentId().empty() ? nullptr : Shown<Tournaments::TournamentRewardsPopup>())
            ClickUI(again->m_confirmButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Service()->CurrentTournamentId().empty(); }, 3000));
        // Leaves time for a repeated payment to show up in the balance before it is read.
        RunUntil([] { return false; }, 60);
        // Both kinds of save must end at the same sum: one with the gems waiting starts at the
        // baseline and gains 50, one with them paid starts 50 higher and gains nothing.
        EXPECT_EQ(Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems), gems + 50);
        EXPECT_EQ(Trophy("tournament_spooky_1"), trophy + 1);
        // Ends this run before the next pass replaces the save on the disk.
        Kill();
    }
}

}  // namespace

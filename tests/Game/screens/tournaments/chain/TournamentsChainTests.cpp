// The tournaments on the real start-up: the spooky park's opening (the
// registry's notice) starts its tournament; the opponents' scores move with
// the game clock, which the emulated publisher's web services move; the
// leaderboard ranks everyone with the podium's colours; the claimed special
// park finishes it, and the rewards popup pays by rank exactly once, across a
// restart between the finish and the hand-out, and the podium's trophy climbs.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Game/core/events/EconomyEvents.h"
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

class TournamentsChain : public TestSupport::InProcessGame {
protected:
    TournamentsChain() : InProcessGame("tournaments") {}

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    static Tournaments::TournamentsManager* Service() {
        auto* c = BaseParks();
        return c ? c->TryResolve<Tournaments::TournamentsManager>() : nullptr;
    }
    int64_t Trophy(const std::string& id) {
        const auto& map = Save().trophiesProgression;
        const auto* entry = map ? map->TryGet(id) : nullptr;
        return entry && *entry ? (*entry)->progressionValue : 0;
    }
    void StartInMain() {
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted() && Service(); }, 6000));
    }
};

TEST_F(TournamentsChain, TheSpookyParkOpeningStartsItsTournamentAndTheLeaderboardRanksByTheClock) {
    StartInMain();
    auto* service = Service();
    ASSERT_FALSE(service->IsTournamentStarted());
    Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
    ASSERT_TRUE(service->IsTournamentStarted());
    EXPECT_EQ(service->CurrentTournamentParkId(), "spooky");
    const auto& competitors = *Save().tournamentCompetitors;
    ASSERT_EQ(competitors.size(), 8u) << "eight bot names: the player and seven opponents";
    int64_t afterStart = 0;
    for (size_t i = 1; i < competitors.size(); ++i) afterStart += competitors[i]->competitorExperience;
    EXPECT_GT(afterStart, 0) << "one forced step at the start";

    // Without a token the player is last: the mixed layout keeps the header-static one.
    auto& bus = EventManager::Instance();
    bus.Raise(Popups::OpenPopupRequest(Popups::Popup::Leaderboard, false, Popups::PopupReason::Tournament));
    auto* board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->InUse(), &board->m_headerStaticClassification);
    EXPECT_EQ(service->LocalUser()->competitorRank, 8);
    {
        Engine::Ref<Tournaments::LeaderboardPopup> open(board);
        ClickUI(board->m_closeButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !open || !open->gameObject()->activeSelf(); }, 600));
    }

    // An hour and five minutes later, at one step per thirty minutes: two more steps each.
    MoveGameClockTo(kServerTimeMs + 65 * 60 * 1000);
    Save().tokensGained = 1000;  // far ahead of everyone
    bus.Raise(Popups::OpenPopupRequest(Popups::Popup::Leaderboard, false, Popups::PopupReason::Tournament));
    board = Shown<Tournaments::LeaderboardPopup>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Save().timesUpdated, 2);
    int64_t later = 0;
    for (size_t i = 1; i < competitors.size(); ++i) later += competitors[i]->competitorExperience;
    EXPECT_GE(later, afterStart + 2 * 7) << "each step adds at least one token to each of the seven";
    // Mixed layout with the player on the podium: the full-scrollable one.
    ASSERT_EQ(board->InUse(), &board->m_fullScrollableClasification);
    EXPECT_FALSE(board->m_headerStaticClassification.m_classificationContainer->activeSelf());
    const auto& rows = board->m_fullScrollableClasification.m_competitors;
    EXPECT_EQ(rows[0]->m_nameText->text(), "我");
    EXPECT_EQ(rows[0]->m_rankText->text(), "1");
    EXPECT_EQ(rows[0]->m_experienceText->text(), "1000");
    EXPECT_TRUE(rows[0]->m_userBackground->activeSelf());
    EXPECT_FALSE(rows[7]->m_rankIconContainer->activeSelf()) << "no star below the podium";
    const auto& podium = board->m_palettes.podium.userColors;
    EXPECT_EQ(rows[0]->m_starIconFront->color, podium[0].starFrontColor) << "the player's podium star";
    EXPECT_EQ(rows[1]->m_starIconFront->color, Engine::Color::White()) << "an opponent's front star is white";
    EXPECT_EQ(rows[1]->m_botBackground->color, podium[1].plateColor);
    const auto& spooky = board->m_palettes.parks.front();
    ASSERT_EQ(spooky.parkId, "spooky");
    EXPECT_EQ(rows[3]->m_botBackground->color, spooky.rows.a_usersAlternativeColors[1]) << "index 3 takes entry 1";
    EXPECT_EQ(rows[4]->m_botBackground->color, spooky.rows.a_usersAlternativeColors[0]);
    EXPECT_EQ(board->m_headline->text(), "惊魂锦标赛") << "the headline of the tournament's row, in the player's language";
}

TEST_F(TournamentsChain, TheFinishPaysByRankOnceAcrossARestartAndThePodiumTrophyClimbs) {
    StartInMain();
    Project<ParksSystem::IParksManager>()->ParkAnnouncementCountdownFinished().Invoke("spooky");
    auto* service = Service();
    ASSERT_TRUE(service->IsTournamentStarted());
    Save().tokensGained = 1000;
    const int64_t trophyBefore = Trophy("tournament_spooky_1");
    EventManager::Instance().Raise(GameEvents::SpecialParkFinished(0, 0, "spooky"));
    ASSERT_TRUE(RunUntil([&] { return !service->IsTournamentStarted(); }, 60)) << "the finish follows a frame later";
    EXPECT_EQ(*Save().tournamentRewardsToCollect, (std::vector<std::string>{"reward_gems_medium", "reward_gold_big"}));
    EXPECT_EQ(*Save().tournamentTrophyToCollect, "tournament_spooky_1");
    auto* popup = Shown<Tournaments::TournamentRewardsPopup>();
    ASSERT_NE(popup, nullptr) << "in the main park the rewards popup comes at once";
    EXPECT_EQ(popup->m_rankText->text(), "1");
    EXPECT_EQ(popup->m_rankGlow->color, popup->m_palettes.parks.front().rewards.firstToThirdRankColors[0]);
    EXPECT_TRUE(popup->m_spookyHeader->activeSelf());
    EXPECT_FALSE(popup->m_spaceHeader->activeSelf());
    EXPECT_EQ(popup->Tiles().size(), 2u);
    EXPECT_TRUE(popup->m_trophyContainer->activeSelf());
    Stop();  // the game closes before the popup is closed

    StartInMain();
    popup = Shown<Tournaments::TournamentRewardsPopup>();
    ASSERT_NE(popup, nullptr) << "the main park asks again while rewards wait";
    const int64_t gems = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems);
    const int64_t gold = Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gold);
    ClickUI(popup->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Trophy("tournament_spooky_1") == trophyBefore + 1; }, 3000)) << "the trophy comes after the rewards";
    ASSERT_TRUE(RunUntil([&] { return Service()->CurrentTournamentId().empty(); }, 600));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 50);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + 5000);
    Stop();

    StartInMain();
    Engine::World::Instance().RunFrames(120);
    auto* c = BaseParks();
    auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(popups->IsPopupActive(Popups::Popup::TournamentRewards)) << "nothing is left to pay";
    EXPECT_EQ(Trophy("tournament_spooky_1"), trophyBefore + 1);
    ledger = Project<Currencies::IPlayerCurrencyManager>();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems + 50);
}

}  // namespace

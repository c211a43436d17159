// The cinema in the running game: the hall that comes with the main park's
// second area, its popup opened by a tap, the plates of the day's board with
// the top prize first, claimed only from the bottom up (free ones with the
// claim button, the others after an advertisement), each paying its reward
// with reason Cinema and kept at its index in the save; the last claim closes
// the hall behind its barrier, and closing the popup lets a seated audience
// watch.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Window/Window.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/economy/RewardInfo.h"
#include "Game/park_features/cinema/Cinema.h"
#include "Game/park_features/cinema/CinemaPopup.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/ParkData.h"
#include "Game/analytics/reporting/AnalyticsManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using ParkBuildings::AttractionState;
using ParkFeatures::Cinema;
using ParkFeatures::CinemaPopup;
using ParkFeatures::CinemaRewardPlate;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Strings = std::vector<std::string>;

namespace {

class CinemaChain : public TestSupport::InProcessGame {
protected:
    CinemaChain() : InProcessGame("cinema") {}
    void BeforeStartGame() override {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &CinemaChain::OnCurrency));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &CinemaChain::OnRequest));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &CinemaChain::OnCurrency));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &CinemaChain::OnRequest));
        InProcessGame::TearDown();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::Cinema) cinemaPayments.push_back(e);
    }
    void OnRequest(const Popups::OpenPopupRequest& e) {
        if (e.popup == Popups::Popup::Cinema) ++cinemaRequests;
    }

    Cinema* Hall() {
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        for (auto* hall : layout->gameObject()->GetComponentsInChildren<Cinema>(true)) return hall;
        return nullptr;
    }
    // The plates' reward ids in the order the popup lists them, top first.
    static Strings PlateIds(const CinemaPopup* popup) {
        Strings ids;
        for (auto* plate : popup->m_plates) ids.push_back(plate->RewardId);
        return ids;
    }
    static std::vector<bool> Claimable(const CinemaPopup* popup) {
        std::vector<bool> open;
        for (auto* plate : popup->m_plates) open.push_back(plate->ClaimActive());
        return open;
    }
    static bool Shows(VModules::Buttons::VButtonUI* button) { return button && button->gameObject()->activeInHierarchy(); }
    Progress::ParkData& Park() { return *Project<Progress::IPlayerService>()->Progress().currentParkData; }

    std::vector<GameEvents::CurrencyChanged> cinemaPayments;
    int cinemaRequests = 0;
};

}  // namespace

TEST_F(CinemaChain, TheSecondAreasHallPaysItsBoardFromTheBottomUpAndClosesOnceAllIsClaimed) {
    Launch(/*window=*/true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_TRUE(OpenTheEntrance(layout));

    // The hall belongs to the second area: hidden until the area is bought.
    Cinema* hall = Hall();
    ASSERT_NE(hall, nullptr) << "the main park's level has no cinema";
    EXPECT_FALSE(hall->gameObject()->activeInHierarchy());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    ASSERT_TRUE(Actions::ExpandArea(Actions::ActionContext::From(*BaseParks()), "main_area_2").Execute().Done());
    ASSERT_TRUE(RunUntil([&] { return hall->gameObject()->activeInHierarchy() && hall->IsInitialized(); }, 600));
    // The world map's announcement that this area brings has been seen (it holds every other popup back).
    Project<Progress::IPlayerService>()->Progress().parkAvailableToBuySignShowed = true;

    // With rewards on the board it waits for its audience, without a time limit.
    EXPECT_TRUE(hall->IsWorking());
    EXPECT_EQ(hall->State(), AttractionState::Charging);
    EXPECT_FALSE(hall->BarrierShown());
    Engine::World::Instance().RunFrames(600);
    if (hall->Load() < hall->MaxLoad()) {
        EXPECT_EQ(hall->State(), AttractionState::Charging) << "the charging hall timed out";
    }

    // A tap during an expansion's preview opens nothing; otherwise the popup.
    layout->IsParkExpansionPreview = true;
    hall->OnTap();
    EXPECT_EQ(cinemaRequests, 0);
    layout->IsParkExpansionPreview = false;
    hall->OnTap();
    EXPECT_EQ(cinemaRequests, 1);
    auto* popup = Shown<CinemaPopup>();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(2);

    // The shipped board: gold, gems, gold, a box, the first and third free; the box on top.
    EXPECT_EQ(PlateIds(popup), (Strings{"reward_gacha_small", "reward_gold_big", "reward_gems_small", "reward_gold_small"}));
    // Analytics hears the laid-out board, tile by tile in the popup's order (queued: the module is not ready yet).
    auto* analytics = Project<Analytics::AnalyticsManager>();
    ASSERT_NE(analytics, nullptr);
    ASSERT_FALSE(analytics->Ready());
    Strings shown;
    for (const auto& queued : analytics->Queue())
        if (queued.name == "CINEMA_SCREEN_SHOWN" && queued.parameters)
            for (const auto& [key, value] : *queued.parameters)
                if (key.rfind("reward_id_", 0) == 0) shown.push_back(key + "=" + VModules::Analytics::ValueText(value).value_or("null"));
    EXPECT_EQ(shown, (Strings{"reward_id_1=reward_gacha_small", "reward_id_2=reward_gold_big", "reward_id_3=reward_gems_small",
                              "reward_id_4=reward_gold_small"}));
    EXPECT_EQ(Claimable(popup), (std::vector<bool>{false, false, false, true}));
    CinemaRewardPlate* bottom = popup->m_plates[3];
    CinemaRewardPlate* second = popup->m_plates[2];
    EXPECT_TRUE(Shows(bottom->m_claimButton));
    EXPECT_FALSE(Shows(bottom->m_adsButton));
    EXPECT_TRUE(Shows(second->m_adsButton));
    EXPECT_FALSE(Shows(second->m_claimButton));
    // The watch button's icon follows its state: grey on a plate waiting its turn.
    auto watchIcon = [](CinemaRewardPlate* plate) -> std::string {
        auto* feedback = plate->m_adsButton->GetComponent<VModules::Buttons::VButtonIconFeedback>();
        return feedback && feedback->m_image ? feedback->m_image->sprite : "(no icon)";
    };
    EXPECT_EQ(watchIcon(second), "Cinema/WatchAdOff");
    EXPECT_EQ(watchIcon(popup->m_plates[0]), "Cinema/WatchAdOff");

    // A disabled plate takes no tap: the second plate's advertisement pays nothing yet.
    ClickUI(second->m_adsButton->gameObject());
    EXPECT_TRUE(cinemaPayments.empty());

    ClickUI(bottom->m_claimButton->gameObject());
    ASSERT_EQ(cinemaPayments.size(), 1u);
    EXPECT_EQ(cinemaPayments[0].currency, Currencies::Currency::Gold);
    EXPECT_GT(cinemaPayments[0].delta, 0);
    EXPECT_TRUE(Park().IsCinemaRewardClaimed("reward_gold_small", 0));
    EXPECT_FALSE(Shows(bottom->m_claimButton)) << "a claimed plate offers no claim";
    EXPECT_EQ(Claimable(popup), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(watchIcon(second), "Cinema/WatchAd") << "its turn now: the icon in colour";
    if (const char* shot = std::getenv("BF_CINEMA_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    EXPECT_EQ(watchIcon(popup->m_plates[0]), "Cinema/WatchAdOff");

    // The second plate after its advertisement (the platform's ads are watched to the end).
    ClickUI(second->m_adsButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return cinemaPayments.size() == 2; }, 300));
    EXPECT_EQ(cinemaPayments[1].currency, Currencies::Currency::Gems);
    EXPECT_TRUE(Park().IsCinemaRewardClaimed("reward_gems_small", 1));

    ClickUI(popup->m_plates[1]->m_claimButton->gameObject());
    ASSERT_EQ(cinemaPayments.size(), 3u);
    EXPECT_FALSE(hall->BarrierShown()) << "the top prize is still on the board";
    ClickUI(popup->m_plates[0]->m_adsButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Park().IsCinemaRewardClaimed("reward_gacha_small", 3); }, 300));
    EXPECT_EQ(*Park().gainedCinemaRewards,
              (Strings{"reward_gold_small", "reward_gems_small", "reward_gold_big", "reward_gacha_small"}));
    // Each claim reached analytics with the plate's kind, reward and board number.
    Strings pressed;
    for (const auto& queued : analytics->Queue()) {
        if (queued.name != "CINEMA_REWARDS_PRESSED" || !queued.parameters) continue;
        std::string line;
        for (const char* key : {"type", "reward_id", "reward_number"})
            if (const auto* v = queued.parameters->Find(key)) line += std::string(line.empty() ? "" : " ") + key + "=" + VModules::Analytics::ValueText(*v).value_or("null");
        pressed.push_back(line);
    }
    EXPECT_EQ(pressed, (Strings{"type=free reward_id=reward_gold_small reward_number=1", "type=ad reward_id=reward_gems_small reward_number=2",
                                "type=free reward_id=reward_gold_big reward_number=3", "type=ad reward_id=reward_gacha_small reward_number=4"}));

    // Everything claimed: the hall shows its closed look behind its barrier and takes nobody.
    EXPECT_FALSE(hall->IsWorking());
    EXPECT_TRUE(hall->BarrierShown());
    EXPECT_TRUE(hall->m_inactiveVisuals->activeSelf());
    EXPECT_FALSE(hall->m_activeVisuals->activeSelf());

    // Closing the popup starts the show for an audience still charging.
    hall->SetState(AttractionState::Charging);
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(hall->State(), AttractionState::Charging) << "a closed hall's audience waits for the popup to close";
    popup->HidePopup();
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(hall->State(), AttractionState::Service);
}

// The progress screen on the real start-up: the HUD's report button opens it;
// with the tab bar on, the report tab shows the park report's tabs with text,
// chart and breakdown views filled from the live report; the achievements page
// shows the three roads, and a reached milestone's claim pays its reward and
// reports "self_collect".
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Window/Window.h"

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Android/JavaTypes.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/screens/report/AchievementViews.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/screens/report/ReportAndTrophiesPopup.h"
#include "Game/ui/widgets/CollectionTabController.h"
#include "Game/screens/report/ReportViews.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

namespace {

using namespace Bustlefield;

class ProgressScreenChain : public TestSupport::InProcessGame {
protected:
    ProgressScreenChain() : InProcessGame("progress") {}
    void TearDown() override {
        Qn::GlobalDate::checkNetData.achievementOpen = false;
        InProcessGame::TearDown();
    }
    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }

    // A first run's save with every tutorial step done; `edit` changes the main park further.
    void PrepareSave(const std::function<void(Progress::ParkData&)>& edit) {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        // A returning player was welcomed in an earlier run (the welcome would stand before the report).
        player->Progress().parksData->at("main")->welcomePopupShown = true;
        MarkOffersShown();
        if (edit) edit(*player->Progress().parksData->at("main"));
        player->Save("test", false);
        Stop();
    }
    ParkReport::ReportAndTrophiesPopup* OpenFromTheHud() {
        Engine::GameObject* button = nullptr;
        RunUntil([&] { return (button = Engine::GameObject::Find("ReportButton")) && button->activeInHierarchy(); }, 3000);
        if (!button) return nullptr;
        ClickUI(button);
        return Shown<ParkReport::ReportAndTrophiesPopup>();
    }
    static size_t Reports(const std::string& id) {
        size_t n = 0;
        for (auto& call : Engine::Android::CallsTo("TJCustomEvent"))
            if (!call.args.empty() && Engine::Android::AsString(call.args[0]) == id) ++n;
        return n;
    }
};

TEST_F(ProgressScreenChain, TheReportButtonOpensTheReportTabsFilledFromTheLiveReport) {
    PrepareSave(nullptr);
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    // The edition's tuning switch, as the remote tuning record sets it.
    Qn::GlobalDate::checkNetData.achievementOpen = true;
    auto* report = BaseParks()->TryResolve<ParkReport::IParkReportManager>();
    ASSERT_NE(report, nullptr);
    // The first complete pass of the main park's report.
    ASSERT_TRUE(RunUntil([&] { return report->FieldProcessorDictionary() && Project<Progress::IPlayerService>()->Progress().parksData->at("main")->parkIncomePerMinute > 0; }, 6000));

    auto* popup = OpenFromTheHud();
    ASSERT_NE(popup, nullptr) << "the report button opened nothing";
    EXPECT_TRUE(popup->m_tabController->gameObject()->activeSelf()) << "the tab bar shows while achievements are open";
    EXPECT_FALSE(popup->ParkReportSelected()) << "with the switch on it opens on the achievements";
    if (const char* shot = std::getenv("BF_TROPHIES_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    ClickUI(popup->m_reportTabButton->gameObject());
    ASSERT_TRUE(popup->ParkReportSelected());
    auto* page = popup->m_reportTab;
    ASSERT_TRUE(page->gameObject()->activeInHierarchy());

    std::vector<std::string> titles;
    for (auto* tab : page->Tabs()) titles.push_back(tab->m_title->text());
    const std::vector<std::string> keys{"STR_PARK_REPORT_PARK", "STR_PARK_REPORT_ATTRACTIONS", "STR_PARK_REPORT_SHOPS",
                                        "STR_PARK_REPORT_VISITORS", "STR_PARK_REPORT_DECORATION"};
    std::vector<std::string> expected;
    for (const auto& key : keys) expected.push_back(VModules::Localization::Localization::GetTranslation(key));
    EXPECT_EQ(titles, expected) << "one tab per report tab, in tab-index order";
    ASSERT_FALSE(page->Tabs().empty());
    auto* park = page->Tabs().front();
    EXPECT_EQ(page->CurrentTab(), park);
    EXPECT_TRUE(park->IsOpen());

    // The park tab: income, days, visitors (texts), the chart, then the five breakdown rows.
    const auto views = park->OrderedFields();
    std::vector<std::string> ids;
    for (auto* v : views) ids.push_back(v->GetFieldId());
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
              (std::vector<std::string>{"park_income", "park_days_opened", "park_visitors", "park_chart"}));
    const auto* processors = report->FieldProcessorDictionary();
    auto* income = dynamic_cast<ParkReport::ReportTextField*>(views[0]);
    ASSERT_NE(income, nullptr);
    const auto* incomeProcessor = dynamic_cast<ParkReport::ParkReportFieldParkIncome*>(processors->at("park_income").get());
    ASSERT_NE(incomeProcessor, nullptr);
    EXPECT_GT(income->GetFieldValue(), 0);
    EXPECT_EQ(income->GetFieldValue(), static_cast<int64_t>(incomeProcessor->TotalParkIncomePerMinute));
    EXPECT_NE(income->m_valueText->text().find(std::to_string(income->GetFieldValue())), std::string::npos);
    auto* chart = dynamic_cast<ParkReport::ReportChartField*>(views[3]);
    ASSERT_NE(chart, nullptr);
    float bars = 0;
    for (auto* bar : chart->m_bars) bars += bar->sizeDelta.x;
    EXPECT_NEAR(bars, ParkReport::ReportChartField::kChartWidth, 1.0f) << "the three shares fill the chart";
    // Every part takes its variant's colour in its tab from the report's colour list (the park tab is blue).
    auto colour = [](Engine::UI::RectTransform* shape) { return shape->GetComponent<Engine::UI::Image>()->color; };
    EXPECT_EQ(income->m_titleText->color, Engine::Color(0.12f, 0.36f, 0.6f, 1));
    EXPECT_EQ(colour(chart->m_bars[0]), Engine::Color(0.2f, 0.6f, 1.0f, 0.4f));
    EXPECT_EQ(colour(chart->m_bars[2]), Engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
    auto* row = dynamic_cast<ParkReport::ReportBreakdownField*>(views[4]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(colour(row->m_bar), Engine::Color(0.2f, 0.6f, 1.0f, 1));
    EXPECT_EQ(colour(row->m_barBackground), Engine::Color(0.85f, 0.85f, 0.85f, 1));
    int64_t last = INT64_MAX;
    for (size_t i = 4; i < views.size(); ++i) {
        ASSERT_TRUE(views[i]->IsBreakdown());
        if (views[i]->GetFieldValue() >= 1) {
            EXPECT_LE(views[i]->GetFieldValue(), last) << "rows of 1 or more by falling value";
            last = views[i]->GetFieldValue();
        }
    }
    // Another tab opens and the first closes; closing the screen reports the page.
    auto* rides = page->Tabs()[1];
    ASSERT_TRUE(rides->AvailableToOpen());
    ClickUI(rides->m_openTabButton->gameObject());
    EXPECT_EQ(page->CurrentTab(), rides);
    EXPECT_FALSE(park->IsOpen());
    auto* ridesText = dynamic_cast<ParkReport::ReportTextField*>(rides->OrderedFields().at(0));
    ASSERT_NE(ridesText, nullptr);
    EXPECT_EQ(ridesText->m_titleText->color, Engine::Color(0.18f, 0.48f, 0.24f, 1)) << "the rides tab is green";
    ClickUI(popup->m_closeButton->gameObject());
    EXPECT_TRUE(RunUntil([&] { return !popup->IsShown(); }, 300));
}

TEST_F(ProgressScreenChain, AReachedMilestoneIsClaimedOncePaysAndReportsSelfCollect) {
    // Five buildings in the main park: three placed, two in storage.
    PrepareSave([](Progress::ParkData& main) {
        main.placedBuildings->insert_or_assign("deco_a", "Slot 7");
        main.placedBuildings->insert_or_assign("deco_b", "Slot 8");
        main.storedBuildings->insert_or_assign("deco_c", "Slot 9");
        main.storedBuildings->insert_or_assign("deco_d", "Slot 10");
        while (main.placedBuildings->size() + main.storedBuildings->size() > 5) main.storedBuildings->erase("deco_d");
    });
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* popup = OpenFromTheHud();
    ASSERT_NE(popup, nullptr);
    // With the switch off, the main park shows the report without a tab bar.
    EXPECT_TRUE(popup->ParkReportSelected());
    EXPECT_FALSE(popup->m_tabController->gameObject()->activeSelf());
    popup->OnTrophiesSelected();
    RunUntil([] { return false; }, 3);
    auto* road = popup->m_achievementTab->m_BuildingsAchievement;
    ASSERT_FALSE(road->Items().empty());
    auto* first = road->Items().front();
    ASSERT_EQ(first->RewardId(), "special_15");
    ASSERT_TRUE(first->AvailableToClaim()) << "the buildings road's first milestone (5) is reached";
    // Every milestone shows its reward's tile, the claim waiting on the reached one.
    for (auto* item : road->Items()) {
        ASSERT_NE(item->GetReward(), nullptr) << item->RewardId();
        EXPECT_EQ(item->GetReward()->transform()->parent(), item->m_rewardParent);
        EXPECT_FALSE(item->GetReward()->IsClaimed()) << item->RewardId();
    }
    EXPECT_EQ(first->m_roadPointsText->text(), "5");
    EXPECT_FALSE(road->Items()[1]->AvailableToClaim()) << "8 buildings are not reached";

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t emeralds = ledger->GetCurrency(Currencies::Currency::Emeralds);
    const size_t reports = Reports("self_collect");
    Engine::Log::Capture log;
    ClickUI(first->m_claimRewardButton->gameObject());
    EXPECT_FALSE(first->AvailableToClaim());
    EXPECT_TRUE(first->GetReward()->IsClaimed()) << "the tile shows its check mark at once";
    EXPECT_FALSE(road->Items()[1]->GetReward()->IsClaimed());
    EXPECT_TRUE(RunUntil([&] { return ledger->GetCurrency(Currencies::Currency::Emeralds) == emeralds + 15; }, 600));
    auto& claimed = Project<Progress::IPlayerService>()->Progress().currentBuildingsAchievementRoadRewardsClaimed;
    ASSERT_TRUE(claimed);
    EXPECT_EQ(*claimed, (std::vector<std::string>{"special_15"}));
    EXPECT_TRUE(Project<Progress::IPlayerService>()->Progress().currentTrophiesAchievementRoadRewardsClaimed.value_or(std::vector<std::string>{}).empty());
    ASSERT_EQ(Reports("self_collect"), reports + 1);
    // The statistic names the road and the milestone's place on it.
    EXPECT_TRUE(log.Contains("TJCustomEvent(\"self_collect\", {type=Buildings, num=1})"));
}

}  // namespace

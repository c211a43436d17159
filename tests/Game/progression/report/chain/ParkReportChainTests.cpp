// The park report in the running game: a new player's main park, started as
// the executable starts it, gets its income per minute from the report once
// the buildings are placed and the first crowd is in; the figure equals the
// report's own, each publication logs one line, and a restart reads the same
// figure back from the save before the report has run again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/DI/Context.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/config/Config.h"
#include "Game/types/TutorialStep.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportManager.h"
#include "tests/Game/boot/startup/chain/InProcessGame.h"

using namespace Bustlefield;
using Bustlefield::ParkReport::ParkReportFieldDecorationsTrees;
using Bustlefield::ParkReport::ParkReportFieldParkBreakdown;
using Bustlefield::ParkReport::ParkReportFieldParkIncome;
using Bustlefield::ParkReport::ParkReportManager;

namespace {

class ParkReportChain : public TestSupport::InProcessGame {
protected:
    ParkReportChain() : InProcessGame("park-report") {}

    static ParkReportManager* Report() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return context ? context->container()->TryResolve<ParkReportManager>() : nullptr;
    }
    Progress::ParkData* MainPark() const {
        auto* player = Project<Progress::IPlayerService>();
        if (!player || !player->IsPlayerDataLoaded() || !player->Progress().parksData) return nullptr;
        auto* park = player->Progress().parksData->TryGet("main");
        return park ? park->get() : nullptr;
    }
    template <class T>
    static T* Field(const std::string& id) {
        return dynamic_cast<T*>(Report()->FieldProcessorDictionary()->at(id).get());
    }
    // A requested forced pass, run to its end.
    bool ForcedPass() {
        bool done = false;
        Report()->Calculate(true, [&] { done = true; });
        return RunUntil([&] { return done; }, 600);
    }
    static size_t IncomeLines(const Engine::Log::Capture& log) {
        size_t n = 0;
        for (const auto& line : log.Lines())
            if (line.level == Engine::Log::Level::Info &&
                line.text.find("[ParkReport]: park income per minute: ") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(ParkReportChain, TheMainParkStoresTheReportsIncomeAndKeepsItInTheSave) {
    float stored = 0;
    {
        Engine::Log::Capture log;
        Launch();
        ASSERT_TRUE(RunUntil([] { return Report() && Report()->PublishedPasses() > 0; }, 20000));
        auto* report = Report();
        auto* income = dynamic_cast<ParkReportFieldParkIncome*>(report->FieldProcessorDictionary()->at("park_income").get());
        ASSERT_NE(income, nullptr);
        ASSERT_NE(MainPark(), nullptr);
        stored = MainPark()->parkIncomePerMinute;
        EXPECT_GT(stored, 0.0f);
        EXPECT_EQ(stored, income->TotalParkIncomePerMinute);
        EXPECT_EQ(IncomeLines(log), static_cast<size_t>(report->PublishedPasses()));
        // The definition is the shipped one: five tabs, every one of the seventeen fields calculated.
        EXPECT_EQ(report->GetParkReportInfo()->ListParkReportTabs.size(), 5u);
        EXPECT_EQ(report->DefaultOrder().size(), 17u);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("Park Report issue"), std::string::npos) << line.text;
        Stop();
    }
    // A restart reads the figure from the save file: before the report's first pass it is already there.
    Launch();
    ASSERT_TRUE(RunUntil([&] { return MainPark() != nullptr; }, 20000));
    EXPECT_EQ(MainPark()->parkIncomePerMinute, stored);
    if (auto* report = Report()) {
        EXPECT_EQ(report->PublishedPasses(), 0);
    }
}

// The investor pays the report's figure: 30 minutes of the stored income, at least 1,000.
TEST_F(ParkReportChain, TheInvestorPaysMinutesOfTheReportsIncome) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return Report() && Report()->PublishedPasses() > 0; }, 20000));
    const int minutes = Qn::GlobalDate::checkNetData.InvesorIncomeMinute;
    Qn::GlobalDate::checkNetData.InvesorIncomeMinute = 30;
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Investor, .force = false, .reason = Popups::PopupReason::Investor});
    Currencies::InvestorPopup* investor = nullptr;
    const bool shown = RunUntil(
        [&] {
            auto* go = Engine::GameObject::Find("InvestorPopup");
            investor = go ? go->GetComponent<Currencies::InvestorPopup>() : nullptr;
            return investor && investor->totalGoldCollected > 0;
        },
        3000);
    Qn::GlobalDate::checkNetData.InvesorIncomeMinute = minutes;
    ASSERT_TRUE(shown);
    const float income = MainPark()->parkIncomePerMinute;
    EXPECT_GT(income, 0.0f);
    EXPECT_EQ(investor->totalGoldCollected, Currencies::InvestorPopup::Reward(income, 30));
    EXPECT_EQ(Currencies::InvestorPopup::PaidAmount(investor->totalGoldCollected),
              std::max<int64_t>(investor->totalGoldCollected, 1000));
    // Where no figure is stored (a park the report does not cover), it pays the estimate of the same formulas.
    ASSERT_TRUE(investor->estimateIncomePerMinute);
    EXPECT_GT(investor->estimateIncomePerMinute(), 0.0f);
}

// The processors read the live park: the well's share waits for its tutorial
// step and stays outside the total; a tree counts, an unknown template does not.
TEST_F(ParkReportChain, TheWellWaitsForItsStepAndTreesAreCountedByTemplate) {
    Launch();
    ASSERT_TRUE(RunUntil([] { return Report() && Report()->PublishedPasses() > 0; }, 20000));
    // Visitors in the park, so that satisfaction (and the well's pay) is not 0.
    ASSERT_TRUE(RunUntil([&] { return Level() && Level()->TryResolve<ParksSystem::ParkLayout>(); }, 2000));
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return Project<Progress::IPlayerService>()->AnalyticsUserData().visitors_counter > 3; }, 20000));
    ASSERT_TRUE(ForcedPass());
    auto* breakdown = Field<ParkReportFieldParkBreakdown>("park_breakdown");
    ASSERT_TRUE(breakdown && breakdown->ParkIncomePercentBreakdown);
    EXPECT_EQ(breakdown->ParkIncomePercentBreakdown->at("WishingWell"), 0.0f);
    const float sumWithout = breakdown->ParkIncomePercentBreakdown->at("Attractions") +
                             breakdown->ParkIncomePercentBreakdown->at("Shops") +
                             breakdown->ParkIncomePercentBreakdown->at("Entrance") +
                             breakdown->ParkIncomePercentBreakdown->at("ExitGifts");
    EXPECT_NEAR(sumWithout, 1.0f, 1e-5f);

    auto& done = Project<Progress::IPlayerService>()->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::WishingWell);
    auto* park = MainPark();
    const float treesBefore = static_cast<float>(Field<ParkReportFieldDecorationsTrees>("decorations_trees")->Trees);
    std::string treeTemplate;
    for (const auto& row : Config::Instance()->Buildings())
        if (row.id == "deco_tree_oak") treeTemplate = row.template_;
    ASSERT_FALSE(treeTemplate.empty());
    if (!park->decorations) park->decorations.emplace();
    park->decorations->insert_or_assign("report test tree", treeTemplate);
    park->decorations->insert_or_assign("report test stray", "no_such_template");
    ASSERT_TRUE(ForcedPass());
    EXPECT_GT(breakdown->ParkIncomePercentBreakdown->at("WishingWell"), 0.0f);
    EXPECT_EQ(static_cast<float>(Field<ParkReportFieldDecorationsTrees>("decorations_trees")->Trees), treesBefore + 1);
    park->decorations->erase("report test tree");
    park->decorations->erase("report test stray");
}

}  // namespace

// The park trophies service: tiers from the rows' thresholds, the value
// changes and what they raise, the sources of progress, and the park-wide
// boosts of placed trophies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/progression/AchievementEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/progression/report/ReportFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkTrophies;
using Gacha::InfluenceType;
using Gacha::MascotEffect;
using Progression::TrophyTier;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Thresholds 10/20/30 with boosts of 15/25/35 percent for the rides trophy;
// the others only need to climb.
const char* kSheet = R"({
  "buildings": [
    {"id": "deco_icecream", "category": 3, "type": 6},
    {"id": "deco_tree", "category": 3, "type": 7},
    {"id": "ride_wheel", "category": 1, "type": 6}
  ],
  "trophies": [
    {"id": "rides_built", "category": 1, "tierLevelUp": [10, 20, 30], "effect": 10, "influenceType": 4,
     "influenceEffectEfficiency": [15, 25, 35]},
    {"id": "shops_built", "category": 3, "tierLevelUp": [1, 5], "effect": 1, "influenceType": 2,
     "influenceArea": [3, 4], "influenceEffectEfficiency": [10, 20]},
    {"id": "decorations_built", "category": 6, "tierLevelUp": [1, 5], "effect": 8, "influenceType": 4,
     "influenceEffectEfficiency": [10, 20]},
    {"id": "park_income", "category": 5, "tierLevelUp": [100, 200], "effect": 2, "influenceType": 3,
     "influenceEffectEfficiency": [10, 20]},
    {"id": "onride_photos", "category": 1, "tierLevelUp": [2, 4], "effect": 2, "influenceType": 3},
    {"id": "visitors_super_fun", "category": 4, "tierLevelUp": [1, 2], "effect": 6, "influenceType": 4,
     "influenceEffectEfficiency": [10, 20]},
    {"id": "visitors_super_thrill", "category": 4, "tierLevelUp": [1, 2], "effect": 5, "influenceType": 4},
    {"id": "visitors_super_cute", "category": 4, "tierLevelUp": [1, 2], "effect": 7, "influenceType": 4},
    {"id": "pyramid_restored", "category": 5, "tierLevelUp": [1, 2], "effect": 12, "influenceType": 4,
     "influenceEffectEfficiency": [40, 60]},
    {"id": "castle_restored", "category": 5, "tierLevelUp": [1, 2], "effect": 13, "influenceType": 4,
     "influenceEffectEfficiency": [30, 50]},
    {"id": "tournament_space_1", "category": 7, "tierLevelUp": [1, 2], "effect": 2, "influenceType": 3}
  ]
})";

// The list holds eight tiers in a row from Bronze, with orders 0 to 7. Locked and Unknown stay out
// of it, and the lookups for an unlisted tier or number below depend on that.
std::shared_ptr<const TrophyTierSettings> Tiers() {
    auto tiers = std::make_shared<TrophyTierSettings>();
    // The cast gives the right tier only while the enum values run without a gap from Bronze:
    // order 0 is Bronze, order 1 Silver, order 2 Gold.
    for (int32_t order = 0; order < 8; ++order)
        tiers->m_list.push_back({static_cast<TrophyTier>(static_cast<int32_t>(TrophyTier::Bronze) + order), order, {}, {}});
    return tiers;
}

// The report as the trophies read it: a processor per field whose outputs the test sets.
class FakeReport : public ParkReport::IParkReportManager {
public:
    // The manager gets a pointer to this map, not a copy, so a processor a test adds after SetUp
    // is still found at the next call of `updated`.
    ProcessorMap processors;
    // Holds the callback the manager hands over in Initialize and takes back in Dispose. Tests
    // call it by hand to stand for a finished report pass, so it must not be called after Dispose,
    // when it is empty.
    std::function<void()> updated;
    std::function<void(ParkReport::ParkReportFieldProcessor&)> fieldUpdated;

    // Builds a processor of type P with the constructor arguments the processors share, then
    // forwards those particular to P. The map keeps the processor alive and the caller gets a
    // plain pointer for setting its outputs. Adding the same id again replaces the entry, so an
    // earlier pointer for that id should no longer be used.
    template <class P, class... A>
    P* Add(const std::string& id, A&&... args) {
        auto field = std::make_shared<ParkReport::ParkReportField>(id, 0, "", "", "", "", ParkReport::ParkReportFieldFormat::PlainText,
                                                                   "", std::nullopt, true);
        auto p = std::make_shared<P>(field, "main", nullptr, 0, nullptr, std::forward<A>(args)...);
        processors[id] = p;
        return p.get();
    }
    const std::function<void()>& ParkReportUpdated() const override { return updated; }
    void SetParkReportUpdated(std::function<void()> callback) override { updated = std::move(callback); }
    const std::function<void(ParkReport::ParkReportFieldProcessor&)>& ParkReportFieldUpdated() const override {
        return fieldUpdated;
    }
    void SetParkReportFieldUpdated(std::function<void(ParkReport::ParkReportFieldProcessor&)> c) override {
        fieldUpdated = std::move(c);
    }
    const ProcessorMap* FieldProcessorDictionary() const override { return &processors; }
    const ParkReport::ParkReportInfo* GetParkReportInfo() const override { return nullptr; }
    bool TutorialArrowsCompleted() const override { return false; }
    void SetTutorialArrowsCompleted(bool) override {}
    // Nothing is computed here, so the figures stay as the test set them. The callback runs before
    // the call returns, and the check matters because calling an empty std::function throws.
    void Calculate(bool, std::function<void()> callback) override {
        if (callback) callback();
    }
};

// Runs the real manager and config against fake players and a fake report, and records what the
// manager puts on the event bus: tier events, unlock notices, tier-up popup requests and boost
// updates. Tests drive it by direct calls, by bus events or through the report's callback.
class Trophies : public ::testing::Test {
protected:
    // The order matters: the config is filled before the manager starts, as the trophy records
    // come from its rows, and the park is entered last, when the manager and the recorders are
    // both listening.
    void SetUp() override {
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheet));
        manager = std::make_unique<TrophiesManager>(&config, &players, nullptr, &report, Tiers());
        manager->Initialize();
        auto& bus = EventManager::Instance();
        // Each recorder is bound under this fixture and a name. TearDown uses the same pair to
        // take it off the bus again, so a renamed recorder must be renamed there too.
        bus.AddListener(EventDelegate<GameEvents::TrophyTierUpdateEvent>::Bind(
            this, "tier", [this](GameEvents::TrophyTierUpdateEvent& e) { tierEvents.push_back(e); }));
        bus.AddListener(EventDelegate<AchievementBoardEvent::AchievementUpdateNotificationEvent>::Bind(
            this, "notice", [this](AchievementBoardEvent::AchievementUpdateNotificationEvent&) { ++notices; }));
        // Requests for other popups are dropped, so the size of `popups` counts tier-up requests
        // alone.
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>::Bind(this, "popup", [this](Popups::OpenPopupRequest& e) {
            if (e.popup == Popups::Popup::TrophiesUpdatePopup) popups.push_back(e);
        }));
        bus.AddListener(EventDelegate<GameEvents::BoostEffectUpdatedEvent>::Bind(
            this, "boost", [this](GameEvents::BoostEffectUpdatedEvent& e) { boosts.push_back(e); }));
        // Tests begin in the main park, without which likes and photos would not count.
        Enter("main");
    }
    // The bus is a singleton that outlives the fixture, while the recorders capture `this`. One
    // left behind would write into a destroyed object when a later test raises its event. The
    // delegates built here carry no function, since the owner and the name are enough to find the
    // one to remove.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::TrophyTierUpdateEvent>::Bind(this, "tier", nullptr));
        bus.RemoveListener(EventDelegate<AchievementBoardEvent::AchievementUpdateNotificationEvent>::Bind(this, "notice", nullptr));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>::Bind(this, "popup", nullptr));
        bus.RemoveListener(EventDelegate<GameEvents::BoostEffectUpdatedEvent>::Bind(this, "boost", nullptr));
        manager->Dispose();
    }
    // Stands for a park being loaded. Entering the park that is already active still counts as a
    // new start: the boosts are cleared and a popup that was showing no longer holds the next one
    // back.
    void Enter(const std::string& park) {
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = park, .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // An id without a record reads as 0 here, which the report test uses for a trophy that has no
    // row.
    int64_t Value(const std::string& id) const { return players.progress.GetTrophyProgressionValue(id); }
    // Reads the tier stored in the record, which is not the same as the one
    // GetTrophyProgressionData works out from the value. At 9 rides the record says Locked, while
    // the computed data says Bronze with `unlocked` false.
    TrophyTier SavedTier(const std::string& id) const { return players.progress.trophiesProgression->at(id)->tier; }
    // Forgets only what the recorders collected. Trophy values, saved tiers and the manager's
    // boosts stay as they are, so a test can count afresh in mid-course.
    void Clear() {
        tierEvents.clear();
        popups.clear();
        boosts.clear();
        notices = 0;
    }

    // The manager holds pointers to the config, players and report, so these are declared before
    // it: members are destroyed in reverse order, and the manager goes first.
    Config config;
    ParkReport::Testing::FakePlayers players;
    FakeReport report;
    std::unique_ptr<TrophiesManager> manager;
    std::vector<GameEvents::TrophyTierUpdateEvent> tierEvents;
    std::vector<Popups::OpenPopupRequest> popups;
    std::vector<GameEvents::BoostEffectUpdatedEvent> boosts;
    int notices = 0;
};

}  // namespace

TEST_F(Trophies, EveryConfiguredTrophyStartsLockedAtZeroAndTheReportCallbackIsTaken) {
    ASSERT_TRUE(players.progress.trophiesProgression);
    // Equal sizes together with the lookup of each row's id below show that no row lacks a record
    // and that no record exists without a row.
    EXPECT_EQ(players.progress.trophiesProgression->size(), config.Trophies().size());
    for (const auto& row : config.Trophies()) {
        SCOPED_TRACE(row.id);
        const auto& record = *players.progress.trophiesProgression->at(row.id);
        EXPECT_EQ(record.tier, TrophyTier::Locked);
        EXPECT_EQ(record.progressionValue, 0);
        EXPECT_EQ(record.GetLevel(), 0);
    }
    EXPECT_TRUE(report.updated);
    manager->Dispose();
    EXPECT_FALSE(report.updated) << "disposal gives the callback back";
    // Started again so that the Dispose in TearDown meets a running manager, as in the other
    // tests.
    manager->Initialize();
}

// Needs no fixture, as the level depends on the record's tier alone. Unknown and Locked both give
// 0, so a level of 0 does not tell them apart.
TEST(TrophyRecords, LevelsCountFromBronze) {
    const std::vector<std::pair<TrophyTier, int32_t>> cases{{TrophyTier::Unknown, 0}, {TrophyTier::Locked, 0},
                                                             {TrophyTier::Bronze, 1}, {TrophyTier::Gold, 3},
                                                             {TrophyTier::God, 8}};
    for (const auto& [tier, level] : cases) {
        Mascot::TrophyProgressionData record;
        record.tier = tier;
        EXPECT_EQ(record.GetLevel(), level) << static_cast<int>(tier);
    }
}

TEST_F(Trophies, TheTierOfAValueIsTheHighestThresholdItReaches) {
    // One stored value and what the computed data must say about it. `percent` comes from the
    // row's efficiency list at the position of the tier: 20 rides reach Silver, the second entry,
    // and so give 25.
    struct Case {
        int64_t value;
        TrophyTier tier;
        bool unlocked, isMax;
        int64_t thisTier, nextTier;
        int32_t percent;
    };
    const std::vector<Case> cases{
        {0, TrophyTier::Bronze, false, false, 10, 20, 15},  // below the first threshold: Bronze, still locked
        {9, TrophyTier::Bronze, false, false, 10, 20, 15},
        {10, TrophyTier::Bronze, true, false, 10, 20, 15},
        {19, TrophyTier::Bronze, true, false, 10, 20, 15},
        {20, TrophyTier::Silver, true, false, 20, 30, 25},
        {30, TrophyTier::Gold, true, true, 30, 30, 35},  // the last tier: the next target is its own
        {5000, TrophyTier::Gold, true, true, 30, 30, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is written straight into the record, past the update method, so no tier is
        // saved and no event is raised. The data below therefore has to be derived from the value
        // on each call.
        players.progress.trophiesProgression->at("rides_built")->progressionValue = c.value;
        const auto data = manager->GetTrophyProgressionData("rides_built");
        EXPECT_EQ(data.tier, c.tier);
        // Values 9 and 10 give the same tier, targets and percent; only this flag separates a
        // locked trophy from one at Bronze.
        EXPECT_EQ(data.unlocked, c.unlocked);
        EXPECT_EQ(data.isMaxTier, c.isMax);
        EXPECT_EQ(data.valueToThisTier, c.thisTier);
        EXPECT_EQ(data.valueToNextTier, c.nextTier);
        EXPECT_EQ(data.influenceEffectValue, c.percent);
        EXPECT_EQ(data.currentValue, c.value);
    }
}

TEST_F(Trophies, TierArithmeticOverTheRowsLists) {
    EXPECT_EQ(manager->GetTrophyTierLevelUpValue("rides_built", TrophyTier::Silver), 20);
    EXPECT_EQ(manager->GetTrophyNextTierLevelUpValue("rides_built", TrophyTier::Silver), 30);
    // This differs from the computed data, where a trophy at its last tier gives its own
    // threshold, 30, as the next target. A caller of this method has to treat 0 as the end of the
    // list.
    EXPECT_EQ(manager->GetTrophyNextTierLevelUpValue("rides_built", TrophyTier::Gold), 0) << "nothing after the last tier";
    EXPECT_EQ(manager->GetTrophyTierInfluenceEffectValue("rides_built", TrophyTier::Gold), 35);
    EXPECT_TRUE(manager->IsTrophyUnlocked("rides_built", 10.f));
    EXPECT_FALSE(manager->IsTrophyUnlocked("rides_built", 9.f));
    // Stepping down stops at Locked, and Unknown also leads there, so the result is never a tier
    // below Locked.
    EXPECT_EQ(manager->GetPreviousTier(TrophyTier::Bronze), TrophyTier::Locked);
    EXPECT_EQ(manager->GetPreviousTier(TrophyTier::God), TrophyTier::GrandMaster);
    EXPECT_EQ(manager->GetPreviousTier(TrophyTier::Unknown), TrophyTier::Locked);
    // The settings hold eight tiers, so no entry matches 9.
    EXPECT_EQ(manager->GetTrophyTierWithTierNum(9), TrophyTier::Unknown);
    // Tiers() gives Bronze the order 0 as well, so a result of 0 alone does not prove that the
    // tier is listed.
    EXPECT_EQ(manager->GetOrderWithTier(TrophyTier::Locked), 0) << "a tier the settings do not list";
    EXPECT_EQ(manager->GetTrophyWithId("no_such_trophy"), nullptr);
}

// Two trophies going up a tier in the same moment: the popup layer takes one tier-up popup at a
// time and refuses a second while the first shows, so the second waits here and is asked for when
// the first has gone (hidden, dropped or refused), and a park change lets the next one ask at once.
TEST_F(Trophies, ATierUpWhileAnotherTierUpPopupIsUpWaitsForItToGo) {
    // The request carries the tier data by value inside a std::any. The cast must name exactly the
    // stored type, otherwise it throws and the test fails.
    auto tierOf = [](const Popups::OpenPopupRequest& r) {
        return std::any_cast<Progression::TrophyProgressionInTierData>(r.metadata->at("trophiesProgressionInTier")).tier;
    };
    auto& bus = EventManager::Instance();
    // The second argument is added to the stored value, so the two calls for the rides make 10 and
    // then 20, reaching the first and second thresholds. The last argument is false, which lets
    // each tier-up ask for its popup.
    manager->UpdateTrophyProgressionValue("rides_built", 10, 0, false);  // Bronze
    manager->UpdateTrophyProgressionValue("rides_built", 10, 0, false);  // Silver
    manager->UpdateTrophyProgressionValue("shops_built", 1, 0, false);   // Bronze
    ASSERT_EQ(tierEvents.size(), 3u) << "every tier is reached and told at once";
    ASSERT_EQ(popups.size(), 1u) << "only the first popup is asked for";
    EXPECT_EQ(tierOf(popups[0]), TrophyTier::Bronze);

    // The manager looks at the type of the popup that went: the shop closing must not release a
    // tier-up that is still on screen.
    bus.Raise(Popups::PopupStatusHidden{.type = Popups::Popup::Shop});
    EXPECT_EQ(popups.size(), 1u) << "another popup going changes nothing";
    bus.Raise(Popups::PopupStatusHidden{.type = Popups::Popup::TrophiesUpdatePopup});
    ASSERT_EQ(popups.size(), 2u);
    // The waiting tier-ups come out in the order they were reached: the rides' Silver first, then
    // the shops' Bronze.
    EXPECT_EQ(tierOf(popups[1]), TrophyTier::Silver);
    bus.Raise(Popups::PopupRequestRefused{.type = Popups::Popup::TrophiesUpdatePopup});
    ASSERT_EQ(popups.size(), 3u) << "a refused one does not hold the rest back";
    EXPECT_EQ(tierOf(popups[2]), TrophyTier::Bronze);
    // This ends the third popup with the queue already empty, so the next tier-up is free to ask
    // at once.
    bus.Raise(Popups::PopupNotShown{.type = Popups::Popup::TrophiesUpdatePopup});
    EXPECT_EQ(popups.size(), 3u) << "nothing more waits";

    // A park left with its popup still up: the next tier-up asks at once in the new park.
    manager->UpdateTrophyProgressionValue("shops_built", 4, 0, false);  // Silver
    ASSERT_EQ(popups.size(), 4u);
    // No event has said that the fourth popup went. Entering a park is what ends the wait here;
    // without it the decorations' tier-up would queue and the count would stay at 4.
    Enter("main");
    manager->UpdateTrophyProgressionValue("decorations_built", 1, 0, false);  // Bronze
    EXPECT_EQ(popups.size(), 5u);
}

TEST_F(Trophies, AChangeRaisesOneTierEventForTheHighestTierReached) {
    manager->UpdateTrophyProgressionValue("rides_built", 9, 0, false);
    EXPECT_TRUE(tierEvents.empty()) << "still below the first threshold";
    // A trophy short of its first threshold keeps Locked in the save, although its value has
    // already moved to 9.
    EXPECT_EQ(SavedTier("rides_built"), TrophyTier::Locked);

    // From below Bronze straight past Silver: one event, for Silver, no unlock notice.
    manager->UpdateTrophyProgressionValue("rides_built", 12, 0, false);
    // 9 + 12 = 21 passes both 10 and 20 but not 30, so Silver is the highest tier reached.
    EXPECT_EQ(Value("rides_built"), 21);
    ASSERT_EQ(tierEvents.size(), 1u);
    EXPECT_EQ(tierEvents[0].tierData.tier, TrophyTier::Silver);
    EXPECT_FALSE(tierEvents[0].trophyUnlocked);
    EXPECT_EQ(tierEvents[0].trophy->id, "rides_built");
    EXPECT_EQ(notices, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_FALSE(popups[0].force);
    EXPECT_EQ(popups[0].reason, Popups::PopupReason::Screen);
    EXPECT_EQ(std::any_cast<Progression::TrophyProgressionInTierData>(popups[0].metadata->at("trophiesProgressionInTier")).tier,
              TrophyTier::Silver);
    EXPECT_EQ(SavedTier("rides_built"), TrophyTier::Silver);

    // Within the same tier nothing is raised.
    manager->UpdateTrophyProgressionValue("rides_built", 1, 0, false);
    // The value is now 22, still between 20 and 30, so the saved tier and the reached tier agree.
    EXPECT_EQ(tierEvents.size(), 1u);

    // Bronze is the unlock: the event says so and the achievement board hears of it; silent: no popup.
    Clear();
    // Here the third argument is used, which sets a total instead of adding to the value. The
    // silent flag holds back only the popup; the tier event and the unlock notice still go out.
    manager->UpdateTrophyProgressionValue("shops_built", 0, 1, true);
    ASSERT_EQ(tierEvents.size(), 1u);
    EXPECT_EQ(tierEvents[0].tierData.tier, TrophyTier::Bronze);
    EXPECT_TRUE(tierEvents[0].trophyUnlocked);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(Trophies, LikesAndPhotosCountOnlyInTheMainParkShowsAndTournamentsAnywhere) {
    auto& bus = EventManager::Instance();
    auto collect = [&](Visitors::LikeType type) { bus.Raise(GameEvents::LikeCollectedEvent{.likeType = type}); };
    bus.Raise(GameEvents::PhotoBoothPhotoDoneEvent());
    collect(Visitors::LikeType::Funny);
    collect(Visitors::LikeType::Thrill);
    collect(Visitors::LikeType::Thrill);
    collect(Visitors::LikeType::Cute);
    // A like without a type belongs to no trophy, so the three like counters below must not
    // include it.
    collect(Visitors::LikeType::None);
    EXPECT_EQ(Value("onride_photos"), 1);
    EXPECT_EQ(Value("visitors_super_fun"), 1);
    EXPECT_EQ(Value("visitors_super_thrill"), 2);
    EXPECT_EQ(Value("visitors_super_cute"), 1);

    // Any park id other than the main one turns off the counting of likes and photos, while what
    // was gained before is kept.
    Enter("spooky");
    EXPECT_FALSE(manager->MainParkActive());
    bus.Raise(GameEvents::PhotoBoothPhotoDoneEvent());
    collect(Visitors::LikeType::Funny);
    EXPECT_EQ(Value("onride_photos"), 1);
    EXPECT_EQ(Value("visitors_super_fun"), 1);
    // Restored shows and tournament ranks count in any park.
    bus.Raise(GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_pyramid", .isRenovated = true});
    bus.Raise(GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_pyramid", .isRenovated = false});
    bus.Raise(GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_castle", .isRenovated = true});
    bus.Raise(GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_other", .isRenovated = true});
    // The event names the trophy itself, so no mapping from a building or like type is needed, and
    // each event adds one.
    bus.Raise(GameEvents::ProvideTournamentTrophy{.trophyId = "tournament_space_1"});
    EXPECT_EQ(Value("pyramid_restored"), 1) << "only upgrades of a renovated show count";
    EXPECT_EQ(Value("castle_restored"), 1);
    EXPECT_EQ(Value("tournament_space_1"), 1);
}

TEST_F(Trophies, ReportValuesReplaceOnlyWhenLarger) {
    // The processors join the report after the manager was initialized, and their outputs are
    // filled in through the returned pointers before each pass.
    auto* built = report.Add<ParkReport::ParkReportFieldAttractionsBuilt>("attractions_built", &players, nullptr, 0.f);
    auto* shops = report.Add<ParkReport::ParkReportFieldShopsBuilt>("shops_built", &players, nullptr);
    auto* trees = report.Add<ParkReport::ParkReportFieldDecorationsTrees>("decorations_trees", &players, nullptr);
    auto* income = report.Add<ParkReport::ParkReportFieldParkIncome>("park_income", &players, nullptr, nullptr, nullptr, nullptr);
    // Stashed copies count as built: food stands for the shops, trees for the decorations; other rows not.
    auto park = players.Park("main");
    park->stashedDecorations.emplace();
    (*park->stashedDecorations)["deco_icecream"] = 2;
    (*park->stashedDecorations)["deco_tree"] = 1;
    (*park->stashedDecorations)["ride_wheel"] = 5;
    players.progress.currentParkId = "main";

    built->TotalAttractionsBuilt = 12;
    shops->ShopsBuilt = 1;
    trees->Trees = 0;
    income->TotalParkIncomePerMinute = 150.9f;
    // Plays one report pass: the manager reads the processors' current outputs and raises the
    // trophies whose figure has grown.
    report.updated();
    EXPECT_EQ(Value("rides_built"), 12);
    EXPECT_EQ(Value("park_income"), 150) << "truncated toward zero";
    // One built shop and two stashed ice cream stands make 3. The wheel shares their type 6 but
    // not their category, so its five copies stay out; counted in, they would give 8.
    EXPECT_EQ(Value("shops_built"), 3);
    // No tree stands in the park, so the single point comes from the stashed tree.
    EXPECT_EQ(Value("decorations_built"), 1);
    EXPECT_EQ(Value("days_open"), 0) << "no processor, no row: skipped";

    built->TotalAttractionsBuilt = 12;
    report.updated();
    // The figure drops from 12 to 3, as when rides are removed. Progress is a high-water mark, so
    // the stored 12 stays.
    built->TotalAttractionsBuilt = 3;
    report.updated();
    EXPECT_EQ(Value("rides_built"), 12) << "an equal or smaller figure never lowers it";
}

TEST_F(Trophies, ParkBoostsFollowPlacementTierChangesAndRemoval) {
    // Boosts are read as factors for multiplying, so the neutral answer is 1, not 0.
    EXPECT_FLOAT_EQ(manager->GetLikeBoost(Visitors::LikeType::Funny), 1.f) << "no placed trophy";
    EXPECT_FLOAT_EQ(manager->GetBigShowBoost("big_show_pyramid"), 1.f);

    // Placed at Bronze: 15 percent on the rides, announced to every ride.
    manager->UpdateTrophyProgressionValue("rides_built", 0, 10, true);
    // The percent is that of the trophy's current tier: Bronze gives 15, the park total becomes
    // 0.15 and the event carries 1 + 0.15 = 1.15. The value has to be set before this call, or
    // there would be no right tier to read.
    manager->ModifyBoost("rides_built", MascotEffect::BoostIncomeRides, InfluenceType::Park, true);
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_FLOAT_EQ(boosts[0].value, 1.15f);
    EXPECT_EQ(boosts[0].effectReceiverId, "");
    // The total is the bare share without the 1, unlike the factor in the event and in the
    // recorded effects.
    EXPECT_FLOAT_EQ(manager->ParkTotal(MascotEffect::BoostIncomeRides), 0.15f);

    // Up to Silver: 15 out, 25 in.
    manager->UpdateTrophyProgressionValue("rides_built", 0, 20, true);
    // Runs after the new tier is reached, since the swap needs the tier as it now stands: 0.15 -
    // 0.15 + 0.25 = 0.25, where merely adding would leave 0.40.
    manager->UpdateBoost("rides_built", MascotEffect::BoostIncomeRides, InfluenceType::Park);
    EXPECT_FLOAT_EQ(boosts.back().value, 1.25f);
    EXPECT_FLOAT_EQ(manager->ParkTotal(MascotEffect::BoostIncomeRides), 0.25f);

    // A ride starting later hears the recorded boosts, meant for it.
    boosts.clear();
    // The ride was not there when the boost was announced, so the manager repeats its recorded
    // effects for it and names it as the receiver.
    EventManager::Instance().Raise(GameEvents::BuildingReadyEvent{.buildingId = "ride_wheel"});
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_EQ(boosts[0].effectReceiverId, "ride_wheel");
    EXPECT_FLOAT_EQ(boosts[0].value, 1.25f);

    // Removed: back where it was; the record stays at 1.0, so the factor stays 1.
    manager->ModifyBoost("rides_built", MascotEffect::BoostIncomeRides, InfluenceType::Park, false);
    // Adding and subtracting floats can leave a tiny remainder, and EXPECT_FLOAT_EQ allows next to
    // nothing around zero, so this uses an absolute tolerance.
    EXPECT_NEAR(manager->ParkTotal(MascotEffect::BoostIncomeRides), 0.f, 1e-6);
    EXPECT_FLOAT_EQ(boosts.back().value, 1.f);
    // Removing a trophy keeps the entry in the list with a neutral factor; only a park start,
    // further down, empties the list.
    ASSERT_EQ(manager->ParkBoostEffects().size(), 1u);
    EXPECT_FLOAT_EQ(manager->ParkBoostEffects()[0].value, 1.f);

    // An effect without a park total changes nothing and reports 0.
    manager->ModifyBoost("park_income", MascotEffect::BoostTicket, InfluenceType::Park, true);
    EXPECT_FLOAT_EQ(boosts.back().value, 0.f);

    // A new park starts with no boosts.
    Enter("main");
    EXPECT_TRUE(manager->ParkBoostEffects().empty());
    EXPECT_FLOAT_EQ(manager->ParkTotal(MascotEffect::BoostIncomeRides), 0.f);
}

TEST_F(Trophies, TheFactorsPaymentsAndLikesReadComeFromTheirEffects) {
    manager->UpdateTrophyProgressionValue("pyramid_restored", 0, 2, true);  // Silver: 60 percent
    manager->UpdateTrophyProgressionValue("visitors_super_fun", 0, 1, true);  // Bronze: 10 percent
    manager->UpdateTrophyProgressionValue("decorations_built", 0, 5, true);  // Silver: 20 percent
    // Each boost takes the percent of the tier its trophy has just been given, so the three value
    // updates above must come first.
    manager->ModifyBoost("pyramid_restored", MascotEffect::BoostIncomePyramid, InfluenceType::Park, true);
    manager->ModifyBoost("visitors_super_fun", MascotEffect::BoostIncomeSuperFun, InfluenceType::Park, true);
    manager->ModifyBoost("decorations_built", MascotEffect::BoostDecoEffect, InfluenceType::Park, true);
    EXPECT_FLOAT_EQ(manager->GetBigShowBoost("big_show_pyramid"), 1.6f);
    // The two shows have separate effects, so the pyramid's 60 percent does not reach the castle.
    // An unfamiliar show id or a like without a type gets the neutral factor as well.
    EXPECT_FLOAT_EQ(manager->GetBigShowBoost("big_show_castle"), 1.f);
    EXPECT_FLOAT_EQ(manager->GetBigShowBoost("some_show"), 1.f);
    EXPECT_FLOAT_EQ(manager->GetLikeBoost(Visitors::LikeType::Funny), 1.1f);
    EXPECT_FLOAT_EQ(manager->GetLikeBoost(Visitors::LikeType::Thrill), 1.f);
    EXPECT_FLOAT_EQ(manager->GetLikeBoost(Visitors::LikeType::None), 1.f);
    EXPECT_FLOAT_EQ(manager->GetDecorationsEmotionBoost(), 1.2f);

    // A cancelled preview of a park trophy takes back what its preview added.
    EventManager::Instance().Raise(GameEvents::CancelPreviewTrophyEvent{.trophyId = "pyramid_restored"});
    EXPECT_FLOAT_EQ(manager->GetBigShowBoost("big_show_pyramid"), 1.f);
}

TEST_F(Trophies, MigrationCopiesOnlyLargerOldValuesSilentlyAndEmptiesTheOldMap) {
    // Written straight into the record, so the saved tier is still Locked although 25 lies in
    // Silver. The migration passes this trophy by, and no tier event comes from it.
    players.progress.trophiesProgression->at("rides_built")->progressionValue = 25;
    players.progress.trophiesProgressionValue.emplace();
    (*players.progress.trophiesProgressionValue)["rides_built"] = 12;
    (*players.progress.trophiesProgressionValue)["shops_built"] = 5;
    (*players.progress.trophiesProgressionValue)["retired_trophy"] = 7;
    // Each old value is compared with the new one: 12 loses to 25, 5 beats 0 and takes the shops
    // over both thresholds to Silver, and the retired trophy has no row to go to.
    manager->MigrateOldData();
    EXPECT_EQ(Value("rides_built"), 25) << "a smaller old value is not copied";
    EXPECT_EQ(Value("shops_built"), 5);
    EXPECT_EQ(SavedTier("shops_built"), TrophyTier::Silver);
    // The single event is the shops' jump to Silver; the skipped rides raise none.
    ASSERT_EQ(tierEvents.size(), 1u) << "tier events are raised";
    EXPECT_TRUE(popups.empty()) << "but no popup";
    // With the old map emptied, running the migration again finds nothing to copy. Entries that
    // were not taken over are dropped too.
    EXPECT_EQ(players.progress.trophiesProgressionValue->size(), 0u);
    EXPECT_FALSE(players.progress.trophiesProgression->contains("retired_trophy"));
}

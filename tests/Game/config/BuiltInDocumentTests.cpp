/*
 * Checks the configuration document shipped with the game: that it loads without complaint, that
 * its texts parse, that the parks the game relies on exist and that ids in one sheet name rows in
 * another. The document is loaded once, before the first test, and then shared read-only. Problems
 * logged during that load are kept aside for the first test to report. The reference checks go
 * through a few helpers that collect a sheet's ids and report each name not found, so one run can
 * list many broken references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Engine/Core/Log.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigParser.h"

using namespace VModules::GameConfiguration::ConfigLoader;
using Bustlefield::Configs::ConfigParser;
using Engine::Log::Level;

namespace {

// The shipped document, loaded once for the whole suite.
class BuiltInDocument : public ::testing::Test {
protected:
    // The log capture ends with this function, so lines above Info level are copied out for
    // LoadsInFullWithoutAProblem to judge. Nothing is asserted here.
    static void SetUpTestSuite() {
        Engine::Log::Capture log;
        s_doc = Config::LoadBuiltInDocument(Config::ResourcePath);
        for (const auto& line : log.Lines())
            if (line.level != Level::Info) s_problems.push_back(line.text);
    }
    // Lets the document go once the last test of the suite is done, and not at program exit.
    static void TearDownTestSuite() { s_doc.reset(); }

    // Needs a document that was loaded. It is handed out as const because the tests share one copy
    // and must not affect each other.
    const ConfigDataNew& doc() const { return *s_doc; }

    // Every id must name a row of the sheet; `what` says who refers to it.
    template <class Row>
    void ExpectRows(const std::vector<Row>& sheet, const std::vector<std::string>& ids, const std::string& what) {
        // The ids are gathered into a set once per call, so a long list costs one pass over the
        // sheet. An empty list checks nothing and passes. Each missing id is reported by itself,
        // and the check goes on to the next.
        std::set<std::string> present;
        for (const Row& row : sheet) present.insert(row.id);
        for (const std::string& id : ids) EXPECT_TRUE(present.count(id)) << what << " names the missing row '" << id << "'";
    }
    // For a reference that must be there: an empty id is looked up like any other and reported as
    // missing.
    template <class Row>
    void ExpectRow(const std::vector<Row>& sheet, const std::string& id, const std::string& what) {
        ExpectRows(sheet, std::vector<std::string>{id}, what);
    }
    // For optional references, where empty text means that nothing is referred to.
    template <class Row>
    void ExpectRowOrEmpty(const std::vector<Row>& sheet, const std::string& id, const std::string& what) {
        if (!id.empty()) ExpectRow(sheet, id, what);
    }

    static inline std::shared_ptr<const ConfigDataNew> s_doc;
    static inline std::vector<std::string> s_problems;
};

// Ids inside "12:[a,b],25:[c]".
std::vector<std::string> BracketedIds(const std::string& text) {
    // The numbers before the brackets are skipped, so "12:[a,b],25:[c]" gives a, b and c. Repeated
    // ids are kept.
    std::vector<std::string> ids;
    size_t open = 0;
    while ((open = text.find('[', open)) != std::string::npos) {
        // Without a closing bracket, the text up to the end is taken and the outer search then
        // stops.
        size_t close = text.find(']', open);
        std::string inner = text.substr(open + 1, close - open - 1);
        size_t start = 0;
        for (;;) {
            size_t comma = inner.find(',', start);
            // For "a,b" the first round cuts from 0 to the comma at 1 and the second starts at 2.
            // When no comma is left, the count is larger than the rest of the text and substr cuts
            // it to what remains. Empty brackets therefore give one empty id, which a lookup then
            // reports as missing.
            ids.push_back(inner.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // The search goes on from the closing bracket, so nothing inside the pair just read is
        // looked at again.
        open = close;
    }
    return ids;
}

}  // namespace

// Comes down to three things: the load logged nothing above Info, each sheet has rows, and each
// row holds its dictionary of values.
TEST_F(BuiltInDocument, LoadsInFullWithoutAProblem) {
    ASSERT_NE(s_doc, nullptr);
    // The message after a check is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(s_problems.empty()) << s_problems.front();
// BF_CONFIG_SHEETS applies this macro to each sheet it lists and passes five arguments; only the
// field name is used here. A sheet added to that list is therefore checked without a change in
// this test.
#define BF_EXPECT_SHEET(field, Row, Lookup, DataLookup, Table) \
    EXPECT_FALSE(doc().field.empty()) << #field;               \
    for (const auto& row : doc().field) EXPECT_TRUE(row.dict.has_value()) << #field << " " << row.id;
    BF_CONFIG_SHEETS(BF_EXPECT_SHEET)
#undef BF_EXPECT_SHEET
    ASSERT_EQ(doc().settings.size(), 1u);
    // The settings are one row with many values. The count is exact, so adding or removing a
    // setting means changing this number as well.
    EXPECT_EQ(doc().settings[0].dict->size(), 161u);
    EXPECT_EQ(doc().version.size(), 1u);
}

// Many calls here drop their result: they are made for what parsing writes to the log. The capture
// starts before the first of them, and the loop at the end turns each line above Info into a
// failure.
TEST_F(BuiltInDocument, EveryValueTextParsesCleanly) {
    Engine::Log::Capture log;
    const Settings& s = doc().settings[0];
    EXPECT_FALSE(s.migrationParkLayoutCurrencies.IsEmpty());
    EXPECT_TRUE(s.cinemaStartDate.HasValue());
    s.cinemaStartDate.Value();
    EXPECT_NO_THROW(ConfigParser::ParseInitialBuildingShards(s.initialBuildingShards));
    // Reads the coefficient text as a whole; it has to yield exactly three steps.
    EXPECT_EQ(ConfigParser::ParseColdMovementSettings(s.coldMovementCoefficients).Steps().size(), 3u);
    for (const auto& park : doc().parks) {
        EXPECT_FALSE(park.initialCurrencies.IsEmpty()) << park.id;
        EXPECT_NO_THROW(ConfigParser::ParseInitialBuildingShards(park.initialBuildingShards)) << park.id;
        // A park may do without an announcement date, but a date that is given has to be readable.
        if (park.initialAnnouncementDate.HasValue()) park.initialAnnouncementDate.Value();
    }
    for (const auto& reward : doc().rewards) {
        reward.currencyValue.values();
        reward.currencyConversion.values();
        // An empty booster text is allowed. Text that is there but gives an empty value means it
        // was not understood.
        if (!reward.boosterValue.valueString.empty()) {
            EXPECT_FALSE(reward.boosterValue.IsEmpty()) << reward.id;
        }
    }
    for (const auto& offer : doc().offers) {
        // Both dates are read for each offer with no test for presence, unlike the park dates
        // above.
        offer.startDate.Value();
        offer.endDate.Value();
    }
    // Runs last so that it sees the lines of all the parsing above.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, Level::Info) << line.text;
}

// Checks content the game counts on, starting from the park with the id "main" and following its
// content row to its buildings.
TEST_F(BuiltInDocument, ParksTheGameNamesAreThere) {
    const Parks* main = doc().GetParks("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->parkType, Bustlefield::ParksSystem::ParkType::Main);
    std::set<std::string> scenes;
    for (const auto& park : doc().parks) scenes.insert(park.levelScene);
    // Sets are compared, so a missing scene and an unexpected one both fail, while several parks
    // may share a scene.
    EXPECT_EQ(scenes, (std::set<std::string>{"MainParkLevel", "SpookyParkLevel", "SpaceParkLevel", "WinterParkLevel"}));

    // The main park has a first set of every kind of building, with modules and evolutions.
    using Bustlefield::ParkBuildings::BuildingCategory;
    const ParksContent* content = doc().GetParksContent(main->parkContent);
    ASSERT_NE(content, nullptr);
    std::set<BuildingCategory> categories;
    bool evolving = false;
    for (const auto& id : content->buildingIds) {
        const Buildings* b = doc().GetBuildings(id);
        // A null row would be read on the next line, so a missing building ends the test here and
        // its id is printed.
        ASSERT_NE(b, nullptr) << id;
        categories.insert(b->category);
        // One building with evolutions anywhere in the park is enough.
        evolving = evolving || !b->evolutions.empty();
        if (b->category == BuildingCategory::Attraction || b->category == BuildingCategory::Services) {
            // The condition is negated: the check fails for an attraction or service that has no
            // modules, unless it is a wishing well, a piggy bank or fireworks. A fireworks
            // building without modules passes, and any other type without them is reported by its
            // id.
            EXPECT_FALSE(b->modules.empty() && b->type != Bustlefield::ParkBuildings::BuildingType::WishingWell &&
                         b->type != Bustlefield::ParkBuildings::BuildingType::PiggyBank &&
                         b->type != Bustlefield::ParkBuildings::BuildingType::Fireworks)
                << id;
        }
        if (b->category == BuildingCategory::Decoration) {
            EXPECT_EQ(b->menuTabId, "MENU_DECORATIONS") << id;
        }
    }
    EXPECT_TRUE(categories.count(BuildingCategory::Attraction));
    EXPECT_TRUE(categories.count(BuildingCategory::Services));
    EXPECT_TRUE(categories.count(BuildingCategory::Decoration));
    EXPECT_TRUE(evolving);
    int mainAreas = 0;
    // The comparison adds 1 for each expansion of the main park and 0 for the others.
    for (const auto& e : doc().expansions) mainAreas += e.parkId == "main";
    EXPECT_GE(mainAreas, 3);
}

// Goes through the document sheet by sheet. Lists and required ids must match a row in the sheet
// they point to; optional ids may be empty. The text given to each helper names the referring row,
// so a failure shows where to look.
TEST_F(BuiltInDocument, CrossReferencesHold) {
    const ConfigDataNew& d = doc();
    std::vector<std::string> areaIds, buildingIds, mascotIds;
    for (const auto& e : d.expansions) {
        ExpectRow(d.parks, e.parkId, "expansion " + e.id);
        ExpectRowOrEmpty(d.multipliers, e.multiplierId, "expansion " + e.id);
    }
    for (const auto& p : d.parks) {
        ExpectRow(d.parksContent, p.parkContent, "park " + p.id);
        ExpectRowOrEmpty(d.tournaments, p.tournamentId, "park " + p.id);
        // The parser splits the text into pairs of building and number; only the building matters
        // here.
        for (const auto& [building, shards] : ConfigParser::ParseInitialBuildingShards(p.initialBuildingShards))
            ExpectRow(d.buildings, building, "park " + p.id + " shards");
        for (const auto& id : BracketedIds(p.goalRewards)) ExpectRow(d.rewards, id, "park " + p.id + " goals");
    }
    for (const auto& c : d.parksContent) {
        const std::string who = "park content " + c.id;
        ExpectRows(d.buildings, c.buildingIds, who);
        ExpectRows(d.mascots, c.mascotIds, who);
        ExpectRows(d.mascots, c.unlockableMascotIds, who);
        ExpectRows(d.gachaBoxes, c.gachaIds, who);
        ExpectRows(d.shop, c.shopItemIds, who);
        ExpectRows(d.cinemaRewards, c.cinemaSetIds, who);
        ExpectRows(d.emotions, c.emotionIds, who);
        ExpectRows(d.offers, c.offerIds, who);
        ExpectRows(d.trophies, c.trophiesIds, who);
        ExpectRows(d.doubleOffers, c.doubleOfferIds, who);
        ExpectRowOrEmpty(d.rewards, c.likeRewardId, who);
        for (const auto* area : {&c.friendReferralUnlockAreaId, &c.vipUnlockAreaId, &c.worldMapUnlockAreaId})
            ExpectRowOrEmpty(d.expansions, *area, who);
        // These ids are written in the same form as the initial shards, an id with a number, so
        // the same parser takes them apart.
        for (const auto& [building, count] : ConfigParser::ParseInitialBuildingShards(c.unlockableBuildingIds))
            ExpectRow(d.buildings, building, who + " unlockable buildings");
    }
    for (const auto& b : d.buildings) {
        ExpectRows(d.modules, b.modules, "building " + b.id);
        ExpectRows(d.evolutions, b.evolutions, "building " + b.id);
        ExpectRows(d.photoFrame, b.photoFrames, "building " + b.id);
        ExpectRows(d.parks, {b.park}, "building " + b.id);
    }
    for (const auto& e : d.evolutions) ExpectRowOrEmpty(d.modules, e.moduleUnlock, "evolution " + e.id);
    for (const auto& r : d.rewards) {
        ExpectRowOrEmpty(d.buildings, r.buildingId, "reward " + r.id);
        ExpectRowOrEmpty(d.gachaBoxes, r.gachaId, "reward " + r.id);
        ExpectRowOrEmpty(d.mascots, r.mascotId, "reward " + r.id);
        ExpectRowOrEmpty(d.multipliers, r.multiplierId, "reward " + r.id);
        ExpectRows(d.parks, r.parksIds, "reward " + r.id);
    }
    for (const auto& s : d.shop) {
        ExpectRowOrEmpty(d.rewards, s.reward, "shop item " + s.id);
        ExpectRowOrEmpty(d.rewards, s.priceReward, "shop item " + s.id);
        ExpectRowOrEmpty(d.offers, s.offerId, "shop item " + s.id);
    }
    for (const auto& m : d.multipliers) ExpectRow(d.parkActions, m.parkActionId, "multiplier " + m.id);
    for (const auto& g : d.gachaBoxes) {
        ExpectRows(d.gachaPools, g.gachaPools, "gacha box " + g.id);
        // Boxes refer to other rows of their own sheet here.
        ExpectRows(d.gachaBoxes, g.lockedByOtherBoxes, "gacha box " + g.id);
        ExpectRows(d.rewards, g.rewardsHighlighted, "gacha box " + g.id);
    }
    for (const auto& p : d.gachaPools) {
        ExpectRows(d.rewards, p.rewards, "gacha pool " + p.id);
        // Rewards and weights are two parallel lists, so they must be equally long: three rewards
        // with two weights would leave one without a weight.
        EXPECT_EQ(p.rewards.size(), p.weight.size()) << p.id;
    }
    for (const auto& c : d.cinemaRewards) {
        ExpectRows(d.rewards, c.rewards, "cinema set " + c.id);
        // Free marks are 1-based positions within the set's rewards.
        for (int position : c.freeRewardsIndex) {
            // In a set of five rewards the positions 1 to 5 are valid, while 0 and 6 fail. The
            // lower bound is checked on the signed number, before the cast below would turn a
            // negative one into a huge one.
            EXPECT_GE(position, 1) << c.id;
            EXPECT_LE(static_cast<size_t>(position), c.rewards.size()) << c.id;
        }
    }
    for (const auto& o : d.offers) {
        ExpectRows(d.rewards, o.rewards, "offer " + o.id);
        ExpectRowOrEmpty(d.rewards, o.rewardHighlighted, "offer " + o.id);
        ExpectRows(d.doubleOffers, o.doubleOfferIds, "offer " + o.id);
        ExpectRowOrEmpty(d.parkActions, o.parkActionUnlock, "offer " + o.id);
        // An empty name means the offer has no condition.
        EXPECT_TRUE(o.conditions.empty() || d.GetOfferConditions(o.conditions) || d.GetOfferCombinedConditions(o.conditions)) << o.id;
    }
    for (const auto& c : d.offerCombinedConditions) {
        // A side may name a simple condition or another combined one, so conditions can be nested.
        // An empty side is skipped.
        for (const auto* side : {&c.left, &c.right}) {
            if (side->empty()) continue;
            EXPECT_TRUE(d.GetOfferConditions(*side) || d.GetOfferCombinedConditions(*side)) << c.id << " " << *side;
        }
    }
    for (const auto& t : d.tasks) {
        ExpectRow(d.parkActions, t.parkActionId, "task " + t.id);
        ExpectRow(d.rewards, t.reward, "task " + t.id);
        ExpectRowOrEmpty(d.expansions, t.unlockAreaId, "task " + t.id);
    }
    for (const auto& r : d.taskRewardRoad) ExpectRows(d.rewards, BracketedIds(r.roadRewards), "road " + r.id);
    for (const auto& r : d.friendReferral) ExpectRows(d.rewards, BracketedIds(r.stageRewards), "referral " + r.id);
    for (const auto& r : d.bigShowsRoad) {
        ExpectRows(d.rewards, BracketedIds(r.milestones), "big-show road " + r.id);
        // The road's id is itself the id of a module, so the lookup goes to the modules sheet.
        ExpectRow(d.modules, r.roadId, "big-show road " + r.id);
    }
    for (const auto& p : d.parkReport) ExpectRowOrEmpty(d.trophies, p.trophy, "report row " + p.id);
    for (const auto& t : d.tournaments) {
        for (const auto& entry : t.positionRewards) {
            // What follows the first colon is a list of reward ids, separated by colons as well:
            // "1:a:b" leaves "a:b" and checks a, then b. In an entry without a colon, npos + 1
            // wraps to 0 and the whole entry is taken as an id.
            std::string rest = entry.substr(entry.find(':') + 1);
            size_t start = 0;
            for (;;) {
                size_t colon = rest.find(':', start);
                ExpectRow(d.rewards, rest.substr(start, colon - start), "tournament " + t.id);
                if (colon == std::string::npos) break;
                start = colon + 1;
            }
        }
        // "rank:trophy" elements separated by commas.
        for (size_t start = 0; start <= t.trophies.size();) {
            // With no comma left, the end of the text takes its place. "1:gold,2:silver" is cut at
            // 6 and at 15, and the next start, 16, ends the loop. Because the loop also runs when
            // start equals the length, an empty text or a trailing comma gives an empty id, which
            // is reported as missing.
            const size_t comma = std::min(t.trophies.find(',', start), t.trophies.size());
            const std::string element = t.trophies.substr(start, comma - start);
            ExpectRow(d.trophies, element.substr(element.find(':') + 1), "tournament " + t.id);
            start = comma + 1;
        }
    }
    // The two pass sheets share one row layout, so the same checks run over both.
    for (const auto* pass : {&d.pass, &d.passNew}) {
        for (const auto& p : *pass) {
            ExpectRow(d.rewards, p.normalRewards, "pass level " + p.id);
            ExpectRow(d.rewards, p.superRewards, "pass level " + p.id);
        }
    }
    for (const auto& v : d.visitor) ExpectRowOrEmpty(d.buildings, v.unlockBuilds, "visitor " + v.id);
    // The field has the same name as in the visitor sheet above, but for staff it refers to
    // mascots and not to buildings.
    for (const auto& s : d.staff) ExpectRowOrEmpty(d.mascots, s.unlockBuilds, "staff " + s.id);

    const Settings& s = d.settings[0];
    // These settings must be filled in: an empty id would be reported as a missing row.
    for (const auto* box : {&s.gachaMascotTutorialBox, &s.gachaMascotBoxParkAfterTutorial, &s.gachaAttractionTutorialBox})
        ExpectRow(d.gachaBoxes, *box, "settings");
    ExpectRow(d.parks, s.firstSpecialParkId, "settings");
    for (const auto* area : {&s.firstSpecialParkExpansionId, &s.firstPassExpansionId, &s.taskBoardSpecialAttractionUnlockExpansionId})
        ExpectRow(d.expansions, *area, "settings");
    for (const auto* rewards : {&s.goldenVault1Rewards, &s.goldenVault2Rewards, &s.goldenVault3Rewards})
        ExpectRows(d.rewards, *rewards, "settings golden vaults");
    ExpectRow(d.buildings, s.spaceEntranceTutorialBuildingId, "settings");
    // Unlike the entrance setting above, this one holds a list of buildings.
    ExpectRows(d.buildings, s.spaceDecorationsTutorialBuildingId, "settings");
    for (const auto& [building, shards] : ConfigParser::ParseInitialBuildingShards(s.initialBuildingShards))
        ExpectRow(d.buildings, building, "settings initial shards");
    // The mood-indexed lists need the visual stages plus three entries.
    EXPECT_GE(s.wishingWellCoefficients.size(), s.visitorMoodVisualStages.size() + 3);
    // With five visual stages, each of the two lists needs at least eight entries; longer lists
    // pass.
    EXPECT_GE(s.happyGiftMultiplier.size(), s.visitorMoodVisualStages.size() + 3);
}

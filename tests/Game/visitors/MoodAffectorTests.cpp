// The affector grammar, application, criteria, levels, modifiers and the filter.
#include <random>

#include "MoodFixture.h"

namespace Bustlefield::Visitors::Testing {
namespace {

using MC = MoodComponent;
using CS = EmotionCriticalState;

// One expected level of an effect. For a fixed value only min is compared; max counts when range
// is true.
struct Lvl { float min, max; bool range; };
struct Eff { MC c; std::vector<Lvl> levels; };

// A name opens an effect and the bare numbers after it add levels. Names in a row share what
// follows: "Fun,Thrill:10:20,5" gives both a range 10 to 20 and then a fixed 5. A bracketed group
// is counted apart from the plain effects. A null error means that nothing may be logged;
// otherwise the log must contain the text, and the parts that could be read are still kept.
TEST_F(MoodTest, GrammarTable) {
    struct Case { const char* text; std::vector<Eff> effects; size_t groups; const char* error; };
    const Case cases[] = {
        {"Fun:10:20,15:25", {{MC::Fun, {{10, 20, true}, {15, 25, true}}}}, 0, nullptr},
        {"Fun:10,20,30", {{MC::Fun, {{10, 10, false}, {20, 20, false}, {30, 30, false}}}}, 0, nullptr},
        {"Fun,Thrill:10:20,5", {{MC::Fun, {{10, 20, true}, {5, 5, false}}}, {MC::Thrill, {{10, 20, true}, {5, 5, false}}}}, 0, nullptr},
        {"fun:3", {{MC::Fun, {{3, 3, false}}}}, 0, nullptr},
        {"(Nausea:1,Fear:1),Cute:5", {{MC::Cute, {{5, 5, false}}}}, 1, nullptr},
        {"Cold:5,10", {}, 0, nullptr},  // absent from "main": dropped, its level too, silently
        {"15", {}, 0, "adding level to zero mood: 15"},
        {"Joy:5", {}, 0, "can't parse mood Joy"},
        {"Fun:abc", {{MC::Fun, {{0, 0, false}}}}, 0, "can't parse mood value abc"},
        {"Fun:1,,Anger:2", {{MC::Fun, {{1, 1, false}}}, {MC::Anger, {{2, 2, false}}}}, 0, "error parsing mood affector: Fun:1,,Anger:2"},
        {"1:5:6", {{MC::Fun, {{5, 6, true}}}}, 0, nullptr},  // a number names the component in a range item
    };
    for (const auto& c : cases) {
        log.Clear();
        auto a = Parse(c.text);
        // Any non-empty text in the table yields a list, even when nothing in it was usable: "15"
        // has no effect to add its level to and leaves the list empty. Only the empty text further
        // down leaves the list absent.
        ASSERT_TRUE(a.GetMoodEffects().has_value()) << c.text;
        const auto& effects = *a.GetMoodEffects();
        ASSERT_EQ(effects.size(), c.effects.size()) << c.text;
        for (size_t i = 0; i < effects.size(); ++i) {
            EXPECT_EQ(effects[i].moodComponent, c.effects[i].c) << c.text;
            // GetMaxLevel is the index of the last level, so the count is one more.
            ASSERT_EQ(effects[i].GetMaxLevel() + 1, static_cast<int>(c.effects[i].levels.size())) << c.text;
            for (size_t l = 0; l < c.effects[i].levels.size(); ++l) {
                auto s = effects[i].GetLevelStats(static_cast<int>(l));
                ASSERT_TRUE(s);
                EXPECT_FLOAT_EQ(s->minValue, c.effects[i].levels[l].min) << c.text;
                EXPECT_EQ(s->isRange, c.effects[i].levels[l].range) << c.text;
                if (s->isRange) {
                    EXPECT_FLOAT_EQ(s->maxValue, c.effects[i].levels[l].max) << c.text;
                }
            }
        }
        EXPECT_EQ(a.GetRandomEffects()->size(), c.groups) << c.text;
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, c.error)) << c.text;
        }
        else EXPECT_EQ(Errors(), 0u) << c.text;
    }
    // An empty text is no error but means no effects, and callers have to test the optional before
    // reading the list.
    MoodAffector empty(manager.get());
    empty.InitFromConfig("");
    EXPECT_FALSE(empty.GetMoodEffects().has_value());
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(MoodTest, LevelsAreClampedToEachEffect) {
    auto a = Parse("Fun:10,20,30");
    // SetLevel accepts a level beyond the end. Fun has the levels 0 to 2, so 5 applies as level 2
    // and gives 30, and -3 ends up as level 0.
    a.SetLevel(5);
    auto mood = Mood();
    a.ApplyToVisitorMood(mood.get(), false, 0, true, false, false, false);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 30.0f);
    a.SetLevel(-3);
    EXPECT_EQ((*a.GetMoodEffects())[0].GetLevel(), 0);
}

TEST_F(MoodTest, DecorationBoostRoundsFixedValuesUp) {
    manager->SetEmotionBoost(1.5f);
    auto fixed = Parse("Fun:3");
    auto mood = Mood();
    // The last argument tells that the effect comes from a decoration, and only then does the
    // boost count: 3 × 1.5 = 4.5 is rounded up to 5. The next call adds the plain 3 to the same
    // mood, which makes 8.
    fixed.ApplyToVisitorMood(mood.get(), false, 0, true, false, false, true);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 5.0f);
    fixed.ApplyToVisitorMood(mood.get(), false, 0, true, false, false, false);  // not from a decoration
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 8.0f);

    auto range = Parse("Fun:2:4");
    // A range is drawn at random, so many draws are checked against the boosted bounds, 2 × 1.5 =
    // 3 and 4 × 1.5 = 6. Each draw has a fresh mood, as values would otherwise add up.
    for (int i = 0; i < 100; ++i) {
        auto m = Mood();
        range.ApplyToVisitorMood(m.get(), false, 0, true, false, false, true);
        EXPECT_GE(m->GetValue(MC::Fun), 3.0f);
        EXPECT_LE(m->GetValue(MC::Fun), 6.0f);
    }
}

TEST_F(MoodTest, PerSecondAndGroupsApply) {
    auto a = Parse("(Nausea:4,Fear:4),Fun:10");
    auto mood = Mood();
    // Applied per second for half a second, values are scaled by the time: Fun 10 gives 5 and
    // Nausea 4 gives 2.
    a.ApplyToVisitorMood(mood.get(), true, 0.5f, true, false, false, false);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 5.0f);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Nausea), 2.0f);  // groups keep their first alternative
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fear), 0.0f);
    // Only unlocked: Thrill is locked.
    auto t = Parse("Thrill:10");
    t.ApplyToVisitorMood(mood.get(), false, 0, true, true, false, false);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Thrill), 0.0f);
}

// A criterion holds when the value reaches the number, so 1 fits "Nausea:1". Criteria separated by
// commas must all hold, while one alternative inside brackets is enough:
// "(Nausea:1,Fear:1),Cute:5" fits fear 1 with cute 5, but neither of them alone. An empty filter
// fits everyone.
TEST_F(MoodTest, CriteriaTable) {
    struct Values { float nausea, fear, cute; };
    struct Case { const char* filter; Values v; bool fits; };
    const Case cases[] = {
        {"Nausea:1", {5, 0, 0}, true},
        {"Nausea:1", {1, 0, 0}, true},
        {"Nausea:1", {0, 0, 0}, false},
        {"Nausea:1,Fear:1", {1, 0, 0}, false},
        {"(Nausea:1,Fear:1)", {1, 0, 0}, true},
        {"(Nausea:1,Fear:1)", {0, 1, 0}, true},
        {"(Nausea:1,Fear:1),Cute:5", {1, 0, 0}, false},
        {"(Nausea:1,Fear:1),Cute:5", {0, 0, 5}, false},
        {"(Nausea:1,Fear:1),Cute:5", {0, 1, 5}, true},
        {"", {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        auto mood = Mood();
        mood->SetValue(MC::Nausea, c.v.nausea, true);
        mood->SetValue(MC::Fear, c.v.fear, true);
        mood->SetValue(MC::Cute, c.v.cute, true);
        EXPECT_EQ(Parse(c.filter).VisitorFitsCriteria(*mood), c.fits) << c.filter;
    }
    log.Clear();
    auto mood = Mood();
    mood->SetValue(MC::Fun, 100.0f, true);
    // A range is refused as a criterion rather than read by its lower bound: even a Fun of 100
    // does not fit, and the log says why.
    EXPECT_FALSE(Parse("Fun:1:5").VisitorFitsCriteria(*mood));
    EXPECT_TRUE(log.Contains("mood ranges don't apply to criteria checks"));
}

TEST_F(MoodTest, ModuleModifiers) {
    auto a = Parse("Anger:2,Nausea:1");
    // The first number is added to Nausea, 1 + 3 = 4, and the second divides Anger, 2 / 2 = 1.
    a.UpdateModifiers({3.0f, 2.0f, 0.0f}, true);
    // A reference into the affector, so the checks after the second update see the new values
    // without fetching the list again.
    const auto& e = *a.GetMoodEffects();
    EXPECT_FLOAT_EQ(e[0].GetMinValue(), 1.0f);  // Anger × 1/2
    EXPECT_FLOAT_EQ(e[1].GetMinValue(), 4.0f);  // Nausea + 3
    // Modifiers do not pile up: Nausea returns to its own 1 instead of staying at 4. Anger stays
    // at 1, because with false the multiplier is left as it was even though the new stats hold 0.
    a.UpdateModifiers({0.0f, 0.0f, 0.0f}, false);  // additive cleared, multiplier kept
    EXPECT_FLOAT_EQ(e[0].GetMinValue(), 1.0f);
    EXPECT_FLOAT_EQ(e[1].GetMinValue(), 1.0f);
}

// Modifiers come first, then the ordering of the ends, then the boost. "Nausea:6:2" with 3 added
// becomes 9 and 5 and is drawn from 5 to 9; "Anger:4:8" is halved to 2 and 4 and then doubled
// back. Level -1 means the current level. Unlike SetLevel, GetValue does not clamp a level that is
// too high: it logs an error and returns 0, whatever the boost.
TEST_F(MoodTest, AnEffectsValueIsItsLevelAfterModifiersBoostedAndAMissingLevelIsAnErrorWorthZero) {
    struct Case { const char* text; MoodModuleStats modules; int level; float boost; float lo, hi; bool error; };
    const Case cases[] = {
        {"Anger:2", {0, 2, 0}, -1, 1.0f, 1, 1, false},       // the current level, Anger × 1/2
        {"Nausea:1,5", {3, 0, 0}, 1, 1.0f, 8, 8, false},     // the level asked for, Nausea + 3
        {"Nausea:1", {3, 0, 0}, -1, 1.5f, 6, 6, false},      // a boosted fixed value rounds up: 4 × 1.5
        {"Fun:4:4", {}, -1, 2.0f, 8, 8, false},              // a range of one value, boosted
        {"Nausea:6:2", {3, 0, 0}, -1, 1.0f, 5, 9, false},    // both ends modified, then ordered
        {"Anger:4:8", {0, 2, 0}, -1, 2.0f, 4, 8, false},     // both ends × 1/2, then boosted
        {"Fun:3", {}, 4, 1.0f, 0, 0, true},
        {"Fun:3:5", {}, 2, 2.0f, 0, 0, true},
    };
    for (const auto& c : cases) {
        auto a = Parse(c.text);
        a.UpdateModifiers(c.modules, true);
        const MoodEffect& e = (*a.GetMoodEffects()).front();
        // Ranges give a different value on each call, so one draw would prove little. Clearing the
        // log before each draw also shows that a missing level is reported every time, not just
        // the first.
        for (int draw = 0; draw < 20; ++draw) {
            log.Clear();
            const float v = e.GetValue(c.boost, c.level);
            EXPECT_GE(v, c.lo) << c.text;
            EXPECT_LE(v, c.hi) << c.text;
            EXPECT_EQ(log.Contains(Engine::Log::Level::Error, "trying to get level"), c.error) << c.text;
        }
    }
}

// The states list the critical visitors let in, and reverse turns it into those kept out, so an
// empty reversed list lets every critical visitor through. A calm visitor is decided by
// allowNonCritical alone. Frozen belongs to Cold, which this park lacks, so that list ends up
// empty.
TEST_F(MoodTest, FilterTable) {
    struct Case { std::vector<CS> states; bool allowNonCritical; bool reverse; MC critical; bool fits; };
    const Case cases[] = {
        {{}, true, true, MC::Nausea, true},       // reversed, empty: every critical visitor
        {{}, false, true, MC::None, false},       // calm visitor, non-critical not allowed
        {{}, true, true, MC::None, true},
        {{CS::Sick}, false, false, MC::Nausea, true},
        {{CS::Sick}, false, false, MC::Fun, false},
        {{CS::Sick}, false, true, MC::Nausea, false},
        {{CS::Frozen}, false, false, MC::None, false},  // Cold is not in "main": the state drops
    };
    for (const auto& c : cases) {
        MoodFilter f;
        f.Init(manager.get(), c.states, c.allowNonCritical, "", c.reverse);
        auto mood = Mood();
        // A value of 100 puts the emotion into its critical state; with None the visitor stays
        // calm.
        if (c.critical != MC::None) mood->SetValue(c.critical, 100.0f, true);
        EXPECT_EQ(f.FitsVisitor(*mood), c.fits);
    }
    MoodFilter withMin;
    // The text is a further condition on top of the states: a calm visitor is allowed here but
    // fits only once Fun has reached 20.
    withMin.Init(manager.get(), {}, true, "Fun:20", true);
    auto mood = Mood();
    EXPECT_FALSE(withMin.FitsVisitor(*mood));
    mood->SetValue(MC::Fun, 20.0f);
    EXPECT_TRUE(withMin.FitsVisitor(*mood));
}

// Malformed texts from the sheets must never take the game down: each is reported.
// A configuration text is parsed again at every park set-up; its errors are
// said once a run, each naming the sheet, row and field it comes from.
TEST_F(MoodTest, ErrorsOfAConfigurationTextAreLoggedOnceWithTheirCell) {
    const DataPlace place{"parks", "main", "visitorStartEmotions"};
    // Each round uses a new affector, so the memory of what was already reported has to live
    // outside the affector; eight parses must leave just two errors.
    for (int setup = 0; setup < 8; ++setup) {
        MoodAffector a(manager.get());
        a.InitFromConfig("Fun:5:,(Joy:1,Fun:2)", place);
    }
    // The piece after the second colon in "Fun:5:" is empty, so the first message has nothing
    // between its own trailing space and the space that begins the cell.
    const std::string cell = " (sheet parks, row main, field visitorStartEmotions)";
    const std::vector<std::string> expected{"can't parse mood value " + cell, "can't parse mood Joy" + cell};
    std::vector<std::string> errors;
    // Lines are compared without their prefix, which ends at the first "] ", and as a complete
    // list, so a repeat or a change of order fails too.
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Error) errors.push_back(line.text.substr(line.text.find("] ") + 2));
    EXPECT_EQ(errors, expected);
}

TEST_F(MoodTest, MalformedAffectorTextsNeverCrashAndAreLogged) {
    // The fixed seed makes the same texts on every run, so a failing one can be met again.
    std::mt19937 rng(22);
    const std::string punctuation = "(,:;.-+e ";  // no ")": it could close a fault group
    const char* faults[] = {"(Fun:1", "Fun:1e999", "Fun:1,,Fun:2", "Xq!", "7", "Fun:--3", "((Fun:2", ":", "Fun:)"};
    int crashed = 0;
    for (int i = 0; i < 200; ++i) {
        // The fault stays at the front and random pieces only follow it. With 200 rounds over nine
        // faults, each fault gets at least 22 turns.
        std::string text = faults[i % std::size(faults)];
        const int extra = static_cast<int>(rng() % 8);
        for (int k = 0; k < extra; ++k) {
            switch (rng() % 4) {
                case 0: text += punctuation[rng() % punctuation.size()]; break;
                case 1: text += std::to_string(rng()) + std::to_string(rng()); break;  // huge numbers
                case 2: text += "("; break;
                default: text += "Fun"; break;
            }
        }
        log.Clear();
        try {
            auto a = Parse(text);
            auto mood = Mood();
            a.ApplyToVisitorMood(mood.get(), true, 0.1f, false, false, false, true);
            (void)a.VisitorFitsCriteria(*mood);
            (void)a.IsEmpty();
            a.SetLevel(3);
            // Huge numbers in the text must not push a mood out of its range: a value is either
            // between 0 and 100 or exactly -1.
            for (size_t c = 0; c < MOOD_COMPONENT_LENGTH; ++c) {
                float v = mood->GetValue(static_cast<MC>(c));
                EXPECT_TRUE(v == -1.0f || (v >= 0.0f && v <= 100.0f)) << text;
            }
        } catch (...) {
            // An exception is only counted, so the remaining texts still get their turn and the
            // total is checked after the loop.
            ++crashed;
        }
        // The log was emptied at the start of the round, so this text must have caused an error of
        // its own.
        EXPECT_GE(Errors(), 1u) << "no error for: " << text;
    }
    EXPECT_EQ(crashed, 0);
}

}  // namespace
}  // namespace Bustlefield::Visitors::Testing

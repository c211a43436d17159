// A visitor's mood values: clamping, the first-addition cap, the critical stack, chains, coefficients.
#include "MoodFixture.h"

#include <algorithm>

namespace Bustlefield::Visitors::Testing {
namespace {

using MC = MoodComponent;
using CS = EmotionCriticalState;

// Each row gives the value set, the value expected afterwards and the error expected, if there is
// one. 250 is stored as 100, which also makes Fun critical, and -5 is stored as 0. A stored value
// of -1 means that the mood has no value for that component: the set is refused with an error.
TEST_F(MoodTest, SetValueClampsAndRefuses) {
    struct Case { MC c; float value; float stored; bool critical; const char* error; };
    const Case cases[] = {
        {MC::Fun, 250.0f, 100.0f, true, nullptr},
        {MC::Fun, -5.0f, 0.0f, false, nullptr},
        {MC::Random, 50.0f, -1.0f, false, "random mood can only be used for visual purposes"},
        {MC::Cold, 50.0f, -1.0f, false, "can't find component Cold"},  // absent from "main"
    };
    for (const auto& c : cases) {
        auto mood = Mood();
        // Drops anything logged while the mood was built, so the error check covers SetValue
        // alone.
        log.Clear();
        mood->SetValue(c.c, c.value);
        EXPECT_FLOAT_EQ(mood->GetValue(c.c), c.stored) << ToString(c.c) << " " << c.value;
        EXPECT_EQ(mood->IsCritical(), c.critical);
        if (c.error) EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, c.error));
        else EXPECT_EQ(Errors(), 0u);
    }
}

// Builds the mood by hand, since the Mood helper would already have spent the cap. The first 30
// counts as 10, the second in full: 10 + 30 = 40.
TEST_F(MoodTest, FirstAdditionAfterInitIsCappedAtTen) {
    VisitorMood mood;
    mood.Init(&visitor, Settings(), manager.get(), nullptr);
    EXPECT_FLOAT_EQ(mood.GetValue(MC::Fun), 0.0f);
    EXPECT_FLOAT_EQ(mood.GetValue(MC::Cold), VisitorMood::INVALID_MOOD_VALUE);
    mood.AddValue(MC::Fun, 30.0f);
    EXPECT_FLOAT_EQ(mood.GetValue(MC::Fun), 10.0f);
    mood.AddValue(MC::Fun, 30.0f);
    EXPECT_FLOAT_EQ(mood.GetValue(MC::Fun), 40.0f);
}

// The component the visitor names as its kind's mood state is closed to AddValue but open to
// SetValue: adding 20 leaves Anger at 0, setting 20 stores 20.
TEST_F(MoodTest, KindMoodStateIgnoresAdditionsButNotSets) {
    FakeVisitor v;
    v.kindState = MC::Anger;
    auto mood = Mood(&v);
    mood->AddValue(MC::Anger, 20.0f);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Anger), 0.0f);
    mood->SetValue(MC::Anger, 20.0f);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Anger), 20.0f);
}

// A block turns away even a direct SetValue. The refused 50 is not kept for later: after the
// clearing it has to be set again.
TEST_F(MoodTest, BlockedComponentsStayPut) {
    auto mood = Mood();
    mood->SetBlockedEmotion(MC::Fun);
    mood->SetValue(MC::Fun, 50.0f);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 0.0f);
    mood->ClearBlockedEffects();
    mood->SetValue(MC::Fun, 50.0f);
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 50.0f);
}

TEST_F(MoodTest, ABlockTakesItsOwnComponentOnlyAndOutOfRangeValuesStayApart) {
    // Values no component has (bad data) are blocked too, without blocking
    // the component that shares their low bits.
    const auto beyond = static_cast<MC>(16 + static_cast<int>(MC::Anger));
    // In two's complement, -1 has all its bits set, so its low four bits read 15. A check that
    // looked at those bits alone would take it for a real component.
    const auto negative = static_cast<MC>(-1);
    struct Case { MC blocked; std::vector<MC> refused; };
    const Case cases[] = {
        {MC::None, {MC::None}},
        {MC::Anger, {MC::Anger}},
        {MC::Cold, {MC::Cold}},
        {beyond, {beyond}},
        {negative, {negative}},
    };
    // Heat is not in the catalogue and Cold is not in park "main", yet both are expected to be
    // modifiable unless blocked: CanModify answers for the block, not for whether the park has the
    // emotion.
    const MC asked[] = {MC::None, MC::Fun, MC::Anger, MC::Heat, MC::Cold, beyond, negative};
    for (const auto& c : cases) {
        auto mood = Mood();
        mood->SetBlockedEmotion(c.blocked);
        for (MC a : asked) {
            const bool refused = std::find(c.refused.begin(), c.refused.end(), a) != c.refused.end();
            EXPECT_EQ(mood->CanModify(a), !refused)
                << static_cast<int>(c.blocked) << " asked " << static_cast<int>(a);
        }
        VisitorMood clone;
        FakeVisitor v;
        // A clone takes over the block of its source, out-of-range values included. It is compared
        // before the source is cleared.
        clone.InitFromMood(*mood, &v);
        for (MC a : asked)
            EXPECT_EQ(clone.CanModify(a), mood->CanModify(a)) << "the clone, asked " << static_cast<int>(a);
        mood->ClearBlockedEffects();
        for (MC a : asked) EXPECT_TRUE(mood->CanModify(a)) << "cleared, asked " << static_cast<int>(a);
    }
}

// Fun has priority 11 and Cute 7, so Fun leads although Cute became critical first. The third
// argument, true, sets a value without running chains; otherwise Cute's rise would add 5 to Fun.
TEST_F(MoodTest, CriticalStackOrdersByPriority) {
    manager->UnlockEmotion(MC::Cute);
    FakeVisitor v;
    auto mood = Mood(&v);
    mood->SetValue(MC::Cute, 100.0f, true);
    EXPECT_EQ(mood->GetCriticalState(), CS::Charmed);
    mood->SetValue(MC::Fun, 100.0f, true);
    EXPECT_EQ(mood->GetCriticalState(), CS::Laughing);
    EXPECT_EQ(mood->GetCriticalStates(), (std::vector<CS>{CS::Laughing, CS::Charmed}));
    EXPECT_TRUE(mood->IsCriticallyGood());

    const int before = v.visualChanges;
    mood->SetValue(MC::Cute, 50.0f, true);  // not the main state: the face stays
    EXPECT_EQ(v.visualChanges, before);
    // Cute is made critical again before Fun drops to 40, so that there is a state left to take
    // over the face.
    mood->SetValue(MC::Cute, 100.0f, true);
    mood->SetValue(MC::Fun, 40.0f, true);  // the main one goes: the other takes over
    EXPECT_EQ(mood->GetCriticalState(), CS::Charmed);
    EXPECT_EQ(v.lastFace, CS::Charmed);

    // Setting a critical component to 100 again changes nothing.
    const int again = v.visualChanges;
    mood->SetValue(MC::Cute, 100.0f);
    EXPECT_EQ(v.visualChanges, again);
}

// Both orders are tried, so neither the catalogue order nor the enum order can pass for the rule:
// the one that became critical first stays in front.
TEST_F(MoodTest, EqualPrioritiesKeepTheOrderTheyBecameCritical) {
    // Thrill and Fear share priority 6.
    auto a = Mood();
    a->SetValue(MC::Thrill, 100.0f, true);
    a->SetValue(MC::Fear, 100.0f, true);
    EXPECT_EQ(a->GetCriticalStates(), (std::vector<CS>{CS::Thrilled, CS::Spooked}));
    auto b = Mood();
    b->SetValue(MC::Fear, 100.0f, true);
    b->SetValue(MC::Thrill, 100.0f, true);
    EXPECT_EQ(b->GetCriticalStates(), (std::vector<CS>{CS::Spooked, CS::Thrilled}));
    // Fear is in front and not positive, so the mood counts as bad although the positive Thrill is
    // critical behind it.
    EXPECT_TRUE(b->IsCriticallyBad());
}

// The chain fires when Nausea becomes critical, not while it stays so.
TEST_F(MoodTest, ChainsRunOneStepAndOnlyOnUnlockedEmotions) {
    auto mood = Mood();
    mood->SetValue(MC::Nausea, 100.0f);  // Nausea critical → Anger +10 (Anger starts unlocked)
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Anger), 10.0f);
    mood->SetValue(MC::Nausea, 100.0f, true);
    // Anger goes back to 0 and Nausea down to 50, so that the next 100 is a new entry into the
    // critical state. Without the drop there would be no change, and the check below would prove
    // nothing about propagation.
    mood->SetValue(MC::Anger, 0.0f, true);
    mood->SetValue(MC::Nausea, 50.0f, true);
    mood->SetValue(MC::Nausea, 100.0f, true);  // without propagation: no chain
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Anger), 0.0f);

    // Cute's rise chain gives Fun +5; Cute itself is locked but the event comes from a building.
    mood->SetValue(MC::Cute, 20.0f);
    // The chain adds its fixed 5 whatever the size of the rise: Cute went up by 20, Fun from 0 to
    // 5.
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Fun), 5.0f);
}

// Two stage limits make three stages, and one entry at each end for a critical mood brings the
// list to five. A list of four, or none, gives 0 and a log line instead of a read past the end.
TEST_F(MoodTest, MoodCoefficientNeedsStagesPlusThreeEntries) {
    auto mood = Mood();
    const std::vector<float> shortList{0, 1, 2, 3};
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(&shortList), 0.0f);
    EXPECT_TRUE(log.Contains("mood coefficient list should have 5 values"));
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(nullptr), 0.0f);
    EXPECT_TRUE(log.Contains("no mood coefficient sequence"));

    // The entries are, in order: critically bad, the three stages, critically good. Fun at 50 lies
    // between 30 and 70 and takes index 2 (12); 10 lies below 30 and takes index 1 (11); 100 is
    // critical and takes the last (14). A critical Nausea takes the first (10).
    const std::vector<float> list{10, 11, 12, 13, 14};
    mood->SetValue(MC::Fun, 50.0f);
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(&list), 12.0f);
    mood->SetValue(MC::Fun, 10.0f);
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(&list), 11.0f);
    mood->SetValue(MC::Fun, 100.0f);
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(&list), 14.0f);
    mood->SetValue(MC::Fun, 0.0f);
    mood->SetValue(MC::Nausea, 100.0f, true);
    EXPECT_FLOAT_EQ(mood->GetMoodBasedCoefficient(&list), 10.0f);
}

// With 0.5 as the upper share the start never passes 50, and it falls on a multiple of
// randomEmotionStep: 0, 5, 10 and so on. The draw is random, so it is repeated 50 times.
TEST_F(MoodTest, RandomStartIsOnTheStep) {
    for (int i = 0; i < 50; ++i) {
        auto mood = Mood();
        mood->SetRandom(MC::Thrill, -1.0f, 0.5f);
        float v = mood->GetValue(MC::Thrill);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 50.0f);
        EXPECT_FLOAT_EQ(std::fmod(v, 5.0f), 0.0f);
    }
}

TEST_F(MoodTest, CloneCopiesValuesAndStack) {
    auto mood = Mood();
    mood->SetValue(MC::Fun, 100.0f, true);
    mood->SetBlockedEmotion(MC::Anger);
    VisitorMood clone;
    FakeVisitor v;
    clone.InitFromMood(*mood, &v);
    EXPECT_FLOAT_EQ(clone.GetValue(MC::Fun), 100.0f);
    EXPECT_EQ(clone.GetCriticalState(), CS::Laughing);
    EXPECT_FALSE(clone.CanModify(MC::Anger));
    // The clone is in a critical state from the start, yet it reports no critical as triggered.
    EXPECT_FALSE(clone.AnyCriticalTriggered());
}

TEST_F(MoodTest, TheFieldsAValueChangeReadsAreThoseOfTheMoodsVisitorOfTheMoment) {
    // Both ints hold 0 and differ only in their address, so the checks can pass only if the very
    // pointer of the right visitor comes back. Dispose lets go of the visitor, and Init also
    // accepts none; in both cases the answer is null.
    const int first = 0, second = 0;
    FakeVisitor a, b;
    a.changeFields = &first;
    b.changeFields = &second;
    VisitorMood mood;
    mood.Init(&a, Settings(), manager.get(), nullptr);
    EXPECT_EQ(mood.VisitorChangeFields(), &first);
    VisitorMood clone;
    clone.InitFromMood(mood, &b);
    EXPECT_EQ(clone.VisitorChangeFields(), &second) << "a clone's are its new visitor's";
    mood.Dispose();
    EXPECT_EQ(mood.VisitorChangeFields(), nullptr);
    mood.Init(nullptr, Settings(), manager.get(), nullptr);
    EXPECT_EQ(mood.VisitorChangeFields(), nullptr);
}

// The hearing is read at every change, not copied when the mood takes its
// visitor: a component tracked later is heard from then on, one dropped is
// not; without a hearing every change reaches the visitor.
TEST_F(MoodTest, OnlyTheChangesTheVisitorsHearingHearsReachIt) {
    auto hearing = std::make_shared<MoodChangeHearing>();
    FakeVisitor v;
    v.hearing = hearing;
    auto mood = Mood(&v);
    // The hearing exists but holds no component yet, which means that nothing is heard. That
    // differs from having no hearing at all, where everything is heard.
    EXPECT_FALSE(mood->VisitorHearsChanges());
    mood->AddValue(MC::Fun, 5.0f);
    mood->AddValue(MC::Anger, 5.0f);
    EXPECT_TRUE(v.heardChanges.empty());
    EXPECT_FLOAT_EQ(mood->GetValue(MC::Anger), 5.0f) << "an unheard change still changes the value";

    hearing->Hear(MC::Anger);
    EXPECT_TRUE(mood->VisitorHearsChanges());
    // Fun rises from 5 to 10 unheard, Anger from 5 to 10 heard. Setting Anger to 10 then changes
    // nothing, so just one entry is recorded.
    mood->AddValue(MC::Fun, 5.0f);
    mood->AddValue(MC::Anger, 5.0f);
    mood->SetValue(MC::Anger, 10.0f);  // no change: nothing to hear
    EXPECT_EQ(v.heardChanges, (std::vector<MC>{MC::Anger}));

    // Empties the same shared object the visitor holds; the mood is not told, and still the next
    // rise of Anger goes unheard.
    hearing->components = 0;
    mood->AddValue(MC::Anger, 5.0f);
    EXPECT_EQ(v.heardChanges.size(), 1u);

    FakeVisitor all;
    auto other = Mood(&all);
    // Building the mood already adds zero to Fun; anything recorded by then is dropped, so that
    // only the two additions below count.
    all.heardChanges.clear();
    other->AddValue(MC::Fun, 5.0f);
    other->AddValue(MC::Anger, 5.0f);
    EXPECT_EQ(all.heardChanges, (std::vector<MC>{MC::Fun, MC::Anger}));
    EXPECT_TRUE(other->VisitorHearsChanges());
    other->Dispose();
    EXPECT_FALSE(other->VisitorHearsChanges()) << "no visitor, nothing to hear";
}

// Fun at 40 is past the first stage limit of 30, but Nausea is still critical, so the three
// seconds already counted are not reset.
TEST_F(MoodTest, PositiveRiseWhileCriticalKeepsTheMoodTime) {
    auto mood = Mood();
    mood->SetValue(MC::Nausea, 100.0f, true);
    mood->UpdateMood(3.0f);
    mood->SetValue(MC::Fun, 40.0f, true);
    EXPECT_FLOAT_EQ(mood->GetActiveMoodTime(), 3.0f);
}

}  // namespace
}  // namespace Bustlefield::Visitors::Testing

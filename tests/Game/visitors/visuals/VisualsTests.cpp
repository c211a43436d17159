// How moods show: the emotion bar's frame-by-frame fill, its tip and full
// animation; the change arrow (one at a time for 1.1 s, green when the change
// is good); the glow of a happy critical visitor and the ice of a frozen one.
#include <gtest/gtest.h>

#include "Game/services/vfx/VFXPool.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"
#include "Game/visitors/visuals/EmotionVisuals.h"
#include "Game/visitors/visuals/VisitorGlassesSettings.h"
#include "tests/Game/visitors/conditions/ConditionsFixture.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using MC = Bustlefield::Visitors::MoodComponent;

namespace {

// The base fixture supplies the emotion manager, the parks and Make() for visitors. The helpers
// here only add the visual components and connect them to that manager.
class Visuals : public Testing::ConditionsTest {
protected:
    // The settings are looked up from the manager's current park at the moment of the call, so a
    // test that changes the park has to do so before it asks for a bar.
    EmotionVisual* Bar(MC component) {
        auto* bar = Engine::GameObject::Create("Bar")->AddComponent<EmotionVisual>();
        bar->Init(manager.get(), component, &ParkEmotionVisualSettings::ForCurrentPark(manager.get()));
        return bar;
    }
    // Adds the component to the visitor's own object, as the glow and the ice react to that object
    // being hidden, shown or recycled.
    VisitorEmotionVisuals* WithVisuals(VisitorGeneric* v) {
        auto* visuals = v->gameObject()->AddComponent<VisitorEmotionVisuals>();
        visuals->Construct(manager.get());
        return visuals;
    }
};

}  // namespace

TEST_F(Visuals, ABarFromZeroToAHundredAtHalfAStepTakesTwoHundredFrames) {
    auto* bar = Bar(MC::Fun);
    ASSERT_TRUE(bar->Unlocked());
    // With false the value becomes a target, and the bar moves towards it by one Step() at a time.
    bar->SetValue(100, false);
    int frames = 0;
    // The exact comparison works because 0.5 has an exact binary form: 200 steps of it add up to
    // 100 with no rounding. The limit of 1000 ends the loop if the bar never arrives.
    while (bar->CurrentValue() != 100 && frames < 1000) {
        bar->Step();
        ++frames;
        // Looked at after the first step, because the tip belongs to a bar that is partly filled
        // and is hidden again at 100.
        if (frames == 1) {
            EXPECT_TRUE(bar->TipShown());
        }
    }
    EXPECT_EQ(frames, 200);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
    EXPECT_FALSE(bar->TipShown());
    EXPECT_FALSE(bar->BackFillShown());
    EXPECT_TRUE(bar->FullAnimationPlaying());
    // Exactly one step below full, so a single Step() must end the full animation and bring back
    // the tip and the back fill.
    bar->SetValue(99.5f, false);
    bar->Step();
    EXPECT_FALSE(bar->FullAnimationPlaying());
    EXPECT_TRUE(bar->TipShown());
    EXPECT_TRUE(bar->BackFillShown());
}

TEST_F(Visuals, AHalfBarFillsTo049WithItsTipAtAQuarterTurnLess) {
    auto* bar = Bar(MC::Fun);
    // With true the value is shown at once, so no Step() is needed before the checks.
    bar->SetValue(50, true);
    // Half the value shows as 0.49 and not 0.5, yet 100 fills the bar to 1, so the share is not
    // simply the value divided by 100.
    EXPECT_NEAR(bar->FillAmount(), 0.49f, 1e-6f);
    // 0.49 less the quarter turn is 0.24 of a full turn, about 1.508 radians. The tip then lies
    // near the bottom of the circle, at roughly 0.06 of the radius across and 0.998 of it down.
    const float angle = 0.24f * 6.28318530718f;
    EXPECT_NEAR(bar->TipPosition().x, std::cos(angle) * bar->m_fipPositionRadius, 1e-5f);
    EXPECT_NEAR(bar->TipPosition().y, -std::sin(angle) * bar->m_fipPositionRadius, 1e-5f);
    // A locked emotion shows no tip and its locked icon.
    auto* locked = Bar(MC::Cute);
    EXPECT_FALSE(locked->Unlocked());
    // Even a value that is shown at once must not bring out the tip of a locked bar.
    locked->SetValue(50, true);
    EXPECT_FALSE(locked->TipShown());
}

TEST_F(Visuals, ASecondChangeWithinOnePointOneSecondsShowsNoSecondArrow) {
    auto* v = Make();
    auto* visuals = WithVisuals(v);
    // The second argument says whether the value went up. It sets the direction of the arrow,
    // while the colour also depends on whether the emotion is a pleasant one.
    visuals->ShowEmotionChangeEffect(MC::Fun, true);
    auto* effect = visuals->ChangeEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowPositiveColor);
    // Still inside the 1.1 seconds, so the anger change that follows is dropped and not kept for
    // later.
    effect->Advance(1.0f);
    visuals->ShowEmotionChangeEffect(MC::Anger, true);
    // Counts every arrow shown so far, not those visible now, which is why it reaches 2 further
    // down.
    EXPECT_EQ(visuals->ArrowsShown(), 1);
    // 1.0 + 0.15 is 1.15 seconds, just past the end.
    effect->Advance(0.15f);
    EXPECT_FALSE(effect->Playing());
    EXPECT_EQ(visuals->ChangeEffect(), nullptr) << "the ended arrow is handed back and forgotten";
    // After it ended the next change shows: anger rising is a bad change (red, up).
    visuals->ShowEmotionChangeEffect(MC::Anger, true);
    EXPECT_EQ(visuals->ArrowsShown(), 2);
    // Fetched again after each show, because the previous arrow has been handed back and the old
    // pointer no longer stands for the current one.
    effect = visuals->ChangeEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowNegativeColor);
    // Runs past the 1.1 seconds so that the next change is not swallowed.
    effect->Advance(1.2f);
    // Anger falling is a good one.
    visuals->ShowEmotionChangeEffect(MC::Anger, false);
    effect = visuals->ChangeEffect();
    ASSERT_NE(effect, nullptr);
    // Direction and colour part ways here: the arrow points down because anger falls, and takes
    // the positive colour because that is welcome.
    EXPECT_FALSE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowPositiveColor);
}

TEST_F(Visuals, TheMoodsOwnChangesReachTheArrowGlowAndIce) {
    // The park is switched before the visitor is made, so that its mood is built from the space
    // park's emotions, Cold among them.
    Build(Testing::ConditionsCatalogue(), "space");
    parks.SetPark("space", {"A"}, {"B"});
    auto* v = Make();
    auto* visuals = WithVisuals(v);
    v->GetMood()->AddValue(MC::Fun, 0);
    v->GetMood()->SetValue(MC::Fun, 20, false, true);
    EXPECT_EQ(visuals->ArrowsShown(), 1);
    // 100 takes Fun into its critical state, which starts the animation and the glow without any
    // call to the visuals from the test.
    v->GetMood()->SetValue(MC::Fun, 100);
    EXPECT_TRUE(visuals->IsPlayingEmotionAnim());
    EXPECT_TRUE(visuals->GlowShown());
    // Hidden and shown while it plays: it plays again; once stopped it stays stopped.
    v->SetActive(false);
    v->SetActive(true);
    EXPECT_TRUE(visuals->GlowShown());
    // Stopping differs from hiding: the visuals must forget the animation, so the next hide and
    // show does not start it again.
    v->StopEmotionAnim(true);
    v->SetActive(false);
    v->SetActive(true);
    EXPECT_FALSE(visuals->GlowShown());

    // Takes Fun out of its critical range before Cold goes up, so the frozen state has no rival.
    v->GetMood()->SetValue(MC::Fun, 50);
    v->GetMood()->SetValue(MC::Cold, 100);
    EXPECT_TRUE(visuals->Frozen());
    // The ice is the pooled cold effect, over this visitor while it is frozen.
    auto* pool = VFX::VFXPool::Instance();
    const std::string& ice = VisitorEmotionVisuals::IceEffectAddress();
    // An empty address would make the pool counts below meaningless, so the test stops here.
    ASSERT_FALSE(ice.empty());
    auto* first = visuals->Ice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), v->transform());
    // Taken while the ice is in use, so handing it back must raise the count by exactly one.
    const size_t free = pool->FreeCount(ice);
    v->GetMood()->SetValue(MC::Cold, 50);
    EXPECT_FALSE(visuals->Frozen());
    EXPECT_EQ(visuals->Ice(), nullptr);
    EXPECT_EQ(pool->FreeCount(ice), free + 1) << "handed back on thawing";
    v->GetMood()->SetValue(MC::Cold, 100);
    // The same object comes back, which shows that thawing returned it to the pool and did not
    // destroy it.
    EXPECT_EQ(visuals->Ice(), first) << "the pooled ice is reused";
    // A frozen visitor going back to its pool thaws first.
    visuals->OnVisitorRecycled();
    EXPECT_FALSE(visuals->Frozen());
    EXPECT_EQ(pool->FreeCount(ice), free + 1);
}

// ---- the looks' settings ----

TEST(EmotionLooks, EachShippedParkShowsItsOwnIconSetAndTheOneSharedPhotoBoothSet) {
    const auto& shipped = ParkEmotionVisualSettings::Shipped();
    struct Case {
        const char* park;
        const char* funIcon;
        const char* fearIcon;
    };
    // Sets may share single icons: space has its own Fun icon but the same Fear icon as main, so a
    // park is not told apart by every sprite.
    for (const Case& c : {Case{"emotions_main", "Emotions/Fun", "Emotions/Fear"},
                          Case{"emotions_spooky", "Glyphs/1F383@32", "Glyphs/1F47B@32"},
                          Case{"emotions_space", "Glyphs/1F47D@32", "Emotions/Fear"}}) {
        const auto* set = shipped.GetEmotionVisualSettings(c.park);
        ASSERT_NE(set, nullptr) << c.park;
        EXPECT_EQ(set->GetSpriteForEmotion(MC::Fun, false), c.funIcon) << c.park;
        EXPECT_EQ(set->GetSpriteForEmotion(MC::Fear, false), c.fearIcon) << c.park;
        // With true the Fun sprite is the same in all three parks, unlike the normal one above.
        EXPECT_EQ(set->GetSpriteForEmotion(MC::Fun, true), "Glyphs/1F6AB@32") << c.park;
        ASSERT_NE(set->GetEmotionSettings(MC::Nausea), nullptr) << c.park;
        EXPECT_EQ(set->GetEmotionSettings(MC::Nausea)->disabled, "Emotions/Nausea/Locked") << c.park;
        const auto* photo = shipped.GetPhotoboothVisualSettings(c.park);
        ASSERT_NE(photo, nullptr) << c.park;
        EXPECT_EQ(photo->GetSpriteForEmotion(MC::Fun, false), "Glyphs/1F604@64") << c.park;
    }
    // An unknown collection gives null and no default, so a caller that passes an id has to check
    // the result.
    EXPECT_EQ(shipped.GetEmotionVisualSettings("emotions_nowhere"), nullptr);
    EXPECT_EQ(shipped.GetPhotoboothVisualSettings(""), nullptr);
    // Every emotion of every set has a look: nothing the game asks is missing.
    for (const auto& set : shipped.m_sets)
        for (int c = static_cast<int>(MC::Fun); c <= static_cast<int>(MC::Cold); ++c)
            EXPECT_NE(set.GetEmotionSettings(static_cast<MC>(c)), nullptr) << set.name << " " << c;
    // Without a park the first collection's set shows.
    EXPECT_EQ(ParkEmotionVisualSettings::ForCurrentPark(nullptr).GetEmotionIconSprite(MC::Fun), "Emotions/Fun");
    // The lookup for the current park returns a reference, so without a manager it falls back on
    // the first collection instead of reporting nothing.
    EXPECT_EQ(ParkEmotionVisualSettings::PhotoboothForCurrentPark(nullptr).GetEmotionIconSprite(MC::Fun), "Glyphs/1F604@64");
}

TEST(EmotionLooks, AMissingEntryLogsAndGivesNoIconAndBadFilesAreRefused) {
    EmotionVisualSettings set;
    set.name = "tiny";
    // Only Fun has an entry, so every question about Cold takes the path for a missing look.
    set.m_emotionVisuals.push_back({MC::Fun, "fun", "fun-locked", {1, 0, 0, 1}, "fun-blocked"});
    Engine::Log::Capture log;
    EXPECT_EQ(set.GetSpriteForEmotion(MC::Cold, false), "");
    EXPECT_TRUE(log.Contains("can't find visual for Cold"));
    // A missing look still gives a usable colour: white, so whatever is tinted with it keeps its
    // own colours.
    EXPECT_EQ(set.ActiveColor(MC::Cold), Engine::Color::White());
    EXPECT_EQ(set.ActiveColor(MC::Fun), Engine::Color(1, 0, 0, 1));

    std::string error;
    // The smallest file that is accepted: one set, and one collection that uses it for both looks.
    // The colour has three numbers, and the missing alpha is read as 1.
    const auto read = ParkEmotionVisualSettings::Parse(
        R"({"sets": [{"name": "a", "emotions": [{"emotion": "Fun", "visual": "x", "activeColor": [0, 1, 0]}]}],
            "collections": [{"collectionId": "p", "emotionVisualSettings": "a", "photoboothVisualSettings": "a"}]})",
        error);
    ASSERT_NE(read.GetEmotionVisualSettings("p"), nullptr) << error;
    EXPECT_EQ(read.GetEmotionVisualSettings("p")->ActiveColor(MC::Fun), Engine::Color(0, 1, 0, 1));
    // Refused in turn: a file without any sets, an unknown emotion name, a collection that points
    // to a set "b" which is not there, a colour given as text, and text that is not JSON.
    for (const char* bad : {
             R"({"sets": [], "collections": []})",
             R"({"sets": [{"name": "a", "emotions": [{"emotion": "Joy"}]}], "collections": []})",
             R"({"sets": [{"name": "a", "emotions": []}], "collections": [{"collectionId": "p", "emotionVisualSettings": "b", "photoboothVisualSettings": "a"}]})",
             R"({"sets": [{"name": "a", "emotions": [{"emotion": "Fun", "activeColor": "red"}]}], "collections": []})",
             "not json"}) {
        // Emptied for each case, so a message left over from the previous one cannot satisfy the
        // check.
        error.clear();
        EXPECT_TRUE(ParkEmotionVisualSettings::Parse(bad, error).m_visualSettings.empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(EmotionLooks, AHelmetedSickVisitorGetsTheHelmetAtTheSickPlaceAndTheStageChoosesTheCalmPlace) {
    VisitorGlassesSettings s;
    s.m_visitorGlassesSprite = {"own", "3d", "vr"};
    // The places are listed as own, helmet, 3D, whereas the sprites above are listed as own, 3D,
    // helmet. Stage 0 with 3D glasses therefore gives {0, 3, 0}, the third place.
    s.m_moodVisuals = {{EmotionCriticalState::None, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}}, {EmotionCriticalState::None, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}}};
    // Sick is listed twice on purpose: the first entry must win, so a 99 in a result would mean
    // that the search ran on to the later one.
    s.m_visitorGlassessSettings = {{EmotionCriticalState::Laughing, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}},
                                   {EmotionCriticalState::Sick, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}},
                                   {EmotionCriticalState::Sick, {99, 0, 0}, {99, 0, 0}, {99, 0, 0}}};
    // stageOrState is read as a critical state when critical is true and as an index into the mood
    // places otherwise.
    struct Case {
        bool critical;
        int stageOrState;
        bool glasses3D, vr;
        std::string sprite;
        Engine::Vector3 place;
    };
    // A state without an entry, or a stage outside the list on either side, still gets its sprite;
    // only the place falls back to zero.
    const std::vector<Case> cases = {
        {true, static_cast<int>(EmotionCriticalState::Sick), false, true, "vr", {9, 0, 0}},
        {true, static_cast<int>(EmotionCriticalState::Sick), true, true, "vr", {9, 0, 0}},  // the helmet wins
        {true, static_cast<int>(EmotionCriticalState::Sick), true, false, "3d", {10, 0, 0}},
        {true, static_cast<int>(EmotionCriticalState::Laughing), false, false, "own", {5, 0, 0}},
        {true, static_cast<int>(EmotionCriticalState::Frozen), false, true, "vr", {0, 0, 0}},  // no entry: the zero place
        {false, 1, false, false, "own", {1, 1, 0}},
        {false, 0, true, false, "3d", {0, 3, 0}},
        {false, 2, false, true, "vr", {0, 0, 0}},  // beyond the list
        {false, -1, false, false, "own", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto info = c.critical ? s.GetSpriteForCritical(static_cast<EmotionCriticalState>(c.stageOrState), c.glasses3D, c.vr)
                                     : s.GetSpriteForMood(c.stageOrState, c.glasses3D, c.vr);
        EXPECT_EQ(info.m_glassesSprite, c.sprite) << c.critical << " " << c.stageOrState;
        EXPECT_EQ(info.m_glassesPos, c.place) << c.critical << " " << c.stageOrState;
    }
}

TEST(EmotionLooks, TheShippedGlassesGiveTheVipItsOwnGlassesAndRegularVisitorsNone) {
    const auto& regular = VisitorGlassesSettings::Shipped("Regular");
    const auto& vip = VisitorGlassesSettings::Shipped("Vip");
    // An empty sprite name means that nothing is worn, and it is a normal result here, not an
    // error.
    EXPECT_EQ(regular.GetSpriteForMood(2, false, false).m_glassesSprite, "");
    EXPECT_EQ(regular.GetSpriteForMood(2, true, false).m_glassesSprite, "Glyphs/1F453");
    EXPECT_EQ(regular.GetSpriteForMood(2, false, true).m_glassesSprite, "Glyphs/1F97D");
    EXPECT_EQ(vip.GetSpriteForMood(2, false, false).m_glassesSprite, "Glyphs/1F576");
    // One place per mood stage (five faces) and one per critical state.
    EXPECT_EQ(regular.m_moodVisuals.size(), 5u);
    EXPECT_EQ(regular.GetSpriteForCritical(EmotionCriticalState::Sick, false, true).m_glassesPos, (Engine::Vector3{0, 0.08f, 0}));
    EXPECT_EQ(regular.GetSpriteForMood(0, false, false).m_glassesPos, (Engine::Vector3{0, 0.06f, 0}));
    Engine::Log::Capture log;
    // An unknown name still gives settings that can be used, with the usual 3D glasses, and leaves
    // a line in the log. The capture has to start before this call.
    EXPECT_EQ(VisitorGlassesSettings::Shipped("Nobody").GetSpriteForMood(0, true, false).m_glassesSprite, "Glyphs/1F453");
    EXPECT_TRUE(log.Contains("no glasses settings 'Nobody'"));
    std::string error;
    // A position must be given as numbers. Text in that place makes the parser refuse the whole
    // file: the result is empty and the error is filled in.
    EXPECT_TRUE(VisitorGlassesSettings::Parse(R"({"settings": [{"name": "a", "moodVisuals": [{"vRGlassessPosition": "up"}]}]})", error).empty());
    EXPECT_FALSE(error.empty());
}

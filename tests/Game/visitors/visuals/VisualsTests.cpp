// How moods show: the emotion bar's frame-by-frame fill, its tip and full
// animation; the change arrow (one at a time for 1.1 s, green when the change
// is good); the glow of a happy critical visitor and the ice of a frozen one.
#include <gtest/gtest.h>

#include "Game/core/vfx/VFXPool.h"

#include <cmath>

#include "Game/visitors/visuals/EmotionVisuals.h"
#include "tests/Game/visitors/conditions/ConditionsFixture.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;
using MC = Bustlefield::Visitors::MoodComponent;

namespace {

class Visuals : public Testing::ConditionsTest {
protected:
    EmotionVisual* Bar(MC component) {
        auto* bar = Engine::GameObject::Create("Bar")->AddComponent<EmotionVisual>();
        bar->Init(manager.get(), component);
        return bar;
    }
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
    bar->SetValue(100, false);
    int frames = 0;
    while (bar->CurrentValue() != 100 && frames < 1000) {
        bar->Step();
        ++frames;
        if (frames == 1) {
            EXPECT_TRUE(bar->TipShown());
        }
    }
    EXPECT_EQ(frames, 200);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
    EXPECT_FALSE(bar->TipShown());
    EXPECT_FALSE(bar->BackFillShown());
    EXPECT_TRUE(bar->FullAnimationPlaying());
    bar->SetValue(99.5f, false);
    bar->Step();
    EXPECT_FALSE(bar->FullAnimationPlaying());
    EXPECT_TRUE(bar->TipShown());
    EXPECT_TRUE(bar->BackFillShown());
}

TEST_F(Visuals, AHalfBarFillsTo049WithItsTipAtAQuarterTurnLess) {
    auto* bar = Bar(MC::Fun);
    bar->SetValue(50, true);
    EXPECT_NEAR(bar->FillAmount(), 0.49f, 1e-6f);
    const float angle = 0.24f * 6.28318530718f;
    EXPECT_NEAR(bar->TipPosition().x, std::cos(angle) * bar->m_fipPositionRadius, 1e-5f);
    EXPECT_NEAR(bar->TipPosition().y, -std::sin(angle) * bar->m_fipPositionRadius, 1e-5f);
    // A locked emotion shows no tip and its locked icon.
    auto* locked = Bar(MC::Cute);
    EXPECT_FALSE(locked->Unlocked());
    locked->SetValue(50, true);
    EXPECT_FALSE(locked->TipShown());
}

TEST_F(Visuals, ASecondChangeWithinOnePointOneSecondsShowsNoSecondArrow) {
    auto* v = Make();
    auto* visuals = WithVisuals(v);
    visuals->ShowEmotionChangeEffect(MC::Fun, true);
    auto* effect = visuals->ChangeEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowPositiveColor);
    effect->Advance(1.0f);
    visuals->ShowEmotionChangeEffect(MC::Anger, true);
    EXPECT_EQ(visuals->ArrowsShown(), 1);
    effect->Advance(0.15f);
    EXPECT_FALSE(effect->Playing());
    // After it ended the next change shows: anger rising is a bad change (red, up).
    visuals->ShowEmotionChangeEffect(MC::Anger, true);
    EXPECT_EQ(visuals->ArrowsShown(), 2);
    EXPECT_TRUE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowNegativeColor);
    effect->Advance(1.2f);
    // Anger falling is a good one.
    visuals->ShowEmotionChangeEffect(MC::Anger, false);
    EXPECT_FALSE(effect->ArrowUp());
    EXPECT_EQ(effect->ArrowColor(), effect->m_arrowPositiveColor);
}

TEST_F(Visuals, TheMoodsOwnChangesReachTheArrowGlowAndIce) {
    Build(Testing::ConditionsCatalogue(), "space");
    parks.SetPark("space", {"A"}, {"B"});
    auto* v = Make();
    auto* visuals = WithVisuals(v);
    v->GetMood()->AddValue(MC::Fun, 0);
    v->GetMood()->SetValue(MC::Fun, 20, false, true);
    EXPECT_EQ(visuals->ArrowsShown(), 1);
    v->GetMood()->SetValue(MC::Fun, 100);
    EXPECT_TRUE(visuals->IsPlayingEmotionAnim());
    EXPECT_TRUE(visuals->GlowShown());
    // Hidden and shown while it plays: it plays again; once stopped it stays stopped.
    v->SetActive(false);
    v->SetActive(true);
    EXPECT_TRUE(visuals->GlowShown());
    v->StopEmotionAnim(true);
    v->SetActive(false);
    v->SetActive(true);
    EXPECT_FALSE(visuals->GlowShown());

    v->GetMood()->SetValue(MC::Fun, 50);
    v->GetMood()->SetValue(MC::Cold, 100);
    EXPECT_TRUE(visuals->Frozen());
    // The ice is the pooled cold effect, over this visitor while it is frozen.
    auto* pool = VFX::VFXPool::Instance();
    const std::string& ice = VisitorEmotionVisuals::IceEffectAddress();
    ASSERT_FALSE(ice.empty());
    auto* first = visuals->Ice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), v->transform());
    const size_t free = pool->FreeCount(ice);
    v->GetMood()->SetValue(MC::Cold, 50);
    EXPECT_FALSE(visuals->Frozen());
    EXPECT_EQ(visuals->Ice(), nullptr);
    EXPECT_EQ(pool->FreeCount(ice), free + 1) << "handed back on thawing";
    v->GetMood()->SetValue(MC::Cold, 100);
    EXPECT_EQ(visuals->Ice(), first) << "the pooled ice is reused";
    // A frozen visitor going back to its pool thaws first.
    visuals->OnVisitorRecycled();
    EXPECT_FALSE(visuals->Frozen());
    EXPECT_EQ(pool->FreeCount(ice), free + 1);
}

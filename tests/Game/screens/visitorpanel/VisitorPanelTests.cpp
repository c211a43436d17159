// The visitor panel's own rules: the click sound of each critical state, the
// face by mood stage or critical state, and the dial lines that reuse what
// they made before.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/screens/visitorpanel/VisitorInfoMenu.h"
#include "Game/visitors/visuals/EmotionVisuals.h"

using namespace Bustlefield;
using Menu::VisitorInfoMenu;
using Visitors::EmotionCriticalState;

// The first seven rows have a sound of their own; the last five, None among them, share the normal
// one.
TEST(VisitorPanel, EachCriticalStateClicksWithItsOwnSoundOrTheNormalOne) {
    const struct {
        EmotionCriticalState state;
        const char* sound;
    } cases[] = {
        {EmotionCriticalState::Laughing, "VisitorClickFun"},     {EmotionCriticalState::Sick, "VisitorClickNausea"},
        {EmotionCriticalState::Thrilled, "VisitorClickThrill"},  {EmotionCriticalState::Starving, "VisitorClickHunger"},
        {EmotionCriticalState::Angry, "VisitorClickAnger"},      {EmotionCriticalState::Charmed, "VisitorClickCute"},
        {EmotionCriticalState::Frozen, "VisitorClickShivering"}, {EmotionCriticalState::None, "VisitorClickNormal"},
        {EmotionCriticalState::Sobbing, "VisitorClickNormal"},   {EmotionCriticalState::HeatShock, "VisitorClickNormal"},
        {EmotionCriticalState::Spooked, "VisitorClickNormal"},   {EmotionCriticalState::Full, "VisitorClickNormal"},
    };
    // EXPECT_STREQ compares the characters rather than the pointers, and a wrong row does not stop
    // the rest; the streamed state name tells which row failed.
    for (const auto& c : cases) EXPECT_STREQ(VisitorInfoMenu::CriticalStateSound(c.state), c.sound) << ToString(c.state);
}

TEST(VisitorPanel, TheFaceFollowsTheMoodStageUpToTheLastAndHasOneForEveryCriticalState) {
    // The list must be checked with ASSERT first, because front() and back() on an empty list are
    // undefined.
    const auto& faces = Menu::VisitorMoodSettings::Default();
    ASSERT_FALSE(faces.m_moodVisuals.empty());
    EXPECT_EQ(faces.GetSpriteForMood(0), faces.m_moodVisuals.front());
    // Stages outside the list are clamped: 99 gives the last face and -1 the first, so no caller's
    // stage reads past either end.
    EXPECT_EQ(faces.GetSpriteForMood(99), faces.m_moodVisuals.back());
    EXPECT_EQ(faces.GetSpriteForMood(-1), faces.m_moodVisuals.front());
    // The loop goes by enum number and ends at Frozen, so a state numbered after Frozen is covered
    // once this bound moves with it.
    for (int s = 1; s <= static_cast<int>(EmotionCriticalState::Frozen); ++s)
        EXPECT_FALSE(faces.GetSpriteForCritical(static_cast<EmotionCriticalState>(s)).empty()) << s;
    EXPECT_TRUE(faces.GetSpriteForCritical(EmotionCriticalState::None).empty());
}

TEST(VisitorPanel, ALineReusesItsDialsAndHidesThoseAShorterListLeaves) {
    Engine::World::Instance().Reset();
    auto* go = Engine::UI::CreateUIObject("Line", nullptr);
    auto* line = go->AddComponent<Menu::VisitorInfoLine>();
    int made = 0;
    // Counts each dial really built, which is how reuse shows: made must stay at 3 through the
    // later rounds.
    auto prefab = [&](Engine::Transform* parent) {
        ++made;
        return Visitors::EmotionVisual::Build(parent);
    };
    auto* a = line->GetNextElement(prefab);
    auto* b = line->GetNextElement(prefab);
    auto* c = line->GetNextElement(prefab);
    line->HideUnused();
    EXPECT_EQ(made, 3);
    // Side by side, left to right.
    EXPECT_LT(a->GetComponent<Engine::UI::RectTransform>()->anchoredPosition.x, b->GetComponent<Engine::UI::RectTransform>()->anchoredPosition.x);

    // Reset goes back to the first dial without destroying any. One dial is then taken, so
    // HideUnused switches off the other two.
    line->Reset();
    EXPECT_EQ(line->GetNextElement(prefab), a);
    line->HideUnused();
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Taking two dials this time brings b back, and GetNextElement itself makes it active again,
    // with no HideUnused call.
    line->Reset();
    line->GetNextElement(prefab);
    EXPECT_EQ(line->GetNextElement(prefab), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Engine::World::Instance().Reset();
}

// The HUD's edge column: its buttons in their fixed order, never on one another, the rest in its tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/ui/widgets/HudSlots.h"

namespace {

using Bustlefield::UIWidgets::HudColumn;
using namespace Engine;
using namespace Engine::UI;

class HudSlots : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SetScreenSize({1080, 1920});
        hud = CreateCanvas("HUD", 10);
        auto* go = CreateUIObject("LeftColumn", hud->transform());
        go->GetComponent<RectTransform>()->Stretch();
        column = go->AddComponent<HudColumn>();
        column->origin = {24, 200};
        column->length = 500;
        column->gap = 10;
    }
    void TearDown() override {
        World::Instance().Reset();
        SetScreenSize({0, 0});
    }
    // A button as a controller builds it: anchored anywhere, at a place of its own.
    GameObject* Button(const char* name, Vector2 anchoredAt, Transform* parent = nullptr) {
        auto* go = CreateUIObject(name, parent ? parent : hud->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = anchoredAt;
        rt->sizeDelta = {200, 90};
        go->AddComponent<Image>();
        go->AddComponent<UI::Button>();
        return go;
    }
    // The button's top-left corner in canvas units from the canvas's top-left.
    static Vector2 TopLeft(GameObject* go) {
        const Rect r = go->GetComponent<RectTransform>()->CanvasRect();
        return {r.x, 1920 - r.yMax()};
    }
    Canvas* hud = nullptr;
    HudColumn* column = nullptr;
};

TEST_F(HudSlots, ShownButtonsTakeThePlacesDownTheEdgeInTheColumnsOrder) {
    auto* investor = Button("Investor", {300, 0});
    auto* rocket = Button("Rocket", {300, 0});  // built on the same spot as the investor
    auto* holder = CreateUIObject("Offers", hud->transform());
    auto* offerA = Button("OfferA", {0, 0}, holder->transform());
    auto* offerB = Button("OfferB", {0, 0}, holder->transform());
    auto* report = Button("Report", {-200, 400});
    column->entries = {{investor}, {rocket}, {holder, true}, {report}};
    rocket->SetActive(false);  // not unlocked: no place kept for it
    column->length = 1000;
    column->LayOut();
    EXPECT_EQ(TopLeft(investor), (Vector2{24, 200}));
    EXPECT_EQ(TopLeft(offerA), (Vector2{24, 300}));
    EXPECT_EQ(TopLeft(offerB), (Vector2{24, 400}));
    EXPECT_EQ(TopLeft(report), (Vector2{24, 500}));
    EXPECT_TRUE(column->trayButton() == nullptr || !column->trayButton()->activeSelf());
    // A column too short for the four: two keep their places, the tray's button takes the third,
    // and the rest fold.
    column->length = 389;
    column->LayOut();
    ASSERT_NE(column->trayButton(), nullptr);
    EXPECT_TRUE(column->trayButton()->activeSelf());
    EXPECT_EQ(TopLeft(column->trayButton()), (Vector2{24, 400}));
    EXPECT_EQ(column->folded(), (std::vector<GameObject*>{offerB, report}));
    // Folded, the report is neither seen nor tapped; the tray's tap unfolds the rest beside the column.
    EXPECT_NE(EventSystem::Current().Raycast(report->GetComponent<RectTransform>()->ScreenRect().center()), report);
    EXPECT_TRUE(EventSystem::Current().ClickObject(column->trayButton()));
    column->LayOut();
    EXPECT_TRUE(column->trayOpen());
    EXPECT_EQ(TopLeft(offerB), (Vector2{24 + 200 + 10, 200}));
    EXPECT_EQ(TopLeft(report), (Vector2{24 + 200 + 10, 300}));
    EXPECT_EQ(EventSystem::Current().Raycast(report->GetComponent<RectTransform>()->ScreenRect().center()), report);
    // The rocket unlocks: it takes its place under the investor and pushes the offers into the tray.
    rocket->SetActive(true);
    column->LayOut();
    EXPECT_EQ(TopLeft(rocket), (Vector2{24, 300}));
    EXPECT_EQ(column->folded(), (std::vector<GameObject*>{offerA, offerB, report}));
    // Room again for all: the tray goes and nothing stays folded.
    column->length = 1000;
    column->LayOut();
    EXPECT_FALSE(column->trayButton()->activeSelf());
    EXPECT_TRUE(column->folded().empty());
    EXPECT_EQ(TopLeft(report), (Vector2{24, 600}));
    EXPECT_EQ(EventSystem::Current().Raycast(report->GetComponent<RectTransform>()->ScreenRect().center()), report);
}

// However many buttons show at once, none runs off the screen: a column set longer than the
// screen leaves under its origin folds at the screen's bottom edge (less the room kept there), and
// its open tray wraps the folded ones into further columns of the same room. No two overlap.
TEST_F(HudSlots, AColumnLongerThanTheScreenFoldsAboveItsBottomEdgeAndItsOpenTrayWraps) {
    auto* holder = CreateUIObject("Offers", hud->transform());
    std::vector<GameObject*> offers;
    for (int i = 0; i < 40; ++i) offers.push_back(Button(("Offer" + std::to_string(i)).c_str(), {0, 0}, holder->transform()));
    column->entries = {{holder, true}};
    column->length = 5000;
    column->bottomClear = 120;
    column->LayOut();
    // The room is 1920 - 200 - 120 = 1600: fifteen places of 100 and the tray's 90 under them.
    ASSERT_NE(column->trayButton(), nullptr);
    EXPECT_EQ(TopLeft(column->trayButton()), (Vector2{24, 1700}));
    EXPECT_EQ(column->folded(), (std::vector<GameObject*>(offers.begin() + 15, offers.end())));
    EXPECT_TRUE(EventSystem::Current().ClickObject(column->trayButton()));
    column->LayOut();
    ASSERT_TRUE(column->trayOpen());
    // Sixteen folded ones beside the column, the other nine in the next column in.
    EXPECT_EQ(TopLeft(offers[15]), (Vector2{234, 200}));
    EXPECT_EQ(TopLeft(offers[30]), (Vector2{234, 1700}));
    EXPECT_EQ(TopLeft(offers[31]), (Vector2{444, 200}));
    EXPECT_EQ(TopLeft(offers[39]), (Vector2{444, 1000}));
    std::vector<GameObject*> all = offers;
    all.push_back(column->trayButton());
    for (size_t i = 0; i < all.size(); ++i) {
        const Rect a = all[i]->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GE(a.y, 120.f) << all[i]->name() << " runs into the room kept at the bottom";
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Rect b = all[j]->GetComponent<RectTransform>()->CanvasRect();
            const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
            EXPECT_FALSE(overlap) << all[i]->name() << " and " << all[j]->name();
        }
    }
    // The last folded one still answers its tap.
    EXPECT_EQ(EventSystem::Current().Raycast(offers[39]->GetComponent<RectTransform>()->ScreenRect().center()), offers[39]);
}

TEST_F(HudSlots, TheRightEdgeCountsFromTheRight) {
    column->edge = HudColumn::Edge::Right;
    auto* vip = Button("Vip", {0, 0});
    column->entries = {{vip}};
    column->LayOut();
    EXPECT_EQ(TopLeft(vip), (Vector2{1080 - 24 - 200, 200}));
}

}  // namespace

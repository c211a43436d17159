// What the gate reads in a drawn frame: each kind of fault shown on a small canvas, and what is no fault.
#include <gtest/gtest.h>

#include <fstream>

#include "App/DrawnFrameCheck.h"
#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/TextOutline.h"
#include "Engine/UI/UI.h"

namespace {

using Bustlefield::App::DrawnFrameCheck;
using namespace Engine;
using namespace Engine::UI;

TEST(DrawnFrameCheckWords, MarkupLeftInADrawnText) {
    struct Case { const char* plain; bool markup; };
    const Case cases[] = {
        {"<b>7</b>时 <b>0</b>分", true}, {"2小时 上限<#6B5286>", true}, {"<color=#FF0000>red</color>", true},
        {"<sprite name=gold> 500", true}, {"</i>", true},
        {"a < b > c", false},  // comparison signs, no tag
        {"3 < 5", false},      {"<>", false}, {"7时 0分", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawnFrameCheck::HasMarkup(c.plain), c.markup) << c.plain;
}

TEST(DrawnFrameCheckWords, ARawIdIsAWholeWordOfTheText) {
    const std::set<std::string> ids{"gems_8", "event_gacha_attraction_small", "Gold"};
    struct Case { const char* plain; const char* word; };
    const Case cases[] = {
        {"gems_8", "gems_8"},
        {"奖励 event_gacha_attraction_small", "event_gacha_attraction_small"},
        {"Gold 750", "Gold"},
        {"x1(gems_8)", "gems_8"},
        {"gems_80", ""},      // another word
        {"Golden park", ""},  // a word that starts like one
        {"金币 750", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawnFrameCheck::RawWord(c.plain, ids), c.word) << c.plain;
}

TEST(DrawnFrameCheckWords, ReadsTheConfigurationsRowIdsWithAnUnderscore) {
    const std::string path = testing::TempDir() + "frame_check_config.json";
    {
        std::ofstream out(path);
        out << R"({"rewards": [{"id": "gems_8"}, {"id": "settings"}, {"name": "no_id"}], "version": "1_0",
                  "parks": [{"id": "main"}, {"id": "spooky_area_2"}]})";
    }
    EXPECT_EQ(DrawnFrameCheck::ReadConfigIds(path), (std::set<std::string>{"gems_8", "spooky_area_2"}));
    std::remove(path.c_str());
    Engine::Log::Capture capture;
    EXPECT_TRUE(DrawnFrameCheck::ReadConfigIds(path).empty());
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "cannot read the configuration's row ids"));
}

class FrameCheck : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        Window::Open(o);
        SetScreenSize({0, 0});
        EventSystem::Current().Reset();
        SetFrameObserver([this](const std::vector<ShownGraphic>& shown) {
            for (auto& f : check.Check(shown, ScreenSize(), english, "HUD")) findings.push_back(f);
        });
        hud = CreateCanvas("HUD", 10);
        hud->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        SetFrameObserver(nullptr);
        World::Instance().Reset();
        Window::CloseMain();
    }
    // A box at a canvas point (its lower left), in pixels.
    GameObject* Box(Canvas* c, const char* name, Vector2 at, Vector2 size) {
        GameObject* go = CreateUIObject(name, c->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return go;
    }
    Text* Label(Canvas* c, const char* name, Vector2 at, Vector2 size, const std::string& text) {
        auto* t = Box(c, name, at, size)->AddComponent<Text>();
        t->fontSize = 24;
        t->SetText(text);
        return t;
    }
    GameObject* Tappable(Canvas* c, const char* name, Vector2 at, Vector2 size) {
        GameObject* go = Box(c, name, at, size);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        return go;
    }
    // The findings of one looked-at frame.
    std::vector<std::string> Look() {
        findings.clear();
        LookAll();
        return findings;
    }
    static bool Has(const std::vector<std::string>& found, const std::string& fragment) {
        for (const auto& f : found)
            if (f.find(fragment) != std::string::npos) return true;
        return false;
    }
    DrawnFrameCheck check{{"gems_8"}, {"Gold"}};
    bool english = false;
    Canvas* hud = nullptr;
    std::vector<std::string> findings;
};

TEST_F(FrameCheck, ACleanFrameHasNoFinding) {
    Label(hud, "Title", {20, 800}, {500, 60}, "欢迎来到你的乐园！");
    Tappable(hud, "Build", {20, 20}, {200, 90});
    Tappable(hud, "Shop", {240, 20}, {200, 90});
    EXPECT_TRUE(Look().empty());
}

TEST_F(FrameCheck, TextsOutOfTheirBoxOrTheScreen) {
    // Too long for its box even at half size, and drawn past it.
    auto* long_ = Label(hud, "Long", {20, 700}, {60, 30}, "好了，接下来整个游乐场都交给你了，我要去旅行一段时间");
    long_->wrap = false;
    // A box that fits but hangs over the screen's right edge.
    Label(hud, "Edge", {480, 500}, {200, 40}, "Edge of the world");
    // The same long text cut with an ellipsis stays in its box: no finding.
    auto* cut = Label(hud, "Cut", {20, 300}, {60, 30}, "好了，接下来整个游乐场都交给你了，我要去旅行一段时间");
    cut->wrap = false;
    cut->overflow = TextOverflow::Ellipsis;
    const auto found = Look();
    EXPECT_TRUE(Has(found, "a text runs out of its box: \"好了")) << ::testing::PrintToString(found);
    EXPECT_TRUE(Has(found, "HUD/Long"));
    EXPECT_TRUE(Has(found, "a text runs off the screen: \"Edge of the world\" (HUD/Edge)"));
    EXPECT_FALSE(Has(found, "HUD/Cut"));
}

// Whether a text is out of its box is judged as the text lays itself out: wrapped to its width,
// shrunk by best fit, or drawn past its box on one line.
TEST_F(FrameCheck, ATextOutOfItsBoxIsTheOneItsLayoutDrawsPastIt) {
    struct Case {
        const char* name;
        Vector2 size;
        const char* text;
        bool wrap, bestFit;
        bool outOfBox;
    };
    const Case cases[] = {
        {"OneLine", {120, 40}, "Park report of the month", false, false, true},
        {"OneLineCjk", {120, 40}, "好了，接下来整个游乐场", false, false, true},
        {"TooManyLines", {120, 40}, "Park report of the month and the year", true, false, true},
        {"Wrapped", {200, 140}, "Park report of the month", true, false, false},
        {"WrappedCjk", {200, 140}, "好了，接下来整个游乐场都交给你了", true, false, false},
        {"ShrunkToFit", {200, 40}, "Park report of the month", false, true, false},
        {"FitsAsItIs", {300, 40}, "Park report", false, false, false},
    };
    float y = 900;
    for (const auto& c : cases) {
        y -= c.size.y + 10;
        auto* text = Label(hud, c.name, {20, y}, c.size, c.text);
        text->wrap = c.wrap;
        text->bestFit = c.bestFit;
    }
    const auto found = Look();
    for (const auto& c : cases)
        EXPECT_EQ(Has(found, "a text runs out of its box: \"" + std::string(c.text) + "\" (HUD/" + c.name + ","), c.outOfBox)
            << c.name << ": " << ::testing::PrintToString(found);
}

TEST_F(FrameCheck, MarkupRawIdsAndEnumNames) {
    auto* plain = Label(hud, "Countdown", {20, 800}, {300, 40}, "<b>7</b>时");
    plain->richText = false;  // a text that does not read tags shows them
    Label(hud, "Reward", {20, 700}, {300, 40}, "gems_8");
    Label(hud, "Price", {20, 600}, {300, 40}, "Gold 750");
    auto found = Look();
    EXPECT_TRUE(Has(found, "markup drawn as text: \"<b>7</b>时\""));
    EXPECT_TRUE(Has(found, "a raw id drawn: \"gems_8\""));
    EXPECT_TRUE(Has(found, "an enum name drawn: \"Gold 750\""));
    // Each told once.
    EXPECT_TRUE(Look().empty());
    // In English the currency's name is a word of the language.
    DrawnFrameCheck englishCheck{{"gems_8"}, {"Gold"}};
    check = std::move(englishCheck);
    english = true;
    Label(hud, "ParkName", {20, 500}, {300, 40}, "阳光乐园");
    found = Look();
    EXPECT_FALSE(Has(found, "Gold 750"));
    EXPECT_TRUE(Has(found, "gems_8"));
    // In English a Chinese text is one the English table lacks; the Chinese run draws it freely.
    EXPECT_TRUE(Has(found, "a text not in English: \"阳光乐园\""));
}

TEST(DrawnFrameCheckWords, WhichKindsFailTheRun) {
    struct Case { const char* finding; bool fails; };
    const Case cases[] = {
        {"markup drawn as text: \"<b>7</b>\" (HUD/T)", true},
        {"a raw id drawn: \"gems_8\" (HUD/T)", true},
        {"a tappable control is not on top: HUD/A lies under HUD/B, which takes its taps", true},
        {"two HUD controls overlap: HUD/A and HUD/B", true},
        {"a text runs out of its box: \"x\" (HUD/T, box 1x1 px)", true},
        {"a text runs off the screen: \"x\" (HUD/T)", true},
        {"a text drawn outside its list: \"x\" (HUD/List/Row)", true},
        {"an enum name drawn: \"Gold 5\" (HUD/T)", true},
        {"a text not in English: \"阳光\" (HUD/T)", true},
        {"a text not in English: \"乘坐速度\" (ParkCanvas/SafeArea/SideMenus/MenuUpgrades/UpgradePlate/Summary/StatRow/Title)", true},
        {"a text not in English: \"关闭\" (ParkCanvas/SafeArea/SideMenus/MenuUpgrades/Close/Label)", true},
        {"a text hard to read: \"x\" (HUD/T, contrast 1.1:1 with what is behind it)", true},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawnFrameCheck::Fails(c.finding), c.fails) << c.finding;
}

// A currency's enum name is a code's word where it stands alone, by a figure or inside Chinese; one blank
// from another word of letters it is part of a name of its own (a competitor's).
TEST(DrawnFrameCheckWords, AnEnumNameStandsAloneOrByAFigureNotInsideAName) {
    const std::set<std::string> names{"Gold", "Gems"};
    struct Case { const char* plain; const char* word; };
    const Case cases[] = {
        {"10000 Gold", "Gold"},
        {"100 Gems", "Gems"},
        {"Gold 750", "Gold"},
        {"Gold", "Gold"},
        {"花费5K Gold购买太空乐园？", "Gold"},
        {"太空乐园\n5K Gold", "Gold"},
        {"Gold 5K", "Gold"},           // a figure with its unit is no word
        {"Gold Gus", ""},             // a competitor's name
        {"Lucky Gold", ""},           // the name's second word
        {"Gold Gus, 80 Gems", "Gems"},  // a name beside a code's word
        {"Golden", ""},
        {"10000 金币", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawnFrameCheck::EnumWord(c.plain, names), c.word) << c.plain;
}

// In English a name the player gave in Chinese is the player's own word: no finding; any other
// Chinese around it still is one.
TEST_F(FrameCheck, AChineseNameThePlayerGaveIsNoFindingInEnglish) {
    english = true;
    check.SetPlayerWords([] { return std::vector<std::string>{"阳光乐园 Sunny"}; });
    Label(hud, "Sign", {20, 800}, {400, 60}, "阳光乐园 Sunny");
    Label(hud, "Travel", {20, 700}, {500, 60}, "Travel to 阳光乐园 Sunny?");
    Label(hud, "Default", {20, 600}, {500, 60}, "Travel to 阳光乐园?");
    Label(hud, "Mixed", {20, 500}, {500, 60}, "阳光乐园 Sunny 关闭");
    const auto found = Look();
    EXPECT_FALSE(Has(found, "HUD/Sign")) << ::testing::PrintToString(found);
    EXPECT_FALSE(Has(found, "HUD/Travel"));
    EXPECT_TRUE(Has(found, "a text not in English: \"Travel to 阳光乐园?\" (HUD/Default)"));
    EXPECT_TRUE(Has(found, "a text not in English: \"阳光乐园 Sunny 关闭\" (HUD/Mixed)"));
}

TEST(DrawnFrameCheckWords, ChineseCharactersAndFullWidthMarks) {
    struct Case { const char* plain; bool cjk; };
    const Case cases[] = {{"阳光乐园", true}, {"Park！", true}, {"「x」", true}, {"Sunny Park…", false}, {"✓ 500 🪙", false}, {"Buy ￥18", false}, {"￥6，", true}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(DrawnFrameCheck::HasCjk(c.plain), c.cjk) << c.plain;
}

TEST_F(FrameCheck, ATappableControlUnderAnotherAndOverlappingHudControls) {
    Tappable(hud, "Investor", {20, 600}, {200, 90});
    Tappable(hud, "Rocket", {20, 520}, {200, 90});  // over the investor's lower edge: overlaps it, both centres free
    Tappable(hud, "Report", {20, 300}, {200, 90});
    // A picture over the report's centre takes its taps.
    Box(hud, "Sticker", {60, 320}, {120, 50})->AddComponent<Image>();
    const auto found = Look();
    EXPECT_TRUE(Has(found, "two HUD controls overlap: HUD/Investor and HUD/Rocket")) << ::testing::PrintToString(found);
    EXPECT_TRUE(Has(found, "a tappable control is not on top: HUD/Report lies under HUD/Sticker"));
    EXPECT_FALSE(Has(found, "HUD/Report and"));
}

TEST_F(FrameCheck, APanelOverAWholeControlHidesItButAnUnseenOneTakesItsTaps) {
    Tappable(hud, "Vip", {20, 600}, {200, 90});
    Box(hud, "MenuPanel", {0, 500}, {400, 300})->AddComponent<Image>();  // drawn after it, over all of it
    Tappable(hud, "Module", {20, 200}, {200, 90});
    Box(hud, "Catcher", {0, 150}, {400, 200})->AddComponent<HitOnlyGraphic>();  // invisible, yet it takes the taps
    const auto found = Look();
    EXPECT_FALSE(Has(found, "HUD/Vip")) << ::testing::PrintToString(found);
    EXPECT_TRUE(Has(found, "a tappable control is not on top: HUD/Module lies under HUD/Catcher"));
}

TEST_F(FrameCheck, AScreenWideDimCoversTheHudOnPurpose) {
    Tappable(hud, "Investor", {20, 600}, {200, 90});
    Canvas* popups = CreateCanvas("Popups", 50);
    popups->scaleMode = ScaleMode::ConstantPixelSize;
    auto* dim = CreateUIObject("Dim", popups->transform());
    dim->GetComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    Tappable(popups, "Close", {400, 800}, {100, 100});
    EXPECT_TRUE(Look().empty());
}

// Screens over screens: a popup opened over another covers part of the lower one's control, and the
// popup layer over the world covers part of a world button; both are hidden by a screen drawn later.
// A plate of the world drawn over the HUD is no screen: the HUD button under it is a fault.
TEST_F(FrameCheck, APopupOverAnotherScreenCoversItButAPlateOfTheWorldOverTheHudIsAFault) {
    Canvas* world = CreateCanvas("WorldPlates", 20);  // drawn after the HUD, as the area plates are
    world->scaleMode = ScaleMode::ConstantPixelSize;
    Tappable(hud, "Pass", {20, 200}, {200, 90});
    Box(world, "AreaPlate", {60, 210}, {120, 60})->AddComponent<Image>();
    Canvas* popups = CreateCanvas("Popups", 50);
    popups->scaleMode = ScaleMode::ConstantPixelSize;
    auto popup = [&](const char* name) {
        auto* root = CreateUIObject(name, popups->transform());
        root->GetComponent<RectTransform>()->Stretch();
        return root;
    };
    // The task board's road, and the contents popup opened over it with a panel over the road's reward.
    auto* board = popup("TaskBoard");
    GameObject* reward = CreateUIObject("Reward", board->transform());
    auto* rr = reward->GetComponent<RectTransform>();
    rr->anchorMin = rr->anchorMax = rr->pivot = {0, 0};
    rr->anchoredPosition = {300, 600};
    rr->sizeDelta = {120, 120};
    reward->AddComponent<Image>();
    reward->AddComponent<Button>();
    auto* contents = popup("Contents");
    GameObject* panel = CreateUIObject("Panel", contents->transform());
    auto* pr = panel->GetComponent<RectTransform>();
    pr->anchorMin = pr->anchorMax = pr->pivot = {0, 0};
    pr->anchoredPosition = {340, 500};
    pr->sizeDelta = {200, 200};
    panel->AddComponent<Image>();
    const auto found = Look();
    EXPECT_FALSE(Has(found, "TaskBoard/Reward")) << ::testing::PrintToString(found);
    EXPECT_TRUE(Has(found, "a tappable control is not on top: HUD/Pass lies under WorldPlates/AreaPlate"));
}

// A scroll view shows part of what it holds by design: a label its mask cuts at the screen's edge
// is not off the screen, and a control half out of its view is judged where it shows.
TEST_F(FrameCheck, WhatAScrollViewsMaskCutsIsJudgedWhereItShows) {
    // The screen is 960 px high: the list's view reaches its top edge, its first row 40 px past it.
    GameObject* list = Box(hud, "List", {20, 800}, {400, 160});
    list->AddComponent<RectMask2D>();
    auto* row = CreateUIObject("Row", list->transform());
    auto* rt = row->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {0, 120};
    rt->sizeDelta = {400, 80};
    auto* text = row->AddComponent<Text>();
    text->fontSize = 30;
    text->SetText("A row cut by its view");
    // A button half above another view, with a plate right above that view's edge.
    GameObject* view = Box(hud, "View", {20, 300}, {400, 200});
    view->AddComponent<RectMask2D>();
    auto* claim = CreateUIObject("Claim", view->transform());
    auto* ct = claim->GetComponent<RectTransform>();
    ct->anchorMin = ct->anchorMax = ct->pivot = {0, 0};
    ct->anchoredPosition = {300, 170};
    ct->sizeDelta = {80, 60};
    claim->AddComponent<Image>();
    claim->AddComponent<Button>();
    Box(hud, "Header", {20, 500}, {400, 60})->AddComponent<Image>();
    auto found = Look();
    EXPECT_FALSE(Has(found, "HUD/List/Row")) << ::testing::PrintToString(found);
    EXPECT_FALSE(Has(found, "HUD/View/Claim")) << "its visible half is on top";
    // Without its mask the same row is drawn past the screen's top.
    list->GetComponent<RectMask2D>()->SetEnabled(false);
    found = Look();
    EXPECT_TRUE(Has(found, "a text runs off the screen: \"A row cut by its view\" (HUD/List/Row)")) << ::testing::PrintToString(found);
}

// Readable colours: a label is judged against the plain fills drawn behind its middle.
TEST_F(FrameCheck, ATextOfTooLittleContrastWithThePlainFillBehindIt) {
    auto plate = [&](const char* name, Vector2 at, Color fill) {
        Box(hud, name, at, {400, 80})->AddComponent<Image>()->color = fill;
    };
    const Color cream(1.f, 0.96f, 0.84f, 1), brown(0.35f, 0.2f, 0.1f, 1);
    plate("VipPlate", {20, 800}, cream);
    Label(hud, "VipPrice", {20, 800}, {400, 80}, "¥6")->color = Color::White();  // white on cream
    plate("NamePlate", {20, 600}, cream);
    Label(hud, "Name", {20, 600}, {400, 80}, "阳光乐园")->color = brown;
    // Half a dark veil over the cream: what shows behind is their blend, and white reads on it.
    plate("Under", {20, 400}, cream);
    plate("Veil", {20, 400}, Color(0, 0, 0, 0.7f));
    Label(hud, "OnVeil", {20, 400}, {400, 80}, "5K")->color = Color::White();
    // Over a picture (or the park) the pixels are not known: not judged.
    Box(hud, "Picture", {20, 200}, {400, 80})->AddComponent<Image>()->sprite = "Glyphs/1F3A0";
    Label(hud, "OnPicture", {20, 200}, {400, 80}, "x")->color = Color::White();
    const auto found = Look();
    EXPECT_TRUE(Has(found, "a text hard to read: \"¥6\" (HUD/VipPrice, contrast 1.1:1")) << ::testing::PrintToString(found);
    EXPECT_FALSE(Has(found, "HUD/Name,"));
    EXPECT_FALSE(Has(found, "HUD/OnVeil"));
    EXPECT_FALSE(Has(found, "HUD/OnPicture"));
    EXPECT_NEAR(DrawnFrameCheck::Contrast(Color::White(), Color(0, 0, 0, 1)), 21.f, 0.01f);
}

// An outline is what the letters are read against when it is wide enough for their size: white on
// cream reads with a dark band, not with a hairline on large letters nor with a band as light as the
// cream; a band does not spoil a text that reads on its own.
TEST_F(FrameCheck, AnOutlineWideEnoughForTheLettersIsWhatTheyAreReadAgainst) {
    const Color cream(0.97f, 0.93f, 0.82f, 1), green(0.24f, 0.62f, 0.22f, 1), brown(0.25f, 0.15f, 0.05f, 1);
    struct Case {
        const char* name;
        int fontSize;
        Color text, fill, outline;
        float width;  // canvas units (the canvas draws one unit a pixel)
        bool hard;
    };
    const Case cases[] = {
        {"WhiteOnCream", 24, Color::White(), cream, Color::Black(), 0, true},
        {"WhiteOnCreamOutlined", 24, Color::White(), cream, Color::Black(), 2, false},
        {"HairlineOnBigLetters", 80, Color::White(), cream, Color::Black(), 1, true},  // 80 px letters need 4 px
        {"BigLettersOutlined", 80, Color::White(), cream, Color::Black(), 5, false},
        {"LightBand", 24, Color::White(), cream, Color(0.9f, 0.9f, 0.85f, 1), 3, true},
        {"FaintBand", 24, Color::White(), cream, Color(0, 0, 0, 0.2f), 3, true},  // mostly cream shows through
        {"RedPriceOnGreenOutlined", 24, Color(1, 0, 0, 1), green, Color::Black(), 2, false},
        {"DarkOnCreamWithDarkBand", 24, brown, cream, Color::Black(), 2, false},
    };
    float y = 880;
    for (const Case& c : cases) {
        Box(hud, (std::string(c.name) + "Plate").c_str(), {20, y}, {500, 80})->AddComponent<Image>()->color = c.fill;
        Text* t = Label(hud, c.name, {20, y}, {500, 80}, "2.5K");
        t->fontSize = c.fontSize;
        t->color = c.text;
        if (c.width > 0) SetOutline(t, c.outline, c.width);
        y -= 105;
    }
    const auto found = Look();
    for (const Case& c : cases)
        EXPECT_EQ(Has(found, "a text hard to read: \"2.5K\" (HUD/" + std::string(c.name) + ","), c.hard)
            << c.name << ": " << ::testing::PrintToString(found);
    EXPECT_EQ(DrawnFrameCheck::OutlineNeeded(60), 3);
    EXPECT_EQ(DrawnFrameCheck::OutlineNeeded(8), 1) << "at least a pixel";
}

// Off the screen is judged where the player cannot reach it: a label standing over the park moves
// with the camera, so what of it lies off the screen is panned to; a row of a list is judged
// against the list's view, and one drawn past it (a list with no mask) is a fault even on screen.
TEST_F(FrameCheck, OffTheScreenIsJudgedForTheInterfaceAndListRowsAgainstTheirView) {
    // A building's label half past the right edge, placed over the park; and a popup's line in the same spot.
    auto* plate = Label(hud, "Plate", {480, 600}, {200, 40}, "Piggy bank");
    MarkOverWorld(plate->gameObject());
    Label(hud, "PopupLine", {480, 500}, {200, 40}, "Claim your gift");
    // A child of a placed rectangle moves with it.
    GameObject* stand = Box(hud, "Stand", {-60, 400}, {200, 60});
    MarkOverWorld(stand);
    auto* standLabel = CreateUIObject("Label", stand->transform())->AddComponent<Text>();
    standLabel->rectTransform()->Stretch();
    standLabel->fontSize = 24;
    standLabel->SetText("Task board");
    // A list whose view ends at y = 100: its second row lies below the view, inside the screen.
    auto list = [&](const char* name, float x, bool masked) {
        GameObject* view = Box(hud, name, {x, 100}, {240, 200});
        if (masked) view->AddComponent<RectMask2D>();
        GameObject* content = CreateUIObject("Content", view->transform());
        content->GetComponent<RectTransform>()->Stretch();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = content->GetComponent<RectTransform>();
        for (int i = 0; i < 2; ++i) {
            auto* row = CreateUIObject(i == 0 ? "Row1" : "Row2", content->transform());
            auto* rt = row->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
            rt->anchoredPosition = {0, i == 0 ? 120.f : -70.f};
            rt->sizeDelta = {240, 60};
            auto* text = row->AddComponent<Text>();
            text->fontSize = 24;
            text->SetText(i == 0 ? "First card" : "Second card");
        }
    };
    list("MaskedList", 20, true);
    list("BareList", 280, false);
    const auto found = Look();
    EXPECT_FALSE(Has(found, "HUD/Plate")) << ::testing::PrintToString(found);
    EXPECT_FALSE(Has(found, "HUD/Stand/Label"));
    EXPECT_TRUE(Has(found, "a text runs off the screen: \"Claim your gift\" (HUD/PopupLine)"));
    EXPECT_FALSE(Has(found, "HUD/MaskedList"));
    EXPECT_TRUE(Has(found, "a text drawn outside its list: \"Second card\" (HUD/BareList/Content/Row2)"));
    EXPECT_FALSE(Has(found, "HUD/BareList/Content/Row1"));
    // Every one of these fails the run.
    for (const auto& f : found) EXPECT_TRUE(DrawnFrameCheck::Fails(f)) << f;
}

}  // namespace

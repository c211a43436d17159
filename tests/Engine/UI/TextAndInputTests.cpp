// Interface texts laid out in their rectangles (wrapped, fitted, tags drawn in
// their colours) and the text field typed into through the platform's text
// input, an input method's composition included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UI.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class InterfaceText : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        World::Instance().SetManualFrameStep(1 / 60.0);
        WindowOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        Window::Open(o).SetClearColor(0, 0, 0);
        SetScreenSize({0, 0});
        EventSystem::Current().Reset();
        Input::Reset();
        Install();
        Input::Install();
        canvas = CreateCanvas("UI", 0);  // half scale: 1080 x 1920 canvas units
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
    // A text of a canvas size centred at a canvas point.
    Text* Label(const std::string& content, Vector2 size, int fontSize, Vector2 at = {540, 960}) {
        GameObject* go = CreateUIObject("label", canvas->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* text = go->AddComponent<Text>();
        text->fontSize = fontSize;
        text->SetText(content);
        return text;
    }
    // Pixels of a screen rectangle (y down) lit in a colour class.
    static int Lit(Rect area, bool (*wanted)(unsigned char, unsigned char, unsigned char)) {
        int n = 0;
        for (int y = int(area.y); y < int(area.yMax()); ++y)
            for (int x = int(area.x); x < int(area.xMax()); ++x) {
                unsigned char r, g, b;
                if (Window::Main()->ReadPixel(x, y, r, g, b) && wanted(r, g, b)) ++n;
            }
        return n;
    }
    Canvas* canvas = nullptr;
};

bool Reddish(unsigned char r, unsigned char g, unsigned char b) { return r > 180 && g < 80 && b < 80; }
bool Whitish(unsigned char r, unsigned char g, unsigned char b) { return r > 180 && g > 180 && b > 180; }
bool AnyInk(unsigned char r, unsigned char g, unsigned char b) { return r + g + b > 120; }

}  // namespace

TEST_F(InterfaceText, ALongSentenceWrapsInsideItsRectangleAndNothingIsDrawnOutside) {
    Text* text = Label("好了，接下来整个游乐场都交给你了，我要去旅行一段时间，希望你回来的时候，这会是全市最受欢迎的游乐园!",
                       {600, 300}, 48);
    Window::Main()->Render();
    const TextLayoutInfo& info = text->drawnLayout();
    ASSERT_GT(info.lines.size(), 1u) << "the sentence is wrapped";
    const Rect box = text->rectTransform()->ScreenRect();
    EXPECT_LE(info.width, box.width + 0.5f);
    EXPECT_LE(info.height, box.height + 0.5f);
    for (const auto& line : info.lines) EXPECT_NE(line.rfind("，", 0), 0u) << line;
    EXPECT_GT(Lit(box, AnyInk), 500) << "drawn inside its box";
    EXPECT_EQ(Lit(Rect{0, 0, 540, box.y - 1}, AnyInk), 0) << "nothing above the box";
    EXPECT_EQ(Lit(Rect{0, box.yMax() + 1, 540, 960 - box.yMax() - 1}, AnyInk), 0) << "nothing below it";
    EXPECT_EQ(Lit(Rect{0, box.y, box.x - 1, box.height}, AnyInk), 0) << "nothing left of it";
    EXPECT_EQ(Lit(Rect{box.xMax() + 1, box.y, 540 - box.xMax() - 1, box.height}, AnyInk), 0) << "nothing right of it";
}

TEST_F(InterfaceText, AOneLineLabelTooWideForItsButtonShrinksInsteadOfOverflowing) {
    Text* text = Label("Speed-up rocket", {200, 60}, 40);
    Window::Main()->Render();
    const TextLayoutInfo& info = text->drawnLayout();
    EXPECT_LT(info.pixels, 20) << "smaller than the 40 units (20 pixels) asked";
    EXPECT_TRUE(info.fits);
    EXPECT_LE(info.width, 100);
    // Without best fit the label keeps its size and wraps past the button's height.
    text->bestFit = false;
    Window::Main()->Render();
    EXPECT_EQ(text->drawnLayout().pixels, 20);
    EXPECT_FALSE(text->drawnLayout().fits);
}

// A margin keeps both sides of the box free: the word shrinks to what is left and no ink lands in
// the margins, whatever the alignment.
TEST_F(InterfaceText, AMarginKeepsBothSidesOfTheBoxFreeAndTheWordShrinksToWhatIsLeft) {
    const struct {
        TextAnchor alignment;
        const char* name;
    } cases[] = {{TextAnchor::MiddleCenter, "centre"}, {TextAnchor::MiddleLeft, "left"}, {TextAnchor::MiddleRight, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        canvas = CreateCanvas("UI", 0);
        Text* text = Label("Park report", {220, 90}, 44);
        text->color = Color::White();
        text->alignment = c.alignment;
        Window::Main()->Render();
        const int without = text->drawnLayout().width;
        EXPECT_GE(without, 100) << "edge to edge in its 110 pixels";
        text->margin = 20;  // 10 pixels each side at half scale
        Window::Main()->Render();
        const TextLayoutInfo& info = text->drawnLayout();
        EXPECT_TRUE(info.fits);
        EXPECT_LE(info.width, 90);
        const Rect box = text->rectTransform()->ScreenRect();
        EXPECT_GT(Lit(box, Whitish), 50) << "the word is drawn";
        EXPECT_EQ(Lit(Rect{box.x, box.y, 9, box.height}, Whitish), 0) << "nothing in the left margin";
        EXPECT_EQ(Lit(Rect{box.xMax() - 9, box.y, 9, box.height}, Whitish), 0) << "nothing in the right margin";
    }
}

TEST_F(InterfaceText, ColourTagsAreDrawnInTheirColourAndNoTagIsDrawnAsText) {
    Text* text = Label("<color=#FF0000>上限</color><b>国</b>", {800, 200}, 80);
    text->color = Color::White();
    Window::Main()->Render();
    const Rect box = text->rectTransform()->ScreenRect();
    EXPECT_GT(Lit(box, Reddish), 100) << "the tagged part is red";
    EXPECT_GT(Lit(box, Whitish), 100) << "the rest takes the label's colour";
    EXPECT_EQ(text->drawnLayout().lines, (std::vector<std::string>{"上限国"}));

    // The offline popup's cap text: its colour tag at the end draws nothing.
    text->SetText("<size=100%><b>2</b>小时 <size=80%>上限<#6B5286>");
    Window::Main()->Render();
    EXPECT_EQ(text->drawnLayout().lines, (std::vector<std::string>{"2小时 上限"}));
}

TEST_F(InterfaceText, TheMoodArrowIsDrawnInTheColourItsTagGives) {
    Text* text = Label("<sprite index=9 color=#FF0000FF>", {200, 200}, 100);
    text->color = Color::White();
    Window::Main()->Render();
    EXPECT_EQ(text->drawnLayout().lines, (std::vector<std::string>{"▲"}));
    EXPECT_GT(Lit(text->rectTransform()->ScreenRect(), Reddish), 100);
    EXPECT_EQ(Lit(text->rectTransform()->ScreenRect(), Whitish), 0);
}

namespace {
// A field with a label, and the edits it reported.
struct Field {
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
};
}  // namespace

class TextEntry : public InterfaceText {
protected:
    Field MakeField() {
        Field f;
        GameObject* go = CreateUIObject("field", canvas->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {540, 960};
        rt->sizeDelta = {600, 100};
        go->AddComponent<Image>();
        GameObject* labelGo = CreateUIObject("text", go->transform());
        labelGo->GetComponent<RectTransform>()->Stretch();
        f.label = labelGo->AddComponent<Text>();
        f.field = go->AddComponent<InputField>();
        f.field->textComponent = f.label;
        return f;
    }
    static void Hook(Field& f) {
        f.field->onValueChanged = [&f](const std::string& t) { f.changes.push_back(t); };
        f.field->onEndEdit = [&f](const std::string& t) { f.ends.push_back(t); };
    }
    // A tap as the window gives it: the finger down and up over the point (pixels, y down).
    static void Tap(Vector2 screen) {
        Input::SimulateTouch(0, {screen.x, 960 - screen.y});
        EventSystem::Current().PointerDown(screen);
        World::Instance().RunFrame();
        Input::SimulateTouchUp(0);
        EventSystem::Current().PointerUp(screen);
        World::Instance().RunFrame();
    }
};

TEST_F(TextEntry, TypedTextAndAnInputMethodsCompositionEndInTheField) {
    Field f = MakeField();
    Hook(f);
    World::Instance().RunFrame();
    EXPECT_FALSE(Input::textInputActive());
    Tap({270, 480});
    ASSERT_TRUE(f.field->isFocused());
    EXPECT_TRUE(Input::textInputActive()) << "the platform is asked for text input";

    Input::SimulateTextInput("Sun");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun");
    // An input method composes pinyin, shown after the text but not yet in it.
    Input::SimulateComposition("le");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun");
    EXPECT_EQ(f.field->composition(), "le");
    EXPECT_EQ(f.label->text(), "Sunle|");
    Input::SimulateComposition("leyuan");
    World::Instance().RunFrame();
    EXPECT_EQ(f.label->text(), "Sunleyuan|");
    // Backspace while composing is the input method's: the text keeps its characters.
    Input::SimulateKeyDown(KeyCode::Backspace);
    Input::SimulateComposition("leyua");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun");
    // Choosing the characters commits them and ends the composition.
    Input::SimulateComposition("");
    Input::SimulateTextInput("乐园");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun乐园");
    EXPECT_EQ(f.field->composition(), "");
    // Backspace takes one character, a whole CJK one.
    Input::SimulateKeyDown(KeyCode::Backspace);
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun乐");
    EXPECT_TRUE(f.ends.empty());

    Input::SimulateKeyDown(KeyCode::Return);
    World::Instance().RunFrame();
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(f.ends, (std::vector<std::string>{"Sun乐"}));
    EXPECT_EQ(f.changes, (std::vector<std::string>{"Sun", "Sun乐园", "Sun乐"}));
    EXPECT_EQ(f.label->text(), "Sun乐") << "no caret once the edit ends";

    // Text typed while no field is focused goes nowhere.
    Input::SimulateTextInput("x");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "Sun乐");
}

TEST_F(TextEntry, ATapElsewhereEndsTheEditAndTheLimitCutsWhatIsTyped) {
    Field f = MakeField();
    Hook(f);
    f.field->characterLimit = 4;
    World::Instance().RunFrame();
    Tap({270, 480});
    ASSERT_TRUE(f.field->isFocused());
    Input::SimulateTextInput("欢迎光临乐园");
    World::Instance().RunFrame();
    EXPECT_EQ(f.field->text(), "欢迎光临");
    // Markup typed by the player is shown as typed.
    f.field->SetText("<b>");
    World::Instance().RunFrame();
    EXPECT_EQ(f.label->PlainText(), "<b>|");

    Tap({270, 100});
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends, (std::vector<std::string>{"<b>"}));
}

TEST_F(TextEntry, AFieldHiddenOrDestroyedWhileTypingEndsItsEdit) {
    Field f = MakeField();
    Hook(f);
    World::Instance().RunFrame();
    Tap({270, 480});
    Input::SimulateTextInput("abc");
    World::Instance().RunFrame();
    f.field->gameObject()->SetActive(false);
    EXPECT_EQ(f.ends, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(InputField::Focused(), nullptr);

    f.field->gameObject()->SetActive(true);
    Tap({270, 480});
    ASSERT_EQ(InputField::Focused(), f.field);
    f.field->onEndEdit = nullptr;  // the listener dies with the field
    GameObject::Destroy(f.field->gameObject());
    World::Instance().RunFrame();
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(Input::textInputActive());
}

namespace {
// A control that is pressed and released (as the game's buttons are), counting both.
struct PressRelease : Behaviour, IPointerDownHandler, IPointerUpHandler {
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};
}  // namespace

TEST_F(TextEntry, AButtonInsideAFieldIsPressedAndReleasedItselfAndTheFieldHearsNoClick) {
    Field f = MakeField();
    // A button at the field's right end, its child (a name field's random-name button).
    GameObject* go = CreateUIObject("random", f.field->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 0.5f};
    rt->sizeDelta = {100, 100};
    go->AddComponent<Image>();
    auto* button = go->AddComponent<PressRelease>();
    // And a toggle under a parent that only hears the finger going down: the toggle, nearer, takes the click.
    GameObject* holder = CreateUIObject("holder", canvas->transform());
    auto* hr = holder->GetComponent<RectTransform>();
    hr->anchorMin = hr->anchorMax = {0, 0};
    hr->anchoredPosition = {540, 300};
    hr->sizeDelta = {200, 200};
    auto* holderPress = holder->AddComponent<PressRelease>();
    GameObject* toggleGo = CreateUIObject("toggle", holder->transform());
    toggleGo->GetComponent<RectTransform>()->Stretch();
    toggleGo->AddComponent<Image>();
    auto* toggle = toggleGo->AddComponent<Toggle>();
    World::Instance().RunFrame();

    // The button's centre: the field's right edge (canvas x 840) at half scale, the field's middle.
    Tap({420, 480});
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(button->ups, 1) << "released, so it no longer counts as held";
    EXPECT_FALSE(f.field->isFocused()) << "the field heard no click";
    EXPECT_FALSE(Input::textInputActive());

    Tap({270, 810});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(holderPress->downs, 1);
    EXPECT_EQ(holderPress->ups, 1);

    // The field itself still takes its tap.
    Tap({200, 480});
    EXPECT_TRUE(f.field->isFocused());
}

TEST_F(TextEntry, ANonInteractableFieldTakesNoFocus) {
    Field f = MakeField();
    f.field->interactable = false;
    World::Instance().RunFrame();
    Tap({270, 480});
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
}

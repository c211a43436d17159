// The text engine: rich-text tags read into styled spans, lines broken by the
// Unicode rules (CJK anywhere, Latin at spaces, no closing mark at a line's
// start), best fit, the overflow modes, and tagged colours in the pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextLayout.h"

using namespace Engine::Text;

namespace {

// Brings the laid-out lines back to UTF-8, so they can be compared with plain string literals.
std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> out;
    for (const auto& l : block.lines) out.push_back(Engine::Utf8::Encode(l.Text()));
    return out;
}

// Puts a whole layout into one string for a single comparison: "aaa bbb" and "ccc" give "aaa
// bbb|ccc", and an empty line shows up as "||".
std::string Joined(const std::vector<std::string>& lines, const char* glue = "|") {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? glue : "") + lines[i];
    return s;
}

// The width of one unwrapped line at the size, as the layout measures it.
int WidthOf(const std::string& text, int pixels) {
    // Tests build their boxes from this measured width instead of fixed numbers, so they do not
    // depend on the metrics of the font in use.
    LayoutSettings s;
    s.pixels = pixels;
    s.wrap = false;
    return LayoutText(ParseRichText(text), s).width;
}

// A width or height of 0 means no limit in that direction.
LayoutSettings Box(int pixels, float width, float height = 0) {
    LayoutSettings s;
    s.pixels = pixels;
    s.width = width;
    s.height = height;
    return s;
}

}  // namespace

// ---- tags ---------------------------------------------------------------------

struct TagCase {
    const char* markup;
    const char* plain;
};

TEST(RichTextTags, EveryTagTheGameWritesIsReadAndNeverLeftInTheText) {
    // Besides the regular forms, the table holds loose ones that must also be read: a space
    // instead of '=' in a color tag, closing tags that repeat their value, and a colour opened at
    // the very end with nothing after it. Sprites add nothing to the plain text, while a br tag
    // adds a newline.
    const TagCase cases[] = {
        {"<b>7</b>时 <b>0</b>分", "7时 0分"},
        {"<i>slanted</i> text", "slanted text"},
        {"<color=#FFC04EFF>12</color>%", "12%"},
        {"<color=#DC2F34>速度翻倍</color>！", "速度翻倍！"},
        {"发个小火箭<color #DC2F34>速度翻倍</color>", "发个小火箭速度翻倍"},
        {"<size=100%><b>2</b>小时 <size=80%>上限<#6B5286>", "2小时 上限"},
        {"x3\n<size=85%>5m</size=85%>", "x3\n5m"},
        {"x<size=120%>3</size=120%>", "x3"},
        {"4-6<sprite index=9 color=#5BC236FF>", "4-6"},
        {"<sprite name=gold> 1.5K", " 1.5K"},
        {"one<br>two", "one\ntwo"},
        // a '<' that opens no tag is text
        {"<", "<"},
        {"a < b", "a < b"},
        {"<3 love", "<3 love"},
        {"<b never closed", "<b never closed"},
        {"</b>stray close", "stray close"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.markup).plain, c.plain) << c.markup;
}

TEST(RichTextTags, StylesNestAndCloseInOrder) {
    // Each letter sits between two tags, so a new span starts at every style change, ten in all.
    // Closing a tag must restore the style around it: "e" has scale 0.5 and "f" is back to 1 while
    // staying bold, italic and coloured.
    const RichText r = ParseRichText("a<b>b<i>c<color=#FF000080>d<size=50%>e</size>f</color>g</i>h</b>i<#00FF00>j");
    struct Want {
        const char32_t* text;
        bool bold, italic, colored;
        float scale;
    };
    const Want want[] = {{U"a", false, false, false, 1},  {U"b", true, false, false, 1},  {U"c", true, true, false, 1},
                         {U"d", true, true, true, 1},     {U"e", true, true, true, 0.5f}, {U"f", true, true, true, 1},
                         {U"g", true, true, false, 1},    {U"h", true, false, false, 1},  {U"i", false, false, false, 1},
                         {U"j", false, false, true, 1}};
    // Must stop the test on a mismatch, because the loop and the checks after it index the spans
    // by position.
    ASSERT_EQ(r.spans.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const auto& s = r.spans[i];
        EXPECT_EQ(s.text, want[i].text) << i;
        EXPECT_EQ(s.style.bold, want[i].bold) << i;
        EXPECT_EQ(s.style.italic, want[i].italic) << i;
        EXPECT_EQ(s.style.colored, want[i].colored) << i;
        EXPECT_FLOAT_EQ(s.style.scale, want[i].scale) << i;
    }
    // Span 3 is "d", whose colour has eight digits: the last pair, 80, is the alpha. Span 9 is
    // "j", coloured by the short form without an alpha.
    EXPECT_EQ(r.spans[3].style.color.r, 255);
    EXPECT_EQ(r.spans[3].style.color.a, 0x80);
    EXPECT_EQ(r.spans[9].style.color.g, 255);
    EXPECT_EQ(r.spans[9].style.color.a, 255) << "six digits are opaque";
}

TEST(RichTextTags, SpritesKeepTheirNameIndexAndTint) {
    // Four sprites with no text between them, so exactly four spans. The index may come from an
    // attribute or straight after "sprite=", while a quoted value in that place does not hide the
    // name that follows it.
    const RichText r = ParseRichText("<sprite index=10 color=#E0404080><sprite name=gems><sprite=3><sprite=\"Icons\" name=star>");
    ASSERT_EQ(r.spans.size(), 4u);
    EXPECT_TRUE(r.spans[0].sprite);
    EXPECT_EQ(r.spans[0].spriteIndex, 10);
    EXPECT_TRUE(r.spans[0].spriteTinted);
    EXPECT_EQ(r.spans[0].spriteColor.r, 0xE0);
    EXPECT_EQ(r.spans[1].spriteName, "gems");
    EXPECT_FALSE(r.spans[1].spriteTinted);
    EXPECT_EQ(r.spans[2].spriteIndex, 3);
    EXPECT_EQ(r.spans[3].spriteName, "star");
    EXPECT_EQ(r.plain, "");
}

TEST(RichTextTags, AnUnknownTagIsLeftOutWithOneWarningPerTagName) {
    // The names already warned about are remembered between parses, so without this reset the
    // counts below would depend on which tests ran earlier.
    ResetRichTextWarnings();
    Engine::Log::Capture log;
    EXPECT_EQ(ParseRichText("<wave=2>hi</wave> <u>there</u>").plain, "hi there");
    EXPECT_EQ(ParseRichText("<wave=5>again</wave>").plain, "again");
    // A known tag with a value that cannot be read is also dropped from the text, and its warning
    // quotes the whole tag.
    EXPECT_EQ(ParseRichText("<color=blue>not a colour we read</color>").plain, "not a colour we read");
    EXPECT_EQ(log.Count("unknown rich-text tag <wave"), 1u) << "one warning per tag name, however often";
    EXPECT_EQ(log.Count("unknown rich-text tag </wave"), 0u) << "its closing tag is the same tag";
    EXPECT_EQ(log.Count("unknown rich-text tag <u>"), 1u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "<color=blue>"));
}

TEST(RichTextTags, WithoutRichTextTheMarkupIsTheText) {
    const RichText r = ParseRichText("<b>7</b>", false);
    EXPECT_EQ(r.plain, "<b>7</b>");
    ASSERT_EQ(r.spans.size(), 1u);
    EXPECT_FALSE(r.spans[0].style.bold);
}

TEST(RichTextTags, HexColoursOfSixOrEightDigitsOnly) {
    SDL_Color c;
    EXPECT_TRUE(ParseHexColor("#6B5286", c));
    EXPECT_EQ(c.r, 0x6B);
    EXPECT_EQ(c.g, 0x52);
    EXPECT_EQ(c.b, 0x86);
    EXPECT_EQ(c.a, 255);
    // Five digits, seven digits, letters outside the hex range, no text at all, and a lone '#'.
    for (const char* bad : {"#6B528", "#6B52867", "#GGGGGG", "", "#"}) EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
}

// ---- line breaking ------------------------------------------------------------

struct WrapCase {
    const char* name;
    const char* text;
    int boxChars;  // the box's width in widths of "国" (CJK) or "n" (Latin) at 32 px
    bool cjk;
    const char* lines;  // the wanted lines, '|' between
};

TEST(TextWrapping, LinesBreakWhereTheRulesAllow) {
    // The closing-comma row shows the rule at work. Three characters fit, but breaking after 三
    // would put ， at the start of the next line, so the break moves back one character: 一二, then
    // 三，四, then 五六. Opening marks work the other way round, moving down to stay with the text they
    // open.
    const WrapCase cases[] = {
        {"CJK breaks at any character", "一二三四五六七八", 3, true, "一二三|四五六|七八"},
        {"no closing comma at a line's start", "一二三，四五六", 3, true, "一二|三，四|五六"},
        {"no closing full stop at a line's start", "一二。三四五", 2, true, "一|二。|三四|五"},
        {"no opening quote at a line's end", "一二“三四”", 3, true, "一二|“三|四”"},
        {"an opening bracket goes to the next line with its text", "一二（三）四", 4, true, "一二|（三）四"},
        {"a newline always breaks", "一\n二三", 5, true, "一|二三"},
        {"an empty line is kept", "一\n\n二", 5, true, "一||二"},
        {"Latin at spaces", "aaa bbb ccc", 8, false, "aaa bbb|ccc"},
        {"Latin spaces end the line, not start the next", "aaa    bbb", 4, false, "aaa|bbb"},
        {"a hyphen may end a line", "well-known", 7, false, "well-|known"},
        {"mixed text breaks between scripts", "Gold金币ok", 4, false, "Gold|金币|ok"},
    };
    for (const auto& c : cases) {
        // Chinese rows count in widths of 国 and Latin rows in widths of "n", so the wanted lines
        // hold for any font whose characters of one script share that width.
        const int unit = WidthOf(c.cjk ? "国" : "n", 32);
        ASSERT_GT(unit, 0);
        // The extra 0.4 keeps an exact fit from failing on rounding but is too little for another
        // character. With a unit of 32 and three characters the box is 96.4: three take 96, four
        // would need 128.
        const TextBlock block = LayoutText(ParseRichText(c.text), Box(32, float(unit * c.boxChars) + 0.4f));
        EXPECT_EQ(Joined(Lines(block)), c.lines) << c.name;
    }
}

TEST(TextWrapping, EveryLineOfALongChineseSentenceFitsItsBox) {
    const std::string text = "这个乐园就都交给你了，我要去旅行一段时间，希望你回来的时候，这里已经变成了最热闹的乐园！";
    const TextBlock block = LayoutText(ParseRichText(text), Box(32, 300));
    ASSERT_GT(block.lines.size(), 2u);
    std::string again;
    for (const auto& line : Lines(block)) {
        again += line;
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_NE(line.rfind("，", 0), 0u) << "a line starts with a comma: " << line;
        EXPECT_NE(line.rfind("！", 0), 0u) << line;
    }
    // Holds because the sentence has no spaces. Spaces at a break are left out of the lines, so a
    // Latin sentence would not join back to its source.
    EXPECT_EQ(again, text) << "nothing lost or repeated";
    for (const auto& l : block.lines) EXPECT_LE(l.width, 300);
    EXPECT_TRUE(block.fits);
}

TEST(TextWrapping, AWordWiderThanTheBoxIsBrokenBetweenCharacters) {
    const int unit = WidthOf("n", 32);
    const TextBlock block = LayoutText(ParseRichText("nnnnnnnnnn"), Box(32, float(unit * 4) + 0.4f));
    EXPECT_EQ(Joined(Lines(block)), "nnnn|nnnn|nn");
    // Every line is within the width, so fits says more than that: it also turns false when a word
    // had to be split. Best fit can then prefer a smaller size that keeps words whole.
    EXPECT_FALSE(block.fits) << "a broken word does not count as fitting";
}

TEST(TextWrapping, WithoutWrapAndWithoutABoxTheTextStaysOnItsLines) {
    LayoutSettings s = Box(32, 50);
    s.wrap = false;
    // The box is far too narrow for six characters at 32 px, but with wrapping off only the
    // newline may break the text.
    EXPECT_EQ(Joined(Lines(LayoutText(ParseRichText("一二三四五六\n七"), s))), "一二三四五六|七");
    // Here wrapping stays on, and it is the width of 0 that keeps the text on one line.
    EXPECT_EQ(Joined(Lines(LayoutText(ParseRichText("一二三四五六"), Box(32, 0)))), "一二三四五六");
}

// ---- best fit and overflow ----------------------------------------------------

TEST(TextFitting, AOneLineLabelShrinksUntilItFitsItsWidth) {
    const int natural = WidthOf("Speed-up rocket", 40);
    // The box has 0.7 of the natural width, so a single line should fit at about 40 * 0.7 = 28 px.
    // The bounds below, under 40 and at least 20, leave room for rounding in the glyph widths.
    LayoutSettings s = Box(40, natural * 0.7f, 48);
    s.bestFit = true;
    const TextBlock block = LayoutText(ParseRichText("Speed-up rocket"), s);
    EXPECT_LT(block.pixels, 40);
    EXPECT_GE(block.pixels, 20);
    EXPECT_LE(block.width, s.width);
    EXPECT_TRUE(block.fits);
    // Two lines would stand higher than the box: the label stays one line, or two that fit.
    EXPECT_LE(block.height, block.lines.size() == 1 ? 1000 : 48);
}

// Best fit only ever shrinks here: a box with room to spare must not make the text larger than the
// 32 px asked for.
TEST(TextFitting, ABoxThatHoldsTheTextKeepsTheFontSize) {
    LayoutSettings s = Box(32, 600, 100);
    s.bestFit = true;
    const TextBlock block = LayoutText(ParseRichText("<b>7</b>时 <b>0</b>分"), s);
    EXPECT_EQ(block.pixels, 32);
    EXPECT_EQ(block.lines.size(), 1u);
}

TEST(TextFitting, AParagraphShrinksUntilItsLinesFitTheHeight) {
    const std::string text = "都交给你了，我要去旅行一段时间，希望你回来的时候，这里已经变成了最热闹的乐园！";
    LayoutSettings s = Box(40, 400, 130);
    // Laid out with best fit still off, to prove that the text is too tall at 40 px. Without that
    // the shrinking checks below could pass for the wrong reason.
    const TextBlock unfitted = LayoutText(ParseRichText(text), s);
    ASSERT_GT(unfitted.height, 130) << "the fixture must not fit at its size";
    s.bestFit = true;
    const TextBlock block = LayoutText(ParseRichText(text), s);
    EXPECT_LT(block.pixels, 40);
    EXPECT_LE(block.height, 130);
    EXPECT_TRUE(block.fits);
    // The largest size that fits: one pixel more does not.
    LayoutSettings bigger = Box(block.pixels + 1, 400, 130);
    // bigger leaves best fit off, so it is laid out at exactly one pixel more than the chosen size
    // and cannot shrink again.
    EXPECT_GT(LayoutText(ParseRichText(text), bigger).height, 130);
}

TEST(TextFitting, BestFitStopsAtItsMinimumAndLeavesTheRestToTheOverflowMode) {
    // Thirty characters. At the minimum of 20 px a width of 100 takes about five of them, so some
    // six lines are needed and a height of 40 cannot hold them.
    const std::string text = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    LayoutSettings s = Box(32, 100, 40);
    s.bestFit = true;
    s.minPixels = 20;
    const TextBlock block = LayoutText(ParseRichText(text), s);
    EXPECT_EQ(block.pixels, 20);
    EXPECT_FALSE(block.fits);
    EXPECT_GT(block.height, 40) << "overflow mode Overflow draws every line";
    // Nothing was cut, so truncated stays false even though fits is false: the two flags answer
    // different questions.
    EXPECT_FALSE(block.truncated);
}

TEST(TextFitting, TruncateKeepsTheWholeLinesThatFitAndEllipsisMarksTheCut) {
    const std::string text = "一二三四五六七八九十";
    const int unit = WidthOf("国", 32);
    const int lineHeight = LayoutText(ParseRichText("国"), Box(32, 0)).height;
    // Room for three characters by exactly two lines. The ten characters need four lines, 一二三,
    // 四五六, 七八九 and 十, so the last two have to go.
    LayoutSettings s = Box(32, float(unit * 3) + 0.4f, float(lineHeight * 2));

    s.overflow = OverflowMode::Truncate;
    TextBlock cut = LayoutText(ParseRichText(text), s);
    EXPECT_EQ(Joined(Lines(cut)), "一二三|四五六");
    EXPECT_TRUE(cut.truncated);

    s.overflow = OverflowMode::Ellipsis;
    TextBlock dots = LayoutText(ParseRichText(text), s);
    ASSERT_EQ(dots.lines.size(), 2u);
    EXPECT_EQ(Lines(dots)[0], "一二三");
    // The ellipsis character takes three bytes in UTF-8, so the last three bytes of the line are
    // compared.
    EXPECT_EQ(Lines(dots)[1].substr(Lines(dots)[1].size() - 3), "…");
    // The mark has to fit inside the width as well, so characters give way to it instead of it
    // being added past the edge.
    EXPECT_LE(dots.lines[1].width, s.width);
    EXPECT_TRUE(dots.truncated);

    // One line too wide for its box, not wrapped: cut to the width with "…".
    LayoutSettings line = Box(32, float(unit * 4) + 0.4f);
    line.wrap = false;
    line.overflow = OverflowMode::Ellipsis;
    const TextBlock one = LayoutText(ParseRichText("Bustlefield Park"), line);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_LE(one.width, line.width);
    EXPECT_EQ(Lines(one)[0].substr(Lines(one)[0].size() - 3), "…");

    // What fits is left alone.
    line.width = 2000;
    EXPECT_FALSE(LayoutText(ParseRichText("Bustlefield Park"), line).truncated);
}

// ---- styles in the layout and the pixels ---------------------------------------

TEST(TextStyles, SizeTagsScaleTheirPiecesAndBoldIsWider) {
    // A percentage scales the base size, 32 * 0.5 = 16, while a bare number is a size in pixels,
    // 64 whatever the base.
    const TextBlock block = LayoutText(ParseRichText("a<size=50%>b</size><size=64>c</size>"), Box(32, 0));
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].pieces.size(), 3u);
    EXPECT_EQ(block.lines[0].pieces[0].pixels, 32);
    EXPECT_EQ(block.lines[0].pieces[1].pixels, 16);
    EXPECT_EQ(block.lines[0].pieces[2].pixels, 64);
    EXPECT_GT(block.lines[0].height, LayoutText(ParseRichText("a"), Box(32, 0)).height) << "the line grows with its largest piece";
    EXPECT_GT(WidthOf("<b>Bold words</b>", 32), WidthOf("Bold words", 32));
}

namespace {
struct Ink {
    int red = 0, white = 0, other = 0;
};
// Sorts the solid pixels of a 32-bit ARGB surface by colour. Thresholds stand in for exact values
// because smoothing blends the edges.
Ink InkOf(const SDL_Surface* s) {
    Ink ink;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The pitch is in bytes, so it is divided by 4 to step through rows of 32-bit pixels.
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            const int a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Mostly transparent edge pixels are left out, so they do not blur the counts.
            if (a < 200) continue;
            if (r > 200 && g < 60 && b < 60) ++ink.red;
            else if (r > 200 && g > 200 && b > 200) ++ink.white;
            else ++ink.other;
        }
    return ink;
}
}  // namespace

TEST(TextStyles, AColourTagPaintsItsTextAndTheRestTakesTheLabelColour) {
    const TextBlock block = LayoutText(ParseRichText("<color=#FF0000>国国</color>国国"), Box(32, 0));
    // White is the label's own colour. It must reach only the text without a colour tag, so red
    // and white both have to appear.
    auto lines = RenderBlock(block, SDL_Color{255, 255, 255, 255});
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(lines[0].surface);
    const Ink ink = InkOf(lines[0].surface.get());
    EXPECT_GT(ink.red, 40);
    EXPECT_GT(ink.white, 40);

    const TextBlock red = LayoutText(ParseRichText("<#FF0000>国国"), Box(32, 0));
    auto redLines = RenderBlock(red, SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(redLines[0].surface);
    // The tag is never closed, so a single solid white pixel would mean that the label's colour
    // came back too early.
    EXPECT_EQ(InkOf(redLines[0].surface.get()).white, 0) << "the short colour form colours to the end";
}

TEST(TextStyles, InlineSpritesAreGlyphsInTheirTintOrPicturesForTheCaller) {
    LayoutSettings s = Box(32, 0);
    // The layout asks this callback what a sprite looks like. A look with text is drawn as glyphs,
    // a look with an address becomes a picture, and nullopt means the sprite is unknown.
    s.sprites = [](const std::string& name, int index) -> std::optional<InlineSpriteLook> {
        if (name.empty() && index == 9) return InlineSpriteLook{U"▲", ""};
        if (name == "gold") return InlineSpriteLook{U"", "UI/Currencies/Gold"};
        return std::nullopt;
    };
    const TextBlock arrow = LayoutText(ParseRichText("5<sprite index=9 color=#FF0000FF>"), s);
    ASSERT_EQ(arrow.lines.size(), 1u);
    EXPECT_EQ(arrow.lines[0].Text(), U"5▲");
    auto lines = RenderBlock(arrow, SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(lines[0].surface);
    EXPECT_GT(InkOf(lines[0].surface.get()).red, 40) << "the arrow takes the tag's colour";

    const TextBlock gold = LayoutText(ParseRichText("<sprite name=gold> 1.5K"), s);
    auto goldLines = RenderBlock(gold, SDL_Color{255, 255, 255, 255});
    ASSERT_EQ(goldLines.size(), 1u);
    // The picture is not painted into the surface. Its address and box are handed back, and the
    // caller has to draw it there.
    ASSERT_EQ(goldLines[0].pictures.size(), 1u);
    EXPECT_EQ(goldLines[0].pictures[0].address, "UI/Currencies/Gold");
    // The picture is as wide as the text size, 32.
    EXPECT_EQ(goldLines[0].pictures[0].box.w, 32);
    EXPECT_EQ(gold.lines[0].Text(), U" 1.5K");
    EXPECT_GT(gold.width, WidthOf(" 1.5K", 32)) << "the picture takes its room on the line";

    Engine::Log::Capture log;
    // An unknown sprite takes no place in the text, but the warning quotes its tag so that it can
    // be found.
    const TextBlock none = LayoutText(ParseRichText("x<sprite name=nothing_here>"), s);
    EXPECT_EQ(none.lines[0].Text(), U"x");
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "<sprite name=nothing_here>"));
}

// ---- outline and shadow -------------------------------------------------------

namespace {
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A 9 x 9 line with a white 3 x 3 glyph in its middle (columns and rows 3 to 5).
Surface Square() {
    Surface s{SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    // All zero is fully transparent, so only the square set next has any cover for Decorate to
    // ring.
    SDL_FillRect(s.get(), nullptr, 0);
    SDL_Rect glyph{3, 3, 3, 3};
    SDL_FillRect(s.get(), &glyph, 0xFFFFFFFFu);
    return s;
}

// Steps down by the pitch in bytes, since rows can be longer than their pixels. Expects 32-bit
// pixels and coordinates inside the surface.
uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}
}  // namespace

TEST(TextDecorations, TheOutlineRingsTheGlyphsAndTheShadowFallsBehindThem) {
    const SDL_Color black{0, 0, 0, 255}, grey{80, 80, 80, 255};
    struct Probe {
        int dx, dy;          // from the glyph's middle, in pixels of the decorated line
        uint32_t argb;       // what is drawn there
    };
    struct Case {
        const char* what;
        TextDecoration decoration;
        int pad;
        std::vector<Probe> probes;
    };
    // The pad must hold whatever reaches farthest: the outline's width, the shadow's offset, or
    // both added, as in the third case, 1 + 3 = 4. In that case the glyph reaches 1 px from its
    // middle, its ring 2, and the ring's shadow 3 lower, so the probe at 0,5 finds grey only if
    // the shadow copies the ring and not just the glyph.
    const Case cases[] = {
        {"a 2 px black outline",
         {black, 2, {}, {0, 0}},
         2,
         {{0, 0, 0xFFFFFFFFu}, {3, 0, 0xFF000000u}, {-3, 0, 0xFF000000u}, {0, 3, 0xFF000000u}, {5, 0, 0u}, {0, -5, 0u}}},
        {"a shadow set 2 px down and right",
         {{}, 0, grey, {2, 2}},
         2,
         {{0, 0, 0xFFFFFFFFu}, {3, 3, 0xFF505050u}, {-2, -2, 0u}, {3, -3, 0u}}},
        {"an outline with a shadow: the shadow copies the ringed glyph",
         {black, 1, grey, {0, 3}},
         4,
         {{0, 0, 0xFFFFFFFFu}, {2, 0, 0xFF000000u}, {0, 5, 0xFF505050u}, {0, -3, 0u}}},
        {"an outline of no colour draws nothing", {{0, 0, 0, 0}, 3, {}, {0, 0}}, 0, {{0, 0, 0xFFFFFFFFu}, {3, 0, 0u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An outline with zero alpha counts as none, so the last case expects no pad despite its
        // width of 3.
        EXPECT_EQ(c.decoration.HasOutline() || c.decoration.HasShadow() ? c.decoration.Pad() : 0, c.pad);
        Surface decorated = Decorate(Square(), c.decoration);
        ASSERT_TRUE(decorated);
        ASSERT_EQ(decorated->w, 9 + 2 * c.pad);
        ASSERT_EQ(decorated->h, 9 + 2 * c.pad);
        SDL_LockSurface(decorated.get());
        // 4 is the middle of columns 0 to 8, and the pad on the left and top shifts it by its own
        // width.
        const int mid = 4 + c.pad;
        for (const Probe& p : c.probes)
            EXPECT_EQ(PixelAt(decorated.get(), mid + p.dx, mid + p.dy), p.argb) << "at " << p.dx << "," << p.dy;
        SDL_UnlockSurface(decorated.get());
    }
}

// The band at every pixel is the most of the letters' cover within its
// radius, each neighbour weighted by the disc (full within the width, falling
// to nothing over the pixel past it). Rendered lines of every kind of glyph,
// at every width the game asks for, one pixel to six, against that
// definition over the whole picture, pad and edges included.
TEST(TextDecorations, TheBandIsTheMostCoverWithinTheDiscAtEveryPixelAndWidth) {
    for (const char* label : {"1,234,567", "国国", "Wg,", "i"}) {
        for (int width = 1; width <= 6; ++width) {
            SCOPED_TRACE(std::string(label) + " at " + std::to_string(width));
            auto lines = RenderBlock(LayoutText(ParseRichText(label), Box(40, 0)), SDL_Color{255, 255, 255, 255});
            ASSERT_EQ(lines.size(), 1u);
            SDL_Surface* plain = lines[0].surface.get();
            const int w = plain->w, h = plain->h, pad = width, W = w + 2 * pad, H = h + 2 * pad;
            // The letters' alpha as 0 to 1, already placed in the padded picture, so it shares
            // coordinates with the decorated result.
            std::vector<float> cover(static_cast<size_t>(W) * H, 0.f);
            SDL_LockSurface(plain);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    cover[static_cast<size_t>(y + pad) * W + x + pad] = static_cast<float>(PixelAt(plain, x, y) >> 24) / 255.f;
            // The last use of plain: Decorate takes over the surface in the next step, so its
            // cover and size had to be copied out before.
            SDL_UnlockSurface(plain);
            // The band alone, in a colour of no letters: black at full strength.
            Surface decorated = Decorate(std::move(lines[0].surface), {SDL_Color{0, 0, 0, 255}, width, {}, {0, 0}});
            ASSERT_EQ(decorated->w, W);
            ASSERT_EQ(decorated->h, H);
            SDL_LockSurface(decorated.get());
            int wrong = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    float most = 0;
                    // One pixel past the width is far enough, because the weight is 0 from there
                    // on.
                    for (int dy = -width - 1; dy <= width + 1; ++dy)
                        for (int dx = -width - 1; dx <= width + 1; ++dx) {
                            const int sx = x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                            // For a width of 2, a neighbour at distance 2 counts fully, one at 2
                            // across and 1 down (about 2.24) counts 0.76, and one at distance 3
                            // counts nothing.
                            const float weight =
                                std::clamp(width + 1.f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
                            most = std::max(most, cover[static_cast<size_t>(sy) * W + sx] * weight);
                        }
                    const float g = cover[static_cast<size_t>(y) * W + x];
                    // The usual "over" blend. Half cover above a band of half strength gives 0.5 +
                    // 0.5 * 0.5 = 0.75, which is stored as 191.
                    const float alpha = g + most * (1 - g);  // the letters over the band
                    const uint32_t expected = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
                    // Mismatches are counted and checked once for each width, so a broken band
                    // gives one failure instead of one for every pixel.
                    if ((PixelAt(decorated.get(), x, y) >> 24) != expected) ++wrong;
                }
            SDL_UnlockSurface(decorated.get());
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(TextDecorations, ARenderedLabelKeepsItsColouredLettersInsideTheirBand) {
    // White and tagged red letters, each ringed in black: nothing but the band lies around them.
    const TextBlock block = LayoutText(ParseRichText("<color=#FF0000>国</color>国"), Box(32, 0));
    auto lines = RenderBlock(block, SDL_Color{255, 255, 255, 255});
    ASSERT_EQ(lines.size(), 1u);
    // Read before the move, since the surface belongs to Decorate afterwards.
    const int w = lines[0].surface->w;
    Surface decorated = Decorate(std::move(lines[0].surface), {SDL_Color{0, 0, 0, 255}, 3, {}, {0, 0}});
    // Three pixels of pad on each side make 6.
    ASSERT_EQ(decorated->w, w + 6);
    const Ink ink = InkOf(decorated.get());
    EXPECT_GT(ink.red, 20);
    EXPECT_GT(ink.white, 20);
    // Every pixel with any cover is either a letter or lies within the band: a bordered letter
    // never shows its edge against the background. The pad's outer rows are left clear.
    SDL_LockSurface(decorated.get());
    // Counts only fully opaque pure black, which neither the red nor the white letters contain, so
    // it can come only from the band.
    int dark = 0;
    for (int y = 0; y < decorated->h; ++y)
        for (int x = 0; x < decorated->w; ++x) {
            const uint32_t p = PixelAt(decorated.get(), x, y);
            if ((p >> 24) == 255 && (p & 0xFFFFFFu) == 0) ++dark;
        }
    // The line's top row lands on row 3 of the padded picture, and ink there would still reach row
    // 0 at full weight (3 + 1 - 3 = 1). So this also relies on the glyphs leaving the top row of
    // their line empty.
    for (int x = 0; x < decorated->w; ++x) EXPECT_EQ(PixelAt(decorated.get(), x, 0) >> 24, 0u);
    SDL_UnlockSurface(decorated.get());
    EXPECT_GT(dark, 100) << "the band is drawn in the outline's colour";
}

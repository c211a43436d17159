#pragma once
// Lays rich text out in a box and renders it line by line.
//
// Lines break where the Unicode line-breaking rules allow (libunibreak): a
// CJK text at any character, a Latin one at spaces and hyphens, never before
// a closing mark ("，" "。" "！" ")" …) nor after an opening one ("（" "“" …),
// always at "\n". A word wider than the box is broken between characters.
// Spaces at the end of a line take no width.
//
// Best fit tries the font size first and smaller sizes down to the minimum,
// and keeps the largest at which every line fits the width and the lines fit
// the height (one line may stand higher than the box: a label's box is often
// as high as its font size) without breaking a word. Whatever still does not
// fit is left to the overflow mode: drawn past the box, cut after the last
// whole line that fits, or cut there with "…" (also a single line cut to the
// width).
//
//   LayoutSettings s{.pixels = 32, .width = 400, .height = 120, .bestFit = true};
//   TextBlock block = LayoutText(ParseRichText(label), s);
//   auto lines = RenderBlock(block, SDL_Color{255, 255, 255, 255});
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Text/Fonts.h"
#include "Engine/Text/RichText.h"

namespace Engine::Text {

enum class OverflowMode { Overflow, Truncate, Ellipsis };

// What an inline sprite is drawn as: a glyph of the font (in the sprite's
// colour, else the text's), or a picture by sprite address that the caller draws.
struct InlineSpriteLook {
    std::u32string glyph;
    std::string picture;
};
// Answers a sprite tag's name (empty when it gave an index) or index; nothing
// when it names no sprite (the sprite is then left out, with one warning).
using InlineSpriteResolver = std::function<std::optional<InlineSpriteLook>(const std::string& name, int index)>;

struct LayoutSettings {
    int pixels = 32;   // font size in pixels
    float width = 0;   // the box; 0 or less is unbounded
    float height = 0;
    bool wrap = true;
    bool bestFit = false;
    int minPixels = 0;  // the smallest best-fit size; 0 is half the font size
    OverflowMode overflow = OverflowMode::Overflow;
    FontAssetPtr font;  // null: the default font with its fallbacks
    InlineSpriteResolver sprites;
};

// A run of one font and style on a line, or one inline picture.
struct TextPiece {
    std::u32string text;
    TextStyle style;
    int pixels = 0;  // this piece's size
    int x = 0;       // from the line's left edge
    int width = 0;
    bool picture = false;
    std::string pictureAddress;
    bool tinted = false;
    SDL_Color tint{255, 255, 255, 255};
};

struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
    int height = 0;
    int ascent = 0;
    std::u32string Text() const;  // the line's characters (pictures left out)
};

struct TextBlock {
    int pixels = 0;  // the size laid out at (best fit's choice)
    std::vector<TextLine> lines;
    int width = 0;   // the widest line
    int height = 0;  // all lines
    bool fits = true;       // within the box at that size
    bool truncated = false; // lines or characters left out by the overflow mode
};

TextBlock LayoutText(const RichText& text, const LayoutSettings& settings);

// One rendered line: its pixels (ARGB, null for an empty line), its size and
// the pictures to draw over it (boxes relative to the line's top left).
struct RenderedLine {
    struct Picture {
        std::string address;
        SDL_Rect box{};
        bool tinted = false;
        SDL_Color tint{255, 255, 255, 255};
    };
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    int width = 0, height = 0;
    std::vector<Picture> pictures;
};

// Text without a colour tag is drawn in `color`.
std::vector<RenderedLine> RenderBlock(const TextBlock& block, SDL_Color color, const FontAssetPtr& font = nullptr);

// What keeps a label readable over any colour or picture: a band of `outline`
// around every glyph, `outlineWidth` pixels wide, and a copy of the glyphs (with
// their band) in `shadow` set off by `shadowOffset` pixels below them. A colour
// with no alpha, or a width or offset of 0, leaves that part out.
struct TextDecoration {
    SDL_Color outline{0, 0, 0, 0};
    int outlineWidth = 0;
    SDL_Color shadow{0, 0, 0, 0};
    SDL_Point shadowOffset{0, 0};
    bool HasOutline() const { return outline.a > 0 && outlineWidth > 0; }
    bool HasShadow() const { return shadow.a > 0 && (shadowOffset.x != 0 || shadowOffset.y != 0); }
    // The pixels added on every side of a decorated line: its glyphs start that far in.
    int Pad() const;
};

// The line's pixels with the decoration drawn behind its glyphs, on a surface
// grown by Pad() on every side (ARGB); the line itself when there is nothing to add.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Decorate(std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> line,
                                                             const TextDecoration& decoration);

}  // namespace Engine::Text

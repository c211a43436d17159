/*
 * Lays rich text out into lines of positioned pieces, renders those lines to surfaces and can add
 * an outline and a shadow to a rendered line. LayoutText flattens the spans into items with break
 * opportunities, and a Layouter measures them at one pixel size, breaks them into ranges, builds
 * the lines and judges whether they fit. Best fit repeats this at smaller sizes, and the overflow
 * mode then cuts the lines of the last layout. RenderBlock looks the fonts up again from the sizes
 * and styles stored in the pieces, so it should be given the font the layout used. Layout and
 * rendering both hold the font mutex throughout; Decorate works on surfaces alone and does not
 * take it.
 */
#include "Engine/Text/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Text/FontChain.h"

namespace Engine::Text {

namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;  // stands for an inline picture in the breaking rules
constexpr char32_t kEllipsis = 0x2026;

// Logs each missing sprite once per process. The key is the name if there is one, else the index,
// such as "index=3".
void WarnUnknownSprite(const RichSpan& s) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    const std::string key = s.spriteName.empty() ? "index=" + std::to_string(s.spriteIndex) : "name=" + s.spriteName;
    {
        // Held for the set alone; the message is logged after the lock is released.
        std::lock_guard lock(mutex);
        if (!warned.insert(key).second) return;
    }
    Engine::Log::Warning("[Text] inline sprite <sprite " + key + "> names no sprite: not drawn");
}

// One character (or picture) to lay out, its style and its break opportunity after it.
struct Item {
    char32_t cp = 0;
    TextStyle style;
    bool picture = false;
    std::string pictureAddress;
    bool tinted = false;
    SDL_Color tint{255, 255, 255, 255};
    // Filled in by Items once the whole sequence is known, since a break opportunity depends on
    // the neighbouring characters.
    char breakAfter = LINEBREAK_NOBREAK;
};

Item TextItem(char32_t cp, const TextStyle& style) {
    Item it;
    it.cp = cp;
    it.style = style;
    return it;
}

// Spaces, tabs and the wide ideographic space may hang past the line's end and are trimmed there.
// Other blank characters are laid out like letters.
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

int StyleFlags(const TextStyle& s) { return (s.bold ? TTF_STYLE_BOLD : 0) | (s.italic ? TTF_STYLE_ITALIC : 0); }

// Rounded to the nearest pixel and never below 1: 32 at scale 0.85 is 27.2 and gives 27.
int ScaledPixels(int px, float scale) { return std::max(1, static_cast<int>(std::lround(px * scale))); }

// Flattens the spans into one sequence, so that line breaking sees across style changes: a word
// that is half bold is still one word. Sprites become either ordinary characters or one picture
// item.
std::vector<Item> Items(const RichText& text, const LayoutSettings& settings) {
    std::vector<Item> items;
    for (const auto& span : text.spans) {
        if (!span.sprite) {
            for (char32_t cp : span.text)
                if (cp != U'\r') items.push_back(TextItem(cp, span.style));
            continue;
        }
        std::optional<InlineSpriteLook> look;
        // With no lookup set, every sprite counts as unknown: it is logged and leaves no item.
        if (settings.sprites) look = settings.sprites(span.spriteName, span.spriteIndex);
        if (!look || (look->glyph.empty() && look->picture.empty())) {
            WarnUnknownSprite(span);
            continue;
        }
        // A glyph wins over a picture when the lookup gives both. Its tint becomes the text
        // colour, whereas a picture carries the tint separately for whoever draws it.
        if (!look->glyph.empty()) {
            TextStyle style = span.style;
            if (span.spriteTinted) {
                style.colored = true;
                style.color = span.spriteColor;
            }
            for (char32_t cp : look->glyph) items.push_back(TextItem(cp, style));
        } else {
            Item picture = TextItem(kObjectReplacement, span.style);
            picture.picture = true;
            picture.pictureAddress = look->picture;
            picture.tinted = span.spriteTinted;
            picture.tint = span.spriteColor;
            items.push_back(std::move(picture));
        }
    }
    // Leaves before the break analysis, which has nothing to work on.
    if (items.empty()) return items;
    static std::once_flag once;
    // The library's tables need setting up before first use; call_once does this a single time
    // even with several threads.
    std::call_once(once, [] { init_linebreak(); });
    std::vector<utf32_t> cps(items.size());
    for (size_t i = 0; i < items.size(); ++i) cps[i] = static_cast<utf32_t>(items[i].cp);
    std::vector<char> breaks(items.size());
    // Chinese tailoring: curly quotes open and close as the Chinese text uses them.
    set_linebreaks_utf32(cps.data(), cps.size(), "zh", breaks.data());
    for (size_t i = 0; i < items.size(); ++i) items[i].breakAfter = breaks[i];
    return items;
}

// Per-item results for the current pixel size, parallel to the items. A newline keeps the zero
// advance and null font set here, and so does a character for which no font is found.
struct Measured {
    TTF_Font* font = nullptr;
    int pixels = 0;
    int advance = 0;
};

// A line as a range of items, with "…" after it when cut.
struct Range {
    size_t begin = 0, end = 0;
    bool ellipsis = false;
};

// Works on one item list at one or more sizes. At runs the whole chain for a size and leaves its
// measurements and ranges in the members; Overflow reads them, so it must be given the block of
// the most recent At call.
class Layouter {
public:
    Layouter(const std::vector<Item>& items, const LayoutSettings& settings) : m_items(items), m_settings(settings) {}

    TextBlock At(int px) {
        Measure(px);
        std::vector<Range> ranges = Break();
        TextBlock block = Build(px, ranges);
        Judge(block);
        return block;
    }

    // Cuts lines past the height and, with an ellipsis, lines past the width.
    TextBlock Overflow(TextBlock block) {
        const OverflowMode mode = m_settings.overflow;
        // In this mode text may run past the box, so the block is returned as laid out.
        if (mode == OverflowMode::Overflow) return block;
        std::vector<Range> ranges = m_ranges;
        bool cut = false;
        // A single line is kept even when it is taller than the box.
        if (m_settings.height > 0 && ranges.size() > 1) {
            int total = 0;
            size_t keep = 0;
            for (; keep < block.lines.size(); ++keep) {
                // The first line is kept whatever its height. With a box height of 50 and lines of
                // 20, the totals are 20, 40 and 60, so two lines stay.
                if (keep > 0 && total + block.lines[keep].height > m_settings.height + 0.5f) break;
                total += block.lines[keep].height;
            }
            if (keep < ranges.size()) {
                ranges.resize(keep);
                cut = true;
                // The dots go on the last kept line even if it fits by itself, to show that text
                // follows.
                if (mode == OverflowMode::Ellipsis) ranges.back().ellipsis = true;
            }
        }
        if (mode == OverflowMode::Ellipsis && m_settings.width > 0)
            for (size_t i = 0; i < ranges.size(); ++i)
                if (i < block.lines.size() && block.lines[i].width > m_settings.width + 0.5f) ranges[i].ellipsis = true;
        for (auto& r : ranges)
            if (r.ellipsis) {
                // A line that is too wide counts as cut too, even when no line was dropped.
                cut = true;
                FitEllipsis(r);
            }
        if (!cut) return block;
        // The ranges have changed, so pieces, positions and sizes are built anew. The item
        // measurements still hold, because the pixel size is the same.
        TextBlock out = Build(block.pixels, ranges);
        Judge(out);
        out.truncated = true;
        return out;
    }

private:
    void Measure(int px) {
        m_px = px;
        // Also clears the values of the size measured before, so that no old font or advance
        // survives.
        m_measured.assign(m_items.size(), Measured{});
        for (size_t i = 0; i < m_items.size(); ++i) {
            const Item& it = m_items[i];
            Measured& m = m_measured[i];
            m.pixels = ScaledPixels(px, it.style.scale);
            if (it.picture) {
                // A picture is a square with the side of the scaled font size.
                m.advance = m.pixels;
                continue;
            }
            if (it.cp == U'\n') continue;
            // The fallback font is chosen per character, so neighbouring characters can come from
            // different fonts. Build starts a new piece where that happens.
            m.font = FontOf(it.cp, m.pixels, StyleFlags(it.style));
            int minx, maxx, miny, maxy, advance = 0;
            // A failed metrics call leaves the advance at zero, so the character takes no room in
            // the breaking.
            if (m.font && TTF_GlyphMetrics32(m.font, static_cast<Uint32>(it.cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
                m.advance = advance;
        }
    }

    TTF_Font* FontOf(char32_t cp, int pixels, int style) {
        auto key = std::make_tuple(pixels, style);
        // Chains are kept by pixel size and style for the Layouter's lifetime, so each combination
        // is requested once, even when best fit returns to a size.
        auto it = m_chains.find(key);
        if (it == m_chains.end()) it = m_chains.emplace(key, Detail::Chain(m_settings.font, pixels, style)).first;
        return Detail::FontFor(it->second, cp);
    }

    // Greedy filling: a line ends at the last break opportunity that keeps it
    // within the width; with none, before the character that passes it.
    std::vector<Range> Break() {
        std::vector<Range> ranges;
        m_brokeWord = false;
        // Without wrapping or without a width, lines end at newlines alone.
        const bool bounded = m_settings.wrap && m_settings.width > 0;
        size_t start = 0;
        size_t lastBreak = 0;  // a line may end here (0: no opportunity on this line yet)
        int width = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].cp == U'\n') {
                // The newline belongs to neither line. Text that ends in one gets an empty last
                // line: "a" and a newline give the ranges 0 to 1 and 2 to 2.
                ranges.push_back({start, i});
                start = i + 1;
                lastBreak = 0;
                width = 0;
                continue;
            }
            const int w = m_measured[i].advance;
            // Three conditions guard the break: a line holds at least one item, so a character
            // wider than the box cannot loop or leave an empty line; a space never starts a new
            // line by being too wide; and half a pixel of slack absorbs rounding.
            if (bounded && i > start && !IsSpace(m_items[i].cp) && width + w > m_settings.width + 0.5f) {
                if (lastBreak > start) {
                    ranges.push_back({start, lastBreak});
                    start = lastBreak;
                    width = 0;
                    // The items after the break were counted on the old line and move to the new
                    // one. With a width of 100, advances of 40 and a break after the second item,
                    // the third would reach 120: the line ends after two, and the third starts the
                    // next at 0.
                    for (size_t k = start; k < i; ++k) width += m_measured[k].advance;
                } else {
                    ranges.push_back({start, i});
                    // Remembered so that Judge reports a bad fit, which makes best fit try a
                    // smaller size rather than split a word.
                    if (m_items[i - 1].breakAfter != LINEBREAK_ALLOWBREAK) m_brokeWord = true;
                    start = i;
                    width = 0;
                }
                // Opportunities found so far lie on the finished line and must not be used for the
                // new one.
                lastBreak = 0;
            }
            width += w;
            // The position after the item is stored, so a space that allows a break stays on the
            // line it ends.
            if (m_items[i].breakAfter == LINEBREAK_ALLOWBREAK) lastBreak = i + 1;
        }
        // Pushed even when empty, so that empty text still gives one line.
        ranges.push_back({start, m_items.size()});
        // Kept for Overflow, which cuts these ranges instead of breaking the text again.
        m_ranges = ranges;
        return ranges;
    }

    int Width(size_t begin, size_t end) const {
        int w = 0;
        for (size_t k = begin; k < end; ++k) w += m_measured[k].advance;
        return w;
    }

    // Drops characters from the end until the line and "…" fit the width.
    void FitEllipsis(Range& r) {
        // The dots take the style of the last character, and so its size. On an empty range they
        // use the plain style. The loops below may remove everything, which leaves a line of dots
        // alone.
        const int dots = EllipsisAdvance(r.end > r.begin ? m_items[r.end - 1].style : TextStyle{});
        while (r.end > r.begin && m_settings.width > 0 && Width(r.begin, r.end) + dots > m_settings.width) --r.end;
        while (r.end > r.begin && IsSpace(m_items[r.end - 1].cp)) --r.end;
    }

    int EllipsisAdvance(const TextStyle& style) {
        const int pixels = ScaledPixels(m_px, style.scale);
        TTF_Font* f = FontOf(kEllipsis, pixels, StyleFlags(style));
        int minx, maxx, miny, maxy, advance = 0;
        // With no font the advance stays zero, and no room is set aside for the dots.
        if (f) TTF_GlyphMetrics32(f, kEllipsis, &minx, &maxx, &miny, &maxy, &advance);
        return advance;
    }

    TextBlock Build(int px, const std::vector<Range>& ranges) {
        TextBlock block;
        block.pixels = px;
        // Gives a line without pieces its height, so that blank lines keep their place.
        TTF_Font* base = FontOf(U' ', px, TTF_STYLE_NORMAL);
        // Trailing spaces are left out of the line's width. Where dots follow, FitEllipsis has
        // already removed them.
        for (const Range& r : ranges) {
            size_t end = r.end;
            while (end > r.begin && IsSpace(m_items[end - 1].cp) && !r.ellipsis) --end;
            TextLine line;
            // Extends the last piece while style, size and font stay the same, otherwise starts a
            // new one. Each piece can therefore be measured and rendered with a single font.
            auto addText = [&](char32_t cp, const TextStyle& style, TTF_Font* font, int pixels) {
                TextPiece* last = line.pieces.empty() ? nullptr : &line.pieces.back();
                if (!last || last->picture || !(last->style == style) || last->pixels != pixels || m_pieceFonts.back() != font) {
                    line.pieces.emplace_back();
                    line.pieces.back().style = style;
                    line.pieces.back().pixels = pixels;
                    m_pieceFonts.push_back(font);
                }
                line.pieces.back().text.push_back(cp);
            };
            // The font list runs on through all lines of the block, so this line's pieces are
            // found from this offset.
            const size_t firstPiece = m_pieceFonts.size();
            for (size_t k = r.begin; k < end; ++k) {
                const Item& it = m_items[k];
                if (it.picture) {
                    TextPiece piece;
                    piece.style = it.style;
                    piece.pixels = m_measured[k].pixels;
                    piece.width = m_measured[k].advance;
                    piece.picture = true;
                    piece.pictureAddress = it.pictureAddress;
                    piece.tinted = it.tinted;
                    piece.tint = it.tint;
                    line.pieces.push_back(std::move(piece));
                    // A null entry keeps the font list in step with the pieces; without it, every
                    // later piece would be measured with the wrong font.
                    m_pieceFonts.push_back(nullptr);
                    continue;
                }
                addText(it.cp, it.style, m_measured[k].font, m_measured[k].pixels);
            }
            if (r.ellipsis) {
                const TextStyle style = end > r.begin ? m_items[end - 1].style : TextStyle{};
                const int pixels = ScaledPixels(px, style.scale);
                addText(kEllipsis, style, FontOf(kEllipsis, pixels, StyleFlags(style)), pixels);
            }
            int x = 0, ascent = 0, descent = 0;
            for (size_t p = 0; p < line.pieces.size(); ++p) {
                TextPiece& piece = line.pieces[p];
                TTF_Font* font = m_pieceFonts[firstPiece + p];
                // Pieces are placed from left to right, each starting where the previous one
                // ended.
                piece.x = x;
                if (piece.picture) {
                    // A picture stands four fifths above the baseline and the rest below: a size
                    // of 40 gives 32 and 8. Taking the remainder for the lower part keeps the sum
                    // exact when the division rounds, as with 32, which gives 25 and 7.
                    // RenderBlock uses the same share.
                    ascent = std::max(ascent, piece.pixels * 4 / 5);
                    descent = std::max(descent, piece.pixels - piece.pixels * 4 / 5);
                } else if (font) {
                    int w = 0, h = 0;
                    // The piece is measured as a whole string, which may differ from the sum of
                    // the advances Break worked with, for example through kerning. Positions and
                    // the final fit follow this width.
                    if (TTF_SizeUTF8(font, Engine::Utf8::Encode(piece.text).c_str(), &w, &h) == 0) piece.width = w;
                    ascent = std::max(ascent, TTF_FontAscent(font));
                    // Ascent and descent take their maxima separately, so that pieces of different
                    // sizes share one baseline without being cut off.
                    descent = std::max(descent, TTF_FontHeight(font) - TTF_FontAscent(font));
                }
                x += piece.width;
            }
            if (line.pieces.empty() && base) {
                ascent = TTF_FontAscent(base);
                descent = TTF_FontHeight(base) - ascent;
            }
            line.width = x;
            line.ascent = ascent;
            line.height = ascent + descent;
            block.width = std::max(block.width, line.width);
            block.height += line.height;
            block.lines.push_back(std::move(line));
        }
        // Build runs once per layout, and the next run counts its offsets from an empty list.
        m_pieceFonts.clear();
        return block;
    }

    // Fitting means that no word was split, the widest line is within the width and several lines
    // together are within the height. A width or height of zero or less sets no limit.
    void Judge(TextBlock& block) const {
        bool fits = !m_brokeWord;
        if (m_settings.width > 0 && block.width > m_settings.width + 0.5f) fits = false;
        // One line may stand higher than its box; more must fit in it.
        if (m_settings.height > 0 && block.lines.size() > 1 && block.height > m_settings.height + 0.5f) fits = false;
        block.fits = fits;
    }

    // Both are references: the items and settings must outlive the Layouter.
    const std::vector<Item>& m_items;
    const LayoutSettings& m_settings;
    std::vector<Measured> m_measured;
    std::vector<Range> m_ranges;
    std::map<std::tuple<int, int>, std::vector<TTF_Font*>> m_chains;
    std::vector<TTF_Font*> m_pieceFonts;  // Build's fonts of the pieces, in order
    int m_px = 0;
    bool m_brokeWord = false;
};

}  // namespace

std::u32string TextLine::Text() const {
    std::u32string out;
    for (const auto& p : pieces)
        if (!p.picture) out += p.text;
    return out;
}

TextBlock LayoutText(const RichText& text, const LayoutSettings& settings) {
    // Held from here to the end, because the font handles are used all through measuring and
    // building. The sprite lookup is called while it is held.
    std::lock_guard lock(Detail::FontMutex());
    const int px = std::max(1, settings.pixels);
    if (!Detail::EnsureTtf()) {
        // If the font library cannot start, the result has no lines but still states the pixel
        // size.
        TextBlock none;
        none.pixels = px;
        return none;
    }
    const std::vector<Item> items = Items(text, settings);
    Layouter layouter(items, settings);
    TextBlock block = layouter.At(px);
    if (settings.bestFit && !block.fits) {
        // Without a minimum the search goes down to half the size, rounded up: 41 gives 21. A
        // minimum above the wanted size is lowered to it, so best fit never enlarges text.
        const int minPx = settings.minPixels > 0 ? std::min(settings.minPixels, px) : std::max(1, (px + 1) / 2);
        int lo = minPx, hi = px - 1;
        std::optional<TextBlock> best;
        // Binary search for the largest size that fits, on the premise that smaller text fits
        // wherever larger text does. From 20 to 39 it tries 29 first; if that fits it goes on with
        // 30 to 39, otherwise with 20 to 28.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            TextBlock candidate = layouter.At(mid);
            if (candidate.fits) {
                best = std::move(candidate);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The overflow mode reads the last layout's lines: lay the chosen size out last.
        block = layouter.At(best ? best->pixels : minPx);
    }
    return layouter.Overflow(std::move(block));
}

std::vector<RenderedLine> RenderBlock(const TextBlock& block, SDL_Color color, const FontAssetPtr& font) {
    std::lock_guard lock(Detail::FontMutex());
    std::vector<RenderedLine> out;
    if (!Detail::EnsureTtf()) return out;
    // The layout's font handles are not stored in the block, so the chains are requested again,
    // once per size and style.
    std::map<std::tuple<int, int>, std::vector<TTF_Font*>> chains;
    for (const TextLine& line : block.lines) {
        RenderedLine rendered;
        rendered.width = line.width;
        rendered.height = line.height;
        std::vector<std::pair<SDL_Surface*, SDL_Point>> parts;
        for (const TextPiece& piece : line.pieces) {
            if (piece.picture) {
                const int size = piece.pixels;
                // Pictures are not drawn here. Their address, rectangle within the line and tint
                // are handed on for the caller to draw.
                rendered.pictures.push_back({piece.pictureAddress, SDL_Rect{piece.x, line.ascent - size * 4 / 5, piece.width, size},
                                             piece.tinted, piece.tint});
                continue;
            }
            if (piece.text.empty()) continue;
            const int style = StyleFlags(piece.style);
            auto key = std::make_tuple(piece.pixels, style);
            auto it = chains.find(key);
            if (it == chains.end()) it = chains.emplace(key, Detail::Chain(font, piece.pixels, style)).first;
            // The first character stands for the piece, since Build starts a new piece whenever
            // the font changes.
            TTF_Font* f = Detail::FontFor(it->second, piece.text.front());
            if (!f) continue;
            // A colour from a tag wins over the label's own.
            const SDL_Color c = piece.style.colored ? piece.style.color : color;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, Engine::Utf8::Encode(piece.text).c_str(), c);
            if (!s) {
                Engine::Log::Error(std::string("[Text] render failed: ") + TTF_GetError());
                continue;
            }
            // Puts every piece on the line's baseline: with a line ascent of 30, a font whose
            // ascent is 20 starts 10 pixels down.
            parts.push_back({s, SDL_Point{piece.x, line.ascent - TTF_FontAscent(f)}});
            // The rendered surface may be wider than the measured piece; growing the line keeps
            // its right edge from being cut off.
            rendered.width = std::max(rendered.width, piece.x + s->w);
        }
        // A line with no rendered text, such as a blank one or one of pictures alone, gets no
        // surface.
        if (!parts.empty() && rendered.width > 0 && rendered.height > 0) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rendered.width, rendered.height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
                for (auto& [s, at] : parts) {
                    // Copies colour and alpha as they are. Blending onto the transparent surface
                    // would change the soft edges of the glyphs.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_Rect dst{at.x, at.y, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, surface, &dst);
                }
                rendered.surface.reset(surface);
            }
        }
        // The parts are temporary and are freed here even if the line's surface could not be
        // created.
        for (auto& [s, at] : parts) SDL_FreeSurface(s);
        // Added even without a surface, so the result has one entry per line of the block, in the
        // same order.
        out.push_back(std::move(rendered));
    }
    return out;
}

}  // namespace Engine::Text

namespace Engine::Text {

// The margin Decorate adds on each side. An outline of 2 with a shadow offset of 3 and -1 gives 2
// + 3 = 5, so a line of 10 by 8 grows to 20 by 18. The caller has to shift the line by the same
// amount to keep the glyphs in place.
int TextDecoration::Pad() const {
    const int outlinePad = HasOutline() ? outlineWidth : 0;
    const int shadowPad = HasShadow() ? std::max(std::abs(shadowOffset.x), std::abs(shadowOffset.y)) : 0;
    return outlinePad + shadowPad;
}

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Decorate(std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> line,
                                                             const TextDecoration& d) {
    // Takes ownership of the line and gives back either the same surface or a new, larger one.
    // When a surface cannot be created the line is returned undecorated, so the text is still
    // drawn.
    if (!line || (!d.HasOutline() && !d.HasShadow())) return line;
    SDL_Surface* src = SDL_ConvertSurfaceFormat(line.get(), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) {
        Engine::Log::Error(std::string("[Text] cannot decorate a line: ") + SDL_GetError());
        return line;
    }
    const int pad = d.Pad(), w = src->w, h = src->h, W = w + 2 * pad, H = h + 2 * pad;
    // The glyphs' coverage and colours on the grown grid.
    std::vector<float> glyph(static_cast<size_t>(W) * H, 0.f);
    // Colour is kept per pixel, because pieces of one line can differ in colour.
    std::vector<uint32_t> rgb(static_cast<size_t>(W) * H, 0);
    SDL_LockSurface(src);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            // The glyphs move in by the margin on both axes, which leaves room around them for
            // outline and shadow.
            const size_t i = static_cast<size_t>(y + pad) * W + (x + pad);
            glyph[i] = static_cast<float>(row[x] >> 24) / 255.f;
            rgb[i] = row[x] & 0xFFFFFFu;
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
    // The band: the most coverage within the outline's radius (a disc, softened over the pixel past it).
    std::vector<float> band;
    if (d.HasOutline()) {
        band.assign(glyph.size(), 0.f);
        const int r = d.outlineWidth, reach = r + 1;
        struct Offset {
            int dx, dy;
            float weight, dist;
            std::ptrdiff_t step;  // dy rows and dx pixels on the grown grid
        };
        std::vector<Offset> disc;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                // Full weight within the radius, falling to zero one pixel further out. For a
                // radius of 1 the direct neighbours weigh 1 and the diagonal ones, at distance
                // 1.41, weigh 0.59. The centre is included, so the band is never weaker than the
                // glyph itself.
                const float weight = std::clamp(r + 1.f - dist, 0.f, 1.f);
                if (weight > 0) disc.push_back({dx, dy, weight, dist, static_cast<std::ptrdiff_t>(dy) * W + dx});
            }
        // Heaviest first, nearest first among equals: once the most found is
        // at least the next weight, no coverage (at most 1) times a lighter one
        // can beat it. The maximum is the same whatever the order.
        std::stable_sort(disc.begin(), disc.end(), [](const Offset& a, const Offset& b) {
            return a.weight != b.weight ? a.weight > b.weight : a.dist < b.dist;
        });
        // Which pixels have any coverage within reach (a square around them):
        // the band elsewhere is nothing. Counted along each row, then down.
        std::vector<uint16_t> across(glyph.size(), 0);
        for (int y = 0; y < H; ++y) {
            const float* row = glyph.data() + static_cast<size_t>(y) * W;
            uint16_t* out = across.data() + static_cast<size_t>(y) * W;
            int inside = 0;
            // Starts the sliding count with the first columns. The loop then adds the column
            // entering on the right and takes off the one leaving on the left, so the cost per
            // pixel does not grow with the radius.
            for (int x = 0; x < std::min(reach, W); ++x) inside += row[x] > 0;
            for (int x = 0; x < W; ++x) {
                if (x + reach < W) inside += row[x + reach] > 0;
                if (x - reach - 1 >= 0) inside -= row[x - reach - 1] > 0;
                out[x] = static_cast<uint16_t>(inside > 0);
            }
        }
        // The same sliding count downwards, one sum per column over the row flags. A sum of zero
        // means the whole square around the pixel is empty.
        std::vector<int> down(static_cast<size_t>(W), 0);
        for (int y = 0; y < std::min(reach, H); ++y)
            for (int x = 0; x < W; ++x) down[static_cast<size_t>(x)] += across[static_cast<size_t>(y) * W + x];
        for (int y = 0; y < H; ++y) {
            if (y + reach < H)
                for (int x = 0; x < W; ++x) down[static_cast<size_t>(x)] += across[static_cast<size_t>(y + reach) * W + x];
            if (y - reach - 1 >= 0)
                for (int x = 0; x < W; ++x) down[static_cast<size_t>(x)] -= across[static_cast<size_t>(y - reach - 1) * W + x];
            const bool nearTop = y < reach, nearBottom = y + reach >= H;
            for (int x = 0; x < W; ++x) {
                if (down[static_cast<size_t>(x)] == 0) continue;
                const size_t at = static_cast<size_t>(y) * W + x;
                float most = 0;
                // Near an edge an offset may point outside the grid, so each one is checked.
                // Further in, the whole disc is inside and the precomputed step can be used
                // without checks.
                if (nearTop || nearBottom || x < reach || x + reach >= W) {
                    for (const Offset& o : disc) {
                        if (o.weight <= most) break;
                        const int sx = x + o.dx, sy = y + o.dy;
                        if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                        most = std::max(most, glyph[static_cast<size_t>(sy) * W + sx] * o.weight);
                    }
                } else {
                    const float* centre = glyph.data() + at;
                    for (const Offset& o : disc) {
                        if (o.weight <= most) break;
                        most = std::max(most, centre[o.step] * o.weight);
                    }
                }
                band[at] = most;
            }
        }
    }
    // With an outline the shadow has the shape of the outlined text, otherwise that of the bare
    // glyphs.
    const std::vector<float>& shape = band.empty() ? glyph : band;  // what the shadow copies
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Engine::Log::Error(std::string("[Text] cannot decorate a line: ") + SDL_GetError());
        return line;
    }
    SDL_LockSurface(out);
    const float oa = d.outline.a / 255.f, sa = d.shadow.a / 255.f;
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < W; ++x) {
            const size_t i = static_cast<size_t>(y) * W + x;
            // Composed back to front with premultiplied colours: shadow, band, glyphs.
            float a = 0, r = 0, g = 0, b = 0;
            // Lays a colour over what is already there. The sums hold colour times alpha, so the
            // layers have to be added from the back to the front.
            auto over = [&](float alpha, float cr, float cg, float cb) {
                r = cr * alpha + r * (1 - alpha);
                g = cg * alpha + g * (1 - alpha);
                b = cb * alpha + b * (1 - alpha);
                a = alpha + a * (1 - alpha);
            };
            // A shortcut for empty pixels. It does not apply with a shadow, since the shadow's
            // coverage comes from another pixel.
            if (glyph[i] == 0 && (band.empty() || band[i] == 0) && !d.HasShadow()) {
                row[x] = 0;  // nothing of any part here
                continue;
            }
            if (d.HasShadow()) {
                // Looks back by the offset: the shadow at this pixel comes from the shape that
                // many pixels away. Sources outside the grid add nothing.
                const int sx = x - d.shadowOffset.x, sy = y - d.shadowOffset.y;
                if (sx >= 0 && sy >= 0 && sx < W && sy < H)
                    over(shape[static_cast<size_t>(sy) * W + sx] * sa, d.shadow.r / 255.f, d.shadow.g / 255.f, d.shadow.b / 255.f);
            }
            if (!band.empty()) over(band[i] * oa, d.outline.r / 255.f, d.outline.g / 255.f, d.outline.b / 255.f);
            over(glyph[i], ((rgb[i] >> 16) & 0xFF) / 255.f, ((rgb[i] >> 8) & 0xFF) / 255.f, (rgb[i] & 0xFF) / 255.f);
            // Rounded half away from zero, as lround does (the value is never negative).
            auto byte = [](float v) {
                const float scaled = std::clamp(v, 0.f, 1.f) * 255.f;
                const auto whole = static_cast<uint32_t>(scaled);
                return whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
            };
            // The surface stores plain colours, so the premultiplied sums are divided by alpha
            // again. The test for zero alpha prevents a division by zero.
            row[x] = a > 0 ? (byte(a) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a) : 0u;
        }
    }
    SDL_UnlockSurface(out);
    return {out, SDL_FreeSurface};
}

}  // namespace Engine::Text

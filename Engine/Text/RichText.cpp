/*
 * Turns label markup into styled spans plus the plain text left once tags and sprites are removed.
 * ParseRichText either wraps the whole input as one span or runs a Reader over it. The Reader
 * scans for tags, decodes the text between them and appends it in the current style, while each
 * tag it can apply changes the open-tag state that styles the text after it. A tag that cannot be
 * applied is dropped and reported by name through a process-wide set, which a mutex guards.
 */
#include "Engine/Text/RichText.h"

#include <cctype>
#include <charconv>
#include <mutex>
#include <set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"

namespace Engine::Text {

namespace {

// Guards the set returned by Warned(); take it before every use, since parsing may run on several
// threads.
std::mutex g_warnedMutex;
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

void WarnUnknownTag(const std::string& name, std::string_view tag, std::string_view markup) {
    {
        // The insert is both test and mark, so two threads meeting the same name cannot both log
        // it. The scope ends before the logging call, which then runs without the lock.
        std::lock_guard lock(g_warnedMutex);
        if (!Warned().insert(name).second) return;
    }
    Engine::Log::Warning("[Text] unknown rich-text tag <" + std::string(tag) + "> in \"" + std::string(markup) +
                         "\": not drawn");
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters for UTF-8 bytes above 127: where char is signed they would reach tolower as
    // negative values, which is undefined.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and quotes of both kinds from each end without asking that they pair up. The
// result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A size value: "85%" is a share of the label's size, "40" or "40px" pixels of it.
bool ParseSize(std::string_view v, int baseFontSize, float& scale) {
    v = Trim(v);
    bool percent = false, pixels = false;
    if (!v.empty() && v.back() == '%') {
        percent = true;
        // Both suffixes are cut off first because the number parser below must consume the whole
        // remaining value.
        v.remove_suffix(1);
    } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") {
        pixels = true;
        v.remove_suffix(2);
    }
    (void)pixels;
    float n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Trailing characters make the value invalid, as do zero and negative numbers; scale is then
    // left untouched.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
    // With a base size of 32, "85%" gives 0.85 and "40" gives 1.25. A base of zero or less is
    // replaced by 32, which avoids dividing by zero.
    scale = percent ? n / 100.f : n / static_cast<float>(baseFontSize > 0 ? baseFontSize : 32);
    return true;
}

struct Reader {
    // A view, not a copy: the caller's text must outlive Run. The finished spans own their text.
    std::string_view markup;
    int baseFontSize = 32;
    RichText out;
    TextStyle style;
    // Open colours and sizes are stacks whose last entry applies. Closing an inner red inside an
    // outer blue brings the blue back.
    std::vector<SDL_Color> colors;
    std::vector<float> sizes;
    // Counters rather than flags, so that in two nested bold tags the first closing one leaves the
    // text bold.
    int bold = 0, italic = 0;

    // Derives the style from the open tags. It must run after tags change and before a span is
    // made, because Apply alters the stacks and counters but not the style.
    void Refresh() {
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.colored = !colors.empty();
        if (style.colored) style.color = colors.back();
        style.scale = sizes.empty() ? 1.f : sizes.back();
    }

    void AddText(std::u32string_view text) {
        if (text.empty()) return;
        // Text of an equal style joins the previous span, so a dropped tag does not split the
        // text: "a", an unknown tag and "b" end as the single span "ab". A sprite is never
        // extended with text.
        if (out.spans.empty() || out.spans.back().sprite || !(out.spans.back().style == style)) {
            out.spans.emplace_back();
            out.spans.back().style = style;
        }
        out.spans.back().text += text;
    }

    // The tag's body (between '<' and '>'); false when it is no known tag.
    bool Apply(std::string_view body) {
        if (body.front() == '#') {
            SDL_Color c;
            // A bad colour is refused before anything is pushed, so a refused tag leaves the style
            // state as it was.
            if (!ParseHexColor(body, c)) return false;
            colors.push_back(c);
            return true;
        }
        const bool closing = body.front() == '/';
        if (closing) body.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && body[nameEnd] != '=' && body[nameEnd] != ' ') ++nameEnd;
        const std::string name = Lower(body.substr(0, nameEnd));
        // The name ends at '=' or a space, so the value may follow either one. For a closing tag
        // the value is ignored.
        std::string_view value = nameEnd < body.size() ? body.substr(nameEnd + 1) : std::string_view();
        if (closing) {
            // A surplus closing tag must not take the counter below zero, or the next opening tag
            // would have no effect. The stacks below are checked for the same reason.
            if (name == "b") bold = std::max(0, bold - 1);
            else if (name == "i") italic = std::max(0, italic - 1);
            else if (name == "color") { if (!colors.empty()) colors.pop_back(); }
            else if (name == "size") { if (!sizes.empty()) sizes.pop_back(); }
            else return false;
            return true;
        }
        // With a value, the tags b, i and br fall through to the last branch and count as unknown.
        if (name == "b" && value.empty()) ++bold;
        else if (name == "i" && value.empty()) ++italic;
        else if (name == "br" && value.empty()) {
            // Tags read since the last text have not reached the style yet, and the newline has to
            // carry the current one.
            Refresh();
            AddText(U"\n");
        } else if (name == "color") {
            SDL_Color c;
            if (!ParseHexColor(Trim(value), c)) return false;
            colors.push_back(c);
        } else if (name == "size") {
            float scale = 1;
            if (!ParseSize(value, baseFontSize, scale)) return false;
            sizes.push_back(scale);
        } else if (name == "sprite") {
            // The separator is passed along, so "sprite=3" arrives as "=3" and yields an empty key
            // with the value 3.
            return AddSprite(body.substr(nameEnd));
        } else {
            return false;
        }
        return true;
    }

    // Attributes of a sprite tag: "=N" (index), name=…, index=…, color=…, a quoted asset name.
    bool AddSprite(std::string_view attrs) {
        Refresh();
        RichSpan s;
        s.style = style;
        s.sprite = true;
        size_t i = 0;
        bool named = false;
        while (i < attrs.size()) {
            while (i < attrs.size() && attrs[i] == ' ') ++i;
            size_t end = i;
            bool quoted = false;
            // A space inside double quotes does not end the token, so a quoted name may contain
            // spaces.
            while (end < attrs.size() && (quoted || attrs[end] != ' ')) {
                if (attrs[end] == '"') quoted = !quoted;
                ++end;
            }
            std::string_view token = attrs.substr(i, end - i);
            i = end;
            if (token.empty()) continue;
            const size_t eq = token.find('=');
            const std::string key = Lower(eq == std::string_view::npos ? token : token.substr(0, eq));
            std::string_view v = eq == std::string_view::npos ? std::string_view() : Trim(token.substr(eq + 1));
            if (key.empty() || key == "index") {
                // "<sprite=3>" or index=3; a quoted asset name ("<sprite=\"Icons\" name=…>") names no index.
                int n = -1;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                if (ec == std::errc() && p == v.data() + v.size() && n >= 0) {
                    s.spriteIndex = n;
                    named = true;
                } else if (!key.empty()) {
                    // An explicit index that is no whole number of zero or more refuses the tag;
                    // with an empty key the value is skipped instead.
                    return false;
                }
            } else if (key == "name") {
                if (v.empty()) return false;
                s.spriteName = std::string(v);
                named = true;
            } else if (key == "color") {
                if (!ParseHexColor(v, s.spriteColor)) return false;
                s.spriteTinted = true;
            } else if (key != "tint" && key != "anim") {
                return false;
            }
        }
        // A sprite needs a name or an index. The span is added after this check, so a refused tag
        // leaves none behind.
        if (!named) return false;
        out.spans.push_back(std::move(s));
        return true;
    }

    void Run() {
        size_t i = 0, textStart = 0;
        auto flush = [&](size_t end) {
            if (end > textStart) {
                Refresh();
                // Runs are cut at ASCII bracket characters, which never occur inside a multi-byte
                // UTF-8 sequence, so no character is split.
                AddText(Engine::Utf8::Decode(markup.substr(textStart, end - textStart)));
            }
        };
        while (i < markup.size()) {
            if (markup[i] != '<' || i + 1 >= markup.size()) {
                ++i;
                continue;
            }
            const char first = markup[i + 1];
            if (!(first == '/' || first == '#' || std::isalpha(static_cast<unsigned char>(first)))) {
                ++i;
                continue;
            }
            const size_t close = markup.find('>', i + 1);
            const size_t reopen = markup.find('<', i + 1);
            // A second '<' before the '>' means the first one opened nothing: it stays text and
            // the scan goes on to the next. A slash with nothing after it is also text.
            if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close) ||
                (first == '/' && close == i + 2)) {
                ++i;
                continue;
            }
            // Text before the tag is added first, while the style state is still the one it was
            // written under.
            flush(i);
            const std::string_view body = markup.substr(i + 1, close - i - 1);
            if (!Apply(body)) {
                // A closing tag warns as the tag it closes.
                const size_t from = body.front() == '/' ? 1 : 0;
                size_t n = from;
                while (n < body.size() && body[n] != '=' && body[n] != ' ') ++n;
                WarnUnknownTag(Lower(body.substr(from, n - from)), body, markup);
            }
            i = close + 1;
            // The next run starts after the '>', whether or not the tag was applied; that is what
            // keeps unknown tags from being drawn.
            textStart = i;
        }
        flush(markup.size());
        // Built from the finished spans, so line breaks made by br are included and sprites are
        // not.
        for (const auto& s : out.spans)
            if (!s.sprite) out.plain += Engine::Utf8::Encode(s.text);
    }
};

}  // namespace

bool ParseHexColor(std::string_view text, SDL_Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts opaque, so the six-digit form needs no case of its own.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < text.size(); k += 2) {
        const int hi = HexDigit(text[k]), lo = HexDigit(text[k + 1]);
        if (hi < 0 || lo < 0) return false;
        // Each digit pair gives one byte: "FF8000" becomes 255, 128, 0 with alpha 255. The result
        // is written after all digits have passed, so a failure leaves out unchanged.
        bytes[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = SDL_Color{bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

RichText ParseRichText(std::string_view markup, bool rich, int baseFontSize) {
    if (!rich) {
        RichText r;
        r.plain = std::string(markup);
        // Empty markup yields no span, the same as on the rich path.
        if (!markup.empty()) {
            r.spans.emplace_back();
            r.spans.back().text = Engine::Utf8::Decode(markup);
        }
        return r;
    }
    Reader reader;
    reader.markup = markup;
    reader.baseFontSize = baseFontSize;
    reader.Run();
    // A member is not moved on return by itself; without the explicit move all spans would be
    // copied.
    return std::move(reader.out);
}

void ResetRichTextWarnings() {
    std::lock_guard lock(g_warnedMutex);
    Warned().clear();
}

}  // namespace Engine::Text

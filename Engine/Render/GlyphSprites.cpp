/*
 * Turns a sprite address into a region of an atlas page filled with pictures drawn from a font.
 * Resolve maps the address to UTF-8 text and a size class, Find looks that pair up in the atlas of
 * the class, and on a miss BuildPage reads a kept page file or composes a new page and queues it
 * for writing. These steps share one State, filled by Load on first use and replaced whole by
 * Reset, while the cache folder lives outside it. State has no lock, so calls must not overlap
 * between threads. ComposeFigure and BuildFigure stand apart: they take only the figure layout
 * from State and get their sprites through Sprite::Load.
 */
#include "Engine/Render/GlyphSprites.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/PackedPixels.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"

namespace Engine::GlyphSprites {

namespace {

// Resolve tests for this only after searching the table, so a table entry wins even if its own
// name starts with the prefix.
constexpr const char* kPrefix = "Glyphs/";
// Used only when the settings list no path at all. FontPath does not check that it exists;
// BuildPage does.
constexpr const char* kDebianFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The font's one bitmap strike; other sizes are scaled from it.
constexpr int kDefaultPointSize = 109;
// Space around each picture so a filtered edge never picks up a neighbour.
constexpr int kPadding = 1;

// Each default stands unless the table's "figure" entry gives a well-formed value for its key.
// Offsets are in body heights: under a body 2 units tall, the hat's 0.42 becomes 0.84 units.
struct FigureLayout {
    Vector2 hatOffset{0, 0.42f};
    float hatScale = 0.6f;
    Vector2 handOffset{0.36f, -0.12f};
    float handScale = 0.45f;
};

// Regions cut from one page share its ownership, so the page lives at least as long as one of
// them. A null page records that the glyph was tried and is not in the font.
struct Region {
    std::shared_ptr<TextureAtlasPage> page;
    SDL_Rect rect{};
};

struct State {
    bool loaded = false;
    std::vector<int> sizeClasses{32, 64, 128};
    int defaultSize = 64;
    std::vector<std::pair<std::string, Glyph>> table;  // table order
    // Holds positions in the table, not pointers, so the entries stay right when the vector grows.
    std::unordered_map<std::string, size_t> index;
    FigureLayout figure;
    std::vector<std::string> fontPaths;
    int pointSize = kDefaultPointSize;
    std::string fontOverride;
    // Per size class: the glyphs drawn so far (text → region); a glyph the font lacks maps to no page.
    std::map<int, std::unordered_map<std::string, Region>> atlases;
    // Counts composed pages only; a page read from the cache leaves it alone. Find also reads zero
    // here as "the table's glyphs may still be needed at this size".
    std::map<int, int> builds;
    int cacheReads = 0;
    // Keys already warned about: "ttf", "font:" plus the path, or "glyph:" plus the text.
    std::set<std::string> warned;
    // Once set, Find returns before it looks at an atlas. Only a Reset, which SetFontPath
    // includes, clears it.
    bool fontMissing = false;
};

// Built on the first call, so it does not depend on the start-up order of other globals. Reset
// assigns to this same object: a State reference stays valid, but references into its containers
// do not.
State& S() {
    static State s;
    return s;
}

// Where composed pages are kept between runs; empty keeps none. Outlives Reset
// (the executable sets it once for its save folder).
std::string& CacheFolder() {
    static std::string folder;
    return folder;
}

// Does not check its input; FromHex has already refused zero, surrogates and values above
// 0x10FFFF. Example: 0x1F3A0 takes the last branch and gives the bytes F0 9F 8E A0.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One malformed byte discards the whole result, so callers see an empty list both for bad text and
// for empty text, and treat the two alike.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The top bits of the lead byte give the length: 0xF0 >> 3 is 30, so four bytes. A
        // continuation byte such as 0x9F matches no pattern and gives 0, which is refused below.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return {};
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) return {};
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// "1F9D1-200D-1F680" (or space separated) → UTF-8; nothing when it is not hex code points.
std::optional<std::string> FromHex(const std::string& text) {
    std::string out;
    size_t i = 0;
    int count = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("- ", i);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(i, end - i);
        // The digit test and the limit of six digits also keep stoul from throwing. An empty part
        // comes from a doubled or leading separator.
        if (part.empty() || part.size() > 6 || !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) return std::nullopt;
        unsigned long cp = std::stoul(part, nullptr, 16);
        // A zero would end the text early where RenderGlyph passes it on as a C string, and
        // surrogates have no valid UTF-8 form.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        AppendUtf8(out, static_cast<char32_t>(cp));
        ++count;
        // After the last part this lands beyond the end and stops the loop. One trailing separator
        // is accepted: in "1F3A0-" it lands exactly on the size.
        i = end + 1;
    }
    // A glyph is one picture: a short sequence at most.
    if (count == 0 || count > 10) return std::nullopt;
    return out;
}

// A table value is either hex code points or the glyph itself as text.
std::optional<std::string> GlyphText(const std::string& value) {
    // Hex is tried first, so text made only of hex digits is never taken literally: "12" means the
    // code point 0x12, not the two digits.
    if (auto hex = FromHex(value)) return hex;
    auto cps = DecodeUtf8(value);
    if (cps.empty() || cps.size() > 10) return std::nullopt;
    return value;
}

// The flag only decides whether an absent file is logged; a file that is present but malformed is
// logged either way. The ordered type keeps the members in file order, from which the table gets
// its order.
std::optional<nlohmann::ordered_json> ReadJson(const std::string& relative, bool required) {
    std::string path = Paths::Data(relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) Log::Warning("[Pictures] no picture table at " + path + ": every sprite is drawn procedurally");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[Pictures] " + path + " is not a JSON object: ignored");
        return std::nullopt;
    }
    return doc;
}

void Load() {
    State& s = S();
    if (s.loaded) return;
    // Set before anything is read, because SizeClassOf is called further down and itself calls
    // Load; set at the end, the two would recurse without stopping. It also means that a failed
    // load is not tried again until Reset.
    s.loaded = true;
    if (auto settings = ReadJson("Pictures/Settings.json", false)) {
        if (auto it = settings->find("fontPaths"); it != settings->end() && it->is_array())
            for (auto& p : *it)
                if (p.is_string()) s.fontPaths.push_back(p.get<std::string>());
        if (auto it = settings->find("pointSize"); it != settings->end() && it->is_number_integer() &&
                                                   it->get<int>() > 0 && it->get<int>() <= 512)
            s.pointSize = it->get<int>();
    }
    auto doc = ReadJson("Pictures/Glyphs.json", true);
    // The defaults stay in force here: the table is empty, but addresses that spell out code
    // points still resolve.
    if (!doc) return;
    if (auto it = doc->find("sizeClasses"); it != doc->end() && it->is_array()) {
        std::vector<int> sizes;
        for (auto& v : *it)
            if (v.is_number_integer() && v.get<int>() >= 8 && v.get<int>() <= 256) sizes.push_back(v.get<int>());
        // SizeClassOf takes the first class that fits and falls back on the last one, so the list
        // must be ascending. It is replaced only by a non-empty list, which keeps back() valid
        // there.
        std::sort(sizes.begin(), sizes.end());
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        if (!sizes.empty()) s.sizeClasses = sizes;
        else Log::Error("[Pictures] Glyphs.json: sizeClasses holds no size from 8 to 256: using 32, 64, 128");
    }
    if (auto it = doc->find("defaultSize"); it != doc->end() && it->is_number_integer())
        s.defaultSize = it->get<int>();
    // Must come after the size classes are settled, and runs even when the key is absent: with
    // classes 32 and 48, the built-in 64 becomes 48.
    s.defaultSize = SizeClassOf(s.defaultSize);
    if (auto it = doc->find("figure"); it != doc->end() && it->is_object()) {
        // Both helpers leave the default in place when the key is absent or has the wrong form;
        // num also refuses zero and negative scales, while offsets may be negative.
        auto vec = [&](const char* key, Vector2& out) {
            auto v = it->find(key);
            if (v != it->end() && v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        };
        auto num = [&](const char* key, float& out) {
            auto v = it->find(key);
            if (v != it->end() && v->is_number() && v->get<float>() > 0) out = v->get<float>();
        };
        vec("hatOffset", s.figure.hatOffset);
        num("hatScale", s.figure.hatScale);
        vec("handOffset", s.figure.handOffset);
        num("handScale", s.figure.handScale);
    }
    auto pictures = doc->find("pictures");
    if (pictures == doc->end() || !pictures->is_object()) {
        Log::Error("[Pictures] Glyphs.json has no \"pictures\" object");
        return;
    }
    for (auto& [address, value] : pictures->items()) {
        Glyph g;
        g.size = s.defaultSize;
        std::string text;
        // A value of another shape leaves the text empty, which GlyphText refuses, so the entry is
        // logged and skipped like one with a bad glyph.
        if (value.is_string()) text = value.get<std::string>();
        else if (value.is_object() && value.contains("glyph") && value["glyph"].is_string()) {
            text = value["glyph"].get<std::string>();
            if (value.contains("size") && value["size"].is_number_integer()) g.size = SizeClassOf(value["size"].get<int>());
        }
        auto glyph = GlyphText(text);
        if (!glyph) {
            Log::Error("[Pictures] Glyphs.json: \"" + address + "\" names no glyph: drawn procedurally");
            continue;
        }
        g.text = *glyph;
        // An address met again takes the new glyph but keeps its old place, so positions already
        // in the index hold.
        if (s.index.count(address)) s.table[s.index[address]].second = g;
        else {
            s.index[address] = s.table.size();
            s.table.emplace_back(address, g);
        }
    }
}

// The reverse of FromHex, used to name glyphs in log lines. A dash, at most six digits and the
// terminator fit the buffer.
std::string Hex(const std::string& text) {
    std::string out;
    char buf[12];
    for (char32_t c : DecodeUtf8(text)) {
        std::snprintf(buf, sizeof buf, "%s%X", out.empty() ? "" : "-", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Unicode's joiner, variation selectors, enclosing keycap, skin tones and tag characters. They act
// on their neighbours, so RenderGlyph does not demand that the font provide them on their own.
bool IsJoinerOrModifier(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Area-averaged, alpha-weighted downscale of an ARGB8888 picture into the rectangle of dst.
void Resample(SDL_Surface* src, SDL_Surface* dst, SDL_Rect to) {
    // Source pixels per target pixel. From 128 to 64 wide this is 2, so target column 3 averages
    // source columns 6 and 7. Both surfaces must be ARGB8888 and the rectangle must lie inside
    // dst, since nothing is clipped.
    const float sx = static_cast<float>(src->w) / to.w, sy = static_cast<float>(src->h) / to.h;
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < to.h; ++y) {
        // The span is widened to whole rows, so neighbours can share one: at sy 1.5, target rows 0
        // and 1 both read source row 1. The y0 + 1 keeps at least one row when the picture is
        // enlarged.
        int y0 = static_cast<int>(std::floor(y * sy)), y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * sy)));
        y1 = std::min(y1, src->h);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (to.y + y) * dst->pitch) + to.x;
        for (int x = 0; x < to.w; ++x) {
            int x0 = static_cast<int>(std::floor(x * sx)), x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * sx)));
            x1 = std::min(x1, src->w);
            // Colour is summed weighted by alpha and later divided by the alpha sum, so
            // transparent pixels do not darken an edge. One opaque red and one clear black pixel
            // give alpha 128 and still full red, not half red.
            double a = 0, r = 0, g = 0, b = 0;
            int n = 0;
            for (int yy = y0; yy < y1; ++yy) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + yy * src->pitch);
                for (int xx = x0; xx < x1; ++xx, ++n) {
                    Uint32 p = row[xx];
                    double pa = (p >> 24) & 0xFF;
                    a += pa;
                    r += pa * ((p >> 16) & 0xFF);
                    g += pa * ((p >> 8) & 0xFF);
                    b += pa * (p & 0xFF);
                }
            }
            // A fully clear area has no alpha to divide by, so it is written as zero.
            if (n == 0 || a <= 0) {
                out[x] = 0;
                continue;
            }
            auto byte = [](double v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
            out[x] = (byte(a / n) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
}

// The glyph as a picture in full colour, or nothing when the font lacks it.
SDL_Surface* RenderGlyph(TTF_Font* font, const std::string& text) {
    // The caller owns the returned surface and must free it.
    auto cps = DecodeUtf8(text);
    if (cps.empty()) return nullptr;
    // Checked before drawing, as a font may otherwise answer an unknown code point with its
    // placeholder picture. One unknown part refuses the whole sequence.
    for (char32_t c : cps)
        if (!IsJoinerOrModifier(c) && !TTF_GlyphIsProvided32(font, c)) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    // One code point renders as a glyph; a sequence (skin tone, joiner) must be shaped whole.
    SDL_Surface* raw = cps.size() == 1 ? TTF_RenderGlyph32_Blended(font, cps[0], white)
                                       : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!raw) return nullptr;
    // Resample reads pixels as 32-bit ARGB words, whatever format the font library returned.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (argb && (argb->w <= 0 || argb->h <= 0)) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    return argb;
}

void WarnOnce(const std::string& key, const std::string& text) {
    if (S().warned.insert(key).second) Log::Warning(text);
}

// ---- the page cache ------------------------------------------------------------------
// A composed page is kept in the cache folder under a name made of everything
// its pixels depend on: the font file (path, size, modification time), the
// point size, the size class, the padding and the glyphs in page order. A
// font or table that changed names another file, so a stale page is never read.
//
// File: "BFGLYPH1", then little-endian u32 width, height, picture count and
// missing count; per picture u32 text length, the text, i32 x, y, w, h of its
// region; per glyph the font lacks u32 length and text; then the page's
// ARGB8888 pixels (width × height × 4 bytes) in the save's LZ4 block array.
constexpr char kCacheMagic[8] = {'B', 'F', 'G', 'L', 'Y', 'P', 'H', '1'};
// Bounds the sizes a file header may claim before they are used to check regions and unpack
// pixels.
constexpr int kMaxPageSide = 8192;

// What EncodePage writes beside the pixels and DecodePage reads back. The two lists together cover
// the glyphs asked for, each once.
struct CachedPage {
    std::vector<std::pair<std::string, SDL_Rect>> pictures;
    std::vector<std::string> missing;
};

// An empty result means "do not cache": ReadCachedPage and KeepPage both return at once on it.
// That happens without a cache folder, or when the font's size or time cannot be read.
std::string CachePathFor(int size, const std::vector<std::string>& texts, const std::string& fontPath) {
    const std::string& folder = CacheFolder();
    if (folder.empty()) return {};
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(fontPath, ec);
    if (ec) return {};
    const auto stamp = std::filesystem::last_write_time(fontPath, ec);
    if (ec) return {};
    RenderDetail::Digest d;
    auto addText = [&d](const std::string& t) {
        // The length goes in first because the last word is padded with zeros; without it, a text
        // and the same text followed by zero bytes would mix the same words.
        d.Add(t.size());
        for (size_t at = 0; at < t.size(); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, t.data() + at, std::min<size_t>(8, t.size() - at));
            d.Mix(word);
        }
    };
    // Changing the format's magic therefore also changes the file names, so pages of the old
    // format are not looked up.
    addText(std::string(kCacheMagic, sizeof kCacheMagic));
    addText(fontPath);
    d.Add(static_cast<uint64_t>(bytes));
    d.Add(static_cast<int64_t>(stamp.time_since_epoch().count()));
    d.Add(S().pointSize);
    d.Add(size);
    d.Add(kPadding);
    d.Add(texts.size());
    // Order counts. Find puts the glyph asked for first, so a run that starts with another glyph
    // of the same table looks for another file.
    for (const auto& t : texts) addText(t);
    // Size classes have at most three digits, so the longest name takes 34 bytes with its
    // terminator.
    char name[48];
    std::snprintf(name, sizeof name, "glyphs-%d-%016llx.atlas", size, static_cast<unsigned long long>(d.value));
    return (std::filesystem::path(folder) / name).string();
}

// Low byte first whatever the machine: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// Reads the cache file front to back. It keeps a reference, so the string must outlive it. Nothing
// sets ok back to true, so a caller can read several values and test once.
struct Reader {
    const std::string& in;
    size_t at = 0;
    bool ok = true;
    uint32_t U32() {
        if (at + 4 > in.size()) { ok = false; return 0; }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
        at += 4;
        return v;
    }
    std::string Text() {
        const uint32_t n = U32();
        // GlyphText and FromHex allow ten code points, at most 40 bytes, so a real glyph text
        // stays within 64.
        if (!ok || n > 64 || at + n > in.size()) { ok = false; return {}; }
        std::string t = in.substr(at, n);
        at += n;
        return t;
    }
};

std::string EncodePage(SDL_Surface* page, const CachedPage& layout) {
    std::string out(kCacheMagic, sizeof kCacheMagic);
    PutU32(out, static_cast<uint32_t>(page->w));
    PutU32(out, static_cast<uint32_t>(page->h));
    PutU32(out, static_cast<uint32_t>(layout.pictures.size()));
    PutU32(out, static_cast<uint32_t>(layout.missing.size()));
    for (const auto& [text, r] : layout.pictures) {
        PutU32(out, static_cast<uint32_t>(text.size()));
        out += text;
        for (int v : {r.x, r.y, r.w, r.h}) PutU32(out, static_cast<uint32_t>(v));
    }
    for (const auto& text : layout.missing) {
        PutU32(out, static_cast<uint32_t>(text.size()));
        out += text;
    }
    // The pixels come last and carry no length of their own: DecodePage hands everything after the
    // last text to Unpack.
    auto packed = PackedPixels::Pack(page);
    out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    return out;
}

// The page of the cache file, checked against the glyphs asked for; null
// (with `why` told) when the file is not a sound page of exactly those glyphs.
SDL_Surface* DecodePage(const std::string& in, const std::vector<std::string>& texts, CachedPage& layout, std::string& why) {
    if (in.size() < sizeof kCacheMagic || in.compare(0, sizeof kCacheMagic, kCacheMagic, sizeof kCacheMagic) != 0) {
        why = "not a page file";
        return nullptr;
    }
    Reader r{in, sizeof kCacheMagic};
    // Declarators are evaluated left to right, so these reads follow the order in which EncodePage
    // wrote the values.
    const uint32_t w = r.U32(), h = r.U32(), count = r.U32(), missing = r.U32();
    // The counts must add up to the number of glyphs asked for. As the loops below refuse
    // strangers and repeats, a page that passes holds exactly that set; this relies on texts
    // having no duplicates, which Find ensures.
    if (!r.ok || w == 0 || h == 0 || w > kMaxPageSide || h > kMaxPageSide || count + missing != texts.size()) {
        why = "its header does not fit the glyphs";
        return nullptr;
    }
    std::set<std::string> wanted(texts.begin(), texts.end()), seen;
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        std::string text = r.Text();
        // A braced list is evaluated left to right, so x, y, w and h are read in file order.
        // Function arguments would not promise that.
        SDL_Rect rect{static_cast<int>(r.U32()), static_cast<int>(r.U32()), static_cast<int>(r.U32()), static_cast<int>(r.U32())};
        const bool inside = rect.x >= 0 && rect.y >= 0 && rect.w > 0 && rect.h > 0 && rect.x + rect.w <= static_cast<int>(w) &&
                            rect.y + rect.h <= static_cast<int>(h);
        if (!r.ok || !inside || !wanted.count(text) || !seen.insert(text).second) {
            why = "a region is outside the page or names another glyph";
            return nullptr;
        }
        layout.pictures.emplace_back(std::move(text), rect);
    }
    for (uint32_t i = 0; i < missing && r.ok; ++i) {
        std::string text = r.Text();
        if (!r.ok || !wanted.count(text) || !seen.insert(text).second) {
            why = "a missing glyph names another glyph";
            return nullptr;
        }
        layout.missing.push_back(std::move(text));
    }
    if (!r.ok) {
        why = "it ends early";
        return nullptr;
    }
    return PackedPixels::Unpack(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(in.data()) + r.at, in.size() - r.at),
                                w, h, why);
}

// The page read from the cache into the atlas; false when there is none to read.
bool ReadCachedPage(int size, const std::vector<std::string>& texts, const std::string& cachePath) {
    if (cachePath.empty()) return false;
    std::error_code ec;
    // No file yet is the ordinary case of a first run, so it is not logged.
    if (!std::filesystem::is_regular_file(cachePath, ec)) return false;
    auto file = Storage::ReadFile(cachePath);
    CachedPage layout;
    std::string why = file.error;
    // The layout is collected apart from the atlas, so a file refused halfway leaves no regions
    // behind and BuildPage starts clean.
    SDL_Surface* page = file ? DecodePage(file.contents, texts, layout, why) : nullptr;
    if (!page) {
        // Composed again below, and the file written over.
        Log::Warning("[Pictures] the kept atlas page " + cachePath + " cannot be used (" + why + "): composed again");
        return false;
    }
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_BLEND);
    State& s = S();
    auto& atlas = s.atlases[size];
    auto shared = std::make_shared<TextureAtlasPage>(page);
    for (const auto& [text, rect] : layout.pictures) atlas[text] = Region{shared, rect};
    for (const auto& text : layout.missing) {
        WarnOnce("glyph:" + text, "[Pictures] the emoji font has no glyph " + Hex(text) + ": its sprites are drawn procedurally");
        atlas[text] = Region{};
    }
    ++s.cacheReads;
    Log::Info("[Pictures] atlas page of " + std::to_string(layout.pictures.size()) + " glyphs at " + std::to_string(size) +
              " px read from " + cachePath);
    return true;
}

// The page is encoded before Write is called, so the queued work needs neither the surface nor the
// layout. The callback copies the path because it may run after this function has returned.
// Failures are only logged, as the page in memory does not depend on the file.
void KeepPage(const std::string& cachePath, SDL_Surface* page, const CachedPage& layout) {
    if (cachePath.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path(), ec);
    if (ec) {
        Log::Warning("[Pictures] cannot make the atlas cache folder for " + cachePath + ": " + ec.message());
        return;
    }
    // Off the main thread in the game; a page that does not land is composed again next time.
    Storage::WriteQueue::Write(cachePath, EncodePage(page, layout), [cachePath](const Storage::WriteResult& r) {
        if (!r) Log::Warning("[Pictures] the atlas page could not be kept at " + cachePath + ": " + r.error);
    });
}

// Composes one atlas page of the size class holding the given glyphs (or reads it from the cache).
void BuildPage(int size, const std::vector<std::string>& texts) {
    State& s = S();
    auto& atlas = s.atlases[size];
    if (texts.empty()) return;
    std::string path = FontPath();
    const std::string cachePath = CachePathFor(size, texts, path);
    // Comes before the font library is started, so a kept page needs no opened font. The font file
    // must still exist, since its size and time are part of the page's name.
    if (ReadCachedPage(size, texts, cachePath)) return;
    CachedPage layout;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        WarnOnce("ttf", std::string("[Pictures] the font library does not start: ") + TTF_GetError() +
                            "; pictures are drawn procedurally");
        s.fontMissing = true;
        return;
    }
    TTF_Font* font = nullptr;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) font = TTF_OpenFont(path.c_str(), s.pointSize);
    if (!font) {
        WarnOnce("font:" + path, "[Pictures] no emoji font at " + (path.empty() ? std::string("(none)") : path) +
                                     ": the park's pictures are drawn procedurally");
        s.fontMissing = true;
        return;
    }
    std::vector<std::pair<std::string, SDL_Surface*>> pictures;
    for (const auto& text : texts) {
        SDL_Surface* pic = RenderGlyph(font, text);
        if (!pic) {
            WarnOnce("glyph:" + text, "[Pictures] the emoji font has no glyph " + Hex(text) +
                                          ": its sprites are drawn procedurally");
            // An entry without a page stops Find from asking for this glyph again, and the missing
            // list carries the same knowledge into the cache file.
            atlas[text] = Region{};
            layout.missing.push_back(text);
            continue;
        }
        pictures.emplace_back(text, pic);
    }
    TTF_CloseFont(font);
    // With nothing to draw, no page is made, counted or kept; the glyphs were already marked as
    // lacking.
    if (pictures.empty()) return;
    const int pitch = size + 2 * kPadding;
    // A near-square grid. Ten glyphs at size 64 have a pitch of 66, 4 columns and (10 + 3) / 4 = 3
    // rows, so the page is 264 x 198.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pictures.size()))));
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, columns * pitch, rows * pitch, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) {
        Log::Error(std::string("[Pictures] cannot make an atlas page: ") + SDL_GetError());
        for (auto& [text, pic] : pictures) SDL_FreeSurface(pic);
        return;
    }
    SDL_FillRect(page, nullptr, 0);
    SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_BLEND);
    auto shared = std::make_shared<TextureAtlasPage>(page);
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto& [text, pic] = pictures[i];
        // Fit the picture in its cell, keeping its shape, centred.
        float k = std::min(static_cast<float>(size) / pic->w, static_cast<float>(size) / pic->h);
        // A 136 x 128 picture at size 64 has k of about 0.47 and becomes 64 x 60, placed 2 pixels
        // below the top of its cell. The minimum of 1 keeps a very thin picture from vanishing.
        int w = std::max(1, static_cast<int>(std::lround(pic->w * k)));
        int h = std::max(1, static_cast<int>(std::lround(pic->h * k)));
        // With 4 columns and a pitch of 66, picture 5 falls in column 1, row 1, and its cell
        // starts at 67, 67 inside the padding.
        int cx = static_cast<int>(i % columns) * pitch + kPadding, cy = static_cast<int>(i / columns) * pitch + kPadding;
        SDL_Rect to{cx + (size - w) / 2, cy + (size - h) / 2, w, h};
        Resample(pic, page, to);
        SDL_FreeSurface(pic);
        atlas[text] = Region{shared, to};
        layout.pictures.emplace_back(text, to);
    }
    ++s.builds[size];
    KeepPage(cachePath, page, layout);
    Log::Info("[Pictures] atlas page of " + std::to_string(pictures.size()) + " glyphs at " + std::to_string(size) +
              " px (" + std::to_string(page->w) + "x" + std::to_string(page->h) + ")");
}

}  // namespace

// With classes 32, 64 and 128, 65 gives 128, anything above 128 also gives 128, and zero or less
// gives 32.
int SizeClassOf(int pixels) {
    Load();
    const auto& sizes = S().sizeClasses;
    for (int c : sizes)
        if (pixels <= c) return c;
    return sizes.back();
}

std::vector<int> SizeClasses() {
    Load();
    return S().sizeClasses;
}

std::optional<Glyph> Resolve(const std::string& address) {
    Load();
    State& s = S();
    if (auto it = s.index.find(address); it != s.index.end()) return s.table[it->second].second;
    if (address.rfind(kPrefix, 0) != 0) return std::nullopt;
    std::string rest = address.substr(std::char_traits<char>::length(kPrefix));
    Glyph g;
    g.size = s.defaultSize;
    // The size is optional and rounded up to a class: with the default classes, "Glyphs/1F3A0@50"
    // is drawn from the 64 pixel page.
    if (size_t at = rest.find('@'); at != std::string::npos) {
        std::string px = rest.substr(at + 1);
        rest = rest.substr(0, at);
        // At most four digits, so stoi cannot overflow; a sign or an empty size makes the address
        // no glyph.
        if (px.empty() || px.size() > 4 || !std::all_of(px.begin(), px.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return std::nullopt;
        g.size = SizeClassOf(std::stoi(px));
    }
    // Only hex is accepted here, unlike in the table, where the glyph itself may stand as text.
    auto text = FromHex(rest);
    if (!text) return std::nullopt;
    g.text = *text;
    return g;
}

std::vector<std::string> TableAddresses() {
    Load();
    std::vector<std::string> out;
    for (auto& [address, glyph] : S().table) out.push_back(address);
    return out;
}

std::shared_ptr<Sprite> Find(const std::string& address) {
    auto glyph = Resolve(address);
    if (!glyph) return nullptr;
    State& s = S();
    if (s.fontMissing) return nullptr;
    // BuildPage fills this same map through its own reference, so the reference stays good, but
    // the iterator must be looked up again afterwards.
    auto& atlas = s.atlases[glyph->size];
    auto it = atlas.find(glyph->text);
    if (it == atlas.end()) {
        // The first glyph of a size class builds its page with every glyph of the table at that
        // size, so the park's pictures share one page; a glyph named later gets a page of its own.
        std::vector<std::string> texts;
        std::set<std::string> seen;
        // Leaves out glyphs already in the atlas, those known to be lacking included, and repeats,
        // since several addresses may name one glyph.
        auto add = [&](const std::string& t) {
            if (!atlas.count(t) && seen.insert(t).second) texts.push_back(t);
        };
        add(glyph->text);
        // After a page read from the cache the count is still zero, so the table is walked again
        // on a later miss; add then drops what the atlas already holds.
        if (s.builds[glyph->size] == 0)
            for (auto& [a, g] : s.table)
                if (g.size == glyph->size) add(g.text);
        BuildPage(glyph->size, texts);
        if (s.fontMissing) return nullptr;
        it = atlas.find(glyph->text);
        // Still absent when the page surface could not be made. As no entry was stored, the next
        // Find tries again.
        if (it == atlas.end()) return nullptr;
    }
    const Region& region = it->second;
    if (!region.page) return nullptr;
    return Sprite::FromAtlas(address, region.page, region.rect.x, region.rect.y, region.rect.w, region.rect.h,
                             static_cast<float>(glyph->size));
}

std::string FontPath() {
    Load();
    State& s = S();
    if (!s.fontOverride.empty()) return s.fontOverride;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("BUSTLEFIELD_EMOJI_FONT"); env && *env) return env;
    std::error_code ec;
    for (const auto& p : s.fontPaths)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    // When none of the listed paths exists, the first is returned all the same, so BuildPage's
    // warning can name it.
    return s.fontPaths.empty() ? kDebianFont : s.fontPaths.front();
}

// The order matters: Reset clears the override too, so the new path has to be stored after it.
void SetFontPath(const std::string& path) {
    Reset();
    S().fontOverride = path;
}

// Takes an exact class and does not round: with the default classes, 50 answers 0.
int AtlasBuilds(int sizeClass) {
    auto& b = S().builds;
    auto it = b.find(sizeClass);
    return it == b.end() ? 0 : it->second;
}

int AtlasCacheReads() { return S().cacheReads; }

// Pages already in memory stay as they are; the folder is looked at when the next page is built.
void SetCacheFolder(const std::string& folder) { CacheFolder() = folder; }
const std::string& CacheFolderInUse() { return CacheFolder(); }

int AtlasBuildsTotal() {
    int n = 0;
    for (auto& [size, count] : S().builds) n += count;
    return n;
}

void Reset() { S() = State{}; }

std::vector<FigureLayer> ComposeFigure(const std::string& bodyAddress, const std::string& hatAddress,
                                       const std::string& handAddress) {
    Load();
    const FigureLayout& f = S().figure;
    std::vector<FigureLayer> layers;
    // Without a body there is no figure, even if a hat or hand object is named.
    if (bodyAddress.empty()) return layers;
    layers.push_back({"Body", Sprite::Load(bodyAddress), {0, 0}, 1, 0});
    // The hand object sits beside the body, the hat on top of both.
    if (!handAddress.empty()) layers.push_back({"Hand", Sprite::Load(handAddress), f.handOffset, f.handScale, 1});
    if (!hatAddress.empty()) layers.push_back({"Hat", Sprite::Load(hatAddress), f.hatOffset, f.hatScale, 2});
    return layers;
}

std::vector<GameObject*> BuildFigure(Transform* parent, const std::vector<FigureLayer>& layers,
                                     const std::string& sortingLayer, int sortingOrder) {
    std::vector<GameObject*> out;
    // Stays 1 when there is no body layer or its sprite is null, so the offsets then count as
    // plain local units.
    float bodyHeight = 1;
    for (auto& l : layers)
        if (l.role == "Body" && l.sprite) bodyHeight = l.sprite->size().y;
    for (auto& l : layers) {
        GameObject* go = GameObject::Create(l.role, parent);
        // For a body 2 units tall, the default hand offset of 0.36, -0.12 becomes 0.72, -0.24.
        go->transform()->SetLocalPosition(Vector3(l.offset.x * bodyHeight, l.offset.y * bodyHeight, 0));
        // Not multiplied by the body height: the scale applies to the layer's own sprite.
        go->transform()->SetLocalScale(Vector3(l.scale, l.scale, 1));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(l.sprite);
        r->SetSortingLayerName(sortingLayer);
        // A figure with all three layers placed at 10 uses orders 10, 11 and 12, so figures that
        // must not interleave need starting orders at least 3 apart.
        r->SetSortingOrder(sortingOrder + l.order);
        out.push_back(go);
    }
    return out;
}

}  // namespace Engine::GlyphSprites

/*
 * Opens fonts through SDL_ttf, finds which font has a character, and renders text into a single
 * surface. HasGlyph and RenderUtf8 take the mutex, make sure the library is initialised, then
 * build a chain of fonts: the requested or default one, followed by the fallbacks. Open serves the
 * chain from a cache that owns the fonts, so callers must not close them. The Detail functions do
 * not lock; the mutex is not recursive, so they rely on the caller holding it.
 */
#include "Engine/Text/Fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Text/FontChain.h"

namespace Engine::Text {

namespace {

std::mutex g_mutex;

}  // namespace

namespace Detail {

std::mutex& FontMutex() { return g_mutex; }

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("[Text] TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

struct OpenFonts {
    // By path, face, size and style (a styled font is its own instance: a
    // style change on a shared font would throw its glyph cache away).
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        // TTF may already be shut down at exit; closing then is not allowed.
        if (!TTF_WasInit()) return;
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};

OpenFonts& Cache() {
    static OpenFonts cache;
    return cache;
}

TTF_Font* Open(const FontAssetPtr& asset, int pointSize, int style) {
    if (!asset || asset->path.empty()) return nullptr;
    auto key = std::make_tuple(asset->path, asset->faceIndex, pointSize, style);
    auto& fonts = Cache().fonts;
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(asset->path.c_str(), pointSize, asset->faceIndex);
    if (!f) Engine::Log::Error("[Text] cannot open font " + asset->path + ": " + TTF_GetError());
    else if (style != TTF_STYLE_NORMAL) TTF_SetFontStyle(f, style);
    // A failed open is cached as null too, so it is logged once per key and not retried.
    fonts.emplace(key, f);
    return f;
}

// Fonts that cannot be opened are left out, so the chain holds no nulls but may be empty.
std::vector<TTF_Font*> Chain(const FontAssetPtr& font, int pointSize, int style) {
    std::vector<TTF_Font*> chain;
    if (TTF_Font* f = Open(font ? font : DefaultFont(), pointSize, style)) chain.push_back(f);
    for (const auto& fb : FallbackFonts())
        if (TTF_Font* f = Open(fb, pointSize, style)) chain.push_back(f);
    return chain;
}

TTF_Font* FontFor(const std::vector<TTF_Font*>& chain, char32_t cp) {
    // The plain call takes 16 bits: U+1F600 would be cut to 0xF600, so code points above 0xFFFF go
    // to the 32-bit one.
    for (TTF_Font* f : chain)
        if (cp > 0xFFFF ? TTF_GlyphIsProvided32(f, Uint32(cp)) : TTF_GlyphIsProvided(f, Uint16(cp))) return f;
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace Detail

namespace {

using Detail::Chain;
using Detail::EnsureTtf;
using Detail::FontFor;

// Every slot starts as the default font; the repeats cost no extra opens, as the cache returns the
// same font.
std::vector<FontAssetPtr> StartupFallbacks() { return std::vector<FontAssetPtr>(kFallbackFontCount, DefaultFont()); }

}  // namespace

const std::vector<std::string>& DefaultFontCandidates() {
    static const std::vector<std::string> candidates = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return candidates;
}

// Chosen once, on the first call; later changes to the environment variable have no effect. Its
// path is taken unchecked, so a bad one shows up only in Open. With no font found the asset is
// still returned, with an empty path that Open answers with null.
FontAssetPtr DefaultFont() {
    static FontAssetPtr font = [] {
        auto asset = std::make_shared<FontAsset>();
        asset->name = "Default";
        if (const char* env = std::getenv("BUSTLEFIELD_FONT"); env && *env) {
            asset->path = env;
            return FontAssetPtr(asset);
        }
        std::error_code ec;
        for (const auto& c : DefaultFontCandidates())
            if (std::filesystem::is_regular_file(c, ec)) {
                asset->path = c;
                break;
            }
        if (asset->path.empty()) Engine::Log::Error("[Text] no font found; install fonts-wqy-microhei");
        return FontAssetPtr(asset);
    }();
    return font;
}

// Returned by reference: edits to the list take effect in the next chain built.
std::vector<FontAssetPtr>& FallbackFonts() {
    static std::vector<FontAssetPtr> list = StartupFallbacks();
    return list;
}

void ResetFallbackFonts() { FallbackFonts() = StartupFallbacks(); }

bool HasGlyph(char32_t codepoint, int pointSize, FontAssetPtr font) {
    std::lock_guard lock(g_mutex);
    if (!EnsureTtf()) return false;
    for (TTF_Font* f : Chain(font, pointSize, TTF_STYLE_NORMAL))
        if (TTF_GlyphIsProvided32(f, Uint32(codepoint))) return true;
    return false;
}

// The caller owns the returned surface and frees it. Null means empty text, no usable font, or
// nothing rendered.
SDL_Surface* RenderUtf8(const std::string& text, int pointSize, SDL_Color color, FontAssetPtr font) {
    std::lock_guard lock(g_mutex);
    if (text.empty() || !EnsureTtf()) return nullptr;
    auto chain = Chain(font, pointSize, TTF_STYLE_NORMAL);
    if (chain.empty()) return nullptr;

    // Split the text into runs that one font draws, then lay them side by side.
    std::u32string cps = Engine::Utf8::Decode(text);
    std::vector<std::pair<TTF_Font*, std::u32string>> runs;
    for (char32_t cp : cps) {
        // Line breaks are dropped, so the result is always a single line.
        if (cp == U'\n' || cp == U'\r') continue;
        TTF_Font* f = FontFor(chain, cp);
        // A new run starts whenever the font changes: two letters from font A, one from B and one
        // from A make three runs.
        if (runs.empty() || runs.back().first != f) runs.emplace_back(f, std::u32string());
        runs.back().second.push_back(cp);
    }
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    for (auto& [f, run] : runs) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, Engine::Utf8::Encode(run).c_str(), color);
        if (!s) {
            Engine::Log::Error(std::string("[Text] render failed: ") + TTF_GetError());
            // A run that fails is left out and the rest close up.
            continue;
        }
        width += s->w;
        height = std::max(height, s->h);
        parts.push_back(s);
    }
    if (parts.empty()) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
        int x = 0;
        for (SDL_Surface* s : parts) {
            // Copies pixels with their alpha. Blending onto the transparent background would
            // darken the soft edges of the glyphs.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // Parts are aligned at the bottom: with heights 20 and 24, the shorter one starts at y
            // = 4.
            SDL_Rect dst{x, height - s->h, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            x += s->w;
        }
    }
    for (SDL_Surface* s : parts) SDL_FreeSurface(s);
    return out;
}

}  // namespace Engine::Text

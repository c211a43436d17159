#pragma once
// The text renderer's open fonts, for the layout beside it: a font per path,
// face, size and style, opened once and kept. Every call below is made with
// FontMutex() held.
#include <SDL_ttf.h>

#include <mutex>
#include <vector>

#include "Engine/Text/Fonts.h"

namespace Engine::Text::Detail {

std::mutex& FontMutex();
bool EnsureTtf();
// The font opened at the size with the style (TTF_STYLE_* flags); null when it cannot be opened.
TTF_Font* Open(const FontAssetPtr& asset, int pointSize, int style);
// The chain a glyph is looked up in: the label's font (the default one when
// null), then the fallbacks.
std::vector<TTF_Font*> Chain(const FontAssetPtr& font, int pointSize, int style);
// The first font of the chain that has the glyph; the chain's first without one.
TTF_Font* FontFor(const std::vector<TTF_Font*>& chain, char32_t cp);

}  // namespace Engine::Text::Detail

#pragma once
// Font assets of the text renderer and its global list of fallback fonts:
// a glyph the label's own font lacks is taken from the first fallback font
// that has it. The list keeps its size; its entries are replaced in place.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Text {

struct FontAsset {
    std::string name;
    std::string path;   // a .ttf/.ttc/.otf file
    int faceIndex = 0;  // face inside a collection
};
using FontAssetPtr = std::shared_ptr<const FontAsset>;

// Number of entries of the global fallback list.
inline constexpr size_t kFallbackFontCount = 6;

// The font used when a label names none: $BUSTLEFIELD_FONT, else the first
// existing file of the candidate list (the CJK font first).
FontAssetPtr DefaultFont();
const std::vector<std::string>& DefaultFontCandidates();

// The global fallback list: kFallbackFontCount entries, each the default font
// until replaced.
std::vector<FontAssetPtr>& FallbackFonts();
// Back to the start-up list (tests).
void ResetFallbackFonts();

// Renders one line of UTF-8 text into a new ARGB surface (the caller frees
// it with SDL_FreeSurface); nothing when no font can be opened or the text is
// empty.
SDL_Surface* RenderUtf8(const std::string& text, int pointSize, SDL_Color color, FontAssetPtr font = nullptr);

// Whether some font of the chain (the given one, then the fallbacks) has the glyph.
bool HasGlyph(char32_t codepoint, int pointSize, FontAssetPtr font = nullptr);

}  // namespace Engine::Text

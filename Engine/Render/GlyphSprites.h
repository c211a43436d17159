#pragma once
// Pictures from a colour emoji font. A sprite address can name a glyph
// directly, "Glyphs/<code points>[@<pixels>]" (code points in hex joined by
// '-', e.g. "Glyphs/1F3A0@64", "Glyphs/1F9D1-1F3FD-200D-1F680"), or be a name
// that the picture table (Data/Pictures/Glyphs.json) maps to a glyph. Each
// glyph is rendered once into the atlas page of its size class and drawn from
// there. Without the font, or for a glyph the font lacks, Find answers nothing
// (one warning per font or glyph) and Sprite::Load draws the procedural
// sprite of the name instead.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class Sprite;
class Transform;
class GameObject;

namespace GlyphSprites {

// What an address draws: the glyph's UTF-8 text and its size class in pixels.
struct Glyph {
    std::string text;
    int size = 64;
};

// The glyph sprite of an address; nothing when the address is no glyph, or it
// cannot be drawn (no font, a glyph the font lacks).
std::shared_ptr<Sprite> Find(const std::string& address);
// The glyph an address names (table or "Glyphs/..."), font or no font.
std::optional<Glyph> Resolve(const std::string& address);
// Every address of the picture table, in table order.
std::vector<std::string> TableAddresses();
// The size classes (ascending): a size rounds up to the next class.
std::vector<int> SizeClasses();
int SizeClassOf(int pixels);

// The font in use: SetFontPath's, else $BUSTLEFIELD_EMOJI_FONT, else the first
// existing path of Data/Pictures/Settings.json's "fontPaths", else Debian's
// Noto Color Emoji.
std::string FontPath();
// Points the font elsewhere (empty: back to the settings); forgets the atlases.
void SetFontPath(const std::string& path);

// How many atlas pages were composed for a size class (each is built once).
int AtlasBuilds(int sizeClass);
int AtlasBuildsTotal();
// Composed pages are kept in this folder and read back by a later run (or a
// later Reset) asking for the same glyphs of the same font, so a start does
// not compose them again; empty (the default) keeps none. A kept page that
// cannot be read is logged and composed again.
void SetCacheFolder(const std::string& folder);
const std::string& CacheFolderInUse();
// Pages read from the cache folder instead of composed.
int AtlasCacheReads();
// Forgets the atlases, the table, the settings and the warnings given (tests).
void Reset();

// A figure (a visitor, a staff member) composed of a body glyph with its hat
// and the object in its hand, each in its accessory slot; the layout (where a
// hat sits, how large a hand object is) comes from the table's "figure" entry.
struct FigureLayer {
    std::string role;  // "Body", "Hat", "Hand"
    std::shared_ptr<Sprite> sprite;
    Vector2 offset;    // local position, in body heights
    float scale = 1;
    int order = 0;     // added to the figure's sorting order
};
// Empty hat or hand address: no layer for that slot.
std::vector<FigureLayer> ComposeFigure(const std::string& bodyAddress, const std::string& hatAddress,
                                       const std::string& handAddress);
// Child objects of the parent with a SpriteRenderer per layer, sorted from the given order.
std::vector<GameObject*> BuildFigure(Transform* parent, const std::vector<FigureLayer>& layers,
                                     const std::string& sortingLayer = "Default", int sortingOrder = 0);

}  // namespace GlyphSprites
}  // namespace Engine

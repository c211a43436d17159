#pragma once
// What each sprite address draws from, without drawing it, and the addresses
// that are plain shapes by design. Sprite::Load takes, in this order, an image
// or SVG file under Data/ named by the address, a vector picture of
// Data/Pictures/Vectors.json, a glyph (Data/Pictures/Glyphs.json or a
// "Glyphs/..." address), and last the plain shape of the name. A plain shape
// stands for nothing a player should recognise, so the only addresses meant to
// draw one are those listed in Data/Pictures/Shapes.json: roads, tiles, bars,
// panels and the like, each with the reason it is a shape.
#include <string>
#include <vector>

namespace Engine::PictureCatalogue {

enum class Source { ImageFile, VectorPicture, Glyph, PlainShape };

// What Load would draw the address from (a glyph counts whether or not the font has it).
Source SourceOf(const std::string& address);
const char* NameOf(Source source);

// The address is listed as a plain shape by design (an entry ending in '*' lists every address it begins).
bool ShapeByDesign(const std::string& address);
// The listed entries, in file order.
std::vector<std::string> ShapesByDesign();
// Records an address a drawer other than Sprite::Load (the interface's image)
// drew as the plain shape of its name.
void NotePlainShape(const std::string& address);
// Of the addresses drawn as plain shapes (Sprite::PlainShapeAddresses and the
// noted ones), those not listed, sorted.
std::vector<std::string> UnlistedPlainShapes();
// Forgets the list read (tests); the noted addresses stay, as Sprite keeps its own.
void Reset();

}  // namespace Engine::PictureCatalogue

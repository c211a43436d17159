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
// Of the addresses Load has drawn as plain shapes (Sprite::PlainShapeAddresses), those not listed.
std::vector<std::string> UnlistedPlainShapes();
// Forgets the list read (tests).
void Reset();

}  // namespace Engine::PictureCatalogue

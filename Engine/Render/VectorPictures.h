#pragma once
// Pictures drawn from vector files (SVG) kept as text under Data/. An address
// draws from "Data/<address>.svg" when that file exists, or from the file the
// picture table Data/Pictures/Vectors.json names for it. The file is rendered
// once (librsvg) at its table size, or at its own width and height, into a
// sprite whose wider side is one world unit at scale 1, as a glyph's is.
//
// Rendered pixels are kept in the cache folder under a name made of the
// file's bytes, the size and the renderer's version, so a later start reads
// them instead of rendering again and a changed file is rendered anew. A file
// that is not a picture gets one error line naming it, and the address falls
// back to the glyph or procedural picture of its name.
//
//   auto sprite = VectorPictures::Find("WorldMap/Islands/main");  // null: no vector picture
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {

class Sprite;

namespace VectorPictures {

// What an address draws from: the file (a path under Data/) and the pixels of its wider side (0: the file's own size).
struct Picture {
    std::string file;
    int size = 0;
};

// The sprite of an address; nothing when no vector picture names it or its file cannot be drawn.
std::shared_ptr<Sprite> Find(const std::string& address);
// The sprite of one SVG file at a size (wider side in pixels, 0: the file's own).
std::shared_ptr<Sprite> FromFile(const std::string& address, const std::string& path, int size = 0);
// The picture an address names (table or a file beside the address), drawable or not.
std::optional<Picture> Resolve(const std::string& address);
// Every address of the table, in table order.
std::vector<std::string> TableAddresses();
// An SVG document rendered to an ARGB8888 surface whose wider side is `size`
// pixels (0: the document's own size); null with `error` told when it is not one.
SDL_Surface* Render(const std::string& svg, int size, std::string& error);

// Pictures rendered, and read back from the cache folder, since the last Reset.
int Renders();
int CacheReads();
// The folder rendered pictures are kept in (empty keeps none; the executable
// gives its save folder's "cache"). Outlives Reset.
void SetCacheFolder(const std::string& folder);
// Forgets the table and the counts (tests).
void Reset();

}  // namespace VectorPictures
}  // namespace Engine

/*
 * Finds the SVG file of an address, draws it and wraps the pixels in a sprite. Find asks Resolve
 * for a file and a size, and Resolve loads the JSON table on its first call; FromFile then tries
 * the kept copy named by a digest of its inputs, and calls Render only when no kept copy can be
 * used. Encode and Decode mirror one file layout and must change together. The table and the
 * counts share one static State, while the cache folder has a static of its own and must be set
 * before the FromFile calls that should use it.
 */
#include "Engine/Render/VectorPictures.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/PackedPixels.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"

namespace Engine::VectorPictures {

namespace {

// A picture larger than this on its wider side is drawn at this size (a typo in a table must not ask for gigabytes).
constexpr int kMaxSide = 2048;
// A file that gives no size of its own.
constexpr int kDefaultSide = 128;

// The index maps an address to its position in the table, so entries are only ever appended:
// removing or reordering one would leave the index pointing at the wrong picture.
struct State {
    bool loaded = false;
    std::vector<std::pair<std::string, Picture>> table;  // table order
    std::unordered_map<std::string, size_t> index;
    int renders = 0;
    int cacheReads = 0;
};

State& S() {
    static State s;
    return s;
}

// Held apart from State so that Reset, which replaces the whole State, leaves the folder as it was
// set.
std::string& CacheFolder() {
    static std::string folder;
    return folder;
}

// Fills the table once; Resolve and TableAddresses both call it first, so neither depends on the
// other having run.
void Load() {
    State& s = S();
    if (s.loaded) return;
    // Set before the reading, so a missing or broken table is tried and logged once, not again on
    // each lookup until Reset.
    s.loaded = true;
    const std::string path = Paths::Data("Pictures/Vectors.json");
    auto file = Storage::ReadFile(path);
    if (file.Missing()) return;  // no table: only files beside their addresses
    if (!file) {
        Log::Error("[Pictures] cannot read " + path + ": " + file.error);
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(file.contents, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[Pictures] " + path + " is not a JSON object: no vector pictures by table");
        return;
    }
    auto pictures = doc.find("pictures");
    if (pictures == doc.end() || !pictures->is_object()) {
        Log::Error("[Pictures] " + path + " has no \"pictures\" object");
        return;
    }
    // An entry is either a plain file name or an object with "file" and an optional "size".
    // nlohmann::json walks an object by sorted key, which is the order the table gets.
    for (auto& [address, entry] : pictures->items()) {
        Picture p;
        if (entry.is_string()) p.file = entry.get<std::string>();
        else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
            p.file = entry["file"].get<std::string>();
            if (auto size = entry.find("size"); size != entry.end()) {
                // A refused size costs only the size: p.size stays 0, which Render takes as the
                // file's own, and the entry is still added.
                if (size->is_number_integer() && size->get<int>() >= 4 && size->get<int>() <= kMaxSide) p.size = size->get<int>();
                else Log::Error("[Pictures] " + path + ": \"" + address + "\" has a size outside 4 to " + std::to_string(kMaxSide) +
                                ": drawn at the file's own size");
            }
        }
        // Also catches entries of a wrong kind, since their file name was never filled in. The
        // empty test has to come first because front() needs at least one character.
        if (p.file.empty() || p.file.find("..") != std::string::npos || p.file.front() == '/') {
            Log::Error("[Pictures] " + path + ": \"" + address + "\" names no picture file under Data/Pictures");
            continue;
        }
        // Stored relative to Data/, the same form Resolve gives for a file beside its address:
        // "Islands/a.svg" becomes "Pictures/Islands/a.svg".
        p.file = "Pictures/" + p.file;
        if (s.index.count(address)) s.table[s.index[address]].second = p;
        else {
            s.index[address] = s.table.size();
            s.table.emplace_back(address, p);
        }
    }
}

// ---- the kept pictures --------------------------------------------------------------
// A rendered picture is kept under a name made of everything its pixels
// depend on: the file's bytes, the size asked for and the renderer's version.
// File: "BFVECTR1", little-endian u32 width and height, then the ARGB8888
// pixels (width × height × 4 bytes) in the save's LZ4 block array.
constexpr char kMagic[8] = {'B', 'F', 'V', 'E', 'C', 'T', 'R', '1'};

// Hashes the format mark, the librsvg version, the size and the SVG text, so a change in one of
// them leads to another file name and old pictures are passed over without being deleted.
uint64_t DigestOf(const std::string& svg, int size) {
    RenderDetail::Digest d;
    auto addText = [&d](std::string_view t) {
        // The length goes in ahead of the bytes because the last word is padded with zeros: 13
        // bytes give the number 13, one full word and one word of 5 bytes and 3 zeros. Without it,
        // a text and the same text with zero bytes at its end could digest alike.
        d.Add(t.size());
        for (size_t at = 0; at < t.size(); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, t.data() + at, std::min<size_t>(8, t.size() - at));
            d.Mix(word);
        }
    };
    addText(std::string_view(kMagic, sizeof kMagic));
    addText(LIBRSVG_VERSION);
    d.Add(size);
    addText(svg);
    return d.value;
}

// An empty result means that nothing is kept; FromFile tests for it before both reading and
// writing.
std::string CachePathFor(uint64_t digest) {
    const std::string& folder = CacheFolder();
    if (folder.empty()) return {};
    char name[40];
    std::snprintf(name, sizeof name, "vector-%016llx.pic", static_cast<unsigned long long>(digest));
    return (std::filesystem::path(folder) / name).string();
}

// Lowest byte first whatever the machine's own order: 300 is written as the bytes 44, 1, 0, 0.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// Reads four bytes without a bounds check, so the caller must have made sure of them. The cast to
// unsigned char keeps a byte of 128 or more from being widened as a negative number.
uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::string Encode(SDL_Surface* s) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, static_cast<uint32_t>(s->w));
    PutU32(out, static_cast<uint32_t>(s->h));
    auto packed = PackedPixels::Pack(s);
    out.append(reinterpret_cast<const char*>(packed.data()), packed.size());
    return out;
}

// Returns null with the reason in `why` when the bytes do not fit the layout. The size test covers
// the 8 bytes of the mark and both numbers, 16 in all, before GetU32 reads them.
SDL_Surface* Decode(const std::string& in, std::string& why) {
    if (in.size() < sizeof kMagic + 8 || in.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) {
        why = "not a picture file";
        return nullptr;
    }
    const uint32_t w = GetU32(in, sizeof kMagic), h = GetU32(in, sizeof kMagic + 4);
    // The numbers come from a file, so they are held to the range Render can produce before Unpack
    // gets them as the picture's size.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        why = "its size is out of range";
        return nullptr;
    }
    const size_t at = sizeof kMagic + 8;
    return PackedPixels::Unpack(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(in.data()) + at, in.size() - at), w, h,
                                why);
}

// Takes the surface over from FromFile, which does not use it afterwards. A 256 by 128 surface
// passes 256 here, so the sprite is 1 unit wide and half a unit high.
std::shared_ptr<Sprite> SpriteOf(const std::string& address, SDL_Surface* s) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // The wider side is one world unit, as a glyph's size class is.
    return Sprite::FromSurface(address, s, static_cast<float>(std::max(s->w, s->h)));
}

}  // namespace

// Each early return frees what was made up to that point; on success the caller receives a new
// surface.
SDL_Surface* Render(const std::string& svg, int size, std::string& error) {
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &failure);
    if (!handle) {
        error = failure ? failure->message : "not an SVG document";
        if (failure) g_error_free(failure);
        return nullptr;
    }
    gdouble ownW = 0, ownH = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownW, &ownH) || ownW <= 0 || ownH <= 0) {
        // No absolute width and height: the view box gives the shape.
        gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
        RsvgLength lw{}, lh{};
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        ownW = hasBox && box.width > 0 ? box.width : kDefaultSide;
        ownH = hasBox && box.height > 0 ? box.height : kDefaultSide;
    }
    const double wider = std::max(ownW, ownH);
    // One factor for both sides keeps the shape. A 400 by 200 document at size 100 gives 0.25 and
    // 100 by 50; a 4096 by 1024 document at size 0 is held to 2048, giving 0.5 and 2048 by 512.
    const double k = (size > 0 ? size : std::min<double>(wider, kMaxSide)) / wider;
    // The lower limit matters for thin pictures: 1000 by 2 at size 100 would round its height from
    // 0.2 to 0, and a surface needs at least one row.
    const int w = std::clamp(static_cast<int>(std::lround(ownW * k)), 1, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(ownH * k)), 1, kMaxSide);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(target);
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &failure);
    cairo_destroy(cr);
    // Released before the result is looked at, so the failing and the succeeding path both leave
    // no handle behind.
    g_object_unref(handle);
    if (!drawn) {
        error = failure ? failure->message : "it does not render";
        if (failure) g_error_free(failure);
        cairo_surface_destroy(target);
        return nullptr;
    }
    // Cairo asks for a flush before its pixels are read directly, as drawing may still be pending.
    cairo_surface_flush(target);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = std::string("no surface: ") + SDL_GetError();
        cairo_surface_destroy(target);
        return nullptr;
    }
    // Cairo's pixels are premultiplied by their alpha; SDL's are not.
    const unsigned char* in = cairo_image_surface_get_data(target);
    const int inPitch = cairo_image_surface_get_stride(target);
    // Rows are stepped by each surface's own pitch, since either library may pad its rows.
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(y) * inPitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = src[x], a = p >> 24;
            // A fully clear pixel has no colour to recover, and the division below would be by
            // zero.
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            // Divides by alpha with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128
            // = 128. The cap holds a channel that comes out above 255, which would otherwise spill
            // into its neighbour.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            dst[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
        }
    }
    cairo_surface_destroy(target);
    return out;
}

// Reads the SVG even when a kept picture exists, because the kept picture's name is computed from
// those bytes. Null means the file could not be read or drawn, with the reason logged.
std::shared_ptr<Sprite> FromFile(const std::string& address, const std::string& path, int size) {
    auto file = Storage::ReadFile(path);
    if (!file) {
        if (!file.Missing()) Log::Error("[Pictures] cannot read the vector picture " + path + ": " + file.error);
        else Log::Error("[Pictures] the vector picture " + path + " of \"" + address + "\" is missing");
        return nullptr;
    }
    State& s = S();
    const std::string cachePath = CachePathFor(DigestOf(file.contents, size));
    std::error_code ec;
    // Looking for the file first keeps an ordinary first rendering quiet; the warning below is for
    // a kept picture that exists but fails to read or decode.
    if (!cachePath.empty() && std::filesystem::is_regular_file(cachePath, ec)) {
        auto kept = Storage::ReadFile(cachePath);
        // Starts with the read error, which Decode replaces with its own reason if the reading
        // went well.
        std::string why = kept.error;
        if (SDL_Surface* surface = kept ? Decode(kept.contents, why) : nullptr) {
            ++s.cacheReads;
            return SpriteOf(address, surface);
        }
        Log::Warning("[Pictures] the kept picture " + cachePath + " cannot be used (" + why + "): rendered again");
    }
    std::string error;
    SDL_Surface* surface = Render(file.contents, size, error);
    if (!surface) {
        Log::Error("[Pictures] the vector picture " + path + " cannot be drawn (" + error + "): \"" + address +
                   "\" falls back to its glyph or shape");
        return nullptr;
    }
    ++s.renders;
    // Keeping the picture is optional: a folder or write failure gives a warning, and the sprite
    // is returned all the same. Encode packs the pixels here, before SpriteOf is given the
    // surface.
    if (!cachePath.empty()) {
        std::filesystem::create_directories(CacheFolder(), ec);
        if (ec) Log::Warning("[Pictures] cannot make the picture cache folder " + CacheFolder() + ": " + ec.message());
        else
            // Off the main thread; a picture that is not kept is rendered again next time.
            Storage::WriteQueue::Write(cachePath, Encode(surface), [cachePath](const Storage::WriteResult& r) {
                if (!r) Log::Warning("[Pictures] the rendered picture could not be kept at " + cachePath + ": " + r.error);
            });
    }
    return SpriteOf(address, surface);
}

// The table wins over a file beside the address, and its entry is returned without a look at the
// disk. Otherwise "WorldMap/main" resolves to "WorldMap/main.svg" at size 0, if that file exists.
std::optional<Picture> Resolve(const std::string& address) {
    Load();
    State& s = S();
    if (auto it = s.index.find(address); it != s.index.end()) return s.table[it->second].second;
    if (address.empty() || address.find("..") != std::string::npos || address.front() == '/') return std::nullopt;
    std::error_code ec;
    const std::string beside = address + ".svg";
    if (std::filesystem::is_regular_file(Paths::Data(beside), ec)) return Picture{beside, 0};
    return std::nullopt;
}

std::shared_ptr<Sprite> Find(const std::string& address) {
    auto picture = Resolve(address);
    if (!picture) return nullptr;
    return FromFile(address, Paths::Data(picture->file), picture->size);
}

std::vector<std::string> TableAddresses() {
    Load();
    std::vector<std::string> out;
    for (const auto& [address, p] : S().table) out.push_back(address);
    return out;
}

int Renders() { return S().renders; }
int CacheReads() { return S().cacheReads; }
void SetCacheFolder(const std::string& folder) { CacheFolder() = folder; }
// The next Resolve or TableAddresses reads the table file again.
void Reset() { S() = State{}; }

}  // namespace Engine::VectorPictures

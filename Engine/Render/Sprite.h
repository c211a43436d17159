#pragma once
// Sprites: an image with a pivot and a pixels-per-unit scale. A sprite is
// found by address: an image file under Data/ when there is one (PNG or JPEG
// through SDL2_image, SVG through VectorPictures), else the vector picture or
// the glyph its tables name, otherwise a picture drawn from the name itself,
// with a colour and a shape that depend only on the name, so every address resolves.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Color;

namespace Engine {

class TextureAtlasPage;

class Sprite {
public:
    enum class Shape { Square, Circle, Diamond, Triangle };

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // The image file at the address when one exists, else the procedural picture of its name.
    // Sprites are shared per address.
    static std::shared_ptr<Sprite> Load(const std::string& address);
    // The procedural picture of a name, whatever files exist.
    static std::shared_ptr<Sprite> Procedural(const std::string& name, int pixels = 64);
    // A sprite of an existing surface (takes ownership).
    static std::shared_ptr<Sprite> FromSurface(const std::string& name, SDL_Surface* surface, float pixelsPerUnit = 100);
    // A region of a shared atlas page (the page's one texture serves every region).
    static std::shared_ptr<Sprite> FromAtlas(const std::string& name, std::shared_ptr<TextureAtlasPage> page,
                                             int x, int y, int w, int h, float pixelsPerUnit);
    // Forgets cached sprites (tests, low memory).
    static void ClearCache();
    // The addresses Load has drawn as the plain shape of their name since the
    // start (or the last Forget), sorted: nothing under Data/, no vector
    // picture and no glyph names them.
    static std::vector<std::string> PlainShapeAddresses();
    static void ForgetPlainShapeAddresses();

    // The colour and shape the name draws with (deterministic).
    static Color ColorOf(const std::string& name);
    static Shape ShapeOf(const std::string& name);

    const std::string& name() const { return m_name; }
    bool procedural() const { return m_procedural; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    float pixelsPerUnit() const { return m_ppu; }
    void SetPixelsPerUnit(float ppu) {
        if (ppu > 0) m_ppu = ppu;
        ++s_shapeChanges;
    }
    // Normalised pivot, (0,0) bottom left, (0.5,0.5) the centre.
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) {
        m_pivot = p;
        ++s_shapeChanges;
    }
    // Counts every change of any sprite's size or pivot: the renderers' kept
    // bounds are made again after one.
    static unsigned long ShapeChanges() { return s_shapeChanges; }
    // Size in world units at scale 1.
    Vector2 size() const { return {m_width / m_ppu, m_height / m_ppu}; }
    // The sprite's own pixels; nothing for an atlas region (see atlasPage()).
    SDL_Surface* surface() const { return m_surface; }
    const std::shared_ptr<TextureAtlasPage>& atlasPage() const { return m_atlas; }
    // The part of TextureFor's texture to draw: nothing means all of it.
    const SDL_Rect* sourceRect() const;

    // Every pixel is fully opaque: with an opaque tint it is drawn without blending.
    bool opaque() const { return m_opaque; }

    // The texture of this sprite on the renderer (created on first use).
    SDL_Texture* TextureFor(SDL_Renderer* renderer) const;
    // What to copy into a w x h pixel rectangle with a tint (colour and alpha
    // bytes). On a software renderer a scaled or tinted copy costs many times
    // a plain one, so the picture is scaled and tinted once per size and tint
    // and copied as it is. Every copy is kept while the copies of all sprites
    // together stay within ScaledCopyBudget() bytes; past it the copies used
    // longest ago go first, so a steady frame makes no copy at all. `tinted` then says the tint
    // is already in its pixels (draw it untinted). Any other renderer scales
    // and tints for free and gets the plain texture.
    struct DrawTexture {
        SDL_Texture* texture = nullptr;
        bool tinted = false;
        // The part of the texture to copy: an atlas sprite's region, nothing for all of it.
        const SDL_Rect* source = nullptr;
        // A scaled copy (tinted) also tells where its visible pixels lie: x, y, w, h
        // within the copy, all of it when every row and column has some. Copying
        // only that part gives the same pixels (a transparent pixel blends to
        // nothing) for less blending; w or h 0 means nothing shows at all.
        int visible[4] = {0, 0, 0, 0};
        // The scaled copy's own pixels (ARGB8888, tint applied), for a frame
        // that blends it in place; null for the plain texture.
        SDL_Surface* pixels = nullptr;
    };
    DrawTexture TextureFor(SDL_Renderer* renderer, int w, int h, const uint8_t tint[4]) const;

    // The scaled copies' memory bound (pixels of the copies and their
    // textures, all sprites together) and what they hold now.
    static size_t ScaledCopyBudget();
    static void SetScaledCopyBudget(size_t bytes);
    static size_t ScaledCopyBytes();
    // Copies made since the process started (a steady crowd adds none).
    static unsigned long ScaledCopiesMade();
    // This sprite's copies kept now.
    size_t scaledCopies() const { return m_scaled.size(); }

private:
    Sprite() = default;
    static inline unsigned long s_shapeChanges = 0;
    std::string m_name;
    bool m_procedural = false;
    SDL_Surface* m_surface = nullptr;
    int m_width = 0, m_height = 0;
    float m_ppu = 100;
    Vector2 m_pivot{0.5f, 0.5f};
    mutable SDL_Texture* m_texture = nullptr;
    mutable SDL_Renderer* m_textureRenderer = nullptr;
    mutable std::weak_ptr<int> m_textureToken;
    bool m_opaque = false;
    struct Scaled {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        unsigned long lastUse = 0;
        size_t bytes = 0;
        int visible[4] = {0, 0, 0, 0};
    };
    // Keyed by width, height and tint (r, g, b, a bytes): see ScaledKey.
    mutable std::unordered_map<uint64_t, Scaled> m_scaled;  // of m_texture's renderer
    void DropScaled(bool destroy) const;
    friend struct ScaledCopies;
    std::shared_ptr<TextureAtlasPage> m_atlas;
    int m_region[4] = {0, 0, 0, 0};
};

namespace RenderDetail {
// Token that lives as long as the current window's drawer: textures made for
// an earlier window are never touched again.
std::weak_ptr<int>& CurrentToken();
// The renderer draws in software (SDL's surface renderer).
bool IsSoftware(SDL_Renderer* renderer);
// The headless window's frame when `renderer` draws onto it one to one (its
// own target, no clip, scale or offset, ARGB8888), with what SDL has queued
// already landed on it, so that a caller may blend into its pixels; else null.
SDL_Surface* HeadlessFrame(SDL_Renderer* renderer);
// Blends an ARGB8888 picture's rectangle `from` onto the frame with its top
// left corner at (x, y), clipped to the frame: each channel
// (s·a + d·(255 − a)) / 255, the frame's alpha a + d·(255 − a) / 255; `opaque`
// copies the pixels as they are.
void BlendOnto(SDL_Surface* frame, SDL_Surface* picture, const SDL_Rect& from, int x, int y, bool opaque);
// The kept ground picture waiting to be copied into the headless frame: a
// frame that starts with it copies it tile by tile as things are drawn over
// it (Touch, before anything draws on those pixels), blends a colour over it
// on its way in where the frame is dimmed before anything else lands there
// (BlendColourOverFrame), and copies the rest when the frame is done
// (LandRest). Every drawing onto the headless frame touches first what it
// will draw on (Touch), or the whole frame (TouchAll). A tile that holds
// exactly what it would be given, since the frame before drew nothing over
// it, is not written again. `key` tells one picture from another.
void DeferGround(SDL_Surface* frame, const uint32_t* pixels, int w, int h, uint64_t key);
bool GroundDeferred();
void Touch(int x, int y, int w, int h);
void Touch(const SDL_Rect& area);
void TouchAll();
void LandRest();
// Blends one colour over `area` of the headless frame in place with SDL's
// blended fill's arithmetic (every channel c·(255−a)/255 plus the colour
// premultiplied, rounded down); where the deferred ground has not landed yet,
// the ground is blended on its way in (the same pixels).
void BlendColourOverFrame(SDL_Surface* frame, const SDL_Rect& area, SDL_Color c);
// The same over several rectangles, one after the other; when none overlaps
// another, a tile they cover whole between them comes in blended too.
void BlendColourOverFrame(SDL_Surface* frame, const SDL_Rect* areas, int count, SDL_Color c);
// Sets the draw blend mode for a plain fill: none when the colour is opaque
// (blending an opaque colour gives the same pixels at a fraction of the cost
// in software), blending otherwise. The window's default is blending.
void SetFillBlend(SDL_Renderer* renderer, unsigned char alpha);
// A 64-bit digest of plain values (numbers, pointers, small structs of them),
// for telling whether what a drawing depends on changed since it was made.
struct Digest {
    uint64_t value = 0x6a09e667f3bcc908ULL;
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (size_t at = 0; at < sizeof(T); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + at, std::min<size_t>(8, sizeof(T) - at));
            Mix(word);
        }
    }
    void Mix(uint64_t word) {
        // splitmix64's finaliser on each word, chained.
        uint64_t z = value ^ (word + 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        value = z ^ (z >> 31);
    }
};
}

}  // namespace Engine

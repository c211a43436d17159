#pragma once
// World renderers drawn by the orthographic cameras through the window's
// SDL renderer (the same code draws headless frames). Renderers sort by
// sorting layer, then order in layer, then depth (farther first), then age.
// Each frame, after LateUpdate, a renderer seen by a camera turns visible and
// its object's behaviours hear OnBecameVisible (OnBecameInvisible when it
// leaves every view, is disabled or its object is deactivated).
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"

struct SDL_Renderer;

namespace Engine {

class Camera;

enum class BlendMode { Alpha, Additive, Multiply };

// What a renderer draws with: a tint and a blend mode.
class Material {
public:
    explicit Material(std::string name = "Sprites-Default", Color color = Color::White(), BlendMode blend = BlendMode::Alpha)
        : m_name(std::move(name)), m_color(color), m_blend(blend) {}
    static std::shared_ptr<Material> Default();

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    BlendMode blendMode() const { return m_blend; }
    void SetBlendMode(BlendMode b) { m_blend = b; }

private:
    std::string m_name;
    Color m_color;
    BlendMode m_blend;
};

// The project's sorting layers, back to front; "Default" is always there.
namespace SortingLayer {
void SetLayers(const std::vector<std::string>& namesBackToFront);
const std::vector<std::string>& Layers();
// The drawing rank of a layer; an unknown name ranks as "Default".
int GetLayerValueFromName(const std::string& name);
bool Exists(const std::string& name);
}  // namespace SortingLayer

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(m_sortingLayer); }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Seen by a camera in the last visibility pass.
    bool isVisible() const { return m_visible; }
    // A count its holder keeps of renderers it watches that are visible: it
    // goes up and down with this flag (and down when this renderer dies
    // visible), so the holder need not read its renderers. Added once per
    // watching; the holder removes it before it goes.
    void AddVisibleCount(int* count);
    void RemoveVisibleCount(int* count);
    // World-space rectangle the renderer covers; empty when it draws nothing.
    virtual Rect bounds() const = 0;

    // The material as shared with other renderers.
    std::shared_ptr<Material> sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its material, made on first use.
    Material* material();
    // Puts another material on for a while (a highlight); RestoreMaterial puts back
    // the one that was on before the first swap, however many swaps came between.
    void SwapMaterial(std::shared_ptr<Material> m);
    void RestoreMaterial();
    bool isMaterialSwapped() const { return m_swapped; }

    void OnEnable() override;
    void OnDisable() override;

    // Draws with the camera's view (the render system calls it, back to front).
    virtual void Draw(SDL_Renderer* r, const Camera& camera) = 0;

    long sequence() const { return m_sequence; }
    void SetVisible(bool v);  // visibility pass

private:
    void ApplyVisible(bool v);
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
    std::shared_ptr<Material> m_beforeSwap;
    long m_sequence = 0;
    bool m_swapped = false;
    bool m_ownMaterial = false;
    // While listed, the counter of its transform's pose it is watched under
    // (Transform::poseWatch): a new sprite counts it up too.
    unsigned m_poseWatch = 0;
    // Where it stands in the list of enabled renderers (one past its index; 0: not listed).
    size_t m_listSlot = 0;
    std::vector<int*> m_visibleCounts;
    friend class SpriteRenderer;
    friend struct RendererListing;
    // Last, so that it shares a cache line with a sprite renderer's sprite:
    // the visibility pass reads the two of every renderer.
    bool m_visible = false;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s);
    // Finds the sprite by address (always resolves: see Sprite::Load).
    void SetSprite(const std::string& address) { SetSprite(Sprite::Load(address)); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool f) { m_flipX = f; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool f) { m_flipY = f; }

    Rect bounds() const override;
    // bounds() with the renderer's own transform given (the visibility pass has it at hand).
    Rect BoundsUnder(const Transform* t) const;
    // The sprite's corners in its transform's own space (bottom left, bottom
    // right, top left, top right); false, and nothing written, without a sprite.
    bool LocalCorners(float (&x)[4], float (&y)[4]) const;
    // What the visibility pass reads of it: the sprite, on the cache line of the visible flag.
    const void* VisibilityLine() const { return &m_sprite; }
    void Draw(SDL_Renderer* r, const Camera& camera) override;
    // A digest of everything its drawing through `camera` depends on (the
    // picture, its placement, colours, flips and blending, the camera's view):
    // equal digests draw the same pixels.
    uint64_t DrawSignature(const Camera& camera) const;

    // What one camera's kept ground picture last saw of it (the draw pass's
    // note: its digest, when it last changed, how long it must hold still;
    // when it was last left out, last turned away by a sprite left out under
    // it, last brushed by one moving onto it, and how long it stays out after
    // a brush), kept here so that the pass over a crowd finds it without a
    // look-up. A copy starts without one.
    struct GroundNote {
        uint64_t picture = 0;  // the picture it is for; 0: none yet
        uint64_t signature = 0, changedAt = 0, hold = 0;
        uint64_t leftOutAt = 0, turnedAwayAt = 0, brushedAt = 0, brushHold = 0;  // 0: never
        GroundNote() = default;
        GroundNote(const GroundNote&) {}
        GroundNote& operator=(const GroundNote&) { return *this; }
    };
    GroundNote& groundNote() const { return m_groundNote; }

private:
    std::shared_ptr<Sprite> m_sprite;  // first: on the cache line of the renderer's visible flag
    Color m_color = Color::White();
    bool m_flipX = false, m_flipY = false;
    mutable GroundNote m_groundNote;
};

enum class CameraClearFlags { Nothing, SolidColor };

class Camera : public Behaviour {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, by depth

    float orthographicSize() const { return m_size; }  // half the view height in world units
    void SetOrthographicSize(float s) { if (s > 0) m_size = s; }
    float depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    // A camera that clears fills its view with its background colour before drawing;
    // one that does not leaves what is below (the window's clear colour, earlier cameras).
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_clearFlags = f; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    // Pixel size of the view: the main window's, or the one set here when there is no window.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int w, int h) { m_pixelW = w; m_pixelH = h; }
    float aspect() const { return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / pixelHeight() : 1.f; }

    // Screen points are pixels from the bottom-left corner; z carries the distance from the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0,0) bottom left to (1,1) top right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Rect ViewRect() const;  // world rectangle the camera sees
    float PixelsPerUnit() const { return pixelHeight() / (2 * m_size); }
    bool Sees(int layer) const { return (static_cast<unsigned>(m_cullingMask) >> (layer & 31)) & 1u; }

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float m_size = 5;
    float m_depth = 0;
    int m_cullingMask = -1;
    CameraClearFlags m_clearFlags = CameraClearFlags::Nothing;
    Color m_background{0.19f, 0.3f, 0.47f, 1};
    int m_pixelW = 720, m_pixelH = 1280;
};

namespace Render {
// Runs the visibility pass now (the frame loop does it after LateUpdate).
void UpdateVisibility();
// Draws every camera's view on the renderer (the window's drawer does it each frame).
void DrawAll(SDL_Renderer* r);
// A frame looked at without raster: the drawing order and each camera's
// culling, as DrawAll works them out, and no pixel.
void LookAll();
// How many renderers the last LookAll found in a camera's view (tests).
long LastLookShown();
// Makes sure the frame-loop hook and the window's drawer are installed.
void EnsureInstalled();
// Renderers alive and enabled, in drawing order.
std::vector<Renderer*> SortedRenderers();
// How many sprites the last drawn frame copied from the cameras' kept ground
// pictures instead of drawing them (tests, benchmarks).
long SpritesFromKeptGround();
// Running counts of the kept ground pictures made again, and of the frames a
// camera's ground was drawn directly because it had just changed.
long GroundPicturesMade();
long GroundsDrawnDirectly();
}  // namespace Render

}  // namespace Engine

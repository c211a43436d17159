#pragma once
// The user-interface canvas: canvases with a sorting order and a
// reference-resolution scaler, rect transforms, images, texts, buttons,
// toggles, canvas groups, and an event system that hands pointer events to
// the top-most hit. Canvas coordinates have their origin at the bottom left
// and grow upwards, as the game's layouts are written.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine::UI {

class Canvas;

// Layout of a UI object inside its parent's rectangle.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent.
    void Stretch();
    void SetSize(Vector2 size) { sizeDelta = size; }
    // Rectangle in the parent's local space; its size after anchors.
    Rect rect() const;
    // Rectangle in canvas units, including the transform's local position
    // offsets of every parent.
    Rect CanvasRect() const;
    // Rectangle on the screen, in pixels with y down.
    Rect ScreenRect() const;
    RectTransform* parentRect() const;
    Canvas* canvas() const;
};

// Components told when a canvas group on their object or above it changes
// (through the group's setters), e.g. buttons that cache interactability.
class ICanvasGroupChangedHandler {
public:
    virtual ~ICanvasGroupChangedHandler() = default;
    virtual void OnCanvasGroupChanged() = 0;
};

// Groups alpha, interactability and raycast blocking over a subtree. The
// setters notify every ICanvasGroupChangedHandler in the subtree when the
// value changes; writing a field directly changes it silently.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void SetAlpha(float a);
    void SetInteractable(bool v);
    void SetBlocksRaycasts(bool v);
    void SetIgnoreParentGroups(bool v);
    void NotifyChanged();
    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    Color tint = Color::White();  // set by selectables (pressed / disabled), multiplied at draw
    bool raycastTarget = true;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // Effective alpha after the canvas groups above.
    float EffectiveAlpha() const;
    virtual void Draw(SDL_Renderer* r, const Rect& screen, float alpha) = 0;
    // A frame looked at without raster (headless): what Draw would tell
    // others, without drawing. Most graphics tell nothing.
    virtual void Look() {}
    // Whether a pointer at this screen point (pixels, y down) inside the rectangle
    // hits the graphic; false lets it reach what lies below (an overlay with holes).
    virtual bool IsRaycastLocationValid(Vector2 /*screen*/) const { return true; }
};

// One vertex of an interface mesh: position in the graphic's local rectangle
// units (origin at the pivot, y up), an 8-bit colour and a texture coordinate.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // round(clamp(c, 0, 1) * 255), halves to even.
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
};

// The vertex buffer a graphic fills: vertices and triangle indices (three per
// triangle). Mesh effects read and rewrite it after the graphic.
class VertexHelper {
public:
    void Clear() { m_vertices.clear(); m_indices.clear(); }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { m_vertices.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }
    void PopulateUIVertex(UIVertex& v, int i) const { v = m_vertices.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { m_vertices.at(static_cast<size_t>(i)) = v; }
    // The triangles as a flat list of vertices, three per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the content by a flat triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // Copies a whole mesh in (vertices and indices), as a graphic hands over cached data.
    void Fill(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    std::vector<UIVertex>& vertices() { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

// A component that changes the vertices of the graphic on its object after
// the graphic has built them (gradients, outlines).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A graphic drawn from a mesh it fills itself: whenever its vertices are
// marked dirty (or its rectangle changes size) it is asked to fill the
// vertex buffer again, then every enabled mesh modifier on the object runs in
// component order; the triangles are drawn with the graphic's texture (none:
// white), coloured per vertex and faded by tint and canvas groups. An
// untextured mesh of one colour made of axis-aligned quads (an overlay with
// holes, a dim) is filled as rectangles: the same pixels, without a
// triangle rasteriser's cost over the whole screen. On the headless frame a
// mesh drawn the same way two frames running is kept as a premultiplied
// picture of its pixels and blended from it after (a rounded button's soft
// edges cost a triangle rasteriser a tenth of a millisecond each); a moving or
// fading mesh is drawn directly.
class MaskableGraphic : public Graphic {
public:
    MaskableGraphic();
    ~MaskableGraphic() override;
    MaskableGraphic(const MaskableGraphic&) = delete;
    MaskableGraphic& operator=(const MaskableGraphic&) = delete;
    void SetVerticesDirty() { m_verticesDirty = true; ++m_verticesDirtyCount; }
    void SetMaterialDirty() { ++m_materialDirtyCount; }
    void SetAllDirty() { SetVerticesDirty(); SetMaterialDirty(); }
    // Fills the buffer now when it is dirty; the drawn mesh.
    const VertexHelper& UpdateGeometry();
    const VertexHelper& mesh() const { return m_mesh; }
    int verticesDirtyCount() const { return m_verticesDirtyCount; }
    int materialDirtyCount() const { return m_materialDirtyCount; }
    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override { SetAllDirty(); }
    void Draw(SDL_Renderer* r, const Rect& screen, float alpha) override;

protected:
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // The texture the uvs refer to; null draws untextured (white).
    virtual SDL_Texture* MainTexture(SDL_Renderer*) { return nullptr; }

private:
    struct KeptPicture;
    bool DrawKeptPicture(SDL_Renderer* r, const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, SDL_Texture* tex);
    VertexHelper m_mesh;
    std::unique_ptr<KeptPicture> m_kept;
    bool m_verticesDirty = true;
    Vector2 m_builtSize{-1, -1};
    int m_verticesDirtyCount = 0;
    int m_materialDirtyCount = 0;
};

// A graphic that draws nothing and only takes pointer hits over its rectangle.
class HitOnlyGraphic : public Graphic {
public:
    HitOnlyGraphic() { raycastTarget = true; }
    void Draw(SDL_Renderer*, const Rect&, float) override {}
};

// Clips what its object and everything under it draw to its rectangle, and
// lets no tap reach them outside it: the viewport of a scroll view. Masks
// nest (their rectangles intersect); a canvas nested under one is clipped too.
// A graphic wholly outside its mask is neither drawn nor hit.
class RectMask2D : public Behaviour {};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // address of a sprite; empty draws the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    // A picture given as encoded image bytes (PNG, JPEG, ...), e.g. downloaded;
    // it replaces the sprite. Bytes that do not decode leave the image as it was.
    bool SetImageBytes(const std::string& bytes);
    bool HasImageBytes() const { return m_picture != nullptr; }
    ~Image() override;
    void Draw(SDL_Renderer* r, const Rect& screen, float alpha) override;

private:
    SDL_Surface* m_picture = nullptr;
    SDL_Texture* m_pictureTexture = nullptr;
    SDL_Renderer* m_pictureRenderer = nullptr;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What a text does with what still does not fit its rectangle after best fit:
// draws it past the rectangle, leaves out the lines past its bottom, or leaves
// them out with "…" (a line too wide for the rectangle is cut with it too).
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// How a text was laid out: the size in pixels best fit chose, its lines as
// drawn (tags removed) and their extent in pixels.
struct TextLayoutInfo {
    int pixels = 0;
    std::vector<std::string> lines;
    int width = 0, height = 0;
    bool fits = true;
    bool truncated = false;
};

// A label laid out in its rectangle: wrapped to the rectangle's width (CJK
// at any character, Latin at spaces, never before a closing mark), shrunk
// while it does not fit (best fit, down to bestFitMinSize), and what still
// does not fit is left to the overflow mode. Rich-text tags (<b>, <i>,
// <color=#…>, <#…>, <size=…>, <sprite …>) are drawn, never shown as text;
// an unknown tag is left out with one warning (Engine/Text/RichText.h).
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    ~Text() override;
    const std::string& text() const { return m_text; }
    void SetText(std::string t);
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    bool bestFit = true;
    int bestFitMinSize = 0;  // canvas units; 0 is half the font size
    // Room kept free inside the rectangle on its left and right, in canvas units: the lines wrap
    // and shrink to what is left, so a label never runs to its button's edges.
    float margin = 0;
    TextOverflow overflow = TextOverflow::Overflow;
    std::string font;      // font file path; empty uses the default font with its fallbacks
    // The text as drawn (tags removed).
    std::string PlainText() const;
    void Draw(SDL_Renderer* r, const Rect& screen, float alpha) override;
    void Look() override;
    // The layout of the last draw: its size in pixels, lines and whether it fit
    // the rectangle; empty before the first draw.
    const TextLayoutInfo& drawnLayout() const;
    // The layout the text gets in a rectangle of that many pixels (what Draw lays out).
    TextLayoutInfo LayoutIn(Vector2 pixels) const;

    // Told of each text as a Text component starts drawing it (once per change
    // of what it draws, not every frame): how a self-playing run sees what the
    // screen shows without changing it. Main thread; one observer, empty clears.
    using DrawObserver = std::function<void(const Text& text, const std::string& plain)>;
    static void SetDrawObserver(DrawObserver observer);

private:
    // Tells the observer when the plain text differs from the one it heard last.
    void Observe(const std::string& plain);
    std::string m_text;
    std::string m_observed;  // the plain text the observer heard last from this component
    mutable std::string m_plainOf, m_plain;  // the plain text and the text it was read from
    struct Cache;
    Cache* m_cache = nullptr;
};

// Pointer event data.
struct PointerEventData {
    Vector2 position;       // screen pixels, y down
    Vector2 pressPosition;
    Vector2 delta;
    int pointerId = 0;
    GameObject* pointerPress = nullptr;
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    float scrollDelta = 0;
};

class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
// Told when the pointer, pressed on the object, moves off it.
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };

// A list of callbacks, like an editor-wired event.
class UnityEvent {
public:
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void Invoke() const;
    size_t Count() const { return m_listeners.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_next = 1;
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    UnityEvent onClick;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void LateUpdate() override;  // tints the target graphic
    bool pressed() const { return m_pressed; }

private:
    bool m_pressed = false;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on, bool notify = true);
    std::vector<std::function<void(bool)>> onValueChanged;
    ToggleGroup* group = nullptr;
    GameObject* graphic = nullptr;  // shown while on
    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;

private:
    bool m_isOn = false;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

private:
    std::vector<Toggle*> m_toggles;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // Canvas size in canvas units.
    Vector2 size() const;
    void OnEnable() override;
    void OnDisable() override;
    // Every enabled canvas, lowest sorting order first.
    static std::vector<Canvas*> ActiveCanvases();
};

// The texture of a sprite's image under Data/Sprites, or null when it has none.
SDL_Texture* SpriteTexture(SDL_Renderer* r, const std::string& name);

// Creates a UI object with a rect transform under the parent.
GameObject* CreateUIObject(const std::string& name, Transform* parent);
// A root object with a canvas stretched over the screen.
Canvas* CreateCanvas(const std::string& name, int sortingOrder);

// Screen size the canvases scale to (the main window's, or the value set for tests).
Vector2 ScreenSize();
void SetScreenSize(Vector2 size);

// The device's safe rectangle in pixels, origin at the bottom left, y up (the
// whole screen unless set; a desktop window has no notch). Tests and the
// publisher settings may set one; an empty rectangle restores the default.
Rect SafeArea();
void SetSafeArea(Rect pixels);

enum class ScreenOrientation { Portrait, LandscapeLeft };
// Portrait when the screen is at least as high as wide.
ScreenOrientation Orientation();

// Draws every canvas into the renderer (the window's UI drawer calls it).
void DrawAll(SDL_Renderer* r);
// A frame looked at without raster: each shown graphic's Look, in drawing order.
void LookAll();

// A graphic a frame shows: its screen rectangle (pixels, y down), the part of it its masks
// leave visible (the whole rectangle when none clips it) and its alpha after the canvas groups.
struct ShownGraphic {
    Graphic* graphic = nullptr;
    Rect screen;
    float alpha = 1;
    Rect visible = screen;
    bool clipped() const { return visible.width < screen.width - 0.5f || visible.height < screen.height - 0.5f; }
};
// Told of each frame drawn or looked at, after its graphics, with every graphic it shows in
// drawing order: how a self-playing run's gate reads the drawn interface without changing it.
// Main thread; one observer, empty clears.
using FrameObserver = std::function<void(const std::vector<ShownGraphic>& shown)>;
void SetFrameObserver(FrameObserver observer);
// Installs the drawer and the input listener on the main window.
void Install();

class EventSystem {
public:
    static EventSystem& Current();
    // Top-most raycast target under the screen point (pixels, y down).
    GameObject* Raycast(Vector2 screen) const;
    bool IsPointerOverGameObject() const { return m_pointerOver; }
    // Whether the finger of that id (Engine::Input's touches of this frame) is
    // over a raycast target; false when no such finger is down.
    bool IsPointerOverGameObject(int pointerId) const;
    // Pointer input (from the window, or scripted by tests).
    void PointerDown(Vector2 screen, int pointerId = 0);
    void PointerMove(Vector2 screen, int pointerId = 0);
    void PointerUp(Vector2 screen, int pointerId = 0);
    void Click(Vector2 screen) { PointerDown(screen); PointerUp(screen); }
    void Scroll(Vector2 screen, float delta);
    // Clicks at the centre of a UI object's screen rectangle.
    bool ClickObject(GameObject* obj);
    void Reset();
    float dragThreshold = 10;

private:
    PointerEventData m_data;
    bool m_down = false;
    bool m_pointerOver = false;
    GameObject* m_dragTarget = nullptr;
    // The exit handler under the pressed pointer, held weakly: it may die while pressed.
    Ref<Component> m_entered;
    // The press's objects, held weakly beside the raw ones the handlers read: a popup
    // that closes under a held finger is destroyed between the press's frames.
    Ref<GameObject> m_pressRef, m_raycastRef, m_dragRef;
    void ForgetDestroyedTargets();
};

}  // namespace Engine::UI

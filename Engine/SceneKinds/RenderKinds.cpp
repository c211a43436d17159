/*
 * Describes the render and animation components to the scene reader: each kind gets its fields,
 * with a default and a setter. Registration creates no scene component; the stored setters run
 * later, when a file is read. RendererKind adds the sorting fields that renderer kinds share, and
 * FromCatalogue turns an address into a loaded clip or controller or throws FieldError.
 */
#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;

namespace {

// Clips and controllers are catalogue assets registered by their libraries.
template <class T>
std::shared_ptr<T> FromCatalogue(const std::string& address, const char* what) {
    // A clip file enters the catalogue only when its address is first named, so this must come
    // before Contains.
    if constexpr (std::is_same_v<T, AnimationClip>) EnsureClipEntry(address);
    if (!Assets::Catalogue::Contains(address)) throw FieldError(std::string("no ") + what + " at address \"" + address + "\"");
    auto handle = Assets::Catalogue::LoadAssetAsync(address);
    // Blocks until the load ends, so the setter can hand over a finished asset.
    handle.WaitForCompletion();
    std::shared_ptr<T> out;
    // A wrong asset type is caught here so that the handle is still released; out then stays null.
    try {
        out = handle.template Result<T>();
    } catch (const Assets::InvalidKindError&) {
    }
    // The component keeps the object; the catalogue's count is only for loads in flight.
    Assets::Catalogue::Release(handle);
    // Reached for an address that exists but holds another kind, such as a sprite named as a clip.
    if (!out) throw FieldError(std::string("the asset at \"") + address + "\" is not an " + what);
    return out;
}

// Fields every renderer has.
template <class T>
KindBuilder<T> RendererKind(const std::string& kind) {
    // The builder refers to the kind in the registry, so the copy returned still adds fields to
    // that same kind.
    auto k = ComponentKinds::Register<T>(kind);
    k.Text("sortingLayer", "Default", [](T& r, const std::string& l) { r.SetSortingLayerName(l); })
        .Int("order", 0, [](T& r, int o) { r.SetSortingOrder(o); });
    return k;
}

}  // namespace

void RegisterRenderKinds() {
    RendererKind<SpriteRenderer>("SpriteRenderer")
        .Asset("sprite", "",
               [](SpriteRenderer& r, const std::string& a) {
                   // A file that names no sprite gets the empty default, which clears it through
                   // the pointer overload.
                   if (a.empty())
                       r.SetSprite(std::shared_ptr<Sprite>());
                   else
                       r.SetSprite(a);
               })
        .Colour("color", Color::White(), [](SpriteRenderer& r, Color c) { r.SetColor(c); })
        .Bool("flipX", false, [](SpriteRenderer& r, bool f) { r.SetFlipX(f); })
        .Bool("flipY", false, [](SpriteRenderer& r, bool f) { r.SetFlipY(f); });

    // The default size 5 is half the view's height, so 10 units are visible from top to bottom;
    // the mask -1 has all its bits set.
    ComponentKinds::Register<Camera>("Camera")
        .Float("orthographicSize", 5, [](Camera& c, float s) {
            // Zero is refused too; the throw leaves the current size in place.
            if (s <= 0) throw FieldError("the view's half height is positive");
            c.SetOrthographicSize(s);
        })
        .Float("depth", 0, [](Camera& c, float d) { c.SetDepth(d); })
        .Int("cullingMask", -1, [](Camera& c, int m) { c.SetCullingMask(m); })
        .Enum("clearFlags", {"Nothing", "SolidColor"}, 0,
              [](Camera& c, int f) { c.SetClearFlags(f == 1 ? CameraClearFlags::SolidColor : CameraClearFlags::Nothing); })
        .Colour("backgroundColor", Color(0.19f, 0.3f, 0.47f, 1), [](Camera& c, Color col) { c.SetBackgroundColor(col); });

    ComponentKinds::Register<Grid>("Grid").Vec3("cellSize", {1, 1, 0}, [](Grid& g, Vector3 s) { g.SetCellSize(s); });

    ComponentKinds::Register<Tilemap>("Tilemap")
        .Tiles("tiles",
               [](Tilemap& t, const TileRows& rows) {
                   // The layer replaces what the map held, so the empty default leaves an empty
                   // map.
                   t.ClearAllTiles();
                   // Rows run upwards from originY: with originX -2, originY 0 and two rows of
                   // text, the first character of the lower row becomes cell (-2, 0, 0).
                   rows.ForEachCell([&](int x, int y, const std::string& tile) { t.SetTile({x, y, 0}, Tile::Named(tile)); });
               })
        .Colour("color", Color::White(), [](Tilemap& t, Color c) { t.SetColor(c); });
    RendererKind<TilemapRenderer>("TilemapRenderer");

    // Each width or colour setter passes the other end's current value back in, so their order
    // does not matter: from 0.1 and 0.1, startWidth 0.3 calls SetWidth(0.3, 0.1), then endWidth
    // 0.2 calls SetWidth(0.3, 0.2).
    RendererKind<LineRenderer>("LineRenderer")
        .Points("points", {}, [](LineRenderer& l, const std::vector<Vector3>& p) { l.SetPositions(p); })
        .Bool("useWorldSpace", true, [](LineRenderer& l, bool w) { l.SetUseWorldSpace(w); })
        .Bool("loop", false, [](LineRenderer& l, bool b) { l.SetLoop(b); })
        .Float("startWidth", 0.1f, [](LineRenderer& l, float w) { l.SetWidth(w, l.endWidth()); })
        .Float("endWidth", 0.1f, [](LineRenderer& l, float w) { l.SetWidth(l.startWidth(), w); })
        .Colour("startColor", Color::White(), [](LineRenderer& l, Color c) { l.SetColors(c, l.endColor()); })
        .Colour("endColor", Color::White(), [](LineRenderer& l, Color c) { l.SetColors(l.startColor(), c); });

    // Default-constructed modules supply the module fields' defaults, so files that leave one out
    // follow ParticleSystem's own initial values. They are copied at registration; no setter
    // refers to these locals.
    const ParticleSystem::MainModule main;
    const ParticleSystem::EmissionModule emission;
    const ParticleSystem::ShapeModule shape;
    // The stopAction index is cast straight to ParticleSystemStopAction, so its names must keep
    // the order of the enumerators. The seed is cast to unsigned: -1 arrives as 4294967295.
    RendererKind<ParticleSystem>("ParticleSystem")
        .Float("duration", main.duration, [](ParticleSystem& p, float v) { p.main.duration = v; })
        .Bool("loop", main.loop, [](ParticleSystem& p, bool v) { p.main.loop = v; })
        .Float("startDelay", main.startDelay, [](ParticleSystem& p, float v) { p.main.startDelay = v; })
        .Float("startLifetime", main.startLifetime, [](ParticleSystem& p, float v) { p.main.startLifetime = v; })
        .Float("startSpeed", main.startSpeed, [](ParticleSystem& p, float v) { p.main.startSpeed = v; })
        .Float("startSize", main.startSize, [](ParticleSystem& p, float v) { p.main.startSize = v; })
        .Colour("startColor", main.startColor, [](ParticleSystem& p, Color v) { p.main.startColor = v; })
        .Float("gravityModifier", main.gravityModifier, [](ParticleSystem& p, float v) { p.main.gravityModifier = v; })
        .Int("maxParticles", main.maxParticles,
             [](ParticleSystem& p, int v) {
                 if (v < 0) throw FieldError("the particle cap is not negative");
                 p.main.maxParticles = v;
             })
        .Bool("playOnAwake", main.playOnAwake, [](ParticleSystem& p, bool v) { p.main.playOnAwake = v; })
        .Float("simulationSpeed", main.simulationSpeed, [](ParticleSystem& p, float v) { p.main.simulationSpeed = v; })
        .Bool("useUnscaledTime", main.useUnscaledTime, [](ParticleSystem& p, bool v) { p.main.useUnscaledTime = v; })
        .Enum("simulationSpace", {"Local", "World"}, 0,
              [](ParticleSystem& p, int v) {
                  p.main.simulationSpace =
                      v == 1 ? ParticleSystemSimulationSpace::World : ParticleSystemSimulationSpace::Local;
              })
        .Enum("stopAction", {"None", "Disable", "Destroy", "Callback"}, 0,
              [](ParticleSystem& p, int v) { p.main.stopAction = static_cast<ParticleSystemStopAction>(v); })
        .Bool("emission", emission.enabled, [](ParticleSystem& p, bool v) { p.emission.enabled = v; })
        .Float("rateOverTime", emission.rateOverTime, [](ParticleSystem& p, float v) { p.emission.rateOverTime = v; })
        // Each point is [time in seconds, particle count].
        .Points("bursts", {},
                [](ParticleSystem& p, const std::vector<Vector3>& pts) {
                    // Bursts are replaced, not added to, so the empty default leaves none.
                    p.emission.bursts.clear();
                    for (const auto& b : pts) {
                        // The count arrives as a float and must survive a round trip through int:
                        // 12 stays 12, while 2.5 becomes 2 and is refused.
                        if (b.y < 0 || b.y != static_cast<float>(static_cast<int>(b.y)))
                            throw FieldError("a burst is [time, whole particle count]");
                        p.emission.bursts.push_back({b.x, static_cast<int>(b.y)});
                    }
                })
        .Float("shapeRadius", shape.radius, [](ParticleSystem& p, float v) { p.shape.radius = v; })
        .Float("shapeArc", shape.arc, [](ParticleSystem& p, float v) { p.shape.arc = v; })
        .Float("shapeDirection", shape.direction, [](ParticleSystem& p, float v) { p.shape.direction = v; })
        .Float("endSizeFactor", 1, [](ParticleSystem& p, float v) { p.endSizeFactor = v; })
        .Float("endAlphaFactor", 1, [](ParticleSystem& p, float v) { p.endAlphaFactor = v; })
        .Asset("particleSprite", "",
               [](ParticleSystem& p, const std::string& a) { p.particleSprite = a.empty() ? nullptr : Sprite::Load(a); })
        .Int("seed", 0x5eed, [](ParticleSystem& p, int v) { p.SetRandomSeed(static_cast<uint32_t>(v)); });

    // The clip player: clips are catalogue assets (AnimationClip) by address.
    ComponentKinds::Register<Animation>("Animation")
        .TextList("clips",
                  [](Animation& a, const std::vector<std::string>& addresses) {
                      // Clips load in list order, and the first address that fails throws, so
                      // those after it are not added.
                      for (const auto& address : addresses) a.AddClip(FromCatalogue<AnimationClip>(address, "animation clip"));
                  })
        .Asset("clip", "",
               [](Animation& a, const std::string& address) {
                   // Empty means no clip; without the test the default would be looked up in the
                   // catalogue.
                   if (!address.empty()) a.SetClip(FromCatalogue<AnimationClip>(address, "animation clip"));
               })
        .Bool("playAutomatically", true, [](Animation& a, bool p) { a.playAutomatically = p; });

    ComponentKinds::Register<Animator>("Animator")
        .Asset("controller", "",
               [](Animator& a, const std::string& address) {
                   // Empty leaves the controller as it is. A written address must already be in
                   // the catalogue, since FromCatalogue registers only clips on demand.
                   if (!address.empty())
                       a.SetController(FromCatalogue<AnimatorController>(address, "animator controller"));
               })
        .Float("speed", 1, [](Animator& a, float s) { a.SetSpeed(s); });
}

}  // namespace Engine::SceneKinds

#pragma once
// Builds a procedural polygon's triangles from rings (copies of the outline
// pushed along its normals: shadow, body, stroke and their soft edges) and
// shares them: every distinct look (settings, corners and rectangle size) is
// built once and handed to every polygon asking for it. An entry lives while a
// polygon claims it; past 20 entries the one with the fewest owners, then the
// least recently requested, is evicted. Freed stores are pooled for reuse.
// Process-wide, main thread only.
#include <memory>
#include <set>
#include <vector>

#include "Engine/UI/UI.h"
#include "VModules/ProceduralPolygons/Settings.h"
#include "VModules/ProceduralPolygons/ShapeGenerator.h"

namespace VModules::ProceduralPolygons {

class ProceduralPolygon;

// The shared vertex store of one look.
class CustomVertexHelper {
public:
    std::vector<Engine::UI::UIVertex> vertices;
    std::vector<int> indices;
    void AddVert(Engine::Vector3 position, Engine::UI::Color32 color, Engine::Vector2 uv0) { vertices.push_back({position, color, uv0}); }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void Clear() { vertices.clear(); indices.clear(); }
};

class MeshGenerator {
public:
    struct Key {
        BodySettings body;
        StrokeSettings stroke;
        ShadowSettings shadow;
        VerticesSettings vertices;
        std::vector<ShapeGenerator::Corner> corners;
        Engine::Vector2 size;
        int m_cornersLength = 0;
        size_t m_hashCode = 0;
        Key() = default;
        Key(const BodySettings& b, const StrokeSettings& s, const ShadowSettings& sh, const VerticesSettings& v,
            const std::vector<ShapeGenerator::Corner>& c, Engine::Vector2 size);
        bool strokeConnectedToBody() const { return body.m_hasBody && stroke.m_hasStroke; }
        bool operator==(const Key& o) const;
    };

    struct CachedData {
        CustomVertexHelper vertexHelper;
        std::set<const ProceduralPolygon*> owners;
        float lastUsedTime = 0;
    };

    struct RingOffsets {
        float body = 0, bodyAntialiasing = 0, strokeInnerAntialiasing = 0, strokeInner = 0, strokeOuter = 0,
              strokeOuterAntialiasing = 0;
    };

    static constexpr int m_maxCacheSize = 20;
    static constexpr int m_maxHelperCacheSize = 20;

    // The shared data for the key, the owner registered on it; throws when the
    // corners run the wrong way (the cache then holds no entry for the key).
    static const CustomVertexHelper& AddMesh(const ProceduralPolygon* owner, const Key* previousKey, const Key& key);
    static void RemoveMesh(const ProceduralPolygon* owner, const Key& key);

    static float PositionToCenter(OutlinePosition p);
    static Engine::Color Transparent(Engine::Color c) { return {c.r, c.g, c.b, 0}; }
    static RingOffsets CalculateRingOffsets(const BodySettings& body, const StrokeSettings& stroke);
    // Fills a vertex store for the key (no caching).
    static void FillMesh(CustomVertexHelper& helper, const Key& key);

    // Inspection and tests.
    static int CacheSize();
    static int SparePoolSize();
    static bool Contains(const Key& key);
    static int OwnerCount(const Key& key);
    static void ClearAll();
    // Where "now" comes from (default: the unscaled game time).
    static void SetTimeSource(float (*now)());
};

}  // namespace VModules::ProceduralPolygons

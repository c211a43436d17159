/*
 * Turns a polygon's settings into the triangles its UI graphic draws. Setters store a copy,
 * clamped where a range applies, and mark the graphic dirty; the mesh is fetched later, when
 * OnPopulateMesh combines the settings, corners and rectangle size into a cache key. m_key
 * remembers the claimed cache entry, so that the next rebuild can pass it to AddMesh and OnDisable
 * or OnDestroy can release it.
 */
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Engine/Core/Log.h"

namespace VModules::ProceduralPolygons {

ProceduralPolygon::ProceduralPolygon() { raycastTarget = false; }

void ProceduralPolygon::SetBodySettings(const BodySettings& s) {
    m_body = s;
    m_body.m_antialiasing.m_width = std::max(m_body.m_antialiasing.m_width, 0.f);
    SetAllDirty();
}
void ProceduralPolygon::SetStrokeSettings(const StrokeSettings& s) {
    m_stroke = s;
    m_stroke.m_stroke.m_width = std::max(m_stroke.m_stroke.m_width, 0.f);
    m_stroke.m_antialiasing.m_width = std::max(m_stroke.m_antialiasing.m_width, 0.f);
    SetAllDirty();
}
void ProceduralPolygon::SetShadowSettings(const ShadowSettings& s) {
    m_shadow = s;
    m_shadow.m_width = std::max(m_shadow.m_width, 0.f);
    m_shadow.m_antialiasing.m_width = std::max(m_shadow.m_antialiasing.m_width, 0.f);
    SetAllDirty();
}
void ProceduralPolygon::SetVerticesSettings(const VerticesSettings& s) {
    m_vertices.m_unitsPerVertexInRounds = std::max(s.m_unitsPerVertexInRounds, 0.f);
    // A cap of 0 would give a long arc zero segments, and AddArc would then divide its sweep by
    // zero.
    m_vertices.m_maxVerticesInRound = std::max(s.m_maxVerticesInRound, 1);
    SetAllDirty();
}
void ProceduralPolygon::SetSourceImage(const std::string& sprite) {
    m_sourceImage = sprite;
    SetAllDirty();
}
// The order of the corners is not checked here; a wrong one shows up as a warning at the next mesh
// build.
void ProceduralPolygon::SetCorners(std::vector<ShapeGenerator::Corner> corners) {
    m_corners = std::move(corners);
    SetVerticesDirty();
}
// Clamps in place without marking anything dirty, so call MarkDirty() afterwards if the result
// should be redrawn.
void ProceduralPolygon::ValidateParameters() {
    m_body.Validate();
    m_stroke.Validate();
    m_shadow.Validate();
    m_vertices.Validate();
}

void ProceduralPolygon::OnEnable() {
    MaskableGraphic::OnEnable();
    SetAllDirty();
}

void ProceduralPolygon::OnDisable() {
    MaskableGraphic::OnDisable();
    if (m_key) {
        MeshGenerator::RemoveMesh(this, *m_key);
        // Emptying m_key keeps OnDestroy from releasing the same claim a second time.
        m_key.reset();
    }
}

// A polygon destroyed while enabled gives up its claim too: owners are kept by address.
void ProceduralPolygon::OnDestroy() {
    if (m_key) {
        MeshGenerator::RemoveMesh(this, *m_key);
        m_key.reset();
    }
}

void ProceduralPolygon::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    if (!isActiveAndEnabled()) {
        vh.Clear();
        return;
    }
    auto* rt = rectTransform();
    Engine::Rect r = rt ? rt->rect() : Engine::Rect{};
    // The size is part of the key but the pivot is not, so the pivot is applied below to the
    // helper's vertices and never to the cached mesh.
    MeshGenerator::Key key(m_body, m_stroke, m_shadow, m_vertices, m_corners, {r.width, r.height});
    vh.Clear();
    const CustomVertexHelper* data = nullptr;
    try {
        data = &MeshGenerator::AddMesh(this, m_key ? &*m_key : nullptr, key);
    } catch (const std::exception& e) {
        // Corners in the wrong order: nothing drawn; the old claim is already released.
        Engine::Log::Warning(std::string("ProceduralPolygon ") + gameObject()->name() + ": " + e.what());
        return;
    }
    m_key = key;
    // The cached mesh is centred on the rectangle; local space has its origin at the pivot.
    Engine::Vector2 pv = rt ? rt->pivot : Engine::Vector2{0.5f, 0.5f};
    // Floats near 0.5 lie much further apart than this, so the test amounts to "not exactly 0.5".
    const float eps = std::numeric_limits<float>::denorm_min();
    vh.Fill(data->vertices, data->indices);
    if (std::fabs(pv.x - 0.5f) > eps || std::fabs(pv.y - 0.5f) > eps) {
        // With pivot (0, 0) and a 200 x 100 rectangle the shift is (100, 50), which moves the
        // lower left corner from (-100, -50) to the origin.
        float dx = (0.5f - pv.x) * r.width, dy = (0.5f - pv.y) * r.height;
        for (auto& v : vh.vertices()) {
            v.position.x += dx;
            v.position.y += dy;
        }
    }
}

SDL_Texture* ProceduralPolygon::MainTexture(SDL_Renderer* r) {
    return m_sourceImage.empty() ? nullptr : Engine::UI::SpriteTexture(r, m_sourceImage);
}

// CalculateShape still limits the radius to half the shorter adjacent edge: 24 on a 200 x 30
// rectangle is drawn as 15.
std::vector<ShapeGenerator::Corner> RoundedCorners(float radius) {
    auto c = ShapeGenerator::DefaultCorners();
    for (auto& corner : c) corner.value = radius;
    return c;
}

}  // namespace VModules::ProceduralPolygons

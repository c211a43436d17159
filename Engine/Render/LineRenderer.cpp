/*
 * Draws a line as one quad per segment, all sent in a single geometry call. WorldPoints is the
 * first step of both bounds and Draw: it takes the points to world space and closes the loop, so
 * both work on the same outline. Fewer than two points give empty bounds and draw nothing.
 */
#include "Engine/Render/LineRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {
Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }
}  // namespace

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return m_points[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Log::Error("LineRenderer: position " + std::to_string(i) + " out of " + std::to_string(positionCount()) +
                   " on '" + name() + "'");
        return;
    }
    m_points[static_cast<size_t>(i)] = p;
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    for (auto& p : m_points) out.push_back(m_world ? Vector2(p) : Vector2(transform()->TransformPoint(p)));
    // Two points are left open: closing them would draw the one segment twice.
    if (m_loop && out.size() > 2) out.push_back(out.front());
    return out;
}

Rect LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.size() < 2) return {};
    // Half the wider end is added around every point on both axes: widths 0.2 and 0.6 add 0.3. The
    // box may be larger than the line but does not cut it.
    float half = std::max(m_startWidth, m_endWidth) / 2;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x - half); x1 = std::max(x1, p.x + half);
        y0 = std::min(y0, p.y - half); y1 = std::max(y1, p.y + half);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void LineRenderer::Draw(SDL_Renderer* r, const Camera& cam) {
    auto pts = WorldPoints();
    if (pts.size() < 2) return;
    // Length along the line gives each point its share of the width and colour ramps.
    std::vector<float> along{0};
    for (size_t i = 1; i < pts.size(); ++i) along.push_back(along.back() + Vector2::Distance(pts[i - 1], pts[i]));
    // When all points coincide the length is 0; dividing by 1 instead keeps the shares at 0.
    float total = along.back() > 0 ? along.back() : 1;
    Color mc = sharedMaterial()->color();
    std::vector<SDL_Vertex> verts;
    auto screen = [&](Vector2 w) {
        Vector3 s = cam.WorldToScreenPoint(Vector3(w));
        // World y grows upwards and SDL's downwards, so y is measured from the other edge.
        return SDL_FPoint{s.x, cam.pixelHeight() - s.y};
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[i + 1];
        Vector2 d = (b - a).Normalized();
        // Without a direction there is no normal to widen the segment along.
        if (d.SqrMagnitude() == 0) continue;
        Vector2 n{-d.y, d.x};
        float ta = along[i] / total, tb = along[i + 1] / total;
        // Half the width at this share of the length: from 0.2 to 0.6, halfway along, (0.2 + 0.4 *
        // 0.5) / 2 = 0.2 to each side.
        float wa = (m_startWidth + (m_endWidth - m_startWidth) * ta) / 2;
        float wb = (m_startWidth + (m_endWidth - m_startWidth) * tb) / 2;
        Color ca = Color::Lerp(m_startColor, m_endColor, ta), cb = Color::Lerp(m_startColor, m_endColor, tb);
        auto vert = [&](Vector2 p, Color c) {
            SDL_Vertex v;
            v.position = screen(p);
            v.color = SDL_Color{Byte(c.r * mc.r), Byte(c.g * mc.g), Byte(c.b * mc.b), Byte(c.a * mc.a)};
            v.tex_coord = SDL_FPoint{0, 0};
            return v;
        };
        SDL_Vertex q[4] = {vert(a + n * wa, ca), vert(a - n * wa, ca), vert(b + n * wb, cb), vert(b - n * wb, cb)};
        // Two triangles that share the edge q[1] to q[2], six vertices a segment.
        verts.insert(verts.end(), {q[0], q[1], q[2], q[1], q[3], q[2]});
    }
    if (!verts.empty()) SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

}  // namespace Engine

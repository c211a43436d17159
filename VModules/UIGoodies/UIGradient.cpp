/*
 * Tints a graphic's vertices by interpolating four corner colours across the mesh's bounds, and
 * resizes an element by changing its anchors and local scale together. The gradient's setters
 * compare before storing, then mark the graphic's vertices dirty; the vertex colours themselves
 * are written later, in ModifyMesh. Enabling and disabling mark them dirty too, because a disabled
 * gradient leaves the mesh as it came. The scaler has no such delay: an accepted new scale goes
 * straight to the rectangle.
 */
#include "VModules/UIGoodies/UIGradient.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"

namespace VModules::UIGoodies {

using Engine::UI::Color32;

namespace {
// The clamp must come before the cast, since converting an out-of-range float to uint8_t is
// undefined. Fractions are dropped: 127.5 becomes 127.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(std::trunc(v), 0.f, 255.f)); }
}  // namespace

Color32 UIGradient::Lerp(Color32 a, Color32 b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) { return Channel(x + (static_cast<float>(y) - x) * t); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Color32 UIGradient::Blend(Color32 v, Color32 g, BlendMode mode) {
    auto mul = [](uint8_t a, uint8_t b) { return Channel(a * DIVISOR * b); };
    switch (mode) {
        // The gradient replaces the vertex's rgb here, but alpha is still multiplied, so a faded
        // graphic stays faded.
        case BlendMode::None: return {g.r, g.g, g.b, mul(v.a, g.a)};
        case BlendMode::Multiply: return {mul(v.r, g.r), mul(v.g, g.g), mul(v.b, g.b), mul(v.a, g.a)};
        case BlendMode::Additive: {
            auto add = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(a + b, 255)); };
            return {add(v.r, g.r), add(v.g, g.g), add(v.b, g.b), mul(v.a, g.a)};
        }
    }
    return v;
}

void UIGradient::blendMode(BlendMode m) {
    if (m_blendMode == m) return;
    m_blendMode = m;
    MarkGraphicDirty();
}

void UIGradient::Store(Color32& field, Color32 c) {
    if (field == c) return;
    field = c;
    MarkGraphicDirty();
}

bool UIGradient::TryGetGraphic(Engine::UI::MaskableGraphic*& graphic) {
    if (!m_hasGraphicCache) {
        m_graphicCache = GetComponent<Engine::UI::MaskableGraphic>();
        // A failed lookup is not remembered, so a graphic added later is found by the next call.
        m_hasGraphicCache = m_graphicCache != nullptr;
    }
    graphic = m_graphicCache;
    return m_hasGraphicCache;
}

void UIGradient::MarkGraphicDirty() {
    Engine::UI::MaskableGraphic* g = nullptr;
    if (TryGetGraphic(g)) g->SetVerticesDirty();
}

void UIGradient::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    vh.GetUIVertexStream(m_vertexStream);
    if (m_vertexStream.empty()) return;
    float minX = m_vertexStream[0].position.x, maxX = minX, minY = m_vertexStream[0].position.y, maxY = minY;
    for (const auto& v : m_vertexStream) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    float width = maxX - minX, height = maxY - minY;
    // A mesh flat in x (or y) has no horizontal (vertical) position to blend
    // by: it takes the gradient's middle along that axis instead of dividing by 0.
    auto fraction = [](float p, float min, float extent) { return extent > 0 ? std::clamp((p - min) / extent, 0.f, 1.f) : 0.5f; };
    auto& verts = vh.vertices();
    for (auto& v : verts) {
        // ty runs from 0 at the lowest vertex to 1 at the highest, hence bottom before top in the
        // last Lerp.
        float tx = fraction(v.position.x, minX, width), ty = fraction(v.position.y, minY, height);
        Color32 top = Lerp(m_topLeftColor, m_topRightColor, tx);
        Color32 bottom = Lerp(m_bottomLeftColor, m_bottomRightColor, tx);
        Color32 g = Lerp(bottom, top, ty);
        v.color = Blend(v.color, g, m_blendMode);
    }
}

Engine::UI::RectTransform* RectangleScaler::Rect() {
    if (!m_cachedRectangle) m_cachedRectangle = GetComponent<Engine::UI::RectTransform>();
    return m_cachedRectangle;
}

void RectangleScaler::scale(float s) {
    if (s == m_scale) return;
    // Written as a negation so that NaN is refused too; `s <= 0` would let it through.
    if (!(s > 0)) {
        Engine::Log::Warning("RectangleScaler " + gameObject()->name() + ": scale " + std::to_string(s) +
                             " refused (must be positive); keeping " + std::to_string(m_scale));
        return;
    }
    m_scale = s;
    ApplyChanges();
}

void RectangleScaler::ApplyChanges() {
    auto* rt = Rect();
    if (!rt) return;
    float s = m_scale;
    // With s = 2 the anchors are 0.25 and 0.75, half the parent, and the local scale of 2 brings
    // that back to the full size.
    rt->anchorMin = {0.5f - 0.5f / s, 0.5f - 0.5f / s};
    rt->anchorMax = {0.5f + 0.5f / s, 0.5f + 0.5f / s};
    rt->sizeDelta = {0, 0};
    transform()->SetLocalScale({s, s, 1});
}

}  // namespace VModules::UIGoodies

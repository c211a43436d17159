/*
 * Clamps, compares and hashes the settings records so that they can serve as parts of a mesh cache
 * key. A layer that is switched off first passes through normalizedForKey, which replaces its
 * leftover values with fixed ones. The comparisons themselves look at the raw members and do not
 * normalize, so that step has to come before them. Hashes mix the member hashes with shifts and
 * XOR.
 */
#include "VModules/ProceduralPolygons/Settings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

namespace VModules::ProceduralPolygons {

bool ColorsEqual(const Engine::Color& a, const Engine::Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Alpha counts like the other channels. A difference of 0.001 in one channel squares to 1e-6
    // and is unequal; 0.000005 squares to 2.5e-11 and is equal.
    return dr * dr + dg * dg + db * db + da * da < kSqrEpsilon;
}
bool VectorsEqual(Engine::Vector2 a, Engine::Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < kSqrEpsilon;
}
size_t HashFloat(float f) {
    if (f == 0) f = 0;  // -0 and 0 are equal
    return std::hash<uint32_t>{}(std::bit_cast<uint32_t>(f));
}
size_t HashColor(const Engine::Color& c) {
    // The differing shifts make the channel order matter. Plain XOR would hash red and green
    // alike, and equal channels would cancel out.
    return HashFloat(c.r) ^ (HashFloat(c.g) << 2) ^ (HashFloat(c.b) >> 2) ^ (HashFloat(c.a) >> 1);
}

void LineWidth::Validate() { m_width = std::max(m_width, 0.f); }
size_t LineWidth::Hash() const { return HashFloat(m_width) ^ (static_cast<size_t>(m_position) << 2); }

BodySettings BodySettings::normalizedForKey() const {
    if (m_hasBody) return *this;
    // The braces fill the members in declaration order, so reordering BodySettings means changing
    // this line too.
    return {false, Engine::Color::Clear(), {0, OutlinePosition::Outside}};
}
bool BodySettings::operator==(const BodySettings& o) const {
    return m_hasBody == o.m_hasBody && ColorsEqual(m_color, o.m_color) && m_antialiasing == o.m_antialiasing;
}
size_t BodySettings::Hash() const {
    return static_cast<size_t>(m_hasBody) ^ (HashColor(m_color) << 2) ^ (m_antialiasing.Hash() >> 2);
}

bool StrokeTilingSettings::operator==(const StrokeTilingSettings& o) const {
    return m_hasTiling == o.m_hasTiling && VectorsEqual(m_scale, o.m_scale) && VectorsEqual(m_offset, o.m_offset) &&
           m_rotated == o.m_rotated;
}
size_t StrokeTilingSettings::Hash() const {
    return static_cast<size_t>(m_hasTiling) ^ (HashFloat(m_scale.x) << 2) ^ (HashFloat(m_scale.y) >> 2) ^
           (HashFloat(m_offset.x) << 1) ^ (HashFloat(m_offset.y) >> 1) ^ (static_cast<size_t>(m_rotated) << 3);
}

StrokeSettings StrokeSettings::normalizedForKey() const {
    if (m_hasStroke) return *this;
    // A new record starts with the stroke on and 3 wide, so the members are overwritten one by
    // one, tiling included.
    StrokeSettings s;
    s.m_hasStroke = false;
    s.m_stroke = {0, OutlinePosition::Outside};
    s.m_color = Engine::Color::Clear();
    s.m_antialiasing = {0, OutlinePosition::Outside};
    s.m_tiling = {false, {0, 0}, {0, 0}, false};
    return s;
}
bool StrokeSettings::operator==(const StrokeSettings& o) const {
    return m_hasStroke == o.m_hasStroke && m_stroke == o.m_stroke && ColorsEqual(m_color, o.m_color) &&
           m_antialiasing == o.m_antialiasing && m_tiling == o.m_tiling;
}
size_t StrokeSettings::Hash() const {
    return static_cast<size_t>(m_hasStroke) ^ (m_stroke.Hash() << 2) ^ (HashColor(m_color) >> 2) ^
           (m_antialiasing.Hash() << 1) ^ (m_tiling.Hash() >> 1);
}

// Offset and angle have no range here, so negative values pass through unchanged.
void ShadowSettings::Validate() {
    m_width = std::max(m_width, 0.f);
    m_antialiasing.Validate();
}
ShadowSettings ShadowSettings::normalizedForKey() const {
    if (m_hasShadow) return *this;
    return {false, 0, 0, 0, Engine::Color::Clear(), {0, OutlinePosition::Outside}};
}
bool ShadowSettings::operator==(const ShadowSettings& o) const {
    // Angles are compared as plain numbers: 0 and 360 degrees count as different shadows.
    return m_hasShadow == o.m_hasShadow && m_width == o.m_width && m_offset == o.m_offset && m_angle == o.m_angle &&
           ColorsEqual(m_color, o.m_color) && m_antialiasing == o.m_antialiasing;
}
size_t ShadowSettings::Hash() const {
    return static_cast<size_t>(m_hasShadow) ^ (HashFloat(m_width) << 2) ^ (HashFloat(m_offset) >> 2) ^
           (HashFloat(m_angle) << 1) ^ (HashColor(m_color) >> 1) ^ m_antialiasing.Hash();
}

void VerticesSettings::Validate() {
    // Zero is allowed: ArcSegments turns the resulting non-finite quotient into 4 segments.
    m_unitsPerVertexInRounds = std::max(m_unitsPerVertexInRounds, 0.f);
    m_maxVerticesInRound = std::max(m_maxVerticesInRound, 1);
}

}  // namespace VModules::ProceduralPolygons

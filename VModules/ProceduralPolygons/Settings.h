/*
 * Holds the look of a polygon in small records that are filled in, then handed to the polygon's
 * setters. The paired accessors read and write the public members directly and clamp nothing;
 * limits are applied by Validate or by the polygon's setters. The polygon hands out const
 * references, so a change is made on a copy and passed back, which also marks the graphic dirty.
 * Factories start from the member initializers or fill the members in declaration order, which
 * ties them to that order.
 */
#pragma once
// The settings records of a procedural polygon: body, stroke, shadow and
// rounding resolution. Plain values copied on assignment. Equality is what the
// mesh cache compares: exact for widths, offsets and flags, a tiny tolerance
// for colours and two-float vectors.
#include <cstddef>

#include "Engine/Core/Math.h"

namespace VModules::ProceduralPolygons {

// The numeric value enters LineWidth::Hash, where Center, for instance, contributes 2 << 2 = 8.
enum class OutlinePosition { Outside = 0, Inside = 1, Center = 2 };

// Colours and two-float vectors are equal when their squared difference is below this.
inline constexpr float kSqrEpsilon = 9.9999994e-11f;
bool ColorsEqual(const Engine::Color& a, const Engine::Color& b);
bool VectorsEqual(Engine::Vector2 a, Engine::Vector2 b);
size_t HashFloat(float f);
size_t HashColor(const Engine::Color& c);

// A line's width together with its place relative to the outline. There is no on/off flag: a width
// of 0 stands for no line.
struct LineWidth {
    float m_width = 0;
    OutlinePosition m_position = OutlinePosition::Center;
    static LineWidth DefaultValues() { return {0, OutlinePosition::Center}; }
    static LineWidth WithoutLine() { return {0, OutlinePosition::Center}; }
    // Stores the width as given; a negative one stays until Validate raises it to 0.
    static LineWidth Custom(float width, OutlinePosition position) { return {width, position}; }
    float width() const { return m_width; }
    void width(float w) { m_width = w; }
    OutlinePosition position() const { return m_position; }
    void position(OutlinePosition p) { m_position = p; }
    void Validate();
    // The position counts even at zero width, so {0, Outside} and {0, Center} differ. That is why
    // the normalized records all use the same position for their empty lines.
    bool operator==(const LineWidth& o) const { return m_width == o.m_width && m_position == o.m_position; }
    size_t Hash() const;
};

// The fill of the polygon and the soft edge around it. The member order matters to the brace
// initialization in Custom and normalizedForKey.
struct BodySettings {
    bool m_hasBody = true;
    Engine::Color m_color = Engine::Color::White();
    LineWidth m_antialiasing{1, OutlinePosition::Outside};
    static BodySettings DefaultValues() { return {}; }
    // Clears the flag alone; the white colour and the 1 unit soft edge remain and apply again
    // after hasBody(true).
    static BodySettings WithoutBody() { BodySettings b; b.m_hasBody = false; return b; }
    static BodySettings Colored(Engine::Color c) { BodySettings b; b.m_color = c; return b; }
    static BodySettings Custom(Engine::Color c, LineWidth aa) { return {true, c, aa}; }
    bool hasBody() const { return m_hasBody; }
    void hasBody(bool v) { m_hasBody = v; }
    Engine::Color color() const { return m_color; }
    void color(Engine::Color c) { m_color = c; }
    float antialiasingWidth() const { return m_antialiasing.m_width; }
    void antialiasingWidth(float w) { m_antialiasing.m_width = w; }
    OutlinePosition antialiasingPosition() const { return m_antialiasing.m_position; }
    void antialiasingPosition(OutlinePosition p) { m_antialiasing.m_position = p; }
    // The antialiasing width is the one member with a limit; the colour is left as given.
    void Validate() { m_antialiasing.Validate(); }
    // The record itself when on; all zero when off, so a switched-off body never tells two meshes apart.
    BodySettings normalizedForKey() const;
    bool operator==(const BodySettings& o) const;
    size_t Hash() const;
};

// How a texture repeats along the stroke. It has no Validate, so scale and offset are taken as
// given, and no normalizedForKey of its own: StrokeSettings resets it when the whole stroke is
// off.
struct StrokeTilingSettings {
    bool m_hasTiling = false;
    Engine::Vector2 m_scale{1, 1};
    Engine::Vector2 m_offset{0, 0};
    bool m_rotated = false;
    static StrokeTilingSettings DefaultValues() { return {}; }
    // Same as the defaults, because tiling starts switched off; Custom is the factory that turns
    // it on.
    static StrokeTilingSettings WithoutTiling() { return {}; }
    static StrokeTilingSettings Custom(Engine::Vector2 scale, Engine::Vector2 offset, bool rotated) { return {true, scale, offset, rotated}; }
    bool hasTiling() const { return m_hasTiling; }
    void hasTiling(bool v) { m_hasTiling = v; }
    Engine::Vector2 scale() const { return m_scale; }
    void scale(Engine::Vector2 v) { m_scale = v; }
    Engine::Vector2 offset() const { return m_offset; }
    void offset(Engine::Vector2 v) { m_offset = v; }
    bool rotated() const { return m_rotated; }
    void rotated(bool v) { m_rotated = v; }
    // Scale and offset are compared even while m_hasTiling is false.
    bool operator==(const StrokeTilingSettings& o) const;
    size_t Hash() const;
};

// The outline drawn along the polygon's edge. It carries two line widths: m_stroke for the line
// itself and m_antialiasing for its soft border, and the plain width() and position() accessors
// refer to the former.
struct StrokeSettings {
    bool m_hasStroke = true;
    LineWidth m_stroke{3, OutlinePosition::Inside};
    Engine::Color m_color = Engine::Color::Black();
    LineWidth m_antialiasing{1, OutlinePosition::Center};
    StrokeTilingSettings m_tiling{};
    static StrokeSettings DefaultValues() { return {}; }
    static StrokeSettings WithoutStroke() { StrokeSettings s; s.m_hasStroke = false; return s; }
    // Keeps the default soft edge, 1 unit and centred, and leaves tiling off.
    static StrokeSettings Colored(Engine::Color c, float width, OutlinePosition position) {
        StrokeSettings s;
        s.m_color = c;
        s.m_stroke = {width, position};
        return s;
    }
    static StrokeSettings Custom(LineWidth line, Engine::Color c, LineWidth aa, StrokeTilingSettings tiling) {
        return {true, line, c, aa, tiling};
    }
    bool hasStroke() const { return m_hasStroke; }
    void hasStroke(bool v) { m_hasStroke = v; }
    float width() const { return m_stroke.m_width; }
    void width(float w) { m_stroke.m_width = w; }
    OutlinePosition position() const { return m_stroke.m_position; }
    void position(OutlinePosition p) { m_stroke.m_position = p; }
    Engine::Color color() const { return m_color; }
    void color(Engine::Color c) { m_color = c; }
    float antialiasingWidth() const { return m_antialiasing.m_width; }
    void antialiasingWidth(float w) { m_antialiasing.m_width = w; }
    OutlinePosition antialiasingPosition() const { return m_antialiasing.m_position; }
    void antialiasingPosition(OutlinePosition p) { m_antialiasing.m_position = p; }
    // The reference points into this record, so it must not outlive it.
    const StrokeTilingSettings& tilingSettings() const { return m_tiling; }
    void tilingSettings(const StrokeTilingSettings& t) { m_tiling = t; }
    bool tiling() const { return m_tiling.m_hasTiling; }
    // Flips the flag alone; scale, offset and rotation are kept for when tiling is switched on
    // again.
    void tiling(bool v) { m_tiling.m_hasTiling = v; }
    Engine::Vector2 tilingScale() const { return m_tiling.m_scale; }
    void tilingScale(Engine::Vector2 v) { m_tiling.m_scale = v; }
    Engine::Vector2 tilingOffset() const { return m_tiling.m_offset; }
    void tilingOffset(Engine::Vector2 v) { m_tiling.m_offset = v; }
    bool tilingRotate() const { return m_tiling.m_rotated; }
    void tilingRotate(bool v) { m_tiling.m_rotated = v; }
    void Validate() { m_stroke.Validate(); m_antialiasing.Validate(); }
    // Gives equal results for strokes that are off, whatever width, colour or tiling they still
    // hold.
    StrokeSettings normalizedForKey() const;
    bool operator==(const StrokeSettings& o) const;
    size_t Hash() const;
};

// Unlike body and stroke, the shadow starts switched off. Its other defaults, such as width 5 and
// offset 5, take effect once hasShadow(true) is called.
struct ShadowSettings {
    bool m_hasShadow = false;
    float m_width = 5;
    float m_offset = 5;
    float m_angle = 0;  // degrees
    Engine::Color m_color = Engine::Color::Black();
    LineWidth m_antialiasing{1, OutlinePosition::Outside};
    static ShadowSettings DefaultValues() { return {}; }
    // Returns the defaults, which already have the flag off but keep their non-zero width and
    // offset; normalizedForKey clears those.
    static ShadowSettings WithoutShadow() { return {}; }
    static ShadowSettings Custom(float width, float offset, float angle, Engine::Color c, LineWidth aa) {
        return {true, width, offset, angle, c, aa};
    }
    bool hasShadow() const { return m_hasShadow; }
    void hasShadow(bool v) { m_hasShadow = v; }
    float width() const { return m_width; }
    void width(float w) { m_width = w; }
    float offset() const { return m_offset; }
    void offset(float o) { m_offset = o; }
    float angle() const { return m_angle; }
    void angle(float a) { m_angle = a; }
    Engine::Color color() const { return m_color; }
    void color(Engine::Color c) { m_color = c; }
    float antialiasingWidth() const { return m_antialiasing.m_width; }
    void antialiasingWidth(float w) { m_antialiasing.m_width = w; }
    OutlinePosition antialiasingPosition() const { return m_antialiasing.m_position; }
    void antialiasingPosition(OutlinePosition p) { m_antialiasing.m_position = p; }
    void Validate();
    ShadowSettings normalizedForKey() const;
    bool operator==(const ShadowSettings& o) const;
    size_t Hash() const;
};

// How finely rounded corners are divided. There is nothing to switch off, hence no
// normalizedForKey.
struct VerticesSettings {
    // At 10, a right-angled corner of radius 100 has an arc of about 157 units and gets 16
    // segments.
    float m_unitsPerVertexInRounds = 10;  // arc length per segment of a rounded corner
    // Caps segments, not points: an arc of 32 segments has 33 vertices before shared end points
    // are dropped.
    int m_maxVerticesInRound = 32;
    static VerticesSettings DefaultValues() { return {}; }
    static VerticesSettings Custom(float units, int maxVertices) { return {units, maxVertices}; }
    float unitsPerVertexInRounds() const { return m_unitsPerVertexInRounds; }
    void unitsPerVertexInRounds(float v) { m_unitsPerVertexInRounds = v; }
    int maxVerticesInRound() const { return m_maxVerticesInRound; }
    void maxVerticesInRound(int v) { m_maxVerticesInRound = v; }
    void Validate();
    bool operator==(const VerticesSettings& o) const {
        return m_unitsPerVertexInRounds == o.m_unitsPerVertexInRounds && m_maxVerticesInRound == o.m_maxVerticesInRound;
    }
};

}  // namespace VModules::ProceduralPolygons

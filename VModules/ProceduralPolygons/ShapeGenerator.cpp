/*
 * Builds the outline in two passes. CalculateShape first checks the winding, so the rest can rely
 * on clockwise convex corners, then walks them and emits a point or an arc for each. Flags carried
 * from corner to corner tell AddArc when an end point is already supplied by a neighbouring arc.
 * The second pass needs the finished outline, because normals and turn ratios are taken from both
 * neighbours of a vertex, wrapping around at the ends.
 */
#include "VModules/ProceduralPolygons/ShapeGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "VModules/ProceduralPolygons/Settings.h"

namespace VModules::ProceduralPolygons {

using Engine::Vector2;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRightAngle = 1.5707964f;
const float kTinyPositive = std::numeric_limits<float>::denorm_min();

Vector2 Normalized(Vector2 v) {
    float m = v.Magnitude();
    // Very short vectors become zero instead of being scaled up into a direction made of rounding
    // noise.
    return m > 1e-5f ? v / m : Vector2{0, 0};
}
// Counter-clockwise rotation by degrees.
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// m_hasColorSerializedData is left out: it concerns loading and does not affect the outline.
bool ShapeGenerator::Corner::operator==(const Corner& o) const {
    return VectorsEqual(offset, o.offset) && VectorsEqual(anchor, o.anchor) && value == o.value &&
           isPercentValue == o.isPercentValue && ColorsEqual(color, o.color);
}

size_t ShapeGenerator::Corner::Hash() const {
    return HashFloat(offset.x) ^ (HashFloat(offset.y) << 2) ^ (HashFloat(anchor.x) >> 2) ^ (HashFloat(anchor.y) << 1) ^
           (HashFloat(value) >> 1) ^ (static_cast<size_t>(isPercentValue) << 3) ^ HashColor(color);
}

std::vector<ShapeGenerator::Corner> ShapeGenerator::DefaultCorners() {
    std::vector<Corner> c(4);
    c[0].anchor = {0, 0};
    c[1].anchor = {0, 1};
    c[2].anchor = {1, 1};
    c[3].anchor = {1, 0};
    return c;
}

ShapeGenerator::ConvexStatus ShapeGenerator::CheckPolygonIsConvex(const std::vector<Corner>& corners, Vector2 rectSize) {
    const size_t n = corners.size();
    if (n < 3) return ConvexStatus::NonConvex;
    bool positive = false, negative = false;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = corners[i].GetPosition(rectSize);
        Vector2 b = corners[(i + 1) % n].GetPosition(rectSize);
        Vector2 c = corners[(i + 2) % n].GetPosition(rectSize);
        Vector2 ab = a - b, cb = c - b;
        // Positive for a clockwise turn: (-1,-1), (-1,1), (1,1) gives ab = (0,-2), cb = (2,0) and
        // a cross product of 4. Corners on a straight line give 0 and count for neither direction.
        float cross = ab.x * cb.y - ab.y * cb.x;
        if (cross > 0) positive = true;
        if (cross < 0) negative = true;
        if (positive && negative) return ConvexStatus::NonConvex;
    }
    return negative ? ConvexStatus::ReversedConvex : ConvexStatus::Convex;
}

int ShapeGenerator::ArcSegments(float sweep, float radius, float units, int maxVertices) {
    float q = sweep * kDegToRad * radius / units;
    // Units of 0 make the quotient infinite, or NaN with a zero radius; neither may reach the
    // integer conversion.
    if (!std::isfinite(q)) return 4;
    float k = std::nearbyint(q);  // halves to even
    // The minimum comes before the cap. A 90 degree arc of radius 24 at 10 units gives 3.77,
    // rounded to 4; radius 300 gives 47, cut to 32 by the default cap.
    if (k < 4) return 4;
    return static_cast<int>(std::min(k, static_cast<float>(maxVertices)));
}

void ShapeGenerator::AddArc(std::vector<Vertex>& out, Vector2 centre, float radius, Vector2 inward, float interiorRadians,
                            Engine::Color color, bool previousArkIsFull, bool nextArkIsFull, float units, int maxVertices) {
    float sweep = 180.f - interiorRadians * kRadToDeg;
    int k = ArcSegments(sweep, radius, units, maxVertices);
    float len = inward.Magnitude();
    float phi = 0;
    if (len >= 1e-15f) {
        phi = std::acos(std::clamp(inward.x / len, -1.f, 1.f)) * kRadToDeg;
        if (inward.y < 0) phi = -phi;
    }
    // Starts on the incoming edge and turns clockwise to the outgoing one. At an upper left right
    // angle, inward points to -45 degrees, so the arc runs from -45 + 180 + 45 = 180 down to 90
    // degrees.
    Vector2 v = Rotate({radius, 0}, phi + 180.f + sweep / 2);
    float step = sweep / static_cast<float>(k);
    for (int i = 0; i <= k; ++i) {
        // On a 40 x 40 square with radius 20, neighbouring arcs meet at the edge midpoints, and
        // without the skip those points would appear twice.
        bool skip = (i == k && nextArkIsFull) || (i == 0 && previousArkIsFull);
        if (!skip) out.push_back({centre + v, {0, 0}, {0, 0}, 0, color});
        v = Rotate(v, -step);
    }
}

void ShapeGenerator::CalculateShape(std::vector<Vertex>& vertices, const std::vector<Corner>& corners, Vector2 size,
                                    bool tiledUv, float units, int maxVertices) {
    vertices.clear();
    ConvexStatus status = CheckPolygonIsConvex(corners, size);
    if (status == ConvexStatus::NonConvex) return;
    if (status == ConvexStatus::ReversedConvex) throw std::runtime_error("Incorrect vertices ordering in convex polygon");
    const int n = static_cast<int>(corners.size());
    bool previousFull = false, firstFull = false;
    for (int step = 0; step < n; ++step) {
        // For four corners the order is 3, 0, 1, 2, so tiled texture coordinates start at corner
        // 3.
        int ci = step == 0 ? n - 1 : step - 1;  // the last corner first
        const Corner& corner = corners[static_cast<size_t>(ci)];
        Vector2 c = corner.GetPosition(size);
        Vector2 pred = corners[static_cast<size_t>((ci - 1 + n) % n)].GetPosition(size);
        Vector2 succ = corners[static_cast<size_t>((ci + 1) % n)].GetPosition(size);
        Vector2 a = c - pred, b = succ - c;
        float la = a.Magnitude(), lb = b.Magnitude();
        Vector2 d{0, 0};
        if (la > 0 && lb > 0) d = Normalized({-a.y / la - b.y / lb, a.x / la + b.x / lb});
        // Sum of the left-hand normals of both edges, which for clockwise corners is the outward
        // bisector.
        float theta = 0;
        // Interior angle in degrees: 90 at a square corner, 180 where the outline runs straight
        // on.
        if (la * lb >= 1e-15f) theta = std::acos(std::clamp(-Vector2::Dot(a, b) / (la * lb), -1.f, 1.f)) * kRadToDeg;
        float h = theta * kDegToRad * 0.5f;
        // Half the shorter edge, so that the roundings at both ends of an edge cannot overlap.
        float limit = 0.5f * std::min(la, lb);
        float t = corner.isPercentValue ? corner.value * limit : corner.value;
        // A nearly straight corner has h close to 90 degrees, where cos(h) approaches 0 and the
        // centre would fly off, so it is treated as sharp.
        if (std::fabs(h - kRightAngle) <= 0.001f) t = 0;
        else t = std::min(t, limit);
        bool last = step == n - 1;
        if (t > 0) {
            // For t = 10, a right angle puts the centre 14.14 from the corner with radius 10; a 60
            // degree corner gives 11.55 and 5.77.
            Vector2 centre = c - d * (t / std::cos(h));
            float radius = t * std::tan(h);
            AddArc(vertices, centre, radius, -d, theta * kDegToRad, corner.color, previousFull, last && firstFull, units,
                   maxVertices);
            previousFull = limit <= t;
            // The first arc keeps its start point, so the last one has to drop its end point if
            // the two would meet.
            if (step == 0) firstFull = previousFull;
        } else {
            vertices.push_back({c, {0, 0}, {0, 0}, 0, corner.color});
            previousFull = false;
        }
    }
    GenerateAdditionalVertexData(vertices, size, tiledUv);
}

float ShapeGenerator::GetLength(const std::vector<Vertex>& vertices, int count) {
    if (count < 1) return 0;
    count = std::min(count, static_cast<int>(vertices.size()));
    float length = 0;
    // Includes the way back to the first vertex: a 40 x 40 square measures 160.
    for (int i = 0; i < count; ++i)
        length += Vector2::Distance(vertices[static_cast<size_t>(i)].position, vertices[static_cast<size_t>((i + 1) % count)].position);
    return length;
}

void ShapeGenerator::GenerateAdditionalVertexData(std::vector<Vertex>& vertices, Vector2 size, bool tiledUv) {
    const int m = static_cast<int>(vertices.size());
    if (m == 0) return;
    float total = tiledUv ? GetLength(vertices, m) : 0;
    // Keeps the division below valid when all points coincide.
    if (total <= 0) total = 1;
    float along = 0;
    auto unit = [](Vector2 from, Vector2 to) {
        Vector2 d = to - from;
        float l = d.Magnitude();
        return l > 0 ? d / l : Vector2{0, 0};
    };
    for (int j = 0; j < m; ++j) {
        Vertex& v = vertices[static_cast<size_t>(j)];
        const Vertex& prev = vertices[static_cast<size_t>((j - 1 + m) % m)];
        const Vertex& next = vertices[static_cast<size_t>((j + 1) % m)];
        Vector2 in = unit(prev.position, v.position), out = unit(v.position, next.position);
        Vector2 n = in - out;
        float sq = n.x * n.x + n.y * n.y;
        // in - out points outward at a clockwise turn. On a straight stretch it vanishes, and the
        // left-hand normal of the edge takes its place.
        v.normal = sq > kTinyPositive ? n / std::sqrt(sq) : Vector2{-out.y, out.x};
        // Falls again beyond a right angle: a 60 degree corner turns the outline by 120 degrees
        // and gives 1 - 0.5 = 0.5.
        v.deviationRatio = 1 - std::fabs(Vector2::Dot(in, out));
        if (tiledUv) {
            if (j > 0) along += Vector2::Distance(prev.position, v.position);
            v.uv = {along / total, 0};
        } else {
            v.uv = {v.position.x / size.x + 0.5f, v.position.y / size.y + 0.5f};
        }
    }
    if (tiledUv) {
        // Repeats the first point with u = 1, so a tiled outline has one extra vertex. Without it
        // the closing edge of a square would run from 0.75 back to 0.
        Vertex closing = vertices.front();
        closing.uv.x = 1;
        vertices.push_back(closing);
    }
}

}  // namespace VModules::ProceduralPolygons

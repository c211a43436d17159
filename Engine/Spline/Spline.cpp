/*
 * Turns control points into a polyline of samples with a running distance for each, then answers
 * queries by distance along it. The Path constructor does the sampling once. Point and direction
 * queries go through Locate, which wraps the distance, finds the segment by binary search and
 * gives the fraction within it. SplinePath keeps local points and lazily rebuilds a world-space
 * Path when they or the transform change.
 */
#include "Engine/Spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine::Spline {

namespace {

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

float WrapDistance(float distance, float length, EndOfPathInstruction end, bool* backwards) {
    if (backwards) *backwards = false;
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (!(length > 0) || !std::isfinite(distance)) return 0.f;
    switch (end) {
        case EndOfPathInstruction::Loop: {
            float r = std::fmod(distance, length);
            // fmod keeps the sign of the distance: with length 10, -3 stays -3 and becomes 7 here.
            if (r < 0) r += length;
            return r;
        }
        case EndOfPathInstruction::Reverse: {
            // One round trip is twice the length. With length 10, 13 maps to 7 on the way back,
            // and -3 becomes 17, then 3, also on the way back.
            float r = std::fmod(distance, 2.f * length);
            if (r < 0) r += 2.f * length;
            if (r > length) {
                if (backwards) *backwards = true;
                r = 2.f * length - r;
            }
            return r;
        }
        case EndOfPathInstruction::Stop:
            return std::clamp(distance, 0.f, length);
    }
    return 0.f;
}

Path::Path(std::vector<Vector3> controlPoints, bool closed, bool smooth, int samplesPerSegment)
    : m_control(std::move(controlPoints)), m_closed(closed) {
    const size_t n = m_control.size();
    if (n == 0) return;
    auto push = [this](Vector3 p) {
        // Repeated samples would make segments of no length and no heading.
        if (!m_points.empty() && Vector3::Distance(m_points.back(), p) <= 1e-6f) return;
        m_points.push_back(p);
    };
    // A closed path has one more segment, from the last point to the first: four points give four
    // segments closed and three open.
    const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    const int samples = std::max(1, samplesPerSegment);
    push(m_control[0]);
    for (size_t i = 0; i < segments; ++i) {
        const Vector3 p1 = m_control[i];
        const Vector3 p2 = m_control[(i + 1) % n];
        // A curve needs at least three control points; with two, even a smooth path is straight.
        if (!smooth || n < 3) {
            push(p2);
            continue;
        }
        // An open path has no neighbour beyond its ends, so the end point stands in for it; a
        // closed path wraps round.
        const Vector3 p0 = closed ? m_control[(i + n - 1) % n] : m_control[i == 0 ? 0 : i - 1];
        const Vector3 p3 = closed ? m_control[(i + 2) % n] : m_control[std::min(i + 2, n - 1)];
        for (int s = 1; s <= samples; ++s) push(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / samples));
    }
    // resize zeroes the entries, so the first sample sits at distance 0.
    m_cumulative.resize(m_points.size());
    for (size_t i = 1; i < m_points.size(); ++i)
        m_cumulative[i] = m_cumulative[i - 1] + Vector3::Distance(m_points[i - 1], m_points[i]);
}

Path::Place Path::Locate(float distance, EndOfPathInstruction end) const {
    Place place;
    if (m_points.size() < 2) return place;
    const float d = WrapDistance(distance, Length(), end, &place.backwards);
    // Finds the first sample beyond d; the segment starts one before it. With samples at 0, 4 and
    // 10, d = 5 gives segment 1 and fraction 1/6. At d = 10 nothing lies beyond, so the index is
    // held to the last segment, with fraction 1.
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), d);
    size_t s = it == m_cumulative.begin() ? 0 : static_cast<size_t>(it - m_cumulative.begin()) - 1;
    s = std::min(s, m_points.size() - 2);
    const float span = m_cumulative[s + 1] - m_cumulative[s];
    place.segment = s;
    place.along = span > 0 ? std::clamp((d - m_cumulative[s]) / span, 0.f, 1.f) : 0.f;
    return place;
}

Vector3 Path::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_points.empty()) return {};
    if (m_points.size() < 2) return m_points.front();
    const Place p = Locate(distance, end);
    return Vector3::Lerp(m_points[p.segment], m_points[p.segment + 1], p.along);
}

Vector3 Path::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    // Without a segment there is no heading, so +x is returned, which GetRotationAtDistance turns
    // into 0 degrees.
    if (m_points.size() < 2) return {1, 0, 0};
    const Place p = Locate(distance, end);
    Vector3 dir = m_points[p.segment + 1] - m_points[p.segment];
    const float m = dir.Magnitude();
    dir = m > 0 ? dir / m : Vector3{1, 0, 0};
    return p.backwards ? -dir : dir;
}

float Path::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Vector3 dir = GetDirectionAtDistance(distance, end);
    return std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
}

// Projects the point onto each segment, clamped to its ends, and keeps the nearest result. On a
// tie the earlier segment wins, because the comparison is strict.
float Path::GetClosestDistanceAlongPath(Vector3 point) const {
    if (m_points.size() < 2) return 0.f;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0.f;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const Vector3 a = m_points[i], ab = m_points[i + 1] - a;
        const float len2 = Dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(Dot(point - a, ab) / len2, 0.f, 1.f) : 0.f;
        const float gap = Vector3::Distance(point, a + ab * t);
        if (gap < best) {
            best = gap;
            bestDistance = m_cumulative[i] + (m_cumulative[i + 1] - m_cumulative[i]) * t;
        }
    }
    // The end of a closed path is its start.
    if (m_closed && bestDistance >= Length()) bestDistance = 0.f;
    return bestDistance;
}

// ---- SplinePath ---------------------------------------------------------------------------

void SplinePath::SetPoints(std::vector<Vector3> localPoints) {
    m_localPoints = std::move(localPoints);
    m_dirty = true;
}

void SplinePath::SetClosed(bool closed) {
    m_closed = closed;
    m_dirty = true;
}

void SplinePath::SetSmooth(bool smooth) {
    m_smooth = smooth;
    m_dirty = true;
}

// The reference is to the cached member, so a later rebuild replaces the contents behind it.
const Path& SplinePath::WorldPath() const {
    auto* t = transform();
    // With no transform, the local points are used as world points.
    if (!t) {
        if (m_dirty) m_world = Path(m_localPoints, m_closed, m_smooth);
        m_dirty = false;
        return m_world;
    }
    const Vector3 position = t->position();
    const float rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    if (m_dirty || !(position == m_cachedPosition) || rotation != m_cachedRotation || !(scale == m_cachedScale)) {
        std::vector<Vector3> world;
        world.reserve(m_localPoints.size());
        for (const auto& p : m_localPoints) world.push_back(t->TransformPoint(p));
        m_world = Path(std::move(world), m_closed, m_smooth);
        m_cachedPosition = position;
        m_cachedRotation = rotation;
        m_cachedScale = scale;
        m_dirty = false;
    }
    return m_world;
}

}  // namespace Engine::Spline

#pragma once
// Paths that ride vehicles follow by distance: a line through control points,
// straight or smoothed, open or closed. A path answers its length, the point
// and the heading at a distance (past the ends by the follower's end-of-path
// mode) and the distance along it closest to a point. Main thread only.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine::Spline {

// What a distance beyond the path's ends means.
enum class EndOfPathInstruction {
    Loop,     // start again from the beginning
    Reverse,  // ping-pong: come back along the path
    Stop,     // stay at the end
};

// A path in one space (world or local); sampled once, queried many times.
class Path {
public:
    Path() = default;
    // Smooth paths go through every control point on a curve (Catmull-Rom,
    // `samplesPerSegment` straight pieces between two points); closed paths
    // join the last point back to the first.
    Path(std::vector<Vector3> controlPoints, bool closed, bool smooth = false, int samplesPerSegment = 12);

    float Length() const { return m_cumulative.empty() ? 0.f : m_cumulative.back(); }
    bool IsClosed() const { return m_closed; }
    // Fewer than two points: a point path (length 0) or none at all.
    bool IsEmpty() const { return m_points.empty(); }
    const std::vector<Vector3>& ControlPoints() const { return m_control; }

    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Heading of travel at the distance, degrees about the view axis (0 = +x).
    // Reversing turns the heading round while the follower comes back.
    float GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The unit direction of travel at the distance.
    Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // The distance from the start of the point on the path nearest to `point`.
    float GetClosestDistanceAlongPath(Vector3 point) const;

private:
    struct Place {
        size_t segment = 0;   // index of the segment's first sample
        float along = 0;      // fraction within it
        bool backwards = false;
    };
    Place Locate(float distance, EndOfPathInstruction end) const;

    std::vector<Vector3> m_control;
    std::vector<Vector3> m_points;     // samples; a closed path repeats its first at the end
    std::vector<float> m_cumulative;   // distance from the start to each sample
    bool m_closed = false;
};

// Maps any distance to one on [0, length] under an end-of-path mode; the flag
// tells whether a reversing follower is on its way back.
float WrapDistance(float distance, float length, EndOfPathInstruction end, bool* backwards = nullptr);

// A path drawn in a scene: control points in the object's local space, queried
// in world space (the world path follows the object when it moves).
class SplinePath : public Component {
public:
    void SetPoints(std::vector<Vector3> localPoints);
    void SetClosed(bool closed);
    void SetSmooth(bool smooth);
    const std::vector<Vector3>& LocalPoints() const { return m_localPoints; }
    bool Closed() const { return m_closed; }
    bool Smooth() const { return m_smooth; }

    // The world-space path, rebuilt when the points or the object's place change.
    const Path& WorldPath() const;

    float Length() const { return WorldPath().Length(); }
    Vector3 GetPointAtDistance(float d, EndOfPathInstruction end) const { return WorldPath().GetPointAtDistance(d, end); }
    float GetRotationAtDistance(float d, EndOfPathInstruction end) const {
        return WorldPath().GetRotationAtDistance(d, end);
    }
    float GetClosestDistanceAlongPath(Vector3 worldPoint) const {
        return WorldPath().GetClosestDistanceAlongPath(worldPoint);
    }

private:
    std::vector<Vector3> m_localPoints;
    bool m_closed = false;
    bool m_smooth = false;
    mutable Path m_world;
    mutable bool m_dirty = true;
    mutable Vector3 m_cachedPosition{};
    mutable float m_cachedRotation = 0;
    mutable Vector3 m_cachedScale{};
};

}  // namespace Engine::Spline

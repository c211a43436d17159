// Paths as ride vehicles use them: length, the point and heading at a
// distance past the ends under each end-of-path mode, the closest distance
// to a point, and a path drawn in a scene that follows its object.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/World.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Spline/Spline.h"

using namespace Engine;
using namespace Engine::Spline;

namespace {

// A closed square of side 12.5 (length 50) starting at the origin, run anticlockwise.
Path Square() { return Path({{0, 0}, {12.5f, 0}, {12.5f, 12.5f}, {0, 12.5f}}, true); }

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(SplinePath, ClosedSquareMeasuresItsClosingSide) {
    EXPECT_FLOAT_EQ(Square().Length(), 50.f);
    EXPECT_FLOAT_EQ(Path({{0, 0}, {12.5f, 0}, {12.5f, 12.5f}, {0, 12.5f}}, false).Length(), 37.5f);
}

TEST(SplinePath, DistancesPastTheEndsFollowTheMode) {
    struct Case {
        float distance;
        EndOfPathInstruction end;
        Vector3 point;
        float heading;
    };
    const Case cases[] = {
        {5, EndOfPathInstruction::Loop, {5, 0}, 0},
        {55, EndOfPathInstruction::Loop, {5, 0}, 0},             // a second lap
        {-5, EndOfPathInstruction::Loop, {0, 5}, -90},           // before the start: the last side
        {130, EndOfPathInstruction::Loop, {7.5f, 12.5f}, 180},   // 2 laps and 30
        {60, EndOfPathInstruction::Reverse, {0, 10}, 90},         // on the way back, heading turned round
        {105, EndOfPathInstruction::Reverse, {5, 0}, 0},         // going forwards again
        {-3, EndOfPathInstruction::Stop, {0, 0}, 0},
        {70, EndOfPathInstruction::Stop, {0, 0}, -90},           // held at the end (the start of a loop)
        {20, EndOfPathInstruction::Stop, {12.5f, 7.5f}, 90},
    };
    const Path path = Square();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " mode " << static_cast<int>(c.end));
        ExpectNear(path.GetPointAtDistance(c.distance, c.end), c.point);
        EXPECT_NEAR(path.GetRotationAtDistance(c.distance, c.end), c.heading, 1e-3f);
    }
}

TEST(SplinePath, ClosestDistanceAlongThePath) {
    const Path path = Square();
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({6, -2}), 6.f, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({14, 10}), 22.5f, 1e-4f);
    // Just beside the start of a closed path is distance 0, not its length.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-1, -1}), 0.f, 1e-4f);
    // The point at a distance maps back to that distance.
    for (float d : {1.f, 13.f, 30.f, 49.f})
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d)), d, 1e-3f) << d;
}

TEST(SplinePath, SmoothPathPassesThroughItsPointsAndIsLongerThanTheChords) {
    const std::vector<Vector3> points{{0, 0}, {4, 3}, {8, 0}, {12, 3}};
    const Path straight(points, false), smooth(points, false, true);
    EXPECT_GT(smooth.Length(), straight.Length() - 1e-3f);
    for (const auto& p : points) EXPECT_NEAR(Vector3::Distance(smooth.GetPointAtDistance(smooth.GetClosestDistanceAlongPath(p), EndOfPathInstruction::Stop), p), 0.f, 1e-3f);
    ExpectNear(smooth.GetPointAtDistance(smooth.Length(), EndOfPathInstruction::Stop), {12, 3});
}

TEST(SplinePath, TooFewPointsGiveAPathOfNoLength) {
    const Path none({}, true), one({{3, 4}}, true), twice({{3, 4}, {3, 4}}, false);
    for (const Path* p : {&none, &one, &twice}) {
        EXPECT_FLOAT_EQ(p->Length(), 0.f);
        EXPECT_FLOAT_EQ(p->GetClosestDistanceAlongPath({9, 9}), 0.f);
        EXPECT_FLOAT_EQ(p->GetRotationAtDistance(10), 0.f);
    }
    ExpectNear(one.GetPointAtDistance(17, EndOfPathInstruction::Loop), {3, 4});
    ExpectNear(none.GetPointAtDistance(17, EndOfPathInstruction::Reverse), {0, 0});
}

TEST(SplinePath, ScenePathIsReadFromAFileAndFollowsItsObject) {
    World::Instance().Reset();
    SceneKinds::RegisterEngineKinds();
    auto doc = SceneFiles::ParseDocument(R"({"format": 1, "objects": [
        {"name": "Track", "position": [10, 0], "scale": [2, 2],
         "components": [{"kind": "SplinePath", "closed": true,
                         "points": [[0, 0], [6.25, 0], [6.25, 6.25], [0, 6.25]]}]}]})",
                                         SceneFiles::DocumentKind::Scene, "track");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(SceneFiles::BuildScene(*doc).errors, 0);
    auto* track = GameObject::Find("Track");
    ASSERT_NE(track, nullptr);
    auto* spline = track->GetComponent<SplinePath>();
    ASSERT_NE(spline, nullptr);
    EXPECT_FLOAT_EQ(spline->Length(), 50.f);
    ExpectNear(spline->GetPointAtDistance(5, EndOfPathInstruction::Loop), {15, 0});
    track->transform()->SetPosition({0, -3, 0});
    ExpectNear(spline->GetPointAtDistance(5, EndOfPathInstruction::Loop), {5, -3});
    EXPECT_NEAR(spline->GetClosestDistanceAlongPath({6, -4}), 6.f, 1e-4f);
    World::Instance().Reset();
}

/*
 * Checks SimplePath on a small three-point path whose answers can be worked out by hand. The
 * fixture builds the control points as scene objects, and the tests switch smoothing, looping and
 * the source of the points on the same component. The static helpers for segments, rays and Mod
 * are tested without a scene, and the closest-point queries of whole paths come last.
 */
#include "flock/SimplePath.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace {

using game::SimplePath;
using game::SimplePathPoint;

// Stores the direction as given, without normalising it, so a test can also pass a zero direction.
engine::Ray RayOf(const glm::vec3& origin, const glm::vec3& direction) {
    engine::Ray ray;
    ray.origin = origin;
    ray.direction = direction;
    return ray;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

/// A path over the children of a root: (0,0,0), (2,0,0), (2,0,2) unless told otherwise.
class SimplePathTest : public testing::Test {
protected:
    SimplePathTest() { SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}); }

    // Builds a new root with one child per point, in order, so that child index and control point
    // index agree. The scene owns the component; path merely points to it and moves to the new one
    // on each call.
    void SetPoints(const std::vector<glm::vec3>& points) {
        engine::SceneObject& root = host.GetScene().CreateObject("Path");
        for (const glm::vec3& p : points) {
            host.GetScene().CreateObject("Point", &root.GetTransform()).GetTransform().SetPosition(p);
        }
        path = &root.AddComponent<SimplePath>();
        path->_PathRoot = &root.GetTransform();
    }

    engine::Host host;
    SimplePath* path = nullptr;
};

TEST_F(SimplePathTest, CountsAndPointsOfSmoothedOpenAndLoopedPaths) {
    // An argument of -1 means the path's own smoothing. Three open points make 2 segments of 4
    // steps plus the end point, 2 * 4 + 1 = 9; the loop adds a segment, 3 * 4 + 1 = 13.
    path->_Smoothing = 4;
    EXPECT_EQ(path->GetPointCount(-1), 9);
    ExpectNear(path->GetPoint(4), {2, 0, 0}, "point 4 is the second control point");
    ExpectNear(path->GetPoint(8), {2, 0, 2}, "point 8 is the last");
    EXPECT_EQ(path->GetPoints().size(), 9u);

    path->_Loop = true;
    EXPECT_EQ(path->GetPointCount(-1), 13);
    ExpectNear(path->GetPoint(12), {0, 0, 0}, "the loop closes on the first point");
    // 2.5 is halfway along segment 2, from (2,0,2) back to (0,0,0). The four values per axis come
    // from points 1, 2, 0 and 1, so the neighbours wrap around as well.
    ExpectNear(
        path->GetSmoothedPoint(2.5f),
        {SimplePath::CubicInterpolate(2, 2, 0, 2, 0.5f), 0, SimplePath::CubicInterpolate(0, 2, 0, 0, 0.5f)},
        "the closing segment interpolates towards the first point");

    path->_Smoothing = 0;
    EXPECT_EQ(path->GetPointCount(-1), 0);
    EXPECT_TRUE(path->GetPoints().empty());
    ExpectNear(path->GetPoint(1), {2, 0, 0}, "raw point 1");
    // The path still loops, so three steps a segment give 3 * 3 + 1 = 10.
    EXPECT_EQ(path->GetPointCount(3), 10) << "an explicit smoothing wins";
}

TEST_F(SimplePathTest, PointsFromASelectionAndTooFewPoints) {
    path->_PathPoint = SimplePathPoint::TransformSelection;
    EXPECT_EQ(path->GetPointCount(-1), 0) << "no selection";
    path->_Points.emplace();
    path->_Points->push_back(path->_PathRoot->GetChild(2));
    // With a single point, counting gives 0 and TryGetClosest returns false without touching its
    // output, but GetPoint throws.
    EXPECT_EQ(path->GetPointCount(-1), 0);
    try {
        path->GetPoint(0);
        ADD_FAILURE() << "one point made a line";
    } catch (const engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "You need a minimum of 2 points to draw the line.");
    }
    glm::vec3 closest(7.0f);
    EXPECT_FALSE(path->TryGetClosest(glm::vec3(0.0f), closest));
    EXPECT_EQ(closest, glm::vec3(7.0f));

    path->_Points->push_back(path->_PathRoot->GetChild(0));
    ExpectNear(path->GetPoint(0), {2, 0, 2}, "selection order");
    ExpectNear(path->GetPoint(1), {0, 0, 0}, "selection order");
}

TEST(SimplePathMath, ClosestPointOfASegment) {
    // The direction spans the whole segment, so the position along it is clamped to 0..1. Beyond
    // the end, (5,0,1) projects to 10 / 4 = 2.5 and is cut to 1, giving (2,0,0).
    const struct {
        const char* name;
        glm::vec3 position, origin, direction, expected;
    } cases[] = {
        {"middle", {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"before the start", {-3, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"beyond the end", {5, 0, 1}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {"zero-length segment", {5, 0, 1}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        ExpectNear(SimplePath::GetClosestPoint(c.position, c.origin, c.direction), c.expected, c.name);
    }
}

TEST(SimplePathMath, ClosestPointOfASegmentToARay) {
    // The skew ray passes one unit above the segment at x = 0.5. For the parallel ray all points
    // are equally near, and the segment's start is the answer.
    const struct {
        const char* name;
        engine::Ray ray;
        glm::vec3 origin, direction, expected;
    } cases[] = {
        {"crossing above", RayOf({1, 5, 0}, {0, -1, 0}), {0, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"skew", RayOf({0.5f, 1, -3}, {0, 0, 1}), {0, 0, 0}, {2, 0, 0}, {0.5f, 0, 0}},
        {"past the end", RayOf({4, 5, 0}, {0, -1, 0}), {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {"parallel", RayOf({1, 1, 0}, {1, 0, 0}), {0, 0, 0}, {2, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(SimplePath::GetClosestPoint(c.ray, c.origin, c.direction), c.expected, c.name);
    }
    EXPECT_FLOAT_EQ(SimplePath::GetClosestDistance(RayOf({0, 0, 0}, {1, 0, 0}), {3, 4, 0}), 4.0f);
    EXPECT_FLOAT_EQ(SimplePath::GetClosestDistance(RayOf({0, 0, 0}, {1, 0, 0}), {-3, 4, 0}), 4.0f)
        << "the ray counts as its whole line";
    EXPECT_FLOAT_EQ(SimplePath::GetClosestDistance(RayOf({1, 1, 1}, {0, 0, 0}), {1, 1, 4}), 3.0f)
        << "no direction: distance to the origin";
    // The result takes the sign of a positive divisor, where the % operator would give -1. A
    // divisor of zero returns the value unchanged instead of dividing.
    EXPECT_EQ(SimplePath::Mod(-1, 3), 2);
    EXPECT_EQ(SimplePath::Mod(7, 0), 7);
}

TEST_F(SimplePathTest, ClosestPointOfThePathAndTheLoopingSegment) {
    glm::vec3 closest(0.0f);
    int a = -1;
    int b = -1;
    ASSERT_TRUE(path->TryGetClosest(glm::vec3(3, 0, 1), closest, a, b));
    ExpectNear(closest, {2, 0, 1}, "on the second segment");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // A static member that the query sets, so it must be read before another query runs. Here it
    // is (2,0,1) - (2,0,2) = (0,0,-1).
    ExpectNear(SimplePath::lastWorldNormal, {0, 0, -1}, "from the segment's end to the point");

    ASSERT_TRUE(path->TryGetClosest(glm::vec3(2, 0, 9), closest));
    ExpectNear(closest, {2, 0, 2}, "beyond the end of an open path: its last point");

    // (0.5, 0, 1.5) is nearest to the closing segment (2,0,2) -> (0,0,0) only once the path loops.
    ASSERT_TRUE(path->TryGetClosest(glm::vec3(0.5f, 0, 1.5f), closest, a, b));
    // The point is 1.5 units from both open segments; the tie goes to the first one.
    EXPECT_EQ(a, 0);
    path->_Loop = true;
    ASSERT_TRUE(path->TryGetClosest(glm::vec3(0.5f, 0, 1.5f), closest, a, b));
    EXPECT_EQ(a, 2);
    // The end index of the closing segment is 3, not wrapped to 0.
    EXPECT_EQ(b, 3);
    ExpectNear(closest, {1, 0, 1}, "on the closing segment");

    ASSERT_TRUE(path->TryGetClosest(RayOf({2, 5, 1.5f}, {0, -1, 0}), closest, a, b));
    ExpectNear(closest, {2, 0, 1.5f}, "the ray's closest point");
    EXPECT_EQ(a, 1);
}

TEST_F(SimplePathTest, ClosestToARayMovesAtMostTheGivenDelta) {
    glm::vec3 current(0.0f);
    // The vector is both start and result. The step leads from the origin to about (0.35, 0,
    // 0.35), whose nearest point on the open path is (0.35, 0, 0).
    ASSERT_TRUE(path->TryGetClosest(RayOf({2, 5, 2}, {0, -1, 0}), current, 0.5f));
    // Half a unit straight towards (2, 0, 2), then back onto the path.
    ExpectNear(current, {0.5f / std::sqrt(2.0f), 0, 0}, "a step of half a unit towards the ray, on the path");
    ASSERT_TRUE(path->TryGetClosest(RayOf({2, 5, 2}, {0, -1, 0}), current, 0.0f));
    ExpectNear(current, {2, 0, 2}, "no limit: straight to the ray's closest point");
}

} // namespace

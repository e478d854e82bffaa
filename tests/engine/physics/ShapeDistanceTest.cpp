/*
 * Checks the distance functions between a capsule's axis and simple shapes against results worked
 * out by hand. The tests build up in layers: closest parameters on two segments, then a segment
 * against a box, then CapsuleSeparation, which takes the radii into account and reports distance,
 * normal and surface point.
 */
#include "engine/physics/ShapeDistance.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

using namespace shape_distance;

struct SegmentCase {
    const char* name;
    glm::dvec3 p1, q1, p2, q2;
    // Expected positions along the first and second segment, 0 at p and 1 at q. In "second is a
    // point", x = 0.5 on a segment from -1 to 1 gives s = 1.5 / 2 = 0.75. A segment of no length
    // gets 0, and the parallel case, where many pairs are equally close, expects the starts.
    double s, t;
};

TEST(ShapeDistance, ClosestPointsBetweenSegments) {
    const SegmentCase cases[] = {
        {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, 0.5, 0.5},
        {"beyond an end", {0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, 1.0, 0.5},
        {"first is a point", {0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}, 0.0, 0.5},
        {"second is a point", {-1, 0, 0}, {1, 0, 0}, {0.5, 3, 0}, {0.5, 3, 0}, 0.75, 0.0},
        {"both points", {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, 0.0, 0.0},
        {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0.0, 0.0},
    };
    for (const SegmentCase& c : cases) {
        // -1 lies outside 0 to 1, so a result that was never written fails the check.
        double s = -1.0;
        double t = -1.0;
        ClosestSegmentParameters(c.p1, c.q1, c.p2, c.q2, s, t);
        EXPECT_NEAR(s, c.s, 1e-12) << c.name;
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
    }
}

TEST(ShapeDistance, SegmentToBoxFindsTheNearestFaceEdgeOrCorner) {
    const glm::dvec3 half(1, 2, 3);
    struct BoxCase {
        const char* name;
        glm::dvec3 a, b;
        // Distance from the segment to the box surface. The corner case starts at (3, 4, 5), which
        // is (2, 2, 2) away from the corner (1, 2, 3), hence the square root of 12.
        double gap;
    } cases[] = {
        {"over a face", {-5, 4, 0}, {5, 4, 0}, 2.0},
        {"past an edge", {3, 4, -10}, {3, 4, 10}, std::sqrt(8.0)},
        {"towards a corner", {3, 4, 5}, {6, 8, 10}, std::sqrt(12.0)},
        {"through it", {-5, 0, 0}, {5, 0, 0}, 0.0},
    };
    for (const BoxCase& c : cases) {
        CoreContact contact;
        SegmentToBox(c.a, c.b, half, contact);
        EXPECT_NEAR(glm::length(contact.onSegment - contact.onCore), c.gap, 1e-7) << c.name;
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(contact.onCore), half + 1e-12))) << c.name;
    }
}

TEST(ShapeDistance, CapsuleSeparationFromEachCoreKind) {
    const glm::dmat3 upright(1.0);
    Separation out;

    // A ball of radius 1 at (0, 0, 0) and a capsule of radius 0.5 lying at height 3.
    ShapeCore ball;
    ball.rounding = 1.0;
    ASSERT_TRUE(CapsuleSeparation(ball, upright, glm::dvec3(0), {-1, 3, 0}, {1, 3, 0}, 0.5f, out));
    // 3 between the centres, less the radii 1 and 0.5. The normal points from the shape towards
    // the capsule, and the point lies on the ball's surface.
    EXPECT_NEAR(out.distance, 1.5f, 1e-6f);
    EXPECT_NEAR(out.normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(out.point.y, 1.0f, 1e-6f);

    // An upright capsule core (half length 2) at x = 10, reached sideways.
    ShapeCore pillar;
    pillar.kind = ShapeCore::Kind::Segment;
    pillar.axis = 1;
    pillar.half = {0, 2, 0};
    pillar.rounding = 0.5;
    ASSERT_TRUE(CapsuleSeparation(pillar, upright, glm::dvec3(10, 0, 0), {7, 1, 0}, {7, 5, 0}, 0.5f, out));
    // The cores overlap in height between y = 1 and 2, so the gap is purely sideways: 3 - 0.5 -
    // 0.5 = 2.
    EXPECT_NEAR(out.distance, 2.0f, 1e-6f);
    EXPECT_NEAR(out.normal.x, -1.0f, 1e-6f);

    // A box turned 90 degrees about y: its 3-long z side now lies along x.
    ShapeCore box;
    box.kind = ShapeCore::Kind::Box;
    box.half = {1, 1, 3};
    const glm::dmat3 turned = glm::mat3_cast(glm::angleAxis(glm::radians(90.0), glm::dvec3(0, 1, 0)));
    ASSERT_TRUE(CapsuleSeparation(box, turned, glm::dvec3(0), {4, 0, -1}, {4, 0, 1}, 0.25f, out));
    // The turned box reaches x = 3, so 4 - 3 - 0.25 = 0.75.
    EXPECT_NEAR(out.distance, 0.75f, 1e-6f);
    EXPECT_NEAR(out.normal.x, 1.0f, 1e-6f);

    // An axis through the core has no defined way out.
    EXPECT_FALSE(CapsuleSeparation(box, turned, glm::dvec3(0), {-5, 0, 0}, {5, 0, 0}, 0.25f, out));
}

} // namespace
} // namespace engine

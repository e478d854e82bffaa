/*
 * Drives a walking character through fixed steps among boxes and a pillar, and checks where it
 * stands, how fast it goes, which events fired and how its count of blocked steps runs. A test
 * builds the obstacles first, makes the walker with Walk, steers it by writing `direction`, then
 * advances with FixedSteps; a few call ResolveCollision directly to get the push-out without the
 * count. The expected numbers rest on a capsule of radius 0.5 and height 2 standing on its
 * position, a full speed of 5, and box faces at centre plus or minus half the size.
 */
#include "engine/physics/CharacterController.h"

#include "support/CharacterRig.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::CharacterController;
using CollisionResolver = CharacterController::CollisionResolver;

// A controller that walks where it is told: x and z of `direction` are the world's.
struct Walker : engine::CharacterController {
    // Reads the field afresh at each call, so a test can steer, stop or turn the walker between
    // steps without touching the controller.
    glm::vec3 GetMovementDirection() override { return direction; }
    // Zero until a test sets it, so a new walker has no input of its own.
    glm::vec3 direction{0.0f};
};

// The test framework builds a new fixture for each test, so the host, the scene and the `starts`
// and `stops` counters begin anew and tests cannot disturb one another.
class CharacterControllerTest : public testing::Test, public testsupport::CharacterRig<Walker> {};

TEST_F(CharacterControllerTest, WithoutInputTheBodyNeitherMovesNorTurns) {
    Ground();
    Walker& walker = Walk(glm::vec3(1, 0, 1));
    walker.GetTransform().SetEulerAngles(glm::vec3(0, 30, 0)); // turned itself: the capsule keeps its girth
    // The local 60 degrees add to the 30 of the mover above it, which gives the world yaw of 90
    // expected after the steps.
    walker.GetRotTransform().SetLocalEulerAngles(glm::vec3(0, 60, 0));
    FixedSteps(20);
    // Exact equality on purpose: an idle body must not creep even by a rounding error.
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(1, 0, 1));
    EXPECT_NEAR(walker.GetRotTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(walker.Velocity(), glm::vec3(0));
    EXPECT_EQ(walker.CollisionFrame(), 0);
    // Counts cannot be negative, so a sum of zero shows that neither event fired.
    EXPECT_EQ(starts + stops, 0);
}

TEST_F(CharacterControllerTest, StartAndStopFireOnceEachAsTheHorizontalVelocityComesAndGoes) {
    Ground();
    Walker& walker = Walk(glm::vec3(0));
    walker.direction.z = 0.5f;
    FixedSteps(5);
    EXPECT_EQ(starts, 1);
    // Speed scales with the length of the input: 0.5 of the full 5 is 2.5.
    EXPECT_NEAR(walker.Velocity().z, 2.5f, 1e-5f) << "half the direction, half the speed";
    walker.direction.z = 0.0f;
    FixedSteps(5);
    EXPECT_EQ(stops, 1);
    walker.direction.x = -1.0f;
    FixedSteps(5);
    // The third walk has begun but not ended, so the starts are one ahead of the stops.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 1);
}

TEST_F(CharacterControllerTest, TurnsTowardsItsVelocityAtItsRotationSpeed) {
    Ground();
    Walker& walker = Walk(glm::vec3(0));
    walker.direction.x = -1.0f;
    FixedSteps(1);
    // glm::quat takes w first, so (1, 0, 0, 0) is the unturned rotation. One step may turn by no
    // more than 360 degrees a second times the step's length, although the goal is 90 degrees
    // away.
    EXPECT_NEAR(engine::AngleBetween(walker.GetRotTransform().Rotation(), glm::quat(1, 0, 0, 0)), 360 * kStep,
                1e-2f);
    // Enough further steps to finish the quarter turn from +z to -x; the check then also catches a
    // turn that overshoots or swings about its goal.
    FixedSteps(20);
    EXPECT_NEAR(walker.GetRotTransform().Forward().x, -1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, IsPushedOutOfACornerOnTheThirtiethBlockedStep) {
    Ground();
    Box("wall z", glm::vec3(0, 1, 2), glm::vec3(10, 2, 1), kObstacleLayer); // face at z = 1.5
    Box("wall x", glm::vec3(2, 1, 0), glm::vec3(1, 2, 10), kObstacleLayer); // face at x = 1.5
    // At z the capsule's front reaches 1.2 + 0.5 = 1.7, 0.2 past the face at 1.5; at x even its
    // centre is 0.1 past the other face. Both directions of the input are therefore blocked.
    Walker& walker = Walk(glm::vec3(1.6f, 0, 1.2f));                        // sunk into both
    walker.direction.z = 1.0f;
    walker.direction.x = 1.0f;

    // One step short of the limit: the count has risen by one a step while the position has not
    // changed at all.
    FixedSteps(29);
    EXPECT_EQ(walker.CollisionFrame(), 29);
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(1.6f, 0, 1.2f));
    // The thirtieth step pushes it out and clears the count. It lands at the wall's own middle, x
    // = 0, and at z = 2 - 0.5 - 0.5 = 1, which is the wall's half depth and the capsule's radius
    // away from the wall's centre.
    FixedSteps(1);
    EXPECT_EQ(walker.CollisionFrame(), 0);
    // Beside the first wall (lowest id), at the side nearest to where it stood.
    EXPECT_NEAR(glm::distance(walker.GetTransform().Position(), glm::vec3(0, 0, 1.0f)), 0.0f, 1e-5f);
}

// Compares the resolvers on one block. Going beside it means the nearest side, at half the block's
// size plus the radius, with the other coordinate set to the block's middle: from (0.2, 1.5) the z
// side is 2.5 - 1.5 = 1.0 away and the x side 1.5 - 0.2 = 1.3, so the result is (0, 2.5). Going on
// top keeps x and z and sets y to the block's top, 1.
TEST_F(CharacterControllerTest, PushOutGoesBesideOrOnTopOfTheObstacle) {
    struct Case {
        CollisionResolver resolver;
        glm::vec3 start;
        glm::vec3 expected;
    };
    // The two BestAvailable rows lie on either side of the choice. From (0.2, 1.5) the spot beside
    // the block is about 1.02 away and the top just 1, so it goes up; from (0.1, 1.9) the spot
    // beside is about 0.61 away, so it goes sideways. Static leaves the walker where it is.
    const Case cases[] = {
        {CollisionResolver::HorizontalAvailable, {0.2f, 0, 1.5f}, {0, 0, 2.5f}},
        {CollisionResolver::HorizontalAvailable, {1.2f, 0, 0.3f}, {1.5f, 0, 0}},
        {CollisionResolver::HorizontalAvailable, {-0.9f, 0, -0.2f}, {-1.5f, 0, 0}},
        {CollisionResolver::HorizontalAvailable, {0.1f, 0, -1.9f}, {0, 0, -2.5f}},
        {CollisionResolver::HeightAvailable, {0.2f, 0, 1.5f}, {0.2f, 1, 1.5f}},
        {CollisionResolver::BestAvailable, {0.2f, 0, 1.5f}, {0.2f, 1, 1.5f}},
        {CollisionResolver::BestAvailable, {0.1f, 0, 1.9f}, {0, 0, 2.5f}},
        {CollisionResolver::Static, {0.2f, 0, 1.5f}, {0.2f, 0, 1.5f}},
    };
    Box("block", glm::vec3(0), glm::vec3(2, 2, 4), kObstacleLayer); // extents (1, 1, 2)
    Walker& walker = Walk(glm::vec3(0));
    // One walker serves all cases, so resolver and position are both set anew each time. No step
    // runs in between: ResolveCollision has to work from the position just written.
    for (const Case& c : cases) {
        walker.SetResolver(c.resolver);
        walker.GetTransform().SetPosition(c.start);
        walker.ResolveCollision();
        EXPECT_NEAR(glm::distance(walker.GetTransform().Position(), c.expected), 0.0f, 1e-5f)
            << "resolver " << static_cast<int>(c.resolver) << " from " << c.start.x << ", " << c.start.z;
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAtFortyFiveDegreesForAsLongAsItIsPushed) {
    // Walls turned various ways; the walker starts touching one near its far end and pushes into it at
    // 45 degrees at full tilt.
    for (const float yaw : {0.0f, 30.0f, -17.0f, 71.0f, 90.0f}) {
        SCOPED_TRACE("wall turned by " + std::to_string(yaw));
        Ground();
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        // The wall's own axes in the world. Measuring along and across it with these two lets the
        // same limits hold for any yaw.
        const glm::vec3 along = turn * glm::vec3(1, 0, 0);
        const glm::vec3 away = turn * glm::vec3(0, 0, -1); // the wall's face looks this way
        engine::SceneObject& wall =
            Box("wall", glm::vec3(0, 1, 0), glm::vec3(120, 2, 1), kObstacleLayer); // face 0.5 off its middle
        wall.GetTransform().SetRotation(turn);
        // The wall's middle is the origin, so one unit along `away` is its half thickness 0.5 plus
        // the radius 0.5: just touching. The wall reaches 60 to each side, so starting 40 back
        // leaves 20 behind the walker and 100 ahead.
        Walker& walker = Walk(away - along * 40.0f);
        // Two unit vectors at right angles add up to a length of sqrt(2); the factor brings the
        // push back to length 1, which is full speed.
        const glm::vec3 push = (along - away) * std::sqrt(0.5f);
        walker.direction.x = push.x;
        walker.direction.z = push.z;
        // The part of the push that points into the wall is lost, and 5 x cos 45 degrees, about
        // 3.54, remains.
        const float speed = 5.0f * std::sqrt(0.5f); // what is left along the wall

        glm::vec3 previous = walker.GetTransform().Position();
        for (int i = 0; i < 1000; ++i) {
            FixedSteps(1);
            const glm::vec3 position = walker.GetTransform().Position();
            // The distance from the wall's middle plane, less the half thickness and the radius;
            // zero means contact.
            const float gap = glm::dot(position, away) - 1.0f; // to the capsule's side
            ASSERT_GE(gap, -1e-5f) << "into the wall at step " << i;
            ASSERT_LT(gap, 1e-3f) << "off the wall at step " << i;
            // Checked at each step and not just at the end, so a single stalled or doubled step
            // shows up even when the average speed is right.
            ASSERT_NEAR(glm::dot(position - previous, along), speed * kStep, 1e-4f) << "at step " << i;
            previous = position;
        }
        EXPECT_FALSE(engine::Physics::CheckCapsule(previous + glm::vec3(0, 0.5f, 0),
                                                   previous + glm::vec3(0, 1.5f, 0), 0.5f,
                                                   engine::LayerBit(kObstacleLayer)));
        // Sliding must not count as being blocked, or the push-out after thirty such steps would
        // throw the walker off the wall.
        EXPECT_EQ(walker.CollisionFrame(), 0);
        EXPECT_NEAR(glm::dot(walker.GetRotTransform().Forward(), along), 1.0f, 1e-3f) << "facing along it";
        // Both have to go before the next pass, whose walker would otherwise meet this wall as
        // well as its own.
        host.GetScene().Destroy(walker.GetSceneObject());
        host.GetScene().Destroy(wall);
        host.Step(1);
    }
}

TEST_F(CharacterControllerTest, GoesRoundTheEndOfAWallWithoutClippingIt) {
    // Between the straight probes' twentieth of a step and two steps, a step past the corner can cut it.
    for (const float start : {197.0f, 197.03f, 197.06f, 197.09f}) {
        SCOPED_TRACE("from x = " + std::to_string(start));
        Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(600, 1, 600), kGroundLayer);
        engine::SceneObject& wall =
            Box("wall", glm::vec3(0, 1, 2.5f), glm::vec3(400, 2, 1), kObstacleLayer); // ends at x = 200
        // The wall's front face is at z = 2, so at z = 1.5 the capsule touches it from the start,
        // about 3 units short of the corner.
        Walker& walker = Walk(glm::vec3(start, 0, 1.5f));
        walker.direction.z = 1.0f;
        walker.direction.x = 1.0f;
        for (int i = 0; i < 100; ++i) {
            FixedSteps(1);
            const glm::vec3 p = walker.GetTransform().Position();
            // A query of the capsule's real place after each step, independent of whatever the
            // controller's own probes reported.
            ASSERT_FALSE(engine::Physics::CheckCapsule(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.5f, 0),
                                                       0.5f, engine::LayerBit(kObstacleLayer)))
                << "in the wall at step " << i;
        }
        // The wall's back face is at z = 3, so a walker beyond 5 has left the wall behind instead
        // of sticking at its corner.
        EXPECT_GT(walker.GetTransform().Position().z, 5.0f) << "past the wall's end and on its way";
        host.GetScene().Destroy(walker.GetSceneObject());
        host.GetScene().Destroy(wall);
        host.Step(1);
    }
}

TEST_F(CharacterControllerTest, SlidesAroundARoundPillarWithoutEnteringIt) {
    Ground();
    engine::SceneObject& pillar = host.GetScene().CreateObject("pillar");
    pillar.SetLayer(kObstacleLayer);
    pillar.GetTransform().SetPosition(glm::vec3(0, 1, 0));
    auto& round = pillar.AddComponent<engine::CapsuleCollider>();
    round.SetRadius(2.0f);
    // With radius 2 and height 10 around y = 1 the straight part runs from y = -2 to 4, so the
    // walker, between 0 and 2, meets upright sides and never the round caps.
    round.SetHeight(10.0f);
    Walker& walker = Walk(glm::vec3(0, 0, -2.5f)); // touching it
    walker.direction.z = 1.0f;
    walker.direction.x = 1.0f;
    for (int i = 0; i < 200; ++i) {
        FixedSteps(1);
        const glm::vec3 position = walker.GetTransform().Position();
        // Seen from above, both are circles, and they touch when their centres are 2 + 0.5 apart.
        const float gap = glm::length(glm::vec2(position.x, position.z)) - 2.5f;
        ASSERT_GE(gap, -1e-5f) << "into the pillar at step " << i;
        // Looser than for a flat wall, because a straight step of length s along the tangent
        // leaves a circle of radius 2.5 by about s x s / 5.
        ASSERT_LT(gap, 0.02f) << "off the pillar at step " << i;
    }
    EXPECT_GT(walker.GetTransform().Position().x, 1.0f) << "it went part of the way round";
}

// Gravity is a signed value here, negative for down. The walker starts 2 above the ground and has
// to land on it without sinking in or hovering.
TEST_F(CharacterControllerTest, FallsOntoTheGroundWithANegativeGravity) {
    Ground();
    Walker& walker = Walk(glm::vec3(0, 2, 0));
    walker._Gravity = -9.81f;
    std::vector<std::pair<int, int>> layerChanges;
    walker.OnGroundLayerChange.Add([&](int from, int to) { layerChanges.emplace_back(from, to); });
    FixedSteps(10);
    EXPECT_LT(walker.GetTransform().Position().y, 1.9f);
    FixedSteps(150);
    EXPECT_NEAR(walker.GetTransform().Position().y, 0.0f, 0.01f);
    EXPECT_EQ(walker.AnchoredLayer(), kGroundLayer);
    // Exactly one change, from 0, which stands for having had no ground yet, to the ground's
    // layer. A second entry would mean that contact flickers on landing or at rest.
    EXPECT_EQ(layerChanges, (std::vector<std::pair<int, int>>{{0, kGroundLayer}}));
}

TEST_F(CharacterControllerTest, DoesNotFallWithNoGroundBelow) {
    // It spans x = 45 to 55, so the scene does have ground, just none under the walker at x = 0.
    // The walker must then hang exactly where it is in spite of its gravity.
    Box("far ground", glm::vec3(50, -0.5f, 0), glm::vec3(10, 1, 10), kGroundLayer);
    Walker& walker = Walk(glm::vec3(0, 2, 0));
    walker._Gravity = -9.81f;
    FixedSteps(50);
    EXPECT_EQ(walker.GetTransform().Position(), glm::vec3(0, 2, 0));
}

TEST_F(CharacterControllerTest, RigidbodyModeHandsVelocityAndRotationToTheBody) {
    Ground();
    Box("wall", glm::vec3(0, 1, 3.5f), glm::vec3(40, 2, 1), kObstacleLayer); // face at z = 3
    Walker& walker = Walk(glm::vec3(0), ControlType::Rigidbody);
    walker.direction.z = 1.0f;
    FixedSteps(5);
    EXPECT_NEAR(rigidbody->Velocity().z, 5.0f, 1e-3f);
    // Five steps at speed 5. A body that took up each velocity one step late would be a whole step
    // short.
    EXPECT_NEAR(rigidbody->Position().z, 5 * 5 * kStep, 1e-3f)
        << "each step's velocity moves it in that step";
    FixedSteps(60);
    // The face at z = 3 less the radius 0.5. The lower limit of 2 below makes sure it came up to
    // the wall and did not give up far from it.
    EXPECT_LE(rigidbody->Position().z, 2.5f + 1e-3f) << "stopped before the wall";
    EXPECT_GT(rigidbody->Position().z, 2.0f);
    EXPECT_NEAR(rigidbody->Position().y, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, ATurnedMoverWalksWhereItsProbesLooked) {
    Ground();
    Box("wall", glm::vec3(2, 1, 0), glm::vec3(1, 2, 40), kObstacleLayer); // face at x = 1.5, free along z
    // The capsule's side is at 0.9 + 0.5 = 1.4, just 0.1 from the face. If the input were taken in
    // the mover's own turned frame, +z would become +x and it would be in the wall within a few
    // steps.
    Walker& walker = Walk(glm::vec3(0.9f, 0, 0));
    walker.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0)); // its own forward points into the wall
    walker.direction.z = 1.0f;                                 // world forward: along the wall
    for (int i = 0; i < 20; ++i) {
        FixedSteps(1);
        const glm::vec3 p = walker.GetTransform().Position();
        ASSERT_FALSE(engine::Physics::CheckCapsule(p + glm::vec3(0, 0.5f, 0), p + glm::vec3(0, 1.5f, 0), 0.5f,
                                                   engine::LayerBit(kObstacleLayer)))
            << "into the wall at step " << i;
    }
    // The full distance with no sideways drift: the wall close beside it neither slows it nor
    // pushes it away.
    EXPECT_NEAR(walker.GetTransform().Position().z, 20 * 5 * kStep, 1e-3f);
    EXPECT_NEAR(walker.GetTransform().Position().x, 0.9f, 1e-5f);
}

TEST_F(CharacterControllerTest, WalkOnGroundStopsAtALedge) {
    Box("platform", glm::vec3(-15, -0.5f, 0), glm::vec3(40, 1, 40), kGroundLayer); // ends at x = 5
    // Its top is at y = -3, so there is ground beyond the edge, but too far down to count as
    // ground to walk on.
    Box("floor", glm::vec3(0, -3.5f, 0), glm::vec3(100, 1, 100), kGroundLayer);
    Walker& walker = Walk(glm::vec3(3, 0, 0));
    walker._WalkOnGround = true;
    walker.direction.x = 1.0f;
    FixedSteps(100);
    EXPECT_GT(walker.GetTransform().Position().x, 4.5f) << "it walked up to the edge";
    // Blocked once its capsule, lowered by _MaxGroundOffset, would no longer reach the platform.
    EXPECT_LE(walker.GetTransform().Position().x, 5.5f) << "it walked off";
    // No gravity is set, so the height must stay exactly as it was; stopping at the edge is the
    // work of _WalkOnGround alone.
    EXPECT_EQ(walker.GetTransform().Position().y, 0.0f);
}

TEST_F(CharacterControllerTest, WalkingOffALedgeItFallsFromRest) {
    Box("platform", glm::vec3(-15, -0.5f, 0), glm::vec3(40, 1, 40), kGroundLayer); // ends at x = 5
    Box("floor", glm::vec3(0, -3.5f, 0), glm::vec3(100, 1, 100), kGroundLayer);    // top at y = -3
    Walker& walker = Walk(glm::vec3(3, 0, 0));
    walker._Gravity = -9.81f;
    walker.direction.x = 1.0f;
    int airSteps = 0;
    float lastY = 0.0f;
    // Ends after three falling steps; the bound of 200 keeps a walker that never leaves the
    // platform from looping for ever.
    for (int i = 0; i < 200 && airSteps < 3; ++i) {
        FixedSteps(1);
        const float y = walker.GetTransform().Position().y;
        if (y < 0.0f) {
            // Counted before the check, so the first falling step expects one share of g x dt x
            // dt, the second two and the third three. Fall speed gathered while still on the
            // platform would make the first drop too large.
            ++airSteps;
            // Each air step adds g x dt to a fall that started at rest on the platform.
            EXPECT_NEAR(lastY - y, 9.81f * kStep * kStep * static_cast<float>(airSteps), 1e-5f)
                << "air step " << airSteps;
        }
        lastY = y;
    }
    ASSERT_EQ(airSteps, 3) << "it never left the platform";
    // The edge at 5 plus the radius 0.5 and a little room, so that the platform cannot hold or
    // deflect the fall once the input is gone.
    while (walker.GetTransform().Position().x < 5.6f) {
        FixedSteps(1); // clear of the edge
    }
    walker.direction.x = 0.0f;
    const float releasedAt = walker.GetTransform().Position().x;
    FixedSteps(150);
    EXPECT_EQ(walker.GetTransform().Position().x, releasedAt) << "it falls straight down once let go";
    EXPECT_NEAR(walker.GetTransform().Position().y, -3.0f, 0.01f) << "landed on the floor";
}

TEST_F(CharacterControllerTest, ABodyLiftedOutOfTheGroundStopsRising) {
    Ground();
    Walker& walker = Walk(glm::vec3(0, -0.3f, 0)); // sunk into the ground
    FixedSteps(200);
    // It may come to rest slightly above the surface, but the later check demands the very same
    // value, so it must be truly at rest and not just rising slowly.
    const float risen = walker.GetTransform().Position().y;
    EXPECT_GE(risen, 0.0f) << "still in the ground";
    EXPECT_LT(risen, 0.02f) << "it overshot";
    FixedSteps(100);
    EXPECT_EQ(walker.GetTransform().Position().y, risen) << "it kept rising once out";
}

TEST_F(CharacterControllerTest, AScaledBodyProbesAndIsPushedOutWithItsScaledGirth) {
    Ground();
    Box("wall", glm::vec3(0, 2, 2.5f), glm::vec3(40, 4, 1), kObstacleLayer); // face at z = 2
    Walker& walker = Walk(glm::vec3(0));
    walker.GetTransform().SetLocalScale(glm::vec3(2.0f)); // radius 1 in the world
    walker.direction.z = 1.0f;
    FixedSteps(60);
    EXPECT_GT(walker.GetTransform().Position().z, 0.8f);
    // The face at z = 2 less the scaled radius 1. With the unscaled 0.5 it would have walked on to
    // 1.5.
    EXPECT_LE(walker.GetTransform().Position().z, 1.0f + 1e-4f) << "walked on as if it were half as wide";

    // Without input, and with no step run after the move, the new position comes from
    // ResolveCollision alone.
    walker.direction.z = 0.0f;
    walker.GetTransform().SetPosition(glm::vec3(0.2f, 0, 2.2f)); // well into the wall
    walker.ResolveCollision();
    // Beside the wall, its extents (20, 2, 0.5) and the radius both at the walker's scale.
    EXPECT_NEAR(glm::distance(walker.GetTransform().Position(), glm::vec3(0, 0, 2.5f - 1.0f - 1.0f)), 0.0f,
                1e-4f);
}

TEST_F(CharacterControllerTest, NoColliderDisablesItsOwnCapsuleButItStillProbes) {
    Ground();
    Box("wall", glm::vec3(0, 1, 3.5f), glm::vec3(40, 2, 1), kObstacleLayer); // face at z = 3
    engine::SceneObject& object = host.GetScene().CreateObject("ghost");
    // Inactive while it is put together, so that _NoCollider is already set when the walker comes
    // to life.
    object.SetActive(false);
    object.SetLayer(kBodyLayer);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter(glm::vec3(0, 1, 0));
    auto& walker = object.AddComponent<Walker>();
    walker._ControlType = ControlType::Transform;
    walker._ObstacleLayers = engine::LayerBit(kObstacleLayer);
    walker._GroundLayers = engine::LayerBit(kGroundLayer);
    walker._NoCollider = true;
    object.SetActive(true); // created now, with the scene's values set
    EXPECT_FALSE(capsule.Enabled());
    // The point is the middle of the capsule, so a collider still present to queries would
    // certainly be hit.
    EXPECT_FALSE(engine::Physics::CheckSphere(glm::vec3(0, 1, 0), 0.2f, engine::LayerBit(kBodyLayer)))
        << "others still meet the walker's capsule";
    walker.direction.z = 1.0f;
    FixedSteps(60);
    // The face at z = 3 less the radius 0.5: the disabled capsule still supplies the shape that
    // the walker probes with.
    EXPECT_LE(walker.GetTransform().Position().z, 2.5f + 1e-3f) << "it walked into the wall";
}

TEST_F(CharacterControllerTest, APushOutCountRestartsAfterAFreeStep) {
    Ground();
    Box("wall z", glm::vec3(0, 1, 2), glm::vec3(10, 2, 1), kObstacleLayer);
    Box("wall x", glm::vec3(2, 1, 0), glm::vec3(1, 2, 10), kObstacleLayer);
    const glm::vec3 stuck(1.6f, 0, 1.2f);
    Walker& walker = Walk(stuck);
    walker.direction.z = 1.0f;
    walker.direction.x = 1.0f;
    FixedSteps(20);
    ASSERT_EQ(walker.CollisionFrame(), 20);
    // Both walls begin at 1.5, so here the walker is clear of them and its step succeeds.
    walker.GetTransform().SetPosition(glm::vec3(-3, 0, -3)); // one step in the open
    FixedSteps(1);
    EXPECT_EQ(walker.CollisionFrame(), 0);
    walker.GetTransform().SetPosition(stuck);
    // With the 20 before, 49 steps have been blocked in all, but just 29 in a row, so it must
    // still be stuck.
    FixedSteps(29);
    EXPECT_EQ(walker.CollisionFrame(), 29);
    EXPECT_EQ(walker.GetTransform().Position(), stuck) << "pushed out before 30 blocked steps in a row";
    FixedSteps(1);
    EXPECT_NE(walker.GetTransform().Position(), stuck);
}

} // namespace

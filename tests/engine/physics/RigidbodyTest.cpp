/*
 * Exercises bodies moved by the physics step itself, with no character controller: falling,
 * resting, being stopped, being sent somewhere and being kinematic. The fixture supplies a floor
 * and a wall, Body adds an upright capsule, and host.Step carries out whatever was set on the body
 * or on a transform beforehand. Positions are compared with the faces of the boxes, the body's
 * position being the foot of its capsule.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Host.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

class RigidbodyTest : public testing::Test {
protected:
    // The floor's top is at y = -0.5 + 0.5 = 0 and the wall's near face at z = 3.5 - 0.5 = 3; the
    // expected resting places follow from these.
    RigidbodyTest() {
        SceneObject& floor = host.GetScene().CreateObject("floor");
        floor.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(20, 1, 20));
        SceneObject& wall = host.GetScene().CreateObject("wall");
        wall.GetTransform().SetPosition(glm::vec3(0, 1, 3.5f));
        wall.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(20, 2, 1));
    }

    engine::Rigidbody& Body(const glm::vec3& position) {
        SceneObject& object = host.GetScene().CreateObject("body");
        object.GetTransform().SetPosition(position);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        // Lifts the capsule's middle 1 above the position, so that a body standing on the floor
        // reads y = 0.
        capsule.SetCenter(glm::vec3(0, 1, 0));
        auto& body = object.AddComponent<engine::Rigidbody>();
        // Without this an upright capsule could tip over, and its position would no longer tell
        // the height of its foot.
        body.SetFreezeRotation(true);
        return body;
    }

    engine::Host host;
};

TEST_F(RigidbodyTest, FallsUnderGravityOntoTheFloor) {
    engine::Rigidbody& body = Body(glm::vec3(0, 3, 0));
    host.Step(90);
    EXPECT_NEAR(body.Position().y, 0.0f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.1f);
}

// Moved colliders are matched with bodies at the step, not at the move: one slid under a falling body
// catches it, and one taken away lets it fall on.
TEST_F(RigidbodyTest, ACollidersMoveBetweenStepsCountsAtTheNextStep) {
    SceneObject& platform = host.GetScene().CreateObject("platform");
    platform.GetTransform().SetPosition(glm::vec3(50, 1, 0));
    platform.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2, 1, 2));
    engine::Rigidbody& body = Body(glm::vec3(5, 6, 0));
    host.Step(5);
    // Makes sure the body is still above the platform's top at 1 + 0.5 = 1.5 when the platform is
    // slid under it.
    ASSERT_GT(body.Position().y, 2.0f);
    platform.GetTransform().SetPosition(glm::vec3(5, 1, 0));
    host.Step(90);
    EXPECT_NEAR(body.Position().y, 1.5f, 0.05f) << "on the platform's top";
    // The body is at rest by now, and has to start falling again although nothing but its support
    // has changed.
    platform.GetTransform().SetPosition(glm::vec3(50, 1, 0));
    host.Step(90);
    EXPECT_NEAR(body.Position().y, 0.0f, 0.05f) << "on the floor";
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsHeightAndItsVelocityStopsAtAWall) {
    // Slightly above the floor, so that contact with it does not affect the body's way to the
    // wall.
    engine::Rigidbody& body = Body(glm::vec3(0, 0.01f, 0));
    body.SetUseGravity(false);
    for (int i = 0; i < 45; ++i) {
        body.SetVelocity(glm::vec3(0, 0, 5)); // as a controller does every step
        host.Step(1);
    }
    EXPECT_NEAR(body.Position().y, 0.01f, 0.01f);
    EXPECT_NEAR(body.Position().z, 2.5f, 0.05f) << "the capsule's front rests on the wall at z = 3";
}

TEST_F(RigidbodyTest, NextPositionAndRotationApplyAtTheNextStep) {
    engine::Rigidbody& body = Body(glm::vec3(0, 0.01f, 0));
    body.SetUseGravity(false);
    host.Step(1);
    body.MovePosition(glm::vec3(2, 0.5f, 1));
    body.MoveRotation(engine::EulerToQuat(glm::vec3(0, 90, 0)));
    // The request is only stored: before a step the old position still reads back.
    EXPECT_EQ(body.Position(), glm::vec3(0, 0.01f, 0));
    host.Step(2);
    EXPECT_NEAR(glm::distance(body.Position(), glm::vec3(2, 0.5f, 1)), 0.0f, 1e-4f);
    // A yaw of 90 degrees turns forward from +z to +x.
    EXPECT_NEAR(body.GetTransform().Forward().x, 1.0f, 1e-4f);

    // Moving the transform directly teleports the body too.
    body.GetTransform().SetPosition(glm::vec3(-3, 0.5f, 0));
    host.Step(2);
    EXPECT_NEAR(body.Position().x, -3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveOnlyWhereTheyAreSent) {
    engine::Rigidbody& body = Body(glm::vec3(0, 2, 0));
    // From here neither gravity nor the velocity set next may move it; MovePosition still does.
    body.SetIsKinematic(true);
    body.SetVelocity(glm::vec3(1, 0, 0));
    host.Step(10);
    EXPECT_EQ(body.Position(), glm::vec3(0, 2, 0));
    body.MovePosition(glm::vec3(1, 2, 0));
    host.Step(2);
    EXPECT_EQ(body.Position(), glm::vec3(1, 2, 0));
    std::vector<engine::Collider*> found;
    // The capsule's middle is 1 above the new position (1, 2, 0), so a tiny sphere there finds
    // exactly this collider.
    EXPECT_EQ(engine::Physics::OverlapSphere(glm::vec3(1, 3, 0), 0.1f, found), 1)
        << "its collider moved along";
}

} // namespace

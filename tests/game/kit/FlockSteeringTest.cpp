/*
 * Checks a flock member's steering arithmetic against results worked out by hand. The first test
 * feeds plain vectors to the functions, so it needs no scene. The second builds a small scene in a
 * Host, because the obstacle check looks for colliders on the layers set in AIProperties; there
 * the result of BodyCentre is passed on to ObstacleSpheres.
 */
#include "kit/FlockSteering.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

namespace game {
namespace {

TEST(FlockSteering, FlockTermsPushFromMatesAndPullToTheCentreOverTheGround) {
    AIProperties p;
    p.OtherAvoidanceAmt = -0.5f;
    p.FlockCenteringAmt = 0.25f;
    p.FlockCenteringLimit = 1.0f;
    // Directions are flattened to the ground and brought to unit length before their factor
    // applies. Mates at x = 1 and x = 3 have their mean at 2, yet the push is just -0.5. A centre
    // at (0, 5, 0.5) is more than 5 away, so it passes the limit of 1, but pulls by 0.25 along z.
    const struct {
        const char* name;
        std::vector<glm::vec3> risks;
        glm::vec3 centre;
        glm::vec3 expected;
    } cases[] = {
        {"alone at the centre", {}, {0, 0, 0}, {0, 0, 0}},
        {"mates ahead, their mean pushes back", {{1, 0, 0}, {3, 0, 0}}, {0, 0, 0}, {-0.5f, 0, 0}},
        {"a mate right above has no way to push", {{0, 2, 0}}, {0, 0, 0}, {0, 0, 0}},
        {"the centre at the limit pulls", {}, {0, 0, 1}, {0, 0, 0.25f}},
        {"its height counts for the limit, not for the pull", {}, {0, 5, 0.5f}, {0, 0, 0.25f}},
        {"the centre within the limit does not", {}, {0, 0, 0.99f}, {0, 0, 0}},
        {"both", {{0, 0, -2}}, {4, 0, 0}, {0.25f, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        glm::vec3 velocity(0.0f, 0.0f, 0.0f);
        FlockSteering::AddFlockTerms(velocity, glm::vec3(0.0f), c.risks, c.centre, p);
        EXPECT_NEAR(glm::distance(velocity, c.expected), 0.0f, 1e-6f) << c.name;
    }
    // No mates give false and a zero vector. Otherwise the result is the mean less the position,
    // neither flattened nor scaled: (3, 1, 0) - (1, 1, 1) = (2, 0, -1).
    EXPECT_EQ(FlockSteering::OtherCollision({}, glm::vec3(1.0f)), std::make_pair(false, glm::vec3(0.0f)));
    EXPECT_EQ(FlockSteering::OtherCollision({{2, 0, 0}, {4, 2, 0}}, glm::vec3(1.0f)),
              std::make_pair(true, glm::vec3(2, 0, -1)));
    EXPECT_EQ(FlockSteering::Seek({0, 7, 3}, glm::vec3(0.0f), p), glm::vec3(0, 0, p.CursorAtrractionAmt));
}

TEST(FlockSteering, ObstacleSpheresLookAheadByTheStepAroundTheBodysCentre) {
    engine::Host host;
    engine::SceneObject& wall = host.GetScene().CreateObject("wall");
    wall.SetLayer(9);
    wall.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.0f)); // face at x = 2.5
    engine::SceneObject& member = host.GetScene().CreateObject("member");
    member.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    member.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& body = member.AddComponent<engine::SphereCollider>();
    body.SetCenter({0.5f, 0.0f, 0.0f});
    const glm::vec3 centre = FlockSteering::BodyCentre(member.GetTransform(), &body);
    EXPECT_EQ(centre, glm::vec3(1.0f, 0.0f, 0.0f)) << "the collider's centre at the member's scale";
    EXPECT_EQ(FlockSteering::BodyCentre(member.GetTransform(), nullptr), glm::vec3(0.0f));

    AIProperties p;
    p.ObstacleLayers = engine::LayerBit(9);
    p.FWRCollisionNear = 2.0f;
    p.FWRCollisionFar = 1.0f;
    // A step of 1 reaches 2 with the near factor and 1 with the far one: the wall is 1.5 away.
    EXPECT_EQ(FlockSteering::ObstacleSpheres(centre, {0.0f, 0.0f, 2.0f}, 0.5f, p),
              std::make_pair(true, false));
    // The far radius is now 1.6 and reaches the wall 1.5 away along x, although the velocity runs
    // along z: the step sets a radius, not a direction.
    p.FWRCollisionFar = 1.6f;
    EXPECT_EQ(FlockSteering::ObstacleSpheres(centre, {0.0f, 0.0f, 2.0f}, 0.5f, p),
              std::make_pair(true, true));
    p.ObstacleLayers = engine::LayerBit(8);
    EXPECT_EQ(FlockSteering::ObstacleSpheres(centre, {0.0f, 0.0f, 2.0f}, 0.5f, p),
              std::make_pair(false, false));
}

} // namespace
} // namespace game

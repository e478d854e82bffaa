/*
 * Checks the static Physics queries, collider bounds and trigger events on small scenes whose
 * expected distances can be worked out by hand. The query tests place colliders and ask at once,
 * without stepping the host, because a query first brings changed colliders up to date. Trigger
 * events come from Host::Step instead, so those tests move objects, step, and then compare the
 * logs kept by TriggerLog components. Several cases sit just on either side of contact, where
 * touching must not count as overlapping.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::RaycastHit;
using engine::SceneObject;
using engine::SphereCollider;
using engine::TriggerQuery;

// Gives each test a fresh host with an empty result list. The Physics calls name no host, so they
// rely on this one being there. The helpers return references to objects created in the host's
// scene.
class PhysicsWorldTest : public testing::Test {
protected:
    SceneObject& Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                        int layer = 0) {
        SceneObject& object = host.GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(radius);
        return object;
    }
    // The size holds full edge lengths: a box 1 high centred at y = -0.5 has its top at 0.
    SceneObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     int layer = 0) {
        SceneObject& object = host.GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    engine::Host host;
    std::vector<Collider*> found;
};

TEST_F(PhysicsWorldTest, OverlapsListInAscendingInstanceIdOrder) {
    // Created so that Bullet's own order (by tree position) differs from the id order.
    std::vector<SceneObject*> objects;
    // Multiplying by 5 modulo 8 visits each slot once in mixed order: x becomes -4, 1, -2, 3, 0,
    // -3, 2, -1. The query sphere of radius 10 takes in all eight.
    for (int i = 0; i < 8; ++i) {
        objects.push_back(
            &Sphere(std::string("s").append(std::to_string(i)), glm::vec3((i * 5) % 8 - 4.0f, 0, 0), 0.4f));
    }
    ASSERT_EQ(Physics::OverlapSphere(glm::vec3(0), 10.0f, found), 8);
    for (std::size_t i = 1; i < found.size(); ++i) {
        EXPECT_LT(found[i - 1]->GetSceneObject().InstanceId(), found[i]->GetSceneObject().InstanceId());
    }
    // Ids rise with creation, so the first object created comes first although the others were
    // placed out of order.
    EXPECT_EQ(&found.front()->GetSceneObject(), objects.front());
}

// Three overlapping colliders are told apart by layer and trigger flag: a solid one on layer 0,
// and a solid sphere and a trigger box on layer 9.
TEST_F(PhysicsWorldTest, LayerMasksAndTriggersFilterEveryQueryKind) {
    Sphere("default", glm::vec3(0, 0, 0), 0.5f, 0);
    SceneObject& enemy = Sphere("enemy", glm::vec3(0.2f, 0, 0), 0.5f, 9);
    SceneObject& area = Box("area", glm::vec3(0, 0, 0.1f), glm::vec3(1), 9);
    area.GetComponent<BoxCollider>()->SetIsTrigger(true);
    const engine::LayerMask enemies = engine::LayerBit(9);

    // Triggers are included unless a query excludes them, so layer 9 gives the sphere and the box
    // here and just the sphere on the next line.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0), 1.0f, found, enemies), 2);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0), 1.0f, found, enemies, TriggerQuery::Exclude), 1);
    EXPECT_EQ(&found[0]->GetSceneObject(), &enemy);
    // The inverted mask takes every layer but 9, which leaves the sphere on layer 0. The
    // quaternion lists w first, so it is the identity rotation.
    EXPECT_EQ(Physics::OverlapBox(glm::vec3(0), glm::vec3(1), found, glm::quat(1, 0, 0, 0), ~enemies), 1);
    EXPECT_EQ(Physics::OverlapCapsule(glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), 0.3f, found, enemies,
                                      TriggerQuery::Exclude),
              1);
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), 1.0f, engine::LayerBit(3)));
    EXPECT_TRUE(Physics::CheckCapsule(glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), 0.3f, enemies));
    EXPECT_TRUE(Physics::CheckBox(glm::vec3(0), glm::vec3(0.2f), glm::quat(1, 0, 0, 0), enemies));

    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(glm::vec3(-5, 0, 0), glm::vec3(1, 0, 0), hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), &area) << "the trigger box is nearest";
    EXPECT_TRUE(Physics::Raycast(glm::vec3(-5, 0, 0), glm::vec3(1, 0, 0), hit, 100.0f, enemies,
                                 TriggerQuery::Exclude));
    EXPECT_EQ(&hit.collider->GetSceneObject(), &enemy);
    // The enemy's surface begins at x = 0.2 - 0.5 = -0.3, which is 4.7 from the ray's start at -5.
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
}

// Moves, scaling, activation and layer changes must show in the very next query, with no host step
// between.
TEST_F(PhysicsWorldTest, QueriesSeeTransformsAsTheyAreAtTheCall) {
    SceneObject& ball = Sphere("ball", glm::vec3(0));
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(0), 0.1f));
    ball.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), 0.1f));
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(10, 0, 0), 0.1f));
    ball.GetTransform().SetLocalScale(glm::vec3(4));
    // Scale 4 turns radius 0.5 into 2, so the ball at x = 10 reaches to 12. A probe of radius 0 is
    // a point test, and 11.9 lies inside.
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(11.9f, 0, 0), 0.0f));

    ball.SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(10, 0, 0), 0.1f));
    ball.SetActive(true);
    ball.SetLayer(4);
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(10, 0, 0), 0.1f, engine::LayerBit(0)));
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(10, 0, 0), 0.1f, engine::LayerBit(4)));
}

// The two points of a capsule are the centres of its end spheres, so with radius 0.5 a lower
// centre at y = 0.5 just touches the floor's top at 0. Sinking by 0.0001 already counts as an
// overlap.
TEST_F(PhysicsWorldTest, TouchingIsNotOverlapping) {
    Box("floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));
    EXPECT_FALSE(Physics::CheckCapsule(glm::vec3(0, 0.5f, 0), glm::vec3(0, 1.5f, 0), 0.5f));
    EXPECT_TRUE(Physics::CheckCapsule(glm::vec3(0, 0.4999f, 0), glm::vec3(0, 1.4999f, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckCapsule(glm::vec3(0, 0.5001f, 0), glm::vec3(0, 1.5001f, 0), 0.5f));
}

TEST_F(PhysicsWorldTest, CapsuleCastFindsTheFirstWallAndIgnoresWhatItStartsIn) {
    Box("near wall", glm::vec3(0, 0, 3), glm::vec3(4, 4, 1));
    Box("far wall", glm::vec3(0, 0, 6), glm::vec3(4, 4, 1));
    // This box lies within the capsule's starting place, so the cast must pass over it rather than
    // report a hit at distance 0.
    Box("around", glm::vec3(0, 0, 0), glm::vec3(0.5f));
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::CapsuleCast(glm::vec3(0, -0.5f, 0), glm::vec3(0, 0.5f, 0), 0.5f, glm::vec3(0, 0, 2), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "near wall");
    // The near wall's face is at z = 3 - 0.5 = 2.5 and the capsule's front starts at 0.5, which
    // leaves 2. The direction has length 2 as well, yet the distance is in world units and not in
    // multiples of it.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);

    // 1.9 falls short of the 2 to the wall. A miss also clears the collider of the earlier hit, so
    // stale results cannot be read.
    EXPECT_FALSE(Physics::CapsuleCast(glm::vec3(0, -0.5f, 0), glm::vec3(0, 0.5f, 0), 0.5f, glm::vec3(0, 0, 1),
                                      hit, 1.9f));
    EXPECT_FALSE(hit.collider);
    // A zero direction gives no way to move and counts as a miss.
    EXPECT_FALSE(
        Physics::CapsuleCast(glm::vec3(0, -0.5f, 0), glm::vec3(0, 0.5f, 0), 0.5f, glm::vec3(0), hit));
    EXPECT_FALSE(
        Physics::CapsuleCast(glm::vec3(0, -0.5f, 0), glm::vec3(0, 0.5f, 0), 0.5f, glm::vec3(0, 0, -1), hit));
}

TEST_F(PhysicsWorldTest, CapsuleQueriesAreExactAlongALongTurnedWall) {
    // Near contact, an iterative narrowphase misses shallow overlaps of such a wall and tilts its
    // normals; a capsule sliding along it then creeps in or sticks.
    SceneObject& wall = Box("wall", glm::vec3(0, 1, 0), glm::vec3(400, 2, 1));
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    wall.GetTransform().SetRotation(turn);
    // The wall's long axis and the outward normal of its -z face, both carried through the same
    // turn. Every expected position and normal below is built from these two.
    const glm::vec3 along = turn * glm::vec3(1, 0, 0);
    const glm::vec3 face = turn * glm::vec3(0, 0, -1);
    const Collider& collider = *wall.GetComponent<BoxCollider>();
    // Stays within 40 of the middle of a wall that reaches 200 to either side, so its ends play no
    // part.
    for (float x = -40.0f; x <= 40.0f; x += 0.37f) {
        SCOPED_TRACE("at " + std::to_string(x));
        for (const float gap : {-5e-3f, -5e-5f, 0.0f, 5e-5f}) {
            // Half the wall's thickness plus the capsule's radius is 0.5 + 0.5 = 1, so at that
            // offset they touch and gap is the signed distance left. At -5e-3 the capsule is 5 mm
            // inside the face.
            const glm::vec3 middle = along * x + face * (1.0f + gap) + glm::vec3(0, 1, 0);
            const glm::vec3 bottom = middle - glm::vec3(0, 0.5f, 0);
            const glm::vec3 top = middle + glm::vec3(0, 0.5f, 0);
            EXPECT_EQ(Physics::CheckCapsule(bottom, top, 0.5f), gap < 0.0f) << "gap " << gap;
            engine::Separation separation;
            ASSERT_TRUE(Physics::CapsuleSeparation(bottom, top, 0.5f, collider, separation));
            // The separation is signed, negative when the shapes overlap, and must keep its
            // precision on both sides of contact.
            EXPECT_NEAR(separation.distance, gap, 1e-5f);
            EXPECT_NEAR(glm::distance(separation.normal, face), 0.0f, 1e-6f);
        }
        // From touching, pushing in at 45 degrees: a hit where it stands, with the face's own normal.
        const glm::vec3 middle = along * x + face + glm::vec3(0, 1, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::CapsuleCast(middle - glm::vec3(0, 0.5f, 0), middle + glm::vec3(0, 0.5f, 0), 0.5f,
                                         along - face, hit, 0.1f));
        EXPECT_NEAR(hit.distance, 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.normal, face), 0.0f, 1e-6f);
        // The contact point must lie in the plane of the face, half the thickness away from the
        // wall's centre.
        EXPECT_NEAR(glm::dot(hit.point - wall.GetTransform().Position(), face), 0.5f, 1e-5f);
    }
}

TEST_F(PhysicsWorldTest, CapsuleSeparationAndCastNormalsOfRoundShapes) {
    const Collider& ball = *Sphere("ball", glm::vec3(0), 1.0f).GetComponent<SphereCollider>();
    SceneObject& post = host.GetScene().CreateObject("post");
    post.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    auto& capsule = post.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(1.0f);
    // The height runs from end to end, caps included: with radius 1 the straight part reaches 2
    // above and below the centre.
    capsule.SetHeight(6.0f);

    // A lying capsule above the ball: its axis 2 above the centre, 0.5 above the surface.
    ASSERT_EQ(Physics::OverlapCapsule(glm::vec3(-1, 2, 0), glm::vec3(1, 2, 0), 0.5f, found), 0);
    engine::Separation separation;
    ASSERT_TRUE(Physics::CapsuleSeparation(glm::vec3(-1, 2, 0), glm::vec3(1, 2, 0), 0.5f, ball, separation));
    // The axis is 2 above the centre; taking off the ball's radius 1 and the capsule's 0.5 leaves
    // 0.5. The normal points from the collider to the capsule, and the point lies on the
    // collider's surface.
    EXPECT_NEAR(separation.distance, 0.5f, 1e-6f);
    EXPECT_NEAR(glm::distance(separation.normal, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(separation.point, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);

    // Dropped on it off-centre, the hit normal points from the centre to the capsule at contact.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::CapsuleCast(glm::vec3(0.6f, 3, -1), glm::vec3(0.6f, 3, 1), 0.5f, glm::vec3(0, -1, 0), hit));
    const glm::vec3 contact(0.6f, 3 - hit.distance, 0);
    // At contact the axis is 1 + 0.5 = 1.5 from the ball's centre. With x fixed at 0.6 its height
    // is then sqrt(2.25 - 0.36), about 1.375, after a fall of about 1.625.
    EXPECT_NEAR(glm::length(contact), 1.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::normalize(contact)), 0.0f, 1e-5f);

    // Beside the upright post, across its straight part.
    ASSERT_TRUE(
        Physics::CapsuleSeparation(glm::vec3(12, -1, 0), glm::vec3(12, 1, 0), 0.5f, capsule, separation));
    // The axes are 2 apart, and the radii 1 and 0.5 leave 0.5.
    EXPECT_NEAR(separation.distance, 0.5f, 1e-6f);
    EXPECT_NEAR(glm::distance(separation.normal, glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    // The radii add up to 1.5, so the axes overlap at a distance of 1.49 and are clear at 1.51.
    EXPECT_TRUE(Physics::CheckCapsule(glm::vec3(11.49f, -1, 0), glm::vec3(11.49f, 1, 0), 0.5f));
    EXPECT_FALSE(Physics::CheckCapsule(glm::vec3(11.51f, -1, 0), glm::vec3(11.51f, 1, 0), 0.5f));
}

TEST_F(PhysicsWorldTest, RayOfUnlimitedLengthReachesFarGroundButNotFromInside) {
    Box("deep ground", glm::vec3(0, -500, 0), glm::vec3(10, 1, 10));
    SceneObject& block = Box("block", glm::vec3(0, 0, 0), glm::vec3(2));
    RaycastHit hit;
    // The ray starts inside the block, which is therefore not hit. Without a length given, it must
    // still reach the ground's top at -500 + 0.5 = -499.5.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "deep ground");
    EXPECT_NEAR(hit.distance, 499.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(0, -1, 0), hit, 100.0f));

    // The next ray starts above the block and would meet it from outside, so the block is switched
    // off first.
    block.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->GetSceneObject().Name(), "deep ground");
}

TEST(ColliderTest, WorldBoundsFollowPositionRotationAndScale) {
    engine::Host host;
    SceneObject& box = host.GetScene().CreateObject("box");
    box.AddComponent<BoxCollider>().SetSize(glm::vec3(2, 4, 6));
    box.GetTransform().SetPosition(glm::vec3(1, 2, 3));
    box.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
    box.GetTransform().SetLocalScale(glm::vec3(1, 1, 2));
    // Scaling makes the size 2 x 4 x 12, and the quarter turn about y swaps x and z. The half
    // sizes along the world axes are then 6, 2 and 1.
    const engine::Bounds boxBounds = box.GetComponent<Collider>()->WorldBounds();
    EXPECT_NEAR(boxBounds.center.x, 1, 1e-5f);
    EXPECT_NEAR(boxBounds.extents.x, 6, 1e-5f);
    EXPECT_NEAR(boxBounds.extents.y, 2, 1e-5f);
    EXPECT_NEAR(boxBounds.extents.z, 1, 1e-5f);

    SceneObject& capsule = host.GetScene().CreateObject("capsule");
    auto& shape = capsule.AddComponent<engine::CapsuleCollider>();
    shape.SetRadius(0.5f);
    shape.SetHeight(3);
    // Directions 0, 1 and 2 stand for the x, y and z axes, so this capsule lies along z; 3 is
    // rejected below.
    shape.SetDirection(2);
    shape.SetCenter(glm::vec3(0, 1, 0));
    capsule.GetTransform().SetLocalScale(glm::vec3(2, 1, 1));
    // The cross axes x and y are scaled by 2 and 1, and the larger turns radius 0.5 into 1. The z
    // scale of 1 leaves the height at 3, so the half length is 1.5.
    const engine::Bounds capsuleBounds = shape.WorldBounds();
    EXPECT_NEAR(capsuleBounds.center.y, 1, 1e-5f);
    EXPECT_NEAR(capsuleBounds.extents.x, 1, 1e-5f) << "radius takes the larger cross scale";
    EXPECT_NEAR(capsuleBounds.extents.y, 1, 1e-5f);
    EXPECT_NEAR(capsuleBounds.extents.z, 1.5f, 1e-5f) << "end to end: never less than the radius";
    EXPECT_THROW(shape.SetDirection(3), engine::ArgumentOutOfRangeError);
}

// Records what the object it sits on is told about triggers. Enter and exit are logged by name in
// order, while stays are just counted, since their number depends on how many steps run.
struct TriggerLog : engine::Component, engine::TriggerListener {
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.GetSceneObject().Name());
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.GetSceneObject().Name());
    }
    std::vector<std::string> events;
    int stays = 0;
};

TEST_F(PhysicsWorldTest, TriggersReportEnterOnceStayAndExitToBothSides) {
    SceneObject& area = Box("area", glm::vec3(0), glm::vec3(2));
    area.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& areaLog = area.AddComponent<TriggerLog>();
    SceneObject& mover = Sphere("mover", glm::vec3(5, 0, 0));
    mover.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& moverLog = mover.AddComponent<TriggerLog>();
    // Stands inside the area from the start but has no rigid body, so neither side may hear of the
    // other.
    SceneObject& statue = Sphere("statue", glm::vec3(0.5f, 0, 0));
    auto& statueLog = statue.AddComponent<TriggerLog>();

    host.Step(3);
    EXPECT_TRUE(areaLog.events.empty()) << "a pair without a rigid body reports nothing";

    mover.GetTransform().SetPosition(glm::vec3(0.5f, 0, 0));
    host.Step(5);
    EXPECT_EQ(areaLog.events, std::vector<std::string>({"enter mover"}));
    EXPECT_EQ(moverLog.events, std::vector<std::string>({"enter area"}));
    // Five steps bring one enter and more than three stays, so staying inside repeats the stay
    // event and not the enter.
    EXPECT_GT(areaLog.stays, 3);

    mover.GetTransform().SetPosition(glm::vec3(5, 0, 0));
    host.Step(2);
    EXPECT_EQ(areaLog.events, std::vector<std::string>({"enter mover", "exit mover"}));
    EXPECT_EQ(moverLog.events, std::vector<std::string>({"enter area", "exit area"}));
    // The mover stood on the very spot of the statue, but neither of the two is a trigger, so that
    // overlap is not reported.
    EXPECT_TRUE(statueLog.events.empty());

    mover.GetTransform().SetPosition(glm::vec3(0, 0, 0));
    host.Step(2);
    // The mover is back inside and does not move again, so the exit has to come from the
    // deactivation alone.
    mover.SetActive(false);
    host.Step(2);
    EXPECT_EQ(areaLog.events.back(), "exit mover") << "disabling leaves the area";
}

TEST_F(PhysicsWorldTest, AQueryAfterOneObjectMovedSyncsOnlyItsColliders) {
    for (int i = 0; i < 50; ++i) {
        Sphere("still", glm::vec3(static_cast<float>(i) * 3.0f, 0, 0), 0.5f);
    }
    // The parent has no collider of its own. Moving it tests that a change is followed down to the
    // collider of its child.
    SceneObject& parent = host.GetScene().CreateObject("parent");
    SceneObject& carried = Sphere("carried", glm::vec3(0, 10, 0), 0.5f);
    carried.GetTransform().SetParent(&parent.GetTransform(), true);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(host);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 10, 0), 0.1f, found), 1);
    // Taken after a first query, which has brought the new colliders up to date, so the count
    // grows from here just by what changes later.
    const std::uint64_t synced = world.SyncedColliderCount();

    parent.GetTransform().SetPosition(glm::vec3(100, 0, 0)); // moves the child collider with it
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(100, 10, 0), 0.1f, found), 1);
    // One more, not fifty-one: the still spheres are left alone when another object moves.
    EXPECT_EQ(world.SyncedColliderCount(), synced + 1);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 10, 0), 0.1f, found), 0);
    EXPECT_EQ(world.SyncedColliderCount(), synced + 1) << "nothing moved since";

    // A shape change alone, with no transform moving, is seen too.
    carried.GetComponent<SphereCollider>()->SetRadius(3.0f);
    // With radius 3 about x = 100 the sphere reaches 103, so a probe at 102.5 finds it. The former
    // radius 0.5 would have ended at 100.5.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(102.5f, 10, 0), 0.1f, found), 1);
    EXPECT_EQ(world.SyncedColliderCount(), synced + 2);
}

// A pair reports when at least one side is a trigger and at least one has a rigid body. The fixed
// shapes near the origin overlap without a body, and the hero then arrives with one.
TEST_F(PhysicsWorldTest, TriggersMeetWhatRigidBodiesCarryOnly) {
    // Static triggers among static colliders and each other: no pairs at all.
    SceneObject& zone = Sphere("zone", glm::vec3(0), 1.0f);
    zone.GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    SceneObject& overlapping = Sphere("overlapping", glm::vec3(0.5f, 0, 0), 1.0f);
    overlapping.GetComponent<SphereCollider>()->SetIsTrigger(true);
    Sphere("rock", glm::vec3(-0.5f, 0, 0), 0.5f);

    // A kinematic body whose trigger reaches a static collider and the zone; a second body passes by.
    SceneObject& hero = Sphere("hero", glm::vec3(10, 0, 0), 0.5f);
    hero.GetComponent<SphereCollider>()->SetIsTrigger(true);
    hero.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& heroLog = hero.AddComponent<TriggerLog>();
    SceneObject& balloon = Sphere("balloon", glm::vec3(10.5f, 0, 0), 0.5f);
    balloon.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    host.Step(2);
    EXPECT_TRUE(zoneLog.events.empty());
    // The centres are 0.5 apart with radii adding up to 1, so the two overlap. Both have bodies,
    // yet the pair must yield one enter and not one for each body.
    EXPECT_EQ(heroLog.events, std::vector<std::string>({"enter balloon"})) << "a body pair is found once";

    // Reported in the order of the pairs' ids, the trigger's first.
    hero.GetTransform().SetPosition(glm::vec3(-0.8f, 0, 0));
    host.Step(2);
    // At x = -0.8 the hero is 0.8 from the zone, 1.3 from the second trigger and 0.3 from the
    // rock, each less than the two radii together. The balloon stayed at 10.5, and its exit comes
    // after the new enters.
    EXPECT_EQ(heroLog.events, std::vector<std::string>({"enter balloon", "enter zone", "enter overlapping",
                                                        "enter rock", "exit balloon"}));
    // The zone hears of the hero alone, although the second trigger and the rock have overlapped
    // it all along.
    EXPECT_EQ(zoneLog.events, std::vector<std::string>({"enter hero"}));
}

} // namespace

#include "engine/physics/PhysicsNative.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr btScalar Prediction = 0.5f;

} // namespace

PhysicsNative::PhysicsNative() {
    world.getPairCache()->setOverlapFilterCallback(this);
    // A moved box is not matched against the trees at once but at the next step, all moves together:
    // crowds of colliders move every frame and only rigid bodies have pairs, which only a step reads.
    broadphase.m_deferedcollide = true;
    // A moved box is refitted in the tree only once it leaves its stored box, which reaches this share of
    // its half size further in the direction of motion: a collider walking a steady course is refitted
    // every few frames instead of every other one.
    broadphase.setVelocityPrediction(Prediction);
}

bool PhysicsNative::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Crowds of colliders meet each other all the time: turn those pairs down before any lookup.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterGroup & kColliderGroup) != 0) {
        return false;
    }
    auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    Collider* collider0 = ColliderOf(object0);
    Collider* collider1 = ColliderOf(object1);
    if (collider0 == nullptr && collider1 == nullptr) {
        return true; // two bodies
    }
    if (collider0 != nullptr && collider1 != nullptr) {
        return false; // colliders alone never push each other
    }
    const Collider& collider = collider0 != nullptr ? *collider0 : *collider1;
    const auto& body =
        *static_cast<const Rigidbody*>((collider0 != nullptr ? object1 : object0)->getUserPointer());
    if (collider.IsTrigger() || &collider.GetSceneObject() == &body.GetSceneObject()) {
        return false;
    }
    // A dynamic body's own colliders follow it; the body itself is what others collide with.
    const Rigidbody* owner = collider.GetSceneObject().GetComponent<Rigidbody>();
    return owner == nullptr || !owner->IsActiveAndEnabled() || owner->IsKinematic();
}

} // namespace engine

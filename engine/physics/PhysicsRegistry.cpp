/*
 * Keeps Bullet's world in step with the registered colliders and rigid bodies, putting the work
 * off until a sync. A change to a collider only queues it in `dirty`, and a change that affects a
 * body only makes its `builtRevision` differ from `native.colliderRevision`. A step needs
 * `SyncTransforms`, then `SyncBodies`, then Bullet's own step, then `WriteBackBodies`. A
 * collider's Bullet object is static and follows the transform, while a dynamic body carries its
 * own compound copy of the shapes and drives the transform.
 */
#include "engine/physics/PhysicsRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsNative.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

PhysicsRegistry::PhysicsRegistry(PhysicsWorld& owner, PhysicsNative& native) : owner(owner), native(native) {
    native.world.setGravity(ToBullet(gravity));
    // Bullet's step updates the boxes of active objects only, which colliders never are: each sync
    // updates the boxes of the colliders it moved.
    native.world.setForceUpdateAllAabbs(false);
}

PhysicsRegistry::~PhysicsRegistry() {
    // Bullet holds raw pointers to objects the components own, and the components outlive this
    // registry, so each is taken out here and its pointer to the world cleared.
    for (Rigidbody* body : bodies) {
        if (body->native && body->native->body && body->native->body->isInWorld()) {
            native.world.removeRigidBody(body->native->body.get());
        }
        body->world = nullptr;
    }
    for (Collider* collider : colliders) {
        collider->GetTransform().RemoveListener(*collider);
        if (collider->native->inWorld) {
            native.world.removeCollisionObject(&collider->native->object);
            collider->native->inWorld = false;
        }
        collider->world = nullptr;
    }
}

// Dynamic bodies ignore the world's gravity (see the flag in `RebuildBodyShape`), so each gets its
// own value here. Bodies without a Bullet body need nothing: `WriteBackBodies` and the next
// rebuild read `gravity`.
void PhysicsRegistry::SetGravity(const glm::vec3& value) {
    gravity = value;
    native.world.setGravity(ToBullet(value));
    for (Rigidbody* body : bodies) {
        if (body->native && body->native->body) {
            body->native->body->setGravity(body->useGravity ? ToBullet(value) : btVector3(0, 0, 0));
        }
    }
}

void PhysicsRegistry::Add(Collider& collider) {
    if (collider.world == &owner) {
        return;
    }
    collider.world = &owner;
    // `Remove` leaves the native state in place, so a collider that returns reuses its object, and
    // its shape too if that is unchanged.
    if (!collider.native) {
        collider.native = std::make_unique<ColliderNative>();
        btCollisionObject& object = collider.native->object;
        object.setUserIndex(kColliderTag);
        object.setUserPointer(&collider);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Never active for Bullet: its step then leaves the box alone, and we update it on each move.
        object.forceActivationState(ISLAND_SLEEPING);
    }
    // Query hits refer to the collider: its reference block is made now, not in the frame of its first hit.
    collider.AcquireRefBlock();
    collider.native->index = colliders.size();
    colliders.push_back(&collider);
    collider.GetTransform().AddListener(collider);
    MarkDirty(collider);
    InvalidateBodyOf(collider);
}

void PhysicsRegistry::Remove(Collider& collider) {
    if (collider.world != &owner) {
        return;
    }
    ColliderNative& state = *collider.native;
    if (state.inWorld) {
        native.world.removeCollisionObject(&state.object);
        state.inWorld = false;
    }
    if (state.dirty) {
        // A collider left in the list would be put back into Bullet by the next `SyncTransforms`.
        std::erase(dirty, &collider);
        state.dirty = false;
    }
    // The last entry fills the gap, so this takes constant time but changes the order. Removing B
    // from A, B, C, D puts D in slot 1 with index 1 and leaves A, D, C; removing the last entry
    // just writes it onto itself.
    Collider* last = colliders.back();
    colliders[state.index] = last;
    last->native->index = state.index;
    colliders.pop_back();
    collider.GetTransform().RemoveListener(collider);
    collider.world = nullptr;
    InvalidateBodyOf(collider);
}

void PhysicsRegistry::MarkDirty(Collider& collider) {
    if (!collider.native->dirty) {
        collider.native->dirty = true;
        dirty.push_back(&collider);
    }
}

void PhysicsRegistry::InvalidateBodyOf(const Collider& collider) {
    // A dynamic body is built from its object's colliders.
    const Rigidbody* body = collider.GetSceneObject().GetComponent<Rigidbody>();
    if (body != nullptr && body->world == &owner) {
        // Zero marks this one body as out of date, so that `SyncBody` rebuilds it. Raising
        // `colliderRevision` instead makes every body rebuild.
        body->native->builtRevision = 0;
    }
}

void PhysicsRegistry::Add(Rigidbody& body) {
    if (body.world == &owner) {
        return;
    }
    body.world = &owner;
    if (!body.native) {
        body.native = std::make_unique<RigidbodyNative>();
    }
    body.native->builtRevision = 0;
    bodies.push_back(&body);
    ++native.colliderRevision; // the pair rules of its object's colliders change
}

void PhysicsRegistry::Remove(Rigidbody& body) {
    if (body.world != &owner) {
        return;
    }
    if (body.native->body) {
        // Read before the reset below destroys the Bullet body: a body added again starts with
        // this velocity.
        body.velocity = ToGlm(body.native->body->getLinearVelocity());
        if (body.native->body->isInWorld()) {
            native.world.removeRigidBody(body.native->body.get());
        }
        body.native->body.reset();
    }
    std::erase(bodies, &body);
    body.world = nullptr;
    ++native.colliderRevision;
}

void PhysicsRegistry::SyncCollider(Collider& collider) {
    ColliderNative& state = *collider.native;
    const Transform& transform = collider.GetTransform();
    // Scale is part of the world shape, so a change of scale can count as a new shape, while a
    // plain move only updates the pose and the box.
    const ColliderShape shape = collider.WorldShape(transform.LossyScale());
    const glm::vec3 position = transform.TransformPoint(collider.Center());
    const glm::quat rotation = transform.Rotation();
    const bool reshaped = !state.shape || !(shape == state.built);
    if (reshaped) {
        // Bullet caches per-pair algorithms by shape type: a new shape re-enters the world.
        if (state.inWorld) {
            native.world.removeCollisionObject(&state.object);
            state.inWorld = false;
        }
        state.shape = MakeShape(shape);
        state.built = shape;
        state.object.setCollisionShape(state.shape.get());
        // A dynamic body holds its own copies of the shapes, so it has to be rebuilt as well.
        InvalidateBodyOf(collider);
    }
    if (reshaped || position != state.syncedPosition || rotation != state.syncedRotation) {
        state.object.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position)));
        state.syncedPosition = position;
        state.syncedRotation = rotation;
        if (state.inWorld) {
            native.world.updateSingleAabb(&state.object);
        }
    }
    if (!state.inWorld) {
        native.world.addCollisionObject(&state.object, kColliderGroup, kColliderGroup | kBodyGroup);
        state.inWorld = true;
    }
}

void PhysicsRegistry::SyncTransforms() {
    // Index loop: a sync reads world values, which never marks anything, but stay safe.
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        Collider& collider = *dirty[i];
        // Cleared first, so that a mark made during the sync queues the collider again; the loop
        // reads the size anew each time and reaches it.
        collider.native->dirty = false;
        SyncCollider(collider);
    }
    syncedColliders += dirty.size();
    dirty.clear();
}

void PhysicsRegistry::RebuildBodyShape(Rigidbody& body) {
    RigidbodyNative& state = *body.native;
    if (state.body && state.body->isInWorld()) {
        native.world.removeRigidBody(state.body.get());
    }
    // The body points to the compound and the compound to its children, so they go in that order.
    state.body.reset();
    state.compound.reset();
    state.childShapes.clear();
    // Set before the early returns, or kinematic and shapeless bodies would be rebuilt at every
    // step.
    state.builtRevision = native.colliderRevision;
    if (body.isKinematic) {
        return; // a kinematic body is its colliders, moved with the transform
    }

    const Transform& transform = body.GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    std::vector<Collider*> own;
    body.GetSceneObject().GetComponents(own);
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* collider : own) {
        if (collider->IsTrigger() || !collider->IsActiveAndEnabled()) {
            continue;
        }
        state.childShapes.push_back(MakeShape(collider->WorldShape(scale)));
        // Bullet's pose holds no scale, so the offset takes it here: a center of (0, 1, 0) under a
        // scale of 2 puts the child at (0, 2, 0).
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBullet(collider->Center() * scale)),
            state.childShapes.back().get());
    }
    if (state.childShapes.empty()) {
        return; // shapeless: moved by its velocity alone
    }
    btVector3 inertia(0, 0, 0);
    compound->calculateLocalInertia(body.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    state.compound = std::move(compound);
    state.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *state.body;
    rigid.setUserIndex(kBodyTag);
    rigid.setUserPointer(&body);
    // A sleeping body would not be woken by the poses `SyncBody` sets directly.
    rigid.setActivationState(DISABLE_DEACTIVATION);
    // Must come before `addRigidBody`, which gives the world's gravity to a body without this
    // flag, even if `useGravity` is off.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (body.freezeRotation) {
        rigid.setAngularFactor(0.0f);
    }
    native.world.addRigidBody(&rigid, kBodyGroup, kColliderGroup | kBodyGroup);
    rigid.setGravity(body.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    rigid.setLinearVelocity(ToBullet(body.velocity));
    state.writtenPosition = transform.Position();
    state.writtenRotation = transform.Rotation();
}

void PhysicsRegistry::SyncBody(Rigidbody& body) {
    RigidbodyNative& state = *body.native;
    if (state.builtRevision != native.colliderRevision) {
        RebuildBodyShape(body);
    }
    Transform& transform = body.GetTransform();
    if (!state.body) {
        // Kinematic or shapeless: the next pose goes straight to the transform.
        if (body.nextPosition) {
            transform.SetPosition(*body.nextPosition);
        }
        if (body.nextRotation) {
            transform.SetRotation(*body.nextRotation);
        }
        body.nextPosition.reset();
        body.nextRotation.reset();
        return;
    }
    // Later sources win: Bullet's pose, then a transform moved by game code, then the requested
    // position and rotation, each replacing only its own part.
    btTransform pose = state.body->getWorldTransform();
    // Game code may have moved the object itself since the last step.
    if (transform.Position() != state.writtenPosition || transform.Rotation() != state.writtenRotation) {
        pose = btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
    }
    if (body.nextPosition) {
        pose.setOrigin(ToBullet(*body.nextPosition));
    }
    if (body.nextRotation) {
        pose.setRotation(ToBullet(glm::normalize(*body.nextRotation)));
    }
    body.nextPosition.reset();
    body.nextRotation.reset();
    state.body->setWorldTransform(pose);
    state.body->setInterpolationWorldTransform(pose);
}

void PhysicsRegistry::WriteBackBodies(float step) {
    for (Rigidbody* body : bodies) {
        Transform& transform = body->GetTransform();
        RigidbodyNative& state = *body->native;
        if (state.body) {
            const btTransform& pose = state.body->getWorldTransform();
            transform.SetPosition(ToGlm(pose.getOrigin()));
            transform.SetRotation(ToGlm(pose.getRotation()));
            // Read back rather than taken from Bullet: the way through the transform may alter the
            // values slightly, and `SyncBody` compares them exactly.
            state.writtenPosition = transform.Position();
            state.writtenRotation = transform.Rotation();
        } else if (!body->isKinematic) {
            if (body->useGravity) {
                // Velocity changes first and the position uses the new value: from rest, with
                // gravity -9.81 and a step of 0.02, the velocity becomes -0.1962 and the body
                // moves by -0.003924.
                body->velocity += gravity * step;
            }
            transform.SetPosition(transform.Position() + body->velocity * step);
        }
    }
}

// Runs after `SyncTransforms`, which marks bodies whose colliders changed shape; in the other
// order they would step with the old shapes.
void PhysicsRegistry::SyncBodies() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SyncBody(*bodies[i]);
    }
}

bool PhysicsRegistry::AnyDynamic() const {
    return std::any_of(bodies.begin(), bodies.end(),
                       [](const Rigidbody* body) { return body->native->body != nullptr; });
}

} // namespace engine

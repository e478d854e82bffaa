/*
 * Keeps a body's settings on the component and carries them to its Bullet body while one exists.
 * Enabling adds the component to the current host's physics world, and disabling or destroying it
 * removes it again through the stored world pointer. A new velocity goes straight to Bullet; the
 * other setters only zero the native builtRevision and leave the Bullet body untouched.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletNative.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

// Pending moves, the world pointer and the native body are not copied, so a copy starts
// unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable(other), velocity(other.velocity), mass(other.mass), useGravity(other.useGravity),
      isKinematic(other.isKinematic), freezeRotation(other.freezeRotation) {}

Rigidbody::~Rigidbody() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    if (native && native->body) {
        return ToGlm(native->body->getLinearVelocity());
    }
    return velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
    velocity = value;
    if (native && native->body) {
        native->body->setLinearVelocity(ToBullet(value));
        // Bullet doesn't move a sleeping body, so it is woken for the new velocity to take effect.
        native->body->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (native) {
        native->builtRevision = 0;
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    isKinematic = value;
    if (native) {
        native->builtRevision = 0;
    }
}

void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (native) {
        native->builtRevision = 0;
    }
}

void Rigidbody::SetMass(float value) {
    // The negated test also refuses NaN, which `value <= 0` would let through.
    if (!(value > 0.0f)) {
        throw ArgumentOutOfRangeError("A rigid body's mass must be positive.", "mass");
    }
    mass = value;
    if (native) {
        native->builtRevision = 0;
    }
}

glm::vec3 Rigidbody::Position() const {
    return GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(Host::Current()).Add(*this);
}

void Rigidbody::OnDisable() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;
struct RigidbodyNative;

/// A body the physics step moves: by its velocity and gravity, stopped by other objects' colliders.
/// Its shape is the non-trigger colliders of its own object. A kinematic body is moved only through
/// `MovePosition`/`MoveRotation` (or its transform) and pushes dynamic bodies aside.
class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Linear velocity in units per second.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);
    /// Whether the world's gravity pulls the body.
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    /// Keeps contacts from turning the body; it turns only through `MoveRotation` or its transform.
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    float Mass() const { return mass; }
    void SetMass(float value);

    /// World position and rotation of the body (its object's transform).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Where the body is placed at the start of the next physics step.
    void MovePosition(const glm::vec3& position) { nextPosition = position; }
    /// How the body is turned at the start of the next physics step.
    void MoveRotation(const glm::quat& rotation) { nextRotation = rotation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsRegistry;

    glm::vec3 velocity{0.0f};
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    std::optional<glm::vec3> nextPosition;
    std::optional<glm::quat> nextRotation;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<RigidbodyNative> native;
};

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

#include <glm/vec3.hpp>

namespace engine {

/// A perspective camera looking along its transform's forward (+z), up along its up (+y).
/// The aspect follows the screen.
class Camera : public Cloneable<Camera> {
public:
    /// Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    /// Takes a field of view in (0, 180) degrees.
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return nearClipPlane; }
    float FarClipPlane() const { return farClipPlane; }
    /// Takes near and far distances with 0 < near < far.
    void SetClipPlanes(float nearDistance, float farDistance);
    /// Width over height of the screen.
    float Aspect() const;

    /// The ray from the near plane through a viewport point ((0, 0) bottom left, (1, 1) top right);
    /// its z is ignored.
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;

private:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

} // namespace engine

/*
 * Holds a camera's lens settings and turns them, with its transform, into view and projection
 * matrices and picking rays. Enabling adds the camera to the current host's render scene and
 * disabling removes it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

// Settings are listed by hand, so a new field left out here would take its default value in
// clones.
Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other), fieldOfView(other.fieldOfView), nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane), depth(other.depth), clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor), cullingMask(other.cullingMask),
      targetTexture(other.targetTexture) {}

void Camera::SetFieldOfView(float degrees) {
    // The negated test also rejects NaN, which fails every comparison.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw ArgumentOutOfRangeError("The field of view must lie between 0 and 180 degrees.", "degrees");
    }
    fieldOfView = degrees;
}

// Both distances are checked before either is stored, so a throw leaves the old pair intact.
void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!(nearDistance > 0.0f)) {
        throw ArgumentOutOfRangeError("The near plane must lie in front of the camera.", "nearDistance");
    }
    if (!(farDistance > nearDistance)) {
        throw ArgumentOutOfRangeError("The far plane must lie beyond the near plane.", "farDistance");
    }
    nearClipPlane = nearDistance;
    farClipPlane = farDistance;
}

float Camera::Aspect() const {
    if (const RenderTexture* texture = targetTexture.Get()) {
        return static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    }
    const int height = Screen::Height();
    // A screen without height gives a square aspect instead of a division by zero.
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

// Maps viewport 0..1 to -1..1 and scales it to the view's extent at depth 1; the point's z is
// ignored. With a 90 degree field and aspect 2, (1, 0.5) becomes local (2, 0, 1). As local z is 1,
// multiplying by the near distance measures depth, not length along the ray.
Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                          (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    const glm::vec3 direction = transform.TransformDirection(local);
    return Ray(transform.Position() + direction * nearClipPlane, direction);
}

// With an unrotated camera at z = -10, the world origin is 10 ahead and lands at view z = -10.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // The camera's frame without scale, inverted, then z flipped: it looks along +z, GL looks down -z.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable() {
    RenderScene::Of(Host::Current()).Add(*this);
}

void Camera::OnDisable() {
    // The host may already be gone at this point, and then there is no scene to leave.
    if (Host* host = Host::TryCurrent()) {
        RenderScene::Of(*host).Remove(*this);
    }
}

} // namespace engine

#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw ArgumentOutOfRangeError("The field of view must lie between 0 and 180 degrees.", "degrees");
    }
    fieldOfView = degrees;
}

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
    const int height = Screen::Height();
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                          (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    const glm::vec3 direction = transform.TransformDirection(local);
    return Ray(transform.Position() + direction * nearClipPlane, direction);
}

} // namespace engine

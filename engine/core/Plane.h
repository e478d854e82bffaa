#pragma once

#include "engine/core/Ray.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// An infinite plane: the points p with dot(normal, p) + distance = 0.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    /// The plane through `point` with the (normalised) `inNormal`.
    Plane(const glm::vec3& inNormal, const glm::vec3& point)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, point)) {}

    /// Intersects `ray` with the plane. `enter` is the signed distance along the ray to the plane
    /// (negative when the plane lies behind the origin; 0 when the ray runs parallel to it). True when the
    /// plane lies ahead.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        if (glm::abs(along) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = -(glm::dot(ray.origin, normal) + distance) / along;
        return enter > 0.0f;
    }
};

} // namespace engine

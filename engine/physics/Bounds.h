#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// An axis-aligned box in world space: a centre and half sizes.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    /// Full size along each axis.
    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
};

} // namespace engine

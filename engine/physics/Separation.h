#pragma once

#include <glm/vec3.hpp>

namespace engine {

/// How a shape stands against a collider: the gap between their surfaces and the way apart.
struct Separation {
    /// Gap between the two surfaces; negative when they overlap.
    float distance = 0.0f;
    /// Unit direction from the collider towards the shape.
    glm::vec3 normal{0.0f};
    /// The collider's surface point nearest to the shape.
    glm::vec3 point{0.0f};
};

} // namespace engine

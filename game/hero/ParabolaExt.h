#pragma once

#include <glm/vec3.hpp>

namespace game {

/// Quadratic Bezier curves.
class ParabolaExt {
public:
    /// The point at `t` (0 to 1) of the curve from `start` through the pull of `center` to `end`.
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                    const glm::vec3& end);
};

} // namespace game

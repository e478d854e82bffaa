/*
 * Weights the three points by factors that sum to 1: 0.25, 0.5 and 0.25 at t = 0.5.
 */
#include "hero/ParabolaExt.h"

namespace game {

glm::vec3 ParabolaExt::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center,
                                      const glm::vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

} // namespace game

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::ExactMath {

// The sine and cosine the simulation uses, computed with + - * / alone in double precision and rounded
// once to float: every compiler and C library gives the same bits, where the C library's own functions
// differ in the last bit between libraries (and so would seeded runs).

/// sin(radians), within half a unit in the last place of a float for |radians| below 10^5.
float Sin(float radians);
/// cos(radians), as `Sin`.
float Cos(float radians);
/// The rotation by `radians` about the unit `axis`, as glm::angleAxis builds it, on `Sin` and `Cos`.
glm::quat AngleAxis(float radians, const glm::vec3& axis);

} // namespace engine::ExactMath

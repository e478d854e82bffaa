#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::portable {

// The transcendental functions of the simulation. Math libraries differ in the last bit of these, so a
// seeded run would part ways between builds; these are made of + - * / and sqrt in double, which every
// IEEE-754 platform rounds the same (with floating-point contraction off, as the build sets it), and round
// to float once at the end. Each is within 1 ulp of float of the true value (angles up to about a million
// radians; beyond that they stay the same everywhere but lose accuracy). Drawing, sound and tools may keep
// the standard ones.

/// Sine of `radians`.
float Sin(float radians);
/// Cosine of `radians`.
float Cos(float radians);
/// Tangent of `radians`.
float Tan(float radians);
/// Arc sine in [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
/// Arc cosine in [0, pi]; NaN outside [-1, 1].
float Acos(float x);
/// Angle of (x, y) in [-pi, pi], with the signs and zeros of `std::atan2`.
float Atan2(float y, float x);
/// e to the power `x`.
float Exp(float x);
/// Natural logarithm; -inf at 0, NaN below.
float Log(float x);
/// `base` to the power `exponent`, with the special cases of `std::pow`.
float Pow(float base, float exponent);
/// `base` to a whole power by repeated squaring.
double Pow(double base, int exponent);

/// Rotation of `radians` about the unit vector `axis` (as `glm::angleAxis`).
glm::quat AngleAxis(float radians, const glm::vec3& axis);
/// Spherical interpolation along the shorter arc (as `glm::slerp`), `t` not clamped.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);

} // namespace engine::portable

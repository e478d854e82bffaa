#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Coordinates: x right, y up, z forward. Rotations are standard right-hand-rule quaternions;
// Euler angles are in degrees, applied about z, then x, then y.

/// Rotation from Euler angles in degrees (z first, then x, then y).
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation.
glm::vec3 QuatToEuler(const glm::quat& rotation);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
/// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b);
/// Angle in degrees between two directions.
float AngleBetween(const glm::vec3& a, const glm::vec3& b);
/// Rotates `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// Moves `current` towards `target` by at most `maxDelta`.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
/// Critically damped spring towards `target`; `ioVelocity` carries the state between calls.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& ioVelocity,
                     float smoothTime, float deltaTime, float maxSpeed = 1e30f);
/// Scalar form of `SmoothDamp`.
float SmoothDamp(float current, float target, float& ioVelocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
/// Linear interpolation with `t` clamped to [0, 1].
float Lerp(float a, float b, float t);
/// Clamps `t` to [0, 1].
float Clamp01(float t);

} // namespace engine

/*
 * Converts between Euler angles in degrees and quaternions, measures angles, and moves values,
 * points and rotations towards a target. The two Euler conversions share one rotation order and
 * must change together. RotateTowards relies on AngleBetween to tell when it has arrived. The
 * functions hold no state: SmoothDamp's velocity belongs to the caller, who passes the same
 * variable in on each step.
 */
#include "engine/core/MathUtil.h"

#include "engine/core/PortableMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// fmod keeps the sign of its input, so -90 stays -90 and is raised to 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in [0,
    // 360).
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = portable::AngleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = portable::AngleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = portable::AngleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // m is R = Ry * Rx * Rz; glm matrices index [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    // In this order the element is -sin(x). Rounding can push it slightly past 1, outside the
    // domain of arcsine.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x = portable::Asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        // Both arguments carry the same factor cos(x), which cancels in the quotient; near 90
        // degrees it vanishes, hence the other branch.
        y = portable::Atan2(m[2][0], m[2][2]);
        z = portable::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = portable::Atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < kEpsilon) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    // A zero `up` lands here as well.
    if (glm::length(right) < kEpsilon) {
        // Forward parallel to up: any right vector will do.
        right = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    const glm::vec3 newUp = glm::cross(f, right);
    // The columns are the images of the x, y and z axes, so z is turned onto `forward`.
    return glm::normalize(glm::quat_cast(glm::mat3(right, newUp, f)));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the angle
    // stays within 0 to 180.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Angles below roughly 0.16 degrees count as 0, which makes RotateTowards return its target
    // exactly.
    return d > 1.0f - kEpsilon ? 0.0f : glm::degrees(2.0f * portable::Acos(d));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    return glm::degrees(portable::Acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The share of the way to go: 30 of 90 degrees gives t = 1/3. The zero angle was returned
    // above, so the division is defined.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(portable::Slerp(from, to, t));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters when `maxDelta` is negative: the first test then fails, and equal
    // points would divide by zero.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

// One step of a critically damped spring. From 0 to 10 at rest, with smoothTime 0.5, deltaTime
// 0.25 and no speed cap reached, omega is 4, x is 1 and decay about 0.368; the result is about
// 2.63 and the velocity 14.7.
float SmoothDamp(float current, float target, float& ioVelocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling the C library.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance that pulls on the value limits its speed; the spring then aims at
    // `clampedTarget`.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (ioVelocity + omega * change) * deltaTime;
    ioVelocity = (ioVelocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        ioVelocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& ioVelocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // The cap applies to the length, not to each component, so the direction is kept.
    if (length > maxChange) {
        change = change / length * maxChange;
    }
    const glm::vec3 clampedTarget = current - change;
    const glm::vec3 temp = (ioVelocity + omega * change) * deltaTime;
    ioVelocity = (ioVelocity - omega * temp) * decay;
    glm::vec3 output = clampedTarget + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from `current`.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        ioVelocity = glm::vec3(0.0f);
    }
    return output;
}

float Lerp(float a, float b, float t) {
    // Clamping `t` prevents extrapolation: 1.5 gives the same result as 1.
    return a + (b - a) * Clamp01(t);
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

} // namespace engine

#include "engine/core/ExactMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::ExactMath {

namespace {

// pi/2 in two parts: the first has few enough bits that k * PiOver2High is exact for the k used here.
constexpr double PiOver2High = 1.57079632673412561417e+00;
constexpr double PiOver2Low = 6.07710050650619224932e-11;
constexpr double TwoOverPi = 6.36619772367581382433e-01;

// Taylor series about 0, exact to far below a float's last place on [-pi/4, pi/4].
double SinNear(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 6227020800.0; // 1/13!
    sum = sum * r2 - 1.0 / 39916800.0;
    sum = sum * r2 + 1.0 / 362880.0;
    sum = sum * r2 - 1.0 / 5040.0;
    sum = sum * r2 + 1.0 / 120.0;
    sum = sum * r2 - 1.0 / 6.0;
    return r + r * r2 * sum;
}

double CosNear(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 87178291200.0; // 1/14!
    sum = sum * r2 - 1.0 / 479001600.0;
    sum = sum * r2 + 1.0 / 3628800.0;
    sum = sum * r2 - 1.0 / 40320.0;
    sum = sum * r2 + 1.0 / 720.0;
    sum = sum * r2 - 1.0 / 24.0;
    sum = sum * r2 + 0.5;
    return 1.0 - r2 * sum;
}

// sin (cosine = false) or cos of x: x reduced to r in [-pi/4, pi/4] and its quadrant.
float SinOrCos(float radians, bool cosine) {
    const double x = radians;
    if (!std::isfinite(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // The reduction below would lose the sign of a zero.
    if (x == 0.0) {
        return cosine ? 1.0f : radians;
    }
    // Round to nearest, ties to even, whatever the compiler: exact for |x * 2/pi| below 2^52.
    const double k = std::nearbyint(x * TwoOverPi);
    const double r = (x - k * PiOver2High) - k * PiOver2Low;
    const auto quadrant = static_cast<std::uint32_t>(static_cast<std::int64_t>(k) & 3) + (cosine ? 1u : 0u);
    double value = 0.0;
    switch (quadrant & 3u) {
    case 0:
        value = SinNear(r);
        break;
    case 1:
        value = CosNear(r);
        break;
    case 2:
        value = -SinNear(r);
        break;
    default:
        value = -CosNear(r);
        break;
    }
    return static_cast<float>(value);
}

} // namespace

float Sin(float radians) {
    return SinOrCos(radians, false);
}

float Cos(float radians) {
    return SinOrCos(radians, true);
}

glm::quat AngleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const float s = Sin(half);
    return glm::quat(Cos(half), axis.x * s, axis.y * s, axis.z * s);
}

} // namespace engine::ExactMath

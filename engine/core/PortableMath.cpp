#include "engine/core/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine::portable {

namespace {

// Everything below is + - * / and sqrt in double, plus the functions every libm computes exactly
// (floor, fmod, ldexp, frexp, copysign). The series keep their truncation under 1e-16 of the result,
// far below half an ulp of float, so the one rounding to float at the end decides the bits.

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in four parts (33, 33, 33 and 53 bits): k times each of the first three is exact for |k| < 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi3Tail = 0x1.b839a252049c1p-104;
// ln 2 in two parts: k times the first is exact for |k| < 2^21.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Taylor series of sine and cosine on [-pi/4, pi/4]; the first term left out is below 5e-17.
double SinKernel(double r) {
    const double z = r * r;
    double p = -1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + r * z * p;
}

double CosKernel(double r) {
    const double z = r * r;
    double p = 1.0 / 20922789888000.0;
    p = p * z - 1.0 / 87178291200.0;
    p = p * z + 1.0 / 479001600.0;
    p = p * z - 1.0 / 3628800.0;
    p = p * z + 1.0 / 40320.0;
    p = p * z - 1.0 / 720.0;
    p = p * z + 1.0 / 24.0;
    return 1.0 - 0.5 * z + z * z * p;
}

// `x` minus the nearest multiple k of pi/2, into `outReduced`; returns k mod 4. `x` must be finite.
int ReduceQuarterTurns(double x, double& outReduced) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    outReduced = (((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3) - k * kHalfPi3Tail;
    const int quadrant = static_cast<int>(std::fmod(k, 4.0));
    return quadrant < 0 ? quadrant + 4 : quadrant;
}

// Arc tangent of 0 <= a <= 1: three halvings of the angle (tan(t/2) = tan t / (1 + sec t)) bring a
// under tan(pi/16), where ten terms of the series leave out less than 1e-21.
double AtanUnit(double a) {
    for (int i = 0; i < 3; ++i) {
        a = a / (1.0 + std::sqrt(1.0 + a * a));
    }
    const double z = a * a;
    double p = 0.0;
    for (int n = 9; n >= 0; --n) {
        p = p * z + (n % 2 == 0 ? 1.0 : -1.0) / (2.0 * n + 1.0);
    }
    return 8.0 * a * p;
}

double Atan2Double(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    const double ay = std::abs(y);
    const double ax = std::abs(x);
    const bool left = std::signbit(x);
    double angle = 0.0;
    if (std::isinf(ax) && std::isinf(ay)) {
        angle = left ? 0.75 * kPi : 0.25 * kPi;
    } else if (std::isinf(ax) || ay == 0.0) {
        angle = left ? kPi : 0.0;
    } else if (std::isinf(ay) || ax == 0.0) {
        angle = kHalfPi;
    } else {
        angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
        if (left) {
            angle = kPi - angle;
        }
    }
    return std::copysign(angle, y);
}

// e^x for finite x: x = k ln 2 + r with |r| <= ln 2 / 2, where fourteen terms of the series leave out
// less than 5e-18.
double ExpDouble(double x) {
    if (x > 709.8) {
        return kInfinity;
    }
    if (x < -745.2) {
        return 0.0;
    }
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    // 1 + r (1 + r/2 (1 + r/3 (... (1 + r/13)))), folded from the inside.
    double p = 1.0;
    for (int n = 13; n >= 1; --n) {
        p = 1.0 + p * r / n;
    }
    return std::ldexp(p, static_cast<int>(k));
}

// ln x for finite x > 0: x = m 2^e with m in [sqrt(1/2), sqrt 2), ln m = 2 atanh((m - 1) / (m + 1)).
double LogDouble(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 0.0;
    for (int n = 10; n >= 0; --n) {
        p = p * z + 1.0 / (2.0 * n + 1.0);
    }
    const double e = exponent;
    return e * kLn2High + (e * kLn2Low + 2.0 * s * p);
}

} // namespace

float Sin(float radians) {
    if (!std::isfinite(radians)) {
        return kNaN;
    }
    if (radians == 0.0f) {
        return radians; // the series would lose the sign of -0
    }
    double r = 0.0;
    switch (ReduceQuarterTurns(radians, r)) {
    case 0:
        return static_cast<float>(SinKernel(r));
    case 1:
        return static_cast<float>(CosKernel(r));
    case 2:
        return static_cast<float>(-SinKernel(r));
    default:
        return static_cast<float>(-CosKernel(r));
    }
}

float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return kNaN;
    }
    double r = 0.0;
    switch (ReduceQuarterTurns(radians, r)) {
    case 0:
        return static_cast<float>(CosKernel(r));
    case 1:
        return static_cast<float>(-SinKernel(r));
    case 2:
        return static_cast<float>(-CosKernel(r));
    default:
        return static_cast<float>(SinKernel(r));
    }
}

float Tan(float radians) {
    if (!std::isfinite(radians)) {
        return kNaN;
    }
    double r = 0.0;
    const int quadrant = ReduceQuarterTurns(radians, r);
    const double s = SinKernel(r);
    const double c = CosKernel(r);
    return static_cast<float>(quadrant % 2 == 0 ? s / c : -c / s);
}

float Asin(float x) {
    const double a = x;
    if (!(std::abs(a) <= 1.0)) {
        return kNaN;
    }
    return static_cast<float>(Atan2Double(a, std::sqrt((1.0 - a) * (1.0 + a))));
}

float Acos(float x) {
    const double a = x;
    if (!(std::abs(a) <= 1.0)) {
        return kNaN;
    }
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - a) * (1.0 + a)), a));
}

float Atan2(float y, float x) {
    return static_cast<float>(Atan2Double(y, x));
}

float Exp(float x) {
    if (std::isnan(x)) {
        return x;
    }
    return static_cast<float>(ExpDouble(x));
}

float Log(float x) {
    if (std::isnan(x) || x < 0.0f) {
        return kNaN;
    }
    if (x == 0.0f) {
        return -std::numeric_limits<float>::infinity();
    }
    if (std::isinf(x)) {
        return x;
    }
    return static_cast<float>(LogDouble(x));
}

float Pow(float base, float exponent) {
    const double b = base;
    const double e = exponent;
    if (e == 0.0 || b == 1.0) {
        return 1.0f;
    }
    if (std::isnan(b) || std::isnan(e)) {
        return kNaN;
    }
    const double a = std::abs(b);
    if (std::isinf(e)) {
        if (a == 1.0) {
            return 1.0f;
        }
        return (a > 1.0) == (e > 0.0) ? std::numeric_limits<float>::infinity() : 0.0f;
    }
    const bool whole = std::floor(e) == e;
    if (b < 0.0 && !whole) {
        return kNaN;
    }
    double magnitude = 0.0;
    if (a == 0.0) {
        magnitude = e > 0.0 ? 0.0 : kInfinity;
    } else if (std::isinf(a)) {
        magnitude = e > 0.0 ? kInfinity : 0.0;
    } else {
        magnitude = ExpDouble(e * LogDouble(a));
    }
    const bool odd = whole && std::fmod(e, 2.0) != 0.0;
    return static_cast<float>(std::signbit(b) && odd ? -magnitude : magnitude);
}

double Pow(double base, int exponent) {
    unsigned int n =
        exponent < 0 ? 0u - static_cast<unsigned int>(exponent) : static_cast<unsigned int>(exponent);
    double result = 1.0;
    for (double square = base; n != 0; n >>= 1, square *= square) {
        if ((n & 1u) != 0) {
            result *= square;
        }
    }
    return exponent < 0 ? 1.0 / result : result;
}

glm::quat AngleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const glm::vec3 v = axis * Sin(half);
    return glm::quat(Cos(half), v.x, v.y, v.z);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = to;
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0.0f) {
        end = -to;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon()) {
        // Too close for the sine's quotient: a straight blend is as good.
        const auto mix = [t](float a, float b) { return a * (1.0f - t) + b * t; };
        return glm::quat(mix(from.w, end.w), mix(from.x, end.x), mix(from.y, end.y), mix(from.z, end.z));
    }
    const float angle = Acos(cosTheta);
    return (Sin((1.0f - t) * angle) * from + Sin(t * angle) * end) / Sin(angle);
}

} // namespace engine::portable

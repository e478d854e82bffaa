/*
 * Holds the math functions to exact result bits on chosen inputs, to an error of at most one ulp
 * over sampled ranges, and to the usual answers for signed zeros, infinities and NaN. The pinned
 * bits catch a change even where the result stays accurate; the sampled ranges, measured against
 * the C library's long double functions, show that it is accurate at all. The quaternion helpers
 * are compared with glm within a small tolerance instead.
 */
#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::portable {
namespace {

using Unary = float (*)(float);

// Distance from `got` to the true value, in ulps of float at the true value.
double UlpError(float got, long double truth) {
    // The ulp is the gap from the rounded truth to the next float away from zero, so it grows with
    // the value: for a truth of 1 it is 2^-23, and a result of 1 + 2^-23 scores 1.0. Taking the
    // magnitude first measures negative truths the same way.
    const float nearest = static_cast<float>(truth);
    const float magnitude = std::abs(nearest);
    const long double ulp = std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
    return static_cast<double>(std::abs(static_cast<long double>(got) - truth) / ulp);
}

// The bits every platform must give; a math library or a compiler that changed them shows here first.
TEST(PortableMath, GivesThePinnedBits) {
    struct Case {
        const char* name;
        Unary function;
        float x;
        std::uint32_t bits;
    };
    // Inputs are hexadecimal so that no decimal rounding blurs which float is meant. Sin at the
    // float nearest pi is not zero: that float lies slightly above pi, so the pinned result is a
    // tiny negative number.
    const Case cases[] = {
        {"Sin", Sin, 0x1p-1f, 0x3EF57744u},           {"Sin", Sin, 0x1.921fb6p+1f, 0xB3BBBD2Eu},
        {"Sin", Sin, -0x1.91p+6f, 0x3E8DF805u},       {"Sin", Sin, 0x1.81cd6cp+13f, 0xBF344B08u},
        {"Cos", Cos, 0x1p-1f, 0x3F60A940u},           {"Cos", Cos, 0x1.921fb6p+0f, 0xB33BBD2Eu},
        {"Cos", Cos, -0x1.fp+2f, 0x3DD49223u},        {"Tan", Tan, 0x1.921fb6p-1f, 0x3F800000u},
        {"Tan", Tan, -0x1.333334p+0f, 0xC0249E23u},   {"Asin", Asin, 0x1.333334p-2f, 0x3E9C00ADu},
        {"Asin", Asin, -0x1.ff7ceep-1f, 0xBFC35650u}, {"Acos", Acos, 0x1.333334p-2f, 0x3FA20FAFu},
        {"Acos", Acos, -0x1.ff7ceep-1f, 0x40463315u}, {"Exp", Exp, 0x1p+0f, 0x402DF854u},
        {"Exp", Exp, -0x1.d33334p+2f, 0x3A3116A2u},   {"Exp", Exp, 0x1.42p+6f, 0x798CBEFEu},
        {"Log", Log, 0x1p+1f, 0x3F317218u},           {"Log", Log, 0x1.0624dep-10f, 0xC0DD0C55u},
        {"Log", Log, 0x1.93e594p+99f, 0x428A27B5u},
    };
    for (const Case& c : cases) {
        // Comparing bits instead of floats also tells -0 from 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.function(c.x)), c.bits) << c.name << "(" << c.x << ")";
    }
    // Each pair is used twice, as y and x for Atan2 and as base and exponent for Pow. The second
    // pair, -0.3 and -4, has a negative base, which works because the exponent is whole, and gives
    // about 123.457.
    struct BinaryCase {
        float a;
        float b;
        std::uint32_t atan2;
        std::uint32_t pow;
    };
    // (0.8, 2.5): the true arc tangent is 0x1.3d22c6p-2 to the nearest float, one ulp above what
    // glibc's atan2f gives.
    const BinaryCase binary[] = {
        {0x1p+0f, 0x1p+0f, 0x3F490FDBu, 0x3F800000u},
        {-0x1.333334p-2f, -0x1p+2f, 0xC044455Au, 0x42F6E9DEu},
        {0x1.4p+1f, -0x1.47ae14p-7f, 0x3FC992EDu, 0x3F7DAA3Eu},
        {0x1.0624dep-10f, 0x1.cp+2f, 0x3915CBEDu, 0x1C971DA4u},
        {0x1p+1f, -0x1.d9999ap+1f, 0x402958BCu, 0x3D9D9624u},
        {0x1.0cccccp+0f, 0x1.ep+4f, 0x3D0F4D2Fu, 0x408A4D4Eu},
        {0x1.99999ap-1f, 0x1.4p+1f, 0x3E9E9163u, 0x3F128AFFu},
        {0x1.4p+3f, 0x1p-1f, 0x3FC2AAD1u, 0x404A62C2u},
    };
    for (const BinaryCase& c : binary) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Atan2(c.a, c.b)), c.atan2)
            << "Atan2(" << c.a << ", " << c.b << ")";
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Pow(c.a, c.b)), c.pow) << "Pow(" << c.a << ", " << c.b << ")";
    }
}

// Within 1 ulp of the true value over each function's working range, on a spread of points.
TEST(PortableMath, StaysWithinOneUlp) {
    struct Range {
        const char* name;
        Unary function;
        long double (*truth)(long double);
        float low;
        float high;
    };
    // Some functions are listed twice because the points are evenly spaced: 20001 points over
    // [-1e5, 1e5] lie 10 apart, but over [-4, 4] only 0.0004 apart. The wide Exp range keeps the
    // results within normal floats, from about 1.6e-38 to 1.7e38.
    const Range ranges[] = {
        {"Sin", Sin, sinl, -1e5f, 1e5f},    {"Sin", Sin, sinl, -4.0f, 4.0f},
        {"Cos", Cos, cosl, -1e5f, 1e5f},    {"Cos", Cos, cosl, -4.0f, 4.0f},
        {"Tan", Tan, tanl, -10.0f, 10.0f},  {"Asin", Asin, asinl, -1.0f, 1.0f},
        {"Acos", Acos, acosl, -1.0f, 1.0f}, {"Exp", Exp, expl, -87.0f, 88.0f},
        {"Log", Log, logl, 1e-30f, 1e30f},  {"Log", Log, logl, 0.5f, 2.0f},
        {"Exp", Exp, expl, -1e-3f, 1e-3f},
    };
    for (const Range& range : ranges) {
        double worst = 0.0;
        for (int i = 0; i <= 20000; ++i) {
            // At i = 20000 the fraction is exactly 1, so [-1, 1] ends at 1 and Asin and Acos stay
            // in their domain.
            const float x = range.low + (range.high - range.low) * (static_cast<float>(i) / 20000.0f);
            worst = std::max(worst, UlpError(range.function(x), range.truth(x)));
        }
        EXPECT_LE(worst, 1.0) << range.name << " on [" << range.low << ", " << range.high << "]";
    }
    double worstAtan2 = 0.0;
    double worstPow = 0.0;
    for (int i = 0; i <= 200; ++i) {
        for (int j = 0; j <= 200; ++j) {
            const float y = -5.0f + 0.05f * static_cast<float>(i);
            // The extra 0.01 keeps x off zero: at j = 100 it is about 0.01, so the pair (0, 0) is
            // not sampled.
            const float x = -5.0f + 0.05f * static_cast<float>(j) + 0.01f;
            worstAtan2 = std::max(worstAtan2, UlpError(Atan2(y, x), atan2l(y, x)));
            // Bases from 0.01 to 10.01 with exponents from -6 to 6 keep the powers between about
            // 1e-12 and 1e12, far from overflow.
            const float base = 0.01f + 0.05f * static_cast<float>(i);
            const float exponent = -6.0f + 0.06f * static_cast<float>(j);
            worstPow = std::max(worstPow, UlpError(Pow(base, exponent), powl(base, exponent)));
        }
    }
    EXPECT_LE(worstAtan2, 1.0);
    EXPECT_LE(worstPow, 1.0);
}

TEST(PortableMath, KeepsTheStandardSpecialCases) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = 0x1.921fb6p+1f;
    // -0 and 0 compare equal, so the sign has to be read from its bit.
    EXPECT_TRUE(std::signbit(Sin(-0.0f)));
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Sin(inf)));
    EXPECT_TRUE(std::isnan(Asin(1.5f)));
    EXPECT_EQ(Asin(1.0f), pi / 2.0f);
    EXPECT_EQ(Acos(1.0f), 0.0f);
    EXPECT_EQ(Acos(-1.0f), pi);
    EXPECT_EQ(Atan2(0.0f, -1.0f), pi);
    EXPECT_EQ(Atan2(-0.0f, -1.0f), -pi);
    EXPECT_TRUE(std::signbit(Atan2(-0.0f, 1.0f)));
    EXPECT_EQ(Atan2(-0.0f, -0.0f), -pi);
    EXPECT_EQ(Atan2(2.0f, 0.0f), pi / 2.0f);
    EXPECT_EQ(Atan2(inf, -inf), 3.0f * pi / 4.0f);
    EXPECT_EQ(Exp(0.0f), 1.0f);
    EXPECT_EQ(Exp(100.0f), inf);
    EXPECT_EQ(Exp(-200.0f), 0.0f);
    EXPECT_EQ(Log(1.0f), 0.0f);
    EXPECT_EQ(Log(0.0f), -inf);
    EXPECT_TRUE(std::isnan(Log(-1.0f)));
    EXPECT_EQ(Pow(std::nanf(""), 0.0f), 1.0f);
    EXPECT_EQ(Pow(-2.0f, 3.0f), -8.0f);
    EXPECT_TRUE(std::isnan(Pow(-2.0f, 0.5f)));
    EXPECT_EQ(Pow(-0.0f, -3.0f), -inf);
    EXPECT_EQ(Pow(0.5f, inf), 0.0f);
    EXPECT_EQ(Pow(-1.0f, inf), 1.0f);
    EXPECT_EQ(Pow(2.0f, 10.0f), 1024.0f);
}

TEST(PortableMath, WholePowersMultiplyOut) {
    EXPECT_EQ(Pow(1000.0, 0), 1.0);
    // 1e15 is below 2^53, so a double holds it exactly and no tolerance is needed.
    EXPECT_EQ(Pow(1000.0, 5), 1e15);
    EXPECT_EQ(Pow(2.0, -3), 0.125);
    EXPECT_EQ(Pow(1.5, 3), 3.375);
    // The lowest int has no positive counterpart in int, so the exponent cannot simply be negated
    // here.
    EXPECT_EQ(Pow(2.0, std::numeric_limits<int>::min()), 0.0);
}

TEST(PortableMath, RotationsMatchGlm) {
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
    for (float radians : {0.0f, 0.4f, -2.5f, 3.1f}) {
        const glm::quat ours = AngleAxis(radians, axis);
        const glm::quat theirs = glm::angleAxis(radians, axis);
        // For unit quaternions a dot product of 1 means the same rotation with the same sign.
        EXPECT_NEAR(glm::dot(ours, theirs), 1.0f, 1e-6f) << radians;
    }
    const glm::quat from = glm::angleAxis(0.2f, axis);
    const glm::quat to = glm::angleAxis(-2.9f, glm::vec3(0.0f, 0.0f, 1.0f));
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        const glm::quat ours = Slerp(from, to, t);
        const glm::quat theirs = glm::slerp(from, to, t);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << "t " << t << " component " << i;
        }
    }
    // Nearly the same rotation: the straight blend, and the shorter arc for a flipped sign.
    const glm::quat near = glm::angleAxis(0.2001f, axis);
    // The half angles differ by only 0.00005, so the cosine between them rounds to 1 in float and
    // the usual division by the sine of the angle is of no use.
    EXPECT_NEAR(glm::dot(Slerp(from, -near, 0.5f), glm::slerp(from, -near, 0.5f)), 1.0f, 1e-6f);
}

} // namespace
} // namespace engine::portable

#include "engine/core/ExactMath.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// The float nearest the true value, from the double-precision function.
float Rounded(double value) {
    return static_cast<float>(value);
}

TEST(ExactMath, SineAndCosineAreTheNearestFloatsOverTheAnglesTheGamePlays) {
    int differing = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float angle = static_cast<float>(i) * 1.0e-4f * 3.7f; // about -74 to 74 radians
        differing += ExactMath::Sin(angle) != Rounded(std::sin(static_cast<double>(angle)));
        differing += ExactMath::Cos(angle) != Rounded(std::cos(static_cast<double>(angle)));
    }
    EXPECT_EQ(differing, 0);
}

TEST(ExactMath, GivesTheSameBitsEverywhere) {
    // The values a seeded run depends on, as bits: a change of method (or the C library's functions, which
    // differ in the last bit between libraries) shows here first.
    struct Case {
        float angle;
        std::uint32_t sine;
        std::uint32_t cosine;
    };
    for (const Case& c : {Case{1.0f, 0x3f576aa4u, 0x3f0a5140u}, Case{2.39996323f, 0x3f2cecf0u, 0xbf3cc434u},
                          Case{-3.0f, 0xbe1081c3u, 0xbf7d7026u}, Case{100.0f, 0xbf01a12eu, 0x3f5cc0eeu}}) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ExactMath::Sin(c.angle)), c.sine) << c.angle;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ExactMath::Cos(c.angle)), c.cosine) << c.angle;
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ExactMath::Sin(-0.0f)), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(ExactMath::Cos(0.0f), 1.0f);
}

TEST(ExactMath, NonFiniteAnglesGiveNotANumber) {
    EXPECT_TRUE(std::isnan(ExactMath::Sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(ExactMath::Cos(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(ExactMath::Sin(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ExactMath, AngleAxisTurnsAsGlmDoes) {
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
    for (const float angle : {-2.5f, -0.1f, 0.0f, 0.7f, 3.14159f, 5.0f}) {
        const glm::quat exact = ExactMath::AngleAxis(angle, axis);
        const glm::quat expected = glm::angleAxis(angle, axis);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(exact[i], expected[i], 1e-6f) << angle;
        }
    }
}

} // namespace
} // namespace engine

/*
 * Checks the random generator, whose state is static and shared by its callers. Each test
 * therefore seeds it first, so that its values do not depend on what ran before. The range tests
 * draw many values, check each against the limits, and then check how well the draws covered the
 * range.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, TheSameSeedRepeatsTheSequence) {
    Random::InitState(99);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(Random::NextUInt());
    }
    Random::InitState(99);
    for (std::uint32_t expected : first) {
        EXPECT_EQ(Random::NextUInt(), expected);
    }
    Random::InitState(100);
    EXPECT_NE(Random::NextUInt(), first[0]);
}

TEST(Random, IntegerRangeExcludesItsTop) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The values -2 to 2 must all have turned up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed range does not fail but gives back its first argument.
    EXPECT_EQ(Random::Range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 4294967295, does not fit in an int, so computing it as one
        // would overflow.
        const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(wide, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangeIncludesBothEndsAndCirclePointsStayInside) {
    Random::InitState(3);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = Random::Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

} // namespace
} // namespace engine

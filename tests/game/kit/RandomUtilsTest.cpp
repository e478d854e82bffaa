/*
 * Checks the random helpers for weights, bounds, repeatability and empty input. Chances are
 * checked by counting 20000 draws, with a margin wide enough for chance. Most tests keep a Host
 * alive while they draw; the seed test runs two, one after the other with the same seed, to show
 * that a run can be repeated.
 */
#include "kit/RandomUtils.h"

#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(RandomUtils, TestGroupNeverPicksAZeroWeightAndFollowsTheWeights) {
    engine::Host host;
    const std::array<float, 3> weights{1.0f, 0.0f, 3.0f};
    std::array<int, 3> counts{};
    for (int i = 0; i < 20000; ++i) {
        const int index = RandomUtils::TestGroup(weights);
        ASSERT_TRUE(index == 0 || index == 2) << "picked " << index;
        ++counts[static_cast<std::size_t>(index)];
    }
    // The weights add up to 4, so index 2 should get 3 / 4 of the draws. The spread at this count
    // is about 0.003, far inside the margin of 0.02.
    EXPECT_NEAR(counts[2] / 20000.0, 0.75, 0.02);
}

TEST(RandomUtils, TestGroupGivesMinusOneWithoutWeight) {
    engine::Host host;
    EXPECT_EQ(RandomUtils::TestGroup(std::array<float, 2>{0.0f, 0.0f}), -1);
    EXPECT_EQ(RandomUtils::TestGroup({}), -1);
}

TEST(RandomUtils, PickUniqueGivesDistinctElementsAndAllOfThemWhenAskedForMore) {
    engine::Host host;
    const std::vector<std::string> list{"a", "b", "c"};
    std::vector<std::string> all = RandomUtils::PickUnique(list, 5);
    ASSERT_EQ(all.size(), 3u);
    // The picks come in random order, so they are sorted before the comparison with the list.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, list);
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> two = RandomUtils::PickUnique(numbers, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_TRUE(RandomUtils::PickUnique(numbers, 0).empty());
}

TEST(RandomUtils, PickUniqueRepeatsForTheSameRunSeed) {
    const std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> first, second, other;
    {
        engine::Host host(engine::HostOptions{.seed = 42});
        // Asking for all ten gives a random order of the whole list, so the comparisons below are
        // about order, not about which elements were picked.
        first = RandomUtils::PickUnique(numbers, 10);
    }
    engine::StaticResets::ResetAll(); // the next run starts from its own seed
    {
        engine::Host host(engine::HostOptions{.seed = 42});
        second = RandomUtils::PickUnique(numbers, 10);
    }
    // No Host is alive here: the helper's seed is set directly, to a value other than 42.
    RandomUtils::SeedRandomizer(43);
    other = RandomUtils::PickUnique(numbers, 10);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST(RandomUtils, PickRepeatableDrawsWithReplacementAndFailsOnAnEmptyList) {
    engine::Host host;
    const std::vector<int> one{7};
    EXPECT_EQ(RandomUtils::PickRepeatable(one, 3), (std::vector<int>{7, 7, 7}));
    EXPECT_THROW(RandomUtils::PickRepeatable(std::vector<int>{}, 1), engine::ArgumentOutOfRangeError);
    EXPECT_TRUE(RandomUtils::PickRepeatable(std::vector<int>{}, 0).empty());
}

TEST(RandomUtils, ShuffleReseedsTheHostSourceWithRandomSeed) {
    engine::Host host;
    // With true as the last argument, the source is set back to RandomSeed() before the draw, so
    // both calls give the same number. Setting that seed by hand below reproduces it.
    const int a = RandomUtils::Range(0, 1000000, true);
    const int b = RandomUtils::Range(0, 1000000, true);
    EXPECT_EQ(a, b);
    engine::Random::InitState(static_cast<std::uint32_t>(RandomUtils::RandomSeed()));
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
    // Each component of a shuffled vector is drawn right after its own reseed.
    const glm::vec3 v = RandomUtils::Range(glm::vec3(0.0f), glm::vec3(1.0f), true);
    EXPECT_EQ(v.x, v.y);
    EXPECT_EQ(v.y, v.z);
}

TEST(RandomUtils, CoinTossAndRangesStayInBounds) {
    engine::Host host;
    int heads = 0;
    for (int i = 0; i < 20000; ++i) {
        heads += RandomUtils::TestRange(50, 0, 100) ? 1 : 0;
        const float f = RandomUtils::Range(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
        // The point lies in the ring between the two radii; the slack of 1e-4 covers rounding in
        // the length.
        const glm::vec2 p = RandomUtils::RandomInsideRadius(2.0f, 3.0f);
        const float length = std::hypot(p.x, p.y);
        ASSERT_TRUE(length >= 2.0f - 1e-4f && length <= 3.0f + 1e-4f) << length;
    }
    // A draw of 50 itself passes: 0 to 50 are 51 of the 100 values from 0 to 99.
    EXPECT_NEAR(heads / 20000.0, 0.51, 0.02);
    // These three have the same outcome whatever is drawn, because the value sits on the edge of
    // the range or beyond it.
    EXPECT_TRUE(RandomUtils::TestRangeReverse(0, 0, 10));
    EXPECT_TRUE(RandomUtils::TestRange(1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(RandomUtils::TestRangeReverse(1.5f, 0.0f, 1.0f));
}

} // namespace
} // namespace game

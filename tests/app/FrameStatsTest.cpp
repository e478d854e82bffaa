/*
 * Feeds FrameStats known samples and checks its count, mean, maximum and approximate quantiles.
 */
#include "app/arena/FrameStats.h"

#include <gtest/gtest.h>

namespace arena {
namespace {

TEST(FrameStats, QuantilesComeWithinABucketOfTheTruthAndMeanAndMaxAreExact) {
    FrameStats stats;
    EXPECT_EQ(stats.Quantile(0.99), 0.0);
    for (int i = 1; i <= 100000; ++i) {
        // Goes through 1 to 1000 a hundred times, so the mean is 1001 / 2 = 500.5 and 99 percent
        // of the samples are at most 990.
        stats.Add(static_cast<double>(i % 1000 + 1));
    }
    EXPECT_EQ(stats.Count(), 100000);
    EXPECT_DOUBLE_EQ(stats.Mean(), 500.5);
    EXPECT_EQ(stats.Max(), 1000.0);
    EXPECT_NEAR(stats.Quantile(0.99), 990.0, 990.0 * 0.021);
    EXPECT_NEAR(stats.Quantile(0.5), 500.0, 500.0 * 0.021);
    EXPECT_LE(stats.Quantile(1.0), stats.Max()) << "never above the largest sample";
}

TEST(FrameStats, TinyAndHugeSamplesLandInTheEndBuckets) {
    FrameStats stats;
    stats.Add(0.0);
    stats.Add(1e12);
    EXPECT_LE(stats.Quantile(0.5), 0.01);
    EXPECT_EQ(stats.Quantile(1.0), 1e12);
}

} // namespace
} // namespace arena

/*
 * Feeds a trail with step numbers as their own values, so a kept value tells which step it came
 * from. The helper asks Wants before each Add, and one trail is filled over two adjoining ranges,
 * first below capacity and then far past it.
 */
#include "run/ThinningTrail.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arena {
namespace {

void FillUntil(ThinningTrail<std::int64_t>& trail, std::int64_t from, std::int64_t to) {
    for (std::int64_t step = from; step <= to; ++step) {
        if (trail.Wants(step)) {
            trail.Add(step);
        }
    }
}

TEST(ThinningTrail, KeepsEveryStepThenThinsToStayBoundedInRunsOfAnyLength) {
    ThinningTrail<std::int64_t> trail;
    const auto capacity = static_cast<std::int64_t>(ThinningTrail<std::int64_t>::Capacity);
    FillUntil(trail, 1, capacity - 1);
    EXPECT_EQ(trail.Stride(), 1);
    ASSERT_EQ(trail.Values().size(), static_cast<std::size_t>(capacity - 1));
    // Steps start at 1, so index 41 holds step 42.
    EXPECT_EQ(trail.Values()[41], 42);

    // A hundred hours of seconds: at most Capacity values, each at the step the stride says.
    FillUntil(trail, capacity, 360'000);
    const std::vector<std::int64_t>& kept = trail.Values();
    EXPECT_LE(kept.size(), static_cast<std::size_t>(capacity));
    EXPECT_EQ(trail.Stride(), 64);
    // 360,000 / 64 = 5625 values, from step 64 to step 360,000.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(360'000 / 64));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i], static_cast<std::int64_t>(i + 1) * 64) << i;
    }
}

} // namespace
} // namespace arena

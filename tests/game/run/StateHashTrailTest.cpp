#include "run/StateHashTrail.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arena {
namespace {

// Stands in for the state hash at a second: every second's differs.
std::uint64_t HashAt(std::int64_t second) {
    return static_cast<std::uint64_t>(second) * 0x9E3779B97F4A7C15ull;
}

std::int64_t FillUntil(StateHashTrail& trail, std::int64_t from, std::int64_t to) {
    for (std::int64_t second = from; second <= to; ++second) {
        if (trail.Wants(second)) {
            trail.Add(HashAt(second));
        }
    }
    return to;
}

TEST(StateHashTrail, KeepsEverySecondThenThinsToStayBoundedInRunsOfAnyLength) {
    StateHashTrail trail;
    const auto capacity = static_cast<std::int64_t>(StateHashTrail::Capacity);
    FillUntil(trail, 1, capacity - 1);
    EXPECT_EQ(trail.EverySeconds(), 1);
    ASSERT_EQ(trail.Hex().size(), StateHashTrail::Capacity - 1);
    EXPECT_EQ(trail.Hex()[41], StateHashTrail::Hex(HashAt(42)));

    // A hundred hours: 360,000 seconds, at most Capacity hashes kept, each where the step says.
    FillUntil(trail, capacity, 360'000);
    const std::vector<std::string> kept = trail.Hex();
    EXPECT_LE(kept.size(), StateHashTrail::Capacity);
    EXPECT_EQ(trail.EverySeconds(), 64);
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(360'000 / 64));
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, kept.size() / 2, kept.size() - 1}) {
        EXPECT_EQ(kept[i], StateHashTrail::Hex(HashAt(static_cast<std::int64_t>(i + 1) * 64))) << i;
    }
}

} // namespace
} // namespace arena

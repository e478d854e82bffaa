/*
 * Tests the parser that turns a mission entry such as "0@6" into a balloon kind and a count, and
 * the kind of error it raises for each sort of bad entry.
 */
#include "data/MissionWaves.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(MissionWaves, ReadsKindThenCountAndIgnoresFurtherPieces) {
    // Blanks and signs around the numbers are accepted, and whatever follows a second "@" is
    // dropped, even when it is empty.
    const struct {
        const char* entry;
        std::int32_t kind;
        std::int32_t count;
    } cases[] = {{"0@6", 0, 6}, {" 3 @ +12 ", 3, 12}, {"2@5@9", 2, 5}, {"-1@0", -1, 0}, {"4@7@", 4, 7}};
    for (const auto& c : cases) {
        const MissionWave wave = ParseMissionWave(c.entry);
        EXPECT_EQ(wave.UnitType, c.kind) << c.entry;
        EXPECT_EQ(wave.Amount, c.count) << c.entry;
    }
}

TEST(MissionWaves, FailsWithTheErrorOfWhatIsWrong) {
    // Without "@" there is no second piece to read, which is an index error; a piece that is there
    // but is no whole number gives FormatError below.
    EXPECT_THROW(ParseMissionWave("06"), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(ParseMissionWave(""), engine::ArgumentOutOfRangeError);
    for (const char* bad : {"a@6", "0@", "@6", "0#1@6", "1.5@2"}) {
        EXPECT_THROW(ParseMissionWave(bad), engine::FormatError) << bad;
    }
    // One more than the largest 32-bit signed value, 2147483647.
    EXPECT_THROW(ParseMissionWave("0@2147483648"), engine::OverflowError);
}

} // namespace
} // namespace game

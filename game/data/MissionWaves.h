#pragma once

#include <cstdint>
#include <string_view>

namespace game {

/// One entry of a mission's wave list ("kind@count"): a balloon kind and how many of it to spawn.
struct MissionWave {
    std::int32_t UnitType = 0;
    std::int32_t Amount = 0;
};

/// Reads "kind@count": the pieces before and after the first "@" as decimal 32-bit integers (white space
/// and a sign allowed); pieces after a second "@" are ignored. An entry without "@" fails with
/// `ArgumentOutOfRangeError`; a piece that is not an integer with the integer parser's `FormatError` or
/// `OverflowError`. Ranges (a known kind, a positive count) are the caller's to judge.
MissionWave ParseMissionWave(std::string_view entry);

} // namespace game

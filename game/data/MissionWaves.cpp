/*
 * Splits one wave entry at its first "@" and parses the two sides as integers.
 */
#include "data/MissionWaves.h"

#include "data/TypeConverter.h"
#include "engine/core/Errors.h"

#include <string>

namespace game {

MissionWave ParseMissionWave(std::string_view entry) {
    const std::size_t at = entry.find('@');
    if (at == std::string_view::npos) {
        throw engine::ArgumentOutOfRangeError(
            "The wave entry \"" + std::string(entry) + "\" has no \"@\" between kind and amount.", "index");
    }
    const std::string_view rest = entry.substr(at + 1);
    MissionWave wave;
    wave.UnitType = TypeConverter::GetIntNum(entry.substr(0, at));
    // Without a second "@" the find gives npos and substr takes the whole rest, so "3@10" and
    // "3@10@7" both give 10.
    wave.Amount = TypeConverter::GetIntNum(rest.substr(0, rest.find('@')));
    return wave;
}

} // namespace game

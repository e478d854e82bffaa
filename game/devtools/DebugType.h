#pragma once

#include <cstdint>

namespace game {

/// The console's tabs.
enum class DebugType : std::int32_t {
    Console = 0,
    Memory = 1,
    DrawCall = 2,
    System = 3,
    Screen = 4,
    Quality = 5,
    Time = 6,
    Environment = 7,
};

/// The console's label languages.
enum class LanguageType : std::int32_t {
    Chinese = 0,
    English = 1,
};

} // namespace game

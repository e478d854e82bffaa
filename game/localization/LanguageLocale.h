#pragma once

#include <cstdint>

namespace game {

/// Languages the game's texts come in; each selects the localization table's column of the same name.
enum class LanguageLocale : std::int32_t { en = 0, zh = 1, fr = 2, de = 3, es = 4, jp = 5 };

} // namespace game

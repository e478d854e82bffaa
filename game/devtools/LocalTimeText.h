#pragma once

#include <string>

namespace game {

/// Now, in local time, written by the strftime `format` ("%H:%M:%S").
std::string LocalTimeText(const char* format);

} // namespace game

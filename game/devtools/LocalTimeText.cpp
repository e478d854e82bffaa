/*
 * Formats the current wall-clock time through the C library.
 */
#include "devtools/LocalTimeText.h"

#include <chrono>
#include <ctime>

namespace game {

std::string LocalTimeText(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // The result must fit 64 bytes with its terminator; otherwise the buffer's contents are
    // unspecified.
    std::strftime(text, sizeof(text), format, &local);
    return text;
}

} // namespace game

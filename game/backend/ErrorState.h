#pragma once

#include <string>

namespace game {

/// Why a request failed.
enum class ErrorState { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };

/// The state's name, as written in error texts ("TimedOut").
std::string ToString(ErrorState state);

} // namespace game

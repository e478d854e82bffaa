#pragma once

#include "backend/ErrorState.h"

#include <cstdint>
#include <string>

namespace game {

/// A failed request, as handed to the caller's failure callback.
struct NetworkError {
    ErrorState state = ErrorState::Unknown;
    /// The HTTP status code, or 0 when no response came (a transport failure or an abort).
    std::int32_t code = 0;
    std::string message;

    /// "Request state :<state>\n Return code:<code>\n message:<message>".
    std::string ToString() const;
};

} // namespace game

/*
 * Gives error states and failed requests a readable text, the state by its name.
 */
#include "backend/NetworkError.h"

namespace game {

std::string ToString(ErrorState state) {
    switch (state) {
    case ErrorState::Unknown:
        return "Unknown";
    case ErrorState::Error:
        return "Error";
    case ErrorState::Aborted:
        return "Aborted";
    case ErrorState::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case ErrorState::TimedOut:
        return "TimedOut";
    }
    // Reached only by a value that matches no enumerator, which is written as its number: 7 gives
    // "7".
    return std::to_string(static_cast<int>(state));
}

std::string NetworkError::ToString() const {
    return "Request state :" + game::ToString(state) + "\n Return code:" + std::to_string(code) +
           "\n message:" + message;
}

} // namespace game

#pragma once

#include <optional>
#include <string>

namespace game {

/// The backend's JSON error body: {"code": "...", "message": "..."}.
struct ErrorMessageEntity {
    std::string code;
    std::string message;

    /// Reads an error body; none when the text is not a JSON object. Missing or non-text members read as "".
    static std::optional<ErrorMessageEntity> FromJson(const std::string& text);
};

} // namespace game

#pragma once

#include "engine/core/Errors.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of arrays and objects that JSON read from files may have. Deeper texts are refused:
/// the library's printer and comparisons recurse once per level and would run out of stack.
inline constexpr int MaxJsonDepth = 256;

/// Parses JSON text read from outside (`what` names it in errors, e.g. "Asset Config/NetworkConfig").
/// Malformed text, numbers out of range and nesting deeper than `MaxJsonDepth` fail with `FormatError`.
template <typename Json = nlohmann::json> Json ParseJsonText(std::string_view text, const std::string& what) {
    const auto limitDepth = [&](int depth, nlohmann::json::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxJsonDepth) {
            throw FormatError(what + " nests deeper than " + std::to_string(MaxJsonDepth) + " levels.");
        }
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(what + " is not valid JSON: " + error.what());
    }
}

} // namespace engine

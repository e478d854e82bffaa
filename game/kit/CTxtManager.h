#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// Reads and writes whole text files.
class CTxtManager {
public:
    /// Every line of the file followed by "\n", whatever line endings it uses; on a failure, logs the
    /// failure as an error and gives none.
    static std::optional<std::string> Read(const std::string& fileName);
    /// Replaces the file's content with `aContent` (UTF-8, no byte-order mark), creating the file when
    /// needed. Throws `IoError` on a failure.
    static void Write(const std::string& aPath, const std::string& aContent);
    /// `Read` parsed as JSON, or none when `Read` gave none; malformed JSON throws `FormatError`.
    static std::optional<nlohmann::json> LoadJson(const std::string& aPath);
};

} // namespace game

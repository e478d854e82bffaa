#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Files of player data, named by paths relative to the data folder ("Files/ab12.save").
/// A write goes to a temporary file that is synced and then renamed over the old one, so a crash
/// leaves the old or the new content.
class FileStore {
public:
    /// Writes `bytes` to `relativePath` (folders are created); throws `IoError` on failure.
    static void Write(const std::string& relativePath, const std::string& bytes);
    /// The bytes of `relativePath`, or none when there is no such file.
    static std::optional<std::string> Read(const std::string& relativePath);
    /// Deletes the file (nothing happens when absent).
    static void Delete(const std::string& relativePath);
    /// Whether the file exists.
    static bool Exists(const std::string& relativePath);
    /// The absolute path that `relativePath` names; throws `ArgumentError` if it would leave the data folder.
    static std::filesystem::path Resolve(const std::string& relativePath);
};

} // namespace engine

#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Writes a generated file whole or not at all: the bytes go to a temporary file in the target's folder,
/// which is synced and then renamed over the target, so a full disk or a crash midway leaves the old
/// file as it was (and no half file beside it).
class OutputFile {
public:
    /// Permissions of a generated file unless a caller names its own: readable by everyone.
    static constexpr std::filesystem::perms Shared =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;

    /// Replaces `path` with `bytes`, with `permissions`; throws `IoError` when the target is not a regular
    /// file or the write fails, leaving the old file untouched.
    static void Write(const std::filesystem::path& path, std::string_view bytes,
                      std::filesystem::perms permissions = Shared);
};

} // namespace engine

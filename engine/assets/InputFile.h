#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// Reads a whole file given from outside (a tool's argument, a model, a table) after checking that it is
/// a regular file of a sane size, so a device, a FIFO or a folder gives a clear error instead of an
/// endless read or a hang.
class InputFile {
public:
    /// The largest file read unless a caller names its own limit.
    static constexpr std::uintmax_t DefaultLimit = 256u << 20;

    /// The bytes of `path`; throws `IoError` when it is missing or unreadable, not a regular file, or
    /// larger than `limit` bytes.
    static std::string Read(const std::filesystem::path& path, std::uintmax_t limit = DefaultLimit);
};

} // namespace engine

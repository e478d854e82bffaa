#pragma once

#include <filesystem>
#include <mutex>

namespace engine {

/// A process-wide folder chosen at start (or by a test); empty means "use the default".
/// Thread-safe; cleared again by `StaticResets::ResetAll`.
class PathSetting {
public:
    /// The folder set, or an empty path.
    std::filesystem::path Get() const;
    /// Sets the folder (an empty path restores the default).
    void Set(const std::filesystem::path& value);

private:
    mutable std::mutex mutex;
    std::filesystem::path path;
    bool resetRegistered = false;
};

} // namespace engine

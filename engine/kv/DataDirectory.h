#pragma once

#include <filesystem>

namespace engine {

/// Where player data lives: a folder set by the run (`--data-dir`), else the application's data folder
/// (`AppInfo::dataFolderName`) under `$XDG_DATA_HOME`, else under `~/.local/share`.
class DataDirectory {
public:
    /// The data folder; it is created on first use.
    static std::filesystem::path Path();
    /// Uses `dir` from now on (an empty path restores the default); tests point it at a temporary folder.
    static void SetPath(const std::filesystem::path& dir);
    /// The folder `Path` would give without an explicit setting.
    static std::filesystem::path DefaultPath();
};

} // namespace engine

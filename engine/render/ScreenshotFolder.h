#pragma once

#include <filesystem>

namespace engine {

/// Where screenshots taken in the window go: the user's pictures folder (XDG).
class ScreenshotFolder {
public:
    /// `$XDG_PICTURES_DIR`, else the one named in `~/.config/user-dirs.dirs` (or `$XDG_CONFIG_HOME`),
    /// else `~/Pictures`.
    static std::filesystem::path PicturesFolder();
    /// A new file name there, "pop-arena-20260101-120000.png" (a counter added when taken), with the
    /// folder created.
    static std::filesystem::path NewScreenshotPath();
};

} // namespace engine

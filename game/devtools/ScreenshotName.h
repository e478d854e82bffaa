#pragma once

#include <filesystem>

namespace game {

/// Where the console's screenshots go: the engine's screenshot names for this application (see
/// `engine::ScreenshotFolder`), "PopArena/ScreenShotImage_20260102153005.png" in the user's pictures folder.
class ScreenshotName {
public:
    /// A new path for a screenshot taken now, with the folder created; empty (and a logged warning) when
    /// the folder cannot be made.
    static std::filesystem::path NewPath();
};

} // namespace game

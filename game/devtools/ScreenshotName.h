#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace game {

/// Where the console's screenshots go and what they are called: "PopArena/" in the user's pictures
/// folder, "ScreenShotImage_" + the moment as yyyyMMddHHmmss (24-hour clock) + ".png", and "_2", "_3", ...
/// before the extension when a picture of that second exists already.
class ScreenshotName {
public:
    /// The folder under `picturesFolder`.
    static std::filesystem::path Folder(const std::filesystem::path& picturesFolder);
    /// "ScreenShotImage_20260102153005.png" for `moment`; `counter` above 1 adds "_<counter>".
    static std::string FileName(const std::tm& moment, int counter = 1);
    /// The first name in `folder` that no file has yet.
    static std::filesystem::path FreePath(const std::filesystem::path& folder, const std::tm& moment);
    /// A new path for a screenshot taken now, in the pictures folder, with the folder created; empty
    /// (and a logged warning) when the folder cannot be made.
    static std::filesystem::path NewPath();
};

} // namespace game

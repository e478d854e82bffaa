#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace engine {

struct AppInfo;

/// Where screenshots go and what they are called, for every application on the engine: a folder named
/// after the application in the user's pictures folder (XDG), "ScreenShotImage_" + the moment as
/// yyyyMMddHHmmss (24-hour clock) + ".png", and "_2", "_3", ... before the extension when a picture of
/// that second exists already.
class ScreenshotFolder {
public:
    /// `$XDG_PICTURES_DIR`, else the one named in `~/.config/user-dirs.dirs` (or `$XDG_CONFIG_HOME`),
    /// else `~/Pictures`.
    static std::filesystem::path PicturesFolder();
    /// The application's folder under `picturesFolder`: the letters and digits of its product name
    /// ("MyGame" for "My Game"); `picturesFolder` itself for an application without one.
    static std::filesystem::path Folder(const std::filesystem::path& picturesFolder, const AppInfo& app);
    /// "ScreenShotImage_20260102153005.png" for `moment`; `counter` above 1 adds "_<counter>".
    static std::string FileName(const std::tm& moment, int counter = 1);
    /// The first name in `folder` that no file has yet.
    static std::filesystem::path FreePath(const std::filesystem::path& folder, const std::tm& moment);
    /// A new path for a screenshot of the running application (`Application::Info`) taken now, with the
    /// folder created; empty (and a logged warning) when the folder cannot be made.
    static std::filesystem::path NewScreenshotPath();
};

} // namespace engine

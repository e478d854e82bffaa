/*
 * Chooses where a new screenshot goes: a folder under the user's pictures, named after the
 * product, and a file name made from the local time. The pictures folder comes from the
 * environment, then the desktop's user-dirs file, then a default under the home folder. The folder
 * is created on request, and a counter is added to names already taken.
 */
#include "engine/render/ScreenshotFolder.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::filesystem::path(home)
                                            : std::filesystem::temp_directory_path();
}

// user-dirs.dirs lines look like XDG_PICTURES_DIR="$HOME/Pictures".
std::filesystem::path FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config != nullptr && *config != '\0' ? std::filesystem::path(config) : Home() / ".config") /
        "user-dirs.dirs";
    // A missing file is no error: the loop never runs and the empty result sends the caller on to
    // its default.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // `$HOME/Pictures` leaves `/Pictures` after the five characters are cut. `relative_path`
        // drops the leading slash, since joining an absolute path would replace the home folder
        // instead of extending it.
        if (value.starts_with("$HOME")) {
            return Home() / std::filesystem::path(value.substr(5)).relative_path();
        }
        // Relative values are passed over, and the search goes on with the next line.
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

} // namespace

std::filesystem::path ScreenshotFolder::PicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures != nullptr && *pictures == '/') {
        return pictures;
    }
    if (std::filesystem::path folder = FromUserDirs(); !folder.empty()) {
        return folder;
    }
    return Home() / "Pictures";
}

std::filesystem::path ScreenshotFolder::Folder(const std::filesystem::path& picturesFolder,
                                               const AppInfo& app) {
    // Letters and digits only: whatever the product is called, its folder is one plain name.
    std::string name;
    // "My Game 2!" becomes "MyGame2". The cast is needed because `isalnum` is undefined for
    // negative values, which bytes outside ASCII can have.
    for (const char c : app.productName) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        }
    }
    return name.empty() ? picturesFolder : picturesFolder / name;
}

std::string ScreenshotFolder::FileName(const std::tm& moment, int counter) {
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", &moment);
    std::string name = "ScreenShotImage_" + std::string(stamp);
    // The first name has no suffix; the second for the same second ends in `_2`.
    if (counter > 1) {
        name += "_" + std::to_string(counter);
    }
    return name + ".png";
}

std::filesystem::path ScreenshotFolder::FreePath(const std::filesystem::path& folder, const std::tm& moment) {
    std::error_code error;
    for (int counter = 1;; ++counter) {
        std::filesystem::path path = folder / FileName(moment, counter);
        // On an error `exists` returns false instead of throwing, so an unreadable folder ends the
        // loop with the current name.
        if (!std::filesystem::exists(path, error)) {
            return path;
        }
    }
}

std::filesystem::path ScreenshotFolder::NewScreenshotPath() {
    const std::filesystem::path folder = Folder(PicturesFolder(), Application::Info());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("Cannot make the screenshot folder " + folder.string() + ": " + error.message());
        // An empty path tells the caller that there is no folder to write into.
        return {};
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return FreePath(folder, local);
}

} // namespace engine

/*
 * Works out where a new screenshot goes, trying the environment first, then user-dirs.dirs, then
 * Pictures under the home directory. NewScreenshotPath takes that folder, tries to create it and
 * adds a local-time name that is free at that moment. Nothing is cached, so a changed environment
 * or file counts from the next call.
 */
#include "engine/render/ScreenshotFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace engine {

namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the temporary directory, so there is still a base path
    // to build on.
    return home != nullptr && *home != '\0' ? std::filesystem::path(home)
                                            : std::filesystem::temp_directory_path();
}

// user-dirs.dirs lines look like XDG_PICTURES_DIR="$HOME/Pictures".
std::filesystem::path FromUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (config != nullptr && *config != '\0' ? std::filesystem::path(config) : Home() / ".config") /
        "user-dirs.dirs";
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
        if (value.starts_with("$HOME")) {
            // "$HOME/Pictures" leaves "/Pictures" here; relative_path drops its leading slash,
            // because joining an absolute path would replace the home directory instead of
            // extending it.
            return Home() / std::filesystem::path(value.substr(5)).relative_path();
        }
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

std::filesystem::path ScreenshotFolder::NewScreenshotPath() {
    const std::filesystem::path folder = PicturesFolder();
    std::error_code error;
    // This overload reports a failure through the error code instead of throwing, so a path is
    // still returned.
    std::filesystem::create_directories(folder, error);
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / ("pop-arena-" + std::string(stamp) + ".png");
    // A second shot within the same second gets "-2", a third "-3".
    for (int counter = 2; std::filesystem::exists(path); ++counter) {
        path = folder / ("pop-arena-" + std::string(stamp) + "-" + std::to_string(counter) + ".png");
    }
    return path;
}

} // namespace engine

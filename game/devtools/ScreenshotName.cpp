#include "devtools/ScreenshotName.h"

#include "engine/core/Log.h"
#include "engine/render/ScreenshotFolder.h"

#include <chrono>
#include <system_error>

namespace game {

std::filesystem::path ScreenshotName::Folder(const std::filesystem::path& picturesFolder) {
    return picturesFolder / "PopArena";
}

std::string ScreenshotName::FileName(const std::tm& moment, int counter) {
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", &moment);
    std::string name = "ScreenShotImage_" + std::string(stamp);
    if (counter > 1) {
        name += "_" + std::to_string(counter);
    }
    return name + ".png";
}

std::filesystem::path ScreenshotName::FreePath(const std::filesystem::path& folder, const std::tm& moment) {
    std::error_code error;
    for (int counter = 1;; ++counter) {
        std::filesystem::path path = folder / FileName(moment, counter);
        if (!std::filesystem::exists(path, error)) {
            return path;
        }
    }
}

std::filesystem::path ScreenshotName::NewPath() {
    const std::filesystem::path folder = Folder(engine::ScreenshotFolder::PicturesFolder());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Warning("Cannot make the screenshot folder " + folder.string() + ": " + error.message());
        return {};
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return FreePath(folder, local);
}

} // namespace game

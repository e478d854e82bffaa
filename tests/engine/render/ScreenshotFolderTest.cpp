/*
 * Checks how screenshot files are named, how a product name becomes a folder name, and how a free
 * path is found on disk. The naming checks use fixed times and touch no files, while the others
 * work in temporary folders, because the answer there depends on what already exists. The last
 * test changes process-wide state, the application info and XDG_PICTURES_DIR, and puts both back
 * before it checks its results.
 */
#include "engine/render/ScreenshotFolder.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Application.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace engine {
namespace {

// std::tm counts years from 1900 and months from 0, so this is 2 January 2026, which appears in
// the names as 20260102.
std::tm Moment(int hour, int minute, int second) {
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 0;
    moment.tm_mday = 2;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    return moment;
}

AppInfo Named(const char* productName) {
    AppInfo app;
    app.productName = productName;
    return app;
}

TEST(ScreenshotFolder, NamesTheMomentOnATwentyFourHourClockInTheApplicationsFolder) {
    EXPECT_EQ(ScreenshotFolder::FileName(Moment(15, 30, 5)), "ScreenShotImage_20260102153005.png");
    EXPECT_EQ(ScreenshotFolder::FileName(Moment(3, 30, 5)), "ScreenShotImage_20260102033005.png");
    EXPECT_EQ(ScreenshotFolder::FileName(Moment(0, 0, 0), 3), "ScreenShotImage_20260102000000_3.png");
    const std::filesystem::path pictures = "/home/ann/Pictures";
    // Spaces, colons, dots and slashes drop out of the product name, so the "../" here does not
    // lead out of its folder, and an empty name adds no folder at all.
    const struct {
        const char* productName;
        std::filesystem::path folder;
    } cases[] = {
        {"My Game", pictures / "MyGame"},
        {"Game 2: The ../Return", pictures / "Game2TheReturn"},
        {"", pictures},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenshotFolder::Folder(pictures, Named(c.productName)), c.folder) << c.productName;
    }
}

TEST(ScreenshotFolder, TwoShotsInOneSecondGetTwoFiles) {
    const testsupport::TempFolder folder;
    const std::tm moment = Moment(15, 30, 5);
    const std::filesystem::path first = ScreenshotFolder::FreePath(folder.Path(), moment);
    // FreePath goes by the files on disk, so the first shot has to exist before the second path is
    // asked for; the temporary stream creates and closes it within this statement.
    std::ofstream(first) << "png";
    const std::filesystem::path second = ScreenshotFolder::FreePath(folder.Path(), moment);
    std::ofstream(second) << "png";
    EXPECT_EQ(first.filename(), "ScreenShotImage_20260102153005.png");
    EXPECT_EQ(second.filename(), "ScreenShotImage_20260102153005_2.png");
    EXPECT_EQ(ScreenshotFolder::FreePath(folder.Path(), moment).filename(),
              "ScreenShotImage_20260102153005_3.png");
    // Twelve hours apart is another name.
    EXPECT_EQ(ScreenshotFolder::FreePath(folder.Path(), Moment(3, 30, 5)).filename(),
              "ScreenShotImage_20260102033005.png");
}

TEST(ScreenshotFolder, ANewPathGoesUnderTheRunningApplicationsFolder) {
    const testsupport::TempFolder pictures;
    const AppInfo saved = Application::Info();
    const char* before = std::getenv("XDG_PICTURES_DIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedPictures = before != nullptr ? before : "";
    setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
    Application::SetInfo(Named("Tiny Test"));
    const std::filesystem::path path = ScreenshotFolder::NewScreenshotPath();
    // A plain file where the folder should be: no path, a warning instead.
    std::ofstream(pictures.Path() / "Blocked") << "not a folder";
    Application::SetInfo(Named("Blocked"));
    const testsupport::LogCapture log;
    const std::filesystem::path blocked = ScreenshotFolder::NewScreenshotPath();
    Application::SetInfo(saved);
    if (before != nullptr) {
        setenv("XDG_PICTURES_DIR", savedPictures.c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
    EXPECT_EQ(path.parent_path(), pictures.Path() / "TinyTest");
    EXPECT_TRUE(std::filesystem::is_directory(pictures.Path() / "TinyTest"));
    // Fourteen digits are four for the year and two each for month, day, hour, minute and second;
    // the folder is new, so no suffix is expected.
    EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex(R"(ScreenShotImage_\d{14}\.png)")))
        << path;
    EXPECT_TRUE(blocked.empty()) << blocked;
    EXPECT_TRUE(log.Contains("Cannot make the screenshot folder")) << "the reason is logged";
}

} // namespace
} // namespace engine

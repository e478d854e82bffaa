/*
 * Writes progression events to a log in a temporary directory and reads the files back to see
 * which events survived. A long run must rotate into two files of limited size that hold an
 * unbroken run of the newest events, while a short one must leave a single complete file. The
 * event's number is passed as its level, so order and gaps can be read from the files.
 */
#include "engine/platform/AnalyticsSdk.h"

#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Expects one JSON object a line and returns their levels in file order. A missing file gives an
// empty list; a broken line or a missing key throws and so fails the test.
std::vector<std::string> Levels(const std::filesystem::path& file) {
    std::vector<std::string> levels;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        levels.push_back(nlohmann::json::parse(line).at("progression02").get<std::string>());
    }
    return levels;
}

TEST(AnalyticsSdk, LongRunsKeepTwoBoundedFilesWithTheNewestEventsLast) {
    testsupport::TempDataDir data;
    constexpr std::uintmax_t limit = 1000;
    AnalyticsSdk::SetLogLimitBytes(limit);
    AnalyticsSdk::Initialize();
    // Each line holds at least the 13 letters of its key, so 500 events need far more than two
    // files of 1000 bytes and older ones have to be dropped.
    constexpr int events = 500;
    for (int i = 0; i < events; ++i) {
        AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "Mission", std::to_string(i));
    }

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), limit) << names.back();
    }
    // Directory iteration has no set order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{AnalyticsSdk::RotatedLogFileName, AnalyticsSdk::LogFileName}));

    // The rotated file ends just before the current one begins, and the current one ends with the last event.
    const std::vector<std::string> rotated = Levels(data.Path() / AnalyticsSdk::RotatedLogFileName);
    const std::vector<std::string> current = Levels(data.Path() / AnalyticsSdk::LogFileName);
    // Stops here if a file is empty, since back() and front() below need an element.
    ASSERT_FALSE(rotated.empty());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), std::to_string(events - 1));
    EXPECT_EQ(std::stoi(rotated.back()) + 1, std::stoi(current.front()));
    // A file from 490 to 499 must hold 499 - 490 + 1 = 10 lines; fewer means a gap.
    EXPECT_EQ(std::stoi(current.back()) - std::stoi(current.front()) + 1, static_cast<int>(current.size()));
}

TEST(AnalyticsSdk, ShortRunsKeepOneFileWithEveryEvent) {
    testsupport::TempDataDir data;
    AnalyticsSdk::Initialize();
    for (int i = 0; i < 3; ++i) {
        AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "Mission", std::to_string(i));
    }
    EXPECT_EQ(Levels(data.Path() / AnalyticsSdk::LogFileName), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / AnalyticsSdk::RotatedLogFileName));
}

} // namespace
} // namespace engine

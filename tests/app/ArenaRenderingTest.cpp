/*
 * Checks headless runs that draw a picture, cannot save it, or start with a crowd of balloons.
 * Most runs happen in this process through RunHeadless; one launches the built program to see its
 * exit code and message. Runs that must agree are compared by report or by final hash, which needs
 * the same seed on both sides. The option table exercises the parser alone and starts no run.
 */
#include "support/Command.h"
#include "support/TempFolder.h"

#include "app/arena/HeadlessRunner.h"
#include "app/common/ArenaOptions.h"
#include "run/Game.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <numeric>
#include <vector>

namespace arena {
namespace {

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from a PNG's header chunk; zeros when the file is not a PNG.
PngSize ReadPngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A missing file or one shorter than 24 bytes fails the read, so it also gives zeros.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {};
    }
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 2, 28 give 2 * 256 + 28
    // = 540.
    const auto word = [&](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    // The width follows the 8-byte signature and the header chunk's 4-byte length and 4-byte type,
    // so it starts at byte 16 and the height at byte 20.
    return {word(16), word(20)};
}

TEST(ArenaRendering, HeadlessRenderWritesTheScreenshotAndLeavesTheRunAsItWas) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    const testsupport::TempFolder folder;
    ArenaOptions plain;
    plain.seconds = 1.0;
    plain.seed = 3;
    // Copied from the plain options so that the two runs differ in drawing alone and share their
    // seed and length.
    ArenaOptions rendered = plain;
    rendered.render = true;
    rendered.screenshotFile = (folder.Path() / "shot.png").string();
    rendered.screenshotAt = 0.5;

    nlohmann::ordered_json withRender = RunHeadless(*arenaGame, rendered).ToJson();
    nlohmann::ordered_json without = RunHeadless(*arenaGame, plain).ToJson();
    const PngSize size = ReadPngSize(rendered.screenshotFile);
    EXPECT_EQ(size.width, 540u);
    EXPECT_EQ(size.height, 960u);
    // Drawing reads the scene and never changes what happens in it.
    withRender.erase("timing");
    // Wall-clock figures differ from run to run, so they go before the comparison.
    without.erase("timing");
    EXPECT_EQ(withRender, without);
}

TEST(ArenaRendering, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const testsupport::TempFolder folder;
    // A regular file named "plain" makes "plain/shot.png" impossible to create, since its parent
    // is not a directory.
    std::ofstream(folder.Path() / "plain") << "a file";
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    for (const std::filesystem::path& bad : {folder.Path(), folder.Path() / "plain" / "shot.png"}) {
        // Each bad path is tried with a screenshot during the run, at 0.2 s of 0.5 s, and with no
        // time given.
        for (const std::optional<double> at : {std::optional<double>(0.2), std::optional<double>()}) {
            ArenaOptions options;
            options.seconds = 0.5;
            options.render = true;
            options.screenshotFile = bad.string();
            options.screenshotAt = at;
            EXPECT_THROW(RunHeadless(*arenaGame, options), engine::IoError)
                << bad << " at " << at.has_value();
        }
    }
    // The folder itself is the screenshot path, and 2>&1 brings the error message into the
    // captured output.
    const auto run = testsupport::RunShell(
        std::string(POP_ARENA_PATH) + " --headless --render --seconds 0.2 --data-dir " +
        (folder.Path() / "data").string() + " --screenshot " + folder.Path().string() + " 2>&1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write the screenshot " + folder.Path().string() + ": Is a directory"),
              std::string::npos)
        << run.output;
}

TEST(ArenaRendering, ACrowdRunFillsTheArenaWithThatManyBalloons) {
    const std::unique_ptr<game::Game> arenaGame = game::MakeArenaGame();
    ArenaOptions options;
    options.seconds = 1.0;
    options.crowd = 60;
    const RunReport report = RunHeadless(*arenaGame, options);
    const std::array<std::int64_t, 6>& spawned = report.game.spawned;
    EXPECT_GE(std::accumulate(spawned.begin(), spawned.end(), std::int64_t{0}), 60);
    for (const std::int64_t kind : spawned) {
        // Sixty balloons shared among six kinds in turn make 60 / 6 = 10 of each; more may spawn
        // during the run, hence the lower bound.
        EXPECT_GE(kind, 10) << "the six kinds in turn";
    }
    EXPECT_EQ(RunHeadless(*arenaGame, options).game.finalHash, report.game.finalHash)
        << "a crowd run repeats with its seed";
}

TEST(ArenaRendering, ScreenshotAndCrowdOptionsAreChecked) {
    // The rows pin the edges too: a screenshot turns drawing on by itself, a screenshot time needs
    // a screenshot, and a crowd may be 1000 but not 1001.
    const struct {
        std::vector<const char*> arguments;
        bool starts;
        bool render;
    } cases[] = {
        {{"pop-arena", "--headless", "--screenshot", "a.png"}, true, true},
        {{"pop-arena", "--headless", "--screenshot", "a.png", "--screenshot-at", "2.5"}, true, true},
        {{"pop-arena", "--headless", "--render"}, true, true},
        {{"pop-arena", "--headless"}, true, false},
        {{"pop-arena", "--headless", "--screenshot-at", "2"}, false, false},
        {{"pop-arena", "--headless", "--screenshot", "a.png", "--screenshot-at", "-1"}, false, false},
        {{"pop-arena", "--headless", "--crowd", "1000"}, true, false},
        {{"pop-arena", "--headless", "--crowd", "1001"}, false, false},
        {{"pop-arena", "--headless", "--crowd", "-1"}, false, false},
    };
    for (const auto& entry : cases) {
        ArenaOptions options;
        std::vector<char*> argv;
        for (const char* argument : entry.arguments) {
            argv.push_back(const_cast<char*>(argument));
        }
        // Captured and dropped, so the parser's messages for the refused rows do not clutter the
        // test output.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const std::optional<int> exit =
            ParseArenaOptions(static_cast<int>(argv.size()), argv.data(), options);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        const std::string line = entry.arguments.size() > 2 ? entry.arguments[2] : "";
        // An empty result means the run may start; a value is the exit code to stop with.
        EXPECT_EQ(!exit.has_value(), entry.starts) << line << " (" << entry.arguments.size() << " arguments)";
        if (entry.starts) {
            EXPECT_EQ(options.render, entry.render) << line;
        }
    }
}

} // namespace
} // namespace arena
